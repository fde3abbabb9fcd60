// Where the page settings dialogs find the captcha settings dialog.
#include "ui/tables/CaptchaSettingsDialog.h"

#include <atomic>

namespace {
std::atomic<ICaptchaSettingsDialog*> g_dialog{nullptr};
}  // namespace

ICaptchaSettingsDialog* SetCaptchaSettingsDialog(ICaptchaSettingsDialog* dialog) { return g_dialog.exchange(dialog); }

ICaptchaSettingsDialog* GetCaptchaSettingsDialog() { return g_dialog.load(); }
