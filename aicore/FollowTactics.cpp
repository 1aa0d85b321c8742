// Follow tactics: taking the trick sensibly in a plain suit and in trump,
// showing the party, and securing points.

#include "aicore/DoppelPlayBasisProc.h"

namespace {
// A card code is suit * 8 plus a rank, so 12 is suit 1 with rank 4. The Ass closes its suit at
// suit * 8 + 8, which leaves 0 in its low three bits and keeps code 0 free for "no card".
constexpr int16_t kHerzBube = 12;
}

// True when c is a trump that ranks above x. With no card (c <= 0) or a plain card as c the answer
// is false, so callers use !TBeats(c, x) to mean that their trump x is not stopped by c.
static bool TBeats(DoppelPlayBasisProc* o, int16_t c, int16_t x) {
  if (c <= 0 || !o->IsCardTrumpf(static_cast<DopKarten>(c))) return false;
  return o->IsFirstCardHigher(c, x) != 0;
}

// Chooses by rank alone within group f, where 4 is trump. Doppelkopf tries the 10 before the Ass,
// the other games the Ass before the 10. False means that neither rank was there or could be
// played, so the caller has to go on.
bool DoppelPlayBasisProc::PlayBedFirst10ThanAs(int16_t seat, int16_t f, int16_t /*c*/) {
  if (seat < 0 || seat > 3 || f < 0 || f > 4) return false;
  int16_t ten = -1, ass = -1;
  for (int16_t i = 0; i < GroupCount(seat, f); ++i) {
    int16_t x = GroupCard(seat, f, i);
    if ((x & 7) == kRang10 && ten < 0) ten = i;
    if ((x & 7) == kRangAss && ass < 0) ass = i;
  }
  if (GetGameTyp() == kSpielDoppelkopf) {
    if (ten >= 0) return PlayGroupCard(seat, f, ten, 17);
    if (ass >= 0) return PlayGroupCard(seat, f, ass, 18);
  } else {
    if (ass >= 0) return PlayGroupCard(seat, f, ass, 18);
    if (ten >= 0) return PlayGroupCard(seat, f, ten, 17);
  }
  return false;
}

// Group cards are sorted upwards, so index n - 1 is the highest. In trump it goes out when nothing
// higher is unplayed and c does not beat it. If higher trumps remain, PlayHighWertigTrumps chooses
// instead.
bool DoppelPlayBasisProc::PlayBedTakeTotsicher(int16_t seat, int16_t f, int16_t c) {
  if (seat < 0 || seat > 3 || f < 0 || f > 4) return false;
  int16_t n = GroupCount(seat, f);
  if (n == 0) return false;
  int16_t top = HighestOf(seat, f);
  if (f == 4) {
    if (top == kHerz10 && !CanIPlayTrumpHe10(seat, top)) return false;
    if (GetNotPlayedHigherCount(seat, top) == 0 && !TBeats(this, c, top))
      return PlayGroupCard(seat, 4, static_cast<int16_t>(n - 1), 19);
    if (TBeats(this, c, top)) return false;
    return PlayHighWertigTrumps(seat, c);
  }
  // Raw codes can be compared inside one plain suit because the Ass has the largest code: in suit
  // 0 the 10 is 7 and the Ass is 8. An equal card does not take the trick, hence <= and not <.
  if (place[seat].farbStaerke[f].stiche == 0 || top <= c) return false;
  return PlayGroupCard(seat, f, static_cast<int16_t>(n - 1), 19);
}

// Applies only while neither partner slot is filled, and only with three or four cards of the
// suit, so that the second highest can be spent and others remain.
bool DoppelPlayBasisProc::BedienenNoTrumpFarbe(int16_t seat, int16_t f) {
  if (!IsPlainSuit(f) || !IamMindExpert() || meinPartner[0] >= 0 || meinPartner[1] >= 0) return false;
  int16_t n = GroupCount(seat, f);
  if (n < 3 || n > 4 || HaveMyGegnerUseTotsicherCard()) return false;
  // The other hands must still hold at least one card of the suit for each seat yet to play. In
  // position 2 two seats follow, so fewer than two outstanding cards rule the play out.
  if (GetRestCardsByOther(f) - (4 - GetMySitzpos(seat)) < 0) return false;
  return PlayZweitHighestCard(seat, f);
}

