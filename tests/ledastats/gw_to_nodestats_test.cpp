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

TEST(GwToNodestats, ReportsWhatItCannotWrite) {
  const std::string usage = "Usage: " + ToolPath("gw-to-nodestats") + " <input graph> <output>\n";
  const std::string ok = GraphFile({"a", "b"}, {{1, 2}});
  struct {
    const char* what;
    std::vector<std::string> args;
    std::string graph, out, err;
  } const cases[] = {
      {"one path", {"net.gw"}, ok, usage, ""},
      {"missing input", {"none.gw", "out"}, ok, "File <none.gw> not found\n", ""},
      {"directory input", {".", "out"}, ok, "Error: cannot read .: Is a directory\n", ""},
      {"input is the output", {"net.gw", "net.gw"}, ok,
       "Error: net.gw is the same file as the input net.gw\n", ""},
      {"output cannot be written", {"net.gw", "/dev/full"}, ok,
       "Error: cannot write /dev/full: No space left on device\n", ""},
      // mesh-mean and hub-keep read words; a parenthesis is only a character.
      {"tab in a name", {"net.gw", "out"}, GraphFile({"a(1)", "b\tc"}, {{1, 2}}),
       "Error: node 2 \"b\tc\": a name in a node statistics file cannot hold whitespace or NUL bytes\n", ""},
      {"NUL in a name", {"net.gw", "out"}, GraphFile({std::string("a\0", 2), "b"}, {{1, 2}}),
       "Error: node 1 \"a\": a name in a node statistics file cannot hold whitespace or NUL bytes\n", ""},
      {"graph cut short", {"net.gw", "out"}, DeclaredGraph(3, 2, "1 2 0 |{}|\n"), "",
       "Error: node numbers must be greater than zero.\n"},
  };
  for (const auto& c : cases) {
    ToolRun run = RunTool("gw-to-nodestats", c.args, {{"net.gw", c.graph}});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_FALSE(run.HasFile("out")) << c.what;
    EXPECT_EQ(run.files["net.gw"], c.graph) << c.what;
  }
}

}  // namespace
