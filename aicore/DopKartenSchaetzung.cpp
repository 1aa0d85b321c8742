// DoppelPlayBasisProc: card tracking and the estimates of the other hands
// (void probabilities, highest cards, counts from the places played from).
#include "aicore/DoppelPlayBasisProc.h"

#include <cstring>

namespace {

// A bound below every card of a suit (no card of the suit codes at or below
// suit * 8), used where a seat can hold no card of the suit at all.
inline int16_t BelowAnyCard(int16_t suit) { return static_cast<int16_t>(suit * 8); }

}  // namespace

// Stores a void estimate in percent for one seat and suit. A stored 100 is final, and a new 100
// also sets the suit's bit in fehlBits, which CheckPlayKonvention reads. Values from 20 to 99 are
// first compared with the real hand to keep the seat's error score.
void DoppelPlayBasisProc::SetFehlWkt(int16_t seat, int16_t p, int16_t suit) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4) return;
  DopFehlInfo& fi = fehlInfo[seat];
  if (fi.fehlWkt[suit] == 100) return;
  if (p == 100) {
    fi.fehlBits |= FehlBit(suit);
  } else if (p >= 20) {
    // The object knows every hand: it keeps score of its wrong guesses.
    bool holds = false;
    // The hand has twelve places and 0 marks an empty one, so zeros must be skipped before asking
    // for the suit.
    for (int i = 0; i < 12; ++i) {
      int16_t c = place[seat].hand[i];
      if (c && GetCardFarbe(static_cast<DopKarten>(c)) == suit) holds = true;
    }
    fi.fehlIrrtum = static_cast<int16_t>(fi.fehlIrrtum + (holds ? 2 : -1));
    // A wrong guess adds 2 and a right one takes off 1. From a score of 6 on, each such estimate
    // is stored 20 lower: with the score at 4, a wrong 60 lifts it to 6 and is stored as 40.
    if (fi.fehlIrrtum >= 6) p = static_cast<int16_t>(p - 20);
  }
  fi.fehlWkt[suit] = p;
}

// Reads an Ass that follows a plain suit in a trick already trumped: a seat with a lower card
// would hardly give it away, so a void becomes likelier. Returns true only when it has set an
// estimate, and InterpretPlayedCard then stops.
bool DoppelPlayBasisProc::InterpretFall4(int16_t seat) {
  if (seat < 0 || seat > 3 || ausspieler < 0 || ausspieler > 3) return false;
  int16_t c = aktStich[seat], led = aktStich[ausspieler];
  if (!c || !led || (c & 7) != kRangAss) return false;
  int16_t lf = GetCardFarbe(static_cast<DopKarten>(led));
  if (lf > 3 || GetCardFarbe(static_cast<DopKarten>(c)) != lf) return false;
  int16_t pos = GetMySitzpos(seat);
  if (pos < 3) return false;
  int16_t saved = aktPerson;
  // GetHighCardInTrick takes no seat, so aktPerson is switched to the judged seat for this one
  // call. It must be restored before any return, since the callers go on using it.
  aktPerson = seat;
  int16_t high = GetHighCardInTrick();
  aktPerson = saved;
  if (!high || !IsCardTrumpf(static_cast<DopKarten>(high))) return false;
  int16_t winner = WhoIsNewPlayer(GetPred4Player(seat));
  // With a clear side the Ass may be points given to a partner, which says nothing about the
  // length of the suit.
  if (IsPersonParteiKlarWkt(winner) || IsPersonParteiKlarWkt(ausspieler)) return false;
  SetFehlWkt(seat, pos == NPersonenSpiel() ? 40 : 30, lf);
  return true;
}

// Returns the card itself when it does not count as played; only otherwise does it step down. The
// null table pointer makes NextNotPlayed fetch the table if it is needed.
int16_t DoppelPlayBasisProc::GetNextSmallerNotPlayed(int16_t card) {
  const int16_t* below = nullptr;
  return NextNotPlayed(card, ThereAreDoubleCards() != 0, below);
}

// Walks down the order of cards until one does not count as played. The table pointer is passed by
// reference, so a caller that loops over suits, as SortAuswHighCards does, fetches the table at
// most once. Zero and negative cards come back unchanged.
int16_t DoppelPlayBasisProc::NextNotPlayed(int16_t card, bool both, const int16_t*& below) {
  if (card <= 0 || !IsThisCardPlayed(card, both)) return card;
  // Only the codes 1..32 count as played, and the table covers them.
  if (!below) below = NextSmallerTable();
  // There are 32 card codes, so 40 steps cover every chain and still end the loop if the table
  // ever ran in a circle.
  for (int guard = 0; guard < 40 && card > 0 && IsThisCardPlayed(card, both); ++guard) {
    int16_t next = below[card];
    // At the bottom of the order the last card is kept, so the result can be a card that is
    // already played.
    if (next <= 0) break;
    card = next;
  }
  return card;
}

