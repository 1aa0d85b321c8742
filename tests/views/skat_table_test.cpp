// Whole Skat games driven through the table view on the headless backend, as
// a user would: buttons, lists, check boxes, double clicks, keys, the idle
// step; message-box answers scripted through the sink.
#include <algorithm>

#include "tests/views/TableFixture.h"

namespace {
// Seat 0 holds all four Buben and the Kreuz; the skat is Karo 7 and 8.
const SkatKarten kDealBuben[32] = {KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, HeA,
                                   Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7, He10,
                                   HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9,
                                   Ka7, Ka8};
// The same cards with seat 1 holding the strong hand.
const SkatKarten kDealSeat1Strong[32] = {Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7, He10,
                                         KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, HeA,
                                         HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9,
                                         Ka7, Ka8};
// A deal in which both computer seats stay at 17.
const SkatKarten kDealAllWeak[32] = {17, 21, 26, 20, 27, 7,  2,  9,  3,  29, 22, 30, 24, 12, 5, 1,
                                     25, 18, 16, 31, 14, 32, 28, 6,  8,  15, 4,  19, 10, 23, 11, 13};
}  // namespace

TEST_F(TableFixture, HumanDeclaresGrandAndPlaysTheGameToTheSettlement) {
  EXPECT_EQ(view->modus, kModWait);
  Deal(kDealBuben, 2);  // the human is Vorhand and answers seat 1
  ASSERT_EQ(view->modus, kModReizen);
  EXPECT_TRUE(On(kItemHabeIch));
  EXPECT_FALSE(Item(kItemHoeher).visible);  // answering: no "Höher"
  EXPECT_FALSE(On(kItemAufnehmen));
  HumanBidsOn();
  ASSERT_EQ(view->espResult, 0);
  EXPECT_GE(m->bidValue, 18);
  EXPECT_EQ(m->maxBid[0], m->bidValue);  // the human's own bid follows the current one
  EXPECT_TRUE(On(kItemAufnehmen));
  EXPECT_TRUE(On(kItemLiegen));
  EXPECT_FALSE(Item(kItemRzwList).visible);
  EXPECT_FALSE(Item(kItemHabeIch).visible);
  // Seat 1 said values, the human held, both computers passed in the end.
  bool humanHeld = false, seat1Passed = false;
  for (auto& b : host.bubbles) {
    humanHeld = humanHeld || (b.first == 0 && b.second == "Habe ich!");
    seat1Passed = seat1Passed || (b.first == 1 && b.second == "Ich passe!");
  }
  EXPECT_TRUE(humanHeld);
  EXPECT_TRUE(seat1Passed);

  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  EXPECT_FALSE(m->IsHandSpiel());
  EXPECT_TRUE(Item(kItemSpielList).visible);
  EXPECT_TRUE(On(kItemDruecken));
  EXPECT_FALSE(Item(kItemBeginn).visible);
  EXPECT_FALSE(On(kItemHand));
  EXPECT_FALSE(On(kItemOffen));
  EXPECT_EQ(view->CardAtPlace(11), Ka7);
  EXPECT_EQ(view->CardAtPlace(12), Ka8);

  view->DoDlogItemClick(kItemDruecken);  // no game chosen
  EXPECT_TRUE(BoxShown("vergessen anzugeben"));
  EXPECT_EQ(view->modus, kModSkat);
  SetControlValue(kItemSpielList, 6);  // Grand
  EXPECT_EQ(view->GetSpielArt(), 0x10);
  DoubleClickCard(Ka7);
  view->DoDlogItemClick(kItemDruecken);  // one card only
  EXPECT_TRUE(BoxShown("zwei Karten zum Dr"));
  EXPECT_EQ(view->modus, kModSkat);
  DoubleClickCard(Ka8);
  EXPECT_EQ(view->skatChoice[0], Ka7);
  EXPECT_EQ(view->skatChoice[1], Ka8);
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  EXPECT_EQ(m->spielart, 0x10);
  EXPECT_EQ(m->GetWhoIsEsp(), 0);
  EXPECT_EQ(m->pushedCards[0], Ka7);
  EXPECT_EQ(m->pushedCards[1], Ka8);
  EXPECT_FALSE(On(kItemWeiter));

  EXPECT_EQ(PlayToEnd(), 10);
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->declarer, 0);
  EXPECT_EQ(m->SheetRow(0)->spielart & 0x10, 0x10);
  EXPECT_TRUE(On(kItemNeuausteilen));
  EXPECT_TRUE(host.Played(1505) || host.Played(1504));  // win or lose sound
  view->DoSetupMenus();
  auto& entries = *headless::MenuOf(host.menu);
  auto enabled = [&](int id) {
    for (auto& e : entries)
      if (e.id == id) return e.enabled;
    return false;
  };
  EXPECT_TRUE(enabled(703));
  EXPECT_FALSE(enabled(707));
  EXPECT_TRUE(enabled(805));

  int16_t games = m->gameCounter;
  view->DoDlogItemClick(kItemNeuausteilen);
  EXPECT_EQ(view->modus, kModReizen);
  EXPECT_EQ(m->gameCounter, games + 1);
  EXPECT_EQ(m->Sheet()->count, 1);
}

