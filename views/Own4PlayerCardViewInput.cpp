// The four-player table base: mouse, keys, items and the menu.
#include "views/Own4PlayerCardViewParts.h"

using namespace four_view;

// ---------------------------------------------------------------------------
// Input

int16_t Own4PlayerCardView::FindHitPart(Point p) {
  int16_t part = OwnCardBasisView::FindHitPart(p);
  // Parts from 100 up come from the base view and take precedence over cards in every mode; hand
  // places are reported only while playing or exchanging.
  if (part >= 100) return part;
  if (viewMode != kModPlay && viewMode != kModExchange) return 0;
  const bool firstOnTop = pref && pref->sortLeft;
  for (int k = 0; k < handPlaceCount; ++k) {
    // Searches from the topmost card down, the reverse of the order in DrawOwnCards, so where
    // places overlap the card on top takes the click. Empty places are passed over.
    const int i = firstOnTop ? k : handPlaceCount - 1 - k;
    if (CardAtPlace(static_cast<int16_t>(i + 1)) != 0 && PTInRect(p, &handVisible[i]))
      return static_cast<int16_t>(i + 1);
  }
  return 0;
}

void Own4PlayerCardView::DoMouseDown(Point p, bool doubleClick) {
  if (gDoNoCloseWnd > 0) return;
  if (viewMode == kModVorraum || viewMode == kModStoryEnd) {
    ViewHost().VorraumMouseDown(p, doubleClick);
    return;
  }
  HideInfoWndDraw();
  const int16_t part = FindHitPart(p);
  if (part >= 1 && part <= 99) {
    if (doubleClick || (pref && pref->oneClickPlay)) DoDoubleClick(p, part, true);
    else DoDoubleClick(p, part, false);
    return;
  }
  if (viewMode == kModWait) {
    if (gClientModus || gServerIsOn) {
      Mac_Stop(kText4List, 3, "");
      return;
    }
    PressItem(kItem4NextGame);
    return;
  }
  // Maps hit parts to item codes for DoDlogX3DItemClick, where 120 to 123 open the last trick and
  // 124 to 127 the info window.
  static const int16_t kParts[8][2] = {{101, 124}, {102, 125}, {103, 126}, {104, 127},
                                       {106, 120}, {107, 121}, {108, 122}, {109, 123}};
  for (const auto& e : kParts)
    if (part == e[0]) {
      // The question panel can lie over this part in these two modes, so a click inside the panel
      // must not open the info window behind it.
      if (part == 104 && (viewMode == kModReizen || viewMode == kModSkat)) {
        tagRECT panel;
        GetVorbehaltWndRect(panel);
        if (PTInRect(p, &panel)) return;
      }
      DoDlogX3DItemClick(e[1]);
      return;
    }
}

void Own4PlayerCardView::DoDoubleClick(Point, int16_t place, bool play) {
  if (!playEnabled || gDelayDepth > 0 || viewMode != kModPlay || module4 == nullptr) return;
  int16_t cards[4], leader = 0;
  GetAktStich(cards, &leader);
  // A finished trick is still waiting to be cleared. If the human is next, the click clears it
  // first, and the trick must then be read again because the old cards no longer count.
  if (continueEnabled) {
    if (!module4->IsHumanNextPlayer()) return;
    PressItem(kItem4Stich);
    GetAktStich(cards, &leader);
  }
  // Seats play in rising order, so seat 0 is due when it leads or when seat 3 has played, as long
  // as its own card is missing. With leader 2, the turn comes once seats 2 and 3 have played.
  const bool humansTurn = (leader == 0 || cards[3] != 0) && cards[0] == 0;
  // A card may be selected (and is framed) while the other seats still play;
  // only playing it waits for the human's turn.
  if (!play) {
    SelectHandPlace(place);
    return;
  }
  if (!humansTurn) {
    Mac_Stop(kText4List, 1, "");
    return;
  }
  if (place < 1 || place > handPlaceCount) return;
  const int16_t card = CardAtPlace(place);
  if (card == 0) return;
  // Tells DoPlayOneCard that the clicked card is the second of two equal neighbours, which the
  // card code alone cannot show.
  const bool sameAsPrevious = place > 1 && CardAtPlace(static_cast<int16_t>(place - 1)) == card;
  SetSelection(card);
  bool redraw = false;
  const bool accepted = DoPlayOneCard(card, &redraw, sameAsPrevious);
  if (!accepted) {
    InvalWndRect(wnd, &handPlaces[place - 1]);
    return;
  }
  // The frame leaves the hand for a trick place, so GetCardPlace no longer finds the played card
  // and Return cannot play from its old place.
  selectionFrame = trickPlaces[2];
  ForceRedraw();
}

