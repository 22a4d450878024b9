// Runs a built program in a scratch directory; see run_tool.h.
#include "tests/support/run_tool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// TOOL_DIR is a build-time macro; the path is not checked here, and a missing program shows as
// status 127 from the child.
std::string ToolPath(const std::string& program) {
  return std::string(TOOL_DIR) + "/" + program;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // When the file cannot be opened, inserting its null buffer sets failbit on text and inserts
  // nothing, so the result is empty.
  text << in.rdbuf();
  return text.str();
}

std::string ExampleFile(const std::string& name) {
  return ReadFile(std::string(EXAMPLES_DIR) + "/" + name);
}

static void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

ToolRun RunTool(const std::string& program, const ToolCall& call, int timeoutSeconds) {
  // mkdtemp replaces the six X's in place, so pattern then names the created directory.
  char pattern[] = "/tmp/run_tool.XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  fs::path dir = pattern;
  fs::path io = dir / ".io";  // captured streams live outside the scratch listing
  fs::create_directory(io);
  fs::path work = dir / "work";
  fs::create_directory(work);
  for (const auto& [name, text] : call.inputs) WriteFile(work / name, text);
  // Links are made after every input is written, so a link target must name an input; a missing
  // one makes create_hard_link throw.
  for (const auto& [link, target] : call.links) fs::create_hard_link(work / target, work / link);
  WriteFile(io / "stdin", call.stdinText);

  std::string path = ToolPath(program);
  std::vector<std::string> argStrings;
  // argv0 lets a test control argv[0], which tools echo in their usage line, as residue-profile's
  // "rp" test shows.
  argStrings.push_back(call.argv0.empty() ? path : call.argv0);
  argStrings.insert(argStrings.end(), call.args.begin(), call.args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    // In the child, 126 means the scratch directory could not be entered and 127 that execv
    // failed.
    if (chdir(work.c_str()) != 0) _exit(126);
    int in = open((io / "stdin").c_str(), O_RDONLY);
    std::string outPath = call.stdoutPath.empty() ? (io / "stdout").string() : call.stdoutPath;
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((io / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The alarm is set before execv and survives it, so the default SIGALRM action ends the tool,
    // reported as 128 + 14 = 142 below.
    alarm(timeoutSeconds);  // a hanging program is killed and shows as signal 14
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  // waitpid blocks until the child ends, so every file the tool wrote is complete before it is
  // read.
  waitpid(pid, &wstatus, 0);

  ToolRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.out = ReadFile(io / "stdout");
  run.err = ReadFile(io / "stderr");
  // Only regular files are collected; directories the tool makes are skipped, and .io never
  // appears since it lies outside work.
  for (const auto& entry : fs::directory_iterator(work))
    if (entry.is_regular_file())
      run.files[entry.path().filename().string()] = ReadFile(entry.path());
  fs::remove_all(dir);
  return run;
}

// Moves the arguments and inputs into a ToolCall with empty standard input and default argv0, and
// uses the default 120-second timeout.
ToolRun RunTool(const std::string& program, std::vector<std::string> args,
                std::map<std::string, std::string> inputs) {
  ToolCall call;
  call.args = std::move(args);
  call.inputs = std::move(inputs);
  return RunTool(program, call);
}