TEST_F(TableFixture, HumanDefendsAfterPassing) {
  Deal(kDealSeat1Strong, 1);  // the human is Mittelhand and says to seat 2
  ASSERT_EQ(view->modus, kModReizen);
  EXPECT_TRUE(Item(kItemHoeher).visible);
  EXPECT_TRUE(On(kItemPasse));
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  int16_t esp = m->GetWhoIsEsp();
  EXPECT_NE(esp, 0);
  EXPECT_NE(m->spielart, 0);
  int tricks = PlayToEnd();
  EXPECT_GE(tricks, 1);
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->declarer, esp);
}

TEST_F(TableFixture, NullGameAfterPickingUpAt18) {
  Deal(kDealAllWeak, 0);  // the human is the dealer and enters last
  ASSERT_EQ(view->modus, kModReizen);
  // The computers bid first; at 17 both are out and the human may open.
  EXPECT_TRUE(view->passed[1] || view->passed[2]);
  view->DoDlogItemClick(kItemHoeher);
  ASSERT_EQ(view->espResult, 0);
  EXPECT_EQ(m->bidValue, 18);
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  // At 18: "Null" and "Null Ouvert" are offered, the hand variants are not.
  auto& list = Item(kItemSpielList).entries;
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[6], "Null");
  EXPECT_EQ(list[7], "Null Ouvert");
  SetControlValue(kItemSpielList, 7);
  EXPECT_EQ(view->GetSpielArt(), 0x200);
  DoubleClickCard(view->CardAtPlace(11));
  DoubleClickCard(view->CardAtPlace(12));
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  EXPECT_EQ(m->work->gameClass, kClassNull);
  PlayToEnd();
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->spielart, 0x200);
}

TEST_F(TableFixture, AllPassWithoutRamschBooksThePassedGameAndDealsAgain) {
  Deal(kDealAllWeak, 0);
  int16_t dealer = m->dealer;
  view->DoDlogItemClick(kItemPasse);
  EXPECT_TRUE(BoxShown("Alle Spieler haben gepa"));
  EXPECT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->spielart, 0x2000);
  EXPECT_EQ(view->modus, kModReizen);  // dealt again
  EXPECT_NE(m->dealer, dealer);
}

TEST_F(TableFixture, AllPassWhenTheSeriesIsOverGoesToTheSettlement) {
  host.seriesFinished = true;
  Deal(kDealAllWeak, 0);
  view->DoDlogItemClick(kItemPasse);
  EXPECT_EQ(view->modus, kModEnd);
}

TEST_F(TableFixture, AllPassWithRamschIsPlayedAsRamsch) {
  pref->withRamsch = 1;
  Deal(kDealAllWeak, 0);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  EXPECT_EQ(m->work->gameClass, kClassRamsch);
  EXPECT_EQ(PlayToEnd(), 10);
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->spielart, 0x4000);
}

