// Lead tactics: the card choosers a strategy calls when its seat leads a trick
// (a few also serve when following). Each plays exactly one card through
// Ausspielen with its reason code and answers true, or changes nothing.

#include "aicore/DoppelPlayBasisProc.h"

namespace {
// Maps the eight codes of a suit to 1 to 8, so the Ass ranks above the 10: code 7 gives 7, code 8
// gives 8 and code 9 gives 1. A plain c & 7 would turn the Ass into 0, below everything.
int16_t RankOf(int16_t c) { return static_cast<int16_t>(((c - 1) & 7) + 1); }
// Selects the two bits a suit owns in the Ass and 10 masks; suit 2 gives 48.
int16_t SuitBits(int16_t s) { return static_cast<int16_t>(3 << (2 * s)); }
constexpr int16_t kPikDame = 21;
constexpr int16_t kHerzBube = 12, kPikBube = 20;
}  // namespace

// Groups run from low to high, so the last index is the best card. An empty group passes -1 on to
// PlayGroupCard.
bool DoppelPlayBasisProc::PlayHighestCard(int16_t seat, int16_t group) {
  return PlayGroupCard(seat, group, static_cast<int16_t>(GroupCount(seat, group) - 1), 1);
}

bool DoppelPlayBasisProc::PlayZweitHighestCard(int16_t seat, int16_t group) {
  return PlayGroupCard(seat, group, static_cast<int16_t>(GroupCount(seat, group) - 2), 2);
}

// Codes run from 1 to 32 and 0 marks an empty slot, so a caller may pass a slot's content without
// checking it.
bool DoppelPlayBasisProc::PlayThisCard(int16_t seat, int16_t card) {
  if (card <= 0 || card > 32) return false;
  return PlayCardCode(seat, card, 35);
}

// Compares candidates by RankOf, so an Ass is the last choice. The strict comparison keeps the
// earlier candidate on a tie. An empty list returns false, so the collecting methods can hand over
// n == 0.
bool DoppelPlayBasisProc::PlayLittleCardInAuswahl(int16_t seat, int16_t n, const int16_t* /*suits*/,
                                                  const int16_t* places) {
  if (n <= 0 || seat < 0 || seat > 3) return false;
  int16_t best = 0;
  for (int16_t i = 1; i < n; ++i)
    if (RankOf(place[seat].hand[places[i]]) < RankOf(place[seat].hand[places[best]])) best = i;
  return PlayPlace(seat, places[best], 11);
}

// The counterpart of PlayLittleCardInAuswahl; on a tie the earlier candidate stays here too.
bool DoppelPlayBasisProc::PlayHighCardInAuswahl(int16_t seat, int16_t n, const int16_t* /*suits*/,
                                                const int16_t* places) {
  if (n <= 0 || seat < 0 || seat > 3) return false;
  int16_t best = 0;
  for (int16_t i = 1; i < n; ++i)
    if (RankOf(place[seat].hand[places[i]]) > RankOf(place[seat].hand[places[best]])) best = i;
  return PlayPlace(seat, places[best], 12);
}

// The count is tested first, so LowestOf is asked only about a group with one card.
bool DoppelPlayBasisProc::PlayLonelyAs(int16_t seat) {
  for (int16_t s = 0; s < 4; ++s)
    if (GroupCount(seat, s) == 1 && (LowestOf(seat, s) & 7) == 0) return PlayGroupCard(seat, s, 0, 10);
  return false;
}

