// Every Skat module has an object player of its own: two modules play side by
// side as each plays alone; the object player joins a game whenever it is
// asked, whatever happened before; a module's copy plays on as the original.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/OopBridge.h"
#include "tests/skatoop/DeckText.h"

namespace {

// --- two modules at once -------------------------------------------------------

// A module that plays games from fixed random starts with three computer seats card by card,
// with a random stream of its own, so that another module's steps can come
// in between. The bidding is the shortened one of the simulated play.
class Stepper {
 public:
  Stepper(SkatDisplayPref* pref, uint32_t start, const int16_t styles[3]) {
    SetRandomSeed(start);
    m = new PlayModul();
    EXPECT_TRUE(m->InitModul(pref, false));
    m->SetSimuState(true, true, true);
    for (int16_t s = 0; s < 3; ++s) m->SetSpielart(styles[s], s);
    rnd_ = GetRandomState();
  }
  ~Stepper() {
    if (m != nullptr) m->Free();
  }
  // One step: a deal with its bidding and declaration, the start of a trick,
  // one card, or the end of a trick (and of the game after the last).
  void Step() {
    SetRandomSeed(rnd_);
    switch (phase_) {
      case kDeal: Deal(); break;
      case kTrick:
        m->BeginStichOhnePlay(true);
        card_ = 0;
        phase_ = kCard;
        break;
      case kCard: {
        int16_t s = static_cast<int16_t>((m->work->leader + card_) % 3);
        unsigned char claim = 0;
        m->PlayOneSimuCard(s, claim);
        game_.push_back(m->trick[s]);
        game_.push_back(claim);
        if (++card_ == 3) phase_ = kEnd;
        break;
      }
      case kEnd:
        m->EndStich();
        game_.push_back(m->lastTrickWinner);
        if (m->work->trickNo > 10) {
          m->GameEnd(false, true);
          Booked();
        } else {
          phase_ = kTrick;
        }
        break;
    }
    rnd_ = GetRandomState();
  }
  bool MidTrick() const { return phase_ == kCard && card_ > 0; }
  SkatOOPLink* Link() const { return OopLinkOf(m); }

  PlayModul* m = nullptr;
  std::vector<std::vector<int>> games;  // bids, game, skat, cards, result of each game

 private:
  void Deal() {
    game_.clear();
    m->NewSpiel(false);
    game_.insert(game_.end(), {m->dealer, m->maxBid[0], m->maxBid[1], m->maxBid[2]});
    int16_t F = GetSuccPlayer(m->dealer), M = GetSuccPlayer(F), D = m->dealer;
    int16_t bid = m->maxBid[F] > m->maxBid[D] ? m->maxBid[F] : m->maxBid[D];
    int16_t d;
    if (m->maxBid[F] < m->maxBid[M]) d = m->maxBid[M] < m->maxBid[D] ? D : M;
    else d = m->maxBid[F] < m->maxBid[D] ? D : F;
    if (bid < 18) {
      if (m->maxBid[d] < 18) d = -1;
      else bid = 18;
    }
    game_.insert(game_.end(), {bid, d});
    if (d < 0 && m->preferences()->withRamsch != 1) {
      Booked();
      return;
    }
    m->bidValue = d < 0 ? 17 : bid;
    m->InitAfterReizen(d, false);
    if (!m->InitSpielart(0, 0, 0)) {
      m->GameEnd(true, false);
      Booked();
      return;
    }
    game_.insert(game_.end(), {m->spielart, m->deck[30], m->deck[31], m->kontra});
    phase_ = kTrick;
  }
  void Booked() {
    game_.insert(game_.end(), {m->spielart, m->lastResultValue, m->augenTaken[0], m->augenTaken[1],
                               m->augenTaken[2], static_cast<int>(m->fallbackMoves)});
    games.push_back(game_);
    phase_ = kDeal;
  }
  enum { kDeal, kTrick, kCard, kEnd } phase_ = kDeal;
  int card_ = 0;
  uint32_t rnd_ = 0;
  std::vector<int> game_;
};

struct TwoModules : ::testing::Test {
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
  }
  void TearDown() override { pref->Free(); }
  std::vector<std::vector<int>> Alone(uint32_t start, const int16_t* styles, size_t n) {
    Stepper x(pref, start, styles);
    while (x.games.size() < n) x.Step();
    return x.games;
  }
  SkatDisplayPref* pref = nullptr;
  ScopedRecordingSink sink;
};

