// Numbered, protected key files.
#include "project/builder/EncryptionKeyFiles.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/security/StoredPassword.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"

namespace {

constexpr int kMaxNumberTaken = 1000;

bool IsIdentifierChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

CString KeyFilePath(const AbsolutePath& folder, int number) {
  CString name;
  name.Format(u"key%d.txt", number);
  return (folder + RelativePath(name)).GetText();
}

}  // namespace

CString KeyFolderName(const CString& connectionName) {
  CString name = connectionName;
  for (int i = 0; i < name.GetLength(); ++i) {
    if (!IsIdentifierChar(name[i])) name.SetAt(i, u'_');
  }
  return name;
}

int KeyFileNumber(const CString& fileName) {
  static const CString prefix(u"key");
  static const CString suffix(u".txt");
  int digits = fileName.GetLength() - prefix.GetLength() - suffix.GetLength();
  if (digits <= 0 || fileName.Left(prefix.GetLength()) != prefix || fileName.Right(suffix.GetLength()) != suffix) {
    return 0;
  }
  long long number = 0;
  for (int i = prefix.GetLength(); i < prefix.GetLength() + digits; ++i) {
    char16_t c = fileName[i];
    if (c < u'0' || c > u'9') return 0;
    number = number * 10 + (c - u'0');
    // A number no int holds cannot be counted on; such a file is not ours.
    if (number >= INT_MAX) return 0;
  }
  return static_cast<int>(number);
}

int NextKeyFileNumber(const AbsolutePath& folder) {
  std::vector<platform::FileInfo> entries;
  int largest = 0;
  if (platform::ListFolder(folder, u"key*.txt", entries)) {
    for (const platform::FileInfo& entry : entries) {
      if (!entry.isFolder) largest = std::max(largest, KeyFileNumber(entry.name));
    }
  }
  return largest + 1;
}

int WriteKeyFile(const AbsolutePath& folder, const CString& key) {
  CString stored = EncryptWithProfileKey(key);
  if (stored.IsEmpty() && !key.IsEmpty()) return 0;
  CreateFolders(folder, CreateFolderMode::Silent);

  // The protected text goes into a file of its own first and then takes its
  // number by a rename that never replaces: two keys stored at the same
  // moment, by this program or another, each keep their file.
  CString temporary;
  if (!platform::CreateUniqueTempFile(folder, u"~key", temporary)) return 0;
  if (!platform::WritePrivateFile(temporary, ToUtf8String(stored))) {
    platform::DeleteFile(temporary);
    return 0;
  }
  int number = NextKeyFileNumber(folder);
  for (int attempt = 0; attempt < kMaxNumberTaken && number < INT_MAX; ++attempt) {
    if (platform::MoveFile(temporary, KeyFilePath(folder, number), false)) return number;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    number = std::max(number + 1, NextKeyFileNumber(folder));
  }
  platform::DeleteFile(temporary);
  return 0;
}
