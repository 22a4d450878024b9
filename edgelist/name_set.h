// The set of listed node names that subnet-cut selects edges by: names of
// any length and any bytes, compared byte for byte and case-sensitively, in
// one flat table so that a look-up is a hash of the name and, nearly always,
// one probe and one comparison. A name of up to kInline bytes, as node names
// usually are, is held in its slot, so that the comparison reads no memory
// of its own.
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

  // Whether `name` was added. A name of fewer than 8 bytes is read as 8
  // (a word of the input reader has that much after it).
  bool Contains(std::string_view name) const {
    const uint64_t hash = Hash(name.data(), name.size());
    return Seen(hash) && Find(name, hash);
  }

  // Whether `first` and `second` were both added, read as Contains reads
  // them. The bits of both names are looked at before either slot, so that
  // a pair with a name not added takes one branch, not two that depend on
  // each other, which a processor mispredicts about as often as not.
  bool ContainsBoth(std::string_view first, std::string_view second) const {
    const uint64_t hashes[2] = {Hash(first.data(), first.size()),
                                Hash(second.data(), second.size())};
    if ((Seen(hashes[0]) & Seen(hashes[1])) == 0) return false;
    return Find(first, hashes[0]) && Find(second, hashes[1]);
  }

  bool empty() const { return count_ == 0; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;

  // The longest name held in its slot.
  static constexpr std::size_t kInline = 24;

  struct alignas(32) Slot {
    uint32_t tag = 0;        // high half of the name's hash
    uint32_t size = kEmpty;  // of the name, kEmpty for a free slot
    // The name, zero-padded, when it has at most kInline bytes; else the
    // offset of the name in names_.
    char bytes[kInline] = {};

    const char* Name(const std::vector<char>& names) const {
      if (size <= kInline) return bytes;
      std::size_t offset;
      __builtin_memcpy(&offset, bytes, sizeof offset);
      return names.data() + offset;
    }
  };

  static uint64_t Load(const char* at) {
    uint64_t word;
    __builtin_memcpy(&word, at, 8);
    return word;
  }

  // A name of fewer than 8 bytes as one word: the bytes after it cut off.
  static uint64_t Short(const char* name, std::size_t size) {
    return Load(name) & ((uint64_t{1} << (8 * size)) - 1);
  }

  static uint64_t Mix(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 32);
  }

  // The name's bytes 8 at a time, the last 8 overlapping the ones before
  // when the size is no multiple of 8.
  static uint64_t Hash(const char* name, std::size_t size) {
    uint64_t hash = size * 0x9E3779B97F4A7C15ULL;
    if (size < 8) return Mix(hash, Short(name, size)) * 0xC4CEB9FE1A85EC53ULL;
    std::size_t i = 0;
    for (; i + 8 < size; i += 8) hash = Mix(hash, Load(name + i));
    return Mix(hash, Load(name + size - 8)) * 0xC4CEB9FE1A85EC53ULL;
  }

  static bool Same(const char* a, const char* b, std::size_t size) {
    if (size < 8) return Short(a, size) == Short(b, size);
    for (std::size_t i = 0; i + 8 < size; i += 8)
      if (Load(a + i) != Load(b + i)) return false;
    return Load(a + size - 8) == Load(b + size - 8);
  }

  // Most names that are not added are told by one bit, in a table small
  // enough to stay in the nearest cache.
  bool Seen(uint64_t hash) const {
    const std::size_t bit = (hash >> 40) & seenMask_;
    return (seen_[bit >> 6] >> (bit & 63) & 1) != 0;
  }

  // Whether `name`, of hash `hash`, is in the table.
  bool Find(std::string_view name, uint64_t hash) const {
    for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
      const Slot& at = slots_[slot];
      if (at.size == kEmpty) return false;
      if (at.tag == static_cast<uint32_t>(hash >> 32) && at.size == name.size() &&
          Same(at.Name(names_), name.data(), name.size()))
        return true;
    }
  }

  void Grow();
  void MarkSeen(uint64_t hash) {
    std::size_t bit = (hash >> 40) & seenMask_;
    seen_[bit >> 6] |= uint64_t{1} << (bit & 63);
  }

  std::vector<Slot> slots_;
  std::size_t mask_;
  std::size_t count_ = 0;
  // The names longer than kInline one after another, 8 spare bytes at the end.
  std::vector<char> names_;
  // Eight bits for each slot, set for the hashes of the names added.
  std::vector<uint64_t> seen_;
  std::size_t seenMask_;
};
