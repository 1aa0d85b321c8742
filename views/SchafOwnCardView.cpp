// The Schafkopf table: set-up, trick play with the computer seats and the
// sounds of the games.
#include "views/SchafOwnCardViewParts.h"

using namespace schaf_view;

// ---------------------------------------------------------------------------
// Set-up

std::string SchafOwnCardView::Text(int16_t index) const { return Ind(kSchTextList, index); }

// Sets this class's own state before the base set-up runs. Without a module or its computer player
// the table is set up for 8 cards per hand.
void SchafOwnCardView::InitSchafOwnCard(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window,
                                        SkatFile* file, bool redrawAtStart, TownVorraum* town,
                                        bool resetPlayTime) {
  schaf = module;
  soloPopupItem = kSchItemPopup;
  giveUpState = 0;
  for (int16_t& c : spielartMenuCodes) c = -1;
  leftDecorPict = rightDecorPict = nullptr;
  // Loads pictures 3204 to 3206. EndPanelTables takes its sizes from them: 0 for the special
  // points, 1 for the players, 2 for the scoring table. Free releases them.
  for (int i = 0; i < 3; ++i) endPanelPicts[i] = GetResource(kTypePICT, static_cast<int16_t>(3204 + i));
  const int16_t cards = module && module->Ai() ? module->Ai()->CardsPerHand() : 8;
  InitOwnCard4Player(module, prefs, window, file, cards, redrawAtStart, town, resetPlayTime);
  SetSuitButtonNames(kSchItemKaro);
}

void SchafOwnCardView::ChgPreference() {
  SetSuitButtonNames(kSchItemKaro);
  ForceRedraw();
}

// Each handle is nulled once released, so a repeated call does not release it twice. The base
// class is freed last.
void SchafOwnCardView::Free() {
  for (PicHandle& p : endPanelPicts)
    if (p) ReleaseResource(p, 2), p = nullptr;
  for (PicHandle* p : {&leftDecorPict, &rightDecorPict})
    if (*p) ReleaseResource(*p, 2), *p = nullptr;
  Own4PlayerCardView::Free();
}

void SchafOwnCardView::HideAllItems(bool flag) {
  // Covers items 130 to 150 except 132 and 134. A further item of this table has to be added here
  // to be hidden with the rest.
  static const int16_t kItems[] = {148, 150, 149, 139, 130, 131, 145, 143, 144, 135, 136,
                                   137, 138, 140, 141, 142, 133, 146, 147};
  for (int16_t id : kItems) HideX3DItem(wnd, id);
  Own4PlayerCardView::HideAllItems(flag);
}

// Each table is as large as its picture, or takes the default size passed to frameOf when the
// picture is missing. The scoring table hangs from the right edge; the special points go directly
// below the players' table, so they move with its height.
void SchafOwnCardView::EndPanelTables(const tagRECT& r, tagRECT* players, tagRECT* score, tagRECT* special) const {
  auto frameOf = [](PicHandle p, int32_t w, int32_t h) {
    tagRECT f = MakeRect(0, 0, w, h);
    if (p) GetPictFrame(p, &f);
    return MakeRect(0, 0, Width(f), Height(f));
  };
  const int32_t tablesTop = r.top + 72;
  const tagRECT scoreF = frameOf(endPanelPicts[2], 220, 150);
  *score = Offset(scoreF, r.right - 11 - Width(scoreF), tablesTop);
  *players = Offset(frameOf(endPanelPicts[1], 220, 80), r.left + 11, tablesTop);
  *special = Offset(frameOf(endPanelPicts[0], 220, 40), r.left + 11, players->bottom + 4);
}

