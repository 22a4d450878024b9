// census-scale's block reader and number formatter against the results of
// the stream-based reading and writing they replaced: numbers run together,
// cut short, out of range, signs, line ends and NUL bytes; the same from a
// pipe, which cannot be read twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

using namespace std::string_literals;

// One census-scale scenario, run both from in.txt and through /dev/stdin; both runs must match it.
struct ScaleCase {
  std::string input;
  int status;
  std::string out;
  const char* file;  // the output file, nullptr when none is created
};

// Built once on first call and kept for the whole process. Traced: "1-2 3" reads 1, -2 and 3,
// total 2, giving 0.5, -1 and 1.5; "0x10 4" stops after the 0, so the total is zero and 0 is
// written unchanged.
const std::vector<ScaleCase>& Cases() {
  // ".5 5. 1.5.5" reads four numbers .5, 5., 1.5 and .5, total 7.5, so 0.5/7.5 prints as 0.0666667
  // with six significant digits; "1e 5" yields no number and an empty output file.
  static const std::vector<ScaleCase> cases = {
      {"1-2 3", 0, "", "0.5\n-1\n1.5\n"},
      {"1e 5", 0, "", ""},
      {"5 1e", 0, "", "1\n"},
      {"0x10 4", 0, "", "0\n"},
      {"1e999 1", 1, "Error: number 1 of in.txt is out of range\n", nullptr},
      {"2 -1e999", 1, "Error: number 2 of in.txt is out of range\n", nullptr},
      {"1e-400 1", 0, "", "0\n1\n"},
      {"+5 -0 +.5", 0, "", "0.909091\n-0\n0.0909091\n"},
      {".5 5. 1.5.5", 0, "", "0.0666667\n0.666667\n0.2\n0.0666667\n"},
      {"1e5.3 2E+2 3e-1", 0, "", "0.997998\n2.99399e-06\n0.001996\n2.99399e-06\n"},
      {"00012 0.000", 0, "", "1\n0\n"},
      {"5\000 6"s, 0, "", "1\n"},
      {"5 \0006"s, 0, "", "1\n"},
      {"1\r\n2\r\n\r\n", 0, "", "0.333333\n0.666667\n"},
      {"\t 3 \013 4\014 1\r", 0, "", "0.375\n0.5\n0.125\n"},
      {"nan 1", 0, "", ""},
      {"inf 1", 0, "", ""},
      {"12345678901234567 1", 0, "", "1\n8.1e-17\n"},
      {"999999999999999999999999999999 1", 0, "", "1\n1e-30\n"},
      {"-1 1", 0, "", "-1\n1\n"},
      {"1 2 abc 3", 0, "", "0.333333\n0.666667\n"},
      {"- 1", 0, "", ""},
      {"+-1 2", 0, "", ""},
      {"1e+ 2", 0, "", ""},
      {"3e-2x 5", 0, "", "1\n"},
      {"1.7976931348623157e308 1.7976931348623157e308", 1, "Error: the numbers of in.txt add up beyond the range of a double\n", nullptr},
      {"7", 0, "", "1\n"},
      {"1 1 1 1 1 1 1", 0, "", "0.142857\n0.142857\n0.142857\n0.142857\n0.142857\n0.142857\n0.142857\n"},
      {"1e-320 1e-320", 0, "", "0.5\n0.5\n"},
      {"0.1 0.2 0.3", 0, "", "0.166667\n0.333333\n0.5\n"},
      {"999999.5 0.5", 0, "", "1\n5e-07\n"},
      {"123456789 1", 0, "", "1\n8.1e-09\n"},
      {"1e300 1e-300", 0, "", "1\n0\n"},
      {"12345678 87654321 1", 0, "", "0.123457\n0.876543\n1e-08\n"},
      {"1234567a 5", 0, "", "1\n"},
      {"99999999 1", 0, "", "1\n1e-08\n"},
      {"0000000012 8", 0, "", "0.6\n0.4\n"},
  };
  return cases;
}

TEST(CensusScaleStreaming, TrickyInputsFromAFileAndFromAPipe) {
  for (const ScaleCase& c : Cases()) {
    SCOPED_TRACE("input \"" + c.input + "\"");
    ToolRun file = RunTool("census-scale", {"in.txt", "out.txt"}, {{"in.txt", c.input}});
    ToolCall call;
    // The input is read through the path /dev/stdin, which here is the standard-input file RunTool
    // writes, so no in.txt exists in the scratch directory.
    call.args = {"/dev/stdin", "out.txt"};
    call.stdinText = c.input;
    ToolRun pipe = RunTool("census-scale", call);
    for (ToolRun* run : {&file, &pipe}) {
      EXPECT_EQ(run->status, c.status);
      std::string out = run->out;
      // Error messages name the path as given, so the 10-character /dev/stdin is rewritten to
      // in.txt before both runs are compared with one expected text.
      if (run == &pipe && out.find("/dev/stdin") != std::string::npos)
        out.replace(out.find("/dev/stdin"), 10, "in.txt");
      EXPECT_EQ(out, c.out);
      // A case with nullptr must leave no out.txt, so a failing run may not create its output file
      // even in part.
      EXPECT_EQ(run->HasFile("out.txt"), c.file != nullptr);
      if (c.file != nullptr) {
        EXPECT_EQ(run->files["out.txt"], c.file);
      }
    }
  }
}

}  // namespace
