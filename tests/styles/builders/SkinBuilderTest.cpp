#include "styles/builders/SkinBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "foundation/css/CssSheet.h"
#include "foundation/text/StringBuffer.h"
#include "styles/builders/ButtonBuilder.h"
#include "styles/builders/FontSets.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleFunctions.h"
#include "styles/images/ImageGenerator.h"
#include "tests/styles/support/CssCheck.h"
#include "tests/support/TestSupport.h"

namespace styleBuilder {
namespace {

using nlohmann::json;
using testing_support::MatchesGolden;
using testing_support::ProgramPath;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::TestDir;

COLORREF Rgb(int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }

std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text.view()); }

json FixtureStyle() {
  return json::parse(ReadBytes(TestDir() / "styles/builders/fixtures/skins/style.json"));
}

const json& FixtureSkin(const json& root, const std::string& name) {
  for (const json& skin : root["skins"]) {
    if (skin["name"] == name) return skin;
  }
  throw std::runtime_error("no skin " + name);
}

// A classic style builder over a description, with the sheets a skin
// writes into, as the style builder hands them to its skins.
class SkinBench {
 public:
  // Images go into styleFolder, or into a folder of the bench's own.
  explicit SkinBench(json root, const std::filesystem::path& styleFolder = {})
      : m_root(std::move(root)),
        m_fonts(ProgramPath(TestDir() / "styles/builders/fixtures/fonts")),
        m_owner(m_root, &m_main, &m_ie, &m_rtl, ProgramPath(styleFolder.empty() ? m_ownFolder.path() : styleFolder),
                u"Style1", nullptr, m_fonts, 1) {}

  StyleBuilder& Owner() { return m_owner; }
  const json& Root() const { return m_root; }
  CssSheet sheet{1, u".Style1", u" .brenik-wrapper"};
  CssSheet ieSheet{1, u".Style1", u" .brenik-wrapper"};

  static SkinBuildOptions NoImages() {
    SkinBuildOptions options;
    options.parts = SkinBuildOptions::kText;
    return options;
  }

 private:
  TempDir m_ownFolder;
  json m_root;
  FontSets m_fonts;
  CStringBuffer m_main, m_ie, m_rtl;
  StyleBuilder m_owner;
};

std::string Print(const CssSheet& sheet, int direction) {
  CStringBuffer buffer;
  sheet.WriteTo(buffer, direction, false);
  return platform::Utf16ToUtf8(buffer.View());
}

// Every property text of the rules whose selectors include one equal to text.
std::vector<std::string> PropertiesOf(const CssSheet& sheet, const CString& selectorText) {
  std::vector<std::string> found;
  for (const CssRule& rule : sheet.GetRules()) {
    for (const CssSelector& selector : rule.selectors) {
      if (selector.text == selectorText) {
        found.push_back(Utf8(rule.properties));
        break;
      }
    }
  }
  return found;
}

json RoundSkin(int rx, int ry, int border, const char* shape = "round") {
  json corner = {{"shape", shape}, {"radiusx", rx}, {"radiusy", ry}};
  return {{"name", "s"},
          {"shape",
           {{"empty", false}, {"topleft", corner}, {"topright", corner}, {"bottomleft", corner}, {"bottomright", corner}}},
          {"border", {{"width", {{"width", border}}}}}};
}

json RectangleSkin(int border) {
  return {{"name", "s"}, {"shape", {{"empty", false}}}, {"border", {{"width", {{"width", border}}}}}};
}

json WithGradient(json skin, const char* style, const char* direction, int contrast) {
  skin["background"][style]["gradient"] = {{"direction", direction}, {"contrast", contrast}};
  return skin;
}

// ---------------------------------------------------------------------------
// The layout of the corners.

TEST(SkinBuilderTest, RoundCornersOfTenBySixWithATwoPixelBorder) {
  SkinBench bench(json::object());
  json skin = RoundSkin(10, 6, 2);
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  EXPECT_EQ(builder.TopRowHeight(), 6);
  EXPECT_EQ(builder.BottomRowHeight(), 6);
  EXPECT_EQ(builder.SideWidth(), 10);
  EXPECT_FALSE(builder.IsRectangle());

  // Without a gradient the middle column's widest cell is 2 pixels: 20 + 2.
  std::map<std::pair<int, int>, SkinCell> cells;
  ImageShape shape;
  builder.BuildStyleImages(SkinBuilder::kPlain, cells, shape);
  EXPECT_EQ(shape.width, 10 + 2 + 10);
  EXPECT_EQ(shape.height, 6 + 400 + 6);
  EXPECT_EQ(shape.topLeft.kind, ShapeCorner::kRound);
  EXPECT_EQ(shape.topLeft.rx, 10);  // the drawn radius
  EXPECT_EQ(shape.topLeft.ry, 6);
  EXPECT_EQ(shape.border.width, 2);
}

