// Work split over a fixed number of threads, each taking its own share.
#pragma once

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
