// Work area basics of the rule-based player.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "skat/rules/RulesInternal.h"
#include "tests/skatrules/RulesTestKit.h"

using namespace rulestest;
using handtext::ParseCards;

namespace {

// Tests the parts beneath the player one at a time: card codes, slot sorting, hand helpers, counts
// and void marks. Conversions, sorting and hand helpers are compared with plain reference code in
// the test, mostly on random bytes from fixed seeds; the rest use small positions with results
// worked out by hand. Those positions come from Table, whose seat record is copied to espPlace or
// mitPlace where the routine expects it. Inputs such as mover or argCard are set in the work area
// before the call, and results are read back from it.
int G(const char* card) { return RuleGrandCode(ParseCards(card)[0]); }

TEST(SkatRulesCodes, GrandAndNullCodesRoundTrip) {
  // Zero is included because an empty slot has to survive both conversions.
  for (int c = 0; c <= 32; ++c) EXPECT_EQ(RuleNullCode(RuleGrandCode((uint8_t)c)), c);
  // Deck code 29 is the fifth card of suit 3, and a fifth card moves up by three to the end of its
  // suit.
  EXPECT_EQ(RuleGrandCode(29), 32);  // Kreuz Bube is the highest trump code
  EXPECT_EQ(RuleGrandCode(8), 7);    // Karo Ass
  // trump order inside a suit: 7 8 9 D K 10 A B
  const char* order[] = {"He7", "He8", "He9", "HeD", "HeK", "He10", "HeA", "HeB"};
  for (int i = 1; i < 8; ++i) EXPECT_LT(G(order[i - 1]), G(order[i])) << order[i];
  EXPECT_EQ(RuleAugenTrump(G("HeB")), 2);
  EXPECT_EQ(RuleAugenTrump(G("He10")), 10);
  EXPECT_EQ(RuleAugenTrump(G("He9")), 0);
}

// The hand helpers answer as a walk over the slots that stops at the first
// empty one: hands of every length, empty slots inside the hand, Buben, and
// bytes beyond the card codes; every suit from -1 to 32 and every card byte;
// following the led card in suit, trump and Null play.
TEST(SkatRulesBasics, HandHelpersAgreeWithAWalkOverTheSlots) {
  using namespace skatrules;
  std::mt19937 gen(7);
  for (int round = 0; round < 4000; ++round) {
    PlayerPlace h{};
    for (int i = 0; i < 12; ++i) {
      int r = static_cast<int>(gen() % 100);
      // About 8 in 100 slots are empty, 87 hold real cards and 5 hold any byte, so holes and odd
      // values turn up in most hands. Duplicates are allowed.
      h.slots[i] = static_cast<uint8_t>(r < 8 ? 0 : r < 95 ? 1 + gen() % 32 : gen() % 256);
    }
    if (round % 3 == 0) h.slots[2 + gen() % 10] = 0;
    const uint8_t* c = h.cards();
    // The reference length: cards behind the first hole do not count, though they are still in the
    // slots.
    int n = 0;
    while (n < 10 && c[n] != 0) ++n;
    ASSERT_EQ(HandCount(&h), n);
    int walkMask = 0, walkBuben = 0;
    for (int i = 0; i < n; ++i)
      if (IsBube(c[i])) { ++walkBuben; walkMask |= 1 << Suit(c[i]); }
    // Starts at a value the walk cannot produce, so a helper that fails to write the mask is
    // caught.
    int mask = -1;
    ASSERT_EQ(BubenIn(&h, &mask), walkBuben);
    ASSERT_EQ(mask, walkMask);
    // Goes past the real suits 0 to 3 at both ends, where the helpers must still agree with the
    // walk.
    for (int s = -1; s <= 32; ++s) {
      int nonBube = 0, top = -1, low = -1, first = -1, inSuit = 0;
      for (int i = 0; i < n; ++i) {
        if (Suit(c[i]) != s) continue;
        // The lowest index and the block include Buben, while the top index and NonBube leave them
        // out. In a suit holding only its Bube, low is found but top stays -1.
        if (low < 0) low = i;
        if (first < 0) first = i;
        ++inSuit;
        if (!IsBube(c[i])) { ++nonBube; top = i; }
      }
      ASSERT_EQ(NonBube(&h, s), nonBube) << "suit " << s;
      ASSERT_EQ(TopIdx(&h, s), top) << "suit " << s;
      ASSERT_EQ(LowIdx(&h, s), low) << "suit " << s;
      // -1 is a valid answer for no card, so -2 shows an output that was never written.
      int f = -2, k = -2;
      SuitBlock(&h, s, &f, &k);
      ASSERT_EQ(f, first);
      ASSERT_EQ(k, inSuit);
      for (int kth = -1; kth <= 10; ++kth) {
        // Counts down over the plain cards of the suit: with such cards at 2 and 5, kth 1 gives 5.
        // A negative kth finds nothing.
        int want = -1, left = kth;
        for (int i = 0; i < n && kth >= 0; ++i)
          if (Suit(c[i]) == s && !IsBube(c[i])) {
            if (left == 0) { want = i; break; }
            --left;
          }
        ASSERT_EQ(NthLowIdx(&h, s, kth), want) << "suit " << s << " k " << kth;
      }
    }
    // Following the led card: the card itself may lie after an empty slot.
    PlaySkatType ps{};
    ps.mover = 1;
    // The mover is seat 1, so lead 1 means he leads himself and lead 3 is no seat at all; both
    // leave him free. The modulo keeps the writes inside the three trick entries.
    for (int lead = 0; lead < 4; ++lead) {
      ps.leader = static_cast<uint8_t>(lead);
      ps.trickCards[lead % 3] = static_cast<uint8_t>(gen() % 4 == 0 ? gen() % 256 : 1 + gen() % 32);
      ps.trickCardsNull[lead % 3] = static_cast<uint8_t>(gen() % 5 == 0 ? 0 : 1 + gen() % 32);
      for (bool nullGame : {false, true})
        for (int T : {0, 1, 2, 3, 5, 200}) {
          for (int idx = -1; idx <= 10; ++idx) {
            bool want;
            if (idx < 0 || idx > 9 || c[idx] == 0) {
              want = false;
            } else if (ps.leader == ps.mover || ps.leader > 2) {
              want = true;
            } else {
              int led = nullGame ? ps.trickCardsNull[ps.leader] : ps.trickCards[ps.leader];
              auto follows = [&](int x) {
                if (nullGame) return Suit(x) == Suit(led);
                if (IsTrump(led, T)) return IsTrump(x, T);
                return Suit(x) == Suit(led) && !IsBube(x);
              };
              // An empty led card restricts nothing. Otherwise a card that does not follow is
              // allowed only if no card before the first hole could.
              want = led == 0 || follows(c[idx]);
              if (!want) {
                want = true;
                for (int i = 0; i < n; ++i)
                  if (follows(c[i])) want = false;
              }
            }
            ASSERT_EQ(IsLegal(&ps, &h, idx, nullGame, T), want)
                << "lead " << lead << " null " << nullGame << " T " << T << " idx " << idx;
          }
        }
    }
    // Includes values no byte can hold. Zero must give -1 even with empty slots present, and a
    // duplicate gives its first place.
    for (int card = -1; card <= 256; ++card) {
      int want = -1;
      for (int i = 0; i < n; ++i)
        if (c[i] == card) { want = i; break; }
      ASSERT_EQ(IndexOf(&h, card), want) << "card " << card;
    }
  }
}

// Every byte converts as the place-by-place rule says (sums modulo 256).
TEST(SkatRulesCodes, EveryByteConverts) {
  for (int c = 1; c < 256; ++c) {
    // Places 1 to 3, the 7, 8 and 9, are the same in both codes. Sums wrap: 253 has place 5, and
    // 253 + 3 becomes 0.
    int g = c, n = c;
    switch (c & 7) {
      case 4: g = c + 2; n = c + 2; break;
      case 5: g = c + 3; n = c + 2; break;
      case 6: g = c - 2; n = c - 2; break;
      case 7: g = c - 2; n = c + 1; break;
      case 0: g = c - 1; n = c - 3; break;
    }
    EXPECT_EQ(RuleGrandCode(static_cast<uint8_t>(c)), static_cast<uint8_t>(g)) << c;
    EXPECT_EQ(RuleNullCode(static_cast<uint8_t>(c)), static_cast<uint8_t>(n)) << c;
  }
  // Zero has the same low bits as place 8, so the rule above would turn it into another byte; an
  // empty slot must be exempt.
  EXPECT_EQ(RuleGrandCode(0), 0);
  EXPECT_EQ(RuleNullCode(0), 0);
}

// Sorting the declarer's slots: the ten cards alone while the skat slots are
// empty, all twelve otherwise; repeated and empty bytes sort like any other.
TEST(SkatRulesBasics, SortingTheSlotsMatchesAPlainSort) {
  std::mt19937 gen(11);
  for (int round = 0; round < 20000; ++round) {
    PlaySkatType ps{};
    uint8_t* slots = ps.espPlace.slots;
    // Odd rounds stay within 0 to 32, which makes repeats frequent; even rounds use any byte.
    int range = round % 2 ? 33 : 256;
    for (int i = 0; i < 12; ++i) slots[i] = static_cast<uint8_t>(gen() % range);
    if (round % 3 == 0) slots[0] = 0;
    uint8_t want[12];
    std::memcpy(want, slots, 12);
    // Slot 0 alone decides: if it is empty, slot 1 keeps its value even when it is not.
    if (want[0] != 0)
      std::sort(want, want + 12);
    else
      std::sort(want + 2, want + 12);
    CAssTEIL0(&ps);
    ASSERT_EQ(0, std::memcmp(slots, want, 12)) << "round " << round;
  }
}

TEST(SkatRulesBasics, EvaluationChainPicksLongestSuitTiesToHigher) {
  Table t;
  t.Setup(kSuit, 0, 0, "KrB PiB Ka7 Ka8 Ka9 He7 He8 He9 Pi7 PiA", "", "", 1);
  PlaySkatType& ps = t.ps;
  // Setup wrote trump suit 0 into the record, so the expected 1 can only come from CAssTEIL4.
  ps.espPlace = ps.seatPlace[0];
  CAssTEIL1(&ps);
  CAssTEIL2(&ps);
  CAssTEIL4(&ps);
  EXPECT_EQ(ps.espPlace.trumpSuit, 1);  // Karo and Herz three each: Herz
  EXPECT_EQ(ps.espPlace.trumpCount, 5);
  // One bit per Bube by suit: Pik is bit 2 and Kreuz bit 3. The five trumps are these two and
  // three Herz.
  EXPECT_EQ(ps.espPlace.bubeMask, 0x0C);
  EXPECT_EQ(ps.espPlace.assCount, 1);

  t.Setup(kSuit, 0, 0, "KrB PiB HeB KaB", "", "", 1);
  ps.espPlace = ps.seatPlace[0];
  CAssTEIL1(&ps);
  CAssTEIL2(&ps);
  CAssTEIL4(&ps);
  // All four suits have length zero, the extreme case of the tie rule.
  EXPECT_EQ(ps.espPlace.trumpSuit, 3);  // only Buben: Kreuz
  EXPECT_EQ(ps.espPlace.trumpCount, 4);
}

TEST(SkatRulesBasics, CountPlayCardWithAndWithoutBube) {
  Table t;
  t.Setup(kSuit, 2, 0, "", "", "", 0);
  t.Gone("PiB Pi7 Pi10");
  // PiB counts under its printed suit here, giving three; the variant without Buben leaves Pi7 and
  // Pi10.
  EXPECT_EQ(CountPlayCard(&t.ps, true, 2), 3);
  EXPECT_EQ(CountPlayCardOhneB(&t.ps, true, 2), 2);
  EXPECT_EQ(CountPlayCard(&t.ps, false, 1), 0);
  EXPECT_EQ(t.ps.bubenSeen, 1);
  EXPECT_EQ(t.ps.bubenPlayed, 1);
}

TEST(SkatRulesBasics, AusspielenInNullKeepsBothCodes) {
  Table t;
  t.Setup(kNull, 0, 1, "Ka7 KaA He8", "", "", 0);
  t.ps.mover = 0;
  t.ps.mitPlace = t.ps.seatPlace[0];
  int deckAss = ParseCards("KaA")[0];
  // The hand is in deck order, 1, 8 and 10, so index 1 is KaA. Its trick code in trump code is 7.
  AusspielenCard(&t.ps, &t.ps.mitPlace, 1);
  EXPECT_EQ(t.ps.trickCardsNull[0], deckAss);
  EXPECT_EQ(t.ps.trickCards[0], RuleGrandCode((uint8_t)deckAss));
  EXPECT_EQ(t.ps.mitPlace.cards()[1], ParseCards("He8")[0]);  // closed up
  EXPECT_EQ(t.ps.mitPlace.cards()[2], 0);
  t.ps.argCount = 2;
  t.ps.argSeat = 1;
  // The other two seats have laid nothing, so 11 is KaA alone. Its deck code 8 read as trump code
  // would be a Bube.
  EXPECT_EQ(CAssSUMAUS(&t.ps), 11);  // Null tricks count their Augen correctly
}

TEST(SkatRulesBasics, SummeKartenLeavesTheAreaUnchanged) {
  Table t;
  t.Setup(kSuit, 3, 0, "", "", "", 1);
  t.ps.trickCards[1] = (uint8_t)G("HeA");
  t.ps.trickCards[2] = (uint8_t)G("He10");
  t.ps.trickCards[0] = (uint8_t)G("HeK");
  t.ps.mover = 0;
  t.ps.augen[0] = 30;
  PlaySkatType before = t.ps;
  // HeA and He10 make 21. The mover's own HeK would add 4 and is left out.
  EXPECT_EQ(SummeKarten(&t.ps), 21);
  EXPECT_EQ(0, std::memcmp(&before, &t.ps, sizeof before));
}

TEST(SkatRulesBasics, NextKleinsteFarbe) {
  uint8_t a[4] = {3, 1, 1, 5};
  // Two entries share the minimum 1 and the later one wins. It is then raised by ten, so a further
  // call finds a different suit.
  EXPECT_EQ(NextKleinsteFarbe(a), 2);
  EXPECT_EQ(a[2], 11);
  uint8_t b[4] = {8, 9, 9, 9};
  EXPECT_EQ(NextKleinsteFarbe(b), 0);
  // An entry of 8 is still returned as the smallest but is not raised.
  EXPECT_EQ(b[0], 8);
}

TEST(SkatRulesBasics, RueckeTwiceLeavesTheLaterPushedFirst) {
  Table t;
  t.Setup(kSuit, 3, 0, "Ka7 Ka8 He9 HeK Pi7 PiA Kr7 Kr8 Kr9 KrA", "", "", 1);
  PlaySkatType& ps = t.ps;
  ps.espPlace = ps.seatPlace[0];
  ps.espPlace.slots[0] = (uint8_t)G("KaA");
  ps.espPlace.slots[1] = (uint8_t)G("Pi10");
  CAssTEIL0(&ps);
  CAssTEIL1(&ps);
  int first = ps.espPlace.slots[3], second = ps.espPlace.slots[6];
  // argCard counts slots from one, so 4 means slots[3]. Moving that card to the front shifts only
  // the slots before it, so slots[6] still holds the second card.
  ps.argCard = 4;
  CAssRUECKE(&ps);
  ps.argCard = 7;
  CAssRUECKE(&ps);
  EXPECT_EQ(ps.espPlace.slots[0], second);
  EXPECT_EQ(ps.espPlace.slots[1], first);
  for (int i = 3; i < 12; ++i) EXPECT_LT(ps.espPlace.slots[i - 1], ps.espPlace.slots[i]);
}

TEST(SkatRulesBasics, VoidTracking) {
  struct Case {
    Game game;
    int trump;
    const char* led;
    const char* answer;
    // Bit s marks suit s as void. A missed trump sets bit T instead: 0x08 for Kreuz and 0x20 for
    // the 5 used in Grand.
    uint8_t expectedMask;
  } cases[] = {
      {kSuit, 3, "He7", "He8", 0x00},  // followed
      {kSuit, 3, "He7", "Kr7", 0x02},  // trumped: void in Herz
      {kSuit, 3, "He7", "PiB", 0x02},  // a Bube is a trump
      {kSuit, 3, "KrB", "Kr7", 0x00},  // trump followed
      {kSuit, 3, "Kr7", "He7", 0x08},  // void in trumps
      {kGrand, 5, "KrB", "Kr7", 0x20},  // Grand: the trump bit
      {kNull, 0, "He7", "Pi7", 0x02},
      {kNull, 0, "HeB", "He7", 0x00},
  };
  for (const Case& c : cases) {
    Table t;
    // All hands are empty, so the marks can only come from the cards on the table. Seat 1 leads
    // and seat 2's answer is judged.
    t.Setup(c.game, c.trump, 0, "", "", "", 1);
    t.Lay(1, c.led);
    t.Lay(2, c.answer);
    EXPECT_EQ(t.ps.voidMask[2], c.expectedMask) << c.led << " " << c.answer;
  }
}

}  // namespace