TEST(SkinBuilderTest, CornerRadiiAndShapesByCornerKind) {
  struct Case {
    const char* shape;
    int border;
    int layoutX, layoutY;  // what rows and columns make room for
    int kind, drawnX, drawnY;
    bool rectangle;
  };
  const Case cases[] = {
      {"round", 2, 10, 6, ShapeCorner::kRound, 10, 6, false},
      // A sloped corner needs the border's width more room, but is drawn with its own radii.
      {"sloped", 3, 13, 9, ShapeCorner::kSloped, 10, 6, false},
      {"folded", 2, 10, 6, ShapeCorner::kFolded, 10, 6, false},
      {"rectangle", 2, 0, 0, ShapeCorner::kSquare, 0, 0, true},
      {"", 2, 0, 0, ShapeCorner::kSquare, 0, 0, true},
      // Unknown words lay out like a rounded corner but are drawn square.
      {"wavy", 2, 10, 6, ShapeCorner::kSquare, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    SkinBench bench(json::object());
    json skin = RoundSkin(10, 6, c.border, c.shape);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    EXPECT_EQ(builder.IsRectangle(), c.rectangle);
    EXPECT_EQ(builder.CornerRadiusX(0, 0), c.layoutX);
    EXPECT_EQ(builder.CornerRadiusY(2, 3), c.layoutY);
    ShapeCorner corner = builder.CornerShape(2, 3);
    EXPECT_EQ(corner.kind, c.kind);
    EXPECT_EQ(corner.rx, c.drawnX);
    EXPECT_EQ(corner.ry, c.drawnY);
    // Only corner cells have radii.
    EXPECT_EQ(builder.CornerRadiusX(1, 0), 0);
    EXPECT_EQ(builder.CornerRadiusY(0, 1), 0);
  }
}

TEST(SkinBuilderTest, EmptySkinHasNoRadiiAndASquareBorderTakesTheBorderWidth) {
  SkinBench bench(json::object());
  json empty = RoundSkin(10, 6, 2);
  empty["shape"]["empty"] = true;
  SkinBuilder emptyBuilder(empty, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  EXPECT_EQ(emptyBuilder.CornerRadiusX(0, 0), 0);

  // One rounded corner: the other three rows and columns take the border width.
  json skin = RectangleSkin(3);
  skin["shape"]["topleft"] = {{"shape", "round"}, {"radiusx", 8}, {"radiusy", 5}};
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  EXPECT_EQ(builder.TopRowHeight(), 5);
  EXPECT_EQ(builder.BottomRowHeight(), 3);
  EXPECT_EQ(builder.LeftColumnWidth(), 8);
  EXPECT_EQ(builder.RightColumnWidth(), 3);
  EXPECT_EQ(builder.SideWidth(), 8);
}

// ---------------------------------------------------------------------------
// What image each cell needs and how it is placed.

struct CellCase {
  int row, column;
  bool needsImage, paintsColor;
  int packing, ha, va, hk, vk;
};

void ExpectCells(SkinBuilder& builder, int style, const std::vector<CellCase>& cases) {
  for (const CellCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.column);
    SkinCell cell = builder.CellImageSpec(c.row, c.column, style);
    EXPECT_EQ(cell.needsImage, c.needsImage);
    EXPECT_EQ(cell.paintsColor, c.paintsColor);
    if (!c.needsImage) continue;
    EXPECT_EQ(cell.piece.packing, c.packing);
    EXPECT_EQ(cell.piece.horizontalAlign, c.ha);
    EXPECT_EQ(cell.piece.verticalAlign, c.va);
    EXPECT_EQ(cell.horizontalKind, c.hk);
    EXPECT_EQ(cell.verticalKind, c.vk);
  }
}

TEST(SkinBuilderTest, CellsOfRoundCornersWithBorderAndGradientTowardsNorth) {
  SkinBench bench(json::object());
  json skin = WithGradient(RoundSkin(10, 6, 2), "plain", "north", 20);
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  ExpectCells(builder, SkinBuilder::kPlain,
              {
                  {0, 0, true, false, 0, 0, 0, 0, 3},
                  {0, 1, true, true, 2, 0, 0, 2, 3},  // top edge, vertical gradient
                  {0, 3, true, false, 0, 0, 0, 0, 3},
                  {1, 0, true, true, 3, 0, 0, 0, 3},  // side edge, vertical gradient with border
                  {1, 1, true, true, 2, 0, 0, 2, 1},  // centre, vertical gradient
                  {1, 3, true, true, 3, 0, 0, 0, 3},
                  {2, 0, true, false, 0, 0, 0, 0, 0},  // the bottom row's pieces are as high as the row
                  {2, 1, true, true, 2, 0, 0, 2, 0},   // bottom edge: border only (north spares row 2)
                  {2, 3, true, false, 0, 0, 0, 0, 0},
              });
  // The highlight style has no gradient: the edges carry the border only and
  // the centre is plain colour.
  ExpectCells(builder, SkinBuilder::kHighlight,
              {
                  {0, 1, true, true, 2, 0, 0, 2, 3},
                  {1, 0, true, true, 3, 0, 0, 0, 2},
                  {1, 1, false, true, 0, 0, 0, 0, 0},
              });
}

TEST(SkinBuilderTest, CellsOfOtherShapesAndDirections) {
  SkinBench bench(json::object());
  {
    SCOPED_TRACE("rectangle with a border and no gradient: colour only");
    json skin = RectangleSkin(1);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    std::vector<CellCase> cases;
    for (int row : {0, 1, 2}) {
      for (int column : {0, 1, 3}) cases.push_back({row, column, false, true, 0, 0, 0, 0, 0});
    }
    ExpectCells(builder, SkinBuilder::kPlain, cases);
  }
  {
    SCOPED_TRACE("rectangle with a gradient towards west: the top and middle centre only");
    json skin = WithGradient(RectangleSkin(0), "plain", "west", 50);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    ExpectCells(builder, SkinBuilder::kPlain,
                {
                    {0, 0, false, true, 0, 0, 0, 0, 0},
                    {0, 1, true, true, 3, 0, 0, 1, 2},
                    {1, 1, true, true, 3, 0, 0, 1, 2},
                    {1, 3, false, true, 0, 0, 0, 0, 0},
                    {2, 1, false, true, 0, 0, 0, 0, 0},
                });
  }
  {
    SCOPED_TRACE("round corners without a border or gradient: corners only");
    json skin = RoundSkin(8, 8, 0);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    ExpectCells(builder, SkinBuilder::kPlain,
                {
                    {0, 0, true, false, 0, 0, 0, 0, 3},
                    {0, 1, false, true, 0, 0, 0, 0, 0},
                    {1, 0, false, true, 0, 0, 0, 0, 0},
                    {1, 1, false, true, 0, 0, 0, 0, 0},
                });
  }
  {
    SCOPED_TRACE("round corners, two-sided vertical gradient, no border");
    json skin = WithGradient(RoundSkin(8, 8, 0), "plain", "northsouth", 10);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    ExpectCells(builder, SkinBuilder::kPlain,
                {
                    {1, 0, true, true, 2, 0, 1, 0, 1},
                    {1, 1, true, true, 2, 0, 1, 2, 1},
                    {0, 1, false, true, 0, 0, 0, 0, 0},  // the two-sided gradient lies in row 1 only
                });
  }
  {
    SCOPED_TRACE("round corners, gradient towards east, with border");
    json skin = WithGradient(RoundSkin(8, 8, 2), "plain", "east", 10);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    ExpectCells(builder, SkinBuilder::kPlain,
                {
                    {0, 1, true, true, 0, 2, 0, 3, 3},
                    {1, 0, true, true, 3, 0, 0, 0, 2},  // east spares column 0: border only
                    {1, 1, true, true, 3, 2, 0, 1, 2},
                    {1, 3, true, true, 3, 2, 0, 0, 2},
                    {2, 1, true, true, 0, 2, 0, 3, 0},
                });
  }
}

TEST(SkinBuilderTest, GradientCellsAndTheirImagesByDirection) {
  struct Case {
    const char* direction;
    int kind, length;
    std::vector<std::pair<int, int>> gradientCells;  // (row, column) of the 3 x 3 that carry it
  };
  // Round corners 10 x 6, border 2: side 10, rows 6.
  const std::vector<Case> cases = {
      {"north", ImageGradient::kTopToBottom, 15 + 6, {{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1}, {1, 3}}},
      {"south", ImageGradient::kBottomToTop, 15 + 6, {{1, 0}, {1, 1}, {1, 3}, {2, 0}, {2, 1}, {2, 3}}},
      {"northsouth", ImageGradient::kTwoSidedVertical, 15, {{1, 0}, {1, 1}, {1, 3}}},
      {"west", ImageGradient::kLeftToRight, 50 + 10, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
      {"east", ImageGradient::kRightToLeft, 50 + 10, {{0, 1}, {0, 3}, {1, 1}, {1, 3}, {2, 1}, {2, 3}}},
      {"westeast", ImageGradient::kTwoSidedHorizontal, 50, {{0, 1}, {1, 1}, {2, 1}}},
      {"sideways", ImageGradient::kTwoSidedHorizontal, 50, {{0, 1}, {1, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    SkinBench bench(json::object());
    json skin = WithGradient(RoundSkin(10, 6, 2), "plain", c.direction, 25);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    ImageGradient gradient = builder.GradientSpec(SkinBuilder::kPlain);
    EXPECT_EQ(gradient.kind, c.kind);
    EXPECT_EQ(gradient.length, c.length);
    EXPECT_EQ(gradient.contrast, 25);
    std::vector<std::pair<int, int>> cells;
    for (int row : {0, 1, 2}) {
      for (int column : {0, 1, 3}) {
        if (builder.IsGradientCell(row, column, SkinBuilder::kPlain)) cells.emplace_back(row, column);
      }
    }
    EXPECT_EQ(cells, c.gradientCells);
  }
  SkinBench bench(json::object());
  json flat = RoundSkin(10, 6, 2);
  SkinBuilder builder(flat, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  EXPECT_EQ(builder.GradientSpec(SkinBuilder::kPlain).kind, ImageGradient::kNone);
  EXPECT_FALSE(builder.IsGradientCell(1, 1, SkinBuilder::kPlain));
}

// ---------------------------------------------------------------------------
// Packing into sprite sheets.

TEST(SkinBuilderTest, PiecesOfTheThreeStylesPackIntoFiveSheets) {
  // Round 10 x 6 corners with a 2-pixel border; plain has a gradient towards
  // north, the other two styles are flat.
  SkinBench bench(json::object());
  json skin = WithGradient(RoundSkin(10, 6, 2), "plain", "north", 20);
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  ImageJob job;
  std::map<int, std::map<std::pair<int, int>, SkinCell>> cells;
  for (int style : {1, 2, 3}) {
    ImageShape shape;
    builder.BuildStyleImages(style, cells[style], shape);
    job.AddImage(style, shape);
  }
  struct Expected {
    int style, row, column;
    const char* sheet;
    int sheetX, sheetY, x, y, width, height;
  };
  const Expected expected[] = {
      // Corners: a row of any height; the top ones reach 400 down the side.
      {1, 0, 0, "sprite1.png", 0, 0, 0, 0, 10, 400},
      {1, 0, 3, "sprite1.png", 10, 0, 12, 0, 10, 400},
      {1, 2, 0, "sprite1.png", 20, 0, 0, 406, 10, 6},
      {1, 2, 3, "sprite1.png", 30, 0, 12, 406, 10, 6},
      {2, 0, 0, "sprite1.png", 40, 0, 0, 0, 10, 400},
      {3, 2, 3, "sprite1.png", 110, 0, 12, 406, 10, 6},
      // Top and bottom edges: a column 2 pixels wide.
      {1, 0, 1, "sprite2.png", 0, 0, 10, 0, 2, 400},
      {1, 2, 1, "sprite2.png", 0, 400, 10, 406, 2, 6},
      {2, 0, 1, "sprite2.png", 0, 406, 10, 0, 2, 400},
      // Side edges of the gradient style: a row 400 high.
      {1, 1, 0, "sprite3.png", 0, 0, 0, 6, 10, 400},
      {1, 1, 3, "sprite3.png", 10, 0, 12, 6, 10, 400},
      // The gradient's centre stands alone.
      {1, 1, 1, "sprite4.png", 0, 0, 10, 6, 2, 15},
      // Side edges of the flat styles: 2 high, so a row of their own.
      {2, 1, 0, "sprite5.png", 0, 0, 0, 6, 10, 2},
      {3, 1, 3, "sprite5.png", 30, 0, 12, 6, 10, 2},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(testing::Message() << "style " << e.style << " cell " << e.row << "," << e.column);
    const ImagePiece& piece = cells[e.style].at({e.row, e.column}).piece;
    EXPECT_EQ(Utf8(piece.sheetFile), e.sheet);
    EXPECT_EQ(piece.sheetX, e.sheetX);
    EXPECT_EQ(piece.sheetY, e.sheetY);
    EXPECT_EQ(piece.x, e.x);
    EXPECT_EQ(piece.y, e.y);
    EXPECT_EQ(piece.width, e.width);
    EXPECT_EQ(piece.height, e.height);
  }
  EXPECT_EQ(job.GetSheets().size(), 5u);
  EXPECT_FALSE(cells[2].at({1, 1}).needsImage);
}

TEST(SkinBuilderTest, CentredAndFarAlignedPiecesArePlacedByTheShapeSize) {
  SkinBench bench(json::object());
  {
    // A two-sided vertical gradient centres the middle pieces, 30 high.
    json skin = WithGradient(RoundSkin(8, 4, 0), "plain", "northsouth", 10);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    std::map<std::pair<int, int>, SkinCell> cells;
    ImageShape shape;
    builder.BuildStyleImages(SkinBuilder::kPlain, cells, shape);
    EXPECT_EQ(shape.height, 4 + 400 + 4);  // the corners reach the stretch height
    const ImagePiece& centre = cells.at({1, 1}).piece;
    EXPECT_EQ(centre.height, 30);
    EXPECT_EQ(centre.y, 408 / 2 - 15);
    EXPECT_TRUE(centre.ownSheet);
  }
  {
    // Towards east, the horizontal pieces sit at the right end.
    json skin = WithGradient(RectangleSkin(0), "plain", "east", 10);
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    std::map<std::pair<int, int>, SkinCell> cells;
    ImageShape shape;
    builder.BuildStyleImages(SkinBuilder::kPlain, cells, shape);
    const ImagePiece& centre = cells.at({1, 1}).piece;
    EXPECT_EQ(shape.width, 50);
    EXPECT_EQ(centre.width, 50);
    EXPECT_EQ(centre.x, 50 - (0 + 50));
    EXPECT_EQ(centre.horizontalAlign, 2);
  }
}

// ---------------------------------------------------------------------------
// Rules.

TEST(SkinBuilderTest, AnEmptySkinOnlyClearsItsCellsAndHidesItsBottomRow) {
  SkinBench bench(json::object());
  json skin = {{"name", "e"}};  // no "shape"/"empty": empty
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  builder.Build();
  const CssRule* clear = nullptr;
  for (const CssRule& rule : bench.sheet.GetRules()) {
    if (rule.properties == u"background:none") clear = &rule;
    EXPECT_EQ(rule.properties.Find(u"background-image: url"), -1);
    EXPECT_EQ(rule.properties.Find(u"border: solid"), -1);
  }
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->selectors.size(), 36u);  // 27 cells and 9 ".alt" forms
  EXPECT_EQ(Utf8(clear->selectors.front().text), ".brenik-s-e > * > * > .brenik-toprow.style1 > .brenik-cl ");
  EXPECT_EQ(Utf8(clear->selectors[2].text), ".brenik-s-e > * > * > .brenik-toprow.style3 > .brenik-cl ");
  EXPECT_EQ(Utf8(clear->selectors[3].text), ".brenik-s-e > * > * > .brenik-toprow > .brenik-cl.alt ");
  EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-e > * > * > .brenik-bottomrow"),
            std::vector<std::string>{"display:none;"});
}

TEST(SkinBuilderTest, ARectangleWithoutGradientsPaintsColoursOnly) {
  SkinBench bench(json::object());
  json skin = RectangleSkin(0);
  skin["background"]["plain"]["color"]["color"] = "abcdef";
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  builder.Build();
  EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-s > * > * > .brenik-row.style1 > .brenik-cl "),
            std::vector<std::string>{"\nbackground: none;\nbackground-color:#ABCDEF;"});
  EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-s > * > * > .brenik-toprow > .brenik-cl img"),
            std::vector<std::string>{"height: 0px"});
  EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-s > * > * > * > .brenik-cr  > img"),
            std::vector<std::string>{"width: 0px"});
  EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-s  > .brenik-c"),
            std::vector<std::string>{"border: solid #000000 0px"});
  for (const CssRule& rule : bench.sheet.GetRules()) EXPECT_EQ(rule.properties.Find(u"url("), -1);
}

