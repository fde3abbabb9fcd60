// How the designer's data turns a page into its HTML template. The project
// layer only keeps the data; the build layer installs the renderer at start.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace project {
class IWorkspace;
}

class DesignerPageRenderer {
 public:
  virtual ~DesignerPageRenderer() = default;
  // The answer to "buildPage" for the arguments of the call ("table",
  // "page", "id", "preview", "style", ...): an object with "html" (and
  // "css" when the page has custom CSS), or a designer error object.
  virtual nlohmann::json BuildPage(project::IWorkspace* workspace, const nlohmann::json& args) = 0;
};

// Null until one is installed; "buildPage" then answers the designer's error.
void InstallDesignerPageRenderer(DesignerPageRenderer* renderer);
DesignerPageRenderer* GetDesignerPageRenderer();
