// The four-player table base: set-up, layout, the game flow, the idle step
// and the ends of the games' mode switches.
#include "views/Own4PlayerCardViewParts.h"

using namespace four_view;

void Own4PlayerCardView::Wait(uint32_t ticks) { ViewHost().DelayServer(ticks); }

// Places count from 1. Without a module, or for a place outside the hand or the twelve array
// entries, the answer is 0, which SelectHandPlace treats as an empty place.
int16_t Own4PlayerCardView::CardAtPlace(int16_t place) const {
  if (module4 == nullptr || place < 1 || place > handPlaceCount || place > 12) return 0;
  return module4->hands[place - 1];
}

// ---------------------------------------------------------------------------
// Set-up and release

void Own4PlayerCardView::InitOwnCard4Player(Modul4Player* module, SkatDisplayPref* prefs, HWND window,
                                            SkatFile* file, int16_t cardsPerHand, bool redrawAtStart,
                                            TownVorraum* town, bool resetPlayTime) {
  module4 = module;
  InitOwnBasisView(module, prefs, window, town);
  if (resetPlayTime && module) {
    module->playTime = 0;
    module->InitAnfTime();
  }
  // Kept within 1..12: the layout fills twelve places and GetCardRectArea reads
  // handPlaces[handPlaceCount - 1], so a count of 0 becomes 1 and 13 becomes 12.
  handPlaceCount = cardsPerHand < 1 ? 1 : cardsPerHand > 12 ? 12 : cardsPerHand;
  // A repeated set-up releases the earlier marker view before it makes a new one.
  if (whoPlaysView) whoPlaysView->Free();
  whoPlaysView = new SkatWhoPlayCardView();
  whoPlaysView->InitView();
  zoomActive = continueEnabled = 0;
  playEnabled = showOwnCards = 1;
  recordFile = file;
  viewMode = gPlayMitStory ? kModVorraum : kModWait;
  std::memset(playSoundDone, 0, sizeof playSoundDone);
  CheckAndSetWndTitle();
  // The end panel's picture has to be loaded before InitCardRect below, because
  // PlaceNextGameButton takes the button's place from it and does nothing without it.
  gameEndPict = GetResource(kTypePICT, 1504);
  reservationPict = GetResource(kTypePICT, 1506);
  soloChoicePict = GetResource(kTypePICT, 1507);
  clipPict = GetResource(kTypePICT, 3007);
  for (int i = 0; i < 4; ++i) suitPicts[i] = GetResource(kTypePICT, static_cast<int16_t>(3020 + i));
  tagRECT wish;
  GetWishRect(wish);
  SizeWindow(wnd, static_cast<int16_t>(Width(wish)), static_cast<int16_t>(Height(wish)), 1);
  InitCardRect(GetZoom() < 1.01 && RoomSize() == 0);
  SetViewModus(viewMode, redrawAtStart);
}

void Own4PlayerCardView::Free() {
  for (PicHandle& p : suitPicts)
    if (p) ReleaseResource(p, 2), p = nullptr;
  PicHandle* pics[] = {&clipPict, &gameEndPict, &reservationPict, &soloChoicePict};
  for (PicHandle* p : pics)
    if (*p) ReleaseResource(*p, 2), *p = nullptr;
  if (whoPlaysView) whoPlaysView->Free();
  whoPlaysView = nullptr;
  OwnCardBasisView::Free();
}

// ---------------------------------------------------------------------------
// Layout

double Own4PlayerCardView::GetZoom() { return RoomSize() == 0 ? 1.1683 : 1.0; }

int16_t Own4PlayerCardView::GetRightInfoZeilAbstand() {
  switch (RoomSize()) {
    case 0: return 108;
    case 1: return 0;
    default: return 120;
  }
}

// The distance from one full-size card to the next, less 1, which InitFullCardRect adds. In class
// 1 it follows the card width: 90 gives 40 + 3 = 43, or 41 in story mode 2.
int16_t Own4PlayerCardView::FullOffset(int32_t width) {
  int16_t story = (pref && pref->storyMode == 2) ? 2 : 0;
  switch (RoomSize()) {
    case 0: return static_cast<int16_t>(59 - story);
    case 1: return static_cast<int16_t>((4 * width) / 9 + 3 - story);
    case 2:
    case 3: return static_cast<int16_t>(80 - story);
    default: return 1;
  }
}

