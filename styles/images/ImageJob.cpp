// Placing the pieces of an image job into sprite sheets.
#include "styles/images/ImageJob.h"

namespace styleBuilder {

void ShapeCorner::SetKind(const CString& text) {
  if (text == u"round") {
    kind = kRound;
  } else if (text == u"sloped") {
    kind = kSloped;
  } else {
    kind = kSquare;
  }
}

bool SpriteSheet::TryPlace(ImagePiece& piece) {
  int x = 0;
  int y = 0;
  if (m_entries.empty()) {
    m_packing = piece.ownSheet ? static_cast<int>(ImagePiece::kOwnSheet) : piece.packing;
  } else {
    if (piece.ownSheet || piece.packing == ImagePiece::kOwnSheet || m_packing == ImagePiece::kOwnSheet ||
        piece.packing != m_packing) {
      return false;
    }
    switch (m_packing) {
      case ImagePiece::kColumn:
        if (piece.width != m_entries.front().width) return false;
        for (const SpriteEntry& e : m_entries) y += e.height;
        break;
      case ImagePiece::kEqualHeightRow:
        if (piece.height != m_entries.front().height) return false;
        for (const SpriteEntry& e : m_entries) x += e.width;
        break;
      case ImagePiece::kRow:
        for (const SpriteEntry& e : m_entries) x += e.width;
        break;
      default:
        return false;
    }
  }
  piece.sheetFile = m_fileName;
  piece.sheetX = x;
  piece.sheetY = y;
  m_entries.push_back({piece.key, piece.x, piece.y, piece.width, piece.height});
  return true;
}

void ImageJob::AddImage(int key, const ImageShape& shape) {
  m_shapes[key] = shape;
  PlacePieces(shape.pieces);
}

void ImageJob::PlacePieces(const std::vector<ImagePiece*>& pieces) {
  for (ImagePiece* piece : pieces) {
    if (!piece) continue;
    bool placed = false;
    for (SpriteSheet& sheet : m_sheets) {
      if (sheet.TryPlace(*piece)) {
        placed = true;
        break;
      }
    }
    if (!placed) {
      m_sheets.emplace_back(NextSheetName());
      m_sheets.back().TryPlace(*piece);
    }
  }
}

CString ImageJob::NextSheetName() const {
  CString name;
  name.Format(u"sprite%u.png", static_cast<unsigned>(m_sheets.size() + 1));
  return name;
}

}  // namespace styleBuilder
