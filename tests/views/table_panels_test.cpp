// What the Skat table writes into its panels: the calculation of the
// settlement, the seat's info window, the turn indicator, and the seat
// pictures that a room with town pictures places itself.
#include <map>

#include "tests/views/TableFixture.h"
#include "views/PictManager.h"

namespace {
// Seat 0: Kreuz and Pik Bube with all Kreuz and the Herz As (Kreuz "mit 2");
// the skat Karo 7 and 8.
const SkatKarten kDealMit2[32] = {KrB, PiB, KrA, Kr10, KrK, KrD, Kr9, Kr8, Kr7, HeA,
                                  HeB, Pi7, Pi8, Pi9, He7, He8, He9, Ka9, KaD, KaK,
                                  KaB, PiA, Pi10, PiK, PiD, He10, HeK, HeD, KaA, Ka10,
                                  Ka7, Ka8};

}  // namespace

class PanelFixture : public TableFixture {
 protected:
  // The human wins the bidding, takes the skat, pushes Karo 7 and 8 and
  // declares Kreuz; `bid` is the value the human held up to (0: as bid).
  void DeclareKreuz(int16_t bid) {
    Deal(kDealMit2, 2);
    HumanBidsOn();
    ASSERT_EQ(view->espResult, 0);
    if (bid > 0) m->bidValue = m->maxBid[0] = bid;
    view->DoDlogItemClick(kItemAufnehmen);
    ASSERT_EQ(view->modus, kModSkat);
    SetControlValue(kItemSpielList, 5);  // Kreuz
    DoubleClickCard(Ka7);
    DoubleClickCard(Ka8);
    view->DoDlogItemClick(kItemDruecken);
    ASSERT_EQ(view->modus, kModPlay);
    ASSERT_EQ(m->spielart, 8);
  }
  // The lines of a seat's info window (kind 4 seat 0, 5 seat 1, 7 seat 2).
  std::vector<std::string> InfoWindowLines(int16_t kind) {
    view->HideInfoWndDraw();
    view->ShowInfoWndDraw(kind);
    EXPECT_TRUE(view->infoWndShown);
    headless::Drawing() = headless::DrawLog{};
    tagRECT r;
    view->DrawPersonInfo(r);
    std::vector<std::string> lines;
    for (auto& t : headless::Drawing().allTexts) lines.push_back(t.text);
    return lines;
  }
};

TEST_F(PanelFixture, WonGameMit2CountsTheMatadorsAndEndsAtTheBookedPoints) {
  DeclareKreuz(0);
  ASSERT_LE(m->bidValue, 36);
  PlayToEnd();
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_GT(m->GetLastPlayPoints(), 0);
  std::vector<CalcRow> rows = Calculation();
  ASSERT_GE(rows.size(), 1u);
  EXPECT_EQ("mit 2 Spiel", rows[0].label);
  EXPECT_EQ(3, rows[0].factor);
  EXPECT_FALSE(HasRow(rows, "\xFC" "berreizt"));
  EXPECT_FALSE(HasRow(rows, "verloren:"));
  // Every further row adds one level; the last factor times the Kreuz base
  // value is the booked value.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i - 1].factor + 1, rows[i].factor) << rows[i].label;
  EXPECT_EQ(m->GetLastPlayPoints(), rows.back().factor * 12);
  EXPECT_EQ(HasRow(rows, "Schneider"), m->work->schneiderReached != 0);
}

TEST_F(PanelFixture, OverbidGameIsRaisedByTheOverbidAndLost) {
  DeclareKreuz(72);
  PlayToEnd();
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_LT(m->GetLastPlayPoints(), 0);
  std::vector<CalcRow> rows = Calculation();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ("mit 2 Spiel", rows[0].label);
  const CalcRow& over = rows[rows.size() - 2];
  const CalcRow& lost = rows.back();
  EXPECT_EQ("\xFC" "berreizt", over.label);
  EXPECT_EQ(rows[rows.size() - 3].factor + m->overbidShown, over.factor);
  EXPECT_GE(over.factor * 12, 72);  // the raised value covers the bid
  EXPECT_EQ("verloren:", lost.label);
  EXPECT_EQ(-2 * over.factor, lost.factor);
  EXPECT_EQ(m->GetLastPlayPoints(), lost.factor * 12);
}

TEST_F(PanelFixture, GivenUpGameIsLostAtTheSimpleLevel) {
  DeclareKreuz(0);
  sink.Answer(IDOK);
  view->SpielAufgabe(0, false, false);
  ASSERT_EQ(view->modus, kModEnd);
  std::vector<CalcRow> rows = Calculation();
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("mit 2 Spiel", rows[0].label);
  EXPECT_EQ("verloren:", rows[1].label);
  EXPECT_EQ(-6, rows[1].factor);
  EXPECT_EQ(-72, m->GetLastPlayPoints());
}