// Updates the upper bounds in schaetzHigh, but only when the seat was last to play, because only
// then did it see the whole trick before choosing. The first part sets the bound that this trick
// teaches; the final loop moves the bounds down past played cards.
void DoppelPlayBasisProc::EstimateHighCard(int16_t seat) {
  if (seat < 0 || seat > 3 || ausspieler < 0 || ausspieler > 3) return;
  if (GetMySitzpos(seat) != NPersonenSpiel()) return;
  int16_t c = aktStich[seat], led = aktStich[ausspieler];
  if (!c || !led) return;
  int16_t w = WhoIsNewPlayer(seat);
  int16_t f = GetCardFarbe(static_cast<DopKarten>(c));
  int16_t l = GetCardFarbe(static_cast<DopKarten>(led));
  int16_t* high = fehlInfo[seat].schaetzHigh;
  if (w == seat && f < 4) {
    high[f] = c;
  } else if (f != l) {
    // The seat did not follow, so the bound of the led suit drops to its bottom. For a plain suit
    // that is its first code, for example 2 * 8 + 1 = 17 for suit 2; for trumps it is the lowest
    // trump.
    if (l == 4)
      high[4] = GetMinimumTrumpCard(trumpfInfo);
    else
      high[l] = static_cast<int16_t>(l * 8 + 1);
  } else if (f == 4) {
    // A last seat that leaves 17 or more points to another's trump is taken to hold nothing above
    // it, so the winning card becomes the bound. With fewer points the old bound stays.
    if (GetAugenImStich(1) >= 17 && w >= 0) high[4] = aktStich[w];
  } else {
    int16_t saved = aktPerson;
    aktPerson = seat;
    // Equal answers mean opposite sides: a Re seat and a Kontra winner both give true, a Kontra
    // seat and a Re winner both give false. aktPerson is switched around the test and the call,
    // and restored afterwards.
    if (IsPersonRePartei(seat) == IsPersonKontraPartei(w))
      high[f] = c;
    else
      high[f] = GetHighCardInTrickToServe();
    aktPerson = saved;
  }
  for (int16_t g = 0; g < 5; ++g) {
    // Zero means that no estimate exists yet and takes the highest card of the suit. A positive
    // bound steps down past played cards, and a negative one is left alone.
    if (high[g] == 0)
      high[g] = GetMaxHighCard(g);
    else if (high[g] > 0)
      high[g] = GetNextSmallerNotPlayed(high[g]);
  }
}

