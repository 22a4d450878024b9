// subnet-cut: the sub-network induced by a list of node names. Every edge of
// the input edge list whose two endpoints are both listed is written, in input
// order and orientation, to an edge list that can be cut again.
#include <string_view>

#include "common/output.h"
#include "common/program_info.h"
#include "common/stream_append.h"
#include "edgelist/name_set.h"
#include "edgelist/record_scan.h"
#include "edgelist/word_reader.h"

// Every word of the filter list is a listed name; a name listed twice selects
// the same edges as a name listed once.
static NameSet ReadFilterList(const char* path) {
  FILE* file = OpenInput(path);
  WordReader reader(file, path);
  NameSet listed;
  std::string_view name;
  while (reader.NextRecord(&name, 1, "name")) listed.Insert(name);
  std::fclose(file);
  return listed;
}

// Whether both ends of an edge are listed names, compared byte for byte and
// case-sensitively.
static bool BothListed(const NameSet& listed, const std::string_view* edge) {
  return listed.ContainsBoth(edge[0], edge[1]);
}

// The edges of one chunk of the edge list with both endpoints listed.
struct ChunkEdges {
  bool operator()(const std::string_view* edge) {
    lines.Pair(edge[0], edge[1], BothListed(listed, edge));
    return true;
  }
  void Clear() { lines.Clear(); }

  const NameSet& listed;
  ChunkLines lines;
};

int main(int argc, char** argv) {
  AnswerHelpOrVersion(argc, argv, "[input-graph-edgelist] [filter-list] [output-graph-edgelist]",
                      "Cut out the sub-network induced by a list of node names.");
  if (argc != 4)
    Fail(stdout,
         "Wrong number of arguments\n"
         "Usage: ./subnet-cut [input-graph-edgelist] [filter-list] "
         "[output-graph-edgelist]\n");
  const char* edgePath = argv[1];
  const char* filterPath = argv[2];
  const char* outPath = argv[3];

  NameSet listed = ReadFilterList(filterPath);
  FILE* edges = OpenInput(edgePath);
  RefuseSameFile(stdout, filterPath, outPath);
  RefuseSameFile(stdout, edgePath, outPath);
  FILE* out = CreateOutput(outPath);
  // The buffer is given, not just its size: without one the C library keeps
  // its page-sized buffer, and a write call goes out every 4 KB.
  static char buffer[1 << 20];
  std::setvbuf(out, buffer, _IOFBF, sizeof buffer);

  // Names are written exactly as read, whatever bytes they hold, through the
  // stream's own buffer: a run that ends on a bad record still leaves the
  // edges before it in the file.
  long taken = TakeUsualRecords<2>(edges, edgePath, ChunkEdges{listed, {}}, [out](ChunkEdges& chunk) {
    chunk.lines.WriteTo(out);
    return true;
  });
  if (taken >= 0) {
    WordReader reader(edges, edgePath);
    reader.Skip(taken, 2);
    std::string_view edge[2];
    while (reader.NextRecord(edge, 2, "edge"))
      if (BothListed(listed, edge)) AppendPair(out, edge[0], edge[1]);
  }

  std::fclose(edges);
  CloseOutput(out, outPath);
  return 0;
}
