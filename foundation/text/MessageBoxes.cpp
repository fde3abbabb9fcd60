// Message boxes in the interface language.
#include "foundation/text/MessageBoxes.h"

#include "foundation/text/ResourceStrings.h"
#include "foundation/system/SystemInfo.h"
#include "platform/App.h"
#include "platform/MessageBox.h"

namespace {

// The default button is the last of the set.
UINT DefaultButtonBits(UINT buttons) {
  switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNO:
    case MB_RETRYCANCEL:
      return MB_DEFBUTTON2;
    case MB_ABORTRETRYIGNORE:
    case MB_YESNOCANCEL:
      return MB_DEFBUTTON3;
    default:
      return MB_DEFBUTTON1;
  }
}

}  // namespace

int MessageBoxInUILanguage(HWND owner, const CString& text, const CString& caption, UINT type) {
  UINT buttons = type & MB_TYPEMASK;
  if ((type & MB_ICONMASK) == 0) {
    if (buttons == MB_OK || buttons == MB_OKCANCEL) {
      type |= MB_ICONEXCLAMATION;
    } else if (buttons == MB_YESNOCANCEL || buttons == MB_YESNO) {
      type |= MB_ICONQUESTION;
    }
  }
  type |= DefaultButtonBits(buttons);
  CString shown = text.GetLength() > kMaxMessageBoxText ? text.Left(kMaxMessageBoxText) : text;
  return MessageBoxExW(owner, shown, caption, type, static_cast<LANGID>(GetUILanguageId()));
}

int AppMessageBoxCore(const CString& text, const CString& caption, UINT type) {
  platform::EnableModeless(false);
  HWND topLevel = nullptr;
  HWND owner = platform::GetSafeOwner(nullptr, &topLevel);
  // The owner gets the focus back when the box closes.
  if (owner && owner != topLevel) EnableWindow(owner, TRUE);
  int result = MessageBoxInUILanguage(owner, text, caption, type);
  if (topLevel) EnableWindow(topLevel, TRUE);
  platform::EnableModeless(true);
  return result;
}

int AppMessageBox(const CString& text) { return AppMessageBoxCore(text, platform::GetAppName(), MB_OK); }

int AppMessageBoxEx(const CString& text, UINT type) { return AppMessageBoxCore(text, platform::GetAppName(), type); }

int AppMessageBoxRes(UINT textId) { return AppMessageBoxCore(LoadFormatString(textId), platform::GetAppName(), MB_OK); }

int AppMessageBoxResEx(UINT textId, UINT type) {
  return AppMessageBoxCore(LoadFormatString(textId), platform::GetAppName(), type);
}

int AppMessageBoxResCaption(UINT textId, UINT captionId, UINT type) {
  return AppMessageBoxCore(LoadFormatString(textId), LoadFormatString(captionId), type);
}

int AppMessageBoxCaption(const CString& text, const CString& caption, UINT type) {
  return AppMessageBoxCore(text, caption, type);
}

int AppMessageBoxCaptionOk(const CString& text, const CString& caption) {
  return AppMessageBoxCore(text, caption, MB_OK);
}

int OwnedMessageBox(HWND owner, const CString& text, const CString& caption, UINT type) {
  return MessageBoxInUILanguage(owner, text, caption, type);
}

MessageBoxRequest::MessageBoxRequest(const CString& text, UINT type) { Set(nullptr, text, CString(), type); }

MessageBoxRequest::MessageBoxRequest(UINT textId, UINT captionId, UINT type) {
  Set(nullptr, LoadFormatString(textId), LoadFormatString(captionId), type);
}

MessageBoxRequest::MessageBoxRequest(const CString& text, const CString& caption, UINT type) {
  Set(nullptr, text, caption, type);
}

MessageBoxRequest::MessageBoxRequest(HWND owner, const CString& text, const CString& caption, UINT type) {
  Set(owner, text, caption, type);
}

void MessageBoxRequest::Set(HWND ownerWindow, const CString& boxText, const CString& boxCaption, UINT boxType) {
  owner = ownerWindow ? ownerWindow : platform::GetSafeOwner(nullptr, nullptr);
  text = boxText;
  caption = boxCaption.IsEmpty() ? platform::GetAppName() : boxCaption;
  type = boxType;
}

int ShowMessageBoxRequest(const MessageBoxRequest& request) {
  return MessageBoxInUILanguage(request.owner, request.text, request.caption, request.type);
}

bool PostMessageBoxRequest(HWND frame, std::unique_ptr<MessageBoxRequest> request) {
  if (!request) return false;
  if (!PostMessageW(frame, WM_SHOW_MESSAGE_BOX, reinterpret_cast<WPARAM>(request.get()), 0)) return false;
  request.release();  // the receiver frees it
  return true;
}

int HandleMessageBoxRequestMessage(WPARAM wParam) {
  std::unique_ptr<MessageBoxRequest> request(reinterpret_cast<MessageBoxRequest*>(wParam));
  if (!request) return 0;
  return ShowMessageBoxRequest(*request);
}