// The trump group ascends, so the first card that is neither 10 nor Ass is the lowest such trump.
// A group with nothing else returns false.
bool DoppelPlayBasisProc::PlayLittlestTrumpsCardOhne10As(int16_t seat) {
  for (int16_t i = 0; i < GroupCount(seat, 4); ++i) {
    int16_t r = GroupCard(seat, 4, i) & 7;
    if (r != kRang10 && r != kRangAss) return PlayGroupCard(seat, 4, i, 9);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayLittleCardToKing(int16_t seat) {
  // Ranks form the outer loop, so the lowest rank across all suits wins and suit order decides
  // only between equals. Looking at the lowest card of each suit is enough. Stopping at the Koenig
  // keeps 10s and Asse in hand.
  for (int16_t r = GetLittlestFaCard(); r <= kRangKoenig; ++r)
    for (int16_t s = 0; s < 4; ++s) {
      if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
      int16_t c = LowestOf(seat, s);
      if (!IsCardTrumpf(static_cast<DopKarten>(c)) && (c & 7) == r) return PlayGroupCard(seat, s, 0, 13);
    }
  return false;
}

bool DoppelPlayBasisProc::PlayLittleCard(int16_t seat) {
  for (int16_t r = GetLittlestFaCard(); r <= kRang10; ++r)
    for (int16_t s = 0; s < 4; ++s) {
      if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
      int16_t c = LowestOf(seat, s);
      if (!IsCardTrumpf(static_cast<DopKarten>(c)) && (c & 7) == r) return PlayGroupCard(seat, s, 0, 14);
    }
  // An Ass gives 0 for c & 7 and so falls outside the rising rank order of the loop above; it
  // needs its own pass as the last resort.
  for (int16_t s = 0; s < 4; ++s)
    if (IsPlainSuit(s) && GroupCount(seat, s) > 0 && (LowestOf(seat, s) & 7) == kRangAss)
      return PlayGroupCard(seat, s, 0, 14);
  return false;
}

bool DoppelPlayBasisProc::PlaySingleCard(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
    // Played and held cards together must be one: the seat has had a single card of this suit and
    // still holds it, so leading it makes the seat void.
    if (playedCount[seat][s] + GroupCount(seat, s) != 1) continue;
    // Code s * 8 + 7 is the 10 of the suit, 23 for suit 2. A lone 10 waits until an Ass of its
    // suit has been played.
    bool ten = HeldCardCount(seat, static_cast<int16_t>(s * 8 + 7)) > 0;
    bool assPlayed = CountInArtWMask(playedMask[kRangAss], SuitBits(s)) > 0;
    if (!ten || assPlayed) return PlayLittlestCard(seat, s);
  }
  return false;
}

bool DoppelPlayBasisProc::PlaySingleAs(int16_t seat, unsigned char flag) {
  // The Ass must be the seat's one card in the suit, with no Ass of it gone and fewer than three
  // of its cards played, so that others can be expected to follow.
  auto fits = [&](int16_t s) {
    return IsPlainSuit(s) && GroupCount(seat, s) == 1 && (LowestOf(seat, s) & 7) == kRangAss &&
           CountInArtWMask(playedMask[kRangAss], SuitBits(s)) == 0 && GetPlayedFarbe(s) < 3;
  };
  for (int16_t s = 0; s < 4; ++s)
    if (s != kFarbeHerz && fits(s)) return PlayGroupCard(seat, s, 0, 10);
  // Herz comes after the other suits, and a set flag rules it out altogether.
  if (!flag && fits(kFarbeHerz)) return PlayGroupCard(seat, kFarbeHerz, 0, 10);
  return false;
}


// Holding a Kreuz Dame puts a seat on the Re side, so leading it reveals the side. This is done
// before the endgame, while no unplayed card can beat it.
bool DoppelPlayBasisProc::PlayShowMyPartei(int16_t seat) {
  if (seat < 0 || seat > 3 || antwortPerson[seat] != -1) return false;
  if (HeldCardCount(seat, kKreuzDame) == 0 || IsPersonParteiKlar(seat)) return false;
  // nothing above the Kreuz Dame is still out
  if (stichNr >= GetEndGameCardCount() || GetNotPlayedHigherCount(seat, kKreuzDame) > 0) return false;
  return PlayCardCode(seat, kKreuzDame, 34);
}

bool DoppelPlayBasisProc::PlayKaroAs(int16_t seat) {
  if (seat < 0 || seat > 3 || place[seat].staerke <= 5) return false;
  if (!DopPrefWord(dop_pref::kFuchsFangen) || !IsSeatRe(seat) || HeldCardCount(seat, kKaroAss) == 0)
    return false;
  if (MaskedWord() != dopNormal || stichNr >= GetEndGameCardCount()) return false;
  if (GetNotPlayedHigherCount(seat, kKreuzDame) > 0) return false;
  // If both Kreuz Damen are played or in this hand, no other seat holds one. With one held and
  // none played the sum is 1, so a partner with the second may still take the Ass.
  if (PlayedCopies(kKreuzDame) + HeldCardCount(seat, kKreuzDame) == 2 || menschVorbehalt != 0)
    return false;
  return PlayCardCode(seat, kKaroAss, 43);
}

// Tries the small plain leads from the least costly suit to the most: no own Ass or 10, no own
// Ass, own Ass with 10, own Ass, then anything up to the Koenig. The chain stops at the first
// success, so at most one card is played.
bool DoppelPlayBasisProc::GiveUpFirstPlay() {
  int16_t d = aktPerson;
  return PlayLittleOhneIAs10(d) || PlayLittleOhneIAs(d) || PlayLittleIhaveAs10(d) ||
         PlayLittleIhaveAs(d) || PlayLittleCardToKing(d);
}

bool DoppelPlayBasisProc::PlayLittleOhneIAs10(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  int16_t suits[4], places[4], n = 0;
  bool h10 = IsHerz10Trumpf(trumpfInfo) != 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
    if (CountInArtWMask(place[seat].artMask[0], SuitBits(s)) > 0) continue;
    // Where the Herz 10 is a trump, it does not count as a 10 of the plain Herz suit and does not
    // rule Herz out.
    if (!(s == kFarbeHerz && h10) && CountInArtWMask(place[seat].artMask[1], SuitBits(s)) > 0) continue;
    suits[n] = s;
    places[n++] = GroupFirst(seat, s);
  }
  return PlayLittleCardInAuswahl(seat, n, suits, places);
}

