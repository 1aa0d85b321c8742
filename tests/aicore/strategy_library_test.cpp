// The strategy-library interpreter on library blocks made here.

#include <cstring>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

int16_t C(const char* t) { return static_cast<int16_t>(CardCode(t)); }

struct Rec {
  // Make copies these to offsets 0, 12 and 24 of a record without checking lengths, so pattern and
  // kinds may have at most 12 bytes each.
  std::vector<uint8_t> pattern, kinds, program;
};

// The fixture keeps one block at a time. A second Make in the same test would overwrite the
// pointer, and TearDown would then release only the later block.
class LibTable : public Table {
 protected:
  void TearDown() override {
    // The globals may point into the block, so they are cleared before it is disposed of and
    // before the base class tears down.
    gLStratNormal = nullptr;
    gLStratHochzeit = nullptr;
    if (block) DisposeHandle(block);
    Table::TearDown();
  }
  // A block with `count` in its header and the records given.
  DopLangStrategie* Make(const std::vector<Rec>& recs, int16_t count = -1) {
    int32_t size = kLangHeaderSize + kLangRecordSize * static_cast<int32_t>(recs.size());
    block = NewHandle(size);
    std::memset(block, 0, size);
    // The default of -1 writes the true number of records; any other count lets the header
    // disagree with the block's real size.
    int16_t n = count >= 0 ? count : static_cast<int16_t>(recs.size());
    std::memcpy(block, &n, 2);
    for (size_t j = 0; j < recs.size(); ++j) {
      uint8_t* r = reinterpret_cast<uint8_t*>(block) + kLangHeaderSize + kLangRecordSize * j;
      std::memcpy(r, recs[j].pattern.data(), recs[j].pattern.size());
      std::memcpy(r + 12, recs[j].kinds.data(), recs[j].kinds.size());
      std::memcpy(r + 24, recs[j].program.data(), recs[j].program.size());
    }
    return reinterpret_cast<DopLangStrategie*>(block);
  }
  void Strong(int seat) { o->place[seat].staerke = 16; }
  int16_t Run(const std::vector<uint8_t>& program) {
    uint8_t p[24] = {0};
    // The copy is padded with zeros to 24 bytes, so a short program is followed by 0 bytes rather
    // than stray memory. A longer one would overrun the buffer.
    std::memcpy(p, program.data(), program.size());
    int16_t pos = 0, result = 0;
    o->InterpretOneOP(0, &pos, p, &result);
    return result;
  }
  void SeatPlayed(const char* card, int trick) {
    o->stiche[trick].karte[0] = C(card);
    // The trick number is only ever raised: a card in trick index 0 makes it at least 2, index 1
    // at least 3.
    if (o->stichNr < trick + 2) o->stichNr = static_cast<int16_t>(trick + 2);
  }
  char* block = nullptr;
};

TEST_F(LibTable, NoLibraryNoCard) {
  Deal({"KrD PiA Pi9", "", "", ""});
  for (int s = 0; s < 4; ++s) {
    // Every seat is made strong so that low strength can't be what prevents a card.
    Strong(s);
    EXPECT_EQ(o->GetLangFristCard(static_cast<int16_t>(s)), 0);
  }
  EXPECT_FALSE(o->PlayLangFristCard(0));
}

TEST_F(LibTable, LoadingFindsNoLibraryAndFreeingReleasesThem) {
  Deal({"KrD PiA Pi9", "", "", ""});
  Strong(0);
  o->LoadPlaylibRsrc();
  EXPECT_EQ(gLStratNormal, nullptr);
  EXPECT_EQ(gLStratHochzeit, nullptr);
  EXPECT_EQ(o->GetLangFristCard(0), 0);
  EXPECT_TRUE(sink.boxes.empty());
  // A library already loaded stays; freeing releases both blocks.
  DopLangStrategie* normal = Make({{{24}, {0}, {24}}});
  char* wedding = NewHandle(kLangHeaderSize);
  gLStratNormal = normal;
  gLStratHochzeit = reinterpret_cast<DopLangStrategie*>(wedding);
  o->LoadPlaylibRsrc();
  EXPECT_EQ(gLStratNormal, normal);
  EXPECT_EQ(o->GetLangFristCard(0), C("PiA"));
  // Taken while both blocks are live, so the release must lower it by exactly two.
  int live = LiveHandleCount();
  o->FreePlaylibRsrc();
  // FreePlaylibRsrc has already released this block; TearDown would otherwise dispose of it a
  // second time.
  block = nullptr;
  EXPECT_EQ(gLStratNormal, nullptr);
  EXPECT_EQ(gLStratHochzeit, nullptr);
  EXPECT_EQ(LiveHandleCount(), live - 2);
  EXPECT_EQ(HandleTableIndex(wedding), -1);
  o->FreePlaylibRsrc();  // nothing left to free
  EXPECT_EQ(LiveHandleCount(), live - 2);
}

