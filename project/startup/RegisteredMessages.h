// The registered window messages through which windows of different parts of
// the program talk. Each number is obtained once per process by registering
// its name, before the program's entry runs, so every sender and receiver
// reads the same number whatever file it is in.
#pragma once

#include <cstddef>

#include "platform/WinTypes.h"

// X(group, name): every name registered at start-up, by the group of windows
// that sends or receives it.
#define QUARNELLE_REGISTERED_MESSAGES(X)                 \
  X(FileUtilities, WM_COPYING_FILE)                      \
  X(FileUtilities, WM_ERROR_COPYING_FILE)                \
  X(HtmlDialog, WM_ASYNC_JS_CALL)                        \
  X(HtmlBar, HTML_BAR_WM_HTML_ELEMENT_CLICK)             \
  X(HtmlBar, HTML_BAR_WM_HTML_ELEMENT_DBLCLICK)          \
  X(HtmlBar, HTML_BAR_WM_HTML_COMPLETE)                  \
  X(HtmlBar, HTML_BAR_WM_HTML_ELEMENT_OVER)              \
  X(HtmlBar, HTML_BAR_WM_HTML_ELEMENT_OUT)               \
  X(HtmlBar, HTML_BAR_WM_HTML_ELEMENT_UP)                \
  X(HtmlBar, HTML_BAR_WM_HTML_ELEMENT_DOWN)              \
  X(HtmlBar, HTML_BAR_WM_HTML_CONTEXT_MENU)              \
  X(HtmlBar, HTML_BAR_WM_HTML_JS_CALLBACK)               \
  X(Splitter, BRENIK_WM_SPLITTER_MOVED)                  \
  X(CommandExecution, WM_RUNCOMMAND_OUTPUTCHANGED)       \
  X(CommandExecution, WM_RUNCOMMAND_ERROROCCURED)        \
  X(FormatDialog, WM_UPDATE_FORMATS_PREVIEW)             \
  X(ConnectionPage, WM_DATASOURCE_SELECTED)              \
  X(EditorWelcome, WM_EDITOR_WELCOMER_LOAD)              \
  X(EditorWelcome, WM_EDITOR_WELCOMER_CLICK)             \
  X(ClassicEditor, WM_VISUAL_EDITOR_TREE_CHNAGED)        \
  X(ClassicEditor, WM_VISUAL_EDITOR_UPDATE_VIEW)         \
  X(ClassicEditor, WM_VISUAL_EDITOR_REFRESH_USER_FILES)  \
  X(ClassicEditorFile, cleartext)                        \
  X(Revisions, WM_REVISION_SELECTED)                     \
  X(Revisions, WM_RESTORE_REVISION)                      \
  X(Revisions, WM_LEAVE_REVISION_EDITOR)                 \
  X(Revisions, WM_REVISION_CHANGES_CLIKED)               \
  X(EventsDialog, BRENIK_EW_CLICKED)                     \
  X(LayoutEditor, BRENIK_WM_ENTER_LAYOUT_EDITOR)         \
  X(LayoutEditor, BRENIK_WM_LEAVE_LAYOUT_EDITOR)         \
  X(LayoutEditor, BRENIK_WM_REFRESH_LAYOUT_EDITOR)       \
  X(LayoutEditor, BRENIK_WM_SELECT_LAYOUT_EDITOR)        \
  X(MenuTree, NotifySelectionChanged)                    \
  X(MenuTree, NotifySelectionEnd)                        \
  X(MenuEditor, NotifyDragDrop)                          \
  X(MenuEditor, NotifyEndDrag)                           \
  X(MenuEditor, NotufyIsGroup)                           \
  X(SingleFiles, CLISTBOX_KEYDOWN)                       \
  X(SingleFiles, ComboSelEndOK)                          \
  X(SingleFiles, MYMSG_CHECKLISTCTRL)                    \
  X(SingleFiles, MYMSG_CHECKLISTCTRL_TABLES)

namespace registered {

// One number per name, e.g. registered::WM_ASYNC_JS_CALL.
#define QUARNELLE_DECLARE_REGISTERED_MESSAGE(group, name) extern const UINT name;
QUARNELLE_REGISTERED_MESSAGES(QUARNELLE_DECLARE_REGISTERED_MESSAGE)
#undef QUARNELLE_DECLARE_REGISTERED_MESSAGE

struct RegisteredMessage {
  const char* group;
  const char16_t* name;
  const UINT* number;
};

// Every name registered at start-up, in the order above.
const RegisteredMessage* GetRegisteredMessages(size_t& count);

// The menu tree registers its own four names when it first sends one.
enum class EditTreeNotification { BeginDrag, EndDrag, IsGroup, DragDrop };
UINT GetEditTreeMessage(EditTreeNotification which);

}  // namespace registered
