// The fixed-buffer tokenizer: token splitting, the constructors' lack of
// skipping, the rest of a line, trimming and the line capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/line_tokenizer.h"

namespace {

using Tokenizer = StringTokenizer<100>;

// Collects tokens until GetNextToken returns 0. The 100-byte buffer matches the tokenizer's
// capacity.
std::vector<std::string> Drain(Tokenizer& tokenizer) {
  std::vector<std::string> tokens;
  char token[100];
  while (tokenizer.GetNextToken(token)) tokens.push_back(token);
  return tokens;
}

// The delimiter set, the line, the count GetTotalToken must report, and the tokens in order.
struct SplitCase {
  const char* delimiters;
  const char* line;
  int total;
  std::vector<std::string> tokens;
};

// SetLine skips delimiters at the start, treats a run of them as one, and gives no token for
// trailing ones. An empty set yields the whole line as one token. "\r" is a token character unless
// it is named as a delimiter.
TEST(LineTokenizer, SetLineSplitsOnDelimiterRuns) {
  const std::vector<SplitCase> cases = {
      {"\t", "a\t\tb", 2, {"a", "b"}},
      {"\t", "\t\ta\tb\t", 2, {"a", "b"}},
      {" \t", "  a\t b  c ", 3, {"a", "b", "c"}},
      {"\t", "a b\tc", 2, {"a b", "c"}},
      {"\t", "\t\t\t", 0, {}},
      {"\t", "", 0, {}},
      {"", "a b\tc", 1, {"a b\tc"}},
      {"\t", "5\r", 1, {"5\r"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(std::string("line \"") + c.line + "\" delimiters \"" + c.delimiters + "\"");
    Tokenizer tokenizer;
    tokenizer.SetDelim(c.delimiters);
    tokenizer.SetLine(c.line);
    EXPECT_EQ(tokenizer.GetTotalToken(), c.total);
    // IsTokenFinished is already 1 for a line without tokens, before any GetNextToken call.
    EXPECT_EQ(tokenizer.IsTokenFinished(), c.tokens.empty() ? 1 : 0);
    EXPECT_EQ(Drain(tokenizer), c.tokens);
    EXPECT_EQ(tokenizer.IsTokenFinished(), 1);
    EXPECT_EQ(tokenizer.GetTotalToken(), c.total);  // counted from the start
  }
}

// Unlike SetLine, the constructors do not skip leading delimiters, so the first token is empty.
TEST(LineTokenizer, ConstructorsKeepLeadingDelimiters) {
  Tokenizer blanks("  x y");
  EXPECT_EQ(Drain(blanks), (std::vector<std::string>{"", "x", "y"}));

  Tokenizer tabs("\tx\ty", "\t");
  // The count is still 2, one fewer than the three tokens drained.
  EXPECT_EQ(tabs.GetTotalToken(), 2);
  EXPECT_EQ(Drain(tabs), (std::vector<std::string>{"", "x", "y"}));
}

// Once the tokens are used up, both getters return 0 and leave the buffer holding the last token.
TEST(LineTokenizer, FinishedTokenizerLeavesDestinationAlone) {
  Tokenizer tokenizer;
  tokenizer.SetLine("only");
  char token[100];
  ASSERT_EQ(tokenizer.GetNextToken(token), 1);
  EXPECT_EQ(tokenizer.GetNextToken(token), 0);
  EXPECT_EQ(tokenizer.GetRestToken(token), 0);
  EXPECT_STREQ(token, "only");
}

// The default set includes the blank. GetNextToken also steps past the blank after "a".
// GetRestToken then returns the rest unsplit, inner and trailing blanks kept, and finishes the
// tokenizer.
TEST(LineTokenizer, RestTokenKeepsDelimiters) {
  Tokenizer tokenizer;
  tokenizer.SetLine("a b  c ");
  char token[100];
  ASSERT_EQ(tokenizer.GetNextToken(token), 1);
  EXPECT_STREQ(token, "a");
  ASSERT_EQ(tokenizer.GetRestToken(token), 1);
  EXPECT_STREQ(token, "b  c ");
  EXPECT_EQ(tokenizer.IsTokenFinished(), 1);
}

// After "a,b", the blank was already passed, so with "," as the delimiter the rest is "c". The
// count is redone with the new set: "a" and "b c".
TEST(LineTokenizer, SetDelimKeepsLineAndPosition) {
  Tokenizer tokenizer;
  tokenizer.SetLine("a,b c");
  char token[100];
  ASSERT_EQ(tokenizer.GetNextToken(token), 1);
  EXPECT_STREQ(token, "a,b");
  tokenizer.SetDelim(",");
  EXPECT_EQ(tokenizer.GetTotalToken(), 2);
  ASSERT_EQ(tokenizer.GetRestToken(token), 1);
  EXPECT_STREQ(token, "c");
}

// '\0' is never reported as a delimiter, whether the set is full or empty.
TEST(LineTokenizer, IsDelim) {
  Tokenizer tokenizer;
  tokenizer.SetDelim(" \t");
  EXPECT_EQ(tokenizer.IsDelim(' '), 1);
  EXPECT_EQ(tokenizer.IsDelim('\t'), 1);
  EXPECT_EQ(tokenizer.IsDelim('x'), 0);
  EXPECT_EQ(tokenizer.IsDelim('\0'), 0);
  tokenizer.SetDelim("");
  EXPECT_EQ(tokenizer.IsDelim(' '), 0);
  EXPECT_EQ(tokenizer.IsDelim('\0'), 0);
}

// The line, whether CapTrim or Trim is applied, the text left afterwards, and the tokens after
// that.
struct TrimCase {
  const char* line;
  bool capitals;
  const char* kept;  // the remainder of the line after trimming
  std::vector<std::string> tokens;
};

// Trim removes blanks, tabs and line feeds at both ends, but "\r" stops it, so "\r 5 \r" is left
// whole. CapTrim also upper-cases letters, leaving a byte above 127 as it is.
TEST(LineTokenizer, TrimAndCapTrim) {
  const std::vector<TrimCase> cases = {
      {" 12\t34 \n", false, "12\t34", {"12", "34"}},
      {"\t\t5\t6\n", false, "5\t6", {"5", "6"}},
      {"\n", false, "", {}},
      {" \t \n", false, "", {}},
      {"5\r\n", false, "5\r", {"5\r"}},
      {"\r 5 \r", false, "\r 5 \r", {"\r 5 \r"}},
      {"  abc-Def9\n", true, "ABC-DEF9", {"ABC-DEF9"}},
      {"\tz\xe9q\t", true, "Z\xe9Q", {"Z\xe9Q"}},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(std::string("line \"") + c.line + "\"");
    Tokenizer tokenizer;
    tokenizer.SetDelim("\t");
    tokenizer.SetLine(c.line);
    if (c.capitals)
      tokenizer.CapTrim();
    else
      tokenizer.Trim();
    EXPECT_EQ(tokenizer.GetTotalToken(), static_cast<int>(c.tokens.size()));
    // GetRestToken is called on a copy so the original can still be drained. `rest` starts as
    // "untouched" because an emptied line returns 0 and writes nothing.
    Tokenizer copy = tokenizer;
    char rest[100] = "untouched";
    copy.GetRestToken(rest);
    EXPECT_STREQ(rest, *c.kept ? c.kept : "untouched");
    EXPECT_EQ(Drain(tokenizer), c.tokens);
  }
}

TEST(LineTokenizer, LinesAndDelimiterSetsBeyondCapacityAreCut) {
  StringTokenizer<8> tokenizer;
  tokenizer.SetDelim("abcdefghijklmn");  // only the first 11 are delimiters
  EXPECT_EQ(tokenizer.IsDelim('k'), 1);
  EXPECT_EQ(tokenizer.IsDelim('l'), 0);
  tokenizer.SetDelim(" ");
  // The line is cut to 7 characters, "1234 67", before counting, so the count is 2, not the 3 of
  // the full line.
  tokenizer.SetLine("1234 6789 12");
  EXPECT_EQ(tokenizer.GetTotalToken(), 2);
  char token[8];
  ASSERT_EQ(tokenizer.GetRestToken(token), 1);
  EXPECT_STREQ(token, "1234 67");
}

TEST(LineTokenizer, SetLineReusesTheTokenizer) {
  // Capacity 10000 holds a 9999-character line whole. The static buffer keeps 10000 bytes off the
  // test's stack.
  StringTokenizer<10000> tokenizer;
  tokenizer.SetDelim("\t");
  std::string longLine(9999, 'x');
  tokenizer.SetLine(longLine.c_str());
  static char token[10000];
  ASSERT_EQ(tokenizer.GetNextToken(token), 1);
  EXPECT_EQ(std::string(token), longLine);
  // SetLine on a used tokenizer starts over, with a new count and the first token.
  tokenizer.SetLine("p\tq");
  EXPECT_EQ(tokenizer.GetTotalToken(), 2);
  ASSERT_EQ(tokenizer.GetNextToken(token), 1);
  EXPECT_STREQ(token, "p");
}

}  // namespace
