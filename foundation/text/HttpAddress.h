// The text of an HTTP address from its parts, shared by the HTTP client's
// locations and the addresses the foundation builds itself (the preview).
#pragma once

#include "platform/CString.h"

// "http://" (or "https://"), the host, ":" and the port (always written, the
// default one too), then the path joined on with one "/"; an empty path adds
// nothing.
CString ComposeHttpAddress(bool bSecure, const CString& strHost, int nPort, const CString& strPath);
