// Command line and graph loading of the graph-file producers.
#include "ledastats/graph_producer.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "common/output.h"

ProducerPaths ReadProducerPaths(int argc, char* argv[], const char* usageArgs) {
  const char* program = argc > 0 ? argv[0] : "";
  // Turning off getopt's own messages leaves the usage line as the only output for a bad command
  // line.
  opterr = 0;
  // The leading "+" stops option scanning at the first operand. No option letters are declared, so
  // any option makes getopt return '?', while "--" is consumed and yields -1. Exactly two operands
  // must then remain.
  if (getopt(argc, argv, "+") != -1 || argc - optind != 2)
    Fail(stdout, "Usage: %s %s\n", program, usageArgs);
  return {argv[optind], argv[optind + 1]};
}

census_graph LoadProducerGraph(const ProducerPaths& paths) {
  FILE* in = std::fopen(paths.input, "rb");
  if (in == nullptr) Fail(stdout, "File <%s> not found\n", paths.input);
  CheckReadable(in, paths.input);
  RefuseSameFile(stdout, paths.input, paths.output);
  census_graph g = load_graph(in);
  std::fclose(in);
  return g;
}

// Only the first offending byte is reported, since Fail exits. With `forbidden` empty, only
// whitespace is refused.
void CheckNamesAreWords(const census_graph& g, const char* forbidden, const char* rule) {
  static const char kBlanks[] = " \t\n\v\f\r";
  for (int i = 0; i < g.n; ++i) {
    const std::string& name = g.node_names[i];
    for (char c : name)
      if (std::strchr(kBlanks, c) != nullptr || std::strchr(forbidden, c) != nullptr)
        Fail(stdout, "Error: node %d \"%s\": %s\n", i + 1, name.c_str(), rule);
  }
}
