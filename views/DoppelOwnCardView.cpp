// The Doppelkopf table: set-up, trick play with the computer seats, the
// announcements of the human and the claims of the remaining tricks.
#include "views/DoppelOwnCardViewParts.h"

using namespace doppel_view;

// ---------------------------------------------------------------------------
// Set-up

void DoppelOwnCardView::InitDoppelOwnCard(PlayDoppelModul* module, SkatDisplayPref* prefs, HWND window,
                                          SkatFile* file, bool redrawAtStart, TownVorraum* town,
                                          bool resetPlayTime) {
  // The base set-up runs after the module pointer, the popup codes and giveUpState are set, so
  // code it reaches finds them filled. The 12 is the number of cards per hand.
  doko = module;
  soloPopupItem = kItem4SoloPopup;
  giveUpState = 0;
  for (int16_t& c : popupCodes) c = -1;
  InitOwnCard4Player(module, prefs, window, file, 12, redrawAtStart, town, resetPlayTime);
  SetSuitButtonNames(kItem4Karo);
}

// The suit buttons carry the names of the card set in use, so a changed preference renames them
// before the table is drawn again.
void DoppelOwnCardView::ChgPreference() {
  SetSuitButtonNames(kItem4Karo);
  ForceRedraw();
}

void DoppelOwnCardView::Free() { Own4PlayerCardView::Free(); }

void DoppelOwnCardView::InitCardRect(bool redraw) {
  Own4PlayerCardView::InitCardRect(redraw);
  tagRECT icon = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetIconCardRect(icon);
  for (int i = 0; i < 4; ++i) {
    // The places stand in a row, each one icon width plus 5 from the last. With an icon 70 wide
    // and trickPlaces[0].left at 300 they start at 310, 385, 460 and 535. Without preferences the
    // icon stays empty and the places have no area.
    const int32_t x = trickPlaces[0].left + 10 + i * (Width(icon) + 5), y = trickPlaces[0].top + 30;
    exchangePlaces[i] = MakeRect(x, y, x + Width(icon), y + Height(icon));
  }
}

void DoppelOwnCardView::HideAllItems(bool flag) {
  // These are the items 100 to 113 and 117. The info, collect and next-game items (114 to 116) are
  // not in this list.
  static const int16_t kItems[] = {113, 103, 104, 117, 102, 101, 112, 111, 105, 106, 107, 108, 109, 100, 110};
  for (int16_t id : kItems) HideX3DItem(wnd, id);
  Own4PlayerCardView::HideAllItems(flag);
}

// ---------------------------------------------------------------------------
// Trick play

void DoppelOwnCardView::ShowNewAnsagen() {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr) return;
  // At most 12 entries are read. SayNewAnnouncements passes on only the range not yet said: with 2
  // said and 4 present, entries 2 and 3 are spoken.
  const int16_t n = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  SayNewAnnouncements(n, [&](int16_t first, int16_t end) {
    for (int16_t i = first; i < end; ++i) {
      static const int16_t kSound[6] = {1530, 1531, 1600, 1601, 1602, 1524};
      const int16_t kind = ai->ansage[i].ansageArt;
      // An entry of a kind outside 0 to 5 stays silent but still counts as said, so it is not
      // tried again.
      if (kind >= 0 && kind < 6) ViewHost().PlaySkatSound(kSound[kind], ai->ansage[i].person, 0);
    }
  });
}

int16_t DoppelOwnCardView::SpielansageSound(uint32_t word, int16_t suit, bool german) {
  // Offset into a block of eight sounds: the four suits, then the same four for old-German cards.
  // Word 2 with suit 3 and German cards gives 1654 + 7 = 1661.
  const int16_t e = static_cast<int16_t>((suit & 3) + (german ? 4 : 0));
  // Each case is a single bit of the low 14. A word with several bits set, or none, ends in the
  // default and has no sound.
  switch (word & 0x3FFF) {
    case 1: return 1605;
    case 2: return static_cast<int16_t>(1654 + e);
    case 4: return static_cast<int16_t>(1607 + e);
    case 8: return german ? 1642 : 1615;
    case 16: return german ? 1643 : 1616;
    case 32: return static_cast<int16_t>(1617 + e);
    case 64: return static_cast<int16_t>(1625 + e);
    case 128: return 1633;
    case 256: return german ? 1644 : 1634;
    case 512: return german ? 1645 : 1635;
    case 1024: return german ? 1646 : 1636;
    case 2048: return 1637;
    case 4096: return german ? 1647 : 1638;
    case 8192: return 1639;
    default: return 0;
  }
}

