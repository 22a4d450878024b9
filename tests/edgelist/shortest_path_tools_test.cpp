// mean-nearness, span-peak and span-mean: the one-number summaries of a
// shortest-path file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/support/run_tool.h"

// The three tools share one argument form, input format, usage line and error messages, so most
// tests below loop over this list.
static const char* const kTools[] = {"mean-nearness", "span-peak", "span-mean"};

// Summarise runs `tool` on a single file g.shpath holding `paths`.
static ToolRun Summarise(const std::string& tool, const std::string& paths) {
  return RunTool(tool, {"g.shpath"}, {{"g.shpath", paths}});
}

TEST(ShortestPathTools, WorkedExamples) {
  struct Case {
    const char* tool;
    const char* paths;
    const char* out;
  } cases[] = {
      // Sources 0 (sums 1 + 2) and 1 (sum 1); node 2 is only a target.
      {"mean-nearness", "[0](a) [1](b) 1\n[0](a) [2](c) 2\n[1](b) [0](a) 1\n",
       "0.666667\n"},
      // Three sources, largest distance 3: 6 / (9 - 3).
      {"span-peak", "[0](a) [1](b) 1\n[1](b) [2](c) 3\n[2](c) [0](a) 2\n",
       "1.000000\n"},
      {"span-mean", "[0](a) [1](b) 1\n[1](b) [2](c) 2\n[2](c) [0](a) 2\n",
       "1.666667\n"},
      // A source whose distances add up to 0 or less counts in n only.
      {"mean-nearness", "[0] [1] 2\n[1] [0] -1\n[1] [2] 1\n", "0.250000\n"},
      // Negative distances never raise the largest distance.
      {"span-peak", "[0] [1] -5\n[1] [0] -3\n", "0.000000\n"},
      {"span-peak", "[4] [1] 7\n", "inf\n"},
      // Every path counts, repeated ones and zero distances included.
      {"span-mean", "[0] [1] 3\n[0] [1] 3\n[1] [1] 0\n", "2.000000\n"},
      // Groups need not keep to lines.
      {"span-mean", "[0](a)\n[1](b)\n4 [1](b) [0](a)\n5\n", "4.500000\n"},
  };
  // In the worked examples: mean-nearness gives (1/3 + 1/1) / 2 = 0.666667. span-mean gives (1 + 2
  // + 2) / 3 = 1.666667. In the negative case, source 0 adds 1/2, source 1 sums to 0 and adds
  // nothing, and n = 2 gives 0.25. The repeated paths give (3 + 3 + 0) / 3 = 2. The last case
  // gives (4 + 5) / 2 = 4.5.
  for (const Case& c : cases) {
    ToolRun run = Summarise(c.tool, c.paths);
    EXPECT_EQ(run.status, 0) << c.tool << " on " << c.paths;
    EXPECT_EQ(run.out, c.out) << c.tool << " on " << c.paths;
  }
}

// 0 divided by 0 prints plain "nan", never a signed "-nan".
TEST(ShortestPathTools, NothingToAverageIsNotANumber) {
  // An empty file leaves every tool dividing 0 by 0, and each must still exit with status 0.
  for (const char* tool : kTools) {
    ToolRun run = Summarise(tool, "");
    EXPECT_EQ(run.status, 0) << tool;
    EXPECT_EQ(run.out, "nan\n") << tool;
  }
  // A lone source with distance 0 gives span-peak a zero numerator over the single-source
  // denominator 1 - 1, so it prints nan. With distance 7, as in the worked examples, it prints inf
  // instead.
  EXPECT_EQ(Summarise("span-peak", "[4] [1] 0\n").out, "nan\n");
}

TEST(ShortestPathTools, LargeSourceIndicesGiveTheSameResults) {
  const std::string small = "[0] [1] 1\n[0] [2] 2\n[1] [0] 1\n[2] [0] 4\n";
  // The sources 0, 1 and 2 are renumbered here, one of them past the signed 32-bit range, while
  // the grouping of paths stays the same. Source indices therefore act only as keys and must not
  // change any result.
  const std::string large =
      "[30000] [1] 1\n[30000] [2] 2\n[123456789] [0] 1\n[4000000000] [0] 4\n";
  for (const char* tool : kTools) {
    ToolRun expected = Summarise(tool, small);
    ToolRun run = Summarise(tool, large);
    EXPECT_EQ(run.status, 0) << tool;
    EXPECT_EQ(run.out, expected.out) << tool;
  }
}

