// Reading and writing CSV text: line splitting that respects quoted line feeds,
// field splitting with doubled quotes, and quoting on output.
#include "foundation/text/Csv.h"

#include <string>

CCsvRow::CCsvRow(const CCsvDocument& document, const CString& line) : m_document(&document) {
  if (!line.IsEmpty()) ParseLine(line);
}

CString CCsvRow::GetField(int index) const {
  if (index < 0 || index >= GetFieldCount()) return CString();
  return m_fields[static_cast<size_t>(index)];
}

void CCsvRow::ParseLine(const CString& text) {
  m_fields.clear();
  const std::u16string_view line = text.view();
  const char16_t quote = m_document->GetQuoteChar();
  const size_t n = line.size();
  bool atFieldStart = true;
  bool inQuotes = false;
  int quoteCount = 0;
  std::u16string field;
  size_t i = 0;
  while (i < n) {
    const char16_t c = line[i];
    bool take = true;
    bool skipNext = false;
    bool opening = false;
    if (atFieldStart) {
      opening = c == quote;
      inQuotes = opening;
      if (opening) take = false;
      atFieldStart = false;
    }
    if (c == quote) ++quoteCount;
    // The opening quote never pairs with the next one: '' is an empty quoted
    // field and ''' opens a field that starts with a quote.
    if (c == quote && !opening) {
      const bool more = i + 1 < n;
      if (more && line[i + 1] == quote) {
        // A doubled quote stands for one, added below.
        skipNext = true;
        ++quoteCount;
      } else if ((!more || m_document->IsSeparator(line[i + 1])) && inQuotes && quoteCount % 2 == 0) {
        // The closing quote; the separator after it goes with it.
        atFieldStart = true;
        take = false;
        skipNext = true;
      }
    }
    if (take && !inQuotes && m_document->IsSeparator(c)) {
      atFieldStart = true;
      take = false;
    }
    if (take) field.push_back(c);
    const size_t next = i + (skipNext ? 2 : 1);
    // The field ends at a separator or with the line, also when the line ends in
    // a doubled quote.
    if (atFieldStart || next >= n) {
      m_fields.emplace_back(std::move(field));
      field.clear();
      quoteCount = 0;
    }
    i = next;
  }
}

CString CCsvRow::FormatLine() const {
  const char16_t quote = m_document->GetQuoteChar();
  const CString special = m_document->GetSpecialChars();
  const CString& separators = m_document->GetSeparators();
  const char16_t doubled[] = {quote, quote, 0};
  CString line;
  for (size_t k = 0; k < m_fields.size(); ++k) {
    if (k > 0 && !separators.IsEmpty()) line += separators[0];
    CString field = m_fields[k];
    field.Replace(std::u16string_view(doubled, 1), std::u16string_view(doubled, 2));
    // Reading drops carriage returns at the ends of a line: a field that
    // holds one is quoted so that one at its start or end stays inside.
    if (field.FindOneOf(special.view()) >= 0 || field.Find(u'\r') >= 0) {
      line += quote;
      line += field;
      line += quote;
    } else {
      line += field;
    }
  }
  return line;
}

CCsvDocument::CCsvDocument(const CString& separators, char16_t quoteChar)
    : m_separators(separators), m_quoteChar(quoteChar) {}

bool CCsvDocument::ParseText(const CString& text) {
  m_rows.clear();
  const std::u16string_view in = text.view();
  const size_t n = in.size();
  auto addLine = [&](size_t from, size_t to) {
    CString line(in.substr(from, to - from));
    line.Trim(u'\r');
    m_rows.push_back(std::make_unique<CCsvRow>(*this, line));
  };
  bool oddQuotes = false;
  size_t lineStart = 0;
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c == m_quoteChar) {
      oddQuotes = !oddQuotes;
    } else if (c == u'\n' && !oddQuotes) {
      addLine(lineStart, i);
      lineStart = i + 1;
    }
  }
  // A last line without a line feed is a row too, unless nothing but carriage
  // returns is left.
  if (in.substr(lineStart).find_first_not_of(u'\r') != std::u16string_view::npos) addLine(lineStart, n);
  return true;
}

CString CCsvDocument::ToText() const {
  CString text;
  for (const auto& row : m_rows) {
    text += row->FormatLine();
    text += u'\n';
  }
  return text;
}

void CCsvDocument::AddRow(const std::vector<CString>& fields) {
  auto row = std::make_unique<CCsvRow>(*this, CString());
  for (const auto& f : fields) row->AddField(f);
  m_rows.push_back(std::move(row));
}

const CCsvRow* CCsvDocument::GetRow(int index) const {
  if (index < 0 || index >= GetRowCount()) return nullptr;
  return m_rows[static_cast<size_t>(index)].get();
}

CCsvRow* CCsvDocument::GetRow(int index) {
  if (index < 0 || index >= GetRowCount()) return nullptr;
  return m_rows[static_cast<size_t>(index)].get();
}

CString CCsvDocument::GetSpecialChars() const {
  CString special(u" ,;\n");
  special += m_separators;
  special += m_quoteChar;
  return special;
}
