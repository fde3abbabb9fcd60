// An HTML tag of a page and its attributes: split once into an upper-case name
// and attributes that point into the page text, written back as parsed unless
// changed, and linked with the tags that end or open its element.
#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include "html/ElementArena.h"
#include "html/MapElement.h"
#include "html/TagTable.h"
#include "platform/CString.h"

class CStringBuffer;

namespace HTMLParser {

class Attribute;

// Frees an attribute code made; one parsed into a map's arena is only destroyed.
struct AttributeDeleter {
  void operator()(Attribute* attribute) const;
};
using AttributePtr = std::unique_ptr<Attribute, AttributeDeleter>;

class Attribute {
 public:
  // Ranges into the page text, or null and 0.
  Attribute(const char16_t* nameText, int nameLength, const char16_t* valueText, int valueLength, char16_t quote);
  virtual ~Attribute() = default;

  CString GetName() const { return CString(GetNameText(), GetNameLength()); }
  CString GetValue() const { return CString(GetValueText(), GetValueLength()); }
  const char16_t* GetNameText() const { return IsNameChanged() ? m_ownName.GetString() : m_name; }
  int GetNameLength() const { return IsNameChanged() ? m_ownName.GetLength() : m_nameLength; }
  const char16_t* GetValueText() const { return IsValueChanged() ? m_ownValue.GetString() : m_value; }
  int GetValueLength() const { return IsValueChanged() ? m_ownValue.GetLength() : m_valueLength; }
  std::u16string_view NameView() const;
  std::u16string_view ValueView() const;

  void SetName(const char16_t* text, int length = -1);
  void SetName(const CString& text) { SetName(text.GetString(), text.GetLength()); }
  void SetValue(const char16_t* text, int length);
  void SetValue(const CString& text) { SetValue(text.GetString(), text.GetLength()); }
  void AppendValue(const char16_t* text, int length);
  void TruncateValue(int length);
  void SetQuote(char16_t ch) { m_quote = ch; }
  char16_t GetQuote() const { return m_quote; }
  bool IsNameChanged() const { return (m_changes & 1) != 0; }
  bool IsValueChanged() const { return (m_changes & 2) != 0; }

  bool IsNamed(const char16_t* text, int length, bool caseSensitive = false) const;
  bool IsNamed(const CString& text, bool caseSensitive = false) const {
    return IsNamed(text.GetString(), text.GetLength(), caseSensitive);
  }
  bool NameStartsWith(const char16_t* text, int length, bool caseSensitive = false) const;
  bool ValueStartsWith(const char16_t* text, int length, bool caseSensitive = false) const;
  bool ValueEquals(const char16_t* text, int length, bool caseSensitive = false) const;
  bool ValueEquals(const CString& text, bool caseSensitive = false) const {
    return ValueEquals(text.GetString(), text.GetLength(), caseSensitive);
  }
  const char16_t* FindInValue(const char16_t* text, int length, bool caseSensitive = false) const;
  bool ReplaceInValue(const CString& from, const CString& to);

  // Words of the value (runs of characters that are not blank).
  bool ValueHasWord(const CString& word) const;
  bool ValueHasAnyWord(const std::set<CString>& words) const;
  bool ValueHasAnyWordOf(std::initializer_list<const char16_t*> words) const;
  bool ValueHasWordWithPrefix(const CString& prefix) const;
  CString GetValueWordWithPrefix(const CString& prefix) const;
  bool ReplaceValueWord(const CString& word, const CString& replacement);
  void AddValueWord(const CString& word);

  void WriteTo(CStringBuffer& out) const;
  virtual void WriteCanonical(CStringBuffer& out, bool isInputTag) const;

 private:
  friend struct AttributeDeleter;
  friend class Tag;
  bool m_placed = false;  // made in an arena
  int m_changes = 0;  // bit 0 name changed, bit 1 value changed
  const char16_t* m_name;
  int m_nameLength;
  CString m_ownName;
  char16_t m_quote;
  const char16_t* m_value;
  int m_valueLength;
  CString m_ownValue;
};

class Tag : public MapElement {
 public:
  // A range of the page text that begins with "<". With an arena, the
  // attributes parsed are made in it (it must outlive the tag).
  Tag(const char16_t* text, int length, ElementArena* arena = nullptr);
  ~Tag() override;

  Tag* AsTag() override { return this; }
  void WriteTo(CStringBuffer& out) const override;
  void WriteCanonical(CStringBuffer& out) const override;
  void WriteFormatted(Formatter& out) override;
  CString GetCanonicalText() const override;
  CString GetComparableText() const override;
  bool IsSelectionMarker() const override;

