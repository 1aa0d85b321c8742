// The Schafkopf table: the decisions of the game choice, the question
// panels, the declaration round and the modes.
#include "views/SchafOwnCardViewParts.h"

using namespace schaf_view;

// ---------------------------------------------------------------------------
// Decisions of the game choice

bool SchafCodeNeedsSuit(int16_t code) {
  // These are the places 0, 8, 9 and 10 of kSoloWords, counted once from 4 for the Tout forms and
  // once from 15 for the plain ones. A change to that table's order must be repeated here.
  return code == 4 || code == 12 || code == 13 || code == 14 || code == 15 || code == 23 || code == 24 ||
         code == 25;
}

// Turns a popup code into a trump suit and a game word. On false, info is left as it was.
// rufTrumpf is used for the Rufspiel alone; suit counts only for the games that need one.
bool SchafSpielartOfCode(int16_t code, int16_t suit, int16_t rufTrumpf, DopTrumpfInfo* info) {
  if (code < 2 || code > 26) return false;
  if (code == 2) {
    *info = {rufTrumpf, schRufspiel};
    return true;
  }
  if (code == 3) {
    *info = {0, schSie};
    return true;
  }
  if (code == 26) {
    *info = {0, schBetteln};
    return true;
  }
  const bool tout = code <= 14;
  // Both ranges share one table: code 5 and code 16 both lead to place 1, Wenz, and differ only in
  // the Tout bit.
  const uint32_t word = kSoloWords[tout ? code - 4 : code - 15];
  // A missing choice arrives as suit -1 and is refused here; games without a suit accept it and
  // store 0.
  if (SchafCodeNeedsSuit(code) && (suit < 0 || suit > 3)) return false;
  *info = {SchafCodeNeedsSuit(code) ? suit : 0, word | (tout ? uint32_t(schToutBit) : 0u)};
  return true;
}

int16_t SchafCodeRank(int16_t code) {
  DopTrumpfInfo info = {};
  // Suit 0 and trump 0 are only fillers, as the rank is taken from the game word alone. An invalid
  // code gets 200, behind the real games, since a smaller rank is the higher game.
  if (!SchafSpielartOfCode(code, 0, 0, &info)) return 200;
  return ArtToRangPos(info.spielart);
}

int16_t SchafSpielartCodes(int16_t ruleSet, uint32_t highestGame, bool canCall, bool toutAllowed,
                           uint32_t allowedGames, int16_t* codes) {
  // Other rule sets offer the Farbsolo alone, without the empty first entry, so the popup already
  // stands on a valid game there.
  int16_t n = 0;
  if (ruleSet != 2) {
    codes[n++] = 15;
    return n;
  }
  // The first entry stands for no choice yet, so that confirming the untouched list is refused.
  codes[n++] = -1;
  // The rank 200 means that nobody has bid and everything may be offered.
  const int16_t r = highestGame == 0 ? 200 : ArtToRangPos(highestGame);
  auto offer = [&](int16_t code) {
    // A game must rank strictly above the bid held: against rank 5, a game of rank 4 is offered
    // and one of rank 5 is not. The bound of 28 is the size of the caller's array.
    if (n < 28 && SchafCodeRank(code) < r) codes[n++] = code;
  };
  // A Rufspiel is offered only while no game has been bid, since it cannot go over another.
  if (r == 200 && canCall) codes[n++] = 2;
  if (toutAllowed) {
    offer(3);
    // The popup code is the table place plus 4 here and plus 15 in the plain loop below. A Tout
    // form appears only if its plain game is allowed too.
    for (int16_t k = 0; k < 11; ++k)
      if (allowedGames & kSoloWords[k]) offer(static_cast<int16_t>(4 + k));
  }
  for (int16_t k = 0; k < 11; ++k)
    if (allowedGames & kSoloWords[k]) offer(static_cast<int16_t>(15 + k));
  if (allowedGames & schBetteln) offer(26);
  return n;
}

// ---------------------------------------------------------------------------
// Panels


void SchafOwnCardView::ShowVorbehaltQuestion(bool enable) {
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  PlacePanelBox(kSchItemFrageBox, panel);
  const bool stock = schaf && schaf->W(sch_pref::kWithStock) != 0;
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemSpiele, &b);
  // The answers from the left, the continue button at the right edge.
  int16_t ids[4] = {kSchItemSpiele, kSchItemWeiter, kSchItemStock, kSchItemContinue};
  // The continue button is the fourth id but never part of the row: n stops at two or three
  // answers, and the button is placed by itself at the right edge.
  const int n = stock ? 3 : 2;
  const int32_t y = panel.bottom - 9 - Height(b);
  PlaceItemRow(wnd, ids, n, panel.left + 9, y);
  tagRECT c = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemContinue, &c);
  MoveToX3DItem(wnd, kSchItemContinue, static_cast<int16_t>(panel.right - 9 - Width(c)), static_cast<int16_t>(y));
  if (enable) {
    EnableControlMac(wnd, kSchItemSpiele);
    EnableControlMac(wnd, kSchItemWeiter);
    EnableControlMac(wnd, kSchItemStock);
  } else {
    DisableControlMac(wnd, kSchItemSpiele);
    DisableControlMac(wnd, kSchItemWeiter);
    DisableControlMac(wnd, kSchItemStock);
  }
  // Going on stays locked even when the answers are enabled; FinishQuestions releases it after the
  // last seat has spoken.
  DisableControlMac(wnd, kSchItemContinue);
  for (int i = 0; i < n; ++i) ShowX3DItem(wnd, ids[i]);
  ShowX3DItem(wnd, kSchItemContinue);
}

