// The Skat table: card places, the whole table by mode, the trick reveal with
// its pacing, the game panel and the info window (the settlement panel is in
// SkatOwnCardViewEnd.cpp).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ProgramState.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/OneGameEnd.h"
#include "views/PictManager.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatOwnCardViewParts.h"
#include "views/SkatViewHost.h"

// Computes where everything on the Skat table goes for the window's room size and paints it
// according to the current mode. InitCardRect derives the places of hand, skat and trick and ends
// by moving the dialog items, whose final rectangles are kept for the painting code. Draw lays
// down the table, the free areas, the info line and the info window first, then hands over to the
// routines of the mode. In play, DrawPlayCards also paces the trick: trickDirty marks cards still
// to be revealed and playedShown marks those already announced. Places must be computed before
// painting, because the drawing routines only read the stored rectangles.
double SkatOwnCardView::GetZoom() { return RoomSize() == 0 ? 1.1683 : 1.0; }

// DrawExtInfoByPlay ends the game counter this many pixels before the right edge of the info line,
// so a larger value moves the text to the left.
int16_t SkatOwnCardView::GetRightInfoZeilAbstand() {
  switch (RoomSize()) {
    case 0: return 114;
    // In the small size the fitness bar of the town stands at the right
    // edge: the game counter keeps clear of it.
    case 1: return FitnessBarMargin();
    default: return 124;
  }
}

// The town's fitness bar (24 wide, 4 from the right edge) stands at the right
// edge in every size: the controls there keep clear of it.
int16_t SkatOwnCardView::FitnessBarMargin() const { return fitness != nullptr || gPlayMitStory ? 34 : 0; }

// Width kept free to the right of a full-size hand. It depends on the mode, so FullOffset packs
// the cards more tightly in modes 1 and 2 than in play. With the small cards the hand has fixed
// columns and nothing is held back.
int16_t SkatOwnCardView::GetRightCardPlaceAbstand() {
  if (pref == nullptr || !pref->fullSizeOwnCards) return 0;
  bool story = pref->storyMode >= 2;
  switch (RoomSize()) {
    case 0: return modus == 1 ? 195 : modus == 2 ? 310 : (story ? 90 : 60);
    case 1: return (modus == 1 || modus == 2) ? 0 : (story ? 80 : 60);
    default: return modus == 1 ? 175 : modus == 2 ? 280 : (story ? 60 : 30);
  }
}

// Returns the distance between two overlapping full-size cards less one; InitFullCardRect adds the
// one back. The card width passed in is not used. In room size 0 outside the story, play gives
// (792 - 60) / 10 = 73, while mode 1 gives (792 - 195) / 10 = 59, the fraction being dropped.
int16_t SkatOwnCardView::FullOffset(int32_t) {
  int32_t w;
  switch (RoomSize()) {
    case 0: w = 792; break;
    case 1:
      if (modus == 1 || modus == 2) return 44;
      w = 636;
      break;
    case 2:
    case 3: w = 1016; break;
    default: return 1;
  }
  return static_cast<int16_t>((w - GetRightCardPlaceAbstand()) / 10);
}

// The part of the window above the two rows of hand cards. InitCardRect starts the rows from its
// bottom edge, and DrawCard uses the same edge to tell hand places from the rest. In a window
// lower than the two rows the area becomes empty instead of turning upside down.
void SkatOwnCardView::GetVarRectArea(tagRECT& r) {
  GetWndPortRect(wnd, r);
  tagRECT c = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetCardRect(c);
  r.bottom -= 2 * Height(c) + 2;
  if (r.bottom < r.top) r.bottom = r.top;
}

// The result depends on the window, on pref and, with full-size cards, on modus through
// FullOffset, so the places are stale once one of these changes. The bool argument is ignored.
void SkatOwnCardView::InitCardRect(bool) {
  tagRECT c = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetCardRect(c);
  if (pref && pref->fullSizeOwnCards) {
    InitFullCardRect(c);
  } else {
    tagRECT area;
    GetVarRectArea(area);
    int16_t cls = RoomSize();
    int32_t left = (cls == 0 ? 24 : cls == 1 ? 0 : 130) + 1;
    int32_t w = Width(c), h = Height(c);
    // The two rows end on the window's bottom edge.
    int32_t top = area.bottom + 1;
    // Places 1 to 5 form the upper row and 6 to 10 the lower one, with one pixel between cards.
    // For a window bottom of 500 and a card height of 96 the area above ends at 500 - 194 = 306,
    // the upper row covers 307 to 403 and the lower one 404 to 500.
    for (int k = 0; k < 5; ++k) {
      cardRects[1 + k] = MakeRect(left + k * (w + 1), top, left + k * (w + 1) + w, top + h);
      cardRects[6 + k] = Offset(cardRects[1 + k], 0, h + 1);
    }
    // Cards in two rows do not overlap, so the visible part is the whole card. InitFullCardRect
    // sets narrower strips for its own layout.
    for (int p = 1; p <= 10; ++p) visRects[p] = cardRects[p];
  }
  int16_t cls = RoomSize();
  int32_t sx = cls == 0 ? 236 : cls == 1 ? 222 - 15 : 340;
  // The picked-up skat lies on the table just above the info line, computed
  // from the size the window has now.
  infoLineRect = MakeRect(0, 0, 0, 0);
  tagRECT info = GetInfoZeileRect();
  int32_t bottom = info.top - GetTaskBarHeight() - 3;
  cardRects[11] = MakeRect(sx, bottom - Height(c), sx + Width(c), bottom);
  cardRects[12] = Offset(cardRects[11], Width(c) + 1, 0);
  tagRECT icon = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetIconCardRect(icon);
  int32_t iw = Width(icon), ih = Height(icon);
  int32_t ty = cls == 0 ? 144 : cls == 1 ? 129 : cls == 2 ? 280 : 170;
  // The outer two trick places share one height and the middle one hangs lower. With ty = 144 and
  // icons 42 by 60, the middle place starts 42 - 7 + 10 = 45 to the right and 144 / 8 + 60 = 78
  // further down, at 222; the third place undoes the downward step. The index is not the seat
  // number: GetPlayerPlace translates.
  trickRects[0] = MakeRect(sx, ty, sx + iw, ty + ih);
  trickRects[1] = Offset(trickRects[0], iw - iw / 6 + 10, ty / 8 + ih);
  trickRects[2] = Offset(trickRects[1], iw - iw / 6 + 10 + (cls == 2 ? 7 : 0), -(ty / 8 + ih));
  double z = GetZoom();
  // The scaled distances are cut to whole pixels: in room size 0 the left edge is 1.1683 * 215, so
  // 251, and the gap between the two cards is 81.
  int32_t l13 = static_cast<int32_t>(z * 215);
  cardRects[13] = MakeRect(l13, bottom - 90 - Height(c), l13 + Width(c), bottom - 90);
  cardRects[14] = Offset(cardRects[13], Width(c) + static_cast<int32_t>(z * 70), 0);
  MoveItemsToTable();
}

