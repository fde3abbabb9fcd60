// Detached program start with posix_spawnp; a thread reaps the child.
#include "platform/Launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "platform/SystemError.h"

extern char** environ;

namespace platform {

namespace {

std::mutex g_lock;
Launcher g_launcher;

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) {
    SetLastErrorFromErrno(err);
    return false;
  }
  // Nobody waits for the program, but its exit status must be collected.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool LaunchProgram(const std::vector<std::string>& argv) {
  Launcher launcher;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    launcher = g_launcher;
  }
  return launcher ? launcher(argv) : SpawnDetached(argv);
}

Launcher SetLauncher(Launcher launcher) {
  std::lock_guard<std::mutex> lock(g_lock);
  Launcher previous = std::move(g_launcher);
  g_launcher = std::move(launcher);
  return previous;
}

}  // namespace platform
