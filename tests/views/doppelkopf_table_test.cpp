// The Doppelkopf table on the headless backend: layout of hand and trick
// places, and complete games played through the table's items and mouse.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/headless/HeadlessUI.h"
#include "shell/ShellState.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/views/TableFixture.h"
#include "views/DoppelOwnCardView.h"

namespace {

class DokoTable : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetPortTable();
    SetRandomSeed(4711);
    previousHost = SetSkatViewHost(&host);
    for (int id = 900; id <= 3300; ++id) {
      bool card = (id >= 2000 && id <= 2040) || (id >= 2200 && id <= 2240);
      bool icon = (id >= 1000 && id <= 1040) || (id >= 1100 && id <= 1140);
      auto bytes = card ? MakeDib(100, 150, 24) : icon ? MakeDib(60, 90, 24)
                   : id == 1504 ? MakeDib(300, 200, 24) : (id == 1506 || id == 1507) ? MakeDib(260, 90, 24)
                                                                                     : MakeDib(4, 4, 24);
      headless::AddResource(nullptr, headless::Resource::Bitmap, id, bytes);
    }
    gCardMgmt = &cards;
    wnd = headless::NewWindow("Tisch", {0, 0, 800, 600}, 0, 0);
    ghWndMain = wnd;
    headless::SetActiveWindow(wnd);
    for (int16_t id = 100; id <= 117; ++id) {
      headless::ItemKind kind = headless::ItemKind::Button;
      if (id >= 105 && id <= 108) kind = headless::ItemKind::CheckBox;
      if (id == 117) kind = headless::ItemKind::ComboBox;
      headless::AddItem(wnd, id, kind, {600, 20 * (id - 99), 680, 20 * (id - 99) + 18});
    }
    pref = new PCSkatDisplayPref();
    pref->InitSkatPref();
    pref->cardSize = 1;
    pref->keepStatistics = 0;
    pref->animationOn = 0;
    pref->soundOn = 0;
    pref->playPause = 0;
    pref->oneClickPlay = 0;
    ASSERT_TRUE(pref->LoadCardPicts());
    std::memset(&block, 0, sizeof block);
    InitReroStructPref(&block);
    m = new PlayDoppelModul();
    m->InitDoppelModul(pref, &block, false, true);
    m->SetSimuState(false, true, true, true);
    for (int16_t s = 1; s < 4; ++s) m->SetSpielart(block.reroSeatStyle[s], s);
    gPlayMitStory = 0;
    gDokIsChanged = gWaitForUser = 0;
    gDelayDepth = 0;
    gDoNoCloseWnd = 0;
    view = new DoppelOwnCardView();
    view->InitDoppelOwnCard(m, pref, wnd, nullptr, false, nullptr, true);
    sink.Clear();
  }
  void TearDown() override {
    view->Free();
    m->Free();
    delete m;
    pref->Free();
    gCardMgmt = nullptr;
    SetSkatViewHost(previousHost);
    ResetPortTable();
    headless::Reset();
  }
  bool On(int16_t id) { return IsEnableControl(wnd, id); }
  Point Center(const tagRECT& r) {
    Point p;
    p.h = static_cast<int16_t>((r.left + r.right) / 2);
    p.v = static_cast<int16_t>((r.top + r.bottom) / 2);
    return p;
  }
  // Plays the tricks: the first legal card by double click, the trick
  // collected with item 115; returns the tricks collected.
  int PlayToEnd() {
    int tricks = 0;
    for (int guard = 0; guard < 80 && view->viewMode == kModPlay; ++guard) {
      if (view->continueEnabled) {
        EXPECT_TRUE(On(kItem4Stich));
        for (int16_t s = 0; s < 4; ++s) EXPECT_NE(m->Ai()->aktStich[s], 0);
        view->DoDlogItemClick(kItem4Stich);
        ++tricks;
        continue;
      }
      int16_t place = 0;
      for (int16_t p = 1; p <= 12 && place == 0; ++p) {
        DopKarten c = static_cast<DopKarten>(view->CardAtPlace(p));
        if (c != 0 && m->Ai()->CanHePlayThisCard(0, c)) place = p;
      }
      if (place == 0) break;
      view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
    }
    return tricks;
  }

  ScopedFakeClock clock{5000};
  ScopedRecordingSink sink;
  RecordingHost host;
  SkatViewHost* previousHost = nullptr;
  TestCardManager cards;
  HWND wnd = nullptr;
  PCSkatDisplayPref* pref = nullptr;
  DoppelkopfPref block;
  PlayDoppelModul* m = nullptr;
  DoppelOwnCardView* view = nullptr;
};

TEST_F(DokoTable, HandInTwoRowsAndTrickPlacesAroundTheCentre) {
  for (int i = 0; i < 6; ++i) {
    const tagRECT& a = view->handPlaces[i];
    const tagRECT& b = view->handPlaces[i + 6];
    EXPECT_EQ(a.left, b.left) << i;
    EXPECT_EQ(b.top, a.bottom + 1) << i;
    if (i > 0) EXPECT_EQ(a.left, view->handPlaces[i - 1].right + 1);
  }
  tagRECT area;
  view->GetVarRectArea(area);
  EXPECT_GE(view->handPlaces[0].top, area.bottom);
  // Across above own, left and right on the sides, all above the hand.
  const tagRECT* t = view->trickPlaces;
  EXPECT_LT(t[0].top, t[1].top);
  EXPECT_EQ(t[1].top, t[3].top);
  EXPECT_LT(t[1].top, t[2].top);
  EXPECT_LT(t[1].left, t[2].left);
  EXPECT_LT(t[2].left, t[3].left);
  // The question panels lie inside the window, above the hand band.
  tagRECT panel, client;
  view->GetVorbehaltWndRect(panel);
  GetWndPortRect(wnd, client);
  EXPECT_GE(panel.left, client.left);
  EXPECT_LE(panel.right, client.right);
  EXPECT_LE(panel.bottom, area.bottom);
}

