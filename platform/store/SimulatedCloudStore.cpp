/*
 * Keeps three maps: what the cloud side holds, what the game reads, and the local changes not yet
 * synchronised. SetString writes to the last two; a successful synchronisation lays the pending
 * changes over the cloud side, stores the result and makes it the new content of the first two.
 */
#include "platform/store/SimulatedCloudStore.h"

namespace platform {

SimulatedCloudStore::SimulatedCloudStore(CloudSettings settings) : settings_(settings) {}

void SimulatedCloudStore::Synchronize(std::function<void(bool success)> onComplete) {
  ++syncRequests_;
  const CloudSyncOutcome outcome = settings_.syncOutcome;
  // Counted as a request, but the callback is never called.
  if (outcome == CloudSyncOutcome::Never) return;
  timer_.After(settings_.syncDelayMs, [this, outcome, onComplete = std::move(onComplete)] {
    CompleteSync(outcome == CloudSyncOutcome::Succeed);
    if (onComplete) onComplete(outcome == CloudSyncOutcome::Succeed);
  });
}

void SimulatedCloudStore::CompleteSync(bool success) {
  if (!success) return;
  Values merged = LoadCloudSide();
  // Pending local values win: cloud "2" and pending "3" under one key give "3".
  for (const auto& [key, value] : unsynced_) merged.insert_or_assign(key, value);
  if (!StoreCloudSide(merged)) return;  // the store logged why; the local changes wait for the next one
  unsynced_.clear();
  cloud_ = merged;
  local_ = std::move(merged);
  ++completedSyncs_;
}

std::optional<std::string> SimulatedCloudStore::GetString(std::string_view key) const {
  auto it = local_.find(key);
  if (it == local_.end()) return std::nullopt;
  return it->second;
}

void SimulatedCloudStore::SetString(std::string_view key, std::string_view value) {
  local_.insert_or_assign(std::string(key), std::string(value));
  unsynced_.insert_or_assign(std::string(key), std::string(value));
}

void SimulatedCloudStore::Seed(std::string_view key, std::string_view value) {
  cloud_.insert_or_assign(std::string(key), std::string(value));
  local_.insert_or_assign(std::string(key), std::string(value));
}

void SimulatedCloudStore::ReplaceCloudSide(Values values) {
  cloud_ = values;
  local_ = std::move(values);
  // Changes still waiting stay visible over the replaced cloud values.
  for (const auto& [key, value] : unsynced_) local_.insert_or_assign(key, value);
}

}  // namespace platform
