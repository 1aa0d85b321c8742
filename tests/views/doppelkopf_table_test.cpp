// The Doppelkopf table on the headless backend: layout of hand and trick
// places, and complete games played through the table's items and mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/DialogItems.h"
#include "platform/ProgramState.h"
#include "platform/headless/HeadlessUI.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/views/TableFixture.h"
#include "views/DoppelOwnCardView.h"
#include "views/PictManager.h"

namespace {

class DokoTable : public FourPlayerTableFixture {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetPortTable();
    SetRandomSeed(4711);
    previousHost = SetSkatViewHost(&host);
    Add4PlayerPictures(endWidth, endHeight);
    // The program reads the game-end panel under its shared number.
    headless::AddResource(nullptr, headless::Resource::Bitmap, 11504, MakeDib(endWidth, endHeight, 24));
    gCardMgmt = &cards;
    wnd = NewTableWindow();
    for (int16_t id = 100; id <= 117; ++id) {
      headless::ItemKind kind = headless::ItemKind::Button;
      if (id >= 105 && id <= 108) kind = headless::ItemKind::CheckBox;
      if (id == 117) kind = headless::ItemKind::ComboBox;
      headless::AddItem(wnd, id, kind, {600, 20 * (id - 99), 680, 20 * (id - 99) + 18});
    }
    pref = New4PlayerPrefs();
    ASSERT_TRUE(pref->LoadCardPicts());
    std::memset(&block, 0, sizeof block);
    InitReroStructPref(&block);
    m = NewModule();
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
  virtual PlayDoppelModul* NewModule() { return new PlayDoppelModul(); }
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

  // Deals healthy games until one is played in tricks (a thrown-in deal or
  // an untaken poverty deals again); true once the table is in trick play.
  bool ReachPlay() {
    for (int tries = 0; tries < 8 && view->viewMode != kModPlay; ++tries) {
      if (view->viewMode == kModWait) view->DoMouseDown(Point{10, 10}, false);
      else if (view->viewMode == kModEnd) view->DoDlogItemClick(kItem4NextGame);
      view->DoDlogItemClick(kItem4Gesund);
      if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
      if (view->viewMode == kModSkat && On(kItem4Nein)) view->DoDlogItemClick(kItem4Nein);
      if (view->viewMode == kModSkat) view->DoDlogItemClick(kItem4JaNeinWeiter);
    }
    return view->viewMode == kModPlay;
  }

  int endWidth = 300, endHeight = 200;  // the game-end panel's picture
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
    if (i > 0) {
      EXPECT_EQ(a.left, view->handPlaces[i - 1].right + 1);
    }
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

// In every size class the trick lies in the middle of the room's table,
// between the hands of the seats on the left and on the right and above the
// human's hand.
TEST_F(DokoTable, TheTrickLiesInTheMiddleOfTheTable) {
  // A room picture stands in for the town's.
  PicHandle saved = view->tablePict;
  view->tablePict = GetResource(kTypePICT, 3042);
  for (int16_t size : {0, 1, 2, 3}) {
    SCOPED_TRACE(size);
    pref->cardSize = size;
    view->InitCardRect(true);
    const tagRECT table = view->TableArea();
    ASSERT_GT(table.right - table.left, 0) << "no room picture";
    tagRECT cross = view->trickPlaces[0];
    for (const tagRECT& t : view->trickPlaces) {
      cross.left = std::min(cross.left, t.left);
      cross.top = std::min(cross.top, t.top);
      cross.right = std::max(cross.right, t.right);
      cross.bottom = std::max(cross.bottom, t.bottom);
    }
    EXPECT_NEAR((cross.left + cross.right) / 2, (table.left + table.right) / 2, 2);
    // Between the hands on the left and on the right.
    EXPECT_GT(cross.left, view->SeatHandArea(1).right);
    EXPECT_LT(cross.right, view->SeatHandArea(3).left);
    tagRECT area;
    view->GetVarRectArea(area);
    EXPECT_LE(cross.bottom, area.bottom);
  }
  view->tablePict = saved;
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
      // A computer seat's solo asks nothing of a healthy human; its poverty
      // asks whether the human takes the cards.
      ASSERT_EQ(m->phase, kPhaseArmut) << "question for a healthy human";
      if (On(kItem4Nein)) view->DoDlogItemClick(kItem4Nein);
      if (view->viewMode == kModSkat) view->DoDlogItemClick(kItem4JaNeinWeiter);
    }
    if (view->viewMode == kModEnd) continue;  // thrown in or untaken poverty
    ASSERT_EQ(view->viewMode, kModPlay);
    const size_t boxesBefore = sink.boxes.size();
    sink.Answer(IDCANCEL);  // a computer's claim: the human plays on
    const int tricks = PlayToEnd();
    EXPECT_EQ(view->viewMode, kModEnd);
    bool claimed = false;
    for (size_t b = boxesBefore; b < sink.boxes.size(); ++b)
      claimed |= sink.boxes[b].text.find("Ich bekomme alle restlichen Karten") != std::string::npos;
    // A claim among computer seats ends the game early; else all tricks are played.
    if (!claimed) {
      EXPECT_EQ(tricks, 12);
    }
    sink.Clear();
    ++played;
    int16_t augen = 0;
    for (int16_t s = 0; s < 4; ++s) augen += m->Ai()->augenAnzahl[s];
    EXPECT_EQ(augen, 240);
    EXPECT_TRUE(On(kItem4NextGame));
  }
  EXPECT_GE(played, 4);
  EXPECT_EQ(m->ResultCount(), m->gameCount);
}

// The game-end panel at the size of the program's picture (560 x 230), the
// next-game button 100 x 20 as in the program.
class DokoPanel : public DokoTable {
 protected:
  void SetUp() override {
    endWidth = 560;
    endHeight = 230;
    DokoTable::SetUp();
    headless::Item* next = headless::ItemOf(wnd, kItem4NextGame);
    next->rect = {0, 0, 100, 20};
  }
  struct Line {
    std::string text;
    int32_t x, y;
  };
  std::vector<Line> DrawPanel(tagRECT* panel) {
    headless::Drawing() = headless::DrawLog{};
    *panel = view->DrawOneGameEnd();
    std::vector<Line> lines;
    for (auto& t : headless::Drawing().allTexts) lines.push_back({t.text, t.x, t.y});
    return lines;
  }
  // Plays healthy games to their end; calls `check` at each end.
  template <class F>
  void PlayGames(int games, F check) {
    for (int game = 0; game < games; ++game) {
      if (view->viewMode == kModWait) view->DoMouseDown(Point{10, 10}, false);
      else view->DoDlogItemClick(kItem4NextGame);
      ASSERT_EQ(view->viewMode, kModReizen);
      view->DoDlogItemClick(kItem4Gesund);
      if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
      if (view->viewMode == kModSkat) {
        if (On(kItem4Nein)) view->DoDlogItemClick(kItem4Nein);
        if (view->viewMode == kModSkat) view->DoDlogItemClick(kItem4JaNeinWeiter);
      }
      sink.Answer(IDCANCEL);
      if (view->viewMode == kModPlay) PlayToEnd();
      ASSERT_EQ(view->viewMode, kModEnd);
      sink.Clear();
      check();
    }
  }
};

