// Work split over a fixed number of threads, each taking its own share.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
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
