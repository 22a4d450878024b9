// The LEDA token reader scanning its buffer a run at a time, against the
// results of the byte-at-a-time reading it replaced: spacing, line ends,
// signs, number limits, records cut short, NUL bytes, and tokens and records
// across the reader's buffer; gw-to-pairs writing a line at a time keeps the
// records before a bad one in its file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

using namespace std::string_literals;

// One input run through both gw-to-pairs and size-tally, with what each must give. The cases show
// that size-tally prints the node count and the declared edge count, tab-separated: three nodes
// with "2" declared give "3\t2" even when only one record follows.
struct LedaStreamCase {
  std::string input;
  // This is 1 when a count or a record field is outside the int range, or when a record names a
  // node outside 1 to the node count. A record cut short or holding a non-numeric field ends the
  // reading with status 0.
  int pairsStatus;
  std::string pairsOut;   // unused nodes on standard output, or the failure
  // The pairs written before a failing record stay in the file. In the "2 4" case this is
  // "a\tb\n", with status 1.
  std::string pairsFile;  // the edge list
  // This is 1 only when the node or edge count is outside the int range. Bad edge records leave
  // size-tally at status 0, as the "2 4" and "2 2147483648" cases show.
  int tallyStatus;
  std::string tallyOut;
};

// Several cases rest on spacing and number forms. \013 and \014 separate tokens like blanks. "+1
// +2 -0" reads as 1, 2 and 0. A field of 23 digits that is zero-padded reads as 3. A node token
// "{}" of two characters gives an empty name, so the pair is "\tab". A NUL inside a name is
// written out.
TEST(LedaStreaming, TrickyInputsGiveTheByteReadersResults) {
  const std::vector<LedaStreamCase> cases = {
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 3 0 |{}|\n",
       0, "", "a\tb\nb\tc\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\r\n|{a}|\r\n|{b}|\r\n|{c}|\r\n2\r\n1 2 0 |{}|\r\n2 3 0 |{}|\r\n",
       0, "", "a\tb\nb\tc\n", 0, "3\t2\n"},
      {"LEDA.GRAPH string short -2 3 |{a}| |{b}| |{c}| 2 1\t2 0 |{}|\n\n\n2\0133\0140 |{}|",
       0, "", "a\tb\nb\tc\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n+1 +2 -0 |{}|\n2 3 0\n",
       0, "c\n", "a\tb\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n3\n1 2 0 |{}|\n2 3\n",
       0, "c\n", "a\tb\n", 0, "3\t3\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 x 0 |{}|\n",
       0, "c\n", "a\tb\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 4 0 |{}|\n",
       1, "Error: edge record 2 (2 4) names a node outside 1 to 3\n", "a\tb\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 2147483648 0 |{}|\n",
       1, "Error: edge record 2 holds a number out of the integer range\n", "a\tb\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 -2147483649 0 |{}|\n",
       1, "Error: edge record 2 holds a number out of the integer range\n", "a\tb\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 00000000000000000000003 0 |{}|\n",
       0, "", "a\tb\nb\tc\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n99999999999\n|{a}|\n",
       1, "Error: node count 99999999999 is out of the integer range\n", "", 1, "Error: node count 99999999999 is out of the integer range\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n-99999999999\n",
       1, "Error: edge count -99999999999 is out of the integer range\n", "", 1, "Error: edge count -99999999999 is out of the integer range\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n",
       0, "a\nb\n", "", 0, "3\t0\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a\000}|\n|{b}|\n|{c}|\n1\n1 2 0 |{}|\n"s,
       0, "c\n", "a\000\tb\n"s, 0, "3\t1\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n1\n1 2 0 |{}|\000\n"s,
       0, "c\n", "a\tb\n", 0, "3\t1\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n2 3 0 |{}|\n3 1 0 |{}|\n",
       0, "", "a\tb\nb\tc\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0\n|{}|\n3 1 0 |{x y}|\n",
       0, "", "a\tb\nc\ta\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n2\n{}\n|{ab}|\n1\n1 2 0 |{}|\n",
       0, "", "\tab\n", 0, "2\t1\n"},
      {"",
       0, "", "", 0, "0\t0\n"},
      {"LEDA.GRAPH\n",
       0, "", "", 0, "0\t0\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n3 1 0",
       0, "c\n", "a\tb\n", 0, "3\t2\n"},
      {"LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{b}|\n|{c}|\n2\n1 2 0 |{}|\n3 1 -",
       0, "c\n", "a\tb\n", 0, "3\t2\n"},
  };
  // Some inputs hold NUL bytes or CRs. The trace shows the raw input beside every failed
  // expectation in this loop.
  for (const LedaStreamCase& c : cases) {
    SCOPED_TRACE("input \"" + c.input + "\"");
    ToolRun pairs = RunTool("gw-to-pairs", {"in.gw", "out.txt"}, {{"in.gw", c.input}});
    EXPECT_EQ(pairs.status, c.pairsStatus);
    EXPECT_EQ(pairs.out, c.pairsOut);
    EXPECT_EQ(pairs.files["out.txt"], c.pairsFile);
    // size-tally takes only the input path and writes its counts to standard output.
    ToolRun tally = RunTool("size-tally", {"in.gw"}, {{"in.gw", c.input}});
    EXPECT_EQ(tally.status, c.tallyStatus);
    EXPECT_EQ(tally.out, c.tallyOut);
  }
}