bool DoppelPlayBasisProc::PlayLittleOhneIAs(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  int16_t suits[4], places[4], n = 0;
  bool h10 = IsHerz10Trumpf(trumpfInfo) != 0;
  for (int16_t s = 0; s < 4; ++s) {
    int16_t cnt = GroupCount(seat, s);
    if (!IsPlainSuit(s) || cnt == 0) continue;
    if (CountInArtWMask(place[seat].artMask[0], SuitBits(s)) > 0) continue;
    int16_t t = CountInArtWMask(place[seat].artMask[1], SuitBits(s));
    bool ok;
    if (t == 0 || (s == kFarbeHerz && h10)) {
      ok = true;
    } else if (place[seat].farbStaerke[s].stiche == 0) {
      // u counts the Asse and 10s of this suit held by others: four in the pack, less those played
      // and the seat's own 10s. With t = 1 and one Ass played u is 2, so two cards are enough.
      // With both Asse played u is 1 and three are needed.
      int16_t u = static_cast<int16_t>(4 - CountInArtWMask(playedMask[kRangAss], SuitBits(s)) -
                                       CountInArtWMask(playedMask[kRang10], SuitBits(s)) - t);
      ok = u == 1 ? cnt >= 3 : cnt >= t + 1;
    } else if (t == 2 || CountInArtWMask(playedMask[kRang10], SuitBits(s)) > 0) {
      ok = cnt > t;
    } else {
      ok = cnt >= t + 2;
    }
    if (!ok) continue;
    suits[n] = s;
    places[n++] = GroupFirst(seat, s);
  }
  return PlayLittleCardInAuswahl(seat, n, suits, places);
}

