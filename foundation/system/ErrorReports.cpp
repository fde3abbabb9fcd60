// Error reports from JSON answers.
#include "foundation/system/ErrorReports.h"

#include <map>
#include <mutex>

#include "foundation/system/CustomMessageBox.h"
#include "foundation/text/TextEscape.h"
#include "platform/App.h"

namespace {

std::mutex g_lock;
ErrorReportHooks g_hooks;

ErrorReportHooks CurrentHooks() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_hooks;
}

CString Text(const nlohmann::json& value) { return FromUtf8String(value.get_ref<const std::string&>()); }

// A member's text: a JSON text as it is, any other value as its compact JSON
// form with the quoting undone.
CString MemberText(const nlohmann::json& value) {
  if (value.is_string()) return Text(value);
  return UnescapeQuotedString(FromUtf8String(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

}  // namespace

bool HasBrenikError(const nlohmann::json& value) {
  if (!value.is_object()) return false;
  auto it = value.find("brenikError");
  if (it == value.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number_integer()) return it->get<long long>() != 0;
  return false;
}

bool FormatErrorReport(const nlohmann::json& value, CString& strMessage, CString& strTitle) {
  if (value.is_string()) {
    strMessage = Text(value);
    return true;
  }
  if (!value.is_object()) return false;
  std::map<std::string, CString> members;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (it.key() == "source") {
      CString lines;
      if (it->is_array()) {
        for (const auto& entry : *it) {
          CString line = MemberText(entry);
          if (!line.IsEmpty()) lines.AppendFormat(u"\r\n- %s", line);
        }
      }
      members["source"] = lines;
    } else {
      members[it.key()] = MemberText(*it);
    }
  }
  strTitle = members["title"];
  strMessage = members["message"];
  if (!members["source"].IsEmpty()) {
    strMessage.AppendFormat(u"\r\n\r\n%s:%s", CString(u"Error from"), members["source"]);
  }
  if (!members["stack"].IsEmpty()) strMessage.AppendFormat(u"\r\n\r\n%s:\r\n%s", CString(u"stack"), members["stack"]);
  if (!members["notes"].IsEmpty()) strMessage.AppendFormat(u"\r\n\r\n%s", members["notes"]);
  return true;
}

void ShowErrorReport(const nlohmann::json& value, const CString& strDefaultTitle) {
  ErrorReportHooks hooks = CurrentHooks();
  if (hooks.isThreadBusy && hooks.isThreadBusy()) return;
  CString message;
  CString title = strDefaultTitle;
  FormatErrorReport(value, message, title);
  if (message.IsEmpty()) message = FromUtf8String(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (hooks.closeLoadProgress) hooks.closeLoadProgress();
  ShowCustomMessageBox(platform::GetMainWindow(), title, message, 0, 2, CString());
}

ErrorReportHooks SetErrorReportHooks(ErrorReportHooks hooks) {
  std::lock_guard<std::mutex> hold(g_lock);
  ErrorReportHooks previous = std::move(g_hooks);
  g_hooks = std::move(hooks);
  return previous;
}
