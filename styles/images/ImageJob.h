// The pictures a classic builder needs, described before anything is drawn:
// shapes with corners, fill, gradient and border, and the pieces cut from
// them, placed at once into sprite sheets so that the builder can write the
// CSS that addresses each piece.
#pragma once

#include <list>
#include <map>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace styleBuilder {

struct ShapeCorner {
  enum Kind : int { kSquare = 0, kRound = 1, kSloped = 2, kFolded = 3 };
  int kind = kSquare;
  int rx = 0;
  int ry = 0;
  // "round" and "sloped" as the style writes them; anything else is square.
  void SetKind(const CString& text);
};

struct ImageGradient {
  enum Kind : int {
    kNone = 0,
    kLeftToRight = 1,
    kRightToLeft = 2,
    kTopToBottom = 3,
    kBottomToTop = 4,
    kTwoSidedVertical = 5,
    kTwoSidedHorizontal = 6,
  };
  int kind = kNone;
  int contrast = 0;
  int length = 0;
};

struct ImageBorder {
  int width = 0;
  COLORREF color = 0;
};

struct ImagePiece {
  enum Packing : int { kRow = 0, kOwnSheet = 1, kColumn = 2, kEqualHeightRow = 3 };
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int packing = kRow;
  int horizontalAlign = 0;
  int verticalAlign = 0;
  bool ownSheet = false;
  int key = 0;
  // Set when the piece is placed.
  CString sheetFile;
  int sheetX = 0;
  int sheetY = 0;
};

struct ImageShape {
  COLORREF fillColor = 0;
  ShapeCorner topLeft;
  ShapeCorner topRight;
  ShapeCorner bottomLeft;
  ShapeCorner bottomRight;
  ImageGradient gradient;
  ImageBorder border;
  int width = 0;
  int height = 0;
  // The builder owns the pieces and keeps them until the job is drawn.
  std::vector<ImagePiece*> pieces;
};

struct SpriteEntry {
  int key;
  int x;
  int y;
  int width;
  int height;
};

class SpriteSheet {
 public:
  explicit SpriteSheet(const CString& fileName) : m_fileName(fileName) {}
  // Places the piece and fills in where it went; false, with nothing
  // changed, when the piece cannot join this sheet.
  bool TryPlace(ImagePiece& piece);

  const CString& GetFileName() const { return m_fileName; }
  int GetPacking() const { return m_packing; }
  // Pieces stand one below the other on a column sheet, side by side
  // otherwise.
  bool IsColumn() const { return m_packing == ImagePiece::kColumn; }
  const std::vector<SpriteEntry>& GetEntries() const { return m_entries; }

 private:
  std::vector<SpriteEntry> m_entries;
  CString m_fileName;
  int m_packing = ImagePiece::kRow;
};

class ImageJob {
 public:
  // Stores the shape under the key (replacing one stored there) and places
  // each of its pieces.
  void AddImage(int key, const ImageShape& shape);
  void PlacePieces(const std::vector<ImagePiece*>& pieces);
  CString NextSheetName() const;

  const std::map<int, ImageShape>& GetShapes() const { return m_shapes; }
  const std::list<SpriteSheet>& GetSheets() const { return m_sheets; }
  // Ends with a path separator.
  const CString& GetOutputFolder() const { return m_outputFolder; }
  void SetOutputFolder(const CString& folder) { m_outputFolder = folder; }

 private:
  std::map<int, ImageShape> m_shapes;
  std::list<SpriteSheet> m_sheets;
  CString m_outputFolder;
};

}  // namespace styleBuilder
