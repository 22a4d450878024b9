// squash as a user runs it: digit-string fields to log10(1 + n), everything
// else copied, and the reports on its files and on over-long lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/tables/failure_checks.h"

namespace {

// squash reads in.txt holding `input` and writes out.txt.
ToolRun Squash(const std::string& input) {
  return RunTool("squash", {"in.txt", "out.txt"}, {{"in.txt", input}});
}

// Only all-digit fields are converted: "007" becomes log10(8) = 0.903090, while "1.5" and "-2"
// stay as text. Empty lines and lines of blanks and tabs are dropped. Empty fields between tabs
// vanish. Lines ending in "\r" are copied whole. A last line without a line feed gets one.
TEST(Squash, ConvertsDigitStringFields) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"5\t0\tx\t1.5\t-2\t007\n", "0.778151\t0.000000\tx\t1.5\t-2\t0.903090\n"},
      {"9\n99\n999\n", "1.000000\n2.000000\n3.000000\n"},
      {"  7  \n", "0.903090\n"},
      {"a b\t3\n", "a b\t0.602060\n"},
      {"1\t\t2\n", "0.301030\t0.477121\n"},
      {"\t5\t6\n", "0.778151\t0.845098\n"},
      {"\n \t \nname\n\n", "name\n"},
      {" \n\t\n", ""},
      {"", ""},
      {"3\r\n4\r\n", "3\r\n4\r\n"},
      {"1\n9", "0.301030\n1.000000\n"},
      {std::string(400, '9') + "\n", "inf\n"},
  };
  for (const auto& [input, output] : cases) {
    SCOPED_TRACE("input \"" + input.substr(0, 40) + "\"");
    ToolRun run = Squash(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.files["out.txt"], output);
  }
}

TEST(Squash, LineOfFullCapacityIsKeptWhole) {
  // 9999 characters before the line feed: one field, copied whole.
  std::string field(9999, 'x');
  // The final 9999-character line has no line feed and is still written with one.
  ToolRun run = Squash("9\n" + field + "\n" + field);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.txt"], "1.000000\n" + field + "\n" + field + "\n");
}

TEST(Squash, LongerLineStopsTheRun) {
  // 9995 + 1 + 5 gives two characters past the limit.
  std::string tooLong = std::string(9995, 'x') + "\t12345";  // 10001 characters
  // The line is too long whether or not a line feed follows it. The two lines before it are
  // written, and the "9" after it never is.
  for (const std::string& ending : {std::string("\n"), std::string("")}) {
    ToolRun run = Squash("9\n99\n" + tooLong + ending + "9\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Error: line 3 of <in.txt> is longer than 9999 characters\n");
    EXPECT_EQ(run.files["out.txt"], "1.000000\n2.000000\n");
  }
}

TEST(Squash, NulCharacterStopsTheRun) {
  // The explicit length 6 keeps the NUL and the "2\n" after it, which a C string would cut off.
  ToolRun run = Squash(std::string("9\n1\0002\n", 6));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: line 2 of <in.txt> holds a NUL character\n");
}

TEST(Squash, UsageAndMissingInput) {
  // Here the missing-input message has no "Error: " prefix, unlike score-flip's.
  ExpectUsageAndMissingInput("squash", " [input-file] [output-file]", {"absent.txt", "out.txt"},
                             "File <absent.txt> not found\n");
}

TEST(Squash, OutputFailuresAreReported) {
  ExpectOutputFailuresReported("squash", {"in.txt"}, "1\n");
}

TEST(Squash, UnreadableInputIsReported) { ExpectUnreadableInputReported("squash", {"out.txt"}); }

}  // namespace
