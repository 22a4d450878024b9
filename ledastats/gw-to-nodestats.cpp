// gw-to-nodestats: one line per node of a network, in node order,
// "name<TAB>degree<TAB>links": the number of distinct neighbours and the
// number of edges among them (the triangles through the node). The input of
// mesh-mean; its first two columns are the degree file of hub-keep.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/block_writer.h"
#include "common/program_info.h"
#include "ledastats/graph_producer.h"

namespace {

// Triangles through each node. Each edge is directed from the node of lower
// degree to the one of higher degree (ties by index); every triangle is then
// found exactly once, from its lowest node through its two out-edges, and a
// node's out-degree is at most the square root of twice the edge count, so
// the count takes O(m^1.5) steps whatever the degrees.
std::vector<long long> TrianglesThrough(const census_graph& g) {
  auto before = [&](int u, int v) {
    return g.degree(u) < g.degree(v) || (g.degree(u) == g.degree(v) && u < v);
  };
  std::vector<int> outStart(g.n + 1, 0), outList;
  outList.reserve(g.nbr_list.size() / 2);
  for (int u = 0; u < g.n; ++u) {
    for (const int* v = g.begin(u); v != g.end(u); ++v)
      if (before(u, *v)) outList.push_back(*v);
    outStart[u + 1] = static_cast<int>(outList.size());
  }
  std::vector<long long> triangles(g.n, 0);
  std::vector<int> markedBy(g.n, -1);
  for (int u = 0; u < g.n; ++u) {
    for (int k = outStart[u]; k < outStart[u + 1]; ++k) markedBy[outList[k]] = u;
    for (int k = outStart[u]; k < outStart[u + 1]; ++k) {
      const int v = outList[k];
      for (int j = outStart[v]; j < outStart[v + 1]; ++j) {
        const int w = outList[j];
        if (markedBy[w] != u) continue;
        ++triangles[u];
        ++triangles[v];
        ++triangles[w];
      }
    }
  }
  return triangles;
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* arguments = "<input graph> <output>";
  AnswerHelpOrVersion(argc, argv, arguments,
                      "Write the degree and the links among the neighbours of every node.");
  const ProducerPaths paths = ReadProducerPaths(argc, argv, arguments);
  const census_graph g = LoadProducerGraph(paths);
  // mesh-mean and hub-keep read the file as whitespace-separated words.
  CheckNamesAreWords(g, "", "a name in a node statistics file cannot hold whitespace");
  const std::vector<long long> links = TrianglesThrough(g);

  BlockWriter out(paths.output);
  for (int i = 0; i < g.n; ++i) {
    const std::string& name = g.node_names[i];
    char* at = out.Reserve(name.size() + 44);
    at = std::copy(name.begin(), name.end(), at);
    *at++ = '\t';
    at = WriteDecimal(at, static_cast<unsigned>(g.degree(i)));
    *at++ = '\t';
    at = WriteDecimal(at, static_cast<unsigned long long>(links[i]));
    *at++ = '\n';
    out.Commit(at);
  }
  out.Finish();
  return 0;
}
