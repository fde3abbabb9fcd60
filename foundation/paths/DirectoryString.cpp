// Folder macro texts.
#include "foundation/paths/DirectoryString.h"

#include "platform/Environment.h"
#include "platform/FileTime.h"
#include "platform/NativePath.h"

namespace {

CString WithBackslash(CString folder) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'\\') folder += u'\\';
  return folder;
}

CString Macro(const CString& name) {
  if (name == u"windowsdir") return WithBackslash(platform::NativePathToProgramPath("/usr"));
  if (name == u"systemdir") return WithBackslash(platform::NativePathToProgramPath("/usr/lib"));
  if (name == u"currentdir") return WithBackslash(platform::GetCurrentFolder());
  if (name == u"datedir") {
    FILETIME now = platform::GetSystemTimeAsFileTime();
    auto digits = platform::FormatFileTimeAsLocal(FileTimeToUInt64(now), u"%d%m%Y");
    return digits ? WithBackslash(*digits) : CString();
  }
  return CString();
}

}  // namespace

CString CDirectoryString::Expand(const CString& text) {
  if (text.IsEmpty()) return text;
  CString out;
  int pos = 0;
  while (pos < text.GetLength()) {
    int open = text.Find(u'[', pos);
    if (open < 0) {
      out += text.Mid(pos);
      break;
    }
    out += text.Mid(pos, open - pos);
    int close = text.Find(u']', open + 1);
    if (close < 0) {
      out += text.Mid(open);
      break;
    }
    out += Macro(text.Mid(open + 1, close - open - 1));
    pos = close + 1;
  }
  if (out.IsEmpty() || out[out.GetLength() - 1] != u'\\') out += u'\\';
  return out;
}
