// One "bricks.xml" catalogue of bricks: the descriptions it holds, filed by
// name, orientation, version and page, read again whenever the file changes.
#pragma once

#include <map>
#include <set>

#include "foundation/files/FileStampMap.h"
#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/bricks/PageOrder.h"
#include "project/tables/PageTypes.h"

namespace bricks {

// Orientations of a brick.
inline constexpr int kVertical = 0;
inline constexpr int kHorizontal = 1;
inline constexpr int kAnyOrientation = 2;

struct BrickParameter {
  CString name;
  // The template file the parameter names when the page gives none.
  CString defaultFile;
  friend bool operator==(const BrickParameter&, const BrickParameter&) = default;
};

struct BrickInfo {
  CString name;
  int orientation = kAnyOrientation;
  int version = 2;
  bool noWrapper = false;
  bool wordWrap = false;
  bool requiresTable = false;
  CString function;
  bool noStyle = false;
  // The template file below the bricks folder, without ".htm".
  CString file;
  CString plexpr;
  CString xtname;
  bool alternativeColor = false;
  int defaultScale = 100;
  std::map<CString, BrickParameter> parameters;
  std::map<CString, CString> variables;
  std::set<CString> zones;
  friend bool operator==(const BrickInfo&, const BrickInfo&) = default;
};

struct BrickKey {
  int version = 2;
  CString name;
  project::PageDescriptor page;
  // Where a lookup looks first; no part of the order.
  CString businessTemplate;
  int orientation = kAnyOrientation;

  BrickKey() = default;
  // The page is normalised (NormalisePage).
  BrickKey(const CString& brickName, int brickVersion, int brickOrientation, const project::PageDescriptor& forPage,
           const CString& business = CString());

  friend bool operator<(const BrickKey& a, const BrickKey& b) {
    if (a.name != b.name) return a.name < b.name;
    if (a.orientation != b.orientation) return a.orientation < b.orientation;
    if (a.version != b.version) return a.version < b.version;
    return PageDescriptorLess()(a.page, b.page);
  }
};

using BrickMap = std::map<BrickKey, BrickInfo>;

// Not safe for concurrent use: its lookups may reload it. Its owner guards it.
class BrickCatalogue {
 public:
  BrickCatalogue() = default;
  explicit BrickCatalogue(const AbsolutePath& file);

  // The best description for the key (see the .cpp for the fallback order);
  // an empty name when there is none. Reloads first when the file changed.
  BrickInfo Find(const BrickKey& key);
  // Points the catalogue at another file, read at the next lookup; what is
  // loaded stays until then.
  void SetFile(const AbsolutePath& file);
  const AbsolutePath& GetFile() const { return m_file; }
  size_t GetCount() const { return m_bricks.size(); }

  // The descriptions of a catalogue text, filed by key (a later one of an
  // equal key replaces the earlier); false, nothing filed, when the text is
  // no XML.
  static bool ParseBricks(const CString& text, BrickMap& bricks);

 private:
  void ReloadIfChanged();

  BrickMap m_bricks;
  AbsolutePath m_file;
  FileStampMap m_stamps;
};

}  // namespace bricks
