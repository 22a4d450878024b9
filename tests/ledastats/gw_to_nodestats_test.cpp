#include <gtest/gtest.h>

#include <sstream>

#include "tests/ledastats/graph_text.h"
#include "tests/support/run_tool.h"

namespace {

TEST(GwToNodestats, DegreeAndLinksAmongNeighbours) {
  // A triangle a-b-c, d hanging on c, e on no edge, and a K4 f-g-h-i;
  // a repeated edge (either way round) and a self-loop count nothing.
  const std::string graph = GraphFile(
      {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
      {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {2, 1}, {1, 2}, {4, 4}, {6, 7}, {6, 8}, {6, 9}, {7, 8}, {7, 9}, {8, 9}});
  ToolRun run = RunTool("gw-to-nodestats", {"net.gw", "stats.txt"}, {{"net.gw", graph}});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.files["stats.txt"],
            "a\t2\t1\nb\t2\t1\nc\t3\t1\nd\t1\t0\ne\t0\t0\n"
            "f\t3\t3\ng\t3\t3\nh\t3\t3\ni\t3\t3\n");

  ToolRun toStdout = RunTool("gw-to-nodestats", {"net.gw", "-"}, {{"net.gw", GraphFile({}, {})}});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, "");
}

// Summed over the nodes, the links count every triangle three times; the
// STRING example has 1,104,552 triangles and 140,000 edge ends.
TEST(GwToNodestats, StringExampleTriangles) {
  ToolRun run = RunTool("gw-to-nodestats", {"net.gw", "-"},
                        {{"net.gw", ExampleFile("string-human-example.gw")}});
  ASSERT_EQ(run.status, 0);
  std::istringstream in(run.out);
  std::string name;
  long long degree, links, degrees = 0, allLinks = 0, nodes = 0;
  while (in >> name >> degree >> links) {
    degrees += degree;
    allLinks += links;
    ++nodes;
  }
  EXPECT_EQ(nodes, 12583);
  EXPECT_EQ(degrees, 140000);
  EXPECT_EQ(allLinks, 3 * 1104552LL);
}

}  // namespace
