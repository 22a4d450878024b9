// The dynamic-string line tokenizer, with the same tokenising rules as the
// fixed-buffer form, and the small text checks and conversions around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class StringTokenizer {
 public:
  StringTokenizer();
  // The constructors that take a line skip its leading delimiters, as SetLine.
  explicit StringTokenizer(std::string text);
  StringTokenizer(std::string text, std::string delimiterSet);

  void SetDelim(std::string delimiterSet);
  void SetLine(std::string text);
  bool IsDelim(char c) const;
  // Replaces `token` with the next token and moves past the delimiters after it.
  bool GetNextToken(std::string& token);
  // Replaces `token` with the unread remainder, delimiters included.
  bool GetRestToken(std::string& token);
  bool IsTokenFinished() const;
  // Tokens of the whole line, whatever has been read so far.
  int GetTotalToken() const;

 private:
  // Moves the read position past the delimiter run it stands on.
  void SkipDelimiterRun();

  std::string line;
  std::string delimiters;
  int position = 0;
  int lineLength = 0;
  int delimiterCount = 0;
};

// Prints the message and a line end on standard output and exits with status 1.
[[noreturn]] void Exit(std::string message);

// True when every character is a decimal digit (and for the empty text).
bool IsPositiveInteger(std::string text);

// Removes the runs of `c` at both ends of `text`.
void Trim(std::string& text, char c);

// One formatted extraction of the type's number from the start of `text`,
// white space skipped; text without such a number gives 0.
double ToDouble(std::string text);
// As ToDouble, and false when the text has no number at its start or the
// number is beyond the range of a double.
bool ParseDouble(std::string_view text, double& value);

size_t ToSize_t(std::string text);
int ToInteger(std::string text);

// Keeps the digits of `text` in their order and converts them.
int ExtractInteger(std::string text);