TEST_F(TwoModules, EachPlaysItsFixedStartGamesAsAloneWhicheverIsFreedFirst) {
  const int16_t stylesA[3] = {25, 25, 25}, stylesB[3] = {24, 20, 30};
  const size_t kGames = 30;
  const auto aloneA = Alone(101, stylesA, kGames), aloneB = Alone(202, stylesB, kGames);
  // The professional bid of style 25 is the object player's: some deal gets a
  // maximum bid the rule-based valuation would not give it (checked below by
  // the same deals with style 13).
  const int16_t rules[3] = {13, 13, 13};
  const auto ruleBids = Alone(101, rules, kGames);
  int bidsDiffer = 0;
  for (size_t g = 0; g < kGames; ++g)
    if (!std::equal(aloneA[g].begin() + 1, aloneA[g].begin() + 4, ruleBids[g].begin() + 1)) ++bidsDiffer;
  EXPECT_GT(bidsDiffer, 0);

  for (int freeAFirst = 0; freeAFirst < 2; ++freeAFirst) {
    SCOPED_TRACE(freeAFirst ? "A freed first" : "B freed first");
    Stepper* a = new Stepper(pref, 101, stylesA);
    for (int i = 0; i < 7; ++i) a->Step();  // A is in its first game when B comes
    Stepper* b = new Stepper(pref, 202, stylesB);
    EXPECT_NE(a->Link(), b->Link());
    // Card by card in turn until both have played half their games, then
    // each on until it stands in the middle of a trick.
    while (a->games.size() < kGames / 2 || b->games.size() < kGames / 2) {
      a->Step();
      b->Step();
    }
    while (!a->MidTrick()) a->Step();
    while (!b->MidTrick()) b->Step();
    Stepper* gone = freeAFirst ? a : b;
    Stepper* stays = freeAFirst ? b : a;
    const auto& goneAlone = freeAFirst ? aloneA : aloneB;
    const auto& staysAlone = freeAFirst ? aloneB : aloneA;
    for (size_t g = 0; g < gone->games.size(); ++g) EXPECT_EQ(gone->games[g], goneAlone[g]) << "game " << g;
    delete gone;
    // The other plays its game and the rest of its games on alone.
    while (stays->games.size() < kGames) stays->Step();
    for (size_t g = 0; g < kGames; ++g) EXPECT_EQ(stays->games[g], staysAlone[g]) << "game " << g;
    EXPECT_EQ(stays->Link()->outOfStep, 0u);
    EXPECT_EQ(stays->m->fallbackMoves, 0u);
    delete stays;
  }
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
}

// --- the object player joins a game whenever it is asked -------------------------------