// A small card of a plain suit in which the seat holds an Ass (and with
// `needTen` a 10 as well), where `assesKnown` Asse of the suit are held or
// played, and the seat has at least `spare` cards beside its Asse and 10s.
bool DoppelPlayBasisProc::PlayLittleBesideOwnAsses(int16_t seat, bool needTen, int16_t assesKnown,
                                                   int16_t spare) {
  if (seat < 0 || seat > 3) return false;
  int16_t suits[4], places[4], n = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    int16_t a = CountInArtWMask(place[seat].artMask[0], SuitBits(s));
    int16_t t = CountInArtWMask(place[seat].artMask[1], SuitBits(s));
    if (a == 0 || (needTen && t == 0)) continue;
    // Both words use the same two-bit fields, so one addition joins held and played Asse for every
    // suit, provided no field exceeds 3.
    int16_t sum = static_cast<int16_t>(place[seat].artMask[0] + playedMask[kRangAss]);
    if (CountInArtWMask(sum, SuitBits(s)) != assesKnown) continue;
    // Keeps a small card at the bottom of the suit, so that the lead does not cost the Ass or 10.
    // With one Ass, one 10 and spare = 2, four cards are needed.
    if (GroupCount(seat, s) < t + a + spare) continue;
    suits[n] = s;
    places[n++] = GroupFirst(seat, s);
  }
  return PlayLittleCardInAuswahl(seat, n, suits, places);
}

// Asks for one Ass known, the seat's own, so the other is still out; two spare cards are therefore
// required.
bool DoppelPlayBasisProc::PlayLittleIhaveAs10(int16_t seat) { return PlayLittleBesideOwnAsses(seat, true, 1, 2); }

// Both Asse are held or played here, so one spare card is enough. Two own Asse without a 10 need
// three cards.
bool DoppelPlayBasisProc::PlayLittleIhaveAs(int16_t seat) { return PlayLittleBesideOwnAsses(seat, false, 2, 1); }

// Answers true unless all conditions for holding back are met: a trump from trick 4 on that
// nothing can beat, a beatable trump right below it, and an opponent whose estimated best trump
// beats that lower one. PlayLittlestCard uses it as a veto through its agreed helper.
bool DoppelPlayBasisProc::ShouldIPlayLittlestCard(int16_t seat, int16_t f, int16_t start, int16_t k) {
  if (stichNr < 4 || f != 4 || k == 0 || GroupCount(seat, f) < 2) return true;
  // start + k must lie between 1 and 11, because both that slot and the one below it are read.
  if (seat < 0 || seat > 3 || start + k < 1 || start + k > 11) return true;
  int16_t c = place[seat].hand[start + k];
  if (GetNotPlayedHigherCount(seat, c) != 0) return true;
  int16_t below = place[seat].hand[start + k - 1];
  if (GetNotPlayedHigherCount(seat, below) <= 0) return true;
  for (int i = 0; i < 3; ++i) {
    // A negative entry is an unused opponent slot.
    int16_t o = meineGegner[i];
    if (o < 0 || GetMaxCount(o, 4) == 0) continue;
    int16_t e = GetEstimateHighCard(o, 4);
    if (e > 0 && IsFirstCardHigher(e, below) && e != below) return false;
  }
  return true;
}