TEST(SkinBuilderTest, BordersGoIntoTheImagesOfShapedSkins) {
  SkinBench bench(json::object());
  json shaped = RoundSkin(6, 6, 2);
  SkinBuilder builder(shaped, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  builder.Build();
  EXPECT_TRUE(PropertiesOf(bench.sheet, u".brenik-s-s  > .brenik-c").empty());
  // Without a width, a shaped skin still writes the (zero) border rule.
  SkinBench other(json::object());
  json thin = RoundSkin(6, 6, 0);
  thin["border"]["color"]["color"] = "123456";
  SkinBuilder thinBuilder(thin, &other.sheet, &other.ieSheet, &other.Owner(), SkinBench::NoImages());
  thinBuilder.Build();
  EXPECT_EQ(PropertiesOf(other.sheet, u".brenik-s-s  > .brenik-c"),
            std::vector<std::string>{"border: solid #123456 0px"});
}

TEST(SkinBuilderTest, PaddingsMakeRoomForTheCorners) {
  struct Case {
    int vPadding, hPadding, radiusY;
    const char* header;  // the rule of the header's middle row
    const char* cell;    // the rule of the centre cells
  };
  const Case cases[] = {
      {5, 10, 6, "padding: 0px 10px 0px 10px;", "padding: 5px 10px;"},
      {12, 3, 6, "padding: 6px 3px 6px 3px;", "padding: 12px 3px;"},
      {8, 8, 0, "padding: 8px 8px 8px 8px;", "padding: 8px 8px;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    SkinBench bench(json::object());
    json skin = c.radiusY > 0 ? RoundSkin(4, c.radiusY, 0) : RectangleSkin(0);
    skin["format"]["plain"] = {{"v_padding", c.vPadding}, {"h_padding", c.hPadding}};
    SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
    builder.Build();
    EXPECT_EQ(PropertiesOf(bench.sheet,
                           u".brenik-s-s .brenik-row.style1 > * > .brenik-hc > * > * > .brenik-cc"),
              std::vector<std::string>{c.header});
    // The top row pads its header cells only, the middle row every centre
    // cell, and the bottom row none.
    EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-s > * > * > .brenik-toprow.header.style1 > .brenik-cc "),
              std::vector<std::string>{c.cell});
    EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-s > * > * > .brenik-row.style1 > .brenik-cc ").back(), c.cell);
    EXPECT_EQ(PropertiesOf(bench.sheet, u".brenik-s-s > * > * > .brenik-bottomrow.style1 > .brenik-cc ").back(),
              "padding: 0px;");
  }
}

TEST(SkinBuilderTest, SideImagesGetOneRulePerWritingDirectionOnTheMirroredColumn) {
  SkinBench bench(json::object());
  json skin = RoundSkin(6, 6, 2);
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  builder.Build();
  const CString left = u".brenik-s-s > * > * > .brenik-toprow.style2 > .brenik-cl ";
  const CString right = u".brenik-s-s > * > * > .brenik-toprow.style2 > .brenik-cr ";
  int leftToRight = 0;
  int rightToLeft = 0;
  for (const CssRule& rule : bench.sheet.GetRules()) {
    if (rule.selectors.size() != 1 || rule.properties.Find(u"background-image: url('imgs/sprite1.png?") < 0) {
      continue;
    }
    // Style 1's four corners, 6 wide, come first on the corner sheet.
    if (rule.properties.Find(u"background-position: -24px 0px;") < 0) continue;
    if (rule.selectors[0].text == left && rule.direction == CssRule::LeftToRight) ++leftToRight;
    if (rule.selectors[0].text == right && rule.direction == CssRule::RightToLeft) ++rightToLeft;
  }
  EXPECT_EQ(leftToRight, 1);
  EXPECT_EQ(rightToLeft, 1);
  // The right-to-left sheet shows the left corner's piece in the right cell.
  std::string rtl = Print(bench.sheet, CssRule::RightToLeft);
  EXPECT_NE(rtl.find(Utf8(right) + "\n{\n\nbackground: none;\nbackground-image: url('imgs/sprite1.png?" +
                     Utf8(bench.Owner().GetImageStamp()) + "');\nbackground-position: -24px 0px;"),
            std::string::npos);
}

TEST(SkinBuilderTest, ImageUrlsCarryTheStylesStampAndNoClock) {
  json root = FixtureStyle();
  SkinBench first(root);
  SkinBench second(root);
  const json& skin = FixtureSkin(first.Root(), "box");
  SkinBuilder a(skin, &first.sheet, &first.ieSheet, &first.Owner(), SkinBench::NoImages());
  a.Build();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SkinBuilder b(FixtureSkin(second.Root(), "box"), &second.sheet, &second.ieSheet, &second.Owner(),
                SkinBench::NoImages());
  b.Build();
  EXPECT_EQ(Print(first.sheet, 1), Print(second.sheet, 1));
  EXPECT_NE(Print(first.sheet, 1).find("?" + Utf8(first.Owner().GetImageStamp()) + "')"), std::string::npos);

  json changed = root;
  changed["skins"][0]["border"]["color"]["color"] = "336698";
  SkinBench third(changed);
  SkinBuilder c(FixtureSkin(third.Root(), "box"), &third.sheet, &third.ieSheet, &third.Owner(),
                SkinBench::NoImages());
  c.Build();
  EXPECT_NE(first.Owner().GetImageStamp(), third.Owner().GetImageStamp());
}

TEST(SkinBuilderTest, TheNamedButtonStyleIsCopiedUnderTheSkin) {
  json root = FixtureStyle();
  root["skins"][0]["button"]["show"] = "button2";
  SkinBench bench(root);
  SkinBuilder builder(FixtureSkin(bench.Root(), "box"), &bench.sheet, &bench.ieSheet, &bench.Owner(),
                      SkinBench::NoImages());
  builder.Build();

  ButtonBuilder* buttons = bench.Owner().GetButtonBuilder(u"button2");
  ASSERT_NE(buttons, nullptr);
  const std::vector<CssRule>& rules = buttons->Rules();
  ASSERT_FALSE(rules.empty());
  // The copies are the last rules of each sheet, in the button builder's order.
  const std::vector<CssRule>& sheetRules = bench.sheet.GetRules();
  ASSERT_GE(sheetRules.size(), rules.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    const CssRule& copy = sheetRules[sheetRules.size() - rules.size() + i];
    ASSERT_EQ(copy.selectors.size(), rules[i].selectors.size());
    EXPECT_EQ(copy.selectors[0].text, u".brenik-s-box .brenik-cc  " + rules[i].selectors[0].text);
    EXPECT_EQ(copy.properties, rules[i].properties);
    EXPECT_TRUE(copy.scoped);
  }
  const std::vector<CssRule>& ieRules = buttons->IeRules();
  ASSERT_FALSE(ieRules.empty());  // the rounded button clips its right side for IE
  const CssRule& ieCopy = bench.ieSheet.GetRules().back();
  EXPECT_EQ(ieCopy.selectors[0].text, u".brenik-s-box  " + ieRules.back().selectors[0].text);

  // A style that is no button group copies nothing.
  SkinBench none(FixtureStyle());
  SkinBuilder plain(FixtureSkin(none.Root(), "box"), &none.sheet, &none.ieSheet, &none.Owner(),
                    SkinBench::NoImages());
  plain.Build();
  for (const CssRule& rule : none.sheet.GetRules()) EXPECT_EQ(rule.selectors[0].text.Find(u"brenik-btn"), -1);
}

// ---------------------------------------------------------------------------
// Golden sheets of the fixture skin and its disabled variant.

template <typename Builder>
void ExpectGoldenSheets(const std::string& name) {
  SkinBench bench(FixtureStyle());
  Builder builder(FixtureSkin(bench.Root(), "box"), &bench.sheet, &bench.ieSheet, &bench.Owner(),
                  SkinBench::NoImages());
  builder.Build();
  const std::string stamp = Utf8(bench.Owner().GetImageStamp());
  // The stamp follows the description; the goldens show it as STAMP.
  auto unstamped = [&](std::string text) {
    for (size_t at = text.find(stamp); at != std::string::npos; at = text.find(stamp, at)) {
      text.replace(at, stamp.size(), "STAMP");
    }
    return text;
  };
  const std::string main = Print(bench.sheet, CssRule::LeftToRight);
  const std::string rtl = Print(bench.sheet, CssRule::RightToLeft);
  const std::string ie = Print(bench.ieSheet, CssRule::LeftToRight);
  for (const std::string* css : {&main, &rtl, &ie}) EXPECT_EQ(csscheck::CheckCss(*css), "");
  const std::string folder = "styles/builders/fixtures/skins/";
  EXPECT_TRUE(MatchesGolden(unstamped(main), folder + name + ".css"));
  EXPECT_TRUE(MatchesGolden(unstamped(rtl), folder + name + ".rtl.css"));
  EXPECT_TRUE(MatchesGolden(unstamped(ie), folder + name + ".ie.css"));
}

TEST(SkinBuilderTest, TheFixtureSkinGivesTheGoldenSheets) { ExpectGoldenSheets<SkinBuilder>("box"); }

TEST(SkinBuilderTest, TheDisabledFixtureSkinGivesTheGoldenSheets) {
  ExpectGoldenSheets<DisabledSkinBuilder>("disabled-box");
}

TEST(SkinBuilderTest, TheDisabledVariantGreysItsColoursAndRenamesItself) {
  SkinBench bench(FixtureStyle());
  const json& skin = FixtureSkin(bench.Root(), "box");
  SkinBuilder normal(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  DisabledSkinBuilder disabled(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  EXPECT_EQ(Utf8(disabled.SkinName()), "disabled-box");
  EXPECT_EQ(Utf8(disabled.SkinSelector()), ".brenik-s-disabled-box");
  for (int style : {1, 2, 3}) {
    EXPECT_EQ(disabled.BackgroundColor(style), DisabledColor(normal.BackgroundColor(style)));
    EXPECT_EQ(disabled.TextColor(style), DisabledColor(normal.TextColor(style)));
  }
  EXPECT_EQ(disabled.BorderColor(), DisabledColor(Rgb(0x33, 0x66, 0x99)));
  EXPECT_EQ(disabled.FindButtonBuilder(u"button1"),
            static_cast<ButtonBuilder*>(bench.Owner().GetDisabledButtonBuilder(u"button1")));
  EXPECT_EQ(normal.FindButtonBuilder(u"button1"), bench.Owner().GetButtonBuilder(u"button1"));
  EXPECT_EQ(disabled.FindButtonBuilder(u"button3"), nullptr);
}

// ---------------------------------------------------------------------------
// Sprite images, drawn and read back.

// A channel moved towards white by a contrast in percent, as the generator
// draws it, and a point between two channel values.
double Lighter(int channel, int contrast) { return channel + (255.0 - channel) * contrast / 100.0; }
double Towards(double from, double to, double t) { return from + (to - from) * t; }

void ExpectPixel(const platform::PixelArgb& pixel, int r, int g, int b, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(pixel.a, 255);
  EXPECT_NEAR(pixel.r, r, 1);
  EXPECT_NEAR(pixel.g, g, 1);
  EXPECT_NEAR(pixel.b, b, 1);
}

TEST(SkinBuilderTest, SpritesOfRoundCornersAreWrittenWithTheirSizesCornersAndFill) {
  TempDir dir;
  SkinBench bench(json::object(), dir.path());
  json skin = WithGradient(RoundSkin(10, 6, 2), "plain", "north", 20);
  skin["name"] = "box";
  skin["background"]["plain"]["color"]["color"] = "DDEEFF";
  skin["border"]["color"]["color"] = "336699";
  ClearGeneratedImages();
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBuildOptions{});
  builder.Build();
  EXPECT_TRUE(bench.Owner().GetProblems().empty());

  const std::filesystem::path folder = dir.path() / "imgbox";
  EXPECT_EQ(testing_support::FolderContents(folder),
            (std::vector<std::string>{"sprite1.png", "sprite2.png", "sprite3.png", "sprite4.png", "sprite5.png"}));
  EXPECT_EQ(GetGeneratedImages().size(), 5u);
  struct Size {
    const char* file;
    int width, height;
  };
  // Corners of three styles in a row; the edges' column; the gradient's
  // sides; its centre alone; the flat styles' sides.
  const Size sizes[] = {{"sprite1.png", 120, 400}, {"sprite2.png", 2, 1218}, {"sprite3.png", 20, 400},
                        {"sprite4.png", 2, 15},    {"sprite5.png", 40, 2}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.file);
    platform::ImageSurface image = platform::ImageSurface::ReadPng(ProgramPath(folder / s.file));
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), s.width);
    EXPECT_EQ(image.GetHeight(), s.height);
  }

  platform::ImageSurface corners = platform::ImageSurface::ReadPng(ProgramPath(folder / "sprite1.png"));
  // The outer pixel of each rounded corner stays clear.
  EXPECT_EQ(corners.GetPixel(0, 0).a, 0);        // top-left of the plain style
  EXPECT_EQ(corners.GetPixel(19, 0).a, 0);       // top-right
  EXPECT_EQ(corners.GetPixel(20, 5).a, 0);       // bottom-left, 6 high
  EXPECT_EQ(corners.GetPixel(39, 5).a, 0);       // bottom-right
  EXPECT_EQ(corners.GetPixel(40, 0).a, 0);       // top-left of the highlight style
  // Inside the border, below the gradient's end, the fill colour.
  ExpectPixel(corners.GetPixel(8, 200), 0xDD, 0xEE, 0xFF, "plain fill");
  ExpectPixel(corners.GetPixel(48, 200), 0xFF, 0xFF, 0xFF, "highlight fill (default white)");
  // The left border runs down the side of the top-left corner piece.
  ExpectPixel(corners.GetPixel(0, 200), 0x33, 0x66, 0x99, "left border");

  // The gradient's centre piece runs from the contrast colour at the top
  // (the shape's row 6) to the fill colour at the gradient's end (row 21).
  platform::ImageSurface centre = platform::ImageSurface::ReadPng(ProgramPath(folder / "sprite4.png"));
  // Stops at 0 (contrast colour) and 21 / 410 of the shape's 412 - 2 pixels.
  // The pattern runs over the shape's 411 rows, so the fill is reached at row 21.05.
  auto expectedAt = [&](double y, int fill) {
    const double t = std::min(1.0, (y + 0.5) / (411.0 * 21 / 410));
    return static_cast<int>(Towards(Lighter(fill, 20), fill, t) + 0.5);
  };
  for (int row : {0, 14}) {
    SCOPED_TRACE(row);
    const double y = 6 + row;
    ExpectPixel(centre.GetPixel(1, row), expectedAt(y, 0xDD), expectedAt(y, 0xEE), expectedAt(y, 0xFF), "gradient");
  }
}

