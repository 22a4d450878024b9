#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "tests/ledastats/graph_text.h"
#include "tests/support/run_tool.h"

namespace {

ToolRun ToGraph(const std::string& edgeList, std::vector<std::string> options = {},
                const std::string& output = "net.gw") {
  options.push_back("pairs.txt");
  options.push_back(output);
  return RunTool("pairs-to-gw", options, {{"pairs.txt", edgeList}});
}

struct GraphCase {
  const char* what;
  std::vector<std::string> options;
  std::string pairs;
  std::string graph;    // the graph file written
  std::string summary;  // the line on standard error
};

TEST(PairsToGw, NumbersNodesAndKeepsEachEdgeOnce) {
  const GraphCase cases[] = {
      {"nodes by first appearance, further words ignored", {}, "b a 0.9 x\nc a\n",
       GraphFile({"b", "a", "c"}, {{1, 2}, {3, 2}}),
       "pairs-to-gw: 3 nodes, 2 edges; dropped 0 self-loops, 0 repeated pairs\n"},
      {"repeats in either orientation and self-loops dropped", {},
       "a b\nb a\na a\na b\nc c\nb c\n", GraphFile({"a", "b", "c"}, {{1, 2}, {2, 3}}),
       "pairs-to-gw: 3 nodes, 2 edges; dropped 2 self-loops, 2 repeated pairs\n"},
      {"comments, empty and blank lines, tabs, CRLF, no last line end", {},
       "# source target\n\n \t \r\n\ta\t b \r\n#c d\nb\tc", GraphFile({"a", "b", "c"}, {{1, 2}, {2, 3}}),
       "pairs-to-gw: 3 nodes, 2 edges; dropped 0 self-loops, 0 repeated pairs\n"},
      {"a self-loop names its node", {}, "a a\n", GraphFile({"a"}, {}),
       "pairs-to-gw: 1 nodes, 0 edges; dropped 1 self-loops, 0 repeated pairs\n"},
      {"empty list", {}, "", GraphFile({}, {}),
       "pairs-to-gw: 0 nodes, 0 edges; dropped 0 self-loops, 0 repeated pairs\n"},
      {"-H skips the header whatever it holds", {"-H"}, "one\na b\n", GraphFile({"a", "b"}, {{1, 2}}),
       "pairs-to-gw: 2 nodes, 1 edges; dropped 0 self-loops, 0 repeated pairs\n"},
      // A line below the cut names no node; the minimum itself passes.
      {"-s keeps scores at least MIN", {"-H", "-s", "0.5"},
       "p1 p2 score\na b 0.4\nc d 0.5\nd e +7e-1\nf g -1\n",
       GraphFile({"c", "d", "e"}, {{1, 2}, {2, 3}}),
       "pairs-to-gw: 3 nodes, 2 edges; dropped 0 self-loops, 0 repeated pairs, 2 lines scored "
       "below 0.5\n"},
      {"names as long as a label may be", {},
       std::string(100, 'x') + " " + std::string(99, 'y') + "\n",
       GraphFile({std::string(100, 'x'), std::string(99, 'y')}, {{1, 2}}),
       "pairs-to-gw: 2 nodes, 1 edges; dropped 0 self-loops, 0 repeated pairs\n"},
  };
  for (const GraphCase& c : cases) {
    ToolRun run = ToGraph(c.pairs, c.options);
    EXPECT_EQ(run.status, 0) << c.what << run.out;
    EXPECT_EQ(run.files["net.gw"], c.graph) << c.what;
    EXPECT_EQ(run.err, c.summary) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
  }
}

// The bundled graph file was made from the bundled STRING edge list by the
// same numbering; the converter must rebuild it byte for byte.
TEST(PairsToGw, RebuildsTheBundledStringGraph) {
  ToolRun run = RunTool("pairs-to-gw", {"-H", "string.tsv", "-"},
                        {{"string.tsv", ExampleFile("string-human-example.tsv")}});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out == ExampleFile("string-human-example.gw"));
  EXPECT_EQ(run.err, "pairs-to-gw: 12583 nodes, 70000 edges; dropped 0 self-loops, 0 repeated pairs\n");
}

