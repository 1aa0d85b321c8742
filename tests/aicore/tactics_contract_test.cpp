// The chooser contract over many random Doppelkopf positions dealt from fixed
// start values of the generator: a chooser that answers false leaves the
// object as it was; one that answers true played exactly one legal card of
// the deciding seat, and the reason log got that card.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

struct Snapshot {
  std::vector<unsigned char> bytes;
  void Take(DopMitPlay8Trumps* o) {
    bytes.clear();
    auto add = [&](const void* p, size_t n) {
      const unsigned char* b = static_cast<const unsigned char*>(p);
      bytes.insert(bytes.end(), b, b + n);
    };
    for (int s = 0; s < 4; ++s) {
      add(o->place[s].hand, sizeof o->place[s].hand);
      add(o->place[s].farbCount, sizeof o->place[s].farbCount);
      add(o->place[s].partnerWkt, sizeof o->place[s].partnerWkt);
      add(o->place[s].langfristWert, sizeof o->place[s].langfristWert);
      add(&o->place[s].langfristIndex, sizeof o->place[s].langfristIndex);
      if (o->logHandle[s]) add(o->logHandle[s], sizeof(DopReasonLog));
    }
    add(o->aktStich, sizeof o->aktStich);
    add(o->stiche, sizeof o->stiche);
    add(o->playedCount, sizeof o->playedCount);
    add(o->playedMask, sizeof o->playedMask);
    add(o->fehlInfo, sizeof o->fehlInfo);
    add(o->schaetzung, sizeof o->schaetzung);
    add(&o->sauPerson, sizeof o->sauPerson);
    add(&o->superSauPerson, sizeof o->superSauPerson);
    add(&o->solistPerson, sizeof o->solistPerson);
    add(&o->trumpfInfo, sizeof o->trumpfInfo);
    add(&o->spielVirtuell, sizeof o->spielVirtuell);
    add(&o->virtuellIndex, sizeof o->virtuellIndex);
    add(&o->virtuellGrund, sizeof o->virtuellGrund);
    add(o->rePerson, sizeof o->rePerson);
    add(o->kontraPerson, sizeof o->kontraPerson);
  }
};

int HandCount(DopMitPlay8Trumps* o, int s) {
  int n = 0;
  for (int i = 0; i < 12; ++i)
    if (o->place[s].hand[i]) ++n;
  return n;
}

class ContractTable : public Table {
 protected:
  // Deals the 48 cards from the start value, plays `tricks` whole tricks and
  // `inTrick` further cards with random legal cards, then prepares the
  // decision of the next seat.
  void RandomPosition(uint32_t start, int tricks, int inTrick) {
    SetRandomSeed(start);
    std::vector<int> deck;
    for (int s = 0; s < 4; ++s)
      for (int r = 3; r <= 8; ++r) {
        deck.push_back(s * 8 + r);
        deck.push_back(s * 8 + r);
      }
    for (int i = 47; i > 0; --i) std::swap(deck[i], deck[Random() % (i + 1)]);
    // the rule switches vary with the start value
    PutPref(dop_pref::kSau, static_cast<int16_t>(start & 1));
    PutPref(dop_pref::kFuchsFangen, static_cast<int16_t>((start >> 1) & 1));
    PutPref(dop_pref::kKarlchenFangen, static_cast<int16_t>((start >> 2) & 1));
    PutPref(dop_pref::kKarlchenLastStich, static_cast<int16_t>((start >> 3) & 1));
    PutPref(dop_pref::kZweiteDulle, static_cast<int16_t>((start >> 4) & 1));
    o->InitForNewGame(0);
    o->trumpfInfo.trumpfFarbe = 0;
    o->trumpfInfo.spielart = dopNormal;
    o->stichNr = 1;
    o->ausspieler = 0;
    for (int s = 0; s < 4; ++s) {
      std::memset(o->place[s].hand, 0, 12);
      for (int i = 0; i < 12; ++i) o->place[s].hand[i] = static_cast<DopKarten>(deck[s * 12 + i]);
      o->place[s].staerke = static_cast<int16_t>(1 + Random() % 29);
      o->place[s].istComputer = 1;
      o->CalcAllCardArts(o->place[s]);
      o->DoSortForUser(&o->place[s], 12, o->trumpfInfo);
      int kd = 0;
      for (int i = 0; i < 12; ++i)
        if (o->place[s].hand[i] == kKreuzDame) ++kd;
      o->place[s].istRe = kd > 0;
    }
    o->auswertungAktiv = 1;
    for (int t = 0; t < tricks; ++t) {
      for (int k = 0; k < 4; ++k) PlayRandom();
      EndTrick();
    }
    for (int k = 0; k < inTrick; ++k) PlayRandom();
    int16_t d = o->ausspieler;
    for (int k = 0; k < inTrick; ++k) d = o->GetSucc4Player(d);
    o->aktPerson = d;
    o->InitTempVariablen(d);
  }
  void PlayRandom() {
    int16_t s = o->ausspieler;
    while (o->aktStich[s] != 0) s = o->GetSucc4Player(s);
    o->aktPerson = s;
    o->InitTempVariablen(s);
    std::vector<int> legal;
    for (int i = 0; i < 12; ++i) {
      int c = o->place[s].hand[i];
      if (c && o->CanHePlayThisCard(s, static_cast<int16_t>(c))) legal.push_back(c);
    }
    ASSERT_FALSE(legal.empty());
    int c = legal[Random() % legal.size()];
    ASSERT_TRUE(o->AusspielenCard(s, static_cast<int16_t>(c), 9));
  }
};

