// The chooser contract of the card player, shared by the tests of every game
// built on it: a chooser that answers false leaves the object as it was; one
// that answers true played exactly one legal card of the deciding seat, and
// the reason log got that card with a reason code 1..59.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aicore/DoppelPlayBasisProc.h"

namespace chooser_contract {

// The bytes of everything a chooser may change: hands, the trick, the played
// cards, the estimates, the reason logs and the trial-play state.
struct Snapshot {
  // Two snapshots can be compared only when they were filled by the same calls in the same order,
  // since the bytes carry no marks of the member they came from. A difference therefore tells that
  // something changed, but not what.
  std::vector<unsigned char> bytes;
  // Copies n raw bytes, so the caller has to pass the size of the object itself. For an array
  // member sizeof gives the whole array; for a pointer it would give just the pointer's own size
  // and the data behind it would go unwatched.
  void Add(const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  void Take(DopToolkitObj* o) {
    // Emptying the list first lets one snapshot be taken again without the old bytes staying in
    // front of the new ones.
    bytes.clear();
    for (int s = 0; s < 4; ++s) {
      Add(o->place[s].hand, sizeof o->place[s].hand);
      Add(o->place[s].farbCount, sizeof o->place[s].farbCount);
      Add(o->place[s].partnerWkt, sizeof o->place[s].partnerWkt);
      Add(o->place[s].langfristWert, sizeof o->place[s].langfristWert);
      Add(&o->place[s].langfristIndex, sizeof o->place[s].langfristIndex);
      // The log lies outside the object, so its contents are copied and not its address; a chooser
      // that writes an entry is noticed that way. A seat without a log adds no bytes, which means
      // that a log appearing or vanishing between two snapshots changes the length and makes them
      // unequal.
      if (o->logHandle[s]) Add(o->logHandle[s], sizeof(DopReasonLog));
    }
    // From here on come the members that exist once for the whole table. A new member that a
    // chooser may change has to be added here or through the caller's snap; otherwise a chooser
    // could answer false, change it and still pass.
    Add(o->aktStich, sizeof o->aktStich);
    Add(o->stiche, sizeof o->stiche);
    Add(o->playedCount, sizeof o->playedCount);
    Add(o->playedMask, sizeof o->playedMask);
    Add(o->fehlInfo, sizeof o->fehlInfo);
    Add(o->schaetzung, sizeof o->schaetzung);
    Add(&o->sauPerson, sizeof o->sauPerson);
    Add(&o->superSauPerson, sizeof o->superSauPerson);
    Add(&o->solistPerson, sizeof o->solistPerson);
    Add(&o->trumpfInfo, sizeof o->trumpfInfo);
    // These three belong to the trial play. Including them shows a chooser that tries cards out
    // and answers false without putting the trial state back.
    Add(&o->spielVirtuell, sizeof o->spielVirtuell);
    Add(&o->virtuellIndex, sizeof o->virtuellIndex);
    Add(&o->virtuellGrund, sizeof o->virtuellGrund);
    Add(o->rePerson, sizeof o->rePerson);
    Add(o->kontraPerson, sizeof o->kontraPerson);
  }
};

// A chooser of the card player with the arguments of one position: the
// deciding seat d, the card to beat c and the suit f (the led suit).
using Chooser = std::function<bool(DoppelPlayBasisProc&, int16_t d, int16_t c, int16_t f)>;
using NamedChooser = std::pair<std::string, Chooser>;

// Every chooser of the card player's lead, trump, follow, discard and
// last-trick tactics, called through the object (a game's replacement of a
// slot answers for it).
inline std::vector<NamedChooser> CoreChoosers() {
  using P = DoppelPlayBasisProc;
  // Each entry adapts one method to the common signature and leaves out the arguments it does not
  // need. Mind the order: several methods take the suit before the card to beat, such as
  // PlayBedTakeTotsicher(d, f, c), and both are int16_t, so the compiler accepts a swap. Endings
  // such as 0, Low or Keep mark a second entry for the same method with other fixed arguments;
  // they keep the counts by name apart. PlayThisCard offers the first hand place, and the two
  // PlayTBedHighFarbeFirstThenLittle entries turn a number into true or false.
  return {
      {"PlayHighestCard", [](P& o, int16_t d, int16_t, int16_t f) { return o.PlayHighestCard(d, f); }},
      {"PlayZweitHighestCard", [](P& o, int16_t d, int16_t, int16_t f) { return o.PlayZweitHighestCard(d, f); }},
      {"PlayThisCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayThisCard(d, o.place[d].hand[0]); }},
      {"PlayLonelyAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLonelyAs(d); }},
      {"PlayLittlestTrumpsCardOhne10As", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittlestTrumpsCardOhne10As(d); }},
      {"PlayLittleCardToKing", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittleCardToKing(d); }},
      {"PlayLittleCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittleCard(d); }},
      {"PlaySingleCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlaySingleCard(d); }},
      {"PlaySingleAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlaySingleAs(d, 0); }},
      {"PlayShowMyPartei", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayShowMyPartei(d); }},
      {"PlayKaroAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayKaroAs(d); }},
      {"PlayLittleOhneIAs10", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittleOhneIAs10(d); }},
      {"PlayLittleOhneIAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittleOhneIAs(d); }},
      {"PlayLittleIhaveAs10", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittleIhaveAs10(d); }},
      {"PlayLittleIhaveAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittleIhaveAs(d); }},
      {"GiveUpFirstPlay", [](P& o, int16_t, int16_t, int16_t) { return o.GiveUpFirstPlay(); }},
      {"PlayLittlestCard", [](P& o, int16_t d, int16_t, int16_t f) { return o.PlayLittlestCard(d, f); }},
      {"PlayTotsichereCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTotsichereCard(d, 1); }},
      {"PlayTotsCardWithHighestWktForGet", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTotsCardWithHighestWktForGet(d, 1); }},
      {"PlayTotsCardWithHighestWktForGet0", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTotsCardWithHighestWktForGet(d, 0); }},
      {"PlayTotsNotTrumpCardIfPartner4Pos", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTotsNotTrumpCardIfPartner4Pos(d); }},
      {"PlayFarbWhichPartnerNotHas", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayFarbWhichPartnerNotHas(d); }},
      {"PlaySafeTrCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlaySafeTrCard(d); }},
      {"PlayExpNotTrumpsCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayExpNotTrumpsCard(d); }},
      {"PlayFarbeWithHighWktForAllRest", [](P& o, int16_t, int16_t, int16_t) { return o.PlayFarbeWithHighWktForAllRest(); }},
      {"PlayMiddleTrumps", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayMiddleTrumps(d, 1, 0); }},
      {"PlayMiddleTrumpsLow", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayMiddleTrumps(d, 0, 1); }},
      {"PlayLittlestHighWertigTrumps", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayLittlestHighWertigTrumps(d, c, 1); }},
      {"PlayHighWertigTrumpsWithInfo", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayHighWertigTrumpsWithInfo(d, c, 0); }},
      {"PlayHighWertigTrumps", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayHighWertigTrumps(d, c); }},
      {"PlayMiddleWertigTrumps", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayMiddleWertigTrumps(d, c); }},
      {"PlayMiddleOrHighTrumps", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayMiddleOrHighTrumps(d, c); }},
      {"PlayLowWertigTrumps", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLowWertigTrumps(d, 0); }},
      {"PlayTrumpWithMostAugen", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTrumpWithMostAugen(d, c); }},
      {"PlayTrumpsInSolistAnf", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTrumpsInSolistAnf(d); }},
      {"PlaySichereTrumps", [](P& o, int16_t d, int16_t, int16_t) { return o.PlaySichereTrumps(d, 0, 1); }},
      {"PlayTotsTrumpCardAndNextPlayFehlAs", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTotsTrumpCardAndNextPlayFehlAs(d, c); }},
      {"PlayLittlestTotsTrumps", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittlestTotsTrumps(d); }},
      {"PlayTotsTrumpsIfIGetRest", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTotsTrumpsIfIGetRest(d); }},
      {"PlayTotsTrumpsIfOnlyOne", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTotsTrumpsIfOnlyOne(d); }},
      {"PlayLittleTrumpsByUnknowPartner", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayLittleTrumpsByUnknowPartner(d, 1); }},
      {"PlayBedFirst10ThanAs", [](P& o, int16_t d, int16_t c, int16_t f) { return o.PlayBedFirst10ThanAs(d, f, c); }},
      {"PlayBedTakeTotsicher", [](P& o, int16_t d, int16_t c, int16_t f) { return o.PlayBedTakeTotsicher(d, f, c); }},
      {"PlayBedSinnvollHighCard", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayBedSinnvollHighCard(d, c); }},
      {"PlayBedHighCardIfWeWin", [](P& o, int16_t d, int16_t c, int16_t f) { return o.PlayBedHighCardIfWeWin(d, f, c); }},
      {"BedienenNoTrumpFarbe", [](P& o, int16_t d, int16_t, int16_t f) { return o.BedienenNoTrumpFarbe(d, f); }},
      {"PlayBetterH10By2teDulleSticht", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayBetterH10By2teDulleSticht(d); }},
      {"PlayTBedHighFarbeFirstThenLittle", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTBedHighFarbeFirstThenLittle(d, 1) != 0; }},
      {"PlayTBedHighFarbeFirstThenLittle0", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTBedHighFarbeFirstThenLittle(d, 0) != 0; }},
      {"PlayTBedUebernehmen", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedUebernehmen(d, c, 0); }},
      {"PlayTBedUebernehmenKeep", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedUebernehmen(d, c, 1); }},
      {"PlayTBedUebernehmenIfWeWin", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedUebernehmenIfWeWin(d, c); }},
      {"PlayTBedShowMyPartei", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedShowMyPartei(d, c); }},
      {"PlayTBedSinnvollLittlestCard", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedSinnvollLittlestCard(d, c); }},
      {"PlayTBedCheckToGetTotsElseLittle", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedCheckToGetTotsElseLittle(d, c, 1); }},
      {"PlayTotsCardIfSheNotSure", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayTotsCardIfSheNotSure(d); }},
      {"PlayTBedByMax3Cards", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedByMax3Cards(d, c); }},
      {"PlayExpTBedUebernehmen", [](P& o, int16_t d, int16_t c, int16_t f) { return o.PlayExpTBedUebernehmen(d, f, c); }},
      {"PlayTBedSonderPktCard", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTBedSonderPktCard(d, 0x0F, c); }},
      {"PlayTSonderPktCardOnlyHigher", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTSonderPktCardOnlyHigher(d, c, 0x0F); }},
      {"PlayAbwDurchTrumpf", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayAbwDurchTrumpf(d, c); }},
      {"PlayAbwRetteLittleTrumpf", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayAbwRetteLittleTrumpf(d, c); }},
      {"PlayTrumpfIfAsIsUnsicher", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTrumpfIfAsIsUnsicher(d, c); }},
      {"PlayTrumpfIfAs10CanPlayed", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayTrumpfIfAs10CanPlayed(d, c); }},
      {"PlayBestTrumpfInLast3St", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayBestTrumpfInLast3St(d); }},
      {"PlayBedTrumpfInLast3St", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayBedTrumpfInLast3St(d); }},
      {"PlayAbwATrumpfCardInEndg", [](P& o, int16_t d, int16_t c, int16_t) { return o.PlayAbwATrumpfCardInEndg(d, c); }},
      {"PlayAbwGetRetteTrAugen", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwGetRetteTrAugen(d); }},
      {"PlayAbwFarbeWith1CardIfLessStich", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwFarbeWith1CardIfLessStich(d, 10, 4); }},
      {"PlayAbwFarbeWith1Card", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwFarbeWith1Card(d, 1); }},
      {"PlayAbwCardByMyHighKing", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwCardByMyHighKing(d); }},
      {"PlayAbwFarbeWithAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwFarbeWithAs(d, 1); }},
      {"PlayAbwCardWithNoGoAround", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwCardWithNoGoAround(d); }},
      {"PlayAbwFarbeWith10", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwFarbeWith10(d); }},
      {"PlayAbwLitteCardOhneFarbeMitAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwLitteCardOhneFarbeMitAs(d); }},
      {"PlayAbwLitteCardToKing", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwLitteCardToKing(d); }},
      {"PlayAbwUnimportantCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwUnimportantCard(d, 1); }},
      {"PlayAbwUnimportantCard0", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwUnimportantCard(d, 0); }},
      {"PlayAbwKingToLitteCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwKingToLitteCard(d); }},
      {"PlayAbwUnsureCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwUnsureCard(d); }},
      {"PlayAbwLitteCardTo10Kno", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwLitteCardTo10Kno(d); }},
      {"PlayAbwThisCardvalue", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwThisCardvalue(d, 7, 1); }},
      {"PlayAbw10orAs", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbw10orAs(d); }},
      {"PlayAbw10AsOnlyIGetFarbeToo", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbw10AsOnlyIGetFarbeToo(d); }},
      {"PlayAbwHigh_OhneSichereCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwHigh_OhneSichereCard(d, 0); }},
      {"PlayAbwHigh_SichereCardToo", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwHigh_SichereCardToo(d, 1); }},
      {"PlayAbwSinnvollHighCardKno", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwSinnvollHighCardKno(d); }},
      {"PlayAbwSinnvollHighCard", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwSinnvollHighCard(d); }},
      {"PlayAbwHighCardIfWeWin", [](P& o, int16_t d, int16_t, int16_t) { return o.PlayAbwHighCardIfWeWin(d); }},
  };
}

