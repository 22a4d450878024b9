// Block reading of streamed text, cut at line or word ends.
#include "common/text_blocks.h"

#include <cerrno>
#include <cstring>

#include "common/input_buffer.h"
#include "common/output.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 18;

// A block of `capacity` bytes and the readable bytes after it, zeroed.
std::unique_ptr<char[]> NewBlock(std::size_t capacity) {
  std::unique_ptr<char[]> block(new char[capacity + TextBlocks::kReadable]);
  std::memset(block.get() + capacity, 0, TextBlocks::kReadable);
  return block;
}

}  // namespace

TextBlocks::TextBlocks(FILE* file, const char* path)
    : file_(file), path_(path), data_(NewBlock(kBlockSize)), capacity_(kBlockSize) {}

bool TextBlocks::Fill() {
  std::size_t kept = end_ - pos_;
  if (pos_ > 0) std::memmove(data_.get(), data_.get() + pos_, kept);
  pos_ = 0;
  end_ = kept;
  // A line or word longer than half the block grows it.
  if (capacity_ - end_ < capacity_ / 2) {
    std::unique_ptr<char[]> data = NewBlock(capacity_ * 2);
    std::memcpy(data.get(), data_.get(), end_);
    data_ = std::move(data);
    capacity_ *= 2;
  }
  errno = 0;
  std::size_t wanted = capacity_ - end_;
  std::size_t got = std::fread(data_.get() + end_, 1, wanted, file_);
  end_ += got;
  if (got < wanted) {
    // An unreadable input must not pass for a short one.
    if (std::ferror(file_)) FailRead(path_, errno);
    atEnd_ = true;
  }
  return got > 0;
}

void TextBlocks::HandOut(std::string_view& text, std::size_t cut) {
  text = std::string_view(data_.get() + pos_, cut - pos_);
  pos_ = cut;
}

bool TextBlocks::NextLines(std::string_view& text, std::size_t limit) {
  for (;;) {
    if (pos_ < end_) {
      const char* data = data_.get();
      const void* feed = memrchr(data + pos_, '\n', end_ - pos_);
      if (feed != nullptr) {
        HandOut(text, static_cast<const char*>(feed) - data + 1);
        return true;
      }
      if (atEnd_ || end_ - pos_ > limit) {
        HandOut(text, end_);
        return true;
      }
    } else if (atEnd_) {
      return false;
    }
    Fill();
  }
}

bool TextBlocks::NextWords(std::string_view& text) {
  for (;;) {
    if (pos_ < end_) {
      const char* data = data_.get();
      std::size_t cut = end_;
      while (cut > pos_ && !IsSpace(static_cast<unsigned char>(data[cut - 1]))) --cut;
      if (cut > pos_ || atEnd_) {
        HandOut(text, cut > pos_ ? cut : end_);
        return true;
      }
    } else if (atEnd_) {
      return false;
    }
    Fill();
  }
}
