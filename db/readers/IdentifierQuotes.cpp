// Identifier quotes shared by the readers.
#include "db/readers/IdentifierQuotes.h"

CString RemoveIdentifierQuotes(const CString& name, const CString& leftQuote, const CString& rightQuote) {
  CString result(name);
  if (result.IsEmpty()) return result;
  result.Replace(leftQuote.view(), std::u16string_view());
  result.Replace(rightQuote.view(), std::u16string_view());
  return result;
}

void SplitQualifiedName(const CString& name, CString& schema, CString& table, const CString& leftQuote,
                        const CString& rightQuote) {
  CString bare = RemoveIdentifierQuotes(name, leftQuote, rightQuote);
  int dot = bare.Find(u'.');
  if (dot < 0) {
    schema.Empty();
    table = bare;
    return;
  }
  schema = bare.Left(dot);
  table = bare.Mid(dot + 1);
}
