// gw-shuffle: a random network with the same degrees as the input graph, for
// comparing a census with chance. Reads a LEDA graph file as the census does,
// makes SWAPS double-edge swap attempts per edge, and writes a LEDA graph
// file with the same node lines in the same order and the rewired edges.
// The same input, seed and SWAPS give the same bytes on every platform.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "census/decimal.h"
#include "census/graph.h"
#include "census/rewire.h"
#include "common/output.h"
#include "common/program_info.h"

namespace {

// Attempts are SWAPS times the edge count; with at most INT_MAX edges this
// bound keeps the product well inside 64 bits.
constexpr unsigned long long kMaxSwapsPerEdge = 1000000000;

[[noreturn]] void usage(const char* program) {
  Fail(stdout, "Usage: %s [-n SWAPS] <input graph> <seed> <output graph>\n", program);
}

// Node lines carry the names exactly as the census read them, so the census
// reads back the same names; edges are written smaller node first, in order,
// so one graph always gives the same file.
void write_graph(FILE* out, const census_graph& g, const std::vector<graph_edge>& edges) {
  std::fprintf(out, "LEDA.GRAPH\nstring\nshort\n-2\n%d\n", g.n);
  for (const std::string& name : g.node_names) {
    std::fputs("|{", out);
    std::fwrite(name.data(), 1, name.size(), out);
    std::fputs("}|\n", out);
  }
  std::fprintf(out, "%zu\n", edges.size());
  for (const graph_edge& e : edges) std::fprintf(out, "%d %d 0 |{}|\n", e.u + 1, e.v + 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[-n SWAPS] <input graph> <seed> <output graph>",
                      "Make a random network with the degrees of a given one.");
  const char* program = argc > 0 ? argv[0] : "gw-shuffle";
  unsigned long long swaps_per_edge = 100;
  opterr = 0;
  // "+": options stand before the paths, so a seed such as -1 is not taken
  // for an option.
  for (int option; (option = getopt(argc, argv, "+n:")) != -1;) {
    if (option != 'n') usage(program);
    if (!parse_decimal(optarg, kMaxSwapsPerEdge, swaps_per_edge))
      Fail(stdout, "Error: -n takes a whole number of swaps per edge from 0 to %llu, not \"%s\"\n",
           kMaxSwapsPerEdge, optarg);
  }
  if (argc - optind != 3) usage(program);
  const char* in_path = argv[optind];
  const char* seed_text = argv[optind + 1];
  const char* out_path = argv[optind + 2];
  unsigned long long seed = 0;
  if (!parse_decimal(seed_text, ~0ULL, seed))
    Fail(stdout, "Error: the seed is a whole number from 0 to %llu, not \"%s\"\n", ~0ULL, seed_text);

  FILE* in = std::fopen(in_path, "rb");
  if (in == nullptr) Fail(stdout, "File <%s> not found\n", in_path);
  CheckReadable(in, in_path);
  RefuseSameFile(stdout, in_path, out_path);
  // The whole graph is read before the output is created: a bad graph leaves
  // an existing output file as it was.
  const census_graph g = load_graph(in);
  std::fclose(in);

  std::vector<graph_edge> edges = simple_edges(g);
  shuffle_random random(seed);
  const swap_counts counts = rewire(edges, swaps_per_edge * edges.size(), random);
  sort_edges(edges);

  const bool to_stdout = std::strcmp(out_path, "-") == 0;
  FILE* out = to_stdout ? stdout : CreateOutput(out_path);
  write_graph(out, g, edges);
  if (to_stdout)
    FinishStandardOutput();
  else
    CloseOutput(out, out_path);
  std::fprintf(stderr, "%llu swaps attempted, %llu accepted\n",
               static_cast<unsigned long long>(counts.attempted),
               static_cast<unsigned long long>(counts.accepted));
  return 0;
}
