// A dialog whose visible content is one of a fixed set of named states: each
// state lists the controls it shows, each placed relative to the one before
// it or to a named anchor. Switching the state places and shows exactly the
// listed controls, hides the others (except unmanaged ones) and fits the
// dialog's height to them.
#pragma once

#include <set>
#include <vector>

#include "ui/common/MyDialog.h"

enum StatePlacement {
  PlaceRightOf = 1,
  PlaceLeftOf = 2,
  PlaceBelowAligned = 3,
  PlaceBelowAtMargin = 4,
  PlaceBelowRight = 5,
  PlaceBelowCentered = 6,
};

// One control of a state's list; a record with placement 0 ends the list.
struct StateLayoutItem {
  int controlId = 0;  // 0: a spacer that only advances the reference
  int anchorId = 0;   // 0: the item before
  int placement = 0;
  const bool* condition = nullptr;  // when it points to false the item is skipped
  int gap = -1;                     // -1: the default 10 pixels
};

class CStateDialogImpl : public CMyDialog {
 public:
  // layout[state] is the list of the state.
  CStateDialogImpl(UINT templateId, CWnd* parent, const StateLayoutItem* const* layout);

  void AddUnmanagedWindow(HWND window) { m_unmanaged.insert(window); }
  // Lays out the state's list below the client y coordinate top.
  void ApplyState(int state, int top);

  DECLARE_MESSAGE_MAP()

 protected:
  void OnStateSize(UINT type, int cx, int cy);
  LRESULT OnStateGetMinMaxInfo(WPARAM, LPARAM lParam);

  const StateLayoutItem* const* m_pLayout;
  bool m_bLayoutInProgress = false;
  std::set<HWND> m_unmanaged;

 private:
  CRect ClientRectOf(HWND control) const;
};

template <typename State>
class CStateDialog : public CStateDialogImpl {
 public:
  CStateDialog(UINT templateId, CWnd* parent, const StateLayoutItem* const* layout, State initial)
      : CStateDialogImpl(templateId, parent, layout), m_state(initial) {}
  void SetState(State state, int top) {
    ApplyState(static_cast<int>(state), top);
    m_state = state;
  }
  State GetState() const { return m_state; }

 private:
  State m_state;
};
