#include "html/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CString.h"

namespace {

struct Token {
  std::u16string text;
  int kind;
  friend bool operator==(const Token&, const Token&) = default;
};

std::vector<Token> Tokens(const std::u16string& text) {
  std::vector<Token> out;
  HTMLParser::TokenizeHtml(
      text.data(), static_cast<int>(text.size()), true,
      [](const char16_t* s, int n, int kind, void* ctx, bool) {
        static_cast<std::vector<Token>*>(ctx)->push_back({std::u16string(s, static_cast<size_t>(n)), kind});
      },
      &out);
  return out;
}

std::string Show(const std::vector<Token>& tokens) {
  std::string s;
  for (const auto& t : tokens) s += std::to_string(t.kind) + ":" + ToUtf8String(CString(t.text)) + "|";
  return s;
}

TEST(TokenizerTest, CutsMarkupAndKeepsEveryCharacter) {
  struct Case {
    const char16_t* input;
    std::vector<Token> expected;
  } cases[] = {
      {u"a < b", {{u"a ", 1}, {u"< b", 1}}},
      {u"<p>x", {{u"<p>", 2}, {u"x", 1}}},
      {u"<p", {{u"<p", 1}}},
      {u"<a href='x>y'>", {{u"<a href='x>y'>", 2}}},
      {u"<a title=x'y>", {{u"<a title=x'y>", 2}}},
      {u"<!-- a -->b", {{u"<!-- a -->", 32}, {u"b", 1}}},
      {u"<!-- a", {{u"<!-- a", 1}}},
      {u"<!-- a > b", {{u"<!-- a >", 16}, {u" b", 1}}},
      {u"<!--[if IE]><p>x</p><![endif]-->",
       {{u"<!--[if IE]>", 32}, {u"<p>", 2}, {u"x", 1}, {u"</p>", 2}, {u"<![endif]-->", 32}}},
      {u"<!-- a]> b -->", {{u"<!-- a]>", 32}, {u" b -->", 1}}},
      {u"<script>if (a<b) x='</div>';</script>",
       {{u"<script>", 2}, {u"if (a<b) x='</div>';", 4}, {u"</script>", 2}}},
      {u"<SCRIPT>x</SCRIPT>", {{u"<SCRIPT>", 2}, {u"x", 4}, {u"</SCRIPT>", 2}}},
      {u"<scripts>x</scripts>", {{u"<scripts>", 2}, {u"x", 1}, {u"</scripts>", 2}}},
      {u"<style></style>", {{u"<style>", 2}, {u"", 8}, {u"</style>", 2}}},
      {u"<script></script>", {{u"<script>", 2}, {u"</script>", 2}}},
      {u"<!DOCTYPE html><?xml x?>", {{u"<!DOCTYPE html>", 16}, {u"<?xml x?>", 16}}},
      {u"<!-->", {{u"<!-->", 16}}},
      {u"<!--", {{u"<!--", 1}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(Tokens(c.input)), Show(c.expected)) << ToUtf8String(CString(c.input));
  }
}

TEST(TokenizerTest, KeepsTextAfterUnterminatedBodiesAndQuotes) {
  // Nothing the tokenizer cannot close may be dropped.
  EXPECT_EQ(Show(Tokens(u"<script>var a = 1;")), Show({{u"<script>", 2}, {u"var a = 1;", 4}}));
  EXPECT_EQ(Show(Tokens(u"<style>p{}")), Show({{u"<style>", 2}, {u"p{}", 8}}));
  EXPECT_EQ(Show(Tokens(u"x<a title=\"open>")), Show({{u"x", 1}, {u"<a title=\"open>", 1}}));
  EXPECT_EQ(Show(Tokens(u"<a title=\"x <b>")), Show({{u"<a title=\"x ", 1}, {u"<b>", 2}}));
}

}  // namespace