void SchafOwnCardView::SetSpielartMenu(uint32_t highestGame) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  const int16_t ruleSet = schaf ? schaf->W(sch_pref::kRuleSet) : 2;
  bool canCall = false;
  if (ai) {
    int16_t suits[4];
    bool blank = false;
    // A human who must play a solo is not offered the Rufspiel, even with a hand that could call.
    canCall = ai->CanIRufen(0, suits, &blank) && !mustPlaySolo;
  }
  const bool tout = schaf && schaf->W(sch_pref::kTout) != 0;
  const uint32_t allowed = schaf ? static_cast<uint32_t>(schaf->L(sch_pref::kAllowedGames)) : 0x1F1F;
  // All places are cleared first, so a shorter list leaves no codes of an earlier one behind its
  // end.
  for (int16_t& c : spielartMenuCodes) c = -1;
  spielartMenuCount = SchafSpielartCodes(ruleSet, highestGame, canCall, tout, allowed, spielartMenuCodes);
  char texts[28][33] = {};
  const int16_t german = gAltDeutschKarte ? 30 : 0;
  for (int i = 0; i < spielartMenuCount; ++i) {
    // The empty entry with code -1 takes text 1. The German card set reads the same codes 30
    // entries further on, so Wenz with code 16 comes from entry 46.
    const int16_t code = spielartMenuCodes[i] < 0 ? 1 : spielartMenuCodes[i];
    std::snprintf(texts[i], sizeof texts[i], "%s", Ind(kSchPopupList, static_cast<int16_t>(code + german)).c_str());
  }
  ViewHost().SetComboEntries(wnd, kSchItemPopup, texts, spielartMenuCount);
  // The list is new, so an earlier choice no longer fits its positions; the selection goes back to
  // the first entry.
  spielartSelection = 0;
}

int16_t SchafOwnCardView::SelectedCode() const {
  // A position outside the filled part of the list counts as no choice, which GetSpielartFromDlog
  // knows by the negative code.
  return spielartSelection >= 0 && spielartSelection < spielartMenuCount ? spielartMenuCodes[spielartSelection] : -1;
}

void SchafOwnCardView::SelectMenuSpielart(int16_t position) {
  // The popup counts from 1, the code array from 0.
  spielartSelection = static_cast<int16_t>(position - 1);
  // The suit buttons follow the game: they are reset at each change according to whether the new
  // one needs a suit.
  ResetSuitButtons(kSchItemKaro, SchafCodeNeedsSuit(SelectedCode()));
}

int16_t SchafOwnCardView::CheckedSuit() { return CheckedSuitButton(kSchItemKaro); }

bool SchafOwnCardView::GetSpielartFromDlog(DopTrumpfInfo* info) {
  int16_t code = SelectedCode();
  const int16_t ruleSet = schaf ? schaf->W(sch_pref::kRuleSet) : 2;
  if (code < 0) {
    // Under rule set 2 the choice is open and must be made. The other rule sets know only the
    // Farbsolo here, so a missing code is read as 15.
    if (ruleSet == 2) return false;
    code = 15;
  }
  const int16_t ruf = schaf && schaf->Ai() ? schaf->Ai()->RufTrumpf() : 1;
  return SchafSpielartOfCode(code, CheckedSuit(), ruf, info);
}

bool SchafOwnCardView::GetRufartFromDlog(RufartTyp* call) {
  const int16_t suit = CheckedSuit();
  // Without a checked suit there is no call, and call keeps its old value.
  if (suit < 0) return false;
  *call = {suit, 0, 8};
  return true;
}

void SchafOwnCardView::ShowSoloChoose() {
  HideAllItems(false);
  tagRECT panel;
  GetSoloChooseWndRect(panel);
  PlacePanelBox(kSchItemWahlBox, panel);
  tagRECT combo = MakeRect(0, 0, 0, 0), suit = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemPopup, &combo);
  GetCtlItemRect(wnd, kSchItemKaro, &suit);
  // The panel is laid out from the bottom up: popup and OK first, the suits above them, and the
  // withdrawing button on top. Each height comes from the real item, so other item sizes need no
  // new numbers.
  const int32_t y = panel.bottom - 9 - Height(combo);
  static const int16_t kRow[2] = {kSchItemPopup, kSchItemOk};
  PlaceItemRow(wnd, kRow, 2, panel.left + 10, y);
  static const int16_t kSuits[4] = {135, 136, 137, 138};
  const int32_t suitsY = y - 6 - Height(suit);
  PlaceItemRow(wnd, kSuits, 4, panel.left + 10, suitsY);
  MoveToX3DItem(wnd, kSchItemGut, static_cast<int16_t>(panel.left + 10),
                static_cast<int16_t>(suitsY - 4 - Height(suit)));
  for (int16_t id : {139, 140, 135, 136, 137, 138}) ShowX3DItem(wnd, id);
  for (int16_t id : kSuits) SetX3DSchalter(wnd, static_cast<uint32_t>(id), 0);
  SetX3DSchalter(wnd, kSchItemGut, 0);
  // An obligatory solo does not have to beat anyone, so the list starts from no bid; otherwise
  // only games above the bid before the human remain.
  const uint32_t highest = mustPlaySolo || schaf == nullptr ? 0 : schaf->BidBefore(0);
  SetSpielartMenu(highest);
  EnableControlMac(wnd, kSchItemPopup);
  EnableControlMac(wnd, kSchItemOk);
  const int16_t ruleSet = schaf ? schaf->W(sch_pref::kRuleSet) : 2;
  if (ruleSet == 2) {
    SetControlValue(kSchItemPopup, 1);
    SelectMenuSpielart(1);
    // Withdrawing in the bidding: when the rules allow it, and always when
    // no game is left above the bid held.
    if (!mustPlaySolo && schaf && schaf->BiddingOpenSeat() == 0) {
      ShowX3DItem(wnd, kSchItemGut);
      // A count of 1 means that only the empty entry is left. Without this second condition the
      // human could neither bid nor withdraw.
      if (schaf->CanISayGood(0) || spielartMenuCount <= 1) EnableControlMac(wnd, kSchItemGut);
      else DisableControlMac(wnd, kSchItemGut);
    }
  } else {
    SetControlValue(kSchItemPopup, 1);
    SelectMenuSpielart(1);
  }
  ForceRedraw();
}

