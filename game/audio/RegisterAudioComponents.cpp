/*
 * Makes the audio components, the SoundType names and the rows of the effect table readable from
 * templates. The FieldKind specialization reads one SoundsData row, which the _sounds field
 * registered below relies on.
 */
#include "game/audio/RegisterAudioComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/render/RenderFieldKinds.h"
#include "game/audio/AudioController.h"
#include "game/audio/ButtonClicker.h"
#include "game/boot/BootFields.h"

namespace engine {

// C++ requires this specialization to be declared before its first use, so it stands above the
// registration of _sounds.
template <>
struct FieldKind<game::SoundsData> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, game::SoundsData& out) {
    // Reading goes into a copy, so a row that fails leaves out as it was.
    game::SoundsData row = out;
    if (!ReadRecord(reader, value, {Key("Type", row.Type), Key("Clip", row.Clip)})) return false;
    out = std::move(row);
    return true;
  }
};

}  // namespace engine

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
  // Names come from SoundTypeName, so templates and log lines spell them alike. A new sound type
  // must be added to this list too.
  std::vector<std::pair<std::string, SoundType>> names;
  for (SoundType t : {SoundType::Bomb, SoundType::Buy, SoundType::Collide, SoundType::Die, SoundType::Lose,
                      SoundType::Tap, SoundType::Win})
    names.emplace_back(SoundTypeName(t), t);
  registry.RegisterEnum<SoundType>("SoundType", std::move(names));
  auto audio = registry.Register<AudioController>("AudioController");
  WithBootFields(audio)
      .Field("_music", &AudioController::_music)
      .Field("_sourceMusic", &AudioController::_sourceMusic)
      .Field("_sounds", &AudioController::_sounds)
      .Field("_sourcesSounds", &AudioController::_sourcesSounds);
  registry.Register<ButtonClicker>("ButtonClicker").Field("button", &ButtonClicker::button);
}

}  // namespace game
