// The shortest-path reader: node index and label extraction, and the
// per-source tallies one pass gathers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "edgelist/shpath_reader.h"

// Each case takes the index from the first '[' to the first ']' after it, and the label from the
// first '(' to the next ')'. So "]3[" has no index, and "(a[5)]" gives "5)" and "a[5", with
// brackets of the other kind kept as text.
TEST(ShpathWords, IndexAndLabelAreTheFirstEnclosedTexts) {
  struct Case {
    const char* word;
    bool hasIndex;
    const char* index;
    bool hasLabel;
    const char* label;
  } cases[] = {
      {"[12](UBQ_K48)", true, "12", true, "UBQ_K48"},
      {"(lbl)x[7]y", true, "7", true, "lbl"},
      {"[1][2](a)(b)", true, "1", true, "a"},
      {"[](x)", true, "", true, "x"},
      {"[3", false, "", false, ""},
      {"]3[", false, "", false, ""},
      {"(a[5)]", true, "5)", true, "a[5"},
      {"plain", false, "", false, ""},
  };
  for (const Case& c : cases) {
    // Seeding both outputs with "stale" shows that each call overwrites its output, leaving it
    // empty when nothing is found.
    std::string index = "stale", label = "stale";
    EXPECT_EQ(GetFirstNumber(c.word, index), c.hasIndex) << c.word;
    EXPECT_EQ(index, c.index) << c.word;
    EXPECT_EQ(GetSecondNumber(c.word, label), c.hasLabel) << c.word;
    EXPECT_EQ(label, c.label) << c.word;
  }
}

TEST(ShpathWords, EnclosedTextOfAnyLengthIsKeptWhole) {
  std::string digits(40, '9'), label(300, 'L');
  std::string index;
  std::string text;
  ASSERT_TRUE(GetFirstNumber("[" + digits + "](" + label + ")", index));
  EXPECT_EQ(index, digits);
  ASSERT_TRUE(GetSecondNumber("[" + digits + "](" + label + ")", text));
  EXPECT_EQ(text, label);
}

// The text is taken by value, so the buffer that fmemopen reads stays alive until the file is
// closed; "mem" is the name handed to the reader.
static ShortestPaths Read(std::string text) {
  FILE* file = fmemopen(text.data(), text.size(), "r");
  ShortestPaths paths = ReadShortestPaths(file, "mem");
  std::fclose(file);
  return paths;
}

TEST(ReadShortestPaths, TalliesEachSourceInAscendingIndexOrder) {
  ShortestPaths paths = Read(
      "[40000](a) [1](b) 4\n"
      "[5](c) [1](b) -2\n"
      "[40000](a) [2](d) 1\n"
      "[1099511627776](e) [5](c) 0\n"
      "[+5x](c) [9](f) -1\n"  // strtol reads "+5x" as 5
      "[abc](g) [5](c) 3\n"); // and text without digits as 0
  std::vector<long> order;
  for (const auto& [index, tally] : paths.sources) order.push_back(index);
  EXPECT_EQ(order, (std::vector<long>{0, 5, 40000, 1099511627776L}));
  EXPECT_EQ(paths.sources[40000].sumDist, 5);
  EXPECT_EQ(paths.sources[40000].maxDist, 4);
  EXPECT_EQ(paths.sources[5].sumDist, -3);
  EXPECT_EQ(paths.sources[5].maxDist, 0);  // negative distances never raise it
  // Every line adds to the total whatever its source: 4 - 2 + 1 + 0 - 1 + 3 = 5. Within that,
  // source 40000 sums 4 + 1 and source 5 sums -2 - 1.
  EXPECT_EQ(paths.totalDist, 5);
  EXPECT_EQ(paths.lineCount, 6);
}

TEST(ReadShortestPaths, EmptyFileHasNoSources) {
  ShortestPaths paths = Read(" \n\n");
  EXPECT_TRUE(paths.sources.empty());
  EXPECT_EQ(paths.lineCount, 0);
}