void SchafOwnCardView::ShowCallPartner() {
  HideAllItems(false);
  tagRECT panel;
  GetSoloChooseWndRect(panel);
  PlacePanelBox(kSchItemWahlBox, panel);
  tagRECT ok = MakeRect(0, 0, 0, 0), suit = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemOk, &ok);
  GetCtlItemRect(wnd, kSchItemKaro, &suit);
  const int32_t y = panel.bottom - 9 - Height(ok);
  static const int16_t kSuits[4] = {135, 136, 137, 138};
  PlaceItemRow(wnd, kSuits, 4, panel.left + 10, y - 6 - Height(suit));
  MoveToX3DItem(wnd, kSchItemOk, static_cast<int16_t>(panel.right - 10 - Width(ok)), static_cast<int16_t>(y));
  // The array starts at zero, so without a computer player no suit counts as callable and all four
  // buttons are disabled.
  int16_t callable[4] = {};
  bool blank = false;
  if (schaf && schaf->Ai()) schaf->Ai()->CanIRufen(0, callable, &blank);
  for (int16_t i = 0; i < 4; ++i) {
    const int16_t id = static_cast<int16_t>(kSchItemKaro + i);
    SetX3DSchalter(wnd, static_cast<uint32_t>(id), 0);
    // Only suits whose ace may be called can be clicked, so the choice needs no second check when
    // OK is pressed.
    if (callable[i]) EnableControlMac(wnd, id);
    else DisableControlMac(wnd, id);
    ShowX3DItem(wnd, id);
  }
  EnableControlMac(wnd, kSchItemOk);
  ShowX3DItem(wnd, kSchItemOk);
  if (partnerCardChoice && schaf) {
    // Rule set 1, both partner cards: play without a call, or the
    // Hochzeit (always when no ace may be called).
    bool any = false;
    for (int16_t c : callable) any = any || c != 0;
    const bool noCall = schaf->W(sch_pref::kNoCallBothCards) != 0;
    // The rule against calling with both partner cards overrides the hand: the suits just enabled
    // are locked again.
    if (noCall)
      for (int16_t i = 0; i < 4; ++i) DisableControlMac(wnd, static_cast<int16_t>(kSchItemKaro + i));
    static const int16_t kButtons[2] = {kSchItemNoCall, kSchItemHochzeit};
    PlaceItemRow(wnd, kButtons, 2, panel.left + 10, y);
    EnableControlMac(wnd, kSchItemNoCall);
    // Hochzeit is open when no ace can be called or calling is forbidden. In these same cases OK
    // is locked, so the human always has a button that leads on.
    if (any && !noCall) DisableControlMac(wnd, kSchItemHochzeit);
    else EnableControlMac(wnd, kSchItemHochzeit);
    if (!any || noCall) DisableControlMac(wnd, kSchItemOk);
    ShowX3DItem(wnd, kSchItemNoCall);
    ShowX3DItem(wnd, kSchItemHochzeit);
  }
  ForceRedraw();
}

