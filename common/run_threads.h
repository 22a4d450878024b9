// Work split over a fixed number of threads, each taking its own share.
#pragma once

#include <condition_variable>
#include <mutex>
#include <system_error>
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

// Works through the parts 0 .. parts - 1 of an input in order, on `threads`
// threads (1 or 2): `scan(thread, part, slot)` works a part through and
// returns what it found, keeping what it writes for the part in slot `slot`
// (of kSlots); then `turn(thread, part, slot, found)` takes the part's turn,
// in the order of the parts, once the turn of the part before has ended (it
// writes what the part kept). Each thread takes the next part not begun as
// it becomes free, a part's slot once the part that had it before has taken
// its turn, and a turn is taken by whichever thread is free when the part is
// ready: neither waits for the other while it has a part to work through
// (one slowed by another program on its processor takes fewer parts), and
// the turns overlap the work. A turn that returns false ends the run of
// turns: no later part takes one. Returns whether every part took its turn.
// When a second thread cannot be started, the calling one does it all.
template <unsigned kSlots, class Scan, class Turn>
bool PartsInTurns(std::size_t parts, unsigned threads, Scan scan, Turn turn) {
  using Found = decltype(scan(0u, std::size_t{0}, 0u));
  Found found[kSlots];
  bool ready[kSlots] = {};  // worked through, its turn not taken yet
  std::mutex mutex;
  std::condition_variable turned;
  std::size_t begun = 0;  // the parts given out to be worked through
  std::size_t next = 0;   // the part whose turn comes next
  bool taking = false;    // a thread is taking turns
  bool stopped = false;
  auto work = [&](unsigned thread) {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      turned.wait(lock, [&] { return stopped || begun >= parts || begun < next + kSlots; });
      if (stopped || begun >= parts) return;
      const std::size_t part = begun++;
      const unsigned slot = static_cast<unsigned>(part % kSlots);
      lock.unlock();
      Found result = scan(thread, part, slot);
      lock.lock();
      found[slot] = std::move(result);
      ready[slot] = true;
      // Takes the turns of the parts ready in order, its own and those the
      // other thread left while a turn was being taken.
      while (!taking && !stopped && next < parts && ready[next % kSlots]) {
        taking = true;
        const std::size_t turnPart = next;
        const unsigned turnSlot = static_cast<unsigned>(turnPart % kSlots);
        lock.unlock();
        const bool goOn = turn(thread, turnPart, turnSlot, found[turnSlot]);
        lock.lock();
        taking = false;
        ready[turnSlot] = false;
        if (goOn)
          next = turnPart + 1;
        else
          stopped = true;
        turned.notify_all();
      }
    }
  };
  std::thread other;
  if (threads > 1 && parts > 1) {
    try {
      other = std::thread(work, 1u);
    } catch (const std::system_error&) {
    }
  }
  work(0u);
  if (other.joinable()) other.join();
  return !stopped;
}

// A value that one thread changes at a high rate (the part it fills), on
// cache lines of its own: a neighbour that the other thread
// changes would otherwise pass the line to and fro between the processors.
template <class T>
struct alignas(64) OwnLines {
  T value;
};
