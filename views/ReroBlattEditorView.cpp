#include "views/ReroBlattEditorView.h"

#include <cstring>

#include "doppelkopf/Modul4Player.h"
#include "platform/DialogItems.h"
#include "platform/MACDEFPC.h"
#include "views/DoppelOwnCardView.h"

namespace {
ReroReplayFn gReroReplay = nullptr;
constexpr int32_t kLeft = 5;
constexpr int32_t kTop = 25;
constexpr int32_t kGap = 1;
constexpr int32_t kRowGap = 3;
}  // namespace

ReroReplayFn SetReroReplay(ReroReplayFn fn) {
  ReroReplayFn old = gReroReplay;
  gReroReplay = fn;
  return old;
}

void ReroBlattEditorView::InitReroBlattEditor(Modul4Player* module, SkatDisplayPref* prefs, HWND window) {
  reroModul = module;
  int16_t perHand = module != nullptr && module->cardsPerHand > 0 && module->cardsPerHand <= 12 ? module->cardsPerHand : 12;
  InitBlattEditor(module, prefs, window, static_cast<int16_t>(4 * perHand), 4);
  // Every suit's cards in one row: all suits are always shown.
  allSuits_ = 1;
  InitAuswahl();
  InitAuswahlArea();
  InitVerteilungArea();
}

void ReroBlattEditorView::DrawIconCard(int16_t card, const tagRECT& r) {
  SkatBlattEditorView::DrawIconCard(card > 0 ? DopCodeToNull(card) : 0, r);
}

void ReroBlattEditorView::InitAuswahl() {
  ClearAuswahl();
  int16_t lowest = CardsPerSuit() >= 12 ? 3 : 4;
  int16_t k = 0;
  for (int16_t suit = 0; suit < 4; ++suit)
    for (int16_t rank = lowest; rank <= 8; ++rank)
      for (int copy = 0; copy < 2 && k < cardCount_; ++copy) auswahl_[k++] = static_cast<unsigned char>(suit * 8 + rank);
}

void ReroBlattEditorView::SetCardsVerteilung(const unsigned char* cards) {
  InitAuswahl();
  std::memset(verteilung_, 0, sizeof verteilung_);
  // The deal's places in order, the empty places (no nines) skipped; each
  // card taken from the selection, so that no card is laid out three times.
  int16_t k = 0;
  for (int i = 0; i < kEdMaxCards && k < cardCount_; ++i) {
    unsigned char c = cards[i];
    if (c == 0) continue;
    for (int16_t j = 0; j < cardCount_; ++j)
      if (auswahl_[j] == c) {
        auswahl_[j] = 0;
        verteilung_[k] = c;
        break;
      }
    ++k;
  }
}

void ReroBlattEditorView::GetMaxUseRect(tagRECT& single, tagRECT& full) {
  int32_t cw = cardRect_.right - cardRect_.left, ch = cardRect_.bottom - cardRect_.top;
  int32_t perSuit = CardsPerSuit() > 0 ? CardsPerSuit() : 12;
  int32_t width = kLeft + perSuit * (cw + kGap) + cw * 2 + 40 + GetDlogZusHoriSize(0);
  int32_t height = kTop + 4 * (ch + kRowGap) + 4 * (ch + 20) + 40 + GetDlogZusVertSize(0, 1);
  single = MakeRect(0, 0, width, height);
  full = single;
}

void ReroBlattEditorView::GetAuswahlArea(tagRECT& r) {
  int32_t cw = cardRect_.right - cardRect_.left, ch = cardRect_.bottom - cardRect_.top;
  r = MakeRect(kLeft, kTop, kLeft + CardsPerSuit() * (cw + kGap), kTop + 4 * ch + 3 * kRowGap);
}

void ReroBlattEditorView::InitAuswahlArea() { PlaceAuswahlGrid(kLeft, kTop, kGap, kRowGap); }

void ReroBlattEditorView::PlaceAuswahlGrid(int32_t left, int32_t top, int32_t gap, int32_t rowGap) {
  int32_t cw = cardRect_.right - cardRect_.left, ch = cardRect_.bottom - cardRect_.top;
  int16_t perSuit = CardsPerSuit();
  for (int16_t i = 0; i < cardCount_ && perSuit > 0; ++i) {
    int32_t x = left + (i % perSuit) * (cw + gap);
    int32_t y = top + (i / perSuit) * (ch + rowGap);
    auswahlRect_[i] = MakeRect(x, y, x + cw, y + ch);
  }
}

bool ReroBlattEditorView::TakeOkClick(int16_t item) {
  if (item != kEdItemOk) {
    SkatBlattEditorView::DoDlogItemClick(item);
    return false;
  }
  if (!IsUserCardsOkay()) {
    Mac_Note(1503, 23, "");
    return false;
  }
  return true;
}

void ReroBlattEditorView::DoDlogItemClick(int16_t item) {
  if (!TakeOkClick(item)) return;
  Modul4Player* m = reroModul;
  if (m != nullptr) {
    // The cards fill the places of the deal in order; without nines only
    // the places the module's deal occupies.
    int16_t k = 0;
    const bool full = cardCount_ == kEdMaxCards;
    for (int i = 0; i < kEdMaxCards && k < cardCount_; ++i) {
      if (!full && m->savedDeal[i] == 0) continue;
      m->savedDeal[i] = verteilung_[k++];
    }
    vorhandChoice = static_cast<int16_t>(GetControlValue(kEdItemVorhand) - 1);
    // The deal starts from the same leader, the seat after the dealer: the
    // dealer stays. (The computer player's leader is the leader of the
    // running trick, which during or after play is another seat.)
  }
  accepted_ = true;
  if (reroTable != nullptr)
    reroTable->ReplayGame(false);
  else if (m != nullptr && gReroReplay != nullptr)
    gReroReplay(m);
}
