// mesh-mean: the mean local clustering coefficient over all nodes of a file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

static ToolRun Mesh(const std::string& stats) {
  return RunTool("mesh-mean", {"v.stats"}, {{"v.stats", stats}});
}

TEST(MeshMean, WorkedExamples) {
  struct Case {
    std::string stats;
    const char* out;
  } cases[] = {
      {"a 2 1\n", "1.000000\n"},
      {"a 3 1\n", "0.333333\n"},
      {"a 1 5\n", "0.000000\n"},  // fewer than two neighbours count as 0
      {"a 0 3\n", "0.000000\n"},
      {"a 2 1\nb 3 1\nc 1 0\n", "0.444444\n"},
      {"a -1 1\n", "1.000000\n"},  // a negative degree takes the formula
      {"a 2\n1 b\n3 1\n", "0.666667\n"},  // records need not keep to lines
      {std::string(500, 'n') + " +2 1\n", "1.000000\n"},
      // Degree and link count are doubled in floating point, never in int.
      {"a 2 2147483647\n", "2147483647.000000\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = Mesh(c.stats);
    EXPECT_EQ(run.status, 0) << c.stats;
    EXPECT_EQ(run.out, c.out) << c.stats;
  }
}

TEST(MeshMean, EmptyFileIsNotANumber) {
  ToolRun run = Mesh("\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "nan\n");  // unsigned, whatever 0 / 0 gives
}

TEST(MeshMean, BadRecordsAreReported) {
  struct Case {
    const char* stats;
    const char* out;
  } cases[] = {
      {"a 2 1\nb 3\n",
       "Error: v.stats line 2: incomplete node record \"b 3\": the file ends "
       "after 2 of its 3 words\n"},
      {"a 2 1\nb\n",
       "Error: v.stats line 2: incomplete node record \"b\": the file ends "
       "after 1 of its 3 words\n"},
      {"a two 1\n", "Error: v.stats line 1: degree \"two\" is not an integer\n"},
      {"a 2 1e0\n",
       "Error: v.stats line 1: link count \"1e0\" is not an integer\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = Mesh(c.stats);
    EXPECT_EQ(run.status, 1) << c.stats;
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(MeshMean, UsageAndMissingFile) {
  ToolRun usage = RunTool("mesh-mean", {"a", "b"});
  EXPECT_EQ(usage.status, 1);
  EXPECT_EQ(usage.out, "Usage: ./mesh-mean [input-vertexstats]\n");

  ToolRun missing = RunTool("mesh-mean", {"none.stats"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "File <none.stats> not found\n");
}
