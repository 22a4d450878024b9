// census-scale as a user runs it: every number divided by the total, the
// silent end at a non-numeric item, and the reports on its files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/tables/failure_checks.h"

namespace {

ToolRun Scale(const std::string& input) {
  return RunTool("census-scale", {"in.txt", "out.txt"}, {{"in.txt", input}});
}

TEST(CensusScale, DividesByTheTotal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1\n2\n3\n4\n", "0.1\n0.2\n0.3\n0.4\n"},
      {"1 2", "0.333333\n0.666667\n"},
      {"1\t2\r\n3\r\n4\r\n", "0.1\n0.2\n0.3\n0.4\n"},
      {"\n\n1\n\n3", "0.25\n0.75\n"},
      {"0 0 0\n", "0\n0\n0\n"},           // the total is zero: written unchanged
      {"5 -5\n", "5\n-5\n"},
      {"-1 -3\n", "0.25\n0.75\n"},        // a negative total flips the signs back
      {"1 -3\n", "-0.5\n1.5\n"},
      {"1e-3 2e6\n", "5e-10\n1\n"},
      {"1 2 x 7\n", "0.333333\n0.666667\n"},  // the input ends at the word
      {"1 2 12abc 7\n", "0.0666667\n0.133333\n0.8\n"},
      {"", ""},
      {" \n\t\n", ""},
  };
  for (const auto& [input, output] : cases) {
    SCOPED_TRACE("input \"" + input + "\"");
    ToolRun run = Scale(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    ASSERT_TRUE(run.HasFile("out.txt"));
    EXPECT_EQ(run.files["out.txt"], output);
  }
}

TEST(CensusScale, CountTableIsReadAsAllItsNumbers) {
  // Row numbers and tallies alike enter the total: 1..42 add up to 903 and
  // the tallies (all 2) to 84, so the total is 987.
  std::string table;
  for (int row = 1; row <= 42; ++row) table += std::to_string(row) + "\t2\n";
  ToolRun run = Scale(table);
  EXPECT_EQ(run.status, 0);
  std::string expected;
  for (int row = 1; row <= 42; ++row) {
    std::ostringstream line;
    line << row / 987.0 << '\n' << 2 / 987.0 << '\n';
    expected += line.str();
  }
  EXPECT_EQ(run.files["out.txt"], expected);
}

// Counts of one to twelve digits between every kind of space character, so
// that they start and end at every place of the 64-byte blocks the counts
// are read in, and one count of 70 digits, which spans a whole block: each
// is read whole, and the total is the sum in order.
TEST(CensusScale, CountsOfEveryLengthAcrossBlocks) {
  const char* spaces[] = {"\n", " ", "\t", "\r\n", "\v", "\f", "  "};
  std::vector<std::string> counts;
  std::string text;
  for (int i = 0; i < 600; ++i) {
    std::string count = std::to_string(1 + i % 9) + std::string(i % 12, static_cast<char>('0' + i % 10));
    if (i == 300) count = std::string(70, '7');
    counts.push_back(count);
    text += count + spaces[i % 7];
  }
  double total = 0;
  for (const std::string& count : counts) total += std::stod(count);
  std::string expected;
  for (const std::string& count : counts) {
    std::ostringstream line;
    line << std::stod(count) / total << '\n';
    expected += line.str();
  }
  ToolRun run = Scale(text);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.files["out.txt"], expected);
}

TEST(CensusScale, UsageAndMissingInput) {
  ExpectUsageAndMissingInput("census-scale", " [input-file] [output-file]", {"absent.txt", "out.txt"},
                             "Error: File absent.txt not found\n");
}

TEST(CensusScale, OutputFailuresAreReported) {
  ExpectOutputFailuresReported("census-scale", {"in.txt"}, "1\n");
}

TEST(CensusScale, UnreadableInputIsReported) {
  ExpectUnreadableInputReported("census-scale", {"out.txt"});
}

TEST(CensusScale, NumbersBeyondRangeAreReported) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1 1e999 2\n", "Error: number 2 of in.txt is out of range\n"},
      {"-1e999", "Error: number 1 of in.txt is out of range\n"},
      {"1e308 1e308 1\n", "Error: the numbers of in.txt add up beyond the range of a double\n"},
  };
  for (const auto& [input, message] : cases) {
    SCOPED_TRACE("input \"" + input + "\"");
    ToolRun run = Scale(input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, message);
    EXPECT_FALSE(run.HasFile("out.txt"));
  }
  // The largest double itself is an ordinary number.
  ToolRun largest = Scale("1.7976931348623157e308\n");
  EXPECT_EQ(largest.status, 0);
  EXPECT_EQ(largest.files["out.txt"], "1\n");
}

}  // namespace