// Plays the least useful card of a group. Plain suits give their lowest card; for trumps strength
// and points can disagree, so a cheap middle trump may go ahead of a low 10 or Ass. The reason
// code passed on differs with the rule that chose the card.
bool DoppelPlayBasisProc::PlayLittlestCard(int16_t seat, int16_t f) {
  if (seat < 0 || seat > 3 || f < 0 || f > 4) return false;
  // A request for the trump suit means the trump group, since its cards are trumps.
  if (f != 4 && f == trumpfInfo.trumpfFarbe) f = 4;
  if (f != 4) return GroupCount(seat, f) > 0 && PlayGroupCard(seat, f, 0, 9);
  int16_t n = GroupCount(seat, 4);
  if (n == 0) return false;
  int16_t first = GroupFirst(seat, 4);
  int16_t p = GroupCard(seat, 4, 0);
  if (NPersonenSpiel() == 3) {
    if ((trumpfInfo.spielart & 0x407) != 4 && n > 1) {
      int16_t hp = GetNotPlayedHigherCount(seat, p);
      for (int16_t i = 1; i < n; ++i) {
        int16_t x = GroupCard(seat, 4, i);
        int16_t hx = GetNotPlayedHigherCount(seat, x);
        // Two trumps with equally many unplayed cards above them are equally strong against the
        // others, so the one with fewer points goes. If the lowest is a 10 and the next a Koenig
        // with the same count, the Koenig is played.
        if (hx == hp) {
          if (GetAugen(x) < GetAugen(p)) return PlayGroupCard(seat, 4, i, 9);
          continue;
        }
        // The lowest trump has one card above it and this one has none, so the cheaper winner is
        // spent. The test on i spares the seat's best trump.
        if (hp == 1 && hx == 0 && i != n - 1 && GetAugen(p) > GetAugen(x))
          return PlayGroupCard(seat, 4, i, 9);
        if (hp == 2 && hx == 1 && IamMindProfi() && seat != solistPerson && seat != ausspieler && n == 2 &&
            GetAugen(p) >= 10 && GetAugen(p) > GetAugen(x))
          return PlayGroupCard(seat, 4, i, 9);
        break;
      }
    }
    return PlayGroupCard(seat, 4, 0, 9);
  }
  uint32_t w = MaskedWord();
  if (!(w == 1 || w == 4 || w == 0x20 || w == 0x40 || w == 0x2000 || w == 0x20000))
    return PlayGroupCard(seat, 4, 0, 9);
  int16_t list[16];
  int16_t cnt = 0;
  // -1 marks the unused entries; the slot after the last value is set again once cnt is known and
  // in range.
  for (int i = 0; i < 16; ++i) list[i] = -1;
  GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &cnt);
  if (cnt >= 0 && cnt < 16) list[cnt] = -1;
  bool pRank = IsCardTrumpfOhneFarbe(static_cast<DopKarten>(p), list) ||
               (p == kHerz10 && IsHerz10Trumpf(trumpfInfo));
  // A low card of the trump suit that is neither 10 nor Ass costs little, so it goes at once and
  // the Buben and Damen stay.
  if (!pRank && DopCardFarbe(p) == trumpfInfo.trumpfFarbe && (p & 7) != kRang10 && (p & 7) != kRangAss)
    return PlayGroupCard(seat, 4, 0, 3);
  int16_t m = GetMaxFarbCount(4, trumpfInfo);
  bool many = m > GetCountForVieleTrumps();
  // Looks for a given trump that ShouldIPlayLittlestCard also approves. A vetoed first copy does
  // not end the search, as the second copy sits at another index. The index is written only on
  // success.
  auto agreed = [&](int16_t card, int16_t* idx) {
    for (int16_t i = 0; i < n; ++i)
      if (GroupCard(seat, 4, i) == card && ShouldIPlayLittlestCard(seat, 4, first, i)) {
        *idx = i;
        return true;
      }
    return false;
  };
  int16_t idx = -1;
  if (many && (agreed(kKaroBube, &idx) || agreed(kHerzBube, &idx))) return PlayGroupCard(seat, 4, idx, 4);
  bool pTen = (p & 7) == kRang10;
  // If the lowest trump is a 10, the Pik Bube goes ahead of it only with strong trumps or more
  // than four of them; otherwise the 10 itself is played next.
  if (!pTen || IsMyGroupTrumpsStrong() || n > 4) {
    if (many && agreed(kPikBube, &idx)) return PlayGroupCard(seat, 4, idx, 6);
  }
  if (pTen) return PlayGroupCard(seat, 4, 0, 5);
  bool fuchsRule = PrefvFuchsFangen() != 0;
  bool pAss = (p & 7) == kRangAss;
  if (!fuchsRule && pAss && ShouldIPlayLittlestCard(seat, 4, first, 0)) return PlayGroupCard(seat, 4, 0, 7);
  if (many) {
    // One Kreuz Bube goes only if the seat holds both, so one remains.
    if (HeldCardCount(seat, kKreuzBube) == 2 && agreed(kKreuzBube, &idx)) return PlayGroupCard(seat, 4, idx, 9);
    if (agreed(kKaroDame, &idx)) return PlayGroupCard(seat, 4, idx, 8);
  }
  // With the Fuchs preference on, a low Ass is not simply given away: the lowest trump other than
  // the Karo Ass that can still be beaten goes instead. Without one, the last line plays the
  // lowest after all.
  if (fuchsRule && pAss) {
    for (int16_t i = 0; i < n; ++i) {
      int16_t x = GroupCard(seat, 4, i);
      if (x != kKaroAss && GetNotPlayedHigherCount(seat, x) > 0) return PlayGroupCard(seat, 4, i, 33);
    }
  }
  return PlayGroupCard(seat, 4, 0, 9);
}