// Takes over c in its own suit. It first looks at a partner sitting directly behind, then searches
// upwards for the cheapest card that wins. False means no sensible winner was found and nothing
// was played.
bool DoppelPlayBasisProc::PlayBedSinnvollHighCard(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || c <= 0) return false;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(c));
  bool skatLike = GetGameTyp() != kSpielDoppelkopf;
  bool pair;
  if (!IsSoloGame()) {
    int16_t a = meineGegner[0], b = meineGegner[1];
    // Outside a solo the two opponents must be known and sit next to each other. In a solo it is
    // enough that the seat is not on the Re side.
    pair = a >= 0 && b >= 0 && (GetSucc4Player(a) == b || GetSucc4Player(b) == a);
  } else {
    pair = !IsSeatRe(seat);
  }
  if (pair && GetMySitzpos(seat) < NPersonenSpiel()) {
    int16_t next = GetSucc4Player(seat);
    if (IsListedPartner(next) && partnerKannStich && GetMyTotsicherCard(seat, f) > 0) {
      int16_t e = GetEstimateHighCard(next, f);
      // Trumps need the trump order, while plain cards of one suit compare by code. The e != c
      // test stops an equal trump from counting as higher.
      bool above = f == 4 ? (e > 0 && TBeats(this, e, c) && e != c) : e > c;
      if (above) {
        // If the next seat is expected to beat c anyway, a low card is enough and leaves the trick
        // to the partner. The highest card is played only while the suit's sure cards have not
        // brought in their trick.
        if (!DidIGetMyTotsicherCardNextStich(f)) return PlayHighestCard(seat, f);
        return PlayLittlestCard(seat, f);
      }
    }
  }
  if (f == 4) {
    bool last = GetMySitzpos(seat) >= NPersonenSpiel();
    int16_t after[3];
    int16_t na = SeatsAfter(seat, after);
    // Stays true only if each later seat is a listed partner or lacks trump with a value above 79.
    // Only then, or in last position, may a special-point card be used to win; otherwise the loop
    // moves on to the next higher trump.
    bool safe = true;
    for (int i = 0; i < na; ++i)
      if (!IsListedPartner(after[i]) && fehlInfo[after[i]].fehlWkt[4] <= 79) safe = false;
    for (int16_t i = 0; i < GroupCount(seat, 4); ++i) {
      int16_t x = GroupCard(seat, 4, i);
      if (TBeats(this, c, x)) continue;
      if (last || !IsThisSonderpkt(x) || safe) return PlayGroupCard(seat, 4, i, 20);
    }
    return false;
  }
  int16_t n = GroupCount(seat, f);
  // The cards are sorted upwards, so i stops at the cheapest one above c. If i reaches n, the suit
  // holds no winner.
  int16_t i = 0;
  while (i < n && GroupCard(seat, f, i) <= c) ++i;
  if (i >= n) return false;
  auto h = [&](int16_t k) { return GetNotPlayedHigherCount(seat, GroupCard(seat, f, k)); };
  // Decides between the winner k and the next card y. With the Koenig at k and the Ass at y, h(y)
  // is 0, so the Koenig goes while something higher than it is unplayed. Once h(k) is 0 as well, y
  // is played instead.
  auto choice = [&](int16_t k) {
    if (k + 1 >= n) return PlayGroupCard(seat, f, k, 20);
    int16_t y = static_cast<int16_t>(k + 1);
    bool takeX = (h(y) < 3 || n == 3) && (h(y) == 0 || GetAugen(GroupCard(seat, f, y)) < 10) && h(k) > 0;
    return PlayGroupCard(seat, f, takeX ? k : y, 20);
  };
  if (!CanGegnerPlayAfterMe()) {
    if (i == n - 1) return PlayGroupCard(seat, f, i, 20);
    if (!skatLike) return choice(i);
    int16_t k = i;
    while (k + 1 < n && h(static_cast<int16_t>(k + 1)) == h(i)) ++k;
    if (k + 1 < n && h(static_cast<int16_t>(k + 1)) > 1) ++k;
    if (k == n - 1) return PlayGroupCard(seat, f, k, 20);
    return choice(k);
  }
  // With an opponent still to play, a 10 as cheapest winner could be lost to a higher card.
  // Without a sure card in the suit it is held back and the caller must find another play.
  if (skatLike && (GroupCard(seat, f, i) & 7) == kRang10 && GetMyTotsicherCard(seat, f) == 0) return false;
  return PlayGroupCard(seat, f, i, 20);
}

