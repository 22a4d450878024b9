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
static long SourceIndex(const WordReader& reader, const std::string& word) {
  std::string number;
  if (!GetFirstNumber(word, number))
    reader.FailRecord("source \"%s\" has no node index in \"[...]\"",
                      word.c_str());
  errno = 0;
  long index = std::strtol(number.c_str(), nullptr, 10);
  // A negative index is one whatever its size.
  if (index < 0)
    reader.FailRecord("source \"%s\" has a negative node index",
                      word.c_str());
  if (errno == ERANGE)
    reader.FailRecord("source \"%s\" has a node index too large to hold",
                      word.c_str());
  return index;
}

ShortestPaths ReadShortestPaths(FILE* file, const char* path) {
  ShortestPaths paths;
  WordReader reader(file, path);
  std::string group[3];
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