TEST_F(LibTable, OnlyAStrongLeaderOutsideSolosGetsACard) {
  Deal({"KrD PiA Pi9", "PiA", "", ""});
  gLStratNormal = Make({{{24}, {0}, {24}}});
  EXPECT_EQ(o->GetLangFristCard(0), 0) << "strength below 16";
  Strong(0);
  // Seat 1 is strong and holds the Pik Ass too, which leaves not leading as the reason it gets no
  // card.
  Strong(1);
  EXPECT_EQ(o->GetLangFristCard(0), C("PiA"));
  EXPECT_EQ(o->GetLangFristCard(1), 0) << "not leading";
  o->trumpfInfo.spielart = dopFarbsolo;
  EXPECT_EQ(o->GetLangFristCard(0), 0) << "solo";
  o->trumpfInfo.spielart = dopNormal;
  EXPECT_TRUE(o->PlayLangFristCard(0));
  EXPECT_EQ(o->aktStich[0], C("PiA"));
  EXPECT_EQ(o->logHandle[0]->entries[0][1], 52);
}

TEST_F(LibTable, ConditionalProgram) {
  Deal({"KrD PiA HeA", "", "", ""});
  // While the condition holds, the cards after 61 are tried in turn: 24 first, then 16 once the
  // seat has played the Pik Ass, then 0 when the Herz Ass is gone as well.
  const std::vector<uint8_t> prog = {60, 65, 8, 1, 61, 24, 16, 0};
  o->playedMask[kRangAss] = 1;  // a Karo Ass has been played
  EXPECT_EQ(Run(prog), 24);
  SeatPlayed("PiA", 0);
  EXPECT_EQ(Run(prog), 16);
  SeatPlayed("HeA", 1);
  EXPECT_EQ(Run(prog), 0);
  EXPECT_TRUE(sink.boxes.empty());
  // Without the played Karo Ass the condition is false, and the program has no alternative branch.
  // The result is still 0, but now a box reports it.
  o->playedMask[kRangAss] = 0;
  EXPECT_EQ(Run(prog), 0);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find(" wrong else code fehlt :"), std::string::npos);
}

TEST_F(LibTable, OutsideBytesGiveNoCard) {
  Deal({"KrD PiA Pi9", "", "", ""});
  struct Case {
    std::vector<uint8_t> program;
    int16_t expected;
  } cases[] = {
      {{40}, 0},               // a card byte above 32
      {{50, 2}, 0},            // lowest Herz: the seat has none
      {{50, 3}, C("Pi9")},     // lowest Pik
      {{50, 5}, C("KrD")},     // lowest trump
      {{63, 24}, 0},           // continue answers true: one step only
      {{60, 66, 1, 67, 1, 61, 24}, 0},  // group 1 unbound: condition false, no ELSE
      {{60, 66, 1, 67, 1, 62, 24}, C("PiA")},
  };
  // The last two programs differ only in 61 against 62: the false condition skips the card after
  // 61 and takes the one after 62.
  for (const Case& c : cases) EXPECT_EQ(Run(c.program), c.expected);
}

TEST_F(LibTable, TacticCardIsAskedInRecordOnlyMode) {
  Deal({"KaK Ka10 KrD", "", "", ""});
  Strong(0);
  EXPECT_EQ(Run({50, 6}), C("Ka10"));
  // Asking for the tactic card must leave no trace: nothing on the trick, the virtual flag back at
  // 0, an empty log and all three cards still counted.
  EXPECT_EQ(o->aktStich[0], 0);
  EXPECT_EQ(o->spielVirtuell, 0);
  EXPECT_EQ(o->logHandle[0]->count, 0);
  EXPECT_EQ(o->place[0].farbCount[4], 3);
}

TEST_F(LibTable, PatternsMatchInOrder) {
  Deal({"KrD PiA Pi10 Pi9 HeA", "", "", ""});
  Strong(0);
  int16_t j = -1, bind[5];
  // Both copies of the Pik Ass needed: no fit; the suit group of three Pik
  // cards (A 10 any) fits and binds Pik; the third record is never tried.
  DopLangStrategie* lib = Make({{{24, 24}, {0, 0}, {24}},
                                {{8, 7, 50}, {1, 1, 1}, {60, 66, 1, 67, 3, 61, 15}},
                                {{0}, {0}, {16}}});
  EXPECT_TRUE(o->SeekLangfristStrat(0, lib, &j, bind));
  EXPECT_EQ(j, 1);
  // Programs number groups from 1 while bind starts at 0, so group 1 of the second record is
  // bind[0]. An entry of -1 is a group left unbound.
  EXPECT_EQ(bind[0], kFarbePik);
  EXPECT_EQ(bind[1], -1);
  gLStratNormal = lib;
  EXPECT_EQ(o->GetLangFristCard(0), 15) << "the program reads the bound group's count";
}

TEST_F(LibTable, TheRecordCountIsCheckedAgainstTheBlock) {
  Deal({"KrD PiA", "", "", ""});
  Strong(0);
  gLStratNormal = Make({{{99}, {0}, {24}}}, 500);  // claims 500 records, holds 1
  // The only real record doesn't fit the hand, so the search goes on past it and must end at the
  // block's size, not at the claimed 500. The index then stays at -1, no strategy chosen.
  EXPECT_EQ(o->GetLangFristCard(0), 0);
  EXPECT_EQ(o->place[0].langfristIndex, -1);
}

}  // namespace