// The dialog items of the template are moved into the table of the size the
// window has: the bid controls and "Weiter" to the bottom right beside the
// hand, "Aufnehmen" and "Liegenlassen" below the skat, the declaration
// controls into their panel, "Neuausteilen" under the settlement panel.
void SkatOwnCardView::MoveItemsToTable() {
  if (wnd == nullptr) return;
  tagRECT client;
  GetWndPortRect(wnd, client);
  auto item = [&](int16_t id) {
    tagRECT r = MakeRect(0, 0, 0, 0);
    GetCtlItemRect(wnd, id, &r);
    return r;
  };
  // Moves an item, then reads back the rectangle it really has into itemRects, indexed from
  // kItemNeuausteilen: the game list, 211, lands in entry 10. DrawSoloChoose positions its text by
  // that entry, so an item moved by another route would leave it out of date.
  auto place = [&](int16_t id, int32_t x, int32_t y) {
    MoveToX3DItem(wnd, static_cast<uint32_t>(id), static_cast<int16_t>(x), static_cast<int16_t>(y));
    GetCtlItemRect(wnd, id, &itemRects[id - kItemNeuausteilen]);
  };
  const int16_t cls = RoomSize();
  // Extra distance from the bottom edge when the preferences ask for room for the task bar; it is
  // added to the usual 5 pixels of the bottom row.
  const int32_t keep = (pref && pref->reduceByTaskbar) ? (cls >= 2 ? 20 : 10) : 0;
  // "Aufnehmen" and "Liegenlassen": at the right edge, 35 below the skat.
  tagRECT part8;
  GetAreaFromRoomPart(8, part8);
  tagRECT skatFrame = MakeRect(0, 0, 0, 0);
  if (skatPict) GetPictFrame(skatPict, &skatFrame);
  tagRECT liegen = item(kItemLiegen), auf = item(kItemAufnehmen);
  int32_t y = part8.top + Height(skatFrame) + 35;
  const int32_t infoTop = GetInfoZeileRect().top;
  // With a tall skat picture or a low window the buttons would run into the info line; they are
  // then pushed up until they end 3 pixels above it.
  if (y + Height(liegen) > infoTop - 3) y = infoTop - 3 - Height(liegen);
  int32_t x = client.right - 10 - FitnessBarMargin() - Width(liegen);
  place(kItemLiegen, x, y);
  place(kItemAufnehmen, x - 5 - Width(auf), y);
  // The bid controls in one row at the bottom right: "Höher" or "Habe ich",
  // "Passe", the bid list; "Weiter" in the same corner.
  const int32_t bottom = client.bottom - 5 - keep;
  tagRECT list = item(kItemRzwList), passe = item(kItemPasse), hoeher = item(kItemHoeher),
          habe = item(kItemHabeIch), weiter = item(kItemWeiter);
  // The row is built from right to left and takes its top from the height of the pass button, so
  // all its items share one top edge even when their heights differ.
  const int32_t rowTop = bottom - Height(passe);
  x = client.right - 5 - FitnessBarMargin() - Width(list);
  place(kItemRzwList, x, rowTop);
  x -= 5 + Width(passe);
  place(kItemPasse, x, rowTop);
  // These two end at the same point, 5 pixels left of the pass button, so they occupy the same
  // spot and must not be visible together. The same holds for the two buttons centred at the
  // bottom of the declaration panel.
  place(kItemHoeher, x - 5 - Width(hoeher), rowTop);
  place(kItemHabeIch, x - 5 - Width(habe), rowTop);
  place(kItemWeiter, client.right - 5 - FitnessBarMargin() - Width(weiter), bottom - Height(weiter));
  // The declaration: the game list 64 below the panel's top, the check
  // boxes beside and below it, "Drücken" and "Beginn" centred at its bottom.
  tagRECT panel;
  GetSoloChooseWndRect(panel);
  const int32_t left = panel.left + 50;
  place(kItemSpielList, left, panel.top + 64);
  tagRECT box = item(kItemHand);
  const int32_t boxTop = panel.top + 64 + Height(item(kItemSpielList)) + 6;
  // The boxes lie below the list: their second column follows the first box,
  // however wide the list is.
  const int32_t column2 = left + Width(box) + 10;
  place(kItemHand, left, boxTop);
  place(kItemOffen, left, boxTop + Height(box) + 3);
  place(kItemSchneider, column2, boxTop);
  place(kItemSchwarz, column2, boxTop + Height(box) + 3);
  tagRECT druecken = item(kItemDruecken), beginn = item(kItemBeginn);
  place(kItemDruecken, (panel.left + panel.right - Width(druecken)) / 2, panel.bottom - 13 - Height(druecken));
  place(kItemBeginn, (panel.left + panel.right - Width(beginn)) / 2, panel.bottom - 13 - Height(beginn));
  // "Neuausteilen" under the settlement panel.
  tagRECT end = GetRectGameEndWnd(gameEndPict);
  tagRECT neu = item(kItemNeuausteilen);
  place(kItemNeuausteilen, end.left + (Width(end) - Width(neu)) / 2, end.bottom - 12 - Height(neu));
  itemsMoved = 1;
}

// Lays the ten cards in a single overlapping row along the bottom of the wish rectangle. With a
// step of 74, card 1 starts at 3, card 2 at 77 and card 10 at 669. The visible part of a card is
// cut off where its right neighbour begins; only the tenth keeps its full width.
void SkatOwnCardView::InitFullCardRect(tagRECT c) {
  tagRECT wish;
  GetWishRect(wish);
  int32_t w = Width(c), h = Height(c);
  int32_t bottom = wish.bottom - 1 + 2;
  int32_t step = FullOffset(w) + 1;
  for (int p = 1; p <= 10; ++p) {
    int32_t left = 3 + (p - 1) * step;
    cardRects[p] = MakeRect(left, bottom - h, left + w, bottom);
    visRects[p] = cardRects[p];
    if (p < 10) visRects[p].right = left + step;
  }
}