bool DoppelPlayBasisProc::PlayBedHighCardIfWeWin(int16_t seat, int16_t f, int16_t c) {
  if (seat < 0 || seat > 3) return false;
  // d is what is still missing after the points already in the trick. With 30 needed and 24 lying
  // there, d is 6, which a 10 or an Ass covers. At d <= 0 or above 11 no card is chosen here.
  int16_t d = static_cast<int16_t>(GetAugenToWinGame(seat) - GetAugenImStich(0));
  bool last = GetMySitzpos(seat) >= NPersonenSpiel();
  if (d >= 1 && d <= 4) {
    if (GetMySitzpos(aktPerson) >= NPersonenSpiel() && PlayTrumpWithMostAugen(seat, c)) return true;
    return PlayBedTakeTotsicher(seat, f, c);
  }
  if (d >= 5 && d <= 10) {
    if (GetGameTyp() == kSpielSkat && last && f == 4 && (trumpfInfo.spielart & 1)) {
      bool bube = false;
      for (int16_t i = 0; i < GroupCount(seat, 4); ++i)
        if ((GroupCard(seat, 4, i) & 7) == kRangBube) bube = true;
      int16_t n = GroupCount(seat, 4);
      // As last player with the top trump and no Bube, the second highest trump is enough to try
      // for the points, and the top one stays in hand for a later trick.
      if (!bube && n > 1 && GetNotPlayedHigherCount(seat, HighestOf(seat, 4)) == 0)
        return PlayGroupCard(seat, 4, static_cast<int16_t>(n - 2), 30);
    }
    return PlayBedFirst10ThanAs(seat, f, c);
  }
  // Eleven points are the value of an Ass, the richest card, so this is the last difference a
  // single card can close.
  if (d == 11) {
    if (last && PlayBedSinnvollHighCard(seat, c)) return true;
    return PlayBedTakeTotsicher(seat, f, c);
  }
  return false;
}

// Handles a hand of exactly two trumps, one of them the Herz 10, before any Herz 10 has been
// played. The seat has to be last, or third with no trump threat reported behind it, because the
// other ten may still appear.
bool DoppelPlayBasisProc::PlayBetterH10By2teDulleSticht(int16_t seat) {
  if (seat < 0 || seat > 3 || GroupCount(seat, 4) != 2 || !TwoTensRule()) return false;
  if (HeldCardCount(seat, kHerz10) == 0 || PlayedCopies(kHerz10) > 0) return false;
  int16_t pos = GetMySitzpos(seat);
  if ((pos == 3 && !DidMyGegnerThisFarbeAfterMe(4)) || pos == 4) return PlayHighestCard(seat, 4);
  return false;
}