// Runs every chooser of the list on the position of object o for seat d and
// checks the contract; `legal` holds the cards the seat may play. The copy
// `saved` (member-wise, sharing the log blocks) puts the position back after
// a chooser that played; `snap` adds any bytes of a game's own members.
// Counts of the answers go to played/declined (by chooser name for played).
template <class T>
void CheckChoosers(T* o, int16_t d, int16_t c, int16_t f, const std::vector<int>& legal,
                   const std::vector<NamedChooser>& list, const std::string& where,
                   const std::function<void(T*, Snapshot&)>& snap, std::map<std::string, int>& played,
                   int& declined) {
  // Collects the shared members first and the game's own bytes after them, in the same order each
  // time, so that snapshots stay comparable. An empty snap is allowed and adds nothing.
  auto take = [&](Snapshot& s) {
    s.Take(o);
    if (snap) snap(o, s);
  };
  // Counts the occupied places among all twelve instead of stopping at the first 0, so a gap in
  // the middle of a hand does not hide the cards behind it.
  auto cards = [&](int s) {
    int n = 0;
    for (int i = 0; i < 12; ++i)
      if (o->place[s].hand[i]) ++n;
    return n;
  };
  // The estimate's highest cards are made when first asked for; made here,
  // asking a chooser does not change them.
  for (int16_t s = 0; s < 4; ++s) o->HighCardsOf(s);
  // This is the reference for the whole run: both the choosers that decline and the restored
  // positions are measured against it. It has to be taken after the highest cards were made above,
  // or the first chooser asking for them would seem to have changed the object.
  Snapshot before;
  take(before);
  // The hand sizes are kept as numbers because o itself changes as soon as a chooser plays.
  int handBefore[4];
  for (int s = 0; s < 4; ++s) handBefore[s] = cards(s);
  // The lines below read through this pointer, so a missing log must end the function here. An
  // ASSERT returns from this function only; the caller's test goes on unless it checks for fatal
  // failures.
  ASSERT_NE(o->logHandle[d], nullptr);
  // The count before the play is also the index at which the new entry is expected: with 5 entries
  // logged, the next one is entries[5] and the count becomes 6.
  int16_t logBefore = o->logHandle[d]->count;
  // The block itself is copied by value. The copy of the object made next points to the same
  // block, so it alone could not bring back the old entries.
  DopReasonLog logCopy = *o->logHandle[d];
  // T must be copyable and assignable, and a copy has to restore each member that the snapshot
  // covers; the check at the end of the loop depends on it.
  T saved(*o);
  for (const auto& ch : list) {
    // Puts the chooser's name and the position into each failure message below, including those of
    // the assertions that print neither themselves.
    SCOPED_TRACE(ch.first + " " + where);
    // All choosers are asked about the same position, whether or not it suits their tactic;
    // declining is a proper answer and is tested as well.
    bool r = ch.second(*o, d, c, f);
    if (!r) {
      Snapshot after;
      take(after);
      // Comparing the bytes inside EXPECT_TRUE keeps the failure message short; comparing the
      // vectors directly would print their contents. As an EXPECT it also lets the remaining
      // choosers run.
      EXPECT_TRUE(after.bytes == before.bytes) << ch.first << " answered false and changed the object";
      // Declined answers are summed over all choosers, without names. The counters belong to the
      // caller and are not reset here, so they add up over several positions.
      ++declined;
      continue;
    }
    // The map creates a missing name with 0, so the first play gives 1. Names that never appear
    // show the caller which choosers played in none of its positions.
    ++played[ch.first];
    // The trick has one place for each seat, so the card just played stands at index d and not at
    // the place given by the order of play.
    int16_t card = o->aktStich[d];
    // A card put down in a trial must not pass for a real play, so the trial state has to be off
    // once the chooser has answered true.
    EXPECT_EQ(o->spielVirtuell, 0) << ch.first;
    EXPECT_NE(std::find(legal.begin(), legal.end(), card), legal.end()) << ch.first << " card " << card;
    // Only the deciding seat may lose a card, and just one. With twelve cards each and d equal to
    // 2, the expected sizes are 12, 12, 11 and 12.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(cards(s), handBefore[s] - (s == d ? 1 : 0)) << ch.first;
    // Exactly one entry must be added, so a chooser that falls back on another one may not log
    // twice. The check is fatal because the next line reads that entry.
    ASSERT_EQ(o->logHandle[d]->count, logBefore + 1) << ch.first;
    const uint8_t* e = o->logHandle[d]->entries[logBefore];
    // The card code sits in bits 1 to 6 of the first byte; the shift drops bit 0 and the mask
    // drops bit 7. A byte of 48 or 49 thus both give card 24.
    EXPECT_EQ((e[0] >> 1) & 0x3F, card) << ch.first;
    // The second byte holds the reason. A 0 fails here, which catches a play that was logged
    // without one.
    EXPECT_GE(e[1], 1) << ch.first;
    EXPECT_LE(e[1], 59) << ch.first;
    // put the position back (the log block is shared with the copy)
    *o = saved;
    *o->logHandle[d] = logCopy;
    // Confirms that the copy and the saved log really brought everything back. Only the log of
    // seat d is restored by value, so an entry written into another seat's log would show up here.
    Snapshot again;
    take(again);
    // Fatal on purpose: with a position that was not restored, each later chooser would be judged
    // against the wrong starting point.
    ASSERT_TRUE(again.bytes == before.bytes) << "restore";
  }
}

}  // namespace chooser_contract