  // The tokenizer's TagOverlap bits for this tag in its page: a tag that would
  // be rebuilt on writing keeps its source form when the rebuilt form would
  // read otherwise in that page, so that what is written reads back the same.
  void KeepSourceUnlessRebuildReadsTheSame(int overlap);

  // What WriteTo writes ends with ">": a tag cut short by a comment does not.
  bool IsWrittenClosed() const { return NeedsRebuild() || (m_length > 0 && m_text[m_length - 1] == u'>'); }

  const CString& GetName() const { return m_name; }
  bool IsClosing() const { return m_closing; }
  const TagInfo* GetTagInfo() const { return m_info; }
  bool IsModified() const { return m_modified; }

  // Attributes.
  Attribute* FindAttribute(const CString& name, bool caseSensitive = false) const;
  Attribute* FindAttributeByPrefix(const char16_t* prefix, int length) const;
  void GetAttributeNamesByPrefix(const char16_t* prefix, int length, std::vector<CString>& names) const;
  bool GetAttributeValue(const CString& name, CString& value, bool caseSensitive = false) const;
  void SetAttribute(const CString& name, const CString& value, bool caseSensitive = false);
  // Null name or value: the attribute has none.
  Attribute* AddAttribute(const char16_t* name, const char16_t* value, char16_t quote);
  Attribute* AddAttribute(const CString& name, const CString& value, char16_t quote);
  void RemoveAttribute(const CString& name);
  void RemoveAllAttributes();
  bool HasAttributes() const { return !m_attributes.empty(); }
  int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
  Attribute* GetAttribute(int index) const;

  // Class words.
  Attribute* GetClassAttribute() const { return FindAttribute(u"class"); }
  bool HasClass(const CString& word) const;
  bool RemoveClass(const CString& word);
  void AddClass(const CString& word);

  // Pairing.
  Position GetClosingPartner() const { return Position(m_closingPartner.Get()); }
  Position GetOpeningPartner() const { return Position(m_openingPartner); }
  void SetClosingPartner(Position position);
  // 1 nothing ends it, 0 its own end tag ends it, 2 another tag ended it.
  int GetPairKind() const;
  Position GetPartnerPosition();
  Position GetEndPosition();
  Position GetClosingPosition();

  // The element the tag opens.
  Position GetLastInnerPosition();
  bool HasContent() { return !GetLastInnerPosition().IsEnd(); }
  Position GetAppendPosition();
  void GetParentContent(Position& first, Position& closer, bool wrap);
  Position GetPreviousSiblingTag();
  bool IsOnlyChildOfPreviousTag();
  void GetChildren(std::vector<Position>& children);
  Position RemoveWhole();
  void RemoveContent();
  void Unwrap(Position& next, Position& after);

 private:
  void ParseAttributes(ElementArena* arena);
  bool NeedsRebuild() const;
  void WriteRebuilt(CStringBuffer& out) const;
  void WriteCanonicalForm(CStringBuffer& out, bool forMerge) const;
  // The map's end position, reached through the element's own list.
  Position EndOfMap();

  std::vector<AttributePtr, ArenaAllocator<AttributePtr>> m_attributes;
  bool m_modified = false;
  bool m_hasClass = false;  // an attribute named "class" was parsed
  // The rebuilt form would read back as other attributes: a token that starts
  // with a quote or "=" follows the one before it with no blank between (the
  // rebuild puts one), or a quoted value does not end at its closing quote. The
  // tag keeps its source form then unless code changes it.
  bool m_unfaithfulRebuild = false;
  // Upper-casing may turn the name into other ASCII, or quotes or a "<" in it
  // read otherwise once the attributes are written back.
  bool m_oddName = false;
  CString m_name;
  bool m_closing = false;
  PartnerLink m_closingPartner;
  MapElement* m_openingPartner = nullptr;
  const TagInfo* m_info = nullptr;
};

// Word lists: a word is a maximal run of characters that are not blank.
int FindWord(std::u16string_view text, std::u16string_view word);
int FindWordStart(std::u16string_view text, std::u16string_view prefix);
bool WordListContains(const CString& list, const CString& word);
bool WordListContainsAll(const CString& list, const std::vector<CString>& words);
bool WordListContainsPrefix(const CString& list, const CString& prefix);
CString WordListGetWithPrefix(const CString& list, const CString& prefix);
bool WordListReplace(CString& list, const CString& word, const CString& replacement);
void AppendWord(CString& list, const CString& word);
std::vector<CString> SplitWords(const CString& text);
// Replaces the word's range; an empty replacement takes one adjoining blank
// along. The result tells whether the word was found.
bool ReplaceWord(CString& text, const CString& word, const CString& replacement);

}  // namespace HTMLParser