// gw-to-pairs of the graph lists the input's distinct edges, each once, in
// the order and orientation of its first line. The list is larger than the
// converter's read block, with names of every length up to the limit, so
// lines and names straddle the block boundaries.
TEST(PairsToGw, RoundTripListsTheDistinctEdges) {
  std::string pairs, expected;
  std::set<std::pair<std::string, std::string>> seen;
  unsigned state = 12345;
  auto draw = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
  };
  auto name = [&](unsigned i) { return std::string("N").append(i % 96, 'x').append(std::to_string(i)); };
  for (int line = 0; line < 120000; ++line) {
    const std::string a = name(draw(3000)), b = name(draw(3000));
    pairs += a + (line % 3 == 0 ? "\t" : " ") + b + " " + std::to_string(draw(1000)) + "\n";
    if (a == b || seen.count({b, a}) || !seen.insert({a, b}).second) continue;
    expected += a + "\t" + b + "\n";
  }
  ASSERT_GT(pairs.size(), 5u << 20);

  ToolRun graph = ToGraph(pairs);
  ASSERT_EQ(graph.status, 0) << graph.out;
  ToolRun back = RunTool("gw-to-pairs", {"net.gw", "back.txt"}, {{"net.gw", graph.files["net.gw"]}});
  EXPECT_EQ(back.status, 0);
  EXPECT_TRUE(back.files["back.txt"] == expected);
  EXPECT_EQ(back.out, "");  // every node is on some edge
}

