// gw-to-shpath: the shortest-path file of a network. A breadth-first search
// from every node gives one line per ordered pair of connected distinct
// nodes, "[index](name) [index](name) distance", index the node's position
// from 0; the file the path summaries (mean-nearness, span-peak, span-mean)
// read. The output grows with the square of the nodes, so it is written as
// the searches go, never held.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/block_writer.h"
#include "common/program_info.h"
#include "ledastats/graph_producer.h"

namespace {

// Every node's word "[index](name)" followed by a blank, back to back, so
// that a line is three copies and a number.
struct NodeWords {
  std::string text;
  std::vector<std::size_t> start;  // node i's word is text[start[i] .. start[i + 1])

  explicit NodeWords(const census_graph& g) : start{0} {
    char index[24];
    for (int i = 0; i < g.n; ++i) {
      text += '[';
      text.append(index, WriteDecimal(index, static_cast<unsigned>(i)));
      text += "](" + g.node_names[i] + ") ";
      start.push_back(text.size());
    }
  }
  const char* data(int i) const { return text.data() + start[i]; }
  std::size_t size(int i) const { return start[i + 1] - start[i]; }
};

}  // namespace

int main(int argc, char* argv[]) {
  const char* arguments = "<input graph> <output shpath>";
  AnswerHelpOrVersion(argc, argv, arguments,
                      "Write the shortest-path file of a network in a LEDA graph file.");
  const ProducerPaths paths = ReadProducerPaths(argc, argv, arguments);
  const census_graph g = LoadProducerGraph(paths);
  CheckNamesAreWords(g, "()", "a name in a shortest-path file cannot hold whitespace or parentheses");
  const NodeWords words(g);
  std::size_t longest = 0;
  for (int i = 0; i < g.n; ++i) longest = std::max(longest, words.size(i));

  BlockWriter out(paths.output);
  // One search per source, level by level; the nodes found are written in
  // the order found, so by distance. reachedFrom marks the nodes this
  // search has found, without clearing between searches.
  std::vector<int> queue(g.n);
  std::vector<int> reachedFrom(g.n, -1);
  for (int source = 0; source < g.n; ++source) {
    if (g.degree(source) == 0) continue;
    const char* sourceWord = words.data(source);
    const std::size_t sourceSize = words.size(source);
    const std::size_t lineMost = sourceSize + longest + 12;
    reachedFrom[source] = source;
    queue[0] = source;
    std::size_t levelBegin = 0, levelEnd = 1, found = 1;
    for (unsigned distance = 1; levelBegin < levelEnd; ++distance) {
      for (std::size_t k = levelBegin; k < levelEnd; ++k)
        for (const int* t = g.begin(queue[k]); t != g.end(queue[k]); ++t) {
          if (reachedFrom[*t] == source) continue;
          reachedFrom[*t] = source;
          queue[found++] = *t;
          char* at = out.Reserve(lineMost);
          std::memcpy(at, sourceWord, sourceSize);
          at += sourceSize;
          std::memcpy(at, words.data(*t), words.size(*t));
          at = WriteDecimal(at + words.size(*t), distance);
          *at++ = '\n';
          out.Commit(at);
        }
      levelBegin = levelEnd;
      levelEnd = found;
    }
  }
  out.Finish();
  return 0;
}
