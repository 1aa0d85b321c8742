// The Doppelkopf table: the reservation and solo questions, the walks of
// the seats' answers, the game choice, the modes and the poverty exchange.
#include "views/DoppelOwnCardViewParts.h"

using namespace doppel_view;

// ---------------------------------------------------------------------------
// Question panels


void DoppelOwnCardView::ShowVorbehaltQuestion(bool show) {
  // The three buttons stand in one row, 9 pixels from the panel's left and bottom edge, with the
  // height of Gesund as the measure. Both answers start enabled and Weiter disabled;
  // EndAniVorbehalt turns this round once the human has answered. With show false the items are
  // placed and set but not shown.
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  PlacePanelBox(kItem4VorbehaltBox, panel);
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kItem4Gesund, &b);
  static const int16_t kRow[3] = {kItem4Vorbehalt, kItem4Gesund, kItem4Weiter};
  PlaceItemRow(wnd, kRow, 3, panel.left + 9, panel.bottom - 9 - Height(b));
  EnableControlMac(wnd, kItem4Vorbehalt);
  EnableControlMac(wnd, kItem4Gesund);
  DisableControlMac(wnd, kItem4Weiter);
  if (show)
    for (int16_t id : kRow) ShowX3DItem(wnd, id);
}

void DoppelOwnCardView::ShowPflichtsoloChoose() {
  // The Ja/Nein panel serves three questions: the obligatory solo, the voluntary solo and the
  // poverty exchange. The other two call this method and then correct the Ja button.
  HideAllItems(false);
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  PlacePanelBox(kItem4JaNeinBox, panel);
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kItem4Ja, &b);
  static const int16_t kRow[3] = {kItem4Ja, kItem4Nein, kItem4JaNeinWeiter};
  PlaceItemRow(wnd, kRow, 3, panel.left + 9, panel.bottom - 9 - Height(b));
  // Ja is offered only while the human still has an obligatory solo left to play.
  if (doko && !doko->HaveHePlayAllPflicht(0)) EnableControlMac(wnd, kItem4Ja);
  else DisableControlMac(wnd, kItem4Ja);
  EnableControlMac(wnd, kItem4Nein);
  DisableControlMac(wnd, kItem4JaNeinWeiter);
  for (int16_t id : {kItem4Ja, kItem4Nein, kItem4JaNeinWeiter}) ShowX3DItem(wnd, id);
  ForceRedraw();
}

void DoppelOwnCardView::ShowLustsoloChoose() {
  ShowPflichtsoloChoose();
  // A voluntary solo does not depend on open obligatory solos, so Ja is enabled whatever the
  // shared method decided.
  EnableControlMac(wnd, kItem4Ja);
}

void DoppelOwnCardView::SetupSoloPopup(bool allowHochzeit) {
  // popupCodes keeps the choice code of each popup line, because the lines depend on the rules and
  // the hand. SelectMenuSpielart and GetSpielartFromDlog translate a line back through it.
  popupCount = 0;
  for (int16_t& c : popupCodes) c = -1;
  auto add = [&](int16_t code) {
    // The limit of 19 matches the texts array below, which holds one slot for each line.
    if (popupCount < 19) popupCodes[popupCount++] = code;
  };
  // The first line stands for no choice yet; code -1 keeps it from being played.
  add(-1);
  // Without a rule block bits 1 to 12 are set, which allows every solo listed here.
  const int32_t mask = doko && doko->Block() ? doko->Block()->reroSoloLimit : 0x1FFE;
  const bool forced = doko && doko->forcedSolo != 0;
  if (allowHochzeit && doko && doko->HaveHeHochzeit(0)) add(2);
  // The bits of codes 3 and 4 are crossed: bit 4 belongs to code 3 and bit 2 to code 4. From code
  // 5 on, code and bit rise together.
  if (mask & 4) add(3);
  if (mask & 2) add(4);
  // The bit doubles with each code: code 5 tests 8, code 6 tests 16, and code 14 ends at 4096.
  for (int16_t code = 5, bit = 8; code <= 14; ++code, bit = static_cast<int16_t>(bit << 1))
    if (mask & bit) add(code);
  // A seat that must play its solo can neither throw the cards nor declare poverty, so both lines
  // are left out then.
  if (!forced && doko && doko->Ai() && doko->Ai()->DidICanSchmeissen(0)) add(15);
  if (!forced && doko && doko->CanIKartentausch(0)) add(16);
  char texts[19][33] = {};
  for (int i = 0; i < popupCount; ++i) {
    // The code is also the index in the popup's string list; the line without a choice uses entry
    // 1.
    const int16_t entry = popupCodes[i] < 0 ? 1 : popupCodes[i];
    char buffer[kIndStringSize + 2] = "";
    GetIndString(buffer, kText4Popup, entry);
    // At most 32 characters are kept, so that the ending zero still fits the 33 bytes of a slot.
    std::snprintf(texts[i], sizeof texts[i], "%.32s", buffer);
  }
  ViewHost().SetComboEntries(wnd, kItem4SoloPopup, texts, popupCount);
  popupSelection = 0;
}

