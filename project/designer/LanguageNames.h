// The language-names object the designer lists the installed languages from:
// each language the program knows, by its name, to its native name.
#pragma once

#include <nlohmann/json.hpp>

#include "project/languages/LanguageDescriptor.h"

namespace project {
class IWorkspace;
}

// Name to native name for every language of the catalogue; an empty object
// for an empty catalogue.
nlohmann::json MakeLanguageNames(const LanguageSet& catalogue);
// The catalogue the workspace's language settings read at start; an empty
// object for a workspace without a project.
nlohmann::json MakeLanguageNames(project::IWorkspace* workspace);