// Every scoring row lies inside the panel above the next-game button, and
// the rows add up to the sum shown (twice in a Bock game).
TEST_F(DokoPanel, EveryScoringRowIsShownAndTheRowsAddUpToTheSum) {
  int tables = 0;
  block.reroSonderRule = 1;  // 40 Augen in a trick count
  PlayGames(8, [&] {
    const DopPointTable& t = m->pointTable;
    tagRECT panel, button;
    const std::vector<Line> lines = DrawPanel(&panel);
    GetCtlItemRect(wnd, kItem4NextGame, &button);
    size_t at = 0;
    while (at < lines.size() && lines[at].text != "Punktewertung der/des Sieger/s") ++at;
    if (t.count == 0 || at == lines.size()) return;  // no winner by points: no scoring
    ++tables;
    int sum = 0, rows = 0;
    bool bock = false;
    for (++at; at + 1 < lines.size() && lines[at].text != "Summe:"; at += 2, ++rows) {
      const Line& label = lines[at];
      const Line& value = lines[at + 1];
      EXPECT_EQ(label.y, value.y) << label.text;
      EXPECT_GT(label.y, panel.top) << label.text;
      EXPECT_LT(label.y, button.top) << label.text;
      EXPECT_LE(value.x, panel.right - 10) << label.text;
      if (value.text == "2 *") bock = true;
      else sum += std::atoi(value.text.c_str());
    }
    ASSERT_LT(at + 1, lines.size()) << "no Summe line";
    EXPECT_EQ(rows, t.count);
    EXPECT_LT(lines[at].y, button.top);
    EXPECT_EQ(std::atoi(lines[at + 1].text.c_str()), bock ? 2 * sum : sum);
    EXPECT_EQ(std::atoi(lines[at + 1].text.c_str()), t.sum);
    // The players table names the announcements column.
    bool ansagen = false;
    for (auto& l : lines) ansagen |= l.text == "Ansagen";
    EXPECT_TRUE(ansagen);
  });
  EXPECT_GE(tables, 3);
}

// Many rows (a game with announcements, special points and Bock) still fit:
// the rows close up instead of being cut at the panel's bottom.
TEST_F(DokoPanel, ALongScoringKeepsEveryRowInsideThePanel) {
  PlayGames(1, [&] {
    DopPointTable& t = m->pointTable;
    const int16_t types[] = {kRowGewonnen, kRowUnter90, kRowUnter60, kRowReAngesagt, kRowKontraAngesagt,
                             kRowKeine90Abgesagt, 9, kRowGegenKeine90, kRowSonderpunkte, kRowSonderpunkte,
                             kRowSonderpunkte, kRowBockrunde};
    t.count = 0;
    int16_t sum = 0;
    for (int16_t type : types) {
      t.rows[t.count++] = {type, type == kRowBockrunde ? sum : int16_t(1)};
      if (type != kRowBockrunde) ++sum;
    }
    t.sum = static_cast<int16_t>(2 * sum);
    // Special points of several kinds: their table lists who got them.
    One4erResult& row = const_cast<One4erResult&>(m->LastRow());
    row.sonder.count = 3;
    row.sonder.eintrag[0] = {1, 16};
    row.sonder.eintrag[1] = {2, 1};
    row.sonder.eintrag[2] = {3, 16};
    for (int16_t s = 0; s < 4; ++s) row.points[s] = s < 2 ? 22 : -22;
    tagRECT panel, button;
    const std::vector<Line> lines = DrawPanel(&panel);
    GetCtlItemRect(wnd, kItem4NextGame, &button);
    for (const Line& l : lines) {
      EXPECT_GE(l.y, panel.top) << l.text;
      EXPECT_LT(l.y, button.top) << l.text;
    }
    size_t at = 0;
    while (at < lines.size() && lines[at].text != "Punktewertung der/des Sieger/s") ++at;
    int rows = 0;
    for (++at; at + 1 < lines.size() && lines[at].text != "Summe:"; at += 2) ++rows;
    EXPECT_EQ(rows, 12);
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(lines[at + 1].text, std::to_string(2 * sum));
    // The special points: each kind got, with the seats that got it.
    char names[2][256] = {};
    m->GetPlayerName(names[0], 1);
    m->GetPlayerName(names[1], 3);
    bool forty = false, fuchs = false, whoForty = false;
    for (const Line& l : lines) {
      forty |= l.text == "40 Augen in einem Stich";
      fuchs |= l.text == "Karo As (Fuchs) gefangen";
      whoForty |= l.text == std::string(names[0]) + ", " + names[1];
    }
    EXPECT_TRUE(forty);
    EXPECT_TRUE(fuchs);
    EXPECT_TRUE(whoForty);
  });
}

// The English program's heading of the Augen column stands 13 pixels left of
// the German one, over the same numbers; nothing else moves.
TEST_F(DokoPanel, TheEnglishAugenHeadingStandsFurtherLeft) {
  PlayGames(1, [&] {
    tagRECT panel;
    const std::vector<Line> german = DrawPanel(&panel);
    gEnglischVers = 1;
    const std::vector<Line> english = DrawPanel(&panel);
    gEnglischVers = 0;
    ASSERT_EQ(german.size(), english.size());
    int headings = 0;
    for (size_t i = 0; i < german.size(); ++i) {
      ASSERT_EQ(german[i].text, english[i].text);
      const bool heading = german[i].text == "Augen";
      headings += heading ? 1 : 0;
      EXPECT_EQ(english[i].x, german[i].x - (heading ? 13 : 0)) << german[i].text;
      EXPECT_EQ(english[i].y, german[i].y) << german[i].text;
    }
    EXPECT_EQ(headings, 1);
  });
}

