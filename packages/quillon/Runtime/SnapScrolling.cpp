/*
 * Builds a list of age entries from templates once and then, in each fixed step, pulls the content
 * towards the nearest one. Awake fills _ageOptions and _panelPositions with the same number of
 * slots, so one index serves both, and FixedUpdate does nothing until that has happened. Pointer
 * events only flip _isScrolling through Scrolling; FixedUpdate combines that flag with the scroll
 * area's own drag state. Momentum is switched off by FixedUpdate and switched on again only by
 * Scrolling(true).
 */
#include "packages/quillon/Runtime/SnapScrolling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"

namespace Velmora::Quillon {
namespace {

constexpr unsigned kPressListenerId = 1;
constexpr unsigned kLiftListenerId = 2;

// Only a leading '/' marks a path as absolute; "ui/age.json" becomes INKGUARD_CONTENT_DIR +
// "/ui/age.json".
std::string ContentPath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return std::string(INKGUARD_CONTENT_DIR) + "/" + path;
}

}  // namespace

AgeOption* SnapScrolling::GetCurrentElement() const { return Entry(_selectedIndex); }

// A negative index, one past the end, or a call before Awake yields null, as does a slot whose
// entry could not be made.
AgeOption* SnapScrolling::Entry(int index) const {
  if (index < 0 || index >= EntryCount()) return nullptr;
  return _ageOptions[static_cast<std::size_t>(index)].Get();
}

void SnapScrolling::Scrolling(bool value) {
  _isScrolling = value;
  if (value) SetInertia(true);
}

void SnapScrolling::SetInertia(bool on) const {
  if (engine::ui::ScrollRect* scroll = _scrollRect.Get()) scroll->SetInertia(on);
}

// The field argument only names the authored field in the log, so a failure can be traced to the
// template that caused it.
AgeOption* SnapScrolling::MakeEntry(engine::TemplateLoader& loader, const std::string& path, const char* field) {
  const auto fail = [this, field](const std::string& why) -> AgeOption* {
    engine::Log::Error(engine::StrCat("SnapScrolling on ", Owner().Path(), ": ", field, ": ", why));
    return nullptr;
  };
  // Checked before ContentPath, which would turn an empty path into the content directory itself.
  if (path.empty()) return fail("no template is set");
  engine::TemplateResult<engine::GameObject*> made = loader.Instantiate(ContentPath(path), &Owner());
  if (!made) return fail(made.Error().Message());
  engine::GameObject* object = made.Value();
  AgeOption* entry = object->GetComponent<AgeOption>();
  if (entry == nullptr) {
    // The instance already hangs under the list object, so it is destroyed here or it would stay
    // as a stray child.
    GetEngine().Destroy(object);
    return fail(engine::StrCat("the root of ", path, " has no AgeOption"));
  }
  return entry;
}

void SnapScrolling::Awake() {
  _contentRect = Owner().GetComponent<engine::ui::RectTransform>();
  // Clamped before the casts to size_t, where a negative count would become a huge size.
  const int count = std::max(0, _count);
  // With _count 99 this makes 100 slots: index 0 for the first entry and 1 to 99 for the ages.
  _ageOptions.assign(static_cast<std::size_t>(count) + 1, {});
  _panelPositions.assign(static_cast<std::size_t>(count) + 1, engine::Vec2{});

  if (auto* events = _pointerEvents.Get()) {
    // The listeners hold a handle and look the list up on every call, rather than keeping a raw
    // pointer to it.
    engine::Handle<SnapScrolling> self(this);
    events->OnDown().AddListener(engine::BindCallable<void(engine::Vec2)>(this, kPressListenerId, [self](engine::Vec2) {
      if (SnapScrolling* list = self.Get()) list->Scrolling(true);
    }));
    events->OnUp().AddListener(engine::BindCallable<void(engine::Vec2)>(this, kLiftListenerId, [self](engine::Vec2) {
      if (SnapScrolling* list = self.Get()) list->Scrolling(false);
    }));
  }

  engine::TemplateLoader* loader = engine::TemplateLoader::Of(GetEngine());
  if (loader == nullptr) {
    engine::Log::Error(engine::StrCat("SnapScrolling on ", Owner().Path(), ": no template loader; the list stays empty"));
    return;
  }
  AgeOption* first = MakeEntry(*loader, _firstElementPrefab, "_firstElementPrefab");
  _ageOptions[0] = first;
  auto* firstRect = first != nullptr ? first->Owner().GetComponent<engine::ui::RectTransform>() : nullptr;
  float previousY = firstRect != nullptr ? firstRect->AnchoredPosition().y : 0.0f;

  // H: the age template's own height. Entries keep their authored size, so a fresh instance has it.
  float ageHeight = 0.0f;
  // Reads previousY but leaves advancing it to the loop. An entry that is null or has no
  // RectTransform reports previousY unchanged, so the next one takes its place without a gap.
  const auto placeAfter = [this, &previousY, &ageHeight](AgeOption* entry, bool isAge) {
    auto* rect = entry != nullptr ? entry->Owner().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) return engine::Vec2{0.0f, previousY};
    // The trailing entry is spaced by the age height as well; its own height counts only when no
    // age has supplied one, as with _count 0.
    if (isAge || ageHeight == 0.0f) ageHeight = rect->RectSize().y;
    const engine::Vec2 position{rect->AnchoredPosition().x, previousY + ageHeight + static_cast<float>(_spaceSize)};
    rect->SetAnchoredPosition(position);
    return position;
  };

  for (int i = 1; i <= count; ++i) {
    AgeOption* entry = MakeEntry(*loader, _defaultElementPrefab, "_defaultElementPrefab");
    _ageOptions[static_cast<std::size_t>(i)] = entry;
    // Ages run downwards: with _count 99, entry 1 gets 99 and entry 99 gets 1.
    if (entry != nullptr) entry->SetAge(count + 1 - i);
    const engine::Vec2 position = placeAfter(entry, true);
    previousY = position.y;
    // Negated because the content must move opposite to the entry's offset. With the first entry
    // at y 0, height 100 and gap 5, entry 1 sits at 105 and is reached with the content at -105,
    // entry 2 at -210.
    _panelPositions[static_cast<std::size_t>(i)] = engine::Vec2{-position.x, -position.y};
  }
  // The trailing entry lies after the last age; it is not in the arrays and is never chosen.
  placeAfter(MakeEntry(*loader, _lastElementPrefab, "_lastElementPrefab"), false);
}