// The 100000-byte name and 20002 records carry tokens and records across the reader's buffer
// refills. The last record's target is beyond the int range, so gw-to-pairs stops with status 1 at
// record 20002. The 20001 pairs before it, the long name's pair among them, must all be in the
// file.
TEST(LedaStreaming, TokensAndRecordsAcrossTheBuffer) {
  const std::string big(100000, 'n');
  // The declared 20002 is one leading record, the 20000 alternating ones from the loop, and the
  // bad one added after it.
  std::string graph = "LEDA.GRAPH\nstring\nshort\n-2\n3\n|{" + big + "}|\n|{b}|\n|{c}|\n20002\n1 2 0 |{}|\n";
  std::string pairs = big + "\tb\n";
  for (int i = 0; i < 20000; ++i) {
    graph += i % 2 == 0 ? "2 3 0 |{}|\n" : "3 2 0 |{}|\n";
    pairs += i % 2 == 0 ? "b\tc\n" : "c\tb\n";
  }
  graph += "1 99999999999 0 |{}|\n";
  ToolRun run = RunTool("gw-to-pairs", {"in.gw", "out.txt"}, {{"in.gw", graph}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: edge record 20002 holds a number out of the integer range\n");
  EXPECT_EQ(run.files["out.txt"], pairs);
  ToolRun tally = RunTool("size-tally", {"in.gw"}, {{"in.gw", graph}});
  EXPECT_EQ(tally.status, 0);
  // size-tally reads only the counts, so the bad last record leaves it at status 0.
  EXPECT_EQ(tally.out, "3\t20002\n");
}

// Edge records followed by enough blanks that the reader takes a record in
// its usual shape all at once: every other shape must still be read as the
// byte readers read it.
TEST(LedaStreaming, EdgeRecordsReadAtOnceOrByteByByte) {
  // The expected status, standard output and edge list of gw-to-pairs for these two records.
  struct Case {
    std::string records;  // the two records after the edge count 2
    int status;
    std::string out;
    std::string file;
  };
  // In "1-2", the minus starts a new number, so the record reads as 1 and -2 and names a node
  // outside the graph. A label glued to "0" still reads. A 70-character label token is taken as a
  // label. In "3 1x", the non-numeric field ends the reading with status 0 and leaves c unused.
  const std::vector<Case> cases = {
      {"1 2 0 |{}|\n2 3 0 |{}|\n", 0, "", "a\tbb\nbb\tc\n"},
      {"+1 2 0 |{}|\n2 3 -0 |{}|\n", 0, "", "a\tbb\nbb\tc\n"},
      {"1 2 0 |{}| 2 3 00000000 x\n", 0, "", "a\tbb\nbb\tc\n"},
      {"00000001 2 0 |{}|\n2 000000003 0 |{}|\n", 0, "", "a\tbb\nbb\tc\n"},
      {"1 2 12345678 |{}|\n3 1 123456789 |{}|\n", 0, "", "a\tbb\nc\ta\n"},
      {"1 2 -12345678 |{}|\n3 1 -2147483648 |{}|\n", 0, "", "a\tbb\nc\ta\n"},
      {"1 2 2147483648 |{}|\n3 1 0 |{}|\n", 1,
       "Error: edge record 1 holds a number out of the integer range\n", ""},
      {"1-2 0 |{}|\n3 1 0 |{}|\n", 1, "Error: edge record 1 (1 -2) names a node outside 1 to 3\n",
       ""},
      {"1 2 0|{}|\n3 1 0 |{}|\n", 0, "", "a\tbb\nc\ta\n"},
      {"1 2 0 |{}|\n3 1x 0 |{}|\n", 0, "c\n", "a\tbb\n"},
      {"1 2 0 |{}|\n3 4 0 |{}|\n", 1, "Error: edge record 2 (3 4) names a node outside 1 to 3\n",
       "a\tbb\n"},
      {"1 2 0 |{}|\n0 1 0 |{}|\n", 1, "Error: edge record 2 (0 1) names a node outside 1 to 3\n",
       "a\tbb\n"},
      {"1 2 0 |{}|\n-1 1 0 |{}|\n", 1,
       "Error: edge record 2 (-1 1) names a node outside 1 to 3\n", "a\tbb\n"},
      {"1\r\n2\r\n0\r\n|{}|\r\n3\v1\f0\t|{}|\r", 0, "", "a\tbb\nc\ta\n"},
      {"1 2 0 \0 \n3 1 0 |{}|\n"s, 0, "", "a\tbb\nc\ta\n"},
      {"1 2 0 " + std::string(70, 'L') + "\n3 1 0 |{}|\n", 0, "", "a\tbb\nc\ta\n"},
      {"1 2 0 |{}|\n3 1 0", 0, "c\n", "a\tbb\n"},
  };
  // Node 2 is named "bb" here. Every case reads against the same three nodes and the declared
  // count 2.
  const std::string head = "LEDA.GRAPH\nstring\nshort\n-2\n3\n|{a}|\n|{bb}|\n|{c}|\n2\n";
  for (const Case& c : cases) {
    SCOPED_TRACE("records \"" + c.records + "\"");
    // The 100 blanks follow every record string. A last record such as "3 1 0" therefore meets the
    // end of the file only after the blanks, which still cuts it short and leaves c unused.
    ToolRun run = RunTool("gw-to-pairs", {"in.gw", "out.txt"},
                          {{"in.gw", head + c.records + std::string(100, ' ')}});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.files["out.txt"], c.file);
  }
}

}  // namespace
