// The Doppelkopf table: the reservation and solo questions, the game choice,
// trick play with the computer seats, the announcements of the human, the
// game line, the seats' info boxes, the game-end panel and the menu.
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/DoppelOwnCardView.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

namespace {
int32_t Width(const tagRECT& r) { return r.right - r.left; }
tagRECT Offset(tagRECT r, int32_t dx, int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}
int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
void DrawTextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
std::string Text(int16_t index) {
  char buffer[kIndStringSize + 2] = "";
  GetIndString(buffer, kText4List, index);
  return buffer;
}
constexpr int16_t kKeyReturn = 13, kKeyEnter = 3;
// Text indexes of the list.
enum : int16_t {
  kTNotYourTurn = 2,
  kTVorbehaltQ = 6,
  kTPflichtQ = 7,
  kTLustQ = 8,
  kTGesund = 10,
  kTVorbehalt = 11,
  kTJa = 12,
  kTNein = 13,
  kTHochzeit = 14,
  kTArmut = 15,
  kTNoSolo = 16,
  kTNoTaker = 17,
  kTZwangsSolo = 18,
  kTCannotSay = 19,
  kTSauQ = 20,
  kTKeinSpiel = 22,
  kTSpielart = 23,
  kTKontra = 24,
  kTGewonnenHat = 30,
  kTVerlorenHat = 31,
  kTMitEinem = 32,
  kTMitEiner = 82,
  kTGewonnenHaben = 33,
  kTUnd = 34,
  kTAugenColon = 35,
  kTKeinePartei = 36,
  kTSoli = 37,
  kTBock = 38,
  kTSumme = 39,
  kTWerErhalten = 68,
  kTSonderFirst = 69,  // 69..74: the six special points
  kTWasSpielen = 40,
  kTNormal = 41,
  kTAufgabe = 51,
  kTReines = 52,
  kTSolo = 53,
  kTTauschQ = 9,
  kTClaim = 21,
  kTClaimQ = 54,
  kTNotSure = 55,
  kTNoTrumpToGive = 56,
  kTChooseSame = 57,
  kTTakerFrauBack = 58,
  kTTakerHerrBack = 59,
  kTTakerFrau = 60,
  kTTakerHerr = 61,
  kTAllRest = 49,
  kTWouldSay = 62,
  kTSuperSauQ = 75,
  kTSilentKontra = 76,
  kTFirstSau = 77,
  kTFirstSuperSau = 78,
  kTWouldSayWhy = 79,  // 79..81: Kontra, Re, keine 90 with the reason
};
// The game word of each choice code 2..16 (0: needs nothing).
uint32_t WordOfCode(int16_t code) {
  static const uint32_t kWords[17] = {0,    0,    dopHochzeit, dopFarbsolo, dopReinesFarbsolo, dopBubenSolo,
                                      dopDamenSolo, dopFarbBubenSolo, dopFarbDamenSolo, dopFleischloser,
                                      dopBubeKoenigSolo, dopDameBubenSolo, dopBubeDamenSolo, dopKoenigSolo,
                                      dopDameBubeKoenigSolo, dopSchmeissenBit, dopArmutBit};
  return code >= 2 && code <= 16 ? kWords[code] : 0;
}
bool CodeNeedsSuit(int16_t code) { return code == 3 || code == 4 || code == 7 || code == 8; }
}  // namespace

// ---------------------------------------------------------------------------
// Set-up

void DoppelOwnCardView::InitDoppelOwnCard(PlayDoppelModul* module, SkatDisplayPref* prefs, HWND window,
                                          SkatFile* file, bool redrawAtStart, TownVorraum* town,
                                          bool resetPlayTime) {
  doko = module;
  soloPopupItem = kItem4SoloPopup;
  giveUpState = 0;
  for (int16_t& c : popupCodes) c = -1;
  InitOwnCard4Player(module, prefs, window, file, 12, redrawAtStart, town, resetPlayTime);
  SetSuitButtonNames(kItem4Karo);
}

void DoppelOwnCardView::ChgPreference() {
  SetSuitButtonNames(kItem4Karo);
  ForceRedraw();
}

void DoppelOwnCardView::Free() { Own4PlayerCardView::Free(); }

void DoppelOwnCardView::InitCardRect(bool redraw) {
  Own4PlayerCardView::InitCardRect(redraw);
  tagRECT icon = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetIconCardRect(icon);
  for (int i = 0; i < 4; ++i) {
    const int32_t x = trickPlaces[0].left + 10 + i * (Width(icon) + 5), y = trickPlaces[0].top + 30;
    exchangePlaces[i] = MakeRect(x, y, x + Width(icon), y + Height(icon));
  }
}

void DoppelOwnCardView::HideAllItems(bool flag) {
  static const int16_t kItems[] = {113, 103, 104, 117, 102, 101, 112, 111, 105, 106, 107, 108, 109, 100, 110};
  for (int16_t id : kItems) HideX3DItem(wnd, id);
  Own4PlayerCardView::HideAllItems(flag);
}

// ---------------------------------------------------------------------------
// Question panels


void DoppelOwnCardView::ShowVorbehaltQuestion(bool show) {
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
  HideAllItems(false);
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  PlacePanelBox(kItem4JaNeinBox, panel);
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kItem4Ja, &b);
  static const int16_t kRow[3] = {kItem4Ja, kItem4Nein, kItem4JaNeinWeiter};
  PlaceItemRow(wnd, kRow, 3, panel.left + 9, panel.bottom - 9 - Height(b));
  if (doko && !doko->HaveHePlayAllPflicht(0)) EnableControlMac(wnd, kItem4Ja);
  else DisableControlMac(wnd, kItem4Ja);
  EnableControlMac(wnd, kItem4Nein);
  DisableControlMac(wnd, kItem4JaNeinWeiter);
  for (int16_t id : {kItem4Ja, kItem4Nein, kItem4JaNeinWeiter}) ShowX3DItem(wnd, id);
  ForceRedraw();
}

void DoppelOwnCardView::ShowLustsoloChoose() {
  ShowPflichtsoloChoose();
  EnableControlMac(wnd, kItem4Ja);
}

