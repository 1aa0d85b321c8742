// The view base and the Skat table's pieces that are tables of cases: style
// labels, game-name index, the clock text, the money of a game, reminders,
// the computer bidding, the game list and its word, the key map.
#include <cmath>

#include "tests/views/TableFixture.h"

// The blank cases are numbers between or outside the labelled runs. EXPECT_STREQ treats a null
// pointer as different from "", so an unknown style must still give back an empty string.
TEST(SkatViewText, PlayingStyleLabels) {
  ScopedRecordingSink sink;
  SkatView v;
  char buf[256];
  const struct {
    int16_t style;
    const char* label;
  } kCases[] = {{1, "Leicht.(Anf)"}, {4, "Sehr V.(Anf)"}, {6, "Optim."},       {9, "Leicht.(Heim)"},
                {17, "Sehr V.(Fort)"}, {22, "Sehr V.(E)"},  {24, "Leicht.(P-S)"}, {32, "Sehr V.(P)"},
                {0, ""},               {5, ""},             {8, ""},             {13, ""},
                {18, ""},              {23, ""},            {28, ""},            {33, ""}};
  for (auto& c : kCases) EXPECT_STREQ(v.GetSpielweiseText(buf, c.style), c.label) << c.style;
  // Style 7 is held only to having some text, so its wording can change without breaking this
  // test.
  EXPECT_GT(std::strlen(v.GetSpielweiseText(buf, 7)), 0u);
}

TEST(SkatViewText, GameNameIndexTakesTheFirstBitInItsOrder) {
  // The word can carry several bits. 0x201 gives 5 because 0x200 is tested before 1, and 0x30
  // gives 4 from its 0x10 bit, since 0x20 alone names no game and gives -1. With alt set, the suit
  // results move up by 18: bit 1 goes from 0 to 18, bit 8 from 3 to 21.
  const struct {
    int16_t word;
    bool alt;
    int16_t index;
  } kCases[] = {{0x200, false, 5},  {0x400, false, 6},  {0x800, false, 7},   {0x1000, false, 8},
                {1, false, 0},      {2, false, 1},      {4, false, 2},       {8, false, 3},
                {1, true, 18},      {8, true, 21},      {0x10, false, 4},    {0x4000, false, 16},
                {0x2000, false, 17}, {0x30, false, 4},  {0x201, false, 5},   {0x20, false, -1},
                {0, false, -1}};
  for (auto& c : kCases) EXPECT_EQ(GetIndForSpielartText(c.word, c.alt), c.index) << c.word;
}

TEST(SkatViewText, ClockText) {
  // Below an hour the minutes are padded with a blank to two places. From 3600 seconds on, an hour
  // field three places wide comes first, and the minutes keep their blank padding: 3725 is 1 h, 2
  // min, 5 s, so "  1: 2:05".
  const struct {
    int32_t seconds;
    const char* text;
  } kCases[] = {{0, " 0:00"}, {65, " 1:05"}, {600, "10:00"}, {3599, "59:59"}, {3600, "  1: 0:00"},
                {3725, "  1: 2:05"}, {36000 + 59, " 10: 0:59"}};
  char buf[32];
  for (auto& c : kCases) {
    FormatPlayTime(c.seconds, buf, sizeof buf);
    EXPECT_STREQ(buf, c.text) << c.seconds;
  }
}

