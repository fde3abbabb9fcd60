// Helpers of the layout description writer that other writers of description
// text share (the layout editor builds lines with them).
#pragma once

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"

namespace layoutBuilder {

// " key=value" as a brick or container line carries it: a value that the
// reader would split at a blank, join with the next words or strip of its
// quotes goes between double quotes, so that it reads back unchanged.
CString FormatDescriptionWord(const CString& key, const CString& value);

// The project's working layouts folder ("layouts" in its "tmp" folder), where
// its user-modified layouts live: the only folder a layout writes its own
// description file into. Empty when no project is open.
AbsolutePath GetUserModifiedLayoutsFolder(const project::CWorkSpaceItem& item);

}  // namespace layoutBuilder
