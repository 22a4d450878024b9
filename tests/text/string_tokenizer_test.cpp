// The dynamic-string tokenizer and its text routines.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "text/string_tokenizer.h"

namespace {

// Tokens are std::string here, so there is no fixed buffer and NUL bytes inside a token survive.
std::vector<std::string> Drain(StringTokenizer& tokenizer) {
  std::vector<std::string> tokens;
  std::string token;
  while (tokenizer.GetNextToken(token)) tokens.push_back(token);
  return tokens;
}

struct SplitCase {
  std::string delimiters;
  std::string line;
  int total;
  std::vector<std::string> tokens;
};

// A "\r" stays in the last token, "0.25\r". A NUL is an ordinary character: the 5-byte "a\0b c"
// gives the tokens "a\0b" and "c".
TEST(StringTokenizer, SplitsOnDelimiterRuns) {
  const std::vector<SplitCase> cases = {
      {" \t", "  a\t\tb ", 2, {"a", "b"}},
      {" \t", "p1 p2 0.25\r", 3, {"p1", "p2", "0.25\r"}},
      {" \t", " \t \t", 0, {}},
      {" \t", "", 0, {}},
      {"", "a b", 1, {"a b"}},
      {" ", std::string("a\0b c", 5), 2, {std::string("a\0b", 3), "c"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    StringTokenizer tokenizer;
    tokenizer.SetDelim(c.delimiters);
    tokenizer.SetLine(c.line);
    EXPECT_EQ(tokenizer.GetTotalToken(), c.total);
    // IsTokenFinished returns a bool here, matched against whether any tokens are expected.
    EXPECT_EQ(tokenizer.IsTokenFinished(), c.tokens.empty());
    EXPECT_EQ(Drain(tokenizer), c.tokens);
    EXPECT_TRUE(tokenizer.IsTokenFinished());
  }
}

// Unlike the fixed-buffer tokenizer, these constructors skip leading delimiters. Trailing ones
// give no empty token.
TEST(StringTokenizer, ConstructorsSkipLeadingDelimiters) {
  StringTokenizer blanks("  x y");
  EXPECT_EQ(Drain(blanks), (std::vector<std::string>{"x", "y"}));
  StringTokenizer tabs("\t\tx\ty\t", "\t");
  EXPECT_EQ(Drain(tabs), (std::vector<std::string>{"x", "y"}));
}

// The length 8 keeps "\0d" in the line.
TEST(StringTokenizer, RestTokenAndFinishedTokenizer) {
  StringTokenizer tokenizer(std::string("a b  c\0d", 8));
  std::string token;
  ASSERT_TRUE(tokenizer.GetNextToken(token));
  ASSERT_TRUE(tokenizer.GetRestToken(token));
  // GetRestToken copies only up to the NUL and leaves the position there, so GetNextToken still
  // yields "\0d". After that, both calls return false and leave `token` unchanged.
  EXPECT_EQ(token, "b  c");  // the copy ends at the NUL
  ASSERT_TRUE(tokenizer.GetNextToken(token));
  EXPECT_EQ(token, std::string("\0d", 2));
  EXPECT_FALSE(tokenizer.GetNextToken(token));
  EXPECT_FALSE(tokenizer.GetRestToken(token));
  EXPECT_EQ(token, std::string("\0d", 2));
}

TEST(TextRoutines, IsPositiveInteger) {
  // The empty string passes. Beyond that only plain digits do: no sign, blank or point.
  for (const char* yes : {"007", "", "42"}) EXPECT_TRUE(IsPositiveInteger(yes)) << yes;
  for (const char* no : {"12a", "-3", "1.5", " 1", "+1"}) EXPECT_FALSE(IsPositiveInteger(no)) << no;
}

// Only the given character is removed, and only at the ends. Blanks stay, and a string made only
// of that character becomes empty.
TEST(TextRoutines, TrimStripsOneCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"xxaxbxx", "axb"}, {"xxx", ""}, {"", ""}, {"axb", "axb"}, {" ax ", " ax "}};
  for (const auto& [text, trimmed] : cases) {
    std::string s = text;
    Trim(s, 'x');
    EXPECT_EQ(s, trimmed) << text;
  }
}

TEST(TextRoutines, Conversions) {
  EXPECT_EQ(ToInteger(" 42abc"), 42);
  EXPECT_EQ(ToInteger("abc"), 0);
  EXPECT_EQ(ToInteger(""), 0);
  EXPECT_EQ(ToDouble("0.25"), 0.25);
  EXPECT_EQ(ToDouble("1e-3"), 0.001);
  EXPECT_EQ(ToDouble("\t-2.5\r"), -2.5);
  EXPECT_EQ(ToDouble("word"), 0.0);
  EXPECT_EQ(ToSize_t("18446744073709551615"), 18446744073709551615u);
  EXPECT_EQ(ExtractInteger("ab12c3"), 123);
  EXPECT_EQ(ExtractInteger("7-3"), 73);
  EXPECT_EQ(ExtractInteger("none"), 0);
}

// Beyond its type a number is held at the nearest limit: never wrapped round
// to a small plausible value, never undefined.
TEST(TextRoutines, ConversionsBeyondTheirTypeHoldAtItsLimits) {
  EXPECT_EQ(ToInteger("4294967297"), INT_MAX);
  EXPECT_EQ(ToInteger("-99999999999999999999"), INT_MIN);
  EXPECT_EQ(ToSize_t("18446744073709551617"), SIZE_MAX);
  // The '-' is dropped with the letters, so the twenty digits clamp upward to INT_MAX.
  EXPECT_EQ(ExtractInteger("id-18446744073709551617"), INT_MAX);
}

// False marks text with no number: empty, a lone point or sign, a word, or the out-of-range 1e999.
// A "\r" after a number is accepted.
TEST(TextRoutines, ParseDoubleReportsMissingNumbers) {
  double value = -1;
  EXPECT_TRUE(ParseDouble("0.5\r", value));
  EXPECT_EQ(value, 0.5);
  for (const char* bad : {"", "\r", "score", "1e999", ".", "-"}) {
    EXPECT_FALSE(ParseDouble(bad, value)) << bad;
  }
}

// ParseDouble's verdict must equal !fail(). The sign bit must match too, so "-0" stays negative
// zero. The values are compared even when both reads fail.
void ExpectReadAsAStringStream(const std::string& input) {
  double ours = -1;
  const bool read = ParseDouble(input, ours);
  double theirs = -1;
  std::istringstream stream(input);
  stream >> theirs;
  EXPECT_EQ(read, !stream.fail()) << input;
  EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << input;
  EXPECT_EQ(ours, theirs) << input;
}

// ParseDouble reads as a string stream does, without building one: the same
// value and the same verdict for every shape of number and non-number.
TEST(TextRoutines, ParseDoubleReadsAsAStringStream) {
  // "3\0" "4" is split so the 4 is not taken into an octal escape. As a const char* the text ends
  // at the NUL and reads as "3".
  for (const char* text :
       {"1", "-0", "+5", " \t\v\f\r\n7", "1-2", "12abc", "1e", "1e+", "1e5.3", "2E+2x", ".5", "5.",
        "1.5.5", "0x10", "00012", "-.5e-3", "inf", "nan", "+-1", "--1", "e5", ".e5", "1e999",
        "-1e999", "1e-400", "4.9e-324", "1.7976931348623157e308", "123456789012345678901234567890",
        "0.1", "999999999999999", "9999999999999999", "3\0" "4", "\xc3\xa9"}) {
    ExpectReadAsAStringStream(text);
  }
}

// Plain decimals take a short way; random ones of every length and scale
// must still read as the string stream reads them.
TEST(TextRoutines, ParseDoubleReadsRandomDecimalsAsAStringStream) {
  std::mt19937_64 random(15);
  for (int i = 0; i < 100000; ++i) {
    // Shifting a random 64-bit value by 0 to 63 bits gives digit strings of every length up to 20.
    std::string input = std::to_string(random() >> (random() % 64));
    // The point lands anywhere from before the first digit to after the last. Only point == size +
    // 1 leaves the number without one.
    const std::size_t point = random() % (input.size() + 2);
    if (point <= input.size()) input.insert(point, ".");
    if (random() % 3 == 0) input.insert(0, random() % 2 == 0 ? "-" : "+");
    if (random() % 10 == 0) input += "\r";
    ExpectReadAsAStringStream(input);
    // Stops at the first mismatch so one fault is not reported thousands of times.
    if (HasFailure()) break;
  }
}

// The message itself is checked through score-flip's usage line.
TEST(TextRoutines, ExitEndsWithStatusOne) {
  // The empty pattern accepts any text on stderr; only exit status 1 is checked.
  EXPECT_EXIT(Exit("Usage: x"), testing::ExitedWithCode(1), "");
}

}  // namespace