void SnapScrolling::FixedUpdate() {
  engine::ui::RectTransform* content = _contentRect.Get();
  if (content == nullptr || _panelPositions.empty()) return;
  engine::ui::ScrollRect* scroll = _scrollRect.Get();
  // A drag of the scroll area is a held pointer, whatever order the press events came in.
  const bool held = _isScrolling || (scroll != nullptr && scroll->IsDragging());
  const float firstY = _panelPositions.front().y;
  const float lastY = _panelPositions.back().y;

  float y = content->AnchoredPosition().y;
  // Positions fall from entry 0 to the last age, so y at or above firstY, or at or below lastY,
  // means that an end has been reached.
  if ((y >= firstY || y <= lastY) && !held) SetInertia(false);

  const int previous = _selectedIndex;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < EntryCount(); ++i) {
    const float distance = std::fabs(y - _panelPositions[static_cast<std::size_t>(i)].y);
    // The strict comparison keeps the lower index on a tie.
    if (distance < best) {
      best = distance;
      _selectedIndex = i;
    }
  }
  if (_selectedIndex != previous && OnAgeOptionChanged.HasListeners()) OnAgeOptionChanged.Raise(GetCurrentElement());

  const float speed = scroll != nullptr ? std::fabs(scroll->Velocity().y) : 0.0f;
  // With a threshold of 400, a speed of 399 stops momentum and eases, exactly 400 eases but leaves
  // the inertia setting alone, and 401 returns below without easing.
  if (speed < _scrollVelocityThreshold && !held) SetInertia(false);
  if (held || speed > _scrollVelocityThreshold) return;

  // The clamp keeps a long step from overshooting the target. With _snapSpeed 3 and a step of 0.02
  // s, t is 0.06 and s about 0.0104, so each step covers roughly 1% of the distance left.
  const float t = std::clamp(_snapSpeed * static_cast<float>(GetEngine().GetTime().FixedDeltaTime()), 0.0f, 1.0f);
  const float s = t * t * (3.0f - 2.0f * t);
  // Read again because a listener of OnAgeOptionChanged may have moved the content since the first
  // read.
  y = content->AnchoredPosition().y;
  const float target = _panelPositions[static_cast<std::size_t>(_selectedIndex)].y;
  // Only y is ever written to _contentVector, so easing also sets the content's x to that vector's
  // initial x.
  _contentVector.y = y * (1.0f - s) + target * s;
  content->SetAnchoredPosition({_contentVector.x, _contentVector.y});
}

// Registers the authored fields only; the selection, the pointer flag and the arrays are runtime
// state and stay out.
void SnapScrolling::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SnapScrolling>("SnapScrolling")
      .Field("_count", &SnapScrolling::_count)
      .Field("_spaceSize", &SnapScrolling::_spaceSize)
      .Field("_snapSpeed", &SnapScrolling::_snapSpeed)
      .Field("_scrollRect", &SnapScrolling::_scrollRect)
      .Field("_scrollVelocityThreshold", &SnapScrolling::_scrollVelocityThreshold)
      .Field("_firstElementPrefab", &SnapScrolling::_firstElementPrefab)
      .Field("_defaultElementPrefab", &SnapScrolling::_defaultElementPrefab)
      .Field("_lastElementPrefab", &SnapScrolling::_lastElementPrefab)
      .Field("_pointerEvents", &SnapScrolling::_pointerEvents);
}

}  // namespace Velmora::Quillon
