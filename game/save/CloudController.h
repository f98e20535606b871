#pragma once
// Wraps the cloud key-value store of the store-services kit: one fetch of the cloud copy and one
// upload of the record.

#include <functional>

#include "engine/scene/Component.h"
#include "game/save/CloudDataResult.h"

namespace game {

class CloudController : public engine::Component {
 public:
  static constexpr const char* FileName = "CrashData";  // the cloud key of the record
  static constexpr int kAnswerDelayMs = 500;

  using Callback = std::function<void(const CloudDataResult&)>;

  // Synchronises and answers once: NoData at once when the store holds nothing under the key,
  // Succeeded or NotAuthored 500 ms after the synchronisation; never when the stored text cannot be
  // read (logged) or the synchronisation never completes.
  void GetCloudData(Callback call);
  // Stores the record's text under the key and synchronises, only while signed in.
  void SetCloudData(const SaveData& data);
};

}  // namespace game
