// family-prune: removes rare domains from a domain table. A line's domain is
// its first tab-separated field; the lines whose domain occurs in at least
// min-freq lines are copied unchanged and in input order.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/block_writer.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/input_buffer.h"

// The longest line: the line buffer of the domain tokenizer holds 25000
// characters with the terminator.
constexpr std::size_t kMaxLineLength = 24999;

// The first eight bytes of `key`, zeros after its end; the bytes after the
// key must be readable.
static std::uint64_t HeadOf(std::string_view key) {
  std::uint64_t head;
  std::memcpy(&head, key.data(), 8);
  if (key.size() < 8) head &= (std::uint64_t{1} << (8 * key.size())) - 1;
  return head;
}

// Number of lines of each domain: an open-addressing table. A domain of up to
// eight bytes (the usual identifiers) lies whole in its slot; longer ones are
// kept one after another in one text. Domains handed in must have readable
// bytes after them (they lie in a block of the reader).
class DomainTable {
 public:
  DomainTable() : slots_(1024) {}

  void Insert(std::string_view domain) {
    Slot& slot = Find(domain);
    if (slot.count == 0) {
      if (domain.size() > 8) {
        slot.offset = keys_.size();
        keys_.append(domain);
      }
      slot.count = 1;
      if (++used_ * 2 > slots_.size()) Grow();
      return;
    }
    ++slot.count;
  }

  // The number of lines of `domain`, or -1 for a domain the counting pass
  // never saw (the file changed between the passes).
  long GetDomainFreq(std::string_view domain) {
    const Slot& slot = Find(domain);
    return slot.count == 0 ? -1 : slot.count;
  }

 private:
  struct Slot {
    std::uint64_t head = 0;
    std::uint64_t tag = 0;   // the hash's low half, then the length
    std::size_t offset = 0;  // of the whole domain in keys_
    long count = 0;          // 0 for a free slot
  };

  static std::uint64_t HashOf(std::uint64_t head, std::string_view key) {
    std::uint64_t hash = head ^ key.size() << 56;
    for (std::size_t i = 8; i < key.size(); i += 8)
      hash = (hash ^ hash >> 29) * 0xFF51AFD7ED558CCDULL ^ HeadOf(key.substr(i));
    // Every byte of the key reaches the low bits, which pick the slot.
    hash *= 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 32;
    hash *= 0xFF51AFD7ED558CCDULL;
    return hash ^ hash >> 29;
  }

  // The slot of `key`, or the free slot where it belongs.
  Slot& Find(std::string_view key) {
    const std::uint64_t head = HeadOf(key);
    const std::uint64_t tag = HashOf(head, key) << 32 | key.size();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (tag >> 32) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.count == 0) {
        slot.head = head;
        slot.tag = tag;
        return slot;
      }
      if (slot.head == head && slot.tag == tag &&
          (key.size() <= 8 ||
           std::memcmp(keys_.data() + slot.offset, key.data(), key.size()) == 0))
        return slot;
    }
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.count == 0) continue;
      std::size_t i = (slot.tag >> 32) & mask;
      while (slots_[i].count != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::string keys_;
  std::size_t used_ = 0;
};

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The domain of a line (without its line feed): its first tab-separated
// field once blanks and tabs at both ends are trimmed; empty for a blank line.
static std::string_view DomainOf(const char* begin, const char* end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  return std::string_view(begin, FindEither(begin, end, '\t', '\t') - begin);
}