// Draws conclusions from the card aktPerson has in the trick. The order matters: a failure to
// follow is settled first and changes the suit under study, then the count of remaining cards sets
// estimates for several seats, and last come the signs that need a followed suit and a known side.
void DoppelPlayBasisProc::InterpretPlayedCard() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3 || ausspieler < 0 || ausspieler > 3) return;
  int16_t c = aktStich[s], led = aktStich[ausspieler];
  if (!c || !led) return;
  int16_t n = NPersonenSpiel();
  int16_t f = GetCardFarbe(static_cast<DopKarten>(led));
  int16_t g = GetCardFarbe(static_cast<DopKarten>(c));
  bool followed = f == g;
  EstimateHighCard(s);

  if (!followed) {
    int16_t high = GetHighCardInTrick();
    int16_t partner[2];
    GetMyPartner(partner);
    // When a clear partner already holds the trick, not trumping is normal play and must not count
    // as a lack of trumps.
    bool partnerHolds = partner[0] >= 0 && IsPersonParteiKlar(partner[0]) && HaveMyPartnerThisTrick();
    // The last seat could have trumped a plain trick that nobody had trumped, yet threw off
    // another plain card. Only seats of strength 6 or more are trusted to have done so for a
    // reason.
    if (f < 4 && !(high && IsCardTrumpf(static_cast<DopKarten>(high))) && s != ausspieler &&
        place[s].staerke >= 6 && g != 4 && HasAktGameTrumps() && GetMySitzpos(s) == n &&
        !partnerHolds) {
      Kartenspiele typ = GetGameTyp();
      int16_t t = GetAugenImStich(1);
      // The trick must be worth at least this many points before leaving it untrumped says
      // anything, and d is the surplus over that bound.
      int16_t bound = typ == kSpielDoppelkopf ? 14 : typ == kSpielSkat ? 10 : 12;
      int16_t d = static_cast<int16_t>(t - bound);
      int16_t trumpsPlayed = playedCount[s][4];
      bool counts = t >= bound;
      if (counts) {
        uint32_t w = MaskedWord();
        // These are the cases where the seat may just be saving trumps. In a normal Doppelkopf
        // game, 14 to 19 points with at most four trumps played prove nothing. In the last branch
        // a soloist is expected to have about a third of the trumps: with 26 in the game (26 + 1)
        // / 3 is 9, so after 8 played trumps the sign does not count yet.
        if (typ == kSpielDoppelkopf && w == dopNormal)
          counts = !(trumpsPlayed <= 4 && d < 6);
        else if (typ == kSpielSchafkopf && w == dopNormal)
          counts = !(trumpsPlayed <= 3 && d < 5);
        else if (typ == kSpielSkat)
          counts = !((trumpfInfo.spielart & 0x407) == 1 && s == solistPerson && trumpsPlayed <= 4);
        else
          counts = !(s == solistPerson && (GetMaxFarbCount(4, trumpfInfo) + 1) / 3 - trumpsPlayed > 0);
      }
      int16_t old = fehlInfo[s].fehlWkt[4];
      if (counts) {
        if (old != 100) {
          // The estimate grows by 5 for each surplus point. From an old value of 10, d = 3 gives
          // 10 + 15 + 46 = 71, and d = 8 gives 96, cut to 90. The cap keeps a mere guess away from
          // 100, which could never be taken back.
          int v = old + 5 * d + 46;
          SetFehlWkt(s, static_cast<int16_t>(v > 90 ? 90 : v), 4);
        }
      } else if (GetPlayedFarbe(g) <= 2 && playedCount[s][g] == 1 && stichNr <= 4) {
        // An early first discard from a suit hardly played so far suggests a short suit being
        // cleared, so its void estimate rises to 55. Higher values stay.
        int16_t vg = fehlInfo[s].fehlWkt[g];
        if (vg < 55 && vg != 100) SetFehlWkt(s, 55, g);
      }
    }
    // A suit must be followed when possible, so this void is certain. From here on f is the suit
    // of the discarded card, and the counts below are about that suit.
    SetFehlWkt(s, 100, f);
    f = g;
  }

  // Adds the seat's own cards to those of the others, giving all cards of the suit still in hands.
  // At zero every seat in the game is marked void; the loop starts after the leader and ends with
  // the leader.
  int16_t r = static_cast<int16_t>(GetRestCardsByOther(f) + HandCountOf(s, f));
  if (r <= 0) {
    int16_t t = GetSucc4Player(ausspieler);
    for (int i = 0; i < n; ++i, t = GetSucc4Player(t)) SetFehlWkt(t, 100, f);
    return;
  }
  // After the last card of a trick every seat is concerned. Earlier only the seats still to play
  // are: from position 2 of 4 the loop below collects two.
  bool last = GetMySitzpos(s) == n;
  int16_t concerned[4];
  int16_t nc = 0;
  if (last) {
    for (int16_t t = 0; t < n; ++t) concerned[nc++] = t;
  } else {
    int16_t t = GetSucc4Player(s);
    for (int i = GetMySitzpos(s); i < n; ++i, t = GetSucc4Player(t)) concerned[nc++] = t;
  }
  // With one or two cards left, the chance of a void follows from the k seats that can still hold
  // them. One card among three seats gives 100 - 33 = 67, two cards among three give 100 - 66 =
  // 34. A single possible seat gets 25 or 5.
  if (r == 1 || r == 2) {
    int16_t k = 0;
    for (int i = 0; i < nc; ++i)
      if (fehlInfo[concerned[i]].fehlWkt[f] != 100) ++k;
    int16_t v = k > 1 ? static_cast<int16_t>(100 - r * 100 / k) : (r == 1 ? 25 : 5);
    for (int i = 0; i < nc; ++i) {
      int16_t old = fehlInfo[concerned[i]].fehlWkt[f];
      // Estimates under 60 are replaced even by a lower value, while those from 60 up come from
      // stronger signs and can only rise.
      if (old != 100 && (old < 60 || old < v)) SetFehlWkt(concerned[i], v, f);
    }
  }
  if (!followed) return;

  if (!last) {
    int16_t t = GetSucc4Player(s);
    for (int i = GetMySitzpos(s); i < n; ++i, t = GetSucc4Player(t)) {
      if (fehlInfo[t].fehlWkt[f] == 100) continue;
      // For the seats still to play, a count of 0 makes a void likely but not certain, hence 60. A
      // count of 1 gives 20 while at most five cards are left.
      int16_t h = HIIHowManyCards(t, f);
      if (h == 0)
        SetFehlWkt(t, 60, f);
      else if (h == 1 && r <= 5)
        SetFehlWkt(t, 20, f);
    }
  }

  if (InterpretFall4(s)) return;

  // The signs below compare friend and foe, so they need a seat whose side is known; anything else
  // ends here.
  bool sRe = IsPersonReParteiKlar(s);
  bool sKontra = !sRe && s >= 0 &&
                 (kontraPerson[0] == s || kontraPerson[1] == s || kontraPerson[2] == s);
  if (!sRe && !sKontra) return;
  bool otherTrumped = false, trickTrumped = false;
  // Looks through the trick for trumps and notes separately those of a known opponent. Empty
  // places are skipped, as the trick may be incomplete.
  for (int16_t t = 0; t < 4; ++t) {
    int16_t tc = aktStich[t];
    if (!tc || !IsCardTrumpf(static_cast<DopKarten>(tc))) continue;
    trickTrumped = true;
    bool tRe = rePerson[0] == t || rePerson[1] == t;
    bool tKontra = kontraPerson[0] == t || kontraPerson[1] == t || kontraPerson[2] == t;
    if ((sRe && tKontra) || (sKontra && tRe)) otherTrumped = true;
  }
  if (f < 4 && !otherTrumped && s != ausspieler) {
    bool ledAss = (led & 7) == kRangAss, led10 = (led & 7) == kRang10;
    // Equal codes mean that the seat put the second copy of the led card on the first. Giving an
    // opponent such a valuable card suggests that no cheaper one was left: 95 for an Ass, 85 for a
    // 10, and 5 less for each when a soloist led.
    bool same = c == led;
    if ((trumpfInfo.spielart & 0x2001) && IsAllParteienKlar() && !trickTrumped) {
      bool diff = IsPersonReParteiKlar(s) != IsPersonReParteiKlar(ausspieler);
      if (same && diff && ledAss)
        SetFehlWkt(s, 95, f);
      else if (same && diff && led10)
        SetFehlWkt(s, 85, f);
    } else if (IsSoloGame() && ausspieler == solistPerson && same) {
      if (ledAss)
        SetFehlWkt(s, 90, f);
      else if (led10)
        SetFehlWkt(s, 80, f);
    }
  }
  if (f == 4 && (last || ausspieler == solistPerson) && GetGameTyp() == kSpielSkat &&
      GetNotPlayedHigherCount(s, c) == 0) {
    // The seat spent the highest trump still out. The more trumps above the led card are out, the
    // cheaper it could have won with a small one, so four or more give 80, three give 65, and two
    // give 35 only in a trick of at most 4 points.
    int16_t above = GetNotPlayedHigherCount(s, led);
    int16_t old = fehlInfo[s].fehlWkt[4];
    if (above >= 4)
      SetFehlWkt(s, 80, 4);
    else if (above == 3 && old < 65)
      SetFehlWkt(s, 65, 4);
    else if (above == 2 && old < 30 && GetAugenImStich(1) <= 4)
      SetFehlWkt(s, 35, 4);
  }
}

