#pragma once
// One leaderboard row's data: whose it is, the name and record shown, and the rank.

#include <cstdint>
#include <string>

namespace game {

struct RaitingData {
  // The rank a row made for the player shows; nothing works a real one out.
  static constexpr std::int64_t kUnrankedRank = 999;

  // A row the scene authors (with its own values).
  RaitingData() = default;
  // The player's own row: that name and score, rank 999.
  RaitingData(std::string name, int score) : ThisPlayer(true), Name(std::move(name)), Record(score), Rank(kUnrankedRank) {}

  bool ThisPlayer = false;
  std::string Name;
  std::int64_t Record = 0;
  std::int64_t Rank = 0;
};

}  // namespace game