void SchafOwnCardView::ShowPflichtsoloChoose() {
  HideAllItems(false);
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  tagRECT box = MakeRect(0, 0, 0, 0), b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemJaNeinBox, &box);
  MoveToX3DItem(wnd, kSchItemJaNeinBox, static_cast<int16_t>(panel.right - 9 - Width(box)),
                static_cast<int16_t>(panel.top + 9));
  GetCtlItemRect(wnd, kSchItemJa, &b);
  static const int16_t kRow[2] = {kSchItemJa, kSchItemNein};
  const int32_t y = panel.bottom - 9 - Height(b);
  PlaceItemRow(wnd, kRow, 2, panel.left + 9, y);
  tagRECT c = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemPflichtWeiter, &c);
  MoveToX3DItem(wnd, kSchItemPflichtWeiter, static_cast<int16_t>(panel.right - 9 - Width(c)), static_cast<int16_t>(y));
  // The human may claim the solo it owes when it said it plays a solo and
  // no seat before it from the leader claimed one.
  bool mayClaim = false;
  // Three things must hold: seat 0 is played by the human, it said it plays, and it still owes a
  // solo.
  if (schaf && schaf->Ai() && !schaf->computerSeat[0] && schaf->firstSay[0] == kSchAnswerIchSpiele &&
      !schaf->HaveHePlayAllPflicht(0)) {
    mayClaim = true;
    const int16_t claimed = schaf->SoloRoundSeat();
    // Walks from the leader to the human and looks for the claiming seat on the way. With leader 2
    // a claim by seat 3 is met and blocks the human; a claim by seat 1 comes after seat 0 and does
    // not. A negative seat means no claim and skips the loop.
    for (int16_t s = schaf->Leader(); claimed >= 0 && s != 0; s = static_cast<int16_t>((s + 1) & 3))
      if (s == claimed) mayClaim = false;
  }
  // Either the two answers or the continue button is enabled, never both, so the human cannot go
  // past a question that is put to it.
  if (mayClaim) {
    EnableControlMac(wnd, kSchItemJa);
    EnableControlMac(wnd, kSchItemNein);
    DisableControlMac(wnd, kSchItemPflichtWeiter);
  } else {
    DisableControlMac(wnd, kSchItemJa);
    DisableControlMac(wnd, kSchItemNein);
    EnableControlMac(wnd, kSchItemPflichtWeiter);
  }
  for (int16_t id : {kSchItemJa, kSchItemNein, kSchItemPflichtWeiter}) ShowX3DItem(wnd, id);
  // The other seats' answers appear at once here, without the spoken round of WalkAnswers.
  // AnswerText turns them into yes or no in this phase.
  for (int16_t s = 1; s < 4; ++s) answerShown[s] = 1;
  ForceRedraw();
}

void SchafOwnCardView::ShowESPBestAni(bool enable) {
  HideAllItems(false);
  ShowPanelWithButton(kSchItemFrageBox, kSchItemContinue, enable);
  for (int16_t s = 1; s < 4; ++s) answerShown[s] = 1;
  ForceRedraw();
}

// ---------------------------------------------------------------------------
// The questions

void SchafOwnCardView::SortHand(const DopTrumpfInfo& game) {
  if (schaf == nullptr) return;
  DopKarten* h = schaf->hands;
  const int n = handPlaceCount;
  auto key = [&](int16_t c) {
    // Empty places get the lowest key and gather at the end of the hand.
    if (c == 0) return -1;
    const int16_t t = SchTrumpOrder(c, game);
    // Every trump lies above 1000 and so before all side suits, in its trump order. Side cards are
    // grouped by hundreds: suit 2 with order 5 gives 205.
    if (t > 0) return 1000 + t;
    return 100 * SchSuit(c) + SchSideOrder(c, game);
  };
  // Insertion sort, falling, on the first handPlaceCount cards of the shared hands, which are
  // those of seat 0. The strict comparison leaves equal keys in place.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && key(h[j]) > key(h[j - 1]); --j) std::swap(h[j], h[j - 1]);
}

uint32_t SchafOwnCardView::HighestGameBeforeHuman() const {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return 0;
  uint32_t best = 0;
  // Starts at the leader and stops before seat 0. If the human leads, nobody has spoken before it
  // and the result is 0.
  for (int16_t s = schaf->Leader(); s != 0; s = static_cast<int16_t>((s + 1) & 3)) {
    const uint32_t w = ai->seatGame[s].spielart;
    // A pass is left out, but a Sie whose masked word looks like one still counts as a game.
    if (SchMasked(w) == schWeiter && !(w & schSie)) continue;
    // The smaller rank is the higher game. Of two equal ranks the earlier seat's game is kept.
    if (best == 0 || ArtToRangPos(w) < ArtToRangPos(best)) best = w;
  }
  return best;
}

std::string SchafOwnCardView::AnswerText(int16_t seat) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || seat < 0 || seat > 3) return "";
  const int16_t first = schaf->firstSay[seat];
  const uint32_t w = ai->seatGame[seat].spielart;
  // A seat that did not say it plays keeps that first answer in all later phases, so it is handled
  // before them.
  if (first != kSchAnswerIchSpiele) return Text(first == kSchAnswerStock ? kTStock : kTWeiter);
  // In the solo question a seat says yes only if its game carries the obligatory bit and really is
  // a solo.
  if (askPhase == kSchViewPflicht) return Text((w & schPflichtBit) && SchIsSoloGame(w) ? kTJa : kTNein);
  if ((askPhase == kSchViewWeiter || askPhase == kSchViewWahl) && schaf->BiddingHeld()) {
    // The bid: the game's name when it ranks above every game named before
    // it, else "Gut". A seat after one at the table that has not yet bid
    // shows its answer to the question.
    int16_t best = 100;
    for (int16_t s = schaf->Leader(); s != seat; s = static_cast<int16_t>((s + 1) & 3)) {
      // As long as an earlier seat still has to bid, this seat's game must not be shown, since it
      // might yet give way.
      if (schaf->PersonBidOpen(s)) return Text(kTIchSpiele);
      if (schaf->personPlays[s] && !schaf->HasPersonGame(s)) continue;  // withdrew
      if (schaf->firstSay[s] == kSchAnswerIchSpiele && ArtToRangPos(ai->seatGame[s].spielart) < best)
        best = ArtToRangPos(ai->seatGame[s].spielart);
    }
    // An equal rank is not enough to stay in. If the best earlier game has rank 5, a seat with
    // rank 5 withdraws and one with rank 4 names its game.
    if (ArtToRangPos(w) >= best) return Text(kTGut);
    return GetSpielartPText(w, ai->seatGame[seat].trumpfFarbe, -1);
  }
  return Text(kTIchSpiele);
}

