// Reading of shortest-path files into per-source tallies.
#include "edgelist/shpath_reader.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif


#include "common/number_input.h"
#include "edgelist/record_scan.h"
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
// Producers write the index first: "[digits]" at the front of the word.
// False for a word of any other shape.
static bool UsualSourceIndex(std::string_view word, long& index) {
  if (word[0] != '[') return false;
  index = 0;
  std::size_t i = 1;
  for (; i < word.size() && i < 19; ++i) {
    unsigned digit = static_cast<unsigned char>(word[i]) - unsigned{'0'};
    if (digit > 9) break;
    index = index * 10 + digit;
  }
  return i > 1 && i < word.size() && word[i] == ']';
}

static long SourceIndex(WordReader& reader, std::string_view word) {
  long usual;
  if (UsualSourceIndex(word, usual)) return usual;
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

// The source word of the last path, to tell whether the next path leaves
// the same source without reading its index again.
class LastSource {
 public:
  // Whether `word`, a word of the reader, is the kept one. Bytes after the
  // word may be read (the reader's padding); they are not compared.
  bool Is(std::string_view word) const {
    if (word.size() != size_) return false;
#ifdef __SSE2__
    if (size_ <= sizeof bytes_) {
      const __m128i* text = reinterpret_cast<const __m128i*>(word.data());
      const __m128i* kept = reinterpret_cast<const __m128i*>(bytes_);
      uint32_t equal = static_cast<uint32_t>(_mm_movemask_epi8(
                           _mm_cmpeq_epi8(_mm_loadu_si128(text), _mm_load_si128(kept)))) |
                       static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                           _mm_loadu_si128(text + 1), _mm_load_si128(kept + 1))))
                           << 16;
      return (equal & wanted_) == wanted_;
    }
#endif
    return size_ <= sizeof bytes_ && std::memcmp(word.data(), bytes_, size_) == 0;
  }

  // Keeps `word`; a word too long to keep is never taken for the kept one.
  void Keep(std::string_view word) {
    size_ = word.size();
    if (size_ <= sizeof bytes_) std::memcpy(bytes_, word.data(), size_);
    wanted_ = size_ >= 32 ? ~uint32_t{0} : (uint32_t{1} << size_) - 1;
  }

 private:
  alignas(16) char bytes_[32] = {};
  std::size_t size_ = 0;  // no word is empty
  uint32_t wanted_ = 0;   // one bit for each byte of the kept word
};

// Reads the paths after the first `skip` into `paths`, whatever their
// shape, naming the line of a bad one.
static void ReadPathsFrom(FILE* file, const char* path, long skip, ShortestPaths& paths) {
  WordReader reader(file, path);
  reader.Skip(skip, 3);
  std::string_view group[3];
  // Producers write the paths of one source together, so the last source's
  // word, and its entry, are usually the ones met next.
  LastSource lastWord;
  long lastIndex = -1;
  SourceTally* last = nullptr;
  while (reader.NextRecord(group, 3, "path")) {
    long index = lastIndex;
    if (!lastWord.Is(group[0])) {
      index = SourceIndex(reader, group[0]);
      lastWord.Keep(group[0]);
    }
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
}

ShortestPaths ReadShortestPaths(FILE* file, const char* path) {
  ShortestPaths paths;
  ReadPathsFrom(file, path, 0, paths);
  return paths;
}

namespace {

// The paths of one part of a file as the fast loop takes them: those of
// the usual shape, "[index]..." sources and distances of up to eight digits.
class PartTally {
 public:
  bool operator()(const std::string_view* group) {
    if (!lastWord_.Is(group[0])) {
      long index;
      if (!UsualSourceIndex(group[0], index)) return false;
      lastWord_.Keep(group[0]);
      if (index != lastIndex_) {
        last_ = &paths.sources[index];
        lastIndex_ = index;
      }
    }
    int distance;
    if (!ConvertShortInt(group[2].data(), group[2].size(), distance)) return false;
    paths.totalDist += distance;  // a chunk's few paths stay far from 64 bits
    double d = distance;
    if (d > last_->maxDist) last_->maxDist = d;
    last_->sumDist += d;
    ++paths.lineCount;
    magnitude += static_cast<uint64_t>(distance < 0 ? -int64_t{distance} : distance);
    return true;
  }

  void Clear() { *this = PartTally(); }

  ShortestPaths paths;
  // The distances' magnitudes added up: while the parts' together stay
  // within a double's exact integers, every sum of a source's distances is
  // exact in any order, so the parts' sums add up to the sums of one pass.
  uint64_t magnitude = 0;

 private:
  LastSource lastWord_;
  long lastIndex_ = -1;
  SourceTally* last_ = nullptr;
};

// Adds the tallies of a later part to those of the parts before it.
void AddPart(ShortestPaths& paths, const ShortestPaths& later) {
  for (const auto& [index, tally] : later.sources) {
    SourceTally& sum = paths.sources[index];
    sum.sumDist += tally.sumDist;
    if (tally.maxDist > sum.maxDist) sum.maxDist = tally.maxDist;
  }
  paths.totalDist += later.totalDist;
  paths.lineCount += later.lineCount;
}

}  // namespace

ShortestPaths ReadShortestPathFile(const char* path) {
  FILE* file = OpenInput(path);
  ShortestPaths paths;
  // The parts' tallies are added up in file order while the sums stay exact.
  uint64_t magnitude = 0;
  long taken = TakeUsualRecords<3>(file, path, PartTally(), [&](const PartTally& part) {
    constexpr uint64_t kExact = uint64_t{1} << 53;
    if (part.magnitude > kExact - magnitude) return false;
    magnitude += part.magnitude;
    AddPart(paths, part.paths);
    return true;
  });
  if (taken >= 0) ReadPathsFrom(file, path, taken, paths);
  std::fclose(file);
  return paths;
}