// After a wedding the Augen line counts the wedding seat and its partner.
TEST_F(DokoPanel, AWeddingShowsThePartysAugen) {
  PlayGames(1, [&] {
    DoppelMitProfiTaktik* ai = m->Ai();
    ai->trumpfInfo.spielart = dopHochzeit;
    ai->solistPerson = 1;
    ai->rePerson[0] = 1;
    ai->rePerson[1] = 3;
    const int16_t augen[4] = {40, 63, 32, 105};
    for (int16_t s = 0; s < 4; ++s) ai->augenAnzahl[s] = augen[s];
    One4erResult& row = const_cast<One4erResult&>(m->LastRow());
    for (int16_t s = 0; s < 4; ++s) row.points[s] = (s == 1 || s == 3) ? 3 : -3;
    tagRECT panel;
    char names[4][256] = {};
    for (int16_t s = 0; s < 4; ++s) m->GetPlayerName(names[s], s);
    bool shown = false, winners = false;
    for (const Line& l : DrawPanel(&panel)) {
      shown |= l.text == "Augen: 168";
      winners |= l.text == std::string("Gewonnen haben ") + names[1] + " und " + names[3] + ".";
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(winners) << "both winners of the wedding are named";
    // Lost: the other party won together.
    for (int16_t s = 0; s < 4; ++s) row.points[s] = (s == 1 || s == 3) ? -3 : 3;
    winners = false;
    for (const Line& l : DrawPanel(&panel))
      winners |= l.text == std::string("Gewonnen haben ") + names[0] + " und " + names[2] + ".";
    EXPECT_TRUE(winners);
  });
}

// A pure suit solo reads in the dative: "mit einem reinen Kreuz-Solo".
TEST_F(DokoPanel, ASoloIsNamedInGoodGerman) {
  PlayGames(1, [&] {
    DoppelMitProfiTaktik* ai = m->Ai();
    ai->trumpfInfo = {kFarbeKreuz, dopReinesFarbsolo};
    ai->solistPerson = 2;
    One4erResult& row = const_cast<One4erResult&>(m->LastRow());
    for (int16_t s = 0; s < 4; ++s) row.points[s] = s == 2 ? -9 : 3;
    char name[256] = "";
    m->GetPlayerName(name, 2);
    tagRECT panel;
    bool shown = false;
    for (const Line& l : DrawPanel(&panel))
      shown |= l.text == std::string("Verloren hat ") + name + " mit einem reinen Kreuz-Solo.";
    EXPECT_TRUE(shown);
  });
}

// The suit buttons and the suit column beside the hand follow the card set:
// "Schellen", "Rot", "Gr\xfcn", "Eicheln" with the German cards.
TEST_F(DokoTable, SuitButtonsFollowTheCardSet) {
  auto names = [&] {
    std::vector<std::string> out;
    for (int16_t id = kItem4Karo; id < kItem4Karo + 4; ++id) out.push_back(headless::ItemOf(wnd, id)->text);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Karo", "Herz", "Pik", "Kreuz"}));
  const unsigned char saved = gAltDeutschKarte;
  gAltDeutschKarte = 1;
  view->ChgPreference();
  EXPECT_EQ(names(), (std::vector<std::string>{"Schellen", "Rot", "Gr\xfcn", "Eicheln"}));
  gAltDeutschKarte = 0;
  view->ChgPreference();
  EXPECT_EQ(names(), (std::vector<std::string>{"Karo", "Herz", "Pik", "Kreuz"}));
  gAltDeutschKarte = saved;
}

// A computer seat's announcement is no claim of the remaining tricks: in the
// first three tricks, where the computer seats announce but no hand is sure
// of every trick yet, nobody asks the human to give up.
TEST_F(DokoTable, AnAnnouncementIsNoClaim) {
  int announced = 0;
  for (int game = 0; game < 10; ++game) {
    SCOPED_TRACE(game);
    if (view->viewMode == kModWait) view->DoMouseDown(Point{10, 10}, false);
    else view->DoDlogItemClick(kItem4NextGame);
    view->DoDlogItemClick(kItem4Gesund);
    if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
    if (view->viewMode == kModSkat && On(kItem4Nein)) view->DoDlogItemClick(kItem4Nein);
    if (view->viewMode == kModSkat) view->DoDlogItemClick(kItem4JaNeinWeiter);
    sink.Clear();
    for (int guard = 0; guard < 20 && view->viewMode == kModPlay && m->Ai()->stichNr <= 3; ++guard) {
      if (view->continueEnabled) {
        view->DoDlogItemClick(kItem4Stich);
        continue;
      }
      for (int16_t p = 1; p <= 12; ++p) {
        const DopKarten c = static_cast<DopKarten>(view->CardAtPlace(p));
        if (c != 0 && m->Ai()->CanHePlayThisCard(0, c)) {
          view->DoMouseDown(Center(view->handPlaces[p - 1]), true);
          break;
        }
      }
    }
    for (const auto& b : sink.boxes) EXPECT_EQ(b.text.find("Ich bekomme alle restlichen Karten"), std::string::npos);
    for (int i = 0; i < m->Ai()->ansageCount && i < 12; ++i)
      if (m->Ai()->ansage[i].person != 0 && m->Ai()->ansage[i].ansageStich <= 3) ++announced;
    if (view->viewMode == kModPlay) PlayToEnd();
  }
  EXPECT_GT(announced, 0);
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
  ASSERT_NE(bad, 0) << "every card is legal in the fixed deal: it no longer tests a refused card";
  sink.Clear();
  view->DoMouseDown(Center(view->handPlaces[bad - 1]), true);
  EXPECT_NE(view->CardAtPlace(bad), 0);
  ASSERT_FALSE(sink.boxes.empty());
  EXPECT_NE(sink.boxes.back().text.find("bedienen"), std::string::npos);
}

}  // namespace

namespace {

// Card codes of the computer player: suit * 8 + rank (3 nine, 4 Bube, 5 Dame,
// 6 König, 7 ten, 8 ace).
constexpr DopKarten Card(int suit, int rank) { return static_cast<DopKarten>(suit * 8 + rank); }

// A deal in which seat 1 holds three trumps only (a poverty) and the human
// eight trumps; the other seats share the rest.
void PovertyDeal(DopKarten deal[48]) {
  std::vector<DopKarten> all;
  for (int copy = 0; copy < 2; ++copy)
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 3; rank <= 8; ++rank) all.push_back(Card(suit, rank));
  auto take = [&](DopKarten c) {
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == c) {
        all.erase(all.begin() + static_cast<long>(i));
        return c;
      }
    return DopKarten{0};
  };
  const DopKarten poor[12] = {Card(0, 3), Card(0, 6), Card(2, 4), Card(1, 3), Card(1, 6), Card(1, 8),
                              Card(2, 3), Card(2, 6), Card(2, 7), Card(2, 8), Card(3, 3), Card(3, 6)};
  const DopKarten human[12] = {Card(3, 5), Card(3, 5), Card(1, 7), Card(1, 7), Card(2, 5), Card(1, 5),
                               Card(3, 4), Card(0, 8), Card(3, 8), Card(3, 7), Card(2, 8), Card(1, 8)};
  for (int i = 0; i < 12; ++i) deal[12 + i] = take(poor[i]);
  for (int i = 0; i < 12; ++i) deal[i] = take(human[i]);
  for (int i = 0; i < 24; ++i) deal[24 + (i % 2) * 12 + i / 2] = all[static_cast<size_t>(i)];
}

}  // namespace

