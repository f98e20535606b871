/*
 * Breaks rich text into positioned pieces and draws them from a bounded cache of textures. Draw
 * picks the pixel size, takes a layout from Layout or from the caller's LayoutCache, then asks
 * Segment for each text piece's texture and the texture cache for each sprite's. Layout works in
 * output pixels, and Draw divides by the output scale to get back to reference pixels. cache_ and
 * ages_ must change together, since an entry holds an iterator into the age list.
 */
#include "engine/text/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/localization/Localization.h"
#include "engine/render/TextureCache.h"

namespace engine::text {
namespace {

int g_ttfUsers = 0;

// Splits plain text into words and the spaces between them, keeping both.
std::vector<std::string> Tokens(const std::string& text) {
  // Only ' ' separates, so "a  b" gives "a", "  " and "b", while a tab stays inside its word.
  // Going byte by byte is sound in UTF-8, where no multi-byte character contains the space byte.
  // No token is empty.
  std::vector<std::string> out;
  std::string current;
  bool inSpace = false;
  for (char c : text) {
    const bool space = c == ' ';
    if (!current.empty() && space != inSpace) {
      out.push_back(current);
      current.clear();
    }
    inSpace = space;
    current += c;
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

}  // namespace

TextRenderer::TextRenderer(std::string fontPath) : fontPath_(std::move(fontPath)) {
  if (g_ttfUsers == 0 && TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error(StrCat("Text: cannot start SDL_ttf: ", TTF_GetError()));
    // With ready_ still false, Font returns null, so Layout gives an empty layout, Draw does
    // nothing, and the destructor leaves the user count alone.
    return;
  }
  ++g_ttfUsers;
  ready_ = true;
}

void TextRenderer::Forget() {
  for (auto& [key, entry] : cache_)
    if (entry.texture) entry.texture->Forget();
  cache_.clear();
  ages_.clear();
}

void TextRenderer::Clear() {
  cache_.clear();
  ages_.clear();
}

TextRenderer::~TextRenderer() {
  cache_.clear();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ready_ && --g_ttfUsers == 0) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixelSize) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (font == nullptr) {
    // A failed open is not stored in fonts_, so a later call tries again, but only the first
    // failure is logged.
    if (!reportedFont_) Log::Error(StrCat("Text: cannot open font ", fontPath_, ": ", TTF_GetError()));
    reportedFont_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[pixelSize] = font;
  return font;
}

float TextRenderer::Measure(TTF_Font* font, const std::string& text) {
  int w = 0;
  int h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style, int pixelSize, float maxWidth) {
  ++layoutsMade_;
  TextLayout layout;
  TTF_Font* font = Font(pixelSize);
  if (font == nullptr) return layout;
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  const float ascent = static_cast<float>(TTF_FontAscent(font));
  const float spriteSize = ascent;  // inline sprites stand as tall as capitals and digits

  struct Piece {
    TextRun::Kind kind;
    std::string text;
    float width;
    bool space;
  };
  // One line exists from the start, so back() and max_element have something to read, and a text
  // without pieces is still one line high.
  std::vector<std::vector<Piece>> lines(1);
  std::vector<float> widths(1, 0.0f);
  auto place = [&](Piece piece) {
    // A line with no width yet does not wrap, so a piece wider than the box is placed uncut. With
    // maxWidth 100, a word of 60, a space of 5 and a word of 50 reach 115: the space is removed,
    // the first line stays 60 wide and the second word opens the next.
    const bool wraps = style.wordWrap && maxWidth > 0.0f && widths.back() > 0.0f &&
                       widths.back() + piece.width > maxWidth && !piece.space;
    if (wraps) {
      // Trailing spaces do not count at the end of a line.
      while (!lines.back().empty() && lines.back().back().space) {
        widths.back() -= lines.back().back().width;
        lines.back().pop_back();
      }
      lines.emplace_back();
      widths.push_back(0.0f);
    }
    // Spaces at the head of a later line are dropped, also after an explicit break; the first line
    // keeps its own.
    if (piece.space && lines.back().empty() && lines.size() > 1) return;
    widths.back() += piece.width;
    lines.back().push_back(std::move(piece));
  };
  for (const TextRun& run : ParseRichText(text, style.richText)) {
    switch (run.kind) {
      case TextRun::Kind::LineBreak:
        lines.emplace_back();
        widths.push_back(0.0f);
        break;
      case TextRun::Kind::Sprite:
        place({TextRun::Kind::Sprite, run.text, spriteSize, false});
        break;
      case TextRun::Kind::Text:
        for (std::string& token : Tokens(run.text)) {
          const bool space = token[0] == ' ';
          const float w = Measure(font, token);
          place({TextRun::Kind::Text, std::move(token), w, space});
        }
        break;
    }
  }
  // Without a limit the widest line serves as the box, so centred and right-aligned lines still
  // line up with each other. A line wider than the box gets a negative x: 120 in a box of 100
  // starts at -10 when centred.
  const float boxWidth = maxWidth > 0.0f ? maxWidth : *std::max_element(widths.begin(), widths.end());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = 0.0f;
    if (style.horizontal == HorizontalAlign::Center) x = (boxWidth - widths[i]) * 0.5f;
    else if (style.horizontal == HorizontalAlign::Right) x = boxWidth - widths[i];
    const float y = static_cast<float>(i) * lineHeight;
    // Neighbouring words are drawn as one segment, so kerning and spacing stay the font's own.
    for (const Piece& p : lines[i]) {
      if (p.kind == TextRun::Kind::Text) {
        // Items of one line get their y from the same i, so the exact comparison is reliable. A
        // sprite between two words ends the segment.
        if (!layout.items.empty() && layout.items.back().kind == TextRun::Kind::Text && layout.items.back().y == y) {
          LaidOutItem& last = layout.items.back();
          last.text += p.text;
          last.width = Measure(font, last.text);
        } else {
          layout.items.push_back({TextRun::Kind::Text, p.text, x, y, p.width, lineHeight});
        }
      } else {
        layout.items.push_back({TextRun::Kind::Sprite, p.text, x, y + (ascent - spriteSize) * 0.5f + 1.0f, p.width,
                                spriteSize});
      }
      x += p.width;
    }
    layout.width = std::max(layout.width, widths[i]);
  }
  layout.height = static_cast<float>(lines.size()) * lineHeight;
  return layout;
}

const Texture* TextRenderer::Segment(TextureCache& textures, TTF_Font* font, int pixelSize, const std::string& text,
                                   SDL_Color color, int& w, int& h) {
  // The colour is packed as 0xRRGGBB, so 255, 128, 0 becomes 0xFF8000. Alpha is left out because
  // glyphs are rasterised opaque, which lets one texture serve a whole fade.
  const Key key{text, pixelSize, static_cast<Uint32>(color.r) << 16 | static_cast<Uint32>(color.g) << 8 | color.b};
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Marks the entry as most recently used; splice relinks the node, so the stored iterator stays
    // valid.
    ages_.splice(ages_.end(), ages_, it->second.age);
    w = it->second.width;
    h = it->second.height;
    return it->second.texture.get();
  }
  SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255}));
  if (surface == nullptr) {
    Log::Error(StrCat("Text: cannot render \"", text, "\": ", TTF_GetError()));
    return nullptr;
  }
  TexturePtr texture = textures.CreateFromSurface(surface.get());
  if (texture == nullptr) return nullptr;
  // Room is made before the insert, so the cache stays within kMaxCachedTextures. The map entry
  // goes first, while ages_.front() still holds its key.
  if (cache_.size() >= kMaxCachedTextures) {
    cache_.erase(ages_.front());
    ages_.pop_front();
  }
  ages_.push_back(key);
  Entry& e = cache_[key];
  e.texture = std::move(texture);
  e.width = w = surface->w;
  e.height = h = surface->h;
  e.age = std::prev(ages_.end());
  return e.texture.get();
}

