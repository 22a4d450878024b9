// residue-profile: the line count and the share of each standard amino acid.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

// The 21 values as written: the line count, then the 20 shares in the order
// ALA ARG ASN ASP CYS GLN GLU GLY HIS ILE LEU LYS MET PHE PRO SER THR TRP TYR VAL.
std::string Profile(const std::string& total, std::vector<std::pair<int, std::string>> shares) {
  std::vector<std::string> values(20, "0");
  for (auto& [position, share] : shares) values[position - 1] = share;
  std::string text = total + "\n";
  for (auto& value : values) text += value + "\n";
  return text;
}

ToolRun ProfileOf(const std::string& sequence) {
  return RunTool("residue-profile", {"in.seq", "out.txt"}, {{"in.seq", sequence}});
}

TEST(ResidueProfile, UsageAndMissingInput) {
  ToolRun run = RunTool("residue-profile", ToolCall{{"in.seq"}, {}, "", "rp"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Usage: rp [input-file] [output-file]\n");
  run = RunTool("residue-profile", {"none.seq", "out.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: File none.seq not found\n");
  EXPECT_FALSE(run.HasFile("out.txt"));
}

TEST(ResidueProfile, SharesOfAllLines) {
  struct Case {
    std::string sequence, profile;
  } cases[] = {
      {"ALA\nALA\nGLY\nXYZ\n", Profile("4", {{1, "0.5"}, {8, "0.25"}})},
      // Only exact upper-case codes count; the rest count in the total.
      {"ala\n ALA\nALA \nALA\r\nALA\n", Profile("5", {{1, "0.2"}})},
      // A last line without a line end; six significant digits.
      {"VAL\nTRP\nCYS", Profile("3", {{5, "0.333333"}, {18, "0.333333"}, {20, "0.333333"}})},
      {"\n\nTYR\n\n", Profile("4", {{19, "0.25"}})},
      {"MET\n", Profile("1", {{13, "1"}})},
  };
  for (const Case& c : cases) {
    ToolRun run = ProfileOf(c.sequence);
    EXPECT_EQ(run.status, 0) << c.sequence;
    EXPECT_EQ(run.files["out.txt"], c.profile) << c.sequence;
  }
}

TEST(ResidueProfile, SmallSharesInExponentForm) {
  std::string sequence = "HIS\n";
  for (int i = 0; i < 19999; ++i) sequence += "UNK\n";
  EXPECT_EQ(ProfileOf(sequence).files["out.txt"], Profile("20000", {{9, "5e-05"}}));
}

TEST(ResidueProfile, EmptySequenceGivesNotANumber) {
  std::ostringstream nan;
  double zero = 0;
  nan << zero / zero;
  ToolRun run = ProfileOf("");
  EXPECT_EQ(run.status, 0);
  std::string expected = "0\n";
  for (int i = 0; i < 20; ++i) expected += nan.str() + "\n";
  EXPECT_EQ(run.files["out.txt"], expected);
}

TEST(ResidueProfile, UbiquitinAndExtraArgumentsIgnored) {
  ToolRun run = RunTool("residue-profile", {"in.seq", "out.txt", "extra"},
                        {{"in.seq", ExampleFile("ubiquitin-1ubi.seq")}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.txt"],
            Profile("76", {{1, "0.0263158"}, {2, "0.0526316"}, {3, "0.0263158"},
                           {4, "0.0657895"}, {6, "0.0789474"}, {7, "0.0789474"},
                           {8, "0.0789474"}, {9, "0.0131579"}, {10, "0.0921053"},
                           {11, "0.118421"}, {12, "0.0921053"}, {13, "0.0131579"},
                           {14, "0.0263158"}, {15, "0.0394737"}, {16, "0.0394737"},
                           {17, "0.0921053"}, {19, "0.0131579"}, {20, "0.0526316"}}));
}

}  // namespace
