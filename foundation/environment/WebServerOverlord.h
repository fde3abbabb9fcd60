// Launchers of the local web servers the program runs, and the launcher of the
// embedded Node.js server.
//
// The embedded server is started as "node <application folder>" (Node.js runs
// the folder's package.json "main", or its index.js) and talks to the
// launcher through its environment and its first output line:
//   QUARNELLE_SERVER_HOST   the address to listen on: always 127.0.0.1
//   QUARNELLE_SERVER_TOKEN  a random text made for this run; the server answers
//                           only requests whose "X-Quarnelle-Token" header
//                           holds it
//   QUARNELLE_INSTALLATION_PATH  the installation folder (native form)
//   QUARNELLE_PARAM_<name>  each start parameter
// The server listens on a port the system picks (port 0) and then writes
// "QUARNELLE_SERVER_PORT=<port>" as a line on its standard output.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/CString.h"

namespace platform {
class Process;
}

class IWebServerOverlord {
 public:
  virtual ~IWebServerOverlord() = default;
  // Starts (or restarts) the server on the application folder; 0 when it
  // serves, non-zero otherwise.
  virtual int Start(const CString& strAppFolder, const CString& strInstallFolder,
                    const std::map<CString, CString>& params) = 0;
  virtual void Stop() = 0;
  // The port it serves on; 0 while it does not run.
  virtual int GetPort() const = 0;
  // False for a server that lives in the process and runs nothing from the
  // installation's folders.
  virtual bool RunsFromInstallation() const { return true; }
};

class CNodeJSOverlord : public IWebServerOverlord {
 public:
  // Results of Start besides 0.
  static constexpr int kNotStarted = 1;    // Node.js or the application folder is missing
  static constexpr int kEndedEarly = 2;    // the server ended before it reported its port
  static constexpr int kNoPortInTime = 3;  // it reported no port within the time allowed

  CNodeJSOverlord();
  ~CNodeJSOverlord() override;
  CNodeJSOverlord(const CNodeJSOverlord&) = delete;
  CNodeJSOverlord& operator=(const CNodeJSOverlord&) = delete;

  int Start(const CString& strAppFolder, const CString& strInstallFolder,
            const std::map<CString, CString>& params) override;
  // Asks the server (and what it started) to end, and ends it after a moment's grace.
  void Stop() override;

  // The port the server listens on; 0 while it does not run.
  int Port() const { return m_nPort; }
  int GetPort() const override { return m_nPort; }
  // The token its requests must carry; empty while it does not run.
  CString Token() const { return m_strToken; }
  // The server's process id; 0 while it does not run.
  int ProcessId() const;

  // How long Start waits for the port, in milliseconds.
  void SetStartTimeout(int milliseconds) { m_nStartTimeout = milliseconds; }

 private:
  void KeepReading();

  mutable std::mutex m_lock;
  std::unique_ptr<platform::Process> m_process;
  std::thread m_reader;
  std::atomic<bool> m_bStopping{false};
  int m_nPort = 0;
  CString m_strToken;
  int m_nStartTimeout = 15000;
};
