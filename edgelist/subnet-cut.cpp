// subnet-cut: the sub-network induced by a list of node names. Every edge of
// the input edge list whose two endpoints are both listed is written, in input
// order and orientation, to an edge list that can be cut again.
#include <string>
#include <unordered_set>

#include "common/output.h"
#include "edgelist/word_reader.h"

using NameSet = std::unordered_set<std::string>;

// Every word of the filter list is a listed name; a name listed twice selects
// the same edges as a name listed once.
static NameSet ReadFilterList(const char* path) {
  FILE* file = OpenInput(path);
  WordReader reader(file, path);
  NameSet listed;
  std::string name;
  while (reader.Next(name)) listed.insert(name);
  std::fclose(file);
  return listed;
}

// Whether a name is listed, compared byte for byte and case-sensitively.
static bool FindNode(const NameSet& listed, const std::string& name) {
  return listed.count(name) != 0;
}

// Names are written exactly as read, whatever bytes they hold.
static void WriteEdge(FILE* out, const std::string& first,
                      const std::string& second) {
  std::fwrite(first.data(), 1, first.size(), out);
  std::fputc('\t', out);
  std::fwrite(second.data(), 1, second.size(), out);
  std::fputc('\n', out);
}

int main(int argc, char** argv) {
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

  WordReader reader(edges, edgePath);
  std::string edge[2];
  while (reader.NextRecord(edge, 2, "edge"))
    if (FindNode(listed, edge[0]) && FindNode(listed, edge[1]))
      WriteEdge(out, edge[0], edge[1]);

  std::fclose(edges);
  CloseOutput(out, outPath);
  return 0;
}
