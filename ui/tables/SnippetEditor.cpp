// The installed snippet editor.
#include "ui/tables/SnippetEditor.h"

#include <mutex>

namespace {

std::mutex g_lock;
std::shared_ptr<ISnippetEditor>& Installed() {
  static auto* editor = new std::shared_ptr<ISnippetEditor>;
  return *editor;
}

}  // namespace

void SetSnippetEditor(std::shared_ptr<ISnippetEditor> editor) {
  std::lock_guard<std::mutex> hold(g_lock);
  Installed() = std::move(editor);
}

std::shared_ptr<ISnippetEditor> GetSnippetEditor() {
  std::lock_guard<std::mutex> hold(g_lock);
  return Installed();
}