TEST(ShortestPathTools, SpanMeanSumsBeyond32Bits) {
  // Three distances of 2147483647 add up to 6442450941, which is past 32 bits. Divided over four
  // paths this gives 1610612735.25.
  ToolRun run = Summarise("span-mean",
                          "[0] [1] 2147483647\n[1] [2] 2147483647\n"
                          "[2] [0] 2147483647\n[0] [0] 0\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "1610612735.250000\n");
}

TEST(ShortestPathTools, BadPathsAreReportedWithTheirLine) {
  struct Case {
    const char* paths;
    const char* out;
  } cases[] = {
      {"[0] [1] 1\n[1] [0]\n",
       "Error: g.shpath line 2: incomplete path \"[1] [0]\": the file ends "
       "after 2 of its 3 words\n"},
      {"[0] [1] 1\n\n[1]\n",
       "Error: g.shpath line 3: incomplete path \"[1]\": the file ends after "
       "1 of its 3 words\n"},
      {"[0] [1] 1.5\n",
       "Error: g.shpath line 1: distance \"1.5\" is not an integer\n"},
      {"[0] [1] 1\n[1] [0] 99999999999\n",
       "Error: g.shpath line 2: distance \"99999999999\" is out of the "
       "integer range\n"},
      {"[0] [1] 1\n[-3](x) [0] 1\n",
       "Error: g.shpath line 2: source \"[-3](x)\" has a negative node index\n"},
      {"[-99999999999999999999] [0] 1\n",
       "Error: g.shpath line 1: source \"[-99999999999999999999]\" has a "
       "negative node index\n"},
      {"(x) [0] 1\n",
       "Error: g.shpath line 1: source \"(x)\" has no node index in \"[...]\"\n"},
      {"]4[ [0] 1\n",
       "Error: g.shpath line 1: source \"]4[\" has no node index in \"[...]\"\n"},
      {"[99999999999999999999] [0] 1\n",
       "Error: g.shpath line 1: source \"[99999999999999999999]\" has a node "
       "index too large to hold\n"},
  };
  // Each bad input must fail all three tools with the same message. That message names the 1-based
  // line where the record starts, and blank lines are counted.
  for (const Case& c : cases)
    for (const char* tool : kTools) {
      ToolRun run = Summarise(tool, c.paths);
      EXPECT_EQ(run.status, 1) << tool << " on " << c.paths;
      EXPECT_EQ(run.out, c.out) << tool;
    }
}

TEST(ShortestPathTools, UsageAndMissingFile) {
  for (const char* tool : kTools) {
    ToolCall call;
    // The usage line echoes argv0 rather than the tool's name. A default call passes no arguments.
    call.argv0 = "./summary";
    ToolRun usage = RunTool(tool, call);
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.out, "Usage: ./summary [input.shpath]\n");

    ToolRun missing = RunTool(tool, {"none.shpath"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "File <none.shpath> not found\n");
  }
}

TEST(ShortestPathTools, UnreadableInputAndUnwritableResultAreFailures) {
  for (const char* tool : kTools) {
    // Passing a directory as input is a read error, not a missing file.
    ToolRun directory = RunTool(tool, {"."});
    EXPECT_EQ(directory.status, 1) << tool;
    EXPECT_EQ(directory.out, "Error: cannot read .: Is a directory\n");
  }
  // A result line that never reached standard output is no success.
  std::string paths = testing::TempDir() + "full_test.shpath";
  // The input is written straight to a temporary file so that the tool can be run through the
  // shell with standard output sent to /dev/full.
  FILE* file = std::fopen(paths.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("[0] [1] 1\n", file);
  std::fclose(file);
  for (const char* tool : kTools) {
    std::string command = ToolPath(tool) + " " + paths + " >/dev/full 2>/dev/null";
    int status = std::system(command.c_str());
    // Because the result line could not be written, the exit status must be 1.
    EXPECT_EQ(WEXITSTATUS(status), 1) << tool;
  }
  std::remove(paths.c_str());
}
