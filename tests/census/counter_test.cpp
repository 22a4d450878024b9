// The combinatorial census counter against the walk and the brute-force
// oracle, on random networks with tricky names, repeated edges, self-loops
// and equal names, and the equal-name check that decides when the walk runs.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>

#include "census/counter.h"
#include "census/meetings.h"
#include "census/order.h"
#include "census/tally.h"
#include "census/walk.h"
#include "tests/census/census_oracle.h"
#include "tests/support/run_tool.h"

namespace {

census_graph Load(const std::string& text) {
  FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  census_graph g = load_graph(in);
  std::fclose(in);
  return g;
}

// How the tables and batches are chosen: as for the network; as for a
// network larger than the cache (tables for 8 nodes, 4 of them hubs); and as
// for one far larger, with batches of wedges as small as the largest degree
// (a node's wedges split over several batches).
struct table_choice {
  int cache_nodes;
  long long cycle_batch;
};
constexpr table_choice kTableChoices[] = {{0, 0}, {8, 0}, {1, 1}};

// The counter with a given number of threads and choice of tables.
census_table CountWith(const census_graph& g, const std::vector<int>& by_name, int threads,
                       table_choice choice = {0, 0}) {
  census_run run;
  run.threads = threads;
  run.cache_nodes = choice.cache_nodes;
  run.cycle_batch = choice.cycle_batch;
  return census_count(g, by_name, run);
}

census_counts Counts(const census_table& table) {
  census_counts counts;
  std::copy(table.begin(), table.end(), counts.begin());
  return counts;
}

std::vector<int> Visit(const invalid_instance& invalid) {
  return std::vector<int>(invalid.nodes, invalid.nodes + invalid.size);
}

// Gives some nodes the names of others: a separate small component of
// copies (never meeting their originals), and sometimes a renamed node
// inside the network (which may meet its namesake).
void AddEqualNames(std::mt19937& rng, test_network& net) {
  if (net.names.empty()) return;
  const int n = static_cast<int>(net.names.size());
  const int copies = static_cast<int>(rng() % 4);
  for (int i = 0; i < copies; ++i) {
    net.names.push_back(net.names[rng() % n]);
    if (i > 0 && rng() % 2) net.edge_lines.push_back({n + i - 1, n + i});
  }
  if (rng() % 3 == 0 && n > 1) net.names[rng() % n] = net.names[rng() % n];
}

TEST(CensusCounter, AgreesWithWalkAndBruteForce) {
  std::mt19937 rng(4242);
  int compared = 0, stopped = 0, equal_apart = 0;
  for (int round = 0; round < 2400; ++round) {
    const int n = static_cast<int>(rng() % 41);
    const double density = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    test_network net = random_network(rng, n, density * density);  // more sparse graphs than dense
    const bool with_equal_names = round % 4 == 3;
    if (with_equal_names) AddEqualNames(rng, net);
    const std::string text = leda_text(net);
    const census_graph g = Load(text);
    const std::vector<int> by_name = nodes_in_name_order(g);

    const bool meet = equal_names_meet(net);
    ASSERT_EQ(names_repeat(g, by_name) && equal_names_can_meet(g, by_name), meet) << text;
    census_table walked;
    invalid_instance invalid;
    ASSERT_EQ(census_walk(g, walked, invalid), !meet) << text;
    if (meet) {
      ASSERT_EQ(Visit(invalid), first_equal_name_visit(g)) << text;
      ++stopped;
      continue;
    }
    equal_apart += names_repeat(g, by_name);
    const census_counts expected = brute_force_census(net, true);
    ASSERT_EQ(Counts(walked), expected) << text;
    // The passes share the nodes out among the threads in small chunks, so
    // even these networks are split.
    for (int threads : {1, 2, 3})
      for (table_choice choice : kTableChoices)
        ASSERT_EQ(Counts(CountWith(g, by_name, threads, choice)), expected)
            << threads << " threads, " << choice.cache_nodes << " " << choice.cycle_batch << text;
    ++compared;
  }
  EXPECT_GT(compared, 2000);
  EXPECT_GT(stopped, 50);
  EXPECT_GT(equal_apart, 50);
}

// Networks where names repeat often, some with hubs, against the walk that
// goes through every visit: the same first visit with equal names, found
// from the same first start.
TEST(EqualNames, FirstMeetingAsTheFullWalkFindsIt) {
  std::mt19937 rng(99);
  int stopped = 0, counted = 0;
  int kinds[3] = {};  // stopped at a 3-node walk, a 4-node walk, a star
  for (int round = 0; round < 3000; ++round) {
    const int n = 2 + static_cast<int>(rng() % 30);
    const double density = std::uniform_real_distribution<double>(0.0, 0.5)(rng);
    test_network net = random_network(rng, n, density * density);
    // Hubs joined to many nodes, and names drawn from a small pool.
    for (int hubs = static_cast<int>(rng() % 3); hubs > 0; --hubs) {
      const int hub = static_cast<int>(rng() % n);
      for (int v = 0; v < n; ++v)
        if (v != hub && rng() % 3 != 0) net.edge_lines.push_back({hub, v});
    }
    const int pool = 1 + static_cast<int>(rng() % (2 * n));
    for (auto& name : net.names)
      if (rng() % 4 == 0) name = "n" + std::to_string(rng() % pool);
    const std::string text = leda_text(net);
    const census_graph g = Load(text);
    const std::vector<int> by_name = nodes_in_name_order(g);
    const std::vector<int> expected = first_equal_name_visit(g);

    invalid_instance invalid;
    const bool found = first_invalid_visit(g, name_keys(g, by_name), invalid);
    ASSERT_EQ(found, !expected.empty()) << text;
    ASSERT_EQ(first_invalid_start(g, name_keys(g, by_name)), found ? expected[0] : -1) << text;
    ASSERT_EQ(names_repeat(g, by_name) && equal_names_can_meet(g, by_name), found) << text;
    if (found) {
      ASSERT_EQ(Visit(invalid), expected) << text;
      ++stopped;
      ++kinds[invalid.size == 3 ? 0 : std::find(g.begin(expected[2]), g.end(expected[2]), expected[3]) != g.end(expected[2]) ? 1 : 2];
    } else {
      census_table walked;
      ASSERT_TRUE(census_walk(g, walked, invalid)) << text;
      ASSERT_EQ(census_count(g, by_name), walked) << text;
      ++counted;
    }
  }
  EXPECT_GT(stopped, 600);
  EXPECT_GT(counted, 1000);
  for (int kind : kinds) EXPECT_GT(kind, 50);
}

TEST(CensusCounter, ResidueNetworksMatchTheWalk) {
  for (const char* file : {"ubiquitin-1ubi.gw", "glur3-3o21.gw"}) {
    const census_graph g = Load(ExampleFile(file));
    census_table walked;
    invalid_instance invalid;
    ASSERT_TRUE(census_walk(g, walked, invalid));
    for (int threads : {1, 2, 3, 8})
      for (table_choice choice : kTableChoices)
        EXPECT_EQ(CountWith(g, nodes_in_name_order(g), threads, choice), walked)
            << file << " " << threads << " threads, " << choice.cache_nodes << " " << choice.cycle_batch;
  }
}

TEST(CensusThreads, SetByTheEnvironmentOrRefused) {
  ASSERT_EQ(unsetenv("MOTIFSCAN_THREADS"), 0);
  EXPECT_GE(census_threads(), 1);
  for (const char* good : {"1", "3", "256"}) {
    setenv("MOTIFSCAN_THREADS", good, 1);
    EXPECT_EQ(census_threads(), std::atoi(good));
  }
  for (const char* bad : {"", "0", "257", "-2", "+2", " 2", "2x", "two", "99999999999999999999"}) {
    setenv("MOTIFSCAN_THREADS", bad, 1);
    EXPECT_EXIT(census_threads(), testing::ExitedWithCode(1),
                "^ERROR: MOTIFSCAN_THREADS must be a whole number from 1 to 256\n$")
        << bad;
  }
  unsetenv("MOTIFSCAN_THREADS");
}

// A star whose centre sorts before its `leaves` leaves, built in memory: the
// counter needs the neighbour array and the name order, not the names.
census_table CountStar(int leaves) {
  census_graph g;
  g.n = leaves + 1;
  g.nbr_start.resize(g.n + 1);
  g.nbr_list.resize(2 * static_cast<size_t>(leaves));
  std::iota(g.nbr_list.begin(), g.nbr_list.begin() + leaves, 1);
  g.nbr_start[0] = 0;
  for (int v = 1; v <= g.n; ++v) g.nbr_start[v] = leaves + v - 1;
  std::vector<int> by_name(g.n);
  std::iota(by_name.begin(), by_name.end(), 0);
  return census_count(g, by_name);
}

TEST(CensusTally, WideCountsAreExactOrRefused) {
  EXPECT_TRUE(choose3(2'100'000) == census_tally{1'543'497'795'000'700'000});
  EXPECT_TRUE(choose2(3'000'000'000) == census_tally{4'499'999'998'500'000'000});
  // C(4,000,000, 3) = 10,666,658,666,668,000,000 exceeds 2^63 - 1.
  EXPECT_TRUE(choose3(4'000'000) == census_tally{1'066'665'866'666'800'000} * 10);
  EXPECT_EQ(table_entry(LLONG_MAX), LLONG_MAX);
  EXPECT_EQ(table_entry(0), 0);
  EXPECT_EXIT(table_entry(census_tally{LLONG_MAX} + 1), testing::ExitedWithCode(1),
              "^ERROR: Count beyond the 64-bit range\n$");
}

TEST(CensusTally, StarOfMillionsOfLeaves) {
  // The triple count's product overflows 64 bits; the count itself fits.
  const census_table table = CountStar(2'100'000);
  EXPECT_EQ(table[17 - 1], 1'543'497'795'000'700'000);
  EXPECT_EQ(table[3 - 1], 2'204'998'950'000);
  EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0LL), table[16] + table[2]);
}

}  // namespace
