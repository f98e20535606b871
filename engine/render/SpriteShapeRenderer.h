#pragma once
// A filled closed outline (the ground): the fill texture tiles in world space under the fill
// colour, and an edge of the profile's width runs along the outline. The outline is in the object's
// local space, in either winding; fewer than 3 points draw nothing.

#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer2D.h"

namespace engine {

// The drawing style of a shape, which kits swap.
struct SpriteShapeProfile {
  std::string fillTexture;  // empty: plain fill colour
  Color fillColor{};
  float fillTileSize = 1.0f;  // world units per repeat of the fill texture
  std::string edgeTexture;    // empty: plain edge colour
  Color edgeColor{0.2f, 0.2f, 0.2f, 1.0f};
  float edgeWidth = 0.1f;  // world units; 0: no edge
  bool operator==(const SpriteShapeProfile&) const = default;
};

class SpriteShapeRenderer : public Renderer2D {
 public:
  const std::vector<Vec2>& Outline() const { return outline_; }
  void SetOutline(std::vector<Vec2> localPoints) {
    outline_ = std::move(localPoints);
    reportedBadOutline_ = false;
  }
  const SpriteShapeProfile& Profile() const { return profile_; }
  void SetProfile(SpriteShapeProfile profile) { profile_ = std::move(profile); }

  void Draw(RenderContext& context) override;

 private:
  std::vector<Vec2> outline_;
  // The fill texture tiled over the outline's bounds, composed once and redrawn only when the
  // shape, its profile or the pixel density change. SDL does not repeat textures in geometry, and
  // cutting the fill along the tile grid leaves hairline seams; one composed texture has none.
  SDL_Texture* ComposedFill(RenderContext& context, const std::vector<Vec2>& world, Vec2 min, Vec2 max);

  SpriteShapeProfile profile_;
  bool reportedBadOutline_ = false;
  TexturePtr fill_;
  std::vector<Vec2> fillOutline_;
  SpriteShapeProfile fillProfile_;
  float fillPixelsPerUnit_ = 0.0f;
  SDL_Texture* fillTile_ = nullptr;
};

}  // namespace engine
