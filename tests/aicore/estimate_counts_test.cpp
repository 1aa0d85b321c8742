// The counts of the position estimate are kept from one decision to the next
// only while nothing they are made from has changed: after every change they
// are the counts a new object makes from the same table.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

int16_t C(const char* text) { return static_cast<int16_t>(CardCode(text)); }

struct Counts {
  int16_t exact[5], min[5], max[5];
  // The arrays of int16_t have no padding, so comparing their bytes is the same as comparing their
  // values.
  bool operator==(const Counts& o) const {
    return std::memcmp(exact, o.exact, sizeof exact) == 0 && std::memcmp(min, o.min, sizeof min) == 0 &&
           std::memcmp(max, o.max, sizeof max) == 0;
  }
};

// Returns the counts by value, so a result stays valid after the object counts again or is freed.
Counts Read(const DopMitPlay8Trumps* o, int seat) {
  Counts c;
  std::memcpy(c.exact, o->schaetzung[seat].exactCount, sizeof c.exact);
  std::memcpy(c.min, o->schaetzung[seat].minCount, sizeof c.min);
  std::memcpy(c.max, o->schaetzung[seat].maxCount, sizeof c.max);
  return c;
}

class EstimateCounts : public Table {
 protected:
  void SetUp() override {
    Table::SetUp();
    Deal({"KrA PiA", "He9 HeA HeK PiK Pi10 KrA KaB KrD Ka9 KaA", "Pi9", "Kr9"});
    o->place[0].staerke = 16;  // the deciding seat is strong
    // Seat 1 played Herz 9, Herz Ass, Pik 9, Kreuz 9 and Kreuz Dame from
    // places 0, 2, 4, 7 and 11.
    const char* played[] = {"He9", "HeA", "Pi9", "Kr9", "KrD"};
    // Places 1 and 10 stay open here because the steps "known place" and "lowest trump known" fill
    // them later.
    const int places[] = {0, 2, 4, 7, 11};
    for (int i = 0; i < 5; ++i) {
      o->schaetzung[1].karten[places[i]] = static_cast<DopKarten>(C(played[i]));
      Mark(played[i], true);
    }
    // Taken after Deal, so that "the hand back" can restore exactly what "one card left in the
    // hand" wipes.
    std::memcpy(dealt, o->place[1].hand, sizeof dealt);
  }
  void Mark(const char* card, bool played) {
    int16_t c = C(card);
    // Each suit has two bits in the mask of a rank, one per copy, and only the lower one is
    // handled here. For a Pik Ass that is 0x10; the second copy's 0x20 is neither set nor cleared,
    // so marking a card twice still records one copy.
    int16_t bit = static_cast<int16_t>(1 << (2 * DopCardFarbe(c)));
    if (played)
      o->playedMask[c & 7] = static_cast<int16_t>(o->playedMask[c & 7] | bit);
    else
      o->playedMask[c & 7] = static_cast<int16_t>(o->playedMask[c & 7] & ~bit);
  }
  DopKarten dealt[12] = {};
  // The counts a new object makes for the seat from the same table.
  Counts Fresh(int seat) {
    DopMitPlay8Trumps* f = new DopMitPlay8Trumps();
    f->InitToolbox();
    f->SetTypePtr(pref);
    f->InitForNewGame(0);
    f->trumpfInfo = o->trumpfInfo;
    f->aktPerson = o->aktPerson;
    f->stichNr = o->stichNr;
    f->ausspieler = o->ausspieler;
    // Seat 1's hand and the strength of seat 0 are both changed by steps, so the copy must take in
    // the other seats and not just the one counted. It follows InitForNewGame so that the new-game
    // setup cannot overwrite it.
    for (int s = 0; s < 4; ++s) {
      std::memcpy(f->place[s].hand, o->place[s].hand, sizeof f->place[s].hand);
      f->place[s].staerke = o->place[s].staerke;
    }
    // This brings along the finished counts of o as well as the known cards, so the comparison
    // relies on the call below writing the counts anew.
    std::memcpy(f->schaetzung, o->schaetzung, sizeof f->schaetzung);
    std::memcpy(f->fehlInfo, o->fehlInfo, sizeof f->fehlInfo);
    std::memcpy(f->playedMask, o->playedMask, sizeof f->playedMask);
    f->SortierungAuswertungCounts(static_cast<int16_t>(seat));
    Counts c = Read(f, seat);
    f->Free();
    return c;
  }
};

TEST_F(EstimateCounts, EveryChangeIsSeen) {
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Changes add up: each step starts from the table the previous one left, so the order matters.
  // The two solo steps change first only the word and then only the suit of trumpfInfo, so each
  // half has to be noticed by itself.
  const std::vector<Step> steps = {
      {"first", nullptr},
      {"nothing changed, counts overwritten meanwhile", nullptr},
      {"one card left in the hand",
       [&] {
         std::memset(o->place[1].hand, 0, sizeof o->place[1].hand);
         o->place[1].hand[0] = static_cast<DopKarten>(C("KaA"));
       }},
      {"the hand back", [&] { std::memcpy(o->place[1].hand, dealt, sizeof dealt); }},
      {"other word, same suit", [&] { o->trumpfInfo = {kFarbeKaro, dopReinesFarbsolo}; }},
      {"other suit, same word", [&] { o->trumpfInfo = {kFarbePik, dopReinesFarbsolo}; }},
      {"back to the normal game", [&] { o->trumpfInfo = {kFarbeKaro, dopNormal}; }},
      {"void estimate", [&] { o->fehlInfo[1].fehlWkt[kFarbeKreuz] = 100; }},
      {"known place", [&] { o->schaetzung[1].karten[1] = static_cast<DopKarten>(C("HeK")); }},
      {"Ass no longer out", [&] { Mark("HeA", false); }},
      {"Ass out again", [&] { Mark("HeA", true); }},
      {"lowest trump known", [&] { o->schaetzung[1].karten[10] = static_cast<DopKarten>(C("Ka9")); }},
      {"lowest trump out", [&] { Mark("Ka9", true); }},
      {"weak deciding seat", [&] { o->place[0].staerke = 7; }},
      {"strong again", [&] { o->place[0].staerke = 16; }},
  };
  Counts before = Read(o, 1);
  for (const Step& s : steps) {
    if (s.change) {
      s.change();
    } else {
      // With the inputs unchanged, the call must still put the right counts back over these nines,
      // whether it kept them or makes them again.
      for (int k = 0; k < 5; ++k)
        o->schaetzung[1].exactCount[k] = o->schaetzung[1].minCount[k] = o->schaetzung[1].maxCount[k] = 9;
    }
    o->SortierungAuswertungCounts(1);
    Counts now = Read(o, 1);
    EXPECT_TRUE(now == Fresh(1)) << s.what;
    // Each change here moves the counts, so a kept count would show.
    if (s.change) {
      // The comparison is with the step just before, not with all earlier ones, so "Ass out again"
      // may return to older counts and still pass.
      EXPECT_FALSE(now == before) << s.what;
    }
    before = now;
  }
}

}  // namespace
