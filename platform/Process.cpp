// Child processes over posix_spawn, with non-blocking pipes served by poll.
#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <thread>

extern char** environ;

namespace platform {

namespace {

constexpr size_t kReadBlock = 16384;

void CloseFd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

// A descriptor number of at least 3, so that handing it to the child as one of
// its standard streams never collides with the stream it replaces.
int AboveStandardStreams(int fd) {
  if (fd < 0 || fd > 2) return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

// A pipe whose both ends close on exec; the parent's end is non-blocking.
bool MakePipe(int ends[2], bool parentReads) {
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  ends[0] = AboveStandardStreams(ends[0]);
  ends[1] = AboveStandardStreams(ends[1]);
  if (ends[0] < 0 || ends[1] < 0) {
    CloseFd(ends[0]);
    CloseFd(ends[1]);
    return false;
  }
  int parentEnd = parentReads ? ends[0] : ends[1];
  fcntl(parentEnd, F_SETFL, fcntl(parentEnd, F_GETFL) | O_NONBLOCK);
  return true;
}

std::vector<std::string> BuildEnvironment(const SpawnOptions& options) {
  std::set<std::string> replaced(options.removeFromEnvironment.begin(), options.removeFromEnvironment.end());
  for (const auto& [name, value] : options.environment) replaced.insert(name);
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string entry(*e);
    if (!replaced.count(entry.substr(0, entry.find('=')))) env.push_back(std::move(entry));
  }
  for (const auto& [name, value] : options.environment) env.push_back(name + "=" + value);
  return env;
}

}  // namespace

long long MonotonicMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

Process::Process() = default;

Process::~Process() {
  if (!m_reaped) {
    Kill();
    Reap(true);
  }
  CloseAll();
}

void Process::CloseAll() {
  CloseFd(m_input);
  CloseFd(m_output);
  CloseFd(m_error);
  m_pendingInput.clear();
}

bool Process::Start(const SpawnOptions& options) {
  if (!m_reaped) {
    m_startError = EBUSY;
    return false;
  }
  CloseAll();
  m_startError = 0;
  m_exitCode = -1;
  m_inputClosing = false;
  if (options.argv.empty() || options.argv[0].empty()) {
    m_startError = ENOENT;
    return false;
  }

  int inPipe[2] = {-1, -1};
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  bool wantOut = options.output == StreamMode::Pipe || options.errorIntoOutput;
  bool wantErr = options.error == StreamMode::Pipe && !options.errorIntoOutput;
  auto closeAllEnds = [&] {
    for (int* p : {inPipe, outPipe, errPipe}) {
      CloseFd(p[0]);
      CloseFd(p[1]);
    }
  };
  if ((options.input == StreamMode::Pipe && !MakePipe(inPipe, false)) || (wantOut && !MakePipe(outPipe, true)) ||
      (wantErr && !MakePipe(errPipe, true))) {
    m_startError = errno ? errno : EMFILE;
    closeAllEnds();
    return false;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  switch (options.input) {
    case StreamMode::Pipe:
      posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
      break;
    case StreamMode::Null:
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
      break;
    case StreamMode::Inherit:
      break;
  }
  if (wantOut) {
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  } else if (options.output == StreamMode::Null) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  if (options.errorIntoOutput) {
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 2);
  } else if (wantErr) {
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  } else if (options.error == StreamMode::Null) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // Whatever else the program has open (lock files, other children's pipes)
  // stays out of the child even where it was opened without close-on-exec.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!options.workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
  }

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that ending the child also ends what it started.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  // Signals this program ignores (SIGPIPE among them) have their default
  // action again in the child.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> env = BuildEnvironment(options);
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = options.argv;
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  int rc = args[0].find('/') == std::string::npos
               ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data())
               : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  CloseFd(inPipe[0]);
  CloseFd(outPipe[1]);
  CloseFd(errPipe[1]);
  if (rc != 0) {
    m_startError = rc;
    closeAllEnds();
    return false;
  }
  m_pid = pid;
  m_reaped = false;
  m_input = inPipe[1];
  m_output = outPipe[0];
  m_error = errPipe[0];
  return true;
}

void Process::WriteInput(std::string bytes) {
  if (m_input < 0) return;
  m_pendingInput += bytes;
}

void Process::CloseInput() {
  m_inputClosing = true;
  if (m_pendingInput.empty()) CloseFd(m_input);
}