void Own4PlayerCardView::DoClickRightMouseKey() {
  if (viewMode == kModPlay && continueEnabled) PressItem(kItem4Stich);
  else if (viewMode == kModEnd && ItemEnabled(kItem4NextGame)) PressItem(kItem4NextGame);
}

// Returns a place counted from 1, -1 without a selection, or handPlaceCount + 1 when the selected
// card is not at its frame in the hand. Callers must check the range before using it as an index.
int16_t Own4PlayerCardView::GetCardPlace() {
  if (selCard <= 0) return -1;
  if (viewMode != kModPlay) return 1;
  for (int16_t p = 1; p <= handPlaceCount; ++p)
    if (CardAtPlace(p) == selCard && SameRect(handPlaces[p - 1], selectionFrame)) return p;
  return static_cast<int16_t>(handPlaceCount + 1);
}

int16_t Own4PlayerCardView::GetPredCardPlace(bool otherRow) {
  if (viewMode != kModPlay) return 1;
  if (continueEnabled) return 0;
  const int16_t n = handPlaceCount;
  int16_t cur = GetCardPlace();
  if (cur < 1 || cur > n) cur = static_cast<int16_t>(n + 1);
  int16_t start = cur;
  // The extra 2 balances the loop, which starts one step back. With 12 places and place 3
  // selected, start is (2 + 6) % 12 + 2 = 10, and the first place tried is 9, half the hand away.
  if (otherRow && cur <= n) start = static_cast<int16_t>(((cur - 1 + n / 2) % n) + 2);
  for (int k = 1; k <= n; ++k) {
    int16_t p = static_cast<int16_t>(((start - 1 - k) % n + n) % n + 1);
    if (CardAtPlace(p) != 0) return p;
  }
  return 0;
}

int16_t Own4PlayerCardView::GetSuccCardPlace(bool otherRow) {
  if (viewMode != kModPlay) return 1;
  if (continueEnabled) return 0;
  const int16_t n = handPlaceCount;
  int16_t cur = GetCardPlace();
  int16_t start;
  // Without a selection the search starts at the first place, or at the first of the second half,
  // 7 of 12. The loop below wraps round and skips empty places; 0 means that no card is left.
  if (cur < 1 || cur > n) start = otherRow ? static_cast<int16_t>(n / 2 + 1) : 1;
  else if (otherRow) start = static_cast<int16_t>((cur - 1 + n / 2) % n + 1);
  else start = static_cast<int16_t>(cur % n + 1);
  for (int k = 0; k < n; ++k) {
    int16_t p = static_cast<int16_t>((start - 1 + k) % n + 1);
    if (CardAtPlace(p) != 0) return p;
  }
  return 0;
}

void Own4PlayerCardView::DoKeyDown(int16_t key) {
  Point mouse = {};
  switch (viewMode) {
    case kModWait:
    case kModEnd:
    case kModWinner:
      if ((key == kKeyReturn || key == kKeyEnter || key == 'n') && ItemEnabled(kItem4NextGame))
        PressItem(kItem4NextGame);
      break;
    case kModPlay: {
      if (key == kKeyReturn || key == kKeyEnter) {
        if (continueEnabled && ItemEnabled(kItem4Stich)) {
          PressItem(kItem4Stich);
        } else {
          int16_t place = GetCardPlace();
          if (place >= 1 && place <= handPlaceCount) DoDoubleClick(mouse, place, true);
        }
        break;
      }
      const bool large = pref && pref->fullSizeOwnCards;
      int16_t place = -1;
      // Up and down jump by half the hand, which fits only the small cards, so they do nothing
      // with large ones. Moving only selects; Return plays.
      if (key == kKeyLeft4) place = GetPredCardPlace(false);
      else if (key == kKeyRight4) place = GetSuccCardPlace(false);
      else if (key == kKeyUp4 && !large) place = GetPredCardPlace(true);
      else if (key == kKeyDown4 && !large) place = GetSuccCardPlace(true);
      if (place >= 1) DoDoubleClick(mouse, place, false);
      break;
    }
    case kModVorraum:
    case kModStoryEnd:
      ViewHost().VorraumKeyDown(key);
      break;
    default:
      break;
  }
}

