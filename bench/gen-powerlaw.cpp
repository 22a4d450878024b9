// gen-powerlaw: writes a deterministic power-law (Chung-Lu style) network as
// a LEDA graph file, for the benchmarks.
//
//   gen-powerlaw NODES AVG_DEGREE EXPONENT SEED OUT.gw
//
// Node i (from 0) gets the weight (i + 1)^(-1 / (EXPONENT - 1)); both ends of
// an edge are drawn with probability proportional to weight until
// NODES * AVG_DEGREE / 2 distinct edges without self-loops exist. Names are
// P00000.. in shuffled order and the edge lines are shuffled too, so the file
// order carries no hint of the degrees.
//
// The random source is the Mersenne Twister with the seeding, the 53-bit
// floats and the bounded integers that Python's `random` module uses, so a
// file is the same on every platform and equals the one the Python
// generator of the same name writes for the same arguments.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

class mersenne_twister {
 public:
  explicit mersenne_twister(uint32_t seed) { seed_by_array(seed); }

  uint32_t next() {
    if (index_ >= kN) twist();
    uint32_t y = state_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

  // A float in [0, 1) with 53 random bits.
  double uniform() {
    const uint32_t a = next() >> 5, b = next() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
  }

  // An integer in [0, n), n < 2^32, by rejection on the bit length of n.
  uint32_t below(uint32_t n) {
    int bits = 0;
    while (bits < 32 && (uint64_t{1} << bits) <= n) ++bits;
    uint32_t r = next() >> (32 - bits);
    while (r >= n) r = next() >> (32 - bits);
    return r;
  }

  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i-- > 1;) std::swap(items[i], items[below(static_cast<uint32_t>(i + 1))]);
  }

 private:
  static constexpr int kN = 624, kM = 397;

  void seed_plain(uint32_t s) {
    state_[0] = s;
    for (int i = 1; i < kN; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    index_ = kN;
  }

  // The seeding of a whole key, here a key of one word.
  void seed_by_array(uint32_t key) {
    seed_plain(19650218u);
    int i = 1;
    for (int k = kN; k > 0; --k) {
      state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1664525u)) + key;
      if (++i >= kN) {
        state_[0] = state_[kN - 1];
        i = 1;
      }
    }
    for (int k = kN - 1; k > 0; --k) {
      state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1566083941u)) - i;
      if (++i >= kN) {
        state_[0] = state_[kN - 1];
        i = 1;
      }
    }
    state_[0] = 0x80000000u;
  }

  void twist() {
    for (int i = 0; i < kN; ++i) {
      const uint32_t y = (state_[i] & 0x80000000u) | (state_[(i + 1) % kN] & 0x7fffffffu);
      state_[i] = state_[(i + kM) % kN] ^ (y >> 1) ^ ((y & 1) ? 0x9908b0dfu : 0u);
    }
    index_ = 0;
  }

  uint32_t state_[kN];
  int index_ = kN;
};

[[noreturn]] void usage() {
  std::fprintf(stderr, "Usage: gen-powerlaw NODES AVG_DEGREE EXPONENT SEED OUT.gw\n");
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) usage();
  char* end;
  const long n = std::strtol(argv[1], &end, 10);
  if (*end || n < 2 || n > 100000000) usage();
  const double average = std::strtod(argv[2], &end);
  if (*end || !(average > 0)) usage();
  const double exponent = std::strtod(argv[3], &end);
  if (*end || !(exponent > 1)) usage();
  const unsigned long seed = std::strtoul(argv[4], &end, 10);
  if (*end || seed > UINT32_MAX) usage();
  const uint64_t edge_goal = static_cast<uint64_t>(average * n / 2);
  if (edge_goal > static_cast<uint64_t>(n) * (n - 1) / 2 || edge_goal >= UINT32_MAX) usage();

  mersenne_twister random(static_cast<uint32_t>(seed));
  std::vector<double> cumulative(n);
  double sum = 0;
  for (long i = 0; i < n; ++i) sum += std::pow(static_cast<double>(i + 1), -1.0 / (exponent - 1));
  const double scale = average * n / sum;
  double running = 0;
  for (long i = 0; i < n; ++i) {
    running += std::pow(static_cast<double>(i + 1), -1.0 / (exponent - 1)) * scale;
    cumulative[i] = running;
  }
  const double total = cumulative.back();
  const auto draw = [&] {
    return std::lower_bound(cumulative.begin(), cumulative.end(), random.uniform() * total) - cumulative.begin();
  };

  std::unordered_set<uint64_t> seen;
  seen.reserve(edge_goal * 2);
  std::vector<uint64_t> edges;
  edges.reserve(edge_goal);
  while (edges.size() < edge_goal) {
    const uint64_t a = draw(), b = draw();
    if (a == b) continue;
    const uint64_t key = std::min(a, b) << 32 | std::max(a, b);
    if (seen.insert(key).second) edges.push_back(key);
  }
  seen = {};

  std::vector<uint32_t> names(n);
  for (long i = 0; i < n; ++i) names[i] = static_cast<uint32_t>(i);
  random.shuffle(names);
  std::sort(edges.begin(), edges.end());
  random.shuffle(edges);

  FILE* out = std::fopen(argv[5], "w");
  if (out == nullptr) {
    std::perror(argv[5]);
    return 1;
  }
  std::fprintf(out, "LEDA.GRAPH\nstring\nshort\n-2\n%ld\n", n);
  for (long i = 0; i < n; ++i) std::fprintf(out, "|{P%05u}|\n", names[i]);
  std::fprintf(out, "%zu\n", edges.size());
  for (uint64_t e : edges)
    std::fprintf(out, "%llu %llu 0 |{}|\n", static_cast<unsigned long long>((e >> 32) + 1),
                 static_cast<unsigned long long>((e & 0xffffffffu) + 1));
  if (std::fclose(out) != 0) {
    std::perror(argv[5]);
    return 1;
  }
  return 0;
}