// The window without the band of two card rows at its bottom. A window 480 high with cards of 96
// leaves 480 - 194 = 286; a window lower than the band gives an empty area, not an inverted one.
void Own4PlayerCardView::GetVarRectArea(tagRECT& r) {
  GetWndPortRect(wnd, r);
  tagRECT c = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetCardRect(c);
  r.bottom -= 2 * Height(c) + 2;
  if (r.bottom < r.top) r.bottom = r.top;
}

// Joins the first and the last place only; with 12 cards in two rows these are the top left and
// the bottom right one.
void Own4PlayerCardView::GetCardRectArea(tagRECT& r) {
  const tagRECT& a = handPlaces[0];
  const tagRECT& b = handPlaces[handPlaceCount - 1];
  r = MakeRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
               a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
}

// Lays out the hand, either as one full-size row or as two rows of normal cards, then the four
// trick places and the next-game button. The hand is measured from the wished window rectangle,
// not from the current one.
void Own4PlayerCardView::InitCardRect(bool redraw) {
  tagRECT c = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetCardRect(c);
  const int16_t cls = RoomSize();
  if (pref && pref->fullSizeOwnCards) {
    InitFullCardRect();
  } else {
    tagRECT wish;
    GetWishRect(wish);
    const int32_t w = Width(c), h = Height(c);
    int32_t x = (cls == 0 ? 36 : cls == 1 ? 0 : 128) + 1;
    // Up to eight cards make rows of at most four instead of six, so they start one card width
    // further right.
    if (handPlaceCount <= 8) x += w;
    const int32_t y = wish.bottom - (2 * h + 2) + 2;
    // Rounded up, so an odd card goes to the upper row: 12 cards give 6 and 6, 9 give 5 and 4.
    const int16_t half = static_cast<int16_t>((handPlaceCount + 1) / 2);
    for (int16_t i = 0; i < half; ++i) {
      handPlaces[i] = MakeRect(x + i * (w + 1), y, x + i * (w + 1) + w, y + h);
      if (i + half < 12) handPlaces[i + half] = Offset(handPlaces[i], 0, h + 1);
    }
    for (int i = 0; i < 12; ++i) handVisible[i] = handPlaces[i];
  }
  tagRECT icon = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetIconCardRect(icon);
  const int32_t iw = Width(icon), ih = Height(icon);
  // Starting corner of the trick cross for each room class. With a room picture CentreTrickOnTable
  // moves the cross from here; without one it stays.
  int32_t bx = 188, by = 144, shift = 0;
  if (cls == 0) shift = -2;
  else if (cls == 1) bx = 192, by = 129;
  else if (cls == 2) bx = 285, by = 280;
  else bx = 340, by = 170;
  // With icon cards of 40 by 60, dx is 65 and dy is 45: across stands at bx + 65, left at bx + 20,
  // right at bx + 110 and the human at bx + 65, two steps down. The array order is therefore
  // across, left, human, right, and GetPlayerPlace translates seats into it.
  const int32_t dx = (3 * iw) / 2 + 5, dy = (ih + 30) / 2;
  auto at = [&](int32_t x, int32_t y) { return MakeRect(x, y, x + iw, y + ih); };
  trickPlaces[0] = at(bx + dx, by);
  trickPlaces[1] = at(bx + 20 + shift, by + dy);
  trickPlaces[2] = at(bx + dx + shift, by + 2 * dy);
  trickPlaces[3] = at(bx + 2 * dx - 20 + shift, by + dy);
  CentreTrickOnTable();
  PlaceNextGameButton();
  if (redraw) {
    zoomActive = GetZoom() >= 1.01 ? 1 : 0;
  }
}

// The cloth reaches a little into the figures: a left seat from 50 to 150 puts the table's left
// edge at 150 - 10 = 140. Without a room picture the area is empty, and CentreTrickOnTable then
// moves nothing.
tagRECT Own4PlayerCardView::TableArea() const {
  if (tablePict == nullptr) return MakeRect(0, 0, 0, 0);
  // The largest class shows the room picture of class 2.
  const int16_t cls = RoomSize() > 2 ? 2 : RoomSize();
  // The room's seats: the human (4), left (5), across (6), right (7); the
  // cloth lies between them.
  const tagRECT me = RoomRect(4, cls), left = RoomRect(5, cls), across = RoomRect(6, cls),
                right = RoomRect(7, cls);
  return MakeRect(left.right - Width(left) / 10, across.bottom - Height(across) / 4,
                  right.left + Width(right) / 10, me.bottom + 8);
}

