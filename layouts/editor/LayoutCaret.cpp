// The line analysis behind the layout editor's caret reports and its
// selection of named elements.
#include "layouts/editor/LayoutCaret.h"

#include <deque>
#include <map>
#include <set>
#include <string>

#include "layouts/model/Layout.h"

namespace layoutEditor {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

std::vector<CString> SplitWords(const CString& line) {
  std::vector<CString> words;
  int n = line.GetLength();
  int i = 0;
  while (i < n) {
    while (i < n && IsBlank(line[i])) ++i;
    int start = i;
    while (i < n && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.Mid(start, i - start));
  }
  return words;
}

// Leading white space, an optional sign, then digits; 0 without digits.
int ReadDecimal(const CString& text) {
  int i = 0;
  int n = text.GetLength();
  while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n')) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  }
  return static_cast<int>(negative ? -value : value);
}

// The names of the containers a scan upward from the line meets: the
// containers around the line from the outermost inward, after every
// top-level container that begins above the outermost one.
std::deque<CString> ContainerNamesAbove(const LayoutLines& lines, int line) {
  std::deque<CString> names;
  for (int x = std::min(line, lines.Count() - 1); x >= 0; --x) {
    int found = lines.OpenContainer(x);
    if (found >= 0) {
      names.push_front(lines.Name(found));
      x = found;
    }
  }
  return names;
}

// The outermost container around the container that begins on the line.
int OutermostContainer(const LayoutLines& lines, int line) {
  int outer = line;
  while (outer - 1 >= 0) {
    int found = lines.OpenContainer(outer - 1);
    if (found < 0) break;
    outer = found;
  }
  return outer;
}

// The names layoutBuilder::MakeUniqueName gives, one after another, without
// trying every earlier suffix again: a description with many containers of
// one name would otherwise cost time growing with the square of their count.
class UniqueNames {
 public:
  CString Make(const CString& name) {
    if (m_used.insert(name).second) return name;
    int& suffix = m_nextSuffix[name];
    if (suffix == 0) suffix = 1;
    CString candidate;
    do {
      candidate = name + u"_" + FromUtf8String(std::to_string(suffix++));
    } while (!m_used.insert(candidate).second);
    return candidate;
  }

 private:
  std::set<CString> m_used;
  std::map<CString, int> m_nextSuffix;
};

bool IsBrickLine(const LayoutLines& lines, int line) {
  return lines.IsKeyword(line, u"brick") || lines.IsKeyword(line, u"header");
}

}  // namespace

LayoutLines::LayoutLines(const CString& text) {
  int start = 0;
  int n = text.GetLength();
  while (true) {
    int feed = text.Find(u'\n', start);
    LineInfo info;
    info.start = start;
    info.text = text.Mid(start, (feed < 0 ? n : feed) - start);
    m_lines.push_back(std::move(info));
    if (feed < 0) break;
    start = feed + 1;
  }
  Analyse();
}

LayoutLines::LayoutLines(std::vector<CString> lines) {
  int start = 0;
  for (CString& line : lines) {
    LineInfo info;
    info.start = start;
    start += line.GetLength() + 1;
    info.text = std::move(line);
    m_lines.push_back(std::move(info));
  }
  Analyse();
}

// One pass keeps the open containers as a stack, each with the nearest
// named container at or below it, so that every line learns the container
// it stands in without walking back over the text.
void LayoutLines::Analyse() {
  struct Open {
    int line;
    int named;  // the nearest named container at or below this entry; -1
  };
  std::vector<Open> open;
  for (int i = 0; i < Count(); ++i) {
    LineInfo& info = m_lines[static_cast<size_t>(i)];
    std::vector<CString> words = SplitWords(info.text);
    if (!words.empty()) {
      info.keyword = words.front();
      std::vector<CString> rest(words.begin() + 1, words.end());
      int index = rest.empty() ? -1 : layoutBuilder::FindNameIndex(rest);
      if (index >= 0 && index < static_cast<int>(rest.size())) {
        info.name = rest[static_cast<size_t>(index)];
        info.hasName = true;
      }
    }
    if (info.keyword == u"begincontainer") {
      int below = open.empty() ? -1 : open.back().named;
      open.push_back(Open{i, info.hasName ? i : below});
    } else if (info.keyword == u"endcontainer" && !open.empty()) {
      open.pop_back();
    }
    info.openContainer = open.empty() ? -1 : open.back().named;
  }
}

int LayoutLines::OpenContainer(int line) const {
  if (line < 0 || line >= Count()) return -1;
  return m_lines[static_cast<size_t>(line)].openContainer;
}

int LayoutCaret::FindDescriptionVersion(const LayoutLines& lines) {
  static const CString kVersion = u"@version";
  for (int i = 0; i < lines.Count(); ++i) {
    const CString& line = lines.Line(i);
    int at = line.Find(kVersion);
    if (at < 0) continue;
    CString rest = line.Mid(at + kVersion.GetLength());
    rest.Trim(u"= \t");
    int version = ReadDecimal(rest);
    if (version != 0) return version;
  }
  return 2;
}

CString LayoutCaret::GetBrickNameOfLine(const LayoutLines& lines, int line) {
  if (line < 0 || line >= lines.Count() || !IsBrickLine(lines, line)) return CString();
  return lines.Name(line);
}

CString LayoutCaret::FindEnclosingContainer(const LayoutLines& lines, int& line) {
  int found = lines.OpenContainer(line);
  line = found;
  return found < 0 ? CString() : lines.Name(found);
}

