// Parts of a regular file for the fast record loop.
#include "edgelist/record_scan.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

off_t RegularFileSize(FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  // The fast loop reads from the start; a stream moved on is read as it is.
  if (ftello(file) != 0) return -1;
  return info.st_size;
}

off_t LineStartFrom(FILE* file, off_t offset, off_t size) {
  if (offset <= 0) return 0;
  // A line longer than this near the chunk's start leaves the rest of the
  // file to the chunk before: no file is searched through many times.
  constexpr off_t kSearched = 1 << 20;
  int fd = fileno(file);
  char bytes[4096];
  // A line starts after a line feed.
  for (off_t at = offset - 1; at < size && at < offset + kSearched;) {
    ssize_t got = pread(fd, bytes, sizeof bytes, at);
    if (got <= 0) return size;
    const void* feed = std::memchr(bytes, '\n', static_cast<std::size_t>(got));
    if (feed != nullptr) return at + (static_cast<const char*>(feed) - bytes) + 1;
    at += got;
  }
  return size;
}

FILE* OpenAgain(FILE* file, const char* path) {
  FILE* again = std::fopen(path, "r");
  if (again == nullptr) return nullptr;
  struct stat first, second;
  if (fstat(fileno(file), &first) != 0 || fstat(fileno(again), &second) != 0 ||
      first.st_dev != second.st_dev || first.st_ino != second.st_ino) {
    std::fclose(again);
    return nullptr;
  }
  return again;
}