tagRECT Own4PlayerCardView::SeatHandArea(int16_t seat) {
  tagRECT r = MakeRect(0, 0, 0, 0);
  if (tablePict == nullptr || seat < 1 || seat > 3) return r;
  // Seats 1, 2 and 3 give parts 49, 50 and 51. The human's seat 0 is refused above and gets an
  // empty rectangle.
  const int16_t part = static_cast<int16_t>(39 + seat + 9);
  if (RoomSize() == 3) r = RoomRect(part, 2);
  else GetAreaFromRoomPart(part, r);
  // Where the picture is drawn: from the part's corner, its own size.
  if (part < kRoomPartCount && roomParts[part] != nullptr) {
    tagRECT frame;
    GetPictFrame(roomParts[part], &frame);
    r = MakeRect(r.left, r.top, r.left + Width(frame), r.top + Height(frame));
  }
  return r;
}

// Takes the rectangle around all four trick places and moves them together, so their spacing
// stays. A table from 140 to 540 and a cross from 200 to 340 give dx = (680 - 540) / 2 = 70, and
// the cross then lies from 270 to 410.
void Own4PlayerCardView::CentreTrickOnTable() {
  const tagRECT table = TableArea();
  if (Width(table) <= 0 || Height(table) <= 0) return;
  tagRECT cross = trickPlaces[0];
  for (const tagRECT& t : trickPlaces) {
    cross.left = std::min(cross.left, t.left);
    cross.top = std::min(cross.top, t.top);
    cross.right = std::max(cross.right, t.right);
    cross.bottom = std::max(cross.bottom, t.bottom);
  }
  int32_t dx = (table.left + table.right - cross.left - cross.right) / 2;
  int32_t dy = (table.top + table.bottom - cross.top - cross.bottom) / 2;
  // Clear of the seats' hands: below the hand across, between the hands on
  // the left and on the right, above the human's hand band.
  const tagRECT left = SeatHandArea(1), across = SeatHandArea(2), right = SeatHandArea(3);
  // Each correction replaces the shift found before it, so the order decides when space is short:
  // the right hand wins over the left one, and the human's card band over the hand across. An
  // empty hand area corrects nothing.
  if (Height(across) > 0 && cross.top + dy < across.bottom + 4) dy = across.bottom + 4 - cross.top;
  if (Width(left) > 0 && cross.left + dx < left.right + 4) dx = left.right + 4 - cross.left;
  if (Width(right) > 0 && cross.right + dx > right.left - 4) dx = right.left - 4 - cross.right;
  tagRECT area;
  GetVarRectArea(area);
  if (Height(area) > 0 && cross.bottom + dy > area.bottom - 4) dy = area.bottom - 4 - cross.bottom;
  for (tagRECT& t : trickPlaces) t = Offset(t, dx, dy);
}

// Centres the button in the end panel, 12 pixels above its lower edge: a panel from 100 to 500 and
// a button 80 wide give x = 260. It only moves the button; SetViewModus shows it.
void Own4PlayerCardView::PlaceNextGameButton() {
  if (!gameEndPict || !wnd) return;
  const tagRECT panel = GetRectGameEndWnd(gameEndPict);
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kItem4NextGame, &b);
  MoveToX3DItem(wnd, kItem4NextGame, static_cast<int16_t>((panel.left + panel.right - Width(b)) / 2),
                static_cast<int16_t>(panel.bottom - 12 - Height(b)));
}

// One row along the bottom edge, with all twelve places filled whatever the hand's size. In class
// 0 outside story mode 2 the step is 59 + 1 = 60, so the places start at 5, 65 and so on up to
// 665.
void Own4PlayerCardView::InitFullCardRect() {
  tagRECT c = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetFullCardRect(c);
  const int16_t cls = RoomSize();
  int32_t x = cls == 0 ? 5 : cls == 1 ? 3 : 10;
  if (cls >= 1 && GetSpielTyp() == 1) x = 2;
  tagRECT wish;
  GetWishRect(wish);
  const int32_t w = Width(c), h = Height(c);
  const int32_t top = wish.bottom - 1 - h + 1;
  const int32_t step = FullOffset(w) + 1;
  for (int i = 0; i < 12; ++i) {
    handPlaces[i] = MakeRect(x + i * step, top, x + i * step + w, top + h);
    handVisible[i] = handPlaces[i];
  }
}