void DoppelOwnCardView::ShowSoloChoose(bool allowHochzeit) {
  SetupSoloPopup(allowHochzeit);
  HideAllItems(false);
  tagRECT panel;
  GetSoloChooseWndRect(panel);
  PlacePanelBox(kItem4SoloBox, panel);
  tagRECT combo = MakeRect(0, 0, 0, 0), suit = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kItem4SoloPopup, &combo);
  GetCtlItemRect(wnd, kItem4Karo, &suit);
  const int32_t y = panel.bottom - 9 - Height(combo);
  static const int16_t kRow[2] = {kItem4SoloPopup, kItem4Spielen};
  PlaceItemRow(wnd, kRow, 2, panel.left + 10, y);
  static const int16_t kSuits[4] = {105, 106, 107, 108};
  // The suit buttons form their own row, 6 pixels above the row with the popup and Spielen.
  PlaceItemRow(wnd, kSuits, 4, panel.left + 10, y - 6 - Height(suit));
  for (int16_t id : {117, 109, 105, 106, 107, 108}) ShowX3DItem(wnd, id);
  for (int16_t id : kSuits) SetX3DSchalter(wnd, static_cast<uint32_t>(id), 0);
  EnableControlMac(wnd, kItem4Spielen);
  SetControlValue(kItem4SoloPopup, 1);
  // Sets the selection to the first line and resets the suit buttons to match. Spielen is enabled
  // already, but GetSpielartFromDlog rejects this line.
  SelectMenuSpielart(1);
  ForceRedraw();
}

void DoppelOwnCardView::SelectMenuSpielart(int16_t index) {
  // The control counts its lines from 1 and popupCodes from 0. If the codes are -1, 2, 3, then
  // index 3 gives selection 2 and code 3, which needs a suit.
  popupSelection = static_cast<int16_t>(index - 1);
  const int16_t code = popupSelection >= 0 && popupSelection < popupCount ? popupCodes[popupSelection] : -1;
  ResetSuitButtons(kItem4Karo, CodeNeedsSuit(code));
}

bool DoppelOwnCardView::GetSpielartFromDlog(DopTrumpfInfo* info) {
  const int16_t code = popupSelection >= 0 && popupSelection < popupCount ? popupCodes[popupSelection] : -1;
  // Refusals return before info is written, so the caller's game stays unchanged.
  if (code < 2) return false;
  const int16_t suit = CheckedSuitButton(kItem4Karo);
  if (CodeNeedsSuit(code) && suit < 0) return false;
  // A game without a suit gets suit 0.
  info->trumpfFarbe = suit < 0 ? 0 : suit;
  info->spielart = WordOfCode(code);
  return true;
}

// ---------------------------------------------------------------------------
// The questions

void DoppelOwnCardView::DrawIteSpielart(int16_t seat) {
  if (doko == nullptr || doko->Ai() == nullptr || seat < 0 || seat > 3) return;
  // The game word the seat has chosen. In the two solo questions a word of 0 or 1 means no
  // reservation, so nothing is drawn for the seat.
  const uint32_t w = doko->Ai()->place[seat].spielwahl.spielart;
  int16_t t = -1;
  switch (doko->phase) {
    case kPhaseVorbehalt:
    case 0: t = doko->answers[seat] == 0 ? kTGesund : kTVorbehalt; break;
    case kPhasePflichtsolo: if (w > 1) t = (w & 0x4000) ? kTJa : kTNein; break;
    case kPhaseLustsolo: if (w > 1) t = (w & kDopSpielartMask) <= 0x1FFE ? kTJa : kTNein; break;
    case kPhaseArmut: {
      // The poverty seat shows its poverty and not an answer. A seat that has neither agreed nor
      // refused keeps t at -1 and shows nothing.
      const int16_t a = doko->ShouldISayCardsFromChanging(seat);
      if (seat == doko->povertySeat) t = kTArmut;
      else if (a == dopJa) t = kTJa;
      else if (a == dopNein) t = kTNein;
      break;
    }
    default: break;
  }
  // The human's own answer is never drawn, so the calls with seat 0 end here.
  if (t < 0 || seat == 0) return;
  const std::string s = Text(t);
  // The answer in the seat's speech bubble of the room.
  const int16_t part = static_cast<int16_t>(seat + 32);
  tagRECT bubble = MakeRect(0, 0, 0, 0);
  // The larger room has its bubbles 4 part numbers higher: seat 2 is part 34, or 38 from room size
  // 2 on. The shift is needed for this lookup only; the drawing call gets the plain number.
  GetAreaFromRoomPart(static_cast<int16_t>(RoomSize() >= 2 ? part + 4 : part), bubble);
  if (tablePict != nullptr && bubble.bottom > 0) {
    DrawRoomPartWithStr(part, s.c_str(), false);
    TextFont(0);
    TextSize(12);
    return;
  }
  // Without a room: on a plate above the seat's trick place.
  TextFont(3);
  TextSize(10);
  DrawPlateAboveTrick(seat, s);
  TextFont(0);
  TextSize(12);
}

