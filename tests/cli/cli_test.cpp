// --help and --version on every program, as the only argument: the usage line
// the program gives for a wrong argument count and one line of purpose, or the
// suite's name and version, on standard output with status 0. Beside other
// arguments the words are what they always were: file names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

std::vector<std::string> Programs() {
  std::istringstream names(SUITE_PROGRAMS);
  std::vector<std::string> programs;
  for (std::string name; names >> name;) programs.push_back(name);
  return programs;
}

// The arguments part of the usage a program prints when run without
// arguments: its last line without "Usage:" and the program name, which some
// programs print as ./name and some as they were run.
std::string UsageArguments(const std::string& program) {
  ToolRun run = RunTool(program, std::vector<std::string>{});
  EXPECT_EQ(run.status, 1) << program;
  std::string text = run.out.empty() ? run.err : run.out;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::istringstream line(text.substr(text.rfind('\n') + 1));
  std::string word;
  line >> word;
  if (word == "Usage:") line >> word;
  line >> std::ws;
  std::string arguments;
  std::getline(line, arguments);
  return arguments;
}

TEST(ProgramInfo, HelpGivesUsageAndPurpose) {
  for (const std::string& program : Programs()) {
    ToolRun run = RunTool(program, {"--help"});
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.err, "") << program;
    std::istringstream lines(run.out);
    std::string usage, purpose, more;
    std::getline(lines, usage);
    std::getline(lines, purpose);
    EXPECT_EQ(usage, "Usage: " + ToolPath(program) + " " + UsageArguments(program));
    EXPECT_FALSE(purpose.empty()) << program;
    EXPECT_FALSE(std::getline(lines, more)) << program << ": more than one line of purpose";
    EXPECT_EQ(run.files.size(), 0u) << program;
  }
}

TEST(ProgramInfo, VersionGivesSuiteVersion) {
  for (const std::string& program : Programs()) {
    ToolRun run = RunTool(program, {"--version"});
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.out, program + " (" SUITE_NAME ") " SUITE_VERSION "\n");
    EXPECT_EQ(run.err, "") << program;
  }
}

TEST(ProgramInfo, HelpThatCannotBeWrittenFails) {
  ToolCall call;
  call.args = {"--help"};
  call.stdoutPath = "/dev/full";
  ToolRun run = RunTool("squash", call);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Error: cannot write standard output: No space left on device\n");
}

// Among other arguments, --help and --version name files: a run on a file
// of that name is the run on the same file under a plain name.
TEST(ProgramInfo, AmongOtherArgumentsTheWordsAreFileNames) {
  const std::string graph =
      "LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 3 0 |{}|\n";
  struct Case {
    std::string program, word, input;
  } cases[] = {
      {"squash", "--help", "x\t1\nx\t2\ny\t3\n"},
      {"motifscan", "--version", graph},
  };
  for (const Case& c : cases) {
    ToolRun named = RunTool(c.program, {c.word, "out"}, {{c.word, c.input}});
    ToolRun plain = RunTool(c.program, {"in", "out"}, {{"in", c.input}});
    EXPECT_EQ(named.status, 0) << c.program;
    EXPECT_EQ(named.status, plain.status) << c.program;
    EXPECT_EQ(named.out, plain.out) << c.program;
    ASSERT_TRUE(named.HasFile("out")) << c.program;
    EXPECT_EQ(named.files["out"], plain.files["out"]) << c.program;
  }
  ToolRun missing = RunTool("squash", {"--help", "out"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "File <--help> not found\n");
}

}  // namespace
