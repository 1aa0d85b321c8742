// Games from fixed random starts by the thousand under several rule sets, each checked by a
// referee written here from the rules of the game, not from the module: every
// card legal and played once, the right first leader and trick winners, 240
// Augen, the parties, every announcement in its party's order and within its
// deadline, every claim of the remaining tricks borne out, and the booked rows
// consistent.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "tests/doppelkopf/DokoFixture.h"

namespace {

// Indexes by the low three bits of the card code. A card is suit * 8 + rank with the Ass as rank
// 8, so its low bits are 0 and slot 0 holds 11, while card 15 reads slot 7 and gives 10. Code 0 is
// an empty place and is caught first, or it would count as an Ass.
int Augen(int c) {
  static const int k[8] = {11, 0, 0, 0, 2, 3, 4, 10};
  return c ? k[c & 7] : 0;
}
// The 1 comes off before the shift because the Ass closes its suit: card 8 is still suit 0, while
// 8 >> 3 would give 1. Not meant for the empty code 0.
int SuitOf(int c) { return (c - 1) >> 3; }
int RankOf(int c) { return c & 7; }  // 0 Ass, 3 nine, 4 Bube, 5 Dame, 6 Koenig, 7 ten
// Lifts the Ass from 0 to 8, so that within a suit it beats the ten (7).
int Value(int c) { return RankOf(c) == 0 ? 8 : RankOf(c); }

// The rules of one game as the referee sees them.
struct Referee {
  // Check strips the flag bits before storing the word here, because the methods compare it for
  // equality.
  uint32_t word = dopNormal;  // masked
  int trumpSuit = 0;
  // Check sets both flags anew before each trick, since the two rules take effect in the middle of
  // a game.
  bool sau = false, superSau = false;
  int superSauCard = 3;
  bool secondTenBeatsFirst = false;

