// The fast way through the records of a regular file: the file is read in
// chunks of runs of whole lines, and the words of a run are found in place
// from the bits of its spaces, 64 bytes at a time. The fast loop stops at the
// first record that does not lie whole in a run (a record cut across a run's
// end) or that the program's own test turns down (a number of an unusual
// shape, a bad word); the program then reads on from that record with
// WordReader, which reads any input and names the line of a bad record. A
// large file is read on two threads, its chunks handed on in file order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "common/file_parts.h"
#include "common/input_buffer.h"
#include "common/run_threads.h"
#include "common/stream_append.h"

// How far the fast loop came through a part of a file.
struct ScanStop {
  long records = 0;    // records taken, all whole
  bool whole = false;  // whether every byte of the part was taken
  off_t next = 0;      // offset in the file of the first byte not taken
};

// Takes the records of `count` words that lie whole in `text`, a run of
// whole lines followed by InputBuffer::kPadding readable bytes, handing each
// to take(words) until take turns one down. Returns the offset in `text` of
// the first record not taken, text.size() when all were taken.
template <int count, class Take>
std::size_t ScanText(std::string_view text, long& records, Take& take) {
  WordScan scan;
  scan.Reset(text);
  std::string_view words[count];
  // Where the current record (or the last one, turned down) starts.
  auto first = [&] { return static_cast<std::size_t>(words[0].data() - text.data()); };
  for (;;) {
    // The words of a record are read in a loop of fixed length, unrolled, so
    // that which word comes next is no branch to predict.
#pragma GCC unroll 8
    for (int field = 0; field < count; ++field)
      if (!scan.Next(words[field]))
        // A record cut short by the end of the run may go on in the next one.
        return field == 0 ? text.size() : first();
    if (!take(words)) return first();
    ++records;
  }
}

// Takes the records of `count` words of the bytes from `begin` (where a
// record starts) to `end` (a line start) of the regular file `file`, as
// ScanText does. The file's
// position is moved; a read error ends the run as the file's read failure.
template <int count, class Take>
ScanStop ScanPart(FILE* file, const char* path, off_t begin, off_t end, Take& take) {
  ScanStop stop;
  stop.whole = begin == end;
  stop.next = begin;
  if (begin >= end || fseeko(file, begin, SEEK_SET) != 0) return stop;
  InputBuffer input(file, path);
  off_t& at = stop.next;
  std::string_view text;
  // A line longer than this is left to WordReader, so that memory stays
  // bounded: its run would end inside it, maybe inside a word.
  constexpr std::size_t kLongestLine = 1 << 20;
  while (at < end && input.NextLines(text, kLongestLine)) {
    // The part ends at a line start: the run is cut there.
    if (static_cast<off_t>(text.size()) > end - at)
      text = text.substr(0, static_cast<std::size_t>(end - at));
    else if (text.back() != '\n' && static_cast<off_t>(text.size()) < end - at)
      return stop;
    std::size_t taken = ScanText<count>(text, stop.records, take);
    at += static_cast<off_t>(taken);
    if (taken < text.size()) return stop;
  }
  stop.whole = at == end;
  return stop;
}

// How far TakeUsualRecordsFrom came through a file.
struct UsualRecords {
  long records = 0;   // taken, the first ones from the start offset on
  off_t next = 0;     // offset in the file of the first record not taken
  bool all = false;   // whether the records up to the end of the file were all taken
};

// The bytes of the chunks that TakeUsualRecords reads.
constexpr off_t kUsualChunk = 1 << 21;

