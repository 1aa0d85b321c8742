// The answer of the card table to the end-to-end driver's query: the places
// come from the table's own layout tables, the cards from the game module.
#include "shell/TableQuery.h"

#include "platform/ProgramState.h"
#include "shell/PCSkatOwnCardView.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

namespace {

// Narrowing through uint16_t keeps the sign bits of a negative x out of the y half: (-2, 5)
// becomes 0x0005FFFE.
LONG_PTR Corner(int32_t x, int32_t y) {
  return static_cast<LONG_PTR>(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(x))) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(y))) << 16));
}

// True when seat 0 has to play the next card. The caller has made sure that m is not null.
bool HumanTurn(PCSkatOwnCardView* table, PlayModul* m) {
  if (table->modus != kModPlay || table->weiterOn || !table->canPlay || m->trick[0] != 0) return false;
  if (m->GetCardsInHand(0) == 0) return false;
  // Seats play in the order 0, 1, 2, 0. If seat 1 led, both others must have laid a card before
  // seat 0; if seat 2 led, only seat 2 must have. An own card already in the trick was ruled out
  // above.
  switch (m->trickLeader) {
    case 0: return true;
    case 1: return m->trick[1] != 0 && m->trick[2] != 0;
    case 2: return m->trick[2] != 0;
    default: return false;
  }
}

}  // namespace

