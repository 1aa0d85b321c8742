// The four-player table base: layout of the hand and the trick places, the
// mode machine, drawing of hand and trick, card play by mouse and keys, the
// continue and next-game buttons and the base menu enabling.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/DoppelOwnCardView.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

namespace {
int32_t Width(const tagRECT& r) { return r.right - r.left; }
int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
tagRECT Offset(tagRECT r, int32_t dx, int32_t dy) {
  r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  return r;
}
bool SameRect(const tagRECT& a, const tagRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
void DrawTextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
void MoveItem(HWND w, int16_t item, int32_t x, int32_t y) {
  MoveToX3DItem(w, item, static_cast<int16_t>(x), static_cast<int16_t>(y));
}
constexpr int16_t kKeyReturn = 13, kKeyEnter = 3;
constexpr int16_t kKeyLeft4 = 28, kKeyRight4 = 29, kKeyUp4 = 30, kKeyDown4 = 31;
}  // namespace

void Own4PlayerCardView::Wait(uint32_t ticks) { ViewHost().DelayServer(ticks); }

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
  handPlaceCount = cardsPerHand < 1 ? 1 : cardsPerHand > 12 ? 12 : cardsPerHand;
  if (whoPlaysView) whoPlaysView->Free();
  whoPlaysView = new SkatWhoPlayCardView();
  whoPlaysView->InitView();
  zoomActive = continueEnabled = 0;
  playEnabled = showOwnCards = 1;
  recordFile = file;
  viewMode = gPlayMitStory ? kModVorraum : kModWait;
  std::memset(playSoundDone, 0, sizeof playSoundDone);
  CheckAndSetWndTitle();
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

void Own4PlayerCardView::GetVarRectArea(tagRECT& r) {
  GetWndPortRect(wnd, r);
  tagRECT c = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetCardRect(c);
  r.bottom -= 2 * Height(c) + 2;
  if (r.bottom < r.top) r.bottom = r.top;
}

void Own4PlayerCardView::GetCardRectArea(tagRECT& r) {
  const tagRECT& a = handPlaces[0];
  const tagRECT& b = handPlaces[handPlaceCount - 1];
  r = MakeRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
               a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
}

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
    if (handPlaceCount <= 8) x += w;
    const int32_t y = wish.bottom - (2 * h + 2) + 2;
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
  int32_t bx = 188, by = 144, shift = 0;
  if (cls == 0) shift = -2;
  else if (cls == 1) bx = 192, by = 129;
  else if (cls == 2) bx = 285, by = 280;
  else bx = 340, by = 170;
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
  if (Height(across) > 0 && cross.top + dy < across.bottom + 4) dy = across.bottom + 4 - cross.top;
  if (Width(left) > 0 && cross.left + dx < left.right + 4) dx = left.right + 4 - cross.left;
  if (Width(right) > 0 && cross.right + dx > right.left - 4) dx = right.left - 4 - cross.right;
  tagRECT area;
  GetVarRectArea(area);
  if (Height(area) > 0 && cross.bottom + dy > area.bottom - 4) dy = area.bottom - 4 - cross.bottom;
  for (tagRECT& t : trickPlaces) t = Offset(t, dx, dy);
}

void Own4PlayerCardView::PlaceNextGameButton() {
  if (!gameEndPict || !wnd) return;
  const tagRECT panel = GetRectGameEndWnd(gameEndPict);
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kItem4NextGame, &b);
  MoveToX3DItem(wnd, kItem4NextGame, static_cast<int16_t>((panel.left + panel.right - Width(b)) / 2),
                static_cast<int16_t>(panel.bottom - 12 - Height(b)));
}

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
  bool whole = cls > 1 && GetSpielTyp() != 1;
  if (GetSpielTyp() == 2 && large && (cls == 0 || cls == 2)) whole = false;
  if (whole) GetWndPortRect(wnd, area);
  else GetVarRectArea(area);
  const int32_t bottom = area.bottom - 2 - Height(GetInfoZeileRect());
  r = MakeRect(area.right - 2 - Width(frame), bottom - Height(frame), area.right - 2, bottom);
}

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
// Drawing

