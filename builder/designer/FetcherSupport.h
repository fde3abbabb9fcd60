// What the designer's data exporters share: the project held still for
// reading while they walk it, and the JSON forms of the project's texts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CString.h"
#include "project/ProjectDocument.h"

namespace project {
class IWorkspace;
}

namespace designerFetchers {

// Marks the project's document as read by others for the life of the object.
// The model's accessors append what they find missing (a list, a sub-item,
// its defaults) unless someone reads the document at the same time; an
// export must leave the project as it found it, also on the build's workers,
// so every export runs inside one of these.
class ProjectReading {
 public:
  explicit ProjectReading(project::IWorkspace* workspace);
  ProjectReading(const ProjectReading&) = delete;
  ProjectReading& operator=(const ProjectReading&) = delete;

 private:
  std::shared_ptr<project::ProjectDocument> m_document;
  std::optional<project::SharedReadingScope> m_scope;
};

inline std::string Text(const CString& text) { return ToUtf8String(text); }
inline CString FromText(const std::string& text) { return FromUtf8String(text); }
nlohmann::json TextArray(const std::vector<CString>& texts);

}  // namespace designerFetchers
