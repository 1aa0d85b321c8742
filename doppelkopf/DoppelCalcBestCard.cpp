// DoppelCalcBestCard: a seat's move by game phase and solo type, the start
// of trick play, the trick end with the special points, and the game value.
#include "doppelkopf/DoppelCalcBestCard.h"

#include <cstring>
#include <utility>

#include "skat/base/FourPlayerPref.h"

namespace {
// Reason codes handed over with the card, naming the rule that chose it: the fallback at the end
// of DoPlayCard here, the announced Karo ace or Supersau next, a proven claim last.
constexpr int16_t kGrundNotfall = 14;
constexpr int16_t kGrundSau = 53;
constexpr int16_t kGrundSicher = 4;  // the highest card, every trick is sure

// Flags such as dopArmutBit lie outside the mask and may sit beside the game type, so a type is
// compared only after this cut.
int16_t Masked(uint32_t w) { return static_cast<int16_t>(w & kDopSpielartMask); }
}  // namespace

// ---------------------------------------------------------------------------
// Game choice

void DoppelCalcBestCard::ChooseZwangsSolo(int16_t seat) {
  if (seat < 0 || seat > 3) return;
  DoppelPlayerPlace& p = place[seat];
  // The rating comes first, since the code below reads the seat's spielwahl to see whether it
  // names a solo at all.
  CheckSolis(seat, &p, 1);
  p.spielwahl.spielart &= ~static_cast<uint32_t>(dopArmutBit | dopSchmeissenBit);
  uint32_t w = p.spielwahl.spielart & kDopSpielartMask;
  // Nothing, the normal game and a wedding are no solo, so a seat that is forced to play one falls
  // back to a suit solo in its longest suit.
  if (w == 0 || w == dopNormal || w == dopHochzeit) {
    int16_t count[4] = {};
    for (DopKarten c : p.hand) {
      if (c == 0) continue;
      int16_t r = DopCardRang(c), s = DopCardFarbe(c);
      // Queens, jacks and the Herz 10 are left out of the suit lengths, so they do not make their
      // printed suit look longer than it is.
      if (r == kRangDame || r == kRangBube || c == kHerz10) continue;
      ++count[s];
    }
    int16_t best = 0;
    // The strict comparison keeps the lower suit number on a tie: lengths 2, 4, 4, 1 choose suit
    // 1. A hand with none of the counted cards ends at suit 0.
    for (int16_t s = 1; s < 4; ++s)
      if (count[s] > count[best]) best = s;
    p.spielwahl = {best, dopFarbsolo};
    // The hand has to be sorted again because the trumps have just changed with the new choice.
    DoSortForUser(&p, GetMaxCardsPerPlayer(), p.spielwahl);
  }
  // InitPlayCards reads this bit and gives the soloist the first lead even when PrefvSolistFirst()
  // says no.
  p.spielwahl.spielart |= 0x4000;
  p.hatGeantwortet = 1;
}

// ---------------------------------------------------------------------------
// Start of trick play