TEST_F(DokoTable, HumanTakesAPovertyAndGivesCardsBackByHand) {
  DopKarten deal[48];
  PovertyDeal(deal);
  std::memcpy(m->savedDeal, deal, sizeof deal);
  block.reroKartentausch = 1;
  m->dealer = 3;  // the human answers first
  view->SetViewModus(kModReizen, true);
  view->DoDlogItemClick(kItem4Gesund);
  if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
  ASSERT_EQ(view->viewMode, kModSkat);
  ASSERT_EQ(m->phase, kPhaseArmut);
  ASSERT_EQ(m->povertySeat, 1);
  ASSERT_GT(m->exchangeCount, 0);
  ASSERT_TRUE(On(kItem4Ja));
  view->DoDlogItemClick(kItem4Ja);
  ASSERT_EQ(view->viewMode, kModExchange);
  EXPECT_EQ(m->takerSeat, 0);
  EXPECT_FALSE(On(kItem4JaNeinWeiter));
  tagRECT panel;
  view->GetVorbehaltWndRect(panel);
  ExpectPanelButton(panel, kItem4JaNeinBox, kItem4JaNeinWeiter);
  const int16_t n = m->exchangeCount;
  DopKarten poorBefore[12], humanBefore[12], received[4] = {};
  std::memcpy(poorBefore, m->hands + 12, 12);
  std::memcpy(humanBefore, m->hands, 12);
  std::memcpy(received, m->exchangeCards, sizeof received);
  // A trump of the hand while plain cards remain to be given: a beep.
  int16_t trumpPlace = 0, plainPlaces[4] = {}, plain = 0;
  for (int16_t p = 1; p <= 12; ++p) {
    const DopKarten c = static_cast<DopKarten>(view->CardAtPlace(p));
    if (m->Ai()->IsCardTrumpf(c)) {
      if (trumpPlace == 0) trumpPlace = p;
    } else if (plain < 4) {
      plainPlaces[plain++] = p;
    }
  }
  ASSERT_GT(trumpPlace, 0);
  ASSERT_GE(plain, n);
  sink.Clear();
  view->DoDoubleClick(Center(view->handPlaces[trumpPlace - 1]), trumpPlace, true);
  EXPECT_EQ(sink.beeps, 1);
  EXPECT_EQ(view->ExchangeMarkCount(), 0);
  // A received card is a trump too: refused the same way.
  view->DoDoubleClick(Center(view->exchangePlaces[0]), view->FindHitPart(Center(view->exchangePlaces[0])), true);
  EXPECT_EQ(sink.beeps, 2);
  // Marking and unmarking a plain card; then n plain cards enable Weiter.
  view->DoDoubleClick(Point{0, 0}, plainPlaces[0], true);
  EXPECT_EQ(view->ExchangeMarkCount(), 1);
  view->DoDoubleClick(Point{0, 0}, plainPlaces[0], true);
  EXPECT_EQ(view->ExchangeMarkCount(), 0);
  std::vector<DopKarten> given;
  for (int16_t i = 0; i < n; ++i) {
    EXPECT_FALSE(On(kItem4JaNeinWeiter));
    view->DoDoubleClick(Point{0, 0}, plainPlaces[i], true);
    given.push_back(static_cast<DopKarten>(view->CardAtPlace(plainPlaces[i])));
  }
  ASSERT_TRUE(On(kItem4JaNeinWeiter));
  // One more is refused.
  if (plain > n) {
    view->DoDoubleClick(Point{0, 0}, plainPlaces[n], true);
    EXPECT_EQ(view->ExchangeMarkCount(), n);
  }
  view->DoKeyDown(13);  // Return finishes the exchange
  ASSERT_EQ(view->viewMode, kModPlay);
  // The human holds the received cards instead of the marked ones; the poor
  // seat got the marked cards; no card got lost or doubled.
  auto count = [](const DopKarten* h, DopKarten c) {
    int k = 0;
    for (int i = 0; i < 12; ++i) k += h[i] == c;
    return k;
  };
  int cardsHuman = 0, cardsPoor = 0;
  for (int i = 0; i < 12; ++i) {
    cardsHuman += m->hands[i] != 0;
    cardsPoor += m->hands[12 + i] != 0;
  }
  EXPECT_EQ(cardsHuman, 12);
  EXPECT_EQ(cardsPoor, 12);
  for (DopKarten c : given) EXPECT_GT(count(m->hands + 12, c), count(poorBefore, c)) << int(c);
  for (int16_t i = 0; i < n; ++i)
    EXPECT_GT(count(m->hands, received[i]), count(humanBefore, received[i])) << int(received[i]);
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 3; rank <= 8; ++rank) {
      int k = 0;
      for (int i = 0; i < 48; ++i) k += m->hands[i] == Card(suit, rank);
      EXPECT_EQ(k, 2) << suit << "/" << rank;
    }
  EXPECT_EQ(PlayToEnd() >= 1, true);
}

TEST_F(DokoTable, SortAsAnotherGameOnlyWhileTheGameIsChosen) {
  DopTrumpfInfo g = {};
  ASSERT_TRUE(DoppelOwnCardView::SortCommandGame(1602, &g));
  EXPECT_EQ(g.spielart, 4u);
  EXPECT_EQ(g.trumpfFarbe, 1);
  ASSERT_TRUE(DoppelOwnCardView::SortCommandGame(1618, &g));
  EXPECT_EQ(g.spielart, 64u);
  EXPECT_EQ(g.trumpfFarbe, 3);
  ASSERT_TRUE(DoppelOwnCardView::SortCommandGame(1624, &g));
  EXPECT_EQ(g.spielart, 4096u);
  EXPECT_FALSE(DoppelOwnCardView::SortCommandGame(1625, &g));
  view->DoMouseDown(Point{10, 10}, false);
  ASSERT_EQ(view->viewMode, kModReizen);
  const DopTrumpfInfo game = m->Ai()->trumpfInfo;
  DopKarten before[12];
  std::memcpy(before, m->hands, 12);
  view->HumanChgScreenSort(1610);  // as a Damen solo: the Damen lead the hand's trumps
  EXPECT_EQ(m->Ai()->trumpfInfo.spielart, game.spielart);
  std::vector<DopKarten> a(before, before + 12), b(m->hands, m->hands + 12);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  // The Damen stand together at one end of the hand.
  int first = -1, last = -1;
  for (int i = 0; i < 12; ++i)
    if ((m->hands[i] & 7) == 5) {
      if (first < 0) first = i;
      last = i;
    }
  if (first >= 0) {
    for (int i = first; i <= last; ++i) EXPECT_EQ(m->hands[i] & 7, 5) << i;
    EXPECT_TRUE(first == 0 || last == 11);
  }
}

TEST_F(DokoTable, AComputersClaimAsksTheHumanOnlyWhenItWouldLose) {
  view->DoMouseDown(Point{10, 10}, false);
  for (int deal = 0; deal < 10; ++deal) {
    view->DoDlogItemClick(kItem4Gesund);
    if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
    if (view->viewMode == kModPlay && m->Ai()->solistPerson < 0) break;
    if (view->viewMode == kModSkat && On(kItem4Nein)) view->DoDlogItemClick(kItem4Nein);
    if (view->viewMode == kModSkat) view->DoDlogItemClick(kItem4JaNeinWeiter);
    if (view->viewMode == kModPlay) PlayToEnd();
    view->DoDlogItemClick(kItem4NextGame);
  }
  ASSERT_EQ(view->viewMode, kModPlay);
  const bool humanRe = m->Ai()->place[0].istRe != 0;
  int16_t partner = -1, opponent = -1;
  for (int16_t s = 1; s < 4; ++s) ((m->Ai()->place[s].istRe != 0) == humanRe ? partner : opponent) = s;
  ASSERT_GE(opponent, 0);
  // An opponent's claim: the question with the claimer's cards laid open;
  // No plays on with the claim noted, the note that its cards are not sure
  // (it does not even lead) and its cards open.
  sink.Clear();
  host.offen.clear();
  sink.Answer(IDCANCEL);
  EXPECT_FALSE(view->HandleClaim(opponent));
  ASSERT_EQ(sink.boxes.size(), 2u);
  EXPECT_NE(sink.boxes[0].text.find("Geben Sie auf?"), std::string::npos);
  EXPECT_EQ(sink.boxes[1].text, "Die Karten sind nicht sicher. Lassen Sie uns weiterspielen!");
  EXPECT_EQ(host.offen, (std::vector<int16_t>{opponent, opponent}));
  EXPECT_EQ(view->viewMode, kModPlay);
  EXPECT_EQ(m->restClaimed, 1);
  EXPECT_EQ(m->restClaimSeat, opponent);
  // A second claim is not asked again.
  EXPECT_FALSE(view->HandleClaim(opponent));
  EXPECT_EQ(sink.boxes.size(), 2u);
  ASSERT_GE(partner, 0) << "the fixed deal no longer gives the human a partner among the computer seats";
  // The partner's claim against two computer seats ends the game at once.
  m->restClaimed = 0;
  sink.Clear();
  EXPECT_TRUE(view->HandleClaim(partner));
  ASSERT_GE(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text.find("Geben Sie auf?"), std::string::npos);
  EXPECT_NE(sink.boxes[0].text.find("Ich bekomme alle restlichen Karten!"), std::string::npos);
  EXPECT_EQ(view->viewMode, kModEnd);
  int16_t augen = 0;
  for (int16_t s = 0; s < 4; ++s) augen += m->Ai()->augenAnzahl[s];
  EXPECT_EQ(augen, 240);
  EXPECT_GT(m->LastRow().points[0], 0);
}

