/*
 * Shows why a computer player chose its card in a given trick, with the card and a line of text.
 * The free functions read a seat's reason log from the module and the view's methods wrap them.
 * Choosing a player rebuilds the list of tricks from that seat's log; choosing a trick looks up
 * its entry, stores card and text, and asks for a redraw, and Draw then paints what was stored.
 */
#include "views/DopHinweistextView.h"

#include <cstdio>
#include <cstring>

#include "doppelkopf/PlayDoppelModul.h"
#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/SkatViewHost.h"

namespace {
constexpr uint16_t kReasonTexts = 3000;  // string 3000 + reason code
constexpr int16_t kReasonCodes = 59;

// Gives null for a missing module, a missing Ai() or a seat outside 0 to 3, so callers have a
// single case to test.
const DopReasonLog* LogOf(const PlayDoppelModul* m, int16_t seat) {
  if (m == nullptr || m->Ai() == nullptr || seat < 0 || seat > 3) return nullptr;
  return m->Ai()->logHandle[seat];
}
}  // namespace

int16_t DopReasonTricks(const PlayDoppelModul* module, int16_t seat) {
  const DopReasonLog* log = LogOf(module, seat);
  if (log == nullptr || log->count <= 0) return 0;
  return static_cast<int16_t>(log->count < 12 ? log->count : 12);
}

// Tricks count from 1. The outputs are zeroed first, but an entry without a card returns false
// with its reason already filled in, so use the results only on true.
bool DopReasonOf(const PlayDoppelModul* module, int16_t seat, int16_t trick, int16_t* card, int16_t* reason) {
  *card = 0;
  *reason = 0;
  const DopReasonLog* log = LogOf(module, seat);
  if (log == nullptr || trick < 1 || trick > DopReasonTricks(module, seat)) return false;
  // The log is reached in two steps: moveIndex turns the trick into an entry number, which is
  // checked against both the count and the size of the array. The card sits in bits 1 to 6 of the
  // entry's first value, so 0x2B gives card 21.
  int16_t entry = log->moveIndex[trick - 1];
  if (entry < 0 || entry >= log->count || entry >= kReasonLogEntries) return false;
  *card = static_cast<int16_t>((log->entries[entry][0] >> 1) & 0x3F);
  *reason = log->entries[entry][1];
  return *card != 0;
}

void DopHinweistextView::InitOwnInfos(PlayDoppelModul* module, SkatDisplayPref* prefs, int16_t value, HWND window) {
  (void)value;
  InitHinweisView(module, prefs, window);
}

int16_t DopHinweistextView::ReasonTricks(int16_t seat) {
  // For a module of another type the cast gives null, which ends as 0 tricks.
  return DopReasonTricks(dynamic_cast<PlayDoppelModul*>(modul), seat);
}

bool DopHinweistextView::ReasonOf(int16_t seat, int16_t trick, int16_t* card, int16_t* reason) {
  return DopReasonOf(dynamic_cast<PlayDoppelModul*>(modul), seat, trick, card, reason);
}

void DopHinweistextView::InitHinweisView(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window) {
  InitSkatView(module, prefs, window, nullptr);
  char names[4][33] = {};
  for (int16_t s = 0; s < 4; ++s) {
    char name[256] = "";
    if (modul != nullptr) modul->GetPlayerName(name, s);
    // Cuts a name to 32 bytes, which leaves room for the closing zero in the 33-byte row.
    std::snprintf(names[s], sizeof names[s], "%.32s", name);
  }
  ViewHost().SetComboEntries(wnd, playerCombo, names, 4);
  // A player must be selected before ResetEnableMenu, which reads the seat from this box. The
  // trick click at the end then fills in the first text and card.
  SetControlValue(CtlHandleOf(playerCombo), 1);
  GetCtlRect(wnd, kItemCard, cardRect);
  ResetEnableMenu();
  DoDlogItemClick(kItemTrick);
}

// The box counts from 1 and seats from 0; a value outside 1 to 4 falls back to seat 0.
int16_t DopHinweistextView::ChosenSeat() const {
  int16_t v = GetControlValue(CtlHandleOf(playerCombo));
  return v >= 1 && v <= 4 ? static_cast<int16_t>(v - 1) : 0;
}

int16_t DopHinweistextView::ChosenTrick() const { return GetControlValue(CtlHandleOf(trickCombo)); }

void DopHinweistextView::ResetEnableMenu() {
  // Read before the list is deleted, so the chosen trick survives a change of player if the new
  // seat has it. With trick 9 chosen and only 5 tricks logged for the new seat, the choice goes
  // back to 1.
  int16_t previous = ChosenTrick();
  trickEntries = ReasonTricks(ChosenSeat());
  if (trickEntries > 12) trickEntries = 12;
  char texts[12][33] = {};
  for (int16_t i = 0; i < trickEntries; ++i) std::snprintf(texts[i], sizeof texts[i], "%hd", static_cast<short>(i + 1));
  DeleteAllComboBoxItem(wnd, trickCombo);
  ViewHost().SetComboEntries(wnd, trickCombo, texts, trickEntries);
  SetControlValue(CtlHandleOf(trickCombo), previous >= 1 && previous <= trickEntries ? previous : 1);
}

void DopHinweistextView::DoDlogItemClick(int16_t item) {
  if (item == kItemPlayer) {
    ResetEnableMenu();
    // A new player also changes the trick shown, so this case runs on into the lookup below.
    item = kItemTrick;
  }
  if (item != kItemTrick) return;
  int16_t card = 0, reason = 0;
  // Cleared before the lookup, so a trick without an entry blanks the display instead of keeping
  // the previous text and card.
  reasonText[0] = 0;
  shownCard = 0;
  if (ReasonOf(ChosenSeat(), ChosenTrick(), &card, &reason)) {
    // Codes 1 to 59 load strings 3001 to 3059. For another code the text stays empty, but the card
    // is still shown.
    if (reason >= 1 && reason <= kReasonCodes)
      LoadProgramString(static_cast<uint16_t>(kReasonTexts + reason), reasonText, sizeof reasonText);
    shownCard = card;
  }
  Set_TabEle(wnd, reasonText, kItemText);
  ForceRedraw();
}

void DopHinweistextView::DoKeyDown(int16_t key) {
  if (key == 13 || key == 3) DoDlogItemClick(kItemNothing);
}

void DopHinweistextView::DrawPlayedCard() {
  // Erased even when there is no card to show, so the previous one disappears.
  EraseRect(&cardRect);
  if (shownCard <= 0) return;
  tagRECT card = MakeRect(0, 0, 0, 0);
  if (pref != nullptr) pref->GetCardRect(card);
  int32_t w = card.right - card.left, h = card.bottom - card.top;
  // Centres the card vertically in its field and keeps it at the left edge: a card 96 high in a
  // field 120 high starts 12 below the top.
  int32_t top = cardRect.top + ((cardRect.bottom - cardRect.top) - h) / 2;
  DrawCard(DopCodeToNull(shownCard), MakeRect(cardRect.left, top, cardRect.left + w, top + h));
}

void DopHinweistextView::Draw(const tagRECT& r) {
  DrawPlayedCard();
  SkatView::Draw(r);
}
