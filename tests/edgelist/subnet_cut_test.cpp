// subnet-cut: the edges whose two endpoints are both listed, in input order.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_tool.h"

static ToolRun Cut(const std::string& edges, const std::string& filter) {
  return RunTool("subnet-cut", {"net.txt", "names.txt", "out.txt"},
                 {{"net.txt", edges}, {"names.txt", filter}});
}

TEST(SubnetCut, KeepsEdgesWithBothEndpointsListedInInputOrder) {
  ToolRun run = Cut(
      "A\tB\n"
      "B\tD\n"   // D is not listed
      "a\tb\n"   // names differ from the listed ones in case only
      "C\tA\n"   // kept in its own orientation
      "A\tA\n"   // self-loop of a listed name
      "A\tB\n"   // a repeated edge is kept each time
      "X\tY\n",
      "A B\n\tC  A\n\n");  // A listed twice; any whitespace separates names
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.files["out.txt"], "A\tB\nC\tA\nA\tA\nA\tB\n");
}

TEST(SubnetCut, ReadsPairsAcrossLinesAndMisreadsAThirdColumn) {
  // Line ends carry no meaning; a weight column shifts the pairs.
  EXPECT_EQ(Cut("A\nB C\nD\n", "A B C D").files["out.txt"], "A\tB\nC\tD\n");
  EXPECT_EQ(Cut("A B 5\nB C 7\n", "A B C").files["out.txt"], "A\tB\n");
}

TEST(SubnetCut, EmptyFilterListGivesEmptyOutput) {
  for (const char* filter : {"", " \n\t\n"}) {
    ToolRun run = Cut("A B\nC D\n", filter);
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(run.HasFile("out.txt"));
    EXPECT_EQ(run.files["out.txt"], "");
  }
  // The edge list is still read to its end, so a cut-short edge still shows.
  EXPECT_EQ(Cut("A B\nC\n", "").status, 1);
}

TEST(SubnetCut, NamesOfAnyLengthAndAnyNumberOfThemCompareWhole) {
  std::string stem(300, 'p');
  std::string filter;
  for (int i = 0; i < 25000; ++i) filter += "N" + std::to_string(i) + "\n";
  filter += stem + "1\n";
  std::string edges = stem + "1 N24999\n" +  // both listed
                      stem + "2 N0\n" +      // differs in the last byte only
                      "N20001 N3\n";
  ToolRun run = Cut(edges, filter);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.txt"], stem + "1\tN24999\nN20001\tN3\n");
}

TEST(SubnetCut, OutputCanBeCutAgain) {
  ToolRun first = Cut("A B\nB C\nC D\n", "A B C");
  ToolRun second = Cut(first.files["out.txt"], "B C");
  EXPECT_EQ(second.files["out.txt"], "B\tC\n");
}

TEST(SubnetCut, WrongArgumentCountPrintsUsage) {
  for (auto args : {std::vector<std::string>{},
                    std::vector<std::string>{"net.txt", "names.txt"},
                    std::vector<std::string>{"net.txt", "names.txt", "o", "x"}}) {
    ToolRun run = RunTool("subnet-cut", args, {{"net.txt", "A B\n"}, {"names.txt", "A B\n"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "Wrong number of arguments\n"
              "Usage: ./subnet-cut [input-graph-edgelist] [filter-list] "
              "[output-graph-edgelist]\n");
    EXPECT_EQ(run.files.size(), 2u);
  }
}

TEST(SubnetCut, MissingInputsLeaveNoOutput) {
  // The filter list is read first, so its absence is the one reported.
  ToolRun noFilter = RunTool("subnet-cut", {"none.txt", "gone.txt", "out.txt"});
  EXPECT_EQ(noFilter.status, 1);
  EXPECT_EQ(noFilter.out, "File <gone.txt> not found\n");
  EXPECT_FALSE(noFilter.HasFile("out.txt"));

  ToolRun noEdges = RunTool("subnet-cut", {"none.txt", "names.txt", "out.txt"},
                            {{"names.txt", "A\n"}});
  EXPECT_EQ(noEdges.status, 1);
  EXPECT_EQ(noEdges.out, "File <none.txt> not found\n");
  EXPECT_FALSE(noEdges.HasFile("out.txt"));
}

TEST(SubnetCut, DirectoryAsEdgeListLeavesAnEarlierOutputAlone) {
  ToolRun run = RunTool("subnet-cut", {".", "names.txt", "out.txt"},
                        {{"names.txt", "A B\n"}, {"out.txt", "A\tB\n"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: cannot read .: Is a directory\n");
  EXPECT_EQ(run.files["out.txt"], "A\tB\n");
}

TEST(SubnetCut, EdgeListCutShortIsReported) {
  ToolRun run = Cut("A B\nB C\n\nC\n", "A B C");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Error: net.txt line 4: incomplete edge \"C\": the file ends after "
            "1 of its 2 words\n");
}

TEST(SubnetCut, OutputThatCannotBeWrittenIsReported) {
  ToolRun run = RunTool("subnet-cut", {"net.txt", "names.txt", "/dev/full"},
                        {{"net.txt", "A B\n"}, {"names.txt", "A B\n"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: cannot write /dev/full: No space left on device\n");

  ToolRun noDir = RunTool("subnet-cut", {"net.txt", "names.txt", "no/out.txt"},
                          {{"net.txt", "A B\n"}, {"names.txt", "A\n"}});
  EXPECT_EQ(noDir.status, 1);
  EXPECT_EQ(noDir.out, "Error: cannot create no/out.txt: No such file or directory\n");
}
