// The recorded-answer transport of the reader tests.
#include "tests/db/support/ReplayTransport.h"

#include <algorithm>

#include "platform/CString.h"
#include "project/connections/XmlChildText.h"

namespace db_testing {

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
}  // namespace

CString ReplayTransport::Fold(const CString& sql) {
  CString folded;
  bool pendingBlank = false;
  for (int i = 0; i < sql.GetLength(); ++i) {
    char16_t c = sql[i];
    if (IsBlank(c)) {
      pendingBlank = !folded.IsEmpty();
      continue;
    }
    if (pendingBlank) folded += u' ';
    pendingBlank = false;
    folded += c;
  }
  return folded;
}

ReplayTransport::Answer& ReplayTransport::AddAnswer(const CString& sql, const std::vector<CString>& names,
                                                    const std::vector<std::vector<CString>>& rows,
                                                    const std::vector<int>& types) {
  auto answer = std::make_unique<Answer>();
  answer->sql = Fold(sql);
  answer->result.names = names;
  answer->result.types = types;
  if (answer->result.types.empty()) answer->result.types.assign(names.size(), 202);  // adVarWChar
  for (const auto& row : rows) {
    DBRecord record;
    for (const CString& cell : row) record.Add(cell == u"<NULL>" ? DBField::Null() : DBField(cell));
    answer->result.AddRow(std::move(record));
  }
  m_answers.push_back(std::move(answer));
  return *m_answers.back();
}

ReplayTransport::Answer& ReplayTransport::AddError(const CString& sql, const CString& message, int code) {
  auto answer = std::make_unique<Answer>();
  answer->sql = Fold(sql);
  answer->error = message;
  answer->errorCode = code;
  m_answers.push_back(std::move(answer));
  return *m_answers.back();
}

ReplayTransport::Answer& ReplayTransport::AddSuccess(const CString& sql) { return AddAnswer(sql, {}, {}); }

void ReplayTransport::LoadAnswers(const std::filesystem::path& file) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_file(file.c_str());
  if (!parsed) throw DBException(CString(u"Unreadable replay file: ") + CString(file.u16string().c_str()), -1);
  for (pugi::xml_node node : document.child("replay").children("answer")) {
    auto answer = std::make_unique<Answer>();
    answer->sql = Fold(XmlNodeText(node.child("sql")));
    answer->once = node.attribute("once").as_bool();
    if (pugi::xml_node error = node.child("error")) {
      answer->error = XmlNodeText(error);
      answer->errorCode = error.attribute("code").as_int(-1);
    } else {
      answer->result.ReadXml(node);
    }
    m_answers.push_back(std::move(answer));
  }
}

bool ReplayTransport::WasSent(const CString& sql) const {
  CString folded = Fold(sql);
  return std::any_of(m_statements.begin(), m_statements.end(),
                     [&](const CString& sent) { return Fold(sent) == folded; });
}

const ReplayTransport::Answer& ReplayTransport::Find(const CString& sql) {
  m_statements.push_back(sql);
  CString folded = Fold(sql);
  for (auto& answer : m_answers) {
    if (answer->sql != folded || (answer->once && answer->used)) continue;
    answer->used = true;
    if (!answer->error.IsEmpty()) throw DBException(answer->error, answer->errorCode);
    return *answer;
  }
  throw DBException(CString(u"No recorded answer for: ") + sql, -1);
}

void ReplayTransport::Execute(const CString& sql) {
  if (!m_connected) throw DBException(CString(u"Not connected"), -1);
  Find(sql);
}

void ReplayTransport::Query(const CString& sql, DBResultSet& result, int maxRows, int skip,
                            unsigned /*maxBinaryBytes*/, bool /*blobsAsChars*/) {
  if (!m_connected) throw DBException(CString(u"Not connected"), -1);
  const Answer& answer = Find(sql);
  result.Clear();
  result.names = answer.result.names;
  result.types = answer.result.types;
  int taken = 0;
  for (int i = std::max(skip, 0); i < answer.result.GetRowCount(); ++i) {
    if (maxRows >= 0 && taken >= maxRows) break;
    result.AddRow(answer.result.rows[static_cast<size_t>(i)]);
    ++taken;
  }
}

}  // namespace db_testing