// The question pause of the preferences, in ticks.
uint32_t DoppelOwnCardView::QuestionPause() const {
  // The preference value is multiplied by 6, so a value of 5 waits 30 ticks. Without preferences
  // there is no pause.
  return pref ? static_cast<uint32_t>(pref->GetWaitForTime(0)) * 6u : 0u;
}

void DoppelOwnCardView::SayAnswerOfVorbehalt(int16_t seat) {
  if (doko == nullptr || seat < 1 || seat > 3) return;
  ResetWakeUpTime();
  ViewHost().PlaySkatSound(doko->answers[seat] == 0 ? 1603 : 1604, seat, 0);
  ResetWakeUpTime();
}

void DoppelOwnCardView::SayAnswerOfPflicht(int16_t seat) {
  // The word falls back to 0 for the human's seat or missing game data, and the next test then
  // ends the method without a sound.
  const uint32_t w = doko && doko->Ai() && seat >= 1 && seat <= 3 ? doko->Ai()->place[seat].spielwahl.spielart : 0;
  if (w <= 1) return;
  ResetWakeUpTime();
  ViewHost().PlaySkatSound((w & 0x4000) ? 1640 : 1641, seat, 0);
  ResetWakeUpTime();
}

void DoppelOwnCardView::SayAnswerOfSolo(int16_t seat) {
  const uint32_t w = doko && doko->Ai() && seat >= 1 && seat <= 3 ? doko->Ai()->place[seat].spielwahl.spielart : 0;
  if (w <= 1) return;
  ResetWakeUpTime();
  // Wedding, poverty and throwing are reservations but no solo, so a seat holding one of them
  // answers this question with the sound for no.
  ViewHost().PlaySkatSound((w & (dopHochzeit | dopArmutBit | dopSchmeissenBit)) ? 1641 : 1640, seat, 0);
  ResetWakeUpTime();
}

bool DoppelOwnCardView::WalkAnswers(bool beforeHuman, bool sayIt) {
  // With client persons at the table no answers are walked through here.
  if (doko == nullptr || doko->Ai() == nullptr || doko->IsClientPerson(-1)) return false;
  const int16_t phase = doko->phase;
  // The seat after the dealer speaks first, and the mask wraps round: dealer 3 gives seat 0.
  const int16_t first = static_cast<int16_t>((doko->dealer + 1) & 3);
  int16_t seats[4], n = 0;
  if (beforeHuman) {
    // Runs from the first speaker up to the first seat that is not played by the computer. With
    // dealer 1 and the human at seat 0 these are seats 2 and 3.
    for (int16_t k = 0, s = first; k < 4 && doko->computerSeat[s]; ++k, s = static_cast<int16_t>((s + 1) & 3))
      seats[n++] = s;
  } else {
    // The seats left over after the human: with dealer 1 the first speaker is 2, so just seat 1
    // follows. If the human speaks first, seats 1 to 3 all follow; with first = 1 none does.
    for (int16_t s = 1; s <= 3 && (first == 0 || s < first); ++s) seats[n++] = s;
  }
  // Leaves before the pause, so an empty walk costs no time.
  if (n == 0) return false;
  Wait(QuestionPause());
  bool shown = false;
  for (int16_t i = 0; i < n; ++i) {
    const int16_t s = seats[i];
    if (phase == kPhaseVorbehalt) {
      // From the second answer on, the walk waits so that the previous voice can be heard out.
      if (shown && pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(1604)) * 6u);
      // Must come before the drawing and the voice, which both read the seat's entry in answers.
      doko->WhichSpielart(s);
      answerShown[s] = 1;
      DrawIteSpielart(s);
      if (sayIt) SayAnswerOfVorbehalt(s);
      shown = true;
      continue;
    }
    // The solo questions: only a seat with a reservation answers.
    const uint32_t w = doko->Ai()->place[s].spielwahl.spielart;
    if (w <= 1) continue;
    if (shown && pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(1640)) * 6u);
    answerShown[s] = 1;
    DrawIteSpielart(s);
    if (sayIt) phase == kPhasePflichtsolo ? SayAnswerOfPflicht(s) : SayAnswerOfSolo(s);
    shown = true;
    const uint32_t m = w & kDopSpielartMask;
    // In the obligatory round one bit of the word decides. In the voluntary round the masked word
    // must lie between 2 and 0x1FFF, the range of the solos.
    const bool takes = phase == kPhasePflichtsolo ? (w & 0x4000) != 0 : (m >= 2 && m <= 0x1FFF);
    if (takes) {
      // The seat plays its solo: the question ends at once (the panel's
      // continue button stands for item 100 here).
      DisableControlMac(wnd, kItem4Ja);
      DisableControlMac(wnd, kItem4Nein);
      // Weiter has to be enabled before it is pressed, because DoGameItemClick ignores a disabled
      // item.
      EnableControlMac(wnd, kItem4JaNeinWeiter);
      PressItem(kItem4JaNeinWeiter);
      // The press may already have opened the next panel. The true tells EndAniPflichtsoloChoose
      // to leave the buttons alone.
      return true;
    }
  }
  return false;
}

