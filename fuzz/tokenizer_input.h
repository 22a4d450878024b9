// How the tokenizer fuzzers read their input: the first line is the
// delimiter set, every further line (with its line end, as a line reader
// returns it) a line to tokenize.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TokenizerInput {
  std::string delimiters;
  std::vector<std::string> lines;
};

inline TokenizerInput SplitTokenizerInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TokenizerInput input;
  size_t end = text.find('\n');
  input.delimiters = text.substr(0, end);
  while (end != std::string::npos) {
    const size_t begin = end + 1;
    end = text.find('\n', begin);
    input.lines.push_back(text.substr(begin, end == std::string::npos ? end : end - begin + 1));
  }
  return input;
}
