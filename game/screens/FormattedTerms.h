#pragma once
// The terms whose translations the game fills in with FormatText, and how many arguments each
// gets. Every language's text of such a term must carry each of its placeholders ({0}, {1}, ...),
// or the value it stands for never reaches the player; the content tests check the shipped tables
// against this list.

#include <string_view>

namespace game {

struct FormattedTerm {
  std::string_view term;
  int arguments;
};

inline constexpr FormattedTerm kFormattedTerms[] = {
    {"MoneyPop", 1},    // the toast: the amount of coins
    {"BoosterPop", 1},  // the toast: the booster's name
    {"Message", 1},     // the message canvas: a booster's name, or an amount and "coins"
};

}  // namespace game
