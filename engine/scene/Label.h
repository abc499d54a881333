// A text node drawn with a system font found by name through fontconfig ("" = the default
// system font; a name that is not installed falls back to the best Japanese-capable font).
// The content size follows the text after every change; the text is UTF-8, and invalid
// sequences or control characters are replaced, never trusted.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
 public:
  Label();
  // dimensions (0, 0) sizes the label to its text; a width > 0 wraps lines at that width; a height
  // > 0 fixes the height and places the text by the vertical alignment.
  static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                     float fontSize, const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::Left,
                                     TextVAlignment vAlignment = TextVAlignment::Top);
  static Label* create();
  bool init() override;
  virtual bool init(const std::string& text, const std::string& font, float fontSize,
                    const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

  void setString(const std::string& text);
  const std::string& getString() const { return text; }
  void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return fontName; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return fontSize; }
  // The text's own colour; the node colour and opacity tint and fade it further.
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor; }
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return dimensions; }
  void setWidth(float width) { setDimensions(width, dimensions.height); }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return hAlignment; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return vAlignment; }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  // Height of one line in points at the current font and size.
  float getLineHeight() const;
  // The rendered text (white, tinted when drawn); nullptr for an empty text.
  Texture* getTexture() const { return texture.get(); }

  void draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t opacity,
            const Color3B& color) override;

  // Longer texts are cut (with a log line) before drawing.
  static constexpr size_t MAX_CHARACTERS = 2000;

  // Replaces invalid UTF-8 with U+FFFD and control characters other than newline with spaces.
  static std::string sanitizeUtf8(const std::string& text);
  // The font file fontconfig picks for a name ("" = default), preferring Japanese coverage.
  static std::string findFontFile(const std::string& font);

 private:
  void updateTexture();
  int pixelSize() const;
  static constexpr float MAX_FONT_SIZE = 400;

  std::string text;
  std::string fontName;
  float fontSize = 12;
  Size dimensions;
  TextHAlignment hAlignment = TextHAlignment::Left;
  TextVAlignment vAlignment = TextVAlignment::Top;
  Color4B textColor = Color4B::WHITE;
  RefPtr<Texture> texture;
  // Where the text texture lies inside the content box (bottom-left, in points).
  Vec2 textOffset;
};

}  // namespace eng
