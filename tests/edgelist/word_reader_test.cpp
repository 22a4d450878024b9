// The word reader: which words count as integers, words of any length, and the
// line a bad record is named by.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/number_input.h"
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

// The conversion of short ints all at once takes exactly the words that the
// full conversion takes, with the same values, and leaves every other word
// (a plus sign, nine digits or more, any other byte) to it.
TEST(ConvertShortInt, AgreesWithTheFullConversion) {
  std::vector<std::string> words = {
      "0", "7", "9", "-0", "-7", "00", "42", "-42", "007", "12345678", "-12345678", "99999999",
      "-99999999", "123456789", "-123456789", "+5", "+", "-", "--1", "-+1", "1-", "1e3", "0x1",
      "1.5", ":", "/", "9:", "/0", "12a", "a12", "1 2", "\xfa" "1", "1\xfa", "\xff\xff",
      std::string("1\0" "2", 3), "\x7f", "5\x80",
  };
  // Every byte value once, in the first and in a later place.
  for (int c = 0; c < 256; ++c) {
    words.push_back(std::string(1, static_cast<char>(c)));
    words.push_back("12" + std::string(1, static_cast<char>(c)) + "4");
  }
  for (const std::string& word : words) {
    // Room after the word for the eight bytes that are looked at, filled
    // with digits that must not count.
    std::string padded = word + "99999999";
    int full = 0, shortValue = 0;
    bool fullOk = ParseInt(word, full);
    std::size_t digits = word.size() - (!word.empty() && word[0] == '-');
    bool expected = fullOk && word[0] != '+' && digits <= 8;
    for (auto convert : {ConvertShortInt, ConvertMixedShortInt}) {
      bool shortOk = convert(padded.data(), word.size(), shortValue);
      EXPECT_EQ(shortOk, expected) << "word \"" << word << "\"";
      if (shortOk) {
        EXPECT_EQ(shortValue, full) << "word \"" << word << "\"";
      }
    }
  }
}