  // Trump rank groups from the highest.
  std::vector<int> Groups() const {
    // The order is the ranking: {5, 4} puts the Damen above the Buben, {4, 5} the reverse.
    switch (word) {
      case 0: case dopNormal: case dopFarbsolo: case dopHochzeit: return {5, 4};
      case dopBubenSolo: case dopFarbBubenSolo: return {4};
      case dopDamenSolo: case dopFarbDamenSolo: return {5};
      case dopBubeKoenigSolo: return {4, 6};
      case dopDameBubenSolo: return {5, 4};
      case dopBubeDamenSolo: return {4, 5};
      case dopKoenigSolo: return {6};
      case dopDameBubeKoenigSolo: return {5, 4, 6};
      // A game without trump ranks, such as dopReinesFarbsolo, has at most the trump suit.
      default: return {};
    }
  }
  bool SuitIsTrump() const {
    return word == 0 || word == dopNormal || word == dopFarbsolo || word == dopHochzeit ||
           word == dopReinesFarbsolo || word == dopFarbBubenSolo || word == dopFarbDamenSolo;
  }
  bool TenIsTrump() const {
    return word == 0 || word == dopNormal || word == dopFarbsolo || word == dopHochzeit;
  }
  bool IsTrump(int c) const {
    // Card 15 is the ten of suit 1, so neither the rank groups nor the trump suit test would find
    // it in general.
    if (c == 15 && TenIsTrump()) return true;
    for (int g : Groups())
      if (RankOf(c) == g) return true;
    return SuitIsTrump() && SuitOf(c) == trumpSuit;
  }
  // Trumps form a fifth group, 4, so a Dame of a plain suit neither counts as that suit nor
  // satisfies a lead of it.
  int Group(int c) const { return IsTrump(c) ? 4 : SuitOf(c); }
  // Strength within trumps.
  int TrumpRank(int c) const {
    // Expects a trump. The bands do not overlap: the special cards stand at 1000, 900 and 800, the
    // first rank group at 700 to 703, the second at 690 to 693, and the remaining trumps at their
    // plain value of 3 to 8. A step of 10 between groups is enough because the suit adds at most
    // 3.
    if (superSau && c == superSauCard) return 1000;
    if (sau && c == 8) return 900;
    if (c == 15 && TenIsTrump()) return 800;
    std::vector<int> g = Groups();
    for (size_t i = 0; i < g.size(); ++i)
      if (RankOf(c) == g[i]) return 700 - 10 * static_cast<int>(i) + SuitOf(c);
    return Value(c);
  }
  // Walks the seats in playing order from the leader and keeps the best card so far. The
  // comparisons are strict, so the first of two equal cards holds the trick; the second ten of
  // suit 1 is the exception when the rule is on.
  int Winner(int leader, const DopKarten* cards) const {
    int best = leader, high = cards[leader];
    for (int k = 1; k < 4; ++k) {
      int s = (leader + k) & 3, c = cards[s];
      bool wins;
      if (IsTrump(high)) {
        wins = IsTrump(c) && (TrumpRank(c) > TrumpRank(high) ||
                              (c == 15 && high == 15 && TenIsTrump() && secondTenBeatsFirst &&
                               !(sau && false)));
      } else {
        // Until a trump falls, the best card has the suit that was led, so a discard from another
        // suit fails the suit test however high it is.
        wins = IsTrump(c) || (SuitOf(c) == SuitOf(high) && Value(c) > Value(high));
      }
      if (wins) {
        best = s;
        high = c;
      }
    }
    return best;
  }
};

// Seat 0 played by chance: a random card from the hand (the module refuses an
// illegal one) and now and then an announcement.
class RandomHuman : public DokoHumanSeat {
 public:
  // Entries 0 to 11 of the module's hands belong to seat 0. Zeros are places already played and
  // are skipped; an empty hand answers 0, which also avoids a modulo by zero.
  DopKarten ChooseCard(PlayDoppelModul& m) override {
    DopKarten cards[12];
    int n = 0;
    for (int i = 0; i < 12; ++i)
      if (m.hands[i] != 0) cards[n++] = m.hands[i];
    return n ? cards[static_cast<unsigned>(Random()) % n] : 0;
  }
  int16_t ChooseAnnouncement(PlayDoppelModul&) override {
    // Half of the twelve outcomes name a kind from 0 to 5, the other half give -1. The cast to
    // unsigned keeps a negative random number from yielding a negative remainder.
    int r = static_cast<unsigned>(Random()) % 12;
    return r < 6 ? static_cast<int16_t>(r) : int16_t(-1);
  }
};

// The function changes the block before the module is told of it; the flag puts RandomHuman on
// seat 0.
struct RuleSet {
  const char* name;
  void (*apply)(DoppelkopfPref&);
  bool human;
};

void Defaults(DoppelkopfPref&) {}
void HouseRules(DoppelkopfPref& b) {
  // Without nines a hand has 10 cards, which changes the trick count and the deck that Check
  // expects.
  b.reroOhne9 = 1;
  b.reroSau = 1;
  b.reroSuperSau = 1;
  b.reroZweiteDulle = 1;
  b.reroTrickRule = kDopBockAfterSchwarz | kDopBockAfterLostSolo | kDopBockAfterKontra | kDopBockAfterHerzTrick;
  b.reroFuchsLastStich = 1;
  b.reroKarlchenFangen = 1;
  b.reroKartentausch = 1;
  b.reroSolistFirst = 1;
}
void Series(DoppelkopfPref& b) {
  b.reroPflichtsoli = 1;
  b.reroPflichtsoliCount = 1;
  b.reroSeriesEndRule = 8;
  b.reroSeriesRounds = 24;
  b.reroKartentausch = 1;
  b.reserved410 = 1;
  b.reroSchmeissen = 1;
  b.reroSoloLimit = 0x1FFF;
  b.reroTrickRule = kDopBockAfterSchwarz | kDopBockAfterLostSolo | kDopBockAfterKontra;
  b.reroSonderRule = 1;
}

class Soak : public DokoFixture, public ::testing::WithParamInterface<RuleSet> {};

// Checks one game; an empty answer when it is sound.
std::string Check(const DokoGameRecord& r, const DoppelkopfPref& b, int16_t bockBefore) {
  // Faults are gathered rather than ending the check at the first one, so a report shows them
  // together. A wrong trick count does return at once, because the later steps rely on fully
  // played hands.
  std::ostringstream err;
  if (!r.played) {
    // Only the Bock row of a Bock game, worth nothing, and a booking that adds up to 0.
    for (int i = 0; i < r.table.count; ++i)
      if (r.table.rows[i].type != kRowBockrunde || r.table.rows[i].value != 0 || bockBefore <= 0)
        err << "rows in a game that was not played; ";
    if (r.points[0] + r.points[1] + r.points[2] + r.points[3] != 0) err << "points do not add up to 0; ";
    return err.str();
  }
  const bool ohne9 = b.reroOhne9 != 0;
  const int perHand = ohne9 ? 10 : 12;
  if (r.trickCount != perHand) return "trick count " + std::to_string(r.trickCount);
  Referee ref;
  // Flag bits such as 0x4000 would keep the word from matching a case in Groups.
  ref.word = r.game.spielart & kDopSpielartMask;
  ref.trumpSuit = r.game.trumpfFarbe;
  ref.secondTenBeatsFirst = b.reroZweiteDulle != 0;
  ref.superSauCard = b.reroSpecialCard;
  // Each seat's cards are the ones it plays.
  std::multiset<int> hand[4];
  std::map<int, int> deck;
  for (int t = 0; t < r.trickCount; ++t)
    for (int s = 0; s < 4; ++s) {
      hand[s].insert(r.tricks[t].cards[s]);
      ++deck[r.tricks[t].cards[s]];
    }
  // Each kind of card exists twice. Starting at rank 4 leaves out the nines.
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = ohne9 ? 4 : 3; rank <= 8; ++rank)
      if (deck[suit * 8 + rank] != 2) err << "card " << suit * 8 + rank << " played " << deck[suit * 8 + rank] << " times; ";
  // Reading deck[...] above created an entry even for a card that was not played, so the size
  // cannot fall below 20 or 24. A larger size therefore means a card that does not belong to the
  // deck.
  if (deck.size() != static_cast<size_t>(ohne9 ? 20 : 24)) err << "foreign cards; ";
  // When a poverty was taken, the seats may end up playing other cards than they were dealt, so
  // the comparison is skipped. Otherwise the multisets ignore the order, and zero places of the
  // deal are left out.
  if (r.povertySeat < 0 || r.takerSeat < 0)
    for (int s = 0; s < 4; ++s) {
      std::multiset<int> dealt;
      for (int i = 0; i < 12; ++i)
        if (r.deal[12 * s + i]) dealt.insert(r.deal[12 * s + i]);
      if (dealt != hand[s]) err << "seat " << s << " played other cards than dealt; ";
    }
  int augen[4] = {}, tricks[4] = {};
  // Taken from the record as the starting point; whether this seat had the right to lead is tested
  // further down.
  int leader = r.tricks[0].leader;
  for (int t = 0; t < r.trickCount; ++t) {
    const DokoTrick& tr = r.tricks[t];
    // A negative trick means the rule never took effect. Otherwise it holds from that trick on,
    // the trick itself included, and the super form also needs the plain one.
    ref.sau = r.sauTrick >= 0 && t >= r.sauTrick;
    ref.superSau = ref.sau && r.superSauTrick >= 0 && t >= r.superSauTrick;
    if (tr.leader != leader) err << "trick " << t << " led by " << tr.leader << " not " << leader << "; ";
    const int led = ref.Group(tr.cards[tr.leader]);
    for (int s = 0; s < 4; ++s) {
      int c = tr.cards[s];
      // The hand still holds this trick's card, but that card is known to be of another group, so
      // a match is a card that should have been played.
      if (s != tr.leader && ref.Group(c) != led) {
        for (int h : hand[s])
          if (ref.Group(h) == led) {
            err << "trick " << t << " seat " << s << " did not follow with " << c << "; ";
            break;
          }
      }
      // Erasing through the iterator removes one copy; erasing by value would also take the twin
      // that is played later.
      hand[s].erase(hand[s].find(c));
    }
    int w = ref.Winner(tr.leader, tr.cards);
    if (w != tr.winner) err << "trick " << t << " won by " << tr.winner << " not " << w << "; ";
    // The recorded winner is used here and for the next leader, so one wrong winner is reported
    // once and does not spoil the tricks after it.
    for (int s = 0; s < 4; ++s) augen[tr.winner] += Augen(tr.cards[s]);
    ++tricks[tr.winner];
    leader = tr.winner;
  }
  int total = 0;
  for (int s = 0; s < 4; ++s) {
    total += r.augen[s];
    if (r.augen[s] != augen[s]) err << "seat " << s << " augen " << r.augen[s] << " not " << augen[s] << "; ";
  }
  if (total != 240) err << "augen " << total << "; ";