TEST(SkatViewText, RoomGeometry) {
  tagRECT r = RoomRect(8, 0);
  EXPECT_EQ(r.left, 347);
  EXPECT_EQ(r.top, 279);
  EXPECT_EQ(r.right, 386);
  EXPECT_EQ(r.bottom, 291);
  r = RoomRect(13, 2);  // anchor rows carry only a corner
  EXPECT_EQ(r.left, 18);
  EXPECT_EQ(r.bottom, -1);
  r = RoomRect(5, 3);
  EXPECT_TRUE(RectEmpty(r));
  // The human's bid bubble leaves the skat on the table visible in every size.
  for (int16_t cls = 0; cls <= 2; ++cls) {
    const tagRECT skat = RoomRect(8, cls), bubble = RoomRect(32, cls);
    // Two rectangles overlap when they cross on both axes. The comparisons are strict, so a bubble
    // that merely touches the edge of the skat passes.
    const bool overlap = skat.left < bubble.right && bubble.left < skat.right && skat.top < bubble.bottom &&
                         bubble.top < skat.bottom;
    EXPECT_FALSE(overlap) << "class " << cls;
  }
  // The mapping can't be reversed: rooms 2, 4 and 9 share real room 0, and rooms 5 and 6 share
  // real room 1.
  const int16_t kRooms[][2] = {{1, 5}, {2, 0}, {3, 3}, {4, 0}, {5, 1}, {6, 1}, {7, 2}, {8, 4}, {9, 0}};
  for (auto& c : kRooms) EXPECT_EQ(Trans8VirtRoomsTo6RealRooms(c[0]), c[1]) << c[0];
}

TEST(SkatViewText, ReminderIntervalsGrowAndRestartAfterTheTenth) {
  // The interval is the base times the count, with a count of 0 treated as 1 but left at 0. A
  // count of 11 falls back to the plain base and is itself reset to 0.
  const struct {
    int16_t count;
    int32_t interval;
    int16_t countAfter;
  } kCases[] = {{0, 1000, 0}, {1, 1000, 1}, {2, 2000, 2}, {5, 5000, 5}, {10, 10000, 10}, {11, 1000, 0}};
  for (auto& c : kCases) {
    // WakeUpInterval writes the count back through the pointer, so it gets a copy and the table
    // stays constant.
    int16_t n = c.count;
    EXPECT_EQ(WakeUpInterval(1000, &n), c.interval) << c.count;
    EXPECT_EQ(n, c.countAfter);
  }
}

// --- on the table -----------------------------------------------------------

using SkatViewTable = TableFixture;

TEST_F(SkatViewTable, MoneyOfAGame) {
  struct Case {
    int16_t playMode;
    int32_t endRule;
    int16_t players, room;
    int32_t matchDays;
    int16_t soul, flags, percent0;
    int32_t stake, money;
  };
  // The payoutMode of 1 lifts the same stake of 100 from 200 to 1000. In the surcharge row the
  // stake of 5 is doubled to 10, and 5 % makes it 10.5. End rule 3 yields -2 instead of an amount.
  const Case kCases[] = {
      {kPlayModeLiga, 1, 9, 0, 0, 0, 0, 0, 100, 800},
      {kPlayModeLearn, 1, 9, 0, 0, 0, 0, 0, 100, 0},
      {kPlayModeTable, 3, 9, 0, 0, 0, 0, 0, 100, -2},
      {kPlayModeTable, 4, 9, 0, 0, 0, 0, 0, 100, 200},
      {kPlayModeTable, 4, 9, 0, 0, 1, 0, 0, 100, 1000},
      {kPlayModeTable, 2, 3, 0, 0, 0, 1, 5, 5, 10},     // 10.5 - 0.5 rounds to 10
      {kPlayModePokal, 4, 3, 2, 3, 0, 0, 0, 100, 300},  // 100 * 3 * 4 / 4
      {kPlayModePokal, 4, 3, 7, 1, 0, 0, 0, 100, 200},  // 2e / 3 of 300
      {kPlayModePokal, 4, 3, 4, 1, 0, 0, 0, 101, 151},  // 303 / 2 cut
  };
  for (const Case& c : kCases) {
    pref->playMode = c.playMode;
    pref->seriesEndRule = c.endRule;
    pref->ligaPlayers = c.players;
    pref->ligaMatchDays = c.matchDays;
    pref->payoutMode = c.soul;
    pref->storyRoomFlags = c.flags;
    pref->payoutSurcharges[0] = c.percent0;
    // The room must be set before the money is asked for, because the cup rows depend on it: rooms
    // 2, 7 and 4 each take a different share.
    view->SetPlayRoom(c.room);
    EXPECT_EQ(view->GetGewinnerw(0, c.stake), c.money) << c.playMode << " " << c.stake;
  }
  // 11 with 5 %: 11.55 - 0.5 rounds up to 12.
  pref->playMode = kPlayModeTable;
  // Fields not set here keep the values of the last table row: three players, one match day and
  // room 4.
  pref->seriesEndRule = 2;
  pref->storyRoomFlags = 1;
  pref->payoutSurcharges[0] = 5;
  pref->payoutMode = 0;
  EXPECT_EQ(view->GetGewinnerw(0, 11) , 23);  // 22 * 1.05 = 23.1 - 0.5 -> 23
  pref->seriesEndRule = kSpielEndeNie;
  EXPECT_EQ(view->GetGewinnerw(0, 100), 0);  // an open-end series pays nothing
}

