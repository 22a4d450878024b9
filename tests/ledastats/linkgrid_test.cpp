/*
 * Tests the linkgrid tool, which reads a LEDA graph file and prints its adjacency matrix as
 * tab-separated rows of 0 and 1. Each test builds graph text with GraphFile or DeclaredGraph, runs
 * the tool through Linkgrid or a shell, and checks the output and exit status. MatrixText gives
 * the expected matrix for any edge list. WriteTempFile and ShellOutput serve the runs that
 * RunTool's captured files cannot handle, such as piping into wc or writing to /dev/full.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "tests/ledastats/graph_text.h"
#include "tests/support/run_tool.h"

namespace {

// The matrix text written cell by cell, as the reference for the fast writer.
std::string MatrixText(int n, const EdgeRecords& edges) {
  // Each edge is stored in both orientations, so the matrix comes out symmetric. A self-loop {1,1}
  // inserts the same pair twice, and the set keeps one copy.
  std::set<std::pair<int, int>> joined;
  for (auto [s, t] : edges) {
    joined.insert({s, t});
    joined.insert({t, s});
  }
  std::string text;
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      text += joined.count({r, c}) ? '1' : '0';
      // A tab follows every cell but the last, which gets a line feed; for n = 2 and edge {2,1}
      // this gives "0\t1\n1\t0\n".
      text += c < n ? '\t' : '\n';
    }
  return text;
}

std::string WriteTempFile(const std::string& name, const std::string& text) {
  // The file goes on real disk because the shell runs see real paths, not the files RunTool
  // provides.
  std::string path = testing::TempDir() + "linkgrid_" + name;
  FILE* file = std::fopen(path.c_str(), "w");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return path;
}

// What a shell command writes on standard output.
std::string ShellOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  char chunk[256];
  // Reads in 256-byte chunks until fread returns 0, appending only the bytes actually read.
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, got);
  pclose(pipe);
  return text;
}

// The graph text is handed to the tool as the file g.gw, which is also named on its command line.
ToolRun Linkgrid(const std::string& file) { return RunTool("linkgrid", {"g.gw"}, {{"g.gw", file}}); }

TEST(Linkgrid, PathOnThreeNodes) {
  ToolRun run = Linkgrid(GraphFile({"A", "B", "C"}, {{1, 2}, {2, 3}}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0\t1\t0\n1\t0\t1\n0\t1\t0\n");
}

TEST(Linkgrid, MatricesOfEverySizeAroundWholeBytes) {
  // Self-loops, reversed and repeated records, untouched nodes, and rows
  // whose length is and is not a multiple of eight cells.
  for (int n : {1, 2, 7, 8, 9, 16, 17, 31}) {
    // For n = 1 all four records are the self-loop {1,1}. The term n / 2 + 1 picks a middle node,
    // for example 5 when n = 9.
    EdgeRecords edges = {{1, 1}, {n, 1}, {1, n}, {n, n / 2 + 1}};
    // Adds reversed records from node i+3 to node i; for n = 9 these are {5,2} and {8,5}.
    for (int i = 2; i + 3 <= n; i += 3) edges.push_back({i + 3, i});
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("n" + std::to_string(i));
    ToolRun run = Linkgrid(GraphFile(names, edges));
    EXPECT_EQ(run.status, 0) << n;
    EXPECT_EQ(run.out, MatrixText(n, edges)) << n;
  }
}

TEST(Linkgrid, SmallAndEmptyGraphs) {
  const std::pair<std::string, std::string> cases[] = {
      {DeclaredGraph(1, 0), "0\n"},
      {DeclaredGraph(1, 1, "1 1 0 |{}|\n"), "1\n"},
      {DeclaredGraph(0, 0), ""},
      {"LEDA.GRAPH s s -2 -5 0", ""},  // a negative node count holds no nodes
      {GraphFile({"A", "B"}, {{2, 1}}, ""), "0\t1\n1\t0\n"},  // no direction line
      // A file cut short keeps the records read so far.
      {DeclaredGraph(2, 5, "1 2 0 |{}|\n2 2"), "0\t1\n1\t0\n"},
      {"LEDA.GRAPH s s -2 2", "0\t0\n0\t0\n"},
  };
  for (const auto& [file, out] : cases) {
    ToolRun run = Linkgrid(file);
    EXPECT_EQ(run.status, 0) << file;
    EXPECT_EQ(run.out, out) << file;
  }
}

TEST(Linkgrid, NodeLimit) {
  for (std::string direction : {"-2\n", ""}) {
    // A count of 30000 is refused whether or not the -2 direction line is present, so the limit
    // excludes 30000 itself.
    ToolRun run = Linkgrid("LEDA.GRAPH\nstring\nshort\n" + direction + "30000\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "The number of nodes 30000 exceeds the limit of 30000\n");
  }
  ToolRun huge = Linkgrid("LEDA.GRAPH s s -2 2000000000 |{a}| 0");
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.out, "The number of nodes 2000000000 exceeds the limit of 30000\n");
}

TEST(Linkgrid, LargestGraphIsWrittenWhole) {
  // 29999 rows of 29999 values, two characters each: counted, not kept.
  std::string path = WriteTempFile("largest.gw", DeclaredGraph(29999, 1, "1 29999 0 |{}|\n"));
  EXPECT_EQ(ShellOutput(ToolPath("linkgrid") + " " + path + " | wc -c"),
            std::to_string(2LL * 29999 * 29999) + "\n");
  std::remove(path.c_str());
}

TEST(Linkgrid, EdgeOutsideTheNodesIsRefused) {
  for (std::string record : {"0 1 0 |{}|", "1 4 0 |{}|", "-2 1 0 |{}|"}) {
    ToolRun run = Linkgrid(DeclaredGraph(3, 2, "1 2 0 |{}|\n" + record + "\n"));
    EXPECT_EQ(run.status, 1) << record;
    EXPECT_EQ(run.out.rfind("Error: edge record 2 (", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("outside 1 to 3"), std::string::npos) << run.out;
  }
  // A node number beyond the int range is no node number held at INT_MAX.
  for (std::string record : {"3 99999999999 0 |{}|", "3 -18446744073709551617 0 |{}|",
                             "1 2 4294967296 |{}|"}) {
    ToolRun run = Linkgrid(DeclaredGraph(3, 2, "1 2 0 |{}|\n" + record + "\n"));
    EXPECT_EQ(run.status, 1) << record;
    EXPECT_EQ(run.out, "Error: edge record 2 holds a number out of the integer range\n");
  }
}

TEST(Linkgrid, UsageMissingFileAndFullOutput) {
  ToolRun usage = RunTool("linkgrid", std::vector<std::string>{});
  EXPECT_EQ(usage.status, 1);
  EXPECT_EQ(usage.out, "Usage: ./component [input-graph-leda]\n");
  ToolRun missing = RunTool("linkgrid", {"none.gw"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "File <none.gw> not found\n");
  ToolRun directory = RunTool("linkgrid", {"."});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "Error: cannot read .: Is a directory\n");
  std::string path = WriteTempFile("one.gw", DeclaredGraph(1, 0));
  // Writing to /dev/full fails, and echo $? prints the tool's exit status, which is expected to be
  // 1.
  std::string full = ToolPath("linkgrid") + " " + path + " > /dev/full 2>/dev/null; echo $?";
  EXPECT_EQ(ShellOutput(full), "1\n");
  std::remove(path.c_str());
}

}  // namespace