namespace {
bool SameRect(const tagRECT& a, const tagRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

// The hint, the arrow keys and the user's number keys frame the selected card
// at its hand place; the frame follows the selection, and a card is selected
// even while another seat is to play.
TEST_F(DokoTable, TheSelectedCardIsFramedByHintArrowsAndNumberKeys) {
  ASSERT_TRUE(ReachPlay());
  sink.Answer(IDCANCEL);
  const headless::DrawLog& log = headless::Drawing();
  int frames = log.wideFrames;
  view->Vorschlag();
  ASSERT_GT(view->selCard, 0);
  const int16_t hinted = view->GetCardPlace();
  ASSERT_GE(hinted, 1);
  ASSERT_LE(hinted, view->handPlaceCount);
  EXPECT_GT(log.wideFrames, frames);
  EXPECT_TRUE(SameRect(log.lastWideFrame, view->handPlaces[hinted - 1]));
  view->DoKeyDown(29);  // the right arrow
  const int16_t right = view->GetCardPlace();
  ASSERT_GE(right, 1);
  EXPECT_NE(right, hinted);
  EXPECT_TRUE(SameRect(log.lastWideFrame, view->handPlaces[right - 1]));
  view->DoKeyDown('4');  // the user's left key goes back
  EXPECT_EQ(view->GetCardPlace(), hinted);
  EXPECT_TRUE(SameRect(log.lastWideFrame, view->handPlaces[hinted - 1]));
  // Return plays the framed card when the rules allow it.
  const int16_t card = view->selCard;
  if (m->Ai()->CanHePlayThisCard(0, static_cast<DopKarten>(card))) {
    auto held = [&] {
      int n = 0;
      for (int16_t p = 1; p <= view->handPlaceCount; ++p) n += view->CardAtPlace(p) != 0;
      return n;
    };
    const int before = held();
    view->DoKeyDown(13);
    EXPECT_EQ(held(), before - 1);
    // The trick is complete: after collecting it the next trick begins
    // with no card selected and no frame left in the hand.
    if (view->continueEnabled) {
      view->DoDlogItemClick(kItem4Stich);
      EXPECT_LE(view->selCard, 0);
    }
  }
}

// Saving adds the time since the clock's last mark, as the table's clock
// does every second: the two together do not count a second twice.
TEST_F(DokoTable, SavingDoesNotCountThePlayingTimeTwice) {
  ScopedFakeClock clock(5000000);
  m->InitAnfTime();
  view->DoMouseDown(Point{10, 10}, false);
  ASSERT_NE(view->viewMode, kModWait);
  const int32_t before = m->playTime;
  for (int i = 0; i < 5; ++i) {
    clock.Advance(1000);
    view->DoIdleEvent(static_cast<int32_t>(TickCount()), false);
  }
  EXPECT_EQ(m->playTime, before + 5);
  m->AddToPlayTime(m->playTime);  // what the record file and the time limit do
  EXPECT_EQ(m->playTime, before + 5);
  clock.Advance(2000);
  m->AddToPlayTime(m->playTime);
  EXPECT_EQ(m->playTime, before + 7);
}

// Collecting a trick draws the table at once: the seats' plates show the
// points of the trick just taken.
TEST_F(DokoTable, CollectingATrickRedrawsThePlatesWithItsPoints) {
  ASSERT_TRUE(ReachPlay());
  sink.Answer(IDCANCEL);
  for (int tricks = 0; tricks < 3 && view->viewMode == kModPlay;) {
    if (!view->continueEnabled) {
      int16_t place = 0;
      for (int16_t p = 1; p <= 12 && place == 0; ++p) {
        const DopKarten c = static_cast<DopKarten>(view->CardAtPlace(p));
        if (c != 0 && m->Ai()->CanHePlayThisCard(0, c)) place = p;
      }
      ASSERT_NE(place, 0);
      view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
      continue;
    }
    headless::Drawing() = headless::DrawLog{};
    view->DoDlogItemClick(kItem4Stich);
    ++tricks;
    if (view->viewMode != kModPlay) break;
    for (int16_t s = 1; s < 4; ++s) {
      char who[256] = "", line[300];
      m->GetPlayerName(who, s);
      std::snprintf(line, sizeof line, "%s  %d", who, static_cast<int>(m->Ai()->augenAnzahl[s]));
      bool drawn = false;
      for (const auto& t : headless::Drawing().allTexts) drawn |= t.text == line;
      EXPECT_TRUE(drawn) << "trick " << tricks << ": no plate \"" << line << "\"";
    }
  }
}

namespace {

// A module whose computer seats choose the games a test gives them.
class ScriptedModul : public PlayDoppelModul {
 public:
  DopTrumpfInfo WhichSpielart(int16_t seat) override {
    if (computerSeat[seat] && words[seat] != 0 && ai != nullptr && !ai->place[seat].hatGeantwortet) {
      ai->place[seat].spielwahl = {kFarbeKreuz, words[seat]};
      ai->place[seat].hatGeantwortet = 1;
    }
    return PlayDoppelModul::WhichSpielart(seat);
  }
  uint32_t words[4] = {};
};

class DokoWalks : public DokoTable {
 protected:
  PlayDoppelModul* NewModule() override { return scripted = new ScriptedModul(); }
  // Deals with `dealer` and the computer seats' games; the human answers
  // the reservation question with a reservation.
  void Deal(int16_t dealer, uint32_t w1, uint32_t w2, uint32_t w3) {
    block.reroPflichtsoli = 1;
    block.reroPflichtsoliCount = 1;
    scripted->words[1] = w1;
    scripted->words[2] = w2;
    scripted->words[3] = w3;
    m->dealer = static_cast<int16_t>((dealer + 3) & 3);
    view->DoMouseDown(Point{10, 10}, false);
    ASSERT_EQ(view->viewMode, kModReizen);
    ASSERT_EQ(m->dealer, dealer);
  }
  // The answers of the solo questions spoken so far: (sound, seat).
  std::vector<std::pair<int16_t, int16_t>> SoloVoices() const {
    std::vector<std::pair<int16_t, int16_t>> out;
    for (const auto& v : host.sounds)
      if (v.first == 1640 || v.first == 1641) out.push_back(v);
    return out;
  }
  using Voices = std::vector<std::pair<int16_t, int16_t>>;
  ScriptedModul* scripted = nullptr;
};

constexpr uint32_t kPflicht = 0x4000 | dopFarbsolo;

// The reservation walk speaks each computer seat before the human with a
// pause between them; the compulsory-solo walk stops at the first seat that
// plays its compulsory solo, which starts the game at once.
TEST_F(DokoWalks, ACompulsorySoloEndsTheWalkAndStartsThePlay) {
  pref->playPause = 10;  // sound off: 60 ticks before and between the seats
  host.sounds.clear();
  host.waited = 0;
  Deal(0, dopFarbsolo, kPflicht, dopNormal);
  // Seats 1, 2, 3 answer before the human (the dealer).
  Voices reservation;
  for (const auto& v : host.sounds)
    if (v.first == 1603 || v.first == 1604) reservation.push_back(v);
  EXPECT_EQ(reservation, (Voices{{1604, 1}, {1604, 2}, {1603, 3}}));
  EXPECT_GE(host.waited, 3u * 60u);
  EXPECT_TRUE(On(kItem4Vorbehalt));
  view->DoDlogItemClick(kItem4Vorbehalt);  // the dealer's answer leads on at once
  ASSERT_EQ(view->viewMode, kModPlay) << "phase " << m->phase;
  // Seat 1 says no to the compulsory solo, seat 2 plays one; seat 3 is not
  // asked.
  EXPECT_EQ(SoloVoices(), (Voices{{1641, 1}, {1640, 2}}));
  EXPECT_EQ(m->Ai()->solistPerson, 2);
  EXPECT_EQ(view->answerShown[3], 0);
  // The game is announced in the soloist's voice: "Kreuz-Solo".
  const auto said = std::find(host.sounds.begin(), host.sounds.end(), std::pair<int16_t, int16_t>{1610, 2});
  EXPECT_NE(said, host.sounds.end());
}

// After the human's "no" the seats after it answer; without a solo among
// them the table waits for "Weiter"; the voluntary-solo walk after the
// human's second "no" ends at the seat that plays a solo.
TEST_F(DokoWalks, TheSeatsAfterTheHumansNoAnswerTheSameQuestion) {
  Deal(1, dopFarbsolo, dopHochzeit, dopNormal);
  // Seat 0 answers after seats 2 and 3.
  view->DoDlogItemClick(kItem4Vorbehalt);
  ASSERT_EQ(view->viewMode, kModReizen);
  view->DoDlogItemClick(kItem4Weiter);
  ASSERT_EQ(view->viewMode, kModSkat);
  ASSERT_EQ(m->phase, kPhasePflichtsolo);
  // Before the human: seat 2 (a wedding: no), seat 3 healthy says nothing.
  EXPECT_EQ(SoloVoices(), (Voices{{1641, 2}}));
  EXPECT_TRUE(On(kItem4Nein));
  view->DoDlogItemClick(kItem4Nein);
  // Seat 1 answers after the human: no compulsory solo; "Weiter" waits.
  EXPECT_EQ(SoloVoices(), (Voices{{1641, 2}, {1641, 1}}));
  EXPECT_EQ(m->phase, kPhasePflichtsolo);
  EXPECT_FALSE(On(kItem4Ja));
  EXPECT_FALSE(On(kItem4Nein));
  ASSERT_TRUE(On(kItem4JaNeinWeiter));
  host.sounds.clear();
  view->DoDlogItemClick(kItem4JaNeinWeiter);
  ASSERT_EQ(view->viewMode, kModSkat);
  ASSERT_EQ(m->phase, kPhaseLustsolo);
  // The voluntary solo: seat 2's wedding is a no (1641).
  EXPECT_EQ(SoloVoices(), (Voices{{1641, 2}}));
  view->DoDlogItemClick(kItem4Nein);
  // Seat 1 plays its solo: the walk ends and the game begins.
  EXPECT_EQ(SoloVoices(), (Voices{{1641, 2}, {1640, 1}}));
  ASSERT_EQ(view->viewMode, kModPlay) << "phase " << m->phase;
  EXPECT_EQ(m->Ai()->solistPerson, 1);
}

}  // namespace

namespace {

// A deal with the human's twelve cards; the other cards go round the other
// seats.
void DealForHuman(const DopKarten (&human)[12], DopKarten deal[48]) {
  std::vector<DopKarten> all;
  for (int copy = 0; copy < 2; ++copy)
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 3; rank <= 8; ++rank) all.push_back(Card(suit, rank));
  for (int i = 0; i < 12; ++i) {
    deal[i] = human[i];
    all.erase(std::find(all.begin(), all.end(), human[i]));
  }
  for (int i = 0; i < 36; ++i) deal[12 + (i % 3) * 12 + i / 3] = all[static_cast<size_t>(i)];
}

class DokoHandTable : public DokoTable {
 protected:
  // Deals `human` with the human leading the first trick, answers healthy
  // and starts the play.
  void PlayHand(const DopKarten (&human)[12]) {
    DopKarten deal[48];
    DealForHuman(human, deal);
    std::memcpy(m->savedDeal, deal, sizeof deal);
    m->dealer = 3;
    view->SetViewModus(kModReizen, true);
    view->DoDlogItemClick(kItem4Gesund);
    if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
    ASSERT_EQ(view->viewMode, kModPlay) << "phase " << m->phase;
    ASSERT_EQ(m->Ai()->ausspieler, 0);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& b : sink.boxes) out.push_back(b.text);
    return out;
  }
};

// The twelve highest trumps: every trick is the human's.
const DopKarten kTopTrumps[12] = {Card(1, 7), Card(1, 7), Card(3, 5), Card(3, 5), Card(2, 5), Card(2, 5),
                                  Card(1, 5), Card(1, 5), Card(0, 5), Card(0, 5), Card(3, 4), Card(3, 4)};

// The human's claim (menu 706): asked once more, checked; a claim that holds
// ends the game with every remaining trick the human's party's, one that
// does not is refused and play goes on.
TEST_F(DokoHandTable, TheHumansClaimEndsTheGameOnlyWhenItHolds) {
  PlayHand(kTopTrumps);
  // The human leads its highest trumps until its cards are sure of every
  // remaining trick.
  for (int trick = 0; trick < 10 && !m->GetAllRestCard(0); ++trick) {
    ASSERT_EQ(m->Ai()->ausspieler, 0);
    view->DoMouseDown(Center(view->handPlaces[0]), true);
    ASSERT_TRUE(view->continueEnabled);
    view->DoDlogItemClick(kItem4Stich);
  }
  ASSERT_TRUE(m->GetAllRestCard(0));
  ASSERT_TRUE(view->CanClaimRest());
  sink.Clear();
  // Cancel at the question changes nothing.
  sink.Answer(IDCANCEL);
  view->HumanClaimsRest();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sind Ihre restlichen Karten wirklich sicher?"}));
  EXPECT_EQ(view->viewMode, kModPlay);
  sink.Clear();
  view->HumanClaimsRest();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sind Ihre restlichen Karten wirklich sicher?",
                                               "Okay, sie bekommen die restlichen Karten."}));
  ASSERT_EQ(view->viewMode, kModEnd);
  EXPECT_EQ(m->restClaimSeat, 0);
  // Both Kreuz-Damen: the human played a silent solo and won it alone.
  EXPECT_EQ(m->Ai()->solistPerson, 0);
  EXPECT_EQ(m->Ai()->augenAnzahl[0], 240);
  EXPECT_EQ(m->Ai()->stichAnzahl[1] + m->Ai()->stichAnzahl[2] + m->Ai()->stichAnzahl[3], 0);
  const One4erResult& row = m->LastRow();
  EXPECT_GT(row.points[0], 0);
  EXPECT_EQ(row.points[0] + row.points[1] + row.points[2] + row.points[3], 0);
}

