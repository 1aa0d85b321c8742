// How the Skat table behaves around the game: the end of a series, a dragged
// card, the claims of computer seats, the sort of the hands, the trick-pile
// marks. Driven through the table view on the headless backend.
#include <cstring>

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
// Both computer seats stay at 17; the human is dealt Pik 7 B 10, Kreuz 8 9 B,
// Karo K 8 9, Herz 7, the skat is Herz 9 and Herz B.
const SkatKarten kDealAllWeak[32] = {17, 21, 26, 20, 27, 7,  2,  9,  3,  29, 22, 30, 24, 12, 5, 1,
                                     25, 18, 16, 31, 14, 32, 28, 6,  8,  15, 4,  19, 10, 23, 11, 13};

// An object player that only answers the claim question.
class ClaimAnswer : public SkatObjectPlayer {
 public:
  bool ChooseCard(PlayModul*, int16_t, bool, uint8_t&, unsigned char&) override { return false; }
  bool GetAllRestCard(PlayModul*, int16_t seat) override {
    asked.push_back(seat);
    return answer;
  }
  bool answer = false;
  std::vector<int16_t> asked;
};

class TableBehaviour : public TableFixture {
 protected:
  // The human picks up the skat of kDealBuben, declares `game` (a game-list
  // entry) and pushes the two cards.
  void HumanDeclares(int16_t entry, SkatKarten push1, SkatKarten push2) {
    Deal(kDealBuben, 2);
    HumanBidsOn();
    ASSERT_EQ(view->espResult, 0);
    view->DoDlogItemClick(kItemAufnehmen);
    ASSERT_EQ(view->modus, kModSkat);
    SetControlValue(kItemSpielList, entry);
    DoubleClickCard(push1);
    DoubleClickCard(push2);
    view->DoDlogItemClick(kItemDruecken);
    ASSERT_EQ(view->modus, kModPlay);
  }
  std::vector<SkatKarten> Hand() {
    std::vector<SkatKarten> h;
    for (int16_t p = 1; p <= 10; ++p) h.push_back(static_cast<SkatKarten>(view->CardAtPlace(p)));
    return h;
  }
  // From the deal to the settlement: the human passes, a computer declarer
  // gives up at once (or the game is passed out).
  void PassAndEndTheGame() {
    for (int guard = 0; guard < 20 && view->modus != kModEnd; ++guard) {
      if (view->modus == kModReizen && On(kItemPasse)) view->DoDlogItemClick(kItemPasse);
      else if (view->modus == kModPlay) view->SpielAufgabe(m->GetWhoIsEsp(), false, true);
      else if (view->modus == kModReizen && On(kItemHabeIch)) view->DoDlogItemClick(kItemHabeIch);
      else if (view->modus == kModReizen && On(kItemHoeher)) view->DoDlogItemClick(kItemHoeher);
      else if (view->modus == kModReizen && On(kItemAufnehmen)) view->DoDlogItemClick(kItemAufnehmen);
      else if (view->modus == kModSkat) view->SpielAufgabe(0, false, true);
    }
  }
};

}  // namespace

