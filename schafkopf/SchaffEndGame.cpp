// SchaffCalcBestCard: the last two and three cards of a game with trumps,
// settled by the seat's position, the sure trumps of its party, the trick's
// Augen and the Augen still in play.
#include <algorithm>

#include "schafkopf/SchaffCalcBestCard.h"

namespace {
// Chooses a card when a seat has two or three cards left in a game with trumps. PlayEndGameRules
// is the entry: it has MakeEndView gather the position into an EndView once, hands that to one of
// three rule sets according to cards, trumps and playing strength, and checks that the chosen card
// may be played. The rule sets branch on the seat's place in the trick and on the sure trumps of
// the seat (S) and its partner (P). They return kNone where they have no opinion, and the entry
// then returns false so that its caller can decide otherwise.
constexpr int16_t kNone = 0;
}

// The view of one seat at its move in the last tricks.
struct SchaffCalcBestCard::EndView {
  int16_t seat = 0;
  int16_t pos = 1;           // 1 leads .. 4 plays last
  int16_t h = 0;             // the trick's highest card (0 when leading)
  int16_t A = 0;             // the trick's Augen
  bool follow = false;       // the seat follows the led suit
  bool sideLead = false;     // a side suit was led
  // Since trumps come last, a hand of two cards with one trump has the side card at index 0 and
  // the trump at index 1.
  int16_t cards[kMaxCards];  // hand order: suits 0..3, then trumps, each from the lowest up
  int16_t C = 0;
  int16_t trumps[kMaxCards];
  int16_t T = 0;
  int16_t S = 0, P = 0;  // sure trumps of the seat and of its partner
  // These flags cover only seats that KnowsMate accepts; a partner not yet recognised leaves them
  // false.
  bool partnerAfter = false, partnerHolds = false, partnerSureInTrick = false;
  bool canBeat = false;
};

// Counts unplayed dealt cards of the same group that beat this one, including those in the asking
// seat's own hand. A result of 0 means no card still to come in that group can beat it.
int16_t SchaffCalcBestCard::NotPlayedHigher(int16_t card) const {
  const int16_t g = Eff(card);
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (c != card && Eff(c) == g && SchBeats(c, card, trumpfInfo) && !IsPlayed(c) && DealtCard(c))
      ++n;
  return n;
}

int16_t SchaffCalcBestCard::SureTrumps(int16_t seat) const {
  // Trumps that no trump outside the seat's hand beats.
  int16_t t[kMaxCards];
  const int16_t n = Group(seat, 4, t);
  int16_t s = 0;
  for (int16_t i = 0; i < n; ++i)
    if (GetHigherCards(seat, t[i]) == 0) ++s;
  return s;
}

void SchaffCalcBestCard::MakeEndView(int16_t seat, EndView& v) const {
  v.seat = seat;
  v.pos = static_cast<int16_t>(aktCount + 1);
  // With no card on the table h is 0, and the tests of the form !v.h then treat any trump as
  // taking the trick.
  v.h = aktCount ? TrickHigh() : kNone;
  v.A = TrickAugen();
  v.C = 0;
  // Each group is appended behind the previous one, with v.C serving as both count and write
  // position.
  for (int16_t g = 0; g < 5; ++g) v.C = static_cast<int16_t>(v.C + Group(seat, g, v.cards + v.C));
  v.T = Group(seat, 4, v.trumps);
  const int16_t ledSuit = aktCount ? Eff(aktStich[ausspieler]) : -1;
  v.follow = ledSuit >= 0 && CountSuit(seat, ledSuit) > 0;
  v.sideLead = ledSuit >= 0 && ledSuit != 4;
  v.S = SureTrumps(seat);
  v.P = 0;
  for (int16_t o = 0; o < 4; ++o) {
    if (o == seat || !KnowsMate(seat, o)) continue;
    // With two mates the better one counts, not the sum: 1 and 2 sure trumps give P = 2.
    v.P = std::max(v.P, SureTrumps(o));
    bool played = false;
    // The seats that have played are the aktCount seats from the leader on: leader 3 with two
    // cards down means seats 3 and 0.
    for (int16_t k = 0; k < aktCount; ++k)
      if (((ausspieler + k) & 3) == o) played = true;
    if (!played) v.partnerAfter = true;
    if (played && aktStich[o] == v.h) v.partnerHolds = true;
    // Says only that no unplayed trump beats the mate's card; whether that card is winning the
    // trick is partnerHolds.
    if (played && IsTrumpCard(aktStich[o]) && NotPlayedHigher(aktStich[o]) == 0)
      v.partnerSureInTrick = true;
  }
  v.canBeat = false;
  // Only trumps are tried, so a side card that would win the trick does not set canBeat.
  for (int16_t i = 0; i < v.T; ++i)
    if (!v.h || SchBeats(v.trumps[i], v.h, trumpfInfo)) v.canBeat = true;
}

