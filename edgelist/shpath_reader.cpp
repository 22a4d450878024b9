// Reading of shortest-path files into per-source tallies.
#include "edgelist/shpath_reader.h"

#include <cerrno>
#include <cstdlib>

#include "edgelist/word_reader.h"

// The text between the first `open` and the next `close` after it.
static bool GetEnclosed(const std::string& word, char open, char close,
                        std::string& text) {
  text.clear();
  size_t start = word.find(open);
  if (start == std::string::npos) return false;
  size_t end = word.find(close, start + 1);
  if (end == std::string::npos) return false;
  text.assign(word, start + 1, end - start - 1);
  return true;
}

bool GetFirstNumber(const std::string& word, std::string& number) {
  return GetEnclosed(word, '[', ']', number);
}

bool GetSecondNumber(const std::string& word, std::string& label) {
  return GetEnclosed(word, '(', ')', label);
}

// The source's node index, read as strtol reads base-10 text: digits up to the
// first non-digit, 0 when there are none.
static long SourceIndex(WordReader& reader, std::string_view word) {
  // Node words are short: a plain scan beats a library search call.
  size_t open = 0;
  while (open < word.size() && word[open] != '[') ++open;
  size_t close = open + 1;
  while (close < word.size() && word[close] != ']') ++close;
  if (close >= word.size())
    reader.FailRecord("source \"%s\" has no node index in \"[...]\"",
                      std::string(word).c_str());
  std::string_view number = word.substr(open + 1, close - open - 1);
  // Plain digits that cannot overflow, the usual index, are read here; any
  // other text goes through strtol itself.
  if (!number.empty() && number.size() <= 18) {
    long index = 0;
    size_t i = 0;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
      index = index * 10 + (number[i] - '0');
    if (i == number.size()) return index;
  }
  std::string text(number);
  errno = 0;
  long index = std::strtol(text.c_str(), nullptr, 10);
  // A negative index is one whatever its size.
  if (index < 0)
    reader.FailRecord("source \"%s\" has a negative node index",
                      std::string(word).c_str());
  if (errno == ERANGE)
    reader.FailRecord("source \"%s\" has a node index too large to hold",
                      std::string(word).c_str());
  return index;
}

ShortestPaths ReadShortestPaths(FILE* file, const char* path) {
  ShortestPaths paths;
  WordReader reader(file, path);
  std::string_view group[3];
  // Producers write the paths of one source together, so the last source's
  // entry is usually the one wanted next.
  long lastIndex = -1;
  SourceTally* last = nullptr;
  while (reader.NextRecord(group, 3, "path")) {
    long index = SourceIndex(reader, group[0]);
    int distance = reader.Integer(group[2], "distance");
    if (index != lastIndex) {
      last = &paths.sources[index];
      lastIndex = index;
    }
    double d = distance;
    if (d > last->maxDist) last->maxDist = d;
    last->sumDist += d;
    // Beyond 64 bits only after billions of paths; still never a wrong mean.
    if (__builtin_add_overflow(paths.totalDist, distance, &paths.totalDist))
      reader.FailRecord("the sum of the distances exceeds 64 bits");
    ++paths.lineCount;
  }
  return paths;
}

ShortestPaths ReadShortestPathFile(const char* path) {
  FILE* file = OpenInput(path);
  ShortestPaths paths = ReadShortestPaths(file, path);
  std::fclose(file);
  return paths;
}