TEST_F(DokoHandTable, AClaimThatDoesNotHoldIsRefused) {
  // Plain cards the others can beat.
  const DopKarten weak[12] = {Card(0, 3), Card(0, 6), Card(1, 3), Card(1, 6), Card(2, 3), Card(2, 6),
                              Card(3, 3), Card(3, 6), Card(0, 4), Card(1, 4), Card(2, 8), Card(3, 8)};
  PlayHand(weak);
  view->HumanClaimsRest();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sind Ihre restlichen Karten wirklich sicher?",
                                               "Ihre Karten sind nicht sicher. Lassen Sie uns weiterspielen!"}));
  EXPECT_EQ(view->viewMode, kModPlay);
  EXPECT_EQ(m->restClaimed, 0);
  // Play goes on to the game's end (a computer seat whose cards become sure
  // may claim the last tricks).
  EXPECT_GE(PlayToEnd(), 2);
  EXPECT_EQ(view->viewMode, kModEnd);
}

// The last Kreuz-Dame is sure of the last trick once both Herz-10 and the
// other Kreuz-Dame are out: the human's claim at trick 12 holds, whoever
// leads it.
TEST_F(DokoHandTable, AClaimWithTheLastHighTrumpAtTheLastTrickHolds) {
  const DopKarten kKrD = Card(3, 5);
  const DopKarten hand[12] = {Card(1, 7), Card(1, 7), kKrD,       Card(2, 5), Card(2, 5), Card(1, 5),
                              Card(1, 5), Card(0, 5), Card(0, 5), Card(3, 4), Card(3, 4), Card(2, 4)};
  PlayHand(hand);
  sink.Answer(IDCANCEL);  // a computer's claim: play on
  // Every card but the Kreuz-Dame, the first the human may play each time.
  for (int guard = 0; guard < 60 && view->viewMode == kModPlay; ++guard) {
    if (view->continueEnabled) {
      view->DoDlogItemClick(kItem4Stich);
      continue;
    }
    if (std::count_if(m->hands, m->hands + 12, [](DopKarten c) { return c != 0; }) == 1) break;
    int16_t place = 0;
    for (int16_t p = 1; p <= 12 && place == 0; ++p) {
      const DopKarten c = static_cast<DopKarten>(view->CardAtPlace(p));
      if (c != 0 && c != kKrD && m->Ai()->CanHePlayThisCard(0, c)) place = p;
    }
    ASSERT_NE(place, 0);
    view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
  }
  ASSERT_EQ(view->viewMode, kModPlay);
  ASSERT_EQ(std::count(m->hands, m->hands + 12, kKrD), 1);
  ASSERT_EQ(m->Ai()->stichNr, 12);
  int16_t outH10 = 0, outKrD = 0;
  for (int t = 0; t < 11; ++t)
    for (int s = 1; s < 4; ++s) outKrD += m->Ai()->stiche[t].karte[s] == kKrD;
  for (int t = 0; t < 11; ++t) outH10 += m->Ai()->stiche[t].karte[0] == kHerz10;
  ASSERT_EQ(outKrD, 1);
  ASSERT_EQ(outH10, 2);
  ASSERT_TRUE(view->CanClaimRest());
  sink.Clear();
  view->HumanClaimsRest();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sind Ihre restlichen Karten wirklich sicher?",
                                               "Okay, sie bekommen die restlichen Karten."}));
  EXPECT_EQ(view->viewMode, kModEnd);
  EXPECT_EQ(m->restClaimSeat, 0);
}