// Calls `take(line, domain)` for every line of the input, the line with its
// line feed when it has one. A NUL stops the program: the line tokenizer
// takes a line as a C string, which a NUL would cut, merging domains that
// differ after it. So does a line too long for the tokenizer: cutting it into
// pieces would count and copy each piece as a line of its own. Whichever
// comes first in the line is reported, after a call of `beforeFailure`. The
// lines handed to `take` stay valid until `blockDone` is called.
template <typename Take, typename BlockDone, typename BeforeFailure>
static void ForEachLine(FILE* input, const char* path, Take take, BlockDone blockDone,
                        BeforeFailure beforeFailure) {
  InputBuffer reader(input, path);
  std::string_view text;
  long lineNumber = 0;
  bool nul = false;
  // The line from `line` to `stop` (its line feed or the end of the block),
  // whose first tab is at `tab` (`stop` when it has none).
  auto handle = [&](const char* line, const char* tab, const char* stop, const char* next) {
    ++lineNumber;
    const std::size_t length = stop - line;
    if (nul && std::memchr(line, '\0', std::min(length, kMaxLineLength + 1)) != nullptr) {
      beforeFailure();
      FailNul(path, "line", lineNumber);
    }
    if (length > kMaxLineLength) {
      beforeFailure();
      Fail(stdout, "Error: %s: line %ld is longer than %zu characters\n", path, lineNumber,
           kMaxLineLength);
    }
    // Most lines start with their domain and a tab, and end in something
    // else than a blank: the domain is then all before the first tab.
    std::string_view domain = tab > line && tab < stop && !IsBlank(*line) && !IsBlank(stop[-1])
                                  ? std::string_view(line, tab - line)
                                  : DomainOf(line, stop);
    take(std::string_view(line, next - line), domain);
  };
  while (reader.NextLines(text, kMaxLineLength)) {
    const char* base = text.data();
    const char* end = base + text.size();
    nul = std::memchr(base, '\0', text.size()) != nullptr;
    const char* line = base;
    // The line feeds and tabs of 64 bytes at a time, as bits.
    for (std::size_t chunk = 0; chunk < text.size(); chunk += 64) {
      const char* at = base + chunk;
      std::uint64_t feeds = ByteMask64(at, '\n');
      std::uint64_t tabs = ByteMask64(at, '\t');
      if (text.size() - chunk < 64) {
        const std::uint64_t inside = (std::uint64_t{1} << (text.size() - chunk)) - 1;
        feeds &= inside;
        tabs &= inside;
      }
      for (; feeds != 0; feeds &= feeds - 1) {
        const char* stop = at + __builtin_ctzll(feeds);
        const char* tab;
        if (line >= at) {
          const std::uint64_t after = tabs & (~std::uint64_t{0} << (line - at));
          tab = after != 0 ? std::min(at + __builtin_ctzll(after), stop) : stop;
        } else {
          tab = FindEither(line, stop, '\t', '\t');
        }
        handle(line, tab, stop, stop + 1);
        line = stop + 1;
      }
    }
    // A last line without a line feed.
    if (line < end) handle(line, FindEither(line, end, '\t', '\t'), end, end);
    blockDone();
  }
}

static FILE* OpenInput(const char* path) {
  FILE* input = std::fopen(path, "r");
  if (input == nullptr) Fail(stdout, "File <%s> not found\n", path);
  return input;
}

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-file] [min-freq] [output-file]",
                      "Remove the rare domains from a domain table.");
  if (argc != 4)
    Fail(stdout, "Usage: %s [input-file] [min-freq] [output-file]\n", argv[0] ? argv[0] : "");
  const char* inputPath = argv[1];
  FILE* input = OpenInput(inputPath);
  // Kept as a long: a count is compared with the number as written, and a
  // huge minimum must not wrap round to a negative one that selects all.
  const long minFreq = std::strtol(argv[2], nullptr, 10);
  const char* outputPath = argv[3];
  RefuseSameFile(stdout, inputPath, outputPath);

  // Counting pass. It also rejects an over-long line before any output exists.
  DomainTable table;
  ForEachLine(
      input, inputPath, [&](std::string_view, std::string_view domain) { table.Insert(domain); },
      [] {}, [] {});
  std::fclose(input);

  // Filtering pass: each selected line is written exactly as it was read;
  // lines selected one after another go out in one piece. A failed write is
  // reported when the output is closed.
  input = OpenInput(inputPath);
  BlockWriter output(CreateOutput(outputPath), outputPath, BlockWriter::kAtFinish);
  std::string_view run;
  auto writeRun = [&] {
    if (!run.empty()) output.Put(run.data(), run.size());
    run = {};
  };
  ForEachLine(
      input, inputPath,
      [&](std::string_view line, std::string_view domain) {
        if (table.GetDomainFreq(domain) < minFreq) return;
        if (!run.empty() && run.data() + run.size() == line.data()) {
          run = std::string_view(run.data(), run.size() + line.size());
          return;
        }
        writeRun();
        run = line;
      },
      writeRun,
      [&] {
        writeRun();
        output.Flush();
      });
  std::fclose(input);
  output.Finish();
  return 0;
}
