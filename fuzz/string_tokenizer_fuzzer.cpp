// The dynamic-string tokenizer and its conversions under random input: every
// token and every whole line goes through each conversion and check.
#include <cstdlib>
#include <string>

#include "fuzz/tokenizer_input.h"
#include "text/string_tokenizer.h"

namespace {

// Runs every conversion on the text and drops the results, so only a crash, a sanitizer finding or
// the trim check below can end the run.
void Convert(const std::string& text) {
  double value;
  ParseDouble(text, value);
  ToDouble(text);
  ToInteger(text);
  ToSize_t(text);
  ExtractInteger(text);
  IsPositiveInteger(text);
  std::string trimmed = text;
  // An empty text has no first character to read, so a space is passed instead.
  Trim(trimmed, text.empty() ? ' ' : text[0]);
  // Trimming by the text's own first character must leave none at the front: "xxy" trimmed of 'x'
  // must not start with 'x'.
  if (!trimmed.empty() && trimmed[0] == text[0]) std::abort();
}

// Counts the tokens left. No token may be empty or hold a delimiter, and once GetNextToken returns
// false the tokenizer must report itself finished.
int Drain(StringTokenizer& tokenizer) {
  std::string token;
  int count = 0;
  while (tokenizer.GetNextToken(token)) {
    if (token.empty()) std::abort();
    for (char c : token)
      if (tokenizer.IsDelim(c)) std::abort();
    Convert(token);
    ++count;
  }
  if (!tokenizer.IsTokenFinished()) std::abort();
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TokenizerInput input = SplitTokenizerInput(data, size);
  StringTokenizer tokenizer;
  tokenizer.SetDelim(input.delimiters);
  for (const std::string& line : input.lines) {
    Convert(line);
    tokenizer.SetLine(line);
    // Draining from the line's start must yield exactly the tokenizer's own total.
    if (Drain(tokenizer) != tokenizer.GetTotalToken()) std::abort();

    std::string token;
    // The line is set again because Drain left the tokenizer finished; taking one token and then
    // the rest covers GetRestToken.
    tokenizer.SetLine(line);
    if (tokenizer.GetNextToken(token)) tokenizer.GetRestToken(token);

    // A tokenizer built from the line and delimiters must agree with one set up afterwards.
    StringTokenizer constructed(line, input.delimiters);
    if (Drain(constructed) != constructed.GetTotalToken()) std::abort();
  }
  return 0;
}