void SchafOwnCardView::PlaceNextGameButton() {
  if (!gameEndPict || !wnd) return;
  const tagRECT panel = GetRectGameEndWnd(gameEndPict);
  tagRECT players, score, special, b = MakeRect(0, 0, 0, 0);
  EndPanelTables(panel, &players, &score, &special);
  GetCtlItemRect(wnd, kItem4NextGame, &b);
  const int32_t w = Width(b), h = Height(b);
  // Between the players' table and the scoring table when it fits there,
  // else under the tables on the left; never over the scoring table.
  int32_t x = (panel.left + panel.right - w) / 2, y = panel.bottom - 12 - h;
  // For a panel from 0 to 600 with tables 220 wide, the players end at 231 and the scoring starts
  // at 369. A button 100 wide stays centred at 250. One 130 wide would reach 371 with its margin,
  // and the gap of 138 is below the 142 it needs, so it goes under the left tables.
  if (x + w + 6 > score.left || x < players.right + 6) {
    if (score.left - players.right >= w + 12) {
      x = (players.right + score.left - w) / 2;
    } else {
      x = players.left + (Width(players) - w) / 2;
      if (y < special.bottom + 4) y = special.bottom + 4;
      // With no room below the tables either, the button stays where it was.
      if (y + h > panel.bottom - 4) return;
    }
  }
  MoveToX3DItem(wnd, kItem4NextGame, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void SchafOwnCardView::DrawExtInfoByPlay() {
  // The settlement panel covers the info line's middle: no cut-off count.
  if (viewMode == kModEnd || viewMode == kModWinner) return;
  Own4PlayerCardView::DrawExtInfoByPlay();
}

// The result depends on the room size: at size 1 a width of 230 gives 16 * 230 / 23 + 1 = 161.
int16_t SchafOwnCardView::FullOffset(int32_t width) {
  switch (RoomSize()) {
    case 0: return 90;
    case 1: return static_cast<int16_t>((16 * width) / 23 + 1);
    case 2:
    case 3: return static_cast<int16_t>(width);
    default: return 1;
  }
}

// ---------------------------------------------------------------------------
// Trick play

void SchafOwnCardView::ShowNewSays() {
  if (schaf == nullptr) return;
  const int16_t n = schaf->saysCount > 8 ? 8 : schaf->saysCount;
  // Only the length of the new range is passed on; SayAnyThink counts that many entries back from
  // the end of the list.
  SayNewAnnouncements(n, [&](int16_t first, int16_t end) { SayAnyThink(static_cast<int16_t>(end - first)); });
}

// Lets the computer seats play until it is the turn of the human (seat 0), the trick is full or
// the game is over. Human play is enabled only when the game has not finished.
void SchafOwnCardView::BeginStich() {
  Own4PlayerCardView::BeginStich();
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return;
  // The statistics of the simulated trick, before its first card.
  if (ai->aktCount == 0 && schaf->countStatistics && pref && pref->keepStatistics) schaf->CalcErwValue();
  const int16_t partnerBefore = ai->partnerKnown;
  // A trick has four cards, so the guard bounds the loop even if the next seat should not advance.
  for (int guard = 0; guard < 4 && !ai->GameOver() && !ai->TrickFull() && ai->NextSeat() != 0; ++guard) {
    const int16_t seat = ai->NextSeat();
    bool spoke = false;
    // The module plays the card first; the announcements and the drawing then read the state it
    // left.
    if (!schaf->PlayOneCard(seat, &spoke, nullptr, nullptr)) break;
    ShowNewSays();
    DrawOnePlayCard(seat, ai->aktStich[seat], true, true);
  }
  // Compared with the value from before the loop, so the info line is redrawn only when a card
  // played here changed what is known of the partner.
  if (ai->partnerKnown != partnerBefore) InvalInfoZeile();
  if (schaf->FinishGame()) {
    SetViewModus(kModEnd, false);
    return;
  }
  playEnabled = 1;
  ResetWakeUpTime();
}

// Plays the computer seats that follow the human in the trick. It uses the module and its computer
// player unchecked, so the caller must have made sure of both, as DoPlayOneCard does.
void SchafOwnCardView::PlayRestOfTrick() {
  SchaffCalcBestCard* ai = schaf->Ai();
  for (int guard = 0; guard < 4 && !ai->TrickFull(); ++guard) {
    const int16_t seat = ai->NextSeat();
    if (seat == 0) break;
    bool spoke = false;
    if (!schaf->PlayOneCard(seat, &spoke, nullptr, nullptr)) break;
    ShowNewSays();
    // The trick is tested after the card was played, so the third argument is false just for the
    // card that completes it.
    DrawOnePlayCard(seat, ai->aktStich[seat], !ai->TrickFull(), true);
  }
}

// Answers true only when the human's card was laid. `redraw` is set on every path and is false
// only when a wrong card ends the game.
bool SchafOwnCardView::DoPlayOneCard(int16_t card, bool* redraw, bool) {
  gDokIsChanged = 1;
  *redraw = true;
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return false;
  // Refuses a card out of turn or on a full trick before its legality is looked at.
  if (ai->NextSeat() != 0 || ai->TrickFull()) {
    Mac_Stop(kText4List, 1, "");
    return false;
  }
  const int16_t check = ai->CanHePlayThisCard(0, card);
  // Codes 2 to 5 use consecutive texts, so 4 takes the one at kTRufAsNehmen + 2. That reason is
  // shown before the losing rule is applied; code 0 gets its own message only when the game goes
  // on.
  if (check != 1) {
    // 0 must follow, 2 the called ace must go, 3 the called suit may not be
    // led, 4 the called ace stays till the last trick, 5 one card of the
    // called suit must be kept.
    if (check >= 2 && check <= 5) Mac_Stop(kSchTextList, static_cast<int16_t>(kTRufAsNehmen + check - 2), "");
    if (WrongCardLoses()) {
      // The rule that a wrong card loses: the rest of the tricks go to the
      // other party, and the human is told why.
      ViewHost().PlaySkatSound(1515, 0, 0);
      Mac_Note(1501, 75, "");
      giveUpState = schaf->LoseByPlayedWrongCard(0) ? 1 : 0;
      *redraw = false;
      SetViewModus(kModEnd, false);
      return false;
    }
    if (check == 0) Mac_Stop(kSchTextList, kTBedienen, "");
    return false;
  }
  const int16_t partnerBefore = ai->partnerKnown;
  int16_t code = 0;
  // The module can still refuse the card. It is drawn only after being accepted, so the table does
  // not show a card the module does not hold as played.
  if (!schaf->DoPlayOneCard(card, 0, &code)) {
    Mac_Stop(kSchTextList, kTBedienen, "");
    return false;
  }
  DrawOnePlayCard(0, card, true, true);
  PlayRestOfTrick();
  if (ai->partnerKnown != partnerBefore) InvalInfoZeile();
  OfferTrickCollect();
  return true;
}

bool SchafOwnCardView::WrongCardLoses() const {
  if (schaf == nullptr) return false;
  return schaf->W(sch_pref::kWrongCardLoses) != 0;
}

// Announcements alternate between the parties, so the number already made decides which one is
// next. With two made, only Supra by the declarer's opponents is possible; with three, only
// Resupra by the declarer's party. Kontra and Re share one preference, Supra and Resupra another.
bool SchafOwnCardView::CanHumanSay(int16_t what) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay || !ai->CanISayAnythink(0)) return false;
  const bool re = ai->IsDeclarerParty(0);
  const int16_t n = schaf->saysCount;
  const bool kontraOn = schaf->W(sch_pref::kAnnounce) != 0, supraOn = schaf->W(sch_pref::kSupra) != 0;
  switch (what) {
    case 0: return kontraOn && !re && n == 0;
    case 1: return kontraOn && re && n == 1;
    case 8: return supraOn && !re && n == 2;
    case 9: return supraOn && re && n == 3;
    default: return false;
  }
}

