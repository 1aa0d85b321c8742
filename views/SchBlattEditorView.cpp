#include "views/SchBlattEditorView.h"

#include <cstring>

#include "platform/DialogItems.h"
#include "platform/MACDEFPC.h"
#include "schafkopf/PlaySchafModul.h"
#include "views/DoppelOwnCardView.h"
#include "views/SchafSideViews.h"

namespace {
// The selection: one row per suit from 115 pixels, 5 pixels between cards.
constexpr int32_t kLeft = 115;
constexpr int32_t kTop = 25;
constexpr int32_t kGap = 5;
constexpr int32_t kRowGap = 3;
}  // namespace

void SchBlattEditorView::InitSchBlattEditor(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window) {
  schafModul = module;
  reroModul = module;
  InitBlattEditor(module, prefs, window, static_cast<int16_t>(4 * SchafCardsPerHand(module)), 4);
  allSuits_ = 1;
  InitAuswahl();
  InitAuswahlArea();
  InitVerteilungArea();
}

void SchBlattEditorView::InitAuswahl() {
  ClearAuswahl();
  int16_t k = 0;
  for (int16_t suit = 0; suit < 4; ++suit)
    for (int16_t rank = LowestRank(); rank <= 8 && k < cardCount_; ++rank)
      auswahl_[k++] = static_cast<unsigned char>(suit * 8 + rank);
}

void SchBlattEditorView::GetMaxUseRect(tagRECT& single, tagRECT& full) {
  int32_t cw = cardRect_.right - cardRect_.left, ch = cardRect_.bottom - cardRect_.top;
  int32_t perSuit = CardsPerSuit() > 0 ? CardsPerSuit() : 8;
  // Six pixels per card across instead of the Doppelkopf editor's eight.
  int32_t width = kLeft + perSuit * (cw + kGap) + cw * 2 + 6 * perSuit + GetDlogZusHoriSize(0);
  int32_t height = kTop + 4 * (ch + kRowGap) + 4 * (ch + 20) + 6 * perSuit + GetDlogZusVertSize(0, 1);
  single = MakeRect(0, 0, width, height);
  full = single;
}

void SchBlattEditorView::GetAuswahlArea(tagRECT& r) {
  int32_t cw = cardRect_.right - cardRect_.left, ch = cardRect_.bottom - cardRect_.top;
  r = MakeRect(kLeft, kTop, kLeft + CardsPerSuit() * (cw + kGap) - kGap, kTop + 4 * ch + 3 * kRowGap);
}

void SchBlattEditorView::InitAuswahlArea() { PlaceAuswahlGrid(kLeft, kTop, kGap, kRowGap); }

void SchBlattEditorView::DoDlogItemClick(int16_t item) {
  if (!TakeOkClick(item)) return;
  PlaySchafModul* m = schafModul;
  if (m != nullptr) {
    // Row k of the editor is seat k's hand: its cards fill the places the
    // deck in use deals to that seat (the first six or eight of its twelve).
    const int16_t perHand = CardsPerRow();
    for (int16_t s = 0; s < 4; ++s)
      for (int16_t i = 0; i < 12; ++i) {
        unsigned char c = i < perHand ? verteilung_[s * perHand + i] : 0;
        m->savedDeal[12 * s + i] = c;
        m->hands[12 * s + i] = c;
      }
    SysBeep(1);
    vorhandChoice = static_cast<int16_t>(GetControlValue(kEdItemVorhand) - 1);
    // The deal starts from the same leader: the seat before the leader of the
    // deal deals again (not the seat before whoever leads the running trick).
    m->dealer = static_cast<int16_t>((m->Leader() + 3) & 3);
    SysBeep(1);
  }
  accepted_ = true;
  if (reroTable != nullptr)
    reroTable->ReplayGame(false);
  else if (m != nullptr)
    if (ReroReplayFn replay = SetReroReplay(nullptr)) {
      SetReroReplay(replay);
      replay(m);
    }
}
