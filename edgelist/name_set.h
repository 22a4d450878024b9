// The set of listed node names that subnet-cut selects edges by: names of
// any length and any bytes, compared byte for byte and case-sensitively, in
// one flat table so that a look-up is a hash of the name and, nearly always,
// one probe and one comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class NameSet {
 public:
  NameSet();

  // Adds `name`; a name added twice is kept once.
  void Insert(std::string_view name);

  // Whether `name` was added. Bytes after the name may be read, up to the
  // next multiple of 8 past its start (a word of the input reader has that
  // much after it).
  bool Contains(std::string_view name) const {
    uint64_t hash = Hash(name.data(), name.size());
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      const Slot& at = slots_[slot];
      if (at.size == kEmpty) return false;
      if (at.tag == static_cast<uint32_t>(hash >> 32) && at.size == name.size() &&
          Same(names_.data() + at.offset, name.data(), name.size()))
        return true;
    }
  }

  bool empty() const { return count_ == 0; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;

  struct Slot {
    uint32_t tag = 0;        // high half of the name's hash
    uint32_t size = kEmpty;  // of the name, kEmpty for a free slot
    std::size_t offset = 0;  // of the name in names_
  };

  // The name's bytes 8 at a time; the last word is cut to the name.
  static uint64_t Word(const char* at, std::size_t left) {
    uint64_t word = 0;
    __builtin_memcpy(&word, at, 8);
    return left >= 8 ? word : word & ((uint64_t{1} << (8 * left)) - 1);
  }

  static uint64_t Hash(const char* name, std::size_t size) {
    uint64_t hash = size * 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i < size; i += 8) {
      hash = (hash ^ Word(name + i, size - i)) * 0xFF51AFD7ED558CCDULL;
      hash ^= hash >> 32;
    }
    return hash * 0xC4CEB9FE1A85EC53ULL;
  }

  static bool Same(const char* a, const char* b, std::size_t size) {
    for (std::size_t i = 0; i < size; i += 8)
      if (Word(a + i, size - i) != Word(b + i, size - i)) return false;
    return true;
  }

  void Grow();

  std::vector<Slot> slots_;
  std::size_t mask_;
  std::size_t count_ = 0;
  std::vector<char> names_;  // the names one after another, 8 spare bytes at the end
};
