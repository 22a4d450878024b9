// gw-shuffle as users run it, and its swap unit in process: degrees, node
// lines and simplicity kept, reproducible bytes, uniform sampling of the
// graphs with a given degree sequence, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "census/rewire.h"
#include "tests/census/census_oracle.h"
#include "tests/support/run_tool.h"

namespace {

using edge_key = std::pair<int, int>;  // smaller node first

// A LEDA file as gw-shuffle writes it: node lines as given, edges in order.
std::string Written(const std::vector<std::string>& names, const std::vector<edge_key>& edges) {
  // The header lines come first, then the node count; node lines are wrapped in "|{" and "}|", and
  // edges are written 1-based, so the pair {0, 1} becomes the line "1 2 0 |{}|".
  std::string text = "LEDA.GRAPH\nstring\nshort\n-2\n" + std::to_string(names.size()) + "\n";
  for (const std::string& name : names) text += "|{" + name + "}|\n";
  text += std::to_string(edges.size()) + "\n";
  for (auto [u, v] : edges) text += std::to_string(u + 1) + " " + std::to_string(v + 1) + " 0 |{}|\n";
  return text;
}

// The degree of every node and the set of edges of a network's edge lines,
// without self-loops and repeats.
std::pair<std::vector<int>, std::set<edge_key>> SimpleGraph(const test_network& net) {
  std::vector<int> degree(net.names.size(), 0);
  std::set<edge_key> edges;
  for (auto [u, v] : net.edge_lines)
    if (u != v && edges.insert({std::min(u, v), std::max(u, v)}).second) {
      ++degree[u];
      ++degree[v];
    }
  return {degree, edges};
}

// The graph text is the only input file, named in.gw; `args` give the paths and options exactly as
// a user would type them.
ToolRun Shuffle(const std::string& graph, std::vector<std::string> args) {
  return RunTool("gw-shuffle", args, {{"in.gw", graph}});
}

TEST(GwShuffle, KeepsDegreesNodeLinesAndSimplicity) {
  std::mt19937 rng(2024);
  for (int round = 0; round < 6; ++round) {
    // Sizes run 20, 50, 80, 110, 140, 170, with odd rounds dense (0.3) and even rounds sparse
    // (0.08); each round's seed is its round number.
    const int n = 20 + 30 * round;
    const test_network net = random_network(rng, n, round % 2 ? 0.3 : 0.08);
    const std::string input = leda_text(net);
    const auto [degree, edges] = SimpleGraph(net);
    ToolRun run = Shuffle(input, {"in.gw", std::to_string(round), "out.gw"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "");

    const std::string& output = run.files["out.gw"];
    // Node lines are the input's, in order; the edge count follows them.
    const size_t nodes_end = input.find("\n" + std::to_string(net.edge_lines.size()) + "\n",
                                        input.find("|{"));
    // The slice runs from the first "|{" through the newline that ends the last node line, which
    // is why 1 is added to `nodes_end`.
    const std::string node_lines = input.substr(input.find("|{"), nodes_end + 1 - input.find("|{"));
    // The output must show the node count, the input's node lines unchanged and in order, then the
    // simple edge count, all in one run of text.
    EXPECT_NE(output.find("\n" + std::to_string(n) + "\n" + node_lines + std::to_string(edges.size()) + "\n"),
              std::string::npos) << "round " << round;

    const test_network shuffled = parse_leda(output);
    EXPECT_EQ(shuffled.names, net.names);
    // The output has one edge line per simple edge, because self-loops and repeats in the input
    // are dropped before rewiring.
    ASSERT_EQ(shuffled.edge_lines.size(), edges.size());
    const auto [shuffled_degree, shuffled_edges] = SimpleGraph(shuffled);
    EXPECT_EQ(shuffled_edges.size(), edges.size()) << "a self-loop or a repeated edge";
    EXPECT_EQ(shuffled_degree, degree) << "round " << round;
    // Some swap must have been accepted; a run that left every edge in place fails here.
    EXPECT_NE(shuffled_edges, edges) << "round " << round;
    const unsigned long long m = edges.size();
    // stderr begins with the swaps attempted, 100 per edge by default: with 50 simple edges the
    // line begins "5000".
    EXPECT_EQ(run.err.substr(0, run.err.find(' ')), std::to_string(100 * m)) << run.err;
  }
}

TEST(GwShuffle, SeedGivesTheBytes) {
  std::mt19937 rng(7);
  const std::string input = leda_text(random_network(rng, 60, 0.1));
  const std::string first = Shuffle(input, {"in.gw", "42", "out.gw"}).files["out.gw"];
  EXPECT_EQ(Shuffle(input, {"in.gw", "42", "out.gw"}).files["out.gw"], first);
  // Writing to "-" sends the same bytes to stdout, and "-n 100" matches the run without -n, so 100
  // swaps per edge is the default; seed 43 or "-n 99" must change the bytes.
  EXPECT_EQ(Shuffle(input, {"-n", "100", "in.gw", "42", "-"}).out, first);
  EXPECT_NE(Shuffle(input, {"in.gw", "43", "out.gw"}).files["out.gw"], first);
  EXPECT_NE(Shuffle(input, {"-n", "99", "in.gw", "42", "out.gw"}).files["out.gw"], first);

  // The bytes are fixed by the generator's definition, whatever the platform:
  // a 6-cycle, 10 swaps per edge, seed 1, as an independent rendering of
  // splitmix64, xoshiro256**, the bounded draw and the swap rule gives it.
  const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
  const std::string cycle = Written(names, {{0, 1}, {0, 5}, {1, 2}, {2, 3}, {3, 4}, {4, 5}});
  // With 6 edges and 10 swaps per edge, 60 swaps are attempted, which the expected stderr line
  // states.
  ToolRun run = Shuffle(cycle, {"-n", "10", "in.gw", "1", "out.gw"});
  EXPECT_EQ(run.files["out.gw"], Written(names, {{0, 3}, {0, 4}, {1, 3}, {1, 5}, {2, 4}, {2, 5}}));
  EXPECT_EQ(run.err, "60 swaps attempted, 23 accepted\n");
}

// Every graph with the degrees of the start graph, by trying every edge set
// of that size on its nodes.
std::vector<std::vector<edge_key>> Realisations(int n, const std::vector<edge_key>& start) {
  // Each unordered pair appears once with its smaller node first; for n = 6 there are 15 pairs, so
  // the mask runs over 2^15 subsets.
  std::vector<edge_key> pairs;
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v) pairs.push_back({u, v});
  std::vector<int> want(n, 0);
  for (auto [u, v] : start) ++want[u], ++want[v];
  std::vector<std::vector<edge_key>> found;
  for (unsigned mask = 0; mask < 1U << pairs.size(); ++mask) {
    // Only subsets with as many edges as the start graph can share its degree sequence, so the
    // others are skipped before degrees are summed.
    if (std::popcount(mask) != static_cast<int>(start.size())) continue;
    std::vector<int> degree(n, 0);
    std::vector<edge_key> edges;
    for (size_t i = 0; i < pairs.size(); ++i)
      if (mask >> i & 1) {
        edges.push_back(pairs[i]);
        ++degree[pairs[i].first], ++degree[pairs[i].second];
      }
    if (degree == want) found.push_back(edges);
  }
  return found;
}

TEST(GwShuffle, SamplesEveryGraphOfTheDegreesEquallyOften) {
  // Degrees 3, 2, 2, 2, 2, 1: 36 simple graphs.
  const int n = 6;
  const std::vector<edge_key> start = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {3, 4}, {4, 5}};
  const std::vector<std::vector<edge_key>> all = Realisations(n, start);
  ASSERT_EQ(all.size(), 36U);

