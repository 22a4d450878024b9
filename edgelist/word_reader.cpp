// Word-by-word reading of the edge-list and path programs' inputs.
#include "edgelist/word_reader.h"

#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <sys/stat.h>

#include "common/output.h"

FILE* OpenInput(const char* path) {
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) Fail(stdout, "File <%s> not found\n", path);
  // A directory opens but cannot be read; say so now, before an output file
  // is created or truncated for a run that cannot succeed.
  struct stat info;
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode))
    FailRead(path, EISDIR);
  return file;
}

bool ParseInt(const std::string& word, int& value) {
  const char* first = word.data();
  const char* last = first + word.size();
  // Formatted input takes a leading plus; from_chars does not.
  if (first != last && *first == '+') {
    ++first;
    if (first == last || *first == '-') return false;
  }
  auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last;
}

// An optional sign and at least one digit, nothing else: an integer, whatever
// its size.
static bool IsDecimal(const std::string& word) {
  size_t digits = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
  if (digits == word.size()) return false;
  return word.find_first_not_of("0123456789", digits) == std::string::npos;
}

static bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool WordReader::Next(std::string& word) {
  word.clear();
  int c;
  while ((c = getc_unlocked(file_)) != EOF && IsSpace(c))
    if (c == '\n') ++line_;
  if (c != EOF) {
    wordLine_ = line_;
    do word.push_back(static_cast<char>(c));
    while ((c = getc_unlocked(file_)) != EOF && !IsSpace(c));
    if (c == '\n') ++line_;
  }
  // An unreadable input (a directory, a failing disk) must not pass for a
  // short one.
  if (c == EOF && std::ferror(file_))
    FailRead(path_, errno);
  return !word.empty();
}

bool WordReader::NextRecord(std::string* words, int count, const char* kind) {
  if (!Next(words[0])) return false;
  recordLine_ = wordLine_;
  for (int i = 1; i < count; ++i) {
    if (Next(words[i])) continue;
    std::string read = words[0];
    for (int j = 1; j < i; ++j) read += " " + words[j];
    FailRecord("incomplete %s \"%s\": the file ends after %d of its %d words",
               kind, read.c_str(), i, count);
  }
  return true;
}

int WordReader::Integer(const std::string& word, const char* field) const {
  int value = 0;
  if (ParseInt(word, value)) return value;
  if (IsDecimal(word))
    FailRecord("%s \"%s\" is out of the integer range", field, word.c_str());
  FailRecord("%s \"%s\" is not an integer", field, word.c_str());
}

void WordReader::FailRecord(const char* format, ...) const {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  std::string message(std::vsnprintf(nullptr, 0, format, copy), '\0');
  va_end(copy);
  std::vsnprintf(message.data(), message.size() + 1, format, args);
  va_end(args);
  Fail(stdout, "Error: %s line %ld: %s\n", path_, recordLine_, message.c_str());
}
