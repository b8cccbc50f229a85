#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

const char* kLatin[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const char* kLatinBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const char* kCjk[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                      "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
const char* kCjkBold[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};

enum Family { Latin, LatinBold, Cjk, CjkBold };

std::map<std::tuple<int, int, int>, TTF_Font*>& Fonts() {
  static std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
  return fonts;
}

TTF_Font* OpenFont(Family fam, int px, int outline) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  auto key = std::make_tuple(int(fam), px, outline);
  auto& fonts = Fonts();
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  const char** list = fam == Latin ? kLatin : fam == LatinBold ? kLatinBold : fam == Cjk ? kCjk : kCjkBold;
  size_t count = fam == Latin ? std::size(kLatin) : fam == LatinBold ? std::size(kLatinBold)
                 : fam == Cjk ? std::size(kCjk) : std::size(kCjkBold);
  TTF_Font* f = nullptr;
  for (size_t i = 0; i < count && !f; ++i)
    if (std::filesystem::exists(list[i])) f = TTF_OpenFontIndex(list[i], px, 0);
  if (!f) {
    static bool warned = false;
    if (!warned) Log::Warning("no font found for text (DejaVu Sans, Noto Sans CJK)");
    warned = true;
  } else {
    TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  fonts[key] = f;
  return f;
}

// UTF-8 decoding that never fails: bad bytes become U+FFFD.
std::vector<std::pair<char32_t, size_t>> Decode(const std::string& s) {
  std::vector<std::pair<char32_t, size_t>> out;  // code point, byte length
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = 0xFFFD;
    if (len && i + len <= s.size()) {
      cp = len == 1 ? c : c & (0x7F >> len);
      bool ok = true;
      for (size_t k = 1; k < len; ++k) {
        unsigned char cc = (unsigned char)s[i + k];
        if ((cc >> 6) != 2) ok = false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      if (!ok) cp = 0xFFFD, len = 1;
    } else {
      len = 1;
    }
    out.push_back({cp, len});
    i += len;
  }
  return out;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Span {
  std::string text;
  Color color;
};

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
            if (!cur.empty()) spans.push_back({cur, stack.back()}), cur.clear();
            c.a *= base.a;
            stack.push_back(c);
            known = true;
          }
        } else if (tag == "/color") {
          if (!cur.empty()) spans.push_back({cur, stack.back()}), cur.clear();
          if (stack.size() > 1) stack.pop_back();
          known = true;
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 ||
                   tag == "/size") {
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

struct Word {
  std::string text;
  Color color;
  bool space = false, newline = false;
  int width = 0;
};

struct Layout {
  TTF_Font* font = nullptr;
  TTF_Font* outlineFont = nullptr;
  std::vector<std::vector<Word>> lines;
  std::vector<int> lineWidths;
  int lineSkip = 0, ascent = 0, width = 0, height = 0, pad = 0;
};

Layout Arrange(const std::string& text, const TextStyle& st) {
  Layout L;
  auto spans = ParseRich(text, st.color, st.richText);
  std::string plain;
  for (auto& s : spans) plain += s.text;
  bool needCjk = false;
  int px = std::max(4, int(std::lround(st.size)));
  TTF_Font* latin = OpenFont(st.bold ? LatinBold : Latin, px, 0);
  for (auto [cp, len] : Decode(plain))
    if (cp > 0x7F && (!latin || !TTF_GlyphIsProvided32(latin, Uint32(cp)))) needCjk = true;
  Family fam = needCjk ? (st.bold ? CjkBold : Cjk) : (st.bold ? LatinBold : Latin);
  L.font = OpenFont(fam, px, 0);
  if (!L.font) return L;
  int outline = st.effect == TextEffect::Outline ? std::max(1, int(std::lround(st.effectSize))) : 0;
  if (outline) L.outlineFont = OpenFont(fam, px, outline);
  L.pad = st.effect == TextEffect::None ? 0 : std::max(1, int(std::ceil(st.effectSize)));
  L.lineSkip = int(std::lround(TTF_FontLineSkip(L.font) * st.lineSpacing));
  L.ascent = TTF_FontAscent(L.font);

  // Words: runs of non-space characters, single CJK characters, spaces, newlines.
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
        words.push_back({" ", sp.color, true});
      } else if (IsCjk(cp)) {
        flush();
        words.push_back({bytes, sp.color});
      } else {
        cur += bytes;
      }
    }
    flush();
  }
  for (auto& w : words) {
    int ww = 0, hh = 0;
    if (!w.text.empty()) TTF_SizeUTF8(L.font, w.text.c_str(), &ww, &hh);
    w.width = ww;
  }
  int wrap = st.wrapWidth > 0 ? int(st.wrapWidth) - 2 * L.pad : 0;
  L.lines.emplace_back();
  int lineW = 0;
  for (auto& w : words) {
    if (w.newline) {
      L.lines.emplace_back();
      lineW = 0;
      continue;
    }
    if (wrap > 0 && !w.space && lineW > 0 && lineW + w.width > wrap) {
      while (!L.lines.back().empty() && L.lines.back().back().space) {
        lineW -= L.lines.back().back().width;
        L.lines.back().pop_back();
      }
      L.lines.emplace_back();
      lineW = 0;
    }
    if (w.space && L.lines.back().empty() && wrap > 0 && L.lines.size() > 1) continue;
    L.lines.back().push_back(w);
    lineW += w.width;
  }
  for (auto& line : L.lines) {
    int w = 0;
    for (auto& wd : line) w += wd.width;
    L.lineWidths.push_back(w);
    L.width = std::max(L.width, w);
  }
  L.width += 2 * L.pad;
  if (st.wrapWidth > 0) L.width = std::max(L.width, int(st.wrapWidth));
  L.height = int(L.lines.size()) * L.lineSkip + 2 * L.pad;
  return L;
}

