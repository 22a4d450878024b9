// LEDA statistics reader under random input: each input is read twice, as
// the summary programs read it (adaptive header, counts, edge records) and as
// the pair converter does (fixed header, node names, edge records), with the
// read-ahead buffer cut to a few bytes on some inputs so tokens and numbers
// straddle its refills.
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/memory_file.h"
#include "ledastats/leda_reader.h"

namespace {

LedaInput Open(FILE* file, size_t inputSize) {
  static constexpr size_t kBufferSizes[] = {1, 2, 3, 7, 64, 1 << 16};
  LedaInput in;
  in.file = file;
  in.path = kFuzzInputPath;
  in.buffer.resize(kBufferSizes[inputSize % std::size(kBufferSizes)]);
  return in;
}

// Edge records up to the declared count, each checked against the nodes.
void ReadEdges(LedaInput& in, int edgeCount, int nodeCount) {
  int source = 0, target = 0;
  for (int record = 1; record <= edgeCount && ReadEdgeRecord(in, source, target); ++record)
    CheckEdgeEnds(record, source, target, nodeCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadInput(data, size, [size](FILE* file) {
    LedaInput in = Open(file, size);
    const GraphCounts counts = ReadCounts(in);
    ReadEdges(in, counts.edges, counts.nodes);
  });
  ReadInput(data, size, [size](FILE* file) {
    LedaInput in = Open(file, size);
    const int declared = ReadNodeCountFixed(in);
    std::vector<std::string> names;
    std::string token;
    for (int i = 0; i < declared && ReadToken(in, token); ++i) {
      names.emplace_back();
      GetNodeName(names.back(), token);
    }
    ReadEdges(in, ReadEdgeCount(in), static_cast<int>(names.size()));
    // Stepping over nodes without keeping them, as the statistics do.
    SkipNodes(in, TokenValue(token));
  });
  return 0;
}
