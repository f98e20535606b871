#pragma once
// The coin wallet: the only writer of SaveData::CurrentMoney. Everything else goes through the
// static delegates, which get their listeners only when the wallet has booted.

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "game/boot/BaseBoot.h"

namespace game {

class SaveController;

class CoinsController : public BaseBoot {
 public:
  using GetCurrentValue = engine::Delegate<int()>;
  using TryBuy = engine::Delegate<bool(int)>;

  // Reads the balance.
  static inline GetCurrentValue OngetCurrentValue;
  // Takes a price when the balance covers it; answers whether it did.
  static inline TryBuy OnTryBuy;
  // Adds coins (level reward, victory bonus, daily reward).
  static inline engine::Event<int> OnAddMoney;
  // The balance has changed; carries the new balance.
  static inline engine::Event<int> OnChangeValue;

  engine::Task<> Boot() override;

  // Adds the amount and saves with the cloud copy. The sum stops at the ends of the 32-bit range.
  void AddMoney(int obj);

 private:
  bool TryMinusMoney(int cost);
  int GetValue();

  engine::Handle<SaveController> _controller;
};

}  // namespace game
