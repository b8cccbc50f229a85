/*
 * Turns styled UTF-8 text into a size or an ARGB surface with SDL_ttf. Text is split into coloured
 * spans, then into words that each get a script and font, then into wrapped lines of runs.
 * Measuring and rendering share this one layout step, so a measured size matches the surface drawn
 * later. Rendering then sets the runs one by one and blends them onto a transparent surface.
 * Opened fonts stay in a cache shared by all calls until CloseFonts; layouts only borrow them.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Fonts per script, best first. A text is set in one font: DejaVu Sans when it has every
// glyph, else the font of the first script DejaVu lacks (Noto CJK when unsure).
enum Script { Latin, Cjk, Thai, Arabic, Hebrew, Devanagari, kScripts };
// The paths are tried in order. `rtl` sets the font's direction and also makes a line that uses
// this face show its runs in reverse.
struct Face {
  std::vector<const char*> regular, bold;
  const char* scriptTag;  // for HarfBuzz shaping, null = let it guess
  bool rtl;
};
const Face& FaceOf(Script s) {
  // Indexed by Script, so the rows must stay in the order of the enum.
  static const Face faces[kScripts] = {
      {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
       nullptr,
       false},
      {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
       {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
       nullptr,
       false},
      {{"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", "/usr/share/fonts/truetype/tlwg/Loma.ttf"},
       {"/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"},
       "Thai",
       false},
      {{"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
       {"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf"},
       "Arab",
       true},
      {{"/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
       {"/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf"},
       "Hebr",
       true},
      {{"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf"},
       {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf"},
       "Deva",
       false},
  };
  return faces[s];
}

// Scripts that need their own font and shaping even where DejaVu has glyphs; Latin otherwise.
Script ComplexScriptOf(char32_t c) {
  if (c >= 0x0E00 && c <= 0x0E7F) return Thai;
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
      (c >= 0xFE70 && c <= 0xFEFF))
    return Arabic;
  if (c >= 0x0590 && c <= 0x05FF) return Hebrew;
  if (c >= 0x0900 && c <= 0x097F) return Devanagari;
  // CJK ends up here too: whether it needs another font depends on the glyphs DejaVu has, which
  // the caller checks.
  return Latin;
}

// Keyed by script, bold, pixel size and outline. The outline is part of the key because it is a
// setting of the TTF_Font itself, so plain and outlined text need separate fonts.
std::map<std::tuple<int, int, int, int>, TTF_Font*>& Fonts() {
  static std::map<std::tuple<int, int, int, int>, TTF_Font*> fonts;
  return fonts;
}

TTF_Font* OpenFont(Script script, bool bold, int px, int outline) {
  // A failed initialisation is not cached, so the next call tries again.
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  auto key = std::make_tuple(int(script), int(bold), px, outline);
  auto& fonts = Fonts();
  // The entry found may be null: a font that could not be opened is not searched for on disk again
  // until the cache is cleared.
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const Face& face = FaceOf(script);
  std::vector<const char*> files;
  // Bold files go in front of the regular ones, so bold text falls back to the regular face when
  // no bold file opens.
  if (bold) files = face.bold;
  files.insert(files.end(), face.regular.begin(), face.regular.end());
  TTF_Font* f = nullptr;
  for (const char* file : files)
    if (!f && std::filesystem::exists(file)) f = TTF_OpenFontIndex(file, px, 0);
  if (!f) {
    // One warning per script is enough; otherwise each new size or style would repeat it.
    static bool warned[kScripts] = {};
    if (!warned[script]) Log::Warning(std::string("no font found for text (") + face.regular.front() + ")");
    warned[script] = true;
  } else {
    TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (face.scriptTag) TTF_SetFontScriptName(f, face.scriptTag);
    if (face.rtl) TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
  }
  fonts[key] = f;
  return f;
}

// UTF-8 decoding that never fails: bad bytes become U+FFFD.
std::vector<std::pair<char32_t, size_t>> Decode(const std::string& s) {
  std::vector<std::pair<char32_t, size_t>> out;  // code point, byte length
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte matches nothing and gets 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = 0xFFFD;
    if (len && i + len <= s.size()) {
      // The mask drops the length bits of the lead byte. For C3 A9 it is 0x7F >> 2 = 0x1F, which
      // leaves 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
      cp = len == 1 ? c : c & (0x7F >> len);
      bool ok = true;
      for (size_t k = 1; k < len; ++k) {
        unsigned char cc = (unsigned char)s[i + k];
        if ((cc >> 6) != 2) ok = false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      // Only the lead byte is consumed, so decoding resumes at the very next byte and a valid
      // character after a broken sequence survives. The lengths still add up to the size of the
      // string, which Arrange relies on to cut out the bytes.
      if (!ok) cp = 0xFFFD, len = 1;
    } else {
      len = 1;
    }
    out.push_back({cp, len});
    i += len;
  }
  return out;
}

// Thai vowel signs and tone marks that sit above or below a letter and must not be parted from it.
bool IsThaiMark(char32_t c) { return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E); }

// Takes in kana, Hangul syllables and full-width forms besides the ideographs; a line may break
// between any two of these.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Span {
  std::string text;
  Color color;
};

// Colours nest on a stack whose bottom entry is `base`. Anything in angle brackets that is not a
// known tag stays in the text, as does a '<' with no '>' after it.
std::vector<Span> ParseRich(const std::string& text, Color base, bool rich) {
  std::vector<Span> spans;
  if (!rich) return {{text, base}};
  std::vector<Color> stack{base};
  std::string cur;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t end = text.find('>', i);
      if (end != std::string::npos) {
        std::string tag = text.substr(i + 1, end - i - 1);
        bool known = false;
        if (tag.rfind("color=", 0) == 0) {
          Color c;
          std::string v = tag.substr(6);
          if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
          if (Color::FromHex(v.c_str(), c)) {
            // The text gathered so far belongs to the colour before the tag, so it is closed off
            // before the new colour is pushed.
            if (!cur.empty()) spans.push_back({cur, stack.back()}), cur.clear();
            // Scaling by the base alpha lets coloured parts fade with the rest: an opaque tag
            // colour in text of alpha 0.5 is drawn at 0.5.
            c.a *= base.a;
            stack.push_back(c);
            known = true;
          }
        } else if (tag == "/color") {
          if (!cur.empty()) spans.push_back({cur, stack.back()}), cur.clear();
          // A surplus closing tag is swallowed, but the base colour stays on the stack so that
          // `back()` is always valid.
          if (stack.size() > 1) stack.pop_back();
          known = true;
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 ||
                   tag == "/size") {
          // Bold, italic and size tags are removed from the text without any effect on it.
          known = true;
        }
        if (known) {
          i = end + 1;
          continue;
        }
      }
    }
    cur += text[i++];
  }
  if (!cur.empty()) spans.push_back({cur, stack.back()});
  return spans;
}

// The smallest piece a line can break at. `width` is the word measured alone, which can differ
// from the room it takes inside a run.
struct Word {
  std::string text;
  Color color;
  bool space = false, newline = false;
  int width = 0;
  Script script = Latin;
};

// Consecutive words of one colour on a line, set in one go so the font shapes and kerns them.
struct Run {
  std::string text;
  Color color;
  Script script = Latin;
  int width = 0;
};

// The fonts belong to the cache and must not be closed here. A null `fonts[Latin]` marks a failed
// layout, and callers test it first.
struct Layout {
  TTF_Font* fonts[kScripts] = {};
  TTF_Font* outlineFonts[kScripts] = {};
  int ascents[kScripts] = {};
  std::vector<std::vector<Run>> lines;  // in visual order, left to right
  std::vector<int> lineWidths;
  int lineSkip = 0, ascent = 0, width = 0, height = 0, pad = 0;
};

Layout Arrange(const std::string& text, const TextStyle& st) {
  Layout L;
  auto spans = ParseRich(text, st.color, st.richText);
  std::string plain;
  for (auto& s : spans) plain += s.text;
  int px = std::max(4, int(std::lround(st.size)));
  int outline = st.effect == TextEffect::Outline ? std::max(1, int(std::lround(st.effectSize))) : 0;
  TTF_Font* latin = OpenFont(Latin, st.bold, px, 0);
  // Each word is set in DejaVu when it can be, else in the font of its script (Noto CJK
  // for everything DejaVu lacks that has no font of its own).
  auto scriptOf = [&](const std::string& word) {
    // The first character of a complex script settles the whole word. A glyph missing from DejaVu
    // only suggests Cjk, and the scan goes on in case a complex script follows.
    Script sc = Latin;
    for (auto [cp, len] : Decode(word)) {
      Script c = ComplexScriptOf(cp);
      if (c != Latin) return c;
      if (cp > 0x7F && (!latin || !TTF_GlyphIsProvided32(latin, Uint32(cp)))) sc = Cjk;
    }
    return sc;
  };
  auto fontFor = [&](Script& sc) {
    if (!L.fonts[sc]) {
      L.fonts[sc] = OpenFont(sc, st.bold, px, 0);
      // `sc` is a reference: the word itself moves to Cjk when its own font is missing, so later
      // lookups by script find the font that was really loaded.
      if (!L.fonts[sc] && sc != Cjk && sc != Latin) return L.fonts[sc = Cjk] = OpenFont(Cjk, st.bold, px, 0);
      if (L.fonts[sc] && outline) L.outlineFonts[sc] = OpenFont(sc, st.bold, px, outline);
      if (L.fonts[sc]) L.ascents[sc] = TTF_FontAscent(L.fonts[sc]);
    }
    return L.fonts[sc];
  };
  if (!latin) return L;
  L.fonts[Latin] = latin;
  if (outline) L.outlineFonts[Latin] = OpenFont(Latin, st.bold, px, outline);
  L.ascents[Latin] = TTF_FontAscent(latin);
  // Rounded up while the outline is rounded to nearest, so the margin is never thinner than the
  // outline: an effect size of 1.4 gives an outline of 1 and a pad of 2.
  L.pad = st.effect == TextEffect::None ? 0 : std::max(1, int(std::ceil(st.effectSize)));

  // Words: runs of non-space characters, single CJK and Thai characters (Thai marks stay
  // with their letter), spaces, newlines.
  std::vector<Word> words;
  for (auto& sp : spans) {
    size_t i = 0;
    auto cps = Decode(sp.text);
    std::string cur;
    auto flush = [&] {
      if (!cur.empty()) words.push_back({cur, sp.color});
      cur.clear();
    };
    for (auto [cp, len] : cps) {
      std::string bytes = sp.text.substr(i, len);
      i += len;
      if (cp == '\n') {
        flush();
        words.push_back({"", sp.color, false, true});
      } else if (cp == ' ' || cp == '\t') {
        flush();
        // A tab becomes a single space.
        words.push_back({" ", sp.color, true});
      } else if (IsThaiMark(cp) && cur.empty() && !words.empty() && !words.back().space) {
        // The letter was already stored as a word of its own, so the mark is appended there.
        words.back().text += bytes;
      } else if (IsCjk(cp) || (cp >= 0x0E00 && cp <= 0x0E7F && !IsThaiMark(cp))) {
        flush();
        words.push_back({bytes, sp.color});
      } else {
        cur += bytes;
      }
    }
    // Words end with their span, so each has exactly one colour.
    flush();
  }
  int skip = TTF_FontLineSkip(latin);
  for (auto& w : words) {
    int ww = 0, hh = 0;
    w.script = w.space || w.newline ? Latin : scriptOf(w.text);
    TTF_Font* f = fontFor(w.script);
    // Font and script change together; the measuring below looks fonts up by script and needs a
    // loaded one.
    if (!f) f = latin, w.script = Latin;
    if (!w.text.empty()) TTF_SizeUTF8(f, w.text.c_str(), &ww, &hh);
    w.width = ww;
    // All lines share the spacing of the tallest font in use, even those without a word in it.
    skip = std::max(skip, TTF_FontLineSkip(f));
  }
  L.lineSkip = int(std::lround(skip * st.lineSpacing));
  for (int i = 0; i < kScripts; ++i) L.ascent = std::max(L.ascent, L.ascents[i]);
  // The pad comes off here and is added back to the width below: a wrap of 200 with a pad of 2
  // leaves 196 for the text.
  int wrap = st.wrapWidth > 0 ? int(st.wrapWidth) - 2 * L.pad : 0;
  std::vector<std::vector<Word>> lines(1);
  // The width of a line is measured as the runs will be set (shaping joins letters), so a
  // wrapped line never ends up wider than the wrap.
  int doneW = 0;        // runs of the line before the current one
  std::string runText;  // the current run
  Script runScript = Latin;
  auto measure = [&](const std::string& t, Script sc) {
    int ww = 0, hh = 0;
    if (!t.empty()) TTF_SizeUTF8(L.fonts[sc], t.c_str(), &ww, &hh);
    return ww;
  };
  auto newLine = [&] {
    lines.emplace_back();
    doneW = 0;
    runText.clear();
  };
  for (auto& w : words) {
    if (w.newline) {
      newLine();
      continue;
    }
    // Must follow the same rule as the grouping into runs further down, or the widths tested here
    // would not be those drawn.
    Script sc = w.space && !runText.empty() ? runScript : w.script;
    bool sameRun = !runText.empty() && sc == runScript && !lines.back().empty() && lines.back().back().color == w.color;
    // With 50 in finished runs and the current run 62 wide once the word is joined to it, the line
    // is 112 and breaks at a wrap of 100.
    int lineW = doneW + (sameRun ? measure(runText + w.text, sc) : measure(runText, runScript) + w.width);
    // A line that is still empty takes the word whatever its width, so an overlong word overflows
    // on a line of its own.
    if (wrap > 0 && !w.space && !lines.back().empty() && lineW > wrap) {
      while (!lines.back().empty() && lines.back().back().space) lines.back().pop_back();
      newLine();
      sameRun = false;
    }
    // When wrapping, spaces that would begin a line are dropped, after a typed newline too; only
    // the first line keeps its indent.
    if (w.space && lines.back().empty() && wrap > 0 && lines.size() > 1) continue;
    if (!sameRun) {
      doneW += measure(runText, runScript);
      runText.clear();
      runScript = sc;
    }
    runText += w.text;
    lines.back().push_back(w);
  }
  for (auto& line : lines) {
    std::vector<Run> runs;
    bool rtl = false;
    for (auto& w : line) {
      // A space joins the run before it so words of one script shape together.
      Script sc = w.space && !runs.empty() ? runs.back().script : w.script;
      if (runs.empty() || !(runs.back().color == w.color) || runs.back().script != sc)
        runs.push_back({"", w.color, sc});
      runs.back().text += w.text;
      // One right-to-left run is enough to turn the order of the whole line. Letters within a run
      // are ordered by the font's direction.
      rtl = rtl || FaceOf(sc).rtl;
    }
    int width = 0;
    for (auto& r : runs) {
      int hh = 0;
      TTF_SizeUTF8(L.fonts[r.script], r.text.c_str(), &r.width, &hh);
      width += r.width;
    }
    // Right-to-left lines show their runs from the right.
    if (rtl) std::reverse(runs.begin(), runs.end());
    L.lines.push_back(std::move(runs));
    L.lineWidths.push_back(width);
    L.width = std::max(L.width, width);
  }
  L.width += 2 * L.pad;
  // The box fills the wrap width even for short text, so centring and right alignment work against
  // the full width.
  if (st.wrapWidth > 0) L.width = std::max(L.width, int(st.wrapWidth));
  L.height = int(L.lines.size()) * L.lineSkip + 2 * L.pad;
  return L;
}

// Straight-alpha "over" of src onto dst at (x, y), both 32-bit ARGB.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x0, int y0) {
  for (int y = 0; y < src->h; ++y) {
    int dy = y0 + y;
    // Rows and columns outside the target are skipped, so a glyph surface may overhang its edges.
    if (dy < 0 || dy >= dst->h) continue;
    const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch);
    Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      int dx = x0 + x;
      if (dx < 0 || dx >= dst->w) continue;
      Uint32 sp = s[x];
      unsigned sa = sp >> 24;
      if (!sa) continue;
      Uint32 dp = d[dx];
      unsigned da = dp >> 24;
      // An opaque source hides what is below and an empty target has nothing to mix in, so the
      // pixel is copied.
      if (sa == 255 || !da) {
        d[dx] = sp;
        continue;
      }
      // Alpha 128 over alpha 128 gives fa = 0.502, fd = 0.25 and oa = 0.752, stored as 192.
      // Colours are divided by `oa` because they are kept unmultiplied.
      float fa = sa / 255.f, fd = da / 255.f * (1 - fa), oa = fa + fd;
      auto ch = [&](int shift) {
        float sc = ((sp >> shift) & 255), dc = ((dp >> shift) & 255);
        return Uint32(std::lround((sc * fa + dc * fd) / oa)) << shift;
      };
      d[dx] = (Uint32(std::lround(oa * 255)) << 24) | ch(16) | ch(8) | ch(0);
    }
  }
}

// Renders at full alpha and scales the coverage afterwards. The caller frees the surface, which is
// null on failure.
SDL_Surface* Glyphs(TTF_Font* f, const std::string& text, Color c) {
  SDL_Color col{Uint8(mathf::Clamp01(c.r) * 255), Uint8(mathf::Clamp01(c.g) * 255), Uint8(mathf::Clamp01(c.b) * 255),
                255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), col);
  if (!s) return nullptr;
  // BlendOver reads raw 32-bit ARGB pixels, so the format has to be exact.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (argb && c.a < 0.999f) {
    for (int y = 0; y < argb->h; ++y) {
      Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        Uint32 a = Uint32((row[x] >> 24) * mathf::Clamp01(c.a) + 0.5f);
        row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
      }
    }
  }
  return argb;
}

}  // namespace

// Tries to open a real font, which then stays cached.
bool TextRenderer::FontsAvailable() { return OpenFont(Latin, false, 16, 0) != nullptr; }

// Pointers taken from the cache dangle after this, though later text simply opens its fonts again.
// Must run before SDL_ttf is shut down.
void TextRenderer::CloseFonts() {
  for (auto& [k, f] : Fonts())
    if (f) TTF_CloseFont(f);
  Fonts().clear();
}

// Removes exactly the tags that rendering would and leaves unknown ones in place; the colour
// passed is irrelevant.
std::string TextRenderer::PlainText(const std::string& utf8) {
  std::string out;
  for (auto& s : ParseRich(utf8, Color::White(), true)) out += s.text;
  return out;
}

Vec2 TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  Layout L = Arrange(utf8, style);
  if (!L.fonts[Latin]) return {};
  return {float(L.width), float(L.height)};
}

// The caller owns the surface. Null means empty text, no Latin font or a surface that could not be
// made.
SDL_Surface* TextRenderer::Render(const std::string& utf8, const TextStyle& st) {
  if (utf8.empty()) return nullptr;
  Layout L = Arrange(utf8, st);
  if (!L.fonts[Latin] || L.width <= 0 || L.height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, L.width, L.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int inner = L.width - 2 * L.pad;
  // Effects for the whole text go down first; otherwise the outline of one run could cover the
  // letters of its neighbour.
  for (int pass = 0; pass < 2; ++pass) {
    bool effectPass = pass == 0;
    if (effectPass && st.effect == TextEffect::None) continue;
    for (size_t li = 0; li < L.lines.size(); ++li) {
      int x = L.pad;
      if (st.align == TextAlign::Center) x += (inner - L.lineWidths[li]) / 2;
      if (st.align == TextAlign::Right) x += inner - L.lineWidths[li];
      int y = L.pad + int(li) * L.lineSkip;
      for (auto& w : L.lines[li]) {
        // Runs of spaces draw nothing but still advance `x` below.
        if (!w.text.empty() && w.text.find_first_not_of(' ') != std::string::npos) {
          SDL_Surface* g = nullptr;
          TTF_Font* font = L.fonts[w.script];
          TTF_Font* outlined = L.outlineFonts[w.script];
          // Fonts of different scripts share one baseline.
          int gx = x, gy = y + L.ascent - L.ascents[w.script];
          if (effectPass) {
            Color ec = st.effectColor;
            // The outline or shadow fades along with the text it belongs to.
            ec.a *= w.color.a;
            if (st.effect == TextEffect::Outline && outlined) {
              g = Glyphs(outlined, w.text, ec);
              int o = TTF_GetFontOutline(outlined);
              // An outlined glyph surface is larger by the outline on each side, so it is moved
              // back to keep its letters under the plain ones.
              gx -= o;
              gy -= o;
            } else {
              g = Glyphs(font, w.text, ec);
              // A shadow falls right and down by the pad, which the margin leaves room for.
              // Outlined text without an outline font is drawn this way too.
              gx += L.pad;
              gy += L.pad;
            }
          } else {
            g = Glyphs(font, w.text, w.color);
          }
          if (g) {
            BlendOver(g, out, gx, gy);
            SDL_FreeSurface(g);
          }
        }
        x += w.width;
      }
    }
  }
  return out;
}

}  // namespace eng
