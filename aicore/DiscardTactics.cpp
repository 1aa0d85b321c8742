// Discard tactics: what a seat throws when it cannot follow and does not
// trump, either an unimportant card or a full one onto its party's trick.

#include "aicore/DoppelPlayBasisProc.h"

namespace {
// Chooses a discard by trying tactics in a fixed order, each of which either plays a card and
// returns true or returns false so that the next can try. Most tactics walk the four suits, filter
// them by what the seat holds and what is still out, and then play from the suit's group in the
// sorted hand, where index 0 is the weakest card and the last index the strongest.
// PlayAbwUnimportantCard chains the tactics for cheap cards; PlayAbwSinnvollHighCard and
// PlayAbwHighCardIfWeWin chain those for valuable ones. They read shared state on played cards,
// opponents and suit strength, which must be up to date.
int16_t Bits(int16_t s) { return static_cast<int16_t>(3 << (2 * s)); }
int16_t CardOf(int16_t s, int16_t r) { return static_cast<int16_t>(s * 8 + (r == kRangAss ? 8 : r)); }
}  // namespace

bool DoppelPlayBasisProc::PlayAbwFarbeWith1Card(int16_t seat, unsigned char flag) {
  if (seat < 0 || seat > 3) return false;
  int16_t suits[4], places[4], n = 0;
  const DoppelPlayerPlace& p = place[seat];
  bool hasAKT = (p.artMask[0] | p.artMask[1] | p.artMask[4]) != 0;
  bool hasAT = (p.artMask[0] | p.artMask[1]) != 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) != 1) continue;
    int16_t c = LowestOf(seat, s);
    int16_t r = c & 7;
    // A lone ace is kept, and so is any single card whose suit has at most one card left among the
    // others.
    if (r == kRangAss || GetRestCardsByOther(s) <= 1) continue;
    int16_t st = p.farbStaerke[s].stiche;
    // A lone 10 qualifies only with flag set, and not when its suit is rated at exactly one trick.
    if (r == kRang10 && (!flag || st == 1)) continue;
    bool drop = false;
    // Gives the suit up when an opponent's fehlWkt for it is above 30. A 10 rated at no trick
    // skips this check. Negative entries in meineGegner are unused and must not be used as an
    // index.
    if (!(r == kRang10 && st == 0))
      for (int i = 0; i < 3; ++i)
        if (meineGegner[i] >= 0 && fehlInfo[meineGegner[i]].fehlWkt[s] > 30) drop = true;
    if (IamMindProfi()) {
      if (r == kRangDame && hasAKT) drop = true;
      if (r == kRangKoenig && hasAT) drop = true;
    }
    // In Skat a defender leaves the suit alone once playedCount has reached 2, since 2 + 1 is
    // already over the limit.
    if (GetGameTyp() == kSpielSkat && seat != solistPerson && playedCount[seat][s] + 1 > 2) drop = true;
    if (drop) continue;
    suits[n] = s;
    places[n++] = GroupFirst(seat, s);
  }
  return PlayLittleCardInAuswahl(seat, n, suits, places);
}

// Looks for suits in which small cards can go while the ace keeps enough company. With flag set,
// 10s do not count as small cards.
bool DoppelPlayBasisProc::PlayAbwFarbeWithAs(int16_t seat, unsigned char flag) {
  if (seat < 0 || seat > 3) return false;
  int16_t suits[4], places[4], n = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    int16_t asse = CountInArtWMask(place[seat].artMask[0], Bits(s));
    if (asse == 0) continue;
    // One spare card is enough if the seat has both aces, one has been played, or cards exist only
    // once; otherwise two are needed. With one ace, a 10 and a König, and the other ace still out,
    // spare is 2 and the suit qualifies, but with flag set it falls to 1 and does not.
    int16_t need = (asse == 2 || CountInArtWMask(playedMask[kRangAss], Bits(s)) > 0 || !ThereAreDoubleCards()) ? 1 : 2;
    int16_t spare = static_cast<int16_t>(GroupCount(seat, s) - asse);
    if (flag) spare = static_cast<int16_t>(spare - CountInArtWMask(place[seat].artMask[1], Bits(s)));
    if (spare < need) continue;
    suits[n] = s;
    places[n++] = GroupFirst(seat, s);
  }
  return PlayLittleCardInAuswahl(seat, n, suits, places);
}