TEST(SkinBuilderTest, AHorizontalGradientSpriteRunsFromTheContrastColourToTheFill) {
  TempDir dir;
  SkinBench bench(json::object(), dir.path());
  json skin = WithGradient(RectangleSkin(0), "plain", "west", 50);
  skin["name"] = "bar";
  skin["background"]["plain"]["color"]["color"] = "204080";
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBuildOptions{});
  builder.Build();
  // The top edge and the middle are two own sheets of 50 x 2.
  for (const char* file : {"sprite1.png", "sprite2.png"}) {
    SCOPED_TRACE(file);
    platform::ImageSurface image = platform::ImageSurface::ReadPng(ProgramPath(dir.path() / "imgbar" / file));
    ASSERT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 50);
    EXPECT_EQ(image.GetHeight(), 2);
    // 50 percent towards white at the left end, the fill at the right; the
    // pixels' centres lie half a pixel in.
    auto at = [](double x, int fill) { return static_cast<int>(Towards(Lighter(fill, 50), fill, (x + 0.5) / 50) + 0.5); };
    ExpectPixel(image.GetPixel(0, 1), at(0, 0x20), at(0, 0x40), at(0, 0x80), "contrast end");
    ExpectPixel(image.GetPixel(49, 1), at(49, 0x20), at(49, 0x40), at(49, 0x80), "fill end");
  }
  EXPECT_EQ(testing_support::FolderContents(dir.path() / "imgbar").size(), 2u);
}

