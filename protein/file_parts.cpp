// Parts of a regular file for two threads; see file_parts.h.
#include "protein/file_parts.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "common/output.h"

FileParts::FileParts(FILE* input, const char* path) : input_(input), path_(path), starts_{0} {
  struct stat status;
  const int fd = fileno(input);
  // Without a regular file's size (a pipe, or fstat failing), starts_ keeps only offset 0 and the
  // input is read as one part.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return;
  const std::size_t size = static_cast<std::size_t>(status.st_size);
  // A part ends after the first line feed from about kPartSize bytes on;
  // where none comes soon after, the part goes on.
  std::vector<char> window(1 << 16);
  for (std::size_t from = kPartSize; from < size; from += kPartSize) {
    // Reading from one byte before `from` means a line feed at `from - 1` starts the next part
    // exactly at `from`; pread leaves the stream's position alone.
    const ssize_t got = pread(fd, window.data(), window.size(), static_cast<off_t>(from - 1));
    if (got <= 0) break;
    const void* feed = std::memchr(window.data(), '\n', static_cast<std::size_t>(got));
    if (feed == nullptr) continue;
    const std::size_t start = from + (static_cast<const char*>(feed) - window.data());
    if (start >= size) break;
    starts_.push_back(start);
    // The next search begins kPartSize bytes after this start, so part starts are at least that
    // far apart.
    from = start;
  }
  // A second stream, for reading another part, is opened only when there is more than one part.
  if (starts_.size() > 1) helper_ = std::fopen(path, "r");
}

FileParts::~FileParts() {
  if (helper_ != nullptr) std::fclose(helper_);
}

std::size_t FileParts::Seek(FILE* file, std::size_t part) const {
  if (fseeko(file, static_cast<off_t>(starts_[part]), SEEK_SET) != 0) FailRead(path_, errno);
  // The byte count of this part, or no limit for the last part, which runs to the end of the
  // input.
  return part + 1 < starts_.size() ? starts_[part + 1] - starts_[part] : InputBuffer::kNoLimit;
}

void KeptText::Grow(std::size_t bytes) {
  // Doubles from the current capacity (or the initial one when nothing is held) until `bytes` more
  // fit; only the used bytes are copied over.
  std::size_t capacity = capacity_ > 0 ? capacity_ * 2 : initial_;
  while (capacity - size_ < bytes) capacity *= 2;
  std::unique_ptr<char[]> data(new char[capacity]);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}