void DoppelOwnCardView::SetupSoloPopup(bool allowHochzeit) {
  popupCount = 0;
  for (int16_t& c : popupCodes) c = -1;
  auto add = [&](int16_t code) {
    if (popupCount < 19) popupCodes[popupCount++] = code;
  };
  add(-1);
  const int32_t mask = doko && doko->Block() ? doko->Block()->reroSoloLimit : 0x1FFE;
  const bool forced = doko && doko->forcedSolo != 0;
  if (allowHochzeit && doko && doko->HaveHeHochzeit(0)) add(2);
  if (mask & 4) add(3);
  if (mask & 2) add(4);
  for (int16_t code = 5, bit = 8; code <= 14; ++code, bit = static_cast<int16_t>(bit << 1))
    if (mask & bit) add(code);
  if (!forced && doko && doko->Ai() && doko->Ai()->DidICanSchmeissen(0)) add(15);
  if (!forced && doko && doko->CanIKartentausch(0)) add(16);
  char texts[19][33] = {};
  for (int i = 0; i < popupCount; ++i) {
    const int16_t entry = popupCodes[i] < 0 ? 1 : popupCodes[i];
    char buffer[kIndStringSize + 2] = "";
    GetIndString(buffer, kText4Popup, entry);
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
  PlaceItemRow(wnd, kSuits, 4, panel.left + 10, y - 6 - Height(suit));
  for (int16_t id : {117, 109, 105, 106, 107, 108}) ShowX3DItem(wnd, id);
  for (int16_t id : kSuits) SetX3DSchalter(wnd, static_cast<uint32_t>(id), 0);
  EnableControlMac(wnd, kItem4Spielen);
  SetControlValue(kItem4SoloPopup, 1);
  SelectMenuSpielart(1);
  ForceRedraw();
}

void DoppelOwnCardView::SelectMenuSpielart(int16_t index) {
  popupSelection = static_cast<int16_t>(index - 1);
  const int16_t code = popupSelection >= 0 && popupSelection < popupCount ? popupCodes[popupSelection] : -1;
  ResetSuitButtons(kItem4Karo, CodeNeedsSuit(code));
}

bool DoppelOwnCardView::GetSpielartFromDlog(DopTrumpfInfo* info) {
  const int16_t code = popupSelection >= 0 && popupSelection < popupCount ? popupCodes[popupSelection] : -1;
  if (code < 2) return false;
  const int16_t suit = CheckedSuitButton(kItem4Karo);
  if (CodeNeedsSuit(code) && suit < 0) return false;
  info->trumpfFarbe = suit < 0 ? 0 : suit;
  info->spielart = WordOfCode(code);
  return true;
}

// ---------------------------------------------------------------------------
// The questions

void DoppelOwnCardView::DrawIteSpielart(int16_t seat) {
  if (doko == nullptr || doko->Ai() == nullptr || seat < 0 || seat > 3) return;
  const uint32_t w = doko->Ai()->place[seat].spielwahl.spielart;
  int16_t t = -1;
  switch (doko->phase) {
    case kPhaseVorbehalt:
    case 0: t = doko->answers[seat] == 0 ? kTGesund : kTVorbehalt; break;
    case kPhasePflichtsolo: if (w > 1) t = (w & 0x4000) ? kTJa : kTNein; break;
    case kPhaseLustsolo: if (w > 1) t = (w & kDopSpielartMask) <= 0x1FFE ? kTJa : kTNein; break;
    case kPhaseArmut: {
      const int16_t a = doko->ShouldISayCardsFromChanging(seat);
      if (seat == doko->povertySeat) t = kTArmut;
      else if (a == dopJa) t = kTJa;
      else if (a == dopNein) t = kTNein;
      break;
    }
    default: break;
  }
  if (t < 0 || seat == 0) return;
  const std::string s = Text(t);
  // The answer in the seat's speech bubble of the room.
  const int16_t part = static_cast<int16_t>(seat + 32);
  tagRECT bubble = MakeRect(0, 0, 0, 0);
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
  return pref ? static_cast<uint32_t>(pref->GetWaitForTime(0)) * 6u : 0u;
}

void DoppelOwnCardView::SayAnswerOfVorbehalt(int16_t seat) {
  if (doko == nullptr || seat < 1 || seat > 3) return;
  ResetWakeUpTime();
  ViewHost().PlaySkatSound(doko->answers[seat] == 0 ? 1603 : 1604, seat, 0);
  ResetWakeUpTime();
}

void DoppelOwnCardView::SayAnswerOfPflicht(int16_t seat) {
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
  ViewHost().PlaySkatSound((w & (dopHochzeit | dopArmutBit | dopSchmeissenBit)) ? 1641 : 1640, seat, 0);
  ResetWakeUpTime();
}

bool DoppelOwnCardView::WalkAnswers(bool beforeHuman, bool sayIt) {
  if (doko == nullptr || doko->Ai() == nullptr || doko->IsClientPerson(-1)) return false;
  const int16_t phase = doko->phase;
  const int16_t first = static_cast<int16_t>((doko->dealer + 1) & 3);
  int16_t seats[4], n = 0;
  if (beforeHuman) {
    for (int16_t k = 0, s = first; k < 4 && doko->computerSeat[s]; ++k, s = static_cast<int16_t>((s + 1) & 3))
      seats[n++] = s;
  } else {
    for (int16_t s = 1; s <= 3 && (first == 0 || s < first); ++s) seats[n++] = s;
  }
  if (n == 0) return false;
  Wait(QuestionPause());
  bool shown = false;
  for (int16_t i = 0; i < n; ++i) {
    const int16_t s = seats[i];
    if (phase == kPhaseVorbehalt) {
      if (shown && pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(1604)) * 6u);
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
    const bool takes = phase == kPhasePflichtsolo ? (w & 0x4000) != 0 : (m >= 2 && m <= 0x1FFF);
    if (takes) {
      // The seat plays its solo: the question ends at once (the panel's
      // continue button stands for item 100 here).
      DisableControlMac(wnd, kItem4Ja);
      DisableControlMac(wnd, kItem4Nein);
      EnableControlMac(wnd, kItem4JaNeinWeiter);
      PressItem(kItem4JaNeinWeiter);
      return true;
    }
  }
  return false;
}

void DoppelOwnCardView::BeginAniVorbehalt(bool sayIt) { WalkAnswers(true, sayIt); }

void DoppelOwnCardView::EndAniVorbehalt() {
  WalkAnswers(false, true);
  DisableControlMac(wnd, kItem4Vorbehalt);
  DisableControlMac(wnd, kItem4Gesund);
  EnableControlMac(wnd, kItem4Weiter);
  if (doko != nullptr && doko->dealer == 0) PressItem(kItem4Weiter);
  else ForceRedraw();
}

void DoppelOwnCardView::BeginAniPflichtsoloChoose(bool sayIt) { WalkAnswers(true, sayIt); }
void DoppelOwnCardView::BeginAniLustsoloChoose(bool sayIt) { WalkAnswers(true, sayIt); }

void DoppelOwnCardView::EndAniPflichtsoloChoose() {
  if (WalkAnswers(false, true)) return;
  DisableControlMac(wnd, kItem4Ja);
  DisableControlMac(wnd, kItem4Nein);
  EnableControlMac(wnd, kItem4JaNeinWeiter);
  ForceRedraw();
}

void DoppelOwnCardView::EndAniLustsoloChoose() { EndAniPflichtsoloChoose(); }

void DoppelOwnCardView::SetViewModus(ViewModus mode, bool keepState) {
  switch (mode) {
    case kModReizen: {
      ResetForDeal(keepState);
      if (doko) doko->NewSpiel(keepState);
      int16_t forced = -1;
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
          if (!doko->computerSeat[s]) doko->PersonSay(s, s == forced ? dopVorbehalt : dopGesund);
        }
        if (forced == 0) {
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
      for (unsigned char& a : answerShown) a = 0;
      const int16_t phase = doko->phase;
      if (phase == kPhasePflichtsolo) ShowPflichtsoloChoose();
      else if (phase == kPhaseLustsolo) ShowLustsoloChoose();
      else if (phase == kPhaseArmut) ShowKartenTauschQuestion();
      else if (phase != 8) ShowSoloChoose(doko->answers[0] != 0 && doko->HaveHeHochzeit(0));
      Own4PlayerCardView::SetViewModus(mode, keepState);
      const bool sayIt = !keepState || ViewHost().Table4ServerPlay();
      if (phase == kPhasePflichtsolo) BeginAniPflichtsoloChoose(sayIt);
      else if (phase == kPhaseLustsolo) BeginAniLustsoloChoose(sayIt);
      else if (phase == kPhaseArmut) WalkExchangeAnswers(true);
      return;
    }
    case kModExchange: {
      for (int16_t& m : exchangeMarks) m = -1;
      receivedCount = 0;
      if (doko != nullptr) {
        receivedCount = doko->exchangeCount < 0 ? 0 : doko->exchangeCount > 4 ? 4 : doko->exchangeCount;
        for (int i = 0; i < 4; ++i) receivedCards[i] = i < receivedCount ? doko->exchangeCards[i] : 0;
      }
      HideAllItems(false);
      ShowPanelWithButton(kItem4JaNeinBox, kItem4JaNeinWeiter, receivedCount == 0);
      Own4PlayerCardView::SetViewModus(mode, keepState);
      ForceRedraw();
      return;
    }
    case kModPlay:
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
  if ((doko->Ai() && (doko->Ai()->trumpfInfo.spielart & dopSchmeissenBit)) || doko->phase == kPhaseSchmeissen) {
    SetViewModus(kModEnd, false);
    return;
  }
  SetViewModus(kModPlay, false);
}

void DoppelOwnCardView::DoDlogX3DItemClick(int16_t code) {
  switch (code) {
    case kItem4Gesund:
    case kItem4Vorbehalt: {
      if (gDelayDepth > 0) {
        Mac_Note(kText4List, kTNotYourTurn, "");
        return;
      }
      if (!ItemEnabled(code) || doko == nullptr) return;
      DisableControlMac(wnd, kItem4Vorbehalt);
      DisableControlMac(wnd, kItem4Gesund);
      doko->WhichSpielart(0);
      doko->PersonSay(0, code == kItem4Vorbehalt ? dopVorbehalt : dopGesund);
      answerShown[0] = 1;
      DrawIteSpielart(0);
      BeginIdle();
      EndAniVorbehalt();
      return;
    }
    case kItem4Ja:
    case kItem4Nein: {
      if (gDelayDepth > 0) {
        Mac_Note(kText4List, kTNotYourTurn, "");
        return;
      }
      if (!ItemEnabled(code) || doko == nullptr) return;
      DisableControlMac(wnd, kItem4Ja);
      DisableControlMac(wnd, kItem4Nein);
      doko->PersonSay(0, code == kItem4Ja ? dopJa : dopNein);
      if (code == kItem4Ja) {
        EnableControlMac(wnd, kItem4JaNeinWeiter);
        PressItem(kItem4JaNeinWeiter);
        return;
      }
      // "Nein": the seats after the human answer the same question; a seat
      // that takes the game (or the poverty cards) ends it.
      answerShown[0] = 1;
      DrawIteSpielart(0);
      BeginIdle();
      if (doko->phase == kPhaseArmut) WalkExchangeAnswers(false);
      else if (doko->phase == kPhasePflichtsolo) EndAniPflichtsoloChoose();
      else EndAniLustsoloChoose();
      return;
    }
    case 105: case 106: case 107: case 108:
      CheckSuitButton(kItem4Karo, code);
      return;
    case kItem4SoloPopup:
      SelectMenuSpielart(static_cast<int16_t>(GetControlValue(kItem4SoloPopup)));
      return;
    case kItem4Spielen: {
      DopTrumpfInfo info = {};
      if (doko == nullptr || !GetSpielartFromDlog(&info)) {
        SysBeep(2);
        return;
      }
      doko->HumanSaySoloart(info);
      int16_t taker = -1, back = 0;
      switch (doko->HumanChoosesGame(info, &taker, &back)) {
        case PlayDoppelModul::kChoiceThrown:
          SetViewModus(kModEnd, false);
          return;
        case PlayDoppelModul::kChoicePovertyTaken:
          TakerNote(taker, back);
          HideAllItems(false);
          StartPlay();
          return;
        case PlayDoppelModul::kChoicePovertyUntaken:
          Mac_Note(kText4List, kTNoTaker, "");
          StartPlay();
          return;
        case PlayDoppelModul::kChoicePovertyNoGame:
          Mac_Note(kText4List, kTNoTaker, "");
          HideAllItems(false);
          SetViewModus(kModEnd, false);
          return;
        case PlayDoppelModul::kChoicePlay:
          break;
      }
      StartPlay();
      return;
    }
    case kItem4Weiter:
    case kItem4JaNeinWeiter: {
      if (!ItemEnabled(code) || doko == nullptr) return;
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
        return;
      }
      if (viewMode == kModSkat && doko->phase == kPhaseArmut) {
        ArmutStep();
        return;
      }
      const int16_t first = static_cast<int16_t>((doko->dealer + 1) & 3);
      if (doko->answers[0] != 0 && !doko->computerSeat[0] && doko->phase != kPhaseArmut) {
        // The human's reservation (or its answer to a solo question) leads on.
        doko->EndAskBeforePlay(0);
      } else if (code == kItem4Weiter) {
        int16_t asker = first;
        for (int k = 0; k < 4; ++k)
          if (doko->computerSeat[(first + k) & 3]) {
            asker = static_cast<int16_t>((first + k) & 3);
            break;
          }
        doko->EndAskBeforePlay(asker);
      }
      if (doko->phase >= kPhaseWahl || doko->phase == kPhasePflichtsolo || doko->phase == kPhaseLustsolo) {
        HideAllItems(false);
        SetViewModus(kModSkat, false);
        return;
      }
      if (doko->phase == kPhaseSchmeissen) {
        if (doko->HowManyPersonSayVorbehalt() > 1) Mac_Note(kText4List, kTNoSolo, "");
        StartPlay();
        return;
      }
      if (doko->phase == kPhaseArmut) {
        // A computer seat's poverty: the question to the seats.
        HideAllItems(false);
        SetViewModus(kModSkat, false);
        return;
      }
      HideAllItems(false);
      StartPlay();
      return;
    }
    default:
      Own4PlayerCardView::DoDlogX3DItemClick(code);
      return;
  }
}

// ---------------------------------------------------------------------------
// Trick play

void DoppelOwnCardView::ShowNewAnsagen() {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr) return;
  const int16_t n = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  SayNewAnnouncements(n, [&](int16_t first, int16_t end) {
    for (int16_t i = first; i < end; ++i) {
      static const int16_t kSound[6] = {1530, 1531, 1600, 1601, 1602, 1524};
      const int16_t kind = ai->ansage[i].ansageArt;
      if (kind >= 0 && kind < 6) ViewHost().PlaySkatSound(kSound[kind], ai->ansage[i].person, 0);
    }
  });
}

