#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/ledastats/graph_text.h"
#include "tests/support/run_tool.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A path a-b-c-d written with a repeated edge and a self-loop, a node e on
// no edge, and a second component f-g.
const std::string kTwoComponents =
    GraphFile({"a", "b", "c", "d", "e", "f", "g"}, {{1, 2}, {2, 3}, {3, 4}, {2, 1}, {3, 3}, {6, 7}});

TEST(GwToShpath, OneLinePerConnectedOrderedPair) {
  ToolRun run = RunTool("gw-to-shpath", {"net.gw", "net.shpath"}, {{"net.gw", kTwoComponents}});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> lines = Lines(run.files["net.shpath"]);
  const std::vector<std::string> expected = {
      "[0](a) [1](b) 1", "[0](a) [2](c) 2", "[0](a) [3](d) 3", "[1](b) [0](a) 1",
      "[1](b) [2](c) 1", "[1](b) [3](d) 2", "[2](c) [0](a) 2", "[2](c) [1](b) 1",
      "[2](c) [3](d) 1", "[3](d) [0](a) 3", "[3](d) [1](b) 2", "[3](d) [2](c) 1",
      "[5](f) [6](g) 1", "[6](g) [5](f) 1"};
  EXPECT_EQ(Sorted(lines), expected);
  // Sources come in node order, each source's targets by distance.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const bool sameSource = lines[i].substr(0, 6) == lines[i - 1].substr(0, 6);
    EXPECT_TRUE(sameSource ? lines[i].back() >= lines[i - 1].back() : lines[i] > lines[i - 1])
        << lines[i - 1] << " then " << lines[i];
  }

  ToolRun toStdout = RunTool("gw-to-shpath", {"net.gw", "-"}, {{"net.gw", kTwoComponents}});
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, run.files["net.shpath"]);
  EXPECT_EQ(toStdout.files.size(), 1u);  // the input alone
}

TEST(GwToShpath, GraphsWithoutPaths) {
  for (const std::string& graph : {GraphFile({}, {}), GraphFile({"a", "b"}, {{1, 1}})}) {
    ToolRun run = RunTool("gw-to-shpath", {"net.gw", "-"}, {{"net.gw", graph}});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
  }
}

// On a grid the distance between two nodes is the sum of their row and
// column differences, so every line of a 30 x 30 grid can be checked, and
// every ordered pair must have its line.
TEST(GwToShpath, GridDistances) {
  const int side = 30;
  std::vector<std::string> names;
  EdgeRecords edges;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      names.push_back(std::string("r").append(std::to_string(r)).append("c").append(std::to_string(c)));
      const int node = r * side + c + 1;
      if (c + 1 < side) edges.push_back({node, node + 1});
      if (r + 1 < side) edges.push_back({node + side, node});
    }
  ToolRun run = RunTool("gw-to-shpath", {"grid.gw", "-"}, {{"grid.gw", GraphFile(names, edges)}});
  ASSERT_EQ(run.status, 0);
  std::istringstream in(run.out);
  std::string from, to;
  int distance = 0;
  long long lines = 0, wrong = 0;
  while (in >> from >> to >> distance) {
    int a = std::stoi(from.substr(1)), b = std::stoi(to.substr(1));
    wrong += std::abs(a / side - b / side) + std::abs(a % side - b % side) != distance;
    wrong += from != std::string("[").append(std::to_string(a)).append("](").append(names[a]).append(")");
    ++lines;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(lines, side * side * (side * side - 1LL));
}

}  // namespace