void SchafOwnCardView::DrawIteSpielart(int16_t seat) {
  if (seat <= 0 || seat > 3 || !answerShown[seat]) return;
  DrawSeatBubble(seat, AnswerText(seat));
}

// Finds where a seat's text goes and whether it needs its own plate. It leaves font 3 in size 10
// set, so callers have to put the font back.
tagRECT SchafOwnCardView::SeatBubbleRect(int16_t seat, const std::string& s, bool* plate) {
  *plate = true;
  const int16_t part = static_cast<int16_t>(seat + 32);
  // From room size 2 on, the bubbles used for measuring are four part numbers further;
  // DrawSeatBubble still passes the base number when it draws.
  const int16_t drawn = static_cast<int16_t>(RoomSize() >= 2 ? part + 4 : part);
  tagRECT bubble = MakeRect(0, 0, 0, 0);
  if (RoomSize() == 3 && tablePict != nullptr) {
    // The largest size shows the room picture of size 2 without its bubbles:
    // a plate just above the seat's name plate on its figure.
    const tagRECT figure = RoomRect(static_cast<int16_t>(seat == 1 ? 5 : seat == 2 ? 6 : 7), 2);
    // The plate's height is taken from the figure: with top 100 and height 200 the name begins at
    // 210 and the plate covers 192 to 207.
    const int32_t nameTop = figure.top + (Height(figure) * 11) / 20;
    if (Height(figure) > 0) bubble = MakeRect(figure.left, nameTop - 18, figure.right, nameTop - 3);
  } else {
    GetAreaFromRoomPart(drawn, bubble);
  }
  TextFont(3);
  TextSize(9);
  // The fit is measured in size 9 with 5 pixels to spare; the width of a plate is then measured in
  // size 10, in which it is drawn.
  const bool fits = StringWidth(s.c_str()) <= Width(bubble) - 5;
  TextSize(10);
  const int32_t pw = StringWidth(s.c_str()) + 8, h = 15;
  if (tablePict != nullptr && bubble.bottom > 0 && fits && RoomSize() != 3) {
    *plate = false;
    return bubble;
  }
  if (tablePict != nullptr && bubble.bottom > 0) {
    // Too long for the bubble: a plate in its place.
    tagRECT client;
    GetWndPortRect(wnd, client);
    int32_t x = (bubble.left + bubble.right - pw) / 2;
    // The right edge is corrected before the left one, so a text wider than the window starts at 2
    // and runs out on the right.
    if (x + pw > client.right - 2) x = client.right - 2 - pw;
    if (x < 2) x = 2;
    const int32_t y = (bubble.top + bubble.bottom - h) / 2;
    return MakeRect(x, y, x + pw, y + h);
  }
  // Without a table picture there is no bubble, and the plate stands 2 pixels above the player's
  // place.
  tagRECT r = MakeRect(0, 0, 0, 0);
  GetPlayerPlace(r, seat);
  return MakeRect(r.left, r.top - h - 2, r.left + pw, r.top - 2);
}

tagRECT SchafOwnCardView::AnswerRect(int16_t seat) {
  // A seat with no visible answer gets an empty rectangle. Measuring the others changes the font,
  // which is why it is set back below.
  if (seat <= 0 || seat > 3 || !answerShown[seat]) return MakeRect(0, 0, 0, 0);
  bool plate = false;
  const tagRECT r = SeatBubbleRect(seat, AnswerText(seat), &plate);
  TextFont(0);
  TextSize(12);
  return r;
}

void SchafOwnCardView::DrawSeatBubble(int16_t seat, const std::string& s) {
  if (s.empty() || seat <= 0 || seat > 3) return;
  bool plate = false;
  tagRECT r = SeatBubbleRect(seat, s, &plate);
  TextFont(3);
  TextSize(10);
  if (!plate) {
    DrawRoomPartWithStr(static_cast<int16_t>(seat + 32), s.c_str(), false);
  } else {
    // The plate lies on the table picture, so its ground is cleared before the frame and the text
    // are drawn.
    EraseRect(&r);
    FrameRect(&r);
    DrawTextAt(s, r.left + 4, r.bottom - 4);
  }
  TextFont(0);
  TextSize(12);
}