// The lowest trump that takes the trick.
int16_t SchaffCalcBestCard::PlayTBedUebernehmen(const EndView& v) const {
  // The trumps are ordered from the lowest up, so the first that beats h is the lowest that does.
  for (int16_t i = 0; i < v.T; ++i)
    if (!v.h || SchBeats(v.trumps[i], v.h, trumpfInfo)) return v.trumps[i];
  return kNone;
}

// Unable to take the trick: a sure trump is given to it only when the seat
// has one to spare for the tricks left and its highest trump is worth no
// more than its lowest.
bool SchaffCalcBestCard::ShouldIPlayMySureCard(const EndView& v) const {
  // S can never exceed C, so S > C - 1 means that every card left is a sure trump: with two cards,
  // S has to be 2.
  return v.T > 0 && v.S > v.C - 1 && SchAugen(v.trumps[v.T - 1]) <= SchAugen(v.trumps[0]);
}

// With no sure trump of the partner, the seat's own sure trump.
int16_t SchaffCalcBestCard::PlayTotsCardIfSheNotSure(const EndView& v) const {
  if (v.P > 0 || v.S == 0) return kNone;
  // Runs from the top down and so returns the highest sure trump that also beats the trick.
  for (int16_t i = v.T - 1; i >= 0; --i)
    if (GetHigherCards(v.seat, v.trumps[i]) == 0 && (!v.h || SchBeats(v.trumps[i], v.h, trumpfInfo)))
      return v.trumps[i];
  return kNone;
}

// The cheapest side card.
int16_t SchaffCalcBestCard::PlayLittleCard(const EndView& v) const {
  int16_t pick = kNone;
  // The strict comparison keeps the first card in hand order when two are worth the same.
  for (int16_t i = 0; i < v.C; ++i)
    if (!IsTrumpCard(v.cards[i]) && (!pick || SchAugen(v.cards[i]) < SchAugen(pick))) pick = v.cards[i];
  return pick;
}

// Looks only at seats that play after this one and are not known mates; a seat of unknown party
// counts as an opponent. With `all` set, each of them has to hold the group, and with no such seat
// left the answer is false.
bool SchaffCalcBestCard::OpponentAfterHolds(const EndView& v, int16_t g, bool all) const {
  bool any = false, every = true;
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (KnowsMate(v.seat, s)) continue;
    if (CountedHolding(s, g))
      any = true;
    else
      every = false;
  }
  return all ? any && every : any;
}

// Covers what is booked to the seats; callers subtract the running trick's v.A separately.
int16_t SchaffCalcBestCard::AugenTaken() const {
  int16_t a = 0;
  for (int16_t s = 0; s < 4; ++s) a = static_cast<int16_t>(a + augen[s]);
  return a;
}

int16_t SchaffCalcBestCard::GetAugenToWinGame(int16_t seat) const {
  const bool toutOrSie = (trumpfInfo.spielart & schToutBit) || SchMasked(trumpfInfo.spielart) == schSie;
  const bool decl = IsDeclarerParty(seat);
  // The declarer's party needs 61 of the 120 Augen and the others 60, so a declarer's party
  // holding 50 still needs 11. For Tout and Sie the targets are 120 and 1.
  const int16_t target = decl ? (toutOrSie ? 120 : 61) : (toutOrSie ? 1 : 60);
  int16_t have = 0;
  for (int16_t s = 0; s < 4; ++s)
    if (IsDeclarerParty(s) == decl && declarer >= 0) have = static_cast<int16_t>(have + augen[s]);
  return static_cast<int16_t>(std::max(0, target - have));
}