// Takes the plain suits in order and plays from the first whose sure card passes the point checks.
// force drops the limit of 10 points.
bool DoppelPlayBasisProc::PlayTotsichereCard(int16_t seat, unsigned char force) {
  if (seat < 0 || seat > 3) return false;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || !DidIHaveATotsicherCard(s)) continue;
    bool forced = force != 0;
    int16_t n = GroupCount(seat, s);
    // Nobody else has a card of this suit and an opponent still to play may trump, so the lowest
    // card goes, and without force only if it is worth less than 10.
    if (!IsSoloGame() && DidMyGegnerThisFarbeAfterMe(4) && GetRestCardsByOther(s) == 0) {
      if (forced || GetAugen(LowestOf(seat, s)) < 10) return PlayGroupCard(seat, s, 0, 16);
      continue;
    }
    // The second-best card is unbeaten too, so the suit holds two winners. If no opponent is left
    // to trump, the top card goes whatever its points.
    if (!DidMyGegnerThisFarbeAfterMe(s) && n > 1 &&
        GetNotPlayedHigherCount(seat, GroupCard(seat, s, static_cast<int16_t>(n - 2))) == 0) {
      if (!IsSoloGame() && !DidMyGegnerThisFarbeAfterMe(4)) {
        forced = true;
      } else {
        // The soloist cashes the top card while one trump is out and its likely holder may still
        // have to follow suit.
        if (seat == solistPerson && n <= 4 && GetRestCardsByOther(4) == 1 && GetRestCardsByOther(s) > 0) {
          for (int i = 0; i < 3; ++i) {
            int16_t o = meineGegner[i];
            if (o >= 0 && GetEstimateHighTrumpCount(o) >= 1 && GetExactCount(o, s) != 0)
              return PlayGroupCard(seat, s, static_cast<int16_t>(n - 1), 16);
          }
        }
        // Otherwise the second winner goes first and the best one is kept back.
        return PlayGroupCard(seat, s, static_cast<int16_t>(n - 2), 16);
      }
    }
    int16_t top = HighestOf(seat, s);
    if (forced || GetAugen(top) < 10) return PlayGroupCard(seat, s, static_cast<int16_t>(n - 1), 16);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayTotsCardWithHighestWktForGet(int16_t seat, unsigned char flag) {
  if (seat < 0 || seat > 3) return false;
  float best = 0.0f;
  int16_t bestSuit = -1;
  int16_t partner = meinPartner[0];
  bool partnerLast = partner >= 0 && GetMySitzpos(partner) == NPersonenSpiel();
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) == 0 || !DidIHaveATotsicherCard(s)) continue;
    int16_t r = GetRestCardsByOther(s);
    int16_t n = -1;
    bool any = true;
    bool every = HowManyPersonHaveFarbe(&n, &any, s);
    if (!every) {
      bool exc = partnerLast && VMore(partner, s, 60, 65, 70, 75) && VLess(partner, 4, 45, 40, 40, 35);
      if (flag && (n != -1 || (r < 3 && !exc))) continue;
      // Without exact knowledge, three seats are assumed to hold the suit.
      n = 3;
    }
    if (n <= 0) continue;
    float v = 0.0f;
    if (n <= r || (every && r > 1 && n == 3) || (r > 2 && n == 4)) {
      // Scores how well the outstanding cards cover the other seats. With four players, r = 6 and
      // n = 3 the value is 2.0, and fewer than two own Asse add 0.5. A suit left at 0 cannot be
      // chosen, since best starts there and the comparison is strict.
      v = static_cast<float>(r) / static_cast<float>(NPersonenSpiel() - 1) * 3.0f / static_cast<float>(n);
      if (CountInArtWMask(place[seat].artMask[0], SuitBits(s)) < 2) v += 0.5f;
    }
    if (v > best) {
      best = v;
      bestSuit = s;
    }
  }
  if (bestSuit < 0 || !IsWktHigher(place[seat].staerke, best * 100.0f, 60, 60, 60, 60)) return false;
  return PlayGroupCard(seat, bestSuit, static_cast<int16_t>(GroupCount(seat, bestSuit) - 1), 15);
}