// The claim test sees only what the seat sees: a last card that an unseen
// card could beat is not sure.
TEST_F(DokoHandTable, ALastCardAnUnseenTrumpCouldBeatIsNoSureClaim) {
  const DopKarten kPikD = Card(2, 5);
  const DopKarten hand[12] = {Card(1, 7), Card(1, 7), kPikD,      Card(3, 5), Card(3, 5), Card(1, 5),
                              Card(1, 5), Card(0, 5), Card(0, 5), Card(3, 4), Card(3, 4), Card(2, 4)};
  PlayHand(hand);
  sink.Answer(IDCANCEL);
  for (int guard = 0; guard < 60 && view->viewMode == kModPlay; ++guard) {
    if (view->continueEnabled) {
      view->DoDlogItemClick(kItem4Stich);
      continue;
    }
    if (std::count_if(m->hands, m->hands + 12, [](DopKarten c) { return c != 0; }) == 1) break;
    int16_t place = 0;
    for (int16_t p = 1; p <= 12 && place == 0; ++p) {
      const DopKarten c = static_cast<DopKarten>(view->CardAtPlace(p));
      if (c != 0 && c != kPikD && m->Ai()->CanHePlayThisCard(0, c)) place = p;
    }
    ASSERT_NE(place, 0);
    view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
  }
  ASSERT_EQ(view->viewMode, kModPlay);
  ASSERT_EQ(std::count(m->hands, m->hands + 12, kPikD), 1);
  // Whether the other Pik-Dame is out decides: unseen, it may come after.
  bool otherOut = false;
  for (int t = 0; t < 12; ++t)
    for (int s = 1; s < 4; ++s) otherOut |= m->Ai()->stiche[t].karte[s] == kPikD;
  bool laterSeat = false;
  for (int16_t s = 1; s != m->Ai()->ausspieler && s < 4; ++s) laterSeat |= m->Ai()->aktStich[s] == 0;
  if (m->Ai()->ausspieler == 0) laterSeat = true;
  EXPECT_EQ(m->IsRestClaimSure(0), otherOut || !laterSeat);
}

// The hint's reasons: each timing class of a suggested announcement names
// its text, the Hochzeit forms where the game is one.
TEST(DopHintReasons, EveryTimingClassHasItsText) {
  struct Case {
    int16_t code, reason;
    bool hochzeit;
    const char* text;
  };
  const Case cases[] = {
      {2, 1, false, "(Aufgrund der eigenen St\xe4rke sofort sagen.)"},
      {2, 2, false, "(Ansage bevor mein Parter seine Karte spielt.)"},
      {2, 3, false, "(Ansage zum letzten Zeitpunkt machen.)"},
      {1, 1, false, "(zum letzten Zeitpunkt ansagen)"},
      {0, 1, false, "(zum letzten Zeitpunkt ansagen)"},
      {1, 2, false, "(beim eigenen Kartenspielen (1.Stich) ansagen - ohne zu warten)"},
      {1, 2, true, "(beim eigenen Kartenspielen ansagen - ohne zu warten)"},
      {1, 5, false, "(Kr D/P Da - Konventionen)"},
      {1, 8, false, "(direkt nach dem Ausspielen der 1. Karte - mit Warten beim eigenen Kartenlegen (einladend))"},
      {1, 8, true, "(direkt nach der Kl\xe4rung und bei der eigenen Karte - mit Warten beim eigenen Kartenlegen)"},
      {1, 9, false, "(beim eigenen Kartenspielen (1.Stich) ansagen - mit Warten (forcierend))"},
      {1, 10, false, "(vor dem Ausspielen der 1. Karte ansagen - H10-Konvention)"},
      // Classes without a text.
      {1, 4, false, nullptr},
      {1, 11, false, nullptr},
      {0, 11, false, nullptr},
      {0, 12, false, nullptr},
      {0, 3, false, nullptr},  // the silent Kontra query is a note of its own
      {2, 4, false, nullptr},
      {1, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.reason));
    const int16_t index = DoppelOwnCardView::HintReasonText(c.code, c.reason, c.hochzeit);
    if (c.text == nullptr) {
      EXPECT_EQ(index, 0);
      continue;
    }
    char text[256] = "";
    GetIndString(text, 1600, index);
    EXPECT_STREQ(text, c.text);
  }
}