int16_t DoppelOwnCardView::SpielansageSound(uint32_t word, int16_t suit, bool german) {
  const int16_t e = static_cast<int16_t>((suit & 3) + (german ? 4 : 0));
  switch (word & 0x3FFF) {
    case 1: return 1605;
    case 2: return static_cast<int16_t>(1654 + e);
    case 4: return static_cast<int16_t>(1607 + e);
    case 8: return german ? 1642 : 1615;
    case 16: return german ? 1643 : 1616;
    case 32: return static_cast<int16_t>(1617 + e);
    case 64: return static_cast<int16_t>(1625 + e);
    case 128: return 1633;
    case 256: return german ? 1644 : 1634;
    case 512: return german ? 1645 : 1635;
    case 1024: return german ? 1646 : 1636;
    case 2048: return 1637;
    case 4096: return german ? 1647 : 1638;
    case 8192: return 1639;
    default: return 0;
  }
}

void DoppelOwnCardView::SaySpielansage() {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || ai->solistPerson < 0 || ai->solistPerson > 3) return;
  const uint32_t word = ai->trumpfInfo.spielart & 0x3FFF;
  const int16_t sound = SpielansageSound(word, ai->trumpfInfo.trumpfFarbe, gAltDeutschKarte != 0);
  if (sound == 0) return;
  ResetWakeUpTime();
  ViewHost().PlaySkatSound(sound, word == 1 ? -1 : static_cast<int16_t>(ai->solistPerson), 0);
  ResetWakeUpTime();
}

void DoppelOwnCardView::SaySauIfNew() {
  if (doko == nullptr) return;
  if (doko->sauSeat >= 0 && doko->sauSeat != saidSauSeat) {
    saidSauSeat = doko->sauSeat;
    ViewHost().PlaySkatSound(1650, doko->sauSeat, 0);
  }
  if (doko->superSauSeat >= 0 && doko->superSauSeat != saidSuperSauSeat) {
    saidSuperSauSeat = doko->superSauSeat;
    ViewHost().PlaySkatSound(1651, doko->superSauSeat, 0);
  }
}

bool DoppelOwnCardView::PlayComputerCards(bool beforeHuman) {
  int guard = 0;
  bool a = false, b = false;
  int16_t spoke = -1;
  int16_t cards[4], leader = 0;
  while (guard++ < 8) {
    GetAktStich(cards, &leader);
    int16_t before[4];
    std::memcpy(before, cards, sizeof before);
    const bool done = beforeHuman ? doko->BeginStich(&a, &b, &spoke) : doko->DoPlayLastCardsInStich(&a, &b, &spoke);
    SaySauIfNew();
    GetAktStich(cards, &leader);
    for (int16_t s = 1; s < 4; ++s)
      if (cards[s] != 0 && before[s] == 0) DrawOnePlayCard(s, cards[s], true, true);
    ShowNewAnsagen();
    const int16_t claim = doko->TakeClaimSeat();
    if (claim >= 0 && HandleClaim(claim)) return false;
    if (done || (beforeHuman && doko->lostByWrongCard)) break;
  }
  return true;
}

void DoppelOwnCardView::BeginStich() {
  Own4PlayerCardView::BeginStich();
  if (doko == nullptr) return;
  if (!PlayComputerCards(true)) return;
  if (doko->FinishGame() || doko->lostByWrongCard) {
    SetViewModus(kModEnd, false);
    return;
  }
  if (doko->Ai()) doko->Ai()->InitForDoPlayCard(0);
  playEnabled = 1;
  ResetWakeUpTime();
}

bool DoppelOwnCardView::PlayRestOfTrick() { return PlayComputerCards(false); }

