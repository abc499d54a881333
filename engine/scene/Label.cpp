/*
 * Renders a string to a texture of white glyphs and draws that texture tinted. Setters that affect
 * the glyphs or their layout call updateTexture() at once, which cleans and caps the text,
 * rasterises it with SDL_ttf, then sets the content size and the texture's offset in the box.
 * Changing several properties one by one therefore renders once for each. Colours come in only at
 * draw(), so changing them renders nothing.
 */
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/internal/FontLibrary.h"

namespace eng {

namespace {

// Encodes one code point as one to four bytes, so cp must not exceed 0x10FFFF. U+00E9 gives 0xC3
// (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

Label::Label() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return createAutoreleased<Label>(text, font, fontSize, dimensions, h, v);
}

Label* Label::create() {
  return createAutoreleased<Label>();
}

bool Label::init() {
  return Node::init();
}

bool Label::init(const std::string& value, const std::string& font, float size, const Size& area,
                 TextHAlignment h, TextVAlignment v) {
  if (!Node::init()) return false;
  text = value;
  fontName = font;
  fontSize = size;
  dimensions = area;
  hAlignment = h;
  vAlignment = v;
  updateTexture();
  return true;
}

void Label::setString(const std::string& value) {
  // An unchanged text is skipped only if it is empty or has a texture; one whose rendering failed
  // is tried again.
  if (value == text && (texture || value.empty())) return;
  text = value;
  updateTexture();
}

void Label::setSystemFontName(const std::string& font) {
  fontName = font;
  updateTexture();
}

void Label::setSystemFontSize(float size) {
  fontSize = size;
  updateTexture();
}

void Label::setTextColor(const Color4B& color) {
  textColor = color;
}

void Label::setDimensions(float width, float height) {
  // Negative values become 0, which updateTexture() takes as "follow the text" on that axis.
  dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
  updateTexture();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
  hAlignment = alignment;
  updateTexture();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
  vAlignment = alignment;
  updateTexture();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlignment = h;
  vAlignment = v;
  updateTexture();
}

int Label::pixelSize() const {
  // Sizes outside what a screen can show (or NaN) would only make huge pictures; 0 draws nothing.
  if (!(fontSize >= 1)) return 0;
  // The cap comes before the rounding, so even an infinite size ends at MAX_FONT_SIZE; 12.5 rounds
  // to 13.
  return static_cast<int>(std::lround(std::min(fontSize, MAX_FONT_SIZE)));
}

float Label::getLineHeight() const {
  TTF_Font* font = FontLibrary::getInstance()->getFont(fontName, pixelSize());
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

std::string Label::sanitizeUtf8(const std::string& input) {
  std::string out;
  out.reserve(input.size());
  const auto* s = reinterpret_cast<const unsigned char*>(input.data());
  const size_t n = input.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    uint32_t cp = 0;
    size_t length = 0;
    uint32_t minimum = 0;
    if (c < 0x80) {
      cp = c;
      length = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      length = 2;
      minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      length = 3;
      minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      length = 4;
      minimum = 0x10000;
    }
    // length is still 0 for a stray continuation byte or a lead byte from 0xF8 up. The bounds test
    // keeps the loop below from reading past the end when the last sequence is cut off.
    bool valid = length > 0 && i + length <= n;
    for (size_t k = 1; valid && k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) {
        valid = false;
      } else {
        cp = (cp << 6) | (s[i + k] & 0x3F);
      }
    }
    // Refuses overlong forms, values above Unicode's range and surrogates. For example, C0 80
    // decodes to 0, below the two-byte minimum of 0x80.
    if (valid && length > 1 && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
      valid = false;
    if (!valid) {
      // Only one byte is consumed, so a broken sequence can give several marks: E2 82 at the end
      // of the input gives two.
      appendUtf8(out, 0xFFFD);
      ++i;  // resynchronise on the next byte
      continue;
    }
    i += length;
    if (cp == '\n') {
      out += '\n';
    } else if (cp == 0 || cp == '\r') {
      // dropped: a NUL would cut the text short, a CR doubles line breaks
    } else if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      // Tabs and C1 controls such as U+0085 land here; newline has to be tested earlier because it
      // is also below 0x20.
      out += ' ';
    } else {
      appendUtf8(out, cp);
    }
  }
  return out;
}

