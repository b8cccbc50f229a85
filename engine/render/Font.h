#pragma once
// Text to pictures with SDL_ttf. The Latin font is DejaVu Sans (Bold by default); a text
// with a character DejaVu lacks is set entirely in Noto Sans CJK, so Chinese and Japanese
// show. Lines wrap at spaces and between CJK characters; <color=#RRGGBB[AA]>...</color>
// tags colour parts of a text when rich text is on (other tags are dropped).
#include <memory>
#include <string>

#include "engine/core/FieldEnum.h"
#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };
enum class TextEffect { None = 0, Shadow = 1, Outline = 2 };

struct TextStyle {
  float size = 20;  // pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  float wrapWidth = 0;  // pixels; 0 = one line per paragraph
  bool bold = true;
  bool richText = true;
  TextEffect effect = TextEffect::None;
  Color effectColor{0, 0, 0, 0.6f};
  float effectSize = 1;  // pixels
  float lineSpacing = 1;
};

class TextRenderer {
 public:
  /// The text as a 32-bit ARGB picture (caller frees), or null when empty or no font is found.
  static SDL_Surface* Render(const std::string& utf8, const TextStyle& style);
  /// Width and height the text takes.
  static Vec2 Measure(const std::string& utf8, const TextStyle& style);
  /// Strips rich-text tags.
  static std::string PlainText(const std::string& utf8);
  /// True when a font with these glyphs is installed (tests skip otherwise).
  static bool FontsAvailable();
  /// Frees open fonts (the render system calls it when it closes).
  static void CloseFonts();
};

}  // namespace eng

FT_ENUM(eng::TextAlign, {"Left", 0}, {"Center", 1}, {"Right", 2})
FT_ENUM(eng::TextEffect, {"None", 0}, {"Shadow", 1}, {"Outline", 2})
