// Filling the location markers of a makeup in one pass.
#include "layouts/pagebuilder/MakeupLocations.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace pageBuilder {

namespace {

constexpr std::u16string_view kMarkerOpen = u"<!--%%";
constexpr std::u16string_view kMarkerClose = u"%%-->";

// Renders each form once, whichever way of filling asks first.
class TableCache {
 public:
  explicit TableCache(const std::vector<LocatedForm>& forms) : m_forms(forms), m_tables(forms.size()) {}
  const Fragment& Get(std::size_t index) {
    if (!m_tables[index]) m_tables[index] = m_forms[index].render();
    return *m_tables[index];
  }

 private:
  const std::vector<LocatedForm>& m_forms;
  std::vector<std::optional<Fragment>> m_tables;
};

Fragment FillInTurn(const CString& makeup, const std::vector<LocatedForm>& forms, TableCache& tables) {
  Fragment result{makeup, CString()};
  std::u16string& html = result.html.str();
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const CString marker = LocationMarker(forms[i].id);
    const std::size_t at = html.find(marker.view());
    if (at == std::u16string::npos) continue;
    const Fragment& table = tables.Get(i);
    html.replace(at, marker.view().size(), table.html.view());
    result.extra += table.extra;
  }
  return result;
}

std::vector<std::size_t> Occurrences(std::u16string_view text, std::u16string_view what) {
  std::vector<std::size_t> found;
  for (std::size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, at + 1)) {
    found.push_back(at);
  }
  return found;
}

// A marker can only arise where the makeup holds one, unless a form id holds
// "<" (a marker inside the id, or the start of a table inside a marker) or
// "%%-->" (an id that ends early), or a table holds a marker's opening.
bool IdsAllowOnePass(const std::vector<LocatedForm>& forms) {
  return std::none_of(forms.begin(), forms.end(), [](const LocatedForm& form) {
    return form.id.view().find(u'<') != std::u16string_view::npos ||
           form.id.view().find(kMarkerClose) != std::u16string_view::npos;
  });
}

}  // namespace

CString LocationMarker(const CString& formId) {
  CString marker(kMarkerOpen);
  marker += formId;
  marker += kMarkerClose;
  return marker;
}

Fragment FillLocationsInTurn(const CString& makeup, const std::vector<LocatedForm>& forms) {
  TableCache tables(forms);
  return FillInTurn(makeup, forms, tables);
}

Fragment FillLocations(const CString& makeup, const std::vector<LocatedForm>& forms) {
  TableCache tables(forms);
  if (!IdsAllowOnePass(forms)) return FillInTurn(makeup, forms, tables);

  std::unordered_map<std::u16string_view, std::size_t> formOfId;
  for (std::size_t i = 0; i < forms.size(); ++i) formOfId.emplace(forms[i].id.view(), i);

  // Every marker of the makeup: an opening and the first closing after it,
  // with no other opening between (an id holding "<" names no form).
  const std::u16string_view text = makeup.view();
  const std::vector<std::size_t> openings = Occurrences(text, kMarkerOpen);
  const std::vector<std::size_t> closings = Occurrences(text, kMarkerClose);
  struct Place {
    std::size_t begin;
    std::size_t end;
    std::size_t form;
  };
  std::vector<Place> places;
  std::vector<bool> placed(forms.size(), false);
  std::size_t closing = 0;
  for (std::size_t k = 0; k < openings.size(); ++k) {
    const std::size_t idBegin = openings[k] + kMarkerOpen.size();
    while (closing < closings.size() && closings[closing] < idBegin) ++closing;
    if (closing == closings.size()) break;
    const std::size_t idEnd = closings[closing];
    if (k + 1 < openings.size() && openings[k + 1] < idEnd) continue;
    const auto it = formOfId.find(text.substr(idBegin, idEnd - idBegin));
    if (it == formOfId.end() || placed[it->second]) continue;
    placed[it->second] = true;
    places.push_back({openings[k], idEnd + kMarkerClose.size(), it->second});
  }

  Fragment result;
  std::size_t length = text.size();
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if (!placed[i]) continue;
    const Fragment& table = tables.Get(i);
    if (table.html.view().find(kMarkerOpen) != std::u16string_view::npos) return FillInTurn(makeup, forms, tables);
    result.extra += table.extra;
    length += table.html.view().size();
  }
  std::u16string& html = result.html.str();
  html.reserve(length);
  std::size_t copied = 0;
  for (const Place& place : places) {
    html.append(text.substr(copied, place.begin - copied));
    html.append(tables.Get(place.form).html.view());
    copied = place.end;
  }
  html.append(text.substr(copied));
  return result;
}

}  // namespace pageBuilder
