#include "styles/images/ImageGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using testing_support::ProgramPath;
using testing_support::TempDir;

COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

// Within one unit of each channel, as drawing may round.
void ExpectColour(const platform::PixelArgb& pixel, int r, int g, int b, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(pixel.a, 255);
  EXPECT_NEAR(pixel.r, r, 1);
  EXPECT_NEAR(pixel.g, g, 1);
  EXPECT_NEAR(pixel.b, b, 1);
}

// One shape cut whole into a sheet of its own, written and read back.
class OneShape {
 public:
  explicit OneShape(const ImageShape& shape, const TempDir& dir) : m_shape(shape) {
    m_piece.width = shape.width;
    m_piece.height = shape.height;
    m_piece.ownSheet = true;
    m_shape.pieces = {&m_piece};
    job.SetOutputFolder(ProgramPath(dir.path()) + u"\\");
    job.AddImage(0, m_shape);
  }
  platform::ImageSurface Draw() {
    EXPECT_TRUE(CImgGenerate().Generate(job).empty());
    return platform::ImageSurface::ReadPng(job.GetOutputFolder() + m_piece.sheetFile);
  }
  ImageJob job;

 private:
  ImageShape m_shape;
  ImagePiece m_piece;
};

TEST(ImageGeneratorTest, ARoundCorneredShapeKeepsItsCornersClearAndItsBorderInside) {
  TempDir dir;
  ImageShape shape;
  shape.width = shape.height = 20;
  shape.fillColor = Rgb(200, 40, 10);
  shape.border = {2, Rgb(0, 0, 255)};
  for (ShapeCorner* corner : {&shape.topLeft, &shape.topRight, &shape.bottomLeft, &shape.bottomRight}) {
    *corner = {ShapeCorner::kRound, 5, 5};
  }
  platform::ImageSurface image = OneShape(shape, dir).Draw();
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetWidth(), 20);
  EXPECT_EQ(image.GetHeight(), 20);
  for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}}) {
    EXPECT_EQ(image.GetPixel(x, y).a, 0) << x << "," << y;
  }
  ExpectColour(image.GetPixel(10, 10), 200, 40, 10, "centre");
  // The 2-pixel border straddles the path one pixel in from each edge.
  ExpectColour(image.GetPixel(10, 0), 0, 0, 255, "top edge");
  ExpectColour(image.GetPixel(19, 10), 0, 0, 255, "right edge");
}

TEST(ImageGeneratorTest, ASquareShapeWithoutBorderIsFilledEdgeToEdge) {
  TempDir dir;
  ImageShape shape;
  shape.width = 6;
  shape.height = 4;
  shape.fillColor = Rgb(1, 2, 3);
  platform::ImageSurface image = OneShape(shape, dir).Draw();
  for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {0, 3}, {5, 3}, {2, 2}}) {
    ExpectColour(image.GetPixel(x, y), 1, 2, 3, "corner or centre");
  }
}

// The colour a vertical gradient gives at the centre of a pixel row: a linear
// blend between the stops around that offset.
struct Stop {
  double offset;
  double r, g, b;
};
void ExpectRow(const platform::ImageSurface& image, int y, const std::vector<Stop>& stops, const char* where) {
  const double at = (y + 0.5) / image.GetHeight();
  Stop from = stops.front(), to = stops.back();
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    if (at >= stops[i].offset && at <= stops[i + 1].offset) {
      from = stops[i];
      to = stops[i + 1];
      break;
    }
  }
  double t = to.offset > from.offset ? (at - from.offset) / (to.offset - from.offset) : 0;
  if (at > stops.back().offset) {
    from = to = stops.back();
    t = 1;
  }
  ExpectColour(image.GetPixel(1, y), static_cast<int>(from.r + (to.r - from.r) * t + 0.5),
               static_cast<int>(from.g + (to.g - from.g) * t + 0.5), static_cast<int>(from.b + (to.b - from.b) * t + 0.5),
               where);
}

TEST(ImageGeneratorTest, GradientsRunFromTheContrastColourOverTheirLength) {
  TempDir dir;
  ImageShape shape;
  shape.width = 4;
  shape.height = 100;
  shape.fillColor = Rgb(200, 100, 50);
  // Contrast -50 halves each channel: the top row is (100, 50, 25), the fill
  // is reached 20 pixels down and holds to the bottom.
  shape.gradient = {ImageGradient::kTopToBottom, -50, 20};
  {
    platform::ImageSurface image = OneShape(shape, dir).Draw();
    const std::vector<Stop> stops{{0, 100, 50, 25}, {0.2, 200, 100, 50}};
    for (int y : {0, 9, 19, 20, 60, 99}) ExpectRow(image, y, stops, "one-sided");
  }
  TempDir second;
  // Contrast 50 moves each channel half-way to white, in a band of 10 pixels
  // either side of the middle.
  shape.gradient = {ImageGradient::kTwoSidedVertical, 50, 10};
  {
    platform::ImageSurface image = OneShape(shape, second).Draw();
    const std::vector<Stop> stops{
        {0, 200, 100, 50}, {0.4, 200, 100, 50}, {0.5, 227.5, 177.5, 152.5}, {0.6, 200, 100, 50}};
    for (int y : {0, 35, 44, 49, 50, 55, 60, 99}) ExpectRow(image, y, stops, "two-sided");
  }
  TempDir third;
  // A contrast of 0 with a gradient is the plain fill throughout.
  shape.gradient = {ImageGradient::kTopToBottom, 0, 30};
  {
    platform::ImageSurface image = OneShape(shape, third).Draw();
    for (int y : {0, 15, 99}) ExpectColour(image.GetPixel(2, y), 200, 100, 50, "no contrast");
  }
}

