// A regular file read in parts on two threads: the parts start at lines, and
// the results are taken in the order of the file, so that the output and the
// failures are those of a read from start to end; the text a thread writes
// for its part is kept until the part's turn. Any other input is one part,
// read on the program's thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <sys/types.h>
#include <vector>

#include "common/block_writer.h"
#include "common/run_threads.h"
#include "common/input_buffer.h"

// The size of `file` when it is a regular file read from its start, which
// threads may share out; else -1 (a pipe, a terminal, a stream moved on).
off_t RegularFileSize(FILE* file);

// The first line start at or after `offset` in the regular file `file` of
// `size` bytes: where a part may begin. `size` when no line starts there or
// within a megabyte after it, so that no file is searched through many times.
off_t LineStartFrom(FILE* file, off_t offset, off_t size);

// Opens the file that `file` reads once more, with a position of its own,
// for a part read on another thread; nullptr when the path no longer names
// the same file or cannot be opened.
FILE* OpenAgain(FILE* file, const char* path);

// The parts of a regular file, each starting at a line, for two threads to
// take in turns (see InTurns); any other input is one part.
class FileParts {
 public:
  // `input` stands at its start; `path` opens the same file for the helper.
  FileParts(FILE* input, const char* path);
  ~FileParts();
  FileParts(const FileParts&) = delete;
  FileParts& operator=(const FileParts&) = delete;

  // A part holds about this many bytes: few enough that what a thread keeps
  // for its turn stays small, enough that taking a part costs nothing.
  static constexpr std::size_t kPartSize = 1 << 21;

  // The number of parts, 1 for an input that is not shared.
  std::size_t count() const { return helper_ != nullptr ? starts_.size() : 1; }

  // Puts `file` at the start of part `part` and returns the part's length
  // in bytes, InputBuffer::kNoLimit for the last part.
  std::size_t Seek(FILE* file, std::size_t part) const;

  // A part's text waits in one of this many slots from its scan to its turn.
  static constexpr unsigned kSlots = 4;

  // Calls `scan(thread, file, length, slot)` for every part, which reads
  // `length` bytes of `file` from where it stands, keeps what it writes for
  // the part in slot `slot` (of kSlots) and returns what it found; then
  // `turn(thread, file, found, part, slot)` for each part in the order of the
  // file, as PartsInTurns takes them on threads 0 (the program's) and 1: it
  // writes what the part found from its slot (reading the part again from
  // `file`, put where it must be, when it has to). A turn that returns false
  // ends the run of turns. Returns whether every part took its turn. Any
  // other input is one part, scanned and taken on the program's thread with
  // slot 0.
  template <typename Scan, typename Turn>
  bool InTurns(Scan scan, Turn turn) {
    if (helper_ == nullptr) {
      auto found = scan(0u, input_, InputBuffer::kNoLimit, 0u);
      return turn(0u, input_, found, std::size_t{0}, 0u);
    }
    auto fileOf = [this](unsigned thread) { return thread == 0 ? input_ : helper_; };
    return PartsInTurns<kSlots>(
        starts_.size(), 2,
        [&](unsigned thread, std::size_t part, unsigned slot) {
          FILE* file = fileOf(thread);
          return scan(thread, file, Seek(file, part), slot);
        },
        [&](unsigned thread, std::size_t part, unsigned slot, auto& found) {
          return turn(thread, fileOf(thread), found, part, slot);
        });
  }

  // Calls `scan(file, length, text)` for every part, which reads `length`
  // bytes of `file` from where it stands, writes what it makes of them to
  // `text` and returns what it found, a result with `stopped()` (true when
  // the part ends the run). The two threads take the parts one after the
  // other as each becomes free and keep the text of a part in memory; the
  // texts are written to `output` in the order of the file, as ForEachInTurn
  // takes them, so that one thread writes while the other scans. No part after one
  // that stopped, or whose text could not be written when a failed write
  // ends the run at once, is written. Then `done(found, part)` is called on
  // the program's thread for each part written, in the order of the file,
  // after the output's failure is reported (by Finish) when its write failed.
  // An input that is not shared is one part, scanned straight to `output`.
  template <typename Scan, typename Done>
  void ForEachWritten(BlockWriter& output, Scan scan, Done done);

