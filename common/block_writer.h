// Output for the programs whose results are large (a graph file, one line per
// node or per pair of nodes, a rewritten table): text is gathered in one large
// block and handed to the file a block at a time, and a write that fails ends
// the run at once rather than after the whole result has been computed.
// Numbers are formatted here, byte for byte as the C library prints them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

class BlockWriter {
 public:
  // "-" is standard output; any other path is created or truncated, or the
  // run ends with "Error: cannot create <path>: <reason>".
  explicit BlockWriter(const char* path);

  // When a failed write is reported: at once, or when the output is finished,
  // as a buffered stream keeps its error until it is closed (the run goes on
  // to its end, and a failure met on the way is reported first); the reason
  // given is that of the first write that failed.
  enum Failure { kAtOnce, kAtFinish };

  // Writes to `file`, already open; `path` names it in a failure message.
  BlockWriter(FILE* file, const char* path, Failure failure = kAtOnce);

  // Creates or truncates the file `path` (a file of that name also for "-")
  // on a thread of its own while the program goes on: emptying a large file
  // that is written over takes a while. A failure to create it ends the run
  // with "Error: cannot create <path>: <reason>" when the output is first
  // written or finished, before anything is reported of it; the program
  // must write or finish the output before any other report.
  struct Creating {};
  BlockWriter(const char* path, Creating);
  ~BlockWriter();
  BlockWriter(BlockWriter&&) = default;
  BlockWriter& operator=(BlockWriter&&) = default;

  // Keeps the text in memory, in a block of `initial` bytes that grows as
  // needed: the part of a result that a second thread formats while the
  // first writes its own.
  explicit BlockWriter(std::size_t initial = std::size_t{1} << 16);

  // The text kept in memory, and dropping it.
  std::string_view Text() const { return {block_.get(), used_}; }
  void Clear() { used_ = 0; }

  // Room for `bytes` more characters at the returned pointer; after filling
  // them, hand the end of what was written to Commit.
  char* Reserve(std::size_t bytes) {
    if (size_ - used_ < bytes) Drain(bytes);
    return block_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }

  void Put(const char* text, std::size_t size) {
    char* at = Reserve(size);
    std::memcpy(at, text, size);
    Commit(at + size);
  }
  void Put(char c) { Put(&c, 1); }
  void Put(std::string_view text) { Put(text.data(), text.size()); }
  void PutNumber(unsigned long long value);
  void PutFixed(double value);
  void PutGeneral(double value);

  // Writes what the block holds to the file, so that a run that ends on a
  // failure leaves what it wrote before in the file.
  void Flush() { Drain(0); }

  // Writes what is left and closes the output; a result that did not reach
  // its file (or standard output) is reported and exits 1.
  void Finish();

  // Writes what the block holds and then `text` straight to the file, without
  // copying the text into the block (unless it is short and fits): the text a
  // thread kept for its part of the input. A write that fails is kept for
  // Finish to report, whatever the writer's failure mode, since this may run
  // on a thread other than the program's, which must not end the run; so is
  // a file that could not be created. False when the failure is to be
  // reported at once: call Finish.
  bool WriteText(std::string_view text);

 private:
  // Writes the block out and makes room for at least `bytes`.
  void Drain(std::size_t bytes);
  // Hands `size` bytes at `text` to the file, keeping or reporting a failure.
  void WriteOut(const char* text, std::size_t size);
  [[noreturn]] void FailWrite(int error) const;

  // Waits until the file being created is; false when it could not be.
  bool Create();
  // Ends the run when the file could not be created.
  void CheckCreated();

  const char* path_;
  FILE* file_;  // nullptr when the text is kept in memory, or not created yet
  Failure failure_;
  bool memory_ = false;    // the text is kept in memory
  // The file being created, until it is waited for: apart from the writer,
  // so that the thread creating it writes to the same place when the writer
  // is moved.
  struct Creation {
    std::thread thread;
    FILE* file = nullptr;
    int error = 0;  // errno of the failure to create it
  };
  std::unique_ptr<Creation> creating_;
  int createError_ = 0;    // errno of the failure to create the file
  int firstError_ = -1;  // errno of the first failed write kept for Finish
  std::unique_ptr<char[]> block_;  // left unset: only what is committed is read
  std::size_t size_;
  std::size_t used_ = 0;
};

// Writes the decimal digits of `value` at `at`; returns the end of them.
char* WriteDecimal(char* at, unsigned long long value);

// The longest text WriteFixed and WriteGeneral write.
constexpr std::size_t kMaxNumberText = 320;

// Writes `value` as printf's "%f" does (six digits after the point) at `at`,
// which has room for kMaxNumberText characters; returns the end.
char* WriteFixed(char* at, double value);

// The same for "%g", six significant digits: the output streams' default.
char* WriteGeneral(char* at, double value);

// The longest text WriteGeneral writes ("-1.79769e+308").
constexpr std::size_t kMaxGeneralText = 13;

// The room WriteGeneralLines needs for each value: its text and line feed
// take at most 14 bytes, but the text is stored in pieces of eight bytes,
// which may reach up to 15 bytes from its start.
constexpr std::size_t kGeneralLineRoom = 16;

// Writes each of values[0, count) as WriteGeneral does, and a line feed
// after each, at `at`, which has room for count * kGeneralLineRoom
// characters; returns the end.
char* WriteGeneralLines(char* at, const double* values, std::size_t count);