void DoppelOwnCardView::BeginAniVorbehalt(bool sayIt) { WalkAnswers(true, sayIt); }

void DoppelOwnCardView::EndAniVorbehalt() {
  // The seats after the human answer now. The result is not needed, since a reservation never ends
  // this round early.
  WalkAnswers(false, true);
  DisableControlMac(wnd, kItem4Vorbehalt);
  DisableControlMac(wnd, kItem4Gesund);
  EnableControlMac(wnd, kItem4Weiter);
  // If the human is the dealer, nobody speaks after him and there is no new answer to read, so the
  // game goes on at once. Otherwise the panel waits for a click on Weiter.
  if (doko != nullptr && doko->dealer == 0) PressItem(kItem4Weiter);
  else ForceRedraw();
}

void DoppelOwnCardView::BeginAniPflichtsoloChoose(bool sayIt) { WalkAnswers(true, sayIt); }
void DoppelOwnCardView::BeginAniLustsoloChoose(bool sayIt) { WalkAnswers(true, sayIt); }

void DoppelOwnCardView::EndAniPflichtsoloChoose() {
  // A seat that takes the game has already pressed Weiter, and the panel must not be touched
  // again.
  if (WalkAnswers(false, true)) return;
  DisableControlMac(wnd, kItem4Ja);
  DisableControlMac(wnd, kItem4Nein);
  EnableControlMac(wnd, kItem4JaNeinWeiter);
  ForceRedraw();
}

// Both solo questions use the same panel and the same walk, which tells them apart by the phase.
void DoppelOwnCardView::EndAniLustsoloChoose() { EndAniPflichtsoloChoose(); }