void Own4PlayerCardView::Draw(const tagRECT& r) {
  if (viewMode == kModVorraum || viewMode == kModStoryEnd) {
    ViewHost().VorraumDraw();
    return;
  }
  DrawRoundTable();
  DrawFillFreeCardArea();
  TextFont(0);
  TextSize(12);
  OwnCardBasisView::Draw(r);
  DrawInfoZeile();
  if (module4) DrawExtAktTime(module4->playTime, clockRect);
  DrawExtInfoByPlay();
  tagRECT info;
  DrawPersonInfo(info);
  const DopKarten* hand = module4 ? module4->hands : nullptr;
  static const DopKarten kEmpty[12] = {};
  switch (viewMode) {
    case kModWait:
      DrawOwnCards(hand);
      break;
    case kModReizen:
      DrawZusInfoZeile();
      DrawSpielAnsagen();
      DrawOwnCards(showOwnCards ? hand : kEmpty);
      break;
    case kModSkat:
      DrawZusInfoZeile();
      DrawSpielAnsagen();
      DrawOwnCards(hand);
      break;
    case kModPlay:
      DrawSpielart(0, 0);
      DrawPlayCards();
      DrawOwnCards(hand);
      break;
    case kModEnd:
    case kModWinner:
      DrawOneGameEnd();
      break;
    case kModDealing:
      break;
    case kModExchange:
      DrawZusInfoZeile();
      DrawOwnCards(hand);
      DrawSelCardForTausch();
      break;
    default:
      DrawOwnCards(hand);
      break;
  }
  DrawOwnButtons();
}

// The room with its table; each computer seat shows how many cards it still holds.
void Own4PlayerCardView::DrawRoundTable() {
  int16_t states[4] = {4, 4, 4, 4};
  if (module4) {
    int16_t counts[4] = {0, 0, 0, 0};
    module4->GetCardsInHandForAll(counts);
    for (int s = 1; s < 4; ++s) {
      const int16_t n = counts[s];
      states[s] = n <= 0 ? 0 : n == 1 ? 1 : n == 2 ? 2 : 3;
    }
  }
  tagRECT all = MakeRect(0, 0, 0, 0);
  if (wnd) GetWndPortRect(wnd, all);
  DrawTable(all, false, viewMode, states);
  // The hand lies on a band of its own below the room.
  if (tablePict != nullptr && viewMode != kModEnd && viewMode != kModWinner) {
    tagRECT band;
    GetVarRectArea(band);
    band = MakeRect(all.left, band.bottom, all.right, all.bottom);
    EraseRectWithGrau(&band);
  }
}

void Own4PlayerCardView::DrawCard(int16_t card, const tagRECT& r) {
  if (card == 0 && tablePict != nullptr) {
    // An empty hand place shows the band it lies on.
    tagRECT area;
    GetVarRectArea(area);
    if (r.top >= area.bottom) {
      EraseRectWithGrau(&r);
      return;
    }
  }
  const int16_t drawn = card > 0 && card <= 32 ? DopCodeToNull(card) : card;
  SkatView::DrawCard(drawn, r);
  if (selCard > 0 && card == selCard && SameRect(r, selectionFrame)) {
    tagRECT area;
    GetVarRectArea(area);
    if (r.top >= area.bottom) {
      // The frame lies on the card's picture, which may be smaller than its place.
      const tagRECT shown = CardPictureRect(drawn, r);
      PenSize(3, 3);
      FrameRect(&shown);
      PenSize(1, 1);
    }
  }
}

void Own4PlayerCardView::DrawOwnCards(const DopKarten* hand) {
  if (hand == nullptr) return;
  const bool large = pref && pref->fullSizeOwnCards;
  const bool firstOnTop = pref && pref->sortLeft;
  const int n = handPlaceCount;
  for (int k = 0; k < n; ++k) {
    const int i = firstOnTop ? n - 1 - k : k;
    if (!large) {
      DrawCard(hand[i], handPlaces[i]);
      continue;
    }
    tagRECT vis = handPlaces[i];
    const int next = firstOnTop ? i - 1 : i + 1;
    if (next >= 0 && next < n && hand[next] != 0) {
      const int32_t keep = FullOffset(Width(vis)) + 1;
      if (firstOnTop) vis.left = vis.right - keep;
      else vis.right = vis.left + keep;
    }
    handVisible[i] = vis;
    if (hand[i] != 0) {
      DrawCard(hand[i], handPlaces[i]);
    } else {
      EraseRectWithGrau(&vis);
    }
  }
}