TEST_F(TableFixture, KeysBidAndPlay) {
  Deal(kDealBuben, 2);
  ASSERT_EQ(view->modus, kModReizen);
  int16_t before = view->selCard;
  view->DoKeyDown('4');  // the left arrow acts only in trick play
  EXPECT_EQ(view->selCard, before);
  for (int guard = 0; guard < 40 && view->espResult == -2; ++guard) view->DoKeyDown('h');
  ASSERT_EQ(view->espResult, 0);
  view->DoKeyDown('l');  // leave the skat: hand game
  ASSERT_EQ(view->modus, kModSkat);
  EXPECT_TRUE(m->IsHandSpiel());
  EXPECT_TRUE(On(kItemBeginn));
  EXPECT_TRUE(Schalter(wnd, kItemHand));
  EXPECT_TRUE(On(kItemSchneider));
  SetControlValue(kItemSpielList, 6);
  SetSchalter(wnd, kItemSchneider, 1);
  view->DoDlogItemClick(kItemSchneider);
  EXPECT_EQ(view->GetSpielArt(), 0x10 | 0x20 | 0x40);
  view->DoKeyDown('b');
  ASSERT_EQ(view->modus, kModPlay);
  EXPECT_EQ(m->spielart & 0x70, 0x70);
  // Trick play by keys: arrows move the selection, Return plays or collects.
  for (int guard = 0; guard < 80 && view->modus == kModPlay; ++guard) {
    if (view->weiterOn) {
      view->DoKeyDown(13);
      continue;
    }
    SkatKarten want = FirstLegal();
    for (int k = 0; k < 12 && view->selCard != want; ++k) view->DoKeyDown('6');
    ASSERT_EQ(view->selCard, want);
    view->DoKeyDown(13);
  }
  EXPECT_EQ(view->modus, kModEnd);
  view->DoKeyDown('n');
  EXPECT_EQ(view->modus, kModReizen);
}

TEST_F(TableFixture, RefusedCardKeepsTheModeOrLosesUnderTheRule) {
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  // Play on until the human must follow suit and holds a card that may not.
  SkatKarten illegal = 0;
  for (int guard = 0; guard < 40 && view->modus == kModPlay && illegal == 0; ++guard) {
    if (view->weiterOn) {
      view->DoDlogItemClick(kItemWeiter);
      continue;
    }
    for (int i = 0; i < 10 && !illegal; ++i)
      if (m->deck[i] && !m->IsLegalCard(0, m->deck[i])) illegal = m->deck[i];
    if (!illegal) DoubleClickCard(FirstLegal());
  }
  ASSERT_NE(illegal, 0);
  DoubleClickCard(illegal);
  EXPECT_TRUE(BoxShown("Sie m\xfcssen bedienen"));
  EXPECT_EQ(view->modus, kModPlay);
  EXPECT_EQ(m->trick[0], 0);
  pref->wrongCardLoses = 1;
  sink.Clear();
  DoubleClickCard(illegal);
  EXPECT_TRUE(BoxShown("fallen die restlichen Stiche"));
  EXPECT_EQ(view->modus, kModEnd);
  EXPECT_EQ(m->Sheet()->count, 1);
}

TEST_F(TableFixture, TrickIsCollectedByTheIdleStepAfterTheCollectionPause) {
  pref->collectPauseOn = 1;
  pref->collectPause = 10;  // 10 * 5 - 20 = 30 ticks
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  DoubleClickCard(FirstLegal());
  ASSERT_TRUE(view->weiterOn);
  int16_t trick = m->GetActStich();
  view->DoIdleEvent(1000, false);  // arms the wait
  view->DoIdleEvent(1030, false);
  EXPECT_TRUE(view->weiterOn);
  gDelayDepth = 1;  // nested wait: nothing is collected
  view->DoIdleEvent(1100, false);
  EXPECT_TRUE(view->weiterOn);
  gDelayDepth = 0;
  view->DoIdleEvent(1100, false);
  EXPECT_FALSE(view->weiterOn && m->GetActStich() == trick);
  EXPECT_EQ(m->GetActStich(), trick + 1);
}

TEST_F(TableFixture, GivingUpAsksFirstAndReplayBooksTheGameOnce) {
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemLiegen);
  SetControlValue(kItemSpielList, 6);
  view->DoDlogItemClick(kItemBeginn);
  ASSERT_EQ(view->modus, kModPlay);
  sink.Answer(IDCANCEL);
  view->SpielAufgabe(0, false, false);
  EXPECT_TRUE(BoxShown("wirklich aufgeben"));
  EXPECT_EQ(view->modus, kModPlay);
  sink.Answer(IDOK);
  view->SpielAufgabe(0, false, false);
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->won, 0);

  sink.Answer(IDCANCEL);
  view->ReplayGame(true);
  EXPECT_EQ(view->modus, kModEnd);
  sink.Answer(IDOK);
  view->ReplayGame(true);
  EXPECT_EQ(view->modus, kModReizen);
  EXPECT_EQ(m->Sheet()->count, 0);  // the replayed game will be booked again
  // The same cards again, each hand in its display order.
  for (int part = 0; part < 4; ++part) {
    int n = part < 3 ? 10 : 2;
    std::vector<SkatKarten> dealt(kDealBuben + 10 * part, kDealBuben + 10 * part + n);
    std::vector<SkatKarten> again(m->deck + 10 * part, m->deck + 10 * part + n);
    std::sort(dealt.begin(), dealt.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(dealt, again) << part;
  }
}

