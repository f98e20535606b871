/*
 * Checks the engine's picture type: encoding to PNG and back, the state after Destroy, and which
 * sizes and surfaces are taken. Pixels are compared as 32-bit ARGB values, the format in which a
 * picture keeps them, with alpha in the top byte. Creation reports failure by returning null,
 * encoding by an empty result and an error text.
 */
#include "engine/render/Picture.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

// The pitch is a row's length in bytes and may include padding, so the row is found by bytes and
// only then indexed as 32-bit pixels. The surface must have four bytes per pixel.
Uint32 PixelOf(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// A record picture written as PNG reads back pixel for pixel, transparency included.
TEST(Picture, EncodesAsPngThatReadsBackTheSamePixels) {
  auto picture = Picture::Create(3, 2);
  ASSERT_NE(picture, nullptr);
  // Covers opaque colours, half transparent white and a fully clear pixel, so a lost or
  // premultiplied alpha would show.
  const Uint32 pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0x00000000, 0xFF123456};
  for (int i = 0; i < 6; ++i)
    reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->Pixels()->pixels) +
                              (i / 3) * picture->Pixels()->pitch)[i % 3] = pixels[i];
  picture->MarkChanged();
  std::string error;
  const auto png = picture->EncodePng(error);
  ASSERT_TRUE(png.has_value()) << error;
  ASSERT_GT(png->size(), 8u);
  EXPECT_EQ(std::string(png->begin(), png->begin() + 4), "\x89PNG");

  // The final 1 makes SDL_image close the stream, but the stream only points into the png bytes,
  // which must outlive the load.
  SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(png->data(), static_cast<int>(png->size())), 1));
  ASSERT_NE(decoded, nullptr) << SDL_GetError();
  // The loader picks its own surface format, so the pixels are converted before comparison with
  // ARGB values.
  SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_EQ(argb->w, 3);
  ASSERT_EQ(argb->h, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelOf(argb.get(), i % 3, i / 3), pixels[i]) << i;
}

// Its maker frees it: everyone still holding it sees an empty picture, and nothing encodes it.
TEST(Picture, ADestroyedPictureIsEmptyAndEncodesNothing) {
  auto picture = Picture::Create(8, 8);
  const std::uint64_t version = picture->Version();
  picture->Destroy();
  EXPECT_TRUE(picture->IsDestroyed());
  EXPECT_EQ(picture->Pixels(), nullptr);
  EXPECT_EQ(picture->Width(), 0);
  // A changed version lets a holder that remembers the old number notice that the pixels are gone.
  EXPECT_NE(picture->Version(), version);
  EXPECT_FALSE(picture->IsOpaque());
  std::string error;
  EXPECT_FALSE(picture->EncodePng(error).has_value());
  EXPECT_EQ(error, "the picture was destroyed");
  picture->MarkChanged();  // harmless
  picture->Destroy();
}

TEST(Picture, BadSizesAndMissingPixelsAreRefused) {
  LogCapture log;
  EXPECT_EQ(Picture::Create(0, 10), nullptr);
  EXPECT_EQ(Picture::Create(10, 100000), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Picture: size 10x100000 refused"));
  EXPECT_EQ(Picture::FromSurface(nullptr), nullptr);

  // Any surface is taken, in the picture's own format.
  SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(rgba.get(), nullptr, SDL_MapRGBA(rgba->format, 10, 20, 30, 255));
  // The surface is moved in, so rgba must not be used after this call.
  auto picture = Picture::FromSurface(std::move(rgba));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Pixels()->format->format, SDL_PIXELFORMAT_ARGB8888);
  // 10, 20 and 30 are 0A, 14 and 1E in hex, behind an alpha of FF.
  EXPECT_EQ(PixelOf(picture->Pixels(), 1, 0), 0xFF0A141Eu);
  EXPECT_TRUE(picture->IsOpaque());
}

}  // namespace
