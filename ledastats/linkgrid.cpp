// linkgrid: writes the adjacency matrix of a network in a LEDA graph file as
// text, one tab-separated row of 0s and 1s per node, in node-section order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/output.h"
#include "common/program_info.h"
#include "ledastats/leda_reader.h"

namespace {

// Matrices have room for 30000 nodes; one row is kept back, so a graph may
// have at most 29999.
constexpr int kNodeLimit = 30000;

// The symmetric adjacency of N nodes, one bit per cell, each row padded to
// whole bytes so that a row is written eight cells at a time.
struct AdjacencyMatrix {
  std::size_t nodes = 0;
  std::size_t rowBytes = 0;
  std::vector<std::uint8_t> bits;

  explicit AdjacencyMatrix(int totalNode)
      : nodes(totalNode > 0 ? totalNode : 0),
        rowBytes((nodes + 7) / 8),
        bits(nodes * rowBytes, 0) {}

  void Join(int row, int column) {
    bits[row * rowBytes + column / 8] |= static_cast<std::uint8_t>(1u << (column % 8));
  }
};

// The text of eight cells, "v\t" each, for every byte of a row.
using CellText = std::array<std::array<char, 16>, 256>;

CellText MakeCellText() {
  CellText text{};
  for (int byte = 0; byte < 256; ++byte)
    for (int cell = 0; cell < 8; ++cell) {
      text[byte][2 * cell] = (byte >> cell) & 1 ? '1' : '0';
      text[byte][2 * cell + 1] = '\t';
    }
  return text;
}

void Emit(const std::vector<char>& buffer, std::size_t size) {
  if (std::fwrite(buffer.data(), 1, size, stdout) != size) FinishStandardOutput();
}

// Rows are formatted into one large buffer and written in big blocks: a
// matrix near the node limit is close to 2 GB of text.
void WriteMatrix(const AdjacencyMatrix& adjMatrix) {
  static const CellText cellText = MakeCellText();
  const std::size_t rowText = 2 * adjMatrix.nodes;
  std::vector<char> buffer(std::max<std::size_t>(rowText, 1 << 20));
  std::size_t used = 0;
  for (std::size_t row = 0; row < adjMatrix.nodes; ++row) {
    if (used + rowText > buffer.size()) {
      Emit(buffer, used);
      used = 0;
    }
    const std::uint8_t* cells = &adjMatrix.bits[row * adjMatrix.rowBytes];
    char* at = buffer.data() + used;
    std::size_t whole = adjMatrix.nodes / 8;
    for (std::size_t b = 0; b < whole; ++b, at += 16) std::memcpy(at, cellText[cells[b]].data(), 16);
    if (std::size_t rest = adjMatrix.nodes % 8; rest != 0)
      std::memcpy(at, cellText[cells[whole]].data(), 2 * rest);
    used += rowText;
    buffer[used - 1] = '\n';  // the last value of a row ends the line, not a tab
  }
  Emit(buffer, used);
}

}  // namespace

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input-graph-leda]",
                      "Write the adjacency matrix of a network in a LEDA graph file.");
  if (argc != 2) Fail(stdout, "Usage: ./component [input-graph-leda]\n");
  LedaInput in = OpenGraph(argv[1], "File <%s> not found\n");

  int totalNode = ReadNodeCountAdaptive(in);
  if (totalNode > kNodeLimit - 1)
    Fail(stdout, "The number of nodes %d exceeds the limit of %d\n", totalNode, kNodeLimit);
  SkipNodes(in, totalNode);
  int edgeCount = ReadEdgeCount(in);

  // Either orientation of a record joins the pair; repeats change nothing.
  AdjacencyMatrix adjMatrix(totalNode);
  int source = 0, target = 0;
  for (int record = 1; record <= edgeCount && ReadEdgeRecord(in, source, target); ++record) {
    CheckEdgeEnds(record, source, target, totalNode);
    adjMatrix.Join(source - 1, target - 1);
    adjMatrix.Join(target - 1, source - 1);
  }
  CloseGraph(in);

  WriteMatrix(adjMatrix);
  FinishStandardOutput();
  return 0;
}