TEST_F(TableFixture, ClicksAreIgnoredWhileAWaitIsNested) {
  gDoNoCloseWnd = 1;
  view->DoDlogItemClick(kItemNeuausteilen);
  EXPECT_EQ(view->modus, kModWait);
  gDoNoCloseWnd = 0;
  Point p{};
  p.h = 5, p.v = 5;
  view->DoMouseDown(p, false);  // a click on the empty table deals
  EXPECT_EQ(view->modus, kModReizen);
}

TEST_F(TableFixture, ClickOnTheEmptyTableUnderTheServerAsksForAPairing) {
  gServerIsOn = 1;
  Point p{};
  view->DoMouseDown(p, false);
  gServerIsOn = 0;
  EXPECT_TRUE(BoxShown("neue Paarung vom Server"));
  EXPECT_EQ(view->modus, kModWait);
}

TEST_F(TableFixture, SeatTwoLeftAt17WithoutABidMeansAllPassed) {
  Deal(kDealAllWeak, 1);
  view->passed[0] = view->passed[1] = 1;
  view->passed[2] = 0;
  m->bidValue = 17;
  m->maxBid[2] = 17;
  host.sounds.clear();
  EXPECT_EQ(view->WhoIsEsp(), -1);
  EXPECT_TRUE(host.Played(1549));
  // With a limit of 18 the seat opens at 18 and declares.
  view->passed[2] = 0;
  m->maxBid[2] = 18;
  EXPECT_EQ(view->WhoIsEsp(), 2);
  EXPECT_EQ(m->bidValue, 18);
}

TEST_F(TableFixture, HintProposesTheGameAndTheCardsThenACard) {
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  view->Vorschlag();
  int16_t game = view->GetSpielArt();
  EXPECT_GT(game, 0);
  if ((game & 0x1420) == 0) {
    EXPECT_NE(view->skatChoice[0], 0);
    EXPECT_NE(view->skatChoice[1], 0);
  }
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  if (view->weiterOn) view->DoDlogItemClick(kItemWeiter);
  view->Vorschlag();
  ASSERT_GT(view->selCard, 0);
  EXPECT_TRUE(m->IsLegalCard(0, static_cast<SkatKarten>(view->selCard)));
  view->DoKeyDown(13);  // Return plays the proposed card
  EXPECT_TRUE(view->weiterOn || view->modus != kModPlay);
}

// When the hint says that the human takes every remaining trick it still
// selects a card, which Return then plays.
TEST_F(TableFixture, HintThatTheHumanTakesTheRestStillSelectsACard) {
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  SetControlValue(kItemSpielList, 6);  // Grand with all four Buben
  DoubleClickCard(Ka7);
  DoubleClickCard(Ka8);
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  bool told = false;
  for (int guard = 0; guard < 40 && view->modus == kModPlay && !told; ++guard) {
    if (view->weiterOn) {
      view->DoDlogItemClick(kItemWeiter);
      continue;
    }
    sink.boxes.clear();
    view->Vorschlag();
    told = BoxShown("Sie bekommen alle restlichen Karten!");
    ASSERT_GT(view->selCard, 0) << "trick " << guard;
    EXPECT_TRUE(m->IsLegalCard(0, static_cast<SkatKarten>(view->selCard)));
    view->DoKeyDown(13);
  }
  EXPECT_TRUE(told) << "the hint never said that the human takes the rest";
}

