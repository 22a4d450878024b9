// score-flip as a user runs it: pairs converted against a reference, the
// shape checks on every line, and the reports on its files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/tables/failure_checks.h"

namespace {

ToolRun Flip(const std::string& input, const std::string& reference) {
  return RunTool("score-flip", {"in.txt", reference, "out.txt"}, {{"in.txt", input}});
}

struct FlipCase {
  const char* name;
  std::string input;
  std::string reference;
  std::string output;
  int converted;
};

TEST(ScoreFlip, ConvertsEveryPair) {
  const std::vector<FlipCase> cases = {
      {"worked pair", "p1 p2 0.25\n", "1", "p1\tp2\t0.75\n", 1},
      {"six significant digits", "a b 0.9\nc d 1\n", "1", "a\tb\t0.1\nc\td\t0\n", 2},
      {"tiny similarity", "a b 0.0000001\n", "100", "a\tb\t100\n", 1},
      {"exponent form", "a b 0\n", "1e6", "a\tb\t1e+06\n", 1},
      {"blanks and tabs around fields", "  a\tb  0.5  \n", "1", "a\tb\t0.5\n", 1},
      {"missing last line feed", "a b 0.5\nc d 0.25", "1", "a\tb\t0.5\nc\td\t0.75\n", 2},
      {"carriage returns", "a b 0.5\r\nc d 2\r\n", "1", "a\tb\t0.5\nc\td\t-1\n", 2},
      {"reference not numeric", "a b 0.5\n", "ten", "a\tb\t-0.5\n", 1},
      {"empty input", "", "1", "", 0},
  };
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(c.name);
    ToolRun run = Flip(c.input, c.reference);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.files["out.txt"], c.output);
    EXPECT_EQ(run.out, std::to_string(c.converted) +
                           " elements are converted from similarity to distance\n");
  }
}

TEST(ScoreFlip, StopsAtTheFirstInvalidLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a b c 0.5", "a b c 0.5"},  // four fields
      {"a 0.5", "a 0.5"},          // two fields
      {"", ""},                    // an empty line
      {" \t ", " \t "},            // blanks and tabs only
      {"a b score", "a b score"},  // a header word for a similarity
      {"a b \r", "a b \r"},        // a carriage return is no number
      {"a b 1e999", "a b 1e999"},  // beyond the range of a double
  };
  for (const auto& [bad, shown] : cases) {
    SCOPED_TRACE("line \"" + bad + "\"");
    ToolRun run = Flip("x y 0.5\n" + bad + "\nz w 0.5\n", "1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Error: Invalid element " + shown + "\n");
    EXPECT_EQ(run.files["out.txt"], "x\ty\t0.5\n");  // pairs before it are kept
  }
}

TEST(ScoreFlip, EmptyLastLineIsInvalid) {
  ToolRun run = Flip("x y 0.5\n\n", "1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: Invalid element \n");
}

TEST(ScoreFlip, UsageAndMissingInput) {
  ExpectUsageAndMissingInput("score-flip", " [input-file] [reference-val] [output-file]",
                             {"absent.txt", "1", "out.txt"}, "Error: File absent.txt not found\n");
}

TEST(ScoreFlip, OutputFailuresAreReported) {
  ExpectOutputFailuresReported("score-flip", {"in.txt", "1"}, "a b 1\n");
}

TEST(ScoreFlip, UnreadableInputIsReported) {
  ExpectUnreadableInputReported("score-flip", {"1", "out.txt"});
}

TEST(ScoreFlip, LostCountLineIsAFailure) {
  std::string input = testing::TempDir() + "score_flip_full.txt";
  std::string output = testing::TempDir() + "score_flip_full.out";
  FILE* file = std::fopen(input.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("a b 0.5\n", file);
  std::fclose(file);
  std::string command =
      ToolPath("score-flip") + " " + input + " 1 " + output + " >/dev/full 2>/dev/null";
  int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::remove(input.c_str());
  std::remove(output.c_str());
}

// Distances of plain decimals are written from their exact decimal difference
// when that is certain to be what "%g" makes of the double: many random
// similarities against references of all shapes, compared with printf, and
// each met twice.
TEST(ScoreFlip, DecimalDistancesAsPrintfWritesThem) {
  std::mt19937_64 random(15);
  std::string input;
  std::vector<double> similarities;
  for (int i = 0; i < 20000; ++i) {
    // Few digits at every scale, signs, halves of the last place, long tails.
    std::uint64_t digits = random() % (i % 4 == 0 ? 10000000000000000ULL : 1000000);
    int scale = static_cast<int>(random() % 12);
    std::string text = std::to_string(digits);
    if (scale > 0) {
      if (static_cast<int>(text.size()) <= scale) text.insert(0, scale + 1 - text.size(), '0');
      text.insert(text.size() - scale, ".");
    }
    if (random() % 3 == 0) text.insert(0, "-");
    if (i % 50 == 0) text += "e2";
    if (i % 70 == 0) text = "\v" + text;
    input += "a b " + text + "\n";
    similarities.push_back(std::strtod(text.c_str(), nullptr));
    // Near a large reference, where the doubles are far coarser than the
    // few digits of the difference.
    text = "1000000000." + std::to_string(random() % 1000000);
    input += "a b " + text + "\n";
    similarities.push_back(std::strtod(text.c_str(), nullptr));
  }
  // The same similarities again, whose distances are looked up once formatted.
  input += input;
  const std::vector<double> once = similarities;
  similarities.insert(similarities.end(), once.begin(), once.end());
  for (const char* reference : {"1.5", "1", "0", "-0", "100", "-2.25", "0.000123", "123456.5",
                                "999999.9", "0.1", "1e3", "1000000000.5", "12345678901234567", "0.30000000000000004"}) {
    SCOPED_TRACE(reference);
    std::string expected;
    const double value = std::strtod(reference, nullptr);
    for (double similarity : similarities) {
      char text[64];
      std::snprintf(text, sizeof text, "a\tb\t%g\n", value - similarity);
      expected += text;
    }
    ToolRun run = Flip(input, reference);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.files["out.txt"] == expected);
    if (run.files["out.txt"] != expected) {
      std::istringstream ours(run.files["out.txt"]), theirs(expected);
      std::string a, b;
      while (std::getline(ours, a) && std::getline(theirs, b))
        if (a != b) {
          ADD_FAILURE() << a << " instead of " << b;
          break;
        }
    }
  }
}

}  // namespace