TEST(SkinBuilderTest, FoldedCornersAreCutStraightAcrossTheCornerOnly) {
  // Every corner folded 6 x 6, no border: the shape is 6 + 2 + 6 wide and
  // 6 + 400 + 6 high, and only a triangle of each corner stays clear.
  TempDir dir;
  SkinBench bench(json::object(), dir.path());
  json skin = RoundSkin(6, 6, 0, "folded");
  skin["name"] = "fold";
  skin["background"]["plain"]["color"]["color"] = "40C040";
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBuildOptions{});
  builder.Build();
  // The corner pieces of the plain style: top-left, top-right (6 x 400), then
  // bottom-left, bottom-right (6 x 6), side by side.
  platform::ImageSurface corners =
      platform::ImageSurface::ReadPng(ProgramPath(dir.path() / "imgfold" / "sprite1.png"));
  ASSERT_TRUE(corners.IsValid());
  struct Probe {
    int x, y;
    bool filled;
    const char* where;
  };
  const Probe probes[] = {
      {0, 0, false, "top-left tip"},      {4, 4, true, "top-left, past the cut"},
      {1, 200, true, "left side"},        {11, 0, false, "top-right tip"},
      {7, 4, true, "top-right, past the cut"}, {11, 200, true, "right side"},
      {12, 5, false, "bottom-left tip"},  {16, 1, true, "bottom-left, past the cut"},
      {23, 5, false, "bottom-right tip"}, {19, 1, true, "bottom-right, past the cut"},
  };
  for (const Probe& p : probes) {
    if (p.filled) {
      ExpectPixel(corners.GetPixel(p.x, p.y), 0x40, 0xC0, 0x40, p.where);
    } else {
      EXPECT_EQ(corners.GetPixel(p.x, p.y).a, 0) << p.where;
    }
  }
}

