// family-prune: lines whose domain (first tab-separated field) is frequent.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

namespace {

ToolRun Prune(const std::string& table, const std::string& minFreq) {
  return RunTool("family-prune", {"in.tsv", minFreq, "out.tsv"}, {{"in.tsv", table}});
}

TEST(FamilyPrune, UsageAndMissingInput) {
  ToolRun run = RunTool("family-prune", ToolCall{{"in.tsv", "2"}, {}, "", "fp"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Usage: fp [input-file] [min-freq] [output-file]\n");
  run = RunTool("family-prune", {"none.tsv", "2", "out.tsv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "File <none.tsv> not found\n");
  EXPECT_FALSE(run.HasFile("out.tsv"));
}

TEST(FamilyPrune, KeepsLinesOfFrequentDomains) {
  struct Case {
    const char *minFreq, *table, *kept;
  } cases[] = {
      {"2", "D1\tP1\nD2\tP2\nD1\tP3\n", "D1\tP1\nD1\tP3\n"},
      {"3", "D1\tP1\nD2\tP2\nD1\tP3\n", ""},
      // Leading blanks and tabs are not part of the domain, but are copied.
      {"2", " D1\tP9\n\tD1\tP9\nD2\tx\n", " D1\tP9\n\tD1\tP9\n"},
      // A carriage return ends the line's last field, not its domain field.
      {"2", "D1\tP1\r\nD1\r\nD1\tP2\n", "D1\tP1\r\nD1\tP2\n"},
      // Blank lines share the empty domain.
      {"2", "\n \t\nX\n", "\n \t\n"},
      {"2", "\nX\tY\n", ""},
      {"2", "D\tx\nD\ty", "D\tx\nD\ty"},  // a last line without its line feed
      {"2", "d1\tx\nD1\ty\n", ""},        // letter case matters
      {"4294967295", "D\tx\nD\ty\n", ""},  // beyond int range: selects nothing
  };
  for (const Case& c : cases) {
    ToolRun run = Prune(c.table, c.minFreq);
    EXPECT_EQ(run.status, 0) << c.table;
    EXPECT_EQ(run.out, "") << c.table;
    EXPECT_EQ(run.files["out.tsv"], c.kept) << c.minFreq << " " << c.table;
  }
}

TEST(FamilyPrune, LowMinimumCopiesEverything) {
  const std::string table = "D1\tP1\nD2\tP2\n\n  \nD1\r\nlast";
  for (const char* minFreq : {"1", "0", "-1", "-40", "abc"})
    EXPECT_EQ(Prune(table, minFreq).files["out.tsv"], table) << minFreq;
}

TEST(FamilyPrune, ManyLongDomains) {
  // 3000 distinct domains of 60 characters; domain i has i % 3 + 1 lines.
  std::string table, kept;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3000; ++i) {
      if (round > i % 3) continue;
      std::string line = "PF" + std::string(50, 'x') + std::to_string(100000 + i) + "\tP" +
                         std::to_string(round) + "\n";
      table += line;
      if (i % 3 >= 1) kept += line;
    }
  }
  ToolRun run = Prune(table, "2");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.tsv"], kept);
}

TEST(FamilyPrune, LongLines) {
  // The longest line there is room for is copied whole, line feed included.
  std::string longest = std::string(24990, 'D') + "\tP1234567\n";
  ToolRun run = Prune(longest + longest, "2");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.tsv"], longest + longest);

  // One character more is reported, with or without a line feed, before any
  // output exists.
  for (const char* end : {"\n", ""}) {
    run = Prune("D\tx\n" + std::string(25000, 'D') + end, "1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Error: in.tsv: line 2 is longer than 24999 characters\n");
    EXPECT_FALSE(run.HasFile("out.tsv"));
  }
}

}  // namespace
