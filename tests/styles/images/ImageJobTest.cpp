#include "styles/images/ImageJob.h"

#include <gtest/gtest.h>

#include <memory>

namespace styleBuilder {
namespace {

struct Pieces {
  std::vector<std::unique_ptr<ImagePiece>> owned;
  ImagePiece* Add(int width, int height, int packing, bool ownSheet = false) {
    owned.push_back(std::make_unique<ImagePiece>());
    ImagePiece* piece = owned.back().get();
    piece->width = width;
    piece->height = height;
    piece->packing = packing;
    piece->ownSheet = ownSheet;
    return piece;
  }
};

struct Where {
  const char16_t* sheet;
  int x;
  int y;
};

void ExpectPlaced(const ImagePiece* piece, const Where& where) {
  EXPECT_EQ(piece->sheetFile, CString(where.sheet));
  EXPECT_EQ(piece->sheetX, where.x);
  EXPECT_EQ(piece->sheetY, where.y);
}

TEST(ImageJobTest, ColumnPiecesOfOneWidthStackAndOthersOpenANewSheet) {
  Pieces pieces;
  ImageJob job;
  ImageShape shape;
  for (int i = 0; i < 4; ++i) shape.pieces.push_back(pieces.Add(500, 30, ImagePiece::kColumn));
  shape.pieces.push_back(pieces.Add(400, 30, ImagePiece::kColumn));
  job.AddImage(1, shape);
  for (int i = 0; i < 4; ++i) ExpectPlaced(shape.pieces[static_cast<size_t>(i)], {u"sprite1.png", 0, 30 * i});
  ExpectPlaced(shape.pieces[4], {u"sprite2.png", 0, 0});
  ASSERT_EQ(job.GetSheets().size(), 2u);
  EXPECT_TRUE(job.GetSheets().front().IsColumn());
}

TEST(ImageJobTest, SheetsTakeOnlyPiecesOfTheirOwnPacking) {
  Pieces pieces;
  ImageJob job;
  ImageShape shape;
  ImagePiece* row1 = pieces.Add(10, 6, ImagePiece::kRow);
  ImagePiece* own = pieces.Add(10, 6, ImagePiece::kRow, true);
  ImagePiece* row2 = pieces.Add(7, 20, ImagePiece::kRow);
  ImagePiece* equal1 = pieces.Add(5, 9, ImagePiece::kEqualHeightRow);
  ImagePiece* equal2 = pieces.Add(8, 9, ImagePiece::kEqualHeightRow);
  ImagePiece* taller = pieces.Add(8, 10, ImagePiece::kEqualHeightRow);
  ImagePiece* kindOne = pieces.Add(3, 3, ImagePiece::kOwnSheet);
  ImagePiece* row3 = pieces.Add(1, 1, ImagePiece::kRow);
  shape.pieces = {row1, own, row2, equal1, equal2, taller, kindOne, row3};
  job.AddImage(7, shape);
  ExpectPlaced(row1, {u"sprite1.png", 0, 0});
  ExpectPlaced(own, {u"sprite2.png", 0, 0});
  // Any height joins a plain row, side by side.
  ExpectPlaced(row2, {u"sprite1.png", 10, 0});
  ExpectPlaced(equal1, {u"sprite3.png", 0, 0});
  ExpectPlaced(equal2, {u"sprite3.png", 5, 0});
  ExpectPlaced(taller, {u"sprite4.png", 0, 0});
  ExpectPlaced(kindOne, {u"sprite5.png", 0, 0});
  ExpectPlaced(row3, {u"sprite1.png", 17, 0});
  // The own sheet keeps its one piece.
  auto sheet = std::next(job.GetSheets().begin());
  EXPECT_EQ(sheet->GetEntries().size(), 1u);
  EXPECT_EQ(sheet->GetPacking(), ImagePiece::kOwnSheet);
}

TEST(ImageJobTest, AShapeStoredAgainUnderItsKeyReplacesTheFirstWhosePiecesStayPlaced) {
  Pieces pieces;
  ImageJob job;
  ImageShape first;
  first.width = 10;
  first.pieces = {pieces.Add(10, 10, ImagePiece::kRow)};
  first.pieces[0]->key = 3;
  job.AddImage(3, first);
  ImageShape second;
  second.width = 20;
  second.pieces = {pieces.Add(20, 10, ImagePiece::kRow)};
  second.pieces[0]->key = 3;
  job.AddImage(3, second);
  ASSERT_EQ(job.GetShapes().size(), 1u);
  EXPECT_EQ(job.GetShapes().at(3).width, 20);
  ASSERT_EQ(job.GetSheets().front().GetEntries().size(), 2u);
  ExpectPlaced(second.pieces[0], {u"sprite1.png", 10, 0});
  // A new job starts again at sprite1.
  EXPECT_EQ(ImageJob().NextSheetName(), CString(u"sprite1.png"));
  EXPECT_EQ(job.NextSheetName(), CString(u"sprite2.png"));
}

TEST(ImageJobTest, CornerKindsComeFromTheStyleTexts) {
  struct Case {
    const char16_t* text;
    int kind;
  };
  for (const Case& c : {Case{u"round", 1}, Case{u"sloped", 2}, Case{u"rectangle", 0}, Case{u"folded", 0},
                        Case{u"Round", 0}, Case{u"", 0}}) {
    ShapeCorner corner;
    corner.kind = 3;
    corner.SetKind(c.text);
    EXPECT_EQ(corner.kind, c.kind) << ToUtf8String(CString(c.text));
  }
}

}  // namespace
}  // namespace styleBuilder