void SchafOwnCardView::HumanSaySomeThink(int16_t what) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay) return;
  // Only the next announcement of the human's own party (the menu may be
  // out of date, and the command can come without it).
  if (!CanHumanSay(what)) {
    Mac_Stop(kSchTextList, kTNichtAnsagen, "");
    return;
  }
  ai->SetItePlayerThisSay(0, what);
  // The list takes at most eight entries; the count must not pass that.
  if (schaf->saysCount < 8) schaf->says[schaf->saysCount++] = {0, what};
  announcementsSaid = schaf->saysCount;
  InvalInfoZeile();
  ForceRedraw();
}

// Only the human is asked to confirm, and declining leaves the game running. For a computer seat
// the human is merely told who gives up.
void SchafOwnCardView::SpielAufgabe(int16_t seat, bool byCheat, bool noQuestion) {
  if (schaf == nullptr || viewMode != kModPlay) return;
  if (seat == 0 && !noQuestion && !Mac_NoteOK(kSchTextList, kTAufgabeQ, "")) return;
  if (seat != 0) {
    char name[256] = "";
    schaf->GetPlayerName(name, seat);
    Mac_Note(kSchTextList, kTGibtAuf, name);
  }
  GiveUpGame(seat, byCheat, noQuestion);
}

void SchafOwnCardView::ReplayGame(bool ask) {
  // While a delay is running or without a module, the base class gets the request with `ask`
  // unchanged, and the module's own replay is not started here.
  if (gDelayDepth > 0 || schaf == nullptr) {
    Own4PlayerCardView::ReplayGame(ask);
    return;
  }
  if (ask && !Mac_NoteOK(1501, 33, "")) return;
  // The deal's solo is counted again when it is played again.
  // After the game end the dealer held back for the next deal moves on
  // again, so that the same deal is played from the same seat.
  if (viewMode == kModPlay || viewMode == kModEnd) schaf->Replay(viewMode == kModEnd);
  // The question was already put above, so the base class is told not to ask again. The module is
  // reset first, so the base restarts from the restored deal.
  Own4PlayerCardView::ReplayGame(false);
}

void SchafOwnCardView::ShowWinnerWithDlog() {
  if (schaf == nullptr) return;
  int16_t order[4];
  const One4erResultHeader h = schaf->ResultHeader();
  const int32_t sum[4] = {h.sum[0], h.sum[1], h.sum[2], h.sum[3]};
  OrderBySum(sum, order);
  // The human's placing at the table goes into the series statistics.
  for (int16_t i = 0; i < 4; ++i)
    if (order[i] == 0) schaf->Do4SchafSiegerStati(i, 1);
  CallWinnerDlogInOrder(order);
}

