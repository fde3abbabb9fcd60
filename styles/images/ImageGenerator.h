// Draws the shapes of an image job, cuts their pieces into the job's sprite
// sheets and writes each sheet as a PNG file. The files written are listed
// for the build, which copies them with its output.
#pragma once

#include <map>
#include <vector>

#include "platform/ImageSurface.h"
#include "styles/images/ImageJob.h"

namespace styleBuilder {

class CImgGenerate {
 public:
  virtual ~CImgGenerate() = default;

  // Returns the paths of the sheets that could not be written (empty when
  // every sheet was); only written sheets join the generated images.
  std::vector<CString> Generate(const ImageJob& job);

  platform::ImageSurface DrawShape(const ImageShape& shape);
  platform::ImageSurface CreateSheetSurface(const SpriteSheet& sheet);
  // Copies the entry's rectangle of the shape into the sheet at the offset
  // (columns down a column sheet, pixels along a row sheet), clipped to both
  // surfaces; returns the offset after the entry.
  int CopyPiece(int offset, platform::ImageSurface& sheetSurface, platform::ImageSurface& shapeSurface, bool column,
                const SpriteEntry& entry);
  // False when the sheet could not be composed or written.
  bool WriteSheet(const SpriteSheet& sheet, std::map<int, platform::ImageSurface>& surfaces, const CString& folder,
                  CString& path);
};

// The PNG files written since the list was last emptied, in the order of
// writing; safe from every thread.
void ClearGeneratedImages();
std::vector<CString> GetGeneratedImages();

}  // namespace styleBuilder