void TextRenderer::Draw(RenderDevice& device, TextureCache& textures, std::string_view text, const TextStyle& style,
                        float fontSizeReferencePx, const SDL_FRect& rect, float outputScale, float alpha,
                        LayoutCache* cache) {
  if (outputScale <= 0.0f) outputScale = 1.0f;
  // A size of 36 at output scale 1.5 gives 54 pixels; a size that rounds to zero draws nothing.
  const int pixelSize = static_cast<int>(std::lround(fontSizeReferencePx * outputScale));
  if (pixelSize <= 0) return;
  TTF_Font* font = Font(pixelSize);
  if (font == nullptr) return;
  const float maxWidth = rect.w * outputScale;
  TextLayout fresh;
  const TextLayout* laidOut = &fresh;
  if (cache != nullptr) {
    const std::uint64_t language = Localization::Get().LanguageSerial();
    // Colour and vertical alignment are not compared, as they act only while drawing; a new font
    // size shows up in pixelSize.
    const bool fits = cache->valid && cache->pixelSize == pixelSize && cache->maxWidth == maxWidth &&
                      cache->language == language && cache->text == text &&
                      cache->style.horizontal == style.horizontal && cache->style.wordWrap == style.wordWrap &&
                      cache->style.richText == style.richText;
    if (!fits) {
      cache->layout = Layout(text, style, pixelSize, maxWidth);
      cache->text.assign(text);
      cache->style = style;
      cache->pixelSize = pixelSize;
      cache->maxWidth = maxWidth;
      cache->language = language;
      cache->valid = true;
    }
    laidOut = &cache->layout;
  } else {
    fresh = Layout(text, style, pixelSize, maxWidth);
  }
  const TextLayout& layout = *laidOut;
  float top = rect.y;
  // The layout is in output pixels, the rectangle in reference pixels. A block 60 high at scale
  // 1.5 takes 40, so in the middle of a rectangle 100 high it starts 30 below the top.
  const float blockHeight = layout.height / outputScale;
  if (style.vertical == VerticalAlign::Middle) top = rect.y + (rect.h - blockHeight) * 0.5f;
  else if (style.vertical == VerticalAlign::Bottom) top = rect.y + rect.h - blockHeight;
  const SDL_Color c = ToSdlColor(style.color);
  const auto a = static_cast<Uint8>(std::lround(std::clamp(style.color.a * alpha, 0.0f, 1.0f) * 255.0f));
  for (const LaidOutItem& item : layout.items) {
    if (item.kind == TextRun::Kind::Text) {
      int w = 0;
      int h = 0;
      const Texture* t = Segment(textures, font, pixelSize, item.text, c, w, h);
      if (t == nullptr) continue;
      const SDL_FRect dst{rect.x + item.x / outputScale, top + item.y / outputScale, w / outputScale, h / outputScale};
      device.DrawArtRect(t, dst, {255, 255, 255, a});
    } else {
      const int px = static_cast<int>(std::lround(item.width));
      const Texture* t = textures.Get(SpritePath(item.text), px, px);
      if (t == nullptr) continue;  // the cache has logged the missing art
      const SDL_FRect dst{rect.x + item.x / outputScale, top + item.y / outputScale, item.width / outputScale,
                          item.height / outputScale};
      device.DrawArtRect(t, dst, {255, 255, 255, a});
    }
  }
}

}  // namespace engine::text