// ---------------------------------------------------------------------------
// Position estimate

void DoppelPlayBasisProc::SortierungAuswertung(int16_t seat, int16_t card, int16_t index) {
  // The place must be filled before the seats are marked stale, because the later calculation
  // reads the known places.
  SortAuswSetCardInPos(seat, card, index);
  // Every seat's highest cards follow from this state; they are made when
  // first asked for (HighCardsOf), from the cards played up to now.
  int16_t n = NPersonenSpiel();
  if (n > 4) n = 4;
  // One bit for each seat in the game: four seats give (1 << 4) - 1 = 15.
  highCardStale_ = static_cast<uint8_t>(n > 0 ? (1u << n) - 1 : 0);
  // Without this copy of the played cards and the game, the result would depend on when somebody
  // first asks for it.
  std::memcpy(highCardPlayed_, playedMask, sizeof highCardPlayed_);
  highCardGame_ = trumpfInfo;
}

const int16_t* DoppelPlayBasisProc::HighCardsOf(int16_t seat) {
  if (seat < 0 || seat > 3) return schaetzung[0].highCard;
  // The saved state is put in place of the current one just for the calculation, then the current
  // one returns. SortInitHighCards clears the stale bit, so later calls take the stored array
  // directly.
  if (highCardStale_ & (1u << seat)) {
    int16_t nowPlayed[8];
    std::memcpy(nowPlayed, playedMask, sizeof nowPlayed);
    std::memcpy(playedMask, highCardPlayed_, sizeof nowPlayed);
    DopTrumpfInfo nowGame = trumpfInfo;
    trumpfInfo = highCardGame_;
    SortAuswHighCards(seat);
    trumpfInfo = nowGame;
    std::memcpy(playedMask, nowPlayed, sizeof nowPlayed);
  }
  return schaetzung[seat].highCard;
}

// The index counts only the places still empty, which is the position in the cards left. With
// places filled, empty, empty, filled, index 1 means the third place. An index past the last empty
// place changes nothing.
void DoppelPlayBasisProc::SortAuswSetCardInPos(int16_t seat, int16_t card, int16_t index) {
  if (seat < 0 || seat > 3 || index < 0) return;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  DopKarten* k = schaetzung[seat].karten;
  int16_t empty = 0;
  for (int i = 0; i < n; ++i) {
    if (k[i] != 0) continue;
    if (empty == index) {
      k[i] = static_cast<DopKarten>(card);
      return;
    }
    ++empty;
  }
}

void DoppelPlayBasisProc::SortInitHighCards(int16_t seat) {
  if (seat < 0 || seat > 3) return;
  highCardStale_ = static_cast<uint8_t>(highCardStale_ & ~(1u << seat));
  int16_t* h = schaetzung[seat].highCard;
  // The Ass has the top code of its suit, so 8, 16, 24 and 32 are the starting bounds of the plain
  // suits. A trump bound of 0 is replaced by the highest card in SortAuswHighCards.
  h[0] = 8;
  h[1] = 16;
  h[2] = 24;
  h[3] = 32;
  if (NPersonenSpiel() == 3)
    h[4] = (trumpfInfo.spielart & 0x407) == 4 ? 0 : kKreuzBube;
  else
    h[4] = GetMaxHighCard(4);
}

// Relies on the hand being sorted by suit and, within a suit, from low to high. Known places are
// cards already played, so what is left of a suit lies to the left of its last unbroken run, and
// the first card of that run is an upper bound. With two empty places, then 20 and 22 of suit 2,
// the bound starts at 20.
void DoppelPlayBasisProc::SortAuswHighCards(int16_t seat) {
  if (seat < 0 || seat > 3) return;
  SortInitHighCards(seat);
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  const DopKarten* k = schaetzung[seat].karten;
  int16_t* h = schaetzung[seat].highCard;
  const int8_t* grp = CardGroups();
  bool none[5] = {false, false, false, false, false};
  for (int i = 0; i < n; ++i) {
    if (!k[i]) continue;
    int16_t f = grp[k[i]];
    // A run ends at the last place or where the next place is known to belong to another suit. If
    // the next place is empty, more cards of the suit may follow, and the run sets no bound.
    bool ends = i == n - 1 || (k[i + 1] && grp[k[i + 1]] != f);
    if (!ends) continue;
    int j = i - 1;
    while (j > 0 && k[j] && grp[k[j]] == f) --j;
    h[f] = k[j + 1];
  }
  // A known first place means that nothing lies to its left, so the suits sorted before it are
  // empty. The flag is needed because the bound for suit 0 is 0, which the loop below would
  // otherwise read as no estimate.
  if (k[0]) {
    int16_t f0 = grp[k[0]];
    for (int16_t g = 0; g < f0 && g < 4; ++g) {
      h[g] = BelowAnyCard(g);
      none[g] = true;
    }
  }
  bool both = ThereAreDoubleCards() != 0;
  const int16_t* below = nullptr;
  for (int16_t g = 0; g < 5; ++g) {
    if (none[g]) continue;
    if (g < 4 && g == trumpfInfo.trumpfFarbe && HasTrumpSuit(trumpfInfo)) continue;
    if (h[g] == 0) h[g] = GetMaxHighCard(g);
    if (h[g] > 0) h[g] = NextNotPlayed(h[g], both, below);
  }
}

