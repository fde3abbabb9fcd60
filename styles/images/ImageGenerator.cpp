// Shape drawing and sprite-sheet composition.
#include "styles/images/ImageGenerator.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathText.h"

namespace styleBuilder {

namespace {

std::mutex& GeneratedLock() {
  static std::mutex lock;
  return lock;
}

std::vector<CString>& Generated() {
  static std::vector<CString> files;
  return files;
}

struct Rgb {
  double r, g, b;
};

Rgb ChannelsOf(COLORREF color) {
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}

double Contrast(double v, int k) { return k <= 0 ? v * (k + 100) / 100.0 : v + (1 - v) * k / 100.0; }

constexpr double kPi = 3.141592653589793;

double Trunc(double v) { return static_cast<double>(static_cast<long long>(v)); }

}  // namespace

platform::ImageSurface CImgGenerate::DrawShape(const ImageShape& shape) {
  platform::ImageSurface surface(shape.width, shape.height);
  const double W = shape.width;
  const double H = shape.height;
  const double w = shape.border.width;
  const double b = w / 2;
  const ShapeCorner& tl = shape.topLeft;
  const ShapeCorner& tr = shape.topRight;
  const ShapeCorner& bl = shape.bottomLeft;
  const ShapeCorner& br = shape.bottomRight;

  platform::ShapePainter painter(surface);
  painter.MoveTo(tl.kind != ShapeCorner::kSquare ? tl.rx + b : b, b);
  switch (tr.kind) {
    case ShapeCorner::kSquare:
      painter.LineTo(Trunc(W - b), b);
      break;
    case ShapeCorner::kRound:
      painter.LineTo(Trunc(W - tr.rx - b), b);
      painter.Arc(Trunc(W - tr.rx - b), tr.ry + b, tr.rx, 3 * kPi / 2, 2 * kPi);
      break;
    // A folded corner is cut straight across between its offsets, as a
    // sloped one: without the two ends the edge would run on to the next
    // corner and cut across the whole shape.
    case ShapeCorner::kSloped:
    case ShapeCorner::kFolded:
      painter.LineTo(Trunc(W - tr.rx - b), Trunc(b));
      painter.LineTo(Trunc(W - b), Trunc(b + tr.ry));
      break;
    default:
      break;
  }
  painter.LineTo(W - b, br.kind != ShapeCorner::kSquare ? H - br.ry - b : H - b);
  if (br.kind == ShapeCorner::kRound) {
    painter.Arc(Trunc(W - br.rx - b), Trunc(H - br.ry - b), br.rx, 0, kPi / 2);
  } else if (br.kind == ShapeCorner::kSloped || br.kind == ShapeCorner::kFolded) {
    painter.LineTo(Trunc(W - br.rx - b), Trunc(H - b));
  }
  painter.LineTo(bl.kind != ShapeCorner::kSquare ? bl.rx + b : b, H - b);
  if (bl.kind == ShapeCorner::kRound) {
    painter.Arc(Trunc(bl.rx + b), Trunc(H - bl.ry - b), bl.rx, kPi / 2, kPi);
  } else if (bl.kind == ShapeCorner::kSloped || bl.kind == ShapeCorner::kFolded) {
    painter.LineTo(Trunc(b), Trunc(H - bl.ry - b));
  }
  painter.LineTo(b, tl.kind != ShapeCorner::kSquare ? tl.ry + b : b);
  if (tl.kind == ShapeCorner::kRound) {
    painter.Arc(Trunc(tl.rx + b), Trunc(tl.ry + b), tl.rx, kPi, 3 * kPi / 2);
  } else if (tl.kind == ShapeCorner::kSloped || tl.kind == ShapeCorner::kFolded) {
    painter.LineTo(tl.rx + b, b);
  }
  painter.ClosePath();
  painter.UseSubpixelAntialias();

  const Rgb c1 = ChannelsOf(shape.fillColor);
  const ImageGradient& gradient = shape.gradient;
  if (gradient.kind == ImageGradient::kNone) {
    painter.SetSourceRgb(c1.r, c1.g, c1.b);
  } else {
    const Rgb c2{Contrast(c1.r, gradient.contrast), Contrast(c1.g, gradient.contrast),
                 Contrast(c1.b, gradient.contrast)};
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, extent = W;
    switch (gradient.kind) {
      case ImageGradient::kLeftToRight:
      case ImageGradient::kTwoSidedHorizontal:
        x0 = b;
        x1 = W - b;
        break;
      case ImageGradient::kRightToLeft:
        x0 = W - b;
        x1 = b;
        break;
      case ImageGradient::kTopToBottom:
      case ImageGradient::kTwoSidedVertical:
        y1 = H - b;
        extent = H;
        break;
      default:  // bottom to top
        y0 = H - b;
        extent = H;
        break;
    }
    const double L = extent - 2 * b;
    const double n = gradient.length;
    std::vector<platform::GradientStop> stops;
    if (gradient.kind == ImageGradient::kTwoSidedVertical || gradient.kind == ImageGradient::kTwoSidedHorizontal) {
      stops = {{0, c1.r, c1.g, c1.b},
               {(L / 2 - n) / L, c1.r, c1.g, c1.b},
               {0.5, c2.r, c2.g, c2.b},
               {(L / 2 + n) / L, c1.r, c1.g, c1.b}};
    } else {
      stops = {{0, c2.r, c2.g, c2.b}, {n / L, c1.r, c1.g, c1.b}};
    }
    painter.SetLinearGradient(x0, y0, x1, y1, stops);
  }
  painter.FillPreserve();
  const Rgb border = ChannelsOf(shape.border.color);
  painter.Stroke(w, border.r, border.g, border.b);
  return surface;
}

platform::ImageSurface CImgGenerate::CreateSheetSurface(const SpriteSheet& sheet) {
  int along = 0;
  int across = 0;
  for (const SpriteEntry& e : sheet.GetEntries()) {
    along += sheet.IsColumn() ? e.height : e.width;
    across = std::max(across, sheet.IsColumn() ? e.width : e.height);
  }
  return sheet.IsColumn() ? platform::ImageSurface(across, along) : platform::ImageSurface(along, across);
}

int CImgGenerate::CopyPiece(int offset, platform::ImageSurface& sheetSurface, platform::ImageSurface& shapeSurface,
                            bool column, const SpriteEntry& entry) {
  const int next = offset + (column ? entry.height : entry.width);
  unsigned char* target = sheetSurface.GetData();
  const unsigned char* source = shapeSurface.GetData();
  if (!target || !source) return next;
  shapeSurface.Flush();
  sheetSurface.Flush();
  const int targetX = column ? 0 : offset;
  const int targetY = column ? offset : 0;
  // Only the part of the rectangle that lies inside both surfaces is copied:
  // a piece cut beyond its shape leaves the rest of its place transparent.
  const int firstX = std::max({0, -entry.x, -targetX});
  const int firstY = std::max({0, -entry.y, -targetY});
  const int lastX = std::min({entry.width, shapeSurface.GetWidth() - entry.x, sheetSurface.GetWidth() - targetX});
  const int lastY = std::min({entry.height, shapeSurface.GetHeight() - entry.y, sheetSurface.GetHeight() - targetY});
  if (lastX > firstX) {
    for (int row = firstY; row < lastY; ++row) {
      std::memcpy(target + static_cast<ptrdiff_t>(targetY + row) * sheetSurface.GetStride() + (targetX + firstX) * 4,
                  source + static_cast<ptrdiff_t>(entry.y + row) * shapeSurface.GetStride() + (entry.x + firstX) * 4,
                  static_cast<size_t>(lastX - firstX) * 4);
    }
  }
  sheetSurface.MarkDirty();
  return next;
}

bool CImgGenerate::WriteSheet(const SpriteSheet& sheet, std::map<int, platform::ImageSurface>& surfaces,
                              const CString& folder, CString& path) {
  platform::ImageSurface sheetSurface = CreateSheetSurface(sheet);
  int offset = 0;
  for (const SpriteEntry& entry : sheet.GetEntries()) {
    auto it = surfaces.find(entry.key);
    if (it == surfaces.end()) {
      offset += sheet.IsColumn() ? entry.height : entry.width;
      continue;
    }
    offset = CopyPiece(offset, sheetSurface, it->second, sheet.IsColumn(), entry);
  }
  path = CombinePath(folder, sheet.GetFileName());
  CreateFolders(folder, CreateFolderMode::Silent);
  if (!sheetSurface.IsValid() || !sheetSurface.WriteToPng(path)) return false;
  std::lock_guard<std::mutex> hold(GeneratedLock());
  Generated().push_back(path);
  return true;
}

std::vector<CString> CImgGenerate::Generate(const ImageJob& job) {
  std::map<int, platform::ImageSurface> surfaces;
  for (const auto& [key, shape] : job.GetShapes()) surfaces.emplace(key, DrawShape(shape));
  std::vector<CString> failed;
  for (const SpriteSheet& sheet : job.GetSheets()) {
    CString path;
    if (!WriteSheet(sheet, surfaces, job.GetOutputFolder(), path)) failed.push_back(path);
  }
  return failed;
}

void ClearGeneratedImages() {
  std::lock_guard<std::mutex> hold(GeneratedLock());
  Generated().clear();
}

std::vector<CString> GetGeneratedImages() {
  std::lock_guard<std::mutex> hold(GeneratedLock());
  return Generated();
}

}  // namespace styleBuilder
