// gw-to-pairs: converts a LEDA graph file into an edge list of node-name
// pairs, one per edge record, and lists on standard output the nodes that no
// edge record names.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_input.h"
#include "common/output.h"
#include "common/program_info.h"
#include "common/stream_append.h"
#include "edgelist/record_scan.h"
#include "ledastats/leda_reader.h"

// The node names side by side in one block: records name nodes in any
// order, and a compact block stays in cache. The spare bytes at its end let
// a name be copied as one fixed-size block.
class NameBlock {
 public:
  explicit NameBlock(const std::vector<std::string>& names) : start_(names.size() + 1, 0) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      block_ += names[i];
      start_[i + 1] = block_.size();
    }
    block_.append(kAppendBlock, '\0');
  }

  // The mean length of the names, 0 for none.
  std::size_t MeanLength() const {
    return start_.size() > 1 ? start_.back() / (start_.size() - 1) : 0;
  }

  // The name of node `node`, counted from 1.
  std::string_view operator[](int node) const {
    return std::string_view(block_.data() + start_[node - 1], start_[node] - start_[node - 1]);
  }

 private:
  std::string block_;
  std::vector<std::size_t> start_;
};

// Whether each node is named by an edge record written so far. The records
// of a chunk may be read on one thread while those before it are written on
// the other, so the marks are atomic; they are set only once a chunk is
// written, since a chunk after the one where reading stops is read but never
// written.
using NodeMarks = std::vector<std::atomic<char>>;

// The pairs of the edge records of one chunk of the edge section, in their
// usual shape: three numbers of up to eight digits and a label. A record of
// any other shape, or joining a node outside the graph, is turned down and
// left to the record reader, which reads it as it comes or names it in its
// message. So is a record once the chunk's pairs fill kMostKept bytes: the
// pairs of long names can be many times the size of their records, and a
// few chunks' pairs are kept at once.
struct ChunkPairs {
  static constexpr std::size_t kMostKept = std::size_t{8} << 20;

  bool operator()(const std::string_view* record) {
    if (lines.size() > kMostKept) return false;
    int source = 0, target = 0, reversal = 0;
    if (!ConvertShortInt(record[0].data(), record[0].size(), source) ||
        !ConvertShortInt(record[1].data(), record[1].size(), target) ||
        !ConvertShortInt(record[2].data(), record[2].size(), reversal))
      return false;
    if (static_cast<unsigned>(source - 1) >= static_cast<unsigned>(nodeCount) ||
        static_cast<unsigned>(target - 1) >= static_cast<unsigned>(nodeCount))
      return false;
    // A node marked already needs no second mark: after the first chunks,
    // nearly every node is.
    if (!used[source - 1].load(std::memory_order_relaxed)) named.push_back(source);
    if (!used[target - 1].load(std::memory_order_relaxed)) named.push_back(target);
    lines.Pair(names[source], names[target], true);
    ++records;
    return true;
  }
  void Clear() {
    lines.Clear();
    named.clear();
    records = 0;
  }

  const NameBlock& names;
  const NodeMarks& used;
  int nodeCount;
  ChunkLines lines;
  std::vector<int> named = {};  // nodes not marked when their record was read
  long records = 0;
};

int main(int argc, char* argv[]) {
  AnswerHelpOrVersion(argc, argv, "[input.gw] [output.edge]",
                      "Convert a LEDA graph file into an edge list of node names.");
  if (argc != 3) Fail(stdout, "Usage: ./gw-to-pairs [input.gw] [output.edge]\n");
  LedaInput in = OpenGraph(argv[1], "Input file <%s> not found\n");
  const char* outPath = argv[2];
  RefuseSameFile(stdout, argv[1], outPath);
  FILE* out = CreateOutput(outPath);
  // The buffer is given, not just its size: without one the C library keeps
  // its page-sized buffer, and a write call goes out every 4 KB.
  static char buffer[1 << 20];
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

  // Names by node position; a file that ends inside the node section has
  // only the nodes it holds.
  int totalNode = ReadNodeCountFixed(in);
  std::vector<std::string> names;
  std::string token;
  for (int i = 0; i < totalNode && ReadToken(in, token); ++i) {
    names.emplace_back();
    GetNodeName(names.back(), token);
  }
  totalNode = static_cast<int>(names.size());
  NodeMarks used(names.size());
  const NameBlock name(names);

  // Each record is written in its own orientation, in file order, through
  // the stream's own buffer, enlarged, so that a run that ends on a bad
  // record still leaves the records before it in the file. The records of a
  // regular file in their usual shape are read and written a chunk at a
  // time on two threads; the record reader reads on from the first record
  // they leave, and reads a pipe from the start.
  int edgeCount = ReadEdgeCount(in);
  long written = 0;
  off_t start = 0, size = 0;
  if (edgeCount > 0 && ReadPosition(in, start, size)) {
    auto commit = [&](ChunkPairs& chunk) {
      if (chunk.records > edgeCount - written) return false;  // the records after the last
      written += chunk.records;
      for (int node : chunk.named) used[node - 1].store(1, std::memory_order_relaxed);
      chunk.lines.WriteTo(out);
      return true;
    };
    // A chunk's pairs are kept until its turn and then written out: chunks
    // of half a megabyte, whose pairs of names of twenty characters take
    // little more than a megabyte, are written while they are still in the
    // processor's cache, and take less fresh memory than larger ones. Chunks
    // of records that name long nodes are shorter still.
    constexpr off_t kPairsChunk = 1 << 19;
    const off_t chunkSize = std::clamp<off_t>(
        kPairsChunk * 21 / static_cast<off_t>(name.MeanLength() + 1), 1 << 14, kPairsChunk);
    UsualRecords usual = TakeUsualRecordsFrom<4>(in.file, in.path, start, size, chunkSize,
                                                 ChunkPairs{name, used, totalNode, {}}, commit);
    ReadOnFrom(in, usual.next, usual.records);
  }
  int source = 0, target = 0;
  for (long record = written + 1; record <= edgeCount && ReadEdgeRecord(in, source, target);
       ++record) {
    CheckEdgeEnds(static_cast<int>(record), source, target, totalNode);
    used[source - 1].store(1, std::memory_order_relaxed);
    used[target - 1].store(1, std::memory_order_relaxed);
    AppendPair(out, name[source], name[target]);
  }

  // The edge list is complete, or its failure reported, before the list of
  // unused nodes begins.
  CloseGraph(in);
  CloseOutput(out, outPath);
  for (int i = 0; i < totalNode; ++i)
    if (!used[i].load(std::memory_order_relaxed)) AppendLine(stdout, name[i + 1]);
  FinishStandardOutput();
  return 0;
}