// Finds how many cards of each suit the seat must still hold, with -1 for unknown. Only empty
// places enclosed by known cards of a suit are sure to belong to it. For empty, suit 0, empty,
// suit 1 the minimum of suit 0 is 1, as the second gap could be either suit.
void DoppelPlayBasisProc::SortAuswMinCounts(int16_t seat) {
  DopSchaetzung& sc = schaetzung[seat];
  int16_t* mc = sc.minCount;
  for (int i = 0; i < 5; ++i) mc[i] = -1;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  bool profi = IamMindProfi() != 0;
  const int8_t* grp = CardGroups();
  const int16_t* V = fehlInfo[seat].fehlWkt;
  int16_t g = trumpfInfo.trumpfFarbe == 0 ? 1 : 0;
  int16_t e = 0, v = 0;
  for (int i = 0; i < n && g <= 4; ++i) {
    int16_t c = sc.karten[i];
    if (!c) {
      ++e;
      continue;
    }
    int16_t f = grp[c];
    if (f == g) {
      v = e;
      // The Ass is sorted last in its suit, so all empty places counted since the suit began
      // belong to it, and the walk moves on to the next suit.
      if (profi && f != 4 && (c & 7) == kRangAss && (IsThisCardPlayed(c, false) || NPersonenSpiel() == 3)) {
        mc[g] = e;
        ++g;
        e = v = 0;
      }
      continue;
    }
    bool ok = true;
    // The seat is void in the suit of this card, so the gap before it cannot belong there and
    // falls to g as well.
    if (f == g + 1 && profi && V[f] == 100) v = e;
    if (f > g + 1)
      for (int16_t k = static_cast<int16_t>(g + 1); k < f; ++k)
        if (k != trumpfInfo.trumpfFarbe && V[k] < 60) ok = false;
    if (ok) mc[g] = v;
    g = f;
    e = v = 0;
  }
  // Nothing is sorted after the last group, so every empty place left at the end belongs to it.
  // Without trumps that group is suit 3.
  int16_t lastGroup = MaskedWord() == dopFleischloser ? 3 : 4;
  if (g == lastGroup) mc[g] = e;
}

// Counts every empty place up to the next known suit, including gaps that SortAuswMinCounts leaves
// out. It must run after SortAuswExactCounts, whose results cap the values at the end.
void DoppelPlayBasisProc::SortAuswMaxCounts(int16_t seat) {
  DopSchaetzung& sc = schaetzung[seat];
  int16_t* mc = sc.maxCount;
  for (int i = 0; i < 5; ++i) mc[i] = -1;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  bool profi = IamMindProfi() != 0;
  const int8_t* grp = CardGroups();
  int16_t g = trumpfInfo.trumpfFarbe == 0 ? 1 : 0;
  int16_t u = 0, last = 0;
  for (int16_t i = 0; i < n && g <= 4; ++i) {
    int16_t c = sc.karten[i];
    if (!c) {
      ++u;
      continue;
    }
    int16_t f = grp[c];
    if (f == g) {
      last = i;
      if (profi && f != 4 && (c & 7) == kRangAss && (IsThisCardPlayed(c, false) || NPersonenSpiel() == 3)) {
        mc[g] = u;
        ++g;
        u = 0;
      }
      continue;
    }
    mc[g] = u;
    // Suits skipped between two known cards can only fill the gap between them: with known places
    // 2 and 6 that is 6 - 2 - 1 = 3.
    for (int16_t k = static_cast<int16_t>(g + 1); k < f && k <= 4; ++k)
      mc[k] = static_cast<int16_t>(i - last - 1);
    last = i;
    g = f;
    u = 0;
  }
  for (int16_t k = g; k <= 4; ++k)
    if (mc[k] == -1) mc[k] = k == g ? u : static_cast<int16_t>(n - last - 1);
  for (int k = 0; k < 5; ++k)
    if (sc.exactCount[k] != -1 && sc.exactCount[k] < mc[k]) mc[k] = sc.exactCount[k];
}

