#pragma once
// The kinds of toast that carry a text; nothing reads it.

namespace game {

enum class MessegeType { NotEnoughtMoney = 0, BoosterGetted = 1, MoneyGetted = 2 };

}  // namespace game