// Seat 0, the human, has the middle trick place, seat 1 the left and seat 2 the right one. A seat
// outside 0 to 2 yields an empty rectangle rather than a read past the table.
void SkatOwnCardView::GetPlayerPlace(tagRECT& r, int16_t seat) {
  static const int kSlot[3] = {1, 0, 2};
  r = (seat >= 0 && seat <= 2) ? trickRects[kSlot[seat]] : MakeRect(0, 0, 0, 0);
}

// Translates a table place into a card, with 0 for no card, which DrawCard paints as bare table.
// Places 1 to 10 are deck entries 0 to 9; the skat places 11 and 12 are entries 30 and 31. The
// skat is given out only in the skat mode and not in a hand game, so its cards stay hidden
// otherwise.
int16_t SkatOwnCardView::CardAtPlace(int16_t place) {
  if (skatModul == nullptr) return 0;
  if (place >= 1 && place <= 10) return skatModul->deck[place - 1];
  if (place == 11 || place == 12) {
    if (modus != kModSkat || skatModul->IsHandSpiel()) return 0;
    return skatModul->deck[29 + place - 11 + 1];
  }
  return 0;
}

// selCard is changed before the old card is drawn again, because DrawCard frames whichever card
// equals selCard; in the reverse order the old frame would be painted once more. The newly
// selected card is not drawn here.
void SkatOwnCardView::SetSelection(int16_t card) {
  int16_t old = selCard;
  selCard = card;
  if (old > 0 && !RectEmpty(selCardRect)) DrawCard(old, selCardRect);
  else selCardRect = MakeRect(0, 0, 0, 0);
}

void SkatOwnCardView::DrawCard(int16_t card, const tagRECT& r) {
  // The picture size is chosen for each card from the shape of its place: 70 by 120 differs by 50
  // and counts as full size, 70 by 100 differs by 30 and does not. This replaces the value that
  // DrawOwnCards has set.
  fullPicts = Height(r) - Width(r) > 40 ? 1 : 0;
  if (card < 1) {
    // An empty place shows the table under it, not a white patch.
    DrawTableUnder(r, modus);
    return;
  }
  SkatView::DrawCard(card, r);
  // The frame, the label and the crossing lines go on the picture drawn,
  // which may be smaller than its place (the icons of the small size).
  const tagRECT shown = CardPictureRect(card, r);
  tagRECT area;
  GetVarRectArea(area);
  // Outside the skat mode only a card in the hand rows gets the selection frame. In the skat mode
  // the cards on the table can be selected too, so their position does not matter.
  if (card > 0 && card == selCard && (r.top >= area.bottom || modus == kModSkat)) {
    PenSize(3, 3);
    FrameRect(&shown);
    PenSize(1, 1);
  }
  // Cards picked to be put down get a label and two crossing lines. An empty entry in skatChoice
  // is no special case, since card is at least 1 here.
  if (modus == kModSkat && skatModul && !skatModul->IsHandSpiel() && card > 0 &&
      (card == skatChoice[0] || card == skatChoice[1])) {
    // The label stays inside the card: the font shrinks to the card's width.
    TextFont(3);
    int16_t size = 12;
    TextSize(size);
    const tagRECT& c = shown;
    while (size > 7 && StringWidth(Rzw(5)) > Width(c) - 4) TextSize(--size);
    int32_t tw = StringWidth(Rzw(5));
    int32_t x = (c.left + c.right - tw) / 2;
    tagRECT strip = MakeRect(x - 1, c.top + 13, x + tw + 1, c.top + 28);
    // The font stops shrinking at 7, where the label may still be wider than the card. The erased
    // strip is therefore cut to the card's edges and the text is clipped to the card.
    if (strip.left < c.left) strip.left = c.left;
    if (strip.right > c.right) strip.right = c.right;
    EraseRect(&strip);
    tagRECT client;
    GetWndPortRect(wnd, client);
    ClipRect(&c);
    DrawTextAt(Rzw(5), x, c.top + 25);
    // Clipping goes back to the whole window, not to what was set before the call, so a caller's
    // own clip region does not survive this branch.
    ClipRect(&client);
    PenSize(2, 2);
    MoveTo(static_cast<int16_t>(c.left), static_cast<int16_t>(c.top));
    LineTo(static_cast<int16_t>(c.right), static_cast<int16_t>(c.bottom));
    MoveTo(static_cast<int16_t>(c.right), static_cast<int16_t>(c.top));
    LineTo(static_cast<int16_t>(c.left), static_cast<int16_t>(c.bottom));
    PenSize(1, 1);
  }
}

// Expects ten entries. The left-sorting preference only reverses the painting order: the card of
// place p stays cards[p - 1], but where full-size cards overlap, the one painted last lies on top.
void SkatOwnCardView::DrawOwnCards(const SkatKarten* cards) {
  fullPicts = pref && pref->fullSizeOwnCards ? 1 : 0;
  bool reverse = pref && pref->sortLeft;
  for (int i = 0; i < 10; ++i) {
    int p = reverse ? 10 - i : i + 1;
    int16_t card = cards[p - 1];
    // While "Weiter" is pending during play, the selected card leaves a gap in the hand: 0 makes
    // DrawCard paint the table there.
    if (modus == kModPlay && weiterOn && card == selCard) card = 0;
    DrawCard(card, cardRects[p]);
  }
}

// Turns the number of cards each seat holds into a picture state: 0, 1 and 2 stand for themselves,
// three or more become 3, so a hand of seven gives 3. Entry 2 is fixed at ten cards and thus stays
// 3. Entry 0 keeps the 4 that all entries have when there is no module.
void SkatOwnCardView::DrawRoundTable(bool flag) {
  int16_t states[4] = {4, 4, 4, 4};
  if (skatModul) {
    int16_t four[4];
    skatModul->GetCardsInHandForAll(four);
    for (int i = 1; i < 4; ++i) {
      int16_t n = i == 2 ? 10 : four[i];
      states[i] = n == 0 ? 0 : n == 1 ? 1 : n == 2 ? 2 : 3;
    }
  }
  tagRECT all;
  GetWndPortRect(wnd, all);
  DrawTable(all, flag, modus, states);
}

