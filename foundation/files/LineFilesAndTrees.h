// Reading a file's non-empty lines, and copying a folder's content into
// another folder without replacing anything there.
#pragma once

#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

// False when the file does not exist. Otherwise the file is read as UTF-8 (a
// byte-order mark recognised), split at every "\r\n" (a lone line feed does
// not split), and each piece, trimmed, is appended when not empty.
bool ReadNonEmptyLines(const CString& path, std::vector<CString>& lines);

// Copies the source folder's content into the target folder, which must
// exist. Entries named in `skip` (exactly) are left out: at the top level
// only, or at every level with `skipInSubfolders`. A file already in the
// target stays as it is; sub-folders (".", ".." and ".svn" excepted) are
// created and copied the same way. A folder reached again through a link is
// not entered twice. Single failures are not reported.
void CopyFolderTree(const AbsolutePath& source, const AbsolutePath& target,
                    const std::vector<CString>* skip = nullptr, bool skipInSubfolders = false);