void DoppelCalcBestCard::InitPlayCards(int16_t soloist, bool solo, bool /*humanSoloist*/) {
  // A slot of -1 means no seat. Both lists are emptied first because the branches below fill only
  // some slots, and a normal game fills none.
  for (int16_t& r : rePerson) r = -1;
  for (int16_t& k : kontraPerson) k = -1;
  if (solo && soloist >= 0 && soloist < 4) {
    DopTrumpfInfo game = place[soloist].spielwahl;
    // The flags are removed from the local copy that becomes trumpfInfo; the seat's own spielwahl
    // keeps them.
    game.spielart &= ~static_cast<uint32_t>(dopArmutBit | dopSchmeissenBit);
    trumpfInfo = game;
    solistPerson = soloist;
    rePerson[0] = soloist;
    // In a wedding the partner is still open: the wedding seat alone is Re, kontraPerson stays
    // empty and partnerWkt is not set here. EndStich fills them in once the parties are settled.
    const bool wedding = Masked(game.spielart) == dopHochzeit;
    int16_t k = 0;
    for (int16_t s = 0; s < 4; ++s) {
      place[s].istRe = s == soloist ? 1 : 0;
      if (s != soloist && !wedding) kontraPerson[k++] = s;
    }
    // A pair in the same party gets 100, a pair in different parties -100, and a seat with itself
    // 100. This reads istRe of all four seats, so it must follow the loop above.
    if (!wedding)
      for (int16_t i = 0; i < 4; ++i)
        for (int16_t j = 0; j < 4; ++j)
          place[i].partnerWkt[j] = (place[i].istRe == place[j].istRe) ? 100 : -100;
    // Group 4 is the trumps. A no-trump game has none, so each seat is entered with 100 for
    // lacking them.
    if (Masked(game.spielart) == dopFleischloser)
      for (int16_t s = 0; s < 4; ++s) SetFehlWkt(s, 100, 4);
    // A wedding is no solo: its seat does not lead by the soloist's rule.
    if (!wedding && ((game.spielart & 0x4000) || PrefvSolistFirst())) ausspieler = soloist;
  } else {
    trumpfInfo = {kFarbeKaro, dopNormal};
    solistPerson = -1;
    // Holding a Kreuz Dame makes a seat Re. A seat with both copies is the only Re seat, so the
    // count of Re seats can be one here.
    for (int16_t s = 0; s < 4; ++s) place[s].istRe = HeldCardCount(s, kKreuzDame) > 0 ? 1 : 0;
  }
  // Runs for both branches and after trumpfInfo is set, because the sort order depends on the
  // trumps of the game.
  for (int16_t s = 0; s < 4; ++s) {
    DoSortForUser(&place[s], GetMaxCardsPerPlayer(), trumpfInfo);
    CalcAllCardArts(place[s]);
  }
  stichNr = 1;
  for (int16_t s = 0; s < 4; ++s) SortInitHighCards(s);
  // Each seat's expected losers, read by the announcement decisions for the
  // rest of the game; a small value is moved a step by the seat's style.
  for (int16_t s = 0; s < 4; ++s) {
    // Stored in tenths with the rest cut off. Only values below 10 are shifted, by one: 9 becomes
    // 8 at level 1 or 2 and 10 at level 3 or 4, while 10 stays 10 at any level.
    int16_t v = static_cast<int16_t>(CalcVerlierer(s, false) * 10);
    if (v < 10) {
      const int16_t level = StrengthLevel(s);
      if (level == 1 || level == 2) --v;
      else if (level == 3 || level == 4) ++v;
    }
    place[s].verliererZehntel = v;
  }
}

void DoppelCalcBestCard::InitForDoPlayCard(int16_t seat) { aktPerson = seat; }

// ---------------------------------------------------------------------------
// The claim of the remaining tricks