bool DoppelPlayBasisProc::PlayTotsNotTrumpCardIfPartner4Pos(int16_t seat) {
  int16_t partner = meinPartner[0];
  if (IsSoloGame() || partner < 0 || GetMySitzpos(partner) != NPersonenSpiel()) return false;
  // These limits and those for the suit below match the partner exception in
  // PlayTotsCardWithHighestWktForGet, so a change to one should be weighed for the other.
  if (!VLess(partner, 4, 45, 40, 40, 35)) return false;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) == 0 || !DidIHaveATotsicherCard(s)) continue;
    if (VMore(partner, s, 60, 65, 70, 75)) return PlayHighestCard(seat, s);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayFarbWhichPartnerNotHas(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  int16_t partner = meinPartner[0];
  // With no known partner, the seat with the highest partnerWkt stands in, but below 43 the guess
  // is too weak and nothing is played. On a tie the lower seat number stays.
  if (partner < 0) {
    int16_t best = -32768;
    for (int16_t x = 0; x < 4; ++x)
      if (x != seat && place[seat].partnerWkt[x] > best) {
        best = place[seat].partnerWkt[x];
        partner = x;
      }
    if (partner < 0 || best < 43) return false;
  }
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s) || GroupCount(seat, s) == 0) continue;
    if (!(fehlInfo[partner].fehlBits & (1 << s))) continue;
    int16_t played = GetPlayedFarbe(s);
    // A fourth played card is tolerated only if the partner sits directly before this seat and so
    // plays last to its lead.
    if (played < 4 || (played == 4 && GetPred4Player(seat) == partner)) return PlayHighestCard(seat, s);
  }
  return false;
}

bool DoppelPlayBasisProc::PlaySafeTrCard(int16_t seat) {
  if (seat < 0 || seat > 3 || place[seat].staerke <= 5 || IsSoloGame() || !IsPersonParteiKlar(seat))
    return false;
  // With both Karo Asse and both Karo 10s held or played, the partner has none of them left to
  // bring home, so the lead has no purpose.
  if (HeldCardCount(seat, kKaroAss) + PlayedCopies(kKaroAss) == 2 &&
      HeldCardCount(seat, kKaro10) + PlayedCopies(kKaro10) == 2)
    return false;
  if (meinPartner[0] < 0 || !HavePersonTrumps(meinPartner[0]) || GetMyTotsicherCard(seat, 4) <= 0)
    return false;
  int16_t top = HighestOf(seat, 4);
  if (stichNr >= 2 && stichNr <= 12) {
    // Tricks count from 1, so stichNr - 2 is the index of the previous one: in trick 5 it is index
    // 3. If the seat led a higher trump there than its best one now, it does not lead trumps
    // again.
    const Stichtyp& prev = stiche[stichNr - 2];
    int16_t led = prev.karte[seat];
    if (prev.ausspieler == seat && led != 0 && IsCardTrumpf(static_cast<DopKarten>(led)) &&
        IsFirstCardHigher(led, top) && led != top)
      return false;
  }
  // The second Herz 10 could still take this one.
  if (top == kHerz10 && TwoTensRule() && PlayedCopies(kHerz10) == 0) return false;
  return PlayHighestCard(seat, 4);
}

