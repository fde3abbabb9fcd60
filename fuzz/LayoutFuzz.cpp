// libFuzzer target over the layout description language: the reader that
// loads every ".ly" file of the library, the project and the user's folders,
// and the code editor's tokenizer over the same text. Besides crashes, hangs
// and leaks it checks what callers rely on: a rejected text names a line of
// its own, container names are unique within a layout, the tokens cover the
// text exactly, and a classified token keeps its kind.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutTokens.h"
#include "platform/CString.h"

namespace {

using fuzz::Check;
using layoutBuilder::Brick;
using layoutBuilder::Container;
using layoutBuilder::Layout;
using layoutBuilder::LayoutToken;

int CountLines(const CString& text) {
  int lines = 1;
  for (char16_t c : text.view()) {
    if (c == u'\n') ++lines;
  }
  return lines;
}

void CheckContainer(const Container& container, const Layout& layout, std::set<CString>& seen) {
  Check(seen.insert(container.name).second, "no two containers of a layout share a name");
  Check(layout.usedContainerNames.contains(container.name), "a container's name was given out by the reader");
  Check(container.type >= 0 && container.type <= 13, "a container's type is one of the types");
  for (const Brick& brick : container.bricks) {
    Check(!brick.name.IsEmpty(), "every brick has a name");
    if (brick.IsWrapper()) CheckContainer(brick.container, layout, seen);
  }
}

void ReadDescription(const CString& text) {
  for (int defaultVersion : {1, 2}) {
    Layout layout;
    int errorLine = -1;
    if (!layout.Parse(u"fuzz", text, true, &errorLine, defaultVersion)) {
      Check(errorLine >= 0 && errorLine < CountLines(text), "an error names a line of the text");
    } else {
      Check(errorLine == -1, "a text read whole reports no error line");
    }
    std::set<CString> seen;
    for (const auto& [name, block] : layout.blocks) {
      Check(name == block.name, "a block is filed under its name");
      for (const Container& container : block.containers) CheckContainer(container, layout, seen);
    }
    layout.GetTemplateName();
    std::map<CString, bool> headers;
    layout.CollectHeaderBricks(headers);
  }
}

void Tokenize(const CString& text) {
  std::vector<LayoutToken> tokens = layoutBuilder::TokenizeDescription(text, true);
  int next = 0;
  for (const LayoutToken& token : tokens) {
    Check(token.start == next && token.length > 0, "tokens cover the text one after another");
    next = token.start + token.length;
  }
  Check(next == text.GetLength(), "the tokens reach the end of the text");
  for (int i = static_cast<int>(tokens.size()) - 1; i >= 0; --i) {
    const int kind = layoutBuilder::ClassifyToken(text, tokens, i);
    Check(kind == tokens[static_cast<size_t>(i)].kind, "a token keeps the kind it was given");
    Check(layoutBuilder::ClassifyToken(text, tokens, i) == kind, "classifying again gives the same kind");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  const CString text = FromUtf8String(std::string_view(reinterpret_cast<const char*>(data), size));
  ReadDescription(text);
  Tokenize(text);
  return 0;
}
