// Opening a topic of the program's help. The application shell installs what
// opens it; until then a request only goes to standard error.
#pragma once

#include <functional>

#include "platform/CString.h"

void ShowHelpTopic(const CString& topic);
void SetHelpTopicHandler(std::function<void(const CString&)> handler);
