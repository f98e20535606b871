#pragma once
// Level number -> counters, in insertion order. The next-level choice walks it in this order, and
// saving and loading keep it, so it must never be sorted.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/save/LevelDataStruct.h"

namespace game {

class LevelStatusMap {
 public:
  using Entry = std::pair<int, LevelDataStruct>;
  using const_iterator = std::vector<Entry>::const_iterator;

  bool Contains(int level) const { return index_.find(level) != index_.end(); }
  std::optional<LevelDataStruct> TryGet(int level) const {
    auto it = index_.find(level);
    if (it == index_.end()) return std::nullopt;
    return entries_[it->second].second;
  }
  // Replaces the counters of a level, or appends the level when it is new.
  void Set(int level, LevelDataStruct value) {
    auto [it, inserted] = index_.try_emplace(level, entries_.size());
    if (inserted) entries_.emplace_back(level, value);
    else entries_[it->second].second = value;
  }
  // Appends a new level; false (and nothing changes) when the level is already there.
  bool Add(int level, LevelDataStruct value = {}) {
    if (Contains(level)) return false;
    Set(level, value);
    return true;
  }

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const Entry& At(std::size_t position) const { return entries_[position]; }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  void Reserve(std::size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
  }

  friend bool operator==(const LevelStatusMap& a, const LevelStatusMap& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<int, std::size_t> index_;
};

}  // namespace game
