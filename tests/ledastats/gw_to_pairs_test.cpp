#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

// What gw-to-pairs gives for a graph of nodes n1, n2, ... whose edge
// section (from the edge count on) is `section`, read a token at a time as
// the formatted reading of a record reads tokens that are whole numbers.
ToolRun ReadTokenByToken(const std::string& section, int nodes) {
  ToolRun run;
  run.status = 0;
  std::istringstream tokens(section);
  long declared = 0;
  tokens >> declared;
  std::vector<bool> used(nodes + 1, false);
  std::string field[4];
  for (long record = 1; record <= declared; ++record) {
    if (!(tokens >> field[0] >> field[1] >> field[2] >> field[3])) break;
    long number[3];
    bool whole = true;
    for (int i = 0; i < 3; ++i) {
      char* end = nullptr;
      number[i] = std::strtol(field[i].c_str(), &end, 10);
      whole = whole && *end == '\0';
    }
    if (!whole) break;
    if (std::any_of(number, number + 3, [](long n) { return n < INT_MIN || n > INT_MAX; })) {
      run.out = "Error: edge record " + std::to_string(record) +
                " holds a number out of the integer range\n";
      run.status = 1;
      return run;
    }
    if (number[0] < 1 || number[0] > nodes || number[1] < 1 || number[1] > nodes) {
      run.out = "Error: edge record " + std::to_string(record) + " (" +
                std::to_string(number[0]) + " " + std::to_string(number[1]) +
                ") names a node outside 1 to " + std::to_string(nodes) + "\n";
      run.status = 1;
      return run;
    }
    used[number[0]] = used[number[1]] = true;
    run.files["out.edge"] +=
        "n" + std::to_string(number[0]) + "\tn" + std::to_string(number[1]) + "\n";
  }
  for (int node = 1; node <= nodes; ++node)
    if (!used[node]) run.out += "n" + std::to_string(node) + "\n";
  return run;
}

// A graph file of several megabytes, read in chunks on two threads, gives
// the results of the record reader: the same edge list, unused nodes,
// message and status, wherever a record of unusual shape or a bad record
// lies.
TEST(GwToPairs, ChunkedFileGivesTheRecordReadersResults) {
  // 30000 nodes; the first records name nodes 1 to 10000, the later ones
  // 10001 to 20000, some of the last ones 20001 to 20100 too, and no record
  // names the rest.
  const int nodes = 30000, records = 400000;
  std::string head = "LEDA.GRAPH\nstring\nshort\n-2\n" + std::to_string(nodes) + "\n";
  for (int i = 1; i <= nodes; ++i) head += "|{n" + std::to_string(i) + "}|\n";
  std::vector<std::string> lines;
  for (int i = 0; i < records; ++i) {
    const int base = i < records / 2 ? 1 : 10001;
    const long target = i >= records / 4 * 3 && i % 10 == 0 ? 20001 + i % 100
                                                             : base + (i * 104729L) % 10000;
    lines.push_back(std::to_string(base + (i * 7919L) % 10000) + " " + std::to_string(target) +
                    " 0 |{}|\n");
  }
  // The edge section with record `at` (if any) written as `odd`, and
  // `declared` edge records.
  auto section = [&](int declared, int at = -1, const std::string& odd = "") {
    std::string text = std::to_string(declared) + "\n";
    for (int i = 0; i < records; ++i) text += i == at ? odd : lines[i];
    return text;
  };
  // The record whose line lies about `megabytes` into the edge section.
  const std::size_t perRecord = section(records).size() / records + 1;
  auto near = [&](double megabytes) { return static_cast<int>(megabytes * (1 << 20) / perRecord); };
  const struct {
    const char* what;
    std::string section;
  } cases[] = {
      {"usual records", section(records)},
      {"fewer records declared than written", section(near(5.2))},
      {"more records declared than written", section(records + 5)},
      {"a record over two lines at a chunk's end", section(records, near(2), "5 6\n0 |{}|\n")},
      {"a record over two lines mid-chunk", section(records, near(3.1), "5\n6 0 |{}|\n")},
      {"a record over two lines, fewer declared", section(near(4.5), near(1), "5\n6 0 |{}|\n")},
      {"a long number", section(records, near(2.5), "000000005 6 0 |{}|\n")},
      {"a signed reversal", section(records, near(4), "5 6 +1 |{}|\n")},
      {"a number past the int range", section(records, near(3.5), "5 6 99999999999 |{}|\n")},
      {"a node outside the graph", section(records, near(5.5), "5 30001 0 |{}|\n")},
      {"node 0", section(records, near(0.5), "0 6 0 |{}|\n")},
      {"a field that is no number", section(records, near(4.2), "5 6x 0 |{}|\n")},
      {"a long label", section(records, near(2.2), "5 6 0 |{" + std::string(3000, 'l') + "}|\n")},
  };
  for (const auto& c : cases) {
    ToolRun run = Convert(head + c.section);
    ToolRun expected = ReadTokenByToken(c.section, nodes);
    EXPECT_EQ(run.status, expected.status) << c.what;
    EXPECT_EQ(run.out, expected.out) << c.what;
    EXPECT_TRUE(run.files["out.edge"] == expected.files["out.edge"]) << c.what;
  }
}

// Pairs of long names far outgrow their records: the chunk that holds
// them gives way to the record reader, and every pair is still written.
TEST(GwToPairs, PairsOfLongNamesWrittenWhole) {
  const std::string first(50000, 'a'), second(50000, 'b');
  EdgeRecords edges(800, {1, 2});
  edges.push_back({2, 1});
  ToolRun run = Convert(GraphFile({first, second, "c"}, edges));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "c\n");
  std::string pairs;
  for (int i = 0; i < 800; ++i) pairs += first + "\t" + second + "\n";
  pairs += second + "\t" + first + "\n";
  EXPECT_TRUE(run.files["out.edge"] == pairs);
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
