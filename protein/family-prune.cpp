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
#include "common/file_parts.h"

// The longest line: the line buffer of the domain tokenizer holds 25000
// characters with the terminator.
constexpr std::size_t kMaxLineLength = 24999;

// The first eight bytes of `key`, zeros after its end; the bytes after the
// key must be readable.
static std::uint64_t HeadOf(std::string_view key) {
  std::uint64_t head;
  std::memcpy(&head, key.data(), 8);
  const std::uint64_t kept = key.size() < 8 ? (std::uint64_t{1} << (8 * key.size())) - 1 : ~std::uint64_t{0};
  return head & kept;
}

// Number of lines of each domain: an open-addressing table. A domain of up to
// eight bytes (the usual identifiers) lies whole in its slot; longer ones are
// kept one after another in one text. Domains handed in must have readable
// bytes after them (they lie in a block of the reader).
class DomainTable {
 public:
  DomainTable() : slots_(1024), mask_(1023) {}

  void Insert(std::string_view domain) {
    const std::uint64_t head = HeadOf(domain);
    const std::uint64_t tag = TagOf(head, domain);
    // A domain seen before, the usual case, only counts one line more.
    Slot& slot = slots_[Place(head, tag, domain.data())];
    if (slot.count != 0)
      ++slot.count;
    else
      Add(head, tag, domain.data(), 1);
  }

  // Adds the counts of `other`, the table of another part of the input.
  void AddAll(const DomainTable& other) {
    for (const Slot& slot : other.slots_)
      if (slot.count != 0) Add(slot.head, slot.tag, other.keys_.data() + slot.offset, slot.count);
  }

  // The number of lines of `domain`, or -1 for a domain the counting pass
  // never saw (the file changed between the passes).
  long GetDomainFreq(std::string_view domain) const {
    const std::uint64_t head = HeadOf(domain);
    const Slot& slot = slots_[Place(head, TagOf(head, domain), domain.data())];
    return slot.count == 0 ? -1 : slot.count;
  }

 private:
  struct Slot {
    std::uint64_t head = 0;
    std::uint64_t tag = 0;   // the hash's low half, then the length
    std::size_t offset = 0;  // of the whole domain in keys_
    long count = 0;          // 0 for a free slot
  };

  static std::uint64_t TagOf(std::uint64_t head, std::string_view key) {
    std::uint64_t hash = head ^ key.size() << 56;
    for (std::size_t i = 8; i < key.size(); i += 8)
      hash = (hash ^ hash >> 29) * 0xFF51AFD7ED558CCDULL ^ HeadOf(key.substr(i));
    // Every byte of the key reaches the low bits, which pick the slot.
    hash *= 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 32;
    hash *= 0xFF51AFD7ED558CCDULL;
    return (hash ^ hash >> 29) << 32 | key.size();
  }

  // The slot of the key of `head` and `tag` whose bytes are at `key`, or the
  // free slot where it belongs.
  std::size_t Place(std::uint64_t head, std::uint64_t tag, const char* key) const {
    const std::size_t size = tag & 0xFFFFFFFF;
    for (std::size_t i = (tag >> 32) & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.count == 0) return i;
      if (slot.head == head && slot.tag == tag &&
          (size <= 8 || std::memcmp(keys_.data() + slot.offset, key, size) == 0))
        return i;
    }
  }

  void Add(std::uint64_t head, std::uint64_t tag, const char* key, long count) {
    Slot& slot = slots_[Place(head, tag, key)];
    if (slot.count != 0) {
      slot.count += count;
      return;
    }
    slot.head = head;
    slot.tag = tag;
    const std::size_t size = tag & 0xFFFFFFFF;
    if (size > 8) {
      slot.offset = keys_.size();
      keys_.append(key, size);
    }
    slot.count = count;
    if (++used_ * 2 > slots_.size()) Grow();
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.count == 0) continue;
      std::size_t i = (slot.tag >> 32) & mask_;
      while (slots_[i].count != 0) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_;  // the number of slots less one, a power of two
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

// A line the tokenizer cannot take: one with a NUL, which would cut it as a
// C string and merge domains that differ after it, or one too long for its
// line buffer, which would count and copy each piece as a line of its own.
enum class Fault { kNone, kNul, kTooLong };

// How far a scan of lines got: the lines read, the last of them the faulty
// one when it stopped on a fault.
struct LinesRead {
  long lines = 0;
  Fault fault = Fault::kNone;
};

