// motifscan as users run it: the count table, the reading rules, every
// failure message and status, and agreement with the brute-force oracle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <sstream>

#include "tests/census/census_oracle.h"
#include "tests/support/run_tool.h"

namespace {

// A LEDA file from names and 1-based edges "u v".
std::string Leda(const std::vector<std::string>& names, const std::vector<std::pair<int, int>>& edges) {
  test_network net{names, {}};
  // LEDA edges are given 1-based but test_network keeps 0-based ends, so the edge {1, 2} is stored
  // as {0, 1}.
  for (auto [u, v] : edges) net.edge_lines.push_back({u - 1, v - 1});
  return leda_text(net);
}

// A table with the given rows set and every other row 0.
std::string Table(const std::map<int, long long>& rows) {
  census_counts counts{};
  // Rows are numbered from 1 in the table but indexed from 0 here, so row 4 lands in counts[3];
  // value-initialization has already zeroed the rest.
  for (auto [row, count] : rows) counts[row - 1] = count;
  return table_text(counts);
}

// Runs motifscan with one staged input, in.gw, holding the graph, and out.txt as the output name,
// so the table is read back from files["out.txt"].
ToolRun Census(const std::string& graph) { return RunTool("motifscan", {"in.gw", "out.txt"}, {{"in.gw", graph}}); }

// Among rows 1 to 3, a 3-node path's row follows the rank of its centre among its own three names:
// rank 2 gives row 1, rank 3 gives row 2 and rank 1 gives row 3. In the cycle 1-2-3-4, centres 2
// and 3 rank 2 (row 1 twice), centre 4 ranks 3 among 1, 3, 4 (row 2) and centre 1 ranks 1 (row 3).
TEST(Motifscan, CountsSmallShapes) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> edges;
    std::map<int, long long> rows;
  };
  // The star's centre lies in all 4 of its 4-node stars (row 17) and all 6 of its 3-node paths,
  // ranking 1 in each (row 3). The self-loop case shows that loops and repeated edges in either
  // direction leave only the path 1-2-3.
  const Case cases[] = {
      {"triangle 1 2 3", {"1", "2", "3"}, {{1, 2}, {2, 3}, {3, 1}}, {{4, 1}}},
      {"path 1-2-3", {"1", "2", "3"}, {{1, 2}, {2, 3}}, {{1, 1}}},
      {"path 2-1-3", {"2", "1", "3"}, {{1, 2}, {2, 3}}, {{3, 1}}},
      {"path 4-3-1-2", {"4", "3", "1", "2"}, {{1, 2}, {2, 3}, {3, 4}}, {{11, 1}, {1, 1}, {3, 1}}},
      {"cycle 1-2-3-4", {"1", "2", "3", "4"}, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {{21, 1}, {1, 2}, {2, 1}, {3, 1}}},
      {"4-clique", {"1", "2", "3", "4"}, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}, {{42, 1}, {4, 4}}},
      {"star 1 with leaves 2..5", {"1", "2", "3", "4", "5"}, {{1, 2}, {1, 3}, {1, 4}, {1, 5}}, {{17, 4}, {3, 6}}},
      {"no edges", {"1", "2", "3"}, {}, {}},
      {"isolated edges", {"1", "2", "3", "4"}, {{1, 2}, {3, 4}}, {}},
      {"empty graph", {}, {}, {}},
      {"self-loop and repeated edges", {"1", "2", "3"}, {{1, 1}, {1, 2}, {2, 1}, {1, 2}, {3, 3}, {2, 3}, {3, 2}}, {{1, 1}}},
      {"007 sorts before 7", {"7", "007", "8"}, {{1, 2}, {2, 3}}, {{3, 1}}},
      {"words sort before 1", {"1", "b", "a"}, {{1, 2}, {2, 3}}, {{1, 1}}},
  };
  // Each shape must load, print nothing on standard output and write exactly the expected table;
  // run.err is shown only to explain a failure.
  for (const Case& c : cases) {
    ToolRun run = Census(Leda(c.names, c.edges));
    EXPECT_EQ(run.status, 0) << c.what << run.err;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.files["out.txt"], Table(c.rows)) << c.what;
  }
}

