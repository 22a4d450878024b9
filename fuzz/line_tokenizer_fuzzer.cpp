// The fixed-buffer line tokenizer under random input, at a capacity that
// cuts most lines and at one that cuts few. Every token is a non-empty run
// of non-delimiters, and a drained line gives as many as GetTotalToken says.
#include <cstdlib>
#include <cstring>

#include "fuzz/tokenizer_input.h"
#include "text/line_tokenizer.h"

namespace {

template <int Capacity>
int Drain(StringTokenizer<Capacity>& tokenizer, bool firstMayBeEmpty) {
  char token[Capacity];
  int count = 0;
  while (tokenizer.GetNextToken(token)) {
    const size_t length = std::strlen(token);
    if (length > static_cast<size_t>(StringTokenizer<Capacity>::kMaxLineLength)) std::abort();
    if (length == 0 && !(firstMayBeEmpty && count == 0)) std::abort();
    for (size_t i = 0; i < length; ++i)
      if (tokenizer.IsDelim(token[i])) std::abort();
    ++count;
  }
  if (!tokenizer.IsTokenFinished()) std::abort();
  return count;
}

template <int Capacity>
void Tokenize(const TokenizerInput& input) {
  const char* delimiters = input.delimiters.c_str();
  StringTokenizer<Capacity> tokenizer;
  tokenizer.SetDelim(delimiters);
  char rest[Capacity];
  for (const std::string& line : input.lines) {
    tokenizer.SetLine(line.c_str());
    const int total = tokenizer.GetTotalToken();
    if (Drain(tokenizer, false) != total) std::abort();

    tokenizer.SetLine(line.c_str());
    char first[Capacity];
    if (tokenizer.GetNextToken(first)) tokenizer.GetRestToken(rest);

    tokenizer.SetLine(line.c_str());
    tokenizer.Trim();
    Drain(tokenizer, false);
    tokenizer.SetLine(line.c_str());
    tokenizer.CapTrim();
    Drain(tokenizer, false);

    // A line given to the constructor keeps its leading delimiters.
    StringTokenizer<Capacity> constructed(line.c_str(), delimiters);
    const int count = Drain(constructed, true);
    if (count != total && count != total + 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TokenizerInput input = SplitTokenizerInput(data, size);
  Tokenize<8>(input);
  Tokenize<512>(input);
  return 0;
}