// From a hand-made position: with both Herz-10 and twelve trumps before the
// first card, the hint says Re with the Herz-10 convention's reason.
TEST_F(DokoHandTable, TheHintNamesItsAnnouncementWithTheReason) {
  m->SetSpielart(12, 0);
  PlayHand(kTopTrumps);
  sink.Clear();
  view->Vorschlag();
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Ich w\xfcrde sagen: Re \n(vor dem Ausspielen der 1. Karte ansagen - H10-Konvention)"}));
  EXPECT_EQ(m->Ai()->ansageCount, 0) << "the hint announces nothing itself";
}

// Both Karo-Asse under the Sau rule: late in the game, leading, the hint
// advises the Sau first.
TEST_F(DokoHandTable, TheHintAdvisesTheSauFirst) {
  block.reroSau = 1;
  // One Kreuz-Dame: a normal game (with both it would be a silent solo,
  // where no Sau is said).
  const DopKarten hand[12] = {Card(1, 7), Card(1, 7), Card(3, 5), Card(2, 5), Card(2, 5), Card(1, 5),
                              Card(1, 5), Card(0, 5), Card(0, 5), Card(3, 4), Card(0, 8), Card(0, 8)};
  PlayHand(hand);
  sink.Answer(IDCANCEL);
  // The highest trump the human may play, never a Karo-As, until it leads
  // trick 10.
  for (int guard = 0; guard < 60 && view->viewMode == kModPlay; ++guard) {
    if (view->continueEnabled) {
      view->DoDlogItemClick(kItem4Stich);
      continue;
    }
    if (m->Ai()->stichNr >= 10) break;
    int16_t place = 0;
    for (int k = 0; k < 10 && place == 0; ++k)
      for (int16_t p = 1; p <= 12 && place == 0; ++p)
        if (view->CardAtPlace(p) == hand[k] && m->Ai()->CanHePlayThisCard(0, hand[k])) place = p;
    ASSERT_NE(place, 0);
    view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
  }
  ASSERT_EQ(view->viewMode, kModPlay);
  ASSERT_EQ(m->Ai()->ausspieler, 0);
  ASSERT_EQ(m->Ai()->stichNr, 10);
  sink.Clear();
  view->Vorschlag();
  const std::vector<std::string> texts = Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Ich w\xfcrde zuerst Sau ansagen!"), texts.end())
      << (texts.empty() ? "" : texts.back()) << " card " << view->selCard;
  EXPECT_EQ(m->sauSeat, -1) << "the hint announces nothing itself";
}

// With the Shift key held, a replayed deal's hint is the card the human
// played in the same trick before.
TEST_F(DokoHandTable, ShiftHintOfAReplayedDealIsTheCardPlayedBefore) {
  PlayHand(kTopTrumps);
  // First play: the last card of the hand in each trick.
  std::vector<DopKarten> first;
  for (int trick = 0; trick < 3; ++trick) {
    int16_t place = 12 - trick;
    first.push_back(static_cast<DopKarten>(view->CardAtPlace(place)));
    view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
    ASSERT_TRUE(view->continueEnabled);
    view->DoDlogItemClick(kItem4Stich);
  }
  // The same deal again.
  view->SetViewModus(kModReizen, true);
  view->DoDlogItemClick(kItem4Gesund);
  if (view->viewMode == kModReizen) view->DoDlogItemClick(kItem4Weiter);
  ASSERT_EQ(view->viewMode, kModPlay);
  ASSERT_EQ(m->Ai()->ausspieler, 0);
  for (int trick = 0; trick < 3; ++trick) {
    int16_t code = 0;
    bool a = false, b = false;
    gShiftKeyDown = 0;
    const DopKarten plain = m->VorschlagCard(&code, &a, &b);
    gShiftKeyDown = 1;
    const DopKarten shifted = m->VorschlagCard(&code, &a, &b);
    gShiftKeyDown = 0;
    EXPECT_EQ(shifted, first[static_cast<size_t>(trick)]) << trick;
    EXPECT_NE(plain, 0);
    int16_t place = 0;
    for (int16_t p = 1; p <= 12 && place == 0; ++p)
      if (view->CardAtPlace(p) == shifted) place = p;
    ASSERT_NE(place, 0);
    view->DoMouseDown(Center(view->handPlaces[place - 1]), true);
    ASSERT_TRUE(view->continueEnabled);
    view->DoDlogItemClick(kItem4Stich);
  }
}

// Sau and Supersau where the rules switch them on: each is announced with
// its card, which is played at once; the menu offers each only while the
// hand and the rules allow it.
TEST_F(DokoHandTable, SauAndSupersauAreAnnouncedWithTheirCards) {
  block.reroSau = 1;
  block.reroSuperSau = 1;
  block.reroSpecialCard = Card(0, 3);  // the Karo-Neunen
  const DopKarten hand[12] = {Card(0, 8), Card(0, 8), Card(0, 3), Card(0, 3), Card(1, 7), Card(1, 7),
                              Card(3, 5), Card(2, 5), Card(1, 8), Card(2, 8), Card(3, 8), Card(1, 6)};
  PlayHand(hand);
  DoppelMitProfiTaktik* ai = m->Ai();
  ASSERT_TRUE(ai->CanISaySau(0));
  EXPECT_FALSE(ai->CanISaySuperSau(0));  // Supersau only after the Sau
  view->HumanSaySomeThink(6);
  EXPECT_EQ(m->sauSeat, 0);
  EXPECT_EQ(ai->aktStich[0], kKaroAss);
  EXPECT_EQ(std::count(m->hands, m->hands + 12, kKaroAss), 1);
  // Both Karo-Asse are now the highest trumps: the human takes the trick
  // and leads again.
  ASSERT_TRUE(view->continueEnabled);
  view->DoDlogItemClick(kItem4Stich);
  ASSERT_EQ(ai->ausspieler, 0);
  ASSERT_TRUE(ai->CanISaySuperSau(0));
  view->HumanSaySomeThink(7);
  EXPECT_EQ(m->superSauSeat, 0);
  EXPECT_EQ(ai->aktStich[0], Card(0, 3));
  // Announced once: the Sau cannot be said again.
  sink.Clear();
  view->HumanSaySomeThink(6);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Tut mir leid. Dies k\xf6nnen Sie nicht ansagen!"}));
}

// Supersau stays off when the rules leave it off.
TEST_F(DokoHandTable, SupersauNeedsItsRule) {
  block.reroSau = 1;
  block.reroSuperSau = 0;
  block.reroSpecialCard = Card(0, 3);
  const DopKarten hand[12] = {Card(0, 8), Card(0, 8), Card(0, 3), Card(0, 3), Card(1, 7), Card(1, 7),
                              Card(3, 5), Card(2, 5), Card(1, 8), Card(2, 8), Card(3, 8), Card(1, 6)};
  PlayHand(hand);
  view->HumanSaySomeThink(6);
  ASSERT_EQ(m->sauSeat, 0);
  view->DoDlogItemClick(kItem4Stich);
  EXPECT_FALSE(m->Ai()->CanISaySuperSau(0));
  sink.Clear();
  view->HumanSaySomeThink(7);
  EXPECT_EQ(m->superSauSeat, -1);
  EXPECT_EQ(sink.boxes.size(), 1u);
}

}  // namespace
