// The reader of layout descriptions: parameter lines, then blocks holding
// containers (which may nest) holding bricks, one line each.
#include <string_view>

#include "layouts/model/Layout.h"
#include "layouts/model/LayoutParameters.h"
#include "layouts/model/LayoutTokens.h"

namespace layoutBuilder {

namespace {

using Words = std::vector<CString>;

bool HasEquals(const CString& word) { return word.Find(u'=') >= 0; }
bool StartsWith(const CString& word, std::u16string_view prefix) { return word.view().starts_with(prefix); }
bool EndsWithQuote(const CString& word) { return word.GetLength() > 0 && word[word.GetLength() - 1] == u'"'; }

// The words of a line, split at any white space; a carriage return before the
// line feed is white space like any other.
Words SplitWords(std::u16string_view line) {
  Words words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && platform::IsSpaceUnit(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !platform::IsSpaceUnit(line[i])) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// The words after the keyword, with a quoted value that holds blanks joined
// back into one word; false when its closing quote is not on the line.
bool CollectSettingWords(const Words& line, Words& words) {
  for (size_t i = 1; i < line.size(); ++i) {
    CString word = line[i];
    if (word.Find(u"=\"") >= 0 && !EndsWithQuote(word)) {
      do {
        if (++i >= line.size()) return false;
        word += u' ';
        word += line[i];
      } while (!EndsWithQuote(word));
    }
    words.push_back(std::move(word));
  }
  return !words.empty();
}

// key=value; false when there is no equals sign.
bool SplitSetting(const CString& word, CString& key, CString& value) {
  const int equals = word.Find(u'=');
  if (equals < 0) return false;
  key = word.Left(equals);
  value = word.Mid(equals + 1);
  return true;
}

bool IsQuoted(const CString& value) {
  return value.GetLength() > 1 && value[0] == u'"' && value[value.GetLength() - 1] == u'"';
}
CString Unquote(const CString& value) { return value.Mid(1, value.GetLength() - 2); }

int ReadNumberAfter(const CString& word, int prefixLength) { return ReadLeadingInteger(word.Mid(prefixLength)); }

bool ReadWidth(const CString& word, int& width, bool& inPercent) {
  if (!StartsWith(word, u"width=")) return false;
  width = ReadNumberAfter(word, 6);
  inPercent = word.view().ends_with(u'%');
  return true;
}

int ContainerTypeOf(const CString& word, int version) {
  static constexpr struct {
    const char16_t* word;
    int type;
  } kTypes[] = {{u"grid", kGridContainer}, {u"menu", kMenuContainer},  {u"div", kDivContainer},
                {u"bare", kBareContainer}, {u"navbar", kNavbar},       {u"navbar_form", kNavbarForm},
                {u"row", kRow},            {u"column", kColumn},       {u"bsgrid", kBsGrid},
                {u"container", kBsContainer}};
  if (word == u"vertical") return version == 1 ? kTableVertical : kVertical;
  if (word == u"horizontal") return version == 1 ? kTableHorizontal : kHorizontal;
  for (const auto& entry : kTypes) {
    if (word == entry.word) return entry.type;
  }
  return -1;
}

class Reader {
 public:
  Reader(Layout& layout, int defaultVersion) : m_layout(layout), m_defaultVersion(defaultVersion) {}

  // False at the first line in error.
  bool ReadLine(const Words& words) {
    const CString& first = words[0];
    if (m_inBlock && first == u"endblock") {
      m_layout.blocks[m_block.name] = std::move(m_block);
      m_block = Block();
      m_inBlock = false;
      return true;
    }
    if (!m_open.empty() && first == u"endcontainer") {
      EndContainer();
      return true;
    }
    if (!m_open.empty() && (first == u"brick" || first == u"header")) return ReadBrick(words, first == u"header");
    if (m_inBlock && first == u"begincontainer") return ReadContainer(words);
    if (!m_inBlock && first == u"beginblock") return ReadBlock(words);
    if (m_inBlock || !m_open.empty()) return false;
    return ReadParameter(words);
  }

 private:
  void EndContainer() {
    Container done = std::move(m_open.back());
    m_open.pop_back();
    if (m_open.empty()) {
      m_block.containers.push_back(std::move(done));
    } else {
      m_open.back().bricks.push_back(Brick::MakeWrapper(done, m_layout.GetIWorkspace()));
    }
  }

  // The setting words of a keyword line and which of them is the name.
  static bool PrepareWords(const Words& line, Words& words, int& nameIndex) {
    if (!CollectSettingWords(line, words)) return false;
    nameIndex = FindNameIndex(words);
    return nameIndex >= 0;
  }

  bool ReadBrick(const Words& line, bool isHeader) {
    Words words;
    int nameIndex = -1;
    if (!PrepareWords(line, words, nameIndex)) return false;
    Brick brick(m_layout.GetIWorkspace());
    // From the last word to the first, so that the earlier of two words that
    // set one field wins.
    for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i) {
      const CString& word = words[static_cast<size_t>(i)];
      if (i == nameIndex) {
        brick.name = word;
      } else if (word == u"color1" || word == u"color2" || word == u"color3") {
        brick.color = word[5] - u'0';
      } else if (word == u"left") {
        brick.align = kBrickLeft;
      } else if (word == u"center") {
        brick.align = kBrickCenter;
      } else if (word == u"right") {
        brick.align = kBrickRight;
      } else if (word == u"bottomsep") {
        brick.bottomSeparator = true;
      } else {
        CString key, value;
        if (!SplitSetting(word, key, value)) return false;
        if (value.GetLength() > 0 && value[0] == u'"') {
          if (!IsQuoted(value)) return false;
          value = Unquote(value);
        }
        if (key == u"table") {
          if (value.GetLength() == 0 || value[0] != u'"') value = u"\"" + value + u"\"";
          brick.tableName = value;
        } else {
          brick.parameters[key] = value;
        }
      }
    }
    Container& container = m_open.back();
    if (container.IsVertical()) {
      brick.orientation = kOrientVertical;
    } else if (container.IsHorizontal()) {
      brick.orientation = kOrientHorizontal;
    }
    if (isHeader && m_layout.version == 1) {
      container.SetHeader(brick);
    } else {
      container.bricks.push_back(std::move(brick));
    }
    return true;
  }

  bool ReadContainer(const Words& line) {
    Words words;
    int nameIndex = -1;
    if (!PrepareWords(line, words, nameIndex)) return false;
    Container container;
    const bool nested = !m_open.empty();
    for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i) {
      const CString& word = words[static_cast<size_t>(i)];
      const int type = ContainerTypeOf(word, m_layout.version);
      if (i == nameIndex) {
        container.name = MakeUniqueName(m_layout.usedContainerNames, word, m_nameCounters[word]);
      } else if (type >= 0) {
        container.type = type;
      } else if (word == u"screenbound") {
        container.screenbound = true;
      } else if (StartsWith(word, u"style=")) {
        container.style = word.Mid(6);
      } else if (nested && StartsWith(word, u"color=")) {
        container.color = ReadNumberAfter(word, 6);
      } else if (StartsWith(word, u"columns=")) {
        container.columns = ReadNumberAfter(word, 8);
      } else if (ReadWidth(word, container.width, container.widthInPercent)) {
      } else if (StartsWith(word, u"align=")) {
        const CString rest = word.Mid(6);
        if (rest == u"center") {
          container.align = kAlignCenter;
        } else if (rest == u"right") {
          container.align = kAlignRight;
        } else if (rest == u"left") {
          container.align = kAlignLeft;
        }
      } else {
        CString key, value;
        if (!SplitSetting(word, key, value)) return false;
        if (IsQuoted(value)) value = Unquote(value);
        container.parameters[key] = value;
      }
    }
    if (m_layout.version == 1 && container.align == kAlignNone) container.align = kAlignLeft;
    m_open.push_back(std::move(container));
    return true;
  }

