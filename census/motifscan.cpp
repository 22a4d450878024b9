#include <cstdio>
int main(int argc, char** argv) {
  if (argc != 3) { std::fprintf(stderr, "Usage: %s <input graph> <output name>\n", argv[0]); return 1; }
  return 0;
}