// Plays nothing itself: it redirects a choice already made from the Pik Dame to the Kreuz Dame by
// changing index and reason. On false both stay as they were. An index of at most 10 keeps the
// next slot readable.
bool DoppelPlayBasisProc::PlayKrDStattPikD(int16_t seat, int16_t* index, int16_t* reason) {
  if (seat < 0 || seat > 3 || !index || !reason || *index < 0 || *index > 10) return false;
  if (place[seat].hand[*index] != kPikDame) return false;
  if (IsAllParteienKlar() || IsPersonParteiKlar(seat)) return false;
  if (!IsCardTrumpf(kPikDame) || !IsCardTrumpf(kKreuzDame) || HeldCardCount(seat, kKreuzDame) == 0)
    return false;
  if (stichNr >= GetEndGameCardCount() - 2 && PlayedCopies(kPikDame) + HeldCardCount(seat, kPikDame) != 2)
    return false;
  int16_t i = static_cast<int16_t>(*index + 1);
  // The hand is sorted, so the Kreuz Dame follows directly or behind a second Pik Dame. The bound
  // is tested before the slot is read again.
  if (place[seat].hand[i] != kKreuzDame) ++i;
  if (i > 11 || place[seat].hand[i] != kKreuzDame) return false;
  *index = i;
  *reason = 34;
  return true;
}

bool DoppelPlayBasisProc::PlayExpNotTrumpsCard(int16_t seat) {
  int16_t partner = meinPartner[0];
  if (seat < 0 || seat > 3 || place[seat].staerke <= 5 || partner < 0) return false;
  int16_t pp = GetMySitzpos(partner);
  auto voidIn = [&](int16_t s) { return GetExactCount(partner, s) == 0; };
  if (pp == 3 || pp == 4) {
    // The first pass wants a suit the partner lacks and an opponent still has to follow; the
    // second drops the condition on the opponent. Both need the partner in third or fourth
    // position, where it can still trump.
    for (int16_t s = 0; s < 4; ++s)
      if (IsPlainSuit(s) && GroupCount(seat, s) > 0 && voidIn(s) && DidMyGegnerThisFarbeAfterMe(s))
        return PlayHighestCard(seat, s);
    for (int16_t s = 0; s < 4; ++s)
      if (IsPlainSuit(s) && GroupCount(seat, s) > 0 && voidIn(s)) return PlayHighestCard(seat, s);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayFarbeWithHighWktForAllRest() {
  int16_t d = aktPerson;
  if (d < 0 || d > 3) return false;
  int32_t best = 0;
  int16_t bestSuit = -1;
  for (int16_t s = 0; s < 4; ++s) {
    // A suit that is not plain scores 0 and cannot win the strict comparison, so bestSuit stays -1
    // if no suit has a chance.
    float v = IsPlainSuit(s) ? WktIGetAllCards(s) : 0.0f;
    if (v > static_cast<float>(best)) {
      best = static_cast<int32_t>(v);
      bestSuit = s;
    }
  }
  if (bestSuit < 0 || GroupCount(d, bestSuit) == 0) return false;
  if (!IsWktHigher(place[d].staerke, static_cast<float>(best), 55, 60, 65, 70)) return false;
  return PlayHighestCard(d, bestSuit);
}
