// libFuzzer target over the page builder: the input is a JSON page
// description, built into a page and written over the makeups of the
// repository's template library. Besides crashes, hangs and leaks it checks
// that a description is either built or refused with a DescriptionError, and
// that the one-pass filling of the makeup's markers gives what filling them
// one form after another gives, over the page's makeup and over a makeup the
// input may carry beside the page (key "makeup").
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInstallation.h"
#include "layouts/pagebuilder/MakeupLocations.h"
#include "layouts/pagebuilder/PageBuilder.h"

namespace {

using fuzz::Check;
using fuzz::Fail;
using pageBuilder::Fragment;
using pageBuilder::Json;
using pageBuilder::LocatedForm;

std::vector<LocatedForm> FormsOf(const pageBuilder::Page& page) {
  std::vector<LocatedForm> forms;
  for (const auto& [id, form] : page.GetForms()) {
    forms.push_back({id, [&page, &id = id, &form = form] { return form->GetHTML(page, id); }});
  }
  return forms;
}

void CheckFilling(const CString& makeup, const pageBuilder::Page& page) {
  const Fragment quick = pageBuilder::FillLocations(makeup, FormsOf(page));
  const Fragment plain = pageBuilder::FillLocationsInTurn(makeup, FormsOf(page));
  Check(quick == plain, "one pass fills the markers as filling them in turn does");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::InstallInScratchFolder("pagebuilder", true);
  pageBuilder::LoadLayouts(Json::parse(
      R"({"one-column":{"makeup":"one-column"},"two-columns":{"makeup":"two-columns"},"centered":{"makeup":"centered"}})"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  const Json description = Json::parse(data, data + size, nullptr, false);
  if (description.is_discarded()) return 0;
  std::shared_ptr<pageBuilder::Page> page;
  try {
    page = pageBuilder::CreatePage(description);
  } catch (const pageBuilder::DescriptionError&) {
    return 0;
  } catch (const std::exception& error) {
    Fail((std::string("a description fails with another error: ") + error.what()).c_str());
  }
  Check(page != nullptr, "a description that is not refused gives a page");
  const Fragment html = page->GetHTML();
  Check(html == pageBuilder::FillLocationsInTurn(page->GetMakeup(), FormsOf(*page)),
        "the page is its makeup with the forms' tables in place");
  if (description.is_object()) {
    const auto makeup = description.find("makeup");
    if (makeup != description.end() && makeup->is_string()) {
      CheckFilling(FromUtf8String(makeup->get_ref<const std::string&>()), *page);
    }
  }
  return 0;
}
