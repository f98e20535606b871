#pragma once
// How the stand-in kits answer "later": after that many milliseconds of real (unscaled) frame
// time, in the update phase of the main thread, and only while the kit still lives.

#include <functional>
#include <memory>

namespace platform {

class KitTimer {
 public:
  KitTimer() = default;
  KitTimer(const KitTimer&) = delete;
  KitTimer& operator=(const KitTimer&) = delete;

  // delayMs 0 answers on the next frame. Needs a running engine; without one the answer is
  // dropped with an error in the log.
  void After(int delayMs, std::function<void()> action);

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace platform
