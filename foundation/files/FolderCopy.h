// Folder copies used when a project is saved or created from the template
// library: a whole tree with "CVS" left out, and the plain files of folder
// pairs (working copies committed into the project folders).
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

// Source folder to destination folder, in order of the source path text.
using FolderPairMap = std::map<AbsolutePath, AbsolutePath>;

// Copies the whole tree, leaving out entries named "CVS" (files and folders).
// The destination and its parents are created when missing. With an
// extension filter, only the top folder's files of that extension (any case)
// are copied; sub-folders are copied whole. Without `overwrite` an existing
// target keeps its content. Every target is touched after its copy attempt.
// Failures are skipped.
void CopyDirectory(const AbsolutePath& source, const AbsolutePath& destination,
                   const std::optional<CString>& extension, bool overwrite);

// Copies the plain files of each source folder (not its sub-folders, not
// files whose extension is "tmp") into its destination folder, replacing
// what is there. Destination folders are not created; failures are skipped.
void CopyFolderFiles(const FolderPairMap& folders);

// Sets the file's creation, access and write times to now.
bool TouchFile(const CString& path);

// True when the text equals one of the texts exactly.
bool IsOneOf(const CString& text, std::initializer_list<std::u16string_view> texts);