// Finds the counts that are certain, with -1 for the rest. Here e counts empty places of the
// current suit, gap tells that one came after its last known card, and open tells that its left
// border is uncertain, so e cannot be trusted.
void DoppelPlayBasisProc::SortAuswExactCounts(int16_t seat) {
  DopSchaetzung& sc = schaetzung[seat];
  int16_t* ex = sc.exactCount;
  for (int i = 0; i < 5; ++i) ex[i] = -1;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  bool profi = IamMindProfi() != 0;
  const int8_t* grp = CardGroups();
  const int16_t* V = fehlInfo[seat].fehlWkt;
  int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  int16_t g = tf == 0 ? 1 : 0;
  int16_t e = 0;
  bool gap = false, open = false, trumpSeen = false;
  // A known trump marks the lowest trump when its rank code equals the code of
  // the game's lowest trump card; only a lowest trump of Karo (a code below 8)
  // can be met that way.
  int16_t minTrump = GetMinimumTrumpCard(trumpfInfo);
  for (int16_t i = 0; i < n && g <= 4; ++i) {
    int16_t c = sc.karten[i];
    bool prevKnown = i > 0 && sc.karten[i - 1] != 0;
    if (!c) {
      gap = true;
      ++e;
      continue;
    }
    int16_t f = grp[c];
    if (f == g) {
      gap = false;
      if (profi && f != 4 && (c & 7) == kRangAss && (IsThisCardPlayed(c, false) || NPersonenSpiel() == 3)) {
        if (!open) ex[g] = e;
        open = false;
        ++g;
        e = 0;
      }
      continue;
    }
    if (profi && f == 4) {
      bool adjacent = f == g + 1 || (g == 2 && tf == 3);
      if ((c & 7) == minTrump && (IsThisCardPlayed(c, false) || GetGameTyp() != kSpielDoppelkopf)) {
        trumpSeen = true;
        // No trump is sorted below the lowest one, so the gap before it belongs entirely to the
        // plain suit g.
        if (gap && adjacent && !open) ex[g] = e;
      }
      // Two known neighbours leave no room between them, so the plain suits in between are empty.
      if (prevKnown)
        for (int16_t k = static_cast<int16_t>(g + 1); k <= 3; ++k) ex[k] = 0;
    }
    // A gap before a card of another suit could belong to either side, which leaves the border
    // open, unless a strong player knows that the seat is void in the new suit.
    if (gap && !(profi && V[f] == 100)) {
      if (prevKnown && profi) {
        open = false;
        gap = false;
      } else {
        open = true;
      }
    } else if (gap && g != tf && g + 1 != tf && g + 1 != f) {
      ex[f] = 0;
      open = false;
    } else if (!open) {
      // Both borders are certain here, so e is the exact count, and up to two skipped suits get 0.
      ex[g] = V[g] == 100 ? 0 : e;
      e = 0;
      for (int16_t k = static_cast<int16_t>(g + 1); k <= g + 2; ++k) {
        if (k >= f) break;
        ex[k] = (k == tf || V[k] == 100) ? 0 : e;
        e = 0;
      }
      open = false;
    }
    g = f;
    e = 0;
  }
  if (g == 4 && ex[4] == -1 && (!open || trumpSeen)) ex[4] = e;

  // The step below reads the other seats. For a strong player each seat's counts are kept in a
  // memo keyed by its own state, so that player takes the same step in
  // SortierungAllAuswertungCounts instead.
  if (profi) return;
  int16_t np = NPersonenSpiel();
  for (int16_t k = 0; k < 5; ++k) {
    int16_t known = 0, sum = 0, missing = -1;
    for (int16_t s = 0; s < np; ++s) {
      if (schaetzung[s].exactCount[k] != -1) {
        ++known;
        sum += schaetzung[s].exactCount[k];
      } else {
        missing = s;
      }
    }
    if (known == np - 1 && missing >= 0) {
      // What one seat holds follows from all others: 26 trumps, 18 known in three hands and 4
      // played leave 4. Contradictory estimates could go negative and are cut to 0.
      int16_t v = static_cast<int16_t>(GetMaxFarbCount(k, trumpfInfo) - sum - GetPlayedFarbe(k));
      schaetzung[missing].exactCount[k] = v < 0 ? 0 : v;
    }
  }
}

