#pragma once
// Registers the music and sound components with the template registry:
//
//   AudioController  DelayInMS, _music ["sounds/Music1.wav", ...], _sourceMusic (ref),
//                    _sounds [{"Type": "Tap", "Clip": "sounds/Tap.wav"}, ...], _sourcesSounds [refs]
//   ButtonClicker    button (ref; empty: the button on the same object)
//
// and the SoundType names.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry);

}  // namespace game