bool DoppelOwnCardView::DoPlayOneCard(int16_t card, bool* redraw, bool sameAsPrevious) {
  gDokIsChanged = 1;
  *redraw = true;
  if (doko == nullptr) return false;
  DoppelMitProfiTaktik* ai = doko->Ai();
  // The first of two Karo-Asse (or of the two Supersau cards) may announce
  // Sau (Supersau) when the rules and the hand allow it.
  if (card == kKaroAss && doko->sauSeat < 0 && ai && ai->CanISaySau(0) && Mac_NoteOK(kText4List, kTSauQ, ""))
    doko->ISaySau(0);
  else if (ai && doko->superSauSeat < 0 && card == ai->GetSuperSauCard() && ai->CanISaySuperSau(0) &&
           Mac_NoteOK(kText4List, kTSuperSauQ, ""))
    doko->ISaySuperSau(0);
  if (doko->DoPlayOneCard(static_cast<DopKarten>(card), 0, sameAsPrevious) != 1) {
    if (doko->Block() && doko->Block()->reroRule14) {
      Mac_Note(1501, 75, "");
      giveUpState = doko->LoseByPlayedWrongCard(0) ? 1 : 0;
      *redraw = false;
      SetViewModus(kModEnd, false);
      return false;
    }
    Mac_Stop(1501, 31, "");
    return false;
  }
  DrawOnePlayCard(0, card, true, true);
  if (!PlayRestOfTrick()) return true;
  OfferTrickCollect();
  return true;
}

void DoppelOwnCardView::HumanSaySomeThink(int16_t what) {
  if (doko == nullptr || viewMode != kModPlay) return;
  if (what == 6 || what == 7) {
    HumanSaysSau(what == 7);
    return;
  }
  if (!doko->HumanSaySomeThink(what)) {
    Mac_Stop(kText4List, kTCannotSay, "");
    return;
  }
  doko->DoSayAnybody(-1);
  ShowNewAnsagen();
  InvalInfoZeile();
  ForceRedraw();
}

void DoppelOwnCardView::HumanSaysSau(bool super) {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay || gDelayDepth > 0) return;
  const int16_t card = super ? ai->GetSuperSauCard() : static_cast<int16_t>(kKaroAss);
  const bool allowed = super ? doko->superSauSeat < 0 && ai->CanISaySuperSau(0) : doko->sauSeat < 0 && ai->CanISaySau(0);
  // Announced with the card itself: the human must be the next to play it.
  int16_t cards[4], leader = 0;
  GetAktStich(cards, &leader);
  const bool humansTurn = cards[0] == 0 && (continueEnabled ? doko->IsHumanNextPlayer() : (leader == 0 || cards[3] != 0));
  if (!allowed || !humansTurn || !ai->CanHePlayThisCard(0, static_cast<DopKarten>(card))) {
    Mac_Stop(kText4List, kTCannotSay, "");
    return;
  }
  if (super) doko->ISaySuperSau(0);
  else doko->ISaySau(0);
  // The hand is sorted anew for the changed trump order: the card is looked
  // for afterwards and played at once.
  int16_t place = 0;
  for (int16_t p = 1; p <= handPlaceCount && place == 0; ++p)
    if (CardAtPlace(p) == card) place = p;
  ForceRedraw();
  if (place > 0) DoDoubleClick(Point{0, 0}, place, true);
  ForceRedraw();
}

void DoppelOwnCardView::DoSayNextAnsage(int16_t) {
  if (viewMode != kModPlay || doko == nullptr || doko->Ai() == nullptr) return;
  int16_t kind = 0;
  if (!doko->CanISayAnythink(0, &kind)) return;
  const bool re = doko->Ai()->place[0].istRe != 0;
  const int16_t level = doko->Ai()->GetInfoFromPartei(re);
  if (re) {
    if (level < 1) HumanSaySomeThink(1);
    else if (level == 1) HumanSaySomeThink(2);
  } else {
    if (level < 0) HumanSaySomeThink(0);
    else if (level == 0) HumanSaySomeThink(2);
  }
}

void DoppelOwnCardView::SpielAufgabe(int16_t seat, bool byCheat, bool noQuestion) {
  if (doko == nullptr || viewMode != kModPlay) return;
  if (seat == 0 && !noQuestion && !Mac_NoteOK(1501, 9, "")) return;
  GiveUpGame(seat, byCheat, noQuestion);
}

void DoppelOwnCardView::ShowWinnerWithDlog() {
  if (doko == nullptr) return;
  int16_t order[4];
  int32_t sum[4] = {};
  const int32_t n = doko->ResultCount();
  for (int32_t k = 0; k < n; ++k) {
    One4erResult row;
    if (doko->ResultRow(k, &row))
      for (int s = 0; s < 4; ++s) sum[s] += row.points[s];
  }
  OrderBySum(sum, order);
  int16_t place = 0;
  for (int i = 0; i < 4; ++i)
    if (order[i] == 0) place = static_cast<int16_t>(i + 1);
  doko->SetLigaPokalWinner(place);
  CallWinnerDlogInOrder(order);
}

// ---------------------------------------------------------------------------
// Keys and mouse

void DoppelOwnCardView::DoKeyDown(int16_t key) {
  const char* keys = doko && doko->Block() ? doko->Block()->reroKeys : "4682vgjnfwkhpkn-+";
  auto keyIs = [&](int index) { return key == static_cast<unsigned char>(keys[index]); };
  auto press = [&](int16_t item) { PressIfEnabled(item); };
  const bool ret = key == kKeyReturn || key == kKeyEnter;
  const int16_t phase = doko ? doko->phase : 0;
  if (viewMode == kModReizen && phase == kPhaseVorbehalt) {
    if (keyIs(4)) press(kItem4Vorbehalt);
    else if (keyIs(5)) press(kItem4Gesund);
    else if (keyIs(9) || ret) press(kItem4Weiter);
    return;
  }
  if (viewMode == kModSkat) {
    if (phase == kPhasePflichtsolo || phase == kPhaseLustsolo || phase == kPhaseArmut) {
      if (keyIs(6)) press(kItem4Ja);
      else if (keyIs(7)) press(kItem4Nein);
      else if (keyIs(9) || ret) press(kItem4JaNeinWeiter);
      return;
    }
    for (int i = 0; i < 4; ++i)
      if (keyIs(10 + i)) {
        const int16_t id = static_cast<int16_t>(kItem4Karo + i);
        if (ItemEnabled(id)) {
          SetX3DSchalter(wnd, static_cast<uint32_t>(id), X3DSchalter(wnd, static_cast<uint32_t>(id)) ? 0 : 1);
          PressItem(id);
        }
        return;
      }
    if (keyIs(8) || ret) {
      press(kItem4Spielen);
      return;
    }
    if (keyIs(15) || keyIs(16)) {
      StepChoiceList(kItem4SoloPopup, popupCount, keyIs(16));
      return;
    }
    return;
  }
  if (viewMode == kModExchange) {
    if (keyIs(9) || ret) press(kItem4JaNeinWeiter);
    return;
  }
  if (viewMode == kModPlay && gPressF5) DoSayNextAnsage(0);
  // The first four user keys move the selection as the arrow keys do.
  if (viewMode == kModPlay) key = UserArrowKey(key, keys);
  Own4PlayerCardView::DoKeyDown(key);
}

void DoppelOwnCardView::DoClickRightMouseKey() {
  const int16_t phase = doko ? doko->phase : 0;
  auto press = [&](int16_t item) { PressIfEnabled(item); };
  if (viewMode == kModReizen && phase == kPhaseVorbehalt) {
    if (ItemEnabled(kItem4Vorbehalt)) press(kItem4Vorbehalt);
    else press(kItem4Weiter);
  } else if (viewMode == kModSkat) {
    if (phase == kPhasePflichtsolo || phase == kPhaseLustsolo || phase == kPhaseArmut) {
      if (ItemEnabled(kItem4Gesund)) press(kItem4Gesund);
      else press(kItem4JaNeinWeiter);
    } else {
      press(kItem4Spielen);
    }
  } else if (viewMode == kModExchange) {
    press(kItem4JaNeinWeiter);
  } else if (viewMode == kModPlay || viewMode == kModEnd) {
    Own4PlayerCardView::DoClickRightMouseKey();
  }
}