int16_t SchaffCalcBestCard::PlayIGetStichWithMostAugen(const EndView& v, bool trumpFirst) const {
  // With a two-card hand this is what the other hands still hold. If 80 are taken, the own cards
  // are worth 11 and the trick 15, 14 remain; as 15 is at least 14, the trick is worth taking.
  const int16_t rest = static_cast<int16_t>(120 - AugenTaken() - SchAugen(v.cards[0]) -
                                            (v.C > 1 ? SchAugen(v.cards[1]) : 0) - v.A);
  if (v.C > 1 && v.A >= rest && (!v.h || SchBeats(v.cards[1], v.h, trumpfInfo))) return PlayTBedUebernehmen(v);
  return trumpFirst && v.T ? v.trumps[0] : v.cards[0];
}

int16_t SchaffCalcBestCard::PlayCheckWinPointToPlayTrump(const EndView& v) const {
  if (v.T != 2 || v.partnerSureInTrick || v.canBeat) return kNone;
  const int16_t need = GetAugenToWinGame(v.seat);
  if (need <= 17 || SchAugen(v.trumps[1]) <= 9) return kNone;
  const int16_t r = static_cast<int16_t>(120 - AugenTaken() - v.A - SchAugen(v.trumps[1]));
  // Keeps the rich high trump back if it can still bring the game home, counting on four fifths of
  // the other Augen. With 60 taken, 10 in the trick and an 11 as high trump, r is 39, so 31 + 11 =
  // 42 covers a need of 40.
  if (4 * r / 5 + SchAugen(v.trumps[1]) >= need) return v.trumps[0];
  return kNone;
}

// The rule set for seats below expert strength; it gives no answer when leading.
int16_t SchaffCalcBestCard::PlayCardByRest2BisV2_0(const EndView& v) const {
  // A seat that has to follow a side suit cannot use its trumps, and these rules decide only about
  // trumps.
  if (v.T == 0 || (v.follow && v.sideLead)) return kNone;
  // Past the line above there is a trump in hand, so not following means that a side suit was led
  // and trumping is possible.
  const bool discard = !v.follow;
  const int16_t lo = v.trumps[0], hi = v.trumps[v.T - 1];
  auto beat = [&](int16_t c) { return !v.h || SchBeats(c, v.h, trumpfInfo); };
  if (v.pos == 1) return kNone;
  if (v.pos == 2 && v.S == 0) {
    if (v.P > 0 || v.partnerAfter) return kNone;
    // Trumping in second place beats a side lead, but opponents may still go over it, so the trick
    // has to be worth 7 and the trump at most 3.
    if (v.T == 1) return discard && v.A >= 7 && SchAugen(lo) <= 3 ? lo : kNone;
    if (v.T == 2) return NotPlayedHigher(lo) == 1 ? lo : kNone;
    return kNone;
  }
  if (v.pos == 2) {
    if (!v.canBeat) return ShouldIPlayMySureCard(v) ? hi : kNone;
    if (v.P > 0) return hi;
    if (v.partnerAfter) {
      if (!discard) {
        // The highest trump is not needed when the one below it already takes the trick, so the
        // cheapest taker goes.
        if (v.T >= 2 && !SchBeats(v.h, v.trumps[v.T - 2], trumpfInfo)) return PlayTBedUebernehmen(v);
      } else if (v.T >= 2 && beat(v.trumps[v.T - 2])) {
        return lo;
      }
      return hi;
    }
    if (v.S == 1) {
      const int16_t c = PlayTotsCardIfSheNotSure(v);
      if (c) return c;
    }
    return v.A > 7 ? hi : lo;
  }
  if (v.pos == 3 && v.S == 0) {
    if (v.P == 0 || v.T != 2) {
      // The single trump goes only when exactly one unplayed trump is above it.
      if (discard && v.T == 1 && v.canBeat && NotPlayedHigher(lo) == 1) return hi;
      return kNone;
    }
    if (v.partnerAfter || v.partnerHolds) return kNone;
    if (SchAugen(hi) < SchAugen(lo)) return hi;
    // A high trump worth more than 3 Augen is not put at risk with a sure trump of the partner
    // still to come.
    if (!v.canBeat || SchAugen(hi) > 3) return lo;
    return PlayTBedUebernehmen(v);
  }
  if (v.pos == 3) {
    if (!v.canBeat) return ShouldIPlayMySureCard(v) ? hi : kNone;
    // The partner's card cannot be beaten by a trump still to come, so the low trump is enough and
    // the high one stays for later.
    if (v.P > 0) return v.partnerSureInTrick ? lo : hi;
    if (!v.partnerAfter) {
      const int16_t c = PlayTotsCardIfSheNotSure(v);
      if (c) return c;
      return v.S != 2 && v.A < 10 ? lo : hi;
    }
    if (discard) {
      const int16_t c = PlayTotsCardIfSheNotSure(v);
      if (c) return c;
      return v.T == 2 ? lo : v.cards[0];
    }
    return PlayTBedUebernehmen(v);
  }
  // Position 4.
  if (v.S >= 1) {
    if (v.canBeat) {
      if (v.P > 0 || v.S != 1) return hi;
      if (v.C > 1 && v.T >= 2 && SchAugen(v.trumps[1]) > 3) {
        const int16_t c = PlayTotsCardIfSheNotSure(v);
        if (c) return c;
      }
      return PlayIGetStichWithMostAugen(v, false);
    }
    return ShouldIPlayMySureCard(v) ? hi : kNone;
  }
  if (v.P > 0 && v.partnerHolds) return v.T == 2 ? lo : kNone;
  if (v.T != 2) return kNone;
  // The trick is lost, so the trump worth less goes into it; at equal worth it is the higher one.
  if (!v.canBeat) return SchAugen(lo) < SchAugen(hi) ? lo : hi;
  return PlayTBedUebernehmen(v);
}

