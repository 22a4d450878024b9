// The word reader: which words count as integers, words of any length, and the
// line a bad record is named by.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "edgelist/word_reader.h"

TEST(ParseInt, TakesWholeDecimalIntsOnly) {
  struct Case {
    const char* word;
    bool ok;
    int value;
  } cases[] = {
      {"0", true, 0},           {"42", true, 42},
      {"-7", true, -7},         {"+3", true, 3},
      {"007", true, 7},         {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0}, {"99999999999", false, 0},
      {"2.5", false, 0},        {"3abc", false, 0},
      {"x", false, 0},          {"", false, 0},
      {"+", false, 0},          {"-", false, 0},
      {"+-1", false, 0},        {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(ParseInt(c.word, value), c.ok) << c.word;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.word;
    }
  }
}

TEST(WordReader, ReadsWordsOfAnyLengthAcrossAllWhitespace) {
  std::string longWord(5000, 'n');
  std::string text = " a\tb\n\n" + longWord + "\r\n\vc\f";
  FILE* file = fmemopen(text.data(), text.size(), "r");
  ASSERT_NE(file, nullptr);
  WordReader reader(file, "mem");
  std::string word;
  for (const std::string& expected : {std::string("a"), std::string("b"),
                                      longWord, std::string("c")}) {
    ASSERT_TRUE(reader.Next(word));
    EXPECT_EQ(word, expected);
  }
  EXPECT_FALSE(reader.Next(word));
  EXPECT_FALSE(reader.Next(word));
  std::fclose(file);
}

TEST(WordReader, RecordsComeWholeOrNotAtAll) {
  std::string text = "a b\nc d\n";
  FILE* file = fmemopen(text.data(), text.size(), "r");
  WordReader reader(file, "mem");
  std::string record[2];
  ASSERT_TRUE(reader.NextRecord(record, 2, "edge"));
  EXPECT_EQ(record[1], "b");
  ASSERT_TRUE(reader.NextRecord(record, 2, "edge"));
  EXPECT_EQ(record[0], "c");
  EXPECT_FALSE(reader.NextRecord(record, 2, "edge"));
  std::fclose(file);
}
