// The fast record loop: the records it takes from a run of lines are the
// word reader's records, it stops where a record goes on past the run or is
// turned down, and files of many chunks read on two threads give the
// results, messages and output of one pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "edgelist/record_scan.h"
#include "tests/support/run_tool.h"

namespace {

// The words of `text` split at the space characters, as formatted input
// splits them.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (IsSpace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// ScanText over `text`, with the bytes after it readable as after a run;
// the words of the records taken, and the offset it stopped at.
template <int count>
std::size_t Scan(const std::string& text, std::vector<std::string>& taken, int refuseAt = -1) {
  std::string padded = text + std::string(InputBuffer::kPadding, 'z');
  long records = 0;
  auto take = [&](const std::string_view* words) {
    if (records == refuseAt) return false;
    for (int i = 0; i < count; ++i) taken.emplace_back(words[i]);
    return true;
  };
  std::size_t stop = ScanText<count>(std::string_view(padded.data(), text.size()), records, take);
  EXPECT_EQ(static_cast<long>(taken.size()), records * count);
  return stop;
}

TEST(ScanText, TakesTheWordReadersRecordsOfAnyShape) {
  // Words of every length up to past 64 bytes, every space character,
  // runs of spaces; each run of lines cut anywhere but inside a word.
  std::mt19937 random(5);
  const char spaces[] = " \t\n\v\f\r";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    int words = static_cast<int>(random() % 40);
    for (int w = 0; w < words; ++w) {
      std::size_t length = 1 + random() % (random() % 8 == 0 ? 90 : 12);
      for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 26);
      int gap = 1 + static_cast<int>(random() % 3);
      for (int i = 0; i < gap; ++i) text += spaces[random() % 6];
    }
    std::vector<std::string> expected = Words(text);
    std::vector<std::string> taken;
    std::size_t stop = Scan<3>(text, taken);
    std::size_t whole = expected.size() / 3 * 3;
    expected.resize(whole);
    EXPECT_EQ(taken, expected) << text;
    // A record cut short stops the loop at its first word.
    if (whole == Words(text).size())
      EXPECT_EQ(stop, text.size()) << text;
    else
      EXPECT_EQ(stop, text.find(Words(text)[whole], stop)) << text;
  }
}

TEST(ScanText, StopsAtTheRecordTurnedDownAndAtARecordCutShort) {
  struct Case {
    const char* text;
    int refuseAt;
    std::size_t stop;
    std::size_t words;
  } cases[] = {
      {"a 1\nb 2\nc 3\n", 1, 4, 2},   // b is turned down
      {"a 1\nb 2\nc", -1, 8, 4},      // c has no degree in this run
      {"  \n\n", -1, 4, 0},           // spaces only
      {"a 1\r\nb 2", -1, 8, 4},       // the run at the end of a file
  };
  for (const Case& c : cases) {
    std::vector<std::string> taken;
    EXPECT_EQ(Scan<2>(c.text, taken, c.refuseAt), c.stop) << c.text;
    EXPECT_EQ(taken.size(), c.words) << c.text;
  }
}

// Degrees of many nodes, several chunks of the file: `n<i> <degree>` lines.
std::string ManyDegrees(int nodes, std::string& kept, int minimum) {
  std::string text;
  for (int i = 0; i < nodes; ++i) {
    int degree = (i * 7) % 61;
    text += "node" + std::to_string(i) + "\t" + std::to_string(degree) + "\n";
    if (degree >= minimum) kept += "node" + std::to_string(i) + "\n";
  }
  return text;
}

