#pragma once

#include <optional>
#include <string_view>

#include "game/save/SaveData.h"

namespace game {

enum class CloudResult : int {
  NotAuthored = 0,  // the synchronisation failed
  Succeeded = 1,    // a cloud copy was read
  NoData = 2,       // the store holds no text under the key
};

constexpr std::string_view CloudResultName(CloudResult result) {
  switch (result) {
    case CloudResult::NotAuthored: return "NotAuthored";
    case CloudResult::Succeeded: return "Succeeded";
    case CloudResult::NoData: return "NoData";
  }
  return "Unknown";
}

struct CloudDataResult {
  CloudResult Type = CloudResult::NoData;
  std::optional<SaveData> Data;  // set only for Succeeded
};

}  // namespace game