// Answers that are plain numbers return early. The places further down fill r and card, and the
// switch at the end picks the corner or the card that `what` asks for.
LONG_PTR AnswerTableQuery(PCSkatOwnCardView* table, WPARAM place, LPARAM what) {
  PlayModul* m = table->skatModul;
  if (place == kQueryState) {
    unsigned state = table->modus & kStateModeMask;
    if (gDelayDepth > 0 || table->drawDepth > 0) state |= kStateBusy;
    if (m != nullptr && HumanTurn(table, m)) state |= kStateHumanTurn;
    if (table->weiterOn) state |= kStateWeiter;
    if (m != nullptr && m->IsHandSpiel()) state |= kStateHandGame;
    if (table->pref != nullptr && table->pref->fullSizeOwnCards) state |= kStateFullSize;
    int16_t selected = table->GetCardPlace();
    // The place is stored plus one: place 3 becomes 4 << 16 = 0x40000. A place outside 1 to 12
    // leaves the field at 0.
    if (selected >= 1 && selected <= 12) state |= static_cast<unsigned>(selected + 1) << kStateSelShift;
    return static_cast<LONG_PTR>(state);
  }
  if (place == kQueryBid) return m != nullptr ? m->bidValue : 0;
  if (place == kQuerySheetRows) return m != nullptr && m->Sheet() != nullptr ? m->Sheet()->count : 0;
  if (place == kQuerySheet) {
    const SpielerResult* sh = m != nullptr ? m->Sheet() : nullptr;
    // `what` indexes the points, so it is bounded first; 3 is let through because it selects the
    // game count instead.
    if (sh == nullptr || what < 0 || what > 3) return 0;
    return what == 3 ? sh->count : sh->points[what];
  }
  if (place == kQuerySeatName) {
    if (m == nullptr || what < 0 || what > 2) return 0;
    char name[256] = {};
    m->GetPlayerName(name, static_cast<int16_t>(what));
    return NameKey(name);
  }
  const bool panel = table->modus == kModEnd || table->modus == kModWinner;
  if (place == kQueryEndAugen) {
    // -1 means that no card points can be read: the panel is not up, data is absent or the
    // server's result is still awaited. Games other than suit and grand also give -1, and an
    // undeclared one gives 0.
    if (!panel || m == nullptr || m->work == nullptr || table->waitServerResult) return -1;
    const uint8_t cls = table->panelClass;
    if (cls != kClassSuit && cls != kClassGrand) return -1;
    return table->panelUndeclared ? 0 : m->work->augen[0];
  }
  if (place == kQueryEndDeclarer || place == kQueryEndPoints) {
    const SpielerResult* sh = m != nullptr ? m->Sheet() : nullptr;
    // Here -2 means no result, because -1 is already the declarer answer for a game all passed.
    // The count check also keeps the row index below from becoming -1.
    if (!panel || sh == nullptr || sh->count < 1 || table->waitServerResult) return -2;
    const OneResult* last = m->SheetRow(sh->count - 1);
    if (place == kQueryEndPoints) return m->GetLastPlayPoints();
    return (last->spielart & kSpAllePassen) ? -1 : last->declarer;
  }
  tagRECT r = MakeRect(0, 0, 0, 0);
  int16_t card = 0;
  if (place == kQueryEndSkat) {
    // The two skat pictures of the panel, placed as the panel draws them.
    if (!panel || m == nullptr || table->pref == nullptr) return 0;
    tagRECT R = table->GetRectGameEndWnd(table->gameEndPict), c = MakeRect(0, 0, 0, 0), icon = c;
    table->pref->GetCardRect(c);
    table->pref->GetIconCardRect(icon);
    // These offsets must stay in step with the panel's drawing. With R.left 100, R.bottom 400,
    // cards 96 high, and an icon rectangle at (0, 0) and 30 wide, left is 120, top is 400 - 192 -
    // 27 + 35 = 216 and the right edge 120 + 60 + 10 = 190.
    const int32_t left = R.left + 20 + icon.left, top = R.bottom - 2 * (c.bottom - c.top) - 27 + 35 + icon.top;
    r = MakeRect(left, top, left + 2 * (icon.right - icon.left) + 10, top + (icon.bottom - icon.top));
    int16_t s1 = 0, s2 = 0;
    m->GetSkatCards(&s1, &s2);
    // Two cards share one answer, so it returns here and skips the single-card path: cards 5 and
    // 12 give 0x0C05. The corner requests go on to the last switch.
    if (what == kQueryCard) return s1 | s2 << 8;
  } else if (place >= kQueryHand && place < kQueryHand + 10) {
    // The query number is itself the index into the table's arrays, so kQueryHand and kQuerySkat
    // can't be renumbered on their own.
    r = table->cardRects[place];
    card = table->CardAtPlace(static_cast<int16_t>(place));
    if (what == kQueryVisibleRight) return Corner(table->visRects[place].right, 0);
  } else if (place == kQuerySkat || place == kQuerySkat + 1) {
    r = table->cardRects[place];
    card = table->CardAtPlace(static_cast<int16_t>(place));
  } else if (place >= kQueryTrick && place < kQueryTrick + 3) {
    int16_t seat = static_cast<int16_t>(place - kQueryTrick);
    table->GetPlayerPlace(r, seat);
    // Outside play the place still has its rectangle but reports no card.
    card = m != nullptr && table->modus == kModPlay ? m->trick[seat] : 0;
  } else if (place == kQueryInfoLine) {
    r = table->GetInfoZeileRect();
  } else if (place == kQuerySoloPanel) {
    table->GetSoloChooseWndRect(r);
  } else if (place == kQueryEndPanel) {
    r = table->GetRectGameEndWnd(table->gameEndPict);
  } else if (place == kQueryTurn) {
    r = table->WhoPlaysRect();
  } else if (place >= kQueryPile && place < kQueryPile + 3) {
    // The room parts are not numbered like the seats: seat 2, asked for as place 36, is part 3.
    static const int16_t kPile[3] = {0, 1, 3};
    table->GetAreaFromRoomPart(kPile[place - kQueryPile], r);
  } else {
    return 0;
  }
  // An empty place must not match an empty entry of skatChoice, hence card > 0. A chosen card 7 is
  // answered as 0x107.
  if (card > 0 && table->modus == kModSkat && (card == table->skatChoice[0] || card == table->skatChoice[1]))
    card = static_cast<int16_t>(card | kCardChosen);
  switch (what) {
    case kQueryTopLeft: return Corner(r.left, r.top);
    case kQueryBottomRight: return Corner(r.right, r.bottom);
    case kQueryCard: return card;
    default: return 0;
  }
}
