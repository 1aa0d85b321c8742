// Trumping in when void in the led suit, rescuing points or a weak trump,
// and playing the trumps of the last three tricks.

#include "aicore/DoppelPlayBasisProc.h"

// True when c is a trump that outranks x. A c of zero or below, or a plain card, gives false, so
// an empty c counts as no obstacle.
static bool LBeats(DoppelPlayBasisProc* o, int16_t c, int16_t x) {
  if (c <= 0 || !o->IsCardTrumpf(static_cast<DopKarten>(c))) return false;
  return o->IsFirstCardHigher(c, x) != 0;
}

// Works from special cases to a general answer: the sauPerson case, a trump c the partner does not
// hold, a suit that is still fresh, then a series of point-driven choices. If none of them plays,
// PlayLittlestCard is tried in record-only mode and its proposal is judged before it is laid.
bool DoppelPlayBasisProc::PlayAbwDurchTrumpf(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || GroupCount(seat, 4) == 0) return false;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(c));
  // An aktStich entry of 0 means that seat has not laid a card yet, so this case needs sauPerson
  // to have played already. Once entered, the block ends the method: the highest trump is the
  // fallback.
  if (sauPerson >= 0 && sauPerson != meinPartner[0] && sauPerson != seat && PlayedCopies(kKaroAss) < 2 &&
      CardsBeforeTrick(seat) == 2 && aktStich[sauPerson] != 0) {
    if (f == 4 && (PlayTBedUebernehmen(seat, c) || PlayBedSinnvollHighCard(seat, c))) return true;
    return PlayHighestCard(seat, 4);
  }
  // From here on f == 4 implies that the partner holds the trick, because a trump c without the
  // partner ahead ends in this block with an overtaking or the smallest trump.
  bool pw = HaveMyPartnerThisTrick();
  if (!pw && f == 4) {
    if (PlayTBedUebernehmen(aktPerson, c)) return true;
    return PlayLittlestCard(seat, 4);
  }
  int16_t after[3];
  int16_t q = SeatsAfter(seat, after);
  // The last seat has nobody after it; one is used instead of zero because q is a divisor below.
  if (q == 0) q = 1;
  int16_t r = GetRestCardsByOther(f);
  int16_t p = GetPlayedFarbe(f);
  int16_t pos = GetMySitzpos(seat);
  bool expert = IamMindExpert() != 0;
  int16_t pts = GetAugenImStich(0);
  // The suit counts as fresh if at most two of its cards were played or if the seats to come
  // average more than two each. With q = 2, five outstanding cards give 2.5 and pass, four give
  // 2.0 and fail. This block also ends the method.
  if (p <= 2 || static_cast<float>(r) / q > 2.01f) {
    if (gegnerKannStich && !(p <= pos && expert) && PlayLittlestCard(seat, 4)) return true;
    unsigned char s = 0;
    if (IsMySonderpktInHandInDanger(&s) &&
        PlayTSonderPktCardOnlyHigher(seat, GetMinimumTrumpCard(trumpfInfo), s))
      return true;
    return PlayTBedHighFarbeFirstThenLittle(seat, 1) != 0;
  }
  bool last = pos >= NPersonenSpiel();
  if (f != 4 && expert && pos == NPersonenSpiel() - 1 && CanMyPartnerPlayAfterMe() &&
      PlayTBedHighFarbeFirstThenLittle(seat, 1))
    return true;
  if (pw && f != 4 && gegnerKannStich && expert && (r == 0 || !DidMyGegnerThisFarbeAfterMe(f))) {
    // In second position 10 points in the trick are enough to spend a valuable trump; in third
    // position the limit is GetAugenTrans(15).
    if (pos == 2 && pts > 9) {
      if (PlayLittlestHighWertigTrumps(seat, c, 1) || PlayMiddleTrumps(seat, 1, 0)) return true;
    } else if (pos == 3 && pts >= GetAugenTrans(15)) {
      if (PlayLittlestHighWertigTrumps(seat, c, 1)) return true;
    }
  }
  if (IamMindProfi() && last && PlayTBedHighFarbeFirstThenLittle(seat, 1)) return true;
  if (PlayMiddleTrumps(seat, 0, 1)) return true;
  if (!last && !CanMyPartnerPlayAfterMe() && GetRestCardsByOther(4) == 1 && !DidMyGegnerThisFarbeAfterMe(4) &&
      GetMyTotsicherCard(seat, 4) == 0) {
    if (GetGameTyp() == kSpielSkat && PlayTBedHighFarbeFirstThenLittle(seat, 0)) return true;
    if (PlayTBedHighFarbeFirstThenLittle(seat, 1)) return true;
  }
  // Trial in record-only mode.
  bool wasVirtual = spielVirtuell != 0;
  // The trial writes its card into aktStich and its index and reason into the virtuell fields, so
  // all three are saved first. An outer trial may be running already, which is why its state must
  // come back unchanged.
  int16_t savedCard = aktStich[seat];
  int16_t savedIndex = virtuellIndex, savedGrund = virtuellGrund;
  SetPlayVirtual();
  // Set to -1 beforehand so that a trial that records no index can be told apart from one that
  // picked index 0.
  virtuellIndex = -1;
  bool found = PlayLittlestCard(seat, 4);
  int16_t card = aktStich[seat];
  int16_t idx = virtuellIndex, why = virtuellGrund;
  // Real mode returns only if it was active before; a nested call must leave the outer trial
  // virtual. The results were copied out above, before these lines overwrite them.
  if (wasVirtual)
    aktStich[seat] = savedCard;
  else
    SetPlayReal(seat);
  aktStich[seat] = savedCard;
  virtuellIndex = savedIndex;
  virtuellGrund = savedGrund;
  if (!found || idx < 0 || card == 0) return false;
  // A proposal worth 10 or more is not laid at once. Another valuable trump may replace it, and a
  // seat with other cards left declines, so that the caller can discard.
  if (GetAugen(card) > 9) {
    if (PlayLittlestHighWertigTrumps(seat, c, pts > GetAugenTrans(15))) return true;
    // A seat holding nothing but trumps has no card to discard instead:
    // the trial's trump goes.
    int16_t held = 0;
    for (int16_t i = 0; i < 12; ++i)
      if (place[seat].hand[i] != 0) ++held;
    if (GroupCount(seat, 4) < held) return false;
  }
  Ausspielen(aktPerson, idx, why);
  return true;
}