int16_t SchaffCalcBestCard::PlayCardByRest2(const EndView& v) const {
  if (!IamMindExpert(v.seat)) return PlayCardByRest2BisV2_0(v);
  const bool discard = !v.follow;
  const bool pro = strength[v.seat & 3] >= 11;
  if (v.T == 0) {
    // The partner's trump cannot be overtaken by one still to come, so a seat without trumps adds
    // its richer card; at equal worth the first goes.
    if (discard && v.partnerSureInTrick && v.C == 2 && OutOfSuit(v.seat, 4) > 1)
      return SchAugen(v.cards[1]) > SchAugen(v.cards[0]) ? v.cards[1] : v.cards[0];
    return kNone;
  }
  if (v.follow && v.sideLead) return kNone;
  // Falls back to c0 for a single card, so that c1 and richer can be read without checking C.
  const int16_t c0 = v.cards[0], c1 = v.C > 1 ? v.cards[1] : v.cards[0];
  const int16_t lo = v.trumps[0], hi = v.trumps[v.T - 1];
  const int16_t richer = SchAugen(c1) > SchAugen(c0) ? c1 : c0;
  const int16_t out = OutOfSuit(v.seat, 4);
  if (v.pos == 1) {
    // Leading: a card that no trump out beats, or the second-highest trump
    // when the card tested is the Fuchs.
    int16_t test = kNone;
    if (v.S >= 2) {
      test = v.T >= 2 ? v.trumps[1] : kNone;
    } else {
      // T != 2 means one trump and one side card here, because the entry sends only hands with C
      // == 2 or T == 2. c0 is then the side card, led when no unplayed card of its suit beats it.
      if (v.S == 0 && v.T != 2 && out == 1 && NotPlayedHigher(c0) == 0) return c0;
      if (!pro || v.C != 2) return kNone;
      if (v.T != 2) return v.S == 1 && v.P == 1 && (out == 1 || NotPlayedHigher(c0) == 0) ? c0 : kNone;
      if (SchAugen(c0) > 9) return kNone;
      test = c1;
    }
    return test && IsThisSonderpkt(test) && v.T >= 2 ? v.trumps[v.T - 2] : kNone;
  }
  if (v.pos == 2 && v.S == 0) {
    if (!v.partnerAfter) {
      // The partner has already played and still has a sure trump for later, so the seat throws
      // its cheaper card and spends no trump without need.
      if (v.P > 0) return discard && v.C == 2 ? (SchAugen(c0) < SchAugen(c1) ? c0 : c1) : kNone;
      // Stricter than the rule for weaker seats: the trick has to hold 10 Augen instead of 7, and
      // the seat must not hold the Sonderpkt card.
      if (v.T == 1) return discard && v.A >= 10 && !HabeIchSonderpkt(v.seat) && SchAugen(lo) <= 3 ? lo : kNone;
      if (v.T == 2) return NotPlayedHigher(lo) == 1 ? lo : kNone;
      return kNone;
    }
    if (!v.canBeat) return kNone;
    if (v.T == 2 && v.P == 0) return kNone;
    if (!(discard && v.C == 2 && v.T == 1 && out >= 2)) return kNone;
    // A trump with several higher ones out is risked only for a trick of at least 8 Augen.
    if (NotPlayedHigher(lo) != 1 && v.A < 8) return kNone;
    return hi;
  }
  if (v.pos == 2) {
    if (!v.canBeat) return ShouldIPlayMySureCard(v) ? hi : kNone;
    if (v.P > 0) return hi;
    if (v.partnerAfter) {
      if (discard) {
        // The Fuchs still out: a trump below the highest at or above the
        // Karo Ass keeps the highest back.
        const int16_t below = v.T >= 2 ? v.trumps[v.T - 2] : kNone;
        const int16_t karoAss = SchCard(0, kSchAss);
        if (!AllCatchSonderPktPlayed() && below && (below == karoAss || SchBeats(below, karoAss, trumpfInfo)))
          return lo;
        if (v.A <= 3) {
          int16_t r = static_cast<int16_t>(120 - AugenTaken() - SchAugen(hi) - (v.T == 2 ? SchAugen(lo) : 0));
          // A cheap trick is left to the partner while much is still open: 70 taken and a lone
          // high trump worth 3 leave 47, above 24, so c0 goes. The trick's own few Augen are
          // included in this figure.
          if (r > 24) return c0;
          const int16_t led = Eff(aktStich[ausspieler]);
          // The ten or ace of trumps is brought home here when the opponents behind can all follow
          // the led suit and so cannot trump over it. T == 2 is tested first because below is
          // kNone with a single trump.
          if (v.T == 2 && v.C == 2 && (OpponentAfterHolds(v, led, true) || OutOfSuit(v.seat, led) == 1) &&
              (SchRank(below) == kSch10 || SchRank(below) == kSchAss))
            return below;
        }
        return hi;
      }
      if (v.T >= 2 && !SchBeats(v.h, v.trumps[v.T - 2], trumpfInfo)) return PlayTBedUebernehmen(v);
      return hi;
    }
    if (v.S == 1) {
      const int16_t c = PlayTotsCardIfSheNotSure(v);
      if (c) return c;
      if (discard && v.T < v.C && v.partnerSureInTrick && !OpponentAfterHolds(v, 4, false)) {
        const int16_t l = PlayLittleCard(v);
        if (l) return l;
      }
    }
    return v.A < 8 ? lo : hi;
  }
  if (v.pos == 3 && v.S == 0) {
    if (v.T == 2 && v.P > 0) {
      if (v.partnerAfter || v.partnerHolds) return kNone;
      if (SchAugen(hi) < SchAugen(lo)) return hi;
      return v.canBeat && SchAugen(hi) <= 3 ? PlayTBedUebernehmen(v) : lo;
    }
    if (!discard) return kNone;
    if (!v.canBeat)
      return v.partnerSureInTrick && v.C == 2 && NotPlayedHigher(c1) > 1 ? richer : kNone;
    if (v.T == 1) {
      if (NotPlayedHigher(lo) != 1) return kNone;
      if (v.partnerSureInTrick && !OpponentAfterHolds(v, Eff(aktStich[ausspieler]), true)) {
        const int16_t l = PlayLittleCard(v);
        if (l) return l;
      }
      return hi;
    }
    if (v.T == 2) {
      // A professional with the Fuchs gives the Karo Ass to a partner who
      // can still take the trick.
      if (pro && v.partnerAfter) {
        const int16_t karoAss = SchCard(0, kSchAss);
        return CanGetMyPartnerThisTrick(v.seat) && HabeIchSonderpkt(v.seat) && Holds(v.seat, karoAss) ? karoAss
                                                                                                     : kNone;
      }
      // The low trump goes only if it is not beaten by the trick and no opponent behind is counted
      // as holding a trump.
      if (OpponentAfterHolds(v, 4, false) || SchBeats(v.h, lo, trumpfInfo)) return kNone;
      return lo;
    }
    return kNone;
  }
  if (v.pos == 3) {
    if (!v.canBeat) {
      if (ShouldIPlayMySureCard(v)) return hi;
      if (v.S == 2) return PlayCheckWinPointToPlayTrump(v);
      return kNone;
    }
    // With the partner still to play, the cheapest taker is enough, since the partner has a sure
    // trump to follow up with.
    if (v.P > 0) return v.partnerSureInTrick ? lo : v.partnerAfter ? PlayTBedUebernehmen(v) : hi;
    if (v.partnerAfter) {
      if (discard) {
        const int16_t c = PlayTotsCardIfSheNotSure(v);
        if (c) return c;
        if (!AllCatchSonderPktPlayed()) return lo;
      }
      return PlayIGetStichWithMostAugen(v, true);
    }
    const int16_t c = PlayTotsCardIfSheNotSure(v);
    if (c) return c;
    if (v.S != 2) {
      if (discard && v.partnerSureInTrick) {
        const int16_t l = PlayLittleCard(v);
        if (l) return l;
      }
      if (GibtEsSonderpktImStich() && IsSonderpktForGegner(v.seat))
        if (const int16_t c = PlayTBedUebernehmen(v)) return c;
      if (v.A < 10) return lo;
    }
    return hi;
  }
  // Position 4.
  if (v.partnerHolds) {
    // The partner wins the trick and nobody plays after this seat, so the richer card goes to the
    // own party.
    if (pro && v.S == 0 && v.C == 2 && (discard || v.T == 2)) return richer;
    if (v.T != 2) return kNone;
    if (v.S > 0) return v.C == 2 || !v.sideLead ? lo : kNone;
    // Without sure trumps there is nothing to keep back, so the trump worth more is added to the
    // partner's trick.
    return SchAugen(hi) > SchAugen(lo) ? hi : lo;
  }
  if (v.S == 0) {
    if (v.P > 0) {
      if (v.canBeat) return PlayTBedUebernehmen(v);
      return v.T == 2 && (v.T == v.C || v.follow) ? lo : kNone;
    }
    if (v.T == 1) return discard && v.canBeat && NotPlayedHigher(lo) > 0 ? lo : kNone;
    if (v.T == 2 && v.canBeat) {
      // If even the low trump takes the trick, the seat is free to choose and brings home the one
      // worth more, the high one at equal worth.
      if (v.C == 2 && !SchBeats(v.h, lo, trumpfInfo)) return SchAugen(lo) > SchAugen(hi) ? lo : hi;
      return kNone;
    }
    if (v.T == 2 && v.follow) {
      if (SchAugen(hi) >= SchAugen(lo) || v.C > 3) return lo;
      if (!pro) return hi;
      // A low trump worth 10 or 11 is too dear for a lost trick, so the high one goes even though
      // it is stronger.
      if (SchAugen(lo) > 9) return hi;
      // With at most two higher trumps unplayed, the high trump may still win a trick and is kept.
      return NotPlayedHigher(hi) <= 2 ? lo : hi;
    }
    return kNone;
  }
  if (!v.canBeat) {
    if (ShouldIPlayMySureCard(v)) return hi;
    if (v.T == 1 && discard) return kNone;
    return v.T == v.C || v.follow ? lo : kNone;
  }
  if (v.P == 0) {
    if (v.S != 1) return hi;
    if (v.T == 2 && SchAugen(hi) > 3) {
      const int16_t c = PlayTotsCardIfSheNotSure(v);
      if (c) return c;
    }
    return PlayIGetStichWithMostAugen(v, false);
  }
  // The low trump goes if it is not beaten by the trick; otherwise only the high one can take it.
  return SchBeats(v.h, lo, trumpfInfo) ? hi : lo;
}

