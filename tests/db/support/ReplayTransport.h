// A transport that answers from recorded answers, for the engines that have
// no server on this machine: every statement the reader sends is kept, and a
// statement nobody recorded an answer for is an error, so a test sees the
// exact SQL a reader produces.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/description/DBResultSet.h"
#include "db/transports/DBTransportLayer.h"

namespace db_testing {

class ReplayTransport : public DBTransportLayer {
 public:
  struct Answer {
    CString sql;          // compared with runs of white space made one blank
    DBResultSet result;   // the rows a query gets
    CString error;        // when not empty, the statement fails with it
    int errorCode = 0;
    bool once = false;    // used up by its first match
    bool used = false;
  };

  // Rows are given as text; the cell "<NULL>" stands for SQL NULL.
  Answer& AddAnswer(const CString& sql, const std::vector<CString>& names,
                    const std::vector<std::vector<CString>>& rows, const std::vector<int>& types = {});
  Answer& AddError(const CString& sql, const CString& message, int code);
  // A statement that succeeds and returns no rows.
  Answer& AddSuccess(const CString& sql);
  // A file of <replay><answer once="1"><sql>..</sql><names>..</names><types>..</types>
  // <data>..</data></answer> or <answer><sql>..</sql><error code="942">text</error></answer>.
  void LoadAnswers(const std::filesystem::path& file);

  // Everything sent, in order, as sent.
  const std::vector<CString>& Statements() const { return m_statements; }
  void ClearStatements() { m_statements.clear(); }
  // Whether any statement with this text (white space folded) was sent.
  bool WasSent(const CString& sql) const;
  // The connection string the reader connected with.
  const CString& ConnectedWith() const { return m_strConnectionString; }

  bool IsConnected() override { return m_connected; }
  void Close() override { m_connected = false; }
  void Execute(const CString& sql) override;
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override;
  bool Open(const CString& /*connectionString*/) override { return true; }
  bool AcceptsConnectionString(const CString& /*connectionString*/) override { return true; }
  void ConnectNative(const CString& /*connectionString*/) override { m_connected = true; }

  // Folds runs of white space into one blank and trims.
  static CString Fold(const CString& sql);

 private:
  const Answer& Find(const CString& sql);

  std::vector<std::unique_ptr<Answer>> m_answers;
  std::vector<CString> m_statements;
  bool m_connected = false;
};

// A reader of any engine whose transport is a replay: Connect keeps a
// transport that accepts the string, so the replay stays.
template <class Reader>
class ReplayReader : public Reader {
 public:
  ReplayReader() {
    auto transport = std::make_unique<ReplayTransport>();
    m_pReplay = transport.get();
    this->m_pTransport = std::move(transport);
  }
  ReplayTransport& Replay() { return *m_pReplay; }

 private:
  ReplayTransport* m_pReplay = nullptr;
};

}  // namespace db_testing