struct Joining : ::testing::Test {
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    pref->hintStyle = 21;  // the hint of style 24: the object player
  }
  void TearDown() override {
    gShiftKeyDown = 0;
    pref->Free();
  }

  // Seat 0 holds `hand`, the skat lies as given; seat `declarer` plays the
  // game (seat 0 declares `word` pushing the skat as it lies; a computer
  // declarer bids and declares itself).
  struct Deal {
    const char* hand;
    const char* skat;
    int16_t declarer;
    SpielArtAll word;
  };

  // What one playing of a deal showed: the hint and the object player's
  // claim answer for seat 0 in each trick it was asked, and every card.
  struct Trace {
    int16_t hint[10] = {};
    int rest[10] = {};
    SkatKarten cards[10][3] = {};
    int tricks = 0;
  };

  PlayModul* NewModule(bool statistics) {
    PlayModul* m = new PlayModul();
    EXPECT_TRUE(m->InitModul(pref, statistics));
    m->SetSpielart(10, 1);
    m->SetSpielart(10, 2);
    return m;
  }
  bool Start(PlayModul* m, const Deal& d, bool replay = false) {
    uint8_t deal[32];
    if (!DealAround(d.hand, 0, d.skat, deal)) return false;
    if (!replay) {
      m->NewSpiel(false);
      std::memcpy(m->savedDeal, deal, 32);
      m->dealer = 2;
    }
    m->NewSpiel(true);
    if (d.declarer == 0) {
      m->bidValue = 18;
      m->InitAfterReizen(0, false);
      return m->InitSpielart(m->deck[30], m->deck[31], static_cast<int16_t>(d.word));
    }
    m->bidValue = 18;
    m->InitAfterReizen(d.declarer, false);
    return m->InitSpielart(0, 0, 0);
  }
  static bool RestOf(PlayModul* m) {
    SkatOOPBridge* b = dynamic_cast<SkatOOPBridge*>(m->GetObjectPlayer());
    return b != nullptr && b->GetAllRestCard(m, 0);
  }
  // Plays the started game on from trick `from` (0-based). In the tricks of
  // `ask` (bit t for trick t) seat 0 is given the hint and asked whether it
  // takes all remaining tricks; it plays cards[t][0] of `human` or, without
  // one, the hint. At trick `switchAt` the two computer seats take the
  // object player's styles 25 and 26.
  void PlayOn(PlayModul* m, Trace& tr, unsigned ask, const Trace* human = nullptr, int from = 0,
              int to = 10, int switchAt = -1) {
    for (int t = from; t < to && !m->FinishGame(); ++t) {
      if (t == switchAt) {
        m->SetSpielart(25, 1);
        m->SetSpielart(26, 2);
      }
      unsigned char card = 0, claim = 0;
      int16_t seat = -1;
      m->BeginStich(card, seat);
      if (ask & (1u << t)) {
        tr.hint[t] = m->VorschlagCard(claim);
        tr.rest[t] = RestOf(m) ? 1 : 0;
      }
      SkatKarten mine = human ? human->cards[t][0] : static_cast<SkatKarten>(tr.hint[t]);
      ASSERT_EQ(m->DoPlayOneCard(mine, seat), 1) << "trick " << t << " card " << int(mine);
      m->EndStich();
      for (int s = 0; s < 3; ++s) tr.cards[t][s] = static_cast<SkatKarten>(m->lastTrick[s]);
      tr.tricks = t + 1;
    }
  }

  SkatDisplayPref* pref = nullptr;
  ScopedRecordingSink sink;
};

const Joining::Deal kJoinDeals[] = {
    // Seat 0 declares Kreuz with two Buben and seven trumps.
    {"KrB PiB KrA Kr10 KrK Kr9 Kr8 HeA Ka9 KaD", "Ka7 Ka8", 0, kSpKreuz},
    // Seat 0 defends against seat 1's game.
    {"HeA He10 HeK Pi10 PiK Ka9 KaD Kr9 KrD PiB", "Ka7 Ka8", 1, 0},
};

TEST_F(Joining, HintAndClaimAnswerAreThoseOfAnObjectPlayerThatFollowedTheWholeGame) {
  int restTrue = 0, notFirstLegal = 0;
  for (const Deal& d : kJoinDeals) {
    SCOPED_TRACE(d.hand);
    // The object player followed every trick: the hint was asked in each,
    // and seat 0 played it.
    Trace followed;
    {
      PlayModul* m = NewModule(false);
      ASSERT_TRUE(Start(m, d));
      PlayOn(m, followed, 0x3FF);
      ASSERT_EQ(followed.tricks, 10);
      EXPECT_EQ(OopLinkOf(m)->rebuilt, 0u);
      m->Free();
    }
    for (int t = 2; t < 10; ++t) restTrue += followed.rest[t];
    // Asked first in trick 3, then in every trick; asked only in tricks 5
    // and 9; asked in every trick with the expected statistics on (they
    // play each trick on trial first).
    struct Run {
      unsigned ask;
      bool statistics;
    } runs[] = {{0x3FC, false}, {0x110, false}, {0x3FF, true}};
    for (const Run& r : runs) {
      SCOPED_TRACE(r.ask);
      if (r.statistics) pref->keepStatistics = 1;
      PlayModul* m = NewModule(r.statistics);
      ASSERT_TRUE(Start(m, d));
      Trace late;
      PlayOn(m, late, r.ask, &followed);
      ASSERT_EQ(late.tricks, 10);
      for (int t = 0; t < 10; ++t) {
        for (int s = 0; s < 3; ++s) EXPECT_EQ(late.cards[t][s], followed.cards[t][s]) << "trick " << t;
        if (!(r.ask & (1u << t))) continue;
        EXPECT_EQ(late.hint[t], followed.hint[t]) << "trick " << t;
        EXPECT_EQ(late.rest[t], followed.rest[t]) << "trick " << t;
      }
      if (!r.statistics) {
        EXPECT_GT(OopLinkOf(m)->rebuilt, 0u);
      }
      EXPECT_EQ(OopLinkOf(m)->outOfStep, 0u);
      pref->keepStatistics = 0;
      m->Free();
    }
    // The hints are the object player's, not a first legal card.
    PlayModul* m = NewModule(false);
    ASSERT_TRUE(Start(m, d));
    for (int t = 0; t < 10; ++t) {
      unsigned char card = 0;
      int16_t seat = -1;
      m->BeginStich(card, seat);
      SkatKarten first = 0;
      for (int i = 0; i < 10 && first == 0; ++i)
        if (m->deck[i] != 0 && m->IsLegalCard(0, m->deck[i])) first = m->deck[i];
      if (t >= 2 && first != followed.hint[t]) ++notFirstLegal;
      ASSERT_EQ(m->DoPlayOneCard(followed.cards[t][0], seat), 1);
      m->EndStich();
    }
    m->Free();
  }
  EXPECT_GT(restTrue, 0);
  EXPECT_GT(notFirstLegal, 0);
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
}

