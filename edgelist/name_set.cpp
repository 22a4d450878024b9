// The flat hash set of listed names.
#include "edgelist/name_set.h"

#include <cstring>

NameSet::NameSet() : slots_(1024), mask_(1023), names_(8), seen_(1024 * 4 / 64), seenMask_(1024 * 4 - 1) {}

void NameSet::Insert(std::string_view name) {
  if (Contains(name)) return;
  // At most half the slots in use keeps the runs of probes short.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  uint64_t hash = Hash(name.data(), name.size());
  std::size_t slot = hash & mask_;
  while (slots_[slot].size != kEmpty) slot = (slot + 1) & mask_;
  std::size_t offset = names_.size() - 8;
  names_.insert(names_.end() - 8, name.begin(), name.end());
  slots_[slot] = {static_cast<uint32_t>(hash >> 32), static_cast<uint32_t>(name.size()), offset};
  MarkSeen(hash);
  ++count_;
}

void NameSet::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.size() * 2, Slot());
  mask_ = slots_.size() - 1;
  seen_.assign(slots_.size() * 4 / 64, 0);
  seenMask_ = slots_.size() * 4 - 1;
  for (const Slot& at : old) {
    if (at.size == kEmpty) continue;
    uint64_t hash = Hash(names_.data() + at.offset, at.size);
    std::size_t slot = hash & mask_;
    while (slots_[slot].size != kEmpty) slot = (slot + 1) & mask_;
    slots_[slot] = at;
    MarkSeen(hash);
  }
}
