#pragma once
// A filled closed outline (the ground): the fill texture tiles in world space under the fill
// colour, and an edge of the profile's width runs along the outline. The outline is in the object's
// local space, in either winding; fewer than 3 points draw nothing.
//
// Shapes hardly ever move, so a shape is rasterised once, in output pixels, into a cached picture
// (CachedLayer) and laid over each frame from there; it is drawn again only when its outline, its
// profile (a kit), its art, its transform or its place on the screen changes. One that keeps
// changing (a swing on a hinge) is drawn straight into the frame on the engine's path while it
// moves, and cached again once it holds still.

#include <string>
#include <vector>

#include "engine/render/CachedLayer.h"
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

  // How many times the shape has been rasterised (each a change of what it shows).
  int Rasterisations() const { return rasterisations_; }

 private:
  // What the cached picture was drawn from.
  struct Drawn {
    std::vector<Vec2> output;  // the outline in output pixels
    std::vector<Vec2> world;
    SpriteShapeProfile profile;
    float outputPixelsPerUnit = 0.0f;
    SDL_Rect letterbox{};
    const SDL_Surface* fillArt = nullptr;
    const SDL_Surface* edgeArt = nullptr;
    const RenderDevice* device = nullptr;
    bool operator==(const Drawn& other) const;
  };
  void Rasterise(const Drawn& drawn);
  // Draws the fill and the edge into the target, output pixels shifted by -offset.
  void Paint(const Drawn& drawn, SDL_Surface* target, const SDL_Rect& clip, Vec2 offset);

  std::vector<Vec2> outline_;
  SpriteShapeProfile profile_;
  bool reportedBadOutline_ = false;
  CachedLayer layer_;
  Drawn drawn_;
  bool hasDrawn_ = false;
  bool changedLastFrame_ = false;
  bool layerCurrent_ = false;  // the layer shows drawn_
  int rasterisations_ = 0;
};

}  // namespace engine
