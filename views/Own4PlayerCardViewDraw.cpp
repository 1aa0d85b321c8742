// The four-player table base: drawing the table, the trick, the hand and
// the pieces of the games' question panels.
#include "views/Own4PlayerCardViewParts.h"

using namespace four_view;

// ---------------------------------------------------------------------------
// Drawing

void Own4PlayerCardView::Draw(const tagRECT& r) {
  if (viewMode == kModVorraum || viewMode == kModStoryEnd) {
    ViewHost().VorraumDraw();
    return;
  }
  // Painted from back to front: room and band, then the base view and info lines, then the hand or
  // panel of the mode. The buttons come last so that nothing drawn here covers them.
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
  // Zero cards make DrawOwnCards paint empty places while the hand is hidden, whereas a null hand
  // makes it paint nothing. handPlaceCount must not exceed 12 here, since that many entries are
  // read.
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
  // Seat 0 keeps state 4, as does every seat without a module. For the others 0, 1 and 2 cards
  // give their own state and more give 3, so 7 cards give 3.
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
    // A place at or below the room's lower edge belongs to the hand; an empty place higher up
    // still goes to the base drawing as card 0.
    if (r.top >= area.bottom) {
      EraseRectWithGrau(&r);
      return;
    }
  }
  // Only codes 1 to 32 are converted. The selection test below needs the unconverted card, because
  // selCard holds that code.
  const int16_t drawn = card > 0 && card <= 32 ? DopCodeToNull(card) : card;
  SkatView::DrawCard(drawn, r);
  // The same card can be in the hand twice, so its code alone would frame both copies; the
  // rectangle picks the selected one.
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
    // Later cards cover earlier ones, so with firstOnTop the loop runs backwards and place 0 ends
    // on top. FindHitPart searches in the opposite order and must change along with this.
    const int i = firstOnTop ? n - 1 - k : k;
    if (!large) {
      DrawCard(hand[i], handPlaces[i]);
      continue;
    }
    tagRECT vis = handPlaces[i];
    const int next = firstOnTop ? i - 1 : i + 1;
    if (next >= 0 && next < n && hand[next] != 0) {
      // Only a neighbour that holds a card hides part of this one. With a FullOffset of 20, a
      // place from 100 to 171 stays visible from 100 to 121, or from 150 to 171 with the first
      // card on top.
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
  // The size must be set before StringWidth measures the text, or the right alignment would be
  // off.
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
    // The part numbers run from 40 to 51 in groups of three seats per card count: seat 2 with one
    // card gives 39 + 2 + 3 = 44.
    DrawRoomPart(static_cast<int16_t>(39 + seat + 3 * c));
  }
  tagRECT r = MakeRect(0, 0, 0, 0);
  GetPlayerPlace(r, seat);
  const bool saved = smallPictsOnly;
  smallPictsOnly = 1;
  DrawCard(card, r);
  smallPictsOnly = saved;
  trickShown[seat] = 1;
  // The flag keeps redraws of the same card silent. While gDoNoCloseWnd holds the sound back the
  // flag stays clear, so a later draw can still play it.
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
    // The mask wraps the seats into playing order: leader 2 gives 2, 3, 0, 1.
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
  // The array size counts the terminator, so one is taken off to compare the seven letters and
  // blank. "reines Solo" becomes "reinen Solo"; shorter or other names come back unchanged.
  if (name.compare(0, sizeof kReines - 1, kReines) != 0) return name;
  return "reinen " + name.substr(sizeof kReines - 1);
}

tagRECT Own4PlayerCardView::DrawOneGameEnd() {
  return OneGameEnd::Draw(*this, gameEndPict, nullptr, [this](OneGameEnd& panel) { DrawGameEndContent(panel); });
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
  // The button sits 9 pixels inside the lower right corner: in a panel ending at 400, 300, a
  // button of 80 by 24 moves to 311, 267.
  MoveItem(wnd, button, panel.right - 9 - Width(b), panel.bottom - 9 - Height(b));
  if (enable) EnableControlMac(wnd, button);
  else DisableControlMac(wnd, button);
  ShowX3DItem(wnd, button);
}

tagRECT Own4PlayerCardView::DrawQuestionPanel(bool choice, const std::string& question) {
  tagRECT panel;
  // Picture and rectangle must be chosen by the same flag, or the question would land outside its
  // panel. Without a picture the text is still drawn.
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
  // The plate leaves 4 pixels on each side of the text and 2 above the card. For text 42 wide over
  // a place at 200, 150 it spans 200 to 250 and 133 to 148. The width depends on the font the
  // caller has set.
  tagRECT plate = MakeRect(r.left, r.top - h - 2, r.left + pw, r.top - 2);
  EraseRect(&plate);
  FrameRect(&plate);
  DrawTextAt(text.c_str(), plate.left + 4, plate.bottom - 4);
}

void Own4PlayerCardView::SetSuitButtonNames(int16_t firstItem) {
  if (wnd == nullptr) return;
  // The four buttons need consecutive item numbers in suit order. The names follow
  // gAltDeutschKarte, which PCSkatCardManager::IsAltDeutschCard sets, so they have to be set again
  // after that flag changes.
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
  // The result is the offset from firstItem, 0 to 3, or -1 with no button set. If several were
  // set, the last would win, which is why CheckSuitButton clears the others.
  for (int16_t id = firstItem; id < firstItem + 4; ++id)
    if (X3DSchalter(wnd, static_cast<uint32_t>(id))) suit = static_cast<int16_t>(id - firstItem);
  return suit;
}

bool Own4PlayerCardView::StepChoiceList(int16_t popup, int16_t count, bool next) {
  // Entries count from 1 and do not wrap: at entry 5 of 5 a step forward gives 6, is refused and
  // leaves the list as it was.
  const int16_t v = static_cast<int16_t>(GetControlValue(popup) + (next ? 1 : -1));
  if (v < 1 || v > count) return false;
  SetControlValue(popup, v);
  SelectMenuSpielart(v);
  return true;
}
