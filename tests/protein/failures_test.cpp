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

TEST(ProteinFailures, OutputCannotBeCreated) {
  for (const Program& program : kPrograms) {
    ToolRun run = RunWithOutput(program, "in.txt", "nodir/out.txt");
    EXPECT_EQ(run.status, 1) << program.name;
    EXPECT_EQ(run.out, "Error: cannot create nodir/out.txt: No such file or directory\n")
        << program.name;
  }
}

TEST(ProteinFailures, OutputCannotBeWritten) {
  for (const Program& program : kPrograms) {
    ToolRun run = RunWithOutput(program, "in.txt", "/dev/full");
    EXPECT_EQ(run.status, 1) << program.name;
    EXPECT_EQ(run.out, "Error: cannot write /dev/full: No space left on device\n")
        << program.name;
  }
}

TEST(ProteinFailures, InputCannotBeRead) {
  for (const Program& program : kPrograms) {
    ToolRun run = RunWithOutput(program, "/", "out.txt");
    EXPECT_EQ(run.status, 1) << program.name;
    EXPECT_EQ(run.out, "Error: cannot read /: Is a directory\n") << program.name;
  }
}

}  // namespace