// Reached with three cards of which not exactly two are trumps, since the other hands go to
// PlayCardByRest2.
int16_t SchaffCalcBestCard::PlayCardByMoreRest2End(const EndView& v) const {
  if (v.T == 0 || (v.follow && v.sideLead) || (v.pos == 4 && v.partnerHolds) || (v.pos > 1 && !v.canBeat))
    return kNone;
  // With no suit led, follow is false, so a leading seat takes the discard branches as well.
  const bool discard = !v.follow;
  if (v.partnerAfter) {
    // A partner known to all plays last: the Fuchs in danger goes out when
    // it takes the trick.
    const int16_t p = PartnerOf(v.seat);
    if (v.partnerSureInTrick || p < 0 || !KnowsMate(v.seat, p)) return kNone;
    // The partner has to be the last seat in the trick, the third after the leader, with the party
    // known to the table and a sure trump in its hand.
    if ((v.C >= v.S + v.P || v.S == 0) && !discard && v.T == 3 && partnerKnown && v.P > 0 &&
        p == ((ausspieler + 3) & 3) && IsMySonderpktInHandInDanger(v.seat))
      return PlayTSonderPktCardOnlyHigher(v.seat);
    return kNone;
  }
  if (v.S == 0) {
    if (discard && v.T == 1 && v.C == 3 &&
        !OpponentAfterHolds(v, Eff(aktStich[ausspieler]), true) &&
        SchAugen(v.trumps[0]) <= 9 && NotPlayedHigher(v.trumps[0]) > 2)
      return v.trumps[0];
    return kNone;
  }
  if (discard) {
    // The party's sure trumps cover all tricks left, for example S = 2 and P = 1 with three cards,
    // so the seat starts from its highest.
    if (v.S + v.P >= v.C) return v.trumps[v.T - 1];
    if (v.C == v.S) return v.trumps[0];
    return kNone;
  }
  // When following a trump lead with fewer than two sure trumps, the seat goes on only if the
  // partner has more of them and both together exceed the cards left.
  if ((v.S >= v.P || v.C >= v.S + v.P) && !(v.S >= 2)) return kNone;
  if (v.partnerSureInTrick) return v.trumps[0];
  return v.trumps[v.T - 1];
}

bool SchaffCalcBestCard::PlayEndGameRules(int16_t seat, int16_t* card) const {
  if (declarer < 0 || handCount[seat] > 3 || handCount[seat] < 2) return false;
  if (SchMasked(trumpfInfo.spielart) == schBetteln || (trumpfInfo.spielart & schAllPassBit)) return false;
  EndView v;
  MakeEndView(seat, v);
  int16_t c = kNone;
  // Three cards with two trumps belong here too, so the rules below PlayCardByRest2 cannot take C
  // == 2 for granted.
  if (v.C == 2 || v.T == 2)
    c = PlayCardByRest2(v);
  else if (IamMindExpert(seat))
    c = PlayCardByMoreRest2End(v);
  // The rules judge by worth and strength alone, so the card is checked here for being playable;
  // *card is written only on success.
  if (!c || CanHePlayThisCard(seat, c) != 1) return false;
  *card = c;
  return true;
}

bool SchaffCalcBestCard::AllCatchSonderPktPlayed() const {
  const int16_t f = SonderpktCard();
  // A game without a Sonderpkt card counts as having it played, so the rules that wait for the
  // Fuchs do not apply there.
  return f == kNone || IsPlayed(f);
}
