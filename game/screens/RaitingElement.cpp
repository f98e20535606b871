/*
 * Fills one row from one record, handling each label and the background separately, so a reference
 * left unset costs an error line in the log and not the rest of the row.
 */
#include "game/screens/RaitingElement.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

// The field argument only names the member in the error message.
void Show(const engine::Handle<engine::ui::TextLabel>& label, std::string text, const char* field,
          const engine::GameObject& owner) {
  if (engine::ui::TextLabel* l = label.Get()) l->SetText(std::move(text));
  else engine::Log::Error("RaitingElement on " + owner.Path() + ": " + field + " is not set");
}

}  // namespace

void RaitingElement::SetData(const RaitingData& data) {
  IsActive = true;
  if (engine::ui::Image* background = _image.Get()) background->SetSprite(data.ThisPlayer ? _spriteThis : _spriteDefault);
  else engine::Log::Error("RaitingElement on " + Owner().Path() + ": _image is not set");
  Show(_number, std::to_string(data.Rank), "_number", Owner());
  Show(_name, data.Name, "_name", Owner());
  Show(_score, std::to_string(data.Record), "_score", Owner());
}

}  // namespace game
