// hub-keep: the names of the nodes whose degree reaches a minimum.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

// Keep runs hub-keep with the arguments input file, minimum, output file, in that order, and
// supplies only deg.txt holding `degrees`. The caller reads the result back from hubs.txt.
static ToolRun Keep(const std::string& degrees, const std::string& minimum) {
  return RunTool("hub-keep", {"deg.txt", minimum, "hubs.txt"},
                 {{"deg.txt", degrees}});
}

TEST(HubKeep, KeepsNamesReachingTheMinimumInInputOrder) {
  // P1 appears twice and both copies are expected, so repeated names are kept. P4 has degree 0 and
  // P5 is negative. For minimum "3", P1 (5), P3 (3) and the second P1 pass, while P2 (2), P4 (0)
  // and P5 (-2) are dropped.
  const std::string degrees = "P1 5\nP2 2\nP3 3\nP1 5\nP4 0\nP5 -2\n";
  struct Case {
    const char* minimum;
    const char* kept;
  } cases[] = {
      {"3", "P1\nP3\nP1\n"},           // equal to the minimum is kept
      {"0", "P1\nP2\nP3\nP1\nP4\n"},   // every non-negative degree
      {"-2", "P1\nP2\nP3\nP1\nP4\nP5\n"},
      {"abc", "P1\nP2\nP3\nP1\nP4\n"}, // no digits reads as 0
      {"3rd", "P1\nP3\nP1\n"},         // digits up to the first non-digit
      {"99999999999", ""},             // above every int keeps nothing
      {"-99999999999", "P1\nP2\nP3\nP1\nP4\nP5\n"},
  };
  // Every minimum must give status 0 and nothing in run.out. The kept names go to hubs.txt, one
  // per line, in input order.
  for (const Case& c : cases) {
    ToolRun run = Keep(degrees, c.minimum);
    EXPECT_EQ(run.status, 0) << c.minimum;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.files["hubs.txt"], c.kept) << c.minimum;
  }
}

TEST(HubKeep, EmptyInputAndLongNames) {
  // An empty input still creates hubs.txt, as an empty file rather than no file.
  ToolRun empty = Keep("", "1");
  EXPECT_EQ(empty.status, 0);
  ASSERT_TRUE(empty.HasFile("hubs.txt"));
  EXPECT_EQ(empty.files["hubs.txt"], "");

  std::string name(400, 'q');
  // The 400-byte name is separated from its degree by a tab, and its degree equals the minimum. It
  // must come back whole, so tabs separate words just as spaces do.
  EXPECT_EQ(Keep(name + "\t7\n", "7").files["hubs.txt"], name + "\n");
}

TEST(HubKeep, BadRecordsAreReported) {
  ToolRun lone = Keep("P1 5\nP2\n", "1");
  EXPECT_EQ(lone.status, 1);
  EXPECT_EQ(lone.out,
            "Error: deg.txt line 2: incomplete degree record \"P2\": the file "
            "ends after 1 of its 2 words\n");

  ToolRun word = Keep("P1 5\nP2 high\n", "1");
  EXPECT_EQ(word.status, 1);
  EXPECT_EQ(word.out, "Error: deg.txt line 2: degree \"high\" is not an integer\n");
}

TEST(HubKeep, UsageMissingInputAndUnwritableOutput) {
  // Two arguments instead of three give the usage line, which begins with the call's argv0, here
  // "hub-keep".
  ToolCall call{{"deg.txt", "2"}, {{"deg.txt", "P1 5\n"}}, "", "hub-keep"};
  ToolRun usage = RunTool("hub-keep", call);
  EXPECT_EQ(usage.status, 1);
  EXPECT_EQ(usage.out, "Usage: hub-keep [input-file] [min-degree] [output-file]\n");

  // When the input is missing, no output file may appear.
  ToolRun missing = RunTool("hub-keep", {"none.txt", "1", "hubs.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "File <none.txt> not found\n");
  EXPECT_FALSE(missing.HasFile("hubs.txt"));

  // "." is a directory, so reading fails. The hubs.txt left from an earlier run must keep its
  // contents, so a read failure does not empty the output.
  ToolRun directory = RunTool("hub-keep", {".", "1", "hubs.txt"},
                              {{"hubs.txt", "P1\n"}});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "Error: cannot read .: Is a directory\n");
  EXPECT_EQ(directory.files["hubs.txt"], "P1\n");  // an earlier run's output stays

  // Writing to /dev/full fails with the system's error text, and the run must then end with status
  // 1.
  ToolRun full = RunTool("hub-keep", {"deg.txt", "1", "/dev/full"},
                         {{"deg.txt", "P1 5\n"}});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "Error: cannot write /dev/full: No space left on device\n");

  // The output path names a directory that does not exist, so creating the file fails.
  ToolRun noDir = RunTool("hub-keep", {"deg.txt", "1", "no/hubs.txt"},
                          {{"deg.txt", "P1 5\n"}});
  EXPECT_EQ(noDir.status, 1);
  EXPECT_EQ(noDir.out, "Error: cannot create no/hubs.txt: No such file or directory\n");
}