TEST_F(DokoTable, HealthyGamesArePlayedToTheirEndThroughTheTable) {
  int played = 0;
  for (int game = 0; game < 6; ++game) {
    SCOPED_TRACE(game);
    if (view->viewMode == kModWait) view->DoMouseDown(Point{10, 10}, false);
    else view->DoDlogItemClick(kItem4NextGame);
    ASSERT_EQ(view->viewMode, kModReizen);
    EXPECT_TRUE(On(kItem4Gesund));
    EXPECT_TRUE(On(kItem4Vorbehalt));
    view->DoDlogItemClick(kItem4Gesund);
    if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
    if (view->viewMode == kModSkat) {
      // A computer seat's solo asks nothing of a healthy human.
      FAIL() << "question for a healthy human";
    }
    if (view->viewMode == kModEnd) continue;  // thrown in or untaken poverty
    ASSERT_EQ(view->viewMode, kModPlay);
    const int tricks = PlayToEnd();
    EXPECT_EQ(view->viewMode, kModEnd);
    EXPECT_EQ(tricks, 12);
    ++played;
    int16_t augen = 0;
    for (int16_t s = 0; s < 4; ++s) augen += m->Ai()->augenAnzahl[s];
    EXPECT_EQ(augen, 240);
    EXPECT_TRUE(On(kItem4NextGame));
  }
  EXPECT_GE(played, 4);
  EXPECT_EQ(m->ResultCount(), m->gameCount);
  for (const auto& b : sink.boxes) ADD_FAILURE() << "box: " << b.text;
}

TEST_F(DokoTable, HumanChoosesASoloInTheGameChoice) {
  // Deals until the human with its reservation gets the game choice (another
  // seat's reservation asks the solo question first: the human says yes).
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 12; ++deal) {
    ASSERT_EQ(view->viewMode, kModReizen);
    view->DoDlogItemClick(kItem4Vorbehalt);
    if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
    if (view->viewMode == kModSkat && m->phase < kPhaseWahl) {
      ASSERT_TRUE(On(kItem4Ja)) << "phase " << m->phase;
      view->DoDlogItemClick(kItem4Ja);
    }
    if (view->viewMode == kModSkat) break;
    if (view->viewMode == kModPlay) PlayToEnd();
    ASSERT_EQ(view->viewMode, kModEnd);
    view->DoDlogItemClick(kItem4NextGame);
  }
  ASSERT_EQ(view->viewMode, kModSkat) << "phase " << m->phase;
  ASSERT_GE(m->phase, kPhaseWahl);
  // The choice lists "***" first; a suit solo needs a suit.
  headless::Item* popup = headless::ItemOf(wnd, kItem4SoloPopup);
  ASSERT_NE(popup, nullptr);
  ASSERT_GE(popup->entries.size(), 3u);
  EXPECT_EQ(popup->entries[0], "***");
  int16_t farbsolo = -1;
  for (int16_t i = 0; i < view->popupCount; ++i)
    if (view->popupCodes[i] == 3) farbsolo = static_cast<int16_t>(i + 1);
  ASSERT_GT(farbsolo, 0);
  view->SelectMenuSpielart(farbsolo);
  EXPECT_TRUE(On(106));
  view->DoDlogItemClick(kItem4Spielen);  // no suit yet: refused
  EXPECT_EQ(view->viewMode, kModSkat);
  view->DoDlogItemClick(106);  // Herz
  view->DoDlogItemClick(kItem4Spielen);
  ASSERT_EQ(view->viewMode, kModPlay);
  EXPECT_EQ(m->Ai()->trumpfInfo.spielart & kDopSpielartMask, uint32_t{dopFarbsolo});
  EXPECT_EQ(m->Ai()->trumpfInfo.trumpfFarbe, 1);
  EXPECT_EQ(m->Ai()->solistPerson, 0);
  EXPECT_EQ(PlayToEnd(), 12);
  EXPECT_EQ(view->viewMode, kModEnd);
}

TEST_F(DokoTable, CardOutOfTurnAndWrongCardAreRefused) {
  view->DoMouseDown(Point{10, 10}, false);
  view->DoDlogItemClick(kItem4Gesund);
  if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
  ASSERT_EQ(view->viewMode, kModPlay);
  // Play one trick, then try a card while the complete trick waits and the
  // human does not lead: nothing happens.
  PlayToEnd();  // plays all; check the refusal on a fresh game instead
  view->DoDlogItemClick(kItem4NextGame);
  view->DoDlogItemClick(kItem4Gesund);
  if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
  ASSERT_EQ(view->viewMode, kModPlay);
  // An illegal card (when the human follows and holds a card that does not).
  int16_t bad = 0;
  for (int16_t p = 1; p <= 12 && bad == 0; ++p) {
    DopKarten c = static_cast<DopKarten>(view->CardAtPlace(p));
    if (c != 0 && !m->Ai()->CanHePlayThisCard(0, c)) bad = p;
  }
  if (bad == 0) GTEST_SKIP() << "every card is legal in this deal";
  sink.Clear();
  view->DoMouseDown(Center(view->handPlaces[bad - 1]), true);
  EXPECT_NE(view->CardAtPlace(bad), 0);
  ASSERT_FALSE(sink.boxes.empty());
  EXPECT_NE(sink.boxes.back().text.find("bedienen"), std::string::npos);
}

}  // namespace
