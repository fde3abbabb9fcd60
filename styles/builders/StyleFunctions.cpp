// The shared colour, gradient, padding and url() helpers of the builders.
#include "styles/builders/StyleFunctions.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "foundation/text/ColorText.h"

namespace styleBuilder {

namespace {

int Red(COLORREF c) { return static_cast<int>(c & 0xFF); }
int Green(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
COLORREF Rgb(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

int ContrastChannel(int x, int k) { return (k <= 0 ? x * (k + 100) / 100 : x + (255 - x) * k / 100) & 0xFF; }

// Six decimals with a point whatever the locale, as CSS needs them.
CString FixedSix(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (error != std::errc()) return u"0.000000";
  CString text;
  for (const char* p = buffer; p != end; ++p) text.AppendChar(static_cast<char16_t>(*p));
  return text;
}

}  // namespace

COLORREF DisabledColor(COLORREF color) {
  int g = (Red(color) + Green(color) + Blue(color)) / 3;
  int d = (g + (16380 - 70 * g) / 100) & 0xFF;
  return Rgb(d, d, d);
}

COLORREF ContrastColor(COLORREF color, int contrast) {
  return Rgb(ContrastChannel(Red(color), contrast), ContrastChannel(Green(color), contrast),
             ContrastChannel(Blue(color), contrast));
}

CString GradientCss(bool vertical, int direction, COLORREF color, int contrast, double angle) {
  double a = angle;
  if (!vertical) {
    a += direction == 4 ? 0.25 : 0.75;
  } else if (direction == 3) {
    a += 0.5;
  }
  CString stops = FixedSix(a - std::trunc(a)) + u"turn";
  const CString contrastHex = ColorToHex(ContrastColor(color, contrast));
  const CString colorHex = ColorToHex(color);
  stops += u", #" + contrastHex + u", #" + colorHex;
  if (direction == 2) stops += u", #" + contrastHex;
  return u"background-color: #" + colorHex + u";\nbackground: linear-gradient(" + stops + u");\n";
}

bool FitPaddingToCorner(float r, float f, float& v, float& h) {
  const float e = f <= 1.0f ? r * f : r - f;
  const float dx = r - h;
  const float dy = r - v;
  if ((dx <= 0 && e >= dy) || (dy <= 0 && e >= dx) || e * e >= dx * dx + dy * dy) return false;
  const float A = std::sqrt(v * v + h * h);
  const float B = std::sqrt(dy * dy + dx * dx);
  const float Q = h * B + A * dx;
  float G = 0, H = 0, D = -1;
  if (Q != 0) {
    G = (v * B + A * dy) / Q;
    H = -(B * r * (v - h)) / Q;
    D = e * e * (G * G + 1) - H * H;
  }
  float P, O, N;
  if (D < 0) {
    if (dx == 0) return false;
    P = dy / dx;
    O = 0;
    N = e * e * (P * P + 1);
  } else {
    P = G;
    O = H;
    N = D;
  }
  if (N < 0) return false;
  const float root = std::sqrt(N);
  const float x1 = (root - P * O) / (P * P + 1);
  const float x2 = (-P * O - root) / (P * P + 1);
  const float y1 = O + P * x1;
  const float y2 = O + P * x2;
  if (x1 >= 0 && y1 >= 0) {
    h = r - x1;
    v = r - y1;
    return true;
  }
  if (x2 >= 0 && y2 >= 0) {
    h = r - x2;
    v = r - y2;
    return true;
  }
  return false;
}

CString RewriteCssUrls(const CString& css, const CString& from, const CString& to, int mode) {
  struct Target {
    int start;
    int length;
  };
  std::vector<Target> targets;
  const int length = css.GetLength();
  const std::u16string_view text = css.view();
  bool inside = false;
  int depth = 0;
  int start = 0;
  for (int i = 0; i < length; ++i) {
    if (!inside) {
      if (i + 6 < length && text.substr(static_cast<size_t>(i), 4) == u"url(") {
        inside = true;
        depth = 1;
        start = i + 4;
        i += 3;
      }
      continue;
    }
    if (text[static_cast<size_t>(i)] == u'(') {
      ++depth;
    } else if (text[static_cast<size_t>(i)] == u')' && --depth == 0) {
      targets.push_back({start, i - start});
      inside = false;
    }
  }
  if (targets.empty()) return css;

  CString result;
  result.str().reserve(static_cast<size_t>(length) + 1023);
  int done = 0;
  for (const Target& t : targets) {
    result.Append(text.substr(static_cast<size_t>(done), static_cast<size_t>(t.start - done)));
    const CString original = css.Mid(t.start, t.length);
    CString target = original;
    target.Trim();
    target.Trim(std::u16string_view(u"\"'"));
    const bool leading = target.view().starts_with(from.view());
    const bool trailing = target.view().ends_with(from.view());
    if (mode == kRewriteLeading && leading && !from.IsEmpty()) {
      result += to + target.Mid(from.GetLength());
    } else if (mode == kRewriteTrailing && trailing && !from.IsEmpty()) {
      result += target.Left(target.GetLength() - from.GetLength()) + to;
    } else if (mode == kRewriteEvery && target.Replace(from, to) > 0) {
      result += target;
    } else {
      // Not ours to rewrite: an absolute address or a data URL stays as the
      // sheet gave it.
      result += original;
    }
    done = t.start + t.length;
  }
  result.Append(text.substr(static_cast<size_t>(done)));
  return result;
}

int GradientDirectionCode(const CString& direction) {
  if (direction == u"north") return 0;
  if (direction == u"west") return 1;
  if (direction == u"south") return 3;
  if (direction == u"east") return 4;
  return 2;
}

bool IsVerticalGradientDirection(const CString& direction) {
  return direction == u"north" || direction == u"south" || direction == u"northsouth";
}

}  // namespace styleBuilder
