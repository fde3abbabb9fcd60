// A dialog run by a script, for the tests of the foundation's controls: the
// test registers a template, binds its control objects and plays a script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "tests/ui/DialogTesting.h"

namespace controls_test {

// A dialog whose data exchange and commands the test supplies.
class HostDialog : public CDialog {
 public:
  explicit HostDialog(UINT id) : CDialog(id) {}
  std::function<void(CDataExchange*)> exchange;
  std::function<void()> init;
  // WM_COMMAND notifications that reached the dialog: (id, code).
  std::vector<std::pair<int, int>> commands;

  void DoDataExchange(CDataExchange* dx) override {
    if (exchange) exchange(dx);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (init) init();
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam) commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
  int Count(int id, int code) const {
    int n = 0;
    for (auto& c : commands) n += (c.first == id && c.second == code) ? 1 : 0;
    return n;
  }
};

}  // namespace controls_test