// A list of tens of megabytes is read by a thread per core, each taking a
// stretch of lines: the graph is the one a reading in order gives, and the
// first bad line is the one reported, wherever the stretches meet. Its
// hundreds of thousands of edge records are formatted a run at a time by two
// threads, and come out in order.
TEST(PairsToGw, LargeListReadsAsInOrder) {
  std::string pairs = "protein1 protein2 score\n", records;
  std::map<std::string, int> node;
  std::vector<std::string> names;
  std::set<std::pair<int, int>> seen;
  long long selfLoops = 0, repeated = 0;
  unsigned state = 99;
  auto draw = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
  };
  for (int line = 0; line < 480000; ++line) {
    const std::string a = "9606.ENSP" + std::to_string(10000000 + draw(20000));
    const std::string b = "9606.ENSP" + std::to_string(10000000 + draw(20000));
    pairs += a + " " + b + " " + std::to_string(draw(1000)) + "\n";
    for (const std::string& name : {a, b})
      if (node.emplace(name, static_cast<int>(names.size()) + 1).second) names.push_back(name);
    const int u = node[a], v = node[b];
    if (u == v) {
      ++selfLoops;
    } else if (!seen.insert({std::min(u, v), std::max(u, v)}).second) {
      ++repeated;
    } else {
      records += std::to_string(u) + " " + std::to_string(v) + " 0 |{}|\n";
    }
  }
  ASSERT_GT(pairs.size(), 17u << 20);
  std::string graph = "LEDA.GRAPH\nstring\nshort\n-2\n" + std::to_string(names.size()) + "\n";
  for (const std::string& name : names) graph += "|{" + name + "}|\n";
  graph += std::to_string(seen.size()) + "\n" + records;

  ToolRun run = ToGraph(pairs, {"-H"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(run.files["net.gw"] == graph);
  EXPECT_EQ(run.err, "pairs-to-gw: " + std::to_string(names.size()) + " nodes, " +
                         std::to_string(seen.size()) + " edges; dropped " + std::to_string(selfLoops) +
                         " self-loops, " + std::to_string(repeated) + " repeated pairs\n");

  // Bad lines three quarters in, then also one quarter in: each time the
  // first one is reported.
  auto insertLine = [&pairs](std::size_t share, const std::string& line) {
    const std::size_t at = pairs.find('\n', pairs.size() / 4 * share) + 1;
    pairs.insert(at, line);
    return std::to_string(std::count(pairs.begin(), pairs.begin() + at, '\n') + 1);
  };
  const std::string lateLine = insertLine(3, "lonely\n");
  run = ToGraph(pairs, {"-H"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: pairs.txt line " + lateLine + ": one name \"lonely\"; an edge needs two\n");
  const std::string earlyLine = insertLine(1, "a b}\n");
  run = ToGraph(pairs, {"-H"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: pairs.txt line " + earlyLine +
                         ": name \"b}\" holds \"}\", which ends a LEDA node label\n");
}

struct FailureCase {
  const char* what;
  std::vector<std::string> args;
  std::string pairs;  // pairs.txt
  std::string out;    // standard output
};

TEST(PairsToGw, ReportsWhatItCannotConvert) {
  const std::string usage = "Usage: " + ToolPath("pairs-to-gw") + " [-H] [-s MIN] <edge list> <output graph>\n";
  const std::string ok = "a b 1\n";
  const std::string name101(101, 'n');
  const FailureCase cases[] = {
      {"no paths", {}, ok, usage},
      {"one path", {"pairs.txt"}, ok, usage},
      {"unknown option", {"-x", "pairs.txt", "net.gw"}, ok, usage},
      {"-s without a number", {"pairs.txt", "net.gw", "-s"}, ok, usage},
      {"-s not a number", {"-s", "high", "pairs.txt", "net.gw"}, ok, "Error: -s takes a number, not \"high\"\n"},
      {"-s beyond a double", {"-s", "1e400", "pairs.txt", "net.gw"}, ok, "Error: -s 1e400 is out of range\n"},
      {"missing input", {"none.txt", "net.gw"}, ok, "File <none.txt> not found\n"},
      {"directory input", {".", "net.gw"}, ok, "Error: cannot read .: Is a directory\n"},
      {"input is the output", {"pairs.txt", "pairs.txt"}, ok,
       "Error: pairs.txt is the same file as the input pairs.txt\n"},
      {"output into no directory", {"pairs.txt", "no/dir/net.gw"}, ok,
       "Error: cannot create no/dir/net.gw: No such file or directory\n"},
      {"output cannot be written", {"pairs.txt", "/dev/full"}, ok,
       "Error: cannot write /dev/full: No space left on device\n"},
      {"line cut short to one name", {"pairs.txt", "net.gw"}, "a b\n\nc\n",
       "Error: pairs.txt line 3: one name \"c\"; an edge needs two\n"},
      {"} in a name", {"pairs.txt", "net.gw"}, "a b\nc d}x\n",
       "Error: pairs.txt line 2: name \"d}x\" holds \"}\", which ends a LEDA node label\n"},
      {"name over the label limit", {"pairs.txt", "net.gw"}, "a " + name101 + "\n",
       "Error: pairs.txt line 1: name \"" + std::string(40, 'n') +
           "...\" has 101 characters; a LEDA node label holds at most 100\n"},
      {"NUL in a name", {"pairs.txt", "net.gw"}, std::string("a b\nc d\0e\n", 10),
       "Error: pairs.txt line 2: name \"d\" holds a NUL byte\n"},
      {"score cut without a third word", {"-s", "1", "pairs.txt", "net.gw"}, "a b 1\nc d\n",
       "Error: pairs.txt line 2: no score (third word) for the -s cut\n"},
      {"score cut on a word", {"-s", "1", "pairs.txt", "net.gw"}, "a b 1\nc d high\n",
       "Error: pairs.txt line 2: score \"high\" is not a number\n"},
      {"score cut on a number and more", {"-s", "1", "pairs.txt", "net.gw"}, "a b 1.5x\n",
       "Error: pairs.txt line 1: score \"1.5x\" is not a number\n"},
      {"score cut on nan", {"-s", "1", "pairs.txt", "net.gw"}, "a b nan\n",
       "Error: pairs.txt line 1: score \"nan\" is not a number\n"},
      {"score beyond a double", {"-s", "1", "pairs.txt", "net.gw"}, "a b 1e999\n",
       "Error: pairs.txt line 1: score \"1e999\" is out of range\n"},
      // Lines before a bad one are judged first: its error comes first.
      {"first error in line order", {"pairs.txt", "net.gw"}, "a b}\nc\n",
       "Error: pairs.txt line 1: name \"b}\" holds \"}\", which ends a LEDA node label\n"},
  };
  for (const FailureCase& c : cases) {
    ToolRun run = RunTool("pairs-to-gw", c.args, {{"pairs.txt", c.pairs}, {"net.gw", "old\n"}});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, c.out) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    // Nothing is written, and an existing output is left as it was, until
    // the whole list has been read.
    EXPECT_EQ(run.files["net.gw"], "old\n") << c.what;
    EXPECT_EQ(run.files["pairs.txt"], c.pairs) << c.what;
  }
}

}  // namespace