// Repaints what lies beside the hand. A full-size hand needs only the strip to the right of its
// last card. The small cards get side pictures in room sizes 1 and 2, and in size 0 during play;
// room size 3 gets nothing.
void SkatOwnCardView::DrawFillFreeCardArea() {
  if (pref && pref->fullSizeOwnCards) {
    tagRECT wish;
    GetWishRect(wish);
    tagRECT r = MakeRect(cardRects[10].right, cardRects[10].top, wish.right, wish.bottom);
    DrawTableUnder(r, modus);
    return;
  }
  int16_t cls = RoomSize();
  bool openHuman = skatModul && skatModul->GetWhoIsEsp() == 0 && modus == kModPlay &&
                   (skatModul->spielart & 0x1900) != 0;
  tagRECT right = MakeRect(cardRects[5].right, cardRects[5].top, cardRects[5].right + 300, cardRects[10].bottom);
  if (cls == 2 || (cls == 0 && modus == kModPlay)) {
    if (cls == 2) {
      // The column of suit signs shows the card set's suits: French or old-German.
      const int16_t suitColumn = gAltDeutschKarte ? 3212 : 3210;
      // The picture is kept from one paint to the next, and extraPict1Id records which one it is.
      // After a change of card set the old one has to be released before the other is loaded. If
      // loading fails, the pointer stays null and the next paint tries again.
      if (extraPict1 != nullptr && extraPict1Id != suitColumn) {
        ReleaseResource(extraPict1, 2);
        extraPict1 = nullptr;
      }
      if (extraPict1 == nullptr) {
        extraPict1 = GetResource(kTypePICT, suitColumn);
        extraPict1Id = suitColumn;
      }
      if (extraPict1) {
        // Centred in the margin left of the hand, kept inside the hand's rows.
        tagRECT f;
        GetPictFrame(extraPict1, &f);
        tagRECT rows = MakeRect(0, cardRects[1].top, cardRects[1].left, cardRects[6].bottom);
        int32_t top = cardRects[1].top + 30;
        // The picture starts 30 below the top of the hand and moves up if it would leave the rows.
        // For rows from 300 to 500, a height of 190 gives 310 instead of 330. A height of 220 does
        // not fit at all: it is centred at 290 and the clipping cuts 10 pixels off each end.
        if (top + Height(f) > rows.bottom) top = rows.bottom - Height(f);
        if (top < rows.top) top = rows.top + (Height(rows) - Height(f)) / 2;
        tagRECT r = Offset(f, (cardRects[1].left - Width(f)) / 2, top);
        tagRECT client;
        GetWndPortRect(wnd, client);
        ClipRect(&rows);
        DrawPicture(extraPict1, &r);
        ClipRect(&client);
      }
      // In the skat mode the right side is only refilled with table, so the picture that otherwise
      // stands there is left out.
      if (modus == kModSkat) {
        DrawTableUnder(right, modus);
        return;
      }
    }
    // With the human as declarer and one of these game bits set, the area is cleared before the
    // picture is drawn; done afterwards, the clearing would wipe the picture out.
    if (openHuman) DrawTableUnder(right, modus);
    if (extraPict2 == nullptr) extraPict2 = GetResource(kTypePICT, 3211);
    if (extraPict2) {
      tagRECT f;
      GetPictFrame(extraPict2, &f);
      tagRECT r = Offset(f, cardRects[5].right + 45, cardRects[1].top + 30);
      DrawPicture(extraPict2, &r);
    }
  } else if (cls == 1) {
    if (modus == kModWait || modus == kModPlay) {
      if (extraPict2 == nullptr) extraPict2 = GetResource(kTypePICT, 3211);
      if (extraPict2) {
        tagRECT f;
        GetPictFrame(extraPict2, &f);
        tagRECT r = Offset(f, cardRects[5].right + 5, cardRects[1].top + 10);
        DrawPicture(extraPict2, &r);
      }
    } else if (modus == kModReizen) {
      DrawTableUnder(right, modus);
    }
  }
}

// Both MoveItemsToTable and DrawSoloChoose take the panel from here, which keeps the controls on
// top of the picture. Without the picture a size of 250 by 200 is assumed, so that the controls
// still get sensible places.
void SkatOwnCardView::GetSoloChooseWndRect(tagRECT& r) {
  tagRECT f = MakeRect(0, 0, 250, 200);
  if (pict1508) GetPictFrame(pict1508, &f);
  tagRECT client;
  GetWndPortRect(wnd, client);
  // Right of the table, above the info line, so that neither the info line
  // nor the hand lies under the declaration.
  int32_t right = client.right - 2 - FitnessBarMargin();
  int32_t bottom = GetInfoZeileRect().top - 2;
  r = MakeRect(right - Width(f), bottom - Height(f), right, bottom);
}

void SkatOwnCardView::DrawSoloChoose() {
  tagRECT r;
  GetSoloChooseWndRect(r);
  if (pict1508) DrawPicture(pict1508, &r);
  char text[256];
  GetIndString(text, 1600, 19);
  TextFont(0);
  TextSize(12);
  // Inside the panel's frame, between its top and the game list.
  tagRECT list = itemRects[kItemSpielList - kItemNeuausteilen];
  // The prompt follows the game list but keeps a minimum distance from the panel's frame. With the
  // list at 50 across and 64 down from the panel's corner, x would be 11 and is raised to 16,
  // while y is 37 and stays above the minimum of 34.
  const int32_t x = std::max<int32_t>(list.left - 39, r.left + 16);
  const int32_t y = std::max<int32_t>(list.top - 27, r.top + 34);
  DrawTextAt(text, x, y);
}

// In a hand game the skat stays face down, so only the panel and the highest bid are drawn.
void SkatOwnCardView::DrawSkatCards() {
  DrawSoloChoose();
  if (skatModul && !skatModul->IsHandSpiel()) {
    DrawCard(CardAtPlace(11), cardRects[11]);
    DrawCard(CardAtPlace(12), cardRects[12]);
  }
  DrawHighRzw();
}

// Draws the skat in its natural size from the corner of room part 8. MoveItemsToTable measures the
// same part and picture to put its two buttons below it.
void SkatOwnCardView::DrawSkat() {
  if (skatPict == nullptr) return;
  tagRECT part;
  GetAreaFromRoomPart(8, part);
  tagRECT f;
  GetPictFrame(skatPict, &f);
  tagRECT r = MakeRect(part.left, part.top, part.left + Width(f), part.top + Height(f));
  DrawPicture(skatPict, &r);
}

