// Conversion of program paths to native ones and the case-blind lookup of a
// path on disk.
#include "platform/NativePath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/SystemError.h"
#include "platform/internal/FolderListings.h"

namespace platform {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool HasDrive(std::u16string_view t) { return t.size() >= 2 && t[1] == u':' && IsAsciiLetter(t[0]); }

bool IsNativeDrive(char16_t letter) { return letter == u'z' || letter == u'Z'; }

// Splits at either separator and folds "." and ".." the way Windows does
// before a path reaches the disk. Above the root ".." stays at the root; in a
// relative path a leading ".." is kept.
std::vector<std::u16string_view> FoldComponents(std::u16string_view rest, bool rooted) {
  std::vector<std::u16string_view> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    std::u16string_view part = rest.substr(i, j - i);
    if (part != u"." && part != u"..") {
      // Windows drops trailing dots and spaces of every name, so "readme."
      // names the file "readme".
      size_t end = part.size();
      while (end > 0 && (part[end - 1] == u'.' || part[end - 1] == u' ')) --end;
      if (end > 0) part = part.substr(0, end);
    }
    if (part.empty() || part == u".") {
      // nothing
    } else if (part == u"..") {
      if (!parts.empty() && parts.back() != u"..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(part);
      }
    } else {
      parts.push_back(part);
    }
    i = j + 1;
  }
  return parts;
}

bool EndsWithSeparator(std::u16string_view t) { return !t.empty() && IsSeparator(t.back()); }

std::u16string Join(const std::vector<std::u16string_view>& parts, char16_t sep) {
  std::u16string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back(sep);
    out.append(parts[i]);
  }
  return out;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToUpperUnit(a[i]) != ToUpperUnit(b[i])) return false;
  }
  return true;
}

// Looks for a name in a folder without regard to case; the first match in
// code-unit order wins so that the choice does not depend on the order in
// which the folder happens to list its entries. Names in ASCII, nearly all of
// them, are compared as they are; others through UTF-16.
std::optional<std::string> FindNameNoCase(const std::string& folder, std::string_view name) {
  // Many new files in one folder would read it once each: while a scope keeps
  // listings, the folder is read once.
  if (internal::UsesKeptListing(folder)) {
    bool answered = false;
    std::optional<std::string> kept = internal::FindInKeptListing(folder, name, answered);
    if (answered) return kept;
  }
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::u16string wanted = Utf8ToUtf16(name);
  bool wantedAscii = IsAscii(name);
  std::optional<std::string> best;
  std::u16string bestWide;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate(entry->d_name);
    // A UTF-16 unit takes one to three bytes of UTF-8.
    if (candidate.size() < wanted.size() || candidate.size() > wanted.size() * 3) continue;
    std::u16string wide;
    if (wantedAscii && IsAscii(candidate)) {
      if (!AsciiEqualNoCase(candidate, name)) continue;
      wide = Utf8ToUtf16(candidate);
    } else {
      wide = Utf8ToUtf16(candidate);
      if (!FileNamesEqualNoCase(wide, wanted)) continue;
    }
    if (!best || wide < bestWide) {
      best = std::string(candidate);
      bestWide = std::move(wide);
    }
  }
  closedir(dir);
  return best;
}

}  // namespace

bool FileNamesEqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && ToUpperUnit(a[i]) != ToUpperUnit(b[i])) return false;
  }
  return true;
}

CString NativeToProgramPath(std::string_view utf8) {
  std::u16string wide = Utf8ToUtf16(utf8);
  std::u16string out;
  out.reserve(wide.size() + 2);
  size_t i = 0;
  if (!wide.empty() && wide[0] == u'/') {
    out = u"Z:";
  }
  for (; i < wide.size(); ++i) {
    char16_t c = wide[i];
    if (c == u'/') {
      // Native paths may double their slashes; one separator is meant.
      if (!out.empty() && out.back() == u'\\') continue;
      out.push_back(u'\\');
    } else {
      out.push_back(c);
    }
  }
  return CString(std::move(out));
}