std::string Label::findFontFile(const std::string& font) {
  return FontLibrary::getInstance()->findFontFile(font).first;
}

void Label::updateTexture() {
  // Dropped first, so a missing font or a failed rendering leaves no picture of the previous text.
  texture = nullptr;
  textOffset = Vec2::ZERO;
  std::string clean = sanitizeUtf8(text);
  // A text from outside (a server reply, a typed name) must not make a picture of megabytes.
  size_t characters = 0;
  for (size_t i = 0; i < clean.size(); ++i) {
    // Counts the bytes that start a character, and cuts at the start of the first one over the
    // limit so that no character is split. Only the local copy is cut; getString() still returns
    // the full text.
    if ((static_cast<unsigned char>(clean[i]) & 0xC0) != 0x80 && ++characters > MAX_CHARACTERS) {
      logAt(LogLevel::Warning, "engine", "label text cut to %zu characters", MAX_CHARACTERS);
      clean.resize(i);
      break;
    }
  }
  TTF_Font* font = FontLibrary::getInstance()->getFont(fontName, pixelSize());
  SDL_Surface* surface = nullptr;
  if (font && !clean.empty()) {
    int align = hAlignment == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : hAlignment == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_LEFT;
    // Alignment is state of the font and not an argument of the render call, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(font, align);
    // With 0, SDL_ttf breaks lines only at newlines. A width below 1 truncates to 0 and so does
    // not wrap either.
    int wrap = dimensions.width > 0 ? static_cast<int>(dimensions.width) : 0;
    surface = TTF_RenderUTF8_Blended_Wrapped(font, clean.c_str(), SDL_Color{255, 255, 255, 255},
                                             static_cast<Uint32>(wrap));
  }
  Size textSize;
  if (surface) {
    textSize = Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
    texture = Texture::createFromSurface(surface);
  }
  Size box(dimensions.width > 0 ? dimensions.width : textSize.width,
           dimensions.height > 0 ? dimensions.height : textSize.height);
  float x = 0;
  if (hAlignment == TextHAlignment::Center) x = (box.width - textSize.width) / 2;
  if (hAlignment == TextHAlignment::Right) x = box.width - textSize.width;
  float y = 0;
  // y grows upwards, so Top takes the whole gap: a box 100 high with text 30 high gives 70, Center
  // gives 35 and Bottom stays 0. Text larger than its box gets a negative offset and sticks out.
  if (vAlignment == TextVAlignment::Top) y = box.height - textSize.height;
  if (vAlignment == TextVAlignment::Center) y = (box.height - textSize.height) / 2;
  textOffset = Vec2(std::floor(x), std::floor(y));
  setContentSize(box);
}

void Label::draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t shownOpacity,
                 const Color3B& shownColor) {
  if (!texture || shownOpacity == 0 || textColor.a == 0) return;
  // The channels are multiplied as int, so nothing overflows before the division: 200 * 128 / 255
  // gives 100.
  Color4B tint(static_cast<uint8_t>(textColor.r * shownColor.r / 255),
               static_cast<uint8_t>(textColor.g * shownColor.g / 255),
               static_cast<uint8_t>(textColor.b * shownColor.b / 255),
               static_cast<uint8_t>(textColor.a * shownOpacity / 255));
  Size size = texture->getContentSize();
  renderer->drawQuad(texture.get(), Rect(0, 0, size.width, size.height), Rect(textOffset, size),
                     toWorld, tint);
}

}  // namespace eng