// Takes the records of `count` words of the regular file `file` of `size`
// bytes from offset `start` on, with the fast loop while its records are
// usual. The bytes from `start` are read in chunks of about `chunkSize`
// bytes that begin at line starts (the first at `start`), a large file on
// two threads, each taking the next
// chunk not yet taken: a chunk's records go to a part of its own (a copy of
// `blank`, ScanText's take), and commit(part) then hands the parts on in file
// order, after which part.Clear() empties the part for a later chunk. A few
// chunks are read ahead of the one to be committed next, no more, so that
// memory stays at a few chunks' worth and a thread held up does not hold up
// the other. The chunk where the fast loop stops is committed up to its last
// record taken, and no chunk after it; a commit that returns false takes
// none of its chunk's records and stops there too. The position of `file`
// is left anywhere.
template <int count, class Part, class Commit>
UsualRecords TakeUsualRecordsFrom(FILE* file, const char* path, off_t start, off_t size,
                                  off_t chunkSize, const Part& blank, Commit commit) {
  constexpr unsigned kSlots = 4;  // chunk c is read into slot c % kSlots
  const long chunks = start < size ? static_cast<long>((size - start) / chunkSize) + 1 : 1;
  // Each slot's part on cache lines of its own: the two threads change the
  // parts they fill at every record.
  std::vector<OwnLines<Part>> parts(kSlots, OwnLines<Part>{blank});
  off_t begins[kSlots] = {};
  UsualRecords usual;  // of the chunks committed
  usual.next = start;
  FILE* again = chunks > 1 ? OpenAgain(file, path) : nullptr;
  FILE* files[2] = {file, again};
  usual.all = PartsInTurns<kSlots>(
      static_cast<std::size_t>(chunks), again != nullptr ? 2 : 1,
      [&](unsigned thread, std::size_t chunk, unsigned slot) {
        FILE* in = files[thread];
        const off_t at = static_cast<off_t>(chunk);
        const off_t begin = chunk == 0 ? start : LineStartFrom(in, start + at * chunkSize, size);
        const off_t end = LineStartFrom(in, start + (at + 1) * chunkSize, size);
        begins[slot] = begin;
        return ScanPart<count>(in, path, begin, end, parts[slot].value);
      },
      [&](unsigned, std::size_t, unsigned slot, const ScanStop& stop) {
        bool more = false;
        if (commit(parts[slot].value)) {
          usual.records += stop.records;
          usual.next = stop.next;
          more = stop.whole;
        } else {
          usual.next = begins[slot];
        }
        parts[slot].value.Clear();
        return more;
      });
  if (again != nullptr) std::fclose(again);
  return usual;
}

// TakeUsualRecordsFrom over the whole of `file` while it is a regular file
// read from its start. Returns how many records were taken, the first ones
// of the file, with `file` rewound for WordReader to read on after them; -1
// when the fast loop took the whole file.
template <int count, class Part, class Commit>
long TakeUsualRecords(FILE* file, const char* path, const Part& blank, Commit commit) {
  off_t size = RegularFileSize(file);
  if (size < 0) return 0;
  UsualRecords usual =
      TakeUsualRecordsFrom<count>(file, path, 0, size, kUsualChunk, blank, commit);
  if (usual.all) return -1;
  std::rewind(file);
  return usual.records;
}

// The lines that a chunk's records give, gathered so that the chunks' lines
// are written in file order: names copied as in AppendLine and AppendPair.
class ChunkLines {
 public:
  // Appends `name` and a line feed when `wanted`. The line is copied either
  // way and only counted when wanted: whether a record is kept is no branch
  // to mispredict.
  void Line(std::string_view name, bool wanted) {
    char* at = text_.Reserve(name.size() + 1 + 2 * kAppendBlock);
    char* end = CopyText(at, name);
    *end++ = '\n';
    text_.Commit(at + (static_cast<std::size_t>(end - at) & (std::size_t{0} - wanted)));
  }

  // Appends `first`, a tab, `second` and a line feed when `wanted`, as Line.
  void Pair(std::string_view first, std::string_view second, bool wanted) {
    char* at = text_.Reserve(first.size() + second.size() + 2 + 2 * kAppendBlock);
    char* end = CopyText(at, first);
    *end++ = '\t';
    end = CopyText(end, second);
    *end++ = '\n';
    text_.Commit(at + (static_cast<std::size_t>(end - at) & (std::size_t{0} - wanted)));
  }

  // The bytes of the lines gathered.
  std::size_t size() const { return text_.size(); }

  // Writes the lines gathered to `out` and forgets them.
  void WriteTo(FILE* out) {
    fwrite_unlocked(text_.data(), 1, text_.size(), out);
    text_.Clear();
  }

  void Clear() { text_.Clear(); }

 private:
  // Room is taken with that for the block copy of CopyText after the text.
  KeptText text_;
};
