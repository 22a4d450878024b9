// The edge-list reader of pairs-to-gw under random input, with each set of
// options: every line is numbered, checked and cut, or the run ends at the
// reader's failure exit. What it keeps must be a simple graph, and two or
// three threads reading parts of the same input as a regular file must keep
// the same graph or fail as well.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "fuzz/memory_file.h"
#include "ledastats/edge_list.h"

namespace {

// The input as a regular file, for the threads to read in parts.
std::optional<EdgeListGraph> ReadThreaded(const uint8_t* data, size_t size,
                                          const EdgeListOptions& options, unsigned threads) {
  const int fd = memfd_create("fuzz-input", 0);
  if (fd < 0) std::abort();
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  FILE* file = fdopen(fd, "r");
  std::optional<EdgeListGraph> graph;
  try {
    graph = ReadEdgeList(file, kFuzzInputPath, options, threads);
  } catch (const ProgramExit&) {
  }
  std::fclose(file);
  return graph;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const EdgeListOptions option_sets[] = {{}, {true, false, 0}, {false, true, 0.5}};
  for (const EdgeListOptions& options : option_sets) {
    std::optional<EdgeListGraph> inOrder;
    ReadInput(data, size, [&options, &inOrder](FILE* file) {
      inOrder = ReadEdgeList(file, kFuzzInputPath, options, 1);
      const EdgeListGraph& graph = *inOrder;
      std::set<std::pair<uint32_t, uint32_t>> pairs;
      for (auto [u, v] : graph.edges) {
        if (u == v || u >= graph.NodeCount() || v >= graph.NodeCount()) std::abort();
        if (!pairs.insert({std::min(u, v), std::max(u, v)}).second) std::abort();
      }
      for (size_t i = 0; i < graph.NodeCount(); ++i)
        if (graph.Name(i).empty() || graph.Name(i).size() > kMaxLabelLength) std::abort();
    });
    for (unsigned threads : {2u, 3u}) {
      const std::optional<EdgeListGraph> threaded = ReadThreaded(data, size, options, threads);
      if (inOrder.has_value() != threaded.has_value()) std::abort();
      if (inOrder && (inOrder->names != threaded->names || inOrder->nameStart != threaded->nameStart ||
                      inOrder->edges != threaded->edges || inOrder->selfLoops != threaded->selfLoops ||
                      inOrder->repeated != threaded->repeated || inOrder->belowScore != threaded->belowScore))
        std::abort();
    }
  }
  return 0;
}