TEST(Motifscan, ReadingRuleVariantsLoadTheSameGraph) {
  const std::string nodes = "|{10}|\n|{20}|\n|{30}|\n|{40}|\n";
  // Each edge line holds source, target, reversal field and label; these four edges make a
  // triangle 2-3-4 with node 1 hanging off node 2.
  const std::string edges = "4\n1 2 0 |{}|\n2 3 0 |{}|\n3 4 0 |{}|\n4 2 0 |{}|\n";
  const std::string plain = "LEDA.GRAPH\nstring\nint\n-2\n4\n" + nodes + edges;
  const std::string expected = Census(plain).files["out.txt"];
  // The plain file's table is the reference, and this check keeps the variants from passing
  // trivially should every run produce the all-zero table.
  ASSERT_NE(expected, Table({}));
  // Beyond the marked variants, the one-line file shows that line breaks, blanks and tabs are
  // interchangeable and that whatever an edge's last two fields hold (7 x, -1 |{e}|) is accepted.
  // The void file shows that the reverse duplicate 2 1 leaves the counts unchanged.
  const std::string variants[] = {
      "LEDA.GRAPH\nstring\nint\n4\n" + nodes + edges,              // no direction line
      "LEDA.GRAPH\nstring\nint\n-1\n-2\n4\n" + nodes + edges,      // two negative lines
      "string\nint\n-2\n4\n" + nodes + edges,                      // no header
      "LEDA.GRAPH string int -2 4 |{ 10}| |{\t20}||{30}|\n|{40}|"  // one line, blanks after "|{"
      " 4 1 2 0 |{}| 2 3 7 x 3 4 0 |{}| 4 2 -1 |{e}|",
      "LEDA.GRAPH\nvoid\nvoid\n-2\n4\n" + nodes + "5\n1 2 0 |{}|\n2 1 1 |{}|\n2 3 0 |{}|\n3 4 0 |{}|\n4 2 0 |{}|\n",
      "LEDA.GRAPH\nstring\nint\n-2\n4\n" + nodes + "3\n1 2 0 |{}|\n2 3 0 |{}|\n3 4 0 |{}|\n4 2 0 |{}|\n"
      "junk never read",  // fewer edges declared: rest unread
  };
  // All but the last variant must match the reference; the last one drops an edge and is checked
  // on its own below.
  for (size_t i = 0; i < std::size(variants) - 1; ++i) {
    ToolRun run = Census(variants[i]);
    EXPECT_EQ(run.status, 0) << i << run.err;
    EXPECT_EQ(run.files["out.txt"], expected) << i;
  }
  // Declaring three edges drops the closing one: a 4-node path remains.
  ToolRun fewer = Census(variants[std::size(variants) - 1]);
  EXPECT_EQ(fewer.status, 0);
  // The path 10-20-30-40 has two 3-node sub-paths, 10-20-30 and 20-30-40, each centred on its
  // middle-ranked name (row 1 twice), and one 4-node path in row 5.
  EXPECT_EQ(fewer.files["out.txt"], Table({{1, 2}, {5, 1}}));
}

TEST(Motifscan, LabelsKeepInnerAndTrailingBlanks) {
  // "a b " and "a b" are different names; equal names would stop the run.
  ToolRun run = Census("LEDA.GRAPH\ns\ni\n-2\n3\n|{a b }|\n|{a b}|\n|{1}|\n2\n1 2 0 |{}|\n2 3 0 |{}|\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Names: "a b " ranks 2, "a b" ranks 1, "1" ranks 3; centre "a b" ranks 1.
  EXPECT_EQ(run.files["out.txt"], Table({{3, 1}}));
}

TEST(Motifscan, LabelLengthLimit) {
  // A 100-byte label still loads; the 101-byte label below is one byte over and fails the run.
  const std::string longest(100, 'n');
  ToolRun fits = Census("LEDA.GRAPH\ns\ni\n-2\n2\n|{" + longest + "}|\n|{b}|\n1\n1 2 0 |{}|\n");
  EXPECT_EQ(fits.status, 0) << fits.err;
  ToolRun cut = Census("LEDA.GRAPH\ns\ni\n-2\n2\n|{" + longest + "x}|\n|{b}|\n1\n1 2 0 |{}|\n");
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err, "ERROR: Invalid input file\n");
  EXPECT_EQ(cut.files["out.txt"], "");
}

