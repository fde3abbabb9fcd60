// Starts one MariaDB and one PostgreSQL server for a whole test run, so that
// the test programs ctest starts by the hundred share them instead of each
// starting its own: writes their descriptions into the folder it is given,
// then "ready", and stops both servers on SIGTERM or SIGINT.
#include <signal.h>

#include <filesystem>
#include <iostream>

#include "tests/support/DatabaseServers.h"
#include "tests/support/TestSupport.h"

namespace {

// Written beside and renamed, so that a reader never sees half a file.
void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path partial = file;
  partial += ".partial";
  testing_support::WriteBytes(partial, text);
  std::filesystem::rename(partial, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <folder for the servers' descriptions>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];

  // The signals are waited for, not handled, so that the servers are stopped
  // by their owners' destructors on this thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  testing_support::MariaDbServer mariadb;
  if (!mariadb.IsRunning()) {
    std::cerr << "MariaDB: " << mariadb.Failure() << "\n";
    return 1;
  }
  testing_support::PostgresServer postgres;
  if (!postgres.IsRunning()) {
    std::cerr << "PostgreSQL: " << postgres.Failure() << "\n";
    return 1;
  }
  WriteWhole(folder / testing_support::kMariaDbFile, mariadb.AttachText());
  WriteWhole(folder / testing_support::kPostgresFile, postgres.AttachText());
  WriteWhole(folder / "ready", "");
  std::cout << "MariaDB on port " << mariadb.Port() << ", PostgreSQL on port " << postgres.Port() << std::endl;

  int received = 0;
  sigwait(&stopSignals, &received);
  return 0;
}
