/*
 * Find, Set and Erase follow the same path: start at the hash masked to the table size and step
 * forward, wrapping at the end, until the key or an empty slot turns up. This needs a slot count
 * that is a power of two, which starting at 64 and doubling keeps true, and at least one empty
 * slot, which the load limit in Set leaves. A pointer from Find aims into the slot array, so a
 * later Set or Erase may make it stale.
 */
#pragma once
// Open-addressing hash map for the contact bookkeeping: no allocation per insert,
// linear probing, deletion by backward shift. Keys must not equal Key{}.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng::detail {

template <class Key, class Value, class Hash = std::hash<Key>>
class FlatMap {
 public:
  FlatMap() { slots_.resize(64); }

  Value* Find(const Key& k) {
    size_t mask = slots_.size() - 1;
    for (size_t i = Hash{}(k)&mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.key == Key{}) return nullptr;
      if (s.key == k) return &s.value;
    }
  }

  /// Inserts or overwrites.
  void Set(const Key& k, const Value& v) {
    // Grows past three quarters full: 64 slots take 48 entries, and the 49th (49 * 4 = 196 > 192)
    // doubles the table first. The test runs before the key is looked up, so an overwrite can grow
    // the table too.
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = Hash{}(k)&mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.key == Key{}) {
        s.key = k;
        s.value = v;
        ++size_;
        return;
      }
      if (s.key == k) {
        s.value = v;
        return;
      }
    }
  }

  bool Erase(const Key& k) {
    size_t mask = slots_.size() - 1;
    size_t i = Hash{}(k)&mask;
    for (;; i = (i + 1) & mask) {
      if (slots_[i].key == Key{}) return false;
      if (slots_[i].key == k) break;
    }
    // Shift later members of the probe run back into the hole.
    size_t hole = i;
    for (size_t j = (hole + 1) & mask; !(slots_[j].key == Key{}); j = (j + 1) & mask) {
      size_t home = Hash{}(slots_[j].key) & mask;
      // An entry may stay only if its home slot lies after the hole, up to where it sits now;
      // otherwise a probe from its home would stop at the hole and miss it. The second form
      // handles wrapping: hole 62, j 1, home 63 stays, while home 62 moves.
      bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
      if (!between) {
        slots_[hole] = slots_[j];
        hole = j;
      }
    }
    slots_[hole] = Slot{};
    --size_;
    return true;
  }

  size_t size() const { return size_; }
  void Clear() {
    for (auto& s : slots_) s = Slot{};
    size_ = 0;
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
  };
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    // Set counts each entry again as it is put back.
    size_ = 0;
    for (auto& s : old)
      if (!(s.key == Key{})) Set(s.key, s.value);
  }
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

/// Mixes pointer bits (allocators hand out aligned, clustered addresses).
struct PointerHash {
  size_t operator()(const void* p) const {
    std::uint64_t x = reinterpret_cast<std::uintptr_t>(p);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return size_t(x);
  }
};

struct PointerPair {
  const void* a = nullptr;
  const void* b = nullptr;
  bool operator==(const PointerPair& o) const { return a == o.a && b == o.b; }
};

struct PointerPairHash {
  size_t operator()(const PointerPair& p) const {
    // The multiplier makes order count; a plain XOR would give (a, b) and (b, a) one hash, and 0
    // whenever both are equal.
    return PointerHash{}(p.a) ^ (PointerHash{}(p.b) * 0x9E3779B97F4A7C15ull);
  }
};

}  // namespace eng::detail