// Decides whether a trump in hand is in enough danger to be spent now on a plain lead. The measure
// is h, the number of unplayed cards above the seat's best trump, weighed against n, the number of
// trumps held.
bool DoppelPlayBasisProc::PlayAbwRetteLittleTrumpf(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || !IamMindProfi() || ausspieler < 0) return false;
  int16_t led = aktStich[ausspieler];
  if (led == 0) return false;
  int16_t L = GetCardFarbe(static_cast<DopKarten>(led));
  int16_t cf = GetCardFarbe(static_cast<DopKarten>(c));
  if (L == 4) return false;
  if (cf != L && !DidIHaveHigherCard(c)) return false;
  if (HaveMyPartnerUseTotsicherCard()) return false;
  bool behind;
  if (GetMySitzpos(seat) >= NPersonenSpiel())
    behind = true;
  else if (DidMyGegnerThisFarbeAfterMe(L))
    behind = true;
  else
    behind = cf != L && !DidMyGegnerThisFarbeAfterMe(cf);
  int16_t n = GroupCount(seat, 4);
  if (n == 0) return false;
  int16_t top = HighestOf(seat, 4);
  int16_t h = GetNotPlayedHigherCount(seat, top);
  bool dbl = ThereAreDoubleCards() != 0;
  bool skat = GetGameTyp() == kSpielSkat;
  bool go = false;
  // A lone trump goes at once with two or more higher cards out. With exactly one out it still has
  // to pass the checks below, and with none out it is at risk only where a twin exists that has
  // not been played.
  if (n == 1) {
    if (h > 1) return PlayGroupCard(seat, 4, 0, 56);
    go = h == 1 || (h == 0 && dbl && PlayedCopies(top) == 0);
  } else if (n == 2 && !dbl && GetGameTyp() != kSpielDoppelkopf) {
    int16_t second = GetAugen(LowestOf(seat, 4));
    // The more higher cards are out, the less the lower trump has to be worth: a lower trump of 4
    // points is enough at h == 1 but not at h == 2, and beyond that its points no longer matter.
    go = h == 0 || (h == 1 && second >= 4) || (h == 2 && second > 4) || h > 2;
  } else if (n == 2 && !dbl) {
    go = h == 0 || h > 2;
  } else if (n == 3 || n == 2) {
    go = skat ? (h > 3 || (h == 3 && cf == L)) : h > 3;
  } else {
    // With four or more trumps the second best must be weak as well, with more than four unplayed
    // cards above it.
    go = h >= 4 && GetNotPlayedHigherCount(seat, GroupCard(seat, 4, static_cast<int16_t>(n - 2))) > 4;
  }
  if (!go) return false;
  // Here c is still of the led suit, so nobody's trump has to be overtaken and a trump can be
  // chosen for its points. Otherwise the last line must overtake c.
  if (cf == L) {
    if (!skat && PlayMiddleWertigTrumps(seat, c)) return true;
    if (behind) return PlayTBedHighFarbeFirstThenLittle(seat, 1) != 0;
    return false;
  }
  // A single trump that is already a sure winner is kept for a later trick.
  if (n == 1 && GetMyTotsicherCard(seat, 4) == 1) return false;
  return PlayTBedUebernehmen(seat, c, 1);
}

