// The census name order and instance labels.
#include <gtest/gtest.h>

#include <random>

#include "census/order.h"
#include "tests/census/census_oracle.h"

namespace {

int Sign(int x) { return (x > 0) - (x < 0); }

TEST(NameOrder, LeadingNumberThenBytes) {
  struct Case {
    const char* x;
    const char* y;
    int sign;
  };
  const Case cases[] = {
      {"9", "10", -1},    {"007", "7", -1},  {"7", "007", 1},   {"abc", "1", -1}, {"-1", "abc", -1},
      {"abc", "abd", -1}, {"Abc", "abc", -1}, {"12abc", "12", 1}, {"+4", "4", -1}, {"x", "x", 0},
      {"a b ", "a b", 1}, {"99999999999", "2147483647", 1},  // clamped to the int range, then bytes
  };
  for (const Case& c : cases) EXPECT_EQ(Sign(node_compare(c.x, c.y)), c.sign) << c.x << " vs " << c.y;
}

TEST(NameOrder, LabelsGiveRanksOrNull) {
  char label[12];
  get_order("30", "10", "20", label);
  EXPECT_STREQ(label, "312");
  get_order("5", "7", "6", "8", label);
  EXPECT_STREQ(label, "1324");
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
