// The layout and model registries. Build workers may write pages while the
// main thread loads more entries, so the maps are guarded; the entries
// themselves are immutable once registered and handed out shared.
#include "layouts/pagebuilder/PageBuilderRegistry.h"

#include <mutex>
#include <utility>

namespace pageBuilder {

namespace {

template <typename Entry>
class Registry {
 public:
  void Put(const CString& id, std::shared_ptr<const Entry> entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries[id] = std::move(entry);
  }
  std::shared_ptr<const Entry> Get(const CString& id) const {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const auto it = m_entries.find(id);
      if (it != m_entries.end()) return it->second;
    }
    static const auto empty = std::make_shared<const Entry>();
    return empty;
  }

 private:
  mutable std::mutex m_mutex;
  std::map<CString, std::shared_ptr<const Entry>> m_entries;
};

Registry<Layout>& Layouts() {
  static Registry<Layout> registry;
  return registry;
}

Registry<Model>& Models() {
  static Registry<Model> registry;
  return registry;
}

ModelCell ReadModelCell(const Json& value) {
  ModelCell cell;
  if (value.is_array()) {
    cell.itemIds = ReadStringArray(value);
    return cell;
  }
  ForEachMember(value, [&](const std::string& key, const Json& member) {
    if (key == "items") {
      cell.itemIds = ReadStringArray(member);
    } else {
      cell.properties[KeyText(key)] = ReadString(member);
    }
  });
  return cell;
}

}  // namespace

void RegisterLayout(const Json& description, const CString& layoutId) {
  ReadObject(description);
  Layouts().Put(layoutId, std::make_shared<const Layout>(RequireString(description, "makeup"), layoutId));
}

void LoadLayouts(const Json& layouts) {
  ForEachMember(layouts, [](const std::string& key, const Json& value) { RegisterLayout(value, KeyText(key)); });
}

std::shared_ptr<const Layout> FindLayout(const CString& layoutId) { return Layouts().Get(layoutId); }

void RegisterModel(const Json& description, const CString& modelId) {
  ReadObject(description);
  auto model = std::make_shared<Model>();
  const Json& cells = RequireObject(description, "cells");
  try {
    ForEachMember(cells, [&](const std::string& key, const Json& value) { model->SetCell(KeyText(key), ReadModelCell(value)); });
  } catch (DescriptionError& error) {
    error.Prepend("cells");
    throw;
  }
  Models().Put(modelId, std::move(model));
}

void LoadModels(const Json& models) {
  ForEachMember(models, [](const std::string& key, const Json& value) { RegisterModel(value, KeyText(key)); });
}

std::shared_ptr<const Model> FindModel(const CString& modelId) { return Models().Get(modelId); }

}  // namespace pageBuilder