bool DoppelPlayBasisProc::PlayAbwFarbeWith10(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  int16_t suits[4], places[4], n = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
    if (CountInArtWMask(place[seat].artMask[0], Bits(s)) > 0) continue;
    bool ok;
    // Where the Herz 10 is trump, plain Herz has no 10 to protect, so any Herz suit without an ace
    // qualifies. Elsewhere the 10 must keep at least one companion after the discard, hence more
    // than two cards.
    if (s == kFarbeHerz && IsHerz10Trumpf(trumpfInfo))
      ok = true;
    else
      ok = CountInArtWMask(place[seat].artMask[1], Bits(s)) > 0 && GroupCount(seat, s) > 2;
    if (!ok) continue;
    suits[n] = s;
    places[n++] = GroupFirst(seat, s);
  }
  return PlayLittleCardInAuswahl(seat, n, suits, places);
}

bool DoppelPlayBasisProc::PlayAbwCardByMyHighKing(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  // Considers only suits whose best card is below the 10, and starts with the lowest rank over all
  // suits, so the cheapest card goes first. With test set, a suit must also pass the check on the
  // opponents' play or the expert exception.
  auto search = [&](bool test) {
    for (int16_t r = GetLittlestFaCard(); r < kRang10; ++r)
      for (int16_t s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
        int16_t lo = LowestOf(seat, s), hi = HighestOf(seat, s);
        if ((lo & 7) != r || (hi & 7) == kRang10 || (hi & 7) == kRangAss) continue;
        if (test) {
          int16_t h = GetNotPlayedHigherCount(seat, hi);
          bool ok = !DidMyGegnerThisFarbe(s, 60) ||
                    (GetGameTyp() != kSpielSkat && GroupCount(seat, s) < 3 && IamMindExpert() &&
                     (h > 2 || (h == 2 && GetRestCardsByOther(s) > 1)));
          if (!ok) continue;
        }
        return PlayGroupCard(seat, s, 0, 21);
      }
    return false;
  };
  // The strict search runs only for a hand with staerke above 5 once stichNr has reached the end
  // game count. The loose search follows in every case, so the strict one only changes which suit
  // is preferred.
  if (place[seat].staerke > 5 && stichNr >= GetEndGameCardCount() && search(true)) return true;
  return search(false);
}

bool DoppelPlayBasisProc::PlayAbwCardWithNoGoAround(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  // Starts above the neutral value 1, so the first suit always replaces it. Trump, empty suits and
  // suits made up only of 10s and aces stay at 1 and are turned down at the end.
  float best = 2.0f;
  int16_t bestSuit = -1;
  for (int16_t s = 0; s < 4; ++s) {
    float v = 1.0f;
    int16_t n = GroupCount(seat, s);
    if (s != trumpfInfo.trumpfFarbe && n > 0) {
      bool onlyHigh = true;
      for (int16_t i = 0; i < n; ++i) {
        int16_t r = GroupCard(seat, s, i) & 7;
        if (r != kRang10 && r != kRangAss) onlyHigh = false;
      }
      int16_t mx = GetMaxFarbCount(s, trumpfInfo);
      // Divides the share of the suit still with others by the seat's own count. With 6 of 8 cards
      // outside, a single card gives 0.75 and is accepted, while two cards give 0.375.
      if (!onlyHigh && mx > 0) v = static_cast<float>(GetRestCardsByOther(s)) / mx / n;
    }
    if (v < best) {
      best = v;
      bestSuit = s;
    }
  }
  // Only the smallest value is tested. One suit at 0.5 or below therefore ends the tactic, even if
  // another suit lies inside the range.
  if (bestSuit < 0 || !(best > 0.5f && best < 1.0f)) return false;
  return PlayGroupCard(seat, bestSuit, 0, 22);
}