  const int samples = 10000;
  std::map<std::vector<edge_key>, int> seen;
  // Each seed gets a fresh generator and 600 attempted swaps (100 per edge), so each sample starts
  // again from the start graph.
  for (int seed = 1; seed <= samples; ++seed) {
    std::vector<graph_edge> edges;
    for (auto [u, v] : start) edges.push_back({u, v});
    shuffle_random random(seed);
    rewire(edges, 100 * edges.size(), random);
    // The sorted edge list is the key, so it can be matched against Realisations' lists, which
    // hold pairs in increasing order.
    sort_edges(edges);
    std::vector<edge_key> key;
    for (const graph_edge& e : edges) key.push_back({e.u, e.v});
    ++seen[key];
  }
  double chi_square = 0;
  // 10000 samples over 36 graphs expect about 277.8 of each.
  const double expected = static_cast<double>(samples) / all.size();
  for (const auto& graph : all) {
    // A graph never reached counts as 0 and adds about 277.8 to the sum, which alone exceeds the
    // 66.6 limit.
    const double observed = seen.count(graph) ? seen[graph] : 0;
    chi_square += (observed - expected) * (observed - expected) / expected;
  }
  // The chi-square sum looks only at graphs in `all`, so a sampled graph outside the degree
  // sequence is caught only by `seen` growing larger than `all`.
  EXPECT_EQ(seen.size(), all.size()) << "a graph outside the degree sequence, or one never reached";
  // 35 degrees of freedom: the upper 0.1% point of chi-square is 66.6.
  EXPECT_LT(chi_square, 66.6);
}