// An unknown seat leaves `r` as it was, so a caller has to fill it beforehand, as DrawSeatPlate
// does.
void Own4PlayerCardView::GetPlayerPlace(tagRECT& r, int16_t seat) {
  switch (seat) {
    case 0: r = trickPlaces[2]; break;
    case 1: r = trickPlaces[1]; break;
    case 2: r = trickPlaces[0]; break;
    case 3: r = trickPlaces[3]; break;
    default: break;
  }
}

void Own4PlayerCardView::GetVorbehaltWndRect(tagRECT& r) {
  r = MakeRect(0, 0, 0, 0);
  if (reservationPict == nullptr) return;
  tagRECT frame;
  GetPictFrame(reservationPict, &frame);
  tagRECT area;
  // In the two small classes, or with full-size cards, the panel stays above the hand's band;
  // otherwise it may use the whole window height. Either way it sits at the right, one info line
  // above the bottom.
  if (RoomSize() < 2 || (pref && pref->fullSizeOwnCards)) GetVarRectArea(area);
  else GetWndPortRect(wnd, area);
  const int32_t bottom = area.bottom - 2 - Height(GetInfoZeileRect());
  r = MakeRect(area.right - 2 - Width(frame), bottom - Height(frame), area.right - 2, bottom);
}

void Own4PlayerCardView::GetSoloChooseWndRect(tagRECT& r) {
  r = MakeRect(0, 0, 0, 0);
  if (soloChoicePict == nullptr) return;
  tagRECT frame;
  GetPictFrame(soloChoicePict, &frame);
  const int16_t cls = RoomSize();
  const bool large = pref && pref->fullSizeOwnCards;
  tagRECT area;
  // Classes 2 and 3 use the whole window, except for game type 1. For game type 2 with full-size
  // cards, class 2 goes back to the area above the hand while class 3 keeps the whole window;
  // class 0 is above the hand already.
  bool whole = cls > 1 && GetSpielTyp() != 1;
  if (GetSpielTyp() == 2 && large && (cls == 0 || cls == 2)) whole = false;
  if (whole) GetWndPortRect(wnd, area);
  else GetVarRectArea(area);
  const int32_t bottom = area.bottom - 2 - Height(GetInfoZeileRect());
  r = MakeRect(area.right - 2 - Width(frame), bottom - Height(frame), area.right - 2, bottom);
}

// Puts the trick button at the right edge just above the hand's band and shows it. In class 1 it
// moves up by the height of the info line as well.
void Own4PlayerCardView::MoveItemBeforePlayCard() {
  tagRECT area, b = MakeRect(0, 0, 0, 0);
  GetVarRectArea(area);
  GetCtlItemRect(wnd, kItem4Stich, &b);
  int32_t bottom = area.bottom - 2;
  if (RoomSize() == 1) bottom -= Height(GetInfoZeileRect());
  MoveToX3DItem(wnd, kItem4Stich, static_cast<int16_t>(area.right - 3 - Width(b)),
                static_cast<int16_t>(bottom - Height(b)));
  ShowX3DItem(wnd, kItem4Stich);
}

// ---------------------------------------------------------------------------
// Game flow

void Own4PlayerCardView::BeginStich() {
  std::memset(playSoundDone, 0, sizeof playSoundDone);
  std::memset(trickShown, 0, sizeof trickShown);
  ClearSelection();
  DisableControlMac(wnd, kItem4Stich);
  // Remembers the button's disabled state, so that a later SetViewModus with keepState sets the
  // same state again.
  continueEnabled = 0;
  if (module4) module4->ClearStich();
  // The table at once without the collected trick, the seats' plates with
  // the points it brought: the new trick's cards are not mixed with the old.
  if (wnd != nullptr && viewMode == kModPlay) {
    ScopedPort port(wnd);
    const tagRECT none = MakeRect(0, 0, 0, 0);
    Draw(none);
  }
}

void Own4PlayerCardView::EndStich() {
  if (module4 == nullptr) return;
  bool changed = false;
  module4->EndStich(&changed);
  if (changed) InvalInfoZeile();
}