bool DoppelPlayBasisProc::PlayAbwLitteCardOhneFarbeMitAs(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  // Rank is the outer loop, so the cheapest card over all suits is found first and equal ranks go
  // to the lower suit number. The loop ends at the König, so a 10 is never thrown here.
  for (int16_t r = GetLittlestFaCard(); r <= kRangKoenig; ++r)
    for (int16_t s = 0; s < 4; ++s) {
      if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
      if (CountInArtWMask(place[seat].artMask[0], Bits(s)) > 0) continue;
      int16_t lo = LowestOf(seat, s);
      if (!IsCardTrumpf(static_cast<DopKarten>(lo)) && (lo & 7) == r) return PlayGroupCard(seat, s, 0, 23);
    }
  return false;
}

bool DoppelPlayBasisProc::PlayAbwLitteCardTo10Kno(int16_t seat) {
  if (seat < 0 || seat > 3 || !IamMindEssenerExpert()) return false;
  bool dbl = ThereAreDoubleCards() != 0;
  for (int16_t r = GetLittlestFaCard(); r <= kRangKoenig; ++r)
    for (int16_t s = 0; s < 4; ++s) {
      int16_t n = GroupCount(seat, s);
      if (n == 0 || (LowestOf(seat, s) & 7) != r) continue;
      if (n == 2) {
        int16_t up = HighestOf(seat, s);
        // With two cards, throwing the lower one leaves the upper one bare. The suit is passed
        // over if nothing higher is left, unless cards exist twice and exactly one copy of the
        // upper card has been played.
        if (GetNotPlayedHigherCount(seat, up) == 0 && !(dbl && PlayedCopies(up) == 1)) continue;
      }
      return PlayGroupCard(seat, s, 0, 24);
    }
  for (int16_t r = GetLittlestFaCard(); r <= kRang10; ++r)
    for (int16_t s = 0; s < 4; ++s) {
      int16_t n = GroupCount(seat, s);
      if (n == 0 || (LowestOf(seat, s) & 7) != r) continue;
      // The second search turns to suits with an ace and accepts them if GetShowAsseFromAssolo
      // reports something or more than two cards are held, so that the ace keeps cover.
      if (CountInArtWMask(place[seat].artMask[0], Bits(s)) == 0) continue;
      if (GetShowAsseFromAssolo(seat, s) > 0 || n > 2) return PlayGroupCard(seat, s, 0, 24);
    }
  // The last search drops all conditions except the rank limit, so it also takes the two-card
  // suits spared by the first.
  for (int16_t r = GetLittlestFaCard(); r <= kRangKoenig; ++r)
    for (int16_t s = 0; s < 4; ++s)
      if (GroupCount(seat, s) > 0 && (LowestOf(seat, s) & 7) == r) return PlayGroupCard(seat, s, 0, 24);
  return false;
}

bool DoppelPlayBasisProc::PlayAbwLitteCardToKing(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  bool dbl = ThereAreDoubleCards() != 0;
  auto search = [&](bool exception) {
    for (int16_t r = GetLittlestFaCard(); r <= kRangKoenig; ++r)
      for (int16_t s = 0; s < 4; ++s) {
        if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
        int16_t lo = LowestOf(seat, s);
        if (IsCardTrumpf(static_cast<DopKarten>(lo)) || (lo & 7) != r) continue;
        if (exception && GroupCount(seat, s) == 2) {
          int16_t up = HighestOf(seat, s);
          // Spares a two-card suit whose upper card is the highest left while its twin is neither
          // played nor in this hand, so another seat could still have it. The second search,
          // without this exception, makes sure the tactic does not fail just because of it.
          if (GetNotPlayedHigherCount(seat, up) == 0 && dbl && PlayedCopies(up) == 0 &&
              HeldCardCount(seat, up) < 2)
            continue;
        }
        return PlayGroupCard(seat, s, 0, 24);
      }
    return false;
  };
  if (IamMindExpert() && search(true)) return true;
  return search(false);
}

