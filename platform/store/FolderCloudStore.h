#pragma once
// The desktop cloud store: the cloud side is the file "cloud.json" in a folder of its own, apart
// from the game's data folder, so that deleting the data folder (a reinstall) still finds the
// cloud copy. The file is replaced whole and durably at each successful synchronisation.

#include <string>

#include "platform/store/SimulatedCloudStore.h"

namespace platform {

class FolderCloudStore : public SimulatedCloudStore {
 public:
  static constexpr const char* kFileName = "cloud.json";

  // Creates the folder when missing and reads what the file holds. A file that cannot be read is
  // moved aside as "cloud.json.unreadable" and reported; the store then starts empty.
  FolderCloudStore(std::string folder, CloudSettings settings = {});

  const std::string& FilePath() const { return path_; }

 protected:
  Values LoadCloudSide() override;
  bool StoreCloudSide(const Values& values) override;

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace platform
