// The programs that read a regular file in parts on two threads, on files of
// several parts (a part holds about 2 MB): the output, the failures and the
// numbers in their messages must be those of a reading from start to end,
// also where a record or a range goes on from one part into the next; and
// the turns in which the parts' results are taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "common/file_parts.h"
#include "tests/support/run_tool.h"

namespace {

constexpr std::size_t kInputSize = 7 << 20;  // four parts

// Contact records one word a line, so that half the parts start inside a
// record; with `odd` a lone word first shifts every record by one word.
struct Contacts {
  std::string input, edges;
  long records = 0;  // whole records
  std::string last;  // the last word
};

Contacts MakeContacts(bool odd) {
  std::mt19937 random(odd ? 7 : 8);
  std::vector<std::string> words;
  if (odd) words.push_back("X");
  std::size_t size = 0;
  while (size < kInputSize) {
    words.push_back("R" + std::to_string(random() % 100000));
    std::string list;
    for (unsigned n = random() % 4; n > 0; --n) list += ",C" + std::to_string(random() % 1000);
    words.push_back(list.empty() ? "-" : list.substr(random() % 2));
    size += words[words.size() - 2].size() + words.back().size() + 2;
  }
  Contacts c;
  c.input.reserve(size + 16);
  c.edges.reserve(2 * size);
  for (const std::string& word : words) c.input.append(word).push_back('\n');
  c.last = words.back();
  for (std::size_t i = 0; i + 1 < words.size(); i += 2, ++c.records) {
    const std::string& residue = words[i];
    const std::string& list = words[i + 1];
    if (residue == "-" || list == "-") continue;
    std::size_t at = 0;
    while (at < list.size()) {
      std::size_t stop = list.find(',', at);
      if (stop == std::string::npos) stop = list.size();
      if (stop > at) c.edges.append(residue).append(1, '\t').append(list, at, stop - at).append(1, '\n');
      at = stop + 1;
    }
  }
  return c;
}

// Made once: the tests build it in a debug build.
const Contacts& OnLinePairs() {
  static const Contacts contacts = MakeContacts(false);
  return contacts;
}

TEST(FileParts, TouchPairsAcrossParts) {
  for (bool odd : {false, true}) {
    SCOPED_TRACE(odd ? "records shifted by a word" : "records on line pairs");
    const Contacts shifted = odd ? MakeContacts(true) : Contacts{};
    const Contacts& c = odd ? shifted : OnLinePairs();
    ToolRun run = RunTool("touch-pairs", {"in.txt", "out.txt"}, {{"in.txt", c.input}});
    if (!odd) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, "");
    } else {
      // The last record has its residue only.
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "Error: in.txt: record " + std::to_string(c.records + 1) +
                             " is cut short: residue " + c.last + " has no contact list\n");
    }
    EXPECT_TRUE(run.files["out.txt"] == c.edges);
  }
}