TEST(ImageGeneratorTest, SheetsAreComposedFromThePiecesInRowsOrColumns) {
  TempDir dir;
  ImageShape tall;
  tall.width = 2;
  tall.height = 400;
  tall.fillColor = Rgb(10, 20, 30);
  ImagePiece a, b, c, d;
  for (ImagePiece* p : {&a, &b}) {
    p->width = 2;
    p->height = 400;
    p->packing = ImagePiece::kColumn;
    p->key = 1;
  }
  tall.pieces = {&a, &b};
  ImageShape small;
  small.width = 10;
  small.height = 8;
  small.fillColor = Rgb(90, 80, 70);
  c.width = 10;
  c.height = 6;
  d.width = 10;
  d.height = 8;
  c.key = d.key = 2;
  small.pieces = {&c, &d};
  ImageJob job;
  job.SetOutputFolder(ProgramPath(dir.path() / "sub" / "folder") + u"\\");
  job.AddImage(1, tall);
  job.AddImage(2, small);
  ClearGeneratedImages();
  EXPECT_TRUE(CImgGenerate().Generate(job).empty());

  platform::ImageSurface column = platform::ImageSurface::ReadPng(job.GetOutputFolder() + u"sprite1.png");
  EXPECT_EQ(column.GetWidth(), 2);
  EXPECT_EQ(column.GetHeight(), 800);
  ExpectColour(column.GetPixel(1, 799), 10, 20, 30, "the second piece");
  platform::ImageSurface row = platform::ImageSurface::ReadPng(job.GetOutputFolder() + u"sprite2.png");
  EXPECT_EQ(row.GetWidth(), 20);
  EXPECT_EQ(row.GetHeight(), 8);
  ExpectColour(row.GetPixel(5, 5), 90, 80, 70, "the first piece");
  EXPECT_EQ(row.GetPixel(5, 6).a, 0);
  EXPECT_EQ(row.GetPixel(5, 7).a, 0);
  ExpectColour(row.GetPixel(15, 7), 90, 80, 70, "the second piece");
  EXPECT_EQ(GetGeneratedImages(),
            (std::vector<CString>{job.GetOutputFolder() + u"sprite1.png", job.GetOutputFolder() + u"sprite2.png"}));
  ClearGeneratedImages();
  EXPECT_TRUE(GetGeneratedImages().empty());
}

TEST(ImageGeneratorTest, APieceReachingBeyondItsShapeIsClippedAndTheRestStaysClear) {
  TempDir dir;
  ImageShape shape;
  shape.width = 4;
  shape.height = 4;
  shape.fillColor = Rgb(255, 255, 255);
  ImagePiece piece;
  piece.x = 2;
  piece.y = -3;
  piece.width = 50;
  piece.height = 40;
  shape.pieces = {&piece};
  ImageJob job;
  job.SetOutputFolder(ProgramPath(dir.path()) + u"\\");
  job.AddImage(0, shape);
  EXPECT_TRUE(CImgGenerate().Generate(job).empty());
  platform::ImageSurface image = platform::ImageSurface::ReadPng(job.GetOutputFolder() + u"sprite1.png");
  ASSERT_EQ(image.GetWidth(), 50);
  ExpectColour(image.GetPixel(0, 3), 255, 255, 255, "the shape's column 2, row 0");
  ExpectColour(image.GetPixel(1, 6), 255, 255, 255, "the shape's column 3, row 3");
  EXPECT_EQ(image.GetPixel(0, 0).a, 0);
  EXPECT_EQ(image.GetPixel(2, 3).a, 0);
  EXPECT_EQ(image.GetPixel(0, 7).a, 0);
}

TEST(ImageGeneratorTest, ASheetThatCannotBeWrittenIsReportedAndNotListed) {
  TempDir dir;
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  ImageShape shape;
  shape.width = shape.height = 3;
  ImagePiece piece;
  piece.width = piece.height = 3;
  shape.pieces = {&piece};
  ImageJob job;
  job.SetOutputFolder(ProgramPath(dir.path() / "blocker" / "images") + u"\\");
  job.AddImage(0, shape);
  ClearGeneratedImages();
  std::vector<CString> failed = CImgGenerate().Generate(job);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].Find(u"sprite1.png"), -1);
  EXPECT_TRUE(GetGeneratedImages().empty());
}

TEST(ImageGeneratorTest, JobsOnSeveralThreadsAllListTheirSheets) {
  TempDir dir;
  ClearGeneratedImages();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&dir, t] {
      ImageShape shape;
      shape.width = shape.height = 8;
      shape.fillColor = Rgb(t * 40, 0, 0);
      std::vector<ImagePiece> pieces(3);
      for (ImagePiece& p : pieces) {
        p.width = p.height = 8;
        p.ownSheet = true;
        shape.pieces.push_back(&p);
      }
      ImageJob job;
      job.SetOutputFolder(ProgramPath(dir.path() / std::to_string(t)) + u"\\");
      job.AddImage(0, shape);
      EXPECT_TRUE(CImgGenerate().Generate(job).empty());
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(GetGeneratedImages().size(), 12u);
  ClearGeneratedImages();
}

}  // namespace
}  // namespace styleBuilder
