// The edge-list reader gives the same graph, counts and messages whether one
// thread reads the file in order or several read stretches of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ledastats/edge_list.h"

namespace {

// A regular file holding `text`, as the threads need one.
class TextFile {
 public:
  explicit TextFile(const std::string& text) : file_(std::tmpfile()) {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
    std::rewind(file_);
  }
  ~TextFile() { std::fclose(file_); }
  FILE* get() const { return file_; }

 private:
  FILE* file_;
};

EdgeListGraph Read(const std::string& text, const EdgeListOptions& options, unsigned threads) {
  TextFile file(text);
  return ReadEdgeList(file.get(), "pairs.txt", options, threads);
}

// Edge lists with every kind of line the reader meets, in random order, the
// names drawn from about `names` of them.
std::string RandomList(unsigned seed, int lines, unsigned names) {
  unsigned state = seed;
  auto draw = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % range;
  };
  const char* separators[] = {" ", "\t", " \t ", "\v", "\f"};
  const char* ends[] = {"\n", "\r\n", " \n", "\t0.7\n", " 0.2 x\n", " 0.5\r\n"};
  std::string text;
  for (int line = 0; line < lines; ++line) {
    switch (draw(20)) {
      case 0: text += "# a comment\n"; continue;
      case 1: text += draw(2) ? "\n" : " \t\r\n"; continue;
      default: break;
    }
    auto name = [&] {
      const unsigned k = draw(names);
      std::string n = "P" + std::to_string(k);
      if (draw(10) == 0) n.append(k % 90, 'x');
      if (draw(30) == 0) n += '\x01';  // a control character inside a name
      return n;
    };
    text += (draw(8) == 0 ? " " : "") + name() + separators[draw(5)] + name() + ends[draw(6)];
  }
  if (draw(2) == 0 && !text.empty()) text.pop_back();  // no line end on the last line
  return text;
}

void ExpectSameGraph(const EdgeListGraph& a, const EdgeListGraph& b, const std::string& what) {
  EXPECT_EQ(a.names, b.names) << what;
  EXPECT_EQ(a.nameStart, b.nameStart) << what;
  EXPECT_EQ(a.edges, b.edges) << what;
  EXPECT_EQ(a.selfLoops, b.selfLoops) << what;
  EXPECT_EQ(a.repeated, b.repeated) << what;
  EXPECT_EQ(a.belowScore, b.belowScore) << what;
}

TEST(EdgeListReader, ThreadsReadTheSameGraph) {
  const EdgeListOptions optionSets[] = {{}, {true, false, 0}, {false, true, 0.5}, {true, true, 0.3}};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::string text = RandomList(seed, static_cast<int>(seed * 37 % 2000), 40 + seed % 300);
    for (const EdgeListOptions& options : optionSets) {
      if (options.scoreCut && text.find(" x\n") != std::string::npos) continue;  // no score
      const EdgeListGraph inOrder = Read(text, options, 1);
      for (unsigned threads : {2u, 3u, 4u, 7u})
        ExpectSameGraph(inOrder, Read(text, options, threads),
                        "seed " + std::to_string(seed) + ", " + std::to_string(threads) + " threads");
    }
  }
  // Lists long enough for repeated pairs to be sorted out by several threads
  // too: few names (a bit per pair of nodes) and many (pairs dealt into
  // buckets).
  for (unsigned names : {500u, 20000u}) {
    const std::string text = RandomList(names, 90000, names);
    const EdgeListGraph inOrder = Read(text, {}, 1);
    ASSERT_GT(inOrder.edges.size(), 1u << 16);
    ASSERT_GT(inOrder.repeated, 0);
    for (unsigned threads : {2u, 3u})
      ExpectSameGraph(inOrder, Read(text, {}, threads), std::to_string(names) + " names");
  }
  // Lists shorter than a padded word scan, and lines of one word each.
  for (const std::string text : {"", "a b", "a b\n", "a\tb\nb c\nc a\na c", "#\n\n#x\n"}) {
    const EdgeListGraph inOrder = Read(text, {}, 1);
    for (unsigned threads : {2u, 5u}) ExpectSameGraph(inOrder, Read(text, {}, threads), text);
  }
}

// The first line that cannot be read is reported, with its number, however
// many threads read the file: a later thread's failure waits for the earlier
// stretches.
TEST(EdgeListReader, ThreadsReportTheFirstBadLine) {
  // The reading threads have ended before each death test forks.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string good;
  for (int i = 0; i < 3000; ++i) good += "P" + std::to_string(i % 97) + " Q" + std::to_string(i % 89) + " 1\n";
  struct Case {
    std::string text;
    EdgeListOptions options;
    const char* message;
  };
  const Case cases[] = {
      {good + "a b}\n" + good, {}, "pairs.txt line 3001: name \"b}\" holds"},
      {good + good + "lonely\n", {}, "pairs.txt line 6001: one name \"lonely\""},
      {"x y}\n" + good + "lonely\n", {}, "pairs.txt line 1: name \"y}\" holds"},
      {good + "P1 bad}\n" + good + "c\n", {}, "pairs.txt line 3001: name \"bad}\" holds"},
      {good + good + "P1 Q1 high\n", {false, true, 1}, "pairs.txt line 6001: score \"high\" is not"},
      {"h\n" + good + "P1 Q1\n", {true, true, 1}, "pairs.txt line 3002: no score"},
  };
  for (const Case& c : cases)
    for (unsigned threads : {1u, 2u, 3u}) {
      TextFile file(c.text);
      EXPECT_EXIT(
          {
            dup2(2, 1);  // the message, written on standard output, where the test sees it
            ReadEdgeList(file.get(), "pairs.txt", c.options, threads);
          },
          testing::ExitedWithCode(1), std::string("(^|\n)Error: ") + c.message)
          << threads << " threads";
    }
}

}  // namespace