// Lets the seats from one up to but not including the other answer in turn, each with bubble,
// voice and pause. Two calls share a round: leader to 0 before the human and 1 to leader after it.
// With leader 3 these are seat 3, then seats 1 and 2.
void SchafOwnCardView::WalkAnswers(int16_t from, int16_t to) {
  if (schaf == nullptr) return;
  const bool bidding = (askPhase == kSchViewWeiter || askPhase == kSchViewWahl) && schaf->BiddingHeld();
  // Equal ends give no step at all, as when the human leads and nobody speaks before it. The
  // counter ends the walk after four seats.
  for (int k = 0, s = from; k < 4 && s != to; ++k, s = (s + 1) & 3) {
    if (s == 0) continue;
    // In the bidding a seat that passed the question has nothing to say.
    if (bidding && answerShown[s] && schaf->firstSay[s] != kSchAnswerIchSpiele) continue;
    // The mark must be set before drawing, because DrawIteSpielart ignores seats without it. It
    // also keeps the bubble there at later redraws.
    answerShown[s] = 1;
    DrawIteSpielart(static_cast<int16_t>(s));
    const std::string t = AnswerText(static_cast<int16_t>(s));
    ResetWakeUpTime();
    if ((askPhase == kSchViewWeiter || askPhase == kSchViewWahl) && schaf->BiddingHeld() &&
        schaf->firstSay[s] == kSchAnswerIchSpiele && t != Text(kTIchSpiele)) {
      // The bid is spoken: the seat's game, or the word of withdrawing.
      if (t == Text(kTGut)) ViewHost().PlaySkatSound(1703, static_cast<int16_t>(s), 0);
      else if (schaf->Ai())
        SaySpielansage(static_cast<int16_t>(s), schaf->Ai()->seatGame[s].spielart, -1,
                       schaf->Ai()->seatGame[s].trumpfFarbe);
    } else {
      // The sound is chosen by the displayed text: playing, stock, and everything else as passing.
      // Yes and no would fall under the last.
      const int16_t sound = t == Text(kTIchSpiele) ? 1701 : t == Text(kTStock) ? 1782 : 1700;
      ViewHost().PlaySkatSound(sound, static_cast<int16_t>(s), 0);
    }
    if (pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(1604)));
  }
}

void SchafOwnCardView::FinishQuestions() {
  if (schaf == nullptr) return;
  HideAllItems(false);
  askPhase = kSchViewFrage;
  // The panel stays visible with its answers locked while the remaining seats speak.
  ShowVorbehaltQuestion(false);
  ForceRedraw();
  const int16_t leader = schaf->Leader();
  // The computer seats decide here, before WalkAnswers shows their answers; the walk only displays
  // results.
  schaf->QuestionRound();
  WalkAnswers(1, leader);
  EnableControlMac(wnd, kSchItemContinue);
  BeginIdle();
  // The dealer answers last; in rule set 1 the seat that plays goes on at
  // once.
  if (schaf->dealer == 0 || (schaf->W(sch_pref::kRuleSet) == 1 && schaf->personPlays[0])) {
    PressItem(kSchItemContinue);
    return;
  }
  ForceRedraw();
}

void SchafOwnCardView::FinishBid() {
  if (schaf == nullptr) return;
  HideAllItems(false);
  const int16_t leader = schaf->Leader();
  schaf->QuestionRound();
  // The seats after the human bid over its game or withdraw.
  if (schaf->BiddingHeld()) WalkAnswers(1, leader);
  // The human has won the bidding with a Rufspiel but has not named an ace. It must do so before
  // play begins, so the game is kept in humanGame for the OK button.
  if (schaf->GetCalcPlayer() == 0 && schaf->HasPersonGame(0) &&
      SchMasked(schaf->personGame[0].spielart) == schRufspiel && schaf->personCall[0].farbe < 0) {
    // The human holds the bid with a Rufspiel: it calls its ace.
    humanGame = schaf->personGame[0];
    askPhase = kSchViewRufen;
    SetViewModus(kModSkat, false);
    return;
  }
  StartPlay();
}

// Chooses the next step after the question panels, and the order of the tests matters: first the
// solo question, then the human's own bid, then the display of the others' bidding, and play when
// none of these applies.
void SchafOwnCardView::AfterQuestions() {
  if (schaf == nullptr) return;
  // This step is taken only from the first question, so coming back from the solo question cannot
  // ask it again.
  if (askPhase == kSchViewFrage && schaf->SoloRoundHeld()) {
    // More than one seat plays and obligatory solos are on: who plays the
    // solo it owes?
    askPhase = kSchViewPflicht;
    SetViewModus(kModSkat, false);
    return;
  }
  // Once a seat has claimed its obligatory solo there is no bidding, so the human is asked for a
  // game only if the claimed seat is negative.
  if ((askPhase == kSchViewFrage || askPhase == kSchViewPflicht) && schaf->SoloRoundSeat() < 0 &&
      schaf->PersonBidOpen(0)) {
    // The human said it plays: it names its game, above the bids of the
    // seats before it when others play too.
    askPhase = kSchViewWahl;
    SetViewModus(kModSkat, false);
    if (schaf->BiddingHeld()) {
      // The bids of the seats before it first; meanwhile it cannot answer.
      const bool gut = ItemEnabled(kSchItemGut);
      for (int16_t id : {kSchItemPopup, kSchItemOk, kSchItemGut}) DisableControlMac(wnd, id);
      WalkAnswers(schaf->Leader(), 0);
      EnableControlMac(wnd, kSchItemPopup);
      EnableControlMac(wnd, kSchItemOk);
      if (gut) EnableControlMac(wnd, kSchItemGut);
    }
    return;
  }
  // Here the human is not in the bidding but others are; it sees their bids and goes on with the
  // continue button.
  if ((askPhase == kSchViewFrage || askPhase == kSchViewPflicht) && schaf->BiddingHeld() &&
      schaf->SoloRoundSeat() < 0) {
    askPhase = kSchViewWeiter;
    SetViewModus(kModSkat, false);
    return;
  }
  StartPlay();
}