void Own4PlayerCardView::DrawExtInfoByPlay() {
  if (module4 == nullptr) return;
  tagRECT info = GetInfoZeileRect();
  char text[160], label[64] = "";
  LoadProgramString(1131, label, sizeof label);
  std::snprintf(text, sizeof text, "%d%s", module4->gameCount, label);
  // A league or cup pairing: " von " and the server's games a pairing.
  if (ViewHost().Table4ServerPlay()) {
    LoadProgramString(1132, label, sizeof label);
    const size_t n = std::strlen(text);
    std::snprintf(text + n, sizeof text - n, "%s%d", label, static_cast<int>(ViewHost().ServerGamesPerPaarung()));
  }
  SetInfoTextSize();
  const int32_t x = info.right - 4 - StringWidth(text) - GetRightInfoZeilAbstand();
  DrawTextAt(text, x, info.bottom - GetTextOffsInfoZeile() - 4);
  TextSize(12);
}

void Own4PlayerCardView::DrawOnePlayCard(int16_t seat, int16_t card, bool wait, bool) {
  if (card == 0 || seat < 0 || seat > 3) return;
  if (seat > 0 && module4) {
    // The seat's hand in the room shows the cards it still holds.
    int16_t counts[4] = {0, 0, 0, 0};
    module4->GetCardsInHandForAll(counts);
    const int16_t c = counts[seat] <= 0 ? 0 : counts[seat] >= 3 ? 3 : counts[seat];
    DrawRoomPart(static_cast<int16_t>(39 + seat + 3 * c));
  }
  tagRECT r = MakeRect(0, 0, 0, 0);
  GetPlayerPlace(r, seat);
  const bool saved = smallPictsOnly;
  smallPictsOnly = 1;
  DrawCard(card, r);
  smallPictsOnly = saved;
  trickShown[seat] = 1;
  if (!playSoundDone[seat] && gDoNoCloseWnd < 1) {
    ViewHost().PlaySkatSound(1503, seat, 0);
    playSoundDone[seat] = 1;
  }
  if (wait && pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(kWaitPlayCard) * 6));
}

void Own4PlayerCardView::GetAktStich(int16_t* cards, int16_t* leader) {
  for (int16_t s = 0; s < 4; ++s) cards[s] = module4 ? module4->GetAktStich(s) : 0;
  *leader = module4 ? module4->GetAusspieler() : 0;
}

void Own4PlayerCardView::DrawPlayCards() {
  int16_t cards[4], leader = 0;
  GetAktStich(cards, &leader);
  TextFont(3);
  TextSize(9);
  for (int k = 0; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((leader + k) & 3);
    // While the table waits between the cards of a trick, a redraw of the
    // window shows the cards revealed so far (the first lead among them),
    // not the ones the pacing has still to show.
    if (gDelayDepth > 0 && !trickShown[s]) continue;
    DrawOnePlayCard(s, cards[s], false, false);
  }
  TextFont(0);
  TextSize(12);
}

std::string Own4PlayerCardView::DativeGameName(const std::string& name) {
  static const char kReines[] = "reines ";
  if (name.compare(0, sizeof kReines - 1, kReines) != 0) return name;
  return "reinen " + name.substr(sizeof kReines - 1);
}

tagRECT Own4PlayerCardView::DrawOneGameEnd() {
  tagRECT r = MakeRect(0, 0, 0, 0);
  if (gameEndPict) {
    r = GetRectGameEndWnd(gameEndPict);
    DrawPicture(gameEndPict, &r);
  }
  return r;
}

// ---------------------------------------------------------------------------
// Input

