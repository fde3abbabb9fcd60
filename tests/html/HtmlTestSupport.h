// Small helpers the parser tests share: element lists as text, fixture pages.
#pragma once

#include <string>
#include <vector>

#include "html/Map.h"
#include "platform/CString.h"
#include "tests/support/TestSupport.h"

namespace html_test {

// "kind:text|kind:text|..." of the map's elements, each written in source form.
inline std::string Describe(HTMLParser::Map& map) {
  std::string s;
  for (HTMLParser::Position p = map.Begin(); !p.IsEnd(); p = p.Next()) {
    s += std::to_string(p->GetKind()) + ":" + ToUtf8String(p->GetText()) + "|";
  }
  return s;
}

inline std::vector<HTMLParser::MapElement*> Elements(HTMLParser::Map& map) {
  std::vector<HTMLParser::MapElement*> out;
  for (HTMLParser::Position p = map.Begin(); !p.IsEnd(); p = p.Next()) out.push_back(p.Get());
  return out;
}

// The n-th element (from 0) of the map.
inline HTMLParser::MapElement* At(HTMLParser::Map& map, int n) { return map.Begin().Advance(n).Get(); }

inline HTMLParser::Tag* TagAt(HTMLParser::Map& map, int n) {
  HTMLParser::MapElement* e = At(map, n);
  return e ? e->AsTag() : nullptr;
}

inline CString ReadFixture(const std::string& relative) {
  return FromUtf8String(testing_support::ReadBytes(testing_support::TestDir() / "html" / "fixtures" / relative));
}

inline std::string U8(const CString& s) { return ToUtf8String(s); }

}  // namespace html_test
