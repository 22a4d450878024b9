// The block reader under the three path summaries: tricky spacing, line
// ends, signs, number limits, records cut short and NUL bytes, each input
// with the results the summaries gave when they read a character at a time,
// and records that straddle the reader's blocks; the output left by a bad
// record in the programs that write what they read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

// The order here is the order of the entries in every expected result list below.
const char* const kSummaries[] = {"span-mean", "mean-nearness", "span-peak"};

struct Result {
  int status;
  std::string out;
};

// Runs each summary on the input as in.txt and compares its exit status and standard output. Error
// messages are expected on standard output, so standard error must stay empty, and results needs
// one entry per summary.
void ExpectResults(const std::string& input, const std::vector<Result>& results) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(std::string(kSummaries[i]));
    ToolRun run = RunTool(kSummaries[i], {"in.txt"}, {{"in.txt", input}});
    EXPECT_EQ(run.status, results[i].status);
    EXPECT_EQ(run.out, results[i].out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(ShpathStreaming, TrickyInputsGiveTheCharacterReadersResults) {
  using namespace std::string_literals;
  // The expected results are those the character-at-a-time summaries gave. Span-mean is the
  // distance total over the path count: the second case gives (1 + 2 + 1) / 3 = 1.333333, the
  // sixth (4 + 5) / 2 = 4.5, and the empty input 0 / 0, printed as nan. CR, CRLF, tab, vertical
  // tab and form feed all separate words alike.
  const std::vector<std::pair<std::string, std::vector<Result>>> cases = {
      {"",
       {{0, "nan\n"}, {0, "nan\n"}, {0, "nan\n"}}},
      {"[0](a) [1](b) 1\n[0](a) [2](c) 2\n[1](b) [0](a) 1\n",
       {{0, "1.333333\n"}, {0, "0.666667\n"}, {0, "2.000000\n"}}},
      {"[0](a) [1](b) 3",
       {{0, "3.000000\n"}, {0, "0.333333\n"}, {0, "inf\n"}}},
      {"[0](a) [1](b) 3\r\n[1](b) [0](a) 2\r\n",
       {{0, "2.500000\n"}, {0, "0.416667\n"}, {0, "3.000000\n"}}},
      {"[0](a) [1](b) 1\r[1](b) [0](a) 2\r",
       {{0, "1.500000\n"}, {0, "0.750000\n"}, {0, "2.000000\n"}}},
      {"  [0](a)\t\t[1](b)\n\n 4 \013\014[1](b) [0](a) 5",
       {{0, "4.500000\n"}, {0, "0.225000\n"}, {0, "5.000000\n"}}},
      {"[+2](a) [1](b) +4\n[-0](b) [0](a) -3\n[007](c) [0](a) 0\n",
       {{0, "0.333333\n"}, {0, "0.083333\n"}, {0, "1.333333\n"}}},
      {"[1x](a) [1](b) 2\n[ 3](a) [1](b) 2\n",
       {{1, "Error: in.txt line 2: source \"[\" has no node index in \"[...]\"\n"}, {1, "Error: in.txt line 2: source \"[\" has no node index in \"[...]\"\n"}, {1, "Error: in.txt line 2: source \"[\" has no node index in \"[...]\"\n"}}},
      {"[0](a) [1](b) 2147483647\n[0](a) [1](b) 2147483647\n",
       {{0, "2147483647.000000\n"}, {0, "0.000000\n"}, {0, "inf\n"}}},
      {"[0](a) [1](b) 2147483648\n",
       {{1, "Error: in.txt line 1: distance \"2147483648\" is out of the integer range\n"}, {1, "Error: in.txt line 1: distance \"2147483648\" is out of the integer range\n"}, {1, "Error: in.txt line 1: distance \"2147483648\" is out of the integer range\n"}}},
      {"[0](a) [1](b) -2147483648\n[1](b) [0](a) -2147483649\n",
       {{1, "Error: in.txt line 2: distance \"-2147483649\" is out of the integer range\n"}, {1, "Error: in.txt line 2: distance \"-2147483649\" is out of the integer range\n"}, {1, "Error: in.txt line 2: distance \"-2147483649\" is out of the integer range\n"}}},
      {"[0](a) [1](b) 1\n[99999999999999999999](a) [1](b) 1\n",
       {{1, "Error: in.txt line 2: source \"[99999999999999999999](a)\" has a node index too large to hold\n"}, {1, "Error: in.txt line 2: source \"[99999999999999999999](a)\" has a node index too large to hold\n"}, {1, "Error: in.txt line 2: source \"[99999999999999999999](a)\" has a node index too large to hold\n"}}},
      {"[0](a) [1](b) 1\n[-5](a) [1](b) 1\n",
       {{1, "Error: in.txt line 2: source \"[-5](a)\" has a negative node index\n"}, {1, "Error: in.txt line 2: source \"[-5](a)\" has a negative node index\n"}, {1, "Error: in.txt line 2: source \"[-5](a)\" has a negative node index\n"}}},
      {"[0](a) [1](b) 1\n[1](b) [0](a)\n",
       {{1, "Error: in.txt line 2: incomplete path \"[1](b) [0](a)\": the file ends after 2 of its 3 words\n"}, {1, "Error: in.txt line 2: incomplete path \"[1](b) [0](a)\": the file ends after 2 of its 3 words\n"}, {1, "Error: in.txt line 2: incomplete path \"[1](b) [0](a)\": the file ends after 2 of its 3 words\n"}}},
      {"[0](a)",
       {{1, "Error: in.txt line 1: incomplete path \"[0](a)\": the file ends after 1 of its 3 words\n"}, {1, "Error: in.txt line 1: incomplete path \"[0](a)\": the file ends after 1 of its 3 words\n"}, {1, "Error: in.txt line 1: incomplete path \"[0](a)\": the file ends after 1 of its 3 words\n"}}},
      {"[0](a) [1](b) 1\n\n\n[1](b)",
       {{1, "Error: in.txt line 4: incomplete path \"[1](b)\": the file ends after 1 of its 3 words\n"}, {1, "Error: in.txt line 4: incomplete path \"[1](b)\": the file ends after 1 of its 3 words\n"}, {1, "Error: in.txt line 4: incomplete path \"[1](b)\": the file ends after 1 of its 3 words\n"}}},
      {"[0](a) [1](b) 1\n[1]\000(b) [0](a) 2\n"s,
       {{0, "1.500000\n"}, {0, "0.750000\n"}, {0, "2.000000\n"}}},
      {"[0](a) [1](b) 1\n[1](b) [0](a) 2\000\n"s,
       {{1, "Error: in.txt line 2: distance \"2\" is not an integer\n"}, {1, "Error: in.txt line 2: distance \"2\" is not an integer\n"}, {1, "Error: in.txt line 2: distance \"2\" is not an integer\n"}}},
      {"[0](a) [1](b) 1\n(a) [1](b) 1\n",
       {{1, "Error: in.txt line 2: source \"(a)\" has no node index in \"[...]\"\n"}, {1, "Error: in.txt line 2: source \"(a)\" has no node index in \"[...]\"\n"}, {1, "Error: in.txt line 2: source \"(a)\" has no node index in \"[...]\"\n"}}},
      {"[0](a) [1](b) 1.5\n",
       {{1, "Error: in.txt line 1: distance \"1.5\" is not an integer\n"}, {1, "Error: in.txt line 1: distance \"1.5\" is not an integer\n"}, {1, "Error: in.txt line 1: distance \"1.5\" is not an integer\n"}}},
      {"[0](a) [1](b) 0x1\n",
       {{1, "Error: in.txt line 1: distance \"0x1\" is not an integer\n"}, {1, "Error: in.txt line 1: distance \"0x1\" is not an integer\n"}, {1, "Error: in.txt line 1: distance \"0x1\" is not an integer\n"}}},
      {"[0](a) [1](b) ++1\n",
       {{1, "Error: in.txt line 1: distance \"++1\" is not an integer\n"}, {1, "Error: in.txt line 1: distance \"++1\" is not an integer\n"}, {1, "Error: in.txt line 1: distance \"++1\" is not an integer\n"}}},
      {"[](a) [1](b) 4\n[x](b) [1](a) 2\n",
       {{0, "3.000000\n"}, {0, "0.166667\n"}, {0, "inf\n"}}},
      {"[3[4]](a) [1](b) 6\n",
       {{0, "6.000000\n"}, {0, "0.166667\n"}, {0, "inf\n"}}},
  };
  for (const auto& [input, results] : cases) {
    SCOPED_TRACE("input \"" + input + "\"");
    ExpectResults(input, results);
  }
}

// 40,000 paths, about 800 kB: several blocks of the reader.
std::string ManyPaths() {
  // Line i has source i % 97 and distance i % 7, so the distances total 21 per full cycle of
  // seven: 5714 cycles give 119994, and the last two lines add 0 and 1, 119995 in all.
  std::string text;
  for (int i = 0; i < 40000; ++i)
    text += "[" + std::to_string(i % 97) + "](n" + std::to_string(i) + ") [" +
            std::to_string(i % 13) + "](m) " + std::to_string(i % 7) + "\n";
  return text;
}

TEST(ShpathStreaming, RecordsAcrossBlocksAndTheirLineNumbers) {
  const std::string paths = ManyPaths();
  // Span-mean is 119995 / 40000 = 2.999875, and these figures hold only if no record is lost or
  // split where one block ends and the next begins.
  ExpectResults(paths, {{0, "2.999875\n"}, {0, "0.000808\n"}, {0, "0.001289\n"}});
  const std::string cut =
      "Error: in.txt line 40001: incomplete path \"[5](x) [1](y)\": the file ends after 2 "
      "of its 3 words\n";
  ExpectResults(paths + "[5](x) [1](y)", {{1, cut}, {1, cut}, {1, cut}});
  const std::string bad = "Error: in.txt line 40003: distance \"1.5\" is not an integer\n";
  ExpectResults(paths + "\r\n\r\n[1](b) [0](a) 1.5\n", {{1, bad}, {1, bad}, {1, bad}});
}

TEST(ShpathStreaming, AWordLongerThanABlock) {
  // The 600000-byte label makes a single word longer than a block.
  const std::string big = "[3](" + std::string(600000, 'x') + ") [1](b) 2\n";
  // Span-mean here is (2 + 7) / 2 = 4.5.
  ExpectResults(big + "[1](b) [0](a) 7\n", {{0, "4.500000\n"}, {0, "0.321429\n"}, {0, "7.000000\n"}});
  // Span-mean is (2 + 119995) / 40001 = 2.999850, while mean-nearness and span-peak match the
  // ManyPaths run alone.
  ExpectResults(big + ManyPaths(), {{0, "2.999850\n"}, {0, "0.000808\n"}, {0, "0.001289\n"}});
}

// hub-keep and subnet-cut write through an enlarged stream buffer: a bad
// record late in a long input still leaves everything before it in the file.
TEST(WordStreaming, ABadRecordLeavesTheOutputBeforeIt) {
  std::string degrees, kept;
  for (int i = 0; i < 30000; ++i) {
    degrees += "n" + std::to_string(i) + " " + std::to_string(i % 5) + "\n";
    if (i % 5 >= 3) kept += "n" + std::to_string(i) + "\n";
  }
  ToolRun hubs = RunTool("hub-keep", {"in.txt", "3", "out.txt"}, {{"in.txt", degrees + "bad x\n"}});
  EXPECT_EQ(hubs.status, 1);
  EXPECT_EQ(hubs.out, "Error: in.txt line 30001: degree \"x\" is not an integer\n");
  // Everything written before the bad record must reach the file even though the run fails.
  EXPECT_EQ(hubs.files["out.txt"], kept);

  // Edge i joins n(i % 7) and n((i + 1) % 7). With n1, n2 and n3 listed, only the edges n1-n2 and
  // n2-n3, where i % 7 is 1 or 2, keep both endpoints.
  std::string edges, cut;
  for (int i = 0; i < 30000; ++i) {
    std::string edge = "n" + std::to_string(i % 7) + "\tn" + std::to_string((i + 1) % 7) + "\n";
    edges += edge;
    if (i % 7 == 1 || i % 7 == 2) cut += edge;
  }
  ToolRun sub = RunTool("subnet-cut", {"e.txt", "f.txt", "out.txt"},
                        {{"e.txt", edges + "lonely"}, {"f.txt", "n1 n2 n3\r\n"}});
  EXPECT_EQ(sub.status, 1);
  EXPECT_EQ(sub.out,
            "Error: e.txt line 30001: incomplete edge \"lonely\": the file ends after 1 of its 2 "
            "words\n");
  EXPECT_EQ(sub.files["out.txt"], cut);
}

}  // namespace