void DoppelPlayBasisProc::SortierungAuswertungCounts(int16_t seat) {
  if (seat < 0 || seat > 3) return;
  DopSchaetzung& sc = schaetzung[seat];
  // A strong player's counts of a seat depend on nothing but the seat's
  // known places, its void estimates, its card count, the game and which
  // Asse and lowest trumps are out: when none of these changed, the last
  // counts stand.
  bool profi = IamMindProfi() != 0;
  int16_t anfCount = 0, minTrumpRank = 0, held = 0, assPlayed = 0, minRankPlayed = 0;
  if (profi) {
    anfCount = GetAnfCountCards();
    minTrumpRank = static_cast<int16_t>(GetMinimumTrumpCard(trumpfInfo) & 7);
    // The held cards: the places whose byte is not zero.
    uint64_t lo;
    uint32_t hi;
    std::memcpy(&lo, place[seat].hand, 8);
    std::memcpy(&hi, place[seat].hand + 8, 4);
    const uint64_t ones = 0x0101010101010101ull, low7 = 0x7F7F7F7F7F7F7F7Full;
    // Adding 0x7F to the low seven bits carries into the top bit of each byte that is not zero,
    // and or-ing in the byte covers values with the top bit already set. The multiplication then
    // sums these marks into the top byte; twelve at most, so nothing overflows.
    uint64_t na = (((lo & low7) + low7) | lo) & ~low7;
    uint64_t nb = (((static_cast<uint64_t>(hi) & low7) + low7) | hi) & ~low7;
    held = static_cast<int16_t>((((na >> 7) + (nb >> 7)) * ones) >> 56);
    // The played Asse count only beside a fourth seat, the played lowest
    // trumps only in Doppelkopf.
    assPlayed = NPersonenSpiel() == 3 ? 0 : playedMask[kRangAss];
    minRankPlayed = GetGameTyp() == kSpielDoppelkopf ? playedMask[minTrumpRank] : 0;
    const CountsMemo& m = countsMemo_[seat];
    if (m.valid && m.game.trumpfFarbe == trumpfInfo.trumpfFarbe &&
        m.game.spielart == trumpfInfo.spielart && m.anfCount == anfCount &&
        m.minTrumpRank == minTrumpRank && m.held == held && m.assPlayed == assPlayed &&
        m.minRankPlayed == minRankPlayed &&
        std::memcmp(m.karten, sc.karten, sizeof m.karten) == 0 &&
        std::memcmp(m.fehlWkt, fehlInfo[seat].fehlWkt, sizeof m.fehlWkt) == 0) {
      // The counts are copied back even on a match, because SortierungAllAuswertungCounts may have
      // filled in an unknown exact count since the memo was made.
      std::memcpy(sc.exactCount, m.exactCount, sizeof sc.exactCount);
      std::memcpy(sc.minCount, m.minCount, sizeof sc.minCount);
      std::memcpy(sc.maxCount, m.maxCount, sizeof sc.maxCount);
      return;
    }
  }
  SortAuswExactCounts(seat);
  bool done = false;
  if (profi) {
    int16_t sum = 0;
    for (int k = 0; k < 5; ++k) sum += sc.exactCount[k] > 0 ? sc.exactCount[k] : 0;
    // When the certain counts already explain every held card, the unknown suits must be empty.
    // Counts of 2, -1, 0, -1, 5 with seven cards held become 2, 0, 0, 0, 5 as exact, least and
    // greatest count.
    if (sum == held) {
      for (int k = 0; k < 5; ++k) {
        int16_t v = sc.exactCount[k] < 1 ? 0 : sc.exactCount[k];
        sc.exactCount[k] = sc.minCount[k] = sc.maxCount[k] = v;
      }
      done = true;
    }
  }
  if (!done) {
    SortAuswMinCounts(seat);
    SortAuswMaxCounts(seat);
  }
  if (profi) {
    CountsMemo& m = countsMemo_[seat];
    m.game = trumpfInfo;
    m.anfCount = anfCount;
    m.minTrumpRank = minTrumpRank;
    m.held = held;
    m.assPlayed = assPlayed;
    m.minRankPlayed = minRankPlayed;
    std::memcpy(m.karten, sc.karten, sizeof m.karten);
    std::memcpy(m.fehlWkt, fehlInfo[seat].fehlWkt, sizeof m.fehlWkt);
    std::memcpy(m.exactCount, sc.exactCount, sizeof m.exactCount);
    std::memcpy(m.minCount, sc.minCount, sizeof m.minCount);
    std::memcpy(m.maxCount, sc.maxCount, sizeof m.maxCount);
    m.valid = true;
  }
}

// All seats must be counted before a suit with a single unknown seat can be solved from the total.
void DoppelPlayBasisProc::SortierungAllAuswertungCounts() {
  int16_t np = NPersonenSpiel();
  for (int16_t s = 0; s < np; ++s) SortierungAuswertungCounts(s);
  if (!IamMindProfi()) return;
  for (int16_t k = 0; k < 5; ++k) {
    int16_t unknown = 0, sum = 0, missing = -1;
    for (int16_t s = 0; s < np; ++s) {
      if (schaetzung[s].exactCount[k] == -1) {
        ++unknown;
        missing = s;
      } else {
        sum += schaetzung[s].exactCount[k];
      }
    }
    if (unknown == 1) {
      int16_t v = static_cast<int16_t>(GetMaxFarbCount(k, trumpfInfo) - sum - GetPlayedFarbe(k));
      schaetzung[missing].exactCount[k] = v < 0 ? 0 : v;
    }
  }
}

// Counts the unknown places above the seat's highest known ordinary trump, from the right end
// where trumps are sorted. Trumps of strength 3 are passed over without counting. From the right,
// empty, strength 3, empty, ordinary trump gives 2.
int16_t DoppelPlayBasisProc::GetEstimateHighTrumpCount(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  const DopKarten* k = schaetzung[seat].karten;
  int16_t count = 0;
  bool trumpSeen = false;
  for (int i = n - 1; i >= 0; --i) {
    if (!k[i]) {
      ++count;
      continue;
    }
    if (IsCardTrumpf(k[i])) {
      trumpSeen = true;
      if (GetTheStrongOfThis(k[i]) == 3) continue;
      return count;
    }
    // A plain card ends the trump part. If no trump was seen, the empty places might be plain
    // cards too, so the answer is 0.
    return trumpSeen ? count : 0;
  }
  return 0;
}