// The selected card carries a frame wherever the selection comes from: the
// keys put down the skat without a mouse, the hint's card and the arrow's
// target are framed at their hand places, and the old frame goes.
TEST_F(TableFixture, KeysChooseTheSkatAndTheSelectionIsFramed) {
  auto framedAt = [&](int16_t place) {
    const tagRECT& f = headless::Drawing().lastWideFrame;
    return f.left == view->cardRects[place].left && f.top == view->cardRects[place].top;
  };
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  SetControlValue(kItemSpielList, 6);  // Grand
  int frames = headless::Drawing().wideFrames;
  view->DoKeyDown('6');  // the user's right key: the first skat card
  EXPECT_EQ(view->selCard, Ka7);
  EXPECT_GT(headless::Drawing().wideFrames, frames);
  EXPECT_TRUE(framedAt(11));
  view->DoKeyDown(13);  // Return puts it with the cards to be put down
  EXPECT_EQ(view->skatChoice[0], Ka7);
  EXPECT_EQ(view->modus, kModSkat);
  view->DoKeyDown(29);  // the right arrow: the second skat card
  EXPECT_EQ(view->selCard, Ka8);
  EXPECT_TRUE(framedAt(12));
  view->DoKeyDown(' ');
  EXPECT_EQ(view->skatChoice[1], Ka8);
  EXPECT_EQ(view->modus, kModSkat);
  view->DoKeyDown(13);  // both chosen: Return puts them down
  ASSERT_EQ(view->modus, kModPlay);
  EXPECT_EQ(m->pushedCards[0], Ka7);
  EXPECT_EQ(m->pushedCards[1], Ka8);

  if (view->weiterOn) view->DoDlogItemClick(kItemWeiter);
  frames = headless::Drawing().wideFrames;
  view->Vorschlag();
  ASSERT_GT(view->selCard, 0);
  EXPECT_GT(headless::Drawing().wideFrames, frames);
  const int16_t hinted = view->GetCardPlace();
  ASSERT_GE(hinted, 1);
  EXPECT_TRUE(framedAt(hinted));
  view->DoKeyDown('4');  // the user's left key moves the frame
  const int16_t left = view->GetCardPlace();
  ASSERT_GE(left, 1);
  EXPECT_NE(left, hinted);
  EXPECT_TRUE(framedAt(left));
}

TEST_F(TableFixture, RightAndMiddleButtons) {
  Deal(kDealBuben, 2);
  ASSERT_EQ(view->modus, kModReizen);
  view->DoClickRightMouseKey();  // "Habe ich" (no "Höher" while answering)
  EXPECT_EQ(m->maxBid[0], m->bidValue);
  view->DoClickThirdMouseKey();  // "Passe"
  EXPECT_EQ(view->modus, kModPlay);
  EXPECT_NE(m->GetWhoIsEsp(), 0);
  if (!view->weiterOn) DoubleClickCard(FirstLegal());
  ASSERT_TRUE(view->weiterOn);
  int16_t trick = m->GetActStich();
  view->DoClickRightMouseKey();  // "Weiter"
  EXPECT_EQ(m->GetActStich(), trick + 1);
}

TEST_F(TableFixture, KontraAtTheWrongTimeLosesTheGame) {
  pref->withKontraRe = 1;
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);  // the human never bid: no Kontra without the open rule
  ASSERT_EQ(view->modus, kModPlay);
  ASSERT_NE(m->GetWhoIsEsp(), 0);
  pref->kontraReAlways = 0;
  EXPECT_FALSE(view->CanSayKontraRe());
  sink.Answer(IDOK);
  view->MenschSagtKontraRe();
  EXPECT_TRUE(BoxShown("falschen Zeitpunkt"));
  EXPECT_EQ(view->modus, kModEnd);
}

TEST_F(TableFixture, DrawsEveryModeAndShowsTheSeatInfoWindow) {
  tagRECT all = {0, 0, 800, 600};
  auto texts = [] { return headless::Drawing().texts; };
  int before = texts();
  view->Draw(all);
  Deal(kDealBuben, 2);
  before = texts();
  view->Draw(all);
  EXPECT_GT(texts(), before);
  // A click on seat 1's area opens its info window (room part 5, kind 5).
  tagRECT seat1;
  view->GetAreaFromRoomPart(5, seat1);
  view->DoMouseDown(Center(seat1), false);
  EXPECT_EQ(view->infoWndKind, 5);
  EXPECT_TRUE(view->infoWndShown);
  view->Draw(all);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  view->Draw(all);
  SetControlValue(kItemSpielList, 2);
  DoubleClickCard(Ka7);
  DoubleClickCard(Ka8);
  view->Draw(all);  // the two cards put down carry the skat mark
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  view->Draw(all);
  view->DoSetupMenus();
  auto enabled = [&](int id) {
    for (auto& e : *headless::MenuOf(host.menu))
      if (e.id == id) return e.enabled;
    return false;
  };
  EXPECT_TRUE(enabled(707));
  EXPECT_FALSE(enabled(703));
  EXPECT_FALSE(enabled(705));  // replay only in the learn game
  EXPECT_EQ(enabled(701), !view->weiterOn);
  EXPECT_EQ(enabled(706), view->weiterOn || m->work->leader == 0);
  PlayToEnd();
  ASSERT_EQ(view->modus, kModEnd);
  before = texts();
  view->Draw(all);
  EXPECT_GT(texts(), before);
  char points[64];
  std::snprintf(points, sizeof points, "gebucht: %d", m->GetLastPlayPoints());
  EXPECT_NE(headless::Drawing().lastText.find(points), std::string::npos) << headless::Drawing().lastText;
}