bool DoppelPlayBasisProc::PlayTrumpfIfAsIsUnsicher(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || stichNr > 5 || GroupCount(seat, 4) == 0) return false;
  bool pw = HaveMyPartnerThisTrick();
  if (pw && !gegnerKannStich) return false;
  int16_t a = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    // The masks keep two bits per suit: suit 0 gives 3, suit 1 gives 12, suit 2 gives 48. The
    // count a covers plain suits with one own Ass and no Ass played so far.
    int16_t bits = static_cast<int16_t>(3 << (2 * s));
    if (CountInArtWMask(place[seat].artMask[0], bits) == 1 && CountInArtWMask(playedMask[kRangAss], bits) == 0)
      ++a;
  }
  // Two such suits go on regardless of strength. With one, levels 3 and 4 stop here; with none,
  // every level does.
  if (a < 2) {
    int16_t lvl = StrengthLevel(aktPerson);
    if (lvl == 3 || lvl == 4 || a == 0) return false;
  }
  bool cTrump = c > 0 && IsCardTrumpf(static_cast<DopKarten>(c));
  int16_t led = ausspieler >= 0 ? aktStich[ausspieler] : 0;
  int16_t L = led ? GetCardFarbe(static_cast<DopKarten>(led)) : -1;
  if (!cTrump) {
    if (!gegnerKannStich || (L >= 0 && DidMyGegnerThisFarbeAfterMe(L)))
      return PlayTBedSinnvollLittlestCard(seat, GetMinimumTrumpCard(trumpfInfo));
  } else {
    if (GetMySitzpos(seat) == 4) return PlayTBedUebernehmen(seat, c, 1);
    if (!gegnerKannStich) return PlayTBedUebernehmen(seat, c);
    if (!DidIHaveHigherCard(c)) return false;
  }
  int16_t n = GroupCount(seat, 4);
  int16_t p = static_cast<int16_t>(n - 1);
  // With two tens in the rule, a first Herz 10 may fall to the second, so the choice moves one
  // trump down. Requiring n > 1 keeps p at 0 or above.
  if (HighestOf(seat, 4) == kHerz10 && TwoTensRule() && PlayedCopies(kHerz10) == 0 && n > 1) --p;
  bool sure = GetMyTotsicherCard(seat, 4) > 0;
  if (a < 2 || !sure) {
    if (!IsSoloGame() && !cTrump && L >= 0 && GetPlayedFarbe(L) < 5) {
      for (int16_t i = 0; i < n; ++i)
        if ((GroupCard(seat, 4, i) & 7) == kRangDame) {
          p = i;
          break;
        }
    } else {
      int16_t m;
      // m is the lowest Dame code accepted: 21 if the seat holds that card or the Kreuz Dame, any
      // Dame for a cheap trick at strength 1 or 2, otherwise 13. The first fit is the lowest, as
      // groups run upwards; without a fit p stays as it was.
      if (HeldCardCount(seat, 21) > 0 || HeldCardCount(seat, kKreuzDame) > 0)
        m = 21;
      else if (GetAugenImStich(0) < GetAugenTrans(10) && StrengthLevel(aktPerson) >= 1 &&
               StrengthLevel(aktPerson) <= 2)
        m = kKaroDame;
      else
        m = 13;
      for (int16_t i = 0; i < n; ++i) {
        int16_t x = GroupCard(seat, 4, i);
        if ((x & 7) == kRangDame && x >= m && (!cTrump || !LBeats(this, c, x))) {
          p = i;
          break;
        }
      }
    }
    // Declines rather than lose a trump under c.
    if (cTrump && LBeats(this, c, GroupCard(seat, 4, p))) return false;
    return PlayGroupCard(seat, 4, p, 40);
  }
  if (IamMindExpert() && !IsSoloGame() && !IsPersonParteiKlar(seat) && HighestOf(seat, 4) == kHerz10 && n > 1) {
    int16_t top = static_cast<int16_t>(n - 1);
    // While its side is still open, the seat prefers the Kreuz Dame right below the Herz 10 if one
    // copy of the chosen card is gone. With both Herz 10 in hand, the Kreuz Dame sits two places
    // below the top.
    if (GroupCard(seat, 4, static_cast<int16_t>(top - 1)) == kKreuzDame &&
        PlayedCopies(GroupCard(seat, 4, p)) == 1)
      p = static_cast<int16_t>(top - 1);
    else if (HeldCardCount(seat, kHerz10) == 2 && n >= 3 &&
             GroupCard(seat, 4, static_cast<int16_t>(top - 2)) == kKreuzDame)
      p = static_cast<int16_t>(top - 2);
  }
  if (p < 0) return false;
  return PlayGroupCard(seat, 4, p, 40);
}