// ---------------------------------------------------------------------------
// Drawing

int16_t DoppelOwnCardView::GetSpielartTextInd(uint32_t word, bool* withSuit) {
  *withSuit = false;
  const uint32_t w = word & kDopSpielartMask;
  if (word == dopArmutBit || word == dopSchmeissenBit) return 122;
  switch (w) {
    case 0: case 1: return 22;
    case 2: *withSuit = true; return 23;
    case 4: *withSuit = true; return 24;
    case 8: return 25;
    case 16: return 26;
    case 32: *withSuit = true; return 27;
    case 64: *withSuit = true; return 28;
    case 128: return 29;
    case 256: return 30;
    case 512: return 31;
    case 1024: return 32;
    case 2048: return 33;
    case 4096: return 34;
    case 8192: return 35;
    default: SysBeep(5); return 0;
  }
}

void DoppelOwnCardView::GetSpielartPText(char* buffer, size_t size, uint32_t word, int16_t suit) {
  bool withSuit = false;
  const int16_t ind = GetSpielartTextInd(word, &withSuit);
  buffer[0] = 0;
  if (ind == 0) return;
  if (ind == 22) {
    std::snprintf(buffer, size, "%s", Text(kTNormal).c_str());
    return;
  }
  if (ind == 122) {
    std::snprintf(buffer, size, "%s", Text(kTKeinSpiel).c_str());
    return;
  }
  char name[kIndStringSize + 2] = "", suitName[kIndStringSize + 2] = "";
  GetIndString(name, 1600, ind);
  if (!withSuit) {
    std::snprintf(buffer, size, "%s", name);
    return;
  }
  GetIndString(suitName, 1600, static_cast<int16_t>(8 + (suit & 3)));
  if ((word & kDopSpielartMask) == dopReinesFarbsolo)
    std::snprintf(buffer, size, "%s%s%s", Text(kTReines).c_str(), suitName, Text(kTSolo).c_str());
  else
    std::snprintf(buffer, size, "%s%s", suitName, name);
}

void DoppelOwnCardView::DrawSpielAnsagen() {
  if (doko == nullptr) return;
  TextFont(3);
  TextSize(11);
  const int16_t phase = doko->phase;
  int16_t question = -1;
  if (phase == kPhaseVorbehalt || phase == 0) question = kTVorbehaltQ;
  else if (phase == kPhasePflichtsolo) question = kTPflichtQ;
  else if (phase == kPhaseLustsolo) question = kTLustQ;
  else if (phase == kPhaseArmut && viewMode == kModSkat) question = kTTauschQ;
  if (viewMode == kModSkat && phase >= kPhaseWahl) DrawQuestionPanel(true, Text(kTWasSpielen));
  else if (question >= 0) DrawQuestionPanel(false, Text(question));
  // The answers the walk has shown so far.
  for (int16_t s = 1; s < 4; ++s)
    if (answerShown[s] && doko->IsGiveAnswer(s)) DrawIteSpielart(s);
  TextFont(0);
  TextSize(12);
}

void DoppelOwnCardView::DrawZusInfoZeile() { DrawBockrunde(Text(kTBock)); }

void DoppelOwnCardView::DrawSpielart(int16_t, int16_t) {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr) return;
  tagRECT info = GetInfoZeileRect();
  SetInfoTextSize();
  const int32_t y = info.bottom - GetTextOffsInfoZeile() - 4;
  std::string line = Text(kTSpielart) + ": ";
  char name[128];
  GetSpielartPText(name, sizeof name, ai->trumpfInfo.spielart, static_cast<int16_t>(ai->trumpfInfo.trumpfFarbe));
  line += name;
  const bool hochzeit = (ai->trumpfInfo.spielart & kDopSpielartMask) == dopHochzeit;
  if (ai->solistPerson >= 0 && ai->solistPerson < 4) {
    char who[256] = "";
    doko->GetPlayerName(who, ai->solistPerson);
    line += std::string(" (") + who;
    // A wedding names its partner once the partner trick found one.
    int16_t partner = -1;
    if (hochzeit && ai->hochzeitKlaerStich != 0)
      for (int16_t re : ai->rePerson)
        if (re >= 0 && re < 4 && re != ai->solistPerson) partner = re;
    if (partner >= 0) {
      char other[256] = "";
      doko->GetPlayerName(other, partner);
      line += std::string("; ") + other;
    }
    line += ")";
    // A computer declarer says its game in its speech bubble.
    const int16_t d = static_cast<int16_t>(ai->solistPerson);
    if (viewMode == kModPlay && d >= 1 && d <= 3 && tablePict != nullptr && ai->stichNr <= 1 &&
        (hochzeit || ai->IsSoloGame(ai->trumpfInfo))) {
      tagRECT bubble = MakeRect(0, 0, 0, 0);
      const int16_t part = static_cast<int16_t>(d + 32);
      GetAreaFromRoomPart(static_cast<int16_t>(RoomSize() >= 2 ? part + 4 : part), bubble);
      if (bubble.bottom > 0) {
        DrawRoomPartWithStr(part, name, false);
        SetInfoTextSize();
      }
    }
  }
  const int16_t n = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  for (int16_t i = static_cast<int16_t>(n - 1); i >= 0 && i >= n - 4; --i) {
    const int16_t kind = ai->ansage[i].ansageArt;
    if (kind < 0 || kind > 5) continue;
    char who[256] = "";
    doko->GetPlayerName(who, ai->ansage[i].person);
    line += ", " + Text(static_cast<int16_t>(kTKontra + kind)) + " (" + who + ")";
  }
  if (doko->IsBockrunde()) line += ", " + Text(kTBock);
  // A claim of the remaining tricks: the human's or another seat's.
  if (doko->restClaimed) {
    char rest[kIndStringSize + 2] = "";
    GetIndString(rest, 1503, static_cast<int16_t>(doko->restClaimSeat == 0 ? 30 : 31));
    line += std::string(", ") + rest;
  }
  DrawTextAt(line.c_str(), info.left + 7, y);
  TextSize(12);
}

tagRECT DoppelOwnCardView::DrawPersonInfo(tagRECT& r) {
  r = OwnCardBasisView::DrawPersonInfo(r);
  // The seats' names and card points beside their trick places.
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || viewMode == kModWait) return r;
  TextFont(3);
  TextSize(10);
  DrawSeatPlates(ai->augenAnzahl, -1);
  TextFont(0);
  TextSize(12);
  return r;
}

void DoppelOwnCardView::DrawFillFreeCardArea() {
  const int n = handPlaceCount > 0 && handPlaceCount <= 12 ? handPlaceCount : 12;
  if (ClearRightOfFullHand(n)) return;
  if (RoomSize() != 2) return;
  const int half = (n + 1) / 2;
  const tagRECT& first = handPlaces[0];
  const tagRECT& sixth = handPlaces[half - 1];
  // The suit column of the card set in use.
  const int16_t suitColumn = gAltDeutschKarte ? 3212 : 3210;
  if (extraPict1 != nullptr && extraPict1Id != suitColumn) {
    ReleaseResource(extraPict1, 2);
    extraPict1 = nullptr;
  }
  if (extraPict1 == nullptr) {
    extraPict1 = GetResource(kTypePICT, suitColumn);
    extraPict1Id = suitColumn;
  }
  if (extraPict1) {
    tagRECT f;
    GetPictFrame(extraPict1, &f);
    // Centred in the margin left of the hand, kept inside the hand's rows.
    const int32_t bottom = handPlaces[n - 1].bottom;
    int32_t top = first.top + 30;
    if (top + Height(f) > bottom) top = bottom - Height(f);
    if (top < first.top) top = first.top;
    tagRECT r = Offset(f, (first.left - Width(f)) / 2, top);
    tagRECT rows = MakeRect(0, first.top, first.left, bottom), client;
    GetWndPortRect(wnd, client);
    ClipRect(&rows);
    DrawPicture(extraPict1, &r);
    ClipRect(&client);
  }
  tagRECT right = MakeRect(sixth.right, sixth.top, sixth.right + 300, handPlaces[n - 1].bottom);
  const bool asking = viewMode == kModReizen || viewMode == kModSkat || viewMode == kModExchange;
  if (asking) {
    EraseRectWithGrau(&right);
    return;
  }
  if (viewMode != kModPlay) return;
  EraseRectWithGrau(&right);
  if (extraPict2 == nullptr) extraPict2 = GetResource(kTypePICT, 3211);
  if (extraPict2) {
    tagRECT f;
    GetPictFrame(extraPict2, &f);
    tagRECT r = Offset(f, sixth.right + 45, first.top + 30);
    DrawPicture(extraPict2, &r);
  }
}