bool DoppelPlayBasisProc::PlayAbwKingToLitteCard(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  bool dbl = ThereAreDoubleCards() != 0;
  // Works from the König downwards and reads the hand place by place instead of by group. The
  // first pass spares a card with nothing higher left and its twin still elsewhere; the second
  // takes it after all.
  for (int pass = 0; pass < 2; ++pass)
    for (int16_t r = kRangKoenig; r >= GetLittlestFaCard() && r >= 1; --r)
      for (int16_t i = 0; i < 12; ++i) {
        int16_t c = place[seat].hand[i];
        if (c == 0 || IsCardTrumpf(static_cast<DopKarten>(c)) || (c & 7) != r) continue;
        if (pass == 0 && GetNotPlayedHigherCount(seat, c) == 0 && dbl && PlayedCopies(c) == 0 &&
            HeldCardCount(seat, c) < 2)
          continue;
        return PlayPlace(seat, i, 58);
      }
  return false;
}

bool DoppelPlayBasisProc::PlayAbwUnsureCard(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  const DoppelPlayerPlace& p = place[seat];
  if (!IamMindExpert() || GetGameTyp() == kSpielDoppelkopf) {
    for (int16_t r = GetLittlestFaCard(); r <= kRang10; ++r) {
      if (IsCardTrumpf(static_cast<DopKarten>(r))) continue;
      for (int16_t s = 0; s < 4; ++s) {
        int16_t n = GroupCount(seat, s);
        if (!IsPlainSuit(s) || n == 0 || (LowestOf(seat, s) & 7) != r) continue;
        int16_t st = p.farbStaerke[s].stiche;
        // Throws the lowest card of a suit that has more cards than expected tricks. With three
        // cards and stiche at 2 one card is surplus; with two cards and stiche at 2 the suit is
        // left whole.
        if (st == 0 || (n > 1 && n > st)) return PlayGroupCard(seat, s, 0, 24);
      }
    }
    return false;
  }
  bool tenNoted = false;
  for (int16_t r = 1; r <= kRang10; ++r) {
    if (IsCardTrumpf(static_cast<DopKarten>(r))) continue;
    for (int16_t s = 0; s < 4; ++s) {
      int16_t n = GroupCount(seat, s);
      if (!IsPlainSuit(s) || n == 0 || (LowestOf(seat, s) & 7) != r) continue;
      int16_t st = p.farbStaerke[s].stiche;
      if (st == 0) {
        // A 10 that wins no trick is only noted at first, so that a cheaper discard from another
        // suit can still be found.
        if (r == kRang10) {
          tenNoted = true;
          continue;
        }
        return PlayGroupCard(seat, s, 0, 24);
      }
      if (n > 1 && n > st) return PlayGroupCard(seat, s, 0, 24);
    }
  }
  if (!tenNoted) return false;
  for (int16_t s = 0; s < 4; ++s) {
    int16_t n = GroupCount(seat, s);
    // Before giving up the noted 10, looks for a suit in which each card counts as a trick, the
    // others have nothing left and the lowest card is worth no points. Such a card costs nothing
    // in points.
    if (IsPlainSuit(s) && n > 0 && p.farbStaerke[s].stiche == n && GetAugen(LowestOf(seat, s)) == 0 &&
        GetRestCardsByOther(s) == 0)
      return PlayGroupCard(seat, s, 0, 24);
  }
  for (int16_t s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && GroupCount(seat, s) > 0 && (LowestOf(seat, s) & 7) == kRang10 &&
        p.farbStaerke[s].stiche == 0)
      return PlayGroupCard(seat, s, 0, 24);
  return false;
}

