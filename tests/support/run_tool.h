// Runs a built program as a user would: in a fresh scratch directory, with
// arguments, input files and standard input, and reports what it printed, its
// exit status and every file it left in the directory.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ToolRun {
  int status = -1;  // exit status, or 128 + signal number when killed
  std::string out;  // standard output
  std::string err;  // standard error
  // Regular files in the scratch directory after the run, by name (input
  // files included, so a rewritten or emptied input shows).
  std::map<std::string, std::string> files;

  bool HasFile(const std::string& name) const { return files.count(name) != 0; }
};

struct ToolCall {
  std::vector<std::string> args;                 // argv[1..]
  std::map<std::string, std::string> inputs;     // files written before the run
  std::string stdinText;                         // fed to standard input
  std::string argv0;                             // defaults to the program path
  // Hard links made after the inputs are written: link name -> input name.
  std::map<std::string, std::string> links = {};
  // When set, standard output goes to this path (such as /dev/full) instead
  // of being captured; the run's `out` is then empty.
  std::string stdoutPath = {};
};

// Full path of a built program.
std::string ToolPath(const std::string& program);

// Runs `program` (a name in the build's program directory) in a new scratch
// directory, removed afterwards. A run is killed after `timeoutSeconds`.
ToolRun RunTool(const std::string& program, const ToolCall& call,
                int timeoutSeconds = 120);

// Shorthand for the common case.
ToolRun RunTool(const std::string& program, std::vector<std::string> args,
                std::map<std::string, std::string> inputs = {});

// Contents of a file of the bundled examples directory.
std::string ExampleFile(const std::string& name);

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