TEST(SkinBuilderTest, WithoutBoxPartsNothingIsDrawnButTheRulesNameTheSheets) {
  TempDir dir;
  SkinBench bench(json::object(), dir.path());
  json skin = RoundSkin(6, 6, 1);
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBench::NoImages());
  builder.Build();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "imgs"));
  EXPECT_NE(Print(bench.sheet, 1).find("url('imgs/sprite1.png?"), std::string::npos);
}

TEST(SkinBuilderTest, ASpriteThatCannotBeWrittenIsReportedAndNotListed) {
  TempDir dir;
  // A file where the image folder should go.
  testing_support::WriteBytes(dir.path() / "imgs", "in the way");
  SkinBench bench(json::object(), dir.path());
  json skin = RoundSkin(6, 6, 1);
  ClearGeneratedImages();
  SkinBuilder builder(skin, &bench.sheet, &bench.ieSheet, &bench.Owner(), SkinBuildOptions{});
  builder.Build();
  // Each sheet of the skin is named in the owner's problems, and none is listed as generated.
  std::vector<CString> problems = bench.Owner().GetProblems();
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(Utf8(problems[0]).find("sprite1.png\" of the skin \"s\" could not be written."), std::string::npos);
  EXPECT_TRUE(GetGeneratedImages().empty());
}