// A game that a league or club server settled: the table's module did not
// settle it (its settlement values are empty) and the rows come from the
// values the server sends with the result.
struct ServerSettledCase {
    int16_t mit, schneider, schwarz, matadors, points;
  std::vector<std::string> labels;
  std::vector<int> factors;
};
const ServerSettledCase kServerSettled[] = {
      // Won Schwarz: mit 2, Schneider, Schwarz: 5 x 12.
      {1, 1, 1, 2, 60, {"mit 2 Spiel", "Schneider", "Schwarz"}, {3, 4, 5}},
      // Won on points, the bid covered.
      {1, 0, 0, 2, 36, {"mit 2 Spiel"}, {3}},
      // Lost on points.
      {1, 0, 0, 2, -72, {"mit 2 Spiel", "verloren:"}, {3, -6}},
      // Ohne 1, won Schneider.
      {0, 1, 0, 1, 36, {"ohne 1 Spiel", "Schneider"}, {2, 3}},
};
class ServerSettledPanel : public PanelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ServerSettledPanel, ShowsTheServersMatadorsSchneiderAndSchwarz) {
  {
    const ServerSettledCase& c = kServerSettled[GetParam()];
    DeclareKreuz(0);
    ASSERT_LE(m->bidValue, 24);
    PlayToEnd();
    ASSERT_EQ(view->modus, kModEnd);
    m->TakeServerSettlement(0, 0, 0, 0, 0);
    view->ServerSendWinner(0, c.points, c.mit, c.schneider, c.schwarz, c.matadors, 1, 0);
    ASSERT_EQ(c.points, m->GetLastPlayPoints());
    std::vector<CalcRow> rows = Calculation();
    std::vector<std::string> labels;
    std::vector<int> factors;
    for (auto& r : rows) labels.push_back(r.label), factors.push_back(r.factor);
    EXPECT_EQ(c.labels, labels) << c.points;
    EXPECT_EQ(c.factors, factors) << c.points;
    EXPECT_EQ(c.points, factors.back() * 12);
  }
}
INSTANTIATE_TEST_SUITE_P(Cases, ServerSettledPanel, ::testing::Range(0, 4));

TEST_F(PanelFixture, InfoWindowLinesOfTheDeclarerAndOfADefender) {
  DeclareKreuz(0);
  // Play one trick so that trumps have been played.
  for (int guard = 0; guard < 4 && !view->weiterOn; ++guard) DoubleClickCard(FirstLegal());
  ASSERT_TRUE(view->weiterOn);
  int16_t played = 0;
  for (SkatKarten c : m->trick)
    if (c == KrB || c == PiB || c == HeB || c == KaB || (c >= Kr7 && c <= KrA)) ++played;

  std::vector<std::string> own = InfoWindowLines(4);  // seat 0
  ASSERT_GE(own.size(), 7u);
  char line[64];
  std::snprintf(line, sizeof line, "Reizwert: %d", m->maxBid[0]);
  EXPECT_EQ(line, own[1]);
  std::snprintf(line, sizeof line, "Augen im Spiel: %d", m->augenTaken[0]);
  EXPECT_EQ(line, own[2]);
  EXPECT_EQ(0u, own[3].rfind("Aktueller Kontostand: ", 0)) << own[3];
  EXPECT_EQ(0u, own[4].rfind("Spielst\xE4rke:", 0)) << own[4];
  EXPECT_EQ("ESP", own[5]);
  std::snprintf(line, sizeof line, "Tr\xFCmpfe:  %d/11", played);
  EXPECT_EQ(line, own[6]);

  std::vector<std::string> left = InfoWindowLines(5);  // seat 1, a defender
  ASSERT_GE(left.size(), 4u);
  std::snprintf(line, sizeof line, "Augen des Spielpartners: %d", m->augenTaken[2]);
  EXPECT_EQ(line, left[3]);
  for (auto& l : left) EXPECT_NE("ESP", l);

  // In the story mode the human's window adds the capital and the stake.
  gPlayMitStory = 1;
  view->SetPlayRoom(1);
  pref->capitalTenths = 12345;
  pref->capitalHundredths = 6;
  pref->stakePerPoint = 250;
  own = InfoWindowLines(4);
  gPlayMitStory = 0;
  ASSERT_GE(own.size(), 2u);
  EXPECT_EQ("Kapital: 1234.56 ", own[own.size() - 2]);
  EXPECT_EQ("mein Einsatz:    2.50", own.back());
}