TEST_F(TableFixture, ArrowKeysWalkTheHandAndJumpRows) {
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  if (view->weiterOn) view->DoDlogItemClick(kItemWeiter);
  ASSERT_FALSE(view->weiterOn);
  auto place = [&] { return view->GetCardPlace(); };
  // Find the hand places still holding cards 3 and 8 (a column).
  ASSERT_TRUE(view->CardAtPlace(3) && view->CardAtPlace(8) && view->CardAtPlace(2) && view->CardAtPlace(4))
      << "the fixed deal no longer leaves the column complete in this trick";
  view->DoKeyDown('6');  // right from no selection: the card after place 6
  EXPECT_GT(place(), 6);
  while (place() != 3) view->DoKeyDown('4');
  view->DoKeyDown('4');
  EXPECT_EQ(place(), 2);
  view->DoKeyDown('6');
  view->DoKeyDown('2');  // down: the card below place 3
  EXPECT_EQ(place(), 8);
  view->DoKeyDown('8');  // up again
  EXPECT_EQ(place(), 3);
}

TEST_F(TableFixture, ComputerCardsAreRevealedWithThePlayPause) {
  struct Case {
    int16_t pause;
    bool waits;
  } kCases[] = {{0, false}, {3, true}};
  for (const Case& c : kCases) {
    pref->playPause = c.pause;
    view->SetViewModus(kModWait, false);
    Deal(kDealSeat1Strong, 0);
    view->DoDlogItemClick(kItemPasse);
    ASSERT_EQ(view->modus, kModPlay);
    if (view->weiterOn) view->DoDlogItemClick(kItemWeiter);
    host.waited = 0;
    int16_t leader = m->work->leader;
    DoubleClickCard(FirstLegal());
    ASSERT_TRUE(view->weiterOn);
    // The cards that followed the human's are revealed after it, each after a pause.
    uint32_t followers = leader == 0 ? 2 : leader == 2 ? 1 : 0;
    EXPECT_EQ(host.waited, followers * c.pause * 6u) << c.pause << " leader " << leader;
    EXPECT_EQ(host.waited > 0, c.waits && followers > 0);
    view->SpielAufgabe(1, false, true);
  }
}

TEST_F(TableFixture, KontraWhenTheRuleAllowsIt) {
  pref->withKontraRe = 1;
  pref->kontraReAlways = 1;
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  ASSERT_FALSE(m->kontra) << "the fixed deal now has a computer defender say Kontra first";
  EXPECT_TRUE(view->CanSayKontraRe());
  sink.Answer(IDCANCEL);
  view->MenschSagtKontraRe();
  EXPECT_FALSE(m->kontra);
  sink.Answer(IDOK);
  view->MenschSagtKontraRe();
  EXPECT_TRUE(m->kontra);
  EXPECT_EQ(view->modus, kModPlay);
  EXPECT_FALSE(view->CanSayKontraRe());  // said once
}

TEST_F(TableFixture, ClaimOfTheRemainingTricksEndsTheGame) {
  SkatTableModulHooks hooks(view);
  SkatModulHooks* previous = gSkatModulHooks;
  gSkatModulHooks = &hooks;
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  SetControlValue(kItemSpielList, 6);
  DoubleClickCard(Ka7);
  DoubleClickCard(Ka8);
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  ASSERT_EQ(m->work->leader, 0);
  view->DoSetupMenus();
  bool claimEnabled = false;
  for (auto& e : *headless::MenuOf(host.menu))
    if (e.id == 706) claimEnabled = e.enabled;
  EXPECT_TRUE(claimEnabled);
  sink.Answer(IDCANCEL);
  m->DlogRestCardSicher();  // menu 706: Cancel does nothing
  EXPECT_EQ(view->modus, kModPlay);
  EXPECT_FALSE(m->claimActive);
  sink.Answer(IDOK);
  m->DlogRestCardSicher();
  gSkatModulHooks = previous;
  EXPECT_TRUE(m->claimActive);
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->declarer, 0);
  EXPECT_NE(m->SheetRow(0)->won, 0);
}

