// libFuzzer target over CSV reading and writing as the label editor uses them.
// Besides crashes it checks the two round trips: a text read and written back
// reads as the same rows, and rows exported to a file import as those rows
// (a field left out at the end of a row reads as the empty field it was).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "foundation/text/Csv.h"
#include "foundation/text/CsvFile.h"
#include "platform/CString.h"

namespace {

using Rows = std::vector<std::vector<CString>>;

using fuzz::Check;
using fuzz::Fail;

// Rows as GetField answers them: empty fields at the end of a row are the same
// as fields never written.
Rows RowsOf(const CCsvDocument& doc) {
  Rows rows;
  for (int i = 0; i < doc.GetRowCount(); ++i) {
    const CCsvRow* row = doc.GetRow(i);
    std::vector<CString> fields;
    for (int k = 0; k < row->GetFieldCount(); ++k) fields.push_back(row->GetField(k));
    while (!fields.empty() && fields.back().IsEmpty()) fields.pop_back();
    rows.push_back(std::move(fields));
  }
  return rows;
}

// Any text: read, written and read again gives the rows of the first reading.
void ReadWriteRead(const CString& text, const CString& separators, char16_t quote) {
  CCsvDocument doc(separators, quote);
  Check(doc.ParseText(text), "reading succeeds");
  const CString written = doc.ToText();
  CCsvDocument again(separators, quote);
  again.ParseText(written);
  Check(RowsOf(again) == RowsOf(doc), "a text read and written reads back as the same rows");
}

// Rows cut from the input at NUL (field) and U+0001 (row) exported as a file
// and imported the way the label editor imports one. Like the editor's rows,
// each starts with a key.
void ExportImport(const CString& text) {
  CCsvDocument doc(GetCsvListSeparator(), u'"');
  std::vector<CString> fields{CString(u"key")};
  std::u16string field;
  for (char16_t c : text.view()) {
    if (c == u'\0') {
      fields.emplace_back(field);
      field.clear();
    } else if (c == u'\x01') {
      fields.emplace_back(field);
      field.clear();
      doc.AddRow(fields);
      fields.assign(1, CString(u"key"));
    } else {
      field.push_back(c);
    }
  }
  fields.emplace_back(field);
  doc.AddRow(fields);

  const CStringA bytes = EncodeCsvFile(doc);
  const CString decoded = DecodeCsvFile(bytes);
  CCsvDocument imported(ChooseCsvSeparators(decoded), u'"');
  imported.ParseText(decoded);
  Check(RowsOf(imported) == RowsOf(doc), "exported rows import unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 16384) return 0;
  // The first byte picks the separators and quote of the reading; the rest is
  // the text.
  static const char16_t* const kSeparators[] = {u",", u";", u"\t", u",\t;"};
  const unsigned pick = data[0];
  const CString text = FromUtf8String(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  ReadWriteRead(text, kSeparators[pick & 3], (pick & 4) ? u'\'' : u'"');
  ExportImport(text);
  return 0;
}
