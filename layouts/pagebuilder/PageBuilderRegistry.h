// The two process-wide registries that page descriptions refer to by id: the
// layouts (which makeup a page is written over) and the models of forms.
// Entries are replaced by a later registration under the same id and never
// removed; a lookup hands out the entry itself, which stays valid however the
// registry changes afterwards.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "layouts/pagebuilder/DescriptionReading.h"
#include "platform/CString.h"

namespace pageBuilder {

using TextMap = std::map<CString, CString>;

class Layout {
 public:
  Layout() = default;
  Layout(CString makeupName, CString id) : m_makeupName(std::move(makeupName)), m_id(std::move(id)) {}

  // The base name of the makeup file.
  const CString& GetMakeupName() const { return m_makeupName; }
  const CString& GetId() const { return m_id; }

 private:
  CString m_makeupName;
  CString m_id;
};

struct ModelCell {
  std::vector<CString> itemIds;
  TextMap properties;
};

class Model {
 public:
  const std::map<CString, ModelCell>& GetCells() const { return m_cells; }
  void SetCell(const CString& id, ModelCell cell) { m_cells[id] = std::move(cell); }

 private:
  std::map<CString, ModelCell> m_cells;
};

// Registers every layout of the object (layout id -> {"makeup": name}), in key
// order. A faulty entry raises DescriptionError; the entries before it stay.
void LoadLayouts(const Json& layouts);
void RegisterLayout(const Json& description, const CString& layoutId);
// The registered layout, or the empty layout (no makeup name, no id).
std::shared_ptr<const Layout> FindLayout(const CString& layoutId);

// Registers every model of the object (model id -> {"cells": {...}}), in key
// order, as LoadLayouts does.
void LoadModels(const Json& models);
void RegisterModel(const Json& description, const CString& modelId);
// The registered model, or the empty model (no cells).
std::shared_ptr<const Model> FindModel(const CString& modelId);

}  // namespace pageBuilder