TEST_F(PanelFixture, TurnIndicatorFollowsTheLeaders) {
  DeclareKreuz(0);
  SkatWhoPlayCardView* who = view->whoPlays;
  ASSERT_NE(nullptr, who);
  EXPECT_EQ(m->work->leader, who->ausspieler);
  // The arrow at the first trick: the seat to move once the computer seats
  // before it have played, the human.
  EXPECT_TRUE(who->canPlayBegin);
  EXPECT_EQ(0, who->whoShould);
  // Label places of the leader: V at the leader's place (left seat 1,
  // middle seat 0, right seat 2).
  static const int kVx[3][3] = {{13, 42, 68}, {15, 41, 67}, {14, 40, 69}};
  static const int kPlaceOf[3] = {1, 0, 2};
  int tricks = 0;
  for (int guard = 0; guard < 60 && view->modus == kModPlay; ++guard) {
    if (view->weiterOn) {
      int16_t before = who->ausspieler;
      view->DoDlogItemClick(kItemWeiter);
      if (view->modus != kModPlay) break;
      ++tricks;
      int16_t w = m->lastTrickWinner;
      EXPECT_EQ(w, who->ausspieler) << "trick " << tricks;
      (void)before;
      headless::Drawing() = headless::DrawLog{};
      view->DrawPlayCards(false);
      // The arrow points at the seat to move: the first seat from the leader
      // whose card the trick still lacks (the human once the computer seats
      // have played).
      int16_t toMove = w;
      for (int n = 0; n < 3 && m->trick[toMove] != 0; ++n) toMove = GetSuccPlayer(toMove);
      if (m->trick[toMove] != 0) toMove = -1;
      EXPECT_EQ(toMove, who->whoShould) << "trick " << tricks;
      EXPECT_EQ(toMove >= 0, who->canPlayBegin);
      if (toMove >= 0 && m->trick[0] == 0) {
        EXPECT_EQ(0, toMove);
      }
      tagRECT at = view->WhoPlaysRect();
      std::map<std::string, int> x;
      for (auto& t : headless::Drawing().allTexts)
        if (t.text == "V" || t.text == "M" || t.text == "H") x[t.text] = t.x - at.left;
      ASSERT_EQ(3u, x.size());
      EXPECT_EQ(kVx[w][kPlaceOf[w]], x["V"]) << "trick " << tricks;
      int16_t next = GetSuccPlayer(w);
      EXPECT_EQ(kVx[w][kPlaceOf[next]], x["M"]);
      continue;
    }
    SkatKarten c = FirstLegal();
    if (c == 0) break;
    DoubleClickCard(c);
  }
  EXPECT_EQ(9, tricks);
}

// A card manager with town pictures whose room places the seat pictures.
using TownCardManager = TestCardManagerOf<PictManager>;

TEST_F(PanelFixture, ARoomWithItsOwnCornersPlacesTheSeatPictures) {
  TownCardManager town;
  static const PictManager::RoomPartCorners kCorners = {{
      {{100, 101}, {110, 111}, {120, 121}},  // class 1
      {{200, 201}, {210, 211}, {220, 221}},  // class 0
      {{300, 301}, {310, 311}, {320, 321}},  // class 2
  }};
  town.actRoomData.areas = &kCorners;
  gCardMgmt = &town;
  tagRECT r;
  // Without town pictures the table's own rectangles stand.
  view->GetAreaFromRoomPart(44, r);
  EXPECT_EQ(RoomRect(44, 0).left, r.left);
  town.actRoomData.townPictures = 1;
  struct Case {
    int16_t cls, part;
    int32_t x, y;
  } cases[] = {{0, 40, 200, 201}, {0, 44, 210, 211}, {0, 51, 220, 221}, {1, 49, 100, 101},
               {1, 47, 110, 111}, {2, 45, 320, 321}, {2, 43, 300, 301}};
  for (const Case& c : cases) {
    pref->cardSize = c.cls;
    sink.Clear();
    view->GetAreaFromRoomPart(c.part, r);
    EXPECT_EQ(c.x, r.left) << c.part;
    EXPECT_EQ(c.y, r.top) << c.part;
    EXPECT_EQ(1, r.right);
    EXPECT_EQ(1, r.bottom);
    EXPECT_EQ(1, sink.beeps) << c.part;
  }
  // Other parts and class 3 keep the table's own rectangles.
  pref->cardSize = 0;
  view->GetAreaFromRoomPart(39, r);
  EXPECT_EQ(RoomRect(39, 0).left, r.left);
  pref->cardSize = 3;
  view->GetAreaFromRoomPart(44, r);
  EXPECT_EQ(0, r.right);
  pref->cardSize = 0;
  gCardMgmt = &cards;
}
