// A parsed page: the ordered list of its elements, each pointing into the page
// text, with the operations that walk, edit and render it.
#pragma once

#include <cstdint>
#include <memory>

#include "html/ElementArena.h"
#include "html/MapElement.h"
#include "html/SelectionMarkers.h"
#include "html/Tag.h"
#include "html/XtTag.h"
#include "platform/CString.h"

class CStringBuffer;
class HtmlSelection;

namespace HTMLParser {

class Map {
 public:
  // An empty map.
  Map();
  // Parses a copy of the text, adjacent text merged, table sections paired
  // only inside a TABLE. The usual way to build a map.
  explicit Map(const CString& text);
  // Parses the caller's buffer in place; the buffer must outlive the map.
  Map(const char16_t* buffer, int length, bool pairTableSectionsAnywhere);
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;
  virtual ~Map();

  void Parse(const char16_t* buffer, int length, bool mergeText, bool pairTableSectionsAnywhere);

  // Walking and editing.
  Position Begin() { return m_elements.Begin(); }
  Position End() { return m_elements.End(); }
  bool IsEmpty() const { return m_elements.IsEmpty(); }
  // Links the element in before the position (at End: appends); the map owns it.
  Position InsertElement(Position before, std::unique_ptr<MapElement> element);
  Position EraseElement(Position position);
  Position EraseRange(Position first, Position last);
  Position CopyRange(Position before, Position first, Position last);
  Position WrapRange(const CString& openingTagText, Position first, Position last);
  Position InsertBlockTags(const CString& name, Position first, Position last);
  void CloseUnclosedTags();

  // Selection markers.
  void RemoveSelectionMarkers();
  int FindSelectionMarkers(Position first, Position last) { return HTMLParser::FindSelectionMarkers(first, last); }
  bool EnsureSelectionMarkers(Position first, Position last);
  Position EraseRangeKeepMarkers(Position first, Position last) { return HTMLParser::EraseRangeKeepMarkers(first, last); }

  // Reading.
  void WriteTo(CStringBuffer& out) const;
  CString GetText() const;
  uint32_t GetCrc() const;
  CString GetCanonicalText() const;
  CString GetFormattedText(int indentWidth);
  Position FindElementAtOffset(int offset, bool startInclusive);
  int GetSourceOffset(Position position) const;

  // Lets the rule index hear of erased elements; null stops it.
  void SetEraseObserver(utils::SimpleListObserver<MapElement>* observer) { m_elements.SetObserver(observer); }

  // The tokenizer's callback: makes the elements of one token.
  static void OnToken(const char16_t* start, int length, int kind, void* map, bool mergeText);

 protected:
  void MatchTagPairs(bool pairTableSectionsAnywhere);
  void FinishParse();

 private:
  void AddToken(const char16_t* start, int length, int kind, bool mergeText);
  void AddText(const char16_t* start, int length, bool mergeText);
  bool TryMergeText(const char16_t* start, int length);
  // Appends an element parsed into the arena.
  void AppendPlaced(MapElement* element) { m_elements.InsertPlaced(m_elements.End(), element); }
  bool IsInBuffer(const MapElement* element) const;

  CString m_source;
  const char16_t* m_buffer = nullptr;
  int m_length = 0;
  // The parsed elements and their attributes; declared before the list so that
  // it outlives every element.
  ElementArena m_arena;
  utils::SimpleList<MapElement> m_elements;
  // While parsing: the last element appended is a text run that is not blank.
  bool m_lastIsNonBlankText = false;
  // While parsing: the tokenizer's TagOverlap bits of the tag token at hand.
  int m_tagOverlap = 0;
};

// A map that parses its own copy of the text with adjacent text kept apart.
class MapWithBuffer : public Map {
 public:
  explicit MapWithBuffer(const CString& text);

 private:
  CString m_text;
};

// The selection's text with its two markers placed where they may stand:
// never inside a tag, a SCRIPT body or a STYLE body.
CString InsertSelectionMarkers(const HtmlSelection& selection);

}  // namespace HTMLParser
