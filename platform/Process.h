// Child processes started from an argument vector (never through a shell), with
// their standard streams connected to pipes that are served together, so that a
// child writing much on both streams never stalls, and nothing it wrote before
// it ended is lost.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Where one standard stream of the child goes.
enum class StreamMode {
  Null,     // /dev/null
  Inherit,  // the parent's own stream
  Pipe,     // a pipe to the parent
};

struct SpawnOptions {
  // The program and its arguments. A program name without a '/' is looked up on
  // PATH. Native paths and UTF-8 texts.
  std::vector<std::string> argv;
  // The child's current folder; empty: the caller's.
  std::string workingFolder;
  // Set in the child's environment on top of the caller's.
  std::map<std::string, std::string> environment;
  // Names taken out of the child's environment.
  std::vector<std::string> removeFromEnvironment;
  StreamMode input = StreamMode::Null;
  StreamMode output = StreamMode::Pipe;
  StreamMode error = StreamMode::Pipe;
  // Standard error goes into the output pipe, so both arrive in the order written.
  bool errorIntoOutput = false;
};

enum class ChildStream { Output, Error };

// One child process. The object owns it: when it goes away with the child still
// running, the child and its process group are killed and reaped.
class Process {
 public:
  using Sink = std::function<void(ChildStream stream, const char* data, size_t size)>;

  Process();
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts the child in a process group of its own. False when it cannot be
  // started; StartError() then holds the errno value (ENOENT for a program that
  // does not exist).
  bool Start(const SpawnOptions& options);
  int StartError() const { return m_startError; }
  int Id() const { return m_pid; }

  // Bytes for the child's standard input (started with StreamMode::Pipe). They
  // are written while Serve runs; the pipe is closed once they are all written
  // and CloseInput has been called.
  void WriteInput(std::string bytes);
  void CloseInput();

  // Serves the pipes: writes pending input and hands everything the child wrote
  // to the sink, waiting at most timeoutMs (-1: no limit) for something to
  // happen. Returns true when something was read or a pipe closed, false when
  // the time passed with nothing to read.
  bool Serve(int timeoutMs, const Sink& sink);
  // True once every output pipe has reached its end (or none was opened).
  bool OutputClosed() const;
  // Reads whatever the pipes hold right now, without waiting.
  void DrainAvailable(const Sink& sink);

  // Whether the child has ended; reaps it when it has.
  bool HasExited();
  // Waits for the child to end, at most timeoutMs (-1: no limit). True when it
  // ended.
  bool Wait(int timeoutMs);
  // The exit status once the child has ended: its exit code, or 128 plus the
  // signal that ended it.
  int ExitCode() const { return m_exitCode; }

  // Ends the child and everything in its process group at once (SIGKILL).
  bool Kill();
  // Asks the child's process group to end (SIGTERM), waits at most graceMs, then
  // kills what is left. True when the child has ended.
  bool Terminate(int graceMs);

  // Gives up ownership: the child runs on and a background thread reaps it.
  void Detach();

 private:
  void CloseAll();
  bool Reap(bool block);
  void ReadFrom(int& fd, ChildStream stream, const Sink& sink);
  void WritePending();

  int m_pid = -1;
  int m_startError = 0;
  bool m_reaped = true;
  int m_exitCode = -1;
  int m_input = -1;
  int m_output = -1;
  int m_error = -1;
  std::string m_pendingInput;
  bool m_inputClosing = false;
};

// The result of running a child to its end.
struct ProcessResult {
  bool started = false;
  int startError = 0;  // errno value when it did not start
  int exitCode = -1;
  bool timedOut = false;  // it was killed for running past the time limit
  std::string output;
  std::string error;
};

// Starts the child, feeds it `input` (when options.input is Pipe), collects both
// output streams until they close and the child has ended. With a time limit
// (milliseconds, -1: none) a child still running after it is killed.
ProcessResult RunProcess(const SpawnOptions& options, const std::string& input = std::string(),
                         int timeoutMs = -1);

// Milliseconds of a steady clock, for time limits.
long long MonotonicMilliseconds();

}  // namespace platform