// The seat's announcements for the players table: its party word ("Re" or
// "Kontra") and ", " + its furthest level ("keine 90" .. "Schwarz"); empty
// when the seat announced nothing.
std::string DoppelOwnCardView::SeatAnsagenText(int16_t seat) const {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr) return std::string();
  int16_t party = -1, level = -1;
  const int16_t n = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  for (int16_t i = 0; i < n; ++i) {
    if (ai->ansage[i].person != seat) continue;
    const int16_t kind = ai->ansage[i].ansageArt;
    if (kind == 0 || kind == 1) party = kind;
    else if (kind >= 2 && kind <= 5 && kind > level) level = kind;
  }
  if (party < 0 && level < 0) return std::string();
  if (party < 0) {
    bool re = false;
    for (int16_t r : ai->rePerson) re = re || r == seat;
    party = re ? 1 : 0;
  }
  std::string text = Text(static_cast<int16_t>(kTKontra + party));
  if (level >= 2) text += ", " + Text(static_cast<int16_t>(kTKontra + level));
  return text;
}

namespace {
// A wedding whose partner was found is played as a normal game: two seats
// win together.
bool WeddingWithPartner(DoppelMitProfiTaktik* ai, const One4erResult& row) {
  if ((ai->trumpfInfo.spielart & kDopSpielartMask) != dopHochzeit) return false;
  int16_t winners = 0;
  for (int16_t s = 0; s < 4; ++s) winners += row.points[s] > 0;
  return winners == 2;
}
}  // namespace

tagRECT DoppelOwnCardView::DrawOneGameEnd() {
  tagRECT r = Own4PlayerCardView::DrawOneGameEnd();
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || doko == nullptr) return r;
  TextFont(3);
  TextSize(12);
  const uint32_t word = ai->trumpfInfo.spielart;
  std::string line;
  bool augenLine = true;
  int32_t augen = 0;
  const One4erResult& row = doko->LastRow();
  if ((word & dopSchmeissenBit) || doko->phase == kPhaseSchmeissen || doko->phase == kPhaseArmut) {
    line = Text(kTKeinSpiel);
    augenLine = false;
  } else if (ai->solistPerson >= 0 && ai->solistPerson < 4 && !WeddingWithPartner(ai, row)) {
    const int16_t d = static_cast<int16_t>(ai->solistPerson);
    char who[256] = "", game[128] = "";
    doko->GetPlayerName(who, d);
    GetSpielartPText(game, sizeof game, word, static_cast<int16_t>(ai->trumpfInfo.trumpfFarbe));
    const bool won = row.points[d] > 0;
    // The declarer's party: a wedding that found its partner plays with it.
    int32_t party = ai->augenAnzahl[d];
    if ((word & kDopSpielartMask) == dopHochzeit)
      for (int16_t re : ai->rePerson)
        if (re >= 0 && re < 4 && re != d) party += ai->augenAnzahl[re];
    augen = won ? party : 240 - party;
    // A wedding played alone or a poverty game: "mit einer".
    const uint32_t masked = word & kDopSpielartMask;
    const bool feminine = masked == dopHochzeit || doko->phase == kPhaseArmut;
    line = Text(won ? kTGewonnenHat : kTVerlorenHat) + who + Text(feminine ? kTMitEiner : kTMitEinem) + DativeGameName(game) + ".";
  } else {
    int16_t winners[4], k = 0;
    for (int16_t s = 0; s < 4; ++s)
      if (row.points[s] > 0) winners[k++] = s;
    if (k >= 2) {
      char a[256] = "", b[256] = "";
      doko->GetPlayerName(a, winners[0]);
      doko->GetPlayerName(b, winners[1]);
      augen = ai->augenAnzahl[winners[0]] + ai->augenAnzahl[winners[1]];
      line = Text(kTGewonnenHaben) + a + Text(kTUnd) + b + ".";
    } else {
      line = Text(kTKeinePartei);
      augenLine = false;
    }
  }
  DrawTextAt(line.c_str(), r.left + 20, r.top + 22);
  if (augenLine) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%d", Text(kTAugenColon).c_str(), static_cast<int>(augen));
    DrawTextAt(text, r.left + 20, r.top + 42);
  }
  // The next-game button stands centred at the panel's bottom: the tables
  // end above it.
  // (The button's place is taken from the panel: the item may not have been
  // moved under this panel yet when it is drawn.)
  tagRECT button = MakeRect(0, 0, 0, 0);
  if (wnd) GetCtlItemRect(wnd, kItem4NextGame, &button);
  const int32_t buttonHeight = button.bottom > button.top ? button.bottom - button.top : 20;
  const int32_t floor = r.bottom - 12 - buttonHeight - 4;
  // The scoring table right of the players: its header level with the
  // Augen line, one line per row and the sum, spaced so that every row and
  // the sum lie inside the panel.
  const int32_t x = r.left + 260, right = r.right - 20;
  const DopPointTable& t = doko->pointTable;
  if (t.count > 0 && augenLine && right - x >= 150) {
    const int16_t count = static_cast<int16_t>(t.count < kDopMaxRows ? t.count : kDopMaxRows);
    const int32_t first = r.top + 62;
    int32_t step = (floor - first) / (count + 1);
    if (step > 13) step = 13;
    if (step < 8) step = 8;
    TextSize(step >= 12 ? 10 : 9);
    DrawTextAt(Text(48).c_str(), x, r.top + 46);
    int32_t y = first;
    for (int16_t i = 0; i < count; ++i, y += step) {
      const OneWertungRow& w = t.rows[i];
      char label[kIndStringSize + 2] = "", value[16];
      GetIndString(label, 1600, static_cast<int16_t>(w.type == kRowBockrunde ? 123 : 81 + w.type));
      if (w.type == kRowBockrunde) std::snprintf(value, sizeof value, "2 *");
      else std::snprintf(value, sizeof value, "%d", static_cast<int>(w.value));
      DrawTextAt(label, x, y);
      DrawTextAt(value, right - StringWidth(value), y);
    }
    char sum[16];
    std::snprintf(sum, sizeof sum, "%d", static_cast<int>(t.sum));
    MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y - step + 3));
    LineTo(static_cast<int16_t>(right), static_cast<int16_t>(y - step + 3));
    DrawTextAt(Text(kTSumme).c_str(), x, y);
    DrawTextAt(sum, right - StringWidth(sum), y);
  }
  // The players with their card points, the points of the game and their
  // announcements.
  TextSize(10);
  const int32_t ansagenX = r.left + 168;
  DrawTextAt(Text(45).c_str(), r.left + 20, r.top + 68);
  DrawTextAt(Text(46).c_str(), r.left + 100, r.top + 68);
  DrawTextAt(Text(47).c_str(), ansagenX, r.top + 68);
  for (int16_t s = 0; s < 4; ++s) {
    char who[256] = "", text[320];
    doko->GetPlayerName(who, s);
    std::snprintf(text, sizeof text, "%s", who);
    const int32_t y = r.top + 82 + 13 * s;
    DrawTextAt(text, r.left + 20, y);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(ai->augenAnzahl[s]));
    DrawTextAt(text, r.left + 100, y);
    std::snprintf(text, sizeof text, "%+d", static_cast<int>(row.points[s]));
    DrawTextAt(text, r.left + 133, y);
    const std::string said = SeatAnsagenText(s);
    if (!said.empty()) DrawTextAt(said.c_str(), ansagenX, y);
  }
  // The special points: one line for each kind that a seat got, with the
  // names of the seats that got it.
  static const int16_t kKinds[6] = {16, 1, 2, 8, 4, 32};
  std::vector<std::pair<int16_t, std::string>> got;
  for (int16_t k = 0; k < 6; ++k) {
    std::string names;
    for (int16_t i = 0; i < row.sonder.count && i < 14; ++i) {
      const DopSonderPkt& e = row.sonder.eintrag[i];
      if (e.art != kKinds[k] || e.person < 0 || e.person > 3) continue;
      char who[256] = "";
      doko->GetPlayerName(who, e.person);
      names += (names.empty() ? "" : ", ") + std::string(who);
    }
    if (!names.empty()) got.push_back({static_cast<int16_t>(kTSonderFirst + k), names});
  }
  if (!got.empty()) {
    const int32_t top = r.top + 82 + 13 * 4 + 6;
    int32_t step = (floor - top) / static_cast<int32_t>(got.size() + 1);
    if (step > 13) step = 13;
    if (step < 8) step = 8;
    TextSize(step >= 12 ? 10 : 9);
    char head[kIndStringSize + 2] = "";
    GetIndString(head, 1600, 81 + kRowSonderpunkte);
    // The names stand right of the longest kind.
    int32_t namesX = r.left + 20 + StringWidth(head) + 8;
    for (auto& g : got) namesX = std::max<int32_t>(namesX, r.left + 20 + StringWidth(Text(g.first).c_str()) + 8);
    DrawTextAt(head, r.left + 20, top + step);
    DrawTextAt(Text(kTWerErhalten).c_str(), namesX, top + step);
    int32_t y = top + 2 * step;
    for (auto& g : got) {
      DrawTextAt(Text(g.first).c_str(), r.left + 20, y);
      DrawTextAt(g.second.c_str(), namesX, y);
      y += step;
    }
  }
  TextFont(0);
  TextSize(12);
  return r;
}