TEST_F(ContractTable, EveryChooserPlaysOneLegalCardOrChangesNothing) {
  int played = 0, declined = 0;
  for (uint32_t start = 1; start <= 150; ++start) {
    int tricks = static_cast<int>(start % 11);
    int inTrick = static_cast<int>((start / 11) % 4);
    RandomPosition(start * 7919u, tricks, inTrick);
    int16_t d = o->aktPerson;
    int16_t c = o->GetHighCardInTrick();
    int16_t led = o->aktStich[o->ausspieler];
    int16_t f = led ? o->GetCardFarbe(static_cast<DopKarten>(led)) : static_cast<int16_t>(start % 5);
    std::vector<std::pair<std::string, std::function<bool()>>> choosers = {
        {"PlayHighestCard", [&] { return o->PlayHighestCard(d, f); }},
        {"PlayZweitHighestCard", [&] { return o->PlayZweitHighestCard(d, f); }},
        {"PlayLonelyAs", [&] { return o->PlayLonelyAs(d); }},
        {"PlayLittlestTrumpsCardOhne10As", [&] { return o->PlayLittlestTrumpsCardOhne10As(d); }},
        {"PlayLittleCardToKing", [&] { return o->PlayLittleCardToKing(d); }},
        {"PlayLittleCard", [&] { return o->PlayLittleCard(d); }},
        {"PlaySingleCard", [&] { return o->PlaySingleCard(d); }},
        {"PlaySingleAs", [&] { return o->PlaySingleAs(d, 0); }},
        {"PlayShowMyPartei", [&] { return o->PlayShowMyPartei(d); }},
        {"PlayKaroAs", [&] { return o->PlayKaroAs(d); }},
        {"GiveUpFirstPlay", [&] { return o->GiveUpFirstPlay(); }},
        {"PlayLittlestCard", [&] { return o->PlayLittlestCard(d, f); }},
        {"PlayTotsichereCard", [&] { return o->PlayTotsichereCard(d, 1); }},
        {"PlayTotsCardWithHighestWktForGet", [&] { return o->PlayTotsCardWithHighestWktForGet(d, 1); }},
        {"PlayTotsNotTrumpCardIfPartner4Pos", [&] { return o->PlayTotsNotTrumpCardIfPartner4Pos(d); }},
        {"PlayFarbWhichPartnerNotHas", [&] { return o->PlayFarbWhichPartnerNotHas(d); }},
        {"PlaySafeTrCard", [&] { return o->PlaySafeTrCard(d); }},
        {"PlayExpNotTrumpsCard", [&] { return o->PlayExpNotTrumpsCard(d); }},
        {"PlayFarbeWithHighWktForAllRest", [&] { return o->PlayFarbeWithHighWktForAllRest(); }},
        {"PlayMiddleTrumps", [&] { return o->PlayMiddleTrumps(d, 1, 0); }},
        {"PlayLittlestHighWertigTrumps", [&] { return o->PlayLittlestHighWertigTrumps(d, c, 1); }},
        {"PlayHighWertigTrumpsWithInfo", [&] { return o->PlayHighWertigTrumpsWithInfo(d, c, 0); }},
        {"PlayMiddleOrHighTrumps", [&] { return o->PlayMiddleOrHighTrumps(d, c); }},
        {"PlayLowWertigTrumps", [&] { return o->PlayLowWertigTrumps(d, 0); }},
        {"PlayTrumpWithMostAugen", [&] { return o->PlayTrumpWithMostAugen(d, c); }},
        {"PlayTrumpsInSolistAnf", [&] { return o->PlayTrumpsInSolistAnf(d); }},
        {"PlaySichereTrumps", [&] { return o->PlaySichereTrumps(d, 0, 1); }},
        {"PlayTotsTrumpCardAndNextPlayFehlAs", [&] { return o->PlayTotsTrumpCardAndNextPlayFehlAs(d, c); }},
        {"PlayTotsTrumpsIfIGetRest", [&] { return o->PlayTotsTrumpsIfIGetRest(d); }},
        {"PlayTotsTrumpsIfOnlyOne", [&] { return o->PlayTotsTrumpsIfOnlyOne(d); }},
        {"PlayLittleTrumpsByUnknowPartner", [&] { return o->PlayLittleTrumpsByUnknowPartner(d, 1); }},
        {"PlayBedFirst10ThanAs", [&] { return o->PlayBedFirst10ThanAs(d, f, c); }},
        {"PlayBedTakeTotsicher", [&] { return o->PlayBedTakeTotsicher(d, f, c); }},
        {"PlayBedSinnvollHighCard", [&] { return o->PlayBedSinnvollHighCard(d, c); }},
        {"PlayBedHighCardIfWeWin", [&] { return o->PlayBedHighCardIfWeWin(d, f, c); }},
        {"BedienenNoTrumpFarbe", [&] { return o->BedienenNoTrumpFarbe(d, f); }},
        {"PlayBetterH10By2teDulleSticht", [&] { return o->PlayBetterH10By2teDulleSticht(d); }},
        {"PlayTBedHighFarbeFirstThenLittle", [&] { return o->PlayTBedHighFarbeFirstThenLittle(d, 1) != 0; }},
        {"PlayTBedUebernehmen", [&] { return o->PlayTBedUebernehmen(d, c, 0); }},
        {"PlayTBedUebernehmenIfWeWin", [&] { return o->PlayTBedUebernehmenIfWeWin(d, c); }},
        {"PlayTBedShowMyPartei", [&] { return o->PlayTBedShowMyPartei(d, c); }},
        {"PlayTBedSinnvollLittlestCard", [&] { return o->PlayTBedSinnvollLittlestCard(d, c); }},
        {"PlayTBedCheckToGetTotsElseLittle", [&] { return o->PlayTBedCheckToGetTotsElseLittle(d, c, 1); }},
        {"PlayTotsCardIfSheNotSure", [&] { return o->PlayTotsCardIfSheNotSure(d); }},
        {"PlayTBedByMax3Cards", [&] { return o->PlayTBedByMax3Cards(d, c); }},
        {"PlayExpTBedUebernehmen", [&] { return o->PlayExpTBedUebernehmen(d, f, c); }},
        {"PlayTBedSonderPktCard", [&] { return o->PlayTBedSonderPktCard(d, 0x0F, c); }},
        {"PlayAbwDurchTrumpf", [&] { return o->PlayAbwDurchTrumpf(d, c); }},
        {"PlayAbwRetteLittleTrumpf", [&] { return o->PlayAbwRetteLittleTrumpf(d, c); }},
        {"PlayTrumpfIfAsIsUnsicher", [&] { return o->PlayTrumpfIfAsIsUnsicher(d, c); }},
        {"PlayTrumpfIfAs10CanPlayed", [&] { return o->PlayTrumpfIfAs10CanPlayed(d, c); }},
        {"PlayBestTrumpfInLast3St", [&] { return o->PlayBestTrumpfInLast3St(d); }},
        {"PlayBedTrumpfInLast3St", [&] { return o->PlayBedTrumpfInLast3St(d); }},
        {"PlayAbwATrumpfCardInEndg", [&] { return o->PlayAbwATrumpfCardInEndg(d, c); }},
        {"PlayAbwGetRetteTrAugen", [&] { return o->PlayAbwGetRetteTrAugen(d); }},
        {"PlayAbwFarbeWith1CardIfLessStich", [&] { return o->PlayAbwFarbeWith1CardIfLessStich(d, 10, 4); }},
        {"PlayAbwUnimportantCard", [&] { return o->PlayAbwUnimportantCard(d, 1); }},
        {"PlayAbwKingToLitteCard", [&] { return o->PlayAbwKingToLitteCard(d); }},
        {"PlayAbwUnsureCard", [&] { return o->PlayAbwUnsureCard(d); }},
        {"PlayAbwLitteCardTo10Kno", [&] { return o->PlayAbwLitteCardTo10Kno(d); }},
        {"PlayAbwSinnvollHighCard", [&] { return o->PlayAbwSinnvollHighCard(d); }},
        {"PlayAbwHighCardIfWeWin", [&] { return o->PlayAbwHighCardIfWeWin(d); }},
    };
    Snapshot before;
    before.Take(o);
    std::vector<int> legal;
    for (int i = 0; i < 12; ++i) {
      int x = o->place[d].hand[i];
      if (x && o->CanHePlayThisCard(d, static_cast<int16_t>(x))) legal.push_back(x);
    }
    int handBefore[4];
    for (int s = 0; s < 4; ++s) handBefore[s] = HandCount(o, s);
    int16_t logBefore = o->logHandle[d]->count;
    DopReasonLog logCopy = *o->logHandle[d];
    DopMitPlay8Trumps saved(*o);  // field copy to put the position back
    for (auto& ch : choosers) {
      bool r = ch.second();
      SCOPED_TRACE(ch.first + " start " + std::to_string(start));
      if (!r) {
        Snapshot after;
        after.Take(o);
        EXPECT_TRUE(after.bytes == before.bytes) << ch.first << " changed the object";
        ++declined;
      } else {
        ++played;
        int16_t card = o->aktStich[d];
        EXPECT_NE(std::find(legal.begin(), legal.end(), card), legal.end()) << ch.first << " card " << card;
        for (int s = 0; s < 4; ++s)
          EXPECT_EQ(HandCount(o, s), handBefore[s] - (s == d ? 1 : 0)) << ch.first;
        ASSERT_EQ(o->logHandle[d]->count, logBefore + 1) << ch.first;
        const uint8_t* e = o->logHandle[d]->entries[logBefore];
        EXPECT_EQ((e[0] >> 1) & 0x3F, card) << ch.first;
        EXPECT_GE(e[1], 1);
        EXPECT_LE(e[1], 59);
        // put the position back (the log block is shared with the copy)
        *o = saved;
        *o->logHandle[d] = logCopy;
        Snapshot again;
        again.Take(o);
        ASSERT_TRUE(again.bytes == before.bytes) << "restore";
      }
    }
    EXPECT_EQ(sink.boxes.size(), 0u) << "no message box during play, start " << start;
  }
  EXPECT_GT(played, 200);
  EXPECT_GT(declined, 200);
}

}  // namespace
