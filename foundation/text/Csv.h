// A small in-memory CSV document: rows of text fields read from one text and
// written back to one, with configurable separators and quote character.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

class CCsvDocument;

class CCsvRow {
 public:
  // A non-empty line is parsed into fields at once.
  CCsvRow(const CCsvDocument& document, const CString& line);

  void AddField(const CString& field) { m_fields.push_back(field); }
  int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
  // The empty text for an index outside the row.
  CString GetField(int index) const;

  // Replaces the fields by those read from one line.
  void ParseLine(const CString& line);
  // The row as one line: fields that need it quoted, joined by the first separator.
  CString FormatLine() const;

 private:
  const CCsvDocument* m_document;
  std::vector<CString> m_fields;
};

class CCsvDocument {
 public:
  // Every character of separators ends a field when reading; the first one is
  // written between fields.
  CCsvDocument(const CString& separators, char16_t quoteChar);
  // Rows point back at their document, so it stays where it was made.
  CCsvDocument(const CCsvDocument&) = delete;
  CCsvDocument& operator=(const CCsvDocument&) = delete;

  // Replaces all rows by those read from the text. Lines end at line feeds
  // outside quoted fields; carriage returns around a line are dropped. Always
  // succeeds.
  bool ParseText(const CString& text);
  // Each row's line followed by a line feed.
  CString ToText() const;

  void AddRow(const std::vector<CString>& fields);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // Null for an index outside the document.
  const CCsvRow* GetRow(int index) const;
  CCsvRow* GetRow(int index);

  // The characters that make a field be written in quotes.
  CString GetSpecialChars() const;
  const CString& GetSeparators() const { return m_separators; }
  char16_t GetQuoteChar() const { return m_quoteChar; }
  bool IsSeparator(char16_t c) const { return m_separators.Find(c) >= 0; }

 private:
  CString m_separators;
  char16_t m_quoteChar;
  std::vector<std::unique_ptr<CCsvRow>> m_rows;
};
