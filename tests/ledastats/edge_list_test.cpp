// The edge-list reader keeps the graph a plain split of the lines gives, and
// the same graph, counts and messages whether one thread reads the file in
// order or several read stretches of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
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
  // A first part whose nodes come faster than its lines once it has taken
  // a bit per pair: it gives the bits up, and its repeats are sorted out
  // with the rest, even though many lines after them make a bit per pair
  // of the whole graph fit again.
  {
    std::string text = RandomList(3, 3000, 20);
    auto line = [&text](unsigned a, unsigned b) {
      text += "N" + std::to_string(a) + " N" + std::to_string(b) + "\n";
    };
    for (unsigned i = 0; i < 1500; ++i) {  // new names, each pair in both orientations
      line(i, i + 1);
      line(i + 1, i);
    }
    for (unsigned i = 0, state = 7; i < 20000; ++i) {
      state = state * 1103515245u + 12345u;
      line((state >> 8) % 1500, (state >> 20) % 1500);
    }
    const EdgeListGraph inOrder = Read(text, {}, 1);
    for (unsigned threads : {2u, 3u})
      ExpectSameGraph(inOrder, Read(text, {}, threads), "nodes faster than lines");
  }
  // A line longer than a thread reads at a time, cut by several reads, and
  // lines on both sides of it.
  {
    std::string text = RandomList(7, 4000, 300);
    text.insert(text.find('\n', text.size() / 3) + 1, "P1 P2 " + std::string(700000, '7') + "\n");
    const EdgeListGraph inOrder = Read(text, {}, 1);
    for (unsigned threads : {2u, 3u}) ExpectSameGraph(inOrder, Read(text, {}, threads), "a long line");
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

// The graph of a valid edge list as a plain split of its lines gives it:
// blanks separate words, names are numbered as the kept lines meet them, a
// line below the score cut numbers none.
EdgeListGraph SplitAndNumber(const std::string& text, const EdgeListOptions& options) {
  EdgeListGraph g;
  std::map<std::string, std::uint32_t> node;
  std::set<std::pair<std::uint32_t, std::uint32_t>> met;
  auto nodeOf = [&](const std::string& name) {
    auto [at, added] = node.emplace(name, static_cast<std::uint32_t>(node.size()));
    if (added) {
      g.names += name;
      g.nameStart.push_back(g.names.size());
    }
    return at->second;
  };
  std::size_t lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if ((++lineNumber == 1 && options.skipHeader) || line[0] == '#') continue;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
      if (std::string(" \t\r\v\f").find(line[i]) != std::string::npos) {
        ++i;
        continue;
      }
      std::size_t stop = line.find_first_of(" \t\r\v\f", i);
      if (stop == std::string::npos) stop = line.size();
      words.push_back(line.substr(i, stop - i));
      i = stop;
    }
    if (words.empty()) continue;
    if (options.scoreCut && std::strtod(words.at(2).c_str(), nullptr) < options.minScore) {
      ++g.belowScore;
      continue;
    }
    const std::uint32_t u = nodeOf(words.at(0));
    const std::uint32_t v = nodeOf(words.at(1));
    if (u == v)
      ++g.selfLoops;
    else if (!met.insert({std::min(u, v), std::max(u, v)}).second)
      ++g.repeated;
    else
      g.edges.emplace_back(u, v);
  }
  return g;
}

// Lines of every length around the 64 bytes a short line is read in at
// once: names of 1 to 80 characters, blanks of every kind before, between
// and after the words, control characters inside names, further words, and
// lines ending just before, at and after 64 bytes.
TEST(EdgeListReader, KeepsTheGraphOfAPlainSplit) {
  std::mt19937 random(11);
  auto pick = [&](std::size_t range) { return static_cast<std::size_t>(random() % range); };
  const char* blanks[] = {" ", "\t", "  ", "\v", "\f", "\r", " \t\r "};
  std::string text = "protein1 protein2 score\n";
  for (int line = 0; line < 20000; ++line) {
    auto blank = [&] { return std::string(blanks[pick(7)]); };
    auto name = [&] {
      std::string n = "P" + std::to_string(pick(300));
      n.append(pick(8) == 0 ? pick(80) : pick(4), pick(40) == 0 ? '\x01' : 'x');
      return n;
    };
    std::string l = (pick(6) == 0 ? blank() : "") + name() + blank() + name() + blank() +
                    std::to_string(pick(1000) / 1000.0);
    if (pick(4) == 0) l += blank() + std::string(pick(70), 'z');
    if (pick(3) == 0) l += blank();
    if (pick(50) == 0) l = pick(2) ? "# " + l : blank();
    text += l + (pick(10) == 0 ? "\r\n" : "\n");
  }
  for (const EdgeListOptions& options :
       {EdgeListOptions{true, false, 0}, EdgeListOptions{true, true, 0.5}}) {
    const EdgeListGraph expected = SplitAndNumber(text, options);
    ASSERT_GT(expected.belowScore + expected.selfLoops + expected.repeated, 0);
    for (unsigned threads : {1u, 3u})
      ExpectSameGraph(expected, Read(text, options, threads),
                      std::to_string(threads) + " threads, cut " + std::to_string(options.scoreCut));
  }
  // Names of one size that share their first 24 bytes and more, and differ
  // only in their last: names are told apart by all their bytes, not only
  // by those a lookup compares first.
  std::string alike;
  for (int line = 0; line < 4000; ++line) {
    auto name = [&] { return std::string(30, 'Q') + static_cast<char>('a' + pick(26)); };
    alike += name() + " " + name() + "\n";
  }
  const EdgeListGraph expected = SplitAndNumber(alike, {});
  ASSERT_EQ(expected.NodeCount(), 26u);
  for (unsigned threads : {1u, 3u})
    ExpectSameGraph(expected, Read(alike, {}, threads), std::to_string(threads) + " threads, alike");
}

}  // namespace
