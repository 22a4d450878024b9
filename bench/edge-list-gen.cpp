// Writes a synthetic interaction edge list in the layout of STRING exports:
// a header line, then "protein1 protein2 score" per line, the proteins named
// like STRING's human identifiers. Deterministic for a given seed. Ends are
// drawn with a skew toward low numbers, so that some proteins are hubs, and
// some pairs repeat (in either orientation) as they do in real exports.
//
// usage: edge-list-gen LINES NODES SEED > file
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LINES NODES SEED\n", argv[0]);
    return 1;
  }
  const long long lines = std::atoll(argv[1]);
  const long long nodes = std::atoll(argv[2]);
  std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
  auto node = [&] {
    // The square of a uniform draw favours low node numbers.
    const double u = static_cast<double>(random() >> 11) / 9007199254740992.0;
    return static_cast<long long>(u * u * static_cast<double>(nodes));
  };
  std::vector<char> block(1 << 20);
  std::size_t used = 0;
  auto flush = [&] {
    std::fwrite(block.data(), 1, used, stdout);
    used = 0;
  };
  std::printf("protein1 protein2 combined_score\n");
  for (long long i = 0; i < lines; ++i) {
    if (block.size() - used < 128) flush();
    used += static_cast<std::size_t>(std::snprintf(
        block.data() + used, 128, "9606.ENSP%011lld 9606.ENSP%011lld %d\n", 400000 + node(),
        400000 + node(), 150 + static_cast<int>(random() % 850)));
  }
  flush();
  return std::fflush(stdout) == 0 ? 0 : 1;
}
