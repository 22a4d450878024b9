// Parts of a regular file for two threads; see file_parts.h.
#include "common/file_parts.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "common/output.h"

FileParts::FileParts(FILE* input, const char* path) : input_(input), path_(path), starts_{0} {
  const off_t size = RegularFileSize(input);
  if (size < 0) return;
  // A part ends at the first line start from about kPartSize bytes on.
  for (off_t from = kPartSize; from < size; from += kPartSize) {
    const off_t start = LineStartFrom(input, from, size);
    if (start >= size) break;
    starts_.push_back(static_cast<std::size_t>(start));
    from = start;
  }
  if (starts_.size() > 1) helper_ = OpenAgain(input, path);
}

FileParts::~FileParts() {
  if (helper_ != nullptr) std::fclose(helper_);
}

std::size_t FileParts::Seek(FILE* file, std::size_t part) const {
  if (fseeko(file, static_cast<off_t>(starts_[part]), SEEK_SET) != 0) FailRead(path_, errno);
  return part + 1 < starts_.size() ? starts_[part + 1] - starts_[part] : InputBuffer::kNoLimit;
}

off_t RegularFileSize(FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  // Parts are counted from the start; a stream moved on is read as it is.
  if (ftello(file) != 0) return -1;
  return info.st_size;
}

off_t LineStartFrom(FILE* file, off_t offset, off_t size) {
  if (offset <= 0) return 0;
  // A line longer than this near the part's start leaves the rest of the
  // file to the part before: no file is searched through many times.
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
