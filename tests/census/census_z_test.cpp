// census-z as users run it: means, deviations, z-scores and significance
// profiles against values worked out by hand, and the tables it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/census/census_oracle.h"
#include "tests/support/run_tool.h"

namespace {

const std::string kHeader = "row\tobserved\tmean\tsd\tz\tprofile\n";

// A count table with the given rows set and every other row 0.
std::string Table(const std::map<int, long long>& rows) {
  census_counts counts{};
  for (auto [row, count] : rows) counts[row - 1] = count;
  return table_text(counts);
}

// The output line of a row whose counts are all 0: no z-score, no profile.
std::string ZeroRow(int row) { return std::to_string(row) + "\t0\t0.000000\t0.000000\tnan\tnan\n"; }

ToolRun CensusZ(const std::vector<std::string>& tables) {
  std::vector<std::string> args;
  std::map<std::string, std::string> inputs;
  for (size_t i = 0; i < tables.size(); ++i) {
    const std::string name = i == 0 ? "observed.txt" : "random" + std::to_string(i) + ".txt";
    args.push_back(name);
    inputs[name] = tables[i];
  }
  args.push_back("z.tsv");
  return RunTool("census-z", args, inputs);
}

TEST(CensusZ, MatchesHandComputedValues) {
  struct Case {
    const char* what;
    std::vector<std::map<int, long long>> tables;  // observed first
    std::string head;                              // rows 1 to k; rows k+1 to 41 are all 0
    std::string row42;
  };
  const Case cases[] = {
      // Row 1: randoms 2, 4, 6: mean 4, sd 2, z (10-4)/2 = 3. Row 2: randoms
      // all 5: no z-score. Row 3: randoms 1, 2, 3 against 0: z -2. Row 4: 7, 8,
      // 9 against 7: z -1. 3-node profile 3, -2, -1 over sqrt(14).
      // Row 5: randoms 0, 0, 6: mean 2, sd sqrt(12), z 1/sqrt(3). Row 42:
      // randoms 1, 1, 4: mean 2, sd sqrt(3), z -2/sqrt(3). 4-node profile
      // 1/sqrt(5) and -2/sqrt(5).
      {"mixed rows",
       {{{1, 10}, {2, 1}, {3, 0}, {4, 7}, {5, 4}, {42, 0}},
        {{1, 2}, {2, 5}, {3, 1}, {4, 7}, {5, 0}, {42, 1}},
        {{1, 4}, {2, 5}, {3, 2}, {4, 8}, {5, 0}, {42, 1}},
        {{1, 6}, {2, 5}, {3, 3}, {4, 9}, {5, 6}, {42, 4}}},
       "1\t10\t4.000000\t2.000000\t3.000000\t0.801784\n"
       "2\t1\t5.000000\t0.000000\tnan\tnan\n"
       "3\t0\t2.000000\t1.000000\t-2.000000\t-0.534522\n"
       "4\t7\t8.000000\t1.000000\t-1.000000\t-0.267261\n"
       "5\t4\t2.000000\t3.464102\t0.577350\t0.447214\n",
       "42\t0\t2.000000\t1.732051\t-1.154701\t-0.894427\n"},
      // Randoms 0, 1, 2 (mean 1, sd 1) in rows 1, 2, 5 and 42; rows 3 and 4
      // do not vary. 3-node z-scores 3 and 4: profile 0.6 and 0.8, the rows
      // without a z-score left out. 4-node z-scores -1 and 1.
      {"profile of a known case",
       {{{1, 4}, {2, 5}, {3, 0}, {4, 100}, {5, 0}, {42, 2}},
        {{3, 9}, {4, 9}},
        {{1, 1}, {2, 1}, {3, 9}, {4, 9}, {5, 1}, {42, 1}},
        {{1, 2}, {2, 2}, {3, 9}, {4, 9}, {5, 2}, {42, 2}}},
       "1\t4\t1.000000\t1.000000\t3.000000\t0.600000\n"
       "2\t5\t1.000000\t1.000000\t4.000000\t0.800000\n"
       "3\t0\t9.000000\t0.000000\tnan\tnan\n"
       "4\t100\t9.000000\t0.000000\tnan\tnan\n"
       "5\t0\t1.000000\t1.000000\t-1.000000\t-0.707107\n",
       "42\t2\t1.000000\t1.000000\t1.000000\t0.707107\n"},
      // Every 4-node row constant: no z-score at all. The 3-node rows lie on
      // their means (randoms 1 and 3, 4 and 6: sd sqrt(2)): z-scores of 0
      // that cannot be scaled to length 1.
      {"sizes without a direction",
       {{{1, 2}, {2, 5}}, {{1, 1}, {2, 4}}, {{1, 3}, {2, 6}}},
       "1\t2\t2.000000\t1.414214\t0.000000\tnan\n"
       "2\t5\t5.000000\t1.414214\t0.000000\tnan\n",
       ZeroRow(42)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> tables;
    for (const auto& rows : c.tables) tables.push_back(Table(rows));
    ToolRun run = CensusZ(tables);
    EXPECT_EQ(run.status, 0) << c.what << run.out;
    EXPECT_EQ(run.out, "") << c.what;
    std::string want = kHeader + c.head;
    for (int row = std::count(c.head.begin(), c.head.end(), '\n') + 1; row < 42; ++row) want += ZeroRow(row);
    EXPECT_EQ(run.files["z.tsv"], want + c.row42) << c.what;
  }
}

TEST(CensusZ, LargeCountsKeepTheirSpread) {
  // Counts near the 64-bit limit that differ by 1: sums of squares in
  // doubles would lose the spread entirely.
  const long long top = 9223372036854775807LL;
  ToolRun run = CensusZ({Table({{42, top}}), Table({{42, top - 2}}), Table({{42, top - 1}}), Table({{42, top}})});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.files["z.tsv"].find("42\t9223372036854775807\t9223372036854775806.000000\t1.000000\t1.000000\t1.000000\n"),
            std::string::npos)
      << run.files["z.tsv"];
}

TEST(CensusZ, RefusesWhatIsNotACountTable) {
  const std::string good = Table({{1, 1}});
  struct Case {
    const char* what;
    std::string table;
    std::string error;  // after "Error: random2.txt "
  };
  std::string long_table = good + "43\t0\n";
  std::string short_table = good.substr(0, good.rfind("42\t"));
  std::string unended = good.substr(0, good.size() - 1);
  const std::string bad_row = ": expected row 7, a tab and a whole number within 64 bits\n";
  auto with_row7 = [&](const std::string& line) {
    std::string t = good;
    const size_t at = t.find("\n7\t") + 1;
    return t.replace(at, t.find('\n', at) - at, line);
  };
  const Case cases[] = {
      {"empty file", "", "line 1: the table ends before row 42\n"},
      {"41 rows", short_table, "line 42: the table ends before row 42\n"},
      {"43 rows", long_table, "line 43: a count table has 42 rows\n"},
      {"blank line after row 42", good + "\n", "line 43: a count table has 42 rows\n"},
      {"no line end after row 42", unended, "line 42: the line has no line end\n"},
      {"misnumbered row", with_row7("8\t0"), "line 7" + bad_row},
      {"blank for the tab", with_row7("7 0"), "line 7" + bad_row},
      {"no count", with_row7("7\t"), "line 7" + bad_row},
      {"fraction", with_row7("7\t1.5"), "line 7" + bad_row},
      {"trailing letters", with_row7("7\t12abc"), "line 7" + bad_row},
      {"plus sign", with_row7("7\t+3"), "line 7" + bad_row},
      {"carriage return", with_row7("7\t3\r"), "line 7" + bad_row},
      {"beyond 64 bits", with_row7("7\t9223372036854775808"), "line 7" + bad_row},
      {"below 64 bits", with_row7("7\t-9223372036854775809"), "line 7" + bad_row},
      {"extra column", with_row7("7\t3\t4"), "line 7" + bad_row},
  };
  for (const Case& c : cases) {
    ToolRun run = RunTool("census-z", {"observed.txt", "random1.txt", "random2.txt", "z.tsv"},
                          {{"observed.txt", good}, {"random1.txt", good}, {"random2.txt", c.table}, {"z.tsv", "kept"}});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, "Error: random2.txt " + c.error) << c.what;
    EXPECT_EQ(run.files["z.tsv"], "kept") << c.what;
  }
  // The extremes of the 64-bit range are counts.
  ToolRun extremes = CensusZ({with_row7("7\t-9223372036854775808"), good, with_row7("7\t9223372036854775807")});
  EXPECT_EQ(extremes.status, 0) << extremes.out;
}