// Gets rid of a single card that can be beaten when the points at stake now are clearly fewer than
// those still open in that suit. It needs more than two cards in group 4, or none of that group
// left with the others.
bool DoppelPlayBasisProc::PlayAbwFarbeWith1CardIfLessStich(int16_t seat, int16_t pts, int16_t k) {
  if (seat < 0 || seat > 3) return false;
  if (!(GroupCount(seat, 4) > 2 || GetRestCardsByOther(4) == 0)) return false;
  if (k < NPersonenSpiel() - 1) return false;
  int16_t led = ausspieler >= 0 ? aktStich[ausspieler] : 0;
  int16_t L = led ? GetCardFarbe(static_cast<DopKarten>(led)) : -1;
  // Limits the estimate for a suit to 10 points for each other player, so 30 with four players and
  // 20 with three.
  int16_t cap = static_cast<int16_t>(10 * (NPersonenSpiel() - 1));
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) != 1) continue;
    if (GetNotPlayedHigherCount(seat, LowestOf(seat, s)) == 0) continue;
    int16_t played = GetPlayedFarbe(s);
    int16_t a = GetAugenNotPlayed(s, seat);
    if (played > 4) a = static_cast<int16_t>(a + 10);
    if (a > cap) a = cap;
    // Suits with three or four cards played are left out. Otherwise the trick must lie more than 5
    // points below the estimate: with pts at 10, a must be at least 16.
    if (!(played < 3 || played > 4) || pts + 5 >= a) continue;
    if (GetMySitzpos(seat) >= NPersonenSpiel()) return PlayLittlestCard(seat, s);
    if (L >= 0 && DidMyGegnerThisFarbeAfterMe(L)) {
      int16_t b = GetAugenNotPlayed(L, seat);
      // A seat that is not last must allow for one more card on the trick, counted at no more than
      // 11 points. With pts at 4 and b at 11 the estimate has to be above 20.
      if (b > 11) b = 11;
      if (pts + b + 5 < a) return PlayLittlestCard(seat, s);
    }
  }
  return false;
}

// The order of the calls is the tactic. In a solo without flag, lone cards are first tried early
// with the stricter setting, which keeps 10s, and again with the looser one only after four other
// tactics have failed.
bool DoppelPlayBasisProc::PlayAbwUnimportantCard(int16_t seat, unsigned char flag) {
  bool early = stichNr < GetEndGameCardCount();
  if (early && PlayAbwFarbeWith1Card(seat, !IsSoloGame() && !flag)) return true;
  if (PlayAbwCardByMyHighKing(seat)) return true;
  if (PlayAbwWith10SoloNotHave(seat, 3)) return true;
  if (PlayAbwFarbeWithAs(seat, 1)) return true;
  if (PlayAbwCardWithNoGoAround(seat)) return true;
  if (early && IsSoloGame() && !flag && PlayAbwFarbeWith1Card(seat, 1)) return true;
  if (PlayAbwFarbeWith10(seat)) return true;
  if (!early && PlayAbwFarbeWith1Card(seat, !flag)) return true;
  if (PlayAbwFarbeWithAs(seat, flag)) return true;
  // When cards exist only once and flag is not set, the search ends here without a play, so the
  // caller must be ready for false.
  if (!flag && !ThereAreDoubleCards()) return false;
  return PlayAbwLitteCardOhneFarbeMitAs(seat) || PlayAbwLitteCardToKing(seat);
}

