// A transport that passes everything to a real one and counts the
// statements, for the tests and benchmarks that check how many catalogue
// statements a structure read costs on a real server.
#pragma once

#include <memory>
#include <utility>

#include "db/transports/DBTransportLayer.h"

namespace db_testing {

class CountingTransport : public DBTransportLayer {
 public:
  explicit CountingTransport(std::unique_ptr<DBTransportLayer> inner) : m_inner(std::move(inner)) {}

  bool IsConnected() override { return m_inner->IsConnected(); }
  void Close() override { m_inner->Close(); }
  void Execute(const CString& sql) override {
    ++statements;
    m_inner->Execute(sql);
  }
  void Query(const CString& sql, DBResultSet& result, int maxRows, int skip, unsigned maxBinaryBytes,
             bool blobsAsChars) override {
    ++statements;
    m_inner->Query(sql, result, maxRows, skip, maxBinaryBytes, blobsAsChars);
  }
  bool Open(const CString& connectionString) override { return m_inner->Open(connectionString); }
  bool AcceptsConnectionString(const CString& connectionString) override {
    return m_inner->AcceptsConnectionString(connectionString);
  }
  CString GetConnectionString() override { return m_inner->GetConnectionString(); }
  void ConnectNative(const CString& connectionString) override { m_inner->Connect(connectionString); }

  int statements = 0;

 private:
  std::unique_ptr<DBTransportLayer> m_inner;
};

// A reader of any engine whose statements are counted: the transport the
// connection string asks for, wrapped before the reader connects.
template <class Reader>
class CountingReader : public Reader {
 public:
  explicit CountingReader(const CString& connectionString) {
    std::unique_ptr<DBTransportLayer> inner = CreateTransport(connectionString);
    if (!inner) throw DBException(CString(u"No transport for the connection"), -1);
    auto counting = std::make_unique<CountingTransport>(std::move(inner));
    m_pCounter = counting.get();
    this->m_pTransport = std::move(counting);
    this->Connect(connectionString);
  }
  int Statements() const { return m_pCounter->statements; }
  void ResetCount() { m_pCounter->statements = 0; }

 private:
  CountingTransport* m_pCounter = nullptr;
};

}  // namespace db_testing