  bool ReadBlock(const Words& line) {
    Words words;
    int nameIndex = -1;
    if (!PrepareWords(line, words, nameIndex)) return false;
    if (words[static_cast<size_t>(nameIndex)].FindOneOf(u"%\\/<>=:\"'") >= 0) return false;
    m_inBlock = true;
    for (int i = static_cast<int>(words.size()) - 1; i >= 0; --i) {
      const CString& word = words[static_cast<size_t>(i)];
      if (i == nameIndex) {
        m_block.name = word;
      } else if (word == u"screenbound") {
        m_block.screenbound = true;
      } else if (!ReadWidth(word, m_block.width, m_block.widthInPercent)) {
        return false;
      }
    }
    return true;
  }

  // "@name=value"; a quoted value with blanks is joined back into one word,
  // and one left open takes the first word alone.
  bool ReadParameter(const Words& words) {
    CString word = words[0];
    if (word.Find(u"=\"") >= 0 && !EndsWithQuote(word)) {
      CString joined = word;
      for (size_t i = 1; i < words.size(); ++i) {
        joined += u' ';
        joined += words[i];
        if (EndsWithQuote(joined)) {
          word = joined;
          break;
        }
      }
    }
    const int equals = word.Find(u'=');
    if (equals <= 0) return false;
    CString value = word.Mid(equals + 1);
    if (IsQuoted(value)) value = Unquote(value);
    m_layout.parameters[word.Mid(1, equals - 1)] = value;
    m_layout.version = GetIntParameter(m_layout.parameters, u"version", m_defaultVersion);
    return true;
  }

  Layout& m_layout;
  int m_defaultVersion;
  Block m_block;
  bool m_inBlock = false;
  // The containers between their begin and end lines, innermost last.
  std::vector<Container> m_open;
  // The last number each container name was given.
  std::map<CString, int> m_nameCounters;
};

}  // namespace

int FindNameIndex(const std::vector<CString>& words) {
  const int count = static_cast<int>(words.size());
  for (int i = 0; i < count; ++i) {
    if (!IsKeywordText(words[static_cast<size_t>(i)]) && !HasEquals(words[static_cast<size_t>(i)])) return i;
  }
  for (int i = 0; i + 1 < count; ++i) {
    const CString& word = words[static_cast<size_t>(i)];
    if (word == words[static_cast<size_t>(i) + 1] && !HasEquals(word)) return i;
  }
  for (int i = count - 1; i >= 0; --i) {
    if (!HasEquals(words[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

// A line is taken whole, however long: nothing is cut at a fixed length.
bool Layout::Parse(const CString& layoutName, const CString& text, bool reportErrorLine, int* errorLine,
                   int defaultVersion) {
  version = defaultVersion;
  name = layoutName;
  descriptionText = text;
  usedContainerNames.clear();

  Reader reader(*this, defaultVersion);
  const std::u16string_view all = text.view();
  int lineIndex = 0;
  for (size_t start = 0; start < all.size(); ++lineIndex) {
    size_t end = all.find(u'\n', start);
    if (end == std::u16string_view::npos) end = all.size();
    const Words words = SplitWords(all.substr(start, end - start));
    start = end + 1;
    if (words.empty()) continue;
    if (!reader.ReadLine(words)) {
      if (reportErrorLine && errorLine) *errorLine = lineIndex;
      return false;
    }
  }
  return true;
}

}  // namespace layoutBuilder