TEST(FileParts, TouchPairsFaultInALaterPart) {
  using namespace std::string_literals;
  const Contacts& c = OnLinePairs();
  // A contact list with a NUL, in the last part, after an even number of
  // words: the edges before its record are written, and its number counts
  // every record before it.
  std::size_t at = c.input.find('\n', 6 << 20) + 1;
  long words = 0;
  for (std::size_t i = 0; i < at; ++i) words += c.input[i] == '\n';
  if (words % 2 != 0) {
    at = c.input.find('\n', at) + 1;
    ++words;
  }
  const std::string input = c.input.substr(0, at) + "Z\nA,B\0C\n"s + c.input.substr(at);
  ToolRun run = RunTool("touch-pairs", {"in.txt", "out.txt"}, {{"in.txt", input}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: record " + std::to_string(words / 2 + 1) +
                         " of <in.txt> holds a NUL character\n");
  const std::string& out = run.files["out.txt"];
  ASSERT_LT(out.size(), c.edges.size());
  EXPECT_TRUE(c.edges.compare(0, out.size(), out) == 0);
  EXPECT_EQ(c.edges[out.size() - 1], '\n');
  EXPECT_GT(out.size(), std::size_t{6} << 20);
}

TEST(FileParts, RangePickAcrossParts) {
  // Positions 0 to 9 in the first part; a range opens there and stays open
  // through a part with no start or end position, and one opens again in
  // the last part and is never closed.
  std::mt19937 random(3);
  std::string input, names;
  bool inRange = false;
  auto add = [&](const std::string& name, const std::string& position) {
    input += name + "\n" + position + "\n";  // half the parts start between the two words
    if (inRange || position == "1") {
      names += name + "\n";
      inRange = true;
    }
    if (position == "2") inRange = false;
  };
  int i = 0;
  while (input.size() < (3 << 19)) add("N" + std::to_string(i++), std::to_string(random() % 10));
  add("open", "1");
  while (input.size() < (5 << 20)) add("N" + std::to_string(i++), "x");
  add("close", "2");
  while (input.size() < (6 << 20)) add("N" + std::to_string(i++), "y");
  add("again", "1");
  while (input.size() < kInputSize) add("N" + std::to_string(i++), "z");
  ToolRun run = RunTool("range-pick", {"in.txt", "1", "2", "out.txt"}, {{"in.txt", input}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error\n");
  EXPECT_TRUE(run.files["out.txt"] == names);
}

TEST(FileParts, FamilyPruneAcrossParts) {
  // Domain i has i % 4 + 1 lines, spread over the whole table.
  std::mt19937 random(5);
  std::vector<int> left(20000);
  for (int d = 0; d < 20000; ++d) left[d] = d % 4 + 1;
  std::string table, kept;
  int remaining = 0;
  for (int n : left) remaining += n;
  std::vector<int> open;
  for (int d = 0; d < 20000; ++d) open.push_back(d);
  while (!open.empty()) {
    const std::size_t k = random() % open.size();
    const int d = open[k];
    const std::string line =
        "PF" + std::to_string(10000 + d) + "\t" + std::string(random() % 300, 'p') + "\n";
    table += line;
    if (d % 4 + 1 >= 3) kept += line;
    if (--left[d] == 0) {
      open[k] = open.back();
      open.pop_back();
    }
  }
  ASSERT_GT(table.size(), std::size_t{6} << 20);
  ToolRun run = RunTool("family-prune", {"in.tsv", "3", "out.tsv"}, {{"in.tsv", table}});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.files["out.tsv"] == kept);

  // A line too long in the last part is reported with its number in the
  // whole table, before any output exists.
  const std::size_t at = table.find('\n', 5 << 20) + 1;
  long lines = 0;
  for (std::size_t i = 0; i < at; ++i) lines += table[i] == '\n';
  run = RunTool("family-prune", {"in.tsv", "3", "out.tsv"},
                {{"in.tsv", table.substr(0, at) + std::string(25000, 'D') + "\n" + table.substr(at)}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Error: in.tsv: line " + std::to_string(lines + 1) +
                         " is longer than 24999 characters\n");
  EXPECT_FALSE(run.HasFile("out.tsv"));
}

// The turns of the parts, scanned on two threads, come one at a time in the
// order of the file whichever thread takes them, each with the slot its part
// was scanned into; a turn that stops the run is the last one.
TEST(FileParts, TurnsInFileOrder) {
  std::string text;
  for (int i = 0; text.size() < (std::size_t{9} << 20); ++i) text += std::to_string(i) + "\n";
  const std::string path = testing::TempDir() + "file_parts_turns.txt";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);

  for (std::size_t stopAt : {std::size_t{0}, std::size_t{2}, std::size_t{1000}}) {
    SCOPED_TRACE(stopAt);
    FILE* input = std::fopen(path.c_str(), "r");
    ASSERT_NE(input, nullptr);
    FileParts parts(input, path.c_str());
    ASSERT_GE(parts.count(), std::size_t{4});
    struct Part {
      std::string first;  // the part's first line
      unsigned slot = 0;
    };
    std::vector<std::size_t> turns;
    std::vector<std::string> firsts;
    bool slotsMatch = true;
    const bool whole = parts.InTurns(
        [&](unsigned, FILE* in, std::size_t length, unsigned slot) {
          // The last part reads to the end of the file.
          std::string bytes(std::min(length, text.size()), '\0');
          bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
          return Part{bytes.substr(0, bytes.find('\n') + 1), slot};
        },
        [&](unsigned, FILE*, Part& part, std::size_t index, unsigned slot) {
          turns.push_back(index);
          firsts.push_back(part.first);
          slotsMatch = slotsMatch && slot == part.slot && slot == index % FileParts::kSlots;
          return index != stopAt;
        });
    std::fclose(input);
    const std::size_t taken = std::min(stopAt + 1, parts.count());
    EXPECT_EQ(whole, stopAt >= parts.count());
    ASSERT_EQ(turns.size(), taken);
    for (std::size_t i = 0; i < taken; ++i) EXPECT_EQ(turns[i], i);
    EXPECT_TRUE(slotsMatch);
    // Parts start at lines.
    EXPECT_EQ(firsts[0], "0\n");
    for (std::size_t i = 1; i < taken; ++i)
      EXPECT_NE(text.find("\n" + firsts[i]), std::string::npos) << firsts[i];
  }
  std::remove(path.c_str());
}

}  // namespace
