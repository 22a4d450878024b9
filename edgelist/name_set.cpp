// The flat hash set of listed names.
#include "edgelist/name_set.h"

#include <cstring>

NameSet::NameSet() : slots_(1024), mask_(1023), names_(8), seen_(1024 * 8 / 64), seenMask_(1024 * 8 - 1) {}

void NameSet::Insert(std::string_view name) {
  if (Contains(name)) return;
  // At most three slots in four in use keeps the runs of probes short, and
  // the table small enough to stay in a near cache.
  if (4 * (count_ + 1) > 3 * slots_.size()) Grow();
  uint64_t hash = Hash(name.data(), name.size());
  std::size_t slot = hash & mask_;
  while (slots_[slot].size != kEmpty) slot = (slot + 1) & mask_;
  Slot& at = slots_[slot];
  at.tag = static_cast<uint32_t>(hash >> 32);
  at.size = static_cast<uint32_t>(name.size());
  if (name.size() <= kInline) {
    std::memcpy(at.bytes, name.data(), name.size());
  } else {
    std::size_t offset = names_.size() - 8;
    names_.insert(names_.end() - 8, name.begin(), name.end());
    std::memcpy(at.bytes, &offset, sizeof offset);
  }
  MarkSeen(hash);
  ++count_;
}

void NameSet::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.size() * 2, Slot());
  mask_ = slots_.size() - 1;
  seen_.assign(slots_.size() * 8 / 64, 0);
  seenMask_ = slots_.size() * 8 - 1;
  for (const Slot& at : old) {
    if (at.size == kEmpty) continue;
    uint64_t hash = Hash(at.Name(names_), at.size);
    std::size_t slot = hash & mask_;
    while (slots_[slot].size != kEmpty) slot = (slot + 1) & mask_;
    slots_[slot] = at;
    MarkSeen(hash);
  }
}