void DoppelOwnCardView::SaySpielansage() {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  // A valid declarer seat is required even for word 1, which is then spoken with -1 instead of
  // that seat.
  if (ai == nullptr || ai->solistPerson < 0 || ai->solistPerson > 3) return;
  const uint32_t word = ai->trumpfInfo.spielart & 0x3FFF;
  const int16_t sound = SpielansageSound(word, ai->trumpfInfo.trumpfFarbe, gAltDeutschKarte != 0);
  if (sound == 0) return;
  ResetWakeUpTime();
  ViewHost().PlaySkatSound(sound, word == 1 ? -1 : static_cast<int16_t>(ai->solistPerson), 0);
  ResetWakeUpTime();
}

void DoppelOwnCardView::SaySauIfNew() {
  if (doko == nullptr) return;
  // The seat last spoken for is remembered, because this runs on every pass of the card loop and
  // would otherwise repeat the word.
  if (doko->sauSeat >= 0 && doko->sauSeat != saidSauSeat) {
    saidSauSeat = doko->sauSeat;
    ViewHost().PlaySkatSound(1650, doko->sauSeat, 0);
  }
  if (doko->superSauSeat >= 0 && doko->superSauSeat != saidSuperSauSeat) {
    saidSuperSauSeat = doko->superSauSeat;
    ViewHost().PlaySkatSound(1651, doko->superSauSeat, 0);
  }
}

bool DoppelOwnCardView::PlayComputerCards(bool beforeHuman) {
  // Limits the loop to 8 passes, so it ends even if the module never reports that it is done.
  int guard = 0;
  bool a = false, b = false;
  int16_t spoke = -1;
  int16_t cards[4], leader = 0;
  while (guard++ < 8) {
    GetAktStich(cards, &leader);
    int16_t before[4];
    // The module does not say which seat played. Comparing the trick before and after its step
    // shows it: a seat whose entry went from 0 to a card is drawn. Seat 0 is left out, since
    // DoPlayOneCard draws the human's card.
    std::memcpy(before, cards, sizeof before);
    const bool done = beforeHuman ? doko->BeginStich(&a, &b, &spoke) : doko->DoPlayLastCardsInStich(&a, &b, &spoke);
    SaySauIfNew();
    GetAktStich(cards, &leader);
    for (int16_t s = 1; s < 4; ++s)
      if (cards[s] != 0 && before[s] == 0) DrawOnePlayCard(s, cards[s], true, true);
    ShowNewAnsagen();
    const int16_t claim = doko->TakeClaimSeat();
    // True means the claim ended the game, so no further card may be played. After a refused claim
    // the loop carries on.
    if (claim >= 0 && HandleClaim(claim)) return false;
    if (done || (beforeHuman && doko->lostByWrongCard)) break;
  }
  return true;
}

void DoppelOwnCardView::BeginStich() {
  Own4PlayerCardView::BeginStich();
  if (doko == nullptr) return;
  // On false HandleClaim has already switched to the end mode, so the human's turn must not be
  // opened.
  if (!PlayComputerCards(true)) return;
  if (doko->FinishGame() || doko->lostByWrongCard) {
    SetViewModus(kModEnd, false);
    return;
  }
  if (doko->Ai()) doko->Ai()->InitForDoPlayCard(0);
  playEnabled = 1;
  ResetWakeUpTime();
}

bool DoppelOwnCardView::PlayRestOfTrick() { return PlayComputerCards(false); }

bool DoppelOwnCardView::DoPlayOneCard(int16_t card, bool* redraw, bool sameAsPrevious) {
  gDokIsChanged = 1;
  *redraw = true;
  if (doko == nullptr) return false;
  // In both conditions the question stands last, so the human is asked only when everything else
  // allows it. An announcement is made before the card reaches the module.
  DoppelMitProfiTaktik* ai = doko->Ai();
  // The first of two Karo-Asse (or of the two Supersau cards) may announce
  // Sau (Supersau) when the rules and the hand allow it.
  if (card == kKaroAss && doko->sauSeat < 0 && ai && ai->CanISaySau(0) && Mac_NoteOK(kText4List, kTSauQ, ""))
    doko->ISaySau(0);
  else if (ai && doko->superSauSeat < 0 && card == ai->GetSuperSauCard() && ai->CanISaySuperSau(0) &&
           Mac_NoteOK(kText4List, kTSuperSauQ, ""))
    doko->ISaySuperSau(0);
  if (doko->DoPlayOneCard(static_cast<DopKarten>(card), 0, sameAsPrevious) != 1) {
    // Under this rule a card the module refuses loses the game at once. Without it the human gets
    // a message and can choose another card.
    if (doko->Block() && doko->Block()->reroRule14) {
      Mac_Note(1501, 75, "");
      giveUpState = doko->LoseByPlayedWrongCard(0) ? 1 : 0;
      *redraw = false;
      SetViewModus(kModEnd, false);
      return false;
    }
    Mac_Stop(1501, 31, "");
    return false;
  }
  DrawOnePlayCard(0, card, true, true);
  // The human's card was played even if a claim then ended the game, so the answer is still true.
  // Only the collect button is not offered.
  if (!PlayRestOfTrick()) return true;
  OfferTrickCollect();
  return true;
}

