// The page files the developer joined into one view for desktop and mobile
// ("Use in Mobile mode", "Use in Desktop mode"), kept in the builder's list
// m_overridenFiles by the page's template file name.
#pragma once

#include "project/items/ScriptBuilder.h"

using OverriddenFiles = project::IndexedPropertyVector<COverridenFile, true>;

// Appends a record of the name with its type (2 mobile, 1 desktop); an
// existing record of the name is not looked for.
void AddOverriddenFile(CScriptBuilder& builder, const CString& name, int type);
// Removes the record of the name; nothing when there is none.
void RemoveOverriddenFile(CScriptBuilder& builder, const CString& name);
// The record of the template file name, as the build sees it: none at all
// while the project builds no mobile pages, whatever the list holds.
OverriddenFiles::Iterator FindOverriddenFile(CScriptBuilder& builder, const CString& name);
// The record's type, 0 for a file without a record (and for every file
// while no mobile pages are built).
int GetOverriddenFileType(CScriptBuilder& builder, const CString& name);
