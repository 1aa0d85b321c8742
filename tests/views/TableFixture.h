// A Skat table on the headless backend: the card-table window with items
// 201..215, preferences with generated card pictures, the Skat module, a host
// that records sounds and speech bubbles, a recording sink and a fake clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "platform/headless/HeadlessUI.h"
#include "server/SkatServer.h"
#include "skat/base/SkatCardManager.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "tests/support/DibBuilder.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatViewHost.h"

// Cards in deck order.
enum : SkatKarten {
  Ka7 = 1, Ka8, Ka9, Ka10, KaB, KaD, KaK, KaA,
  He7, He8, He9, He10, HeB, HeD, HeK, HeA,
  Pi7, Pi8, Pi9, Pi10, PiB, PiD, PiK, PiA,
  Kr7, Kr8, Kr9, Kr10, KrB, KrD, KrK, KrA,
};

// Card pictures from the program's generated bitmaps, over any card manager.
template <class Base = SkatCardManager>
class TestCardManagerOf : public Base {
 public:
  void InitCardMgmt(SkatDisplayPref* p) override { this->preferences = p; }
  HBITMAP GetCard(int16_t id) override { return reinterpret_cast<HBITMAP>(GetResource(kTypePICT, id)); }
  bool IsDoubleCard() override { return false; }
  bool IsAltDeutschCard() override { return false; }
  bool IsStandardCardOk() override { return true; }
  bool ReleaseCard(HBITMAP p) override {
    ReleaseResource(reinterpret_cast<char*>(p), 2);
    return true;
  }
  void GetCardFrame(HBITMAP p, tagRECT* r) override { GetPictFrame(p, r); }
};
using TestCardManager = TestCardManagerOf<>;

class RecordingHost : public SkatViewHost {
 public:
  void PlaySkatSound(int16_t sound, int16_t seat, int16_t variant) override {
    sounds.push_back({sound, seat});
    variants.push_back(variant);
  }
  void SetComboEntries(HWND window, int16_t item, const char (*texts)[33], int16_t count) override {
    headless::Item* it = headless::ItemOf(window, item);
    if (it == nullptr) return;
    it->entries.clear();
    for (int16_t i = 0; i < count; ++i) it->entries.push_back(texts[i]);
    it->selection = count > 0 ? 0 : -1;
  }
  bool StartVideo(HWND, int16_t kind, int16_t, int16_t sound, int16_t, bool, bool) override {
    clips.push_back(kind);
    if (sound) sounds.push_back({sound, -1});
    return clipsRun;
  }
  void BubbleShown(int16_t seat, const char* text) override { bubbles.push_back({seat, text}); }
  HMENU MainMenu() override { return menu; }
  bool ServerHasRunningPaarungen() override { return runningPaarungen; }
  void QuitServerPlay() override { ++quitServerCalls; }
  bool Is3PersSpielFinish(PlayModulBasis* module) override {
    if (server != nullptr) return server->Is3PersSpielFinish(static_cast<PlayModul*>(module)->scoreSheet);
    return seriesFinished;
  }
  void CallWinnerDlog(const int16_t* places, char names[3][256]) override {
    winnerPlaces.assign(places, places + 3);
    winnerNames.assign(names, names + 3);
  }
  void DoMenuWndLastStich() override { ++lastStichCalls; }
  void ShowOffenWnd(int16_t seat) override { offen.push_back(seat); }
  void DelayServer(uint32_t ticks) override {
    waited += ticks;
    SkatViewHost::DelayServer(ticks);
  }
  bool Played(int16_t sound) const {
    for (auto& s : sounds)
      if (s.first == sound) return true;
    return false;
  }

