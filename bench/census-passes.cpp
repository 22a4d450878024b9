// The census counter's time per pass on one network: loading, name order,
// then each counting pass as the counter reports it. Writes the count table
// to standard output and, on standard error, one line per pass: its name, its
// wall seconds and the process's processor seconds in it (all threads),
// separated by tabs.
//
// usage: census-passes <graph.gw> [threads]
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <vector>

#include "census/counter.h"
#include "census/graph.h"
#include "census/order.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct pass_clock {
  clock_type::time_point last = clock_type::now();
  std::clock_t last_cpu = std::clock();

  void lap(const char* pass) {
    const clock_type::time_point now = clock_type::now();
    const std::clock_t cpu = std::clock();
    std::fprintf(stderr, "%s\t%.3f\t%.3f\n", pass, std::chrono::duration<double>(now - last).count(),
                 static_cast<double>(cpu - last_cpu) / CLOCKS_PER_SEC);
    last = now;
    last_cpu = cpu;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "Usage: %s <graph.gw> [threads]\n", argv[0]);
    return 1;
  }
  FILE* in = std::fopen(argv[1], "r");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  pass_clock clock;
  const clock_type::time_point start = clock.last;
  const std::clock_t start_cpu = clock.last_cpu;
  const census_graph g = load_graph(in);
  std::fclose(in);
  clock.lap("loading");
  const std::vector<int> by_name = nodes_in_name_order(g);
  clock.lap("name order");
  census_run run;
  run.threads = argc == 3 ? std::atoi(argv[2]) : 0;
  run.context = &clock;
  run.pass_done = [](const char* pass, void* context) { static_cast<pass_clock*>(context)->lap(pass); };
  const census_table table = census_count(g, by_name, run);
  std::fprintf(stderr, "total\t%.3f\t%.3f\n", std::chrono::duration<double>(clock_type::now() - start).count(),
               static_cast<double>(std::clock() - start_cpu) / CLOCKS_PER_SEC);
  for (int row = 1; row <= kCensusRows; ++row) std::printf("%d\t%lld\n", row, table[row - 1]);
  return 0;
}