TEST_F(Joining, SeatsThatTakeAnObjectStyleMidGamePlayAsIfTheyHadFollowed) {
  for (const Deal& d : kJoinDeals) {
    SCOPED_TRACE(d.hand);
    // The hint kept the object player up to date from the first trick.
    Trace followed, late;
    PlayModul* m = NewModule(false);
    ASSERT_TRUE(Start(m, d));
    PlayOn(m, followed, 0x3FF, nullptr, 0, 10, 4);
    ASSERT_EQ(followed.tricks, 10);
    m->Free();
    // Nobody asked the object player before the computer seats take its
    // styles in trick 5.
    m = NewModule(false);
    ASSERT_TRUE(Start(m, d));
    PlayOn(m, late, 0x200, &followed, 0, 10, 4);
    for (int t = 0; t < 10; ++t)
      for (int s = 0; s < 3; ++s) EXPECT_EQ(late.cards[t][s], followed.cards[t][s]) << "trick " << t;
    EXPECT_EQ(late.hint[9], followed.hint[9]);
    EXPECT_EQ(m->fallbackMoves, 0u);
    EXPECT_EQ(OopLinkOf(m)->outOfStep, 0u);
    EXPECT_GT(OopLinkOf(m)->rebuilt, 0u);
    m->Free();
  }
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
}

TEST_F(Joining, AReplayRepeatsTheLastPlayingThatTheObjectPlayerNeverSaw) {
  const Deal& d = kJoinDeals[1];
  PlayModul* m = NewModule(false);
  ASSERT_TRUE(Start(m, d));
  // The first playing: no object style, no hint; seat 0 plays its last
  // legal card each trick.
  SkatKarten first[10] = {};
  for (int t = 0; t < 10 && !m->FinishGame(); ++t) {
    unsigned char card = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    for (int i = 9; i >= 0 && first[t] == 0; --i)
      if (m->deck[i] != 0 && m->IsLegalCard(0, m->deck[i])) first[t] = m->deck[i];
    ASSERT_EQ(m->DoPlayOneCard(first[t], seat), 1);
    m->EndStich();
  }
  // Played again: with Shift the hint names the card of the first playing,
  // also where the plain hint names another.
  ASSERT_TRUE(Start(m, d, true));
  int differs = 0;
  for (int t = 0; t < 10 && !m->FinishGame(); ++t) {
    unsigned char card = 0, claim = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    gShiftKeyDown = 0;
    int16_t plain = m->VorschlagCard(claim);
    gShiftKeyDown = 1;
    EXPECT_EQ(m->VorschlagCard(claim), first[t]) << "trick " << t;
    gShiftKeyDown = 0;
    if (plain != first[t]) ++differs;
    ASSERT_EQ(m->DoPlayOneCard(first[t], seat), 1);
    m->EndStich();
  }
  EXPECT_GT(differs, 0);
  m->Free();
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
}