unsigned char DoppelPlayBasisProc::PlayTBedHighFarbeFirstThenLittle(int16_t seat, unsigned char flag) {
  if (seat < 0 || seat > 3) return 0;
  int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  if (tf >= 0 && tf < 4) {
    bool scan = true;
    if (MaskedWord() == 2) {
      int16_t n = GroupCount(seat, 4);
      int16_t sure = GetMyTotsicherCard(seat, 4);
      if (sure == 1 && n == 2 && PlayTotsCardIfSheNotSure(seat)) return 1;
      // With a spare trump, more than one sure trump, or a top trump below ten points, the lowest
      // card is the answer. If that play fails, the scan is skipped too and control drops to the
      // fallbacks at the end.
      if (sure > 1 || (n > 0 && GetAugen(HighestOf(seat, 4)) < 10) || n > 2) {
        if (PlayLittlestCard(seat, 4)) return 1;
        scan = false;
      }
    }
    if (scan) {
      int16_t list[16], cnt = 0;
      for (int i = 0; i < 16; ++i) list[i] = -1;
      GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &cnt);
      if (cnt >= 0 && cnt < 16) list[cnt] = -1;
      // The Ass is offered only on request, and not while the seat can still announce with it or a
      // listed partner is the superSauPerson.
      bool fromAss = flag && !CanISaySau(seat) && !(superSauPerson >= 0 && IsListedPartner(superSauPerson));
      int16_t ranks[8], nr = 0;
      // The Ass is entered as 8 because tf * 8 + 0 would be the Ass of the suit below, or no card
      // at all for suit 0. The loop that follows therefore ends at rank 1.
      if (fromAss) ranks[nr++] = 8;
      for (int16_t r = kRang10; r >= GetLittlestFaCard() && r >= 1; --r) ranks[nr++] = r;
      for (int16_t k = 0; k < nr; ++k) {
        int16_t card = static_cast<int16_t>(tf * 8 + ranks[k]);
        // Ranks that are trumps in every suit, and the Herz 10 as a special trump, are passed
        // over. The scan is meant for ordinary trump-suit cards, and takes the first one held,
        // from the top rank downwards.
        if (IsCardTrumpfOhneFarbe(static_cast<DopKarten>(card), list)) continue;
        if (card == kHerz10 && IsHerz10Trumpf(trumpfInfo)) continue;
        if (HeldCardCount(seat, card) > 0 && PlayCardCode(seat, card, 29)) return 1;
      }
    }
  }
  if (PlayBetterH10By2teDulleSticht(seat)) return 1;
  return PlayGroupCard(seat, 4, 0, 29) ? 1 : 0;
}

bool DoppelPlayBasisProc::PlayTBedUebernehmen(int16_t seat, int16_t c) { return PlayTBedUebernehmen(seat, c, 0); }