  // Calls `scan(file, length, text)` for every part, which reads `length`
  // bytes of `file` from where it stands, may keep what it makes of them in
  // `text` and returns what it found; the two threads take the parts one
  // after the other as each becomes free. Then `take(file, part, found,
  // text)` is called for each part in the order of the file, one part at a
  // time, on whichever thread finds the part next in order scanned (`file`
  // is that thread's own, free to be moved), and returns false when no part
  // after this one is to be taken. Then `done(found, part)` is called on the
  // program's thread for each part taken, in order. An input that is not
  // shared is one part, all on the program's thread.
  template <typename Scan, typename Take, typename Done>
  void ForEachInTurn(Scan scan, Take take, Done done);

 private:
  FILE* input_;
  const char* path_;
  FILE* helper_ = nullptr;            // the file again, when it has parts
  std::vector<std::size_t> starts_;   // offsets of the parts, the first 0
};

// What a thread writes for its part, kept in memory until the part's turn:
// an output block that grows as needed, with a BlockWriter's Reserve, Commit
// and number formatting. On cache lines of its own, as a thread changes it
// at every record while the other thread fills a neighbour.
class alignas(64) KeptText : public BlockWriter {
 public:
  // Room for the whole text at once spares the new pages of a growing one.
  explicit KeptText(std::size_t initial = std::size_t{1} << 16)
      : BlockWriter(initial), initial_(initial) {}
  // A copy (of a text set up for one thread, for the next) takes room of
  // its own.
  KeptText(const KeptText& other) : KeptText(other.initial_) { Put(other.Text()); }
  KeptText(KeptText&&) = default;
  KeptText& operator=(const KeptText&) = delete;
  KeptText& operator=(KeptText&&) = default;

  const char* data() const { return Text().data(); }
  std::size_t size() const { return Text().size(); }

 private:
  std::size_t initial_;
};

template <typename Scan, typename Take, typename Done>
void FileParts::ForEachInTurn(Scan scan, Take take, Done done) {
  using Found = decltype(scan(input_, std::size_t{0}, std::declval<KeptText&>()));
  // A slot's text has room for what most parts make, up to twice their size.
  std::vector<KeptText> texts;
  texts.reserve(kSlots);
  for (unsigned i = 0; i < kSlots; ++i) texts.emplace_back(helper_ != nullptr ? kPartSize * 2 : 1 << 16);
  std::vector<Found> taken;
  InTurns(
      [&](unsigned, FILE* file, std::size_t length, unsigned slot) {
        texts[slot].Clear();
        return scan(file, length, texts[slot]);
      },
      [&](unsigned, FILE* file, Found& found, std::size_t part, unsigned slot) {
        const bool more = take(file, part, found, texts[slot]);
        taken.push_back(std::move(found));
        return more;
      });
  for (std::size_t part = 0; part < taken.size(); ++part) done(taken[part], part);
}

template <typename Scan, typename Done>
void FileParts::ForEachWritten(BlockWriter& output, Scan scan, Done done) {
  if (helper_ == nullptr) {
    auto found = scan(input_, InputBuffer::kNoLimit, output);
    done(found, std::size_t{0});
    return;
  }
  std::size_t failed = starts_.size();  // the part whose write failed
  ForEachInTurn(
      scan,
      [&](FILE*, std::size_t part, const auto& found, KeptText& text) {
        if (!output.WriteText(text.Text())) {
          failed = part;
          return false;
        }
        return !found.stopped();
      },
      [&](const auto& found, std::size_t part) {
        if (part == failed) output.Finish();
        done(found, part);
      });
}

