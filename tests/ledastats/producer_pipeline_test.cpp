// Small networks whose closeness, diameter and clustering are known by hand,
// taken from an edge list through the whole pipeline as a user runs it:
// pairs-to-gw, then gw-to-shpath or gw-to-nodestats, then the summaries.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/run_tool.h"

namespace {

struct Network {
  const char* what;
  std::string pairs;  // with a header line
  // mean-nearness, span-peak, span-mean of the shortest paths, and mesh-mean
  // of the node statistics, as printed.
  std::string closeness, diameterRatio, meanDistance, clustering;
  std::string hubs;  // hub-keep with a minimum degree of 3
};

// Runs `program` on `input` (as the file `name`) and returns its standard
// output, expecting success.
std::string OutputOf(const std::string& program, std::vector<std::string> args,
                const std::string& name, const std::string& input) {
  ToolRun run = RunTool(program, args, {{name, input}});
  EXPECT_EQ(run.status, 0) << program << ": " << run.out << run.err;
  return run.out;
}

TEST(ProducerPipeline, HandComputedNetworks) {
  const Network networks[] = {
      // Distance sums 6, 4, 4, 6 over 12 ordered pairs; diameter 3.
      {"path a-b-c-d, written with repeats and a self-loop", "from to\na b\nb a\nc b\nc d\nd d\n",
       "0.208333\n", "0.500000\n", "1.666667\n", "0.000000\n", ""},
      // Sums 4, 4, 3, 5; coefficients 1, 1, 1/3, 0.
      {"triangle a-b-c with d on c", "p q s\na b 1\nb c 1\nc a 1\nc d 1\n", "0.258333\n",
       "0.333333\n", "1.333333\n", "0.583333\n", "c\n"},
      {"4-clique", "h\na b\na c\na d\nb c\nb d\nc d\n", "0.333333\n", "0.166667\n", "1.000000\n",
       "1.000000\n", "a\nb\nc\nd\n"},
      // Hub sum 4, leaf sums 7; 20 ordered pairs summing to 32.
      {"star with four leaves", "h\nh l1\nl2 h\nh l3\nh l4\n", "0.164286\n", "0.200000\n",
       "1.600000\n", "0.000000\n", "h\n"},
  };
  for (const Network& net : networks) {
    SCOPED_TRACE(net.what);
    const std::string graph = OutputOf("pairs-to-gw", {"-H", "pairs.txt", "-"}, "pairs.txt", net.pairs);

    const std::string paths = OutputOf("gw-to-shpath", {"net.gw", "-"}, "net.gw", graph);
    EXPECT_EQ(OutputOf("mean-nearness", {"net.shpath"}, "net.shpath", paths), net.closeness);
    EXPECT_EQ(OutputOf("span-peak", {"net.shpath"}, "net.shpath", paths), net.diameterRatio);
    EXPECT_EQ(OutputOf("span-mean", {"net.shpath"}, "net.shpath", paths), net.meanDistance);

    const std::string stats = OutputOf("gw-to-nodestats", {"net.gw", "-"}, "net.gw", graph);
    EXPECT_EQ(OutputOf("mesh-mean", {"stats.txt"}, "stats.txt", stats), net.clustering);

    // hub-keep reads the first two columns (cut -f1,2).
    std::istringstream lines(stats);
    std::string degrees;
    for (std::string name, degree, links; lines >> name >> degree >> links;)
      degrees += name + "\t" + degree + "\n";
    ToolRun hubs = RunTool("hub-keep", {"degrees.txt", "3", "hubs.txt"}, {{"degrees.txt", degrees}});
    EXPECT_EQ(hubs.status, 0);
    EXPECT_EQ(hubs.files["hubs.txt"], net.hubs);
  }
}

// The paths stream from one program into the next with no file between:
// gw-to-shpath net.gw - | mean-nearness /dev/stdin.
TEST(ProducerPipeline, PathsStreamThroughStandardInput) {
  const std::string graph =
      OutputOf("pairs-to-gw", {"pairs.txt", "-"}, "pairs.txt", "a b\nb c\nc a\nc d\n");
  ToolCall call;
  call.args = {"/dev/stdin"};
  call.stdinText = OutputOf("gw-to-shpath", {"net.gw", "-"}, "net.gw", graph);
  ToolRun run = RunTool("mean-nearness", call);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0.258333\n");
}

}  // namespace
