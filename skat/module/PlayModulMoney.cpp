// The Skat game module: the money of the story mode, won or lost at a game's
// end and when the player leaves a room of the town.
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

bool PlayModul::CalcMoneyForEnd(int16_t seat, int32_t amount) {
  if (!pref_ || pref_->storyMode != 2) return true;
  if (!IsOpenEndGame()) {
    // The stake for the win is paid once, when the series is over and the
    // human came first.
    bool finished = false;
    if (gSkatModulHooks != nullptr)
      finished = gSkatModulHooks->IsPersSpielFinish(scoreSheet) ||
                 (gSkatModulHooks->ServerRunsLigaPokal() && ligaPokalWinner >= 0);
    if (finished && seat == 0 && ligaPokalWinner == 1) pref_->AddMoney(amount);
    return true;
  }
  const SpielerResult* sh = Sheet();
  if (sh == nullptr || sh->count <= 0) return pref_->capitalTenths >= 0;
  const OneResult* row = SheetRow(sh->count - 1);
  int16_t d = row->declarer;
  if (d < 0 || d > 2) return pref_->capitalTenths >= 0;
  int32_t pts[3] = {row->points[0], row->points[1], row->points[2]};
  if (pref_->withLeistung) {
    if (row->won) {
      pts[d] += 50;
    } else {
      pts[d] -= 50;
      for (int s = 0; s < 3; ++s)
        if (s != d) pts[s] += 40;
    }
  }
  int32_t diff = (pts[d] - pts[GetSuccPlayer(d)]) * pref_->stakePerPoint;
  int32_t gain = seat == d ? 2 * diff : -diff;
  if (gain >= 0) pref_->AddMoney(gain);
  else pref_->SubMoney(-gain);
  return pref_->capitalTenths >= 0;
}

bool PlayModul::RaumVerlassen(int16_t seat, ViewDisplayMod mode, int16_t roomType, int32_t amount) {
  if (roomType < 2 || roomType > 8 || !pref_ || pref_->storyMode != 2) return true;
  bool openEnd = IsOpenEndGame();
  switch (mode) {
    case 1:
      if (openEnd) {
        // Leaving during the deal costs a lost game of seat 0 worth -200;
        // the money is computed here without touching any row of the sheet.
        int32_t pts[3] = {-200, 0, 0};
        if (pref_->withLeistung) {
          pts[0] -= 50;
          pts[1] += 40;
          pts[2] += 40;
        }
        int32_t diff = (pts[0] - pts[1]) * pref_->stakePerPoint;
        int32_t gain = seat == 0 ? 2 * diff : -diff;
        if (gain >= 0) pref_->AddMoney(gain);
        else pref_->SubMoney(-gain);
        return pref_->capitalTenths >= 0;
      }
      return true;
    case 2: case 3: case 6:
      if (openEnd) {
        // The game is given up and booked, so that the money is that of this
        // game and not of the row before it. In the declaration only the
        // declarer can give a game up.
        if (mode == 2 && GetWhoIsEsp() != 0) return pref_->capitalTenths >= 0;
        bool declarerGaveUp = SpielAufgabe(0, false);
        GameEnd(declarerGaveUp, false);
        return CalcMoneyForEnd(seat, amount);
      }
      return true;
    case 4: case 5: case 10:
      if (!openEnd) return CalcMoneyForEnd(seat, amount);
      return true;
    default:
      return true;
  }
}