  std::vector<std::pair<int16_t, int16_t>> sounds;
  std::vector<int16_t> variants;
  std::vector<int16_t> clips;
  bool clipsRun = false;
  std::vector<std::pair<int16_t, std::string>> bubbles;
  HMENU menu = nullptr;
  bool runningPaarungen = false;
  bool seriesFinished = false;
  // When set, the series end is the server object's answer.
  SkatServerCl* server = nullptr;
  std::vector<int16_t> winnerPlaces;
  std::vector<std::string> winnerNames;
  int lastStichCalls = 0;
  // The seats whose open cards were shown.
  std::vector<int16_t> offen;
  int quitServerCalls = 0;
  uint32_t waited = 0;
};

// The pictures of the four-player tables: small bitmaps for everything the
// table loads, the cards at their sizes (table cards 2000.. and 2200.., icons
// 1000.. and 1100..), the game-end panel (1504) `endWidth` x `endHeight`.
inline void Add4PlayerPictures(int endWidth, int endHeight) {
  for (int id = 900; id <= 3300; ++id) {
    bool card = (id >= 2000 && id <= 2040) || (id >= 2200 && id <= 2240);
    bool icon = (id >= 1000 && id <= 1040) || (id >= 1100 && id <= 1140);
    auto bytes = card ? MakeDib(100, 150, 24) : icon ? MakeDib(60, 90, 24)
                 : id == 1504 ? MakeDib(endWidth, endHeight, 24) : (id == 1506 || id == 1507) ? MakeDib(260, 90, 24)
                                                                                                : MakeDib(4, 4, 24);
    headless::AddResource(nullptr, headless::Resource::Bitmap, id, bytes);
  }
}

// The table window of 800 x 600, made the main and the active window.
inline HWND NewTableWindow() {
  HWND wnd = headless::NewWindow("Tisch", {0, 0, 800, 600}, 0, 0);
  ghWndMain = wnd;
  headless::SetActiveWindow(wnd);
  return wnd;
}

// Preferences of a four-player table under test: small cards, no statistics,
// animation, sound, pause or one-click play (the card pictures still to load).
inline PCSkatDisplayPref* New4PlayerPrefs() {
  auto* pref = new PCSkatDisplayPref();
  pref->InitSkatPref();
  pref->cardSize = 1;
  pref->keepStatistics = 0;
  pref->animationOn = 0;
  pref->soundOn = 0;
  pref->playPause = 0;
  pref->oneClickPlay = 0;
  return pref;
}

// The common part of the four-player table fixtures: the fake clock, the
// recording sink and host, the card manager, the window and the preferences.
class FourPlayerTableFixture : public testing::Test {
 protected:
  bool On(int16_t id) { return IsEnableControl(wnd, id); }
  // The question panel shows its frame `box` 9 in from its top left corner
  // and its button `button` 9 in from its bottom right corner.
  void ExpectPanelButton(const tagRECT& panel, int16_t box, int16_t button) {
    const headless::Item* b = headless::ItemOf(wnd, box);
    const headless::Item* c = headless::ItemOf(wnd, button);
    ASSERT_TRUE(b != nullptr && c != nullptr);
    EXPECT_EQ(b->rect.left, panel.left + 9);
    EXPECT_EQ(b->rect.top, panel.top + 9);
    EXPECT_EQ(c->rect.right, panel.right - 9);
    EXPECT_EQ(c->rect.bottom, panel.bottom - 9);
    EXPECT_TRUE(c->visible);
  }
  Point Center(const tagRECT& r) {
    Point p;
    p.h = static_cast<int16_t>((r.left + r.right) / 2);
    p.v = static_cast<int16_t>((r.top + r.bottom) / 2);
    return p;
  }

  ScopedFakeClock clock{5000};
  ScopedRecordingSink sink;
  RecordingHost host;
  SkatViewHost* previousHost = nullptr;
  TestCardManager cards;
  HWND wnd = nullptr;
  PCSkatDisplayPref* pref = nullptr;
};

