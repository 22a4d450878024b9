// Work split over a fixed number of threads, each taking its own share.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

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
      lock.unlock();
      work_();
      lock.lock();
      busy_ = false;
      done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::function<void()> work_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;  // last, so that it starts once the rest is set up
};
