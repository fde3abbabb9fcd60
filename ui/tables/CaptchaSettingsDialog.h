// The captcha settings dialog belongs to the security settings; the page
// settings dialogs open it through this interface, which that subsystem
// installs when it starts.
#pragma once

#include "platform/WinTypes.h"

class CWnd;
class TableInfo;

class ICaptchaSettingsDialog {
 public:
  virtual ~ICaptchaSettingsDialog() = default;
  // Runs the dialog modally for the page type of the table, or for the
  // project's general settings when the page type is 0 and the table null.
  virtual INT_PTR Run(int pageType, TableInfo* table, CWnd* parent) = 0;
};

// Installs the dialog (null removes it); returns the one installed before.
ICaptchaSettingsDialog* SetCaptchaSettingsDialog(ICaptchaSettingsDialog* dialog);
ICaptchaSettingsDialog* GetCaptchaSettingsDialog();
