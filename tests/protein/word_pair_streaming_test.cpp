// The word-pair reader over the shared block reader, against the results of
// the character-at-a-time reading it replaced: spacing, line ends, CR, NUL
// bytes, records cut short; and the edges a late bad record leaves behind.
// The same for family-prune's line reading.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

using namespace std::string_literals;

struct WordPairCase {
  std::string input;
  int status;
  std::string out;
  std::string file;
};

TEST(WordPairStreaming, TrickyContactFilesGiveTheCharacterReadersResults) {
  const std::vector<WordPairCase> cases = {
      {"R1 R2,R3\nR2 -\n- R4\nR5\t,R6,,R7,\r\nR8 R9", 0, "", "R1\tR2\nR1\tR3\nR5\tR6\nR5\tR7\nR8\tR9\n"},
      {"R1\000 R2\n"s, 0, "", "R1\000\tR2\n"s},
      {"R1 R2\000\n"s, 1, "Error: record 1 of <in.txt> holds a NUL character\n", ""},
      {"R1 R2,R3\nR4", 1, "Error: in.txt: record 2 is cut short: residue R4 has no contact list\n", "R1\tR2\nR1\tR3\n"},
      {"  \n\013R1\014R2\r\r", 0, "", "R1\tR2\n"},

      {"R1 " + std::string(10001, 'x') + "\n", 1,
       "Error: in.txt: record 1 (residue R1) has a contact list longer than 9999 characters\n", ""},
  };
  for (const WordPairCase& c : cases) {
    SCOPED_TRACE("input \"" + c.input.substr(0, 80) + "\"");
    ToolRun run = RunTool("touch-pairs", {"in.txt", "out.txt"}, {{"in.txt", c.input}});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.files["out.txt"], c.file);
  }
}

