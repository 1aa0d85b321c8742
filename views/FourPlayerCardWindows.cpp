// The card tool windows' views of the Doppelkopf and Schafkopf tables.
#include "views/FourPlayerCardWindows.h"

#include "views/DopSideViews.h"
#include "views/DoppelOwnCardView.h"
#include "views/SchafOwnCardView.h"
#include "views/SchafSideViews.h"

// Both the four-player cast and one of the two game casts must succeed. A null table fails the
// first one, because dynamic_cast of null gives null, and a four-player table of another class
// fails the check after the game casts.
SkatView* MakeFourPlayerCardView(OwnCardBasisView* table, CardWindowKind kind, int16_t seat, SkatDisplayPref* prefs,
                                 HWND window) {
  auto* four = dynamic_cast<Own4PlayerCardView*>(table);
  if (four == nullptr) return nullptr;
  auto* schaf = dynamic_cast<SchafOwnCardView*>(four);
  auto* doko = dynamic_cast<DoppelOwnCardView*>(four);
  if (schaf == nullptr && doko == nullptr) return nullptr;
  switch (kind) {
    case CardWindowKind::kLastTrick: {
      // The last trick needs just module4, which the shared base holds, so this case does not ask
      // for the game.
      auto* v = new LastCard4PlayerView;
      v->InitSkatView(four->module4, prefs, window, nullptr);
      return v;
    }
    case CardWindowKind::kPlayedCards:
      // A null schaf here means doko is set, so the else branches may dereference it.
      if (schaf != nullptr) {
        auto* v = new SchafIsPlayOutView;
        v->InitShowPlayCardSchaf(schaf->schaf, window, prefs);
        return v;
      } else {
        auto* v = new DopIsPlayOutView;
        v->InitShowPlayCard4(doko->doko, window, prefs);
        return v;
      }
    case CardWindowKind::kOpenCards:
    default:
      if (schaf != nullptr) {
        auto* v = new SchafOffenView;
        v->InitOffenSchaf(schaf->schaf, seat, prefs, window);
        return v;
      } else {
        auto* v = new Offen4PlayerView;
        v->InitOffen4(doko->doko, seat, prefs, window);
        return v;
      }
  }
}
