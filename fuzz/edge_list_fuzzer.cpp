// The edge-list reader of pairs-to-gw under random input, with each set of
// options: every line is numbered, checked and cut, or the run ends at the
// reader's failure exit. What it keeps must be a simple graph.
#include <cstdlib>
#include <set>
#include <utility>

#include "fuzz/memory_file.h"
#include "ledastats/edge_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const EdgeListOptions option_sets[] = {{}, {true, false, 0}, {false, true, 0.5}};
  for (const EdgeListOptions& options : option_sets)
    ReadInput(data, size, [&options](FILE* file) {
      const EdgeListGraph graph = ReadEdgeList(file, kFuzzInputPath, options);
      std::set<std::pair<uint32_t, uint32_t>> pairs;
      for (auto [u, v] : graph.edges) {
        if (u == v || u >= graph.NodeCount() || v >= graph.NodeCount()) std::abort();
        if (!pairs.insert({std::min(u, v), std::max(u, v)}).second) std::abort();
      }
      for (size_t i = 0; i < graph.NodeCount(); ++i)
        if (graph.Name(i).empty() || graph.Name(i).size() > kMaxLabelLength) std::abort();
    });
  return 0;
}