// Takes the trick from c with a trump. If no opponent behind threatens in trump, it can win with
// rich or cheap cards as it likes; otherwise it avoids handing over points. A nonzero flag makes
// the first branch spend its cheapest winner without sparing it. False leaves the caller to play
// low.
bool DoppelPlayBasisProc::PlayTBedUebernehmen(int16_t seat, int16_t c, unsigned char flag) {
  if (seat < 0 || seat > 3 || !DidIHaveHigherCard(c)) return false;
  int16_t n = GroupCount(seat, 4);
  int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  int16_t pts = GetAugenImStich(0);
  if (!CanGegnerPlayAfterMe() || !DidMyGegnerThisFarbeAfterMe(4)) {
    bool s = CanISaySau(seat) || seat == sauPerson;
    if (tf >= 0 && tf < 4 && MaskedWord() != 2) {
      int16_t list[16], cnt = 0;
      for (int i = 0; i < 16; ++i) list[i] = -1;
      GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &cnt);
      if (cnt >= 0 && cnt < 16) list[cnt] = -1;
      int16_t ranks[8], nr = 0;
      if (!s) ranks[nr++] = 8;
      for (int16_t r = kRang10; r >= GetLittlestFaCard() && r >= 1; --r) ranks[nr++] = r;
      for (int16_t k = 0; k < nr; ++k) {
        int16_t card = static_cast<int16_t>(tf * 8 + ranks[k]);
        // Ranks run downwards, so once c beats one of these cards the remaining ones need not be
        // tried.
        if (TBeats(this, c, card)) break;
        if (IsCardTrumpfOhneFarbe(static_cast<DopKarten>(card), list)) continue;
        if (card == kHerz10 && IsHerz10Trumpf(trumpfInfo)) continue;
        if (s && ranks[k] == 8) continue;
        // The strongest player level saves a trump that nothing unplayed can beat and wins with a
        // lesser one.
        if (IamMindProfi() && GetNotPlayedHigherCount(seat, card) == 0) continue;
        if (HeldCardCount(seat, card) > 0 && PlayCardCode(seat, card, 29)) return true;
      }
    }
    unsigned char sp = 0;
    // Despite its name, keep means that the trick is worth any winner: true makes the loop below
    // play the first trump that beats c, even one it would otherwise hold.
    bool keep = GibtEsSonderpktImStich(&sp) || pts >= GetAugenTrans(9) || flag;
    if (!keep && !partnerKannStich && IamMindExpert() &&
        (GetMySitzpos(seat) < 4 ||
         (pts > 5 && (HC(c) > 2 || pts > 8 || ShouldIPlayHighTrump(seat)))))
      keep = IsMyGroupTrumpsStrong();
    int16_t sure = GetMyTotsicherCard(seat, 4);
    int16_t reserve = -1;
    for (int16_t i = 0; i < n; ++i) {
      int16_t x = GroupCard(seat, 4, i);
      if (TBeats(this, c, x)) continue;
      // The Karo Ass is set aside while this seat has or can make the Sau announcement, and is
      // used only if no other winner is released.
      if (s && x == kKaroAss) {
        if (reserve < 0) reserve = i;
        continue;
      }
      if (keep || IsSoloGame()) return PlayGroupCard(seat, 4, i, 30);
      // With three or more trumps and at most one sure one, the Kreuz Dame and a currently
      // unbeatable trump are not spent on a poor trick. If these are the only winners, the
      // function ends with false.
      bool hold = (x == kKreuzDame || GetNotPlayedHigherCount(seat, x) == 0) && n >= 3 && sure <= 1;
      if (!hold) return PlayGroupCard(seat, 4, i, 30);
    }
    if (reserve >= 0) return PlayGroupCard(seat, 4, reserve, 30);
    return false;
  }
  int16_t led = ausspieler >= 0 ? aktStich[ausspieler] : 0;
  int16_t L = led ? GetCardFarbe(static_cast<DopKarten>(led)) : 4;
  unsigned char p = 0;
  if (GibtEsSonderpktImStich(&p)) {
    // A special point in the trick is worth fighting for from strength 6 upwards. Without a sure
    // trump the highest one is tried, otherwise the choice goes to PlayBedTakeTotsicher; if
    // neither plays, the normal search follows.
    bool cond = place[seat].staerke >= 6 && IsSonderpktForGegner(&p, c) &&
                (L == 4 || !DidMyGegnerThisFarbeAfterMe(L));
    if (cond) {
      if (GetMyTotsicherCard(seat, 4) == 0) {
        if (PlayHighestCard(seat, 4)) return true;
      } else if (PlayBedTakeTotsicher(seat, 4, c)) {
        return true;
      }
    }
  }
  int16_t special = -1;
  bool expert = IamMindExpert() && !IsSoloGame();
  for (int16_t i = 0; i < n; ++i) {
    int16_t x = GroupCard(seat, 4, i);
    if (TBeats(this, c, x)) continue;
    int16_t r = x & 7;
    bool he10 = x == kHerz10 && IsHerz10Trumpf(trumpfInfo);
    // An opponent can still overtake, so Ass, 10 and Koenig are not risked. The Herz 10 is exempt
    // when it ranks as a special trump.
    if (!he10 && (r == kRangAss || r == kRang10 || r == kRangKoenig)) continue;
    if (IsThisSonderpkt(x)) {
      special = i;
      continue;
    }
    // A special-point card found lower down gives way to x if the trick has points or trumps are
    // short. With four trumps and 0 points in the trick the condition fails, and the special card
    // is played.
    bool cond = special < 0 || pts > 0 ||
                (n < 3 && !(n == 2 && PlayedCopies(x) == 1));
    if (!cond) return PlayGroupCard(seat, 4, special, 30);
    if (expert && pts >= GetAugenTrans(10) &&
        (!DidMyGegnerThisFarbeAfterMe(L) || GetPlayedFarbe(L) > 2 || !IamMindProfi())) {
      int16_t pos = GetMySitzpos(seat);
      bool dbl = ThereAreDoubleCards() != 0;
      // Counts the trumps above the Karo Dame. Where cards exist twice, three are required instead
      // of two before a higher trump is invested in a valuable trick.
      int16_t above = GetMyCountGreaterThen(seat, kKaroDame);
      bool sure = GetMyTotsicherCard(seat, 4) > 0;
      if (pos == 2 && IsPersonParteiKlar(seat) && (meinPartner[0] < 0 || meinPartner[0] == ausspieler)) {
        if (!dbl && above >= 2) {
          if (PlayHighWertigTrumps(aktPerson, c)) return true;
          if (pts > 9 && sure && PlayHighestCard(seat, 4)) return true;
        } else if (dbl && above > 2 && PlayHighWertigTrumps(aktPerson, c)) {
          return true;
        }
      } else if (pos == 3) {
        if (!dbl && above >= 2) {
          if (pts > 7 && PlayHighWertigTrumps(aktPerson, c)) return true;
          if (PlayLittlestHighWertigTrumps(seat, c, 1)) return true;
          if (pts > 9 && sure && PlayHighestCard(seat, 4)) return true;
        } else if (dbl && above > 2) {
          if (pts > 14 && PlayHighWertigTrumps(aktPerson, c)) return true;
          if (PlayLittlestHighWertigTrumps(seat, c, 1)) return true;
        }
      }
    }
    // The first Herz 10 can still meet its twin under the two-tens rule, so a winning special card
    // is preferred to it.
    if (x == kHerz10 && TwoTensRule() && PlayedCopies(kHerz10) == 0 && special >= 0)
      return PlayGroupCard(seat, 4, special, 30);
    return PlayGroupCard(seat, 4, i, 30);
  }
  if (special >= 0) return PlayGroupCard(seat, 4, special, 30);
  return false;
}

