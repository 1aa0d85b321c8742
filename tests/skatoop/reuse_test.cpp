// Results the object player keeps and takes again instead of making them
// anew: after every change of what they are made from they equal the
// results a fresh computation gives.
//  - the highest cards of the position estimate, made when first asked for
//    after a card was placed;
//  - the plain suits' strengths while one hand is rated for all candidate
//    games of the game choice.
// Also the counts taken a word at a time (held cards, played cards of a suit,
// not played higher cards) against the same counts card by card.
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "tests/skatoop/SkatOopTable.h"

namespace skatoop_test {
namespace {

// ---------------------------------------------------------------------------
// Highest cards of the position estimate

struct HighCards {
  int16_t v[5];
  bool operator==(const HighCards& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};

// The highest cards a new object makes for the seat from the estimate's
// places, the game and the given played cards.
HighCards FreshHighCards(const SkatOOPCalcBestCard* o, int16_t seat, const int16_t played[8]) {
  SkatOOPCalcBestCard* f = new SkatOOPCalcBestCard();
  f->InitToolbox(static_cast<SkatDisplayPref*>(nullptr));
  f->InitForNewGame(0);
  f->trumpfInfo = o->trumpfInfo;
  std::memcpy(f->schaetzung, o->schaetzung, sizeof f->schaetzung);
  std::memcpy(f->playedMask, played, sizeof f->playedMask);
  f->SortAuswHighCards(seat);
  HighCards h;
  std::memcpy(h.v, f->schaetzung[seat].highCard, sizeof h.v);
  f->Free();
  return h;
}

HighCards Asked(SkatOOPCalcBestCard* o, int16_t seat) {
  HighCards h;
  std::memcpy(h.v, o->HighCardsOf(seat), sizeof h.v);
  return h;
}

TEST_F(Table, HighCardsAskedLaterAreThoseOfThePlacement) {
  for (uint32_t word : {uint32_t(kOopFarbe), uint32_t(kOopGrand)}) {
    SCOPED_TRACE(word);
    o->InitForNewGame(0);
    Start(word, kFarbeHerz, 0, "KrB HeA He10 HeK PiA Pi10 Ka7 Ka8 Kr7 Kr8",
          "PiB He7 He8 PiK PiD Pi9 KaA Ka10 KrA Kr10", "KaB He9 HeD Pi8 Pi7 KaK KaD Ka9 KrK KrD",
          "HeB", "Kr9");
    // Three tricks; the estimate is asked for after every second card only,
    // so that two placements may come between two questions.
    const struct {
      int16_t seat;
      const char* card;
    } cards[] = {{0, "HeA"}, {1, "He7"}, {2, "He9"}, {0, "PiA"}, {1, "Pi9"}, {2, "Pi7"},
                 {0, "Pi10"}, {1, "PiD"}, {2, "Pi8"}};
    int16_t placedWith[8];
    for (size_t i = 0; i < sizeof cards / sizeof cards[0]; ++i) {
      std::memcpy(placedWith, o->playedMask, sizeof placedWith);
      Play(cards[i].seat, cards[i].card);
      if (i % 3 == 2) {
        o->EndStich(nullptr);
        for (int s = 0; s < 4; ++s) o->aktStich[s] = 0;
      }
      if (i % 2 == 0) continue;
      for (int16_t s = 0; s < 3; ++s) {
        EXPECT_TRUE(Asked(o, s) == FreshHighCards(o, s, placedWith)) << cards[i].card << " seat " << s;
      }
      // The declarer's view of the played cards in place while asking again
      // (as during his decisions): the answer stays that of the placement.
      int16_t now[8];
      std::memcpy(now, o->playedMask, sizeof now);
      std::memcpy(o->playedMask, o->espPlayedMask, sizeof now);
      for (int16_t s = 0; s < 3; ++s)
        EXPECT_TRUE(Asked(o, s) == FreshHighCards(o, s, placedWith)) << cards[i].card << " seat " << s;
      std::memcpy(o->playedMask, now, sizeof now);
    }
    // Made directly, the highest cards stand until the next placement.
    o->schaetzung[1].highCard[2] = 0;
    o->SortAuswHighCards(1);
    HighCards direct;
    std::memcpy(direct.v, o->schaetzung[1].highCard, sizeof direct.v);
    EXPECT_TRUE(direct == FreshHighCards(o, 1, o->playedMask));
    EXPECT_TRUE(Asked(o, 1) == direct);
    // A new deal starts from the plain highest cards, whatever was placed.
    Play(0, "Kr7");
    o->InitForNewGame(0);
    EXPECT_EQ(o->HighCardsOf(2)[0], 8);
    EXPECT_EQ(o->HighCardsOf(2)[4], 0);
  }
}

// ---------------------------------------------------------------------------
// Plain suits' strengths during the game choice

// Every plain suit's strength made during a rating is compared with the
// strength made anew without anything kept.
class StrengthChecker : public SkatOOPCalcBestCard {
 public:
  void CalcFarbStaerke(DopKarten* cards, int16_t count, int16_t* playedMasks, DopFarbStaerke* out,
                       DoppelPlayerPlace* p, DopTrumpfInfo info, int16_t suit) override {
    BidSuitStrength* slot = BidStrengthSlot(cards, count, playedMasks, p, info, suit);
    bool kept = slot && slot->valid && slot->count == count && slot->code == p->staerke &&
                std::memcmp(slot->cards, cards, static_cast<size_t>(count)) == 0;
    SkatOOPCalcBestCard::CalcFarbStaerke(cards, count, playedMasks, out, p, info, suit);
    if (aktPerson != -1) return;  // only the game choice keeps strengths
    DopKarten copy[16] = {};
    std::memcpy(copy, cards, static_cast<size_t>(count > 16 ? 16 : (count < 0 ? 0 : count)));
    DopFarbStaerke fresh;
    DopToolkitObj::CalcFarbStaerke(copy, count, playedMasks, &fresh, p, info, suit);
    ++made;
    if (kept) ++reused;
    if (std::memcmp(&fresh, out, sizeof fresh) != 0) ++differs;
  }
  int made = 0, reused = 0, differs = 0;
};

TEST(BidStrengths, KeptStrengthsEqualFreshOnesForEveryCandidateAndStrength) {
  ScopedRecordingSink sink;
  StrengthChecker* o = new StrengthChecker();
  o->InitToolbox(static_cast<SkatDisplayPref*>(nullptr));
  std::mt19937 rng(12345);
  std::vector<uint8_t> deck(32);
  for (int i = 0; i < 32; ++i) deck[i] = static_cast<uint8_t>(i + 1);
  // Strengths from the weakest (the retry with lower strengths runs) to
  // the strongest; with and without the skat, forced and not.
  const int16_t strengths[] = {1, 5, 7, 16, 20, 25, 30};
  for (int deal = 0; deal < 300; ++deal) {
    std::shuffle(deck.begin(), deck.end(), rng);
    int16_t seat = static_cast<int16_t>(deal % 3);
    int16_t strength = strengths[deal % 7];
    bool withSkat = (deal / 3) % 2 == 0;
    bool forced = withSkat && deal % 4 == 1;
    o->InitForNewGame(0);
    DoppelPlayerPlace& p = o->place[seat];
    std::memset(p.hand, 0, sizeof p.hand);
    for (int i = 0; i < (withSkat ? 12 : 10); ++i) p.hand[i] = deck[i];
    p.staerke = strength;
    o->CalcAllCardArts(p);
    o->ausspieler = static_cast<int16_t>(deal % 3);
    unsigned char limit = 0;
    o->CheckSolis(seat, &p, 0, forced ? 1 : 0, deal % 5 == 0 ? 1 : 0, &limit, forced ? 30 : 17, 1);
    EXPECT_EQ(o->bidStrengths_.place, nullptr) << "kept strengths outlive the rating";
  }
  EXPECT_EQ(o->differs, 0) << "of " << o->made;
  // The reuse happened, often: most plain suits are rated in all five games.
  EXPECT_GT(o->reused, o->made / 2);
  o->Free();
}

// ---------------------------------------------------------------------------
// Counts taken a word at a time

TEST_F(Table, HeldAndPlayedCountsEqualCardByCardCounts) {
  std::mt19937 rng(777);
  std::vector<uint8_t> deck(32);
  for (int i = 0; i < 32; ++i) deck[i] = static_cast<uint8_t>(i + 1);
  const struct {
    uint32_t word;
    int32_t suit;
  } games[] = {{kOopFarbe, kFarbeKreuz}, {kOopFarbe, kFarbeKaro}, {kOopGrand, 4}, {kOopNull, 4}};
  for (int round = 0; round < 200; ++round) {
    Game(games[round % 4].word, games[round % 4].suit);
    std::shuffle(deck.begin(), deck.end(), rng);
    // Seat 0 with 0..12 cards on any places; empty places between them.
    DoppelPlayerPlace& p = o->place[0];
    std::memset(p.hand, 0, sizeof p.hand);
    int held = round % 13;
    for (int i = 0; i < held; ++i) p.hand[(i * 5 + round) % 12] = deck[i];
    // Any cards played (all bits of the masks, also those no card uses).
    for (int r = 0; r < 8; ++r) o->playedMask[r] = static_cast<int16_t>(rng() & 0xFFFF);
    for (int16_t card = -1; card <= 40; ++card) {
      bool there = false;
      for (DopKarten c : p.hand) there = there || c == card;
      EXPECT_EQ(o->Holds(0, card), there && card >= 1 && card <= 32) << card << " round " << round;
    }
    bool null = (games[round % 4].word & kOopWordMask) == kOopNull;
    for (int16_t suit = 0; suit < 4; ++suit) {
      int16_t n = 0;
      for (int16_t r = 0; r < 8; ++r) {
        if (!null && r == kRangBube) continue;
        n = static_cast<int16_t>(n + ((o->playedMask[r] >> (2 * suit)) & 1));
      }
      EXPECT_EQ(o->GetOnlyPlayedFarb(suit), n) << suit << " round " << round;
    }
    // Not played higher cards of the suit for a plain card: out, not held.
    if (!null && games[round % 4].suit == kFarbeKreuz) {
      for (int16_t card = 9; card <= 24; ++card) {  // Pik and Herz
        if ((card & 7) == kRangBube) continue;
        int16_t count = 0;
        for (int16_t c = static_cast<int16_t>(card + 1); c <= (card - 1) / 8 * 8 + 8; ++c) {
          bool played = ((o->playedMask[c & 7] >> (2 * ((c - 1) / 8))) & 3) != 0;
          if ((c & 7) == kRangBube || played) continue;
          bool own = false;
          for (DopKarten h : p.hand) own = own || h == c;
          if (!own) ++count;
        }
        EXPECT_EQ(o->GetNotPlayedHigherCount(0, card), count) << card << " round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace skatoop_test
