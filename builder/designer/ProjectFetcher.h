// The page designer's view of the project as a whole: the project object,
// code items, event captions, default layouts and page templates. Made for
// one request; the reading operations leave the project as it is.
#pragma once

#include <set>

#include <nlohmann/json.hpp>

#include "platform/CString.h"

namespace project {
class IWorkspace;
}

class ProjectFetcher {
 public:
  explicit ProjectFetcher(project::IWorkspace* workspace) : m_pWorkspace(workspace) {}

  // "images", "codeitems", "eventcaptions", ... by "name" (any letter case);
  // the project object for any other name.
  nlohmann::json Get(const nlohmann::json& request);

  nlohmann::json ExportProject();
  nlohmann::json ExportCodeItems(const std::set<CString>& eventIds);
  nlohmann::json ExportEventCaptions();
  nlohmann::json ExportDefaultLayouts();
  // The page-template files: as paths in the project, or as addresses below
  // "/pd/pagetemplates/".
  nlohmann::json ExportPageTemplates(bool asFilePaths);
  // One menu ("main" or a project menu by its exact name); null when the
  // project has no such menu.
  nlohmann::json ExportMenu(const CString& menuId);
  // Every menu of the project.
  nlohmann::json ExportMenus();
  // The items of the welcome page's menu, parents before their children,
  // each without its children.
  nlohmann::json ExportMenuItemList();
  // The picture files of the project's "images" folder.
  nlohmann::json ListImages();
  // The tables of the saved-searches connection that may keep saved
  // searches: names ending in "settings", and the one chosen now.
  nlohmann::json ListSettingsTables();

 private:
  project::IWorkspace* m_pWorkspace;
};