// Searches upwards, so the cheapest qualifying winner is played. In a rich trick n - 1 - i is the
// number of own trumps above x: with four trumps and i = 1 that is 2.
bool DoppelPlayBasisProc::PlayTBedUebernehmenIfWeWin(int16_t seat, int16_t c) {
  int16_t need = GetAugenToWinGame(seat);
  int16_t n = GroupCount(seat, 4);
  bool rich = GetAugenImStich(0) >= GetAugenTrans(15);
  for (int16_t i = 0; i < n; ++i) {
    int16_t x = GroupCard(seat, 4, i);
    if (TBeats(this, c, x)) continue;
    if (GetAugen(x) >= need || (rich && GetNotPlayedHigherCount(seat, x) != n - 1 - i))
      return PlayGroupCard(seat, 4, i, 31);
  }
  return false;
}

// Reveals the Kreuz Dame holder's side by taking the trick with that card. It needs an undeclared
// party, a trick before the end game and a c that the Kreuz Dame can beat.
bool DoppelPlayBasisProc::PlayTBedShowMyPartei(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || HeldCardCount(seat, kKreuzDame) == 0 || IsPersonParteiKlar(seat)) return false;
  if (stichNr >= GetEndGameCardCount() || TBeats(this, c, kKreuzDame)) return false;
  int16_t rest = GetRestCardsByOther(4);
  // The cast avoids integer division. Six own trumps against 20 outside give 0.30, six against 15
  // give 0.40. With none outside the ratio is set huge, so the division by zero cannot occur.
  float r = rest > 0 ? static_cast<float>(GroupCount(seat, 4)) / rest : 1.0e9f;
  bool show = false;
  if (r > 0.25f) {
    int16_t k = static_cast<int16_t>(HeldCardCount(seat, 13) + HeldCardCount(seat, 21) +
                                     HeldCardCount(seat, kKreuzDame));
    if (IsHerz10Trumpf(trumpfInfo)) k = static_cast<int16_t>(k + HeldCardCount(seat, kHerz10));
    // A strong trump hand shows itself only with two high trumps in support. In last position 0.40
    // is still refused, since 0.42 is required there.
    if (k < 2 || (GetMySitzpos(seat) == 4 && r < 0.42f)) return false;
    if (r >= 0.34f) {
      if (HaveMyPartnerThisTrick() || CanGegnerPlayAfterMe() || partnerKannStich) return false;
      show = true;
    }
  }
  unsigned char sp = 0;
  // Ratios between 0.25 and 0.34, and those of 0.25 or less, arrive here with show false. They
  // need a special-point card in hand or fewer than three trumps.
  if (show || HabeIchSonderpkt(&sp) || GroupCount(seat, 4) < 3) return PlayCardCode(seat, kKreuzDame, 34);
  return false;
}

