#pragma once
// Stand-in for the cloud key-value store, driven by CloudSettings. Values set locally are visible
// at once and reach the cloud side at the next successful synchronisation, which also brings in
// what the cloud side holds. The cloud side lives in memory here; FolderCloudStore keeps it in a
// folder.

#include <map>
#include <string>

#include "platform/KitTimer.h"
#include "platform/PlatformSettings.h"
#include "platform/store/CloudKeyValueStore.h"

namespace platform {

class SimulatedCloudStore : public CloudKeyValueStore {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  explicit SimulatedCloudStore(CloudSettings settings = {});

  void Synchronize(std::function<void(bool success)> onComplete) override;
  void Synchronize() override { Synchronize(nullptr); }
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;

  CloudSettings& Settings() { return settings_; }
  int SyncRequests() const { return syncRequests_; }
  int CompletedSyncs() const { return completedSyncs_; }
  // For tests: put a value straight on the cloud side and in the local view.
  void Seed(std::string_view key, std::string_view value);
  const Values& CloudSide() const { return cloud_; }

 protected:
  // Where the cloud side is kept; the base keeps it in memory.
  virtual Values LoadCloudSide() { return cloud_; }
  virtual bool StoreCloudSide(const Values& /*values*/) { return true; }
  void ReplaceCloudSide(Values values);

 private:
  void CompleteSync(bool success);

  CloudSettings settings_;
  Values cloud_;
  Values local_;
  Values unsynced_;
  int syncRequests_ = 0;
  int completedSyncs_ = 0;
  KitTimer timer_;
};

}  // namespace platform
