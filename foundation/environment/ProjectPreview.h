// Showing the built application in the user's browser: the address the user
// set for the project, or the application served by the local preview server.
#pragma once

// Opens the project's preview address when it has one. Otherwise starts the
// preview server on the output folder when it does not serve it yet and opens
// its "index.htm" with a "tc" parameter that differs from one preview to the
// next, so that the browser does not show a page from its cache. Reports only
// a server that cannot start (and a project the server cannot preview); a
// browser that does not start is silent. Does nothing while no project is open.
void PreviewInBrowser();