TEST(ChunkedFiles, HubKeepWritesEveryChunkInOrderAndStopsAtABadRecord) {
  std::string kept;
  const std::string degrees = ManyDegrees(600000, kept, 30);
  ASSERT_GT(degrees.size(), 3u << 21);
  ToolRun run = RunTool("hub-keep", {"in.txt", "30", "out.txt"}, {{"in.txt", degrees}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.txt"], kept);

  // A record over two lines near a chunk's start, and a bad degree later.
  std::string odd = degrees;
  std::size_t split = odd.find('\t', (2u << 21) - 20);
  odd[split] = '\n';
  std::size_t bad = odd.find("\t", 3u << 21);
  ASSERT_NE(bad, std::string::npos);
  std::size_t line = std::count(odd.begin(), odd.begin() + bad, '\n') + 1;
  std::size_t lineStart = odd.rfind('\n', bad) + 1;
  odd.replace(bad + 1, odd.find('\n', bad) - bad - 1, "many");
  std::string before;
  for (std::size_t at = 0; at < lineStart;) {
    std::size_t end = odd.find('\n', at);
    std::vector<std::string> words = Words(odd.substr(at, end - at));
    if (words.size() == 1) {  // the record that goes on in the next line
      std::size_t next = odd.find('\n', end + 1);
      words.push_back(odd.substr(end + 1, next - end - 1));
      end = next;
    }
    if (std::stoi(words[1]) >= 30) before += words[0] + "\n";
    at = end + 1;
  }
  ToolRun failed = RunTool("hub-keep", {"in.txt", "30", "out.txt"}, {{"in.txt", odd}});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "Error: in.txt line " + std::to_string(line) +
                            ": degree \"many\" is not an integer\n");
  EXPECT_EQ(failed.files["out.txt"], before);
}

TEST(ChunkedFiles, SubnetCutWritesEveryChunksEdgesInOrder) {
  std::string edges, cut;
  for (int i = 0; i < 300000; ++i) {
    std::string edge = "protein" + std::to_string(i % 101) + "\tprotein" +
                       std::to_string((i * 7) % 103) + "\n";
    edges += edge;
    if (i % 101 % 2 == 0 && (i * 7) % 103 % 2 == 0) cut += edge;
  }
  ASSERT_GT(edges.size(), 2u << 21);
  std::string listed;
  for (int i = 0; i < 103; i += 2) listed += "protein" + std::to_string(i) + "\n";
  ToolRun run = RunTool("subnet-cut", {"e.txt", "f.txt", "out.txt"},
                        {{"e.txt", edges}, {"f.txt", listed}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files["out.txt"], cut);
}

TEST(ChunkedFiles, SummariesAddTheChunksUpAsOnePassDoes) {
  // Sources whose paths run over chunk ends; the mean of coefficients
  // rounded in input order.
  std::string paths, stats;
  long total = 0, count = 0;
  std::vector<double> sums(40, 0);
  double coefficients = 0;
  for (int i = 0; i < 300000; ++i) {
    int source = i / 7500, distance = 1 + (i * 13) % 97;
    paths += "[" + std::to_string(source) + "](s) [" + std::to_string(i % 500) + "](t) " +
             std::to_string(distance) + "\n";
    total += distance;
    ++count;
    sums[source] += distance;
    int k = i % 41, e = (i * 31) % 400;
    stats += "v" + std::to_string(i) + " " + std::to_string(k) + " " + std::to_string(e) + "\n";
    double kd = k, ed = e;
    double coefficient = (ed + ed) / ((kd - 1.0) * kd);
    coefficients += (k == 0 || k == 1) ? 0 : coefficient;
  }
  ASSERT_GT(paths.size(), 2u << 21);
  double closeness = 0;
  for (double sum : sums) closeness += 1 / sum;
  char expected[3][64];
  std::snprintf(expected[0], sizeof expected[0], "%lf\n", static_cast<double>(total) / count);
  std::snprintf(expected[1], sizeof expected[1], "%lf\n", closeness / 40);
  std::snprintf(expected[2], sizeof expected[2], "%lf\n", coefficients / 300000);
  EXPECT_EQ(RunTool("span-mean", {"in.txt"}, {{"in.txt", paths}}).out, expected[0]);
  EXPECT_EQ(RunTool("mean-nearness", {"in.txt"}, {{"in.txt", paths}}).out, expected[1]);
  EXPECT_EQ(RunTool("mesh-mean", {"in.txt"}, {{"in.txt", stats}}).out, expected[2]);

  ToolRun bad = RunTool("span-peak", {"in.txt"}, {{"in.txt", paths + "(s) [1](t) 4\n"}});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "Error: in.txt line 300001: source \"(s)\" has no node index in \"[...]\"\n");
}

}  // namespace