void DoppelOwnCardView::SetViewModus(ViewModus mode, bool keepState) {
  switch (mode) {
    case kModReizen: {
      ResetForDeal(keepState);
      if (doko) doko->NewSpiel(keepState);
      int16_t forced = -1;
      // A forced solo replaces the reservation question: all four answers are filled in below
      // without asking anyone.
      if (doko && doko->ShouldPlayPersZwangsSolo(forced) && forced >= 0) {
        doko->BeginForcedSolo(forced);
        Own4PlayerCardView::SetViewModus(kModReizen, keepState);
        char name[256] = "";
        doko->GetPlayerName(name, forced);
        Mac_Note(kText4List, kTZwangsSolo, name);
        const int16_t first = static_cast<int16_t>((doko->dealer + 1) & 3);
        for (int k = 0; k < 4; ++k) {
          const int16_t s = static_cast<int16_t>((first + k) & 3);
          doko->WhichSpielart(s);
          // The seats not played by the computer get their answer here: Vorbehalt for the forced
          // seat, Gesund for the others.
          if (!doko->computerSeat[s]) doko->PersonSay(s, s == forced ? dopVorbehalt : dopGesund);
        }
        if (forced == 0) {
          // The human who must play goes straight to the game choice, without the wedding in the
          // list. For another seat the press on Weiter leads on.
          viewMode = kModSkat;
          ShowSoloChoose(false);
        } else {
          PressItem(kItem4Weiter);
        }
        return;
      }
      popupSelection = 0;
      for (unsigned char& a : answerShown) a = 0;
      ShowVorbehaltQuestion(true);
      Own4PlayerCardView::SetViewModus(kModReizen, keepState);
      // A restored game is shown without the voices; a league's deal is new.
      BeginAniVorbehalt(!keepState || ViewHost().Table4ServerPlay());
      return;
    }
    case kModSkat: {
      if (doko == nullptr) {
        Own4PlayerCardView::SetViewModus(mode, keepState);
        return;
      }
      // A new question starts, so the answers of the last one must no longer be redrawn by
      // DrawSpielAnsagen.
      for (unsigned char& a : answerShown) a = 0;
      const int16_t phase = doko->phase;
      if (phase == kPhasePflichtsolo) ShowPflichtsoloChoose();
      else if (phase == kPhaseLustsolo) ShowLustsoloChoose();
      else if (phase == kPhaseArmut) ShowKartenTauschQuestion();
      else if (phase != 8) ShowSoloChoose(doko->answers[0] != 0 && doko->HaveHeHochzeit(0));
      Own4PlayerCardView::SetViewModus(mode, keepState);
      const bool sayIt = !keepState || ViewHost().Table4ServerPlay();
      // The walk comes last, after the panel and the base class are set up, because it may press
      // Weiter and change the mode from inside this call.
      if (phase == kPhasePflichtsolo) BeginAniPflichtsoloChoose(sayIt);
      else if (phase == kPhaseLustsolo) BeginAniLustsoloChoose(sayIt);
      else if (phase == kPhaseArmut) WalkExchangeAnswers(true);
      return;
    }
    case kModExchange: {
      for (int16_t& m : exchangeMarks) m = -1;
      receivedCount = 0;
      if (doko != nullptr) {
        // The count is limited to 0 to 4, the number of cards the exchange arrays are used for;
        // unused places get card 0.
        receivedCount = doko->exchangeCount < 0 ? 0 : doko->exchangeCount > 4 ? 4 : doko->exchangeCount;
        for (int i = 0; i < 4; ++i) receivedCards[i] = i < receivedCount ? doko->exchangeCards[i] : 0;
      }
      HideAllItems(false);
      // With no cards received there is nothing to give back, and no marking would ever bring the
      // counts level in DoDoubleClick, so this case is passed on right here.
      ShowPanelWithButton(kItem4JaNeinBox, kItem4JaNeinWeiter, receivedCount == 0);
      Own4PlayerCardView::SetViewModus(mode, keepState);
      ForceRedraw();
      return;
    }
    case kModPlay:
      // The announcement belongs to a newly started game. With keepState it is not spoken again
      // and the seats that said Sau or Supersau are kept.
      if (!keepState) {
        saidSauSeat = saidSuperSauSeat = -1;
        SaySpielansage();
      }
      Own4PlayerCardView::SetViewModus(mode, keepState);
      return;
    case kModEnd:
    case kModWinner:
      ShowGameEnd(mode, keepState, true);
      return;
    default:
      Own4PlayerCardView::SetViewModus(mode, keepState);
      return;
  }
}

void DoppelOwnCardView::StartPlay() {
  if (doko == nullptr) return;
  doko->InitPlayCards();
  // Thrown cards skip the tricks and go directly to the game end.
  if ((doko->Ai() && (doko->Ai()->trumpfInfo.spielart & dopSchmeissenBit)) || doko->phase == kPhaseSchmeissen) {
    SetViewModus(kModEnd, false);
    return;
  }
  SetViewModus(kModPlay, false);
}