// Calls `take(line, domain)` for every line of `input` from where it stands,
// the line with its line feed when it has one, through the first `length`
// bytes (a whole number of lines) or to the end of the input. The lines
// handed to `take` stay valid until `blockDone` is called. Stops at the first
// faulty line, before taking it; whichever fault comes first in the line
// counts.
template <typename Take, typename BlockDone>
static LinesRead ScanLines(FILE* input, const char* path, std::size_t length, Take take,
                           BlockDone blockDone) {
  PartText reader(input, path, length);
  std::string_view text;
  LinesRead read;
  bool nul = false;
  // The line from `line` to `stop` (its line feed or the end of the block),
  // whose first tab is at `tab` (`stop` when it has none); false for a
  // faulty line.
  auto handle = [&](const char* line, const char* tab, const char* stop, const char* next) {
    ++read.lines;
    const std::size_t size = stop - line;
    if (nul && std::memchr(line, '\0', std::min(size, kMaxLineLength + 1)) != nullptr)
      read.fault = Fault::kNul;
    else if (size > kMaxLineLength)
      read.fault = Fault::kTooLong;
    if (read.fault != Fault::kNone) return false;
    // Most lines start with their domain and a tab, and end in something
    // else than a blank: the domain is then all before the first tab.
    std::string_view domain = tab > line && tab < stop && !IsBlank(*line) && !IsBlank(stop[-1])
                                  ? std::string_view(line, tab - line)
                                  : DomainOf(line, stop);
    take(std::string_view(line, next - line), domain);
    return true;
  };
  while (reader.NextLines(text, kMaxLineLength)) {
    const char* base = text.data();
    const char* end = base + text.size();
    // Whether a NUL has come in the block so far: the lines that end from
    // there on are searched for one.
    nul = false;
    const char* line = base;
    // The line feeds, tabs and NULs of 64 bytes at a time, as bits. The
    // bytes a page further on are asked for ahead of time: the input's
    // pages are seldom in the processor's caches, and a scan that waits for
    // each of them waits most of its time.
    constexpr std::size_t kAhead = 4096;
    for (std::size_t chunk = 0; chunk < text.size(); chunk += 64) {
      const char* at = base + chunk;
      __builtin_prefetch(at + kAhead);
      std::uint64_t feeds = ByteMask64(at, '\n');
      std::uint64_t tabs = ByteMask64(at, '\t');
      std::uint64_t nuls = ByteMask64(at, '\0');
      if (text.size() - chunk < 64) {
        const std::uint64_t inside = (std::uint64_t{1} << (text.size() - chunk)) - 1;
        feeds &= inside;
        tabs &= inside;
        nuls &= inside;
      }
      nul |= nuls != 0;
      for (; feeds != 0; feeds &= feeds - 1) {
        const char* stop = at + __builtin_ctzll(feeds);
        const char* tab;
        if (line >= at) {
          const std::uint64_t after = tabs & (~std::uint64_t{0} << (line - at));
          tab = after != 0 ? std::min(at + __builtin_ctzll(after), stop) : stop;
        } else {
          tab = FindEither(line, stop, '\t', '\t');
        }
        if (!handle(line, tab, stop, stop + 1)) {
          blockDone();
          return read;
        }
        line = stop + 1;
      }
    }
    // A last line without a line feed.
    if (line < end && !handle(line, FindEither(line, end, '\t', '\t'), end, end)) {
      blockDone();
      return read;
    }
    blockDone();
  }
  return read;
}

// Stops the program on the faulty line `line` of the input.
[[noreturn]] static void ReportFault(const char* path, Fault fault, long line) {
  if (fault == Fault::kNul) FailNul(path, "line", line);
  Fail(stdout, "Error: %s: line %ld is longer than %zu characters\n", path, line, kMaxLineLength);
}

// Copies the lines of `input` (`length` bytes from where it stands) whose
// domain has at least `minFreq` lines to `output` (a BlockWriter or
// KeptText): each exactly as it was read, lines selected one after another
// in one piece.
template <typename Output>
static LinesRead FilterLines(FILE* input, const char* path, std::size_t length,
                             const DomainTable& table, long minFreq, Output& output) {
  std::string_view run;
  auto writeRun = [&] {
    if (!run.empty()) output.Put(run.data(), run.size());
    run = {};
  };
  return ScanLines(
      input, path, length,
      [&](std::string_view line, std::string_view domain) {
        if (table.GetDomainFreq(domain) < minFreq) return;
        if (!run.empty() && run.data() + run.size() == line.data()) {
          run = std::string_view(run.data(), run.size() + line.size());
          return;
        }
        writeRun();
        run = line;
      },
      writeRun);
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

  // Counting pass, each thread into its own table. It also rejects a faulty
  // line before any output exists.
  DomainTable tables[2];
  long lineBefore = 0;
  LinesRead stop;  // of the part that ended a pass
  {
    FileParts parts(input, inputPath);
    const bool whole = parts.InTurns(
        [&](unsigned thread, FILE* file, std::size_t length, unsigned) {
          DomainTable& counts = tables[thread];
          return ScanLines(
              file, inputPath, length,
              [&](std::string_view, std::string_view domain) { counts.Insert(domain); }, [] {});
        },
        [&](unsigned, FILE*, LinesRead read, std::size_t, unsigned) {
          stop = read;
          lineBefore += read.lines;
          return read.fault == Fault::kNone;
        });
    if (!whole) ReportFault(inputPath, stop.fault, lineBefore);
  }
  DomainTable& table = tables[0];
  table.AddAll(tables[1]);
  std::fclose(input);

  // Filtering pass: a part's lines are kept until the part's turn. A failed
  // write is reported when the output is closed; a faulty line (the file
  // changed between the passes) stops the run with the lines before it
  // written.
  input = OpenInput(inputPath);
  BlockWriter output(CreateOutput(outputPath), outputPath, BlockWriter::kAtFinish);
  lineBefore = 0;
  {
    FileParts parts(input, inputPath);
    std::vector<KeptText> kept(FileParts::kSlots, KeptText(FileParts::kPartSize * 3 / 2));
    const bool whole = parts.InTurns(
        [&](unsigned, FILE* file, std::size_t length, unsigned slot) {
          if (parts.count() == 1) return FilterLines(file, inputPath, length, table, minFreq, output);
          kept[slot].Clear();
          return FilterLines(file, inputPath, length, table, minFreq, kept[slot]);
        },
        [&](unsigned, FILE*, LinesRead read, std::size_t, unsigned slot) {
          if (parts.count() > 1) output.WriteText(kept[slot].Text());
          stop = read;
          lineBefore += read.lines;
          return read.fault == Fault::kNone;
        });
    if (!whole) {
      output.Flush();
      ReportFault(inputPath, stop.fault, lineBefore);
    }
  }
  std::fclose(input);
  output.Finish();
  return 0;
}