// Writes the highest bid at the left end of the info line. It stays out of play because
// DrawSpielart uses the same spot for the name of the game.
void SkatOwnCardView::DrawHighRzw() {
  if (modus == kModPlay || skatModul == nullptr) return;
  tagRECT info = GetInfoZeileRect();
  char text[300];
  std::snprintf(text, sizeof text, "%s%s", Rzw(4), "");
  size_t n = std::strlen(text);
  // 18 is the lowest bid in Skat, so a smaller value means that nobody has bid yet.
  if (skatModul->bidValue < 18) std::snprintf(text + n, sizeof text - n, "---");
  else std::snprintf(text + n, sizeof text - n, "%d", skatModul->bidValue);
  SetInfoTextSize();
  // The old value goes first: the info line's picture is drawn again under the text.
  char widest[300];
  // The field is measured for 264, the highest possible bid, so that a short text such as the
  // dashes also clears a longer value drawn before.
  std::snprintf(widest, sizeof widest, "%s%s", Rzw(4), "264");
  int32_t w = StringWidth(widest) > StringWidth(text) ? StringWidth(widest) : StringWidth(text);
  tagRECT field = MakeRect(info.left + 5, info.top, info.left + 7 + w + 4, info.bottom);
  tagRECT client;
  GetWndPortRect(wnd, client);
  ClipRect(&field);
  // The picture is drawn in its full rectangle, but the clipping lets only the field through; the
  // rest of the info line keeps its texts.
  if (infoLinePict) DrawPicture(infoLinePict, &info);
  else EraseRect(&field);
  ClipRect(&client);
  DrawTextAt(text, info.left + 7, info.bottom - GetTextOffsInfoZeile() - 4);
}

// Shows what one seat last said, worked out from the state of the bidding instead of being stored.
// A seat that has passed shows that, and one still waiting for its turn shows nothing. The
// rectangle is not used.
void SkatOwnCardView::DrawOneRZWPlace(const tagRECT& r, int16_t seat) {
  (void)r;
  if (skatModul == nullptr || seat < 0 || seat > 2) return;
  int16_t d = Dealer();
  int16_t bid = skatModul->bidValue;
  int16_t value = skatModul->maxBid[seat];
  if (passed[seat]) {
    DrawRzwIPasse(seat);
    return;
  }
  if (waitsToBid[seat]) return;
  int16_t vorhand = GetSuccPlayer(d), mittelhand = GetSuccPlayer(vorhand);
  // Middle hand bids to forehand, and the dealer then bids to whoever is left. The dealer is
  // therefore a bidder throughout, middle hand only until forehand has passed; after that middle
  // hand answers.
  bool saying = seat == d || (seat == mittelhand && !passed[vorhand]);
  if (saying) {
    // At a bid of 20, a bidding seat whose limit is 20 or more shows the 20, and an answering seat
    // with such a limit shows that it holds. A bidder with a lower limit shows nothing.
    if (bid >= 18 && value >= bid) DrawRzwSayValue(bid, seat);
  } else if (bid > 17 && value >= bid) {
    DrawRzwIHave(seat);
  } else {
    Say(seat, Rzw(1));
  }
}

void SkatOwnCardView::DrawReizStatusOne(int16_t seat) {
  tagRECT r;
  GetAreaFromRoomPart(seat == 1 ? 33 : 35, r);
  DrawOneRZWPlace(r, seat);
}

void SkatOwnCardView::DrawReizStatus() {
  DrawSkat();
  // Until the deal has been drawn, only the skat is shown; the seats have said nothing that could
  // be displayed.
  if (!dealDrawn) return;
  DrawReizStatusOne(1);
  DrawReizStatusOne(2);
  DrawHighRzw();
  if (skatModul && skatModul->bockGamesLeft >= 1) {
    tagRECT info = GetInfoZeileRect();
    static const int16_t kDown[4] = {6, 4, 8, 8};
    int16_t cls = RoomSize();
    // The place of this note depends on the room because DrawExtInfoByPlay writes the dealer near
    // the middle of the line, except in rooms 6 to 8. There the middle is free; elsewhere the note
    // moves towards two thirds of the width.
    int32_t x = (playRoom >= 6 && playRoom <= 8) ? (info.left + info.right) / 2 - 30
                                                 : info.left + Width(info) * 2 / 3 - 40;
    TextFont(3);
    TextSize(10);
    DrawTextAt(gSpielartText[22], x, info.bottom - kDown[cls >= 0 && cls <= 3 ? cls : 0]);
  }
}

// ---------------------------------------------------------------------------
// The trick reveal and its pacing

tagRECT SkatOwnCardView::WhoPlaysRect() {
  // The indicator is at least 90 wide, even if its picture is narrower. With the trick places
  // reaching from 236 to 368, it starts at (236 + 368 - 90) / 2 = 257. Without an indicator the
  // height is 0.
  tagRECT left, right;
  GetPlayerPlace(left, 1);
  GetPlayerPlace(right, 2);
  tagRECT own;
  GetPlayerPlace(own, 0);
  tagRECT f = whoPlays ? whoPlays->Frame() : MakeRect(0, 0, 0, 0);
  int32_t w = Width(f) > 90 ? Width(f) : 90;
  int32_t x = (left.left + right.right - w) / 2;
  // Below the human's trick card, where no card of the trick covers it.
  int32_t top = own.bottom + 6;
  return MakeRect(x, top, x + w, top + Height(f));
}