// The state of a running game put into another module from outside, as a
// reader of a game record would set it: deal, bids, game, work area, tricks.
void PutTableInPlace(const PlayModul* from, PlayModul* to) {
  std::memcpy(to->savedDeal, from->savedDeal, 32);
  std::memcpy(to->deck, from->deck, 32);
  to->dealer = from->dealer;
  std::memcpy(to->maxBid, from->maxBid, sizeof to->maxBid);
  to->bidValue = from->bidValue;
  to->kontra = from->kontra;
  to->re = from->re;
  std::memcpy(to->lastTrick, from->lastTrick, sizeof to->lastTrick);
  to->gameRunning = from->gameRunning;
  to->spielart = from->spielart;
  to->gameCounter = from->gameCounter;
  to->lastTrickWinner = from->lastTrickWinner;
  to->lastTrickLeader = from->lastTrickLeader;
  *to->work = *from->work;
  std::memcpy(to->seatIsComputer, from->seatIsComputer, 3);
  std::memcpy(to->seatStyle, from->seatStyle, 3);
  std::memcpy(to->seatRisk, from->seatRisk, sizeof to->seatRisk);
  std::memcpy(to->trick, from->trick, 3);
  to->trickLeader = from->trickLeader;
  std::memcpy(to->tricksTaken, from->tricksTaken, sizeof to->tricksTaken);
  std::memcpy(to->augenTaken, from->augenTaken, sizeof to->augenTaken);
  std::memcpy(to->playedTricks, from->playedTricks, sizeof to->playedTricks);
  std::memcpy(to->playedLeaders, from->playedLeaders, sizeof to->playedLeaders);
  std::memcpy(to->pushedCards, from->pushedCards, 2);
  std::memcpy(to->takenSkat, from->takenSkat, 2);
}

TEST_F(Joining, AGamePutInPlaceFromOutsideIsJoinedWhereItStands) {
  for (const Deal& d : kJoinDeals) {
    SCOPED_TRACE(d.hand);
    Trace followed, joined;
    PlayModul* m = NewModule(false);
    ASSERT_TRUE(Start(m, d));
    PlayOn(m, followed, 0x3FF, nullptr, 0, 5);
    // A second module takes the game over after five tricks; its object
    // player has seen nothing of it.
    PlayModul* other = NewModule(false);
    other->NewSpiel(false);
    PutTableInPlace(m, other);
    PlayOn(m, followed, 0x3E0, nullptr, 5, 10);
    PlayOn(other, joined, 0x3E0, &followed, 5, 10);
    ASSERT_EQ(joined.tricks, 10);
    for (int t = 5; t < 10; ++t) {
      EXPECT_EQ(joined.hint[t], followed.hint[t]) << "trick " << t;
      EXPECT_EQ(joined.rest[t], followed.rest[t]) << "trick " << t;
      for (int s = 0; s < 3; ++s) EXPECT_EQ(joined.cards[t][s], followed.cards[t][s]) << "trick " << t;
    }
    other->Free();
    m->Free();
  }
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
}

// --- the copy of a module --------------------------------------------------------------

