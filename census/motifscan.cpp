// motifscan: the graphlet census of an undirected network. Counts every
// connected induced subgraph of 3 and 4 nodes by shape and by the order of
// its nodes' names, and writes the 42-row count table.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "census/counter.h"
#include "census/graph.h"
#include "census/meetings.h"
#include "census/order.h"
#include "common/output.h"
#include "common/program_info.h"

namespace {

[[noreturn]] void fail_open(const char* path) {
  std::perror(path);
  ExitWith(1);
}

// Loads the graph, counts, and writes the table. Returns only after a
// complete run; every failure ends the process with status 1.
void count(FILE* in, FILE* out) {
  const census_graph g = load_graph(in);
  const std::vector<int> by_name = nodes_in_name_order(g);
  // Equal names that can meet stop the census at the first visit of the walk
  // holding them. Otherwise the counter gives the table.
  invalid_instance invalid;
  if (names_repeat(g, by_name) && first_invalid_visit(g, name_keys(g, by_name), invalid)) {
    std::printf("Error: Invalid node order. Check the network.\n");
    const int* w = invalid.nodes;
    const auto name = [&](int i) { return g.node_names[w[i]].c_str(); };
    if (invalid.size == 3)
      std::printf("Instance: <%s, %s, %s>\n", name(0), name(1), name(2));
    else
      std::printf("Instance: <%s, %s, %s, %s>\n", name(0), name(1), name(2), name(3));
    ExitWith(1);
  }
  const census_table table = census_count(g, by_name);
  for (int row = 1; row <= kCensusRows; ++row)
    std::fprintf(out, "%d\t%lld\n", row, table[row - 1]);
}

}  // namespace

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "<input graph> <output name>",
                      "Count the 3- and 4-node graphlets of a network by shape and name order.");
  if (argc != 3) {
    std::fprintf(stderr, "Usage: %s <input graph> <output name>\n", argv[0]);
    return 1;
  }
  // The counting passes' thread count; an invalid MOTIFSCAN_THREADS ends the
  // run here, before any file is opened.
  census_threads();
  FILE* in = std::fopen(argv[1], "r");
  if (in == nullptr) fail_open(argv[1]);
  // A path that opens but cannot be read (a directory) fails like one that
  // does not open, before any output file exists.
  const int first = std::getc(in);
  if (first == EOF && std::ferror(in)) fail_open(argv[1]);
  std::ungetc(first, in);
  const char* output_name = argv[2];
  // Opening the output truncates it: it must not be the input under another name.
  RefuseSameFile(stderr, argv[1], output_name);
  const bool to_stdout = std::strcmp(output_name, "-") == 0;
  FILE* out = to_stdout ? stdout : std::fopen(output_name, "w");
  if (out == nullptr) fail_open(output_name);

  count(in, out);

  std::fclose(in);
  // A table that did not reach its file is a failed run.
  bool failed = std::ferror(out) != 0 || std::fflush(out) != 0;
  if (!to_stdout) failed = std::fclose(out) != 0 || failed;
  if (failed) fail_open(output_name);
  return 0;
}
