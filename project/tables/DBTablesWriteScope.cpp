// The database-table list write switch.
#include "project/tables/DBTablesWriteScope.h"

#include <atomic>

#include "project/ProjectDocument.h"
#include "project/properties/SharedKeys.h"

namespace {

// How many list writes are under way. A count, not a flag: a scope opened
// inside another must not end the outer write when it closes.
std::atomic<int> g_listWrites{0};

}  // namespace

DBTablesWriteScope::DBTablesWriteScope() { g_listWrites.fetch_add(1, std::memory_order_acq_rel); }

DBTablesWriteScope::~DBTablesWriteScope() { g_listWrites.fetch_sub(1, std::memory_order_acq_rel); }

bool DBTablesWriteScope::IsListWriteUnderway() { return g_listWrites.load(std::memory_order_acquire) > 0; }

void WriteDBTablesList(pugi::xml_node owner, const PropertyName& listName, int count,
                       const std::function<void(int index, pugi::xml_node item)>& writeItem) {
  if (!owner) return;
  DBTablesWriteScope scope;
  pugi::xml_node list = project::FindOrAppendChild(owner, listName);
  project::RemoveAllChildren(list);
  for (int i = 0; i < count; ++i) writeItem(i, list.append_child(project::keys::v.GetText()));
}
