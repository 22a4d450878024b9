// The failure checks every table transform shares: its usage line, its
// report of a missing input, and its report of an output that cannot be
// created or written.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_tool.h"

// Runs `program` with `args` followed by an output path, on a one-line
// in.txt holding `input`, once into a missing directory and once into a full
// device.
inline void ExpectOutputFailuresReported(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const std::string& input) {
  for (const auto& [path, message] :
       {std::pair<std::string, std::string>{"no/such/dir/out.txt", "Error: cannot create "},
        {"/dev/full", "Error: cannot write "}}) {
    std::vector<std::string> withOutput = args;
    withOutput.push_back(path);
    ToolRun run = RunTool(program, withOutput, {{"in.txt", input}});
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_EQ(run.out.rfind(message + path + ": ", 0), 0u) << run.out;
  }
}

// An input that opens but cannot be read, a directory, is a failure with the
// path, not an empty input. `args` are the arguments after the input path.
inline void ExpectUnreadableInputReported(const std::string& program,
                                          const std::vector<std::string>& args) {
  std::vector<std::string> withInput = {"."};
  withInput.insert(withInput.end(), args.begin(), args.end());
  ToolRun run = RunTool(program, withInput);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: cannot read .: Is a directory\n");
}

// A wrong argument count prints `usage` (after the program's path); an input
// that cannot be opened prints `missingMessage` and leaves no output file.
inline void ExpectUsageAndMissingInput(const std::string& program, const std::string& usage,
                                       const std::vector<std::string>& missingArgs,
                                       const std::string& missingMessage) {
  ToolRun wrongCount = RunTool(program, {"in.txt"});
  EXPECT_EQ(wrongCount.status, 1);
  EXPECT_EQ(wrongCount.out, "Usage: " + ToolPath(program) + usage + "\n");
  EXPECT_TRUE(wrongCount.files.empty());

  ToolRun missing = RunTool(program, missingArgs);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, missingMessage);
  EXPECT_TRUE(missing.files.empty());
}