int16_t Own4PlayerCardView::FindHitPart(Point p) {
  int16_t part = OwnCardBasisView::FindHitPart(p);
  if (part >= 100) return part;
  if (viewMode != kModPlay && viewMode != kModExchange) return 0;
  const bool firstOnTop = pref && pref->sortLeft;
  for (int k = 0; k < handPlaceCount; ++k) {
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
  static const int16_t kParts[8][2] = {{101, 124}, {102, 125}, {103, 126}, {104, 127},
                                       {106, 120}, {107, 121}, {108, 122}, {109, 123}};
  for (const auto& e : kParts)
    if (part == e[0]) {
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
  if (continueEnabled) {
    if (!module4->IsHumanNextPlayer()) return;
    PressItem(kItem4Stich);
    GetAktStich(cards, &leader);
  }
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
  const bool sameAsPrevious = place > 1 && CardAtPlace(static_cast<int16_t>(place - 1)) == card;
  SetSelection(card);
  bool redraw = false;
  const bool accepted = DoPlayOneCard(card, &redraw, sameAsPrevious);
  if (!accepted) {
    InvalWndRect(wnd, &handPlaces[place - 1]);
    return;
  }
  selectionFrame = trickPlaces[2];
  ForceRedraw();
}

void Own4PlayerCardView::DoClickRightMouseKey() {
  if (viewMode == kModPlay && continueEnabled) PressItem(kItem4Stich);
  else if (viewMode == kModEnd && ItemEnabled(kItem4NextGame)) PressItem(kItem4NextGame);
}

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
  gDokIsChanged = 1;
  DoDlogX3DItemClick(item);
}

void Own4PlayerCardView::DoDlogX3DItemClick(int16_t code) {
  if (code == kItem4Stich) {
    if (!continueEnabled) return;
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
      DisableControlMac(wnd, kItem4NextGame);
      ViewHost().ToServerNewCards();
      return;
    }
    bool pending = false;
    const bool time = module4->IsTimeLimitErreicht(&pending);
    if (time) Mac_Note(kText4List, 4, "");
    const bool points = module4->IsPunkteErreicht();
    if (points) Mac_Note(kText4List, 5, "");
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
// Game flow

void Own4PlayerCardView::BeginStich() {
  std::memset(playSoundDone, 0, sizeof playSoundDone);
  std::memset(trickShown, 0, sizeof trickShown);
  ClearSelection();
  DisableControlMac(wnd, kItem4Stich);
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
  if (gDelayDepth > 0) {
    Mac_Note(kText4List, 2, "");
    return;
  }
  if (ask && !Mac_NoteOK(1501, 33, "")) return;
  HideAllItems(false);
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

void Own4PlayerCardView::SetViewModus(ViewModus mode, bool keepState) {
  SetPortA(wnd);
  if (gWaitForUser) {
    Mac_Note(1501, 85, "");
    if (mode != kModWait) return;
  }
  if (keepState) showOwnCards = 1;
  const ViewModus old = viewMode;
  if (old == kModWait) EnableControlMac(wnd, kItem4NextGame);
  if (old == kModReizen || old == kModSkat) ClearSaveRect();
  if ((old == kModEnd || old == kModWinner) && mode != old) ViewHost().ForceCloseOffenWnd();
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
// Menus

void Own4PlayerCardView::DoSetupMenus() {
  HMENU menu = ViewHost().MainMenu();
  if (menu == nullptr) return;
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

void Own4PlayerCardView::Report4GameEnd() {
  if (module4 == nullptr || !ViewHost().Table4ServerPlay()) return;
  One4erResult row;
  if (module4->ResultCount() > rowsAtDeal && module4->ResultRow(module4->ResultCount() - 1, &row))
    ViewHost().Table4GameBooked(row);
  else
    ViewHost().Table4DealThrown();
}

// ---------------------------------------------------------------------------
// Idle step, item rows, seat plates and the hinted card

void Own4PlayerCardView::DoIdleEvent(int32_t now, bool flag) {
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
    module4->AddToPlayTime(viewMode != kModWait ? module4->playTime : notPlayed);
  }
  if (module4 != nullptr && viewMode != kModWait) {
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

void Own4PlayerCardView::ShowHintCard(int16_t card) {
  for (int16_t p = 1; p <= handPlaceCount; ++p)
    if (CardAtPlace(p) == card) {
      SelectHandPlace(p);
      return;
    }
  SetSelection(card);
}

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

int16_t Own4PlayerCardView::UserArrowKey(int16_t key, const char* keys) {
  static const int16_t kArrows[4] = {kKeyLeft4, kKeyRight4, kKeyUp4, kKeyDown4};
  if (keys == nullptr || key <= 0) return key;
  for (int i = 0; i < 4; ++i)
    if (keys[i] != 0 && key == static_cast<unsigned char>(keys[i])) return kArrows[i];
  return key;
}

void Own4PlayerCardView::OfferTrickCollect() {
  EnableControlMac(wnd, kItem4Stich);
  continueEnabled = 1;
  BeginIdle();
  ResetWakeUpTime();
}

// ---------------------------------------------------------------------------
// The pieces of the games' question panels

void Own4PlayerCardView::PlacePanelBox(int16_t box, const tagRECT& panel) {
  MoveItem(wnd, box, panel.left + 9, panel.top + 9);
}

void Own4PlayerCardView::ShowPanelWithButton(int16_t box, int16_t button, bool enable) {
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  PlacePanelBox(box, panel);
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, button, &b);
  MoveItem(wnd, button, panel.right - 9 - Width(b), panel.bottom - 9 - Height(b));
  if (enable) EnableControlMac(wnd, button);
  else DisableControlMac(wnd, button);
  ShowX3DItem(wnd, button);
}

tagRECT Own4PlayerCardView::DrawQuestionPanel(bool choice, const std::string& question) {
  tagRECT panel;
  PicHandle pict = choice ? soloChoicePict : reservationPict;
  if (choice) GetSoloChooseWndRect(panel);
  else GetVorbehaltWndRect(panel);
  if (pict) DrawPicture(pict, &panel);
  DrawTextAt(question.c_str(), panel.left + 10, panel.top + 22);
  return panel;
}

void Own4PlayerCardView::DrawPlateAboveTrick(int16_t seat, const std::string& text) {
  tagRECT r = MakeRect(0, 0, 0, 0);
  GetPlayerPlace(r, seat);
  const int32_t pw = StringWidth(text.c_str()) + 8, h = 15;
  tagRECT plate = MakeRect(r.left, r.top - h - 2, r.left + pw, r.top - 2);
  EraseRect(&plate);
  FrameRect(&plate);
  DrawTextAt(text.c_str(), plate.left + 4, plate.bottom - 4);
}

void Own4PlayerCardView::SetSuitButtonNames(int16_t firstItem) {
  if (wnd == nullptr) return;
  for (int16_t i = 0; i < 4; ++i) {
    const uint32_t id = static_cast<uint32_t>(firstItem + i);
    if (gAltDeutschKarte)
      SetX3DControlText(wnd, id, 1501, static_cast<int16_t>(161 + i));
    else
      SetX3DControlText(wnd, id, 1600, static_cast<int16_t>(8 + i));
  }
}

void Own4PlayerCardView::ResetSuitButtons(int16_t firstItem, bool enable) {
  for (int16_t id = firstItem; id < firstItem + 4; ++id) {
    SetX3DSchalter(wnd, static_cast<uint32_t>(id), 0);
    if (enable) EnableControlMac(wnd, id);
    else DisableControlMac(wnd, id);
  }
}

void Own4PlayerCardView::CheckSuitButton(int16_t firstItem, int16_t item) {
  for (int16_t id = firstItem; id < firstItem + 4; ++id) SetX3DSchalter(wnd, static_cast<uint32_t>(id), id == item);
}

int16_t Own4PlayerCardView::CheckedSuitButton(int16_t firstItem) {
  int16_t suit = -1;
  for (int16_t id = firstItem; id < firstItem + 4; ++id)
    if (X3DSchalter(wnd, static_cast<uint32_t>(id))) suit = static_cast<int16_t>(id - firstItem);
  return suit;
}

bool Own4PlayerCardView::StepChoiceList(int16_t popup, int16_t count, bool next) {
  const int16_t v = static_cast<int16_t>(GetControlValue(popup) + (next ? 1 : -1));
  if (v < 1 || v > count) return false;
  SetControlValue(popup, v);
  SelectMenuSpielart(v);
  return true;
}

// ---------------------------------------------------------------------------
// The ends of the games' mode switches

void Own4PlayerCardView::ResetForDeal(bool keepState) {
  if (keepState && viewMode == kModEnd && module4) module4->DelLastPlayResult();
  giveUpState = 0;
  announcementsSaid = 0;
}

void Own4PlayerCardView::ShowGameEnd(ViewModus mode, bool keepState, bool settle) {
  if (!keepState && module4) {
    if (settle) {
      continueEnabled = 0;
      module4->GameEnd(giveUpState != 0, false);
    }
    Report4GameEnd();
  }
  Own4PlayerCardView::SetViewModus(mode, keepState);
  ForceRedraw();
}

void Own4PlayerCardView::GiveUpGame(int16_t seat, bool byCheat, bool noQuestion) {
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

bool Own4PlayerCardView::ClearRightOfFullHand(int count) {
  if (pref == nullptr || !pref->fullSizeOwnCards) return false;
  tagRECT wish;
  GetWishRect(wish);
  tagRECT r = MakeRect(handPlaces[count - 1].right, handPlaces[count - 1].top, wish.right, wish.bottom);
  EraseRectWithGrau(&r);
  return true;
}

void Own4PlayerCardView::OrderBySum(const int32_t* sum, int16_t* order) {
  for (int16_t i = 0; i < 4; ++i) order[i] = i;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (sum[order[j]] > sum[order[i]]) std::swap(order[i], order[j]);
}

void Own4PlayerCardView::CallWinnerDlogInOrder(const int16_t* order) {
  char names[3][256] = {};
  for (int i = 0; i < 3; ++i) module4->GetPlayerName(names[i], order[i]);
  ViewHost().CallWinnerDlog(order, names);
}
