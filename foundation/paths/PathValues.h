// The two path values that carry file paths through the program: a path below
// some folder and a full local or network path. Each keeps one text in a
// normal form, so that two values naming the same place by the same route are
// equal texts and join without doubled or missing separators. They compute on
// texts only and never touch the disk.
#pragma once

#include <compare>

#include "platform/CString.h"

class RelativePath {
 public:
  RelativePath() = default;
  RelativePath(const CString& text);
  RelativePath(const char16_t* text) : RelativePath(CString(text)) {}

  bool IsEmpty() const { return m_text.IsEmpty(); }
  operator const CString&() const { return m_text; }
  const CString& GetText() const { return m_text; }
  const char16_t* c_str() const { return m_text.c_str(); }

  RelativePath GetFileName() const;
  CString GetTitle() const;
  CString GetExtension() const;
  bool IsUnder(const RelativePath& base) const;

  RelativePath operator+(const RelativePath& other) const;
  RelativePath GetFolder() const;
  // The bare file name with another extension: the folder is not part of it.
  RelativePath ChangeExtension(const CString& extension) const;
  RelativePath AddNameSuffix(const CString& suffix) const;
  RelativePath AddNamePrefix(const CString& prefix) const;
  RelativePath GetTopFolder() const;
  void SetTopFolder(const RelativePath& folder);
  CString ToUrl() const;

  friend bool operator==(const RelativePath& a, const RelativePath& b) { return a.m_text == b.m_text; }
  friend std::strong_ordering operator<=>(const RelativePath& a, const RelativePath& b) {
    return a.m_text <=> b.m_text;
  }

 private:
  friend class AbsolutePath;
  struct Verbatim {};
  RelativePath(const CString& text, Verbatim) : m_text(text) {}

  CString m_text;
};

class AbsolutePath {
 public:
  AbsolutePath() = default;
  AbsolutePath(const CString& text);
  AbsolutePath(const char16_t* text) : AbsolutePath(CString(text)) {}

  bool IsEmpty() const { return m_text.IsEmpty(); }
  operator const CString&() const { return m_text; }
  const CString& GetText() const { return m_text; }
  const char16_t* c_str() const { return m_text.c_str(); }

  RelativePath GetFileName() const;
  CString GetTitle() const;
  CString GetExtension() const;
  bool IsUnder(const AbsolutePath& base) const;

  AbsolutePath operator+(const RelativePath& relative) const;
  // The part below the base; empty when this path does not lie under it.
  RelativePath MakeRelative(const AbsolutePath& base) const;
  AbsolutePath GetFolder() const;
  AbsolutePath AddNameSuffix(const CString& suffix) const;
  AbsolutePath AddNamePrefix(const CString& prefix) const;

  friend bool operator==(const AbsolutePath& a, const AbsolutePath& b) { return a.m_text == b.m_text; }
  friend std::strong_ordering operator<=>(const AbsolutePath& a, const AbsolutePath& b) {
    return a.m_text <=> b.m_text;
  }

 private:
  CString m_text;
};
