/*
 * Turns JSON values into settings of the render components and registers the keys each component
 * takes. ReadRecord matches an object's keys against a list, and the readers for records build on
 * it: they fill a copy of the current value, check it and assign it only when everything passed. A
 * failed read therefore leaves the output as it was, and a key left out keeps its current value.
 * RegisterRenderComponents connects the keys to setters, with limits on list lengths.
 */
#include "engine/render/RenderComponents.h"

#include <cmath>

#include "engine/core/StrCat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFieldKinds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

// Values are stored as their keys are matched, so when a later key fails the earlier ones are
// already written. Callers therefore pass keys that point into a copy.
bool ReadRecord(FieldReader& reader, const nlohmann::json& value, const std::vector<RecordKey>& keys) {
  if (!value.is_object()) return reader.Fail("expected an object, got " + FieldReader::Describe(value));
  for (const auto& [name, item] : value.items()) {
    const RecordKey* key = nullptr;
    for (const RecordKey& k : keys)
      if (name == k.name) key = &k;
    if (key == nullptr) {
      // The message lists what is accepted: for a line material with the key "colour" it says that
      // texture and tint were expected.
      std::string known;
      for (const RecordKey& k : keys) known += (known.empty() ? "" : ", ") + std::string(k.name);
      return reader.Fail("unknown key \"" + name + "\" (expected " + known + ")");
    }
    if (!key->read(reader, item, "." + name)) return false;
  }
  return true;
}

// Both ends go into locals first, so min and max change together or not at all. [1, 1] passes as a
// fixed value, [2, 1] fails.
bool ReadRange(FieldReader& reader, const nlohmann::json& value, float& min, float& max) {
  if (!value.is_array() || value.size() != 2)
    return reader.Fail("expected [min, max], got " + FieldReader::Describe(value));
  float lo = 0.0f, hi = 0.0f;
  if (!reader.ReadPart(value[0], "[0]", lo) || !reader.ReadPart(value[1], "[1]", hi)) return false;
  // The finiteness test is needed beside the comparison: with NaN on either side lo > hi is false
  // and the range would pass.
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) return reader.Fail("expected min <= max");
  min = lo;
  max = hi;
  return true;
}

bool FieldKind<Sprite>::Read(FieldReader& reader, const nlohmann::json& value, Sprite& out) {
  // Null takes away the texture but keeps the size and pivot the sprite had.
  if (value.is_null()) {
    out = Sprite{"", out.size, out.pivot};
    return true;
  }
  Sprite s = out;
  if (!ReadRecord(reader, value, {Key("texture", s.texture), Key("size", s.size), Key("pivot", s.pivot)})) return false;
  // The negated form refuses NaN along with zero and negative sizes; size.x <= 0 would let NaN
  // through.
  if (!(s.size.x > 0.0f) || !(s.size.y > 0.0f)) return reader.Fail("a sprite's size must be positive");
  out = std::move(s);
  return true;
}

bool FieldKind<LineMaterial>::Read(FieldReader& reader, const nlohmann::json& value, LineMaterial& out) {
  LineMaterial m = out;
  if (!ReadRecord(reader, value, {Key("texture", m.texture), Key("tint", m.tint)})) return false;
  out = std::move(m);
  return true;
}

bool FieldKind<SpriteShapeProfile>::Read(FieldReader& reader, const nlohmann::json& value, SpriteShapeProfile& out) {
  SpriteShapeProfile p = out;
  if (!ReadRecord(
          reader, value,
          {Key("fillTexture", p.fillTexture), Key("fillColor", p.fillColor), Key("fillTileSize", p.fillTileSize),
           Key("edgeTexture", p.edgeTexture), Key("edgeColor", p.edgeColor), Key("edgeWidth", p.edgeWidth)}))
    return false;
  // A tile size of 0 is refused, while an edge width of 0 is allowed. Both tests are negated so
  // that NaN fails.
  if (!(p.fillTileSize > 0.0f)) return reader.Fail("fillTileSize must be positive");
  if (!(p.edgeWidth >= 0.0f)) return reader.Fail("edgeWidth must not be negative");
  out = std::move(p);
  return true;
}

bool FieldKind<ParticleBurst>::Read(FieldReader& reader, const nlohmann::json& value, ParticleBurst& out) {
  ParticleBurst b = out;
  if (!ReadRecord(reader, value, {Key("time", b.timeSeconds), Key("count", b.count)})) return false;
  if (b.timeSeconds < 0.0f || b.count < 0) return reader.Fail("a burst's time and count must not be negative");
  // Refused with a message instead of being cut down: a count of 1000 passes, 1001 fails.
  if (b.count > ParticleTemplate::kParticleCap)
    return reader.Fail(StrCat("a burst of ", b.count, " is over the cap of ", ParticleTemplate::kParticleCap, " particles"));
  out = b;
  return true;
}

bool FieldKind<SimulationSpace>::Read(FieldReader& reader, const nlohmann::json& value, SimulationSpace& out) {
  // A value that is not a string compares unequal to both names and ends in the error, with the
  // output untouched.
  if (value == "Local")
    out = SimulationSpace::Local;
  else if (value == "World")
    out = SimulationSpace::World;
  else
    return reader.Fail("expected \"Local\" or \"World\", got " + FieldReader::Describe(value));
  return true;
}

