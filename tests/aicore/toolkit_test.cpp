// The computer-player object: life cycle, copies, strength codes, seats and
// the rule switches.
#include <gtest/gtest.h>

#include <cstring>

#include "aicore/DopToolkitObj.h"
#include "platform/MessageSink.h"

namespace {

// Writes the low byte first, the order in which the preference block holds its 16-bit words, so 2
// becomes the bytes 2, 0. The offset counts bytes, and the caller keeps both offset and offset + 1
// inside the block.
void PutWord(char* block, int offset, int16_t v) {
  block[offset] = static_cast<char>(v & 0xFF);
  block[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// InitToolbox allocates the log blocks, so a caller ends the object with Free to give them back.
// Tests that need no logs use a plain local object instead and call neither.
DopToolkitObj* NewToolkit() {
  DopToolkitObj* o = new DopToolkitObj();
  o->InitToolbox();
  return o;
}

TEST(Toolkit, SetUpAllocatesOneReasonLogPerSeatAndFreeReleasesThem) {
  // The count is taken before the object exists, so handles that are already live do not disturb
  // the comparison.
  int before = LiveHandleCount();
  DopToolkitObj* o = NewToolkit();
  EXPECT_EQ(LiveHandleCount(), before + 4);
  EXPECT_EQ(o->logAktiv, 1);
  for (int s = 0; s < 4; ++s) {
    ASSERT_NE(o->logHandle[s], nullptr);
    EXPECT_EQ(o->place[s].reasonLog, o->logHandle[s]);
    EXPECT_EQ(GetHandleSize(reinterpret_cast<char*>(o->logHandle[s])), 266);
    EXPECT_EQ(o->antwortPerson[s], -1);
    EXPECT_EQ(o->place[s].langfristIndex, -1);
    EXPECT_EQ(o->place[s].geplantMehr, -1);
  }
  EXPECT_EQ(o->spielLimit, -1);
  EXPECT_EQ(o->hiiOhnePerson, -1);
  EXPECT_EQ(o->virtuellIndex, -1);
  EXPECT_EQ(o->gegnerKannStich, 1);
  o->Free();
  EXPECT_EQ(LiveHandleCount(), before);
}

TEST(Toolkit, FailedLogAllocationLeavesTheSeatWithoutLog) {
  int before = LiveHandleCount();
  // Two allocations succeed and the third fails, so seats 0 and 1 get their logs while seats 2 and
  // 3 get none. The later call with -1 switches the failure off again before the object is used
  // further.
  FailAllocationsAfter(2);
  DopToolkitObj* o = NewToolkit();
  FailAllocationsAfter(-1);
  EXPECT_NE(o->place[1].reasonLog, nullptr);
  EXPECT_EQ(o->place[2].reasonLog, nullptr);
  EXPECT_EQ(o->logHandle[3], nullptr);
  o->InitForNewGame(0);  // must not touch the missing blocks
  o->Free();
  EXPECT_EQ(LiveHandleCount(), before);
}

// Assignment copies the handles and the preference pointer as they are, but the hands by value:
// the card cleared in the copy is still 29 in the source. Only the source is freed, because a
// second Free through the copy would release the same log blocks twice.
TEST(Toolkit, CopySharesReasonLogsAndPreferences) {
  char pref[dop_pref::kSize] = {};
  DopToolkitObj* o = NewToolkit();
  o->dopPref = pref;
  o->place[2].hand[0] = 29;
  DopToolkitObj copy;
  copy = *o;
  EXPECT_EQ(copy.logHandle[1], o->logHandle[1]);
  EXPECT_EQ(copy.place[1].reasonLog, o->logHandle[1]);
  EXPECT_EQ(copy.dopPref, pref);
  copy.place[2].hand[0] = 0;
  EXPECT_EQ(o->place[2].hand[0], 29);
  o->Free();
}

// First dirties one field of each kind, then starts a new deal and checks which values are
// cleared, which are kept and which go to a marker such as -1.
TEST(Toolkit, NewDealResetsTheDealButKeepsSetUp) {
  DopToolkitObj* o = NewToolkit();
  o->stiche[3].karte[1] = 15;
  o->stiche[3].gewinner = 2;
  o->place[1].hand[4] = 29;
  o->place[1].staerke = 22;
  o->place[1].istComputer = 1;
  o->place[1].kvStarkSofort = 1;
  o->place[1].asseGezeigt[2] = 1;
  o->logHandle[1]->count = 7;
  o->logHandle[1]->moveIndex[3] = 3;
  o->trumpfInfo = {2, dopBubenSolo};
  o->ansageCount = 3;
  // Each suit owns two bits of the mask, one per copy of the card. 0x30 sets bits 4 and 5, so both
  // copies in suit number 2 count as played.
  o->playedMask[2] = 0x30;
  o->vorbehalt[3] = 1;
  o->pflichtsoloGespielt[0] = 1;
  o->menschVorbehalt = 1;
  // A log block someone resized is set back to its size; the record follows.
  char* resized = SetHandleSize(reinterpret_cast<char*>(o->logHandle[2]), 100);
  ASSERT_NE(resized, nullptr);
  // Resizing may return a different handle, so the object's list and the seat both take the new
  // one. They have to name the same block.
  o->logHandle[2] = o->place[2].reasonLog = reinterpret_cast<DopReasonLog*>(resized);

  // With 1 the finished tricks move to alteStiche before stiche is cleared. The call with 0
  // further down leaves alteStiche empty as well.
  o->InitForNewGame(1);
  EXPECT_EQ(GetHandleSize(reinterpret_cast<char*>(o->logHandle[2])), 266);
  EXPECT_EQ(o->place[2].reasonLog, o->logHandle[2]);
  EXPECT_EQ(o->alteStiche[3].karte[1], 15);
  EXPECT_EQ(o->alteStiche[3].gewinner, 2);
  EXPECT_EQ(o->stiche[3].karte[1], 0);
  EXPECT_EQ(o->place[1].hand[4], 0);
  EXPECT_EQ(o->place[1].staerke, 0);
  EXPECT_EQ(o->place[1].istComputer, 1);     // kept: set by the module
  EXPECT_EQ(o->place[1].kvStarkSofort, 1);   // conventions learnt stay
  EXPECT_EQ(o->place[1].asseGezeigt[2], 0);  // ... except the ace signals
  EXPECT_EQ(o->logHandle[1]->count, 0);
  EXPECT_EQ(o->logHandle[1]->moveIndex[3], 0);
  EXPECT_EQ(o->place[1].reasonLog, o->logHandle[1]);
  EXPECT_EQ(o->trumpfInfo.trumpfFarbe, kFarbeKaro);
  EXPECT_EQ(o->trumpfInfo.spielart, dopNormal);
  EXPECT_EQ(o->ansageCount, 0);
  EXPECT_EQ(o->playedMask[2], 0);
  EXPECT_EQ(o->vorbehalt[3], 0);
  EXPECT_EQ(o->pflichtsoloGespielt[0], 0);
  EXPECT_EQ(o->menschVorbehalt, 0);
  EXPECT_EQ(o->solistPerson, -1);
  EXPECT_EQ(o->rePerson[0], -1);
  EXPECT_EQ(o->kontraPerson[2], -1);
  EXPECT_EQ(o->abfragePerson, -1);
  EXPECT_EQ(o->wartePerson, -1);
  for (int s = 0; s < 4; ++s) {
    // A seat is its own partner with 100 and starts with 0 for the three others.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(o->place[s].partnerWkt[i], i == s ? 100 : 0);
    EXPECT_EQ(o->schaetzung[s].exactCount[4], -1);
    // Each plain suit starts with its highest code: for 24, (24 - 1) / 8 is suit 2 and (24 - 1) %
    // 8 is 7, the top place. Index 4 has no such code and starts at 0.
    EXPECT_EQ(o->schaetzung[s].highCard[2], 24);
    EXPECT_EQ(o->schaetzung[s].highCard[4], 0);
    EXPECT_EQ(o->trumpfSignal[s].eintrag[4].karte, -1);
    EXPECT_EQ(o->trumpfSignal[s].eintrag[4].sicher, -1);
    EXPECT_EQ(o->trumpfSignal[s].rest[4], -1);
    EXPECT_EQ(o->place[s].langfristWert[3], -1);
  }
  o->InitForNewGame(0);
  EXPECT_EQ(o->alteStiche[3].karte[1], 0);
  o->Free();
}

// The remainder of the code divided by 5 picks the threshold: 22 leaves 2 and is measured against
// 20, 29 leaves 4 and is measured against 40. A remainder of 0 or a code outside 1..29 makes both
// tests answer no, whatever the probability.
TEST(Toolkit, WktThresholdsFollowTheLevelAndAreStrict) {
  struct {
    int16_t code;
    float wkt;
    bool higher;
    bool smaller;
  } cases[] = {
      {1, 10.5f, true, false},   // level 1: threshold 10
      {6, 50.0f, true, false},   // style group 1, level 1
      {2, 20.0f, false, false},  // level 2: exactly the threshold
      {22, 19.0f, false, true},  // level 2
      {3, 31.0f, true, false},
      {29, 39.0f, false, true},  // level 4
      {5, 99.0f, false, false},  // level 0 is never used
      {30, 99.0f, false, false}, // outside 1..29
      {0, 99.0f, false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(IsWktHigher(c.code, c.wkt, 10, 20, 30, 40) != 0, c.higher) << c.code;
    EXPECT_EQ(IsWktSmaller(c.code, c.wkt, 10, 20, 30, 40) != 0, c.smaller) << c.code;
  }
  // Equality is not higher, here with the same threshold at every level.
  EXPECT_FALSE(IsWktHigher(6, 50.0f, 50, 50, 50, 50));
}

TEST(Toolkit, StrengthTestsAndTexts) {
  DopToolkitObj o;
  // The calls without an argument read the strength of the seat in aktPerson, so the loop has to
  // write to place[2].
  o.aktPerson = 2;
  struct {
    int16_t code;
    // The codes sit on both sides of the limits: expert begins at 6, Essener expert at 11 and
    // Profi at 16. Each higher class includes the lower ones.
    bool expert, essener, profi;
  } cases[] = {{5, false, false, false}, {6, true, false, false}, {11, true, true, false},
               {15, true, true, false}, {16, true, true, true},  {29, true, true, true}};
  for (auto& c : cases) {
    o.place[2].staerke = c.code;
    EXPECT_EQ(o.IamMindExpert() != 0, c.expert) << c.code;
    EXPECT_EQ(o.IamMindEssenerExpert() != 0, c.essener) << c.code;
    EXPECT_EQ(o.IamMindProfi() != 0, c.profi) << c.code;
    EXPECT_EQ(o.IamMindProfi(&o.place[2]) != 0, c.profi) << c.code;
  }
  char text[256];
  LoadProgramString(static_cast<uint16_t>(StaerkeTextId(7)), text, sizeof(text));
  EXPECT_STREQ(text, "Normal(E)");
  LoadProgramString(static_cast<uint16_t>(StaerkeTextId(29)), text, sizeof(text));
  EXPECT_STREQ(text, "Sehr V.(P)");
  LoadProgramString(static_cast<uint16_t>(StaerkeTextId(1)), text, sizeof(text));
  EXPECT_STREQ(text, "Leicht.");
}

TEST(Toolkit, SeatsAndFirstPlayer) {
  char pref[dop_pref::kSize] = {};
  DopToolkitObj o;
  o.dopPref = pref;
  // Seats run in a ring of four, so the one before 0 is 3 and the one after 3 is 0.
  EXPECT_EQ(o.GetPred4Player(0), 3);
  EXPECT_EQ(o.GetSucc4Player(3), 0);
  EXPECT_EQ(o.GetSucc4Player(1), 2);
  o.ausspieler = 1;
  EXPECT_TRUE(o.FirstPlayer(1));
  EXPECT_FALSE(o.FirstPlayer(2));
  // An open compulsory solo makes seat 2 a first player although seat 1 still leads.
  o.place[2].pflichtsoloOffen = 1;
  EXPECT_TRUE(o.FirstPlayer(2));
  // With this preference set, the answer is yes for every seat, even for seats 0 and 3, which
  // neither lead nor have a compulsory solo open.
  PutWord(pref, dop_pref::kSolistFirst, 1);
  for (int16_t s = 0; s < 4; ++s) EXPECT_TRUE(o.FirstPlayer(s));
}

TEST(Toolkit, RuleSwitchesReadTheirPreferenceWords) {
  char pref[dop_pref::kSize] = {};
  DopToolkitObj o;
  // Without a preference block the switches read as 0 and the hand has the full 12 cards, so these
  // calls are allowed before dopPref is set.
  EXPECT_EQ(o.PrefvOhne9Cards(), 0);  // no block yet
  EXPECT_EQ(o.GetAnfCountCards(), 12);
  o.dopPref = pref;
  PutWord(pref, 416, 1);
  PutWord(pref, 10, 1);
  // A value of 2 shows that this word is returned as a count and not reduced to yes or no.
  PutWord(pref, 12, 2);
  PutWord(pref, 74, 1);
  PutWord(pref, 68, 1);
  PutWord(pref, 6, 1);
  PutWord(pref, 72, 1);
  PutWord(pref, 70, 1);
  PutWord(pref, 408, 1);
  EXPECT_EQ(o.PrefvOhne9Cards(), 1);
  EXPECT_EQ(o.PrefvPfliSoli(), 1);
  EXPECT_EQ(o.PrefvCountPlfiSoli(), 2);
  EXPECT_EQ(o.PrefvKarlchenFangen(), 1);
  EXPECT_EQ(o.PrefvFuchsFangen(), 1);
  EXPECT_EQ(o.Prefv2DolleSticht(), 1);
  EXPECT_EQ(o.PrefvKrBimLastStich(), 1);
  EXPECT_EQ(o.PrefvFuchsLastStich(), 1);
  EXPECT_EQ(o.PrefvSolistFirst(), 1);
  // The word at 416 takes the nines out: the hand shrinks from 12 to 10 cards and the end game
  // count from 9 to 6.
  EXPECT_EQ(o.GetAnfCountCards(), 10);
  EXPECT_EQ(o.GetEndGameCardCount(), 6);
  PutWord(pref, 416, 0);
  EXPECT_EQ(o.GetEndGameCardCount(), 9);
}

TEST(Toolkit, RecordOnlyModeTakesTheCardOutAgain) {
  DopToolkitObj o;
  o.SetPlayVirtual();
  EXPECT_EQ(o.spielVirtuell, 1);
  o.aktStich[3] = 29;
  // The argument is the place in aktStich that is emptied when the mode ends; the card put there
  // by the trial play must not stay in the real trick.
  o.SetPlayReal(3);
  EXPECT_EQ(o.spielVirtuell, 0);
  EXPECT_EQ(o.aktStich[3], 0);
}

}  // namespace