  // Parties.
  std::set<int> re;
  const uint32_t m = r.game.spielart & kDopSpielartMask;
  // Poverty is settled first, as its two seats form the Re party whatever the game word says.
  if (r.povertySeat >= 0 && r.takerSeat >= 0) {
    re = {r.povertySeat, r.takerSeat};
  } else if (m > 1 && m < dopHochzeit) {
    re = {r.soloist};
  } else if (m == dopHochzeit) {
    // The partner is the winner of the first of the opening three tricks that the soloist does not
    // take. A soloist who takes all three stays alone.
    re = {r.soloist};
    for (int t = 0; t < 3; ++t)
      if (r.tricks[t].winner != r.soloist) {
        re.insert(r.tricks[t].winner);
        break;
      }
  } else {
    // Both Kreuz Damen in one hand leave a single seat in the set.
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 12; ++i)
        if (r.deal[12 * s + i] == kKreuzDame) re.insert(s);
  }
  // The first leader: the seat after the dealer; the soloist of a real solo
  // (a wedding is none) when it is compulsory or the soloist leads by rule.
  const uint32_t w0 = r.startWord & kDopSpielartMask;
  // Looks at the word the game started with, because it may differ from the final one.
  const bool realSolo = w0 > 1 && w0 < dopHochzeit && (r.povertySeat < 0 || r.takerSeat < 0);
  const int firstLeader =
      realSolo && ((r.startWord & 0x4000) || b.reroSolistFirst) ? r.soloist : (r.dealer + 1) & 3;
  if (r.tricks[0].leader != firstLeader)
    err << "first trick led by " << r.tricks[0].leader << " not " << firstLeader << " (word " << r.startWord
        << "); ";

  // Announcements: each by the order of its party and within its deadline.
  // The deadline moves by the trick that found a wedding's partner.
  int shift = 1;
  // A partner found in the first trick leaves the shift at 1, in the third makes it 3, which
  // allows announcements two cards later. Without a partner it stays 1.
  if (m == dopHochzeit)
    for (int t = 0; t < 3; ++t)
      if (r.tricks[t].winner != r.soloist) {
        shift = t + 1;
        break;
      }
  // Kinds rise from 0 (Kontra) and 1 (Re) to 5, and -1 stands for nothing said yet.
  int level[2] = {-1, -1};  // highest kind said by the Kontra (0) and the Re (1) party
  bool basic[2] = {false, false};
  for (int i = 0; i < r.sayCount; ++i) {
    const DokoSay& a = r.says[i];
    if (a.kind < 0 || a.kind > 5 || a.seat < 0 || a.seat > 3) {
      err << "announcement " << a.kind << " by " << a.seat << "; ";
      continue;
    }
    const int side = re.count(a.seat) ? 1 : 0;
    // Kontra is kind 0 and side 0, Re is kind 1 and side 1, so the two numbers can be compared
    // directly.
    if (a.kind <= 1 && a.kind != side)
      err << "seat " << a.seat << " said the other party's " << a.kind << " in trick " << a.trick << " (word "
          << r.game.spielart << " start " << r.startWord << " poverty " << r.povertySeat << "); ";
    if (a.kind > 1 && !basic[side]) err << "kind " << a.kind << " before the party's Re/Kontra; ";
    if (level[side] >= a.kind) err << "kind " << a.kind << " said again or after a higher one; ";
    // Cards in hand at the announcement, counted from 12 even in a game without nines: trick 2
    // before the own card gives 12 - 2 + 1 = 11.
    const int h = 12 - a.trick + (a.beforeOwnCard ? 1 : 0);
    const int c = h + shift - 1;
    bool inTime;
    if (a.kind <= 1) {
      const int o = level[1 - side];
      // A first Re or Kontra needs 11 cards. As an answer it may come later, the further the
      // higher the other party went: after kind 3 it is still in time with 8 cards, after a bare
      // Re or Kontra with 10.
      inTime = c >= 11 || (o >= 0 && (c == 10 || (c == 9 && o >= 2) || (c == 8 && o >= 3) ||
                                      (c == 7 && o >= 4) || (c == 6 && o == 5)));
    } else {
      // Kind 2 needs 10 cards, kind 5 needs 7.
      inTime = c >= 12 - a.kind;
    }
    if (!inTime)
      err << "kind " << a.kind << " by seat " << a.seat << " in trick " << a.trick << " with " << h
          << " cards is past its deadline; ";
    // Updated after the tests, so that an announcement is judged by what was said before it.
    if (a.kind <= 1) basic[side] = true;
    if (a.kind > level[side]) level[side] = a.kind;
  }

  // A claim of the remaining tricks is borne out by the play.
  if (r.claimBroken) err << "seat " << r.claimSeat << " claimed the rest in trick " << r.claimTrick + 1 << " and lost one; ";

  std::set<int> got;
  for (int16_t s : r.re)
    if (s >= 0) got.insert(s);
  if (got != re) err << "re parties differ; ";

  // Rows and booking.
  int rows = 0, bockRow = -1;
  // The Bock row is kept apart because it repeats the sum of the others: rows worth 2 get a Bock
  // row of 2 and a total of 4.
  for (int i = 0; i < r.table.count; ++i) {
    if (r.table.rows[i].type == kRowBockrunde)
      bockRow = r.table.rows[i].value;
    else
      rows += r.table.rows[i].value;
  }
  if (r.bockGame != (bockBefore > 0)) err << "bock flag; ";
  if (bockBefore > 0) {
    if (bockRow != rows || r.table.sum != 2 * rows) err << "bock doubling; ";
  } else if (bockRow != -1 || r.table.sum != rows) {
    err << "sum " << r.table.sum << " rows " << rows << "; ";
  }
  int pointSum = 0;
  for (int s = 0; s < 4; ++s) pointSum += r.points[s];
  if (pointSum != 0) err << "points do not add up to 0; ";
  int reAugen = 0;
  for (int s : re) reAugen += augen[s];
  const bool reWon = re.count(r.table.winners[0]) != 0;
  // Without announcements Re needs 121, so 120 loses. Announcements move that limit, which is why
  // such games are left out.
  if (r.sayCount == 0 && r.table.clearWinner && reWon != (reAugen >= 121))
    err << "winner with " << reAugen << " for Re (word " << r.game.spielart << " poverty " << r.povertySeat
        << "/" << r.takerSeat << " soloist " << r.soloist << " winners " << r.table.winners[0] << ","
        << r.table.winners[1] << " re " << r.re[0] << "," << r.re[1] << "); ";
  // Unused winner places are negative. A game worth 0 gives its winners nothing, so it is exempt.
  for (int16_t w : r.table.winners)
    if (w >= 0 && r.points[w] <= 0 && r.table.sum > 0) err << "a winner lost points; ";
  return err.str();
}

