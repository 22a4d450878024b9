// The census name order and instance labels.
#include <gtest/gtest.h>

#include <random>

#include "census/order.h"
#include "tests/census/census_oracle.h"

namespace {

// Only the sign of a comparison is specified, so results are reduced to -1, 0 or 1.
int Sign(int x) { return (x > 0) - (x < 0); }

TEST(NameOrder, LeadingNumberThenBytes) {
  struct Case {
    const char* x;
    const char* y;
    int sign;
  };
  // On the numeric step a name with no leading number acts like 0, so abc falls after -1 and
  // before 1. Equal numbers fall back to bytes, so 007 precedes 7, +4 precedes 4 and 12 precedes
  // 12abc.
  const Case cases[] = {
      {"9", "10", -1},    {"007", "7", -1},  {"7", "007", 1},   {"abc", "1", -1}, {"-1", "abc", -1},
      {"abc", "abd", -1}, {"Abc", "abc", -1}, {"12abc", "12", 1}, {"+4", "4", -1}, {"x", "x", 0},
      {"a b ", "a b", 1}, {"99999999999", "2147483647", 1},  // clamped to the int range, then bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Sign(node_compare(c.x, c.y)), c.sign) << c.x << " vs " << c.y;
}

// Nodes in name order, equal names by index: names that agree in their first
// eight bytes or end within them, beside leading numbers.
TEST(NameOrder, NodesSortedByNameThenIndex) {
  census_graph g;
  // These names meet or end around the eighth byte and include an empty name, a 0xff byte and two
  // repeated names, whose ties must go by index.
  g.node_names = {"protein-kinase-10", "protein-kinase-1", "protein-kinase-2", "protein-", "protein",
                  "proteins",          "12abcdefghij",     "12abcdefghii",     "12",       "abcdefgh",
                  "abcdefg",           "abcdefghA",        "protein-kinase-1", "",         "abcdefgh\xff",
                  "3abcdefgh",         "-3abcdefgh",       "abcdefgh"};
  g.n = static_cast<int>(g.node_names.size());
  const std::vector<int> sorted = nodes_in_name_order(g);
  ASSERT_EQ(static_cast<int>(sorted.size()), g.n);
  // Checking each neighbouring pair is enough to cover the whole order.
  for (int pos = 1; pos < g.n; ++pos) {
    const int a = sorted[pos - 1], b = sorted[pos];
    const int c = node_compare(g.node_names[a].c_str(), g.node_names[b].c_str());
    EXPECT_TRUE(c < 0 || (c == 0 && a < b)) << g.node_names[a] << " before " << g.node_names[b];
  }
}

TEST(NameOrder, LabelsGiveRanksOrNull) {
  char label[12];
  // Each digit is the rank of the name in that position: 30 ranks 3, 10 ranks 1 and 20 ranks 2.
  get_order("30", "10", "20", label);
  EXPECT_STREQ(label, "312");
  get_order("5", "7", "6", "8", label);
  EXPECT_STREQ(label, "1324");
  // Any tied pair of names, wherever it sits, gives NULL instead of ranks.
  for (auto names : {std::array<const char*, 3>{"1", "1", "2"}, {"1", "2", "1"}, {"2", "1", "1"}}) {
    get_order(names[0], names[1], names[2], label);
    EXPECT_STREQ(label, "NULL");
  }
  get_order("a", "b", "c", "a", label);
  EXPECT_STREQ(label, "NULL");
  get_order("a", "b", "b", "c", label);
  EXPECT_STREQ(label, "NULL");
}

TEST(NameOrder, KeysAndNumericLabelsAgreeWithNames) {
  std::mt19937 rng(11);
  test_network net = random_network(rng, 40, 0.0);
  // The duplicate forces two equal keys, which must tie exactly as the equal names compare.
  net.names.push_back(net.names[3]);  // one repeated name
  census_graph g;
  g.n = static_cast<int>(net.names.size());
  g.node_names = net.names;
  std::vector<int> key = name_keys(g);
  for (int a = 0; a < g.n; ++a)
    for (int b = 0; b < g.n; ++b)
      ASSERT_EQ(Sign(key[a] - key[b]), Sign(node_compare(net.names[a].c_str(), net.names[b].c_str())));
  char label[12];
  for (int round = 0; round < 2000; ++round) {
    int w[4];
    // Names are drawn with repetition, so ties occur and order_label's 0 must line up with
    // get_order's NULL.
    for (int& x : w) x = static_cast<int>(rng() % g.n);
    const char* s[4];
    for (int i = 0; i < 4; ++i) s[i] = net.names[w[i]].c_str();
    get_order(s[0], s[1], s[2], s[3], label);
    int number = order_label(key[w[0]], key[w[1]], key[w[2]], key[w[3]]);
    EXPECT_EQ(number == 0 ? std::string("NULL") : std::to_string(number), label);
    get_order(s[0], s[1], s[2], label);
    number = order_label(key[w[0]], key[w[1]], key[w[2]]);
    EXPECT_EQ(number == 0 ? std::string("NULL") : std::to_string(number), label);
  }
}

}  // namespace
