// Registration of the compiled-in dialog resources.
#include "ui/common/DialogResources.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/DialogTemplate.h"

// Made at build time from ui/resources/dialogs/*.txt: pairs of file name and text.
const std::vector<std::pair<const char*, std::string_view>>& CompiledDialogResources();

bool EnsureProgramResources() {
  static bool ok = [] {
    bool all = true;
    for (const auto& [file, text] : CompiledDialogResources()) {
      std::string error;
      if (!platform::AddDialogResources(text, &error)) {
        std::fprintf(stderr, "dialog resources %s: %s\n", file, error.c_str());
        all = false;
      }
    }
    return all;
  }();
  return ok;
}