void SkatOwnCardView::DrawPlayCards(bool draw) {
  if (skatModul == nullptr) return;
  // A paint that arrives while a reveal waits (a nested call) draws the cards
  // already shown again and reveals nothing: the trick is not revealed twice
  // and the table never loses a card it showed.
  const bool nested = gDelayDepth > 0 || drawDepth > 0;
  // Drawn outside a paint, the trick goes to the table from its first mark on.
  if (draw) SetPortA(wnd);
  // The depth is what lets a paint arriving during a wait below recognise itself as nested. It
  // must be taken back at the end: leaving the method in between would make every later call count
  // as nested, and no card would be revealed any more.
  ++drawDepth;
  PlayModul* m = skatModul;
  SkatViewHost& host = ViewHost();
  static const int16_t kPile[3] = {0, 1, 3};
  for (int16_t s = 0; s < 3; ++s)
    if (m->GetCountStiche(s) > 0) DrawRoomPart(kPile[s]);
  // Outside a league the module plays on its own: the marker points at the
  // seat whose card the trick still lacks, the leader's first (none once the
  // trick is complete). While a computer's card waits to be shown, it points
  // at that seat; a repaint during that wait keeps what the marker shows.
  const bool ownTurns = whoPlays && !UnderServer() && m->work != nullptr;
  // Points the marker at a seat and draws it at once. A seat of -1 means that nobody is to play
  // and switches off the sign to begin.
  auto pointAt = [&](int16_t seat) {
    if (draw) SetPortA(wnd);
    whoPlays->SetWhoShould(seat, false);
    whoPlays->SetCanPlayBegin(seat >= 0, false);
    whoPlays->Draw(WhoPlaysRect());
  };
  int16_t next = -1;
  if (ownTurns) {
    // Follows the order of play from the leader past every seat whose card is down and stops at
    // the first gap. If only the leader has played, next is the leader's successor; after three
    // cards, or with a leader outside 0 to 2, it is -1.
    next = m->work->leader;
    int n = 0;
    while (n < 3 && next >= 0 && next <= 2 && m->trick[next] != 0) {
      next = GetSuccPlayer(next);
      ++n;
    }
    if (n == 3 || next < 0 || next > 2) next = -1;
  }
  if (ownTurns && !nested) {
    // The first card still to be shown names the seat the trick waits for.
    int16_t waiting = next;
    // The search leaves out seat 0, whose own card is shown without delay. If both computer cards
    // are waiting, seat 1 is named first, which matches the order of the reveal loop.
    for (int16_t s = 1; s < 3; ++s)
      if (m->trick[s] != 0 && trickDirty[s]) {
        waiting = s;
        break;
      }
    pointAt(waiting);
  } else if (whoPlays) {
    whoPlays->Draw(WhoPlaysRect());
  }
  bool clips = pref && pref->animationOn && !(pref->animationSkips & 2);
  // The preference counts in steps of 6 ticks: a setting of 5 waits 30 ticks, and 0 switches the
  // pause off.
  uint32_t pause = pref ? static_cast<uint32_t>(pref->playPause) * 6 : 0;
  int16_t leader = m->work ? m->work->leader : 0;
  // Cards are shown in seat order, not in the order they were played. The human's card needs no
  // reveal, so its mark is simply cleared.
  for (int16_t s = 0; s < 3; ++s) {
    if (m->trick[s] == 0) continue;
    tagRECT place;
    GetPlayerPlace(place, s);
    bool ran = false;
    if (s == 0) {
      trickDirty[0] = 0;
    } else if (trickDirty[s]) {
      // The card is still waiting in the outer call, which will show it when its pause is over;
      // drawing it here would give it away early.
      if (nested) continue;
      if (clips) {
        // The clip and the room part depend on how many cards the seat still holds, with three
        // standing for any larger number. Seven cards give k = 3: seat 1 uses clip 38 and part 49,
        // seat 2 uses part 51 and clip 41, or 42 once it has taken a trick.
        int16_t left = m->GetCardsInHand(s);
        int16_t k = static_cast<int16_t>(left > 3 ? 3 : left);
        int16_t kind = s == 1 ? static_cast<int16_t>(23 + 5 * k)
                              : static_cast<int16_t>(26 + 5 * k + (m->GetCountStiche(2) > 0 ? 1 : 0));
        DrawRoomPart(static_cast<int16_t>((s == 1 ? 40 : 42) + 3 * k));
        ran = host.StartVideo(wnd, kind, GetMovieRoom(), 1503, s, true, true);
      }
      if (ownTurns) pointAt(s);
      // A clip already takes up time, so the pause applies only without one. It is also dropped
      // when seat 1 leads the trick and this is its card.
      if (!ran && !(s == 1 && leader == 1) && pause > 0) Wait(pause);
      // The mark is cleared only after the wait. A paint that comes in during the wait still finds
      // it set and leaves the card hidden.
      trickDirty[s] = 0;
    }
    DrawIconCard(m->trick[s], place);
    if (nested) continue;
    // The clip or the wait may have left another window as the current port, so it is set again
    // before the next card is drawn.
    if (draw) SetPortA(wnd);
    // The flag is set before the sound starts, so later repaints of the same trick draw the card
    // silently.
    if (!playedShown[s]) {
      playedShown[s] = 1;
      // The clip speaks for the seat; without one the seat's voice plays.
      if (!ran) host.PlaySkatSound(1503, s, 0);
    }
  }
  // Once the waiting cards are shown, the marker moves from the last revealed seat to the one that
  // has to play next, and is left alone if it already points there.
  if (ownTurns && !nested && whoPlays->whoShould != next) pointAt(next);
  --drawDepth;
  // The town's fitness bar stays in view from trick to trick.
  if (!nested) DrawFitness();
}

// ---------------------------------------------------------------------------
// The whole table

void SkatOwnCardView::Draw(const tagRECT& r) {
  // The reception and the end of the story have a picture of their own, so nothing of the table is
  // painted in these modes.
  if (modus == kModVorraum || modus == kModStoryEnd) {
    ViewHost().VorraumDraw();
    return;
  }
  DrawRoundTable(false);
  DrawFillFreeCardArea();
  TextFont(3);
  TextSize(10);
  OwnCardBasisView::Draw(r);
  DrawInfoZeile();
  if (skatModul) DrawExtAktTime(skatModul->playSeconds, clockRect);
  tagRECT info;
  DrawPersonInfo(info);
  SkatKarten hand[10] = {};
  // The array starts out as zeros, so without a module the hand is painted as ten empty places.
  if (skatModul) skatModul->GetPlayerCard(hand, 0);
  switch (modus) {
    case kModReizen:
      DrawReizStatus();
      DrawOwnCards(hand);
      break;
    case kModSkat:
      DrawSkatCards();
      DrawOwnCards(hand);
      break;
    case kModPlay:
      DrawSpielart(0, 0);
      // A paint can itself run the reveal with its pauses; false only means that the port set up
      // for the paint is kept.
      DrawPlayCards(false);
      DrawOwnCards(hand);
      break;
    case kModEnd:
    case kModWinner:
      DrawOneGameEnd();
      break;
    case kModDealing:
      // While cards are being dealt the paint ends here, without the buttons and the fitness bar
      // that follow for the other table modes.
      return;
    default:
      DrawOwnCards(hand);
      break;
  }
  DrawOwnButtons();
  DrawFitness();
}

void SkatOwnCardView::DrawInfoZeile() {
  OwnCardBasisView::DrawInfoZeile();
  DrawExtInfoByPlay();
}