// ---------------------------------------------------------------------------
// Hint and menu

int16_t DoppelOwnCardView::HintReasonText(int16_t code, DopSayKonventionTimes reason, bool hochzeit) {
  if (code == 1) {  // Re
    switch (reason) {
      case 1: return 172;
      case 2: return hochzeit ? 179 : 173;
      case 5: return 174;
      case 8: return hochzeit ? 178 : 175;
      case 9: return 176;
      case 10: return 177;
      default: return 0;
    }
  }
  if (code == 2) return reason >= 1 && reason <= 3 ? static_cast<int16_t>(168 + reason) : 0;  // keine 90
  if (code == 0 && reason == 1) return 172;  // Kontra
  return 0;
}

void DoppelOwnCardView::Vorschlag() {
  if (gDelayDepth > 0 || doko == nullptr) return;
  if (viewMode != kModPlay) return;
  DoppelMitProfiTaktik* ai = doko->Ai();
  int16_t code = 0;
  bool a = false, b = false;
  DopSayKonventionTimes reason = 0;
  const DopKarten card = doko->VorschlagCard(&code, &a, &b, &reason);
  if (card == 0) {
    SysBeep(1);
    ProgError("Vorschlag-Karten Err");
    return;
  }
  if (a) Mac_Note(kText4List, kTAllRest, "");
  const bool hochzeit = ai != nullptr && (ai->trumpfInfo.spielart & dopHochzeit) != 0;
  const int16_t why = HintReasonText(code, reason, hochzeit);
  if (code == 0 && reason == 3) {
    Mac_Note(kText4List, kTSilentKontra, "");
  } else if (code >= 0 && code <= 2 && why != 0) {
    char text[kIndStringSize + 2] = "";
    GetIndString(text, 1600, why);
    Mac_Note(kText4List, static_cast<int16_t>(kTWouldSayWhy + code), text);
  } else if (code >= 0 && code <= 5) {
    Mac_Note(kText4List, static_cast<int16_t>(kTWouldSay + code), "");
  }
  // Sau or Supersau before that card.
  bool sauCard = false;
  if (doko->sauSeat < 0 && doko->ShouldISaySau(0, card)) {
    Mac_Note(kText4List, kTFirstSau, "");
    DrawOwnCards(doko->hands);
  } else if (doko->superSauSeat < 0 && doko->ShouldISaySuperSau(0, card, &sauCard)) {
    Mac_Note(kText4List, sauCard ? kTFirstSau : kTFirstSuperSau, "");
    DrawOwnCards(doko->hands);
  }
  ShowHintCard(card);
}

bool DoppelOwnCardView::SortCommandGame(int16_t command, DopTrumpfInfo* game) {
  const int16_t k = static_cast<int16_t>(command - 1601);
  if (k < 0 || k >= 24) return false;
  // Four suits each for the suit games, one entry for the others.
  static const uint32_t kWords[24] = {4,  4,  4,  4,  2,   2,   2,   2,   8,    16,   32,   32,
                                      32, 32, 64, 64, 64,  64,  128, 256, 512, 1024, 2048, 4096};
  game->spielart = kWords[k];
  game->trumpfFarbe = k < 8 ? k % 4 : (k >= 10 && k < 18) ? (k - 10) % 4 : 0;
  return true;
}

void DoppelOwnCardView::HumanChgScreenSort(int16_t command) {
  DopTrumpfInfo game = {};
  if (doko == nullptr || !SortCommandGame(command, &game)) return;
  if (viewMode != kModReizen && viewMode != kModSkat) return;
  doko->DoCardSortAs(0, game);
  ForceRedraw();
}

void DoppelOwnCardView::DoSetupMenus() {
  HMENU menu = ViewHost().MainMenu();
  if (menu != nullptr) {
    auto set = [&](int id, bool on) { enable(menu, static_cast<int16_t>(id), on ? 1 : 0); };
    // Sort as another game: only while the game is being chosen, and only
    // the games the rules allow.
    const int32_t mask = doko && doko->Block() ? doko->Block()->reroSoloLimit : 0;
    for (int16_t id = 1601; id <= 1624; ++id) {
      DopTrumpfInfo g = {};
      SortCommandGame(id, &g);
      set(id, (viewMode == kModReizen || viewMode == kModSkat) && (mask & static_cast<int32_t>(g.spielart)) != 0);
    }
    set(1407, viewMode == kModPlay);
    set(1405, true);
    bool allowed[6] = {};
    DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
    int16_t kind = 0;
    const bool on = doko && doko->Block() && doko->Block()->reroRule4 != 0;
    if (viewMode == kModPlay && ai && on && doko->CanISayAnythink(0, &kind)) {
      const bool re = ai->place[0].istRe != 0;
      const int16_t l = ai->GetInfoFromPartei(re);
      const bool blocked = (re && l <= 0) || (!re && (l < 0 || l == 1));
      allowed[0] = !re && l < 0;
      allowed[1] = re && l <= 0;
      for (int i = 2; i < 6; ++i) allowed[i] = !blocked && l < i;
    }
    for (int i = 0; i < 6; ++i) set(kCmd4Kontra + i, allowed[i]);
    const bool open = viewMode == kModPlay && !continueEnabled && ai != nullptr;
    set(kCmd4Sau, open && doko->sauSeat < 0 && ai->CanISaySau(0));
    set(kCmd4SuperSau, open && doko->superSauSeat < 0 && ai->CanISaySuperSau(0));
    set(kCmd4Restkarten, CanClaimRest());
  }
  Own4PlayerCardView::DoSetupMenus();
}

// ---------------------------------------------------------------------------
// The poverty exchange

void DoppelOwnCardView::ShowKartenTauschQuestion() {
  ShowPflichtsoloChoose();
  EnableControlMac(wnd, kItem4Ja);
}

void DoppelOwnCardView::WalkExchangeAnswers(bool beforeHuman) {
  if (doko == nullptr) return;
  const int16_t first = static_cast<int16_t>((doko->dealer + 1) & 3);
  if (pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(1604)));
  // One computer seat's answer; true when it took the cards.
  auto answer = [&](int16_t s) {
    answerShown[s] = 1;
    if (s == doko->povertySeat) {
      DrawIteSpielart(s);
      ViewHost().PlaySkatSound(1648, s, 0);
      return false;
    }
    if (!doko->computerSeat[s]) return false;
    const bool takes = doko->ShouldIGetCardsFromChanging(s, doko->exchangeCount);
    if (takes) doko->SetPersonGetCards(s);
    DrawIteSpielart(s);
    ViewHost().PlaySkatSound(takes ? 1640 : 1641, s, 0);
    return takes;
  };
  bool taken = false;
  if (beforeHuman) {
    for (int16_t k = 0, s = first; k < 4 && s != 0 && !taken; ++k, s = static_cast<int16_t>((s + 1) & 3))
      taken = answer(s);
  } else {
    for (int16_t s = 1; s <= 3 && (first == 0 || s < first) && !taken; ++s) taken = answer(s);
  }
  if (taken || !beforeHuman || doko->povertySeat == 0) {
    // The human is not asked (or has answered): go on with Weiter.
    DisableControlMac(wnd, kItem4Ja);
    DisableControlMac(wnd, kItem4Nein);
    EnableControlMac(wnd, kItem4JaNeinWeiter);
    if (taken && !beforeHuman) PressItem(kItem4JaNeinWeiter);
  }
}

