// A regular file read in parts on two threads: the parts start at lines, and
// the results are taken in the order of the file, so that the output and the
// failures are those of a read from start to end; the text a thread writes
// for its part is kept until the part's turn. Any other input is one part,
// read on the program's thread.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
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

// Parts that go in pairs, the first of each pair on the program's thread and
// the second on a helper thread, which keeps what it finds until the first
// is done.
class FileParts {
 public:
  // `input` stands at its start; `path` opens the same file for the helper.
  FileParts(FILE* input, const char* path);
  ~FileParts();
  FileParts(const FileParts&) = delete;
  FileParts& operator=(const FileParts&) = delete;

  // A part holds about this many bytes: few enough that what the helper
  // keeps stays small, enough that starting a thread costs nothing.
  static constexpr std::size_t kPartSize = 1 << 21;

  // The number of parts, 1 for an input that is not shared.
  std::size_t count() const { return helper_ != nullptr ? starts_.size() : 1; }

  // Puts `file` at the start of part `part` and returns the part's length
  // in bytes, InputBuffer::kNoLimit for the last part.
  std::size_t Seek(FILE* file, std::size_t part) const;

  // Calls `scan(thread, file, length)` for every part, which reads `length`
  // bytes of `file` from where it stands and returns what it found, then
  // `done(thread, found, part)` for each part in the order of the file. The
  // two parts of a pair are scanned at once, on threads 0 (the program's)
  // and 1; `done` runs on the program's thread.
  template <typename Scan, typename Done>
  void ForEach(Scan scan, Done done) {
    if (helper_ == nullptr) {
      auto found = scan(0u, input_, InputBuffer::kNoLimit);
      done(0u, found, std::size_t{0});
      return;
    }
    for (std::size_t part = 0; part < starts_.size(); part += 2) {
      const unsigned threads = part + 1 < starts_.size() ? 2 : 1;
      FILE* files[2] = {input_, helper_};
      std::size_t lengths[2];
      for (unsigned t = 0; t < threads; ++t) lengths[t] = Seek(files[t], part + t);
      decltype(scan(0u, input_, std::size_t{0})) found[2];
      RunThreads(threads, [&](unsigned t) { found[t] = scan(t, files[t], lengths[t]); });
      for (unsigned t = 0; t < threads; ++t) done(t, found[t], part + t);
    }
  }

  // A part's text waits in one of this many slots from its scan to its turn.
  static constexpr unsigned kSlots = 4;

  // Calls `scan(thread, file, length, slot)` for every part as ForEach does,
  // the program's thread taking the even parts and the helper the odd ones,
  // each keeping what it writes for the part in slot `slot` (of kSlots) and
  // going on to its next part without waiting for the other; then
  // `turn(thread, file, found, part, slot)` for each part in the order of the
  // file, once the turn of the part before has ended: it writes what the part
  // found from its slot (reading the part again from `file`, put where it
  // must be, when it has to). A turn is taken by whichever thread is free
  // when the part is ready, so that neither waits for the other while it
  // has a part to scan, and the writing overlaps the scans. A turn that
  // returns false ends the run of turns: no later part takes one. Returns
  // whether every part took its turn. Any other input is one part, scanned
  // and taken on the program's thread with slot 0.
  template <typename Scan, typename Turn>
  bool InTurns(Scan scan, Turn turn) {
    if (helper_ == nullptr) {
      auto found = scan(0u, input_, InputBuffer::kNoLimit, 0u);
      return turn(0u, input_, found, std::size_t{0}, 0u);
    }
    using Found = decltype(scan(0u, input_, std::size_t{0}, 0u));
    Found found[kSlots];
    bool ready[kSlots] = {};  // scanned, its turn not taken yet
    std::mutex mutex;
    std::condition_variable written;
    std::size_t next = 0;  // the part whose turn comes next
    bool writing = false;  // a thread is taking turns
    bool stopped = false;
    RunThreads(2, [&](unsigned thread) {
      FILE* file = thread == 0 ? input_ : helper_;
      for (std::size_t part = thread; part < starts_.size(); part += 2) {
        const unsigned slot = part % kSlots;
        std::unique_lock<std::mutex> lock(mutex);
        // The slot is free once the part that had it before has taken its turn.
        written.wait(lock, [&] { return part < kSlots || next > part - kSlots || stopped; });
        if (stopped) return;
        lock.unlock();
        Found scanned = scan(thread, file, Seek(file, part), slot);
        lock.lock();
        found[slot] = std::move(scanned);
        ready[slot] = true;
        // Takes the turns of the parts ready in order, its own and those the
        // other thread left while a turn was being taken.
        while (!writing && !stopped && next < starts_.size() && ready[next % kSlots]) {
          writing = true;
          const std::size_t turnPart = next;
          const unsigned turnSlot = turnPart % kSlots;
          lock.unlock();
          const bool goOn = turn(thread, file, found[turnSlot], turnPart, turnSlot);
          lock.lock();
          writing = false;
          ready[turnSlot] = false;
          if (goOn)
            next = turnPart + 1;
          else
            stopped = true;
          written.notify_all();
        }
        if (stopped) return;
      }
    });
    return !stopped;
  }

 private:
  FILE* input_;
  const char* path_;
  FILE* helper_ = nullptr;            // the file again, when it has parts
  std::vector<std::size_t> starts_;   // offsets of the parts, the first 0
};

// What a thread writes for its part, kept in memory until the part's turn:
// an output block that grows as needed, with a BlockWriter's Reserve, Commit
// and number formatting.
class KeptText : public BlockWriter {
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

// The output of the helper's parts: the helper writes a part to one pair of
// texts while the program's thread writes out the part before from the
// other, before its own next part.
class HeldOutput {
 public:
  // Empties the texts of the helper's next part and returns the one its
  // output goes to; `prefix()` takes a part's first lines that belong to the
  // output only when the part before ends in a certain way.
  KeptText& Start() {
    prefix_[turn_].Clear();
    text_[turn_].Clear();
    return text_[turn_];
  }
  KeptText& prefix() { return prefix_[turn_]; }

  // Keeps the helper's last part for the output, its prefix too when
  // `withPrefix`; its texts are not reused until it is written.
  void Hold(bool withPrefix) {
    held_ = turn_;
    heldPrefix_ = withPrefix;
    turn_ ^= 1;
  }

  // Writes the part held, if any, to `output`.
  template <typename Output>
  void WriteHeld(Output& output) {
    if (held_ < 0) return;
    if (heldPrefix_) Write(output, prefix_[held_]);
    Write(output, text_[held_]);
    held_ = -1;
  }

 private:
  // Writes `text` a piece at a time, so that the output's block keeps its
  // size.
  template <typename Output>
  static void Write(Output& output, const KeptText& text) {
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; at < text.size(); at += kPiece)
      output.Put(text.data() + at, std::min(kPiece, text.size() - at));
  }

  // A part's output is seldom much larger than the part.
  KeptText prefix_[2], text_[2] = {KeptText(FileParts::kPartSize * 3 / 2),
                                   KeptText(FileParts::kPartSize * 3 / 2)};
  int turn_ = 0;   // the texts of the helper's next part
  int held_ = -1;  // the texts waiting to be written, -1 for none
  bool heldPrefix_ = false;
};
