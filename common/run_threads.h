// Work split over a fixed number of threads, each taking its own share.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "common/block_writer.h"

// Runs work(0) .. work(threads - 1), each on its own thread but the first,
// which runs on the calling one, and returns when all have ended.
template <class Work>
void RunThreads(unsigned threads, Work work) {
  std::vector<std::thread> started;
  for (unsigned t = 1; t < threads; ++t) started.emplace_back(work, t);
  work(0u);
  for (std::thread& thread : started) thread.join();
}

// Cuts `text` in two near its middle, just after a byte for which
// `cut(byte)` holds (a line feed, a space), so that each half holds whole
// lines or words; the second half is empty when `text` is shorter than
// `least` or has no such byte in its second half.
template <class Cut>
std::pair<std::string_view, std::string_view> Halves(std::string_view text, std::size_t least,
                                                     Cut cut) {
  if (text.size() < least) return {text, {}};
  std::size_t at = text.size() / 2;
  while (at < text.size() && !cut(text[at])) ++at;
  if (at + 1 >= text.size()) return {text, {}};
  return {text.substr(0, at + 1), text.substr(at + 1)};
}

// A second thread kept for a whole run, which takes one piece of work at a
// time while the calling thread does its own: a streaming program hands it
// the second half of each block of its input, without the cost of starting
// a thread per block. Wait before the run ends, also on a failure.
class HelperThread {
 public:
  HelperThread() : thread_([this] { Serve(); }) {}
  ~HelperThread() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

  // Starts `work` on the helper, which must be idle.
  void Start(std::function<void()> work) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      work_ = std::move(work);
      busy_ = true;
    }
    wake_.notify_one();
  }

  // Takes back the work started last when the helper has not begun it (on
  // a busy machine its thread may wait long for a processor), so that the
  // calling thread does it itself rather than wait; false when the helper
  // has begun it or is done, and Wait is then the call to make.
  bool TakeBack() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!busy_ || begun_) return false;
    busy_ = false;
    return true;
  }

  // Returns once the work started last has ended.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
  }

 private:
  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return busy_ || quit_; });
      if (!busy_) return;
      begun_ = true;
      lock.unlock();
      work_();
      lock.lock();
      busy_ = false;
      begun_ = false;
      done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::function<void()> work_;
  bool busy_ = false;   // work handed over and not ended or taken back
  bool begun_ = false;  // the helper is doing it
  bool quit_ = false;
  std::thread thread_;  // last, so that it starts once the rest is set up
};

// A value that one thread changes at a high rate (the writer of a second
// half), on cache lines of its own: a neighbour that the other thread
// changes would otherwise pass the line to and fro between the processors.
template <class T>
struct alignas(64) OwnLines {
  T value;
};

// The blocks of whole lines of an input, each worked through in halves on
// two threads when the input is a regular file: the first half on the
// calling thread straight to the output, the second on the helper into
// memory, written out once the first half is; when the helper has not begun
// by the time the first half is done, the calling thread takes the second
// half too. A pipe's blocks are worked through on the calling thread alone,
// as they arrive.
class LineHalves {
 public:
  explicit LineHalves(FILE* input) {
    struct stat info;
    if (fstat(fileno(input), &info) == 0 && S_ISREG(info.st_mode))
      helper_ = std::make_unique<HelperThread>();
  }

  // Runs `work(lines, writer)` over the halves of `text`, which returns what
  // it went through as a result with `stopped()` (true when a line stopped
  // the run) and `Add(later)` (goes on with the result of the lines after).
  // The second half's result counts only when the first half did not stop.
  template <class Work>
  auto Run(std::string_view text, BlockWriter& output, Work work) {
    const std::pair<std::string_view, std::string_view> halves =
        helper_ ? Halves(text, kShared, [](char c) { return c == '\n'; })
                : std::pair<std::string_view, std::string_view>(text, {});
    // Named views, not a structured binding, so that the helper's lambda can
    // take the second one by reference.
    const std::string_view first = halves.first;
    const std::string_view second = halves.second;
    decltype(work(text, output)) later;
    if (!second.empty()) {
      later_.value.Clear();
      helper_->Start([&] { later = work(second, later_.value); });
    }
    auto done = work(first, output);
    if (second.empty()) return done;
    if (helper_->TakeBack()) {
      if (!done.stopped()) done.Add(work(second, output));
      return done;
    }
    helper_->Wait();
    if (done.stopped()) return done;
    output.Put(later_.value.Text());
    done.Add(later);
    return done;
  }

 private:
  // Blocks shorter than this are not shared out.
  static constexpr std::size_t kShared = 1 << 16;

  std::unique_ptr<HelperThread> helper_;
  OwnLines<BlockWriter> later_;  // the second half's output
};
