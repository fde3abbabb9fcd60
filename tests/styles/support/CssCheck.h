// A small syntax check for the style sheets the builders print: braces
// balance, every block has a selector, and every declaration inside a block
// reads "name: value;" (the last one of a block may leave out its ";", as
// CSS allows). Comments are allowed anywhere. Not a CSS parser: it
// catches the slips a builder makes (a lost brace, a missing semicolon, an
// empty selector list), and names the line where it saw them.
#pragma once

#include <string>
#include <string_view>

#include "platform/CString.h"

namespace csscheck {

namespace detail {

inline std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

inline bool IsPropertyName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '*';  // "*zoom" and the like, the old IE hacks
    if (!ok) return false;
  }
  return true;
}

inline std::string Where(int line) { return "line " + std::to_string(line) + ": "; }

// One declaration (text up to its ";" or the block's end) inside a block.
inline std::string CheckDeclaration(const std::string& text, int line) {
  std::string declaration = Trim(text);
  if (declaration.empty()) return {};
  size_t colon = declaration.find(':');
  if (colon == std::string::npos) return Where(line) + "declaration without ':' \"" + declaration + "\"";
  std::string name = Trim(std::string_view(declaration).substr(0, colon));
  std::string value = Trim(std::string_view(declaration).substr(colon + 1));
  if (!IsPropertyName(name)) return Where(line) + "bad property name \"" + name + "\"";
  if (value.empty()) return Where(line) + "property \"" + name + "\" without a value";
  // A second "name:" inside the value means a ";" went missing between two
  // declarations; colons inside quotes or parentheses (url(http://...)) are text.
  int parens = 0;
  char quote = 0;
  for (char c : value) {
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++parens;
    } else if (c == ')') {
      --parens;
    } else if (c == ':' && parens == 0) {
      return Where(line) + "missing ';' in \"" + declaration + "\"";
    }
  }
  if (parens != 0) return Where(line) + "unbalanced parentheses in \"" + declaration + "\"";
  return {};
}

}  // namespace detail

// Empty when the sheet passes; otherwise what is wrong and on which line.
// Blocks may nest one level under "@media"/"@supports"/"@keyframes"-style
// at-rules, whose content is again selector blocks.
inline std::string CheckCss(std::string_view css) {
  int line = 1;
  int depth = 0;
  // Per open block: true when it holds declarations (a rule), false for an at-rule.
  std::string kinds;
  std::string pending;  // selector, or declaration, text gathered so far
  int pendingLine = 1;
  size_t i = 0;
  auto startPending = [&]() {
    if (detail::Trim(pending).empty()) pendingLine = line;
  };
  while (i < css.size()) {
    char c = css[i];
    if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
      size_t close = css.find("*/", i + 2);
      if (close == std::string_view::npos) return detail::Where(line) + "comment not closed";
      for (size_t k = i; k < close; ++k) {
        if (css[k] == '\n') ++line;
      }
      i = close + 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      startPending();
      size_t close = css.find(c, i + 1);
      if (close == std::string_view::npos) return detail::Where(line) + "quoted text not closed";
      std::string_view quoted = css.substr(i, close - i + 1);
      if (quoted.find('\n') != std::string_view::npos) return detail::Where(line) + "line break inside quotes";
      pending.append(quoted);
      i = close + 1;
      continue;
    }
    if (c == '\n') ++line;
    bool inRule = depth > 0 && kinds.back() == 'r';
    if (c == '{') {
      if (inRule) return detail::Where(line) + "'{' inside a declaration block";
      std::string selector = detail::Trim(pending);
      if (selector.empty()) return detail::Where(line) + "block without a selector";
      if (selector.back() == ',' || selector.front() == ',' || selector.find(",,") != std::string::npos) {
        return detail::Where(pendingLine) + "empty selector in \"" + selector + "\"";
      }
      for (size_t p = 0, q; p <= selector.size(); p = q + 1) {
        q = selector.find(',', p);
        if (q == std::string::npos) q = selector.size();
        if (detail::Trim(std::string_view(selector).substr(p, q - p)).empty()) {
          return detail::Where(pendingLine) + "empty selector in \"" + selector + "\"";
        }
      }
      kinds.push_back(selector[0] == '@' ? 'a' : 'r');
      ++depth;
      pending.clear();
    } else if (c == '}') {
      if (depth == 0) return detail::Where(line) + "'}' without an open block";
      if (inRule) {
        std::string error = detail::CheckDeclaration(pending, pendingLine);
        if (!error.empty()) return error;
      } else if (!detail::Trim(pending).empty()) {
        return detail::Where(pendingLine) + "text \"" + detail::Trim(pending) + "\" outside any rule";
      }
      kinds.pop_back();
      --depth;
      pending.clear();
    } else if (c == ';' && inRule) {
      std::string error = detail::CheckDeclaration(pending, pendingLine);
      if (!error.empty()) return error;
      // A lone ";" is an empty declaration, which CSS allows: merged printing
      // adds one after property texts that end in a line break.
      pending.clear();
    } else if (c == ';' && !inRule) {
      std::string statement = detail::Trim(pending);
      if (statement.empty() || statement[0] != '@') {
        return detail::Where(pendingLine) + "';' outside a declaration block";
      }
      pending.clear();  // @import, @charset
    } else {
      if (static_cast<unsigned char>(c) > ' ') startPending();
      pending.push_back(c);
    }
    ++i;
  }
  if (depth != 0) return detail::Where(line) + "block not closed at the end";
  if (!detail::Trim(pending).empty()) return detail::Where(pendingLine) + "text after the last block";
  return {};
}

inline std::string CheckCss(const CString& css) { return CheckCss(platform::Utf16ToUtf8(css.view())); }

}  // namespace csscheck