// Completes the info line with the number of the current game, right-aligned, and during bidding
// and the skat mode with the dealer. The total is added when the series has a fixed number of
// games or a league is played; in a league the number comes from the server, not from the
// preferences.
void SkatOwnCardView::DrawExtInfoByPlay() {
  if (skatModul == nullptr || pref == nullptr) return;
  tagRECT info = GetInfoZeileRect();
  char text[300], part[256];
  GetIndString(part, 1600, 131);
  std::snprintf(text, sizeof text, "%d%s", skatModul->gameCounter, part);
  bool league = pref->playMode == kPlayModeLiga || pref->playMode == kPlayModePokal;
  if (pref->seriesEndRule == kSpielEndeSpiele || league) {
    GetIndString(part, 1600, 132);
    size_t n = std::strlen(text);
    int32_t games = league ? ViewHost().ServerGamesPerPaarung() : pref->seriesGames;
    std::snprintf(text + n, sizeof text - n, "%s%d", part, static_cast<int>(games));
  }
  SetInfoTextSize();
  int32_t w = StringWidth(text);
  DrawTextAt(text, info.right - GetRightInfoZeilAbstand() - w, info.bottom - GetTextOffsInfoZeile() - 4);
  if ((playRoom < 6 || playRoom > 8) && (modus == kModReizen || modus == kModSkat)) {
    int16_t d = Dealer();
    GetIndString(part, 1503, static_cast<int16_t>(d == 2 ? 74 : d == 1 ? 75 : 76));
    int32_t pw = StringWidth(part);
    // In a Bock game the dealer's text moves to one third of the line, because DrawReizStatus
    // writes its note further right.
    int32_t x = bockGame ? info.left + Width(info) / 3 : (info.left + info.right - pw) / 2;
    DrawTextAt(part, x, info.bottom - GetTextOffsInfoZeile() - 4);
  }
}

// Returns an index into gSpielartText: suits are 0 to 3, or 18 to 21 with the old-German cards,
// Grand is 4, the Null variants start at 5 and Ramsch is 16. Suit 2 thus gives 2 or 20. The masks
// keep the values within their group of four. DrawSpielart makes sure that m->work exists before
// it calls.
int16_t SkatOwnCardView::GetSpielartIndexForTxt(int16_t kind) {
  PlayModul* m = skatModul;
  switch (kind) {
    case kClassNull: return static_cast<int16_t>(5 + (m ? (m->work->espPlace.nullVariant & 3) : 0));
    case kClassGrand: return 4;
    case kClassSuit: {
      int16_t t = m ? (m->work->espPlace.trumpSuit & 3) : 0;
      return static_cast<int16_t>((gAltDeutschKarte ? 18 : 0) + t);
    }
    case kClassRamsch: return 16;
    default:
      SysBeep(1);
      return 0;
  }
}

// Builds one line from the game, the declarer, the announcements, Kontra or Re and a running
// claim. If x is 0 it goes to the left end of the info line and y is ignored.
void SkatOwnCardView::DrawSpielart(int16_t x, int16_t y) {
  PlayModul* m = skatModul;
  if (m == nullptr || m->work == nullptr || m->work->gameClass > 10) return;
  char text[1024], part[256];
  GetIndString(part, 1501, 34);
  std::snprintf(text, sizeof text, "%s: %s", part, gSpielartText[GetSpielartIndexForTxt(m->work->gameClass)]);
  // With a French card set the suit's picture follows the name of a suit game.
  PicHandle suitPict = nullptr;
  // seatPicts is indexed by the trump suit here, not by a seat.
  if (m->work->gameClass == kClassSuit && !gAltDeutschKarte) suitPict = seatPicts[m->work->espPlace.trumpSuit & 3];
  char head[1024];
  std::snprintf(head, sizeof head, "%s", text);
  // The name of the game is kept in head and text starts again empty, collecting what follows the
  // suit picture. Without a picture, text still holds the whole line.
  if (suitPict) text[0] = '\0';
  auto add = [&](const char* s) {
    size_t n = std::strlen(text);
    std::snprintf(text + n, sizeof text - n, ", %s", s);
  };
  int16_t d = m->GetWhoIsEsp();
  // Ramsch has no declarer, so no name is added.
  if (m->work->gameClass != kClassRamsch) {
    char name[256];
    m->GetPlayerName(name, d);
    size_t n = std::strlen(text);
    std::snprintf(text + n, sizeof text - n, " (%s)", name);
  }
  uint8_t g = m->work->espPlace.gameByte;
  if (m->IsHandSpiel()) add(gSpielartText[12]);
  if (g & kGbSchneider) add(gSpielartText[13]);
  if (g & kGbSchwarz) add(gSpielartText[14]);
  if (g & kGbOuvert) add(gSpielartText[15]);
  if (m->re) add(gSpielartText[11]);
  if (m->kontra) {
    add(gSpielartText[10]);
    // The name of the seat that said Kontra appears only until Re is given.
    if (m->kontraSeat >= 0 && !m->re) {
      char name[256];
      m->GetPlayerName(name, m->kontraSeat);
      size_t n = std::strlen(text);
      std::snprintf(text + n, sizeof text - n, " (%s)", name);
    }
  }
  if (bockGame) add(gSpielartText[22]);
  if (m->claimActive) add(m->claimSeat == 0 ? restTexts[0] : restTexts[1]);
  SetInfoTextSize();
  int32_t tx = x, ty = y;
  if (x == 0) {
    tagRECT info = GetInfoZeileRect();
    static const int16_t kUp[4] = {6, 4, 8, 8};
    int16_t cls = RoomSize();
    tx = info.left + 7;
    ty = info.bottom - kUp[cls >= 0 && cls <= 3 ? cls : 0];
  }
  if (suitPict) {
    DrawTextAt(head, tx, ty);
    tx += StringWidth(head) + 6;
    tagRECT f;
    GetPictFrame(suitPict, &f);
    // The picture reaches 2 pixels below the text's base line: at a height of 14 and a base line
    // of 600 it covers 588 to 602. The rest of the text continues to its right.
    tagRECT r = Offset(f, tx, ty + 2 - Height(f));
    DrawPicture(suitPict, &r);
    tx += Width(f);
  }
  DrawTextAt(text, tx, ty);
}

