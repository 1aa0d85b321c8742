// The move driver: the game of the deal, the phase routing, the fall-through
// to a legal card while the choosers of the play layers choose nothing, the
// end of a trick, and whole games with fixed deals checked by an independent referee.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "tests/skatoop/SkatOopTable.h"

namespace skatoop_test {
namespace {

// Start takes the game word, the suit, the declarer's seat, the hands of seats 0 to 2, the two
// skat cards and, last, the leader.
TEST_F(Table, InitPlayCardsSetsTheDeclarerAndHisViewOfTheSkat) {
  Start(kOopFarbe, kFarbeKreuz, 1, "KaA Ka10", "KrB Kr7", "PiA He7", "Pi9", "He8");
  EXPECT_EQ(o->solistPerson, 1);
  EXPECT_EQ(o->rePerson[0], 1);
  EXPECT_EQ(o->kontraPerson[0], 0);
  // The two defenders stand in ascending seat order: with seat 1 as declarer they are 0 and 2.
  EXPECT_EQ(o->kontraPerson[1], 2);
  EXPECT_EQ(o->place[1].istRe, 1);
  EXPECT_EQ(o->place[0].istRe, 0);
  EXPECT_EQ(o->vorbehaltInfo[1], 4);
  EXPECT_EQ(o->aktPerson, -1);
  EXPECT_EQ(FormatCards(o->place[1].hand, 12), "Kr7 KrB");
  // The declarer counts the skat as played; everybody else does not.
  EXPECT_EQ(o->espPlayedMask[C("Pi9") & 7], 1 << (2 * kFarbePik));
  // A mask entry is chosen by code & 7 and has two bits for a suit. He8 is card 10, so it sets bit
  // 2 of entry 2 (value 4); Pi9 is card 19 and sets bit 4 of entry 3 (value 16).
  EXPECT_EQ(o->espPlayedMask[C("He8") & 7], 1 << (2 * kFarbeHerz));
  for (int r = 0; r < 8; ++r) EXPECT_EQ(o->playedMask[r], 0);

  // In the Null games the skat is left out even of the declarer's view, although the same two
  // cards lie there.
  for (uint32_t w : {uint32_t(kOopNull), uint32_t(kOopNull | kOopNullHand), uint32_t(kOopNull | kOopNullOuvertHand)}) {
    Start(w, 4, 1, "KaA Ka10", "KrB Kr7", "PiA He7", "Pi9", "He8");
    for (int r = 0; r < 8; ++r) EXPECT_EQ(o->espPlayedMask[r], 0) << w;
  }
}

// Records which phase entry the driver called.
class PhaseRecorder : public SkatOOPCalcBestCard {
 public:
  // Each override notes its name and then runs the real phase, so the move is still made as in a
  // normal game.
  void BeginGame(int16_t seat) override {
    phase = "begin";
    SkatOOPCalcBestCard::BeginGame(seat);
  }
  void MiddleGame(int16_t seat) override {
    phase = "middle";
    SkatOOPCalcBestCard::MiddleGame(seat);
  }
  void EndGame(int16_t seat) override {
    phase = "end";
    SkatOOPCalcBestCard::EndGame(seat);
  }
  std::string phase;
};
using PhaseTable = TableT<PhaseRecorder>;

TEST_F(PhaseTable, PhaseFollowsTheTrickNumber) {
  // The rows hold both edges of each phase: tricks 1 to 3, 4 to 7 and 8 to 10.
  const struct {
    int16_t trick;
    const char* phase;
  } rows[] = {{1, "begin"}, {3, "begin"}, {4, "middle"}, {7, "middle"}, {8, "end"}, {10, "end"}};
  for (const auto& r : rows) {
    Start(kOopGrand, 4, 0, "KaA Ka10", "KrB Kr7", "PiA He7");
    // The trick number is set by hand while the seat still holds both cards, so the phase must
    // come from the number and not from the hand size.
    o->stichNr = r.trick;
    o->InitForDoPlayCard(0);
    unsigned char claim = 0;
    o->DoPlayCard(0, claim);
    EXPECT_EQ(o->phase, r.phase) << r.trick;
  }
}

TEST_F(Table, WithoutAChoiceTheDriverPlaysALegalCard) {
  // Seat 1 must follow Pik and holds one Pik card among others.
  Start(kOopFarbe, kFarbeHerz, 0, "PiA KaA", "Ka7 KrA Pi7 He9", "Kr8 Kr9");
  Play(0, "PiA");
  o->InitForDoPlayCard(1);
  // 9 lies outside the allowed 0 and 1, so the check below passes only if the driver has written
  // the claim.
  unsigned char claim = 9;
  o->DoPlayCard(1, claim);
  EXPECT_EQ(o->aktStich[1], C("Pi7"));
  EXPECT_LE(claim, 1);
  DopReasonLog* log = o->logHandle[1];
  // The log pointer and the count are asserted because the next check reads entry 0.
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->count, 1);
  EXPECT_EQ(log->entries[0][1], kGrundKeineWahl);
  EXPECT_EQ(FormatCards(o->place[1].hand, 12), "Ka7 KrA He9");
}

TEST_F(Table, DeclarerDecidesWithTheSkatAsPlayedAndKeepsHisView) {
  Start(kOopGrand, 4, 0, "Ka7 Ka8", "Ka9 He7", "He8 He9", "KaA", "Ka10");
  o->InitForDoPlayCard(0);
  unsigned char claim = 0;
  o->DoPlayCard(0, claim);
  int16_t played = o->aktStich[0];
  // The masks below are checked for Ka7, so another card must stop the test here.
  ASSERT_EQ(played, C("Ka7"));
  // The ordinary view shows only the played card; the declarer's view has
  // the skat cards too.
  EXPECT_EQ(o->playedMask[C("Ka7") & 7], 1);
  // Karo is suit 0, so its mark is bit 0, value 1. KaA is card 8 and belongs to entry 0, which
  // stays empty in the ordinary view.
  EXPECT_EQ(o->playedMask[C("KaA") & 7], 0);
  EXPECT_EQ(o->espPlayedMask[C("KaA") & 7], 1);
  EXPECT_EQ(o->espPlayedMask[C("Ka7") & 7], 1);
  // A defender's card reaches the declarer's view as well.
  Play(1, "Ka9");
  EXPECT_EQ(o->espPlayedMask[C("Ka9") & 7], 1);
}

TEST_F(Table, AGameWordOfNoClassChoosesNothingAndBeeps) {
  Start(0x800, 4, 0, "Ka7 Ka8", "Ka9 He7", "He8 He9");
  o->InitForDoPlayCard(0);
  unsigned char claim = 0;
  o->DoPlayCard(0, claim);
  // 0 in aktStich means that the seat has laid no card.
  EXPECT_EQ(o->aktStich[0], 0);
  EXPECT_EQ(sink.beeps, 1);
  EXPECT_EQ(FormatCards(o->place[0].hand, 12), "Ka7 Ka8");
}

TEST_F(Table, EndStichCountsTheTrickForTheWinner) {
  Start(kOopFarbe, kFarbeKreuz, 0, "KaA Ka7", "Ka10 Ka8", "Kr7 Ka9", "Pi7", "Pi8", 1);
  Play(1, "Ka10");
  Play(2, "Kr7");
  Play(0, "KaA");
  o->EndStich(nullptr);
  EXPECT_EQ(o->ausspieler, 2);
  EXPECT_EQ(o->stichNr, 2);
  EXPECT_EQ(o->stichAnzahl[2], 1);
  // 10 for Ka10, 0 for Kr7 and 11 for KaA; the trump Kr7 takes them for seat 2.
  EXPECT_EQ(o->augenAnzahl[2], 21);
  EXPECT_EQ(o->stiche[0].gewinner, 2);
}

// ---------------------------------------------------------------------------
// Whole games: every seat moves through the driver; an independent referee
// in deck terms checks every card and every trick winner.

struct Referee {
  uint32_t word;
  int trumpSuit;  // 0..3 in suit games, else -1
  // The mask drops the option bits, so Null Ouvert counts as Null too.
  bool IsNull() const { return (word & kOopWordMask) == kOopNull; }
  bool Trump(int c) const {
    if (IsNull()) return false;
    // With trumpSuit -1 (Grand, Ramsch) the Buben are the only trumps.
    return (c & 7) == kRangBube || (trumpSuit >= 0 && DopCardFarbe(c) == trumpSuit);
  }
  // 0 = plain suits 0..3, 4 = trump.
  int Group(int c) const { return Trump(c) ? 4 : DopCardFarbe(c); }
  // Ranks can be compared within one group only; Winner checks the group first.
  int Rank(int c) const {
    if (IsNull()) {
      // Null runs 7 8 9 10 B D K A. The 10 has index 7 and gets 4, between the 9 (3) and the Bube
      // (index 4, value 5).
      static const int kNull[8] = {8, 1, 2, 3, 5, 6, 7, 4};  // by code & 7
      return kNull[c & 7];
    }
    // 100 and more lifts the Buben over the trump Ass (8); the suit number orders them from Karo
    // 100 to Kreuz 103.
    if ((c & 7) == kRangBube) return 100 + DopCardFarbe(c);
    // The 10 (index 7) ranks 6, above the King's 5 and below the Ass. The 0 at index 4 is the
    // Bube, which has already returned above.
    static const int kPlain[8] = {8, 1, 2, 3, 0, 4, 5, 6};
    return kPlain[c & 7];
  }
  int Winner(const int* bySeat, int leader) const {
    int best = leader;
    for (int k = 1; k < 3; ++k) {
      int s = (leader + k) % 3;
      int c = bySeat[s], b = bySeat[best];
      // A card of another group wins only as trump. In a Kreuz game PiA, Pi10, Kr7: 6 does not
      // beat 8, then the trump takes the trick.
      bool beats = Group(c) == Group(b) ? Rank(c) > Rank(b) : Group(c) == 4;
      if (beats) best = s;
    }
    return best;
  }
};

void Shuffle(int* deck) {
  for (int i = 0; i < 32; ++i) deck[i] = i + 1;
  for (int i = 31; i > 0; --i) {
    // A negative random number would give a negative remainder and an index before the deck.
    int j = std::abs(Random()) % (i + 1);
    std::swap(deck[i], deck[j]);
  }
}

std::string Hand(const int* cards) {
  std::string t;
  for (int i = 0; i < 10; ++i) t += CardName(cards[i]) + " ";
  return t;
}

TEST_F(Table, WholeFixedDealGamesStayLegalAndCountEveryAuge) {
  const struct {
    uint32_t word;
    int32_t suit;
  } games[] = {{kOopFarbe, kFarbeKaro},  {kOopFarbe | kOopHand, kFarbeKreuz},
               {kOopGrand, 4},           {kOopNull, 4},
               {kOopNull | kOopNullOuvert, 4}, {kOopRamsch, 4}};
  SetRandomSeed(4711);
  for (const auto& g : games) {
    Referee ref{g.word, (g.word & kOopWordMask) == kOopFarbe ? g.suit : -1};
    for (int deal = 0; deal < 60; ++deal) {
      int deck[32];
      Shuffle(deck);
      int16_t declarer = static_cast<int16_t>(deal % 3);
      // The declarer changes with every deal and the leader with every third, so nine deals cover
      // all pairs: deal 5 has declarer 2 and leader 1.
      int16_t leader = static_cast<int16_t>((deal / 3) % 3);
      o->InitForNewGame(0);
      // Strengths run from 6 to 29 and start again at 6 with deal 24.
      for (int s = 0; s < 3; ++s) o->place[s].staerke = static_cast<int16_t>(6 + deal % 24);
      Start(g.word, g.suit, declarer, Hand(deck), Hand(deck + 10), Hand(deck + 20),
            CardName(deck[30]).c_str(), CardName(deck[31]).c_str(), leader);
      int augen = 0;
      std::vector<int> seen(33, 0);
      for (int trick = 1; trick <= 10; ++trick) {
        ASSERT_EQ(o->stichNr, trick);
        int16_t lead = o->ausspieler;
        // The table is emptied first, so a card above 0 after the move was laid in this trick.
        for (int s = 0; s < 3; ++s) o->aktStich[s] = 0;
        int bySeat[3] = {};
        for (int k = 0; k < 3; ++k) {
          int16_t s = static_cast<int16_t>((lead + k) % 3);
          // What the seat holds before its move, for the referee.
          std::vector<int> held;
          for (int i = 0; i < 12; ++i)
            if (o->place[s].hand[i]) held.push_back(o->place[s].hand[i]);
          o->InitForDoPlayCard(s);
          unsigned char claim = 0;
          o->DoPlayCard(s, claim);
          int c = o->aktStich[s];
          ASSERT_GT(c, 0) << "no card, deal " << deal;
          ASSERT_EQ(seen[c], 0) << CardName(c) << " twice";
          seen[c] = 1;
          bool holds = false, couldFollow = false;
          for (int h : held) {
            holds = holds || h == c;
            // bySeat[lead] is still 0 while the leader himself moves, hence k > 0.
            if (k > 0 && ref.Group(h) == ref.Group(bySeat[lead])) couldFollow = true;
          }
          ASSERT_TRUE(holds) << CardName(c);
          if (k > 0 && couldFollow) {
            ASSERT_EQ(ref.Group(c), ref.Group(bySeat[lead]))
                << "seat " << s << " played " << CardName(c) << " to " << CardName(bySeat[lead]);
          }
          bySeat[s] = c;
        }
        int expected = ref.Winner(bySeat, lead);
        for (int s = 0; s < 3; ++s) augen += DoppelCalcSpielart::GetAugen(static_cast<int16_t>(bySeat[s]));
        o->EndStich(nullptr);
        ASSERT_EQ(o->ausspieler, expected) << "trick " << trick << " deal " << deal;
      }
      int skat = DoppelCalcSpielart::GetAugen(static_cast<int16_t>(deck[30])) +
                 DoppelCalcSpielart::GetAugen(static_cast<int16_t>(deck[31]));
      EXPECT_EQ(augen + skat, 120);
      // The players' counts hold the tricks only; the skat's Augen are not in them.
      EXPECT_EQ(o->augenAnzahl[0] + o->augenAnzahl[1] + o->augenAnzahl[2], augen);
      EXPECT_EQ(o->stichAnzahl[0] + o->stichAnzahl[1] + o->stichAnzahl[2], 10);
    }
  }
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(sink.beeps, 0);
}

}  // namespace
}  // namespace skatoop_test
