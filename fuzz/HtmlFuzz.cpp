// libFuzzer target over the page tokenizer, the tag and attribute parser and
// the document map. Besides crashes it checks that no character is lost: the
// tokens and the parsed elements cover the input exactly, a map nobody
// changed prints the input back wherever no tag or template tag is rewritten,
// and printing what was printed changes nothing, so a page does not change
// again at every save.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "html/Map.h"
#include "html/Tokenizer.h"
#include "platform/CString.h"

namespace {

using fuzz::Check;
using fuzz::Fail;

struct TokenCheck {
  const char16_t* text;
  int length;
  int next = 0;
};

void OnToken(const char16_t* start, int length, int kind, void* context, bool) {
  auto* check = static_cast<TokenCheck*>(context);
  Check(start == check->text + check->next, "tokens are contiguous");
  Check(length > 0 || kind == HTMLParser::TokenStyleBody, "only a style body may be empty");
  Check(kind == 1 || kind == 2 || kind == 4 || kind == 8 || kind == 16 || kind == 32, "token kind");
  check->next += length;
  Check(check->next <= check->length, "tokens stay inside the text");
}

void CheckTokens(const CString& text, bool merge) {
  TokenCheck check{text.GetString(), text.GetLength()};
  HTMLParser::TokenizeHtml(text.GetString(), text.GetLength(), merge, &OnToken, &check);
  Check(check.next == text.GetLength(), "tokens cover the whole text");
}

bool Inside(const char16_t* p, int n, const HTMLParser::MapElement* e) {
  const char16_t* a = e->GetTextStart();
  return n == 0 || (p >= a && p + n <= a + e->GetLength());
}

void CheckTag(HTMLParser::Tag* tag) {
  for (int i = 0; i < tag->GetAttributeCount(); ++i) {
    HTMLParser::Attribute* attr = tag->GetAttribute(i);
    Check(Inside(attr->GetNameText(), attr->GetNameLength(), tag), "attribute name inside its tag");
    Check(Inside(attr->GetValueText(), attr->GetValueLength(), tag), "attribute value inside its tag");
  }
  // A rebuilt tag reads back as the same tag.
  CString written = tag->GetText();
  HTMLParser::Tag again(written.GetString(), written.GetLength());
  Check(again.GetName() == tag->GetName(), "a written tag keeps its name");
  Check(again.IsClosing() == tag->IsClosing(), "a written tag keeps its end-tag form");
  (void)tag->GetCanonicalText();
  (void)tag->GetComparableText();
}

void CheckMap(HTMLParser::Map& map, const CString& text) {
  int covered = 0;
  bool printsSource = true;
  for (HTMLParser::Position p = map.Begin(); !p.IsEnd(); p = p.Next()) {
    HTMLParser::MapElement* e = p.Get();
    if (e->IsDynamic()) {
      printsSource = false;  // a start tag the pairing supplied
      continue;
    }
    Check(map.GetSourceOffset(p) == covered, "elements follow each other in the text");
    covered += e->GetLength();
    if (HTMLParser::Tag* tag = e->AsTag()) {
      CheckTag(tag);
      if (tag->GetText().view() != e->GetSourceView()) printsSource = false;
    } else if (e->AsXtTag()) {
      if (e->GetText().view() != e->GetSourceView()) printsSource = false;
    }
  }
  Check(covered == text.GetLength(), "the elements cover the whole text");
  CString printed = map.GetText();
  if (printsSource) Check(printed == text, "an unchanged map prints its text back");
  (void)map.GetCrc();
  (void)map.GetFormattedText(2);
}

// Print, parse the printed text the same way, print again: the same text.
void CheckPrintIsStable(HTMLParser::Map& map, int how) {
  CString printed = map.GetText();
  CString again;
  if (how == 0) {
    again = HTMLParser::Map(printed).GetText();
  } else if (how == 1) {
    again = HTMLParser::MapWithBuffer(printed).GetText();
  } else {
    again = HTMLParser::Map(printed.GetString(), printed.GetLength(), true).GetText();
  }
  Check(again == printed, "print, parse, print gives the same text");
}

void Run(const CString& text) {
  CheckTokens(text, true);
  HTMLParser::Map merged(text);
  CheckMap(merged, text);
  CheckPrintIsStable(merged, 0);
  HTMLParser::MapWithBuffer separate(text);
  CheckMap(separate, text);
  CheckPrintIsStable(separate, 1);
  HTMLParser::Map anywhere(text.GetString(), text.GetLength(), true);
  CheckMap(anywhere, text);
  CheckPrintIsStable(anywhere, 2);
  // The edits every rule leans on must not trip over a malformed page.
  anywhere.CloseUnclosedTags();
  for (HTMLParser::Position p = merged.Begin(); !p.IsEnd(); p = p.Next()) {
    if (HTMLParser::Tag* tag = p->AsTag()) {
      std::vector<HTMLParser::Position> children;
      tag->GetChildren(children);
      (void)tag->GetAppendPosition();
      (void)tag->GetPreviousSiblingTag();
    }
    (void)p->FindEnclosingTag();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  // The bytes as UTF-8, the way pages are stored ...
  Run(FromUtf8String(std::string_view(reinterpret_cast<const char*>(data), size)));
  // ... and as raw UTF-16 units, NUL and lone surrogates included.
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  Run(CString(units));
  return 0;
}