// Needs a plain lead, a plain c and an opponent who can still take the trick. Strong players first
// try to bring home a valuable trump; everyone else goes through PlayAbwDurchTrumpf.
bool DoppelPlayBasisProc::PlayTrumpfIfAs10CanPlayed(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || ausspieler < 0 || c <= 0) return false;
  int16_t led = aktStich[ausspieler];
  if (led == 0 || IsCardTrumpf(static_cast<DopKarten>(led)) || IsCardTrumpf(static_cast<DopKarten>(c)))
    return false;
  int16_t L = GetCardFarbe(static_cast<DopKarten>(led));
  if (HC(c) == 0 || !gegnerKannStich || !DidMyGegnerThisFarbeAfterMe(L)) return false;
  if (IamMindProfi() && PlayTBedHighFarbeFirstThenLittle(seat, 1)) return true;
  return PlayAbwDurchTrumpf(seat, c);
}

bool DoppelPlayBasisProc::PlayBestTrumpfInLast3St(int16_t seat) {
  if (seat < 0 || seat > 3) return false;
  // Shifts the trick number so that the last trick is 12 for any hand size. With 10 starting
  // cards, trick 9 gives 11, which means two cards are left. Values below 10 return false.
  int16_t k = static_cast<int16_t>(stichNr + 12 - GetAnfCountCards());
  bool expert = IamMindExpert() != 0;
  bool leader = seat == ausspieler;
  int16_t out = GetRestCardsByOther(4);
  if (k == 12) return PlayLittlestCard(seat, 4);
  if (k == 11) {
    int16_t lo = place[seat].hand[0], hi = place[seat].hand[1];
    if (lo == 0 || hi == 0) return false;
    int16_t hh = GetNotPlayedHigherCount(seat, hi);
    unsigned char sp = 0;
    HabeIchSonderpkt(&sp);
    if (hh == 0) {
      if (PlayedCopies(hi) == 0) {
        // The other Herz 10 could still beat this one, so it is held back unless the seat plays
        // last.
        if (HighestOf(seat, 4) == kHerz10 && TwoTensRule() && GetMySitzpos(seat) != 4)
          return PlayLittlestCard(seat, 4);
        return PlayHighestCard(seat, 4);
      }
      if (expert && out <= 1 && (sp & 4)) return PlayThisCard(seat, hi != kKreuzBube ? hi : lo);
      if (expert && !IsAllLastStichSonderpktPlayed(seat) && out > 3 && DidMyGegnerThisFarbe(4, 55))
        return PlayLittlestCard(seat, 4);
      return leader ? PlayHighestCard(seat, 4) : PlayLittlestCard(seat, 4);
    }
    int16_t hl = GetNotPlayedHigherCount(seat, lo);
    // If both cards have equally many unplayed cards above them, the other one goes now and the
    // Kreuz Bube is left for the last trick.
    if (lo == kKreuzBube && PrefvKrBimLastStich() && hl == hh) return PlayHighestCard(seat, 4);
    if (!expert) return PlayLittlestCard(seat, 4);
    bool cheaper = out == 1 || (hl == hh && PlayedCopies(lo) == 1);
    // On equal points the higher card goes, since the comparison is strict.
    if (cheaper) return PlayThisCard(seat, GetAugen(lo) < GetAugen(hi) ? lo : hi);
    return PlayLittlestCard(seat, 4);
  }
  if (k == 10) {
    int16_t s = GetMyTotsicherCard(seat, 4);
    if (s == 2 || s == 3) return leader ? PlayHighestCard(seat, 4) : PlayLittlestCard(seat, 4);
    if (s > 3) return false;
    if (s == 1 && out < 5) {
      if (GroupCount(seat, 4) > 0 && GetNotPlayedHigherCount(seat, HighestOf(seat, 4)) == 0)
        return PlayHighestCard(seat, 4);
      return PlayLittlestCard(seat, 4);
    }
    int16_t partner = meinPartner[0];
    if (partner >= 0) {
      bool nearSeat = GetMySitzpos(partner) == 4 || partner == GetSucc4Player(seat);
      if (nearSeat && VLess(partner, 4, 20, 25, 25, 30)) {
        int16_t low = LowestOf(seat, 4) & 7;
        // If even the lowest trump is a 10 or an Ass, a middle trump is tried first so as not to
        // give those points away.
        if (expert && GetGameTyp() == kSpielSchafkopf && (low == kRang10 || low == kRangAss) &&
            PlayMiddleTrumps(seat, 1, 1))
          return true;
        return PlayLittlestCard(seat, 4);
      }
      if (!IsThisSonderpkt(place[seat].hand[1]) && GroupCount(seat, 4) > 1) return PlayZweitHighestCard(seat, 4);
      return PlayLittlestCard(seat, 4);
    }
    return PlayLittlestCard(seat, 4);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayBedTrumpfInLast3St(int16_t seat) {
  if (GroupCount(seat, 4) != 2 || GetRestCardsByOther(4) != 0) return false;
  // Nobody else has a trump, so strength no longer matters and the cheaper one goes first. With an
  // Ass below a Dame, the Dame is played and the Ass stays; on equal points the lower one goes.
  if (GetAugen(LowestOf(seat, 4)) > GetAugen(HighestOf(seat, 4))) return PlayHighestCard(seat, 4);
  return PlayLittlestCard(seat, 4);
}

bool DoppelPlayBasisProc::PlayAbwATrumpfCardInEndg(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || stichNr < GetEndGameCardCount() || GroupCount(seat, 4) != 1 || IsSoloGame())
    return false;
  if (c <= 0 || IsCardTrumpf(static_cast<DopKarten>(c))) return false;
  // The last trump goes while the seat's side is still unclear and the trump is the Kreuz Dame, or
  // else if the group is strong in trumps.
  if (!IsPersonParteiKlarWkt(seat) && HeldCardCount(seat, kKreuzDame) > 0) return PlayGroupCard(seat, 4, 0, 34);
  if (IsMyGroupTrumpsStrong()) return PlayGroupCard(seat, 4, 0, 36);
  return false;
}

bool DoppelPlayBasisProc::PlayAbwGetRetteTrAugen(int16_t seat) {
  if (seat < 0 || seat > 3 || !IamMindProfi() || partnerKannStich || stichNr <= 4 || meinPartner[0] < 0)
    return false;
  int16_t n = GroupCount(seat, 4);
  if (n < 1 || n > 4 || GetMySitzpos(seat) != 3 || IsMyGroupTrumpsStrong()) return false;
  int16_t top = HighestOf(seat, 4);
  int16_t k = GetNotPlayedHigherCount(seat, top);
  // An unplayed twin of the best trump counts as one more threat. Two trumps with one higher card
  // out make k = 2 if no copy of the best has been played, so the seat acts; with one copy gone k
  // is 1 and it waits.
  if (PlayedCopies(top) == 0) ++k;
  if (n <= k) return PlayTBedHighFarbeFirstThenLittle(seat, 1) != 0;
  return false;
}