// True means that the code belongs to this table, even if the click was refused; false leaves it
// to the caller.
bool DoppelOwnCardView::DoGameItemClick(int16_t code) {
  switch (code) {
    case kItem4Gesund:
    case kItem4Vorbehalt: {
      // While a delay runs the computer seats are still answering, and the click gets a note
      // instead of an effect.
      if (gDelayDepth > 0) {
        Mac_Note(kText4List, kTNotYourTurn, "");
        return true;
      }
      if (!ItemEnabled(code) || doko == nullptr) return true;
      // Both answers are disabled before the walk starts, so a second click during its pauses is
      // ignored by the ItemEnabled test.
      DisableControlMac(wnd, kItem4Vorbehalt);
      DisableControlMac(wnd, kItem4Gesund);
      doko->WhichSpielart(0);
      // The human's own answer is entered after WhichSpielart and before the walk of the later
      // seats.
      doko->PersonSay(0, code == kItem4Vorbehalt ? dopVorbehalt : dopGesund);
      answerShown[0] = 1;
      DrawIteSpielart(0);
      BeginIdle();
      EndAniVorbehalt();
      return true;
    }
    case kItem4Ja:
    case kItem4Nein: {
      if (gDelayDepth > 0) {
        Mac_Note(kText4List, kTNotYourTurn, "");
        return true;
      }
      if (!ItemEnabled(code) || doko == nullptr) return true;
      DisableControlMac(wnd, kItem4Ja);
      DisableControlMac(wnd, kItem4Nein);
      doko->PersonSay(0, code == kItem4Ja ? dopJa : dopNein);
      // Ja settles the question at once, so the seats after the human are not asked and Weiter is
      // pressed for him.
      if (code == kItem4Ja) {
        EnableControlMac(wnd, kItem4JaNeinWeiter);
        PressItem(kItem4JaNeinWeiter);
        return true;
      }
      // "Nein": the seats after the human answer the same question; a seat
      // that takes the game (or the poverty cards) ends it.
      answerShown[0] = 1;
      DrawIteSpielart(0);
      BeginIdle();
      if (doko->phase == kPhaseArmut) WalkExchangeAnswers(false);
      else if (doko->phase == kPhasePflichtsolo) EndAniPflichtsoloChoose();
      else EndAniLustsoloChoose();
      return true;
    }
    case kItem4Karo: case kItem4Karo + 1: case kItem4Karo + 2: case kItem4Karo + 3:
      CheckSuitButton(kItem4Karo, code);
      return true;
    case kItem4SoloPopup:
      SelectMenuSpielart(static_cast<int16_t>(GetControlValue(kItem4SoloPopup)));
      return true;
    case kItem4Spielen: {
      DopTrumpfInfo info = {};
      // The first popup line or a missing suit gives a beep, and the panel stays open for another
      // try.
      if (doko == nullptr || !GetSpielartFromDlog(&info)) {
        SysBeep(2);
        return true;
      }
      doko->HumanSaySoloart(info);
      int16_t taker = -1, back = 0;
      // The outcome of a declared poverty is known at this point. A taker is named and play
      // begins; without one the game is either played all the same or ended. A thrown hand goes to
      // the game end, and a plain game leaves the switch for StartPlay.
      switch (doko->HumanChoosesGame(info, &taker, &back)) {
        case PlayDoppelModul::kChoiceThrown:
          SetViewModus(kModEnd, false);
          return true;
        case PlayDoppelModul::kChoicePovertyTaken:
          TakerNote(taker, back);
          HideAllItems(false);
          StartPlay();
          return true;
        case PlayDoppelModul::kChoicePovertyUntaken:
          Mac_Note(kText4List, kTNoTaker, "");
          StartPlay();
          return true;
        case PlayDoppelModul::kChoicePovertyNoGame:
          Mac_Note(kText4List, kTNoTaker, "");
          HideAllItems(false);
          SetViewModus(kModEnd, false);
          return true;
        case PlayDoppelModul::kChoicePlay:
          break;
      }
      StartPlay();
      return true;
    }
    case kItem4Weiter:
    case kItem4JaNeinWeiter: {
      if (!ItemEnabled(code) || doko == nullptr) return true;
      // Waits for the idle time begun with the last answer, then disables the button so that one
      // click leads on just once.
      WaitIdle();
      DisableControlMac(wnd, code);
      if (viewMode == kModExchange) {
        // The marked cards go back to the poverty seat.
        DopKarten cards[4] = {};
        int16_t n = 0;
        for (int16_t m : exchangeMarks)
          if (m >= 0 && n < 4) cards[n++] = static_cast<DopKarten>(CardOfMark(m));
        doko->DoManKartenTausch(0, cards);
        HideAllItems(false);
        StartPlay();
        return true;
      }
      // Poverty has its own sequel with the card exchange and must not run through the solo steps
      // below.
      if (viewMode == kModSkat && doko->phase == kPhaseArmut) {
        ArmutStep();
        return true;
      }
      const int16_t first = static_cast<int16_t>((doko->dealer + 1) & 3);
      if (doko->answers[0] != 0 && !doko->computerSeat[0] && doko->phase != kPhaseArmut) {
        // The human's reservation (or its answer to a solo question) leads on.
        doko->EndAskBeforePlay(0);
      } else if (code == kItem4Weiter) {
        // The question is closed in the name of the first computer seat in speaking order. With
        // dealer 3 the order begins at the human's seat 0, so the asker is seat 1 if the computer
        // plays it.
        int16_t asker = first;
        for (int k = 0; k < 4; ++k)
          if (doko->computerSeat[(first + k) & 3]) {
            asker = static_cast<int16_t>((first + k) & 3);
            break;
          }
        doko->EndAskBeforePlay(asker);
      }
      // EndAskBeforePlay may have moved the phase on. Entering kModSkat again opens the panel that
      // fits the new phase, so one click leads from question to question.
      if (doko->phase >= kPhaseWahl || doko->phase == kPhasePflichtsolo || doko->phase == kPhaseLustsolo) {
        HideAllItems(false);
        SetViewModus(kModSkat, false);
        return true;
      }
      if (doko->phase == kPhaseSchmeissen) {
        // The note is shown if more than one seat had a reservation. StartPlay then sees this
        // phase and shows the game end.
        if (doko->HowManyPersonSayVorbehalt() > 1) Mac_Note(kText4List, kTNoSolo, "");
        StartPlay();
        return true;
      }
      if (doko->phase == kPhaseArmut) {
        // A computer seat's poverty: the question to the seats.
        HideAllItems(false);
        SetViewModus(kModSkat, false);
        return true;
      }
      HideAllItems(false);
      StartPlay();
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// The poverty exchange

void DoppelOwnCardView::ShowKartenTauschQuestion() {
  ShowPflichtsoloChoose();
  // The shared panel ties Ja to open obligatory solos, which play no part in taking cards, so it
  // is enabled here.
  EnableControlMac(wnd, kItem4Ja);
}

void DoppelOwnCardView::WalkExchangeAnswers(bool beforeHuman) {
  if (doko == nullptr) return;
  const int16_t first = static_cast<int16_t>((doko->dealer + 1) & 3);
  if (pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(1604)));
  // One computer seat's answer; true when it took the cards.
  auto answer = [&](int16_t s) {
    answerShown[s] = 1;
    // The seat with the poverty only shows and says it; it can never be its own taker.
    if (s == doko->povertySeat) {
      DrawIteSpielart(s);
      ViewHost().PlaySkatSound(1648, s, 0);
      return false;
    }
    if (!doko->computerSeat[s]) return false;
    const bool takes = doko->ShouldIGetCardsFromChanging(s, doko->exchangeCount);
    // Recorded before the drawing, because DrawIteSpielart asks the module for the seat's answer.
    if (takes) doko->SetPersonGetCards(s);
    DrawIteSpielart(s);
    ViewHost().PlaySkatSound(takes ? 1640 : 1641, s, 0);
    return takes;
  };
  bool taken = false;
  if (beforeHuman) {
    // Stops at the human or at the first taker. With dealer 2 only seat 3 is asked here, and seats
    // 1 and 2 follow after the human's Nein.
    for (int16_t k = 0, s = first; k < 4 && s != 0 && !taken; ++k, s = static_cast<int16_t>((s + 1) & 3))
      taken = answer(s);
  } else {
    for (int16_t s = 1; s <= 3 && (first == 0 || s < first) && !taken; ++s) taken = answer(s);
  }
  // The human has no say if a seat before him took the cards, if the poverty is his own or if he
  // has already answered.
  if (taken || !beforeHuman || doko->povertySeat == 0) {
    // The human is not asked (or has answered): go on with Weiter.
    DisableControlMac(wnd, kItem4Ja);
    DisableControlMac(wnd, kItem4Nein);
    EnableControlMac(wnd, kItem4JaNeinWeiter);
    // A taker after the human's Nein leads on at once. In the other cases the panel waits for a
    // click, so that the answers can be read.
    if (taken && !beforeHuman) PressItem(kItem4JaNeinWeiter);
  }
}

void DoppelOwnCardView::TakerNote(int16_t taker, int16_t trumpsBack) {
  // A taker of -1 means nobody took the cards, and no note appears.
  if (doko == nullptr || taker < 0 || taker > 3) return;
  char name[256] = "", count[16];
  doko->GetPlayerName(name, taker);
  std::snprintf(count, sizeof count, "%d", static_cast<int>(trumpsBack));
  // The voice number chooses the wording: values below 4 take the female form.
  const bool frau = pref != nullptr && pref->nameVoice[taker] < 4;
  if (trumpsBack > 0)
    Mac_Note2(kText4List, frau ? kTTakerFrauBack : kTTakerHerrBack, name, count);
  else
    Mac_Note(kText4List, frau ? kTTakerFrau : kTTakerHerr, name);
}

void DoppelOwnCardView::ArmutStep() {
  if (doko == nullptr) return;
  // The question is closed for the poverty seat if the computer plays it, otherwise for the human.
  const int16_t asker = doko->povertySeat >= 0 && doko->povertySeat < 4 && doko->computerSeat[doko->povertySeat]
                            ? doko->povertySeat
                            : 0;
  const int16_t r = doko->EndAskBeforePlay(asker);
  HideAllItems(false);
  // Result 1 means that the human exchanges by hand, so the marking mode opens. Play starts later,
  // when Weiter is clicked there.
  if (r == 1) {
    SetViewModus(kModExchange, false);
    return;
  }
  if (r == 2) {
    int16_t back = 0, taker = -1;
    // Here a computer seat is the taker: the exchange runs by itself and returns the taker and the
    // number of trumps given back for the note.
    doko->DoAutoKartenTausch(&back, &taker);
    TakerNote(taker, back);
    StartPlay();
    return;
  }
  // Nobody took the cards.
  Mac_Note(kText4List, kTNoTaker, "");
  // The rule block decides whether a poverty nobody wants is played anyway or ends the game.
  if (doko->BlockWord410() == 1) StartPlay();
  else SetViewModus(kModEnd, false);
}

int16_t DoppelOwnCardView::CardOfMark(int16_t mark) const {
  if (doko == nullptr || mark < 0) return 0;
  // Marks 0 to 11 are places of the hand, 12 to 15 the received cards. Mark 13 is
  // receivedCards[1], but only if at least two cards were received; otherwise the result is 0.
  if (mark < 12) return doko->hands[mark];
  return mark - 12 < receivedCount ? receivedCards[mark - 12] : 0;
}

int16_t DoppelOwnCardView::ExchangeMarkCount() const {
  int16_t n = 0;
  for (int16_t m : exchangeMarks)
    if (m >= 0) ++n;
  return n;
}

bool DoppelOwnCardView::MayMarkForExchange(int16_t mark) const {
  const int16_t card = CardOfMark(mark);
  // Card 0 is an empty place and cannot be marked.
  if (doko == nullptr || card == 0) return false;
  // The module judges the card together with the marks already set; the third argument tells it
  // whether the card is one of the received ones.
  return doko->MayGiveBack(0, static_cast<DopKarten>(card), mark >= 12, ExchangeMarkCount(), receivedCount);
}

int16_t DoppelOwnCardView::FindHitPart(Point p) {
  // The base class is asked first, and its hits have priority over the received cards.
  const int16_t part = Own4PlayerCardView::FindHitPart(p);
  if (part != 0 || viewMode != kModExchange) return part;
  // The received cards follow the twelve hand places as parts 13 to 16, so that part minus 1 is
  // the mark used by CardOfMark.
  for (int16_t i = 0; i < receivedCount; ++i)
    if (PTInRect(p, &exchangePlaces[i])) return static_cast<int16_t>(13 + i);
  return 0;
}

void DoppelOwnCardView::DoDoubleClick(Point p, int16_t place, bool play) {
  if (viewMode != kModExchange) {
    Own4PlayerCardView::DoDoubleClick(p, place, play);
    return;
  }
  if (place < 1 || place > 16 || gDelayDepth > 0) return;
  const int16_t mark = static_cast<int16_t>(place - 1);
  // A second double click on a marked card takes the mark back. Weiter is disabled with it, since
  // the number of cards no longer matches.
  for (int16_t& m : exchangeMarks)
    if (m == mark) {
      m = -1;
      DisableControlMac(wnd, kItem4JaNeinWeiter);
      ForceRedraw();
      return;
    }
  if (!MayMarkForExchange(mark)) {
    SysBeep(2);
    return;
  }
  // The mark goes into the first free slot, so a gap left by a removed mark is filled again.
  for (int16_t& m : exchangeMarks)
    if (m < 0) {
      m = mark;
      break;
    }
  // Exactly as many cards must go back as were received; only then can the exchange be finished.
  if (ExchangeMarkCount() == receivedCount) EnableControlMac(wnd, kItem4JaNeinWeiter);
  ForceRedraw();
}

void DoppelOwnCardView::DrawSelCardForTausch() {
  tagRECT info = GetInfoZeileRect();
  const int16_t size = pref ? pref->cardSize : 0;
  // The text stands 4 to 8 pixels above the info line, depending on the card size.
  const int32_t y = info.top - (size == 0 ? 6 : size == 1 ? 4 : 8);
  TextFont(3);
  TextSize(11);
  const std::string text = Text(receivedCount == 0 ? kTNoTrumpToGive : kTChooseSame);
  // The plate is 2 pixels wider than the text on both sides and is erased first, so the text stays
  // readable over whatever lies there.
  tagRECT plate = MakeRect(8, y - 14, 12 + StringWidth(text.c_str()), y + 4);
  EraseRect(&plate);
  DrawTextAt(text.c_str(), 10, y);
  for (int16_t i = 0; i < receivedCount; ++i)
    if (receivedCards[i] != 0) DrawCard(receivedCards[i], exchangePlaces[i]);
  PenSize(2, 2);
  for (int16_t m : exchangeMarks) {
    if (m < 0) continue;
    // Same numbering as in CardOfMark: mark 12 is the first received card, exchangePlaces[0]. Two
    // diagonal lines cross the card out.
    const tagRECT r = m < 12 ? handPlaces[m] : exchangePlaces[m - 12];
    MoveTo(static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.top + 2));
    LineTo(static_cast<int16_t>(r.right - 4), static_cast<int16_t>(r.bottom - 4));
    MoveTo(static_cast<int16_t>(r.right - 4), static_cast<int16_t>(r.top + 2));
    LineTo(static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.bottom - 4));
  }
  // Pen, font and size go back to their usual values, so that later drawing does not inherit the
  // thick line.
  PenSize(1, 1);
  TextFont(0);
  TextSize(12);
}
