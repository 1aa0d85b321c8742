// The views of the card tool windows (last trick, a seat's open cards, all
// played cards) over a four-player table, each made for the table's game.
#pragma once

#include <cstdint>

#include "platform/PCTypes.h"

class OwnCardBasisView;
class SkatDisplayPref;
class SkatView;

enum class CardWindowKind : int16_t { kLastTrick, kOpenCards, kPlayedCards };

// The view of a card tool window over `table`: the last trick, the open
// cards of `seat` (1..3) or all played cards, bound to the table's module
// and drawn in `window`; nullptr when `table` is no four-player table.
SkatView* MakeFourPlayerCardView(OwnCardBasisView* table, CardWindowKind kind, int16_t seat, SkatDisplayPref* prefs,
                                 HWND window);
