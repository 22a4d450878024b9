// The word-pair reader over the shared block reader, against the results of
// the character-at-a-time reading it replaced: spacing, line ends, CR, NUL
// bytes, records cut short; and the edges a late bad record leaves behind.
#include <gtest/gtest.h>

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

}  // namespace