int16_t DoppelPlayBasisProc::GetEstimateHighCard(int16_t seat, int16_t suit) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4) return 0;
  bool both = ThereAreDoubleCards() != 0;
  if (superSauPerson == seat && superSauPerson != -1) {
    int16_t ss = GetSuperSauCard();
    if (!IsThisCardPlayed(ss, true)) return ss;
  }
  if (sauPerson == seat && sauPerson != -1 && !IsThisCardPlayed(kKaroAss, true)) return kKaroAss;
  if (auswertungAktiv) {
    int16_t v = HighCardsOf(seat)[suit];
    if (suit == 4 && sauPerson == -1 && v == kHerz10) {
      // stichNr starts at 1, so this covers just the finished tricks. A Karo Ass played there by
      // another Re seat lowers the estimate by one card below the Herz 10.
      for (int t = 0; t < stichNr - 1 && t < 12; ++t) {
        for (int16_t p = 0; p < 4; ++p) {
          if (stiche[t].karte[p] == kKaroAss && p != seat && place[p].istRe)
            return GetNextSmallerCard(kHerz10);
        }
      }
    }
    return v;
  }
  int16_t c = HandCountOf(seat, suit) > 0 ? fehlInfo[seat].schaetzHigh[suit] : GetMaxHighCard(suit);
  if (c <= 0) c = GetMaxHighCard(suit);
  int16_t stop = GetMinimumCard(trumpfInfo, suit);
  // The walk must not pass the lowest card of the suit, so that card is returned even when it is
  // played.
  for (int guard = 0; guard < 40 && c > 0 && c != stop && IsThisCardPlayed(c, both); ++guard) {
    int16_t next = GetNextSmallerCard(c);
    if (next <= 0) break;
    c = next;
  }
  return c;
}

int16_t DoppelPlayBasisProc::GetExactCount(int16_t seat, int16_t suit) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4) return -1;
  if (seat == aktPerson) return HandCountOf(seat, suit);
  int16_t v = HIIHowManyCards(seat, suit);
  if (auswertungAktiv && schaetzung[seat].exactCount[suit] != -1) v = schaetzung[seat].exactCount[suit];
  return v;
}

// For aktPerson the real hand counts. For others the larger of the position estimate and
// HIIHowManyCards is used; failing both, the remaining cards are shared among the seats with a
// void estimate under 35.
int16_t DoppelPlayBasisProc::GetMinCount(int16_t seat, int16_t suit) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4) return 0;
  if (seat == aktPerson) return HandCountOf(seat, suit);
  int16_t hii = HIIHowManyCards(seat, suit);
  if (auswertungAktiv) {
    int16_t m = schaetzung[seat].minCount[suit];
    if (m != -1 || hii != -1) return m > hii ? m : hii;
  }
  if (fehlInfo[seat].fehlWkt[suit] >= 35) return 0;
  int16_t r = GetRestCardsByOther(suit);
  int16_t k = 0;
  for (int16_t s = 0; s < NPersonenSpiel(); ++s)
    if (s != aktPerson && fehlInfo[s].fehlWkt[suit] < 35) ++k;
  int16_t x = 0;
  float p = 0;
  bool test = false;
  if (k == 1) {
    x = r;
  } else if (k == 2 || k == 3) {
    // The even share is rounded down: 7 cards among three seats give 2. If the test below finds
    // that too unlikely for the player's strength, it drops to 1. Shares beyond the table limits
    // stay untested.
    x = static_cast<int16_t>(k == 2 ? r / 2 : r / 3);
    // Nothing to look up when no card or no share is out.
    if (r > 0 && x > 0) {
      if (k == 2 ? r <= 24 : r <= 26) {
        p = k == 2 ? WktMaxNCardsBy2(r, x) : WktMaxNCards(r, x);
        test = true;
      }
    } else {
      x = 0;
    }
  }
  int16_t code = aktPerson >= 0 && aktPerson < 4 ? place[aktPerson].staerke : 0;
  if (test && !IsWktSmaller(code, static_cast<float>(static_cast<int>(p)), 35, 30, 30, 25) && x > 0)
    --x;
  if (x < 0) x = 0;
  return x > hii ? x : hii;
}

// Starts one above the even share: 7 cards among three seats give 7 / 3 + 1 = 3. If the
// probability passes the bound for the player's strength, 3 stands, otherwise the answer is 4. A
// single possible seat can hold all that is left.
int16_t DoppelPlayBasisProc::GetMaxCount(int16_t seat, int16_t suit) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4) return 0;
  if (seat == aktPerson) return HandCountOf(seat, suit);
  if (auswertungAktiv && schaetzung[seat].maxCount[suit] != -1) return schaetzung[seat].maxCount[suit];
  int16_t r = GetRestCardsByOther(suit);
  if (fehlInfo[seat].fehlWkt[suit] >= 35 || r <= 0) return 0;
  int16_t k = 0;
  for (int16_t s = 0; s < NPersonenSpiel(); ++s)
    if (s != aktPerson && fehlInfo[s].fehlWkt[suit] < 35) ++k;
  if (k == 1) return r;
  if (k != 2 && k != 3) return 0;
  int16_t x = static_cast<int16_t>(k == 2 ? r / 2 + 1 : r / 3 + 1);
  // Holdings beyond the split tables (more cards out than two hands of 12)
  // count as unlikely.
  float p = 0;
  if (k == 2 ? r <= 24 : r <= 26) p = k == 2 ? WktMaxNCardsBy2(r, x) : WktMaxNCards(r, x);
  int16_t code = aktPerson >= 0 && aktPerson < 4 ? place[aktPerson].staerke : 0;
  if (IsWktHigher(code, static_cast<float>(static_cast<int>(p)), 65, 70, 70, 75)) return x;
  if (IamMindProfi() && x == GetRestCardBeforeIPlay()) return x;
  return static_cast<int16_t>(x + 1);
}
