// link-ratio, mean-valence and size-tally: the three programs that take only
// the declared node and edge counts of a graph file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "tests/ledastats/graph_text.h"
#include "tests/support/run_tool.h"

namespace {

// The three programs that the usage, missing-file, result and full-device tests below each loop
// over.
const char* const kCountPrograms[] = {"link-ratio", "mean-valence", "size-tally"};

// size-tally names itself in its usage line by the path it was run with, while the other two
// always print the fixed name "./component", whichever binary ran.
std::string Usage(const std::string& program) {
  if (program == "size-tally") return "Usage: " + ToolPath(program) + " [input-graph-leda]\n";
  return "Usage: ./component [input-graph-leda]\n";
}

TEST(CountPrograms, UsageAndMissingFile) {
  for (std::string program : kCountPrograms) {
    // Both no arguments and two arguments are wrong counts. Each must exit 1 with the usage text
    // on standard output and nothing on standard error.
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
      ToolRun run = RunTool(program, args);
      EXPECT_EQ(run.status, 1) << program;
      EXPECT_EQ(run.out, Usage(program)) << program;
      EXPECT_EQ(run.err, "");
    }
    // Errors are also written to standard output, so the message is checked in run.out.
    ToolRun missing = RunTool(program, {"none.gw"});
    EXPECT_EQ(missing.status, 1) << program;
    EXPECT_EQ(missing.out, "File <none.gw> not found\n") << program;
    // A directory opens but cannot be read: no counts of 0 reported as success.
    ToolRun directory = RunTool(program, {"."});
    EXPECT_EQ(directory.status, 1) << program;
    EXPECT_EQ(directory.out, "Error: cannot read .: Is a directory\n") << program;
  }
}

// Setting argv0 through ToolCall shows that the usage line repeats argv[0] itself, not the
// binary's path.
TEST(SizeTally, UsageNamesTheProgramAsInvoked) {
  ToolCall call;
  call.argv0 = "tally";
  ToolRun run = RunTool("size-tally", call);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Usage: tally [input-graph-leda]\n");
}

// Expected standard output of each program for one file. The cases bear out that link-ratio prints
// m/(n(n-1)/2) and mean-valence prints 2m/n, from the declared node count n and edge count m.
struct CountCase {
  const char* what;
  std::string file;
  const char* linkRatio;
  const char* meanValence;
  const char* sizeTally;
};

TEST(CountPrograms, ResultsFromTheDeclaredCounts) {
  const std::string oneRecord = "1 2 0 |{}|\n";
  // Worked numbers: for n=4 and m=6, the ratio is 6/(4·3/2)=1 and the valence is 12/4=3. For n=5
  // and m=4, they are 4/10=0.4 and 8/5=1.6. A zero denominator (no nodes, or one node) gives
  // 0.000000 rather than failing. With n=-1 and m=2, the ratio is 2/1=2 and the valence is -4.
  const CountCase cases[] = {
      {"complete graph on 4", DeclaredGraph(4, 6), "1.000000\n", "3.000000\n", "4\t6\n"},
      {"path on 3", GraphFile({"A", "B", "C"}, {{1, 2}, {2, 3}}), "0.666667\n", "1.333333\n",
       "3\t2\n"},
      {"no direction line", GraphFile({"A", "B", "C"}, {{1, 2}, {2, 3}}, ""), "0.666667\n",
       "1.333333\n", "3\t2\n"},
      {"no edges", DeclaredGraph(5, 0), "0.000000\n", "0.000000\n", "5\t0\n"},
      {"no nodes", DeclaredGraph(0, 3), "0.000000\n", "0.000000\n", "0\t3\n"},
      {"one node with a self-loop", DeclaredGraph(1, 1, "1 1 0 |{}|\n"), "0.000000\n",
       "2.000000\n", "1\t1\n"},
      {"declared count, not records", DeclaredGraph(5, 4, oneRecord + oneRecord),
       "0.400000\n", "1.600000\n", "5\t4\n"},
      // A second negative line is taken as the node count; the node section
      // is then empty and the node count stands where the edge count should.
      {"two direction lines", DeclaredGraph(2, 1, oneRecord, "-2\n-1\n"), "2.000000\n",
       "-4.000000\n", "-1\t2\n"},
      {"counts read as leading digits", "LEDA.GRAPH s s -2 +3 |{a}| |{b}| |{c}| 2abc",
       "0.666667\n", "1.333333\n", "3\t2\n"},
      {"count without digits", "LEDA.GRAPH s s -2 x3 7", "0.000000\n", "0.000000\n",
       "0\t7\n"},
      {"file ends in the node section", "LEDA.GRAPH s s -2 4 |{a}|", "0.000000\n",
       "0.000000\n", "4\t0\n"},
      {"empty file", "", "0.000000\n", "0.000000\n", "0\t0\n"},
  };
  for (const CountCase& c : cases) {
    const std::pair<const char*, const char*> expected[] = {
        {"link-ratio", c.linkRatio}, {"mean-valence", c.meanValence},
        {"size-tally", c.sizeTally}};
    // Every case file is given to all three programs under the name g.gw, and each run must
    // succeed.
    for (auto [program, out] : expected) {
      ToolRun run = RunTool(program, {"g.gw"}, {{"g.gw", c.file}});
      EXPECT_EQ(run.status, 0) << program << ": " << c.what;
      EXPECT_EQ(run.out, out) << program << ": " << c.what;
    }
  }
}

