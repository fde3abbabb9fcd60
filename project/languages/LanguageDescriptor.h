// One language the program knows: its entry in the language list and the
// texts of its language file.
#pragma once

#include <map>
#include <set>

#include "platform/CString.h"

class LanguageDescriptor {
 public:
  using Texts = std::map<CString, CString>;

  LanguageDescriptor() = default;
  // A search key: id 0, that name, nothing else.
  explicit LanguageDescriptor(const CString& name) : m_name(name) {}
  // A language of the list: takes the next id and loads the language file's
  // texts from the installation's "lang" folder.
  LanguageDescriptor(const CString& name, const CString& lcid, int codepage, const CString& charset,
                     const CString& nativeName, const CString& fileName);

  int GetId() const { return m_id; }
  const CString& GetName() const { return m_name; }
  const CString& GetLCID() const { return m_lcid; }
  int GetCodepage() const { return m_codepage; }
  const CString& GetNativeName() const { return m_nativeName; }
  const CString& GetCharset() const { return m_charset; }
  const CString& GetFileName() const { return m_fileName; }
  const Texts& GetTexts() const { return m_texts; }
  CString GetDisplayName() const { return m_name; }
  const char16_t* GetNameChars() const { return m_name.GetString(); }
  CString GetText(const CString& tag) const;

  // A language is known only with a name and texts.
  bool IsValid() const { return !m_name.IsEmpty() && !m_texts.empty(); }
  bool IsEnglish() const { return m_name.Find(u"English") >= 0; }
  bool IsRightToLeft() const { return m_codepage == 1255 || m_codepage == 1256; }

  friend bool operator==(const LanguageDescriptor& a, const LanguageDescriptor& b) { return a.m_name == b.m_name; }
  friend bool operator<(const LanguageDescriptor& a, const LanguageDescriptor& b) { return a.m_name < b.m_name; }

  // The tag texts of a language file's text (UTF-8 XML); false when it does
  // not parse or has no element after its declaration.
  static bool ParseLanguageFile(std::string_view utf8, Texts& texts);

 private:
  int m_id = 0;
  CString m_name;
  CString m_lcid;
  int m_codepage = 0;
  CString m_nativeName;
  CString m_charset;
  CString m_fileName;
  Texts m_texts;
};

using LanguageSet = std::set<LanguageDescriptor>;

// The descriptor every lookup that finds nothing returns.
const LanguageDescriptor& EmptyLanguageDescriptor();
