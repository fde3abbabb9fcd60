// Writing the style sheet sets of style-and-colour pairs.
#include "styles/manager/StyleSheets.h"

#include <charconv>
#include <string>

namespace styleManager {

namespace {
// Reals in the C form whatever the process's locale: these texts go into
// templates and style sheets that a browser reads.
std::string FixedSixDecimals(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (error != std::errc()) return "0.000000";
  return std::string(buffer, end);
}
}  // namespace

void DescriptionToXml(const nlohmann::json& value, pugi::xml_node node) {
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      // nlohmann's objects keep their members sorted by name already.
      for (const auto& [name, member] : value.items()) DescriptionToXml(member, node.append_child(name.c_str()));
      break;
    }
    case nlohmann::json::value_t::array:
      for (const auto& element : value) DescriptionToXml(element, node.append_child("item"));
      break;
    case nlohmann::json::value_t::string:
      node.append_child(pugi::node_pcdata).set_value(value.get_ref<const std::string&>().c_str());
      break;
    case nlohmann::json::value_t::boolean:
      node.append_child(pugi::node_pcdata).set_value(value.get<bool>() ? "1" : "0");
      break;
    case nlohmann::json::value_t::number_integer:
      node.append_child(pugi::node_pcdata).set_value(std::to_string(value.get<std::int64_t>()).c_str());
      break;
    case nlohmann::json::value_t::number_unsigned:
      node.append_child(pugi::node_pcdata).set_value(std::to_string(value.get<std::uint64_t>()).c_str());
      break;
    case nlohmann::json::value_t::number_float:
      node.append_child(pugi::node_pcdata).set_value(FixedSixDecimals(value.get<double>()).c_str());
      break;
    default:
      node.append_child(pugi::node_pcdata).set_value("0");
      break;
  }
}

}  // namespace styleManager
