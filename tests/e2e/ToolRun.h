// Running a developer tool of the build as a user runs it from a shell, in a
// folder of the test's own, and what came of it. A tool that does not end in
// its time (ChildDeadline) is killed, and the test program ends naming it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/ChildDeadline.h"
#include "tests/tools/OutputFixture.h"

namespace vesk::test {

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
  double seconds = 0;
};

// The tool's program in the build (VESK_BINARY_DIR, else the working folder).
inline std::filesystem::path ToolProgram(const std::string& tool) {
  const char* binary = std::getenv("VESK_BINARY_DIR");
  return std::filesystem::path(binary != nullptr ? binary : ".") / "tools" / tool;
}

// `s` as one word of a shell's command line.
inline std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What the tool printed, from `.stdout` and `.stderr` in `folder`, which go.
inline void TakePrinted(const std::filesystem::path& folder, ToolRun& run) {
  run.out = FileBytes(folder / ".stdout");
  run.err = FileBytes(folder / ".stderr");
  std::filesystem::remove(folder / ".stdout");
  std::filesystem::remove(folder / ".stderr");
}

// Starts `command` in a shell, as std::system does, in a process group of its
// own (so that a tool that hangs is killed with its shell); its process id.
inline pid_t StartShell(const std::string& command) {
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  // Only calls that are safe between a fork and an exec from here on.
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::execv("/bin/sh", const_cast<char* const*>(argv));
    ::_exit(127);
  }
  return child;
}

// Runs a tool of the build with the arguments, in `folder`, after the shell
// commands of `before` (limits, say), its standard output sent by
// `redirect`: ">" or ">>" to `.stdout` in the folder (">>" adds to one
// already there), or any other redirection as written (">/dev/full", ">&-").
inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                       const std::filesystem::path& folder, const std::string& before = "",
                       const std::string& redirect = ">") {
  const std::filesystem::path program = ToolProgram(tool);
  ToolRun run;
  if (!std::filesystem::exists(program)) {
    ADD_FAILURE() << program << " is not built";
    return run;
  }
  std::string command =
      "cd " + Quoted(folder.string()) + " && " + before + " " + Quoted(program.string());
  for (const std::string& a : args) command += " " + Quoted(a);
  const std::filesystem::path out = folder / ".stdout", err = folder / ".stderr";
  const bool toFile = redirect == ">" || redirect == ">>";
  command += " " + redirect + (toFile ? Quoted(out.string()) : "") + " 2>" + Quoted(err.string());
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), args.begin(), args.end());
  const auto start = std::chrono::steady_clock::now();
  const int status = AwaitChild(StartShell(command), CommandLine(words));
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  TakePrinted(folder, run);
  return run;
}

// Starts a tool of the build with the arguments, in `folder`, without a
// shell, its standard output and error sent to `.stdout` and `.stderr`
// there; its process id, or -1.
inline pid_t StartTool(const std::string& tool, const std::vector<std::string>& args,
                       const std::filesystem::path& folder) {
  const std::string program = ToolProgram(tool).string();
  const std::string out = (folder / ".stdout").string(), err = (folder / ".stderr").string();
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Only calls that are safe between a fork and an exec from here on.
  const pid_t child = ::fork();
  if (child == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(folder.c_str()) != 0)
      ::_exit(127);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  return child;
}

// Waits for a tool started by StartTool in `folder` to end; `command` names
// it (the program and its arguments) should it not end in its time.
inline ToolRun FinishTool(pid_t tool, const std::filesystem::path& folder,
                          const std::string& command = "the tool") {
  ToolRun run;
  const int status = AwaitChild(tool, command);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  TakePrinted(folder, run);
  return run;
}

}  // namespace vesk::test