TEST(Motifscan, FailuresLeaveTheOutputEmpty) {
  const std::string head = "LEDA.GRAPH\ns\ni\n-2\n";
  const std::string nodes = "3\n|{1}|\n|{2}|\n|{3}|\n";
  const std::string zero = "Error: node numbers must be greater than zero.\n";
  const std::string beyond = "Error: node numbers must not exceed the node count.\n";
  struct Case {
    const char* what;
    std::string graph;
    std::string err;
  };
  // Missing or non-numeric node numbers get the greater-than-zero message, as does an edge line
  // that is absent because more edges were declared than given. Numbers too large for the node
  // count get the other message, even at hundreds of digits. A second negative line after the
  // header counts as another direction line, so the node count is then missing.
  const Case cases[] = {
      {"empty label", head + "2\n|{}|\n|{2}|\n0\n", "ERROR: Invalid input file\n"},
      {"node line without |{", head + "2\n{1}|\n|{2}|\n0\n", "ERROR: Invalid input file\n"},
      {"fewer node lines than declared", head + "4\n|{1}|\n|{2}|\n", "ERROR: Invalid input file\n"},
      {"source 0", head + nodes + "1\n0 2 0 |{}|\n", zero},
      {"negative target", head + nodes + "1\n1 -2 0 |{}|\n", zero},
      {"more edges declared than present", head + nodes + "3\n1 2 0 |{}|\n2 3 0 |{}|\n", zero},
      {"non-numeric node number", head + nodes + "1\n1 b 0 |{}|\n", zero},
      {"target beyond the node count", head + nodes + "1\n1 4 0 |{}|\n", beyond},
      {"huge source", head + nodes + "1\n99999999999999999999 1 0 |{}|\n", beyond},
      {"missing node count", head, "ERROR: Invalid node count\n"},
      {"non-numeric node count", head + "many\n", "ERROR: Invalid node count\n"},
      {"node count beyond int", head + "3000000000\n", "ERROR: Invalid node count\n"},
      {"missing edge count", head + nodes, "ERROR: Invalid edge count\n"},
      {"non-numeric edge count", head + nodes + "x\n", "ERROR: Invalid edge count\n"},
      {"negative edge count", head + nodes + "-1\n1 2 0 |{}|\n", "ERROR: Invalid edge count\n"},
      // Numbers beyond 64 bits saturate instead of wrapping.
      {"node count 2^64", head + "18446744073709551616\n", "ERROR: Invalid node count\n"},
      {"lowest 64-bit direction line, no count", head + "-9223372036854775808\n", "ERROR: Invalid node count\n"},
      {"edge count 2^64", head + nodes + "18446744073709551616\n", "ERROR: Invalid edge count\n"},
      {"edge count -2^63", head + nodes + "-9223372036854775808\n", "ERROR: Invalid edge count\n"},
      {"source 2^64 + 1", head + nodes + "1\n18446744073709551617 1 0 |{}|\n", beyond},
      {"target 2^64 + 2", head + nodes + "1\n1 18446744073709551618 0 |{}|\n", beyond},
      {"source -2^63", head + nodes + "1\n-9223372036854775808 1 0 |{}|\n", zero},
      {"reversal field -2^63 then target 0", head + nodes + "2\n1 2 -9223372036854775808 |{}|\n1 0 0 |{}|\n", zero},
      {"400-digit target", head + nodes + "1\n1 " + std::string(400, '9') + " 0 |{}|\n", beyond},
  };
  for (const Case& c : cases) {
    // out.txt starts with old content, so the empty result shows that a failed run leaves none of
    // the earlier table behind.
    ToolRun run = RunTool("motifscan", {"in.gw", "out.txt"}, {{"in.gw", c.graph}, {"out.txt", "old table"}});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.files["out.txt"], "") << c.what;
  }
}