TEST_F(TableBehaviour, SeriesEndsByTheEndRuleOfThePreferences) {
  InitGameServer(m, pref, nullptr, nullptr);
  host.server = gServer;
  struct Case {
    int32_t rule;
    int32_t games;       // the number of games of the rule "Ende nach"
    int32_t bierlachs;   // the limit of the rule "Bierlachs"
    int32_t target;      // the points of the rule "wer erreicht zuerst"
    int32_t leistung;    // the totals are the performance ratings
  } kCases[] = {
      {kSpielEndeSpiele, 1, 0, 0, 0},
      {kSpielEndeSpiele, 2, 0, 0, 0},
      {kSpielEndeBierlachs, 0, -1, 0, 0},
      {kSpielEndePunkte, 0, 0, 1, 1},
      {kSpielEndeNie, 0, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rule);
    pref->seriesEndRule = c.rule;
    pref->seriesGames = c.games;
    pref->bierlachsLimit = c.bierlachs;
    pref->seriesPoints = c.target;
    pref->withLeistung = c.leistung;
    view->SetViewModus(kModWait, false);
    m->ClearPlayResult();
    host.winnerPlaces.clear();
    Deal(kDealSeat1Strong, 1);
    bool ended = false;
    for (int game = 1; game <= 4 && !ended; ++game) {
      PassAndEndTheGame();
      ASSERT_EQ(view->modus, kModEnd);
      const SpielerResult* sh = m->Sheet();
      bool over = false;
      if (c.rule == kSpielEndeSpiele) over = sh->count >= c.games;
      for (int s = 0; s < 3; ++s) {
        int32_t total = c.leistung ? sh->leistung[s] : sh->points[s];
        if (c.rule == kSpielEndeBierlachs && total <= c.bierlachs) over = true;
        if (c.rule == kSpielEndePunkte && total >= c.target) over = true;
      }
      int32_t before = sh->count;
      view->DoDlogItemClick(kItemNeuausteilen);
      if (over) {
        // The winners are shown, no further game is dealt.
        EXPECT_EQ(view->modus, kModWinner) << "game " << game;
        ASSERT_EQ(host.winnerPlaces.size(), 3u);
        EXPECT_FALSE(On(kItemNeuausteilen));
        EXPECT_EQ(m->Sheet()->count, before);
        ended = true;
      } else {
        EXPECT_EQ(view->modus, kModReizen) << "game " << game;
        EXPECT_TRUE(host.winnerPlaces.empty());
      }
    }
    if (c.rule == kSpielEndeSpiele) {
      EXPECT_EQ(m->Sheet()->count, c.games);
    }
    EXPECT_EQ(ended, c.rule != kSpielEndeNie);
  }
  host.server = nullptr;
  gServer->Free();
  gServer = nullptr;
}

TEST_F(TableBehaviour, WinnerOfTheSeriesGetsTheFirstPlace) {
  host.seriesFinished = true;
  Deal(kDealSeat1Strong, 1);
  PassAndEndTheGame();
  ASSERT_EQ(view->modus, kModEnd);
  view->DoDlogItemClick(kItemNeuausteilen);
  ASSERT_EQ(view->modus, kModWinner);
  const SpielerResult* sh = m->Sheet();
  ASSERT_EQ(host.winnerPlaces.size(), 3u);
  for (int s = 0; s < 3; ++s)
    for (int o = 0; o < 3; ++o)
      if (sh->points[s] > sh->points[o]) {
        EXPECT_GT(host.winnerPlaces[s], host.winnerPlaces[o]);
      }
  EXPECT_EQ(m->ligaPokalWinner, 3 - host.winnerPlaces[0]);
  // "Neuausteilen" and the keys deal no further game of the series.
  view->DoKeyDown('n');
  view->DoClickRightMouseKey();
  EXPECT_EQ(view->modus, kModWinner);
}

