// Message boxes in the interface language, with the program's rules for the
// default icon and default button, and requests for a box shown later by the
// wizard frame's message loop.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/Window.h"

// Posted to the wizard frame with a heap MessageBoxRequest as first parameter.
constexpr UINT WM_SHOW_MESSAGE_BOX = WM_USER + 15;

// Longest text a box shows; the rest is cut off.
constexpr int kMaxMessageBoxText = 0x40000;

int MessageBoxInUILanguage(HWND owner, const CString& text, const CString& caption, UINT type);
int AppMessageBoxCore(const CString& text, const CString& caption, UINT type);
int AppMessageBox(const CString& text);
int AppMessageBoxEx(const CString& text, UINT type);
int AppMessageBoxRes(UINT textId);
int AppMessageBoxResEx(UINT textId, UINT type);
int AppMessageBoxResCaption(UINT textId, UINT captionId, UINT type);
int AppMessageBoxCaption(const CString& text, const CString& caption, UINT type);
int AppMessageBoxCaptionOk(const CString& text, const CString& caption);
int OwnedMessageBox(HWND owner, const CString& text, const CString& caption, UINT type);

struct MessageBoxRequest {
  CString caption;
  CString text;
  UINT type = 0;
  HWND owner = nullptr;

  MessageBoxRequest(const CString& text, UINT type);
  MessageBoxRequest(UINT textId, UINT captionId, UINT type);
  MessageBoxRequest(const CString& text, const CString& caption, UINT type);
  MessageBoxRequest(HWND owner, const CString& text, const CString& caption, UINT type);

  // An empty caption becomes the application name; a null owner the safe owner.
  void Set(HWND owner, const CString& text, const CString& caption, UINT type);
};

int ShowMessageBoxRequest(const MessageBoxRequest& request);

// Hands the request to the window's thread; the window's handler for
// WM_SHOW_MESSAGE_BOX calls HandleMessageBoxRequestMessage. False (and the
// request freed) when the window is gone.
bool PostMessageBoxRequest(HWND frame, std::unique_ptr<MessageBoxRequest> request);

// What the frame's handler does with the message's first parameter: shows the
// box and frees the request; a null parameter is ignored. Returns the button id.
int HandleMessageBoxRequestMessage(WPARAM wParam);