void SkatOwnCardView::CountTrumps(int16_t* played, int16_t* total) {
  *played = *total = 0;
  PlayModul* m = skatModul;
  if (m == nullptr || m->work == nullptr) return;
  uint8_t cls = m->work->gameClass;
  int trumpSuit = -1;
  // Only a suit game has a trump suit besides the jacks. Grand and Ramsch count the four jacks
  // alone, and Null leaves both results at 0.
  if (cls == kClassSuit) trumpSuit = m->work->espPlace.trumpSuit & 3;
  else if (cls != kClassGrand && cls != kClassRamsch) return;
  // Cards in deck order: suit = (card - 1) / 8, the Bube is the fifth rank.
  auto isTrump = [&](int card) { return ((card - 1) % 8) == 4 || (card - 1) / 8 == trumpSuit; };
  // A card counts as played when it is missing from the deck array or lies in the current trick.
  // All 32 entries are read, so a trump still in the two skat entries counts as outstanding.
  bool out[33] = {};
  for (int i = 0; i < 32; ++i)
    if (m->deck[i] >= 1 && m->deck[i] <= 32) out[m->deck[i]] = true;
  for (SkatKarten c : m->trick)
    if (c >= 1 && c <= 32) out[c] = false;
  // In a suit game the total is 11: the eight cards of the suit, jack included, and the three
  // other jacks. For suit 2 these are cards 17 to 24 plus 5, 13 and 29.
  for (int card = 1; card <= 32; ++card) {
    if (!isTrump(card)) continue;
    ++*total;
    if (!out[card]) ++*played;
  }
}

tagRECT SkatOwnCardView::DrawPersonInfo(tagRECT& r) {
  OwnCardBasisView::DrawPersonInfo(r);
  if (!infoWndShown || skatModul == nullptr || RectEmpty(r)) return r;
  PlayModul* m = skatModul;
  // Maps the corner of the info window to a seat. Corner 2 belongs to no seat, so no player
  // details are added there.
  int16_t seat = infoWndCorner == 0 ? 0 : infoWndCorner == 1 ? 1 : infoWndCorner == 3 ? 2 : -1;
  if (seat < 0) return r;
  TextFont(3);
  TextSize(10);
  const int32_t x = r.left + 14;
  int32_t y = r.top + 20;
  char line[600], label[256], value[300];
  const bool story = gPlayMitStory != 0;
  // In the story some rooms keep figures from the player: rooms 6 to 8 hide nearly all of them,
  // rooms 4 and 5 only the card points. The lines stay in place and show dashes.
  const bool hideAll = story && playRoom >= 6 && playRoom <= 8;
  const bool hidePoints = hideAll || (story && (playRoom == 4 || playRoom == 5));
  auto put = [&](const char* l, const char* v, bool hide) {
    std::snprintf(line, sizeof line, "%s%s", l, hide ? "---" : v);
    DrawTextAt(line, x, y);
    y += 15;
  };
  m->GetPlayerName(line, seat);
  DrawTextAt(line, x, y);
  y += 15;
  std::snprintf(value, sizeof value, "%d", m->maxBid[seat]);
  put(Rzw(4), value, hideAll);
  GetIndString(label, 1600, 185);
  std::snprintf(value, sizeof value, " %d", m->augenTaken[seat]);
  put(label, value, hidePoints);
  const int16_t d = m->GetWhoIsEsp();
  const bool declared = d >= 0 && d <= 2 && m->work && m->work->gameClass != kClassRamsch &&
                        (modus == kModPlay || modus == kModEnd || modus == kModWinner);
  if (declared && seat != d) {
    GetIndString(label, 1600, 188);
    // The two defenders count together, so the partner's points are shown too. The seat numbers
    // add up to 3, which gives the partner: seat 0 against declarer 2 leaves 3 - 0 - 2 = 1.
    std::snprintf(value, sizeof value, " %d", m->augenTaken[3 - seat - d]);
    put(label, value, hidePoints);
  }
  const SpielerResult* sh = m->Sheet();
  GetIndString(label, 1600, 186);
  std::snprintf(value, sizeof value, " %d",
                sh ? static_cast<int>((pref && pref->withLeistung) ? sh->leistung[seat] : sh->points[seat]) : 0);
  put(label, value, hideAll);
  GetIndString(label, 1600, 187);
  char style[256];
  GetSpielweiseText(style, m->seatStyle[seat]);
  std::snprintf(value, sizeof value, " %s", style);
  put(label, value, hideAll);
  if (modus == kModPlay) {
    if (declared && seat == d) {
      LoadProgramString(kTextEsp, label, sizeof label);
      put(label, "", false);
    }
    int16_t played = 0, total = 0;
    CountTrumps(&played, &total);
    // A total of 0 means a game without trumps, for which the line is left out.
    if (total > 0) {
      GetIndString(label, 1600, 189);
      std::snprintf(value, sizeof value, "  %hd/%hd", played, total);
      put(label, value, hideAll);
    }
  }
  if (story && seat == 0 && pref) {
    y += 20 - 15;
    const char* currency = (gSchPrefHan != nullptr) ? SchPref()->schCurrency : "";
    char cur[64];
    // The currency text is cut to 60 characters so that it fits the buffer whatever its length.
    std::snprintf(cur, sizeof cur, "%.*s", 60, currency);
    GetIndString(label, 1400, 158);
    std::snprintf(value, sizeof value, "%8.2f %s", pref->GetMoney(), cur);
    put(label, value, false);
    GetIndString(label, 1400, 38);
    // The stake is stored in hundredths: 50 is shown as 0.50.
    std::snprintf(value, sizeof value, "%8.2f", pref->stakePerPoint / 100.0);
    put(label, value, false);
  }
  int16_t dealer = Dealer();
  // The dealer and the seat after the dealer each get a mark in the lower right corner; the third
  // seat gets none.
  PicHandle mark = seat == dealer ? geberPict : seat == GetSuccPlayer(dealer) ? vorhandPict : nullptr;
  if (mark) {
    tagRECT f;
    GetPictFrame(mark, &f);
    tagRECT p = MakeRect(r.right - 7 - Width(f), r.bottom - 7 - Height(f), r.right - 7, r.bottom - 7);
    DrawPicture(mark, &p);
  }
  return r;
}

// The list has to name every dialog item of the table, since one left out would stay visible
// through a change of mode. The selection is cleared as well, and the argument has no effect.
void SkatOwnCardView::HideAllItems(bool) {
  static const int16_t kItems[] = {kItemRzwList, kItemSpielList, kItemPasse, kItemHoeher, kItemNeuausteilen,
                                   kItemWeiter,  kItemDruecken,  kItemHand,  kItemOffen,  kItemSchneider,
                                   kItemSchwarz, kItemAufnehmen, kItemLiegen, kItemHabeIch, kItemBeginn};
  for (int16_t id : kItems) HideX3DItem(wnd, id);
  ClearSelection();
}

void SkatOwnCardView::DrawFitness() {
  if (fitness == nullptr) return;
  // The bar is left out in the modes not named here, and at the end of a game in the small size.
  if (modus == kModWait || modus == kModReizen || modus == kModSkat || modus == kModPlay ||
      (modus == kModEnd && RoomSize() != 1))
    ViewHost().FitnessDraw(wnd);
}