TEST_P(Soak, TenThousandGamesPassTheReferee) {
  const RuleSet& set = GetParam();
  set.apply(block);
  // The block has to carry the rule set before this call and before the first deal.
  m->ChgPreference();
  RandomHuman human;
  DokoSimDriver driver(m);
  if (set.human) {
    // Seat 0 is no longer simulated, so the driver needs the human's answers for it.
    m->SetSimuState(false, true, true, true);
    driver.SetHuman(&human);
  }
  // A fixed start makes a failing game number repeatable.
  SetRandomSeed(20261217);
  DokoGameRecord r;
  int failures = 0, played = 0, says = 0, solos = 0;
  for (int g = 0; g < 10000 && failures < 5; ++g) {
    r.n = g;
    // Read before the game, because booking it changes the counter.
    const int16_t bockBefore = m->bockGamesLeft;
    ASSERT_TRUE(driver.PlayGame(r)) << "game " << g << " stalled";
    std::string e = Check(r, block, bockBefore);
    if (!e.empty()) {
      ADD_FAILURE() << set.name << " game " << g << ": " << e;
      ++failures;
    }
    played += r.played;
    says += r.sayCount;
    uint32_t w = r.game.spielart & kDopSpielartMask;
    solos += r.played && w > 1 && w < dopHochzeit;
    if (m->bockGamesLeft < 0 || m->bockGamesLeft > block.reroRule38) ADD_FAILURE() << "bock counter";
    // The list grows by a row with each stored game; emptying it at 500 keeps it small through the
    // long run.
    if (m->ResultCount() >= 500) m->ClearPlayResult();
  }
  EXPECT_GT(played, 9000);
  EXPECT_GT(solos, 0);
  if (set.human) {
    EXPECT_GT(says, 1000);
  }
  // The message is built on failure alone, when there is a first box to read.
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.size() << " boxes, first: " << sink.boxes[0].text;
}

// The test framework accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(RuleSets, Soak,
                         ::testing::Values(RuleSet{"Defaults", Defaults, false},
                                           RuleSet{"HouseRules", HouseRules, false},
                                           RuleSet{"SeriesWithHuman", Series, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