TEST(CensusZ, CommandLineAndFiles) {
  const std::string table = Table({{1, 1}});
  const std::string usage = "Usage: census-z <observed table> <random table> <random table>... <output>\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"observed.txt", "z.tsv"}, {"observed.txt", "random1.txt", "z.tsv"}}) {
    ToolCall call;
    call.args = args;
    call.inputs = {{"observed.txt", table}, {"random1.txt", table}};
    call.argv0 = "census-z";
    ToolRun run = RunTool("census-z", call);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, usage);
    EXPECT_FALSE(run.HasFile("z.tsv"));
  }
  const std::map<std::string, std::string> inputs = {{"o.txt", table}, {"r1.txt", table}, {"r2.txt", table}};

  ToolRun to_stdout = RunTool("census-z", {"o.txt", "r1.txt", "r2.txt", "-"}, inputs);
  EXPECT_EQ(to_stdout.status, 0);
  EXPECT_EQ(to_stdout.out.substr(0, kHeader.size() + 2), kHeader + "1\t");
  EXPECT_EQ(to_stdout.files.size(), 3U);

  ToolRun missing = RunTool("census-z", {"o.txt", "r1.txt", "r3.txt", "z.tsv"}, inputs);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "File <r3.txt> not found\n");
  EXPECT_FALSE(missing.HasFile("z.tsv"));

  ToolRun directory = RunTool("census-z", {"o.txt", "r1.txt", ".", "z.tsv"}, inputs);
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "Error: cannot read .: Is a directory\n");
  EXPECT_FALSE(directory.HasFile("z.tsv"));

  ToolRun same = RunTool("census-z", {"o.txt", "r1.txt", "r2.txt", "./r2.txt"}, inputs);
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.out, "Error: ./r2.txt is the same file as the input r2.txt\n");
  EXPECT_EQ(same.files["r2.txt"], table);

  ToolRun full = RunTool("census-z", {"o.txt", "r1.txt", "r2.txt", "/dev/full"}, inputs);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.out, "Error: cannot write /dev/full: No space left on device\n");
}

}  // namespace
