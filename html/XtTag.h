// Template tags inside page text: block begins and ends, variables with their
// parameters and language messages. They always print in normalized form.
#pragma once

#include <memory>
#include <vector>

#include "html/MapElement.h"
#include "platform/CString.h"

namespace HTMLParser {

enum XtKind {
  XtNone = 0,
  XtBegin = 1,
  XtEnd = 2,
  XtVariable = 3,
  XtMessage = 4,
};

// The kind of the text inside the braces; only lengths below 255 can be one.
XtKind GetKindOfText(const char16_t* text, int length);

class IXtParameter {
 public:
  virtual ~IXtParameter() = default;
  virtual CString GetText() const = 0;
};

// A parameter as it stands in the tag's text.
class XtParameter : public IXtParameter {
 public:
  XtParameter(const char16_t* text, int length) : m_text(text), m_length(length) {}
  CString GetText() const override { return CString(m_text, m_length); }

 private:
  const char16_t* m_text;
  int m_length;
};

// A parameter set by code.
class XtParameterStr : public IXtParameter {
 public:
  explicit XtParameterStr(const CString& text) : m_text(text) {}
  CString GetText() const override { return m_text; }

 private:
  CString m_text;
};

class XtTag : public MapElement {
 public:
  // From the complete text "{...}".
  XtTag(const char16_t* text, int length);
  // The parser's constructor, with the kind known.
  XtTag(XtKind kind, const char16_t* text, int length);
  ~XtTag() override;

  XtTag* AsXtTag() override { return this; }
  CString GetText() const override;
  void WriteTo(CStringBuffer& out) const override;
  void WriteCanonical(CStringBuffer& out) const override;
  void WriteFormatted(Formatter& out) override;

  XtKind GetXtKind() const { return m_xtKind; }
  const char16_t* GetName() const { return m_name; }
  int GetNameLength() const { return m_nameLength; }
  CString GetNameText() const { return CString(m_name, m_nameLength); }
  bool NameEquals(const char16_t* text, int length) const;
  bool NameStartsWith(const char16_t* text, int length) const;
  bool NameEndsWith(const char16_t* text, int length) const;

  int GetParameterCount() const { return static_cast<int>(m_parameters.size()); }
  CString GetParameter(int index) const;
  int GetParameters(std::vector<CString>& out) const;
  // The index must be an existing one; others are ignored.
  void SetParameter(int index, const CString& text);
  bool Equals(const XtTag& other) const;

  Position GetPartner() const { return Position(m_partner.Get()); }
  void SetPartner(Position position);
  Position GetEndPosition();

 private:
  void ReadNameAndParameters();

  XtKind m_xtKind;
  const char16_t* m_name = nullptr;
  PartnerLink m_partner;  // a BEGIN's END; cleared when that END is deleted
  int m_nameLength = 0;
  std::vector<std::unique_ptr<IXtParameter>> m_parameters;
};

}  // namespace HTMLParser
