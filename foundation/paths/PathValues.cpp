// Normal forms and operations of the path values.
#include "foundation/paths/PathValues.h"

#include "foundation/paths/PathText.h"
#include "foundation/text/UrlEncoding.h"

namespace {

constexpr char16_t kBackslash = u'\\';

// Forward slashes to backslashes and every run of backslashes to one.
std::u16string FoldSeparators(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'/') c = kBackslash;
    if (c == kBackslash && !out.empty() && out.back() == kBackslash) continue;
    out.push_back(c);
  }
  return out;
}

bool IsUnderText(const CString& path, const CString& base) {
  if (base.IsEmpty()) return true;
  if (path.GetLength() <= base.GetLength()) return false;
  if (path[base.GetLength()] != kBackslash) return false;
  return path.Left(base.GetLength()).CompareNoCase(base.view()) == 0;
}

// A native POSIX path (one forward slash, then no other separator) is held on
// drive Z:, where the program keeps the POSIX root; two leading separators
// still name a network path.
bool IsNativeAbsolute(std::u16string_view text) {
  return !text.empty() && text[0] == u'/' && (text.size() == 1 || (text[1] != u'/' && text[1] != kBackslash));
}

}  // namespace

// --- RelativePath -----------------------------------------------------------

RelativePath::RelativePath(const CString& text) {
  if (text.IsEmpty()) return;
  std::u16string folded = FoldSeparators(text.view());
  if (!folded.empty() && folded.front() == kBackslash) folded.erase(0, 1);
  if (!folded.empty() && folded.back() == kBackslash) folded.pop_back();
  m_text = CString(std::move(folded));
}

RelativePath RelativePath::GetFileName() const { return RelativePath(GetFileNamePart(m_text)); }

CString RelativePath::GetTitle() const { return GetFileTitle(m_text); }

CString RelativePath::GetExtension() const { return GetFileExtension(m_text); }

bool RelativePath::IsUnder(const RelativePath& base) const { return IsUnderText(m_text, base.m_text); }

RelativePath RelativePath::operator+(const RelativePath& other) const {
  if (IsEmpty()) return other;
  if (other.IsEmpty()) return *this;
  return RelativePath(m_text + kBackslash + other.m_text);
}

RelativePath RelativePath::GetFolder() const { return RelativePath(GetFolderPart(m_text)); }

RelativePath RelativePath::ChangeExtension(const CString& extension) const {
  CString ext = extension;
  ext.TrimLeft(u'.');
  if (ext.IsEmpty()) return RelativePath(GetTitle());
  return RelativePath(GetTitle() + u'.' + ext);
}

RelativePath RelativePath::AddNameSuffix(const CString& suffix) const {
  // The extension is that of the file name: a dot in a folder name must not
  // carry the folder's text into the new name.
  return GetFolder() + RelativePath(GetTitle() + suffix + u'.' + GetFileExtension(GetFileNamePart(m_text)));
}

RelativePath RelativePath::AddNamePrefix(const CString& prefix) const {
  return GetFolder() + RelativePath(prefix + GetFileName().m_text);
}

RelativePath RelativePath::GetTopFolder() const {
  int slash = m_text.Find(kBackslash);
  return slash < 0 ? RelativePath() : RelativePath(m_text.Left(slash));
}

void RelativePath::SetTopFolder(const RelativePath& folder) {
  int slash = m_text.Find(kBackslash);
  if (slash >= 0) {
    *this = folder + RelativePath(m_text.Mid(slash));
  } else if (!IsEmpty()) {
    *this = folder + *this;
  } else {
    *this = folder;
  }
}

CString RelativePath::ToUrl() const { return PathToUrl(m_text); }

// --- AbsolutePath -----------------------------------------------------------

AbsolutePath::AbsolutePath(const CString& text) {
  std::u16string_view v = text.view();
  if (v.size() > 1 && v.front() == u'"' && v.back() == u'"') v = v.substr(1, v.size() - 2);
  std::u16string unquoted;
  if (v.find(u"\"\"") != std::u16string_view::npos) {
    unquoted.reserve(v.size());
    for (char16_t c : v) {
      if (c == u'"' && !unquoted.empty() && unquoted.back() == u'"') continue;
      unquoted.push_back(c);
    }
    v = unquoted;
  }
  if (v.empty()) return;
  bool native = IsNativeAbsolute(v);
  std::u16string folded = FoldSeparators(v);
  if (!folded.empty() && folded.back() == kBackslash) folded.pop_back();
  if (native) {
    folded.insert(0, u"Z:");
  } else if (!folded.empty() && folded.front() == kBackslash) {
    folded.insert(folded.begin(), kBackslash);
  }
  m_text = CString(std::move(folded));
}

RelativePath AbsolutePath::GetFileName() const { return RelativePath(GetFileNamePart(m_text)); }

CString AbsolutePath::GetTitle() const { return GetFileTitle(m_text); }

CString AbsolutePath::GetExtension() const { return GetFileExtension(m_text); }

bool AbsolutePath::IsUnder(const AbsolutePath& base) const { return IsUnderText(m_text, base.m_text); }

AbsolutePath AbsolutePath::operator+(const RelativePath& relative) const {
  if (relative.IsEmpty()) return *this;
  if (IsEmpty()) return AbsolutePath(relative.m_text);
  return AbsolutePath(m_text + kBackslash + relative.m_text);
}

RelativePath AbsolutePath::MakeRelative(const AbsolutePath& base) const {
  if (!IsUnder(base)) return RelativePath();
  if (base.IsEmpty()) return RelativePath(m_text, RelativePath::Verbatim{});
  return RelativePath(m_text.Mid(base.m_text.GetLength() + 1));
}

AbsolutePath AbsolutePath::GetFolder() const { return AbsolutePath(GetFolderPart(m_text)); }

AbsolutePath AbsolutePath::AddNameSuffix(const CString& suffix) const {
  return GetFolder() + GetFileName().AddNameSuffix(suffix);
}

AbsolutePath AbsolutePath::AddNamePrefix(const CString& prefix) const {
  return GetFolder() + GetFileName().AddNamePrefix(prefix);
}