void DoppelOwnCardView::TakerNote(int16_t taker, int16_t trumpsBack) {
  if (doko == nullptr || taker < 0 || taker > 3) return;
  char name[256] = "", count[16];
  doko->GetPlayerName(name, taker);
  std::snprintf(count, sizeof count, "%d", static_cast<int>(trumpsBack));
  const bool frau = pref != nullptr && pref->nameVoice[taker] < 4;
  if (trumpsBack > 0)
    Mac_Note2(kText4List, frau ? kTTakerFrauBack : kTTakerHerrBack, name, count);
  else
    Mac_Note(kText4List, frau ? kTTakerFrau : kTTakerHerr, name);
}

void DoppelOwnCardView::ArmutStep() {
  if (doko == nullptr) return;
  const int16_t asker = doko->povertySeat >= 0 && doko->povertySeat < 4 && doko->computerSeat[doko->povertySeat]
                            ? doko->povertySeat
                            : 0;
  const int16_t r = doko->EndAskBeforePlay(asker);
  HideAllItems(false);
  if (r == 1) {
    SetViewModus(kModExchange, false);
    return;
  }
  if (r == 2) {
    int16_t back = 0, taker = -1;
    doko->DoAutoKartenTausch(&back, &taker);
    TakerNote(taker, back);
    StartPlay();
    return;
  }
  // Nobody took the cards.
  Mac_Note(kText4List, kTNoTaker, "");
  if (doko->BlockWord410() == 1) StartPlay();
  else SetViewModus(kModEnd, false);
}

int16_t DoppelOwnCardView::CardOfMark(int16_t mark) const {
  if (doko == nullptr || mark < 0) return 0;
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
  if (doko == nullptr || card == 0) return false;
  return doko->MayGiveBack(0, static_cast<DopKarten>(card), mark >= 12, ExchangeMarkCount(), receivedCount);
}

int16_t DoppelOwnCardView::FindHitPart(Point p) {
  const int16_t part = Own4PlayerCardView::FindHitPart(p);
  if (part != 0 || viewMode != kModExchange) return part;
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
  for (int16_t& m : exchangeMarks)
    if (m < 0) {
      m = mark;
      break;
    }
  if (ExchangeMarkCount() == receivedCount) EnableControlMac(wnd, kItem4JaNeinWeiter);
  ForceRedraw();
}

void DoppelOwnCardView::DrawSelCardForTausch() {
  tagRECT info = GetInfoZeileRect();
  const int16_t size = pref ? pref->cardSize : 0;
  const int32_t y = info.top - (size == 0 ? 6 : size == 1 ? 4 : 8);
  TextFont(3);
  TextSize(11);
  const std::string text = Text(receivedCount == 0 ? kTNoTrumpToGive : kTChooseSame);
  tagRECT plate = MakeRect(8, y - 14, 12 + StringWidth(text.c_str()), y + 4);
  EraseRect(&plate);
  DrawTextAt(text.c_str(), 10, y);
  for (int16_t i = 0; i < receivedCount; ++i)
    if (receivedCards[i] != 0) DrawCard(receivedCards[i], exchangePlaces[i]);
  PenSize(2, 2);
  for (int16_t m : exchangeMarks) {
    if (m < 0) continue;
    const tagRECT r = m < 12 ? handPlaces[m] : exchangePlaces[m - 12];
    MoveTo(static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.top + 2));
    LineTo(static_cast<int16_t>(r.right - 4), static_cast<int16_t>(r.bottom - 4));
    MoveTo(static_cast<int16_t>(r.right - 4), static_cast<int16_t>(r.top + 2));
    LineTo(static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.bottom - 4));
  }
  PenSize(1, 1);
  TextFont(0);
  TextSize(12);
}

// ---------------------------------------------------------------------------
// Claims

int16_t DoppelOwnCardView::FirstOfOtherParty(int16_t seat, bool* humanAmong) const {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (humanAmong) *humanAmong = false;
  if (ai == nullptr || seat < 0 || seat > 3) return -1;
  const bool re = ai->place[seat].istRe != 0;
  int16_t first = -1;
  for (int16_t s = 0; s < 4; ++s) {
    if ((ai->place[s].istRe != 0) == re) continue;
    if (first < 0) first = s;
    if (humanAmong && !doko->computerSeat[s]) *humanAmong = true;
  }
  return first;
}

void DoppelOwnCardView::SayRestCardSure(int16_t seat) {
  if (doko == nullptr) return;
  if (continueEnabled) PressItem(kItem4Stich);
  doko->EspSayRestCardSure(false, seat);
  if (seat == 0) return;
  // Another seat's claim: whether its cards really take every trick, and
  // its cards laid open.
  if (!doko->IsRestClaimSure(seat)) Mac_Note(kText4List, kTNotSure, "");
  ViewHost().ShowOffenWnd(seat);
}

bool DoppelOwnCardView::HandleClaim(int16_t claimSeat) {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || claimSeat < 0 || claimSeat > 3 || doko->restClaimed || viewMode != kModPlay) return false;
  char name[256] = "";
  doko->GetPlayerName(name, claimSeat);
  // The seats of the other party would have to give up.
  bool humanOther = false;
  const int16_t firstOther = FirstOfOtherParty(claimSeat, &humanOther);
  if (firstOther < 0) return false;
  if (!humanOther) {
    Mac_Note(kText4List, kTClaim, name);
    SayRestCardSure(claimSeat);
    giveUpState = doko->SpielAufgabe(firstOther, false) ? 1 : 0;
    SetViewModus(kModEnd, false);
    return true;
  }
  // The human is asked, with the claimer's cards open beside the table.
  ViewHost().ShowOffenWnd(claimSeat);
  if (Mac_NoteOK(kText4List, kTClaimQ, name)) {
    if (doko->IsClientPerson(-1)) ViewHost().ToServerAufgabe(true);
    giveUpState = doko->SpielAufgabe(0, false) ? 1 : 0;
    SetViewModus(kModEnd, false);
    return true;
  }
  // Refused: the claim is noted and checked, and play goes on.
  SayRestCardSure(claimSeat);
  InvalInfoZeile();
  ForceRedraw();
  return false;
}

bool DoppelOwnCardView::CanClaimRest() {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay || doko->restClaimed || gDelayDepth > 0) return false;
  if (continueEnabled) return true;
  // The human's turn: every seat from the leader up to it has played.
  if (ai->aktStich[0] != 0 || ai->ausspieler < 0 || ai->ausspieler > 3) return false;
  for (int16_t s = ai->ausspieler; s != 0; s = static_cast<int16_t>((s + 1) & 3))
    if (ai->aktStich[s] == 0) return false;
  return true;
}

void DoppelOwnCardView::HumanClaimsRest() {
  if (!CanClaimRest()) return;
  if (!Mac_NoteOK(1503, 21, "")) return;
  gDokIsChanged = 1;
  // A trick still on the table is collected first.
  if (continueEnabled) PressItem(kItem4Stich);
  DoppelMitProfiTaktik* ai = doko->Ai();
  if (viewMode != kModPlay || ai == nullptr) return;
  const bool sure = CanClaimRest() && doko->IsRestClaimSure(0);
  if (!sure) {
    // Play goes on; the claim is not kept.
    Mac_Note(1503, 11, "");
    ForceRedraw();
    return;
  }
  Mac_Note(1503, 8, "");
  SayRestCardSure(0);
  const int16_t firstOther = FirstOfOtherParty(0, nullptr);
  giveUpState = firstOther >= 0 && doko->SpielAufgabe(firstOther, false) ? 1 : 0;
  SetViewModus(kModEnd, false);
  ViewHost().ForceRedrawAllWnd();
}
