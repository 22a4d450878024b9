// census-walk: the census table by the walk alone, for timing the walk
// against motifscan's counter on the same network. Not installed.
#include <cstdio>

#include "census/graph.h"
#include "census/walk.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s <input graph>\n", argv[0]);
    return 1;
  }
  FILE* in = std::fopen(argv[1], "r");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const census_graph g = load_graph(in);
  census_table table;
  invalid_instance invalid;
  if (!census_walk(g, table, invalid)) {
    std::fprintf(stderr, "equal names meet\n");
    return 1;
  }
  for (int row = 1; row <= kCensusRows; ++row) std::printf("%d\t%lld\n", row, table[row - 1]);
  return 0;
}