// With a German card set every suit is named the German way: in the note on
// a refused claim and on the settlement panel ("Grundwert: 12 (Eicheln)").
TEST_F(TableFixture, GermanCardsNameTheirSuitsInTheClaimNoteAndOnThePanel) {
  SkatTableModulHooks hooks(view);
  SkatModulHooks* previous = gSkatModulHooks;
  gSkatModulHooks = &hooks;
  const unsigned char wasGerman = gAltDeutschKarte;
  gAltDeutschKarte = 1;
  auto french = [](const std::string& text) {
    for (const char* name : {"Karo", "Herz", "Pik", "Kreuz"})
      if (text.find(name) != std::string::npos) return true;
    return false;
  };
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  view->SetSpielArt(8);  // the suit game of Kreuz: Eicheln
  // Karo 7 and 8 stay in the hand: the claim fails in that suit.
  DoubleClickCard(HeA);
  DoubleClickCard(Kr9);
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  sink.Answer(IDOK);
  m->DlogRestCardSicher();
  bool named = false;
  for (auto& b : sink.boxes) {
    EXPECT_FALSE(french(b.text)) << b.text;
    named = named || b.text.find("Ihre Karten sind in Schellen nicht sicher") != std::string::npos;
  }
  EXPECT_TRUE(named) << "no note naming the suit";
  EXPECT_EQ(view->modus, kModPlay);
  PlayToEnd();
  ASSERT_EQ(view->modus, kModEnd);
  headless::Drawing() = headless::DrawLog{};
  view->Draw(tagRECT{0, 0, 800, 600});
  bool base = false;
  for (auto& t : headless::Drawing().allTexts) {
    EXPECT_FALSE(french(t.text)) << t.text;
    base = base || t.text == "Grundwert: 12 (Eicheln)";
  }
  EXPECT_TRUE(base);
  gAltDeutschKarte = wasGerman;
  gSkatModulHooks = previous;
}

TEST_F(TableFixture, WrongCardLosesInTheStoryModeByTheEntryBit) {
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  SkatKarten illegal = 0;
  for (int guard = 0; guard < 40 && view->modus == kModPlay && illegal == 0; ++guard) {
    if (view->weiterOn) {
      view->DoDlogItemClick(kItemWeiter);
      continue;
    }
    for (int i = 0; i < 10 && !illegal; ++i)
      if (m->deck[i] && !m->IsLegalCard(0, m->deck[i])) illegal = m->deck[i];
    if (!illegal) DoubleClickCard(FirstLegal());
  }
  ASSERT_NE(illegal, 0);
  pref->wrongCardLoses = 0;
  pref->storyRoomFlags = 1;
  gPlayMitStory = 1;
  DoubleClickCard(illegal);
  gPlayMitStory = 0;
  EXPECT_TRUE(BoxShown("fallen die restlichen Stiche"));
  EXPECT_EQ(view->modus, kModEnd);
}

TEST_F(TableFixture, ServerWaitingForUsersRefusesEveryModeButZero) {
  gWaitForUser = 1;
  view->DoDlogItemClick(kItemNeuausteilen);
  EXPECT_TRUE(BoxShown("Der Server wartet noch"));
  EXPECT_EQ(view->modus, kModWait);
  gWaitForUser = 0;
}

TEST_F(TableFixture, ServerAnnouncesTheDeclarer) {
  Deal(kDealSeat1Strong, 1);
  pref->netSpielartFlag = 1;
  view->ServerSendSpielart(0x10, -1, -1, 2);
  EXPECT_TRUE(BoxShown("ist der Einzelspieler"));
  EXPECT_EQ(m->GetWhoIsEsp(), 2);
  EXPECT_EQ(view->modus, kModReizen);
  pref->netSpielartFlag = 0;
  sink.Clear();
  view->ServerSendSpielart(0x10, -1, -1, 1);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(sink.beeps, 1);
}

TEST_F(TableFixture, ShuffleAndDealClipsByDealer) {
  const struct {
    int16_t dealer;
    int16_t skips;
    std::vector<int16_t> clips;
  } kCases[] = {
      {2, 0, {2, 10, 15, 16, 14}},
      {1, 0, {3, 9, 15, 16, 14}},
      {0, 0, {8, 15, 16, 14}},  // the human deals: no shuffle clip
      {1, 1, {9, 15, 16, 14}},  // group bit 0: no shuffle clip
  };
  pref->animationOn = 1;
  for (const auto& c : kCases) {
    pref->animationSkips = c.skips;
    host.clips.clear();
    host.sounds.clear();
    EXPECT_FALSE(view->DoMischenEtcVideo(c.dealer));
    EXPECT_EQ(host.clips, c.clips) << c.dealer;
    EXPECT_TRUE(host.Played(1501));
  }
  host.clipsRun = true;
  EXPECT_TRUE(view->DoMischenEtcVideo(1));
}