bool DoppelPlayBasisProc::PlayAbwThisCardvalue(int16_t seat, int16_t r, unsigned char flag) {
  if (seat < 0 || seat > 3) return false;
  bool last = GetMySitzpos(seat) >= NPersonenSpiel();
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    int16_t n = GroupCount(seat, s);
    int16_t k = -1;
    for (int16_t i = 0; i < n; ++i)
      if (GroupCard(seat, s, i) == CardOf(s, r)) {
        k = i;
        break;
      }
    if (k < 0) continue;
    bool ok;
    // With flag set the card goes only from the last seat, when nobody can play after it. Without
    // flag the suit must be exhausted among the others, or an opponent's fehlWkt for it must be
    // above 65.
    if (flag) {
      ok = last;
    } else {
      ok = GetRestCardsByOther(s) == 0;
      for (int i = 0; i < 3 && !ok; ++i)
        if (meineGegner[i] >= 0 && fehlInfo[meineGegner[i]].fehlWkt[s] > 65) ok = true;
    }
    if (!ok) continue;
    if (r != kRangAss) {
      // The next place in the group has the next stronger card of the same suit. Skat plays that
      // one instead of the requested rank, and Schafkopf does so only if CheckRufAsForPlaying
      // agrees.
      if (k + 1 < n) {
        if (GetGameTyp() == kSpielSkat) return PlayGroupCard(seat, s, static_cast<int16_t>(k + 1), 25);
        if (GetGameTyp() == kSpielSchafkopf &&
            CheckRufAsForPlaying(seat, GroupCard(seat, s, static_cast<int16_t>(k + 1))))
          return PlayGroupCard(seat, s, static_cast<int16_t>(k + 1), 25);
      }
      return PlayGroupCard(seat, s, k, 25);
    }
    // An ace is held to a stricter rule than other ranks: without flag, DidIPlayThisAs must agree
    // as well, otherwise the search goes on with the next suit.
    if (flag || DidIPlayThisAs(seat, CardOf(s, r))) return PlayGroupCard(seat, s, k, 25);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayAbw10orAs(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  // Before the end game a 10 is offered ahead of an ace, and from then on the ace comes first.
  if (stichNr < GetEndGameCardCount()) {
    if (PlayAbwThisCardvalue(seat, kRang10, 0) || PlayAbwThisCardvalue(seat, kRangAss, 0)) return true;
  } else if (PlayAbwThisCardvalue(seat, kRangAss, 0) || PlayAbwThisCardvalue(seat, kRang10, 0)) {
    return true;
  }
  float v[4];
  bool dbl = ThereAreDoubleCards() != 0;
  for (int16_t s = 0; s < 4; ++s) {
    int16_t n = GroupCount(seat, s);
    v[s] = 1.0f;
    if (s == trumpfInfo.trumpfFarbe || n == 0) continue;
    int16_t mx = GetMaxFarbCount(s, trumpfInfo);
    float base = mx > 0 ? static_cast<float>(GetRestCardsByOther(s)) / mx : 1.0f;
    v[s] = base;
    // Smaller values are preferred, and dividing by 100 moves lone high cards forward. With 4 of 8
    // cards outside, base is 0.5; a lone 10 gets 0.025 and a lone ace whose twin is unplayed
    // 0.045. A value of 1 rules the suit out.
    if (n == 1) {
      int16_t c = LowestOf(seat, s);
      if ((c & 7) == kRang10)
        v[s] = base / 100.0f + 0.02f;
      else if ((c & 7) == kRangAss && dbl && PlayedCopies(c) == 0)
        v[s] = base / 100.0f + 0.04f;
    }
  }
  int16_t best = -1;
  // The first pass accepts only suits headed by a 10. Suits headed by an ace get their turn only
  // if it finds nothing.
  for (int pass = 0; pass < 2 && best < 0; ++pass)
    for (int16_t s = 0; s < 4; ++s) {
      if (v[s] >= 1.0f || GroupCount(seat, s) == 0) continue;
      int16_t r = HighestOf(seat, s) & 7;
      bool fits = r == kRang10 || (pass == 1 && r == kRangAss);
      if (fits && (best < 0 || v[s] < v[best])) best = s;
    }
  if (best < 0) return false;
  int16_t n = GroupCount(seat, best);
  if (n > 1 && (GroupCard(seat, best, static_cast<int16_t>(n - 2)) & 7) == kRang10) {
    int16_t opp = 0;
    int16_t voids = HowManyGegnerHaveNotFarbe(seat, best, &opp);
    // With a 10 directly below the top card, the 10 goes and the top card stays as long as at
    // least one opponent is not counted as void in the suit.
    if (voids != opp) return PlayGroupCard(seat, best, static_cast<int16_t>(n - 2), 26);
  }
  return PlayGroupCard(seat, best, static_cast<int16_t>(n - 1), 26);
}

bool DoppelPlayBasisProc::PlayAbw10AsOnlyIGetFarbeToo(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    if (CountInArtWMask(place[seat].artMask[0], Bits(s)) == 0 ||
        CountInArtWMask(place[seat].artMask[1], Bits(s)) == 0)
      continue;
    int16_t ten = CardOf(s, kRang10);
    // With ace and 10 in one suit, the 10 is given away while a higher card is still unplayed.
    if (GetNotPlayedHigherCount(seat, ten) > 0) return PlayCardCode(seat, ten, 37);
  }
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
    const DopFarbStaerke& fs = place[seat].farbStaerke[s];
    if (fs.stiche < 2 || fs.volle < 1) continue;
    int16_t top = HighestOf(seat, s);
    // An ace on top is played only if DidIPlayThisAs agrees. Otherwise the second highest card
    // goes, which needs at least two cards in the suit.
    if ((top & 7) != kRangAss || DidIPlayThisAs(seat, top)) return PlayHighestCard(seat, s);
    if (GroupCount(seat, s) > 1) return PlayZweitHighestCard(seat, s);
  }
  return false;
}

