#include "styles/manager/StyleSheets.h"

#include <sstream>

#include <gtest/gtest.h>

namespace styleManager {
namespace {

using nlohmann::json;

std::string ToXml(const json& value) {
  pugi::xml_document document;
  DescriptionToXml(value, document.append_child("style"));
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

TEST(DescriptionToXmlTest, EveryJsonKindHasItsText) {
  struct Case {
    const char* json;
    const char* xml;
  };
  for (const Case& c : {
           Case{R"({"a": [true, 2, 1.5, null, "x"]})",
                "<style><a><item>1</item><item>2</item><item>1.500000</item><item>0</item><item>x</item></a></style>"},
           Case{R"({"b": {"z": 1, "a": false}, "a": "t"})", "<style><a>t</a><b><a>0</a><z>1</z></b></style>"},
           Case{R"({"n": -7, "big": 4294967296, "r": -0.25})",
                "<style><big>4294967296</big><n>-7</n><r>-0.250000</r></style>"},
           Case{R"({"t": "a<b & \"c\""})", "<style><t>a&lt;b &amp; \"c\"</t></style>"},
           Case{R"([[1], {}])", "<style><item><item>1</item></item><item/></style>"},
       }) {
    EXPECT_EQ(ToXml(json::parse(c.json)), c.xml) << c.json;
  }
}

}  // namespace
}  // namespace styleManager