CString LayoutCaret::FindEnclosingBlock(const LayoutLines& lines, int line) {
  for (int i = std::min(line, lines.Count() - 1); i >= 0; --i) {
    if (lines.IsKeyword(i, u"beginblock") && lines.HasName(i)) return lines.Name(i);
    if (lines.IsKeyword(i, u"endblock") && i != line) return CString();
  }
  return CString();
}

CString LayoutCaret::GetContainerId(const LayoutLines& lines, int containerLine) {
  UniqueNames used;
  CString id;
  for (const CString& name : ContainerNamesAbove(lines, containerLine)) id = used.Make(name);
  return id;
}

int LayoutCaret::GetBrickOrdinal(const LayoutLines& lines, int containerLine, int caretLine, const CString& brickName) {
  int outer = OutermostContainer(lines, containerLine);
  int ordinal = 1;
  for (int i = outer + 1; i < caretLine && i < lines.Count(); ++i) {
    if (IsBrickLine(lines, i) && lines.Name(i) == brickName) ++ordinal;
  }
  return ordinal;
}

std::pair<CString, int> LayoutCaret::ResolveContainerId(const LayoutLines& lines, const CString& identifier) {
  UniqueNames used;
  std::map<CString, int> counts;
  for (const CString& name : ContainerNamesAbove(lines, lines.Count() - 1)) {
    int count = ++counts[name];
    if (used.Make(name) == identifier) return {name, count};
  }
  return {identifier, 1};
}

bool LayoutCaret::FindBlockLines(const LayoutLines& lines, const CString& name, int& first, int& last) {
  bool found = false;
  for (int i = std::max(first, 0); i <= last && i < lines.Count(); ++i) {
    if (!found) {
      if (lines.IsKeyword(i, u"beginblock") && lines.Name(i) == name) {
        found = true;
        first = i;
      }
    } else if (lines.IsKeyword(i, u"endblock")) {
      last = i;
      return true;
    }
  }
  return found;
}

bool LayoutCaret::FindContainerLines(const LayoutLines& lines, const CString& identifier, int& first, int& last) {
  auto [name, occurrence] = ResolveContainerId(lines, identifier);
  bool found = false;
  int seen = 1;
  int depth = 0;
  for (int i = std::max(first, 0); i <= last && i < lines.Count(); ++i) {
    if (!found) {
      if (lines.IsKeyword(i, u"begincontainer") && lines.Name(i) == name) {
        if (seen == occurrence) {
          found = true;
          first = i;
        } else {
          ++seen;
        }
      }
    } else if (lines.IsKeyword(i, u"begincontainer")) {
      ++depth;
    } else if (lines.IsKeyword(i, u"endcontainer")) {
      if (depth == 0) {
        last = i;
        return true;
      }
      --depth;
    }
  }
  return found;
}

bool LayoutCaret::FindBrickLine(const LayoutLines& lines, const CString& brickName, int ordinal, int& first, int& last) {
  int around = lines.OpenContainer(first - 1);
  if (around >= 0) first = OutermostContainer(lines, around);
  int seen = 1;
  for (int i = std::max(first, 0); i <= last && i < lines.Count(); ++i) {
    if (IsBrickLine(lines, i) && lines.Name(i) == brickName) {
      if (seen == ordinal) {
        first = last = i;
        return true;
      }
      ++seen;
    }
  }
  return false;
}

int LayoutCaret::CaretLine(const CString& text, int position) {
  int breaks = 0;
  int end = std::min(position, text.GetLength());
  for (int i = 0; i < end; ++i) {
    char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    ++breaks;
    char16_t other = c == u'\r' ? u'\n' : u'\r';
    if (i + 1 < end && text[i + 1] == other) ++i;
  }
  return breaks;
}

LayoutEditorSelection LayoutCaret::BuildSelection(const CString& text, int selectionStart) {
  LayoutEditorSelection selection;
  LayoutLines lines(text);
  selection.number = FindDescriptionVersion(lines);
  int caret = CaretLine(text, selectionStart);
  if (caret < 0 || caret >= lines.Count()) return selection;
  CString brick = GetBrickNameOfLine(lines, caret);
  selection.brick = brick;
  int containerLine = caret;
  CString container = FindEnclosingContainer(lines, containerLine);
  if (!container.IsEmpty()) {
    selection.container = GetContainerId(lines, containerLine);
    if (!brick.IsEmpty() && selection.number != 3) {
      selection.brick = brick + u"-" + FromUtf8String(std::to_string(GetBrickOrdinal(lines, containerLine, caret, brick)));
    }
  }
  selection.block = FindEnclosingBlock(lines, caret);
  return selection;
}

bool LayoutCaret::FindElementRange(const CString& text, const LayoutEditorSelection& selection, ElementRange* range) {
  LayoutLines lines(text);
  int first = 0;
  int last = lines.Count() - 1;
  if (!FindBlockLines(lines, selection.block, first, last)) return false;
  first = 0;  // containers are counted from the top of the text
  if (selection.container.IsEmpty()) return false;
  if (!FindContainerLines(lines, selection.container, first, last)) return false;
  if (!selection.brick.IsEmpty()) {
    ++first;
    FindBrickLine(lines, selection.brick, selection.number, first, last);
  }
  range->firstLine = first;
  range->lastLine = last;
  range->start = lines.LineStart(first);
  range->end = lines.LineStart(last) + lines.Line(last).GetLength();
  return true;
}

}  // namespace layoutEditor