namespace {
// Collects the strongest card of each suitable suit and leaves the choice to
// PlayHighCardInAuswahl. It indexes place[seat] without a range check, so callers must check the
// seat first.
bool HighDiscard(DoppelPlayBasisProc* o, int16_t seat, unsigned char flag, bool eligibility) {
  int16_t suits[4], places[4], n = 0;
  int16_t cards = o->CardsBeforeTrick(seat);
  bool elig[4] = {false, false, false, false};
  for (int16_t s = 0; s < 4; ++s) {
    if (!o->IsPlainSuit(s) || o->GroupCount(seat, s) == 0) continue;
    const DopFarbStaerke& fs = o->place[seat].farbStaerke[s];
    // With eligibility set, suits rated for a trick in sticheVorhand are held back. Exceptions are
    // a single card that counts only there, and a two-card hand in a suit nobody else has.
    bool e = !eligibility || fs.sticheVorhand == 0 ||
             (o->GroupCount(seat, s) == 1 && fs.stiche == 0 && fs.sticheVorhand == 1) ||
             (cards == 2 && o->GetRestCardsByOther(s) == 0);
    elig[s] = e;
  }
  int16_t m = -1;
  bool doubleTop[4] = {false, false, false, false};
  if (flag)
    for (int16_t s = 0; s < 4; ++s) {
      int16_t cnt = o->GroupCount(seat, s);
      if (!elig[s] || cnt < 2) continue;
      // Two equal codes at the top mean the seat has both copies, so one can go and the other
      // remains. m keeps the highest point value among such pairs.
      if (o->GroupCard(seat, s, static_cast<int16_t>(cnt - 1)) == o->GroupCard(seat, s, static_cast<int16_t>(cnt - 2))) {
        doubleTop[s] = true;
        int16_t v = o->GetAugen(o->HighestOf(seat, s));
        if (v > m) m = v;
      }
    }
  for (int16_t s = 0; s < 4; ++s) {
    if (!elig[s]) continue;
    int16_t cnt = o->GroupCount(seat, s);
    int16_t top = o->HighestOf(seat, s);
    if (flag) {
      // A suit without a pair on top stays in only if its top card is worth more than the best
      // pair: next to a pair of 10s an ace at 11 remains and a König at 4 drops out. Without any
      // pair m is -1 and nothing is dropped.
      if (!doubleTop[s] && o->GetAugen(top) <= m) continue;
    } else if (eligibility && o->GetGameTyp() == kSpielSkat && o->IamMindProfi() && cnt == 3 &&
               (top & 7) == kRangKoenig && o->stichNr < 9 && o->DidMyGegnerThisFarbe(s, 33) &&
               o->CountInArtWMask(o->playedMask[kRangAss], Bits(s)) == 0 &&
               o->CountInArtWMask(o->playedMask[kRang10], Bits(s)) == 0) {
      // Keeps a König with two cards below it in Skat while both ace and 10 of the suit are
      // unplayed, since it may still become the highest card.
      continue;
    }
    suits[n] = s;
    places[n++] = static_cast<int16_t>(o->GroupFirst(seat, s) + cnt - 1);
  }
  return o->PlayHighCardInAuswahl(seat, n, suits, places);
}
}  // namespace