TEST(Motifscan, CommandLineAndFiles) {
  // One, three and zero arguments are all wrong counts; each must give the same usage line and
  // status 1.
  for (std::vector<std::string> args : {std::vector<std::string>{"in.gw"}, {"in.gw", "out", "extra"}, {}}) {
    ToolCall call{args, {}, "", "./motifscan"};
    ToolRun run = RunTool("motifscan", call);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Usage: ./motifscan <input graph> <output name>\n");
    EXPECT_TRUE(run.files.empty());
  }
  // A missing input is reported as its path followed by the system's error text, and no out.txt
  // appears.
  ToolRun missing = RunTool("motifscan", {"absent.gw", "out.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "absent.gw: No such file or directory\n");
  EXPECT_FALSE(missing.HasFile("out.txt"));

  // A directory given as input is refused in the same path-then-error form, and again no output
  // file appears.
  ToolRun directory = RunTool("motifscan", {".", "out.txt"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.err, ".: Is a directory\n");
  EXPECT_FALSE(directory.HasFile("out.txt"));

  const std::string triangle = Leda({"1", "2", "3"}, {{1, 2}, {2, 3}, {3, 1}});
  // An output path that cannot be created is reported under the output's own name.
  ToolRun badOut = RunTool("motifscan", {"in.gw", "no/such/dir"}, {{"in.gw", triangle}});
  EXPECT_EQ(badOut.status, 1);
  EXPECT_EQ(badOut.err, "no/such/dir: No such file or directory\n");

  // The output name - sends the table to standard output instead of a file.
  ToolRun toStdout = RunTool("motifscan", {"in.gw", "-"}, {{"in.gw", triangle}});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, Table({{4, 1}}));
  EXPECT_EQ(toStdout.files.size(), 1u);  // only the input

  // Writing to /dev/full fails, so the run must notice the failed write of the table rather than
  // exit 0.
  ToolRun full = RunTool("motifscan", {"in.gw", "/dev/full"}, {{"in.gw", triangle}});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "/dev/full: No space left on device\n");

  // The output naming the input, by its path, another spelling or a hard
  // link, is refused before the input is truncated.
  struct Same {
    std::string output;
    std::map<std::string, std::string> links;
  };
  // Three spellings of one file: its own path, a ./ prefix and a hard link made by the harness.
  // Each must be refused with the output named as it was given.
  for (const Same& same : {Same{"in.gw", {}}, Same{"./in.gw", {}}, Same{"link.gw", {{"link.gw", "in.gw"}}}}) {
    ToolCall call;
    call.args = {"in.gw", same.output};
    call.inputs = {{"in.gw", triangle}};
    call.links = same.links;
    ToolRun run = RunTool("motifscan", call);
    EXPECT_EQ(run.status, 1) << same.output;
    EXPECT_EQ(run.err, "Error: " + same.output + " is the same file as the input in.gw\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.files["in.gw"], triangle) << same.output;
  }
}

TEST(Motifscan, EqualNamesThatMeetStopTheRun) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> edges;
    std::string out;
  };
  // The instance lists the nodes in the order they were visited, not in name order, as <5, 1, 5>
  // and <X, Y, X> show.
  const Case cases[] = {
      {"ends of a 3-node path", {"5", "1", "5"}, {{1, 2}, {2, 3}}, "Instance: <5, 1, 5>\n"},
      // Every 3-node visit is valid; the walk from the first "x" meets the
      // second as its fourth node.
      {"ends of a 4-node path", {"x", "a", "b", "x"}, {{1, 2}, {2, 3}, {3, 4}}, "Instance: <x, a, b, x>\n"},
      {"adjacent with a third node", {"7", "7", "1"}, {{1, 2}, {2, 3}}, "Instance: <7, 7, 1>\n"},
      // No visit through the star can fail; the first failing one starts at
      // the triangle's first node.
      {"star, then a triangle X X Y", {"c", "1", "2", "3", "4", "X", "X", "Y"},
       {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {6, 7}, {7, 8}, {8, 6}}, "Instance: <X, Y, X>\n"},
      {"hub with a pair off its last leaf", {"1", "2", "3", "h", "X", "X"},
       {{4, 1}, {4, 2}, {4, 3}, {3, 5}, {5, 6}}, "Instance: <3, X, X>\n"},
  };
  // A name-order failure exits 1 and prints its message and the offending instance on standard
  // output, nothing on standard error, and writes no table.
  for (const Case& c : cases) {
    ToolRun run = Census(Leda(c.names, c.edges));
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, "Error: Invalid node order. Check the network.\n" + c.out) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_EQ(run.files["out.txt"], "") << c.what;
  }
}

TEST(Motifscan, EqualNamesThatNeverMeetAreCounted) {
  // Two "a" nodes in different components, and an isolated edge of two "b".
  ToolRun run = Census(Leda({"a", "1", "2", "a", "3", "4", "b", "b"},
                            {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {7, 8}}));
  EXPECT_EQ(run.status, 0) << run.out;
  // The paths a-1-2 and a-3-4 each rank the word a first, so each centre ranks 2 and row 1 counts
  // 2; the lone b-b edge forms no 3-node subgraph.
  EXPECT_EQ(run.files["out.txt"], Table({{1, 2}}));
}

