// The fixed-buffer line tokenizer: splits one line of text into tokens, a
// token being a maximal run of non-delimiter characters, without allocating.
// The line capacity is fixed per program when it is built.
#pragma once

#include <cstring>

template <int Capacity>
class StringTokenizer {
  static_assert(Capacity >= 2, "a line needs room for one character and its terminator");

 public:
  // The longest delimiter set kept; a longer set is cut to its first 11.
  static constexpr int kMaxDelimiters = 11;
  // The longest line kept; a longer line is cut to its first Capacity - 1
  // characters, so programs that must not lose text reject such lines first.
  static constexpr int kMaxLineLength = Capacity - 1;

  StringTokenizer() { SetDelim(" "); }

  // Unlike SetLine, the constructors that take a line leave its leading
  // delimiters in place, so the first token may be empty.
  explicit StringTokenizer(const char* text) {
    SetDelim(" ");
    CopyLine(text);
  }

  StringTokenizer(const char* text, const char* delimiterSet) {
    SetDelim(delimiterSet);
    CopyLine(text);
  }

  void SetDelim(const char* delimiterSet) {
    delimiterCount = static_cast<int>(strnlen(delimiterSet, kMaxDelimiters));
    memcpy(delimiters, delimiterSet, delimiterCount);
    delimiters[delimiterCount] = '\0';
  }

  void SetLine(const char* text) {
    CopyLine(text);
    SkipLeadingDelimiters();
  }

  int IsDelim(char c) const {
    for (int i = 0; i < delimiterCount; ++i)
      if (delimiters[i] == c) return 1;
    return 0;
  }

  // Copies the next token into `token` (which must hold the longest token of
  // the line and its terminator) and moves past the delimiters after it.
  int GetNextToken(char* token) {
    if (position >= lineLength) return 0;
    int length = 0;
    while (position < lineLength && !IsDelim(line[position]))
      token[length++] = line[position++];
    token[length] = '\0';
    while (position < lineLength && IsDelim(line[position])) ++position;
    return 1;
  }

  // Copies the unread remainder of the line, delimiters included.
  int GetRestToken(char* token) {
    if (position >= lineLength) return 0;
    int length = 0;
    while (position < lineLength && line[position] != '\0')
      token[length++] = line[position++];
    token[length] = '\0';
    return 1;
  }

  int IsTokenFinished() const { return position >= lineLength ? 1 : 0; }

  // Tokens of the whole line, whatever has been read so far.
  int GetTotalToken() const {
    int count = 0;
    bool inToken = false;
    for (int i = 0; i < lineLength; ++i) {
      if (IsDelim(line[i])) {
        inToken = false;
      } else if (!inToken) {
        ++count;
        inToken = true;
      }
    }
    return count;
  }

  // Strips blanks, tabs and line feeds at both ends of the line. Carriage
  // returns stay: they belong to the field they end.
  void Trim() { Strip(false); }

  // As Trim, and folds the ASCII letters a to z to upper case.
  void CapTrim() { Strip(true); }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

  void CopyLine(const char* text) {
    lineLength = static_cast<int>(strnlen(text, kMaxLineLength));
    memmove(line, text, lineLength);
    line[lineLength] = '\0';
    position = 0;
  }

  void SkipLeadingDelimiters() {
    while (position < lineLength && IsDelim(line[position])) ++position;
  }

  void Strip(bool toUpper) {
    int end = lineLength;
    while (end > 0 && IsBlank(line[end - 1])) --end;
    int begin = 0;
    while (begin < end && IsBlank(line[begin])) ++begin;
    int length = 0;
    for (int i = begin; i < end; ++i) {
      char c = line[i];
      if (toUpper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      line[length++] = c;
    }
    line[length] = '\0';
    lineLength = length;
    position = 0;
    SkipLeadingDelimiters();
  }

  char line[Capacity] = {};
  char delimiters[kMaxDelimiters + 1] = {};
  int position = 0;
  int lineLength = 0;
  int delimiterCount = 0;
};