// Equal totals at the end of a series: every seat has a place of its own and
// the later seat ranks higher, so a tie does not make the human the winner.
TEST_F(TableBehaviour, TiedTotalsAtTheSeriesEndGiveEachSeatItsOwnPlace) {
  struct Case {
    int32_t points[3];
    int16_t places[3];
  } kCases[] = {
      {{0, 0, 0}, {0, 1, 2}},
      {{24, 24, -48}, {1, 2, 0}},
      {{-20, 30, 30}, {0, 1, 2}},
      {{50, -10, 50}, {1, 0, 2}},
      {{60, 10, -5}, {2, 1, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.points[0]);
    auto* sheet = reinterpret_cast<SpielerResult*>(m->scoreSheet);
    for (int s = 0; s < 3; ++s) sheet->points[s] = c.points[s];
    host.winnerPlaces.clear();
    view->ShowWinnerWithDlog();
    ASSERT_EQ(host.winnerPlaces, std::vector<int16_t>(c.places, c.places + 3));
    EXPECT_EQ(m->ligaPokalWinner, 3 - c.places[0]);
    EXPECT_EQ(view->modus, kModWinner);
  }
}

TEST_F(TableBehaviour, AFreshDragOntoTheTrickPlacePlaysTheCard) {
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  if (view->weiterOn) view->DoDlogItemClick(kItemWeiter);
  ASSERT_EQ(m->trick[0], 0);
  SkatKarten card = FirstLegal();
  int16_t place = PlaceOf(card);
  // A drop elsewhere only selects, however often the card is dropped.
  view->SetSelection(0);
  for (int drop = 0; drop < 2; ++drop) {
    view->DoDoubleClick(Center(view->cardRects[place]), place, false);
    EXPECT_EQ(view->selCard, card) << drop;
    EXPECT_EQ(m->trick[0], 0) << drop;
    EXPECT_EQ(view->CardAtPlace(place), card) << drop;
  }
  // A drop on the trick place: the drag hands the card over as a double
  // click and plays the card, though it was not selected before.
  view->SetSelection(0);
  view->DoDoubleClick(Center(view->cardRects[place]), place, true);
  EXPECT_EQ(m->trick[0], card);
  EXPECT_NE(view->CardAtPlace(place), card);
}

TEST_F(TableBehaviour, ADragBeforeTrickPlayOnlySelects) {
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  int16_t place = PlaceOf(HeA);
  view->DoCardMove(Center(view->cardRects[place]), place);
  EXPECT_EQ(view->selCard, HeA);
  EXPECT_EQ(view->skatChoice[0], 0);
  EXPECT_EQ(view->modus, kModSkat);
}

TEST_F(TableBehaviour, ComputerClaimIsCheckedByTheSeatsRestCards) {
  ClaimAnswer player;
  m->SetObjectPlayer(&player);
  HumanDeclares(6, HeA, Kr9);  // Grand
  ASSERT_EQ(m->work->gameClass, kClassGrand);
  // A defender's claim that does not hold: the note, play goes on.
  player.answer = false;
  view->EspSayRestCardSure(false, 1);
  ASSERT_EQ(player.asked, std::vector<int16_t>{1});
  EXPECT_TRUE(BoxShown("nicht sicher"));
  EXPECT_EQ(view->modus, kModPlay);
  EXPECT_EQ(m->Sheet()->count, 0);
  // One that holds ends the game.
  sink.Clear();
  player.answer = true;
  view->EspSayRestCardSure(false, 2);
  EXPECT_EQ(player.asked.back(), 2);
  EXPECT_FALSE(BoxShown("nicht sicher"));
  EXPECT_EQ(view->modus, kModEnd);
  EXPECT_EQ(m->Sheet()->count, 1);
  m->SetObjectPlayer(nullptr);
}

TEST_F(TableBehaviour, NullClaimCountsOnlyWhenTheClaimerTakesNoMoreCards) {
  // The human plays Null with the skat pushed back (Herz 9, Herz B).
  Deal(kDealAllWeak, 0);
  view->DoDlogItemClick(kItemHoeher);
  ASSERT_EQ(view->espResult, 0);
  view->DoDlogItemClick(kItemAufnehmen);
  SetControlValue(kItemSpielList, 7);
  DoubleClickCard(He9);
  DoubleClickCard(HeB);
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  ASSERT_EQ(m->work->gameClass, kClassNull);
  // The defenders' claims and the declarer's while a lower Karo 7 is out
  // change nothing: play goes on.
  ASSERT_FALSE(m->TakesNoMoreCards(0));
  for (int16_t seat : {1, 2, 0}) {
    view->HandleClaim(seat);
    EXPECT_FALSE(BoxShown("bekommt keine Karten mehr")) << seat;
    EXPECT_FALSE(m->claimActive) << seat;
    EXPECT_EQ(view->modus, kModPlay);
  }
  // With the lowest cards of every suit the declarer takes no more cards:
  // the note, and the claim is recorded; play goes on openly.
  const SkatKarten kLow[10] = {Ka7, Ka8, Ka9, He7, He8, Pi7, Pi8, Pi9, Kr7, Kr8};
  for (int i = 0; i < 10; ++i) {
    SkatKarten have = m->deck[i];
    for (int k = 10; k < 30; ++k)
      if (m->deck[k] == kLow[i]) m->deck[k] = have;
    for (int k = 0; k < 10; ++k)
      if (k != i && m->deck[k] == kLow[i]) m->deck[k] = have;
    m->deck[i] = kLow[i];
  }
  ASSERT_TRUE(m->TakesNoMoreCards(0));
  view->HandleClaim(0);
  EXPECT_TRUE(BoxShown("bekommt keine Karten mehr"));
  EXPECT_TRUE(m->claimActive);
  EXPECT_EQ(view->modus, kModPlay);
}

TEST_F(TableBehaviour, NullTakesNoMoreCardsWhenEveryCardHasALowerOneOutside) {
  Deal(kDealAllWeak, 0);
  m->work->gameClass = kClassNull;
  m->work->espSeat = 0;
  struct Case {
    SkatKarten seat0[10];
    bool takesNoMore;
  } kCases[] = {
      // Each card lies above one of the other hands: always one to duck under.
      {{Ka7, He7, Pi7, Kr7, 0, 0, 0, 0, 0, 0}, true},
      // Two low cards of a suit, the 9 above the 8 outside.
      {{Ka7, Ka9, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      // The Karo 8 with the 7 outside: a lead of the 7 forces it.
      {{Ka8, He7, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {{KaA, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
  };
  for (const Case& c : kCases) {
    // Seat 0 takes the case's cards; seats 1 and 2 hold all the others.
    bool used[33] = {};
    for (SkatKarten k : c.seat0) used[k] = true;
    std::memcpy(m->deck, c.seat0, 10);
    int n = 10;
    for (int k = 1; k <= 32 && n < 30; ++k)
      if (!used[k]) m->deck[n++] = static_cast<SkatKarten>(k);
    EXPECT_EQ(m->TakesNoMoreCards(0), c.takesNoMore) << int(c.seat0[0]) << " " << int(c.seat0[1]);
  }
  // A defender is never marked, however low its cards.
  std::memcpy(m->deck + 10, kCases[0].seat0, 10);
  m->work->espSeat = 2;
  EXPECT_FALSE(m->TakesNoMoreCards(1));
  m->work->gameClass = kClassGrand;
  EXPECT_FALSE(m->TakesNoMoreCards(0));  // only in Null
}

TEST_F(TableBehaviour, HandsAreSortedByTheSortPreferencesAndTheTrumpSuit) {
  using Cards = std::vector<SkatKarten>;
  // Karo game, the human holds the four Buben, Kreuz A K D 10 and Karo 7 8.
  struct Case {
    const char* what;
    int16_t sortLeft, karoLeft, trumpsInSequence, bubenInSequence;
    Cards karo;     // the hand in the Karo game
    Cards toggled;  // after "Grandsortierung" (menu 702): Null order
  } kCases[] = {
      {"trumps at the outer end", 0, 1, 0, 0,
       {Kr10, KrD, KrK, KrA, Ka7, Ka8, KaB, HeB, PiB, KrB},
       {Ka7, Ka8, KaB, PiB, HeB, Kr10, KrB, KrD, KrK, KrA}},
      {"sorted from the left", 1, 1, 0, 0,
       {KrB, PiB, HeB, KaB, Ka8, Ka7, KrA, KrK, KrD, Kr10},
       {KaB, Ka8, Ka7, PiB, HeB, KrA, KrK, KrD, KrB, Kr10}},
      {"suit blocks turned round", 0, 0, 0, 0,
       {Ka7, Ka8, Kr10, KrD, KrK, KrA, KaB, HeB, PiB, KrB},
       {Kr10, KrB, KrD, KrK, KrA, HeB, PiB, Ka7, Ka8, KaB}},
      {"Buben in their suits", 0, 1, 1, 1,
       {Ka7, Ka8, KaB, PiB, HeB, Kr10, KrB, KrD, KrK, KrA},
       {Ka7, Ka8, KaB, PiB, HeB, Kr10, KrB, KrD, KrK, KrA}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    pref->sortLeft = c.sortLeft;
    pref->karoLeft = c.karoLeft;
    pref->trumpsInSequence = c.trumpsInSequence;
    pref->bubenInSequence = c.bubenInSequence;
    pref->suitOrderKreuzFirst = 0;
    pref->sortSuitsFirst = 1;
    view->SetViewModus(kModWait, false);
    HumanDeclares(2, HeA, Kr9);
    ASSERT_EQ(m->spielart & 0x1F, kSpKaro);
    EXPECT_EQ(Hand(), c.karo);
    view->DoScreenSort(true);
    EXPECT_EQ(Hand(), c.toggled);
    view->SpielAufgabe(0, false, true);
  }
}

TEST_F(TableBehaviour, HandSortOfNullAndWithoutTheSortPreference) {
  // Without the sort preference the human's hand stays as dealt.
  pref->cardSortOn = 0;
  Deal(kDealBuben, 2);
  EXPECT_EQ(0, std::memcmp(m->deck, kDealBuben, 10));
  view->DoScreenSort(true);
  EXPECT_EQ(0, std::memcmp(m->deck, kDealBuben, 10));
  view->SpielAufgabe(0, false, true);
  // A Null game is shown in Null order: the 10 below the Bube.
  pref->cardSortOn = 1;
  pref->sortLeft = 0;
  pref->karoLeft = 1;
  pref->suitOrderKreuzFirst = 0;
  view->SetViewModus(kModWait, false);
  Deal(kDealAllWeak, 0);
  view->DoDlogItemClick(kItemHoeher);
  view->DoDlogItemClick(kItemAufnehmen);
  SetControlValue(kItemSpielList, 7);
  DoubleClickCard(He9);
  DoubleClickCard(HeB);
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  const SkatKarten kNull[10] = {Ka8, Ka9, KaK, Pi7, Pi10, PiB, He7, Kr8, Kr9, KrB};
  SkatKarten hand[10];
  for (int16_t p = 1; p <= 10; ++p) hand[p - 1] = static_cast<SkatKarten>(view->CardAtPlace(p));
  EXPECT_EQ(0, std::memcmp(hand, kNull, 10));
}

TEST_F(TableBehaviour, ClicksOnTheTrickPileMarksOpenTheLastTrick) {
  Deal(kDealSeat1Strong, 1);
  view->DoDlogItemClick(kItemPasse);
  ASSERT_EQ(view->modus, kModPlay);
  struct Mark {
    int16_t part;
    int16_t code;
  } kMarks[] = {{0, 106}, {1, 107}, {3, 109}};
  // The marks lie beside the hand; with the hand played out no card covers them.
  std::memset(m->deck, 0, 10);
  int calls = 0;
  for (const Mark& k : kMarks) {
    tagRECT r;
    view->GetAreaFromRoomPart(k.part, r);
    // A point of the mark that no card covers.
    Point hit{};
    bool found = false;
    for (int32_t v = r.top; v < r.bottom && !found; ++v)
      for (int32_t h = r.left; h < r.right && !found; ++h) {
        hit.v = v, hit.h = h;
        found = view->FindHitPart(hit) == k.code;
      }
    ASSERT_TRUE(found) << "mark " << k.code;
    view->DoMouseDown(hit, false);
    EXPECT_EQ(host.lastStichCalls, ++calls) << "mark " << k.code;
  }
  EXPECT_EQ(view->modus, kModPlay);
}
