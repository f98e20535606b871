#pragma once
// A vertical list of ages that eases itself onto the nearest entry. It sits on the content object of
// a scroll area and builds its entries there at creation: entry 0 from the first template (it holds
// no age), then the ages _count down to 1, then a trailing entry that can never be chosen. Each
// entry lies H + _spaceSize above the one before (H: the height of the age template's rectangle),
// and _panelPositions[i] is the content position that brings entry i to the list's reference point.
//
// Each fixed step it finds the entry nearest to the content's position and, once the pointer is off
// the list and the scroll speed has dropped to _scrollVelocityThreshold, eases the content onto it;
// at either end it stops the scroll area's momentum.
//
// The pointer wiring: Scrolling(true) when a pointer presses on the list and Scrolling(false) when it
// lifts. An authored _pointerEvents does that wiring; a drag of the scroll area counts as a held
// pointer too, whatever the press events say.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "packages/quillon/Runtime/AgeOption.h"

namespace engine {
class ComponentRegistry;
class TemplateLoader;
}  // namespace engine

namespace Velmora::Quillon {

class SnapScrolling : public engine::Component {
 public:
  // Raised when the nearest entry changes, with that entry (null only when its template failed).
  engine::Event<AgeOption*> OnAgeOptionChanged;

  // Authored. A negative count counts as 0.
  int _count = 99;
  // Gap between two entries, in the content's units.
  int _spaceSize = 5;
  // Rate factor of the easing, per second of fixed steps.
  float _snapSpeed = 3.0f;
  engine::Handle<engine::ui::ScrollRect> _scrollRect;
  // Scroll speed (content units per second) at or below which the list eases.
  float _scrollVelocityThreshold = 400.0f;
  // Template files (paths under content/, or absolute) whose roots carry an AgeOption.
  std::string _firstElementPrefab;
  std::string _defaultElementPrefab;
  std::string _lastElementPrefab;
  // The press and lift on the list that call Scrolling; optional.
  engine::Handle<engine::ui::PointerEvents> _pointerEvents;

  // The nearest entry (null only when its template failed).
  AgeOption* GetCurrentElement() const;
  // The pointer-held flag; true also lets the scroll area's momentum run again.
  void Scrolling(bool value);

  void Awake() override;
  void FixedUpdate() override;

  int SelectedIndex() const { return _selectedIndex; }
  bool IsScrolling() const { return _isScrolling; }
  // _count + 1: entry 0 and the ages; the trailing entry is not counted.
  int EntryCount() const { return static_cast<int>(_ageOptions.size()); }
  AgeOption* Entry(int index) const;
  const std::vector<engine::Vec2>& PanelPositions() const { return _panelPositions; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  // An instance of an entry template under the list object; null, logged, when it cannot be made.
  AgeOption* MakeEntry(engine::TemplateLoader& loader, const std::string& path, const char* field);
  void SetInertia(bool on) const;

  int _selectedIndex = 0;
  engine::Handle<engine::ui::RectTransform> _contentRect;
  std::vector<engine::Handle<AgeOption>> _ageOptions;
  std::vector<engine::Vec2> _panelPositions;
  bool _isScrolling = false;
  engine::Vec2 _contentVector{};
};

}  // namespace Velmora::Quillon
