// The dynamic-string line tokenizer and the text routines around it.
#include "text/string_tokenizer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>
#include <utility>

#include "common/number_input.h"
#include "common/output.h"
#include "text/delimiters.h"

StringTokenizer::StringTokenizer() { SetDelim(" "); }

// The delimiter set is set before the line because SetLine skips the leading delimiters with
// whatever set is current.
StringTokenizer::StringTokenizer(std::string text) {
  SetDelim(" ");
  SetLine(std::move(text));
}

StringTokenizer::StringTokenizer(std::string text, std::string delimiterSet) {
  SetDelim(std::move(delimiterSet));
  SetLine(std::move(text));
}

// Every character of the set counts, with no cut to a fixed length as in the fixed-buffer form, so
// an embedded '\0' can be a delimiter.
void StringTokenizer::SetDelim(std::string delimiterSet) {
  delimiters = std::move(delimiterSet);
  delimiterCount = static_cast<int>(delimiters.size());
}

// Starting past the leading delimiters keeps the first token from being empty; with the set " ",
// the line "  a b" gives "a" first.
void StringTokenizer::SetLine(std::string text) {
  line = std::move(text);
  position = 0;
  lineLength = static_cast<int>(line.size());
  SkipDelimiterRun();
}

void StringTokenizer::SkipDelimiterRun() {
  position = tokenizing::SkipDelimiters(line.data(), lineLength, position, delimiters.data(),
                                        delimiterCount);
}

bool StringTokenizer::IsDelim(char c) const {
  return tokenizing::IsDelimiter(c, delimiters.data(), delimiterCount);
}

// When nothing is left, `token` keeps its old contents. With delimiters "," the line "a,,b" gives
// "a", then the position skips both commas to index 3 and the next call gives "b".
bool StringTokenizer::GetNextToken(std::string& token) {
  if (position >= lineLength) return false;
  token.clear();
  while (position < lineLength && !IsDelim(line[position])) token += line[position++];
  SkipDelimiterRun();
  return true;
}

bool StringTokenizer::GetRestToken(std::string& token) {
  if (position >= lineLength) return false;
  // The copy stops at an embedded '\0' byte, not only at the line's end.
  token.clear();
  while (position < lineLength && line[position] != '\0') token += line[position++];
  return true;
}

bool StringTokenizer::IsTokenFinished() const { return position >= lineLength; }

int StringTokenizer::GetTotalToken() const {
  return tokenizing::CountTokens(line.data(), lineLength, delimiters.data(), delimiterCount);
}

// std::endl flushes the message before the process exits.
void Exit(std::string message) {
  std::cout << message << std::endl;
  ExitWith(1);
}

bool IsPositiveInteger(std::string text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The tail is erased before the head so the index from find_last_not_of is still valid: "xxabx"
// with 'x' becomes "xxab", then "ab".
void Trim(std::string& text, char c) {
  size_t begin = text.find_first_not_of(c);
  if (begin == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(text.find_last_not_of(c) + 1);
  text.erase(0, begin);
}

// A text without a number at its start leaves the value at 0.
template <typename Number>
static bool Extract(const std::string& text, Number& value) {
  value = 0;
  std::istringstream stream(text);
  stream >> value;
  return !stream.fail();
}

template <typename Number>
static Number Extract(const std::string& text) {
  Number value;
  // The success flag is dropped, so a failed extraction just gives 0.
  Extract(text, value);
  return value;
}

// As a string stream reads it, without building one: white space first, then
// the number at the front of what follows.
bool ParseDouble(std::string_view text, double& value) {
  // The white space of the C locale: blank, tab to carriage return.
  while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
    text.remove_prefix(1);
  PlainDecimal number;
  if (ReadPlainDecimal(text, number)) {
    value = ValueOf(number);
    return true;
  }
  // Any text that is not a plain decimal falls back to ConvertNumber over the leading NumberLength
  // characters, with the value set to 0 first.
  value = 0;
  return ConvertNumber(text.substr(0, NumberLength(text)), value);
}

double ToDouble(std::string text) { return Extract<double>(text); }
size_t ToSize_t(std::string text) { return Extract<size_t>(text); }
int ToInteger(std::string text) { return Extract<int>(text); }

// Signs and other characters are dropped: "-5" gives 5, "a1b2" gives 12, and text without digits
// gives 0.
int ExtractInteger(std::string text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return ToInteger(digits);
}