// Straight-alpha "over" of src onto dst at (x, y), both 32-bit ARGB.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x0, int y0) {
  for (int y = 0; y < src->h; ++y) {
    int dy = y0 + y;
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
      if (sa == 255 || !da) {
        d[dx] = sp;
        continue;
      }
      float fa = sa / 255.f, fd = da / 255.f * (1 - fa), oa = fa + fd;
      auto ch = [&](int shift) {
        float sc = ((sp >> shift) & 255), dc = ((dp >> shift) & 255);
        return Uint32(std::lround((sc * fa + dc * fd) / oa)) << shift;
      };
      d[dx] = (Uint32(std::lround(oa * 255)) << 24) | ch(16) | ch(8) | ch(0);
    }
  }
}

SDL_Surface* Glyphs(TTF_Font* f, const std::string& text, Color c) {
  SDL_Color col{Uint8(mathf::Clamp01(c.r) * 255), Uint8(mathf::Clamp01(c.g) * 255), Uint8(mathf::Clamp01(c.b) * 255),
                255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), col);
  if (!s) return nullptr;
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

bool TextRenderer::FontsAvailable() { return OpenFont(Latin, 16, 0) != nullptr; }

void TextRenderer::CloseFonts() {
  for (auto& [k, f] : Fonts())
    if (f) TTF_CloseFont(f);
  Fonts().clear();
}

std::string TextRenderer::PlainText(const std::string& utf8) {
  std::string out;
  for (auto& s : ParseRich(utf8, Color::White(), true)) out += s.text;
  return out;
}

Vec2 TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  Layout L = Arrange(utf8, style);
  if (!L.font) return {};
  return {float(L.width), float(L.height)};
}

SDL_Surface* TextRenderer::Render(const std::string& utf8, const TextStyle& st) {
  if (utf8.empty()) return nullptr;
  Layout L = Arrange(utf8, st);
  if (!L.font || L.width <= 0 || L.height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, L.width, L.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int inner = L.width - 2 * L.pad;
  for (int pass = 0; pass < 2; ++pass) {
    bool effectPass = pass == 0;
    if (effectPass && st.effect == TextEffect::None) continue;
    for (size_t li = 0; li < L.lines.size(); ++li) {
      int x = L.pad;
      if (st.align == TextAlign::Center) x += (inner - L.lineWidths[li]) / 2;
      if (st.align == TextAlign::Right) x += inner - L.lineWidths[li];
      int y = L.pad + int(li) * L.lineSkip;
      for (auto& w : L.lines[li]) {
        if (!w.space && !w.text.empty()) {
          SDL_Surface* g = nullptr;
          int gx = x, gy = y;
          if (effectPass) {
            Color ec = st.effectColor;
            ec.a *= w.color.a;
            if (st.effect == TextEffect::Outline && L.outlineFont) {
              g = Glyphs(L.outlineFont, w.text, ec);
              int o = TTF_GetFontOutline(L.outlineFont);
              gx -= o;
              gy -= o;
            } else {
              g = Glyphs(L.font, w.text, ec);
              gx += L.pad;
              gy += L.pad;
            }
          } else {
            g = Glyphs(L.font, w.text, w.color);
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
