// Every protein program reports an output it cannot create or write, and an
// input it cannot read, with the path and status 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

struct Program {
  const char* name;
  const char* input;
  std::vector<std::string> argsBeforeOutput;  // after the input path
};

const Program kPrograms[] = {
    {"touch-pairs", "1 2,3\n", {}},
    {"family-prune", "D\tx\n", {"1"}},
    {"range-pick", "a 1\n", {"1", "1"}},
    {"residue-profile", "ALA\n", {}},
};

ToolRun RunWithOutput(const Program& program, const std::string& input,
                      const std::string& output) {
  std::vector<std::string> args = {input};
  args.insert(args.end(), program.argsBeforeOutput.begin(), program.argsBeforeOutput.end());
  args.push_back(output);
  return RunTool(program.name, args, {{"in.txt", program.input}});
}

TEST(ProteinFailures, PathsThatCannotBeUsed) {
  struct Case {
    const char *input, *output, *message;
  } cases[] = {
      {"in.txt", "nodir/out.txt", "Error: cannot create nodir/out.txt: No such file or directory\n"},
      {"in.txt", "/dev/full", "Error: cannot write /dev/full: No space left on device\n"},
      {"/", "out.txt", "Error: cannot read /: Is a directory\n"},
  };
  for (const Program& program : kPrograms) {
    for (const Case& c : cases) {
      ToolRun run = RunWithOutput(program, c.input, c.output);
      EXPECT_EQ(run.status, 1) << program.name << " " << c.output;
      EXPECT_EQ(run.out, c.message) << program.name;
    }
  }
}

// An output larger than any block or stream buffer fails on the way; the
// run still goes on to its end and gives the reason of the failed write.
TEST(ProteinFailures, LargeOutputToAFullDevice) {
  std::string contacts, domains, positions;
  for (int i = 0; i < 300000; ++i) {
    contacts += "R" + std::to_string(i) + " R1,R2\n";
    domains += "D\tx" + std::to_string(i) + "\n";
    positions += "n" + std::to_string(i) + " 1\n";
  }
  const Program programs[] = {
      {"touch-pairs", contacts.c_str(), {}},
      {"family-prune", domains.c_str(), {"1"}},
      {"range-pick", positions.c_str(), {"1", "2"}},
  };
  for (const Program& program : programs) {
    ToolRun run = RunWithOutput(program, "in.txt", "/dev/full");
    EXPECT_EQ(run.status, 1) << program.name;
    EXPECT_EQ(run.out, "Error: cannot write /dev/full: No space left on device\n") << program.name;
  }
}

}  // namespace
