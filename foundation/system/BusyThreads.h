// The threads marked as ones that must show no error reports: the main window
// marks its own while it closes, the build's workers theirs around the
// designer server's build request. Whoever marks a thread unmarks it.
#pragma once

// Marks or unmarks the calling thread.
void SetMainThreadBusy(bool busy);
// True when the calling thread is marked.
bool IsMainThreadBusy();
