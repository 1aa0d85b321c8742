// The Schafkopf table on the headless backend: which games the game-type list
// offers, which aces may be called, the game names, and complete games played
// through the table's items and mouse with the long and the short deck.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/DialogItems.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "platform/headless/HeadlessUI.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/views/TableFixture.h"
#include "views/PictManager.h"
#include "views/SchafOwnCardView.h"

namespace {

// The list function fills the caller's array and returns how many entries it wrote. The codes used
// here are -1 and 2 to 26, at most 26 entries, so 28 places suffice.
std::vector<int16_t> Codes(int16_t ruleSet, uint32_t highest, bool canCall, bool tout, uint32_t allowed) {
  int16_t codes[28];
  const int16_t n = SchafSpielartCodes(ruleSet, highest, canCall, tout, allowed, codes);
  return std::vector<int16_t>(codes, codes + n);
}

TEST(SchafGameList, OffersOnlyGamesAboveTheNamedOne) {
  const uint32_t bavarian = 0x1F1F;  // Rufspiel, the solos without Betteln and the suit Wenz/Geier
  struct Case {
    const char* what;
    int16_t ruleSet;
    uint32_t highest;
    bool canCall, tout;
    uint32_t allowed;
    std::vector<int16_t> codes;
  };
  // Code -1 is the "***" entry at the head of the list, 2 the Rufspiel, 3 the Sie, 4 to 14 the
  // Tout forms and 15 to 26 the plain games. With Farbsolo and Wenz allowed, a named plain
  // Farbsolo leaves 3, 4 and 5: the Sie and the Tout of either game. Rule set 1 offers its single
  // game without the "***" entry.
  const std::vector<Case> cases = {
      {"other rule set: Farbsolo only", 1, 0, true, true, bavarian, {15}},
      {"nothing named, no Tout", 2, 0, true, false, bavarian, {-1, 2, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
      {"nothing named, no ace to call", 2, 0, false, false, bavarian, {-1, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
      {"after a Rufspiel no Rufspiel", 2, schRufspiel, true, false, bavarian,
       {-1, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
      {"after a Wenz only the Farbsolo plain", 2, schWenz, true, false, bavarian, {-1, 15}},
      {"after a Farbsolo nothing plain", 2, schFarbsolo, true, false, bavarian, {-1}},
      {"Tout forms and Sie above a plain solo", 2, schFarbsolo, true, true, schFarbsolo | schWenz,
       {-1, 3, 4, 5}},
      {"after a Farbsolo Tout only Sie", 2, schFarbsolo | schToutBit, true, true, bavarian, {-1, 3}},
      {"Betteln and the suit Wenz", 2, 0, false, false, schBetteln | schFarbWenz | schFarbGeier, {-1, 23, 24, 26}},
      {"Betteln ranks below a Wenz", 2, schWenz, false, false, schBetteln | schFarbsolo, {-1, 15}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Codes(c.ruleSet, c.highest, c.canCall, c.tout, c.allowed), c.codes) << c.what;
}

TEST(SchafGameList, CodesGiveTheirGames) {
  DopTrumpfInfo g = {};
  // A Rufspiel takes its trump from the third argument, so the chosen suit may be -1. A Farbsolo
  // takes it from the second argument and fails without one.
  ASSERT_TRUE(SchafSpielartOfCode(2, -1, 2, &g));
  EXPECT_EQ(g.spielart, uint32_t{schRufspiel});
  EXPECT_EQ(g.trumpfFarbe, 2);
  ASSERT_TRUE(SchafSpielartOfCode(4, 1, 1, &g));
  EXPECT_EQ(g.spielart, uint32_t{schFarbsolo | schToutBit});
  EXPECT_EQ(g.trumpfFarbe, 1);
  EXPECT_FALSE(SchafSpielartOfCode(15, -1, 1, &g)) << "a Farbsolo needs its suit";
  // A Wenz needs no suit from the player, so -1 is accepted where the Farbsolo above was refused.
  ASSERT_TRUE(SchafSpielartOfCode(16, -1, 1, &g));
  EXPECT_EQ(g.spielart, uint32_t{schWenz});
  ASSERT_TRUE(SchafSpielartOfCode(3, -1, 1, &g));
  EXPECT_EQ(g.spielart, uint32_t{schSie});
  ASSERT_TRUE(SchafSpielartOfCode(26, -1, 1, &g));
  EXPECT_EQ(g.spielart, uint32_t{schBetteln});
  // 1 and 27 lie just outside the game codes 2 to 26, and a suit does not turn them into a game.
  EXPECT_FALSE(SchafSpielartOfCode(1, 0, 1, &g));
  EXPECT_FALSE(SchafSpielartOfCode(27, 0, 1, &g));
  // Each entry's rank is its place in the list: a Tout entry sits 11 above
  // its plain form, and the list runs from the highest game down.
  for (int16_t code = 4; code <= 14; ++code) EXPECT_EQ(SchafCodeRank(code), code + 11) << code;
  for (int16_t code = 15; code <= 26; ++code) EXPECT_EQ(SchafCodeRank(code), code + 30) << code;
  EXPECT_LT(SchafCodeRank(3), SchafCodeRank(4));
  // The Rufspiel has the largest rank although its code is the smallest, so codes must not be
  // compared in place of ranks.
  EXPECT_GT(SchafCodeRank(2), SchafCodeRank(26));
}

// A Schafkopf table with the human on seat 0 and computer players on seats 1 to 3. Building and
// releasing it are helpers of their own, so a test can start again with a fresh module, another
// deck or the first deal. The other helpers drive the view through item clicks and mouse presses,
// as a user would.
class SchafTable : public FourPlayerTableFixture {
 protected:
  void SetUp() override { Build(false); }
  void Build(bool shortDeck) {
    headless::Reset();
    ResetPortTable();
    // The fixed seed makes the deals the same in each run. The tests that search a limited number
    // of deals for a situation depend on it, and so does a rebuilt table that has to meet the same
    // deals again.
    SetRandomSeed(4711);
    previousHost = SetSkatViewHost(&host);
    Add4PlayerPictures(420, 220);
    gCardMgmt = &cards;
    wnd = NewTableWindow();
    // Creates the items 114 to 116 and 130 to 150. Each gets a row of its own, 14 pixels apart and
    // 12 high, so that no two overlap: item 114 spans y 14 to 26 and item 115 y 28 to 40.
    for (int16_t id = 114; id <= 150; ++id) {
      if (id > 116 && id < 130) continue;
      headless::ItemKind kind = headless::ItemKind::Button;
      if ((id >= 135 && id <= 138) || id == 133) kind = headless::ItemKind::CheckBox;
      if (id == 139) kind = headless::ItemKind::ComboBox;
      headless::AddItem(wnd, id, kind, {600, 14 * (id - 113), 680, 14 * (id - 113) + 12});
    }
    pref = New4PlayerPrefs();
    ASSERT_TRUE(pref->LoadCardPicts());
    std::memset(&block, 0, sizeof block);
    InitSchaffStructPref(&block);
    // Rule set 2, the one with bidding, is the default of these tests. A test that needs another
    // setting overwrites it before its first click deals the cards.
    SetWord(sch_pref::kRuleSet, 2);
    SetWord(sch_pref::kShortDeck, shortDeck ? 1 : 0);
    m = new PlaySchafModul();
    m->InitSchafModul(pref, &block, nullptr, false);
    // Seat 0 is left to the human and the other three are simulated, so the game goes on by itself
    // until seat 0 has to act.
    m->SetSimuState(false, true, true, true);
    // These globals are shared by the whole test program, so values left by an earlier test are
    // cleared before the view is created.
    gPlayMitStory = 0;
    gDokIsChanged = gWaitForUser = 0;
    gDelayDepth = 0;
    gDoNoCloseWnd = 0;
    view = new SchafOwnCardView();
    view->InitSchafOwnCard(m, pref, wnd, nullptr, false, nullptr, true);
    // Messages raised while the table was built are dropped; what the sink holds later belongs to
    // the test.
    sink.Clear();
  }
  void TearDown() override { Teardown(); }
  // The view works on the module and the preferences, so it goes first, then the module, then the
  // preferences. The card picture flag is reset because the test of the game names changes it.
  void Teardown() {
    // A table already released, or one whose Build stopped early, has no view. That makes the call
    // harmless after a test has released the table itself.
    if (view == nullptr) return;
    view->Free();
    view = nullptr;
    m->Free();
    delete m;
    pref->Free();
    gCardMgmt = nullptr;
    gAltDeutschKarte = 0;
    SetSkatViewHost(previousHost);
    ResetPortTable();
    headless::Reset();
  }
  // The offset counts bytes and the value is 16 bits wide. Settings of 32 bits, such as the length
  // of a series, are copied by the test itself.
  void SetWord(int offset, int16_t v) { std::memcpy(reinterpret_cast<char*>(&block) + offset, &v, 2); }
  // Compares only the beginning of a text, so "Summe:" also finds a line with a number behind it.
  // Texts pile up in the log over several draws; a test that checks one panel clears them first.
  bool Drawn(const std::string& prefix) {
    for (auto& t : headless::Drawing().allTexts)
      if (t.text.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
  // Plays the tricks: the first legal card by double click, the trick
  // collected with item 115; returns the tricks collected.
  int PlayToEnd() {
    int tricks = 0;
    SchaffCalcBestCard* ai = m->Ai();
    // Eight tricks take 8 cards and 8 collected tricks, 16 rounds in all. The limit of 60 only
    // ends a game that no longer advances.
    for (int guard = 0; guard < 60 && view->viewMode == kModPlay; ++guard) {
      // The trick is complete and waits to be collected, so there has to be a card from all four
      // seats before it is taken away.
      if (view->continueEnabled) {
        EXPECT_TRUE(On(kItem4Stich));
        for (int16_t s = 0; s < 4; ++s) EXPECT_NE(ai->aktStich[s], 0);
        view->DoDlogItemClick(kItem4Stich);
        ++tricks;
        continue;
      }
      int16_t place = 0;
      for (int16_t p = 1; p <= view->handPlaceCount && place == 0; ++p) {
        const int16_t c = view->CardAtPlace(p);
        // Only 1 means that the card may be played; other results tell why not. Places count from
        // 1, with 0 for none found, hence the - 1 when the rectangle is looked up.
        if (c != 0 && ai->CanHePlayThisCard(0, c) == 1) place = p;
      }
      // The game is left in trick play when no card can be played, which callers notice through
      // the view mode.
      if (place == 0) break;
      view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
    }
    return tricks;
  }
  // From the next game's question to trick play with the human passing.
  void PassAndContinue() {
    // These assertions leave only the helper; a caller that must stop as well wraps the call in
    // ASSERT_NO_FATAL_FAILURE or checks the view mode afterwards.
    ASSERT_EQ(view->viewMode, kModReizen);
    ASSERT_TRUE(On(kSchItemWeiter));
    view->DoDlogItemClick(kSchItemWeiter);
    ContinueQuestions();
  }
  // Plays the human's first legal cards until it moves holding a card it
  // may not play in a game with a declarer: the place of that card, 0 when
  // none came in ten deals.
  int16_t PlayUntilAWrongCard() {
    for (int deal = 0; deal < 10; ++deal) {
      PassAndContinue();
      // Nobody played this deal, so there is no trick play to search and the next deal is dealt.
      if (view->viewMode != kModPlay) {
        view->DoDlogItemClick(kItem4NextGame);
        continue;
      }
      SchaffCalcBestCard* ai = m->Ai();
      for (int guard = 0; guard < 40 && view->viewMode == kModPlay; ++guard) {
        if (view->continueEnabled) {
          view->DoDlogItemClick(kItem4Stich);
          continue;
        }
        // Remembers the first card that may not be played and the first that may. The whole hand
        // is looked through, as the wrong card can stand on either side of a legal one.
        int16_t bad = 0, good = 0;
        for (int16_t p = 1; p <= view->handPlaceCount; ++p) {
          const int16_t c = view->CardAtPlace(p);
          if (c == 0) continue;
          if (ai->CanHePlayThisCard(0, c) == 1) good = good ? good : p;
          else bad = bad ? bad : p;
        }
        // Without a declarer there is no other party for the tricks to fall to, so such a game is
        // played on with the legal card.
        if (bad != 0 && ai->declarer >= 0) return bad;
        view->DoMouseDown(Center(view->handPlaces[good - 1]), true);
      }
      if (view->viewMode == kModEnd) view->DoDlogItemClick(kItem4NextGame);
    }
    return 0;
  }
  // The human says it plays; the seats after it answer the question and the
  // table goes on to the solo question, the human's choice of its game or
  // trick play.
  void SayPlays() {
    ASSERT_EQ(view->viewMode, kModReizen);
    ASSERT_TRUE(On(kSchItemSpiele));
    view->DoDlogItemClick(kSchItemSpiele);
    // The answers of the other seats may first be shown for confirmation; when the view has
    // already moved on, nothing is left to press.
    if (view->viewMode == kModReizen && On(kSchItemContinue)) view->DoDlogItemClick(kSchItemContinue);
  }
  // The 1-based list position of a game code, 0 when not offered.
  int16_t PositionOf(int16_t code) {
    for (int16_t i = 0; i < view->spielartMenuCount; ++i)
      if (view->spielartMenuCodes[i] == code) return static_cast<int16_t>(i + 1);
    return 0;
  }
  // Names the game at a list position (with the Herz button when it needs a
  // suit) and confirms it.
  void NameGame(int16_t position) {
    // The order matters: the entry is selected first, then the suit if the game needs one, and
    // only then is it confirmed. A Farbsolo without a suit names no game.
    view->SelectMenuSpielart(position);
    if (SchafCodeNeedsSuit(view->spielartMenuCodes[position - 1])) view->DoDlogItemClick(136);
    view->DoDlogItemClick(kSchItemOk);
  }
  // Calls the first ace open to the call.
  void CallFirstAce() {
    // The index of callable is the suit in the order Karo, Herz, Pik, Kreuz, and the items follow
    // in the same order from kSchItemKaro, so index 2 presses the item of Pik.
    int16_t callable[4] = {};
    bool blank = false;
    m->Ai()->CanIRufen(0, callable, &blank);
    for (int16_t i = 0; i < 4; ++i)
      if (callable[i]) {
        view->DoDlogItemClick(static_cast<int16_t>(kSchItemKaro + i));
        break;
      }
    view->DoDlogItemClick(kSchItemOk);
  }
  // Presses continue through the answers, the solo question and the
  // confirmation of the declared game.
  void ContinueQuestions() {
    // Stops as soon as neither button can be used, either because play has begun or because the
    // view wants a choice from the human. Four presses are more than the three possible
    // confirmations.
    for (int k = 0; k < 4 && (view->viewMode == kModReizen || view->viewMode == kModSkat); ++k) {
      if (On(kSchItemContinue)) view->DoDlogItemClick(kSchItemContinue);
      else if (On(kSchItemPflichtWeiter)) view->DoDlogItemClick(kSchItemPflichtWeiter);
      else break;
    }
  }

  // The module is handed a pointer to this block, so it has to live as long as the module does.
  SchafkopfPref block;
  PlaySchafModul* m = nullptr;
  SchafOwnCardView* view = nullptr;
};

TEST_F(SchafTable, GamesWithTheHumanPassingArePlayedToTheirEnd) {
  int played = 0, redealt = 0;
  // The first click on the table deals the first game; the position does not matter here. Every
  // test with a running game starts this way.
  view->DoMouseDown(Point{10, 10}, false);
  for (int game = 0; game < 8; ++game) {
    SCOPED_TRACE(game);
    headless::Drawing().allTexts.clear();
    PassAndContinue();
    // All seats passed and the deal was thrown in, so there are no tricks to play, only the
    // message and the next deal.
    if (view->viewMode == kModEnd && view->redealNoGame) {
      ++redealt;
      view->Draw(MakeRect(0, 0, 800, 600));
      EXPECT_TRUE(Drawn("Niemand wollte spielen."));
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    ASSERT_EQ(view->viewMode, kModPlay);
    const int tricks = PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    SchaffCalcBestCard* ai = m->Ai();
    // Every trick stops for the human to collect it, so the number collected here equals the
    // module's own count.
    EXPECT_EQ(tricks, ai->stichNr);
    int16_t augen = 0;
    for (int16_t s = 0; s < 4; ++s) augen = static_cast<int16_t>(augen + ai->augen[s]);
    // A game may end before the eighth trick, and then cards are still in the hands. Only all
    // eight tricks together hold the full 120 points.
    if (ai->stichNr == 8) {
      EXPECT_EQ(augen, 120);
    }
    // The settlement names the result and the sum of the scoring table.
    view->Draw(MakeRect(0, 0, 800, 600));
    EXPECT_TRUE(Drawn("Gewonnen") || Drawn("Verloren") || Drawn("Niemand hat")) << "no result line";
    EXPECT_TRUE(Drawn("Summe:"));
    const One4erResult& row = m->LastRow();
    int32_t sum = 0;
    for (int16_t p : row.points) sum += p;
    // Points that go into or come out of the Stock have no other seat to balance them, so the zero
    // sum holds only without it.
    if (!m->pointTable.stockFlag) {
      EXPECT_EQ(sum, 0);
    }
    ++played;
    EXPECT_TRUE(On(kItem4NextGame));
    view->DoDlogItemClick(kItem4NextGame);
  }
  EXPECT_GE(played, 5);
  // A thrown-in deal leaves a result row only when the Stock is played for; otherwise only the
  // games played are recorded.
  EXPECT_EQ(m->ResultCount(), played + (m->W(sch_pref::kWithStock) ? redealt : 0));
  // Nothing in these games should have raised a message, so the text of each box is reported as a
  // failure.
  for (const auto& b : sink.boxes) ADD_FAILURE() << "box: " << b.text;
}

TEST_F(SchafTable, HumanPlaysARufspielWithTheAceItCalls) {
  view->DoMouseDown(Point{10, 10}, false);
  bool called = false;
  for (int deal = 0; deal < 20 && !called; ++deal) {
    // SayPlays checks its own conditions, but its assertions end only that helper. The wrapper
    // ends the test as well.
    ASSERT_NO_FATAL_FAILURE(SayPlays());
    ASSERT_EQ(view->viewMode, kModSkat);
    ASSERT_EQ(view->askPhase, kSchViewWahl);
    // List positions count from 1, the entries of the popup from 0, so the same game is read at
    // rufspiel - 1 further down.
    int16_t rufspiel = -1;
    for (int16_t i = 0; i < view->spielartMenuCount; ++i)
      if (view->spielartMenuCodes[i] == 2) rufspiel = static_cast<int16_t>(i + 1);
    if (rufspiel < 0) {
      // Someone before named a game, or no ace to call: withdraw or give a solo up.
      if (On(kSchItemGut)) view->DoDlogItemClick(kSchItemGut);
      else view->SelectMenuSpielart(2), view->DoDlogItemClick(135), view->DoDlogItemClick(kSchItemOk);
      // Either way out may leave one more confirmation before play. The deal is then played to its
      // end, since the next one can only be dealt from the end panel.
      if (view->viewMode != kModPlay && On(kSchItemContinue)) view->DoDlogItemClick(kSchItemContinue);
      if (view->viewMode == kModPlay) PlayToEnd();
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    headless::Item* popup = headless::ItemOf(wnd, kSchItemPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->entries[0], "***");
    EXPECT_EQ(popup->entries[rufspiel - 1], "Rufspiel (mit Partner)");
    view->SelectMenuSpielart(rufspiel);
    view->DoDlogItemClick(kSchItemOk);
    if (view->viewMode == kModPlay) {  // a later seat outbid the human with a solo
      EXPECT_NE(m->Ai()->declarer, 0);
      PlayToEnd();
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    ASSERT_EQ(view->askPhase, kSchViewRufen);
    // Exactly the suits the computer player allows are open to the call.
    int16_t callable[4] = {};
    bool blank = false;
    ASSERT_TRUE(m->Ai()->CanIRufen(0, callable, &blank));
    int16_t suit = -1;
    for (int16_t i = 0; i < 4; ++i) {
      // A suit button must be usable exactly when the computer player's own check allows the call,
      // so the panel and the rule cannot drift apart.
      EXPECT_EQ(On(static_cast<int16_t>(kSchItemKaro + i)), callable[i] != 0) << i;
      if (callable[i] && suit < 0) suit = i;
    }
    EXPECT_NE(callable[m->Ai()->RufTrumpf()], 1) << "the trump suit is never called";
    view->DoDlogItemClick(kSchItemOk);  // no suit: refused
    EXPECT_EQ(view->askPhase, kSchViewRufen);
    view->DoDlogItemClick(static_cast<int16_t>(kSchItemKaro + suit));
    view->DoDlogItemClick(kSchItemOk);
    ASSERT_EQ(view->viewMode, kModPlay);
    SchaffCalcBestCard* ai = m->Ai();
    ASSERT_EQ(ai->declarer, 0);
    called = true;
    // The mask removes the marks that can be added to a game, so only the kind of game is
    // compared.
    EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), uint32_t{schRufspiel});
    EXPECT_EQ(ai->rufart.farbe, suit);
    headless::Drawing().allTexts.clear();
    view->DrawSpielart(0, 0);
    const std::string suitName = suit == 0 ? "Karo" : suit == 1 ? "Herz" : suit == 2 ? "Pik" : "Kreuz";
    EXPECT_TRUE(Drawn("Spielart: Rufspiel")) << "game line";
    bool callShown = false;
    // The call stands in the middle of its text, so the prefix search of Drawn would not find it.
    for (auto& t : headless::Drawing().allTexts)
      if (t.text.find("Ich rufe " + suitName + "-As") != std::string::npos) callShown = true;
    EXPECT_TRUE(callShown);
    // This game is played through all eight tricks.
    EXPECT_EQ(PlayToEnd(), 8);
    EXPECT_EQ(view->viewMode, kModEnd);
  }
  EXPECT_TRUE(called) << "no deal let the human call an ace";
}

TEST_F(SchafTable, AllPassedDealsArePlayedAsRamschAndSettled) {
  // The table is built anew before the rule for a deal passed by all is changed, so the module
  // takes the setting over before its first deal.
  Teardown();
  Build(false);
  SetWord(sch_pref::kAllPassRule, 2);
  m->ChgPreference(&block);
  view->DoMouseDown(Point{10, 10}, false);
  bool ramsch = false;
  for (int deal = 0; deal < 30 && !ramsch; ++deal) {
    PassAndContinue();
    if (view->viewMode != kModPlay) {
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    SchaffCalcBestCard* ai = m->Ai();
    // The mark in the game word tells a Ramsch that follows four passes from a game somebody
    // declared.
    ramsch = (ai->trumpfInfo.spielart & schAllPassBit) != 0;
    const int tricks = PlayToEnd();
    // A Ramsch runs through all eight tricks. A declared game may stop earlier and is only
    // compared with the module's own count.
    EXPECT_EQ(tricks, ramsch ? 8 : ai->stichNr);
    ASSERT_EQ(view->viewMode, kModEnd);
    if (ramsch) {
      headless::Drawing().allTexts.clear();
      view->Draw(MakeRect(0, 0, 800, 600));
      char who[256] = "";
      // winners[0] names the player of the result line in both cases: the one who lost the Ramsch
      // or, when clearWinner is set, the one who won it with a Durchmarsch.
      m->GetPlayerName(who, m->pointTable.winners[0]);
      const std::string line = m->pointTable.clearWinner ? std::string("Gewonnen hat ") + who + " mit einem Durchmarsch."
                                                         : std::string("Verloren hat ") + who + " mit einem Ramsch.";
      EXPECT_TRUE(Drawn(line)) << line;
      EXPECT_FALSE(Drawn("Augen: "));
    }
    view->DoDlogItemClick(kItem4NextGame);
  }
  EXPECT_TRUE(ramsch) << "no deal was passed by all";
}

TEST_F(SchafTable, WithoutBiddingTheGameStartsAtOnce) {
  // Rule set 0: the holder of the Eichel-Ober plays, no question is asked.
  SetWord(sch_pref::kRuleSet, 0);
  view->DoMouseDown(Point{10, 10}, false);
  ASSERT_EQ(view->viewMode, kModPlay);
  // The question whether to play is hidden, because this rule set settles the declarer from the
  // cards alone.
  EXPECT_FALSE(headless::ItemOf(wnd, kSchItemSpiele)->visible);
  SchaffCalcBestCard* ai = m->Ai();
  ASSERT_GE(ai->declarer, 0);
  bool holds = false;
  // The seats before the human have already played when this is checked, so the card may be in the
  // hand, in a finished trick or in the current one. All three places are searched.
  for (int i = 0; i < ai->handCount[ai->declarer]; ++i) holds |= ai->hand[ai->declarer][i] == SchCard(3, kSchOber);
  for (int t = 0; t < 8; ++t)
    if (ai->tricks[t].cards[ai->declarer] == SchCard(3, kSchOber)) holds = true;
  EXPECT_TRUE(holds || ai->aktStich[ai->declarer] == SchCard(3, kSchOber));
  EXPECT_EQ(PlayToEnd(), 8);
  EXPECT_EQ(view->viewMode, kModEnd);
}

TEST_F(SchafTable, TheHumansStockIsAPassThatBooksTheStock) {
  SetWord(sch_pref::kWithStock, 1);
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 30; ++deal) {
    ASSERT_EQ(view->viewMode, kModReizen);
    ASSERT_TRUE(On(kSchItemStock));
    // The count before the answer is also the index of the row that a booked Stock adds, since
    // rows count from 0.
    const int32_t rows = m->ResultCount();
    view->DoDlogItemClick(kSchItemStock);
    if (view->viewMode == kModReizen && On(kSchItemContinue)) view->DoDlogItemClick(kSchItemContinue);
    EXPECT_EQ(m->answers[0], kSchAnswerStock);
    if (view->viewMode == kModEnd && view->redealNoGame) {
      // All passed: the Stock is booked once, the deal is not settled as a game.
      ASSERT_EQ(m->ResultCount(), rows + 1);
      One4erResult row;
      ASSERT_TRUE(m->ResultRow(rows, &row));
      EXPECT_EQ(row.stockFlag, 1);
      // All four seats pay the Rufspiel tariff into the Stock. With a tariff of 10 each seat would
      // have -10, so this row does not add up to zero.
      for (int16_t p : row.points) EXPECT_EQ(p, -m->W(sch_pref::kTariffRufspiel));
      return;
    }
    // Another seat plays this deal. The human's Stock answer must not have made it the player, and
    // the game is finished to reach the next deal.
    EXPECT_NE(m->GetCalcPlayer(), 0) << "the Stock answer is a pass";
    PlayToEnd();
    view->DoDlogItemClick(kItem4NextGame);
  }
  FAIL() << "no deal was passed by all: the fixed deals no longer bring the booked Stock";
}

TEST_F(SchafTable, OnlyTheNextAnnouncementOfTheOwnPartyIsTaken) {
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 12; ++deal) {
    PassAndContinue();
    // Looks for a game in which the human is against the declarer and nobody has announced yet. A
    // computer seat that had spoken first would change which announcement is next.
    if (view->viewMode == kModPlay && m->saysCount == 0 && m->Ai()->CanISayAnythink(0) &&
        !m->Ai()->IsDeclarerParty(0))
      break;
    if (view->viewMode == kModPlay) PlayToEnd();
    view->DoDlogItemClick(kItem4NextGame);
  }
  ASSERT_EQ(view->viewMode, kModPlay);
  ASSERT_EQ(m->saysCount, 0);
  sink.Clear();
  view->HumanSaySomeThink(1);  // Re belongs to the declaring party
  view->HumanSaySomeThink(8);  // Supra only after Kontra and Re
  EXPECT_EQ(m->saysCount, 0);
  // Each refusal raises one box and leaves the list of announcements empty.
  EXPECT_EQ(sink.boxes.size(), 2u);
  view->HumanSaySomeThink(0);  // Kontra
  ASSERT_EQ(m->saysCount, 1);
  EXPECT_EQ(m->says[0].seat, 0);
  EXPECT_EQ(m->says[0].code, 0);
  view->HumanSaySomeThink(0);  // not twice
  EXPECT_EQ(m->saysCount, 1);
}

TEST_F(SchafTable, KeysAnswerTheQuestions) {
  // The Schafkopf keys: 's' plays, 'n' passes, '+' and '-' move through the
  // game list, Return confirms.
  view->DoMouseDown(Point{10, 10}, false);
  ASSERT_EQ(view->viewMode, kModReizen);
  view->DoKeyDown('n');
  EXPECT_TRUE(m->HasPersonGame(0));
  // A pass is stored as a game word of its own, so the seat counts as having answered.
  EXPECT_EQ(m->personGame[0].spielart, uint32_t{schWeiter});
  // Key 13 is Return. It presses on through the answers when the view still shows them after the
  // human's pass.
  if (view->viewMode == kModReizen) view->DoKeyDown(13);
  if (view->viewMode == kModPlay) PlayToEnd();
  ASSERT_EQ(view->viewMode, kModEnd);
  view->DoKeyDown(13);  // the next game
  ASSERT_EQ(view->viewMode, kModReizen);
  view->DoKeyDown('s');
  if (view->viewMode == kModReizen) view->DoKeyDown(13);
  ASSERT_EQ(view->viewMode, kModSkat);
  ASSERT_EQ(view->askPhase, kSchViewWahl);
  ASSERT_GE(view->spielartMenuCount, 2);
  // The selection counts from 0, so 0 is the "***" entry. '+' moves down the list and '-' back up.
  EXPECT_EQ(view->spielartSelection, 0);
  view->DoKeyDown('+');
  EXPECT_EQ(view->spielartSelection, 1);
  view->DoKeyDown('-');
  EXPECT_EQ(view->spielartSelection, 0);
  view->DoKeyDown(13);  // "***" names no game: refused
  EXPECT_EQ(view->viewMode, kModSkat);
  // The refused confirmation must leave no answer behind, otherwise the bidding would go on
  // without a game from the human.
  EXPECT_FALSE(m->HasPersonGame(0));
}

TEST_F(SchafTable, TheHandIsOrderedByTheGame) {
  view->DoMouseDown(Point{10, 10}, false);
  // Some deals are thrown in, so the next one is dealt until trick play begins; the human has then
  // not yet played and each place holds a card.
  for (int deal = 0; deal < 6; ++deal) {
    PassAndContinue();
    if (view->viewMode == kModPlay) break;
    view->DoDlogItemClick(kItem4NextGame);
  }
  ASSERT_EQ(view->viewMode, kModPlay);
  const DopTrumpfInfo& g = m->Ai()->trumpfInfo;
  // Once a side card has been seen no trump may follow, which proves that the trumps form one
  // block on the left.
  bool sideSeen = false;
  for (int16_t p = 1; p <= view->handPlaceCount; ++p) {
    const int16_t c = view->CardAtPlace(p);
    ASSERT_NE(c, 0);
    const bool trump = SchIsTrump(c, g);
    EXPECT_FALSE(trump && sideSeen) << "a trump after a side card at place " << p;
    sideSeen |= !trump;
    if (p == 1) continue;
    const int16_t prev = view->CardAtPlace(static_cast<int16_t>(p - 1));
    if (trump) {
      // Within the trumps the order falls strictly from left to right; two trumps of equal order
      // would be an error.
      EXPECT_GT(SchTrumpOrder(prev, g), SchTrumpOrder(c, g)) << p;
    } else if (!SchIsTrump(prev, g)) {
      // The side suits fall from left to right, Kreuz before Karo. Equal is allowed because cards
      // of one suit stand together.
      EXPECT_GE(SchSuit(prev), SchSuit(c)) << p;
    }
  }
}

TEST_F(SchafTable, TheHumanChoosesTheSoloTheSeriesForces) {
  // The last game of a series of 36: only the human still owes its solo.
  SetWord(sch_pref::kPflichtsoli, 1);
  SetWord(sch_pref::kPflichtsoliCount, 1);
  const int32_t end = 8, games = 36;
  // These two settings are 32 bits wide, so they are copied here instead of going through SetWord.
  std::memcpy(reinterpret_cast<char*>(&block) + sch_pref::kSeriesEnd, &end, 4);
  std::memcpy(reinterpret_cast<char*>(&block) + sch_pref::kSeriesGames, &games, 4);
  // One solo is owed by each seat. The other three have played theirs and 35 of the 36 games are
  // over, so the last game has to be the human's solo.
  m->soloCount[1] = m->soloCount[2] = m->soloCount[3] = 1;
  m->gameCount = 35;
  view->DoMouseDown(Point{10, 10}, false);
  ASSERT_EQ(view->viewMode, kModSkat);
  ASSERT_EQ(view->mustPlaySolo, 1);
  ASSERT_FALSE(sink.boxes.empty());
  EXPECT_NE(sink.boxes.back().text.find("Zwangssolo"), std::string::npos);
  // No Rufspiel, no withdrawing.
  for (int16_t i = 0; i < view->spielartMenuCount; ++i) EXPECT_NE(view->spielartMenuCodes[i], 2);
  EXPECT_FALSE(headless::ItemOf(wnd, kSchItemGut)->visible);
  int16_t farbsolo = -1;
  for (int16_t i = 0; i < view->spielartMenuCount; ++i)
    if (view->spielartMenuCodes[i] == 15) farbsolo = static_cast<int16_t>(i + 1);
  ASSERT_GT(farbsolo, 0);
  view->SelectMenuSpielart(farbsolo);
  view->DoDlogItemClick(136);  // Herz
  view->DoDlogItemClick(kSchItemOk);
  ASSERT_EQ(view->viewMode, kModPlay);
  SchaffCalcBestCard* ai = m->Ai();
  EXPECT_EQ(ai->declarer, 0);
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), uint32_t{schFarbsolo});
  // The mark for an obligatory solo is set in addition to the kind of game, which is why the line
  // above compares the masked word.
  EXPECT_NE(ai->trumpfInfo.spielart & schPflichtBit, 0u);
  EXPECT_EQ(ai->trumpfInfo.trumpfFarbe, 1);
  // The solo is already counted when play begins, not first at the settlement.
  EXPECT_EQ(m->soloCount[0], 1);
  // The soloist of an obligatory solo leads.
  EXPECT_EQ(ai->ausspieler, 0);
  EXPECT_EQ(PlayToEnd(), ai->stichNr);
}

TEST_F(SchafTable, SeveralPlayersAreAskedForTheSoloTheyOweThenConfirm) {
  SetWord(sch_pref::kPflichtsoli, 1);
  SetWord(sch_pref::kPflichtsoliCount, 1);
  view->DoMouseDown(Point{10, 10}, false);
  bool pflichtSeen = false, confirmSeen = false;
  // Two different questions have to turn up, and either needs the right deal, so the search goes
  // on until both were seen or 60 deals are over.
  for (int deal = 0; deal < 60 && !(pflichtSeen && confirmSeen); ++deal) {
    SCOPED_TRACE(deal);
    ASSERT_EQ(view->viewMode, kModReizen);
    // The human plays in every other deal (it sees the solo question) and
    // passes in the others (it sees the confirmation of the bids).
    const bool plays = deal % 2 == 0;
    if (plays) {
      ASSERT_NO_FATAL_FAILURE(SayPlays());
    } else {
      view->DoDlogItemClick(kSchItemWeiter);
    }
    // One deal can lead through several questions. Each round answers the one on display, and the
    // limit keeps a question that does not go away from holding the test.
    for (int step = 0; step < 8 && (view->viewMode == kModReizen || view->viewMode == kModSkat); ++step) {
      if (view->viewMode == kModSkat && view->askPhase == kSchViewPflicht) {
        // The solo question: the computer seats that play answer "Ja" or
        // "Nein", the question is on the panel.
        pflichtSeen = true;
        headless::Drawing().allTexts.clear();
        view->Draw(MakeRect(0, 0, 800, 600));
        EXPECT_TRUE(Drawn("Spielen Sie ein Pflichtsolo?"));
        EXPECT_TRUE(Drawn("Ja") || Drawn("Nein"));
        EXPECT_TRUE(headless::ItemOf(wnd, kSchItemJa)->visible);
        // The human declines the obligatory solo when it is asked itself; when it is not, only the
        // button to go on remains.
        if (On(kSchItemNein)) view->DoDlogItemClick(kSchItemNein);
        ASSERT_TRUE(On(kSchItemPflichtWeiter));
        view->DoDlogItemClick(kSchItemPflichtWeiter);
      } else if (view->viewMode == kModSkat && view->askPhase == kSchViewWeiter) {
        // The confirmation: each bid shown with its game or "Gut".
        EXPECT_FALSE(plays);
        confirmSeen = true;
        headless::Drawing().allTexts.clear();
        view->Draw(MakeRect(0, 0, 800, 600));
        EXPECT_TRUE(Drawn("Kann es weitergehen?"));
        tagRECT panel;
        view->GetVorbehaltWndRect(panel);
        ExpectPanelButton(panel, kSchItemFrageBox, kSchItemContinue);
        ASSERT_TRUE(On(kSchItemContinue));
        view->DoDlogItemClick(kSchItemContinue);
      } else if (view->viewMode == kModSkat && view->askPhase == kSchViewWahl) {
        EXPECT_TRUE(plays);
        // A Rufspiel is preferred; otherwise the first plain game in the list is taken, from code
        // 15 on, which leaves the Sie and the Tout forms out.
        int16_t pick = PositionOf(2);
        for (int16_t i = 0; i < view->spielartMenuCount && pick == 0; ++i)
          if (view->spielartMenuCodes[i] >= 15) pick = static_cast<int16_t>(i + 1);
        if (pick == 0 && On(kSchItemGut)) view->DoDlogItemClick(kSchItemGut);
        else NameGame(pick);
      } else if (view->viewMode == kModSkat && view->askPhase == kSchViewRufen) {
        CallFirstAce();
      } else if (On(kSchItemContinue)) {
        view->DoDlogItemClick(kSchItemContinue);
      } else {
        // Nothing can be pressed. The check of the view mode after the loop then reports the deal
        // as stuck.
        break;
      }
    }
    if (view->viewMode == kModPlay) PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    view->DoDlogItemClick(kItem4NextGame);
  }
  EXPECT_TRUE(pflichtSeen);
  EXPECT_TRUE(confirmSeen);
}

TEST_F(SchafTable, TheHumanWhoPlaysBidsAfterTheSeatsBeforeIt) {
  // The human always says "Ich spiele". Alone it names any game; with
  // others it names a game above the bids of the seats before it, or
  // withdraws, and the seats after it bid over its game or withdraw.
  view->DoMouseDown(Point{10, 10}, false);
  // The four situations of bidding that have to occur: the human plays alone, bids above an
  // earlier seat, withdraws, or bids first among several.
  bool alone = false, above = false, withdrew = false, first = false;
  for (int deal = 0; deal < 80 && !(alone && above && withdrew && first); ++deal) {
    SCOPED_TRACE(deal);
    ASSERT_NO_FATAL_FAILURE(SayPlays());
    if (view->viewMode == kModPlay || view->viewMode == kModEnd) {
      // Only in the solo question could another seat take the game; without
      // obligatory solos the human always names its game.
      ADD_FAILURE() << "the human who plays was not asked for its game";
      if (view->viewMode == kModPlay) PlayToEnd();
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    ASSERT_EQ(view->viewMode, kModSkat);
    ASSERT_EQ(view->askPhase, kSchViewWahl);
    SchaffCalcBestCard* ai = m->Ai();
    const int16_t leader = m->Leader();
    int16_t playing = 0;
    // firstSay keeps the first answer of a seat, so a seat that withdraws later still counts as
    // one that wanted to play.
    for (int16_t s = 0; s < 4; ++s) playing += m->firstSay[s] == kSchAnswerIchSpiele;
    // The highest game named by the seats before the human, 0 when none of them has bid.
    const uint32_t held = m->BidBefore(0);
    headless::Drawing().allTexts.clear();
    view->Draw(MakeRect(0, 0, 800, 600));
    EXPECT_TRUE(Drawn("Was spielen Sie?"));
    bool named = false;
    if (playing == 1) {
      // Alone: every game is open, withdrawing is not.
      alone = true;
      EXPECT_EQ(held, 0u);
      EXPECT_FALSE(headless::ItemOf(wnd, kSchItemGut)->visible && On(kSchItemGut));
      int16_t callable[4] = {};
      bool blank = false;
      const bool canCall = ai->CanIRufen(0, callable, &blank);
      // The Rufspiel is offered exactly when there is an ace the human may call, while the
      // Farbsolo is open in either case.
      EXPECT_EQ(PositionOf(2) != 0, canCall);
      EXPECT_NE(PositionOf(15), 0);
      NameGame(PositionOf(canCall ? 2 : 15));
      if (canCall) {
        ASSERT_EQ(view->askPhase, kSchViewRufen);
        CallFirstAce();
      }
      ASSERT_EQ(view->viewMode, kModPlay);
      EXPECT_EQ(ai->declarer, 0);
      EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), uint32_t{canCall ? schRufspiel : schFarbsolo});
      named = true;
    } else if (held != 0) {
      // A seat before the human holds the bid: its game is on its bubble,
      // only higher games are offered, and the seats after the human have
      // not bid yet.
      EXPECT_NE(m->bidderSeat, 0);
      // The held bid has to appear under the same name that the view gives to that game and suit
      // elsewhere.
      EXPECT_TRUE(Drawn(view->GetSpielartPText(held, ai->seatGame[m->bidderSeat].trumpfFarbe, -1)));
      for (int16_t i = 0; i < view->spielartMenuCount; ++i)
        if (view->spielartMenuCodes[i] > 1) {
          // A smaller rank is a higher game, so each offered game must stay below the rank of the
          // held bid. The "***" entry has code -1 and is skipped.
          EXPECT_LT(SchafCodeRank(view->spielartMenuCodes[i]), ArtToRangPos(held));
        }
      // The & 3 turns seat numbers into distances from the leader. With leader 2 the human is at
      // (0 - 2) & 3 = 2, seat 3 at 1 and so before it, seat 1 at 3 and so after it. A seat after
      // the human may have said that it plays but not yet named a game.
      for (int16_t s = 1; s < 4; ++s)
        if (((s - leader) & 3) > ((0 - leader) & 3) && m->firstSay[s] == kSchAnswerIchSpiele) {
          EXPECT_EQ(m->answers[s], kSchAnswerIchSpiele) << "seat " << s << " bid before the human";
        }
      EXPECT_TRUE(headless::ItemOf(wnd, kSchItemGut)->visible);
      // Withdrawing is open against a held solo. Against a held Rufspiel it is open only when the
      // list has no game to bid over it.
      EXPECT_EQ(On(kSchItemGut), SchMasked(held) != schRufspiel || view->spielartMenuCount <= 1);
      // The first chance is used to withdraw; later deals of this kind take the other branch, so
      // both are covered by the same search.
      if (On(kSchItemGut) && !withdrew) {
        withdrew = true;
        view->DoDlogItemClick(kSchItemGut);
        ASSERT_EQ(view->viewMode, kModPlay);
        EXPECT_EQ(m->answers[0], kSchAnswerGut);
        EXPECT_NE(ai->declarer, 0);
      } else {
        // The highest game offered: nobody after the human bids over it.
        above = true;
        ASSERT_GE(view->spielartMenuCount, 2);
        // Position 1 is the "***" entry and the list runs from the highest game down, so position
        // 2 is the highest game the human can name.
        NameGame(2);
        ASSERT_EQ(view->viewMode, kModPlay);
        EXPECT_EQ(ai->declarer, 0);
        named = true;
      }
    } else {
      // The human bids first: the lowest game it may name, the seats after
      // it bid over it when their games rank higher.
      first = true;
      EXPECT_EQ(m->bidderSeat, 0);
      EXPECT_TRUE(On(kSchItemGut));
      // The list ends with the lowest games: the Rufspiel if an ace can be called, otherwise the
      // Farbsolo. A low bid leaves the later seats room to go over it.
      const int16_t pos = PositionOf(2) ? PositionOf(2) : PositionOf(15);
      ASSERT_NE(pos, 0);
      NameGame(pos);
      if (view->askPhase == kSchViewRufen && view->viewMode == kModSkat) CallFirstAce();
      ASSERT_EQ(view->viewMode, kModPlay);
      named = true;
    }
    if (named) {
      // The declarer is the first seat from the leader whose game ranks
      // highest among the seats that played.
      int16_t best = -1;
      // Works out the declarer independently of the module. The strict comparison keeps the
      // earlier seat when two games rank equally, so the seat nearer to the leader wins the tie.
      for (int16_t k = 0; k < 4; ++k) {
        const int16_t s = static_cast<int16_t>((leader + k) & 3);
        if (m->firstSay[s] != kSchAnswerIchSpiele) continue;
        if (best < 0 || ArtToRangPos(ai->seatGame[s].spielart) < ArtToRangPos(ai->seatGame[best].spielart)) best = s;
      }
      EXPECT_EQ(ai->declarer, best);
    }
    PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    view->DoDlogItemClick(kItem4NextGame);
  }
  EXPECT_TRUE(alone) << "the human never played alone";
  EXPECT_TRUE(above) << "the human never bid above a seat before it";
  EXPECT_TRUE(withdrew) << "the human never withdrew";
  EXPECT_TRUE(first) << "the human never bid first among several";
}

TEST_F(SchafTable, RuleSetOneAsksTheHolderOfBothPartnerCards) {
  SetWord(sch_pref::kRuleSet, 1);
  SetWord(sch_pref::kNoRufspielRuleSet1, 0);
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 80; ++deal) {
    // The human has not moved yet, so both partner cards are still in its hand if it was dealt
    // them.
    const bool both = m->HolderOf(m->W(sch_pref::kPartnerCard1)) == 0 && m->HolderOf(m->W(sch_pref::kPartnerCard2)) == 0;
    if (both) {
      // The call panel with "no call" and "Hochzeit".
      ASSERT_EQ(view->viewMode, kModSkat);
      EXPECT_TRUE(headless::ItemOf(wnd, kSchItemNoCall)->visible);
      EXPECT_TRUE(headless::ItemOf(wnd, kSchItemHochzeit)->visible);
      // The Hochzeit is open when no ace may be called; playing without a
      // call always is.
      const bool hochzeit = On(kSchItemHochzeit);
      // Takes the Hochzeit when the panel allows it and plays without a call otherwise; each leads
      // to a game with the human as declarer.
      view->DoDlogItemClick(hochzeit ? kSchItemHochzeit : kSchItemNoCall);
      ASSERT_EQ(view->viewMode, kModPlay);
      EXPECT_EQ(SchMasked(m->Ai()->trumpfInfo.spielart), uint32_t{hochzeit ? schHochzeit : schRufspiel});
      EXPECT_EQ(m->Ai()->declarer, 0);
      // No ace was called in either case, and -1 stands for no suit.
      EXPECT_EQ(m->Ai()->rufart.farbe, -1);
      return;
    }
    // Otherwise no question: the partner cards decide.
    ASSERT_EQ(view->viewMode, kModPlay) << deal;
    // With the partner cards in other hands the game is still one of these two, only without a
    // question to the human.
    EXPECT_TRUE(SchMasked(m->Ai()->trumpfInfo.spielart) == schRufspiel ||
                SchMasked(m->Ai()->trumpfInfo.spielart) == schHochzeit);
    PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    view->DoDlogItemClick(kItem4NextGame);
  }
  FAIL() << "the human never held both partner cards in the fixed deals";
}

TEST_F(SchafTable, TheSettlementPanelAndTheInfoBox) {
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 20; ++deal) {
    PassAndContinue();
    if (view->viewMode != kModPlay) {
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    // The info box of the seat on the left during play (its picture comes
    // from the town library, which this table has not: a stand-in).
    if (view->infoWndPict == nullptr) view->infoWndPict = GetResource(kTypePICT, 3206);
    view->ShowInfoWndDraw(5);
    ASSERT_TRUE(view->infoWndShown);
    headless::Drawing().allTexts.clear();
    view->Draw(MakeRect(0, 0, 800, 600));
    EXPECT_TRUE(Drawn("Soli: "));
    EXPECT_TRUE(Drawn("Augen im Spiel:"));
    EXPECT_TRUE(Drawn("Aktueller Kontostand:"));
    // Drawn texts hold one byte per character, so the umlaut is written as its single byte.
    EXPECT_TRUE(Drawn("Tr\xFCmpfe:"));
    // The line about the partner's points is checked only when seat 1, the seat on the left, is
    // not the declarer.
    if (m->Ai()->declarer != 1) {
      EXPECT_TRUE(Drawn("Augen des Spielpartners:"));
    }
    view->HideInfoWndDraw();
    PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    // Without a winner the end panel has no scoring table to check, so another deal is tried.
    if (m->pointTable.winners[0] < 0) {
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    headless::Drawing().allTexts.clear();
    view->Draw(MakeRect(0, 0, 800, 600));
    EXPECT_TRUE(Drawn("Spieler"));
    EXPECT_TRUE(Drawn("Ansagen"));
    EXPECT_TRUE(Drawn("Punktewertung der/des Sieger/s"));
    // The sum names the currency once: "Summe (Pfennig):".
    const std::string cur = gSchPrefHan != nullptr ? SchPref()->schCurrency : "";
    EXPECT_TRUE(Drawn(cur.empty() ? std::string("Summe:") : "Summe (" + cur + "):")) << cur;
    return;
  }
  FAIL() << "no game of the fixed deals was played";
}

// The next-game button stands clear of the scoring table, and a settings
// change (which lays the table out again) leaves it where it is.
TEST_F(SchafTable, TheNextGameButtonStaysClearOfTheScoringTable) {
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 20; ++deal) {
    PassAndContinue();
    if (view->viewMode == kModPlay) PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    if (m->pointTable.winners[0] < 0) {
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    // The button starts as an empty rectangle, and cut only receives the overlap that SectRect
    // computes; its value is not used.
    tagRECT button = MakeRect(0, 0, 0, 0), players, score, special, cut;
    GetCtlItemRect(wnd, kItem4NextGame, &button);
    // The scoring table is measured by the view's own layout function for the end panel, so the
    // check follows any change of that layout.
    view->EndPanelTables(view->GetRectGameEndWnd(view->gameEndPict), &players, &score, &special);
    EXPECT_FALSE(SectRect(&button, &score, &cut)) << "the button lies on the scoring table";
    // Both steps of a settings change are made: the preferences are taken over, then the card
    // places and the panel are laid out again.
    view->ChgPreference();
    view->InitCardRect(true);
    tagRECT after = MakeRect(0, 0, 0, 0);
    GetCtlItemRect(wnd, kItem4NextGame, &after);
    EXPECT_EQ(after.left, button.left);
    EXPECT_EQ(after.top, button.top);
    return;
  }
  FAIL() << "no game of the fixed deals was played";
}

// The English program's heading of the Augen column stands 13 pixels left of
// the German one, over the same numbers; nothing else of the panel moves.
TEST_F(SchafTable, TheEnglishAugenHeadingStandsFurtherLeft) {
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 20; ++deal) {
    PassAndContinue();
    if (view->viewMode != kModPlay) {
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    if (m->pointTable.winners[0] < 0) {
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    // Draws the end panel once in the chosen language and returns a copy of the texts, because the
    // next draw empties the log. The language flag is set back at once, so it does not reach other
    // tests.
    auto draw = [&](unsigned char english) {
      gEnglischVers = english;
      headless::Drawing().allTexts.clear();
      view->Draw(MakeRect(0, 0, 800, 600));
      gEnglischVers = 0;
      return headless::Drawing().allTexts;
    };
    const auto german = draw(0), english = draw(1);
    // The two draws are compared entry by entry in drawing order, which makes sense only if both
    // drew the same number of texts.
    ASSERT_EQ(german.size(), english.size());
    int headings = 0;
    for (size_t i = 0; i < german.size(); ++i) {
      ASSERT_EQ(german[i].text, english[i].text);
      const bool heading = german[i].text == "Augen";
      headings += heading ? 1 : 0;
      // Only the heading "Augen" may differ, by 13 pixels: at x 300 in German it would stand at
      // 287 in English. For every other text the difference is 0.
      EXPECT_EQ(english[i].x, german[i].x - (heading ? 13 : 0)) << german[i].text;
    }
    // Exactly one text may be the heading; with none, the comparison above would never have tested
    // the shift.
    EXPECT_EQ(headings, 1);
    return;
  }
  FAIL() << "no game of the fixed deals was played";
}

TEST_F(SchafTable, AReplayedSoloIsCountedOnce) {
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 20; ++deal) {
    PassAndContinue();
    SchaffCalcBestCard* ai = m->Ai();
    // A computer seat has to be the soloist, because the human passes again in the replay and the
    // computer players must come to the same decision themselves.
    if (view->viewMode == kModPlay && ai->declarer > 0 && SchIsSoloGame(ai->trumpfInfo.spielart)) {
      const int16_t decl = ai->declarer;
      const uint32_t word = ai->trumpfInfo.spielart;
      PlayToEnd();
      ASSERT_EQ(view->viewMode, kModEnd);
      const int16_t solos = m->soloCount[decl];
      const int32_t rows = m->ResultCount();
      view->ReplayGame(false);
      ASSERT_EQ(view->viewMode, kModReizen);
      // The row is removed when the replay starts and not when it ends, so the replayed game can
      // be booked in its place.
      EXPECT_EQ(m->ResultCount(), rows - 1) << "the replayed game's row is taken back";
      PassAndContinue();
      ASSERT_EQ(view->viewMode, kModPlay);
      EXPECT_EQ(ai->declarer, decl);
      EXPECT_EQ(ai->trumpfInfo.spielart, word);
      // The solo was counted at its first declaration and declared again in the replay, yet the
      // count has to stay as it was after the first game.
      EXPECT_EQ(m->soloCount[decl], solos);
      return;
    }
    if (view->viewMode == kModPlay) PlayToEnd();
    view->DoDlogItemClick(kItem4NextGame);
  }
  FAIL() << "no computer solo in the fixed deals: the replay is not tested";
}

// With the Shift key held, a replayed deal's hint is the card the human
// played in the same trick before.
TEST_F(SchafTable, ShiftHintOfAReplayedDealIsTheCardPlayedBefore) {
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 20; ++deal) {
    PassAndContinue();
    if (view->viewMode != kModPlay) {
      view->DoDlogItemClick(kItem4NextGame);
      continue;
    }
    PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    SchaffCalcBestCard* ai = m->Ai();
    const int tricks = ai->stichNr;
    // A copy is needed because the replay fills the same trick array again.
    SchTrick before[SchaffCalcBestCard::kMaxCards];
    std::memcpy(before, ai->tricks, sizeof before);
    view->ReplayGame(false);
    PassAndContinue();
    ASSERT_EQ(view->viewMode, kModPlay);
    int checked = 0;
    for (int guard = 0; guard < 60 && view->viewMode == kModPlay; ++guard) {
      if (view->continueEnabled) {
        view->DoDlogItemClick(kItem4Stich);
        continue;
      }
      // Shift is held only while the hint is asked for, so the mouse press below is handled as an
      // ordinary one.
      gShiftKeyDown = 1;
      const int16_t card = m->VorschlagCard(0);
      gShiftKeyDown = 0;
      // stichNr counts the finished tricks and so is the index of the current one. Beyond the
      // tricks of the first game there is no card to compare with.
      ASSERT_LT(ai->stichNr, tricks);
      EXPECT_EQ(card, before[ai->stichNr].cards[0]) << "trick " << ai->stichNr;
      int16_t place = 0;
      for (int16_t p = 1; p <= view->handPlaceCount && place == 0; ++p)
        if (view->CardAtPlace(p) == card) place = p;
      ASSERT_NE(place, 0);
      // Playing the hinted card keeps the replay on the course of the first game, so the
      // comparison stays valid in the following tricks.
      view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
      ++checked;
    }
    // Guards against a replay that ends before the hint was tried in more than one trick.
    EXPECT_GE(checked, 2);
    return;
  }
  FAIL() << "no game of the fixed deals was played";
}

TEST_F(SchafTable, TheClockRunsDuringTheGame) {
  view->DoMouseDown(Point{10, 10}, false);
  const int32_t before = m->playTime;
  for (int i = 0; i < 4; ++i) {
    // Four steps of 1000 milliseconds each, with an idle event after each of them. At least three
    // seconds must be counted, which leaves room for one second lost at the start.
    clock.Advance(1000);
    view->DoIdleEvent(static_cast<int32_t>(TickCount()), false);
  }
  EXPECT_GE(m->playTime, before + 3);
}

TEST_F(SchafTable, DrawingTheAnswersDecidesNothing) {
  view->DoMouseDown(Point{10, 10}, false);
  ASSERT_EQ(view->viewMode, kModReizen);
  view->DoDlogItemClick(kSchItemWeiter);
  // Keeps the games, the answers and the bidder as they stand after the human's pass. Three draws
  // in a row must leave all of them alone, since a window can be redrawn at any moment.
  DopTrumpfInfo games[4];
  int16_t answers[4];
  for (int16_t s = 0; s < 4; ++s) games[s] = m->Ai()->seatGame[s], answers[s] = m->answers[s];
  const int16_t bidder = m->bidderSeat;
  for (int i = 0; i < 3; ++i) view->Draw(MakeRect(0, 0, 800, 600));
  for (int16_t s = 0; s < 4; ++s) {
    EXPECT_EQ(m->Ai()->seatGame[s].spielart, games[s].spielart) << s;
    EXPECT_EQ(m->answers[s], answers[s]) << s;
  }
  EXPECT_EQ(m->bidderSeat, bidder);
}

TEST_F(SchafTable, GameNamesWithSuitsAndCalls) {
  // The arguments are the game word, the suit of the game and the called suit, -1 for no call.
  // Games without a suit of their own, such as the Wenz, ignore the second one.
  EXPECT_EQ(view->GetSpielartPText(schRufspiel, 1, 1), "Rufspiel (Rufe Herz)");
  EXPECT_EQ(view->GetSpielartPText(schFarbsolo, 1, -1), "Herz-Solo");
  EXPECT_EQ(view->GetSpielartPText(schFarbsolo | schToutBit, 3, -1), "Kreuz-Tout");
  EXPECT_EQ(view->GetSpielartPText(schReinesFarbsolo, 0, -1), "reines Karo-Solo");
  EXPECT_EQ(view->GetSpielartPText(schWenz, 0, -1), "Buben-Solo");
  EXPECT_EQ(view->GetSpielartPText(schSie, 0, -1), "Sie");
  // With the old German cards the same games get other names: Herz becomes Rot, and the Buben-Solo
  // becomes the Wenz.
  gAltDeutschKarte = 1;
  EXPECT_EQ(view->GetSpielartPText(schRufspiel, 1, 1), "RufspielRot");
  EXPECT_EQ(view->GetSpielartPText(schWenz, 0, -1), "Wenz");
  EXPECT_EQ(view->GetSpielartPText(schFarbGeier | schToutBit, 2, -1), "Gr\xFCn-Geier-Tout");
  gAltDeutschKarte = 0;
}

TEST_F(SchafTable, ShortDeckPlaysSixTricksOnSixPlaces) {
  Teardown();
  // The deck is chosen while the table is built, because the number of places in the hand is fixed
  // when the view is initialised.
  Build(true);
  EXPECT_EQ(view->handPlaceCount, 6);
  view->DoMouseDown(Point{10, 10}, false);
  int played = 0;
  for (int game = 0; game < 4; ++game) {
    PassAndContinue();
    if (view->viewMode == kModPlay) {
      int cards = 0;
      // The hand is counted before the human has played, so all six cards must be there. A game
      // can end early, hence the upper bound for the tricks.
      for (int16_t p = 1; p <= view->handPlaceCount; ++p) cards += view->CardAtPlace(p) != 0;
      EXPECT_EQ(cards, 6);
      const int tricks = PlayToEnd();
      EXPECT_EQ(tricks, m->Ai()->stichNr);
      EXPECT_LE(tricks, 6);
      ++played;
    }
    ASSERT_EQ(view->viewMode, kModEnd);
    view->DoDlogItemClick(kItem4NextGame);
  }
  EXPECT_GE(played, 2);
}

TEST_F(SchafTable, WrongCardsAreRefusedWithTheirReasonOrLoseUnderTheRule) {
  for (int16_t loses = 0; loses <= 1; ++loses) {
    SCOPED_TRACE(loses);
    if (loses) {
      // The second pass builds a new table with the same seed, so both settings are tried from the
      // same first deal.
      Teardown();
      Build(false);
    }
    SetWord(sch_pref::kWrongCardLoses, loses);
    view->DoMouseDown(Point{10, 10}, false);
    int16_t bad = 0;
    ASSERT_NO_FATAL_FAILURE(bad = PlayUntilAWrongCard());
    ASSERT_NE(bad, 0) << "no wrong card held in the fixed deals: the refusal is not tested";
    SchaffCalcBestCard* ai = m->Ai();
    // The reason is asked for before the press: 0 stands for a suit that was not followed, any
    // other refusal here for the called ace. It selects the word expected in the message.
    const int16_t reason = ai->CanHePlayThisCard(0, view->CardAtPlace(bad));
    sink.Clear();
    view->DoMouseDown(Center(view->handPlaces[bad - 1]), true);
    ASSERT_FALSE(sink.boxes.empty());
    if (loses) {
      // The rest of the tricks go to the other party, and the human is told.
      EXPECT_NE(sink.boxes.back().text.find("fallen die restlichen Stiche"), std::string::npos)
          << sink.boxes.back().text;
      // The game ends with this one press, because the remaining tricks are given away instead of
      // being played.
      EXPECT_EQ(view->viewMode, kModEnd);
      EXPECT_EQ(m->lostByWrongCard, 1);
    } else {
      // A refused card stays in its place and the game waits for another one.
      EXPECT_NE(view->CardAtPlace(bad), 0);
      const char* expected = reason == 0 ? "bedienen" : "Ruf";
      EXPECT_NE(sink.boxes.back().text.find(expected), std::string::npos) << sink.boxes.back().text;
      EXPECT_EQ(view->viewMode, kModPlay);
    }
  }
}

}  // namespace