TEST_F(Joining, TheCopyPlaysOnExactlyAsTheOriginal) {
  // Seat 0 defends against seat 1 (style 25) and seat 2 (style 26), the
  // deal played for the second time: only the original's object player
  // holds the first playing, which the Shift hint repeats.
  const Deal& d = kJoinDeals[1];
  auto setUp = [&](PlayModul* m) {
    m->SetSpielart(25, 1);
    m->SetSpielart(26, 2);
  };
  PlayModul* a = NewModule(false);
  setUp(a);
  ASSERT_TRUE(Start(a, d));
  Trace firstPlaying;
  {
    // Seat 0 plays its last legal card: not what the hint would name.
    for (int t = 0; t < 10 && !a->FinishGame(); ++t) {
      unsigned char card = 0;
      int16_t seat = -1;
      a->BeginStich(card, seat);
      SkatKarten mine = 0;
      for (int i = 9; i >= 0 && mine == 0; --i)
        if (a->deck[i] != 0 && a->IsLegalCard(0, a->deck[i])) mine = a->deck[i];
      ASSERT_EQ(a->DoPlayOneCard(mine, seat), 1);
      a->EndStich();
      firstPlaying.cards[t][0] = mine;
    }
  }
  ASSERT_TRUE(Start(a, d, true));
  // The copy: a module that deals the same cards and plays the same tricks
  // until its Shift hint, which knows no earlier playing, differs from the
  // original's; there the original is copied into it. Seat 0 plays the
  // original's Shift hint; the hint and the claim answer are asked of both.
  PlayModul* b = NewModule(false);
  setUp(b);
  ASSERT_TRUE(Start(b, d));
  int copiedAt = -1;
  int16_t logCount = 0;
  gShiftKeyDown = 1;
  for (int t = 0; t < 10 && !a->FinishGame(); ++t) {
    unsigned char card = 0, claim = 0;
    int16_t seat = -1;
    a->BeginStich(card, seat);
    b->BeginStich(card, seat);
    int16_t ha = a->VorschlagCard(claim), hb = b->VorschlagCard(claim);
    EXPECT_EQ(ha, firstPlaying.cards[t][0]) << "trick " << t;
    if (copiedAt < 0 && hb != ha) {
      a->CopyThisDataTo(b);
      copiedAt = t;
      hb = b->VorschlagCard(claim);
      for (int16_t s = 0; s < 4; ++s) {
        EXPECT_EQ(OopLinkOf(b)->ReasonLogCount(s), -1) << s;
        EXPECT_GE(OopLinkOf(a)->ReasonLogCount(s), 0) << s;
      }
      logCount = OopLinkOf(a)->ReasonLogCount(1);
    }
    EXPECT_EQ(hb, ha) << "trick " << t;
    EXPECT_EQ(RestOf(a), RestOf(b)) << "trick " << t;
    ASSERT_EQ(a->DoPlayOneCard(ha, seat), 1);
    ASSERT_EQ(b->DoPlayOneCard(ha, seat), 1);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(a->trick[s], b->trick[s]) << "trick " << t;
    a->EndStich();
    b->EndStich();
    EXPECT_EQ(a->lastTrickWinner, b->lastTrickWinner);
  }
  gShiftKeyDown = 0;
  ASSERT_GE(copiedAt, 0);
  EXPECT_LT(copiedAt, 8);
  EXPECT_TRUE(b->FinishGame());
  EXPECT_EQ(std::memcmp(a->augenTaken, b->augenTaken, sizeof a->augenTaken), 0);
  // Only the original logged the reasons of seat 1's cards.
  EXPECT_GT(OopLinkOf(a)->ReasonLogCount(1), logCount);
  EXPECT_EQ(OopLinkOf(b)->ReasonLogCount(1), -1);
  // Freed in either order, each releases only what it owns.
  b->Free();
  a->Free();
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
}

}  // namespace

namespace {
// The claim checks of the rule-based player simulate the trick on the table
// they judge, also when another module played last.
TEST_F(TwoModules, AClaimIsJudgedOnItsOwnTable) {
  // Seat 0: the four Buben, Kreuz and Herz Ass; it declares Null, seat 1
  // leads the Pik 7, under which seat 0 cannot go.
  uint8_t deal[32];
  ASSERT_TRUE(DealAround("KrB PiB HeB KaB KrA Kr10 KrK KrD Kr9 HeA", 0, "Ka7 Ka8", deal));
  std::vector<std::string> answers[2];
  for (int withOther = 0; withOther < 2; ++withOther) {
    PlayModul* a = new PlayModul();
    ASSERT_TRUE(a->InitModul(pref, false));
    a->NewSpiel(false);
    std::memcpy(a->savedDeal, deal, 32);
    a->NewSpiel(true);
    a->dealer = 0;
    a->bidValue = 18;
    a->InitAfterReizen(0, false);
    ASSERT_TRUE(a->InitSpielart(a->deck[30], a->deck[31], static_cast<int16_t>(kSpNull)));
    a->SetSimuState(false, false, false);
    a->BeginStichOhnePlay(true);
    a->DoPlayClientCard(17, 1);  // Pik 7
    Stepper* b = nullptr;
    if (withOther) {
      // Another module with rule-based seats deals and plays into its first trick.
      const int16_t styles[3] = {15, 15, 15};
      b = new Stepper(pref, 303, styles);
      while (!b->MidTrick()) b->Step();
    }
    sink.boxes.clear();
    a->DlogRestCardSicher();
    for (const auto& box : sink.boxes) answers[withOther].push_back(box.text);
    delete b;
    a->Free();
  }
  ASSERT_EQ(answers[0].size(), 2u);
  EXPECT_NE(answers[0][1].find("nicht sicher"), std::string::npos) << answers[0][1];
  EXPECT_EQ(answers[1], answers[0]);
}
}  // namespace