void DoppelOwnCardView::HumanSaySomeThink(int16_t what) {
  if (doko == nullptr || viewMode != kModPlay) return;
  // Sau and Supersau take their own path because the matching card is played along with them.
  if (what == 6 || what == 7) {
    HumanSaysSau(what == 7);
    return;
  }
  if (!doko->HumanSaySomeThink(what)) {
    Mac_Stop(kText4List, kTCannotSay, "");
    return;
  }
  // Runs before ShowNewAnsagen, so anything it adds is spoken in the same go as the human's
  // announcement.
  doko->DoSayAnybody(-1);
  ShowNewAnsagen();
  InvalInfoZeile();
  ForceRedraw();
}

void DoppelOwnCardView::HumanSaysSau(bool super) {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay || gDelayDepth > 0) return;
  const int16_t card = super ? ai->GetSuperSauCard() : static_cast<int16_t>(kKaroAss);
  const bool allowed = super ? doko->superSauSeat < 0 && ai->CanISaySuperSau(0) : doko->sauSeat < 0 && ai->CanISaySau(0);
  // Announced with the card itself: the human must be the next to play it.
  int16_t cards[4], leader = 0;
  GetAktStich(cards, &leader);
  // Seat 3 sits directly before the human. Unless the human leads, its card on the table means all
  // earlier seats have played: with leader 2, seats 2 and 3 come first. While a trick waits to be
  // collected, the module is asked who plays next.
  const bool humansTurn = cards[0] == 0 && (continueEnabled ? doko->IsHumanNextPlayer() : (leader == 0 || cards[3] != 0));
  if (!allowed || !humansTurn || !ai->CanHePlayThisCard(0, static_cast<DopKarten>(card))) {
    Mac_Stop(kText4List, kTCannotSay, "");
    return;
  }
  if (super) doko->ISaySuperSau(0);
  else doko->ISaySau(0);
  // The hand is sorted anew for the changed trump order: the card is looked
  // for afterwards and played at once.
  int16_t place = 0;
  for (int16_t p = 1; p <= handPlaceCount && place == 0; ++p)
    if (CardAtPlace(p) == card) place = p;
  ForceRedraw();
  if (place > 0) DoDoubleClick(Point{0, 0}, place, true);
  ForceRedraw();
}

void DoppelOwnCardView::DoSayNextAnsage(int16_t) {
  if (viewMode != kModPlay || doko == nullptr || doko->Ai() == nullptr) return;
  int16_t kind = 0;
  if (!doko->CanISayAnythink(0, &kind)) return;
  const bool re = doko->Ai()->place[0].istRe != 0;
  // The level reached by the human's party picks the next step. Re says Re (1) below level 1 and
  // keine 90 (2) at level 1; the other party says Kontra (0) below level 0 and keine 90 at level
  // 0. Higher levels say nothing here.
  const int16_t level = doko->Ai()->GetInfoFromPartei(re);
  if (re) {
    if (level < 1) HumanSaySomeThink(1);
    else if (level == 1) HumanSaySomeThink(2);
  } else {
    if (level < 0) HumanSaySomeThink(0);
    else if (level == 0) HumanSaySomeThink(2);
  }
}

void DoppelOwnCardView::SpielAufgabe(int16_t seat, bool byCheat, bool noQuestion) {
  if (doko == nullptr || viewMode != kModPlay) return;
  // Only the human's own seat is asked to confirm.
  if (seat == 0 && !noQuestion && !Mac_NoteOK(1501, 9, "")) return;
  GiveUpGame(seat, byCheat, noQuestion);
}

void DoppelOwnCardView::ShowWinnerWithDlog() {
  if (doko == nullptr) return;
  int16_t order[4];
  int32_t sum[4] = {};
  const int32_t n = doko->ResultCount();
  for (int32_t k = 0; k < n; ++k) {
    One4erResult row;
    if (doko->ResultRow(k, &row))
      for (int s = 0; s < 4; ++s) sum[s] += row.points[s];
  }
  // The human's place is its 1-based position in this order. Sums 5, -3, 9, -11 give the order 2,
  // 0, 1, 3 and place 2.
  OrderBySum(sum, order);
  int16_t place = 0;
  for (int i = 0; i < 4; ++i)
    if (order[i] == 0) place = static_cast<int16_t>(i + 1);
  doko->SetLigaPokalWinner(place);
  CallWinnerDlogInOrder(order);
}

