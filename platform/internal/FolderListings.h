// The kept folder listings behind FolderListingScope: the lookup that path
// resolution asks, and the notes the file calls leave of their changes.
// Internal to platform/: nothing above it includes this header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::internal {

// Whether a kept listing may answer for `folder` (a scope lives and the
// folder is an absolute native path).
bool UsesKeptListing(const std::string& folder);

// The spelling on disk of `name` in `folder`, found without regard to case
// in the folder's kept listing (read now when there is none yet): the first
// match in code-unit order of UTF-16, as a fresh read would give; nothing
// when no name matches. `answered` is false when no listing could answer
// (the folder cannot be read, or the last scope just ended): the caller reads
// the folder itself then.
std::optional<std::string> FindInKeptListing(const std::string& folder, std::string_view name, bool& answered);

// Notes of the program's own changes, given as native paths after the
// change succeeded. Cheap and without effect while no scope lives.
void NoteEntryAdded(const std::string& native);
void NoteEntryRemoved(const std::string& native);

}  // namespace platform::internal
