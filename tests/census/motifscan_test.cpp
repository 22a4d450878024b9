#include <gtest/gtest.h>
#include "tests/support/run_tool.h"
TEST(Motifscan, Usage) {
  ToolRun run = RunTool("motifscan", {"a"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Usage: " + ToolPath("motifscan") + " <input graph> <output name>\n");
}
