// The census's name order and instance labels.
#include "census/order.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The leading number of a name as atoi reads it; values beyond the int range
// are clamped to it.
int leading_number(const char* name) {
  long value = std::strtol(name, nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

}  // namespace

int node_compare(const char* x, const char* y) {
  int a = leading_number(x), b = leading_number(y);
  if (a < b) return -1;
  if (a > b) return 1;
  return std::strcmp(x, y);
}

namespace {

// Ranks of k items from pairwise comparisons, each pair compared once. Equal
// items add nothing, so the ranks sum to k(k+1)/2 only when all items differ.
template <int k, class Compare>
bool ranks_of(const Compare& compare, int* rank) {
  rank[0] = 0;
  rank[1] = 0;
  for (int j = 2; j < k; ++j) rank[j] = 1;
  int first = compare(0, 1);
  if (first < 0) {
    rank[0] = 1;
    rank[1] = 2;
  } else if (first > 0) {
    rank[0] = 2;
    rank[1] = 1;
  }
  for (int later = 2; later < k; ++later)
    for (int j = 0; j < later; ++j) {
      int c = compare(later, j);
      if (c < 0) ++rank[j];
      else if (c > 0) ++rank[later];
    }
  int sum = 0;
  for (int j = 0; j < k; ++j) sum += rank[j];
  return sum == k * (k + 1) / 2;
}

template <int k>
void write_label(const char* const* names, char* label) {
  int rank[k];
  auto compare = [&](int a, int b) { return node_compare(names[a], names[b]); };
  if (!ranks_of<k>(compare, rank)) {
    std::strcpy(label, "NULL");
    return;
  }
  for (int j = 0; j < k; ++j) label[j] = static_cast<char>('0' + rank[j]);
  label[k] = '\0';
}

template <int k>
int label_number(const int* keys) {
  int rank[k];
  auto compare = [&](int a, int b) { return (keys[a] > keys[b]) - (keys[a] < keys[b]); };
  if (!ranks_of<k>(compare, rank)) return 0;
  int label = 0;
  for (int j = 0; j < k; ++j) label = label * 10 + rank[j];
  return label;
}

}  // namespace

void get_order(const char* s1, const char* s2, const char* s3, char* label) {
  const char* names[] = {s1, s2, s3};
  write_label<3>(names, label);
}

void get_order(const char* s1, const char* s2, const char* s3, const char* s4, char* label) {
  const char* names[] = {s1, s2, s3, s4};
  write_label<4>(names, label);
}

std::vector<int> nodes_in_name_order(const census_graph& g) {
  // Sorting keys that hold the leading number and the first eight bytes of
  // the name (zero past its end, so that they compare as the bytes do) keep
  // the sort within one array; the rest of a name is read only when the
  // first eight bytes tie, and then both names are longer than eight.
  struct name_key {
    int value;
    int node;
    std::uint64_t head;
  };
  std::vector<name_key> keys(g.n);
  for (int i = 0; i < g.n; ++i) {
    const char* name = g.node_names[i].c_str();
    std::uint64_t head = 0;
    for (int k = 0; k < 8; ++k) {
      head = head << 8 | static_cast<unsigned char>(*name);
      name += *name != '\0';
    }
    keys[i] = {leading_number(g.node_names[i].c_str()), i, head};
  }
  std::sort(keys.begin(), keys.end(), [&](const name_key& a, const name_key& b) {
    if (a.value != b.value) return a.value < b.value;
    if (a.head != b.head) return a.head < b.head;
    if ((a.head & 0xff) != 0) {
      const int c = std::strcmp(g.node_names[a.node].c_str() + 8, g.node_names[b.node].c_str() + 8);
      if (c != 0) return c < 0;
    }
    return a.node < b.node;
  });
  std::vector<int> sorted(g.n);
  for (int i = 0; i < g.n; ++i) sorted[i] = keys[i].node;
  return sorted;
}

static bool same_name(const census_graph& g, int a, int b) {
  return std::strcmp(g.node_names[a].c_str(), g.node_names[b].c_str()) == 0;
}

bool names_repeat(const census_graph& g, const std::vector<int>& sorted) {
  for (size_t pos = 1; pos < sorted.size(); ++pos)
    if (same_name(g, sorted[pos], sorted[pos - 1])) return true;
  return false;
}

std::vector<int> name_keys(const census_graph& g) { return name_keys(g, nodes_in_name_order(g)); }

std::vector<int> name_keys(const census_graph& g, const std::vector<int>& sorted) {
  std::vector<int> key(g.n);
  for (int pos = 0; pos < g.n; ++pos) {
    int node = sorted[pos];
    key[node] = pos > 0 && same_name(g, node, sorted[pos - 1]) ? key[sorted[pos - 1]] : pos;
  }
  return key;
}

int order_label(int k1, int k2, int k3) {
  const int keys[] = {k1, k2, k3};
  return label_number<3>(keys);
}

int order_label(int k1, int k2, int k3, int k4) {
  const int keys[] = {k1, k2, k3, k4};
  return label_number<4>(keys);
}
