#include "ledastats/leda_reader.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A reader over `text` with a read-ahead buffer of `bufferSize` bytes, so
// that tokens and numbers straddle refills.
LedaInput InputOf(const std::string& text, std::size_t bufferSize) {
  LedaInput in;
  in.file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), in.file);
  std::rewind(in.file);
  in.buffer.resize(bufferSize);
  return in;
}

TEST(GetNodeName, CutsTwoCharactersFromEachEnd) {
  const std::string longLabel(300, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"|{YAL001C}|", "YAL001C"}, {"|{A}|", "A"}, {"|{}|", ""}, {"ab", ""},
      {"abcde", "c"},             {"|{" + longLabel + "}|", longLabel},
  };
  for (const auto& [token, name] : cases) {
    std::string got = "stale";
    GetNodeName(got, token);
    EXPECT_EQ(got, name) << token;
  }
}

TEST(TokenValue, ReadsLeadingDigitsAndHoldsAtIntLimits) {
  const std::pair<std::string, int> cases[] = {
      {"12abc", 12}, {"abc", 0},  {"+7", 7},       {"-2", -2},         {"", 0},
      {"-", 0},      {"3-4", 3}, {"2147483647", INT_MAX}, {"4294967297", INT_MAX},
      {"-99999999999999999999", INT_MIN},
  };
  for (const auto& [token, value] : cases) EXPECT_EQ(TokenValue(token), value) << token;
}

TEST(LedaReader, HeaderRulesFindTheNodeCount) {
  struct Case {
    std::string header;
    int adaptive, fixed;
  };
  const Case cases[] = {
      {"LEDA.GRAPH string short -2 5 |{a}|", 5, 5},
      {"LEDA.GRAPH string short 5 |{a}| |{b}|", 5, 0},  // no direction line
      {"LEDA.GRAPH string short -2 -1 5", -1, -1},      // two direction lines
      {"string short -2 5 |{a}| 7", 5, 0},              // no header token
      {"LEDA.GRAPH string", 0, 0},                      // file ends in the header
  };
  for (const Case& c : cases) {
    LedaInput adaptive = InputOf(c.header, 3);
    EXPECT_EQ(ReadNodeCountAdaptive(adaptive), c.adaptive) << c.header;
    CloseGraph(adaptive);
    LedaInput fixed = InputOf(c.header, 3);
    EXPECT_EQ(ReadNodeCountFixed(fixed), c.fixed) << c.header;
    CloseGraph(fixed);
  }
}

TEST(LedaReader, TokensAcrossBufferRefillsAreReadWhole) {
  const std::string longToken(5000, 'q');
  LedaInput in = InputOf("  ab\n\t" + longToken + " c", 7);
  std::string token;
  EXPECT_TRUE(ReadToken(in, token));
  EXPECT_EQ(token, "ab");
  EXPECT_TRUE(ReadToken(in, token));
  EXPECT_EQ(token, longToken);
  EXPECT_TRUE(ReadToken(in, token));
  EXPECT_EQ(token, "c");
  EXPECT_FALSE(ReadToken(in, token));
  EXPECT_EQ(token, "");
  CloseGraph(in);
}

TEST(LedaReader, EdgeRecordsReadAsFormattedNumbersAndAToken) {
  // Records split over lines, sharing a line, and with the label glued to the
  // reversal field all read alike; a record with a non-numeric field or one
  // cut short by the end of the file stops the reading.
  LedaInput in = InputOf("1\n2\n0\n|{e}| 2 3 0 |{f}| 3 1 0|{g}|\n-4 +5 7x\n 1 x 0 |{}| 9 9 0 |{}|",
                         4);
  const std::pair<int, int> expected[] = {{1, 2}, {2, 3}, {3, 1}, {-4, 5}};
  int source = 0, target = 0;
  for (auto [s, t] : expected) {
    ASSERT_TRUE(ReadEdgeRecord(in, source, target));
    EXPECT_EQ(source, s);
    EXPECT_EQ(target, t);
  }
  EXPECT_FALSE(ReadEdgeRecord(in, source, target));
  CloseGraph(in);

  LedaInput shortFile = InputOf("1 2 0", 64);
  EXPECT_FALSE(ReadEdgeRecord(shortFile, source, target));
  EXPECT_FALSE(ReadEdgeRecord(shortFile, source, target));
  CloseGraph(shortFile);
}

TEST(LedaReader, CountsStepOverExactlyTheDeclaredNodes) {
  LedaInput in = InputOf("LEDA.GRAPH string short -2 3 |{a}| |{b}| |{c}| 12abc 1 2 0 |{}|", 5);
  GraphCounts counts = ReadCounts(in);
  EXPECT_EQ(counts.nodes, 3);
  EXPECT_EQ(counts.edges, 12);
  CloseGraph(in);

  LedaInput cut = InputOf("LEDA.GRAPH string short -2 3 |{a}|", 5);
  counts = ReadCounts(cut);
  EXPECT_EQ(counts.nodes, 3);
  EXPECT_EQ(counts.edges, 0);
  CloseGraph(cut);
}

}  // namespace