bool DoppelPlayBasisProc::PlayAbwHigh_OhneSichereCard(int16_t seat, unsigned char flag) {
  if (seat < 0 || seat > 3) return false;
  return HighDiscard(this, seat, flag, true);
}

bool DoppelPlayBasisProc::PlayAbwHigh_SichereCardToo(int16_t seat, unsigned char flag) {
  if (seat < 0 || seat > 3) return false;
  return HighDiscard(this, seat, flag, false);
}

bool DoppelPlayBasisProc::PlayAbwSinnvollHighCardKno(int16_t seat) {
  // Pairs on top are tried before single high cards, and suits that may win a trick are touched
  // last, and only when cards exist twice.
  if (PlayAbwHigh_OhneSichereCard(seat, 1) || PlayAbwHigh_OhneSichereCard(seat, 0)) return true;
  if (PlayAbw10AsOnlyIGetFarbeToo(seat)) return true;
  if (ThereAreDoubleCards() && (PlayAbwHigh_SichereCardToo(seat, 1) || PlayAbwHigh_SichereCardToo(seat, 0)))
    return true;
  return false;
}

bool DoppelPlayBasisProc::PlayAbwSinnvollHighCard(int16_t seat) {
  int16_t opp = 0;
  if (HowManyGegnerHaveNotFarbe(seat, 4, &opp) == opp)
    return PlayAbwSinnvollHighCardKno(seat) || PlayAbw10orAs(seat);
  // Both branches use the same two searches, so the condition decides only which goes first; false
  // means that neither found a card.
  return PlayAbw10orAs(seat) || PlayAbwSinnvollHighCardKno(seat);
}

// Picks the cheapest rank whose points close the gap between what the trick already has and what
// is needed to win. The single ranks are requested with flag set, so they succeed only from the
// last seat.
bool DoppelPlayBasisProc::PlayAbwHighCardIfWeWin(int16_t seat) {
  int16_t need = GetAugenToWinGame(seat);
  int16_t d = static_cast<int16_t>(need - GetAugenImStich(0));
  // A gap of 1 or 2 is closed by a Bube at 2 points, then by Dame at 3 and König at 4, and only
  // then by a 10 or an ace. Larger gaps drop the ranks that no longer suffice.
  if (d == 1 || d == 2)
    return PlayAbwThisCardvalue(seat, kRangBube, 1) || PlayAbwThisCardvalue(seat, kRangDame, 1) ||
           PlayAbwThisCardvalue(seat, kRangKoenig, 1) || PlayAbw10orAs(seat);
  if (d == 3)
    return PlayAbwThisCardvalue(seat, kRangDame, 1) || PlayAbwThisCardvalue(seat, kRangKoenig, 1) ||
           PlayAbw10orAs(seat);
  if (d == 4) return PlayAbwThisCardvalue(seat, kRangKoenig, 1) || PlayAbw10orAs(seat);
  if (d >= 5 && d <= 10) return PlayAbw10orAs(seat);
  if (d == 11) return PlayAbwThisCardvalue(seat, kRangAss, 1);
  // Nothing more is needed, so a high card can go on the trick anyway. If points are still needed
  // but the trick covers them already, or the gap is above 11, the result is false.
  if (need == 0) return PlayAbw10orAs(seat);
  return false;
}
