// Replays saved fuzz inputs through a harness without libFuzzer, so a
// regular compiler and sanitizer build can run the seed corpus as a test:
// each argument is an input file or a directory of them.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

[[noreturn]] void Refuse(const std::string& path) {
  std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
  std::exit(1);
}

void Replay(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) Refuse(path);
  std::vector<char> bytes;
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.insert(bytes.end(), block, block + n);
  if (std::ferror(file)) Refuse(path);
  std::fclose(file);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!IsDirectory(argv[i])) {
      inputs.push_back(argv[i]);
      continue;
    }
    DIR* directory = opendir(argv[i]);
    if (directory == nullptr) Refuse(argv[i]);
    while (const dirent* entry = readdir(directory)) {
      const std::string path = std::string(argv[i]) + "/" + entry->d_name;
      if (entry->d_name[0] != '.' && !IsDirectory(path)) inputs.push_back(path);
    }
    closedir(directory);
  }
  // No inputs at all means the corpus was not found, not that it passed.
  if (inputs.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 1;
  }
  std::sort(inputs.begin(), inputs.end());
  for (const std::string& path : inputs) {
    std::fprintf(stderr, "replay: %s\n", path.c_str());
    Replay(path);
  }
  std::fprintf(stderr, "replay: %zu inputs, no finding\n", inputs.size());
  return 0;
}