bool FieldKind<ParticleTemplate>::Read(FieldReader& reader, const nlohmann::json& value, ParticleTemplate& out) {
  ParticleTemplate t = out;
  // Adapts ReadRange to a key that fills two fields. The captured references lead to the fields of
  // t, not to this lambda's parameters, so they stay valid after it returns and for as long as t
  // lives.
  const auto range = [](float& min, float& max) {
    return
        [&min, &max](FieldReader& r, const nlohmann::json& v, const std::string&) { return ReadRange(r, v, min, max); };
  };
  if (!ReadRecord(reader, value,
                  {Key("duration", t.durationSeconds),
                   Key("looping", t.looping),
                   Key("emissionRate", t.emissionRate),
                   Key("bursts", t.bursts),
                   {"lifetime", range(t.lifetimeMin, t.lifetimeMax)},
                   {"speed", range(t.speedMin, t.speedMax)},
                   {"size", range(t.sizeMin, t.sizeMax)},
                   Key("startColor", t.startColor),
                   Key("spread", t.spreadDegrees),
                   Key("maxParticles", t.maxParticles),
                   Key("simulationSpace", t.simulationSpace),
                   Key("texture", t.texture)}))
    return false;
  // Checking lifetimeMin is enough, because ReadRange has already made sure that a maximum read
  // with it is not smaller.
  if (t.durationSeconds < 0.0f || t.emissionRate < 0.0f || t.maxParticles < 0 || t.lifetimeMin < 0.0f)
    return reader.Fail("duration, emissionRate, maxParticles and lifetime must not be negative");
  if (t.maxParticles > ParticleTemplate::kParticleCap)
    return reader.Fail(StrCat("maxParticles ", t.maxParticles, " is over the cap of ", ParticleTemplate::kParticleCap));
  out = std::move(t);
  return true;
}

namespace {

// A list from a file of at most `maxCount` entries: drawing it takes time that grows with its length
// (an outline's triangulation faster than that).
template <typename V>
std::function<std::string(const std::vector<V>&)> AtMost(std::size_t maxCount) {
  // The returned text is the error; an empty one accepts the list. With a limit of 256, 256
  // entries pass and 257 are refused.
  return [maxCount](const std::vector<V>& values) {
    return values.size() > maxCount ? StrCat(values.size(), " points, more than the ", maxCount, " it takes")
                                    : std::string();
  };
}

constexpr std::size_t kMaxLinePositions = 10000;
constexpr std::size_t kMaxOutlinePoints = 256;
// Sorting order on any renderer.
template <typename T>
std::function<bool(T&, FieldReader&)> SortingOrderField() {
  // The setter runs only after a successful read, so a wrong value leaves the order the component
  // had.
  return [](T& c, FieldReader& r) {
    int order = 0;
    if (!r.Read(order)) return false;
    c.SetSortingOrder(order);
    return true;
  };
}

}  // namespace

// The strings here are the keys that files use, so renaming one changes the file format. Field
// entries read and check the value in their own function; Property entries name a setter and, for
// lists, a check.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("orthographicSize",
             [](Camera& c, FieldReader& r) {
               float size = 0.0f;
               if (!r.Read(size)) return false;
               if (!(size > 0.0f)) return r.Fail("must be positive");
               c.SetOrthographicSize(size);
               return true;
             })
      .Property("backgroundColor", &Camera::SetBackgroundColor);
  registry.Register<SpriteRenderer>("SpriteRenderer")
      .Property("sprite", &SpriteRenderer::SetSprite)
      .Property("color", &SpriteRenderer::SetColor)
      .Property("flipX", &SpriteRenderer::SetFlipX)
      .Property("flipY", &SpriteRenderer::SetFlipY)
      .Field("sortingOrder", SortingOrderField<SpriteRenderer>());
  registry.Register<LineRenderer>("LineRenderer")
      .Property("positions", &LineRenderer::SetPositions, AtMost<Vec3>(kMaxLinePositions))
      .Property("useWorldSpace", &LineRenderer::SetUseWorldSpace)
      .Field("width",
             [](LineRenderer& c, FieldReader& r) {
               float width = 0.0f;
               if (!r.Read(width)) return false;
               // A negative width in a file is reported here, whereas SetWidth alone would
               // silently turn it into 0.
               if (!(width >= 0.0f)) return r.Fail("must not be negative");
               c.SetWidth(width);
               return true;
             })
      .Property("material", &LineRenderer::SetMaterial)
      .Field("sortingOrder", SortingOrderField<LineRenderer>());
  registry.Register<SpriteShapeRenderer>("SpriteShapeRenderer")
      .Property("outline", &SpriteShapeRenderer::SetOutline, AtMost<Vec2>(kMaxOutlinePoints))
      .Property("profile", &SpriteShapeRenderer::SetProfile)
      .Field("sortingOrder", SortingOrderField<SpriteShapeRenderer>());
  // Each effect may hold its cap of particles alive: the effects of one file are bounded too.
  registry.Register<ParticleSystem>("ParticleSystem")
      .MaxPerFile(1000)
      .Property("template", &ParticleSystem::SetTemplate)
      .Field("sortingOrder", SortingOrderField<ParticleSystem>());
}

}  // namespace engine