void SchafOwnCardView::StartPlay() {
  if (schaf == nullptr) return;
  HideAllItems(false);
  askPhase = 0;
  announcementsSaid = 0;
  // False means that no game came about. The flag must be set before the mode changes, because the
  // end panel and its booking depend on it.
  if (!schaf->InitSchPlayCards()) {
    redealNoGame = 1;
    SetViewModus(kModEnd, false);
    return;
  }
  SchaffCalcBestCard* ai = schaf->Ai();
  // The trumps are known only now, so the hand is put in order again; the earlier order assumed a
  // Rufspiel.
  if (ai) SortHand(ai->trumpfInfo);
  // Computer declarers speak their game, and a negative declarer has the game announced with no
  // seat. For seat 0 nothing is spoken here.
  if (ai && ai->declarer > 0) SaySpielansage(ai->declarer, ai->trumpfInfo.spielart, ai->rufart.farbe);
  else if (ai && ai->declarer < 0) SaySpielansage(-1, ai->trumpfInfo.spielart, -1);
  SetViewModus(kModPlay, false);
}

void SchafOwnCardView::SetViewModus(ViewModus mode, bool keepState) {
  switch (mode) {
    case kModReizen: {
      // The state of the last deal is cleared before NewSpiel deals; a flag left over, such as
      // mustPlaySolo, would change the choice panel of the new deal.
      ResetForDeal(keepState);
      // A new deal starts with the seats' info box closed.
      HideInfoWndDraw();
      redealNoGame = 0;
      mustPlaySolo = 0;
      partnerCardChoice = 0;
      askPhase = 0;
      std::memset(answerShown, 0, sizeof answerShown);
      if (schaf == nullptr) return;
      schaf->NewSpiel(keepState);
      const int16_t cards = schaf->Ai() ? schaf->Ai()->CardsPerHand() : 8;
      // The rules can change the number of cards. The places are then laid out again before
      // anything is drawn with the new count.
      if (cards != handPlaceCount) {
        handPlaceCount = cards;
        InitCardRect(false);
      }
      int16_t forced = -1;
      if (schaf->ShouldPlayPersZwangsSolo(forced) && forced >= 0) {
        // The games left in the series no longer cover the solos owed.
        Own4PlayerCardView::SetViewModus(kModReizen, keepState);
        char name[256] = "";
        schaf->GetPlayerName(name, forced);
        Mac_Note(kSchTextList, kTZwangssolo, name);
        // Only a human on seat 0 chooses the forced solo itself. If another seat or a computer on
        // seat 0 is forced, play starts without a panel.
        if (forced == 0 && !schaf->computerSeat[0]) {
          mustPlaySolo = 1;
          askPhase = kSchViewWahl;
          SetViewModus(kModSkat, false);
        } else {
          StartPlay();
        }
        return;
      }
      if (schaf->phase != kSchPhaseFrage) {
        // Decided without a question (no bidding, partners by two cards);
        // a human holding both partner cards chooses how to play them.
        Own4PlayerCardView::SetViewModus(kModReizen, keepState);
        const int16_t c1 = schaf->W(sch_pref::kPartnerCard1), c2 = schaf->W(sch_pref::kPartnerCard2);
        // Both partner cards must be with seat 0 and the human must play that seat; with the cards
        // in two hands the parties are already settled.
        if (schaf->phase == kSchPhasePartnerKarten && !schaf->computerSeat[0] && schaf->HolderOf(c1) == 0 &&
            schaf->HolderOf(c2) == 0) {
          partnerCardChoice = 1;
          humanGame = {schaf->Ai() ? schaf->Ai()->RufTrumpf() : int16_t(0), schRufspiel};
          if (schaf->Ai()) SortHand(humanGame);
          askPhase = kSchViewRufen;
          SetViewModus(kModSkat, false);
          return;
        }
        StartPlay();
        return;
      }
      schaf->PrepareDeclaration();
      // No game is fixed yet, so the hand is sorted as for a Rufspiel, in which the human judges
      // it.
      if (schaf->Ai()) SortHand({schaf->Ai()->RufTrumpf(), schRufspiel});
      askPhase = kSchViewFrage;
      ShowVorbehaltQuestion(false);
      Own4PlayerCardView::SetViewModus(kModReizen, keepState);
      // The seats before the human speak while its buttons are still locked; they are released
      // only after the walk, so that nobody answers out of turn.
      WalkAnswers(schaf->Leader(), 0);
      EnableControlMac(wnd, kSchItemSpiele);
      EnableControlMac(wnd, kSchItemWeiter);
      if (schaf->W(sch_pref::kWithStock)) EnableControlMac(wnd, kSchItemStock);
      ForceRedraw();
      return;
    }
    case kModSkat:
      // The base class goes first, since the panels below hide and place items for the new mode.
      // askPhase must be set before this mode is entered, because it alone selects the panel.
      Own4PlayerCardView::SetViewModus(mode, keepState);
      if (askPhase == kSchViewRufen) ShowCallPartner();
      else if (askPhase == kSchViewPflicht) ShowPflichtsoloChoose();
      else if (askPhase == kSchViewWeiter) ShowESPBestAni(true);
      else ShowSoloChoose();
      return;
    case kModEnd:
    case kModWinner:
      // A deal that every seat passed books no game (or only the Stock).
      ShowGameEnd(mode, keepState, !redealNoGame);
      return;
    default:
      Own4PlayerCardView::SetViewModus(mode, keepState);
      return;
  }
}

