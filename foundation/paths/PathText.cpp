// Path texts: separator styles, joining and splitting.
#include "foundation/paths/PathText.h"

#include "foundation/text/SplitText.h"

namespace {

constexpr char16_t kBackslash = u'\\';
constexpr char16_t kSlash = u'/';

// Normalises and tells which style was chosen, so that callers split the
// result at the right separator even where the result's own first characters
// would suggest another style.
CString Normalize(const CString& path, bool addTrailing, bool forceLocal, char16_t& style) {
  std::u16string out;
  if (!forceLocal && !IsLocalPath(path)) {
    style = kSlash;
    out.reserve(static_cast<size_t>(path.GetLength()) + 2);
    if (path.IsEmpty() || path[0] != kSlash) out.push_back(kSlash);
    for (char16_t c : path.view()) out.push_back(c == kBackslash ? kSlash : c);
  } else {
    style = kBackslash;
    std::u16string_view v = path.view();
    out.reserve(v.size() + 1);
    if (!v.empty()) out.push_back(v[0]);
    // One left-to-right pass over the rest: each pair becomes one, so three
    // in a row become two. The first character is kept out of it so that the
    // two backslashes of a network path stay.
    for (size_t i = 1; i < v.size(); ++i) {
      if (v[i] == kBackslash && i + 1 < v.size() && v[i + 1] == kBackslash) {
        out.push_back(kBackslash);
        ++i;
      } else {
        out.push_back(v[i]);
      }
    }
    for (auto& c : out) {
      if (c == kSlash) c = kBackslash;
    }
  }
  if (addTrailing) {
    if (out.empty() || out.back() != style) out.push_back(style);
  } else if (!out.empty() && out.back() == style) {
    out.pop_back();
  }
  return CString(std::move(out));
}

}  // namespace

char16_t GetPathSeparator(const CString& path) {
  if (path.GetLength() >= 2 && (path[1] == u':' || (path[0] == kBackslash && path[1] == kBackslash))) {
    return kBackslash;
  }
  return kSlash;
}

bool IsLocalPath(const CString& path) { return GetPathSeparator(path) == kBackslash; }

CString NormalizeSeparators(const CString& path, bool addTrailing, bool forceLocal) {
  char16_t style;
  return Normalize(path, addTrailing, forceLocal, style);
}

CString AddTrailingSeparator(const CString& path) {
  char16_t sep = GetPathSeparator(path);
  if (!path.IsEmpty() && path[path.GetLength() - 1] == sep) return path;
  return path + sep;
}

CString RemoveTrailingSeparator(const CString& path) {
  if (!path.IsEmpty() && path[path.GetLength() - 1] == GetPathSeparator(path)) return path.Left(path.GetLength() - 1);
  return path;
}

CString CombinePath(const CString& first, const CString& second, bool addTrailing) {
  bool local = IsLocalPath(first);
  CString head = local ? AddTrailingSeparator(first) : RemoveTrailingSeparator(first);
  return head + NormalizeSeparators(second, addTrailing, local);
}

CString CombinePath3(const CString& first, const CString& second, const CString& third) {
  return CombinePath(CombinePath(first, second), third);
}

CString GetFileNamePart(const CString& path) {
  char16_t style;
  CString n = Normalize(path, false, false, style);
  int last = n.ReverseFind(style);
  return last < 0 ? n : n.Mid(last + 1);
}

CString GetFolderPart(const CString& path) {
  char16_t style;
  CString n = Normalize(path, false, false, style);
  int last = n.ReverseFind(style);
  return last < 0 ? CString() : n.Left(last + 1);
}

CString GetFileExtension(const CString& path) {
  int dot = path.ReverseFind(u'.');
  return dot < 0 ? CString() : path.Mid(dot + 1);
}

CString GetFileTitle(const CString& path) {
  CString name = GetFileNamePart(path);
  int dot = name.ReverseFind(u'.');
  return dot < 0 ? name : name.Left(dot);
}

std::vector<CString> SplitPath(const CString& path) {
  char16_t style;
  CString n = Normalize(path, true, false, style);
  if (n.GetLength() >= 2 && n[0] == kBackslash && n[1] == kBackslash) {
    std::vector<CString> parts = SplitText(n.Mid(2), kBackslash, EmptyParts::Skip);
    if (parts.empty()) return parts;
    parts[0] = CString(u"\\\\") + parts[0];
    if (parts.size() >= 2) {
      parts[0] += kBackslash;
      parts[0] += parts[1];
      parts.erase(parts.begin() + 1);
    }
    return parts;
  }
  return SplitText(n, style, EmptyParts::Skip);
}

CString GetPathKey(const CString& path) { return NormalizeSeparators(path, false, false).MakeUpper(); }

CString StripLeadingSlash(const CString& path) {
  if (!path.IsEmpty() && path[0] == kSlash) return path.Mid(1);
  return path;
}

CString MakeSafeFileName(const CString& name) {
  CString out(name);
  for (char16_t c : std::u16string_view(u"<>:\"/\\|?*")) out.Replace(c, u'_');
  return out;
}