std::optional<std::string> ProgramToNativePath(const CString& path) {
  std::u16string_view t = path.view();
  if (t.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  if (t.find(u'\0') != std::u16string_view::npos) {
    SetLastError(ERROR_INVALID_NAME);
    return std::nullopt;
  }
  if (t.size() >= 2 && IsSeparator(t[0]) && IsSeparator(t[1])) {
    SetLastError(ERROR_BAD_NETPATH);
    return std::nullopt;
  }
  bool rooted = false;
  std::u16string_view rest = t;
  if (HasDrive(t)) {
    if (!IsNativeDrive(t[0])) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return std::nullopt;
    }
    rooted = true;
    rest = t.substr(2);
  } else if (IsSeparator(t[0])) {
    rooted = true;
  }
  auto parts = FoldComponents(rest, rooted);
  std::u16string out;
  if (rooted) out.push_back(u'/');
  out += Join(parts, u'/');
  if (parts.empty()) {
    if (!rooted) out = u".";
  } else if (EndsWithSeparator(rest)) {
    out.push_back(u'/');
  }
  return Utf16ToUtf8(out);
}

std::optional<std::string> ResolveNativePath(const CString& path) {
  auto native = ProgramToNativePath(path);
  if (!native) return std::nullopt;
  struct stat st;
  if (lstat(native->c_str(), &st) == 0) return native;

  // A miss: walk the components, scanning a folder only where its exact name
  // is not there.
  const std::string& n = *native;
  bool trailing = n.size() > 1 && n.back() == '/';
  std::string base = n[0] == '/' ? "/" : "";
  size_t i = n[0] == '/' ? 1 : 0;
  while (i < n.size()) {
    size_t j = n.find('/', i);
    if (j == std::string::npos) j = n.size();
    std::string_view part(n.data() + i, j - i);
    std::string candidate = base;
    candidate.append(part);
    if (lstat(candidate.c_str(), &st) == 0) {
      base = std::move(candidate);
    } else {
      std::optional<std::string> match;
      if (errno == ENOENT) match = FindNameNoCase(base, part);
      if (!match) {
        // Nothing matches: the rest is kept as given.
        base.append(n, i, std::string::npos);
        return base;
      }
      base += *match;
    }
    if (j < n.size()) base.push_back('/');
    i = j + 1;
  }
  if (trailing && base.back() != '/') base.push_back('/');
  return base;
}

CString GetCurrentFolder() {
  std::string buffer(256, '\0');
  for (;;) {
    if (getcwd(buffer.data(), buffer.size())) {
      buffer.resize(std::char_traits<char>::length(buffer.c_str()));
      return NativeToProgramPath(buffer);
    }
    if (errno != ERANGE || buffer.size() > (1u << 20)) return CString(u"Z:\\");
    buffer.resize(buffer.size() * 2);
  }
}

CString GetFullPathName(const CString& path) {
  std::u16string_view t = path.view();
  if (t.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return CString();
  }
  std::u16string root;
  std::u16string joined;  // keeps a relative path's text alive below
  std::u16string_view rest;
  if (t.size() >= 2 && IsSeparator(t[0]) && IsSeparator(t[1])) {
    // \\server\share: the share is the root that ".." cannot climb above.
    size_t i = 2;
    size_t serverEnd = i;
    while (serverEnd < t.size() && !IsSeparator(t[serverEnd])) ++serverEnd;
    size_t shareEnd = serverEnd < t.size() ? serverEnd + 1 : serverEnd;
    while (shareEnd < t.size() && !IsSeparator(t[shareEnd])) ++shareEnd;
    root = u"\\\\";
    root.append(t.substr(i, serverEnd - i));
    if (serverEnd < t.size()) {
      root.push_back(u'\\');
      root.append(t.substr(serverEnd + 1, shareEnd - serverEnd - 1));
    }
    rest = t.substr(shareEnd);
    auto parts = FoldComponents(rest, true);
    std::u16string out = root;
    if (!parts.empty()) {
      out.push_back(u'\\');
      out += Join(parts, u'\\');
    }
    if (EndsWithSeparator(t) && out.back() != u'\\') out.push_back(u'\\');
    return CString(std::move(out));
  }
  if (HasDrive(t)) {
    // A drive letter always names that drive's root: the program holds a
    // drive's root as "C:", so drive-relative forms are not met.
    root = std::u16string(1, t[0]) + u":";
    rest = t.substr(2);
  } else if (IsSeparator(t[0])) {
    root = u"Z:";
    rest = t;
  } else {
    CString current = GetCurrentFolder();
    joined = current.str();
    joined.push_back(u'\\');
    joined.append(t);
    root = joined.substr(0, 2);
    rest = std::u16string_view(joined).substr(2);
  }
  auto parts = FoldComponents(rest, true);
  std::u16string out = root + u"\\" + Join(parts, u'\\');
  if (!parts.empty() && EndsWithSeparator(t)) out.push_back(u'\\');
  return CString(std::move(out));
}

}  // namespace platform