void Own4PlayerCardView::ReplayGame(bool ask) {
  // Refused while a delay is counted, even when the caller wants no question.
  if (gDelayDepth > 0) {
    Mac_Note(kText4List, 2, "");
    return;
  }
  if (ask && !Mac_NoteOK(1501, 33, "")) return;
  HideAllItems(false);
  // The dealt cards go back into the hands before the mode switch and its redraw, so that these
  // already work with the full hands.
  if (module4) std::memcpy(module4->hands, module4->savedDeal, sizeof module4->hands);
  tagRECT client;
  GetWndPortRect(wnd, client);
  EraseRect(&client);
  SetViewModus(kModReizen, true);
  ForceRedraw();
}

void Own4PlayerCardView::HideAllItems(bool) {
  HideX3DItem(wnd, kItem4Stich);
  HideX3DItem(wnd, kItem4NextGame);
}

// Leaves the old mode first, then records the new one and sets up its controls. `keepState` shows
// a running state again; without it the mode starts afresh, with a module reset for kModWait or a
// new trick for kModPlay.
void Own4PlayerCardView::SetViewModus(ViewModus mode, bool keepState) {
  SetPortA(wnd);
  if (gWaitForUser) {
    Mac_Note(1501, 85, "");
    // While the program waits for the user, only the switch to kModWait goes through; other modes
    // end here with the note.
    if (mode != kModWait) return;
  }
  if (keepState) showOwnCards = 1;
  const ViewModus old = viewMode;
  if (old == kModWait) EnableControlMac(wnd, kItem4NextGame);
  if (old == kModReizen || old == kModSkat) ClearSaveRect();
  // Going from kModEnd to kModWinner or back closes the window too; setting the same mode again
  // leaves it open.
  if ((old == kModEnd || old == kModWinner) && mode != old) ViewHost().ForceCloseOffenWnd();
  // Set before the switch below, because BeginStich draws the table only when viewMode is already
  // kModPlay.
  viewMode = mode;
  gDokIsChanged = 1;
  BaseSetViewModus(mode, keepState);
  switch (mode) {
    case kModWait:
      if (!keepState) {
        if (module4) module4->ResetModul();
        ViewHost().PlaySkatSound(1500, -1, 0);
      }
      HideAllItems(false);
      ViewHost().VorraumHideItems();
      showOwnCards = 1;
      break;
    case kModReizen:
      rowsAtDeal = module4 != nullptr ? module4->ResultCount() : 0;
      ClearSelection();
      HideX3DItem(wnd, kItem4NextGame);
      ForceRedraw();
      break;
    case kModPlay:
      HideAllItems(false);
      playEnabled = 1;
      MoveItemBeforePlayCard();
      // A kept game only gets its button state back. BeginStich here would clear the trick that
      // lies on the table.
      if (keepState) {
        SetX3DControl(wnd, kItem4Stich, continueEnabled);
      } else {
        if (whoPlaysView && module4) whoPlaysView->SetAusspieler(module4->GetAusspieler(), false);
        ForceRedraw();
        BeginStich();
      }
      break;
    case kModEnd:
    case kModWinner: {
      HideAllItems(false);
      PlaceNextGameButton();
      ShowX3DItem(wnd, kItem4NextGame);
      EnableControlMac(wnd, kItem4NextGame);
      selectionFrame = MakeRect(0, 0, 0, 0);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Idle step, item rows, seat plates and the hinted card

void Own4PlayerCardView::DoIdleEvent(int32_t now, bool flag) {
  // In the anteroom and at the story's end the host does the idle work, and neither the playing
  // time nor the clock below is touched.
  if (viewMode == kModVorraum || viewMode == kModStoryEnd) {
    ViewHost().VorraumIdle(static_cast<uint32_t>(now));
    return;
  }
  OwnCardBasisView::DoIdleEvent(now, flag);
  uint32_t second = 0;
  GetDateTime(&second);
  if (module4 != nullptr) {
    // The module's one clock: the seconds since its last mark go to the
    // playing time (while a game runs), so that saving, which adds the same
    // way, does not count them a second time.
    int32_t notPlayed = 0;
    // Outside a game the seconds go into a throwaway variable, but the mark still moves on. Thirty
    // seconds in kModWait are dropped this way instead of being added to the next game.
    module4->AddToPlayTime(viewMode != kModWait ? module4->playTime : notPlayed);
  }
  if (module4 != nullptr && viewMode != kModWait) {
    // Idle steps come more often than the seconds change, so the clock is drawn only when the time
    // has grown. The previous port is put back afterwards, so the caller's drawing goes on in its
    // own window.
    if (module4->playTime > shownTime) {
      shownTime = module4->playTime;
      HWND port = nullptr;
      GetPort(&port);
      SetPortA(wnd);
      DrawExtAktTime(shownTime, clockRect);
      if (port) SetPortA(port);
    }
  }
  lastIdleSecond = second;
}

// The answer includes the gap of 6 after the last item: widths of 50 and 70 give 56 + 76 = 132, so
// a further item can start at x plus the answer.
int32_t Own4PlayerCardView::PlaceItemRow(HWND w, const int16_t* ids, int n, int32_t x, int32_t y) {
  int32_t cx = x;
  for (int i = 0; i < n; ++i) {
    tagRECT r = MakeRect(0, 0, 0, 0);
    GetCtlItemRect(w, ids[i], &r);
    MoveToX3DItem(w, static_cast<uint32_t>(ids[i]), static_cast<int16_t>(cx), static_cast<int16_t>(y));
    cx += Width(r) + 6;
  }
  return cx - x;
}

void Own4PlayerCardView::DrawSeatPlate(int16_t s, const char* line) {
  tagRECT place = MakeRect(0, 0, 0, 0);
  GetPlayerPlace(place, s);
  // A name plate on the seat's figure in the room (parts 5 left, 6 across,
  // 7 right), readable on any room; beside the trick place without a room.
  const int32_t w = StringWidth(line) + 8, h = 15;
  int32_t x = place.left + (Width(place) - w) / 2, y = place.top - h - 4;
  if (s == 1) x = place.left - 6 - w, y = place.top + (Height(place) - h) / 2;
  if (s == 3) x = place.right + 6, y = place.top + (Height(place) - h) / 2;
  tagRECT figure = MakeRect(0, 0, 0, 0);
  if (tablePict != nullptr) {
    // The largest table stands in the room picture of size 2.
    const int16_t figurePart = static_cast<int16_t>(s == 1 ? 5 : s == 2 ? 6 : 7);
    if (RoomSize() == 3) figure = RoomRect(figurePart, 2);
    else GetAreaFromRoomPart(figurePart, figure);
  }
  // A visible figure overrides the place beside the trick. A figure 100 wide from x = 100 and 100
  // high from y = 80 puts a plate of width 60 at x = 120, y = 80 + 55 = 135.
  if (Width(figure) > 0 && Height(figure) > 0) {
    x = figure.left + (Width(figure) - w) / 2;
    y = figure.top + (Height(figure) * 11) / 20;
  }
  if (x < 2) x = 2;
  tagRECT plate = MakeRect(x, y, x + w, y + h);
  EraseRect(&plate);
  FrameRect(&plate);
  DrawTextAt(line, x + 4, y + h - 4);
}

// When two places hold the same card, the lower one is marked. A card that is not in the hand is
// still selected, but without a frame on a place.
void Own4PlayerCardView::ShowHintCard(int16_t card) {
  for (int16_t p = 1; p <= handPlaceCount; ++p)
    if (CardAtPlace(p) == card) {
      SelectHandPlace(p);
      return;
    }
  SetSelection(card);
}

// An empty place or one outside the hand leaves the current selection as it is.
void Own4PlayerCardView::SelectHandPlace(int16_t place) {
  if (module4 == nullptr || place < 1 || place > handPlaceCount) return;
  const int16_t card = CardAtPlace(place);
  if (card == 0) return;
  SetSelection(card);
  selectionFrame = handPlaces[place - 1];
  // The whole hand again: the previous frame goes with its card's picture,
  // the new one is drawn on the selected card, and overlapping cards keep
  // their order.
  ScopedPort port(wnd);
  DrawOwnCards(module4->hands);
}

// `keys` holds the user's codes for left, right, up and down, where 0 means none set. A match
// becomes the fixed arrow code, and other keys pass through unchanged.
int16_t Own4PlayerCardView::UserArrowKey(int16_t key, const char* keys) {
  static const int16_t kArrows[4] = {kKeyLeft4, kKeyRight4, kKeyUp4, kKeyDown4};
  if (keys == nullptr || key <= 0) return key;
  for (int i = 0; i < 4; ++i)
    if (keys[i] != 0 && key == static_cast<unsigned char>(keys[i])) return kArrows[i];
  return key;
}

// The counterpart to BeginStich: the button and its remembered state go on together, then the idle
// time starts anew.
void Own4PlayerCardView::OfferTrickCollect() {
  EnableControlMac(wnd, kItem4Stich);
  continueEnabled = 1;
  BeginIdle();
  ResetWakeUpTime();
}

// ---------------------------------------------------------------------------
// The ends of the games' mode switches

void Own4PlayerCardView::ResetForDeal(bool keepState) {
  if (keepState && viewMode == kModEnd && module4) module4->DelLastPlayResult();
  giveUpState = 0;
  announcementsSaid = 0;
}

void Own4PlayerCardView::ShowGameEnd(ViewModus mode, bool keepState, bool settle) {
  // Showing a kept end again must not settle or report a second time. In a fresh end the
  // settlement comes before the report, so the report finds the result entered.
  if (!keepState && module4) {
    if (settle) {
      continueEnabled = 0;
      module4->GameEnd(giveUpState != 0, false);
    }
    Report4GameEnd();
  }
  // The qualified name runs this class's own switch, whatever a derived table defines, so a
  // derived switch that ends here is not entered again.
  Own4PlayerCardView::SetViewModus(mode, keepState);
  ForceRedraw();
}

void Own4PlayerCardView::GiveUpGame(int16_t seat, bool byCheat, bool noQuestion) {
  // Set before the switch to kModEnd, because ShowGameEnd passes it on to the settlement. With
  // `byCheat` the module's own giving-up step is left out.
  giveUpState = 1;
  if (!byCheat && module4) module4->SpielAufgabe(seat, noQuestion);
  SetViewModus(kModEnd, false);
}

void Own4PlayerCardView::DrawBockrunde(const std::string& word) {
  if (module4 == nullptr || !module4->IsBockrunde()) return;
  tagRECT info = GetInfoZeileRect();
  SetInfoTextSize();
  DrawTextAt(word.c_str(), info.left + 7, info.bottom - GetTextOffsInfoZeile() - 4);
  TextSize(12);
}

void Own4PlayerCardView::DrawSeatPlates(const int16_t* augen, int16_t soloist) {
  for (int16_t s = 1; s < 4; ++s) {
    char who[256] = "", line[300];
    module4->GetPlayerName(who, s);
    if (viewMode == kModPlay)
      std::snprintf(line, sizeof line, "%s  %d%s", who, static_cast<int>(augen[s]), s == soloist ? "  Solo" : "");
    else
      std::snprintf(line, sizeof line, "%s", who);
    DrawSeatPlate(s, line);
  }
}

// Clears from the right edge of the last remaining card to the wished window's corner. `count`
// must be 1 to 12, as it picks the place. False means that normal cards are in use and nothing was
// erased.
bool Own4PlayerCardView::ClearRightOfFullHand(int count) {
  if (pref == nullptr || !pref->fullSizeOwnCards) return false;
  tagRECT wish;
  GetWishRect(wish);
  tagRECT r = MakeRect(handPlaces[count - 1].right, handPlaces[count - 1].top, wish.right, wish.bottom);
  EraseRectWithGrau(&r);
  return true;
}

// Seats with the highest sum first. Equal sums need not stay in seat order: 10, 10, 40, 5 first
// swaps seats 0 and 2 and ends as 2, 1, 0, 3.
void Own4PlayerCardView::OrderBySum(const int32_t* sum, int16_t* order) {
  for (int16_t i = 0; i < 4; ++i) order[i] = i;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (sum[order[j]] > sum[order[i]]) std::swap(order[i], order[j]);
}

// Needs a module. The names follow the ranking, not the seats, and only the first three are
// fetched; `order` itself goes on unchanged.
void Own4PlayerCardView::CallWinnerDlogInOrder(const int16_t* order) {
  char names[3][256] = {};
  for (int i = 0; i < 3; ++i) module4->GetPlayerName(names[i], order[i]);
  ViewHost().CallWinnerDlog(order, names);
}