// ---------------------------------------------------------------------------
// Claims

int16_t DoppelOwnCardView::FirstOfOtherParty(int16_t seat, bool* humanAmong) const {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (humanAmong) *humanAmong = false;
  if (ai == nullptr || seat < 0 || seat > 3) return -1;
  // Parties are compared by istRe alone. With Re at seats 0 and 2, a claim of seat 0 yields seat
  // 1, and a claim of seat 1 yields seat 0 with the human among them. If all seats are on one side
  // the result is -1.
  const bool re = ai->place[seat].istRe != 0;
  int16_t first = -1;
  for (int16_t s = 0; s < 4; ++s) {
    if ((ai->place[s].istRe != 0) == re) continue;
    if (first < 0) first = s;
    if (humanAmong && !doko->computerSeat[s]) *humanAmong = true;
  }
  return first;
}

void DoppelOwnCardView::SayRestCardSure(int16_t seat) {
  if (doko == nullptr) return;
  // A complete trick still on the table is collected before the claim is noted.
  if (continueEnabled) PressItem(kItem4Stich);
  doko->EspSayRestCardSure(false, seat);
  // The human's claim needs no check here, since HumanClaimsRest tests it before calling.
  if (seat == 0) return;
  // Another seat's claim: whether its cards really take every trick, and
  // its cards laid open.
  if (!doko->IsRestClaimSure(seat)) Mac_Note(kText4List, kTNotSure, "");
  ViewHost().ShowOffenWnd(seat);
}

bool DoppelOwnCardView::HandleClaim(int16_t claimSeat) {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || claimSeat < 0 || claimSeat > 3 || doko->restClaimed || viewMode != kModPlay) return false;
  char name[256] = "";
  doko->GetPlayerName(name, claimSeat);
  // The seats of the other party would have to give up.
  bool humanOther = false;
  const int16_t firstOther = FirstOfOtherParty(claimSeat, &humanOther);
  if (firstOther < 0) return false;
  if (!humanOther) {
    Mac_Note(kText4List, kTClaim, name);
    SayRestCardSure(claimSeat);
    // The game is given up in the name of a seat of the other party, not of the claimer.
    giveUpState = doko->SpielAufgabe(firstOther, false) ? 1 : 0;
    SetViewModus(kModEnd, false);
    return true;
  }
  // The human is asked, with the claimer's cards open beside the table.
  ViewHost().ShowOffenWnd(claimSeat);
  if (Mac_NoteOK(kText4List, kTClaimQ, name)) {
    if (doko->IsClientPerson(-1)) ViewHost().ToServerAufgabe(true);
    giveUpState = doko->SpielAufgabe(0, false) ? 1 : 0;
    SetViewModus(kModEnd, false);
    return true;
  }
  // Refused: the claim is noted and checked, and play goes on.
  SayRestCardSure(claimSeat);
  InvalInfoZeile();
  ForceRedraw();
  return false;
}

bool DoppelOwnCardView::CanClaimRest() {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay || doko->restClaimed || gDelayDepth > 0) return false;
  if (continueEnabled) return true;
  // The human's turn: every seat from the leader up to it has played.
  if (ai->aktStich[0] != 0 || ai->ausspieler < 0 || ai->ausspieler > 3) return false;
  // Walks from the leader up to seat 0, wrapping from 3 to 0. Leader 2 needs cards from seats 2
  // and 3; when the human leads, no seat is tested.
  for (int16_t s = ai->ausspieler; s != 0; s = static_cast<int16_t>((s + 1) & 3))
    if (ai->aktStich[s] == 0) return false;
  return true;
}

void DoppelOwnCardView::HumanClaimsRest() {
  if (!CanClaimRest()) return;
  if (!Mac_NoteOK(1503, 21, "")) return;
  gDokIsChanged = 1;
  // A trick still on the table is collected first.
  if (continueEnabled) PressItem(kItem4Stich);
  DoppelMitProfiTaktik* ai = doko->Ai();
  // Collecting the trick can start the next one and even end the game, so the mode, the module's
  // state and the right to claim are tested again.
  if (viewMode != kModPlay || ai == nullptr) return;
  const bool sure = CanClaimRest() && doko->IsRestClaimSure(0);
  if (!sure) {
    // Play goes on; the claim is not kept.
    Mac_Note(1503, 11, "");
    ForceRedraw();
    return;
  }
  Mac_Note(1503, 8, "");
  SayRestCardSure(0);
  const int16_t firstOther = FirstOfOtherParty(0, nullptr);
  giveUpState = firstOther >= 0 && doko->SpielAufgabe(firstOther, false) ? 1 : 0;
  SetViewModus(kModEnd, false);
  ViewHost().ForceRedrawAllWnd();
}
