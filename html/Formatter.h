// The state of one indented rendering of a document map: the blocks still open,
// the current depth and whether the output stands at the start of a line.
#pragma once

#include <algorithm>
#include <vector>

#include "foundation/text/StringBuffer.h"
#include "html/MapElement.h"

namespace HTMLParser {

class Formatter {
 public:
  // Indentation stops growing at this depth.
  static constexpr int kMaxIndentLevels = 100;

  explicit Formatter(int indentWidth) : m_output(1023), m_indentWidth(indentWidth < 0 ? 0 : indentWidth) {}

  struct PendingEnd {
    MapElement* element;  // the element that ends an open block
    int depth;            // the depth of that block
  };

  CStringBuffer& Output() { return m_output; }
  CString GetText() const { return CString(std::u16string(m_output.View())); }

  bool AtLineStart() const { return m_atLineStart; }
  void SetAtLineStart(bool value) { m_atLineStart = value; }
  int GetDepth() const { return m_depth; }
  void SetDepth(int depth) { m_depth = depth; }
  int GetIndentWidth() const { return m_indentWidth; }
  int GetPreDepth() const { return m_preDepth; }
  void SetPreDepth(int depth) { m_preDepth = depth; }
  bool OutsidePre() const { return m_preDepth == 0; }

  // depth x indent width blanks.
  CString GetIndent() const { return CString(u' ', std::min(m_depth, kMaxIndentLevels) * m_indentWidth); }
  void WriteIndent(int extraLevels = 0);
  void WriteLineBreak() { m_output.Append(u"\r\n", 2); }

  bool HasPendingEnds() const { return !m_pending.empty(); }
  // The newest pending end; only valid when there is one.
  const PendingEnd& FrontPendingEnd() const { return m_pending.back(); }
  bool FrontPendingEndIs(const MapElement* element) const {
    return !m_pending.empty() && m_pending.back().element == element;
  }
  void PushPendingEnd(MapElement* element, int depth) { m_pending.push_back({element, depth}); }
  void PopPendingEnd() {
    if (!m_pending.empty()) m_pending.pop_back();
  }

 private:
  std::vector<PendingEnd> m_pending;  // newest last
  bool m_atLineStart = true;
  CStringBuffer m_output;
  int m_depth = 0;
  int m_indentWidth;
  int m_preDepth = 0;
};

}  // namespace HTMLParser