void Process::WritePending() {
  if (m_input < 0) return;
  // A child that stops reading must not end this program with SIGPIPE: block
  // the signal for the write and take back one that the write raised.
  sigset_t pipeSignal, previous, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  sigpending(&pending);
  bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  while (!m_pendingInput.empty()) {
    ssize_t n = write(m_input, m_pendingInput.data(), m_pendingInput.size());
    if (n > 0) {
      m_pendingInput.erase(0, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    // The child closed its input: what it did not take is dropped.
    if (n < 0 && errno == EPIPE && !alreadyPending) {
      timespec zero{0, 0};
      sigtimedwait(&pipeSignal, nullptr, &zero);
    }
    m_pendingInput.clear();
    m_inputClosing = true;
    break;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (m_pendingInput.empty() && m_inputClosing) CloseFd(m_input);
}

void Process::ReadFrom(int& fd, ChildStream stream, const Sink& sink) {
  char buffer[kReadBlock];
  while (fd >= 0) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (sink) sink(stream, buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    CloseFd(fd);  // end of the stream, or an error that ends it as well
  }
}

bool Process::Serve(int timeoutMs, const Sink& sink) {
  if (m_input >= 0 && m_pendingInput.empty() && m_inputClosing) CloseFd(m_input);
  pollfd fds[3];
  int count = 0;
  int outIndex = -1, errIndex = -1, inIndex = -1;
  if (m_output >= 0) {
    outIndex = count;
    fds[count++] = {m_output, POLLIN, 0};
  }
  if (m_error >= 0) {
    errIndex = count;
    fds[count++] = {m_error, POLLIN, 0};
  }
  if (m_input >= 0 && !m_pendingInput.empty()) {
    inIndex = count;
    fds[count++] = {m_input, POLLOUT, 0};
  }
  if (count == 0) return false;

  long long deadline = timeoutMs < 0 ? -1 : MonotonicMilliseconds() + timeoutMs;
  int ready;
  for (;;) {
    int wait = -1;
    if (deadline >= 0) wait = static_cast<int>(std::max<long long>(0, deadline - MonotonicMilliseconds()));
    ready = poll(fds, static_cast<nfds_t>(count), wait);
    if (ready >= 0 || errno != EINTR) break;
  }
  if (ready <= 0) return false;

  bool happened = false;
  if (inIndex >= 0 && fds[inIndex].revents) WritePending();
  if (outIndex >= 0 && fds[outIndex].revents) {
    ReadFrom(m_output, ChildStream::Output, sink);
    happened = true;
  }
  if (errIndex >= 0 && fds[errIndex].revents) {
    ReadFrom(m_error, ChildStream::Error, sink);
    happened = true;
  }
  return happened;
}

bool Process::OutputClosed() const { return m_output < 0 && m_error < 0; }

void Process::DrainAvailable(const Sink& sink) {
  ReadFrom(m_output, ChildStream::Output, sink);
  ReadFrom(m_error, ChildStream::Error, sink);
}

bool Process::Reap(bool block) {
  if (m_reaped) return true;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(m_pid, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  m_reaped = true;
  if (r < 0) {
    m_exitCode = -1;  // reaped elsewhere
  } else if (WIFEXITED(status)) {
    m_exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    m_exitCode = 128 + WTERMSIG(status);
  }
  return true;
}

bool Process::HasExited() { return m_pid < 0 || Reap(false); }

bool Process::Wait(int timeoutMs) {
  if (m_pid < 0) return true;
  if (timeoutMs < 0) return Reap(true);
  long long deadline = MonotonicMilliseconds() + timeoutMs;
  int pause = 1;
  for (;;) {
    if (Reap(false)) return true;
    long long left = deadline - MonotonicMilliseconds();
    if (left <= 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(pause, left)));
    pause = std::min(pause * 2, 10);
  }
}

bool Process::Kill() {
  if (m_pid < 0 || m_reaped) return false;
  if (kill(-m_pid, SIGKILL) != 0 && kill(m_pid, SIGKILL) != 0) return false;
  return true;
}

bool Process::Terminate(int graceMs) {
  if (m_pid < 0) return false;
  if (m_reaped) return true;
  if (kill(-m_pid, SIGTERM) != 0) kill(m_pid, SIGTERM);
  if (Wait(graceMs)) return true;
  Kill();
  return Wait(-1);
}

void Process::Detach() {
  CloseAll();
  if (m_pid < 0 || m_reaped) return;
  pid_t pid = m_pid;
  m_reaped = true;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

ProcessResult RunProcess(const SpawnOptions& options, const std::string& input, int timeoutMs) {
  ProcessResult result;
  Process child;
  if (!child.Start(options)) {
    result.startError = child.StartError();
    return result;
  }
  result.started = true;
  if (options.input == StreamMode::Pipe) {
    child.WriteInput(input);
    child.CloseInput();
  }
  auto sink = [&](ChildStream stream, const char* data, size_t size) {
    (stream == ChildStream::Output ? result.output : result.error).append(data, size);
  };
  long long deadline = timeoutMs < 0 ? -1 : MonotonicMilliseconds() + timeoutMs;
  auto left = [&]() -> int {
    if (deadline < 0) return -1;
    return static_cast<int>(std::max<long long>(0, deadline - MonotonicMilliseconds()));
  };
  // Output left behind by something the child started in the background is
  // not waited for without end: once the child has ended, a quiet half second
  // closes the run.
  constexpr int kQuietAfterExit = 500;
  while (!child.OutputClosed()) {
    if (deadline >= 0 && left() == 0) break;
    bool exited = child.HasExited();
    // While it runs, look again now and then: it may end while something it
    // started keeps the pipes open.
    int cap = exited ? kQuietAfterExit : 100;
    int wait = deadline < 0 ? cap : std::min(left(), cap);
    if (!child.Serve(wait, sink) && exited) break;
  }
  if (!child.Wait(left())) {
    child.Kill();
    child.Wait(-1);
    result.timedOut = true;
  }
  child.DrainAvailable(sink);
  result.exitCode = child.ExitCode();
  return result;
}

}  // namespace platform