TEST_F(TableFixture, InfoLineNamesTheGameOfTheSeries) {
  struct Case {
    int16_t endRule;
    const char* expected;
  } cases[] = {{0, "0. Spiel"}, {kSpielEndeSpiele, "0. Spiel von 36"}};
  for (const Case& c : cases) {
    pref->seriesEndRule = c.endRule;
    pref->seriesGames = 36;
    headless::Drawing() = headless::DrawLog{};
    view->DrawExtInfoByPlay();
    EXPECT_EQ(headless::Drawing().lastText, c.expected) << c.endRule;
  }
}

// The discard hint after picking up the skat, with the object player's hint
// style, over many deals where the human bid on: either the note that no game
// reaches the bid, or a game without Hand that "Drücken" accepts at once.
TEST_F(TableFixture, DiscardHintAfterPickingUpAlwaysNamesAPlayableGameOrSaysThereIsNone) {
  pref->seatStyle[1] = 25;
  pref->seatStyle[2] = 30;
  int tried = 0, none = 0, declared = 0;
  for (int n = 0; n < 120; ++n) {
    SkatKarten deck[32];
    for (int i = 0; i < 32; ++i) deck[i] = static_cast<SkatKarten>(i + 1);
    for (int i = 31; i > 0; --i) std::swap(deck[i], deck[Random() % (i + 1)]);
    view->modus = kModWait;
    m->ResetModul();
    Deal(deck, 2);
    HumanBidsOn();
    if (view->modus != kModReizen || !On(kItemAufnehmen)) continue;
    view->DoDlogItemClick(kItemAufnehmen);
    if (view->modus != kModSkat) continue;
    ++tried;
    sink.Clear();
    view->Vorschlag();
    if (m->HintFoundNoGame()) {
      EXPECT_TRUE(BoxShown("Ich kann kein Spiel finden")) << n;
      EXPECT_FALSE(m->IsUeberreizt()) << n;  // a hint gives nothing up
      ++none;
      continue;
    }
    int16_t game = view->GetSpielArt();
    ASSERT_GT(game, 0) << n;
    EXPECT_EQ(game & 0x1420, 0) << n;  // no Hand after picking up
    EXPECT_NE(view->skatChoice[0], 0) << n;
    EXPECT_NE(view->skatChoice[1], 0) << n;
    view->DoDlogItemClick(kItemDruecken);
    EXPECT_EQ(view->modus, kModPlay) << n;
    EXPECT_TRUE(sink.boxes.empty()) << n;
    if (view->modus == kModPlay) ++declared;
  }
  EXPECT_GT(tried, 60);
  EXPECT_GT(none, 0);
  EXPECT_GT(declared, 0);
}

namespace {
// A table at a club server: its words go to the server and are kept.
class SayingHost : public RecordingHost {
 public:
  void ToServerSayRzw(int16_t seat, int16_t value) override { said.push_back({seat, value}); }
  void ToServerSayPasse(int16_t seat, bool answering) override { said.push_back({seat, answering ? 16 : 17}); }
  std::vector<std::pair<int16_t, int16_t>> said;
};
}  // namespace

TEST_F(TableFixture, AtAServerTheBidderWaitsForTheAnswerBeforeItMaySpeakAgain) {
  SayingHost saying;
  saying.menu = host.menu;
  SetSkatViewHost(&saying);
  gClientModus = 1;
  Deal(kDealSeat1Strong, 1);  // the player is Mittelhand and bids to Vorhand (seat 2)
  ASSERT_EQ(view->modus, kModReizen);
  ASSERT_TRUE(On(kItemHoeher));
  view->DoDlogItemClick(kItemHoeher);
  ASSERT_FALSE(saying.said.empty());
  EXPECT_EQ(saying.said.back(), std::make_pair(int16_t{2}, int16_t{18}));
  // Until Vorhand answers, the player neither passes nor bids again.
  EXPECT_FALSE(On(kItemPasse));
  EXPECT_FALSE(On(kItemHoeher));
  // Vorhand holds: the player's turn again.
  view->AnswerNextRzwFromClient(2, false);
  EXPECT_TRUE(On(kItemPasse));
  gClientModus = 0;
  SetSkatViewHost(&host);
}