TEST(GwShuffle, GraphsWithoutPossibleSwapsAreWrittenUnchanged) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<edge_key> edges;
    const char* err;
  };
  // Every pair of edges in the star and the triangle shares a node, and any swap in the 4-clique
  // would repeat an edge, so nothing is accepted; attempts still come to 100 per edge (4 star
  // edges give 400).
  const Case cases[] = {
      {"star", {"hub", "a", "b", "c", "d"}, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, "400 swaps attempted, 0 accepted\n"},
      {"4-clique", {"1", "2", "3", "4"}, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}},
       "600 swaps attempted, 0 accepted\n"},
      {"triangle and isolated node", {"x", "y", "z", "w"}, {{0, 1}, {0, 2}, {1, 2}}, "300 swaps attempted, 0 accepted\n"},
      {"one edge", {"1", "2"}, {{0, 1}}, "100 swaps attempted, 0 accepted\n"},
      {"no edges", {"1", "2"}, {}, "0 swaps attempted, 0 accepted\n"},
      {"no nodes", {}, {}, "0 swaps attempted, 0 accepted\n"},
  };
  for (const Case& c : cases) {
    const std::string graph = Written(c.names, c.edges);
    ToolRun run = Shuffle(graph, {"in.gw", "5", "out.gw"});
    EXPECT_EQ(run.status, 0) << c.what << run.out;
    EXPECT_EQ(run.files["out.gw"], graph) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
  }
}