// ---------------------------------------------------------------------------
// Skins of one style built at once on several threads, as a preview does.

TEST(SkinBuilderTest, SkinsBuiltOnFourThreadsAtOnceMatchOneAfterAnother) {
  json root = FixtureStyle();
  for (int i = 0; i < 8; ++i) {
    json skin = root["skins"][0];
    skin["name"] = "box" + std::to_string(i);
    skin["button"]["show"] = i % 2 == 0 ? "button1" : "button2";
    root["skins"].push_back(skin);
  }
  auto buildAll = [&](unsigned threads, const std::filesystem::path& folder) {
    SkinBench bench(root, folder);
    const json& skins = bench.Root()["skins"];
    std::vector<std::string> out(skins.size());
    std::vector<std::thread> workers;
    std::atomic<size_t> next{0};
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (size_t i = next++; i < skins.size(); i = next++) {
          CssSheet sheet(1, u".Style1", u" .brenik-wrapper");
          CssSheet ieSheet(1, u".Style1", u" .brenik-wrapper");
          SkinBuilder builder(skins[i], &sheet, &ieSheet, &bench.Owner(), SkinBuildOptions{});
          builder.Build();
          DisabledSkinBuilder disabled(skins[i], &sheet, &ieSheet, &bench.Owner(), SkinBuildOptions{});
          disabled.Build();
          out[i] = Print(sheet, 1) + Print(ieSheet, 1);
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
    return out;
  };
  TempDir one;
  TempDir four;
  std::vector<std::string> sequential = buildAll(1, one.path());
  std::vector<std::string> parallel = buildAll(4, four.path());
  EXPECT_EQ(sequential, parallel);
  EXPECT_NE(sequential[1].find(".brenik-s-box0 .brenik-cc  span.brenik-btnframe"), std::string::npos);
  // The same sprites, byte for byte, whatever the number of threads.
  for (const std::string& name : testing_support::FolderContents(one.path())) {
    for (const std::string& file : testing_support::FolderContents(one.path() / name)) {
      SCOPED_TRACE(name + "/" + file);
      EXPECT_EQ(ReadBytes(one.path() / name / file), ReadBytes(four.path() / name / file));
    }
  }
  EXPECT_EQ(testing_support::FolderContents(one.path()), testing_support::FolderContents(four.path()));
}

}  // namespace
}  // namespace styleBuilder