TEST(WordPairStreaming, ARecordCutShortLeavesTheEdgesBeforeIt) {
  std::string contacts, edges;
  for (int i = 0; i < 30000; ++i) {
    const std::string r = "R" + std::to_string(i), a = "R" + std::to_string(i + 1),
                      b = "R" + std::to_string(i + 2);
    contacts += r + " " + a + "," + b + "\n";
    edges += r + "\t" + a + "\n" + r + "\t" + b + "\n";
  }
  ToolRun run = RunTool("touch-pairs", {"in.txt", "out.txt"}, {{"in.txt", contacts + "R0"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: in.txt: record 30001 is cut short: residue R0 has no contact list\n");
  EXPECT_EQ(run.files["out.txt"], edges);
}

// family-prune's lines from the shared block reader, against the character
// reader's results: line ends, CR, NUL bytes and the line capacity.
TEST(DomainLineStreaming, TrickyDomainTablesGiveTheCharacterReadersResults) {
  struct Case {
    std::string input;
    int status;
    std::string out;
    // The output file; nullptr: the input itself after a run that succeeds,
    // no file after one that fails.
    const char* file;
  };
  const std::string y24997(24997, 'y');
  const std::vector<Case> cases = {
      {"a\t1\nb\t2\na\t3\n c \tx\n\tc\ty\r\nb", 0, "", "a\t1\nb\t2\na\t3\nb"},
      {"a\t1\nb\000\t2\n"s, 1, "Error: line 2 of <in.txt> holds a NUL character\n", nullptr},
      {"\n\n  \t\n", 0, "", "\n\n  \t\n"},
      {"a\r\na\r\nb\r\n", 0, "", "a\r\na\r\n"},
      {"a x\ta\na x\n", 0, "", "a x\ta\na x\n"},
      // Blanks before the first tab belong to the domain unless nothing but
      // blanks and tabs follows it.
      {"a  \t \nb\na\n", 0, "", "a  \t \na\n"},
      {"a \tx\na\n", 0, "", ""},
      {"a\t\t\na\tq\n", 0, "", "a\t\t\na\tq\n"},
      {"a b\t1\na b \t\t\na b\n", 0, "", "a b\t1\na b \t\t\na b\n"},
      {" \t\n\n\t \nx\n", 0, "", " \t\n\n\t \n"},
      // Domains longer than eight bytes, differing in their last ones.
      {"domain_long_1\tx\ndomain_long_2\ty\ndomain_long_1\tz\n", 0, "",
       "domain_long_1\tx\ndomain_long_1\tz\n"},
      {"abcdefgh\t1\nabcdefghi\t2\nabcdefgh\t3\nabcdefghi \t4\n", 0, "",
       "abcdefgh\t1\nabcdefgh\t3\n"},

      {"d\t" + y24997 + "\nd\n", 0, "", nullptr},
      {"d\t" + y24997 + "y\n", 1, "Error: in.txt: line 1 is longer than 24999 characters\n", nullptr},
      {"d\t" + y24997 + "\0zzzzzzzzzz\n"s, 1, "Error: line 1 of <in.txt> holds a NUL character\n",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("input \"" + c.input.substr(0, 80) + "\"");
    ToolRun run = RunTool("family-prune", {"in.txt", "2", "out.txt"}, {{"in.txt", c.input}});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    const std::string expected = c.file != nullptr ? c.file : c.input;
    if (c.file != nullptr || c.status == 0) {
      EXPECT_EQ(run.files["out.txt"], expected);
    } else {
      EXPECT_FALSE(run.HasFile("out.txt"));
    }
  }
}

// Records and lines across the reader's blocks (a name at the end of one
// block, its position at the start of the next), against a plain reading.
TEST(WordPairStreaming, RangesOverManyBlocks) {
  std::mt19937 random(15);
  std::string input, names;
  bool inRange = false;
  for (int i = 0; i < 200000; ++i) {
    const std::string name = "N" + std::string(random() % 12, 'n') + std::to_string(i);
    // Long positions, so that many blocks end inside one, after its name.
    const std::string position =
        std::to_string(random() % 4) + std::string(random() % 2 == 0 ? random() % 40 : 0, 'p');
    input += name + " \t\n\r"s.substr(random() % 4, 1 + random() % 2) + position + "\n";
    if (inRange || position == "1") {
      names += name + "\n";
      inRange = true;
    }
    if (position == "2") inRange = false;
  }
  input += "last 2\n";
  if (inRange) names += "last\n";
  ToolRun run = RunTool("range-pick", {"in.txt", "1", "2", "out.txt"}, {{"in.txt", input}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.files["out.txt"] == names);
}

TEST(ResidueLineStreaming, CodesOverManyBlocks) {
  const char* lines[] = {"ALA", "GLY", "VAL", "ala", "AL", "ALAA", "", " TRP", "TRP\r", "XYZ"};
  std::mt19937 random(15);
  std::string input;
  long total = 0, ala = 0, gly = 0, val = 0;
  // Some 4 MB: the parts of a file read on two threads each count their
  // lines once.
  for (int i = 0; i < 1000000; ++i) {
    const std::string line = lines[random() % 10];
    input += line + "\n";
    ++total;
    ala += line == "ALA";
    gly += line == "GLY";
    val += line == "VAL";
  }
  input += "VAL";  // a last line without a line feed
  ++total;
  ++val;
  ToolRun run = RunTool("residue-profile", {"in.txt", "out.txt"}, {{"in.txt", input}});
  EXPECT_EQ(run.status, 0);
  auto share = [&](long count) {
    char text[32];
    std::snprintf(text, sizeof text, "%g\n", static_cast<double>(count) / static_cast<double>(total));
    return std::string(text);
  };
  std::string expected = std::to_string(total) + "\n" + share(ala);
  for (int code = 2; code <= 20; ++code)
    expected += code == 8 ? share(gly) : code == 20 ? share(val) : "0\n";
  EXPECT_EQ(run.files["out.txt"], expected);
}

}  // namespace