class TableFixture : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetPortTable();
    SetRandomSeed(4711);
    previousHost = SetSkatViewHost(&host);
    // Program pictures: small bitmaps for everything the table loads, the
    // cards at their sizes (table cards 2000.., icons 1000..).
    for (int id = 900; id <= 3300; ++id) {
      bool card = (id >= 2000 && id <= 2040);
      bool icon = (id >= 1000 && id <= 1040);
      auto bytes = card ? MakeDib(100, 150, 24) : icon ? MakeDib(60, 90, 24) : MakeDib(4, 4, 24);
      headless::AddResource(nullptr, headless::Resource::Bitmap, id, bytes);
    }
    // Room pictures come from a town-picture library (at number + 10000).
    town = headless::NewModule();
    for (int id = 900; id <= 2600; ++id)
      if (id < 2000 || id >= 2300)
        headless::AddResource(town, headless::Resource::Bitmap, id + 10000,
                              id == 1504 ? MakeDib(300, 120, 24) : MakeDib(40, 30, 24));
    PCSetTownPictLib(town);
    gCardMgmt = &cards;
    wnd = headless::NewWindow("Tisch", {0, 0, 800, 600}, 0, 0);
    ghWndMain = wnd;
    headless::SetActiveWindow(wnd);
    for (int16_t id = 201; id <= 215; ++id) {
      headless::ItemKind kind = headless::ItemKind::Button;
      if (id >= 207 && id <= 210) kind = headless::ItemKind::CheckBox;
      if (id == 204 || id == 211) kind = headless::ItemKind::ComboBox;
      headless::AddItem(wnd, id, kind, {600, 20 * (id - 200), 700, 20 * (id - 200) + 18});
    }
    host.menu = headless::NewMenu();
    static const int kMenuIds[] = {701, 702, 703, 704, 705, 706, 707, 709, 710, 712, 713,
                                   803, 804, 805, 807, 814, 815, 1004, 1005, 1103};
    for (int id : kMenuIds) headless::AppendMenuEntry(host.menu, id, "x");
    pref = new PCSkatDisplayPref();
    pref->InitSkatPref();
    pref->cardSize = 0;
    pref->keepStatistics = 0;
    pref->animationOn = 0;
    pref->soundOn = 0;
    pref->playPause = 2;
    pref->collectPauseOn = 0;
    pref->withRamsch = 0;
    pref->oneClickPlay = 0;
    // The computer seats play the rule-based styles: the table's tests follow
    // the games those players make from the fixed deals.
    pref->seatStyle[1] = pref->seatStyle[2] = 13;
    GetDefaultOwnKeys(pref->ownKeys);
    ASSERT_TRUE(pref->LoadCardPicts());
    m = new PlayModul();
    ASSERT_TRUE(m->InitModul(pref, false));
    gPlayMitStory = 0;
    gDokIsChanged = gWaitForUser = 0;
    gDelayDepth = 0;
    gDoNoCloseWnd = 0;
    view = new SkatOwnCardView();
    view->InitOwnCard(m, pref, wnd, nullptr, false, nullptr, true);
    sink.Clear();
    host.sounds.clear();
    host.bubbles.clear();
  }
  void TearDown() override {
    view->Free();
    m->Free();
    pref->Free();
    gCardMgmt = nullptr;
    PCSetTownPictLib(nullptr);
    SetSkatViewHost(previousHost);
    ResetPortTable();
    headless::Reset();
  }

  headless::Item& Item(int16_t id) { return *headless::ItemOf(wnd, id); }
  bool On(int16_t id) { return IsEnableControl(wnd, id); }
  // A line of the settlement's calculation: its label and the factor drawn
  // on its line.
  struct CalcRow {
    std::string label;
    int factor = 0;
  };
  // Draws the table and reads the calculation column: every label between
  // "Berechnung: " and "Punkte:" with the factor drawn on its line.
  std::vector<CalcRow> Calculation() {
    headless::Drawing() = headless::DrawLog{};
    view->Draw(tagRECT{0, 0, 800, 600});
    const auto& all = headless::Drawing().allTexts;
    size_t i = 0;
    while (i < all.size() && all[i].text != "Berechnung: ") ++i;
    EXPECT_LT(i, all.size());
    std::vector<CalcRow> rows;
    for (++i; i + 1 < all.size() && all[i].text.rfind("Punkte:", 0) != 0; i += 2) {
      EXPECT_EQ(all[i].y, all[i + 1].y) << all[i].text;
      rows.push_back({all[i].text, std::atoi(all[i + 1].text.c_str())});
    }
    return rows;
  }
  static bool HasRow(const std::vector<CalcRow>& rows, const std::string& label) {
    for (auto& r : rows)
      if (r.label == label) return true;
    return false;
  }
  Point Center(const tagRECT& r) {
    Point p;
    p.h = (r.left + r.right) / 2;
    p.v = (r.top + r.bottom) / 2;
    return p;
  }
  // Deals the given 32 cards with `dealer` and starts the bidding.
  void Deal(const SkatKarten* cards32, int16_t dealer) {
    ASSERT_EQ(view->modus, kModWait);
    std::memcpy(m->savedDeal, cards32, 32);
    m->dealer = dealer;
    view->ReplayGame(false);
  }
  int16_t PlaceOf(SkatKarten card) {
    for (int16_t p = 1; p <= 12; ++p)
      if (view->CardAtPlace(p) == card) return p;
    return -1;
  }
  // A double click on a card of the hand or the skat (two: select, then play).
  void DoubleClickCard(SkatKarten card) {
    int16_t place = PlaceOf(card);
    ASSERT_GT(place, 0) << "card " << int(card) << " not on the table";
    view->DoMouseDown(Center(view->cardRects[place]), true);
    if (view->selCard == card && view->modus == kModPlay && m->trick[0] != card)
      view->DoMouseDown(Center(view->cardRects[place]), true);
    else if (view->modus == kModSkat && view->skatChoice[0] != card && view->skatChoice[1] != card)
      view->DoMouseDown(Center(view->cardRects[place]), true);
  }
  SkatKarten FirstLegal() {
    for (int i = 0; i < 10; ++i) {
      SkatKarten c = m->deck[i];
      if (c != 0 && c <= 32 && m->IsLegalCard(0, c)) return c;
    }
    return 0;
  }
  // The human answers or raises until the bidding ends.
  void HumanBidsOn() {
    for (int guard = 0; guard < 80 && view->modus == kModReizen && view->espResult == -2; ++guard) {
      if (On(kItemHabeIch)) view->DoDlogItemClick(kItemHabeIch);
      else if (On(kItemHoeher)) view->DoDlogItemClick(kItemHoeher);
      else break;
    }
  }
  // Plays the tricks: the human's cards by double click, "Weiter" after each.
  int PlayToEnd() {
    int tricks = 0;
    for (int guard = 0; guard < 60 && view->modus == kModPlay; ++guard) {
      if (view->weiterOn) {
        EXPECT_TRUE(On(kItemWeiter));
        EXPECT_NE(m->trick[0], 0);
        EXPECT_NE(m->trick[1], 0);
        EXPECT_NE(m->trick[2], 0);
        view->DoDlogItemClick(kItemWeiter);
        ++tricks;
        continue;
      }
      SkatKarten c = FirstLegal();
      if (c == 0) break;
      DoubleClickCard(c);
    }
    return tricks;
  }
  bool BoxShown(const char* text) {
    for (auto& b : sink.boxes)
      if (b.text.find(text) != std::string::npos) return true;
    return false;
  }

  ScopedFakeClock clock{5000};
  ScopedRecordingSink sink;
  RecordingHost host;
  SkatViewHost* previousHost = nullptr;
  TestCardManager cards;
  HWND wnd = nullptr;
  HINSTANCE town = nullptr;
  PCSkatDisplayPref* pref = nullptr;
  PlayModul* m = nullptr;
  SkatOwnCardView* view = nullptr;
};