bool DoppelCalcBestCard::RestTricksSure(int16_t seat, int16_t* lead) {
  // Cleared before the first return, so a caller that gets false finds 0 and no old card.
  if (lead) *lead = 0;
  if (seat < 0 || seat > 3 || seat != ausspieler || CardsInTrick() != 0) return false;
  const int16_t copies = ThereAreDoubleCards() ? 2 : 1;
  const int16_t lowRank = PrefvOhne9Cards() ? kRangBube : kRang9;
  // Cards held by the seat and cards still in the other hands, by group
  // (0..3 plain suits, 4 trumps).
  int16_t own[5][12], ownN[5] = {}, out[5][24], outN[5] = {};
  for (int16_t c = 1; c <= 32; ++c) {
    // The low three bits of a card code are its rank, with 0 standing for 8: card 13 has rank 5,
    // card 16 rank 8. Ranks below lowRank are not in the pack and must not count as cards still
    // out.
    const int16_t r = static_cast<int16_t>(c & 7 ? c & 7 : 8);
    if (r < lowRank) continue;
    const int16_t held = HeldCardCount(seat, c);
    // Copies neither held nor played must be in another hand. With two copies, one held and none
    // played, one is still out.
    const int16_t rest = static_cast<int16_t>(copies - held - PlayedCopies(c));
    if (held == 0 && rest <= 0) continue;
    // Trumps leave their printed suit for group 4, so a suit group holds just the cards that
    // follow that suit.
    const int16_t g = IsCardTrumpf(static_cast<DopKarten>(c)) ? int16_t(4) : GetCardFarbe(static_cast<DopKarten>(c));
    if (g < 0 || g > 4) return false;
    for (int16_t i = 0; i < held && ownN[g] < 12; ++i) own[g][ownN[g]++] = c;
    for (int16_t i = 0; i < rest && outN[g] < 24; ++i) out[g][outN[g]++] = c;
  }
  int16_t total = 0;
  for (int16_t n : ownN) total = static_cast<int16_t>(total + n);
  if (total == 0) return false;
  // A Sau or Supersau still to come would reorder the trumps.
  if (!IsSoloGame()) {
    // With no Karo ace held or played, both copies are still in the other hands and may lie
    // together in one. A single copy seen here rules that out, and so does a Sau already
    // announced.
    if (DopPrefWord(dop_pref::kSau) && sauPerson < 0 && HeldCardCount(seat, kKaroAss) + PlayedCopies(kKaroAss) == 0)
      return false;
    const int16_t sup = GetSuperSauCard();
    if (DopPrefWord(dop_pref::kSuperSau) && superSauPerson < 0 && sup > 0 && sup <= 32 &&
        HeldCardCount(seat, sup) + PlayedCopies(sup) == 0)
      return false;
  }
  // Each group's own cards from the highest down.
  for (int16_t g = 0; g < 5; ++g)
    for (int16_t i = 1; i < ownN[g]; ++i)
      for (int16_t j = i; j > 0 && !IsFirstCardHigher(own[g][j - 1], own[g][j]); --j) std::swap(own[g][j - 1], own[g][j]);
  // The first k own cards of a group must each win against every card of the
  // group still out: k = the cards out (each lead draws at least one of
  // them while any is left), at most the own cards.
  auto groupSure = [&](int16_t g) {
    // With nothing out in a group, its own cards cannot be beaten by that group; ruffs are covered
    // by the check on the trumps below.
    if (outN[g] == 0) return true;
    // Fewer own trumps than trumps out: the others keep trumps and ruff any
    // plain card led afterwards. (Plain cards they keep do no harm.)
    if (g == 4 && ownN[4] < outN[4] && ownN[4] != total) return false;
    // Five own cards against two out compare only the top two, each with both cards out; the other
    // three are led when the group is drained. With no own card k is 0 and a plain suit passes, as
    // the seat keeps the lead and never has to follow in it.
    const int16_t k = ownN[g] < outN[g] ? ownN[g] : outN[g];
    for (int16_t i = 0; i < k; ++i)
      for (int16_t j = 0; j < outN[g]; ++j)
        if (!IsFirstCardHigher(own[g][i], out[g][j])) return false;
    return true;
  };
  for (int16_t g = 0; g < 5; ++g)
    if (!groupSure(g)) return false;
  if (lead) {
    // Trumps go first while others hold some, since a plain lead could still be ruffed. Once they
    // are drawn, the plain suits come in group order and leftover own trumps last.
    if (outN[4] > 0 && ownN[4] > 0) {
      *lead = own[4][0];
    } else {
      for (int16_t g = 0; g < 5 && *lead == 0; ++g)
        if (ownN[g] > 0) *lead = own[g][0];
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// A move

void DoppelCalcBestCard::DoPlayCard(int16_t seat, unsigned char& speak) {
  if (seat < 0 || seat > 3) return;
  aktPerson = seat;
  InitTempVariablen(seat);
  // A claim only when the seat can prove it; it then plays on as the proof
  // goes, so the claim is borne out when the others play on.
  int16_t sureLead = 0;
  // The test for an empty slot comes first, so the proof is not tried for a seat that already has
  // a card in the trick.
  const bool sure = aktStich[seat] == 0 && RestTricksSure(seat, &sureLead);
  // Announcing the claim also needs GetAllRestCard to agree. The sure card is led below either
  // way, so play follows the proof even when speak stays 0.
  speak = sure && GetAllRestCard(seat) ? 1 : 0;
  if (sure && sureLead && CanHePlayThisCard(seat, sureLead)) AusspielenCard(seat, sureLead, kGrundSicher);
  // A nonzero aktStich[seat] is the sign that a card has been played. Each later stage tests it,
  // so the first rule that succeeds ends the choice and no second card is played.
  if (aktStich[seat] == 0) {
    if (ShouldISaySau(seat) && CanHePlayThisCard(seat, kKaroAss)) {
      ISaySau(seat);
      AusspielenCard(seat, kKaroAss, kGrundSau);
    } else if (ShouldISaySuperSau(seat) && CanHePlayThisCard(seat, GetSuperSauCard())) {
      ISaySuperSau(seat);
      AusspielenCard(seat, GetSuperSauCard(), kGrundSau);
    }
  }
  if (aktStich[seat] == 0) {
    // Tricks 1 to 3 are the beginning. If GetEndGameCardCount() gives 8, tricks 4 to 8 are the
    // middle and trick 9 starts the end.
    if (stichNr <= 3)
      BeginGame(seat);
    else if (stichNr <= GetEndGameCardCount())
      MiddleGame(seat);
    else
      EndGame(seat);
  }
  // The phase routines may come back without a card, and their result is not looked at. This call
  // fills the gap and does nothing when a card is already there.
  PlayAnyLegalCard(seat, kGrundNotfall);
  moveTicks = TickCount();
}

void DoppelCalcBestCard::BeginGame(int16_t seat) {
  if (!IsSoloGame()) {
    // The class name is needed: a plain BeginGame(seat) would call this override again without
    // end. The same holds for the other two phases.
    DoppelNormalspiel::BeginGame(seat);
    return;
  }
  SoloPlay(seat, 0);
}

void DoppelCalcBestCard::MiddleGame(int16_t seat) {
  if (!IsSoloGame()) {
    DoppelNormalspiel::MiddleGame(seat);
    return;
  }
  SoloPlay(seat, 1);
}

void DoppelCalcBestCard::EndGame(int16_t seat) {
  if (!IsSoloGame()) {
    DoppelNormalspiel::EndGame(seat);
    return;
  }
  SoloPlay(seat, 2);
}

// The solos by the trump count of the game: the soloist (the first Re seat)
// and the defenders each have a begin, middle and end routine per group.
bool DoppelCalcBestCard::SoloPlay(int16_t seat, int phase) {
  if (seat < 0 || seat > 3) return false;
  aktPerson = seat;
  // InitPlayCards puts the solo or wedding seat into rePerson[0], so it must have run before; in a
  // normal game the slot is -1 and matches no seat.
  const bool soloist = seat == rePerson[0];
  if (phase < 0) phase = 0;
  if (phase > 2) phase = 2;
  // The groups follow the size of the trump suit: one rank in a double pack is four suits times
  // two copies, 8 cards, so two ranks give 16 and three give 24. The suit solo shares the routines
  // of the 24 group.
  switch (Masked(trumpfInfo.spielart)) {
    case dopReinesFarbsolo: case dopFarbBubenSolo: case dopFarbDamenSolo:
    case dopBubeKoenigSolo: case dopDameBubenSolo: case dopBubeDamenSolo:
      if (soloist) phase == 0 ? SoloBeginGame16Tr() : phase == 1 ? SoloMiddleGame16Tr() : SoloEndGame16Tr();
      else phase == 0 ? MitBeginGame16Tr() : phase == 1 ? MitMiddleGame16Tr() : MitEndGame16Tr();
      break;
    case dopFarbsolo: case dopDameBubeKoenigSolo:
      if (soloist) phase == 0 ? SoloBeginGame24Tr() : phase == 1 ? SoloMiddleGame24Tr() : SoloEndGame24Tr();
      else phase == 0 ? MitBeginGame24Tr() : phase == 1 ? MitMiddleGame24Tr() : MitEndGame24Tr();
      break;
    case dopBubenSolo: case dopDamenSolo: case dopKoenigSolo:
      if (soloist) phase == 0 ? SoloBeginGame8Tr() : phase == 1 ? SoloMiddleGame8Tr() : SoloEndGame8Tr();
      else phase == 0 ? MitBeginGame8Tr() : phase == 1 ? MitMiddleGame8Tr() : MitEndGame8Tr();
      break;
    case dopFleischloser:
      if (soloist) phase == 0 ? SoloBeginGameKno() : phase == 1 ? SoloMiddleGameKno() : SoloEndGameKno();
      else phase == 0 ? MitBeginGameKno() : phase == 1 ? MitMiddleGameKno() : MitEndGameKno();
      break;
    // A type without routines plays nothing here; when the call comes from DoPlayCard, its
    // fallback still puts a card into the trick.
    default:
      SysBeep(3);
      return false;
  }
  return HasPlayed(seat);
}

// ---------------------------------------------------------------------------
// Trick end

void DoppelCalcBestCard::AddSonderPkt(int16_t seat, int16_t kind) {
  if (sonderpktCount < 0) sonderpktCount = 0;
  // The list has 14 places; further special points are dropped without a report.
  if (sonderpktCount >= 14) return;
  sonderpkt[sonderpktCount++] = {seat, kind};
}

void DoppelCalcBestCard::EndStich(unsigned char* changed) {
  if (changed) *changed = 0;
  const int16_t leader = ausspieler;
  if (leader < 0 || leader > 3) return;
  // The seat before the leader is the last to play in the trick, so the winner is asked for from
  // there. If no valid winner comes back, the trick stays on the table and nothing is counted.
  const int16_t w = WhoIsNewPlayer(GetPred4Player(leader));
  if (w < 0 || w > 3) return;
  // Tricks count from 1, the record from 0: trick 1 goes to stiche[0].
  const int16_t t = static_cast<int16_t>(stichNr - 1);
  if (t >= 0 && t < 12) {
    for (int16_t s = 0; s < 4; ++s) stiche[t].karte[s] = aktStich[s];
    stiche[t].ausspieler = leader;
    stiche[t].gewinner = w;
  }
  stichAnzahl[w] += 1;
  // The points are read from aktStich, so this and the tests below have to run before the trick is
  // cleared at the end.
  const int16_t augen = GetAugenImStich(1);
  augenAnzahl[w] += augen;

  if (!IsSoloGame()) {
    // A Herz card that is trump, or an empty slot, breaks the all-Herz trick.
    bool allHerz = true;
    for (int16_t s = 0; s < 4; ++s) {
      int16_t c = aktStich[s];
      if (c == 0 || DopCardFarbe(c) != kFarbeHerz || IsCardTrumpf(static_cast<DopKarten>(c))) allHerz = false;
    }
    if (allHerz && (DopPrefLong(dop_pref::kBockRules, 0) & kDopBockAfterHerzTrick)) AddSonderPkt(w, 32);
    // Four tens make exactly 40 and count; 39 does not.
    if (augen > 39 && DopPrefWord(dop_pref::kSonderRule)) AddSonderPkt(w, 16);
    // In the last trick the point goes to the winner for the very card that won it. The Karo ace
    // counts only while no Sau has been announced.
    if (stichNr == GetAnfCountCards()) {
      if (aktStich[w] == kKreuzBube && PrefvKrBimLastStich()) AddSonderPkt(w, 4);
      if (aktStich[w] == kKaroAss && sauPerson == -1 && PrefvFuchsLastStich()) AddSonderPkt(w, 2);
    }
  }

  // A zero hochzeitKlaerStich means the wedding is still open. Setting it to the trick number
  // closes this block for the rest of the game.
  if (Masked(trumpfInfo.spielart) == dopHochzeit && hochzeitKlaerStich == 0 && solistPerson >= 0) {
    const int16_t wedding = static_cast<int16_t>(solistPerson);
    // The first of tricks 1 to 3 won by another seat makes its winner the partner. If the wedding
    // seat takes tricks 1 and 2 and seat 3 takes trick 3, seat 3 becomes Re. A trick won by the
    // wedding seat itself changes nothing yet.
    if (stichNr <= 3 && w != wedding) {
      rePerson[0] = wedding;
      rePerson[1] = w;
      place[w].istRe = 1;
      int16_t k = 0;
      for (int16_t s = 0; s < 4; ++s)
        if (s != wedding && s != w) kontraPerson[k++] = s;
      hochzeitKlaerStich = stichNr;
      for (int16_t i = 0; i < 4; ++i)
        for (int16_t j = 0; j < 4; ++j)
          place[i].partnerWkt[j] = (place[i].istRe == place[j].istRe) ? 100 : -100;
      if (changed) *changed = 1;
    } else if (stichNr >= 4) {
      // Three tricks went by without a partner, so from the fourth on the wedding is a Karo solo,
      // whoever won this trick. The wedding seat is already the only Re seat, so just the Kontra
      // list and the partner values are filled.
      trumpfInfo = {kFarbeKaro, dopFarbsolo};
      int16_t k = 0;
      for (int16_t s = 0; s < 4; ++s)
        if (s != wedding) kontraPerson[k++] = s;
      hochzeitKlaerStich = stichNr;
      // Solos score no special points, so those gathered while the wedding was open are discarded.
      sonderpktCount = 0;
      for (int16_t i = 0; i < 4; ++i)
        for (int16_t j = 0; j < 4; ++j)
          place[i].partnerWkt[j] = (place[i].istRe == place[j].istRe) ? 100 : -100;
      if (changed) *changed = 1;
    }
  }

  for (int16_t s = 0; s < 4; ++s) aktStich[s] = 0;
  ausspieler = w;
  // From here on the trick just closed is stiche[stichNr - 2], the index that the conventions read
  // after a trick use.
  stichNr += 1;
}

// ---------------------------------------------------------------------------
// Game value

void DoppelCalcBestCard::AddInPtTable(DopPointTable& table, int16_t type, int16_t value) {
  if (table.count < 0) table.count = 0;
  if (table.count >= kDopMaxRows) return;  // the stored table keeps 20 rows
  table.rows[table.count++] = {type, value};
}

int16_t DoppelCalcBestCard::GetSumWertpunkte(const DopPointTable& t) const {
  int16_t sum = 0;
  for (int16_t i = 0; i < t.count && i < kDopMaxRows; ++i) sum = static_cast<int16_t>(sum + t.rows[i].value);
  return sum;
}

void DoppelCalcBestCard::CalcRestSonderPkt() {
  if (IsSoloGame()) return;
  // stichNr already names the next trick, so one less is the number of closed tricks; 12 is the
  // size of the record.
  const int16_t tricks = stichNr - 1 < 12 ? static_cast<int16_t>(stichNr - 1) : 12;
  for (int16_t t = 0; t < tricks; ++t) {
    const int16_t w = stiche[t].gewinner;
    if (w < 0 || w > 3) continue;
    for (int16_t s = 0; s < 4; ++s) {
      // A capture needs a winner from the other party. This uses the final istRe values, which is
      // why it waits for the end of the game: in an open wedding the parties are not yet known.
      // Each call appends to the list again, so it belongs once in a game.
      if ((place[s].istRe != 0) == (place[w].istRe != 0)) continue;
      if (stiche[t].karte[s] == kKreuzBube && PrefvKarlchenFangen()) AddSonderPkt(w, 8);
      if (stiche[t].karte[s] == kKaroAss && PrefvFuchsFangen()) AddSonderPkt(w, 1);
    }
  }
}

int16_t DoppelCalcBestCard::PartyLevel(bool re) const {
  int16_t best = -1;
  int n = ansageCount > 12 ? 12 : ansageCount;
  for (int i = 0; i < n; ++i) {
    int16_t s = ansage[i].person;
    if (s < 0 || s > 3 || (place[s].istRe != 0) != re) continue;
    int16_t k = ansage[i].ansageArt;
    // Codes 8 and 9 count as 0 and 1, so they cannot outrank the levels from 2 up: a party with
    // codes 9 and 3 gets 3.
    if (k == 8) k = 0;
    if (k == 9) k = 1;
    if (k > best) best = k;
  }
  return best;
}

void DoppelCalcBestCard::AddErreichteStufen(DopPointTable& t, int16_t w, bool loserHasTrick) {
  // The steps add up and their bounds are exclusive: 150 gives no row, 185 gives two.
  if (w > 150) AddInPtTable(t, kRowUnter90, 1);
  if (w > 180) AddInPtTable(t, kRowUnter60, 1);
  if (w > 210) AddInPtTable(t, kRowUnter30, 1);
  // All 240 points are not enough here, because a trick of the losers can be worth 0 points.
  if (w >= 240 && !loserHasTrick) AddInPtTable(t, kRowSchwarz, 1);
}

void DoppelCalcBestCard::AddAnsageStufen(DopPointTable& t, int16_t level) {
  // One point for each level up to the announced one: level 4 adds rows 8, 9 and 10, and a level
  // below 2 adds none.
  for (int16_t l = 2; l <= level && l <= 5; ++l) AddInPtTable(t, static_cast<int16_t>(l + 6), 1);
}

void DoppelCalcBestCard::AddAgainstStufen(DopPointTable& t, int16_t other, int16_t w) {
  // Indexed by the losers' level; the first two entries are not reached since the loop starts at
  // 2. Against level 3, 125 points beat 119 and 90 and give two rows, while 100 points beat only
  // 90 and give one.
  static const int16_t kBound[6] = {0, 0, 119, 90, 60, 30};
  for (int16_t l = 2; l <= other && l <= 5; ++l)
    if (w > kBound[l]) AddInPtTable(t, static_cast<int16_t>(10 + l), 1);
}

void DoppelCalcBestCard::AddSolopunkte(DopPointTable& t, bool reWins) {
  if (IsSoloGame()) return;
  int16_t own = 0, other = 0;
  for (int16_t i = 0; i < sonderpktCount && i < 14; ++i) {
    int16_t s = sonderpkt[i].person;
    if (s < 0 || s > 3) continue;
    if ((place[s].istRe != 0) == reWins)
      ++own;
    else
      ++other;
  }
  // The row holds the difference and can be negative: one point for the winners and three for the
  // others give -2. It is written even when it is 0.
  AddInPtTable(t, kRowSonderpunkte, static_cast<int16_t>(own - other));
}

void DoppelCalcBestCard::EndGame(DopPointTable& table) {
  // Every result field is set before the early return, so a game that was not played yields no
  // rows, no winners and a sum of 0.
  table.count = 0;
  for (int16_t& w : table.winners) w = -1;
  table.clearWinner = 1;
  table.winnerAugen = 0;
  table.sum = 0;
  const uint32_t word = trumpfInfo.spielart;
  // Thrown in, or a poverty nobody took. A poverty that was taken carries the
  // poverty mark beside the normal game and is valued like one.
  if ((word & dopSchmeissenBit) || ((word & dopArmutBit) && (word & kDopSpielartMask) == 0)) return;

  // A wedding that found no partner: a Karo solo of the wedding seat.
  int16_t reSeats = 0;
  // Comes before the special points and the card points are counted, because both read istRe. It
  // catches a wedding that ended before EndStich could settle the parties.
  for (int16_t s = 0; s < 4; ++s) reSeats += place[s].istRe != 0;
  if (Masked(word) == dopHochzeit && reSeats < 2) {
    int16_t soloist = solistPerson >= 0 ? static_cast<int16_t>(solistPerson) : rePerson[0];
    trumpfInfo = {kFarbeKaro, dopFarbsolo};
    int16_t k = 0;
    for (int16_t s = 0; s < 4; ++s) {
      place[s].istRe = s == soloist ? 1 : 0;
      if (s != soloist && k < 3) kontraPerson[k++] = s;
    }
    rePerson[0] = soloist;
    rePerson[1] = -1;
    sonderpktCount = 0;
  }
  // Captures join the points stored during play, so AddSolopunkte below sees both kinds.
  CalcRestSonderPkt();

  int16_t R = 0;
  int16_t re[2] = {-1, -1}, kontra[3] = {-1, -1, -1};
  int nr = 0, nk = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (place[s].istRe) {
      R = static_cast<int16_t>(R + augenAnzahl[s]);
      if (nr < 2) re[nr++] = s;
    } else if (nk < 3) {
      kontra[nk++] = s;
    }
  }
  const int16_t LR = PartyLevel(true), LK = PartyLevel(false);
  static const int16_t kTarget[6] = {0, 0, 151, 181, 211, 240};
  // A level from 2 up sets its own target, such as 181 for level 3. Otherwise Re needs 121, or 120
  // once Kontra has announced anything. The table is indexed by the level, so levels must not
  // exceed 5.
  int16_t reTarget = LR >= 2 ? kTarget[LR] : (LK >= 0 ? 120 : 121);
  int winner;  // 1 Re, 0 Kontra, -1 nobody met the announced levels
  if (R >= reTarget) {
    winner = 1;
  } else {
    int16_t kTargetK = LK == 0 ? (LR == -1 ? 121 : 120) : LK >= 2 ? kTarget[LK] : 120;
    // Once Re has missed its target, Kontra wins outright unless it announced a level of its own.
    // With LK 2, LR -1 and R 100, Kontra has 140 of the 151 it needs, so Re wins with 100. With
    // both at level 2 and R 130, neither reaches 151 and the result is -1.
    if (240 - R >= kTargetK || LK == 0 || LK == -1)
      winner = 0;
    else if (LR == -1 || LR == 1)
      winner = 1;
    else
      winner = -1;
  }
  auto lostTrick = [&](bool reWins) {
    for (int16_t s = 0; s < 4; ++s)
      if ((place[s].istRe != 0) != reWins && stichAnzahl[s] > 0) return true;
    return false;
  };
  auto setWinners = [&](DopPointTable& t, bool reWins) {
    // Clears all three slots because Re fills at most two, and a lone Re seat leaves the second at
    // -1 as well.
    for (int i = 0; i < 3; ++i) t.winners[i] = -1;
    if (reWins) {
      t.winners[0] = re[0];
      t.winners[1] = re[1];
    } else {
      for (int i = 0; i < 3; ++i) t.winners[i] = kontra[i];
    }
  };
  const bool solo = IsSoloGame();
  if (winner >= 0) {
    const bool reWins = winner == 1;
    setWinners(table, reWins);
    AddInPtTable(table, kRowGewonnen, 1);
    if (reWins) {
      if (LR >= 1) AddInPtTable(table, kRowReAngesagt, 2);
      if (LK >= 0) AddInPtTable(table, kRowKontraAngesagt, 2);
    } else {
      // Kontra earns one more point for beating the Re party, but not in a solo.
      if (!solo) AddInPtTable(table, kRowGegenKreuzdame, 1);
      if (LK >= 0) AddInPtTable(table, kRowKontraAngesagt, 2);
      if (LR >= 1) AddInPtTable(table, kRowReAngesagt, 2);
    }
    const int16_t W = reWins ? R : static_cast<int16_t>(240 - R);
    const int16_t own = reWins ? LR : LK, other = reWins ? LK : LR;
    AddErreichteStufen(table, W, lostTrick(reWins));
    // The announced levels of both parties raise the value for the winner; those the losers failed
    // to hold count once more in AddAgainstStufen. A normal game won by Re with 155 points and Re
    // announced, without special points, gives 1 + 2 + 1 + 0 = 4.
    AddAnsageStufen(table, own);
    AddAnsageStufen(table, other);
    AddAgainstStufen(table, other, W);
    AddSolopunkte(table, reWins);
    table.winnerAugen = W;
    table.sum = GetSumWertpunkte(table);
    return;
  }
  // Nobody met the announced levels: the party with the larger table wins,
  // Kontra on a tie.
  DopPointTable t[2];
  // Each party gets a table as if it had won: t[0] for Re, t[1] for Kontra.
  for (int p = 0; p < 2; ++p) {
    const bool reSide = p == 0;
    // Zeroing must come before setWinners, or the empty winner slots would read as seat 0. It also
    // gives the unused rows a value, since the whole array is copied afterwards.
    std::memset(&t[p], 0, sizeof t[p]);
    setWinners(t[p], reSide);
    AddInPtTable(t[p], kRowGewonnen, 1);
    if (LR >= 1) AddInPtTable(t[p], kRowReAngesagt, 2);
    if (LK >= 0) AddInPtTable(t[p], kRowKontraAngesagt, 2);
    const int16_t W = reSide ? R : static_cast<int16_t>(240 - R);
    AddErreichteStufen(t[p], W, lostTrick(reSide));
    // In a normal game the announced levels stay out of both tables. They would add the same
    // amount to each, so the sum is smaller but the choice of the winner is the same.
    if (solo) {
      AddAnsageStufen(t[p], reSide ? LR : LK);
      AddAnsageStufen(t[p], reSide ? LK : LR);
    }
    AddAgainstStufen(t[p], reSide ? LK : LR, W);
    AddSolopunkte(t[p], reSide);
    t[p].sum = GetSumWertpunkte(t[p]);
    t[p].winnerAugen = W;
  }
  const DopPointTable& win = t[0].sum > t[1].sum ? t[0] : t[1];
  table.count = win.count;
  std::memcpy(table.rows, win.rows, sizeof table.rows);
  for (int i = 0; i < 3; ++i) table.winners[i] = win.winners[i];
  table.winnerAugen = win.winnerAugen;
  table.sum = win.sum;
  // Set to 0 after the copy to tell the caller that the winner came from comparing tables and not
  // from a target that was met.
  table.clearWinner = 0;
}
