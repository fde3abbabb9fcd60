// The installed list of the visual editor's items.
#include "project/tables/VisualEditorItems.h"

#include <mutex>

namespace project::VisualEditorItems {

namespace {

// Build workers ask for template files while the interface may install.
std::mutex g_mutex;
std::vector<std::shared_ptr<const IVisualEditorItem>> g_items;

}  // namespace

void Install(std::vector<std::shared_ptr<const IVisualEditorItem>> items) {
  std::lock_guard lock(g_mutex);
  g_items = std::move(items);
}

std::shared_ptr<const IVisualEditorItem> FindByPageType(PageType type) {
  std::lock_guard lock(g_mutex);
  for (const auto& item : g_items) {
    if (item && item->GetPageType() == type) return item;
  }
  return nullptr;
}

std::vector<std::shared_ptr<const IVisualEditorItem>> GetAll() {
  std::lock_guard lock(g_mutex);
  return g_items;
}

}  // namespace project::VisualEditorItems
