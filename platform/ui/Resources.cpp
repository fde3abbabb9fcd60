// The resource registry.
#include "platform/ui/Resources.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct ResourceTable {
  std::mutex lock;
  std::map<std::pair<CString, UINT>, std::string> entries;  // type upper-cased
};

ResourceTable& Table() {
  static ResourceTable* table = new ResourceTable;
  return *table;
}

CString Key(const CString& type) {
  CString k(type);
  k.MakeUpper();
  return k;
}

}  // namespace

CString ResourceTypeName(UINT numericType) { return FormatString(u"#%u", numericType); }

void RegisterResource(const CString& type, UINT id, std::string bytes) {
  std::lock_guard<std::mutex> hold(Table().lock);
  Table().entries[{Key(type), id}] = std::move(bytes);
}

void UnregisterResource(const CString& type, UINT id) {
  std::lock_guard<std::mutex> hold(Table().lock);
  Table().entries.erase({Key(type), id});
}

bool FindResourceBytes(const CString& type, UINT id, std::string_view* bytes) {
  std::lock_guard<std::mutex> hold(Table().lock);
  auto it = Table().entries.find({Key(type), id});
  if (it == Table().entries.end()) return false;
  // Entries are never changed in place while registered, so the view stays valid
  // until the entry is replaced or removed.
  if (bytes) *bytes = it->second;
  return true;
}

HBITMAP LoadBitmapResource(UINT id) {
  std::string_view bytes;
  if (!FindResourceBytes(ResourceTypeName(RT_BITMAP), id, &bytes)) return nullptr;
  HICON decoded = DecodePngIcon(bytes.data(), bytes.size());
  if (!decoded) return nullptr;
  ICONINFO info;
  GetIconInfo(decoded, &info);
  DestroyIcon(decoded);
  return info.hbmColor;
}

HICON LoadIconResource(UINT id) {
  std::string_view bytes;
  if (!FindResourceBytes(ResourceTypeName(RT_GROUP_ICON), id, &bytes)) return nullptr;
  return DecodePngIcon(bytes.data(), bytes.size());
}

}  // namespace platform