void Own4PlayerCardView::DoDlogItemClick(int16_t item) {
  if (gDoNoCloseWnd > 0) return;
  if (viewMode == kModVorraum || viewMode == kModStoryEnd) return;
  SetPortA(wnd);
  // Clicks on table parts reach DoDlogX3DItemClick directly from DoMouseDown and so do not mark
  // the document as changed.
  gDokIsChanged = 1;
  DoDlogX3DItemClick(item);
}

void Own4PlayerCardView::DoDlogX3DItemClick(int16_t code) {
  // The game itself gets each code first and can take over even the codes handled below by
  // returning true.
  if (DoGameItemClick(code)) return;
  if (code == kItem4Stich) {
    if (!continueEnabled) return;
    // The trick must be closed before FinishGame is asked, since its answer decides between the
    // end panel and the next trick.
    EndStich();
    ClearSaveRect();
    if (module4 && module4->FinishGame()) SetViewModus(kModEnd, false);
    else BeginStich();
    ViewHost().ForceRedrawAllWnd();
    return;
  }
  if (code == kItem4NextGame) {
    if (module4 == nullptr) return;
    // A league or cup pairing: the server deals the next game (or ends the
    // pairing).
    if (ViewHost().Table4ServerPlay()) {
      // Disabled before the request goes out, so that a second press cannot ask the server for
      // another deal.
      DisableControlMac(wnd, kItem4NextGame);
      ViewHost().ToServerNewCards();
      return;
    }
    bool pending = false;
    const bool time = module4->IsTimeLimitErreicht(&pending);
    if (time) Mac_Note(kText4List, 4, "");
    const bool points = module4->IsPunkteErreicht();
    if (points) Mac_Note(kText4List, 5, "");
    // A time limit that is reached but still pending shows its note and lets another game start;
    // the points limit ends the round at once.
    if (ViewHost().IsPersSpielFinish() || (time && !pending) || points) {
      ShowWinnerWithDlog();
      DisableControlMac(wnd, kItem4NextGame);
      GoToReception();
    } else {
      EnableControlMac(wnd, kItem4NextGame);
      tagRECT area;
      GetVarRectArea(area);
      EraseRect(&area);
      SetViewModus(kModReizen, false);
    }
    ViewHost().ForceRedrawAllWnd();
    return;
  }
  if (code >= 120 && code <= 123) {
    ViewHost().DoMenuWndLastStich();
    return;
  }
  if (code >= 124 && code <= 127) ShowInfoWndDraw(static_cast<int16_t>(code - 120));
}

// ---------------------------------------------------------------------------
// Menus

void Own4PlayerCardView::DoSetupMenus() {
  HMENU menu = ViewHost().MainMenu();
  if (menu == nullptr) return;
  // Only three modes are excluded, so this is also true while dealing, bidding or in the reception
  // modes.
  const bool inPlay = viewMode != kModWait && viewMode != kModEnd && viewMode != kModWinner;
  const bool learning = pref && pref->playMode == 4;
  auto set = [&](int id, bool on) { enable(menu, static_cast<int16_t>(id), on ? 1 : 0); };
  set(1204, !inPlay);
  set(1201, (inPlay && !continueEnabled) || viewMode == kModReizen || viewMode == kModSkat);
  set(1205, (inPlay || viewMode == kModEnd) && learning);
  set(1403, viewMode != kModWait);
  for (int id : {1404, 1412, 1413, 1414}) set(id, viewMode != kModWait && learning);
  set(1406, viewMode == kModReizen);
  set(1207, viewMode == kModPlay);
}

// Tells the server side how the deal ended by comparing the result list with its length at the
// deal. With rowsAtDeal 5, a count of 6 reports row 5; a count still at 5 means the deal was
// thrown in.
void Own4PlayerCardView::Report4GameEnd() {
  if (module4 == nullptr || !ViewHost().Table4ServerPlay()) return;
  One4erResult row;
  if (module4->ResultCount() > rowsAtDeal && module4->ResultRow(module4->ResultCount() - 1, &row))
    ViewHost().Table4GameBooked(row);
  else
    ViewHost().Table4DealThrown();
}
