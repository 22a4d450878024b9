// touch-pairs: contact lists become one edge per listed contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/run_tool.h"

namespace {

// Each input record is a residue word followed by a comma-separated contact word; each non-empty
// piece becomes one tab-separated edge line in out.edges.
ToolRun Convert(const std::string& contacts) {
  return RunTool("touch-pairs", {"in.contacts", "out.edges"}, {{"in.contacts", contacts}});
}

TEST(TouchPairs, UsageAndMissingInput) {
  // One argument and three arguments both print the usage line with status 1 and leave the scratch
  // directory with no files.
  for (auto args : {std::vector<std::string>{"a"}, {"a", "b", "c"}}) {
    ToolRun run = RunTool("touch-pairs", args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "./touch-pairs [input-contact] [output-edge]\n");
    EXPECT_TRUE(run.files.empty());
  }
  ToolRun run = RunTool("touch-pairs", {"none.contacts", "out.edges"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "File <none.contacts> not found\n");
  EXPECT_FALSE(run.HasFile("out.edges"));
}

TEST(TouchPairs, ContactListsBecomeEdgesInOrder) {
  struct Case {
    const char* contacts;
    // The expected out.edges text: residue, tab, contact, one edge per line, in input order; a "-"
    // as list or as residue yields no edges.
    const char* edges;
  } cases[] = {
      {"", ""},
      {"7 -\n- 3\n", ""},                            // no contacts, no residue
      {"7 8,9,10\n", "7\t8\n7\t9\n7\t10\n"},
      {"7 8\n", "7\t8\n"},
      {"7 ,,,\n", ""},                               // only commas
      {"8 3,,5,\n", "8\t3\n8\t5\n"},                 // empty pieces give nothing
      {"007 0A,x-1\n", "007\t0A\n007\tx-1\n"},       // identifiers copied as text
      {"1 2,1\n2 1\n", "1\t2\n1\t1\n2\t1\n"},        // both directions, self-loop
      {"1\n2,3   2\r\n1\r\n", "1\t2\n1\t3\n2\t1\n"},  // line ends carry no meaning
  };
  // Every case succeeds silently. Traced on the last case: words split on any whitespace, not on
  // lines, so "1" pairs with "2,3" and "2" with "1", giving 1-2, 1-3 and 2-1.
  for (const Case& c : cases) {
    ToolRun run = Convert(c.contacts);
    EXPECT_EQ(run.status, 0) << c.contacts;
    EXPECT_EQ(run.out, "") << c.contacts;
    EXPECT_EQ(run.files["out.edges"], c.edges) << c.contacts;
  }
}

TEST(TouchPairs, IdentifiersOfAnyLength) {
  std::string residue(300, 'r');
  // 9999 characters is the longest list accepted; the overlong test shows that 10001 is refused.
  std::string contact(9999, 'c');  // the longest contact list there is room for
  ToolRun run = Convert(residue + " " + contact + "\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.edges"], residue + "\t" + contact + "\n");
}

TEST(TouchPairs, OverlongContactListIsReported) {
  std::string list = "1";
  while (list.size() < 10000) list += ",1";  // 10001 characters
  // "1" plus 5000 ",1" pieces makes 10001 characters, so record 2 fails and the message names its
  // residue 9.
  ToolRun run = Convert("1 2\n9 " + list + "\n3 4\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Error: in.contacts: record 2 (residue 9) has a contact list longer than 9999 "
            "characters\n");
}

TEST(TouchPairs, RecordCutShortIsReported) {
  // "3" has no word after it before the end of input, so record 2 is reported as cut short with
  // status 1.
  ToolRun run = Convert("1 2\n3\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: in.contacts: record 2 is cut short: residue 3 has no contact list\n");
}

TEST(TouchPairs, UbiquitinContactMap) {
  ToolRun run = Convert(ExampleFile("ubiquitin-1ubi.contacts"));
  EXPECT_EQ(run.status, 0);
  const std::string& edges = run.files["out.edges"];
  // The bundled ubiquitin contact file yields 656 edges; the prefix pins the first three edges and
  // their input order.
  EXPECT_EQ(std::count(edges.begin(), edges.end(), '\n'), 656);
  EXPECT_EQ(edges.substr(0, 15), "1\t2\n1\t3\n1\t16\n1\t");
}

}  // namespace