TEST_F(SkatViewTable, RemindersAndMurmurs) {
  // With a reference of -1 the next call just takes over the current time, which gives the loop
  // below a known start of 100.
  view->wakeRef = -1;
  view->CheckAndWakeUpTheHuman(100, 1000, 2);  // switched off: only the reference moves
  EXPECT_EQ(view->wakeRef, 100);
  EXPECT_TRUE(host.sounds.empty());
  int32_t now = 100;
  int reminders = 0;
  for (int k = 1; k <= 12; ++k) {
    // The view's own count goes through WakeUpInterval as a copy, so the test learns the coming
    // wait without moving the view's state.
    int16_t count = view->wakeCount;
    int32_t wait = WakeUpInterval(1000, &count);
    host.sounds.clear();
    view->lastMurmur = now + 100000;  // no murmur in between
    // A reminder needs more than the full wait: exactly at the interval it stays silent, one unit
    // later it sounds.
    view->CheckAndWakeUpTheHuman(now + wait, 1000, 2);
    EXPECT_FALSE(host.Played(1599)) << k;
    view->lastMurmur = now + 100000;
    view->CheckAndWakeUpTheHuman(now + wait + 1, 1000, 2);
    EXPECT_TRUE(host.Played(1599)) << k;
    ++reminders;
    now += wait + 1;
  }
  EXPECT_EQ(reminders, 12);
  EXPECT_EQ(view->wakeCount, 1);  // restarted after the tenth
  // A murmur comes after (Random mod 70) + 2/3 of the interval.
  host.sounds.clear();
  // The longest possible murmur wait is 666 + 69 = 735, so 736 is late enough whatever the random
  // number is. It is also still below the 1000 of the next reminder.
  view->CheckAndWakeUpTheHuman(now + 666 + 70, 1000, 2);
  EXPECT_TRUE(host.Played(1430));
  // Not while the table's window is not the active one.
  headless::SetActiveWindow(nullptr);
  host.sounds.clear();
  // 50000 is far beyond both the murmur and the reminder wait, so the silence can come only from
  // the inactive window.
  view->CheckAndWakeUpTheHuman(now + 50000, 1000, 2);
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(SkatViewTable, TwoComputersBid20Against18) {
  // 17 lies just under the lowest bid, so the first call is 18. Player 1 says the numbers and
  // player 2 answers; 2 holds 18, its own limit, and passes at 20.
  m->bidValue = 17;
  m->maxBid[1] = 20;
  m->maxBid[2] = 18;
  view->passed[1] = view->passed[2] = 0;
  host.bubbles.clear();
  host.waited = 0;
  view->DoSimulateComputerRZWTask(1, 2);
  std::vector<std::pair<int16_t, std::string>> want = {{1, "18"}, {2, "Habe ich!"}, {1, "20"}, {2, "Ich passe!"}};
  EXPECT_EQ(host.bubbles, want);
  EXPECT_EQ(m->bidValue, 20);
  EXPECT_TRUE(view->passed[2]);
  EXPECT_FALSE(view->passed[1]);
  EXPECT_EQ(host.waited, 40u);
  // The other way round the sayer gives up after 18.
  m->bidValue = 17;
  m->maxBid[1] = 18;
  m->maxBid[2] = 20;
  view->passed[1] = view->passed[2] = 0;
  host.bubbles.clear();
  view->DoSimulateComputerRZWTask(1, 2);
  // Player 2 would go on to 20, but player 1 has to name the next number and its limit is already
  // used up at 18.
  want = {{1, "18"}, {2, "Habe ich!"}, {1, "Ich passe!"}};
  EXPECT_EQ(host.bubbles, want);
  EXPECT_TRUE(view->passed[1]);
}

TEST_F(SkatViewTable, ComputersReachTheLimitInAtMostTenEvenSteps) {
  m->bidValue = 17;
  m->maxBid[1] = 60;
  m->maxBid[2] = 46;
  view->passed[1] = view->passed[2] = 0;
  host.bubbles.clear();
  view->DoSimulateComputerRZWTask(1, 2);
  std::vector<std::string> said;
  for (auto& b : host.bubbles)
    if (b.first == 1) said.push_back(b.second);
  // Skat has fifteen bid values from 18 to 48, so staying within ten calls means that some are
  // skipped.
  ASSERT_LE(said.size(), 10u);
  // 48 is the next bid after 46. Player 1 could go to 60 but stops as soon as player 2 is beaten.
  // Had player 1 passed, its last bubble would be the pass text instead of a number.
  EXPECT_EQ(said.back(), "48");  // one above the answerer's limit
  EXPECT_TRUE(view->passed[2]);
  EXPECT_EQ(m->bidValue, 48);
}

TEST_F(SkatViewTable, NullEntriesOfferedAfterABidOf36) {
  m->NewSpiel(false);
  // The mode is put back to bidding before each switch to kModSkat, so the list is built on the
  // same transition each time.
  view->modus = kModReizen;
  m->bidValue = 36;
  m->InitAfterReizen(0, false);
  view->SetViewModus(kModSkat, false);
  // Null counts 23 and is too low for 36, while Null Ouvert counts 46 and stays. The suits and
  // Grand are offered whatever the bid, as their value depends on the matadors.
  std::vector<std::string> want = {"***", "Karo", "Herz", "Pik", "Kreuz", "Grand", "Null Ouvert"};
  EXPECT_EQ(Item(kItemSpielList).entries, want);
  // In a hand game at 36: "Null Ouvert Hand" only (Null Hand ends at 35).
  view->modus = kModReizen;
  m->InitAfterReizen(0, true);
  view->SetViewModus(kModSkat, false);
  want = {"***", "Karo", "Herz", "Pik", "Kreuz", "Grand", "Null Ouvert Hand"};
  EXPECT_EQ(Item(kItemSpielList).entries, want);
  m->bidValue = 35;
  view->modus = kModReizen;
  view->SetViewModus(kModSkat, false);
  // The six fixed entries plus two Null hand games: at 35 Null Hand just reaches the bid.
  EXPECT_EQ(Item(kItemSpielList).entries.size(), 8u);
}

TEST_F(SkatViewTable, GameWordOfTheControls) {
  m->NewSpiel(false);
  m->bidValue = 18;
  m->InitAfterReizen(0, true);
  view->modus = kModReizen;
  view->SetViewModus(kModSkat, false);  // hand game: all Null entries up to 18
  ASSERT_EQ(Item(kItemSpielList).entries.size(), 8u);
  // The freshly built list stands on its "***" entry, which reads as no game chosen.
  EXPECT_EQ(view->GetSpielArt(), -1);
  // These words combine a game bit with extra bits, and the round trip through list and check
  // boxes must keep both parts.
  const int16_t kWords[] = {1, 2, 4, 8, 0x10, 0x28, 0x30 | 0x40, 0x10 | 0x20 | 0x40 | 0x80 | 0x100, 0x400, 0x1000};
  for (int16_t w : kWords) {
    view->SetSpielArt(w);
    EXPECT_EQ(view->GetSpielArt(), w) << w;
  }
  view->SetSpielArt(0x2000);  // not a choice of the list
  // Control values count from 1, so an unknown word puts the list back on "***".
  EXPECT_EQ(GetControlValue(kItemSpielList), 1);
  // Another window as the current port (a tool window, the main window):
  // the table still reads and sets its own list.
  HWND other = headless::NewWindow("Andere", {0, 0, 100, 100}, 0, 0);
  SetPortA(other);
  view->SetSpielArt(4);
  EXPECT_EQ(view->GetSpielArt(), 4);
  SetPortA(wnd);
  // The fourth entry is Pik, after "***", Karo and Herz; that it equals the word 4 is chance.
  // GetControlValue is given no window, so the table is made the current port again first.
  EXPECT_EQ(GetControlValue(kItemSpielList), 4);
  // Check boxes pull each other along.
  view->SetSpielArt(0x10);
  // SetSchalter changes just the one box; the click handler then brings the others into line.
  // Ticking the highest level ticks the lower ones, and clearing the lowest clears those above it.
  SetSchalter(wnd, kItemOffen, 1);
  view->DoDlogItemClick(kItemOffen);
  EXPECT_TRUE(Schalter(wnd, kItemSchwarz) && Schalter(wnd, kItemSchneider));
  SetSchalter(wnd, kItemSchneider, 0);
  view->DoDlogItemClick(kItemSchneider);
  EXPECT_FALSE(Schalter(wnd, kItemSchwarz) || Schalter(wnd, kItemOffen));
}

TEST_F(SkatViewTable, KeyMapFollowsTheModes) {
  // Mode 3: the first four user keys are the arrows; letters do nothing.
  view->modus = kModPlay;
  EXPECT_EQ(view->TranslateKey('4'), kKeyLeft);
  EXPECT_EQ(view->TranslateKey('6'), kKeyRight);
  EXPECT_EQ(view->TranslateKey('8'), kKeyUp);
  EXPECT_EQ(view->TranslateKey('2'), kKeyDown);
  EXPECT_FALSE(view->IsKeyInMode('p'));
  // Mode 1: the letters act only when their button does.
  view->modus = kModReizen;
  EXPECT_EQ(view->TranslateKey('4'), '4');
  // A letter key needs its button both shown and enabled, so the test hides it first and then
  // restores both states.
  HideX3DItem(wnd, kItemPasse);
  EXPECT_FALSE(view->IsKeyInMode('p'));
  ShowX3DItem(wnd, kItemPasse);
  EnableControlMac(wnd, kItemPasse);
  EXPECT_TRUE(view->IsKeyInMode('p'));
  // A user's own key table.
  std::memcpy(pref->ownKeys, "jlikxyzqwertu", 13);
  view->modus = kModPlay;
  EXPECT_EQ(view->TranslateKey('j'), kKeyLeft);
  EXPECT_EQ(view->TranslateKey('4'), '4');
  view->modus = kModEnd;
  EXPECT_EQ(view->TranslateKey('z'), 'n');
  view->modus = kModWait;
  EXPECT_FALSE(view->IsKeyInMode('n'));
}

TEST_F(SkatViewTable, CancelAtTheRunningPairingsQuestionStaysAtTheTable) {
  int dummy = 0;
  // The pointer serves merely as a non-null mark and must not be dereferenced. It is cleared at
  // the end because the local variable dies before the fixture is torn down.
  view->vorraum = reinterpret_cast<TownVorraum*>(&dummy);
  view->SetPlayRoom(1);
  pref->playMode = kPlayModeLiga;
  host.runningPaarungen = true;
  // The answer has to be queued before the call, since the question is asked inside GoToReception.
  sink.Answer(IDCANCEL);
  view->GoToReception();
  EXPECT_TRUE(BoxShown("aktive Paarungen"));
  EXPECT_EQ(view->modus, kModWait);
  EXPECT_EQ(pref->playMode, kPlayModeLiga);
  EXPECT_EQ(host.quitServerCalls, 0);
  sink.Answer(IDOK);
  view->GoToReception();
  EXPECT_EQ(host.quitServerCalls, 1);
  EXPECT_EQ(pref->playMode, kPlayModeTable);
  EXPECT_EQ(view->modus, kModVorraum);
  view->vorraum = nullptr;
}

TEST_F(SkatViewTable, LeavingTheRoomAsksByMode) {
  pref->seriesEndRule = kSpielEndePunkte;
  view->SetPlayRoom(3);
  // After a finished game the way out is free, and from the reception itself there is nowhere to
  // go. During bidding the player is asked about the stake, and Cancel keeps him at the table.
  EXPECT_TRUE(view->CanGoToReception(kModEnd));
  EXPECT_FALSE(view->CanGoToReception(kModVorraum));
  sink.Answer(IDCANCEL);
  EXPECT_FALSE(view->CanGoToReception(kModReizen));
  EXPECT_TRUE(BoxShown("verlieren Sie ihren Einsatz"));
  view->SetPlayRoom(9);
  EXPECT_FALSE(view->CanGoToReception(kModWait));
}

TEST_F(SkatViewTable, WindowTitleAndObjectCode) {
  char title[256];
  GetWTitle(wnd, title);
  // Searching backwards from position 0 finds the text only at the very start, so what follows the
  // bracket is left open.
  EXPECT_EQ(std::string(title).rfind("Eigene Karten & Spieltisch (", 0), 0u);
  EXPECT_EQ(view->GetObjectTyp(), ObjectCode('s', 'k', 'a', 't'));
  EXPECT_FALSE(view->ShouldSave());
}

TEST_F(SkatViewTable, CardPlacesOfClassZero) {
  // Class 0: the hand starts at x = 25 in five columns of two; places 13, 14
  // are scaled by the zoom 1.1683.
  EXPECT_DOUBLE_EQ(view->GetZoom(), 1.1683);
  EXPECT_EQ(view->cardRects[1].left, 25);
  EXPECT_EQ(view->cardRects[2].left, 25 + 101);
  EXPECT_EQ(view->cardRects[6].left, 25);
  EXPECT_EQ(view->cardRects[6].top, view->cardRects[1].bottom + 1);
  // The scaled positions are cut, not rounded: 1.1683 * 215 = 251.18 gives 251, and 1.1683 * 70 =
  // 81.78 gives 81, so the two places lie 181 apart.
  EXPECT_EQ(view->cardRects[13].left, static_cast<int32_t>(1.1683 * 215));
  EXPECT_EQ(view->cardRects[14].left - view->cardRects[13].left, 100 + static_cast<int32_t>(1.1683 * 70));
  EXPECT_EQ(view->cardRects[12].left, view->cardRects[11].right + 1);
  EXPECT_EQ(view->GetRightInfoZeilAbstand(), 114);
  // Full-size cards: ten places side by side at FullOffset + 1.
  pref->fullSizeOwnCards = 1;
  pref->storyMode = 1;
  view->modus = kModPlay;
  EXPECT_EQ(view->GetRightCardPlaceAbstand(), 60);
  pref->storyMode = 2;
  EXPECT_EQ(view->GetRightCardPlaceAbstand(), 90);  // more room beside the hand in the story mode
  pref->storyMode = 1;
  EXPECT_EQ(view->FullOffset(100), (792 - 60) / 10);
  // The rectangles are stored, so they must be computed again after the settings change. With
  // story mode back at 1 the offset is 732 / 10 = 73, which puts the second card at 3 + 74 = 77.
  view->InitCardRect(true);
  EXPECT_EQ(view->cardRects[1].left, 3);
  EXPECT_EQ(view->cardRects[2].left, 3 + (792 - 60) / 10 + 1);
}
