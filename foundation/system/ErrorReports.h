// Error answers of the program's JavaScript side (the page designer and the
// embedded server): an object carrying the member "brenikError", turned into a
// heading and a readable text and shown.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/CString.h"

// True when the value is an object whose "brenikError" is true or a non-zero
// integer.
bool HasBrenikError(const nlohmann::json& value);

// A text answer is the message itself (the title stays); an object gives its
// "title" and a message of "message", then "source" (one line per entry),
// "stack" and "notes". False, with both outputs unchanged, for other values.
bool FormatErrorReport(const nlohmann::json& value, CString& strMessage, CString& strTitle);

// Shows the report over the main window, with the default title unless the
// report has its own; a value that gives no message is shown as its JSON text.
// Silent on a thread that must show no reports.
void ShowErrorReport(const nlohmann::json& value, const CString& strDefaultTitle);

// What the wizard tells the reports: whether the calling thread must stay
// silent, and how to close its load-progress window before a report shows.
struct ErrorReportHooks {
  std::function<bool()> isThreadBusy;
  std::function<void()> closeLoadProgress;
};
ErrorReportHooks SetErrorReportHooks(ErrorReportHooks hooks);
