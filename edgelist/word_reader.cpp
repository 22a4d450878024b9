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

bool ParseInt(std::string_view word, int& value) {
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
static bool IsDecimal(std::string_view word) {
  size_t digits = !word.empty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
  if (digits == word.size()) return false;
  return word.find_first_not_of("0123456789", digits) == std::string_view::npos;
}

bool WordReader::Next(std::string& word) {
  std::string_view view;
  record_ = {};
  bool read = input_.NextWords(&view, 1) == 1;
  word.assign(view);
  return read;
}

bool WordReader::EndOrCutShort(std::string_view* words, int read, int count, const char* kind) {
  if (read == 0) return false;
  record_ = words[0];
  std::string text(words[0]);
  for (int j = 1; j < read; ++j) (text += " ") += words[j];
  FailRecord("incomplete %s \"%s\": the file ends after %d of its %d words",
             kind, text.c_str(), read, count);
}

bool WordReader::NextRecord(std::string* words, int count, const char* kind) {
  std::string_view views[InputBuffer::kMaxWords];
  if (!NextRecord(views, count, kind)) return false;
  for (int i = 0; i < count; ++i) words[i].assign(views[i]);
  return true;
}

void WordReader::Skip(long records, int count) {
  std::string_view views[InputBuffer::kMaxWords];
  for (long i = 0; i < records; ++i) input_.NextWords(views, count);
}

int WordReader::CheckedInteger(std::string_view word, const char* field) {
  int value = 0;
  if (ParseInt(word, value)) return value;
  std::string text(word);
  if (IsDecimal(word))
    FailRecord("%s \"%s\" is out of the integer range", field, text.c_str());
  FailRecord("%s \"%s\" is not an integer", field, text.c_str());
}

void WordReader::FailRecord(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  std::string message(std::vsnprintf(nullptr, 0, format, copy), '\0');
  va_end(copy);
  std::vsnprintf(message.data(), message.size() + 1, format, args);
  va_end(args);
  long line = record_.data() == nullptr ? 0 : input_.LineOf(record_);
  Fail(stdout, "Error: %s line %ld: %s\n", path_, line, message.c_str());
}
