// The elements of a parsed page: the base that points into the page text, the
// text, comment, style and script kinds, and the elements code creates with a
// copy of their own text.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "html/SimpleList.h"
#include "platform/CString.h"

class CStringBuffer;

namespace HTMLParser {

class MapElement;
class Tag;
class XtTag;
class PlainText;
class Comment;
class Style;
class Script;
class Formatter;

using Position = utils::SimpleList<MapElement>::Iterator;

// Element kinds; rules register by these numbers.
enum ElementKind {
  KindTag = 1,
  KindPlainText = 2,
  KindXtTag = 3,
  KindStyle = 4,
  KindScript = 5,
  KindComment = 6,
};

// A link from one element to another. The target clears every link that names
// it when it is deleted, so a partner position never dangles.
class PartnerLink {
 public:
  PartnerLink() = default;
  PartnerLink(const PartnerLink&) = delete;
  PartnerLink& operator=(const PartnerLink&) = delete;
  ~PartnerLink() { Set(nullptr); }

  MapElement* Get() const { return m_target; }
  void Set(MapElement* target);
  // Drops the target without telling it: only while the whole map dies.
  void Forget() { m_target = nullptr; m_prev = m_next = nullptr; }

 private:
  friend class MapElement;
  MapElement* m_target = nullptr;
  PartnerLink* m_prev = nullptr;
  PartnerLink* m_next = nullptr;
};

class MapElement : public utils::SimpleListItem<MapElement> {
 public:
  // A negative length takes the text up to its terminating NUL.
  MapElement(int kind, const char16_t* text, int length);
  ~MapElement() override;

  virtual Tag* AsTag() { return nullptr; }
  virtual XtTag* AsXtTag() { return nullptr; }
  virtual PlainText* AsPlainText() { return nullptr; }
  virtual Comment* AsComment() { return nullptr; }
  virtual Style* AsStyle() { return nullptr; }
  virtual Script* AsScript() { return nullptr; }
  // What WriteTo writes.
  virtual CString GetText() const;
  // The source form: the text as parsed unless the kind rewrites it.
  virtual void WriteTo(CStringBuffer& out) const;
  virtual void WriteCanonical(CStringBuffer& out) const;
  virtual void WriteFormatted(Formatter& out);
  virtual CString GetCanonicalText() const;
  virtual CString GetComparableText() const { return GetText(); }
  virtual bool IsDynamic() const { return false; }
  virtual bool IsSelectionMarker() const { return false; }

  int GetKind() const { return m_kind; }
  const char16_t* GetTextStart() const { return m_text; }
  int GetLength() const { return m_length; }
  std::u16string_view GetSourceView() const { return {m_text, static_cast<size_t>(m_length)}; }
  Position GetPosition() { return Position(this); }

  // Every character is a space, CR, LF or tab (an empty element is blank).
  bool IsBlank() const;
  // First occurrence of the text (case-sensitive) inside the element's text.
  const char16_t* Find(const char16_t* text, int length) const;
  // The element's text equals the first GetLength characters of the argument.
  bool TextEqualsNoCase(const CString& text) const;
  // A new code-made element of the same kind made from GetText, unlinked.
  std::unique_ptr<MapElement> Clone() const;

  Position SkipBlank(bool forward, bool alsoComments);
  Position NextSignificant();
  Position PrevSignificant();
  Position FindEnclosingTag();

 protected:
  // True while the map that holds this element deletes all its elements.
  bool IsDyingWithMap() const;

  int m_kind;
  const char16_t* m_text;
  int m_length;

 private:
  friend class PartnerLink;
  PartnerLink* m_referrers = nullptr;
};

class PlainText : public MapElement {
 public:
  PlainText(const char16_t* text, int length) : MapElement(KindPlainText, text, length) {}
  PlainText* AsPlainText() override { return this; }
  CString GetText() const override;
  void WriteTo(CStringBuffer& out) const override;
  void WriteCanonical(CStringBuffer& out) const override;
  void WriteFormatted(Formatter& out) override;
  CString GetCanonicalText() const override;

  bool GetTrim() const { return m_trim; }
  void SetTrim(bool trim) { m_trim = trim; }

 private:
  bool m_trim = false;
};

class Comment : public MapElement {
 public:
  Comment(const char16_t* text, int length) : MapElement(KindComment, text, length) {}
  Comment* AsComment() override { return this; }
  void WriteCanonical(CStringBuffer& out) const override;
  void WriteFormatted(Formatter& out) override;
  bool IsSelectionMarker() const override;
  // The characters between "<!--" and "-->".
  CString GetInnerText() const;
};

class Style : public MapElement {
 public:
  Style(const char16_t* text, int length) : MapElement(KindStyle, text, length) {}
  Style* AsStyle() override { return this; }
  void WriteCanonical(CStringBuffer& out) const override;
  void WriteFormatted(Formatter& out) override;
  // The value of a CSS property of the body, "" when it has none.
  CString GetProperty(const CString& name) const;

 private:
  // Split on first use: most style bodies are never asked.
  mutable std::unique_ptr<std::map<CString, CString>> m_properties;
};

class Script : public MapElement {
 public:
  Script(const char16_t* text, int length) : MapElement(KindScript, text, length) {}
  Script* AsScript() override { return this; }
  void WriteCanonical(CStringBuffer& out) const override;
  void WriteFormatted(Formatter& out) override;
};

// Holds the copy of a code-made element's text; constructed before the element
// so that the element can point into it.
class DynamicText {
 protected:
  DynamicText(const char16_t* text, int length);
  const char16_t* CopyStart() const { return m_copy.get(); }
  int CopyLength() const { return m_length; }

 private:
  std::unique_ptr<char16_t[]> m_copy;
  int m_length;
};

// An element created by code: it owns its text and behaves like a parsed one.
template <typename T>
class Dynamic : private DynamicText, public T {
 public:
  Dynamic(const char16_t* text, int length) : DynamicText(text, length), T(CopyStart(), CopyLength()) {}
  explicit Dynamic(const CString& text) : Dynamic(text.GetString(), text.GetLength()) {}
  bool IsDynamic() const override { return true; }
};

std::unique_ptr<Tag> CreateDynamicTag(const char16_t* text, int length);
std::unique_ptr<Tag> CreateDynamicTag(const CString& text);
std::unique_ptr<PlainText> CreateDynamicPlainText(const char16_t* text, int length);
std::unique_ptr<PlainText> CreateDynamicPlainText(const CString& text);
std::unique_ptr<XtTag> CreateDynamicXtTag(const char16_t* text, int length);
std::unique_ptr<XtTag> CreateDynamicXtTag(const CString& text);
std::unique_ptr<Style> CreateDynamicStyle(const char16_t* text, int length);
std::unique_ptr<Style> CreateDynamicStyle(const CString& text);
std::unique_ptr<Script> CreateDynamicScript(const char16_t* text, int length);
std::unique_ptr<Script> CreateDynamicScript(const CString& text);
std::unique_ptr<Comment> CreateDynamicComment(const char16_t* text, int length);
std::unique_ptr<Comment> CreateDynamicComment(const CString& text);

// Blank in the parser's sense: space, CR, LF or tab.
inline bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t'; }
inline constexpr std::u16string_view kBlankChars = u" \r\n\t";

}  // namespace HTMLParser
