#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ledastats/graph_text.h"
#include "tests/support/run_tool.h"

namespace {

ToolRun Convert(const std::string& file, const std::string& output = "out.edge") {
  return RunTool("gw-to-pairs", {"g.gw", output}, {{"g.gw", file}});
}

struct PairCase {
  const char* what;
  std::string file;
  std::string pairs;   // the edge list written
  std::string unused;  // the nodes listed on standard output
};

TEST(GwToPairs, PairsAndUnusedNodes) {
  const std::vector<std::string> abcd = {"A", "B", "C", "D"};
  const PairCase cases[] = {
      {"target-only node is used", GraphFile(abcd, {{1, 2}, {3, 2}}), "A\tB\nC\tB\n", "D\n"},
      {"orientation kept, repeats and self-loops written",
       GraphFile(abcd, {{2, 1}, {2, 1}, {4, 4}}), "B\tA\nB\tA\nD\tD\n", "C\n"},
      {"no edge records", GraphFile(abcd, {}), "", "A\nB\nC\nD\n"},
      // Without the direction line the first node token is the node count
      // (0) and the second the edge count (0).
      {"no direction line", GraphFile(abcd, {{1, 2}}, ""), "", ""},
      {"names cut by position, not by braces",
       "LEDA.GRAPH s s -2 3 abcde |{}| ab 2 1 2 0 |{}| 1 3 0 |{}|", "c\t\nc\t\n", ""},
      {"file ends inside a record", DeclaredGraph(4, 3, "1 2 0 |{}|\n3"), "1\t2\n", "3\n4\n"},
      {"record with a non-numeric field stops the reading",
       DeclaredGraph(3, 3, "1 2 0 |{}|\n2 x 0 |{}|\n3 1 0 |{}|\n"), "1\t2\n", "3\n"},
      {"file ends inside the node section", "LEDA.GRAPH s s -2 5 |{P}| |{Q}|", "", "P\nQ\n"},
  };
  for (const PairCase& c : cases) {
    ToolRun run = Convert(c.file);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.files["out.edge"], c.pairs) << c.what;
    EXPECT_EQ(run.out, c.unused) << c.what;
  }
}

TEST(GwToPairs, LongNamesAndManyNodesKeptWhole) {
  std::vector<std::string> names;
  for (int i = 1; i <= 12000; ++i) names.push_back("YAL" + std::to_string(i) + "C");
  const std::string longName(500, 'n');
  names.back() = longName;
  ToolRun run = Convert(GraphFile(names, {{12000, 1}, {10000, 11999}}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.edge"], longName + "\tYAL1C\nYAL10000C\tYAL11999C\n");
  EXPECT_EQ(run.out.substr(0, 12), "YAL2C\nYAL3C\n");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 12000 - 4);
}

TEST(GwToPairs, EdgeOutsideTheNodesStopsWithEarlierPairsKept) {
  for (std::string record : {"0 1 0 |{}|", "1 4 0 |{}|", "-1 2 0 |{}|"}) {
    ToolRun run = Convert(DeclaredGraph(3, 3, "1 2 0 |{}|\n" + record + "\n2 3 0 |{}|\n"));
    EXPECT_EQ(run.status, 1) << record;
    EXPECT_EQ(run.out.rfind("Error: edge record 2 (", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("outside 1 to 3"), std::string::npos) << run.out;
    EXPECT_EQ(run.files["out.edge"], "1\t2\n") << record;
  }
}

TEST(GwToPairs, UsageAndFileErrors) {
  const std::string usage = "Usage: ./gw-to-pairs [input.gw] [output.edge]\n";
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"g.gw"},
                           std::vector<std::string>{"g.gw", "o", "x"}}) {
    ToolRun run = RunTool("gw-to-pairs", args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, usage);
  }

  ToolRun missing = RunTool("gw-to-pairs", {"none.gw", "out.edge"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "Input file <none.gw> not found\n");
  EXPECT_FALSE(missing.HasFile("out.edge"));

  ToolRun directory = RunTool("gw-to-pairs", {".", "out.edge"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "Error: cannot read .: Is a directory\n");
  EXPECT_FALSE(directory.HasFile("out.edge"));

  const std::string graph = GraphFile({"A", "B"}, {{1, 2}});
  ToolRun full = Convert(graph, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "Error: cannot write /dev/full: No space left on device\n");

  ToolRun noDir = Convert(graph, "no/such/dir/out.edge");
  EXPECT_EQ(noDir.status, 1);
  EXPECT_EQ(noDir.out, "Error: cannot create no/such/dir/out.edge: No such file or directory\n");

  ToolRun truncated = RunTool("gw-to-pairs", {"g.gw", "out.edge"},
                              {{"g.gw", graph}, {"out.edge", "old contents\n"}});
  EXPECT_EQ(truncated.status, 0);
  EXPECT_EQ(truncated.files["out.edge"], "A\tB\n");
}

}  // namespace
