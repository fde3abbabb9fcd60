// Keeps two running instances of the program out of one project folder, and
// checks a project's page store before the project is opened.
//
// An instance holds a project folder through an advisory lock on a file in
// that folder, from the moment IsProjectFolderFree finds the folder free until
// it releases it or ends (in any way: the system drops the lock). Each held
// folder is also recorded in a per-user folder, so that an instance can list
// what the others hold.
#pragma once

#include <set>

#include "foundation/paths/PathValues.h"

using HeldFolderSet = std::set<AbsolutePath>;

// The file in a project folder whose lock holds the folder.
inline constexpr const char16_t* kProjectFolderLockName = u".quarnelle.lock";

// The project folders other running instances hold.
HeldFolderSet ListFoldersOfOtherInstances();

// True when the set holds the folder (exact comparison, letter case included).
bool IsFolderHeldByOtherInstance(const AbsolutePath& folder, const HeldFolderSet& held);

// True when no other instance holds the folder; this instance then holds it.
// Otherwise shows "Another copy of Brenik is working in this directory.
// Choose another path for your project." and returns false. A folder that does
// not exist yet is free and is not held.
bool IsProjectFolderFree(const AbsolutePath& folder);

// Lets go of a folder this instance holds.
void ReleaseProjectFolder(const AbsolutePath& folder);

// True when the page store exists and passes SQLite's quick integrity check;
// otherwise shows what is wrong ("Can't open project" for a missing store,
// "Project integrity check failed." with the database's words for a damaged
// one) and returns false. The store is left as found.
bool CheckPagesDatabase(const AbsolutePath& path);