// Returns true for each item of this table, even if the click is refused; false leaves the item to
// the caller.
bool SchafOwnCardView::DoGameItemClick(int16_t code) {
  const DopTrumpfInfo pass = {0, schWeiter};
  const RufartTyp none = {-1, 0, -1};
  switch (code) {
    case kSchItemSpiele:
    case kSchItemWeiter:
    case kSchItemStock: {
      // While a pause is running another seat is still speaking, so the answer is turned away with
      // a note instead of being taken early.
      if (gDelayDepth > 0) {
        Mac_Note(kSchTextList, kTNichtDran, "");
        return true;
      }
      if (!ItemEnabled(code) || schaf == nullptr || askPhase != kSchViewFrage) return true;
      // All answers are locked before the round goes on. FinishQuestions waits between the seats,
      // and a second click in that time must fail the test for an enabled item.
      DisableControlMac(wnd, kSchItemSpiele);
      DisableControlMac(wnd, kSchItemWeiter);
      DisableControlMac(wnd, kSchItemStock);
      if (code == kSchItemSpiele) {
        // The game is named later: in the bidding, or alone.
        schaf->SetPersonPlays(0);
        FinishQuestions();
        return true;
      }
      // Stock is a pass with an additional mark, so the pass is stored first for both answers.
      schaf->SetPersonGame(0, pass, none);
      if (code == kSchItemStock) schaf->SetPersonStock(0);
      FinishQuestions();
      return true;
    }
    case kSchItemGut:
      // The button counts only while the human's bid is really open; a late click leaves the
      // bidding as it is.
      if (!ItemEnabled(code) || schaf == nullptr || askPhase != kSchViewWahl || !schaf->PersonBidOpen(0)) return true;
      DisableControlMac(wnd, kSchItemGut);
      schaf->SetPersonGut(0);
      FinishBid();
      return true;
    case kSchItemKaro: case kSchItemKaro + 1: case kSchItemKaro + 2: case kSchItemKaro + 3:
      CheckSuitButton(kSchItemKaro, code);
      return true;
    case kSchItemPopup:
      SelectMenuSpielart(static_cast<int16_t>(GetControlValue(kSchItemPopup)));
      return true;
    case kSchItemOk: {
      if (schaf == nullptr || !ItemEnabled(code)) return true;
      if (askPhase == kSchViewRufen) {
        RufartTyp call = none;
        if (!GetRufartFromDlog(&call)) {
          SysBeep(2);
          return true;
        }
        schaf->SetPersonGame(0, humanGame, call);
        // After a won bid the round continues with the called ace. With both partner cards there
        // was no bidding, so play follows directly.
        if (!partnerCardChoice) schaf->QuestionRound();
        StartPlay();
        return true;
      }
      if (askPhase != kSchViewWahl) return true;
      DopTrumpfInfo info = {};
      if (!GetSpielartFromDlog(&info)) {
        SysBeep(2);
        return true;
      }
      if (mustPlaySolo) {
        // The list also holds games that are no solo. They do not settle the debt and are refused
        // with a beep, and the panel stays open.
        if (!SchIsSoloGame(info.spielart)) {
          SysBeep(2);
          return true;
        }
        // This bit makes the solo count as the obligatory one; it is set here because the popup
        // codes do not contain it.
        info.spielart |= schPflichtBit;
        schaf->SetPersonGame(0, info, none);
        // A solo claimed in the solo question wins it from the seats after
        // the human; a forced one is played at once.
        if (mustPlaySolo == 2) schaf->QuestionRound();
        StartPlay();
        return true;
      }
      schaf->SetPersonGame(0, info, none);
      FinishBid();
      return true;
    }
    case kSchItemContinue:
    case kSchItemPflichtWeiter:
      if (!ItemEnabled(code) || schaf == nullptr) return true;
      // Waits for the idle phase begun in FinishQuestions before the next step changes the panel.
      WaitIdle();
      DisableControlMac(wnd, code);
      AfterQuestions();
      return true;
    case kSchItemJa:
    case kSchItemNein: {
      if (gDelayDepth > 0) {
        Mac_Note(kSchTextList, kTNichtDran, "");
        return true;
      }
      if (!ItemEnabled(code) || schaf == nullptr || askPhase != kSchViewPflicht) return true;
      DisableControlMac(wnd, kSchItemJa);
      DisableControlMac(wnd, kSchItemNein);
      if (code == kSchItemJa) {
        // The human plays its obligatory solo: it names the solo.
        mustPlaySolo = 2;
        askPhase = kSchViewWahl;
        SetViewModus(kModSkat, false);
        return true;
      }
      // After a no the human goes on with the continue button, which had been locked as long as
      // the question was open.
      EnableControlMac(wnd, kSchItemPflichtWeiter);
      ForceRedraw();
      return true;
    }
    case kSchItemNoCall:
    case kSchItemHochzeit: {
      if (!ItemEnabled(code) || schaf == nullptr || !partnerCardChoice) return true;
      const RufartTyp noCall = {-1, 0, -1};
      // Works on a copy of the prepared Rufspiel. Playing without a call keeps that word, Hochzeit
      // replaces it, and in both cases the negative suit records that no ace is called.
      DopTrumpfInfo g = humanGame;
      if (code == kSchItemHochzeit) g.spielart = schHochzeit;
      schaf->SetPersonGame(0, g, noCall);
      StartPlay();
      return true;
    }
    default:
      return false;
  }
}