TEST(Motifscan, RenumberingNodesLeavesTheTableUnchanged) {
  test_network net = parse_leda(ExampleFile("ubiquitin-1ubi.gw"));
  const std::string expected = Census(leda_text(net)).files["out.txt"];
  // A fixed seed makes the permutation and the edge order the same on every run.
  std::mt19937 rng(7);
  std::vector<int> place(net.names.size());
  std::iota(place.begin(), place.end(), 0);
  std::shuffle(place.begin(), place.end(), rng);
  test_network moved;
  moved.names.resize(net.names.size());
  // Node i moves to index place[i] and keeps its name, so the named graph is unchanged while its
  // indices and file positions differ.
  for (size_t i = 0; i < place.size(); ++i) moved.names[place[i]] = net.names[i];
  // Each edge is also written with its ends swapped, so the direction of an edge in the file must
  // not matter either.
  for (auto [u, v] : net.edge_lines) moved.edge_lines.push_back({place[v], place[u]});
  std::shuffle(moved.edge_lines.begin(), moved.edge_lines.end(), rng);
  ToolRun run = Census(leda_text(moved));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.txt"], expected);
}

TEST(Motifscan, AgreesWithBruteForceOnRandomNetworks) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 300; ++round) {
    // Sizes 0 to 12 include the empty graph and graphs too small for any motif; density stays at
    // or above 0.05.
    int n = static_cast<int>(rng() % 13);
    double density = std::uniform_real_distribution<double>(0.05, 1.0)(rng);
    test_network net = random_network(rng, n, density);
    ToolRun run = Census(leda_text(net));
    ASSERT_EQ(run.status, 0) << leda_text(net) << run.out << run.err;
    // ASSERT stops at the first mismatch and prints the generated file, so a failing graph can be
    // rerun by hand.
    ASSERT_EQ(run.files["out.txt"], table_text(brute_force_census(net, true))) << leda_text(net);
  }
}

TEST(Motifscan, ResidueNetworksAgreeWithBruteForce) {
  for (const char* file : {"ubiquitin-1ubi.gw", "glur3-3o21.gw"}) {
    test_network net = parse_leda(ExampleFile(file));
    // With - as the output, the table arrives on standard output and run.out is compared directly
    // with the oracle's table.
    ToolRun run = RunTool("motifscan", {"in.gw", "-"}, {{"in.gw", ExampleFile(file)}});
    EXPECT_EQ(run.status, 0) << file;
    EXPECT_EQ(run.out, table_text(brute_force_census(net, false))) << file;
  }
}

TEST(Motifscan, StringNetworkShapeTotals) {
  // Connected induced subgraphs of the STRING example by shape, as an
  // independent motif counter gives them.
  ToolRun run = RunTool("motifscan", {"in.gw", "-"}, {{"in.gw", ExampleFile("string-human-example.gw")}});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<long long> rows;
  std::istringstream table(run.out);
  // Each table line is a row number followed by a count; only the counts are kept, so rows[0]
  // holds row 1.
  for (long long row, count; table >> row >> count;) rows.push_back(count);
  ASSERT_EQ(rows.size(), 42u);
  // Sums rows first through last inclusive, numbered from 1: sum(5, 16) adds rows[4] through
  // rows[15].
  auto sum = [&](int first, int last) { return std::accumulate(rows.begin() + first - 1, rows.begin() + last, 0LL); };
  EXPECT_EQ(sum(1, 3), 1674569);      // 3-node paths
  EXPECT_EQ(sum(4, 4), 1104552);      // triangles
  EXPECT_EQ(sum(5, 16), 42410379);    // 4-node paths
  EXPECT_EQ(sum(17, 20), 18837101);   // stars
  EXPECT_EQ(sum(21, 23), 1430169);    // 4-cycles
  EXPECT_EQ(sum(24, 35), 54615733);   // paws
  EXPECT_EQ(sum(36, 41), 25424364);   // diamonds
  EXPECT_EQ(sum(42, 42), 22471497);   // 4-cliques
}

}  // namespace