bool DoppelPlayBasisProc::PlayTBedSinnvollLittlestCard(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || GroupCount(seat, 4) == 0) return false;
  int16_t n = GroupCount(seat, 4);
  bool cTrump = c > 0 && IsCardTrumpf(static_cast<DopKarten>(c));
  bool cDame = cTrump && (c & 7) == kRangDame && c != kKaroDame;
  // Overtaking is not considered in a solo, against a Dame other than Karo, against the Herz 10,
  // or without a higher card. What remains is to feed a likely partner behind or to play low.
  if (IsSoloGame() || cDame || c == kHerz10 || !DidIHaveHigherCard(c)) {
    int16_t next = GetSucc4Player(seat);
    int16_t wkt = GetWktForPartner(seat, next);
    if (IamMindExpert() && GetMySitzpos(seat) == 3) {
      if (wkt > 40 && PlayTBedHighFarbeFirstThenLittle(aktPerson, 0)) return true;
      if (n == 2 && !IsSoloGame() && PrefvFuchsFangen() && IsThisSonderpkt(LowestOf(seat, 4)) && wkt >= 0 &&
          PlayThisCard(seat, kKaroAss))
        return true;
    }
    return PlayLittlestCard(seat, 4);
  }
  bool pw = HaveMyPartnerThisTrick();
  if (!pw) {
    // a and b are true when nothing has to be saved for the last trick: the preference is off, or
    // both copies of the card are either in this hand or already played.
    bool a = !PrefvFuchsLastStich() || HeldCardCount(seat, kKaroAss) + PlayedCopies(kKaroAss) == 2;
    bool b = !PrefvKrBimLastStich() || HeldCardCount(seat, kKreuzBube) + PlayedCopies(kKreuzBube) == 2;
    int16_t m = 0;
    for (int16_t i = 0; i < n; ++i) {
      int16_t x = GroupCard(seat, 4, i);
      if ((x & 7) == kRangDame || x == kHerz10) ++m;
    }
    if (m < 3) {
      int16_t bb = static_cast<int16_t>(HeldCardCount(seat, 20) + HeldCardCount(seat, kKreuzBube));
      // With fewer than three Damen and Herz 10 together, black Buben fill in: two of each kind
      // give 4 and pass the limit of 3.
      if (TBeats(this, c, kHerzBube) && m + bb > 3 && PlayTBedUebernehmen(seat, c)) return true;
    } else {
      if (GetMySitzpos(seat) == 4) {
        if (PlayTBedUebernehmen(seat, c)) return true;
      } else if (b && !a) {
        if (PlayTBedUebernehmen(seat, c)) return true;
      } else if (!b) {
        // Raising the bar to the Kreuz Bube forces the overtaking trump to be higher than that
        // card, even if c itself is lower.
        if (PlayTBedUebernehmen(seat, TBeats(this, c, kKreuzBube) ? c : static_cast<int16_t>(kKreuzBube)))
          return true;
      }
    }
    int16_t low = LowestOf(seat, 4);
    // Playing low would give away a 10 here, so a Bube that can win is reason enough to take the
    // trick instead.
    if (n >= 2 && (low & 7) == kRang10) {
      for (int16_t i = 1; i < n; ++i) {
        int16_t x = GroupCard(seat, 4, i);
        if ((x & 7) == kRangBube && !TBeats(this, c, x)) {
          if (PlayTBedUebernehmen(seat, c)) return true;
          break;
        }
      }
    }
    if (partnerKannStich && n < 7) {
      bool fallback = false;
      if (IamMindExpert() && meinPartner[0] >= 0) {
        int16_t e = GetEstimateHighCard(meinPartner[0], 4);
        int16_t next = GetSucc4Player(seat);
        // These cases cast doubt on handing the partner a special card: the low trump is a 10
        // under the partner's Herz 10, something higher is unplayed, or the next seat is credited
        // with the same top card.
        if (e == kHerz10 && n >= 2 && (low & 7) == kRang10) fallback = true;
        if (e > 0 && GetNotPlayedHigherCount(seat, e) > 0) fallback = true;
        if (meinPartner[0] != next && GetEstimateHighCard(next, 4) == e) fallback = true;
      }
      if (!fallback) {
        unsigned char sp = 0;
        if (n < 5 && IsMySonderpktInHandInDanger(&sp)) {
          if (PlayTSonderPktCardOnlyHigher(seat, GetMinimumTrumpCard(trumpfInfo), sp)) return true;
        } else if (HeldCardCount(seat, kKaroAss) > 0 && PlayThisCard(seat, kKaroAss)) {
          return true;
        }
      }
    }
  }
  return PlayLittlestCard(seat, 4);
}

