// The Doppelkopf computer player on hand-made hands: the losers it rates at
// the start of play, the announcement deadlines, the first leader of a
// wedding, the Fleischloser rating and the claim of the remaining tricks.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/doppelkopf/DokoFixture.h"

namespace {

constexpr int16_t kKaro9 = 3, kKaroAs = 8, kHerz9 = 11, kHerzDame = 13, kH10 = 15, kPik9 = 19, kPikDame = 21,
                  kPikKoenig = 22, kKreuz9 = 27, kKreuzDame = 29, kKreuzKoenig = 30, kKreuz10 = 31,
                  kKreuzAs = 32, kPikAs = 24, kKaroDame = 5, kKreuzBube = 28;

// Ten trumps with both Herz 10s, Kreuz As and Kreuz 10.
const std::vector<int16_t> kStrong = {kH10,      kH10,      kKreuzDame, kKreuzDame, kPikDame, kPikDame,
                                      kHerzDame, kKaroDame, kKreuzBube, kKaroAs,    kKreuzAs, kKreuz10};

struct PlayerFixture : DokoFixture {
  // Seat 0 gets `own`, the other cards of the deck go round seats 1..3.
  void Deal(const std::vector<int16_t>& own) {
    ai->InitForNewGame(0);
    std::vector<int16_t> rest;
    for (int16_t suit = 0; suit < 4; ++suit)
      for (int16_t rank = 3; rank <= 8; ++rank)
        for (int copy = 0; copy < 2; ++copy) rest.push_back(static_cast<int16_t>(suit * 8 + rank));
    for (int16_t c : own) rest.erase(std::find(rest.begin(), rest.end(), c));
    for (int16_t s = 0; s < 4; ++s)
      for (int i = 0; i < 12; ++i) ai->place[s].hand[i] = 0;
    for (size_t i = 0; i < own.size(); ++i) ai->place[0].hand[i] = static_cast<DopKarten>(own[i]);
    for (size_t i = 0; i < rest.size(); ++i)
      ai->place[1 + i % 3].hand[i / 3] = static_cast<DopKarten>(rest[i]);
    ai->ausspieler = 1;
  }
  // A late position of a normal game: seat 0 leads with `own`; `out` is in
  // the other hands; every other card has been played.
  void Late(const std::vector<int16_t>& own, const std::vector<int16_t>& out) {
    ai->InitForNewGame(0);
    ai->trumpfInfo = {kFarbeKaro, dopNormal};
    for (int16_t s = 0; s < 4; ++s)
      for (int i = 0; i < 12; ++i) ai->place[s].hand[i] = 0;
    for (size_t i = 0; i < own.size(); ++i) ai->place[0].hand[i] = static_cast<DopKarten>(own[i]);
    for (size_t i = 0; i < out.size(); ++i) ai->place[1 + i % 3].hand[i / 3] = static_cast<DopKarten>(out[i]);
    for (int16_t& mask : ai->playedMask) mask = 0;
    for (int16_t suit = 0; suit < 4; ++suit)
      for (int16_t rank = 3; rank <= 8; ++rank) {
        const int16_t c = static_cast<int16_t>(suit * 8 + rank);
        int left = 2 - static_cast<int>(std::count(own.begin(), own.end(), c) + std::count(out.begin(), out.end(), c));
        for (int k = 0; k < left; ++k) ai->playedMask[c & 7] |= static_cast<int16_t>(1 << (2 * suit + k));
      }
    for (int16_t s = 0; s < 4; ++s) {
      ai->aktStich[s] = 0;
      ai->place[s].istRe = s == 0 || s == 2;
      ai->DoSortForUser(&ai->place[s], static_cast<int16_t>(own.size()), ai->trumpfInfo);
      ai->CalcAllCardArts(ai->place[s]);
    }
    ai->stichNr = static_cast<int16_t>(13 - own.size());
    ai->ausspieler = 0;
    ai->aktPerson = 0;
  }
};

// ---------------------------------------------------------------------------
// The losers rated at the start of play

TEST_F(PlayerFixture, StartOfPlayStoresEachSeatsLosers) {
  // Seat 0: ten trumps with both Herz 10s, Kreuz As and Kreuz 10 (a suit of
  // two without both aces: half a loser).
  Deal(kStrong);
  struct Case {
    int16_t style;
    double losers;
  };
  // Below one loser the value moves a tenth by the level of the style.
  for (Case c : {Case{21, 0.4}, Case{22, 0.4}, Case{23, 0.6}, Case{24, 0.6}, Case{25, 0.5}}) {
    ai->place[0].staerke = c.style;
    ai->place[0].verliererZehntel = 0;
    ai->InitPlayCards(-1, false, false);
    EXPECT_NEAR(ai->GetVerlierer(0), c.losers, 1e-9) << "style " << c.style;
  }
  // Seats 1 to 3 hold no Herz 10 and two Damen between them: hands not
  // worth an announcement are rated 1000 and stay so.
  for (int16_t s = 1; s < 4; ++s) EXPECT_EQ(ai->GetVerlierer(s), 1000.0) << s;
}

// ---------------------------------------------------------------------------
// Announcement deadlines for the computer player's own decisions

TEST_F(PlayerFixture, ALateDecisionIsNotRecorded) {
  m->NewSpiel(false);
  m->phase = kPhaseSpiel;
  m->InitPlayCards();
  int16_t seat = -1;
  for (int16_t s = 3; s >= 0; --s)
    if (ai->place[s].istRe) seat = s;
  ASSERT_GE(seat, 0);
  ai->ausspieler = ai->aktPerson = seat;
  ASSERT_TRUE(ai->SetItePlayerThisSay(seat, kAnsageRe));
  // Trick 4, before the seat's card: nine cards, one below keine 90's ten.
  for (int i = 9; i < 12; ++i) ai->place[seat].hand[i] = 0;
  ai->stichNr = 4;
  EXPECT_FALSE(ai->SetItePlayerThisSay(seat, kAnsageKeine90));
  EXPECT_EQ(ai->ansageCount, 1);
  ai->place[seat].hand[9] = kKaro9;  // ten cards in trick 3: still in time
  ai->stichNr = 3;
  EXPECT_TRUE(ai->SetItePlayerThisSay(seat, kAnsageKeine90));
  EXPECT_EQ(ai->ansageCount, 2);
}

// ---------------------------------------------------------------------------
// The first leader when the soloist leads by rule

TEST_F(PlayerFixture, AWeddingSeatDoesNotLeadAsASoloist) {
  block.reroSolistFirst = 1;
  struct Case {
    uint32_t word;
    int16_t leader;
  };
  for (Case c : {Case{dopHochzeit, 1}, Case{dopFarbsolo, 2}, Case{dopBubenSolo, 2}}) {
    Deal(kStrong);
    ai->place[2].spielwahl = {kFarbeKaro, c.word};
    ai->InitPlayCards(2, true, false);
    EXPECT_EQ(ai->ausspieler, c.leader) << "word " << c.word;
  }
}

// ---------------------------------------------------------------------------
// The claim of the remaining tricks

struct ClaimCase {
  const char* name;
  std::vector<int16_t> own, out;
  bool secondTenWins, sau;
  bool sure;
};

class Claims : public PlayerFixture, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(Claims, OnlyAProvenClaim) {
  const ClaimCase& c = GetParam();
  block.reroZweiteDulle = c.secondTenWins;
  block.reroSau = c.sau;
  Late(c.own, c.out);
  int16_t lead = 0;
  EXPECT_EQ(ai->RestTricksSure(0, &lead), c.sure);
  if (c.sure) {
    EXPECT_NE(std::find(c.own.begin(), c.own.end(), lead), c.own.end());
    // The seat plays on as the proof goes and claims when the table's test
    // agrees; a seat that cannot prove it never claims.
    unsigned char speak = 0;
    ai->DoPlayCard(0, speak);
    EXPECT_EQ(ai->aktStich[0], lead);
  }
}

const std::vector<int16_t> kNines = {kKaro9, kKaro9, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig};

INSTANTIATE_TEST_SUITE_P(
    Positions, Claims,
    ::testing::Values(
        ClaimCase{"TopTrumpsThenAce", {kH10, kH10, kKreuzAs}, kNines, false, false, true},
        ClaimCase{"LowTrumpUnderAnOutstandingTen",
                  {kH10, kKaro9, kKreuzAs},
                  {kH10, kKaro9, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  false, false, false},
        ClaimCase{"KingUnderAnOutstandingTen",
                  {kH10, kH10, kKreuzKoenig},
                  {kKaro9, kKaro9, kKreuz10, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  false, false, false},
        ClaimCase{"FirstTenHolds",
                  {kH10, kKreuzDame, kKreuzDame},
                  {kH10, kKreuz10, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  false, false, true},
        ClaimCase{"SecondTenBeatsTheFirst",
                  {kH10, kKreuzDame, kKreuzDame},
                  {kH10, kKreuz10, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  true, false, false},
        ClaimCase{"AHiddenTenAfterALowTrump",
                  {kH10, kKreuzDame, kKreuzDame},
                  {kH10, kKaro9, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  false, false, false},
        ClaimCase{"TooFewTrumpsForThePlainAce",
                  {kKreuzDame, kKreuzAs, kPikAs},
                  {kH10, kKaro9, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  false, false, false},
        ClaimCase{"ASauStillToCome",
                  {kH10, kH10, kKreuzAs},
                  {kKaroAs, kKaroAs, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  false, true, false},
        ClaimCase{"NoSauRule",
                  {kH10, kH10, kKreuzAs},
                  {kKaroAs, kKaroAs, kKreuz9, kPik9, kPik9, kHerz9, kHerz9, kPikKoenig, kPikKoenig},
                  false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's example: in the first trick a seat of a normal deal never
// claims while other hands hold trumps above its own.
TEST_F(PlayerFixture, NoClaimInTheFirstTrick) {
  for (int g = 0; g < 40; ++g) {
    m->NewSpiel(false);
    m->phase = kPhaseSpiel;
    m->InitPlayCards();
    const int16_t lead = ai->ausspieler;
    unsigned char speak = 1;
    ai->DoPlayCard(lead, speak);
    EXPECT_EQ(speak, 0) << "game " << g;
  }
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The expert's Fleischloser rating

struct FleischCase {
  const char* name;
  std::vector<int16_t> hand;
  bool leads;
  int expected;  // -1: the core's rating
};

class Fleischloser : public PlayerFixture, public ::testing::WithParamInterface<FleischCase> {};

TEST_P(Fleischloser, RatesByTheSuitThatRuns) {
  const FleischCase& c = GetParam();
  Deal(c.hand);
  DopTrumpfInfo info = {kFarbeKaro, dopFleischloser};
  DoppelPlayerPlace p = ai->place[0];
  p.staerke = 22;
  ai->DoSortForUser(&p, 12, info);
  ai->CalcAllCardArts(p);
  ai->ausspieler = c.leads ? 0 : 1;
  DoppelPlayerPlace q = p;
  const int core = ai->DoppelCalcBestCard::CheckFleischloser(&q, &info, 0, 0);
  const int got = ai->CheckFleischloser(&p, &info, 0, 0);
  EXPECT_EQ(got, c.expected < 0 ? core : c.expected);
}

// Kreuz 9 B D K 10 A = 27..32, Pik 19..24, Herz 11..16, Karo 3..8.
INSTANTIATE_TEST_SUITE_P(
    Hands, Fleischloser,
    ::testing::Values(
        FleischCase{"NineRunningKreuz", {32, 32, 31, 31, 30, 30, 29, 29, 28, 19, 11, 3}, false, 8},
        FleischCase{"SixWithTwoAcesNothingToGive", {32, 32, 31, 31, 30, 30, 24, 16, 19, 11, 3, 4}, false, 8},
        FleischCase{"SixWithTwoAcesFourteenToGive", {32, 32, 31, 31, 30, 30, 24, 16, 23, 14, 3, 4}, false, -1},
        FleischCase{"SixWithTwoAcesFourteenToGiveLeading", {32, 32, 31, 31, 30, 30, 24, 16, 23, 14, 3, 4}, true,
                    24},
        FleischCase{"FiveWithThreeAcesAndATen", {32, 32, 31, 31, 30, 24, 16, 8, 23, 22, 14, 6}, false, 24},
        FleischCase{"SevenWithOneAceDoesNotRun", {32, 31, 31, 30, 30, 29, 29, 24, 16, 8, 19, 11}, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Steps of the card play

// Second to a trick led with a Pik Dame: the lowest trump from which on all
// higher trumps are sure (the Kreuz Dame, the other Herz 10 and Kreuz Dame
// being out) takes it; the Karo 9 would not, the Herz 10 would waste itself.
TEST_F(PlayerFixture, TakesWithTheLowestSureTrump) {
  Late({kH10, kKreuzDame, kKaro9},
       {kKreuz9, kPik9, kPikDame, kPik9, kHerz9, 4 /* Karo Bube */, kHerz9, kPikKoenig, kPikKoenig});
  ai->ausspieler = ai->aktPerson = 3;
  ASSERT_TRUE(ai->AusspielenCard(3, kPikDame, 0));
  ai->aktPerson = 0;
  ai->InitTempVariablen(0);
  ASSERT_TRUE(ai->PlayLittlestTotsTrumpsCard(0, kPikDame));
  EXPECT_EQ(ai->aktStich[0], kKreuzDame);
}

// On a plain lead that the seat can follow it plays no trump this way.
TEST_F(PlayerFixture, NoSureTrumpWhileFollowingSuit) {
  Late({kH10, kKreuzDame, kPik9}, {kKreuz9, kPik9, kPikKoenig, kKaro9, kHerz9, 4, kHerz9, kPikDame, kPikKoenig});
  ai->ausspieler = ai->aktPerson = 3;
  ASSERT_TRUE(ai->AusspielenCard(3, kPikKoenig, 0));
  ai->aktPerson = 0;
  ai->InitTempVariablen(0);
  EXPECT_FALSE(ai->PlayLittlestTotsTrumpsCard(0, kPikKoenig));
  EXPECT_EQ(ai->aktStich[0], 0);
}

}  // namespace

namespace {

// The partner, known to all, sits right after the leading seat: a low trump
// (a Karo card) goes to it; with only high trumps there is nothing to give.
TEST_F(PlayerFixture, LowTrumpToTheKnownPartnerAfterIt) {
  const std::vector<int16_t> out = {kKreuz9, kPik9, kPikKoenig, kPik9, kHerz9, 4, kHerz9, kPikDame, kPikKoenig};
  struct Case {
    std::vector<int16_t> own;
    bool partnerKnown;
    int16_t card;  // 0: none
  };
  for (Case c : {Case{{kH10, kKreuzDame, kKaro9}, true, kKaro9}, Case{{kH10, kKreuzDame, kKaro9}, false, 0},
                 Case{{kH10, kKreuzDame, kKreuzDame}, true, 0}}) {
    Late(c.own, out);
    for (int16_t s = 0; s < 4; ++s) ai->place[s].istRe = s <= 1;
    ai->InitTempVariablen(0);
    ai->rePerson[0] = 0;
    ai->rePerson[1] = c.partnerKnown ? int16_t(1) : int16_t(-1);
    EXPECT_EQ(ai->PlayLowTrumpToPartnerAfterMe(0), c.card != 0) << c.own[2];
    EXPECT_EQ(ai->aktStich[0], c.card);
  }
}

}  // namespace