// ---------------------------------------------------------------------------
// Sounds

void SchafOwnCardView::SaySpielansage(int16_t seat, uint32_t game, int16_t calledSuit, int16_t suit) {
  // The human's own game is not spoken. A negative seat stands for a deal passed by all, where
  // only rules 2 and 3 have a sound.
  if (seat == 0 || schaf == nullptr) return;
  if (schaf->W(sch_pref::kRuleSet) == 0) return;
  ResetWakeUpTime();
  if (seat < 0) {
    const int16_t rule = schaf->Ai() ? schaf->Ai()->allPassRule : 0;
    const int16_t voice = static_cast<int16_t>((Random() < 0 ? -Random() : Random()) % 2 + 1);
    if (rule == 2) ViewHost().PlaySkatSound(1533, voice, 0);
    else if (rule == 3) ViewHost().PlaySkatSound(1789, voice, 0);
    ResetWakeUpTime();
    return;
  }
  const bool german = gAltDeutschKarte != 0;
  const bool tout = (game & schToutBit) != 0;
  // A given suit wins over the trump suit of the current game. The mask keeps the value in 0 to 3,
  // so adding it to a base number stays within that block of four sounds.
  const int16_t s = suit >= 0                ? static_cast<int16_t>(suit & 3)
                    : schaf->Ai() != nullptr ? static_cast<int16_t>(schaf->Ai()->trumpfInfo.trumpfFarbe & 3)
                                             : 0;
  int16_t sound = 0;
  // Tout was read from the full word above, because the switch compares only the bits kept by this
  // mask.
  const uint32_t w = game & 0x23FFF;
  switch (w) {
    case schRufspiel:
      // Calling suit 2 gives 1780 with German cards and 1772 otherwise; without a called suit it
      // is 1605.
      if (!tout) sound = calledSuit >= 0 ? static_cast<int16_t>((german ? 1778 : 1770) + calledSuit) : 1605;
      break;
    // For suit 2 this gives 1750 with German cards, with or without Tout, else 1746 with Tout and
    // 1656 without.
    case schReinesFarbsolo: sound = static_cast<int16_t>((german ? 1748 : tout ? 1744 : 1654) + s); break;
    case schFarbsolo:
      if (!german) sound = static_cast<int16_t>((tout ? 1707 : 1607) + s);
      else if (tout) sound = static_cast<int16_t>(1711 + s);
      break;
    case schWenz: sound = german ? (tout ? 1738 : 1752) : (tout ? 1715 : 1615); break;
    case schGeier: sound = german ? (tout ? 1739 : 1753) : (tout ? 1716 : 1616); break;
    case schFarbWenz: sound = static_cast<int16_t>((german ? (tout ? 1721 : 1754) : (tout ? 1717 : 1617)) + s); break;
    case schFarbGeier: sound = static_cast<int16_t>((german ? (tout ? 1729 : 1758) : (tout ? 1725 : 1625)) + s); break;
    case schBetteln: sound = tout ? 0 : 1704; break;
    case schUnterKoenig: sound = german ? (tout ? 1740 : 1762) : (tout ? 1733 : 1634); break;
    case schOberUnter: sound = german ? (tout ? 1741 : 1763) : (tout ? 1734 : 1635); break;
    case schUnterOber: sound = german ? (tout ? 1742 : 1764) : (tout ? 1735 : 1636); break;
    case schKoenig: sound = german ? 1637 : (tout ? 1736 : 1637); break;
    case schOberUnterKoenig: sound = german ? (tout ? 1743 : 1765) : (tout ? 1737 : 1638); break;
    case schHochzeit: sound = tout ? 0 : 1639; break;
    case schSie: sound = 1705; break;
    default: break;
  }
  // Zero means that the combination has no sound, as for Betteln with Tout.
  if (sound != 0) ViewHost().PlaySkatSound(sound, seat, 0);
  ResetWakeUpTime();
}

// Speaks the last `count` announcements in the order they were made. With three in the list and a
// count of 1, it starts at index 2; a count larger than the list starts at 0.
void SchafOwnCardView::SayAnyThink(int16_t count) {
  if (schaf == nullptr || schaf->saysCount <= 0) return;
  const int16_t n = schaf->saysCount > 8 ? 8 : schaf->saysCount;
  for (int16_t i = static_cast<int16_t>(n - count < 0 ? 0 : n - count); i < n; ++i) {
    const int16_t c = schaf->says[i].code;
    const int16_t sound = c == 0 ? 1530 : c == 1 ? 1531 : c == 8 ? 1784 : c == 9 ? 1786 : 0;
    // The human's own announcements are in the list too but are not spoken.
    if (sound != 0 && schaf->says[i].seat != 0) ViewHost().PlaySkatSound(sound, schaf->says[i].seat, 0);
  }
}
