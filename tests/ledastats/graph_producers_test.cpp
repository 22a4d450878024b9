// The failures gw-to-shpath and gw-to-nodestats share: they read a graph
// file the same way and refuse the same paths. Nothing is created for a run
// that fails, and the input is never touched.
#include <gtest/gtest.h>

#include "tests/ledastats/graph_text.h"
#include "tests/support/run_tool.h"

namespace {

struct FailureCase {
  const char* what;
  std::vector<std::string> args;
  std::string graph;  // net.gw
  std::string out;    // standard output
  std::string err;    // standard error
};

void ExpectFailure(const std::string& program, const FailureCase& c) {
  ToolRun run = RunTool(program, c.args, {{"net.gw", c.graph}});
  EXPECT_EQ(run.status, 1) << program << ": " << c.what;
  EXPECT_EQ(run.out, c.out) << program << ": " << c.what;
  EXPECT_EQ(run.err, c.err) << program << ": " << c.what;
  EXPECT_FALSE(run.HasFile("out")) << program << ": " << c.what;
  EXPECT_EQ(run.files["net.gw"], c.graph) << program << ": " << c.what;
}

TEST(GraphProducers, ReportPathsAndGraphsTheyCannotUse) {
  const std::string ok = GraphFile({"a", "b"}, {{1, 2}});
  const FailureCase cases[] = {
      {"missing input", {"none.gw", "out"}, ok, "File <none.gw> not found\n", ""},
      {"directory input", {".", "out"}, ok, "Error: cannot read .: Is a directory\n", ""},
      {"input is the output", {"net.gw", "net.gw"}, ok,
       "Error: net.gw is the same file as the input net.gw\n", ""},
      {"output into no directory", {"net.gw", "no/dir/out"}, ok,
       "Error: cannot create no/dir/out: No such file or directory\n", ""},
      {"output cannot be written", {"net.gw", "/dev/full"}, ok,
       "Error: cannot write /dev/full: No space left on device\n", ""},
      // A malformed graph is reported as the census reports it.
      {"graph cut short in the edges", {"net.gw", "out"}, DeclaredGraph(3, 3, "1 2 0 |{}|\n"), "",
       "Error: node numbers must be greater than zero.\n"},
      {"graph cut short in the nodes", {"net.gw", "out"}, "LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n",
       "", "ERROR: Invalid input file\n"},
      {"edge to a node beyond the count", {"net.gw", "out"}, DeclaredGraph(2, 1, "1 3 0 |{}|\n"), "",
       "Error: node numbers must not exceed the node count.\n"},
  };
  for (const char* program : {"gw-to-shpath", "gw-to-nodestats"})
    for (const FailureCase& c : cases) ExpectFailure(program, c);
}

TEST(GraphProducers, UsageLines) {
  const std::string ok = GraphFile({"a", "b"}, {{1, 2}});
  for (const auto& [program, usageArgs] :
       {std::pair<std::string, std::string>{"gw-to-shpath", "<input graph> <output shpath>"},
        {"gw-to-nodestats", "<input graph> <output>"}}) {
    const std::string usage = "Usage: " + ToolPath(program) + " " + usageArgs + "\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"net.gw"}, {"net.gw", "out", "more"}, {"-v", "net.gw", "out"}})
      ExpectFailure(program, {"wrong arguments", args, ok, usage, ""});
  }
}

// Each output is read as words: a name must stand as one word there.
TEST(GraphProducers, NamesThatCannotStandAsWords) {
  const std::string shpathRule =
      "a name in a shortest-path file cannot hold whitespace or parentheses\n";
  const std::string statsRule = "a name in a node statistics file cannot hold whitespace\n";
  const std::string withNul = GraphFile({"a", std::string("b\0c", 3)}, {{1, 2}});
  const std::string withBlank = GraphFile({"a", "b c"}, {{1, 2}});
  const std::string withTab = GraphFile({"a\tz", "b"}, {{1, 2}});
  const std::string withParenthesis = GraphFile({"a(1)", "b"}, {{1, 2}});
  const std::vector<std::string> args = {"net.gw", "out"};
  ExpectFailure("gw-to-shpath", {"blank", args, withBlank, "Error: node 2 \"b c\": " + shpathRule, ""});
  ExpectFailure("gw-to-shpath", {"tab", args, withTab, "Error: node 1 \"a\tz\": " + shpathRule, ""});
  ExpectFailure("gw-to-shpath", {"parenthesis", args, withParenthesis, "Error: node 1 \"a(1)\": " + shpathRule, ""});
  ExpectFailure("gw-to-nodestats", {"blank", args, withBlank, "Error: node 2 \"b c\": " + statsRule, ""});
  // The graph reader itself refuses a NUL, which would cut the name short.
  for (const char* program : {"gw-to-shpath", "gw-to-nodestats"})
    ExpectFailure(program, {"NUL", args, withNul, "", "Error: the name of node 2 holds a NUL character.\n"});

  // A parenthesis is only a character to mesh-mean and hub-keep.
  ToolRun run = RunTool("gw-to-nodestats", {"net.gw", "-"}, {{"net.gw", withParenthesis}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "a(1)\t1\t0\nb\t1\t0\n");
}

}  // namespace
