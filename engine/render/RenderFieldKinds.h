#pragma once
// Template field kinds for the render value types, so that any component (ours or the game's) can
// register a Sprite, a LineMaterial, a SpriteShapeProfile or a ParticleTemplate member directly:
//
//   Sprite              {"texture": "art/box.svg", "size": [w, h], "pivot": [x, y]}, or null (none)
//   LineMaterial        {"texture": "art/ink.svg", "tint": [r, g, b, a]}
//   SpriteShapeProfile  {"fillTexture", "fillColor", "fillTileSize", "edgeTexture", "edgeColor", "edgeWidth"}
//   ParticleBurst       {"time": seconds, "count": n}
//   ParticleTemplate    {"duration", "looping", "emissionRate", "bursts", "lifetime": [min, max],
//                        "speed": [min, max], "size": [min, max], "startColor", "spread", "maxParticles",
//                        "simulationSpace": "Local" | "World", "texture"}
// Keys left out keep their defaults; unknown keys are refused.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/templates/FieldReader.h"

namespace engine {

// One key of a JSON record and how to read it.
struct RecordKey {
  const char* name;
  std::function<bool(FieldReader&, const nlohmann::json&, const std::string& label)> read;
};

template <typename V>
RecordKey Key(const char* name, V& member) {
  return {name, [&member](FieldReader& r, const nlohmann::json& v, const std::string& label) {
            return r.ReadPart(v, label, member);
          }};
}

// Reads a JSON object key by key; refuses anything but an object and any key not listed.
bool ReadRecord(FieldReader& reader, const nlohmann::json& value, const std::vector<RecordKey>& keys);
// [min, max] with min <= max.
bool ReadRange(FieldReader& reader, const nlohmann::json& value, float& min, float& max);

template <>
struct FieldKind<Sprite> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, Sprite& out);
};
template <>
struct FieldKind<LineMaterial> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, LineMaterial& out);
};
template <>
struct FieldKind<SpriteShapeProfile> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, SpriteShapeProfile& out);
};
template <>
struct FieldKind<ParticleBurst> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, ParticleBurst& out);
};
template <>
struct FieldKind<ParticleTemplate> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, ParticleTemplate& out);
};
template <>
struct FieldKind<SimulationSpace> {
  static bool Read(FieldReader& reader, const nlohmann::json& value, SimulationSpace& out);
};

}  // namespace engine
