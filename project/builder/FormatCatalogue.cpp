// The built-in field formats in the order the editors list them, and their icons.
#include "project/builder/FormatCatalogue.h"

namespace {

struct FormatIcon {
  const char16_t* name;
  const char16_t* icon;
};

// In the order of the editors' lists; the empty view name is "no format".
constexpr FormatIcon kViewFormats[] = {
    {u"", u"view_none.gif"},
    {u"Short Date", u"view_date_short.gif"},
    {u"Long Date", u"view_date_long.gif"},
    {u"Datetime", u"view_date_time.gif"},
    {u"Time", u"view_time.gif"},
    {u"Currency", u"view_currency.gif"},
    {u"Percent", u"view_percent.gif"},
    {u"Hyperlink", u"view_hyperlink.gif"},
    {u"Email Hyperlink", u"view_emailhyperlink.gif"},
    {u"File-based Image", u"view_file_image.gif"},
    {u"Database Image", u"view_database_image.gif"},
    {u"Database File", u"view_database_file.gif"},
    {u"Document Download", u"view_file.gif"},
    {u"Phone Number", u"view_phone_number.gif"},
    {u"Number", u"view_number.gif"},
    {u"HTML", u"view_html.gif"},
    {u"Checkbox", u"view_checkbox.gif"},
    {u"Map", u"view_map.gif"},
    {u"Custom", u"view_custom.gif"},
    {u"Audio file", u"view_audio.gif"},
    {u"Database audio", u"view_database_audio.gif"},
    {u"Video file", u"view_video.gif"},
    {u"Database video", u"view_database_video.gif"},
};

constexpr FormatIcon kEditFormats[] = {
    {u"Text field", u"edit_text_field.gif"},
    {u"Text area", u"edit_text_area.gif"},
    {u"Password", u"edit_password.gif"},
    {u"Date", u"edit_date.gif"},
    {u"Time", u"edit_time.gif"},
    {u"Radio button", u"edit_radio.gif"},
    {u"Checkbox", u"edit_checkbox.gif"},
    {u"Database image", u"edit_database_image.gif"},
    {u"Database file", u"edit_database_file.gif"},
    {u"Document upload", u"edit_file.gif"},
    {u"Lookup wizard", u"edit_lookup_wizard.gif"},
    {u"Readonly", u"edit_readonly.gif"},
};

constexpr FormatIcon kFilterFormats[] = {
    {u"Values list", u"filter_values_list.png"},
    {u"Options list", u"filter_options_list.png"},
    {u"Interval list", u"filter_interval_list.png"},
    {u"Interval slider", u"filter_interval_slider.png"},
};

constexpr const char16_t* kPluginIcon = u"plugin.gif";

template <size_t N>
void Fill(const FormatIcon (&table)[N], std::vector<CString>* names, std::map<CString, CString>& icons) {
  for (const FormatIcon& format : table) {
    if (names) names->push_back(format.name);
    icons[format.name] = format.icon;
  }
}

}  // namespace

void FormatCatalogue::FillBuiltIn() {
  m_viewFormats.clear();
  m_editFormats.clear();
  m_viewIcons.clear();
  m_editIcons.clear();
  m_filterIcons.clear();
  Fill(kViewFormats, &m_viewFormats, m_viewIcons);
  Fill(kEditFormats, &m_editFormats, m_editIcons);
  Fill(kFilterFormats, nullptr, m_filterIcons);
}

void FormatCatalogue::AddEditPlugin(const CString& name) {
  m_editFormats.push_back(name);
  m_editIcons[name] = kPluginIcon;
}

void FormatCatalogue::AddViewPlugin(const CString& name) {
  m_viewFormats.push_back(name);
  m_viewIcons[name] = kPluginIcon;
}

CString FormatCatalogue::Find(const std::map<CString, CString>& icons, const CString& name) {
  auto it = icons.find(name);
  return it == icons.end() ? CString() : it->second;
}
