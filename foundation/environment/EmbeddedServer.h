// The one embedded Node.js server of the process: started from the
// installation's "wizard\nodeapps" at start-up, stopped at the end, and
// reached on the loopback address with the run's token.
#pragma once

#include <memory>

#include "foundation/environment/WebServerOverlord.h"
#include "platform/CString.h"

// The launcher: the installed one, else the Node.js launcher, created on the
// first call.
IWebServerOverlord* GetEmbeddedServer();

// Makes the server the process's embedded server (the program installs its
// in-process designer server at start); the one before it is stopped and
// destroyed. Null leaves the Node.js launcher to be made on the next call.
void InstallEmbeddedServer(std::unique_ptr<IWebServerOverlord> server);

// True when the server was started.
bool StartEmbeddedServer();

// Stops the server and destroys the launcher.
void StopEmbeddedServer();

// "http://127.0.0.1:<port>", with no path.
CString GetEmbeddedServerUrl();

// The text every request must carry in its "X-Quarnelle-Token" header.
CString GetEmbeddedServerToken();
