// Finding the block, container and brick around a line of a layout
// description, and the lines of an element named that way, by looking at
// the lines' first words alone: the text being edited need not read.
//
// Every lookup works on one analysis of the text (LayoutLines), which finds
// each line's keyword and name and the container each line stands in with
// one pass, so that a caret report or a search costs time linear in the
// text however many containers it holds.
#pragma once

#include <utility>
#include <vector>

#include "layouts/editor/LayoutEditorSelection.h"
#include "platform/CString.h"

namespace layoutEditor {

class LayoutLines {
 public:
  // The lines are the text split at line feeds; a carriage return before a
  // line feed stays on its line, and the last line is what follows the last
  // line feed.
  explicit LayoutLines(const CString& text);
  explicit LayoutLines(std::vector<CString> lines);

  int Count() const { return static_cast<int>(m_lines.size()); }
  const CString& Line(int line) const { return m_lines[static_cast<size_t>(line)].text; }
  // The first word (blanks, tabs and carriage returns separate words).
  const CString& Keyword(int line) const { return m_lines[static_cast<size_t>(line)].keyword; }
  // The word the description reader would take as the line's name; empty
  // when it takes none.
  const CString& Name(int line) const { return m_lines[static_cast<size_t>(line)].name; }
  bool HasName(int line) const { return m_lines[static_cast<size_t>(line)].hasName; }
  bool IsKeyword(int line, const char16_t* keyword) const { return Keyword(line) == keyword; }
  // The line of the innermost named container open after the line (a
  // "begincontainer" line opens its own container, an "endcontainer" line
  // has closed its); -1 when none is.
  int OpenContainer(int line) const;
  // Where the line starts in the text.
  int LineStart(int line) const { return m_lines[static_cast<size_t>(line)].start; }

 private:
  struct LineInfo {
    CString text;
    CString keyword;
    CString name;
    bool hasName = false;
    int openContainer = -1;
    int start = 0;
  };
  void Analyse();

  std::vector<LineInfo> m_lines;
};

// The lookups of the layout editor, each over an analysed text.
class LayoutCaret {
 public:
  // The number after the first "@version" of the first line that gives one
  // other than 0; 2 without one.
  static int FindDescriptionVersion(const LayoutLines& lines);
  // The name of a "brick" or "header" line; empty for every other line.
  static CString GetBrickNameOfLine(const LayoutLines& lines, int line);
  // The named container the line stands in; line becomes that container's
  // "begincontainer" line, or -1 with an empty result.
  static CString FindEnclosingContainer(const LayoutLines& lines, int& line);
  // The named block the line stands in (an "endblock" line names the block
  // it ends); empty between blocks.
  static CString FindEnclosingBlock(const LayoutLines& lines, int line);
  // The identifier of the container that begins on the line.
  static CString GetContainerId(const LayoutLines& lines, int containerLine);
  // 1 + the bricks of that name between the outermost container around the
  // container line and the caret line.
  static int GetBrickOrdinal(const LayoutLines& lines, int containerLine, int caretLine, const CString& brickName);
  // The container name and its occurrence that an identifier stands for;
  // (identifier, 1) when no container gives that identifier.
  static std::pair<CString, int> ResolveContainerId(const LayoutLines& lines, const CString& identifier);
  // The lines of the block, container or brick, searched between first and
  // last; each narrows first and last to the element found.
  static bool FindBlockLines(const LayoutLines& lines, const CString& name, int& first, int& last);
  static bool FindContainerLines(const LayoutLines& lines, const CString& identifier, int& first, int& last);
  static bool FindBrickLine(const LayoutLines& lines, const CString& brickName, int ordinal, int& first, int& last);

  // The line of a position: the line breaks before it, where a carriage
  // return, a line feed, and either pair of the two count once each.
  static int CaretLine(const CString& text, int position);
  // The caret report for a selection that starts at the position.
  static LayoutEditorSelection BuildSelection(const CString& text, int selectionStart);

  // The lines an element occupies and their character range, from the start
  // of the first line to the end of the last; false when the block or the
  // container is not found or no container is named.
  struct ElementRange {
    int firstLine = 0;
    int lastLine = 0;
    int start = 0;
    int end = 0;
  };
  static bool FindElementRange(const CString& text, const LayoutEditorSelection& selection, ElementRange* range);
};

}  // namespace layoutEditor