// A count beyond the int range is reported by every program that reads it,
// never held at INT_MAX; a negative direction marker of any size is still
// only the marker.
TEST(LedaPrograms, CountsBeyondTheIntRangeAreReported) {
  // The three header lines, after which a negative line is the direction marker and the next line
  // is the node count.
  const std::string head = "LEDA.GRAPH\nstring\nshort\n";
  const std::pair<std::string, std::string> cases[] = {
      {head + "-2\n4294967298\n|{a}|\n|{b}|\n5\n",
       "Error: node count 4294967298 is out of the integer range\n"},
      {head + "-2\n+4294967298\n", "Error: node count +4294967298 is out of the integer range\n"},
      {head + "-2\n-2147483649\n", "Error: node count -2147483649 is out of the integer range\n"},
      {head + "-2\n1\n|{a}|\n2147483648abc\n",
       "Error: edge count 2147483648 is out of the integer range\n"},
  };
  // linkgrid and gw-to-pairs read the same counts, so they must report the same message.
  // gw-to-pairs also takes an output path.
  for (const auto& [file, message] : cases) {
    for (std::string program :
         {"link-ratio", "mean-valence", "size-tally", "linkgrid", "gw-to-pairs"}) {
      std::vector<std::string> args = {"g.gw"};
      if (program == "gw-to-pairs") args.push_back("pairs.edge");
      ToolRun run = RunTool(program, args, {{"g.gw", file}});
      EXPECT_EQ(run.status, 1) << program << ": " << file;
      EXPECT_EQ(run.out, message) << program;
    }
  }
  // A marker of twenty digits is still taken as the marker, not as an out-of-range count. An edge
  // count of exactly 2147483647 is accepted.
  ToolRun marker = RunTool("size-tally", {"g.gw"},
                           {{"g.gw", head + "-99999999999999999999\n2\n|{a}|\n|{b}|\n2147483647\n"}});
  EXPECT_EQ(marker.status, 0);
  EXPECT_EQ(marker.out, "2\t2147483647\n");
}

TEST(CountPrograms, ResultWrittenToAFullDeviceIsAFailure) {
  for (std::string program : kCountPrograms) {
    // /dev/null is an empty graph, so each program has a line such as "0\t0" to write. Writing it
    // to /dev/full fails, and that must end in exit status 1.
    std::string command = ToolPath(program) + " /dev/null > /dev/full 2> /dev/null";
    // std::system returns a wait status, so it is decoded with WIFEXITED and WEXITSTATUS.
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << program;
  }
}

}  // namespace