bool DoppelPlayBasisProc::PlayTBedCheckToGetTotsElseLittle(int16_t seat, int16_t c, unsigned char flag) {
  if (seat < 0 || seat > 3) return false;
  int16_t n = GroupCount(seat, 4);
  if (flag && !partnerKannStich && !HaveMyPartnerThisTrick() && n > 0) {
    int16_t top = HighestOf(seat, 4);
    if (n == 2) {
      if (!TBeats(this, c, top) &&
          (GetNotPlayedHigherCount(seat, LowestOf(seat, 4)) < 4 || PlayedCopies(top) == 0))
        return PlayHighestCard(seat, 4);
    } else if (n == 3 || n == 4) {
      int16_t s = GetMyTotsicherCard(aktPerson, 4);
      bool play = s > 2;
      if (!play && s >= 0 && s < n) {
        // Index n - 1 - s is the trump just below the s sure ones. With n = 4 and s = 1 it is
        // index 2, the second highest. The top is played if this card is close to becoming sure.
        int16_t x = GroupCard(seat, 4, static_cast<int16_t>(n - 1 - s));
        int16_t hx = GetNotPlayedHigherCount(seat, x);
        if (TBeats(this, c, x) && (hx == s - 1 || (hx == s && s > 1))) play = true;
      }
      if (play && !TBeats(this, c, top)) return PlayHighestCard(seat, 4);
    }
  }
  if (PlayTrumpfIfAsIsUnsicher(seat, c)) return true;
  return PlayTBedSinnvollLittlestCard(seat, c);
}

// Spends the top trump while its twin has not been seen. Under the two-tens rule the Herz 10 is
// excluded, and once a copy has been played there is no such reason left.
bool DoppelPlayBasisProc::PlayTotsCardIfSheNotSure(int16_t seat) {
  if (!ThereAreDoubleCards() || GroupCount(seat, 4) == 0) return false;
  int16_t top = HighestOf(seat, 4);
  if (top == kHerz10 && TwoTensRule()) return false;
  if (PlayedCopies(top) > 0) return false;
  return PlayHighestCard(seat, 4);
}

// For one to three trumps. If the partner does not hold the trick, all of them must be sure, or
// one of two. If the partner does, the top trump protects the trick when at most one trump is not
// sure.
bool DoppelPlayBasisProc::PlayTBedByMax3Cards(int16_t seat, int16_t c) {
  int16_t n = GroupCount(seat, 4);
  if (n == 0 || n >= 4 || !DidIHaveHigherCard(c)) return false;
  int16_t s = GetMyTotsicherCard(seat, 4);
  if (!HaveMyPartnerThisTrick()) {
    if (s >= n) return PlayHighestCard(seat, 4);
    if (n == 2 && s == 1) return PlayTotsCardIfSheNotSure(seat);
    return false;
  }
  if (CanGegnerPlayAfterMe() && n - s <= 1 && !HaveMyPartnerUseTotsicherCard()) return PlayHighestCard(seat, 4);
  return false;
}

// A gate before the general overtaking. It wants a known opponent who can still take the trick, a
// middle position and special-point cards still in play.
bool DoppelPlayBasisProc::PlayExpTBedUebernehmen(int16_t seat, int16_t f, int16_t c) {
  if (aktPerson < 0 || aktPerson > 3 || place[aktPerson].staerke <= 5 || f != 4) return false;
  if (meineGegner[0] < 0 && meineGegner[1] < 0 && meineGegner[2] < 0) return false;
  if (!gegnerKannStich || !CanGegnerPlayAfterMe() || !DidIHaveHigherCard(c) || AllCatchSonderPktPlayed(seat))
    return false;
  int16_t pos = GetMySitzpos(seat);
  if (pos != 2 && pos != 3) return false;
  int16_t own = 0, part = 0;
  GetTotsichereCardsOfMyPartei(seat, meinPartner[0], &own, &part);
  // Sure trumps of both partners are added, so two in this hand and one with the partner reach the
  // required three.
  if (own + part > 2) return PlayTBedUebernehmen(seat, c);
  return false;
}