TEST(GwShuffle, WritesNamesAsTheCensusReadsThem) {
  // Dropped self-loops and repeats, reversed edge lines, blanks after "|{"
  // (not part of the name) and inside and before "}|" (part of it).
  const std::string input =
      "LEDA.GRAPH\nstring\nint\n-2\n4\n|{ p1}|\n|{p 2 }|\n|{p3}|\n|{p4}|\n6\n"
      "2 1 0 |{}|\n1 2 0 |{}|\n3 3 0 |{}|\n4 3 0 |{x}|\n1 4 0 |{}|\n2 3 0 |{}|\n";
  // With "-n 0" no swap is tried, so the output shows only how the input is read and rewritten:
  // the self-loop "3 3" and the repeat "1 2" go, "4 3" becomes {2, 3}, the label "x" is dropped,
  // and the edges come out sorted.
  ToolRun run = Shuffle(input, {"-n", "0", "in.gw", "0", "out.gw"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.files["out.gw"], Written({"p1", "p 2 ", "p3", "p4"}, {{0, 1}, {0, 3}, {1, 2}, {2, 3}}));
  EXPECT_EQ(run.err, "0 swaps attempted, 0 accepted\n");
  // The census reads the written file as it read the input.
  ToolRun before = RunTool("motifscan", {"in.gw", "-"}, {{"in.gw", input}});
  ToolRun after = RunTool("motifscan", {"in.gw", "-"}, {{"in.gw", run.files["out.gw"]}});
  EXPECT_EQ(after.out, before.out);
}

TEST(GwShuffle, RefusesBadArguments) {
  const std::string graph = Written({"a", "b"}, {{0, 1}});
  const std::string usage = "Usage: gw-shuffle [-n SWAPS] <input graph> <seed> <output graph>\n";
  const std::string bad_swaps = "Error: -n takes a whole number of swaps per edge from 0 to 1000000000, not ";
  const std::string bad_seed = "Error: the seed is a whole number from 0 to 18446744073709551615, not ";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{}, usage},
      {{"in.gw", "1"}, usage},
      {{"in.gw", "1", "out.gw", "extra"}, usage},
      {{"-x", "in.gw", "1", "out.gw"}, usage},
      {{"-n"}, usage},
      {{"in.gw", "1", "out.gw", "-n", "5"}, usage},  // options stand before the paths
      {{"-n", "-1", "in.gw", "1", "out.gw"}, bad_swaps + "\"-1\"\n"},
      {{"-n", "1000000001", "in.gw", "1", "out.gw"}, bad_swaps + "\"1000000001\"\n"},
      {{"-n", "99999999999999999999999", "in.gw", "1", "out.gw"}, bad_swaps + "\"99999999999999999999999\"\n"},
      {{"-n", "1.5", "in.gw", "1", "out.gw"}, bad_swaps + "\"1.5\"\n"},
      {{"-n", "", "in.gw", "1", "out.gw"}, bad_swaps + "\"\"\n"},
      {{"-n", " 5", "in.gw", "1", "out.gw"}, bad_swaps + "\" 5\"\n"},
      {{"in.gw", "-1", "out.gw"}, bad_seed + "\"-1\"\n"},
      {{"in.gw", "+1", "out.gw"}, bad_seed + "\"+1\"\n"},
      {{"in.gw", "18446744073709551616", "out.gw"}, bad_seed + "\"18446744073709551616\"\n"},
      {{"in.gw", "0x10", "out.gw"}, bad_seed + "\"0x10\"\n"},
      {{"in.gw", "", "out.gw"}, bad_seed + "\"\"\n"},
  };
  for (const Case& c : cases) {
    ToolCall call;
    call.args = c.args;
    call.inputs = {{"in.gw", graph}};
    call.argv0 = "gw-shuffle";
    ToolRun run = RunTool("gw-shuffle", call);
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(run.status, 1) << shown;
    EXPECT_EQ(run.out, c.out) << shown;
    EXPECT_FALSE(run.HasFile("out.gw")) << shown;
  }
  // The largest values are accepted.
  ToolRun run = Shuffle(graph, {"-n", "1000000000", "in.gw", "18446744073709551615", "out.gw"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "1000000000 swaps attempted, 0 accepted\n");
}

TEST(GwShuffle, FailsBeforeTouchingTheOutput) {
  const std::string graph = Written({"a", "b"}, {{0, 1}});
  // No input files are supplied, so none.gw does not exist.
  ToolRun missing = RunTool("gw-shuffle", {"none.gw", "1", "out.gw"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "File <none.gw> not found\n");
  EXPECT_FALSE(missing.HasFile("out.gw"));

  ToolRun directory = RunTool("gw-shuffle", {".", "1", "out.gw"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "Error: cannot read .: Is a directory\n");
  EXPECT_FALSE(directory.HasFile("out.gw"));

  // "./in.gw" names the input by another path; the run must refuse it and leave in.gw with its
  // original bytes.
  ToolRun same = Shuffle(graph, {"in.gw", "1", "./in.gw"});
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.out, "Error: ./in.gw is the same file as the input in.gw\n");
  EXPECT_EQ(same.files["in.gw"], graph);

  // A graph the census cannot read leaves an existing output as it was.
  ToolRun bad = RunTool("gw-shuffle", {"in.gw", "1", "out.gw"},
                        {{"in.gw", "LEDA.GRAPH\nstring\nint\n-2\n2\n|{a}|\n|{}|\n0\n"}, {"out.gw", "kept"}});
  EXPECT_EQ(bad.status, 1);
  // Unlike the other failures, the graph reader's message goes to stderr, not stdout.
  EXPECT_EQ(bad.err, "ERROR: Invalid input file\n");
  EXPECT_EQ(bad.files["out.gw"], "kept");

  // /dev/full opens for writing but every write fails with "No space left on device", which
  // exercises the write-error path.
  ToolRun full = Shuffle(graph, {"in.gw", "1", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "Error: cannot write /dev/full: No space left on device\n");
}

}  // namespace
