// Copies a page store (an SQLite database that may be open elsewhere) with
// SQLite's own backup, into a temporary file beside the target that then
// replaces the target: a reader never sees half a store, and a failure
// leaves the old one.
#pragma once

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

namespace project {

// False, with the reason in `error`, when the source cannot be read or the
// copy cannot be written; the target is then as it was.
bool CopyPageStore(const AbsolutePath& source, const AbsolutePath& target, CString& error);

}  // namespace project
