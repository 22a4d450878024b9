// squash's block reader and number formatter against the results of the
// character-at-a-time reading and printf writing they replaced: spacing, line
// ends, CR, signs, number limits, NUL bytes and the line capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

using namespace std::string_literals;

// One run's expectation: the exit status, what squash prints, and the whole text of out.txt, which
// is empty when the run stops before any line is written.
struct SquashCase {
  std::string input;
  int status;
  std::string out;
  std::string file;
};

// A line of 9999 characters is kept, and one more character is an error. Worked: "22" becomes
// log10(23) = 1.361728 and "00" becomes 0.000000. Signed or decimal fields are copied as they are.
// "2\t3\r" converts only "2", because "3\r" is not all digits. "1\r2\r" is a single line, copied
// with a line feed added. Twenty nines give 20.000000 and 400 nines give inf.
TEST(SquashStreaming, TrickyInputsGiveTheCharacterReadersResults) {
  const std::string x9999(9999, 'x');
  const std::vector<SquashCase> cases = {
      {"", 0, "", ""},
      {"\n\n", 0, "", ""},
      {"name\t1\t22\t333\n", 0, "", "name\t0.301030\t1.361728\t2.523746\n"},
      {"  a\t\t\t5 \t 6\t\n", 0, "", "a\t5 \t 6\n"},
      {"x\t0\t00\t007\n", 0, "", "x\t0.000000\t0.000000\t0.903090\n"},
      {"x\t+1\t-1\t1.5\t1e3\n", 0, "", "x\t+1\t-1\t1.5\t1e3\n"},
      {"a\r\n1\r\n2\t3\r\n", 0, "", "a\r\n1\r\n0.477121\t3\r\n"},
      {"1\r2\r", 0, "", "1\r2\r\n"},
      {"a b\t12 \t 13\n", 0, "", "a b\t12 \t 13\n"},
      {"\t\t\n 9\n", 0, "", "1.000000\n"},
      {"no line end\t42", 0, "", "no line end\t1.633468\n"},
      {"big\t99999999999999999999\t"s + std::string(400, '9') + "\n", 0, "", "big\t20.000000\tinf\n"},
      {"h\t18446744073709551616\t999999999999999\n", 0, "", "h\t19.265920\t15.000000\n"},
      {"ok\t1\nnul\t\0002\nafter\t3\n"s, 1, "Error: line 2 of <in.txt> holds a NUL character\n", "ok\t0.301030\n"},
      {"a\013b\t1\014\n", 0, "", "a\013b\t1\014\n"},
      {"\t", 0, "", ""},
      {" ", 0, "", ""},
      {"\303\251\t4\n", 0, "", "\303\251\t0.698970\n"},
      {"4294967295\t2147483648\n", 0, "", "9.632960\t9.331930\n"},
      {"abcdefghijklmnopqr\t1\t12345678\n", 0, "", "abcdefghijklmnopqr\t0.301030\t7.091515\n"},
      {std::string(61, 'n') + "\t12\n", 0, "", std::string(61, 'n') + "\t1.113943\n"},
      {std::string(62, 'n') + "\t12\n", 0, "", std::string(62, 'n') + "\t1.113943\n"},
      {std::string(64, '7') + "\n", 0, "", "63.890856\n"},
      {x9999 + "\n1\n", 0, "", x9999 + "\n0.301030\n"},
      {x9999, 0, "", x9999 + "\n"},
      {x9999 + "x\n", 1, "Error: line 1 of <in.txt> is longer than 9999 characters\n", ""},
      {"1\t2\n" + std::string(10000, 'y'), 1,
       "Error: line 2 of <in.txt> is longer than 9999 characters\n", "0.301030\t0.477121\n"},
  };
  // Each case runs squash on in.txt alone. The trace shows only the first 80 characters, because
  // some inputs hold 10000.
  for (const SquashCase& c : cases) {
    SCOPED_TRACE("input \"" + c.input.substr(0, 80) + "\"");
    ToolRun run = RunTool("squash", {"in.txt", "out.txt"}, {{"in.txt", c.input}});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.files["out.txt"], c.file);
  }
}

// 30,000 rows, about 600 kB, so that lines straddle the reader's blocks.
TEST(SquashStreaming, LinesAcrossBlocks) {
  std::string table, expected;
  for (int i = 0; i < 30000; ++i) {
    table += "g" + std::to_string(i) + "\t" + std::to_string(i % 10) + "\t" + std::to_string(i) + "\n";
    char row[64];
    // Each expected row is log10(1 + n) of both counts in "%f". i % 10 keeps the second field at 0
    // to 9, while the third grows past every block.
    std::snprintf(row, sizeof row, "g%d\t%f\t%f\n", i, std::log(1.0 + i % 10) / 2.302585092994046, std::log(1.0 + i) / 2.302585092994046);
    expected += row;
  }
  ToolRun run = RunTool("squash", {"in.txt", "out.txt"}, {{"in.txt", table + "bad\t\0\n"s}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: line 30001 of <in.txt> holds a NUL character\n");
  EXPECT_EQ(run.files["out.txt"], expected);
}

}  // namespace
