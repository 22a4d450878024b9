// range-pick: names from a start position through an end position.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

namespace {

// Writes the positions text as in.pos and asks for out.names; the tool reads records of a name and
// a position and writes each name inside a range, one per line.
ToolRun Pick(const std::string& positions, const std::string& start, const std::string& end) {
  return RunTool("range-pick", {"in.pos", start, end, "out.names"}, {{"in.pos", positions}});
}

// With three arguments instead of four, the usage line is printed with status 1; a missing input
// file also gives status 1 and no output file at all.
TEST(RangePick, UsageAndMissingInput) {
  ToolRun run = RunTool("range-pick", {"in.pos", "1", "2"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Usage: ./range-pick [input-ecoli] [start-pos] [end-pos] [output-file]\n");
  run = RunTool("range-pick", {"none.pos", "1", "2", "out.names"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "File <none.pos> not found\n");
  EXPECT_FALSE(run.HasFile("out.names"));
}

TEST(RangePick, Ranges) {
  struct Case {
    // names is the expected output file; out is the expected standard output, and a non-empty out
    // also means status 1.
    const char *positions, *start, *end, *names, *out;
  } cases[] = {
      {"a 1\nb 2\nc 3\nd 4\n", "2", "3", "b\nc\n", ""},
      {"a 1\nb 2\n", "7", "2", "", ""},                       // start nowhere
      {"a 3\nb 1\nc 2\nd 4\n", "1", "3", "b\nc\nd\n", "Error\n"},  // end only before
      {"a 01\nb 1\nc 2\n", "1", "2", "b\nc\n", ""},           // compared as text
      {"a 5\nb 6\nc 5\n", "5", "5", "a\nc\n", ""},            // start equals end
      {"a 1\nb 2\nc 3\nx 9\nd 1\ne 3\nf 4\n", "1", "3", "a\nb\nc\nd\ne\n", ""},
      {"a 2\nb 2\nc 3\n", "2", "3", "a\nb\nc\n", ""},         // start inside a range
      {"", "1", "2", "", ""},
  };
  // A range left open is a failure, its names still written.
  for (const Case& c : cases) {
    // Traced on the third case: position 1 opens the range at b, c and d follow, and position 3
    // appears only before b, so the range stays open, b c d are written and "Error" is printed.
    ToolRun run = Pick(c.positions, c.start, c.end);
    EXPECT_EQ(run.status, *c.out == '\0' ? 0 : 1) << c.positions;
    EXPECT_EQ(run.files["out.names"], c.names) << c.positions;
    EXPECT_EQ(run.out, c.out) << c.positions;
  }
}

// The first record's position is the start word plus "2" and is not taken; only the exact
// 111-character word opens the range, and "end" closes it at "last".
TEST(RangePick, WordsOfAnyLengthCompareExactly) {
  std::string name(200, 'n');
  std::string start = "position-" + std::string(100, '0') + "1";
  ToolRun run = Pick("short " + start + "2\n" + name + " " + start + "\nlast end\n", start, "end");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.names"], name + "\nlast\n");
}

// Record 3 holds only a name, so the report counts records from 1 and names the node that lacks
// its position.
TEST(RangePick, RecordCutShortIsReported) {
  ToolRun run = Pick("a 1\nb 2\nc\n", "1", "9");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: in.pos: record 3 is cut short: node c has no position\n");
}

}  // namespace
