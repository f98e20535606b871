/*
 * Moves the saved record between the game and the cloud key-value store as text. A fetch
 * synchronises first and reads afterwards, while an upload sets the text and then synchronises.
 * The platform kits are looked up at each use, so their absence is handled on every path.
 */
#include "game/save/CloudController.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Task.h"
#include "game/save/SaveDataText.h"
#include "platform/PlatformKits.h"
#include "platform/store/CloudKeyValueStore.h"
#include "platform/store/StoreServices.h"

namespace game {
namespace {

// Both parameters are taken by value because the coroutine outlives its caller: they must stay
// valid in its frame across the delay.
engine::Task<> AnswerLater(CloudController::Callback call, CloudDataResult result) {
  co_await engine::Delay(CloudController::kAnswerDelayMs);
  call(result);
}

}  // namespace

void CloudController::GetCloudData(Callback call) {
  platform::CloudKeyValueStore* cloud = platform::PlatformKits::Cloud();
  if (cloud == nullptr) {
    // No cloud store at all reads like a synchronisation that failed.
    engine::Log::Error("CloudController: no cloud store is installed");
    AnswerLater(std::move(call), CloudDataResult{CloudResult::NotAuthored, std::nullopt}).Forget();
    return;
  }
  // The lambda captures the callback but not this, so the answer does not depend on the component
  // still existing.
  cloud->Synchronize([call = std::move(call)](bool success) {
    if (!success) {
      AnswerLater(call, CloudDataResult{CloudResult::NotAuthored, std::nullopt}).Forget();
      return;
    }
    // The store is looked up again because the completion may run later; if it is gone by then,
    // the caller gets NoData.
    platform::CloudKeyValueStore* store = platform::PlatformKits::Cloud();
    const std::optional<std::string> text = store != nullptr ? store->GetString(FileName) : std::nullopt;
    if (!text || text->empty()) {
      call(CloudDataResult{CloudResult::NoData, std::nullopt});
      return;
    }
    auto read = SaveDataText::Read(*text, engine::Engine::Current().Clock());
    if (!read.data) {
      // The callback is dropped here. At start-up SaveController's deadline takes over; during a
      // save the upload does not happen and the cloud text stays as it is.
      engine::Log::Error(engine::StrCat("CloudController: the cloud copy under \"", FileName, "\" ", read.error,
                                        "; no answer"));
      return;
    }
    AnswerLater(call, CloudDataResult{CloudResult::Succeeded, std::move(read.data)}).Forget();
  });
}

void CloudController::SetCloudData(const SaveData& data) {
  platform::StoreServices* store = platform::PlatformKits::Store();
  platform::CloudKeyValueStore* cloud = platform::PlatformKits::Cloud();
  if (store == nullptr || cloud == nullptr || !store->IsSignedIn()) return;
  const std::string text = SaveDataText::Write(data);
  // An empty reason means the text can be read back. The test comes before SetString, so a refused
  // text never replaces the stored one.
  if (std::string why = SaveDataText::WhyUnreadable(data, text); !why.empty()) {
    engine::Log::Error(engine::StrCat("CloudController: the record's text ", why,
                                      ", so it would not read back; not uploaded, the cloud keeps its copy"));
    return;
  }
  cloud->SetString(FileName, text);
  cloud->Synchronize();
}

}  // namespace game
