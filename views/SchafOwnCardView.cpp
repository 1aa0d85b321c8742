// The Schafkopf table: the play/pass question, the game choice, the call of
// an ace, trick play with the computer seats, the game line, the seats'
// plates, the game-end panel, the hint, the keys and the menu.
#include "views/SchafOwnCardView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

namespace {
int32_t Width(const tagRECT& r) { return r.right - r.left; }
int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
tagRECT Offset(tagRECT r, int32_t dx, int32_t dy) {
  r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  return r;
}
void DrawTextAt(const std::string& text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text.c_str(), 0);
}
void DrawRight(const std::string& text, int32_t right, int32_t y) {
  DrawTextAt(text, right - StringWidth(text.c_str()), y);
}
std::string Ind(int16_t list, int16_t index) {
  char buffer[kIndStringSize + 2] = "";
  GetIndString(buffer, list, index);
  return buffer;
}
constexpr int16_t kKeyReturn = 13, kKeyEnter = 3;

// Text indexes of the table's list.
enum : int16_t {
  kTWollenSpielen = 1,
  kTEinSolo = 2,
  kTPflichtFrage = 3,
  kTWasSpielen = 4,
  kTWeitergehen = 6,
  kTIchRufeAs = 5,
  kTIchSpiele = 7,
  kTWeiter = 8,
  kTGut = 9,
  kTStock = 10,
  kTJa = 11,
  kTNein = 12,
  kTSpielart = 13,
  kTIchRufe = 14,
  kTAs = 15,
  kTKontra = 16,
  kTBockrunde = 20,
  kTMeineRest = 21,
  kTRest = 22,
  kTNiemandSpielen = 23,
  kTNiemandGewonnen = 24,
  kTGewonnenHaben = 25,
  kTUnd = 26,
  kTGewonnenHat = 27,
  kTVerlorenHat = 28,
  kTMitEinem = 29,
  kTMitEiner = 58,
  kTDurchmarsch = 30,
  kTAugenDoppel = 31,
  kTPunktewertung = 32,
  kTAnz = 33,
  kTSumme = 34,
  kTSpieler = 35,
  kTAugen = 36,
  kTAnsagen = 37,
  kTSonderpunkte = 38,
  kTWerErhalten = 39,
  kTFuchs = 40,
  kTSoli = 41,
  kTAugenImSpiel = 42,
  kTTruempfe = 43,
  kTSolo = 56,
  kTRufAsNehmen = 44,
  kTBedienen = 48,
  kTNichtDran = 49,
  kTZwangssolo = 50,
  kTAlleRest = 51,
  kTVorschlag = 52,
  kTAufgabeQ = 53,
  kTGibtAuf = 54,
  kTNichtAnsagen = 55,
  kTPunkte = 57,
  kTRe = 17,
};

// Popup codes: 2 Rufspiel, 3 Sie, 4..14 Tout forms, 15..25 the same plain,
// 26 Betteln. The game word of the solo codes 4..14 / 15..25.
constexpr uint32_t kSoloWords[11] = {schFarbsolo,   schWenz,        schGeier,    schKoenig,
                                     schUnterOber,  schUnterKoenig, schOberUnter, schOberUnterKoenig,
                                     schFarbWenz,   schFarbGeier,   schReinesFarbsolo};
}  // namespace

// ---------------------------------------------------------------------------
// Decisions of the game choice

bool SchafCodeNeedsSuit(int16_t code) {
  return code == 4 || code == 12 || code == 13 || code == 14 || code == 15 || code == 23 || code == 24 ||
         code == 25;
}

bool SchafSpielartOfCode(int16_t code, int16_t suit, int16_t rufTrumpf, DopTrumpfInfo* info) {
  if (code < 2 || code > 26) return false;
  if (code == 2) {
    *info = {rufTrumpf, schRufspiel};
    return true;
  }
  if (code == 3) {
    *info = {0, schSie};
    return true;
  }
  if (code == 26) {
    *info = {0, schBetteln};
    return true;
  }
  const bool tout = code <= 14;
  const uint32_t word = kSoloWords[tout ? code - 4 : code - 15];
  if (SchafCodeNeedsSuit(code) && (suit < 0 || suit > 3)) return false;
  *info = {SchafCodeNeedsSuit(code) ? suit : 0, word | (tout ? uint32_t(schToutBit) : 0u)};
  return true;
}

int16_t SchafCodeRank(int16_t code) {
  DopTrumpfInfo info = {};
  if (!SchafSpielartOfCode(code, 0, 0, &info)) return 200;
  return ArtToRangPos(info.spielart);
}

int16_t SchafSpielartCodes(int16_t ruleSet, uint32_t highestGame, bool canCall, bool toutAllowed,
                           uint32_t allowedGames, int16_t* codes) {
  int16_t n = 0;
  if (ruleSet != 2) {
    codes[n++] = 15;
    return n;
  }
  codes[n++] = -1;
  const int16_t r = highestGame == 0 ? 200 : ArtToRangPos(highestGame);
  auto offer = [&](int16_t code) {
    if (n < 28 && SchafCodeRank(code) < r) codes[n++] = code;
  };
  if (r == 200 && canCall) codes[n++] = 2;
  if (toutAllowed) {
    offer(3);
    for (int16_t k = 0; k < 11; ++k)
      if (allowedGames & kSoloWords[k]) offer(static_cast<int16_t>(4 + k));
  }
  for (int16_t k = 0; k < 11; ++k)
    if (allowedGames & kSoloWords[k]) offer(static_cast<int16_t>(15 + k));
  if (allowedGames & schBetteln) offer(26);
  return n;
}

// ---------------------------------------------------------------------------
// Set-up

std::string SchafOwnCardView::Text(int16_t index) const { return Ind(kSchTextList, index); }

void SchafOwnCardView::InitSchafOwnCard(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window,
                                        SkatFile* file, bool redrawAtStart, TownVorraum* town,
                                        bool resetPlayTime) {
  schaf = module;
  soloPopupItem = kSchItemPopup;
  giveUpState = 0;
  for (int16_t& c : spielartMenuCodes) c = -1;
  leftDecorPict = rightDecorPict = nullptr;
  for (int i = 0; i < 3; ++i) endPanelPicts[i] = GetResource(kTypePICT, static_cast<int16_t>(3204 + i));
  const int16_t cards = module && module->Ai() ? module->Ai()->CardsPerHand() : 8;
  InitOwnCard4Player(module, prefs, window, file, cards, redrawAtStart, town, resetPlayTime);
  SetSuitButtonNames(kSchItemKaro);
}

void SchafOwnCardView::ChgPreference() {
  SetSuitButtonNames(kSchItemKaro);
  ForceRedraw();
}

void SchafOwnCardView::Free() {
  for (PicHandle& p : endPanelPicts)
    if (p) ReleaseResource(p, 2), p = nullptr;
  for (PicHandle* p : {&leftDecorPict, &rightDecorPict})
    if (*p) ReleaseResource(*p, 2), *p = nullptr;
  Own4PlayerCardView::Free();
}

void SchafOwnCardView::HideAllItems(bool flag) {
  static const int16_t kItems[] = {148, 150, 149, 139, 130, 131, 145, 143, 144, 135, 136,
                                   137, 138, 140, 141, 142, 133, 146, 147};
  for (int16_t id : kItems) HideX3DItem(wnd, id);
  Own4PlayerCardView::HideAllItems(flag);
}

void SchafOwnCardView::EndPanelTables(const tagRECT& r, tagRECT* players, tagRECT* score, tagRECT* special) const {
  auto frameOf = [](PicHandle p, int32_t w, int32_t h) {
    tagRECT f = MakeRect(0, 0, w, h);
    if (p) GetPictFrame(p, &f);
    return MakeRect(0, 0, Width(f), Height(f));
  };
  const int32_t tablesTop = r.top + 72;
  const tagRECT scoreF = frameOf(endPanelPicts[2], 220, 150);
  *score = Offset(scoreF, r.right - 11 - Width(scoreF), tablesTop);
  *players = Offset(frameOf(endPanelPicts[1], 220, 80), r.left + 11, tablesTop);
  *special = Offset(frameOf(endPanelPicts[0], 220, 40), r.left + 11, players->bottom + 4);
}

void SchafOwnCardView::PlaceNextGameButton() {
  if (!gameEndPict || !wnd) return;
  const tagRECT panel = GetRectGameEndWnd(gameEndPict);
  tagRECT players, score, special, b = MakeRect(0, 0, 0, 0);
  EndPanelTables(panel, &players, &score, &special);
  GetCtlItemRect(wnd, kItem4NextGame, &b);
  const int32_t w = Width(b), h = Height(b);
  // Between the players' table and the scoring table when it fits there,
  // else under the tables on the left; never over the scoring table.
  int32_t x = (panel.left + panel.right - w) / 2, y = panel.bottom - 12 - h;
  if (x + w + 6 > score.left || x < players.right + 6) {
    if (score.left - players.right >= w + 12) {
      x = (players.right + score.left - w) / 2;
    } else {
      x = players.left + (Width(players) - w) / 2;
      if (y < special.bottom + 4) y = special.bottom + 4;
      if (y + h > panel.bottom - 4) return;
    }
  }
  MoveToX3DItem(wnd, kItem4NextGame, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void SchafOwnCardView::DrawExtInfoByPlay() {
  // The settlement panel covers the info line's middle: no cut-off count.
  if (viewMode == kModEnd || viewMode == kModWinner) return;
  Own4PlayerCardView::DrawExtInfoByPlay();
}

int16_t SchafOwnCardView::FullOffset(int32_t width) {
  switch (RoomSize()) {
    case 0: return 90;
    case 1: return static_cast<int16_t>((16 * width) / 23 + 1);
    case 2:
    case 3: return static_cast<int16_t>(width);
    default: return 1;
  }
}

// ---------------------------------------------------------------------------
// Panels


void SchafOwnCardView::ShowVorbehaltQuestion(bool enable) {
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  PlacePanelBox(kSchItemFrageBox, panel);
  const bool stock = schaf && schaf->W(sch_pref::kWithStock) != 0;
  tagRECT b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemSpiele, &b);
  // The answers from the left, the continue button at the right edge.
  int16_t ids[4] = {kSchItemSpiele, kSchItemWeiter, kSchItemStock, kSchItemContinue};
  const int n = stock ? 3 : 2;
  const int32_t y = panel.bottom - 9 - Height(b);
  PlaceItemRow(wnd, ids, n, panel.left + 9, y);
  tagRECT c = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemContinue, &c);
  MoveToX3DItem(wnd, kSchItemContinue, static_cast<int16_t>(panel.right - 9 - Width(c)), static_cast<int16_t>(y));
  if (enable) {
    EnableControlMac(wnd, kSchItemSpiele);
    EnableControlMac(wnd, kSchItemWeiter);
    EnableControlMac(wnd, kSchItemStock);
  } else {
    DisableControlMac(wnd, kSchItemSpiele);
    DisableControlMac(wnd, kSchItemWeiter);
    DisableControlMac(wnd, kSchItemStock);
  }
  DisableControlMac(wnd, kSchItemContinue);
  for (int i = 0; i < n; ++i) ShowX3DItem(wnd, ids[i]);
  ShowX3DItem(wnd, kSchItemContinue);
}

void SchafOwnCardView::SetSpielartMenu(uint32_t highestGame) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  const int16_t ruleSet = schaf ? schaf->W(sch_pref::kRuleSet) : 2;
  bool canCall = false;
  if (ai) {
    int16_t suits[4];
    bool blank = false;
    canCall = ai->CanIRufen(0, suits, &blank) && !mustPlaySolo;
  }
  const bool tout = schaf && schaf->W(sch_pref::kTout) != 0;
  const uint32_t allowed = schaf ? static_cast<uint32_t>(schaf->L(sch_pref::kAllowedGames)) : 0x1F1F;
  for (int16_t& c : spielartMenuCodes) c = -1;
  spielartMenuCount = SchafSpielartCodes(ruleSet, highestGame, canCall, tout, allowed, spielartMenuCodes);
  char texts[28][33] = {};
  const int16_t german = gAltDeutschKarte ? 30 : 0;
  for (int i = 0; i < spielartMenuCount; ++i) {
    const int16_t code = spielartMenuCodes[i] < 0 ? 1 : spielartMenuCodes[i];
    std::snprintf(texts[i], sizeof texts[i], "%s", Ind(kSchPopupList, static_cast<int16_t>(code + german)).c_str());
  }
  ViewHost().SetComboEntries(wnd, kSchItemPopup, texts, spielartMenuCount);
  spielartSelection = 0;
}

int16_t SchafOwnCardView::SelectedCode() const {
  return spielartSelection >= 0 && spielartSelection < spielartMenuCount ? spielartMenuCodes[spielartSelection] : -1;
}

void SchafOwnCardView::SelectMenuSpielart(int16_t position) {
  spielartSelection = static_cast<int16_t>(position - 1);
  ResetSuitButtons(kSchItemKaro, SchafCodeNeedsSuit(SelectedCode()));
}

int16_t SchafOwnCardView::CheckedSuit() { return CheckedSuitButton(kSchItemKaro); }

bool SchafOwnCardView::GetSpielartFromDlog(DopTrumpfInfo* info) {
  int16_t code = SelectedCode();
  const int16_t ruleSet = schaf ? schaf->W(sch_pref::kRuleSet) : 2;
  if (code < 0) {
    if (ruleSet == 2) return false;
    code = 15;
  }
  const int16_t ruf = schaf && schaf->Ai() ? schaf->Ai()->RufTrumpf() : 1;
  return SchafSpielartOfCode(code, CheckedSuit(), ruf, info);
}

bool SchafOwnCardView::GetRufartFromDlog(RufartTyp* call) {
  const int16_t suit = CheckedSuit();
  if (suit < 0) return false;
  *call = {suit, 0, 8};
  return true;
}

void SchafOwnCardView::ShowSoloChoose() {
  HideAllItems(false);
  tagRECT panel;
  GetSoloChooseWndRect(panel);
  PlacePanelBox(kSchItemWahlBox, panel);
  tagRECT combo = MakeRect(0, 0, 0, 0), suit = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemPopup, &combo);
  GetCtlItemRect(wnd, kSchItemKaro, &suit);
  const int32_t y = panel.bottom - 9 - Height(combo);
  static const int16_t kRow[2] = {kSchItemPopup, kSchItemOk};
  PlaceItemRow(wnd, kRow, 2, panel.left + 10, y);
  static const int16_t kSuits[4] = {135, 136, 137, 138};
  const int32_t suitsY = y - 6 - Height(suit);
  PlaceItemRow(wnd, kSuits, 4, panel.left + 10, suitsY);
  MoveToX3DItem(wnd, kSchItemGut, static_cast<int16_t>(panel.left + 10),
                static_cast<int16_t>(suitsY - 4 - Height(suit)));
  for (int16_t id : {139, 140, 135, 136, 137, 138}) ShowX3DItem(wnd, id);
  for (int16_t id : kSuits) SetX3DSchalter(wnd, static_cast<uint32_t>(id), 0);
  SetX3DSchalter(wnd, kSchItemGut, 0);
  const uint32_t highest = mustPlaySolo || schaf == nullptr ? 0 : schaf->BidBefore(0);
  SetSpielartMenu(highest);
  EnableControlMac(wnd, kSchItemPopup);
  EnableControlMac(wnd, kSchItemOk);
  const int16_t ruleSet = schaf ? schaf->W(sch_pref::kRuleSet) : 2;
  if (ruleSet == 2) {
    SetControlValue(kSchItemPopup, 1);
    SelectMenuSpielart(1);
    // Withdrawing in the bidding: when the rules allow it, and always when
    // no game is left above the bid held.
    if (!mustPlaySolo && schaf && schaf->BiddingOpenSeat() == 0) {
      ShowX3DItem(wnd, kSchItemGut);
      if (schaf->CanISayGood(0) || spielartMenuCount <= 1) EnableControlMac(wnd, kSchItemGut);
      else DisableControlMac(wnd, kSchItemGut);
    }
  } else {
    SetControlValue(kSchItemPopup, 1);
    SelectMenuSpielart(1);
  }
  ForceRedraw();
}

void SchafOwnCardView::ShowCallPartner() {
  HideAllItems(false);
  tagRECT panel;
  GetSoloChooseWndRect(panel);
  PlacePanelBox(kSchItemWahlBox, panel);
  tagRECT ok = MakeRect(0, 0, 0, 0), suit = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemOk, &ok);
  GetCtlItemRect(wnd, kSchItemKaro, &suit);
  const int32_t y = panel.bottom - 9 - Height(ok);
  static const int16_t kSuits[4] = {135, 136, 137, 138};
  PlaceItemRow(wnd, kSuits, 4, panel.left + 10, y - 6 - Height(suit));
  MoveToX3DItem(wnd, kSchItemOk, static_cast<int16_t>(panel.right - 10 - Width(ok)), static_cast<int16_t>(y));
  int16_t callable[4] = {};
  bool blank = false;
  if (schaf && schaf->Ai()) schaf->Ai()->CanIRufen(0, callable, &blank);
  for (int16_t i = 0; i < 4; ++i) {
    const int16_t id = static_cast<int16_t>(kSchItemKaro + i);
    SetX3DSchalter(wnd, static_cast<uint32_t>(id), 0);
    if (callable[i]) EnableControlMac(wnd, id);
    else DisableControlMac(wnd, id);
    ShowX3DItem(wnd, id);
  }
  EnableControlMac(wnd, kSchItemOk);
  ShowX3DItem(wnd, kSchItemOk);
  if (partnerCardChoice && schaf) {
    // Rule set 1, both partner cards: play without a call, or the
    // Hochzeit (always when no ace may be called).
    bool any = false;
    for (int16_t c : callable) any = any || c != 0;
    const bool noCall = schaf->W(sch_pref::kNoCallBothCards) != 0;
    if (noCall)
      for (int16_t i = 0; i < 4; ++i) DisableControlMac(wnd, static_cast<int16_t>(kSchItemKaro + i));
    static const int16_t kButtons[2] = {kSchItemNoCall, kSchItemHochzeit};
    PlaceItemRow(wnd, kButtons, 2, panel.left + 10, y);
    EnableControlMac(wnd, kSchItemNoCall);
    if (any && !noCall) DisableControlMac(wnd, kSchItemHochzeit);
    else EnableControlMac(wnd, kSchItemHochzeit);
    if (!any || noCall) DisableControlMac(wnd, kSchItemOk);
    ShowX3DItem(wnd, kSchItemNoCall);
    ShowX3DItem(wnd, kSchItemHochzeit);
  }
  ForceRedraw();
}

void SchafOwnCardView::ShowPflichtsoloChoose() {
  HideAllItems(false);
  tagRECT panel;
  GetVorbehaltWndRect(panel);
  tagRECT box = MakeRect(0, 0, 0, 0), b = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemJaNeinBox, &box);
  MoveToX3DItem(wnd, kSchItemJaNeinBox, static_cast<int16_t>(panel.right - 9 - Width(box)),
                static_cast<int16_t>(panel.top + 9));
  GetCtlItemRect(wnd, kSchItemJa, &b);
  static const int16_t kRow[2] = {kSchItemJa, kSchItemNein};
  const int32_t y = panel.bottom - 9 - Height(b);
  PlaceItemRow(wnd, kRow, 2, panel.left + 9, y);
  tagRECT c = MakeRect(0, 0, 0, 0);
  GetCtlItemRect(wnd, kSchItemPflichtWeiter, &c);
  MoveToX3DItem(wnd, kSchItemPflichtWeiter, static_cast<int16_t>(panel.right - 9 - Width(c)), static_cast<int16_t>(y));
  // The human may claim the solo it owes when it said it plays a solo and
  // no seat before it from the leader claimed one.
  bool mayClaim = false;
  if (schaf && schaf->Ai() && !schaf->computerSeat[0] && schaf->firstSay[0] == kSchAnswerIchSpiele &&
      !schaf->HaveHePlayAllPflicht(0)) {
    mayClaim = true;
    const int16_t claimed = schaf->SoloRoundSeat();
    for (int16_t s = schaf->Leader(); claimed >= 0 && s != 0; s = static_cast<int16_t>((s + 1) & 3))
      if (s == claimed) mayClaim = false;
  }
  if (mayClaim) {
    EnableControlMac(wnd, kSchItemJa);
    EnableControlMac(wnd, kSchItemNein);
    DisableControlMac(wnd, kSchItemPflichtWeiter);
  } else {
    DisableControlMac(wnd, kSchItemJa);
    DisableControlMac(wnd, kSchItemNein);
    EnableControlMac(wnd, kSchItemPflichtWeiter);
  }
  for (int16_t id : {kSchItemJa, kSchItemNein, kSchItemPflichtWeiter}) ShowX3DItem(wnd, id);
  for (int16_t s = 1; s < 4; ++s) answerShown[s] = 1;
  ForceRedraw();
}

void SchafOwnCardView::ShowESPBestAni(bool enable) {
  HideAllItems(false);
  ShowPanelWithButton(kSchItemFrageBox, kSchItemContinue, enable);
  for (int16_t s = 1; s < 4; ++s) answerShown[s] = 1;
  ForceRedraw();
}

// ---------------------------------------------------------------------------
// The questions

void SchafOwnCardView::SortHand(const DopTrumpfInfo& game) {
  if (schaf == nullptr) return;
  DopKarten* h = schaf->hands;
  const int n = handPlaceCount;
  auto key = [&](int16_t c) {
    if (c == 0) return -1;
    const int16_t t = SchTrumpOrder(c, game);
    if (t > 0) return 1000 + t;
    return 100 * SchSuit(c) + SchSideOrder(c, game);
  };
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && key(h[j]) > key(h[j - 1]); --j) std::swap(h[j], h[j - 1]);
}

uint32_t SchafOwnCardView::HighestGameBeforeHuman() const {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return 0;
  uint32_t best = 0;
  for (int16_t s = schaf->Leader(); s != 0; s = static_cast<int16_t>((s + 1) & 3)) {
    const uint32_t w = ai->seatGame[s].spielart;
    if (SchMasked(w) == schWeiter && !(w & schSie)) continue;
    if (best == 0 || ArtToRangPos(w) < ArtToRangPos(best)) best = w;
  }
  return best;
}

std::string SchafOwnCardView::AnswerText(int16_t seat) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || seat < 0 || seat > 3) return "";
  const int16_t first = schaf->firstSay[seat];
  const uint32_t w = ai->seatGame[seat].spielart;
  if (first != kSchAnswerIchSpiele) return Text(first == kSchAnswerStock ? kTStock : kTWeiter);
  if (askPhase == kSchViewPflicht) return Text((w & schPflichtBit) && SchIsSoloGame(w) ? kTJa : kTNein);
  if ((askPhase == kSchViewWeiter || askPhase == kSchViewWahl) && schaf->BiddingHeld()) {
    // The bid: the game's name when it ranks above every game named before
    // it, else "Gut". A seat after one at the table that has not yet bid
    // shows its answer to the question.
    int16_t best = 100;
    for (int16_t s = schaf->Leader(); s != seat; s = static_cast<int16_t>((s + 1) & 3)) {
      if (schaf->PersonBidOpen(s)) return Text(kTIchSpiele);
      if (schaf->personPlays[s] && !schaf->HasPersonGame(s)) continue;  // withdrew
      if (schaf->firstSay[s] == kSchAnswerIchSpiele && ArtToRangPos(ai->seatGame[s].spielart) < best)
        best = ArtToRangPos(ai->seatGame[s].spielart);
    }
    if (ArtToRangPos(w) >= best) return Text(kTGut);
    return GetSpielartPText(w, ai->seatGame[seat].trumpfFarbe, -1);
  }
  return Text(kTIchSpiele);
}

void SchafOwnCardView::DrawIteSpielart(int16_t seat) {
  if (seat <= 0 || seat > 3 || !answerShown[seat]) return;
  DrawSeatBubble(seat, AnswerText(seat));
}

tagRECT SchafOwnCardView::SeatBubbleRect(int16_t seat, const std::string& s, bool* plate) {
  *plate = true;
  const int16_t part = static_cast<int16_t>(seat + 32);
  const int16_t drawn = static_cast<int16_t>(RoomSize() >= 2 ? part + 4 : part);
  tagRECT bubble = MakeRect(0, 0, 0, 0);
  if (RoomSize() == 3 && tablePict != nullptr) {
    // The largest size shows the room picture of size 2 without its bubbles:
    // a plate just above the seat's name plate on its figure.
    const tagRECT figure = RoomRect(static_cast<int16_t>(seat == 1 ? 5 : seat == 2 ? 6 : 7), 2);
    const int32_t nameTop = figure.top + (Height(figure) * 11) / 20;
    if (Height(figure) > 0) bubble = MakeRect(figure.left, nameTop - 18, figure.right, nameTop - 3);
  } else {
    GetAreaFromRoomPart(drawn, bubble);
  }
  TextFont(3);
  TextSize(9);
  const bool fits = StringWidth(s.c_str()) <= Width(bubble) - 5;
  TextSize(10);
  const int32_t pw = StringWidth(s.c_str()) + 8, h = 15;
  if (tablePict != nullptr && bubble.bottom > 0 && fits && RoomSize() != 3) {
    *plate = false;
    return bubble;
  }
  if (tablePict != nullptr && bubble.bottom > 0) {
    // Too long for the bubble: a plate in its place.
    tagRECT client;
    GetWndPortRect(wnd, client);
    int32_t x = (bubble.left + bubble.right - pw) / 2;
    if (x + pw > client.right - 2) x = client.right - 2 - pw;
    if (x < 2) x = 2;
    const int32_t y = (bubble.top + bubble.bottom - h) / 2;
    return MakeRect(x, y, x + pw, y + h);
  }
  tagRECT r = MakeRect(0, 0, 0, 0);
  GetPlayerPlace(r, seat);
  return MakeRect(r.left, r.top - h - 2, r.left + pw, r.top - 2);
}

tagRECT SchafOwnCardView::AnswerRect(int16_t seat) {
  if (seat <= 0 || seat > 3 || !answerShown[seat]) return MakeRect(0, 0, 0, 0);
  bool plate = false;
  const tagRECT r = SeatBubbleRect(seat, AnswerText(seat), &plate);
  TextFont(0);
  TextSize(12);
  return r;
}

void SchafOwnCardView::DrawSeatBubble(int16_t seat, const std::string& s) {
  if (s.empty() || seat <= 0 || seat > 3) return;
  bool plate = false;
  tagRECT r = SeatBubbleRect(seat, s, &plate);
  TextFont(3);
  TextSize(10);
  if (!plate) {
    DrawRoomPartWithStr(static_cast<int16_t>(seat + 32), s.c_str(), false);
  } else {
    EraseRect(&r);
    FrameRect(&r);
    DrawTextAt(s, r.left + 4, r.bottom - 4);
  }
  TextFont(0);
  TextSize(12);
}

void SchafOwnCardView::WalkAnswers(int16_t from, int16_t to) {
  if (schaf == nullptr) return;
  const bool bidding = (askPhase == kSchViewWeiter || askPhase == kSchViewWahl) && schaf->BiddingHeld();
  for (int k = 0, s = from; k < 4 && s != to; ++k, s = (s + 1) & 3) {
    if (s == 0) continue;
    // In the bidding a seat that passed the question has nothing to say.
    if (bidding && answerShown[s] && schaf->firstSay[s] != kSchAnswerIchSpiele) continue;
    answerShown[s] = 1;
    DrawIteSpielart(static_cast<int16_t>(s));
    const std::string t = AnswerText(static_cast<int16_t>(s));
    ResetWakeUpTime();
    if ((askPhase == kSchViewWeiter || askPhase == kSchViewWahl) && schaf->BiddingHeld() &&
        schaf->firstSay[s] == kSchAnswerIchSpiele && t != Text(kTIchSpiele)) {
      // The bid is spoken: the seat's game, or the word of withdrawing.
      if (t == Text(kTGut)) ViewHost().PlaySkatSound(1703, static_cast<int16_t>(s), 0);
      else if (schaf->Ai())
        SaySpielansage(static_cast<int16_t>(s), schaf->Ai()->seatGame[s].spielart, -1,
                       schaf->Ai()->seatGame[s].trumpfFarbe);
    } else {
      const int16_t sound = t == Text(kTIchSpiele) ? 1701 : t == Text(kTStock) ? 1782 : 1700;
      ViewHost().PlaySkatSound(sound, static_cast<int16_t>(s), 0);
    }
    if (pref) Wait(static_cast<uint32_t>(pref->GetWaitForTime(1604)));
  }
}

void SchafOwnCardView::FinishQuestions() {
  if (schaf == nullptr) return;
  HideAllItems(false);
  askPhase = kSchViewFrage;
  ShowVorbehaltQuestion(false);
  ForceRedraw();
  const int16_t leader = schaf->Leader();
  schaf->QuestionRound();
  WalkAnswers(1, leader);
  EnableControlMac(wnd, kSchItemContinue);
  BeginIdle();
  // The dealer answers last; in rule set 1 the seat that plays goes on at
  // once.
  if (schaf->dealer == 0 || (schaf->W(sch_pref::kRuleSet) == 1 && schaf->personPlays[0])) {
    PressItem(kSchItemContinue);
    return;
  }
  ForceRedraw();
}

void SchafOwnCardView::FinishBid() {
  if (schaf == nullptr) return;
  HideAllItems(false);
  const int16_t leader = schaf->Leader();
  schaf->QuestionRound();
  // The seats after the human bid over its game or withdraw.
  if (schaf->BiddingHeld()) WalkAnswers(1, leader);
  if (schaf->GetCalcPlayer() == 0 && schaf->HasPersonGame(0) &&
      SchMasked(schaf->personGame[0].spielart) == schRufspiel && schaf->personCall[0].farbe < 0) {
    // The human holds the bid with a Rufspiel: it calls its ace.
    humanGame = schaf->personGame[0];
    askPhase = kSchViewRufen;
    SetViewModus(kModSkat, false);
    return;
  }
  StartPlay();
}

void SchafOwnCardView::AfterQuestions() {
  if (schaf == nullptr) return;
  if (askPhase == kSchViewFrage && schaf->SoloRoundHeld()) {
    // More than one seat plays and obligatory solos are on: who plays the
    // solo it owes?
    askPhase = kSchViewPflicht;
    SetViewModus(kModSkat, false);
    return;
  }
  if ((askPhase == kSchViewFrage || askPhase == kSchViewPflicht) && schaf->SoloRoundSeat() < 0 &&
      schaf->PersonBidOpen(0)) {
    // The human said it plays: it names its game, above the bids of the
    // seats before it when others play too.
    askPhase = kSchViewWahl;
    SetViewModus(kModSkat, false);
    if (schaf->BiddingHeld()) {
      // The bids of the seats before it first; meanwhile it cannot answer.
      const bool gut = ItemEnabled(kSchItemGut);
      for (int16_t id : {kSchItemPopup, kSchItemOk, kSchItemGut}) DisableControlMac(wnd, id);
      WalkAnswers(schaf->Leader(), 0);
      EnableControlMac(wnd, kSchItemPopup);
      EnableControlMac(wnd, kSchItemOk);
      if (gut) EnableControlMac(wnd, kSchItemGut);
    }
    return;
  }
  if ((askPhase == kSchViewFrage || askPhase == kSchViewPflicht) && schaf->BiddingHeld() &&
      schaf->SoloRoundSeat() < 0) {
    askPhase = kSchViewWeiter;
    SetViewModus(kModSkat, false);
    return;
  }
  StartPlay();
}

void SchafOwnCardView::StartPlay() {
  if (schaf == nullptr) return;
  HideAllItems(false);
  askPhase = 0;
  announcementsSaid = 0;
  if (!schaf->InitSchPlayCards()) {
    redealNoGame = 1;
    SetViewModus(kModEnd, false);
    return;
  }
  SchaffCalcBestCard* ai = schaf->Ai();
  if (ai) SortHand(ai->trumpfInfo);
  if (ai && ai->declarer > 0) SaySpielansage(ai->declarer, ai->trumpfInfo.spielart, ai->rufart.farbe);
  else if (ai && ai->declarer < 0) SaySpielansage(-1, ai->trumpfInfo.spielart, -1);
  SetViewModus(kModPlay, false);
}

void SchafOwnCardView::SetViewModus(ViewModus mode, bool keepState) {
  switch (mode) {
    case kModReizen: {
      ResetForDeal(keepState);
      // A new deal starts with the seats' info box closed.
      HideInfoWndDraw();
      redealNoGame = 0;
      mustPlaySolo = 0;
      partnerCardChoice = 0;
      askPhase = 0;
      std::memset(answerShown, 0, sizeof answerShown);
      if (schaf == nullptr) return;
      schaf->NewSpiel(keepState);
      const int16_t cards = schaf->Ai() ? schaf->Ai()->CardsPerHand() : 8;
      if (cards != handPlaceCount) {
        handPlaceCount = cards;
        InitCardRect(false);
      }
      int16_t forced = -1;
      if (schaf->ShouldPlayPersZwangsSolo(forced) && forced >= 0) {
        // The games left in the series no longer cover the solos owed.
        Own4PlayerCardView::SetViewModus(kModReizen, keepState);
        char name[256] = "";
        schaf->GetPlayerName(name, forced);
        Mac_Note(kSchTextList, kTZwangssolo, name);
        if (forced == 0 && !schaf->computerSeat[0]) {
          mustPlaySolo = 1;
          askPhase = kSchViewWahl;
          SetViewModus(kModSkat, false);
        } else {
          StartPlay();
        }
        return;
      }
      if (schaf->phase != kSchPhaseFrage) {
        // Decided without a question (no bidding, partners by two cards);
        // a human holding both partner cards chooses how to play them.
        Own4PlayerCardView::SetViewModus(kModReizen, keepState);
        const int16_t c1 = schaf->W(sch_pref::kPartnerCard1), c2 = schaf->W(sch_pref::kPartnerCard2);
        if (schaf->phase == kSchPhasePartnerKarten && !schaf->computerSeat[0] && schaf->HolderOf(c1) == 0 &&
            schaf->HolderOf(c2) == 0) {
          partnerCardChoice = 1;
          humanGame = {schaf->Ai() ? schaf->Ai()->RufTrumpf() : int16_t(0), schRufspiel};
          if (schaf->Ai()) SortHand(humanGame);
          askPhase = kSchViewRufen;
          SetViewModus(kModSkat, false);
          return;
        }
        StartPlay();
        return;
      }
      schaf->PrepareDeclaration();
      if (schaf->Ai()) SortHand({schaf->Ai()->RufTrumpf(), schRufspiel});
      askPhase = kSchViewFrage;
      ShowVorbehaltQuestion(false);
      Own4PlayerCardView::SetViewModus(kModReizen, keepState);
      WalkAnswers(schaf->Leader(), 0);
      EnableControlMac(wnd, kSchItemSpiele);
      EnableControlMac(wnd, kSchItemWeiter);
      if (schaf->W(sch_pref::kWithStock)) EnableControlMac(wnd, kSchItemStock);
      ForceRedraw();
      return;
    }
    case kModSkat:
      Own4PlayerCardView::SetViewModus(mode, keepState);
      if (askPhase == kSchViewRufen) ShowCallPartner();
      else if (askPhase == kSchViewPflicht) ShowPflichtsoloChoose();
      else if (askPhase == kSchViewWeiter) ShowESPBestAni(true);
      else ShowSoloChoose();
      return;
    case kModEnd:
    case kModWinner:
      // A deal that every seat passed books no game (or only the Stock).
      ShowGameEnd(mode, keepState, !redealNoGame);
      return;
    default:
      Own4PlayerCardView::SetViewModus(mode, keepState);
      return;
  }
}

void SchafOwnCardView::DoDlogX3DItemClick(int16_t code) {
  const DopTrumpfInfo pass = {0, schWeiter};
  const RufartTyp none = {-1, 0, -1};
  switch (code) {
    case kSchItemSpiele:
    case kSchItemWeiter:
    case kSchItemStock: {
      if (gDelayDepth > 0) {
        Mac_Note(kSchTextList, kTNichtDran, "");
        return;
      }
      if (!ItemEnabled(code) || schaf == nullptr || askPhase != kSchViewFrage) return;
      DisableControlMac(wnd, kSchItemSpiele);
      DisableControlMac(wnd, kSchItemWeiter);
      DisableControlMac(wnd, kSchItemStock);
      if (code == kSchItemSpiele) {
        // The game is named later: in the bidding, or alone.
        schaf->SetPersonPlays(0);
        FinishQuestions();
        return;
      }
      schaf->SetPersonGame(0, pass, none);
      if (code == kSchItemStock) schaf->SetPersonStock(0);
      FinishQuestions();
      return;
    }
    case kSchItemGut:
      if (!ItemEnabled(code) || schaf == nullptr || askPhase != kSchViewWahl || !schaf->PersonBidOpen(0)) return;
      DisableControlMac(wnd, kSchItemGut);
      schaf->SetPersonGut(0);
      FinishBid();
      return;
    case 135: case 136: case 137: case 138:
      CheckSuitButton(kSchItemKaro, code);
      return;
    case kSchItemPopup:
      SelectMenuSpielart(static_cast<int16_t>(GetControlValue(kSchItemPopup)));
      return;
    case kSchItemOk: {
      if (schaf == nullptr || !ItemEnabled(code)) return;
      if (askPhase == kSchViewRufen) {
        RufartTyp call = none;
        if (!GetRufartFromDlog(&call)) {
          SysBeep(2);
          return;
        }
        schaf->SetPersonGame(0, humanGame, call);
        if (!partnerCardChoice) schaf->QuestionRound();
        StartPlay();
        return;
      }
      if (askPhase != kSchViewWahl) return;
      DopTrumpfInfo info = {};
      if (!GetSpielartFromDlog(&info)) {
        SysBeep(2);
        return;
      }
      if (mustPlaySolo) {
        if (!SchIsSoloGame(info.spielart)) {
          SysBeep(2);
          return;
        }
        info.spielart |= schPflichtBit;
        schaf->SetPersonGame(0, info, none);
        // A solo claimed in the solo question wins it from the seats after
        // the human; a forced one is played at once.
        if (mustPlaySolo == 2) schaf->QuestionRound();
        StartPlay();
        return;
      }
      schaf->SetPersonGame(0, info, none);
      FinishBid();
      return;
    }
    case kSchItemContinue:
    case kSchItemPflichtWeiter:
      if (!ItemEnabled(code) || schaf == nullptr) return;
      WaitIdle();
      DisableControlMac(wnd, code);
      AfterQuestions();
      return;
    case kSchItemJa:
    case kSchItemNein: {
      if (gDelayDepth > 0) {
        Mac_Note(kSchTextList, kTNichtDran, "");
        return;
      }
      if (!ItemEnabled(code) || schaf == nullptr || askPhase != kSchViewPflicht) return;
      DisableControlMac(wnd, kSchItemJa);
      DisableControlMac(wnd, kSchItemNein);
      if (code == kSchItemJa) {
        // The human plays its obligatory solo: it names the solo.
        mustPlaySolo = 2;
        askPhase = kSchViewWahl;
        SetViewModus(kModSkat, false);
        return;
      }
      EnableControlMac(wnd, kSchItemPflichtWeiter);
      ForceRedraw();
      return;
    }
    case kSchItemNoCall:
    case kSchItemHochzeit: {
      if (!ItemEnabled(code) || schaf == nullptr || !partnerCardChoice) return;
      const RufartTyp noCall = {-1, 0, -1};
      DopTrumpfInfo g = humanGame;
      if (code == kSchItemHochzeit) g.spielart = schHochzeit;
      schaf->SetPersonGame(0, g, noCall);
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

void SchafOwnCardView::ShowNewSays() {
  if (schaf == nullptr) return;
  const int16_t n = schaf->saysCount > 8 ? 8 : schaf->saysCount;
  SayNewAnnouncements(n, [&](int16_t first, int16_t end) { SayAnyThink(static_cast<int16_t>(end - first)); });
}

void SchafOwnCardView::BeginStich() {
  Own4PlayerCardView::BeginStich();
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return;
  // The statistics of the simulated trick, before its first card.
  if (ai->aktCount == 0 && schaf->countStatistics && pref && pref->keepStatistics) schaf->CalcErwValue();
  const int16_t partnerBefore = ai->partnerKnown;
  for (int guard = 0; guard < 4 && !ai->GameOver() && !ai->TrickFull() && ai->NextSeat() != 0; ++guard) {
    const int16_t seat = ai->NextSeat();
    bool spoke = false;
    if (!schaf->PlayOneCard(seat, &spoke, nullptr, nullptr)) break;
    ShowNewSays();
    DrawOnePlayCard(seat, ai->aktStich[seat], true, true);
  }
  if (ai->partnerKnown != partnerBefore) InvalInfoZeile();
  if (schaf->FinishGame()) {
    SetViewModus(kModEnd, false);
    return;
  }
  playEnabled = 1;
  ResetWakeUpTime();
}

void SchafOwnCardView::PlayRestOfTrick() {
  SchaffCalcBestCard* ai = schaf->Ai();
  for (int guard = 0; guard < 4 && !ai->TrickFull(); ++guard) {
    const int16_t seat = ai->NextSeat();
    if (seat == 0) break;
    bool spoke = false;
    if (!schaf->PlayOneCard(seat, &spoke, nullptr, nullptr)) break;
    ShowNewSays();
    DrawOnePlayCard(seat, ai->aktStich[seat], !ai->TrickFull(), true);
  }
}

bool SchafOwnCardView::DoPlayOneCard(int16_t card, bool* redraw, bool) {
  gDokIsChanged = 1;
  *redraw = true;
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return false;
  if (ai->NextSeat() != 0 || ai->TrickFull()) {
    Mac_Stop(kText4List, 1, "");
    return false;
  }
  const int16_t check = ai->CanHePlayThisCard(0, card);
  if (check != 1) {
    // 0 must follow, 2 the called ace must go, 3 the called suit may not be
    // led, 4 the called ace stays till the last trick, 5 one card of the
    // called suit must be kept.
    if (check >= 2 && check <= 5) Mac_Stop(kSchTextList, static_cast<int16_t>(kTRufAsNehmen + check - 2), "");
    if (WrongCardLoses()) {
      // The rule that a wrong card loses: the rest of the tricks go to the
      // other party, and the human is told why.
      ViewHost().PlaySkatSound(1515, 0, 0);
      Mac_Note(1501, 75, "");
      giveUpState = schaf->LoseByPlayedWrongCard(0) ? 1 : 0;
      *redraw = false;
      SetViewModus(kModEnd, false);
      return false;
    }
    if (check == 0) Mac_Stop(kSchTextList, kTBedienen, "");
    return false;
  }
  const int16_t partnerBefore = ai->partnerKnown;
  int16_t code = 0;
  if (!schaf->DoPlayOneCard(card, 0, &code)) {
    Mac_Stop(kSchTextList, kTBedienen, "");
    return false;
  }
  DrawOnePlayCard(0, card, true, true);
  PlayRestOfTrick();
  if (ai->partnerKnown != partnerBefore) InvalInfoZeile();
  OfferTrickCollect();
  return true;
}

bool SchafOwnCardView::WrongCardLoses() const {
  if (schaf == nullptr) return false;
  return schaf->W(sch_pref::kWrongCardLoses) != 0;
}

bool SchafOwnCardView::CanHumanSay(int16_t what) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay || !ai->CanISayAnythink(0)) return false;
  const bool re = ai->IsDeclarerParty(0);
  const int16_t n = schaf->saysCount;
  const bool kontraOn = schaf->W(sch_pref::kAnnounce) != 0, supraOn = schaf->W(sch_pref::kSupra) != 0;
  switch (what) {
    case 0: return kontraOn && !re && n == 0;
    case 1: return kontraOn && re && n == 1;
    case 8: return supraOn && !re && n == 2;
    case 9: return supraOn && re && n == 3;
    default: return false;
  }
}

void SchafOwnCardView::HumanSaySomeThink(int16_t what) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || viewMode != kModPlay) return;
  // Only the next announcement of the human's own party (the menu may be
  // out of date, and the command can come without it).
  if (!CanHumanSay(what)) {
    Mac_Stop(kSchTextList, kTNichtAnsagen, "");
    return;
  }
  ai->SetItePlayerThisSay(0, what);
  if (schaf->saysCount < 8) schaf->says[schaf->saysCount++] = {0, what};
  announcementsSaid = schaf->saysCount;
  InvalInfoZeile();
  ForceRedraw();
}

void SchafOwnCardView::SpielAufgabe(int16_t seat, bool byCheat, bool noQuestion) {
  if (schaf == nullptr || viewMode != kModPlay) return;
  if (seat == 0 && !noQuestion && !Mac_NoteOK(kSchTextList, kTAufgabeQ, "")) return;
  if (seat != 0) {
    char name[256] = "";
    schaf->GetPlayerName(name, seat);
    Mac_Note(kSchTextList, kTGibtAuf, name);
  }
  GiveUpGame(seat, byCheat, noQuestion);
}

void SchafOwnCardView::ReplayGame(bool ask) {
  if (gDelayDepth > 0 || schaf == nullptr) {
    Own4PlayerCardView::ReplayGame(ask);
    return;
  }
  if (ask && !Mac_NoteOK(1501, 33, "")) return;
  // The deal's solo is counted again when it is played again.
  // After the game end the dealer held back for the next deal moves on
  // again, so that the same deal is played from the same seat.
  if (viewMode == kModPlay || viewMode == kModEnd) schaf->Replay(viewMode == kModEnd);
  Own4PlayerCardView::ReplayGame(false);
}

void SchafOwnCardView::ShowWinnerWithDlog() {
  if (schaf == nullptr) return;
  int16_t order[4];
  const One4erResultHeader h = schaf->ResultHeader();
  const int32_t sum[4] = {h.sum[0], h.sum[1], h.sum[2], h.sum[3]};
  OrderBySum(sum, order);
  // The human's placing at the table goes into the series statistics.
  for (int16_t i = 0; i < 4; ++i)
    if (order[i] == 0) schaf->Do4SchafSiegerStati(i, 1);
  CallWinnerDlogInOrder(order);
}

// ---------------------------------------------------------------------------
// Sounds

void SchafOwnCardView::SaySpielansage(int16_t seat, uint32_t game, int16_t calledSuit, int16_t suit) {
  if (seat == 0 || schaf == nullptr) return;
  if (schaf->W(sch_pref::kRuleSet) == 0) return;
  ResetWakeUpTime();
  if (seat < 0) {
    const int16_t rule = schaf->Ai() ? schaf->Ai()->allPassRule : 0;
    const int16_t voice = static_cast<int16_t>((Random() < 0 ? -Random() : Random()) % 2 + 1);
    if (rule == 2) ViewHost().PlaySkatSound(1533, voice, 0);
    else if (rule == 3) ViewHost().PlaySkatSound(1789, voice, 0);
    ResetWakeUpTime();
    return;
  }
  const bool german = gAltDeutschKarte != 0;
  const bool tout = (game & schToutBit) != 0;
  const int16_t s = suit >= 0                ? static_cast<int16_t>(suit & 3)
                    : schaf->Ai() != nullptr ? static_cast<int16_t>(schaf->Ai()->trumpfInfo.trumpfFarbe & 3)
                                             : 0;
  int16_t sound = 0;
  const uint32_t w = game & 0x23FFF;
  switch (w) {
    case schRufspiel:
      if (!tout) sound = calledSuit >= 0 ? static_cast<int16_t>((german ? 1778 : 1770) + calledSuit) : 1605;
      break;
    case schReinesFarbsolo: sound = static_cast<int16_t>((german ? 1748 : tout ? 1744 : 1654) + s); break;
    case schFarbsolo:
      if (!german) sound = static_cast<int16_t>((tout ? 1707 : 1607) + s);
      else if (tout) sound = static_cast<int16_t>(1711 + s);
      break;
    case schWenz: sound = german ? (tout ? 1738 : 1752) : (tout ? 1715 : 1615); break;
    case schGeier: sound = german ? (tout ? 1739 : 1753) : (tout ? 1716 : 1616); break;
    case schFarbWenz: sound = static_cast<int16_t>((german ? (tout ? 1721 : 1754) : (tout ? 1717 : 1617)) + s); break;
    case schFarbGeier: sound = static_cast<int16_t>((german ? (tout ? 1729 : 1758) : (tout ? 1725 : 1625)) + s); break;
    case schBetteln: sound = tout ? 0 : 1704; break;
    case schUnterKoenig: sound = german ? (tout ? 1740 : 1762) : (tout ? 1733 : 1634); break;
    case schOberUnter: sound = german ? (tout ? 1741 : 1763) : (tout ? 1734 : 1635); break;
    case schUnterOber: sound = german ? (tout ? 1742 : 1764) : (tout ? 1735 : 1636); break;
    case schKoenig: sound = german ? 1637 : (tout ? 1736 : 1637); break;
    case schOberUnterKoenig: sound = german ? (tout ? 1743 : 1765) : (tout ? 1737 : 1638); break;
    case schHochzeit: sound = tout ? 0 : 1639; break;
    case schSie: sound = 1705; break;
    default: break;
  }
  if (sound != 0) ViewHost().PlaySkatSound(sound, seat, 0);
  ResetWakeUpTime();
}

void SchafOwnCardView::SayAnyThink(int16_t count) {
  if (schaf == nullptr || schaf->saysCount <= 0) return;
  const int16_t n = schaf->saysCount > 8 ? 8 : schaf->saysCount;
  for (int16_t i = static_cast<int16_t>(n - count < 0 ? 0 : n - count); i < n; ++i) {
    const int16_t c = schaf->says[i].code;
    const int16_t sound = c == 0 ? 1530 : c == 1 ? 1531 : c == 8 ? 1784 : c == 9 ? 1786 : 0;
    if (sound != 0 && schaf->says[i].seat != 0) ViewHost().PlaySkatSound(sound, schaf->says[i].seat, 0);
  }
}

// ---------------------------------------------------------------------------
// Game names

int16_t SchafOwnCardView::GetSpielartTextInd(uint32_t word, bool* withSuit) {
  *withSuit = false;
  const int16_t b = gAltDeutschKarte ? 28 : 0;
  const int16_t rule = schaf && schaf->Ai() ? schaf->Ai()->allPassRule : 0;
  if (word & schAllPassBit) {
    *withSuit = true;
    return rule == 2 ? 94 : rule == 3 ? 95 : 0;
  }
  if (word == schHochzeit) {
    *withSuit = true;
    return 100;
  }
  if (word == schSie) return static_cast<int16_t>(b + 21);
  const int16_t t = (word & schToutBit) ? 14 : 0;
  switch (word & 0x23FFF & ~uint32_t(schSie)) {
    case 0: return (word & schSie) ? static_cast<int16_t>(b + 21) : 6;
    case schRufspiel:
      if (schaf && schaf->W(sch_pref::kRuleSet) == 1) return 96;
      return static_cast<int16_t>(b + t + 8);
    case schReinesFarbsolo: *withSuit = true; return static_cast<int16_t>(b + t + 9);
    case schFarbsolo: *withSuit = true; return static_cast<int16_t>(b + t + 10);
    case schWenz: return static_cast<int16_t>(b + t + 11);
    case schGeier: return static_cast<int16_t>(b + t + 12);
    case schFarbWenz: *withSuit = true; return static_cast<int16_t>(b + t + 13);
    case schFarbGeier: *withSuit = true; return static_cast<int16_t>(b + t + 14);
    case schBetteln: return static_cast<int16_t>(b + t + 15);
    case schUnterKoenig: return static_cast<int16_t>(b + t + 16);
    case schOberUnter: return static_cast<int16_t>(b + t + 17);
    case schUnterOber: return static_cast<int16_t>(b + t + 18);
    case schKoenig: return static_cast<int16_t>(b + t + 19);
    case schOberUnterKoenig: return static_cast<int16_t>(b + t + 20);
    default: SysBeep(5); return 0;
  }
}

std::string SchafOwnCardView::GetSpielartPText(uint32_t word, int16_t suit, int16_t calledSuit) {
  bool withSuit = false;
  const int16_t ind = GetSpielartTextInd(word, &withSuit);
  const std::string name = Ind(1700, ind);
  auto suitName = [](int16_t s) {
    return gAltDeutschKarte ? Ind(1501, static_cast<int16_t>(161 + (s & 3))) : Ind(1600, static_cast<int16_t>(8 + (s & 3)));
  };
  if (withSuit) {
    if ((word & schAllPassBit) || word == schHochzeit) return name;
    if (SchMasked(word) == schReinesFarbsolo) return name + suitName(suit) + Ind(1700, 10);
    return suitName(suit) + name;
  }
  if (SchMasked(word) == schRufspiel && !(word & schSie) && calledSuit >= 0 && calledSuit <= 3) {
    if (gAltDeutschKarte) return name + suitName(calledSuit);
    return name + Ind(1700, static_cast<int16_t>(87 + calledSuit));
  }
  return name;
}

// ---------------------------------------------------------------------------
// Drawing

void SchafOwnCardView::DrawSpielAnsagen() {
  if (schaf == nullptr) return;
  TextFont(3);
  TextSize(11);
  const int16_t ruleSet = schaf->W(sch_pref::kRuleSet);
  if (askPhase == kSchViewFrage || askPhase == kSchViewPflicht || askPhase == kSchViewWeiter) {
    const int16_t question = askPhase == kSchViewPflicht   ? kTPflichtFrage
                             : askPhase == kSchViewWeiter ? kTWeitergehen
                             : ruleSet == 2                ? kTWollenSpielen
                                                           : kTEinSolo;
    const tagRECT panel = DrawQuestionPanel(false, Text(question));
    if (askPhase == kSchViewWeiter && schaf->Ai()) {
      // The human's own answer in the panel: its game, or the seats' bids.
      const uint32_t w = schaf->Ai()->seatGame[0].spielart;
      std::string mine = schaf->firstSay[0] == kSchAnswerIchSpiele
                             ? GetSpielartPText(w, schaf->Ai()->seatGame[0].trumpfFarbe, -1)
                             : Text(kTWeiter);
      DrawTextAt(mine, panel.left + 10, panel.top + 40);
    }
  } else if (askPhase == kSchViewWahl || askPhase == kSchViewRufen) {
    DrawQuestionPanel(true, Text(askPhase == kSchViewWahl ? kTWasSpielen : kTIchRufeAs));
  }
  for (int16_t s = 1; s < 4; ++s) DrawIteSpielart(s);
  TextFont(0);
  TextSize(12);
}

void SchafOwnCardView::DrawZusInfoZeile() { DrawBockrunde(Text(kTBockrunde)); }

void SchafOwnCardView::DrawSpielart(int16_t, int16_t) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return;
  tagRECT info = GetInfoZeileRect();
  SetInfoTextSize();
  const int32_t y = info.bottom - GetTextOffsInfoZeile() - 4;
  const uint32_t word = ai->trumpfInfo.spielart;
  std::string line = Text(kTSpielart) + ": " + GetSpielartPText(word, ai->trumpfInfo.trumpfFarbe, -1);
  char who[256] = "";
  if (ai->declarer >= 0) {
    schaf->GetPlayerName(who, ai->declarer);
    line += std::string(" (") + who + ")";
  }
  if (SchMasked(word) == schRufspiel && !(word & schAllPassBit) && ai->rufart.farbe >= 0) {
    const int16_t s = ai->rufart.farbe;
    const std::string suit = gAltDeutschKarte ? Ind(1501, static_cast<int16_t>(161 + s)) : Ind(1600, static_cast<int16_t>(8 + s));
    line += ", " + Text(kTIchRufe) + suit + Text(kTAs);
    if (ai->partnerKnown && ai->partner >= 0) {
      schaf->GetPlayerName(who, ai->partner);
      line += std::string(" (") + who + ")";
    }
  }
  const int16_t n = schaf->saysCount > 8 ? 8 : schaf->saysCount;
  for (int16_t i = 0; i < n; ++i) {
    const int16_t c = schaf->says[i].code;
    const int16_t t = static_cast<int16_t>(kTKontra + (c == 0 ? 0 : c == 1 ? 1 : c == 8 ? 2 : 3));
    schaf->GetPlayerName(who, schaf->says[i].seat);
    line += ", " + Text(t) + " (" + who + ")";
  }
  if (schaf->IsBockrunde()) line += ", " + Text(kTBockrunde);
  if (schaf->restClaimed) line += ", " + Text(schaf->restClaimSeat == 0 ? kTMeineRest : kTRest);
  DrawTextAt(line, info.left + 7, y);
  TextSize(12);
  // In trick play the computer declarer's bubble names its game, or the ace
  // it called.
  if (viewMode == kModPlay && ai->declarer > 0 && !(word & schAllPassBit)) {
    if (SchIsSoloGame(word) || word == schHochzeit) {
      DrawSeatBubble(ai->declarer, GetSpielartPText(word, ai->trumpfInfo.trumpfFarbe, -1));
    } else if (ai->rufart.farbe >= 0) {
      const int16_t c = ai->rufart.farbe;
      DrawSeatBubble(ai->declarer, Text(kTIchRufe) + (gAltDeutschKarte ? Ind(1501, static_cast<int16_t>(161 + c))
                                                                        : Ind(1600, static_cast<int16_t>(8 + c))) +
                                       Text(kTAs));
    }
  }
}

tagRECT SchafOwnCardView::DrawPersonInfo(tagRECT& r) {
  r = OwnCardBasisView::DrawPersonInfo(r);
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || viewMode == kModWait) return r;
  TextFont(3);
  TextSize(10);
  DrawSeatPlates(ai->augen, SchIsSoloGame(ai->trumpfInfo.spielart) ? ai->declarer : int16_t(-1));
  // The open info box lies above the seats' plates.
  if (infoWndShown && infoWndPict && !RectEmpty(infoWndRect)) DrawPicture(infoWndPict, &infoWndRect);
  DrawInfoBox(r);
  TextFont(0);
  TextSize(12);
  return r;
}

void SchafOwnCardView::DrawInfoBox(const tagRECT& r) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || !infoWndShown || RectEmpty(r) || infoWndCorner < 0 || infoWndCorner > 3) return;
  const int16_t seat = infoWndCorner;
  TextFont(3);
  TextSize(10);
  const int32_t x = r.left + 14;
  const int32_t top = r.top + 20;
  const bool story = gPlayMitStory != 0;
  const int16_t room = GetPlayRoom();
  const bool hide = story && room >= 4 && room <= 8;
  char name[256] = "", line[400], value[300];
  auto put = [&](const std::string& label, const char* v, bool hidden, int32_t y) {
    std::snprintf(line, sizeof line, "%s%s", label.c_str(), hidden ? "---" : v);
    DrawTextAt(line, x, y);
  };
  schaf->GetPlayerName(name, seat);
  DrawTextAt(name, x, top);
  std::string soli = Text(kTSoli);
  if (!soli.empty() && soli.back() != ' ') soli += ' ';
  std::snprintf(value, sizeof value, "%d", static_cast<int>(schaf->soloCount[seat]));
  put(soli, value, false, top + 35);
  const bool inPlay = viewMode == kModPlay || viewMode == kModEnd || viewMode == kModWinner;
  std::snprintf(value, sizeof value, " %d", inPlay ? static_cast<int>(ai->augen[seat]) : 0);
  put(Text(kTAugenImSpiel), value, hide, top + 50);
  int32_t y = top + 50;
  if (seat != ai->declarer) {
    // The Augen of the partners the seat knows (none while they are hidden).
    int32_t mates = 0;
    const bool solo = SchIsSoloGame(ai->trumpfInfo.spielart);
    if (inPlay && ai->declarer >= 0 && (ai->partnerKnown || solo))
      for (int16_t o = 0; o < 4; ++o)
        if (o != seat && ai->IsDeclarerParty(o) == ai->IsDeclarerParty(seat)) mates += ai->augen[o];
    y += 15;
    std::snprintf(value, sizeof value, " %d", static_cast<int>(mates));
    put(Ind(1600, 188), value, hide, y);
  }
  y += 15;
  const One4erResultHeader h = schaf->ResultHeader();
  std::snprintf(value, sizeof value, " %d", static_cast<int>(h.sum[seat]));
  put(Ind(1600, 186), value, hide, y);
  if (inPlay && seat == ai->declarer && SchIsSoloGame(ai->trumpfInfo.spielart)) {
    y += 15;
    DrawTextAt(gEnglischVers ? "*S*" : Text(kTSolo), x, y);
  }
  if (viewMode == kModPlay) {
    const int16_t total = SchTrumpCount(ai->trumpfInfo);
    if (total > 0) {
      int16_t played = 0;
      for (int t = 0; t < ai->stichNr && t < SchaffCalcBestCard::kMaxCards; ++t)
        for (int16_t c : ai->tricks[t].cards)
          if (c > 0 && ai->IsTrumpCard(c)) ++played;
      for (int16_t c : ai->aktStich)
        if (c > 0 && ai->IsTrumpCard(c)) ++played;
      y += 15;
      std::snprintf(value, sizeof value, "  %hd/%hd", played, total);
      put(Text(kTTruempfe), value, hide, y);
    }
  }
  if (story && seat == 0 && pref) {
    char cur[64];
    std::snprintf(cur, sizeof cur, "%.*s", 40, gSchPrefHan != nullptr ? SchPref()->schCurrency : "");
    y += 20;
    std::snprintf(value, sizeof value, "%8.2f %s", pref->GetMoney(), cur);
    put(Ind(1400, 158), value, false, y);
    y += 15;
    std::snprintf(value, sizeof value, "%8.2f", pref->stakePerPoint / 100.0);
    put(Ind(1400, 38), value, false, y);
  }
  const int16_t dealer = schaf->dealer;
  PicHandle mark = seat == dealer ? geberPict : seat == ((dealer + 1) & 3) ? vorhandPict : nullptr;
  if (mark) {
    tagRECT f;
    GetPictFrame(mark, &f);
    tagRECT p = MakeRect(r.right - 7 - Width(f), r.bottom - 7 - Height(f), r.right - 7, r.bottom - 7);
    DrawPicture(mark, &p);
  }
}

void SchafOwnCardView::DrawFillFreeCardArea() {
  const int n = handPlaceCount > 0 && handPlaceCount <= 12 ? handPlaceCount : 8;
  if (ClearRightOfFullHand(n)) return;
  tagRECT wish;
  GetWishRect(wish);
  if (viewMode == kModEnd || viewMode == kModWinner) return;
  const int half = (n + 1) / 2;
  const tagRECT& first = handPlaces[0];
  const tagRECT& last = handPlaces[half - 1];
  const int32_t bottom = handPlaces[n - 1].bottom;
  // Left of the hand and right of it the decoration pictures, kept inside the
  // hand's rows.
  // The suit column of the card set in use.
  const int16_t suitColumn = gAltDeutschKarte ? 3212 : 3210;
  if (leftDecorPict != nullptr && leftDecorId != suitColumn) {
    ReleaseResource(leftDecorPict, 2);
    leftDecorPict = nullptr;
  }
  if (leftDecorPict == nullptr) {
    leftDecorPict = GetResource(kTypePICT, suitColumn);
    leftDecorId = suitColumn;
  }
  if (rightDecorPict == nullptr) rightDecorPict = GetResource(kTypePICT, 3211);
  tagRECT client;
  GetWndPortRect(wnd, client);
  auto place = [&](PicHandle pict, int32_t left, int32_t right) {
    if (pict == nullptr || right - left < 8) return;
    tagRECT f;
    GetPictFrame(pict, &f);
    int32_t top = first.top + 10;
    if (top + Height(f) > bottom) top = bottom - Height(f);
    if (top < first.top) top = first.top;
    tagRECT r = Offset(f, left + (right - left - Width(f)) / 2 - f.left, top - f.top);
    tagRECT rows = MakeRect(left, first.top, right, bottom);
    ClipRect(&rows);
    DrawPicture(pict, &r);
    ClipRect(&client);
  };
  place(leftDecorPict, 0, first.left);
  tagRECT right = MakeRect(last.right + 1, first.top, wish.right, bottom);
  EraseRectWithGrau(&right);
  const bool panelThere = RoomSize() == 2 && (viewMode == kModSkat);
  if (!panelThere && rightDecorPict != nullptr) {
    // The whole picture (a tilted card back), as far as the window reaches.
    tagRECT f;
    GetPictFrame(rightDecorPict, &f);
    const int32_t w = std::min<int32_t>(Width(f) + 20, right.right - right.left);
    place(rightDecorPict, right.left, right.left + w);
  }
}

tagRECT SchafOwnCardView::DrawOneGameEnd() {
  tagRECT r = Own4PlayerCardView::DrawOneGameEnd();
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return r;
  const DopPointTable& L = schaf->pointTable;
  const uint32_t word = ai->trumpfInfo.spielart;
  const int16_t rule = ai->allPassRule;
  TextFont(3);
  TextSize(12);
  char a[256] = "", b[256] = "";
  std::string line;
  int32_t augen = -1;
  const bool allPass = (word & schAllPassBit) && (rule == 2 || rule == 3);
  if (redealNoGame || L.winners[0] < 0) {
    line = Text(kTNiemandSpielen);
  } else if (allPass) {
    schaf->GetPlayerName(a, L.winners[0]);
    const bool durch = L.clearWinner != 0;
    line = Text(durch || rule == 3 ? kTGewonnenHat : kTVerlorenHat) + a + Text(kTMitEinem) +
           (durch ? Text(kTDurchmarsch) : GetSpielartPText(word, 0, -1)) + ".";
  } else if (!SchIsSoloGame(word)) {
    if (schaf->W(sch_pref::kRuleSet) == 0 && L.winnerAugen == 60) {
      line = Text(kTNiemandGewonnen);
    } else {
      schaf->GetPlayerName(a, L.winners[0]);
      schaf->GetPlayerName(b, L.winners[1] >= 0 ? L.winners[1] : L.winners[0]);
      line = Text(kTGewonnenHaben) + a + Text(kTUnd) + b;
      augen = L.winnerAugen;
    }
  } else {
    const bool won = L.winners[0] == ai->declarer;
    schaf->GetPlayerName(a, ai->declarer);
    line = Text(won ? kTGewonnenHat : kTVerlorenHat) + a +
           Text(SchMasked(word) == schHochzeit ? kTMitEiner : kTMitEinem) +
           DativeGameName(GetSpielartPText(word, ai->trumpfInfo.trumpfFarbe, -1));
    if (SchMasked(word) == schBetteln) line += ".";
    else augen = won ? L.winnerAugen : 120 - L.winnerAugen;
  }
  if (augen >= 0) line += ".";
  const int32_t x0 = r.left + 16;
  TextFace(4);
  DrawTextAt(line, x0, r.top + 36);
  TextFace(0);
  if (augen >= 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%d", Text(kTAugenDoppel).c_str(), static_cast<int>(augen));
    DrawTextAt(text, x0, r.top + 56);
  }
  if (redealNoGame || L.winners[0] < 0) {
    TextFont(0);
    TextSize(12);
    return r;
  }
  // The tables, each on its picture: the players with their Augen and
  // announcements, the scoring rows of the winners, the special points.
  TextFont(3);
  TextSize(10);
  tagRECT players, score, special;
  EndPanelTables(r, &players, &score, &special);
  if (endPanelPicts[2]) DrawPicture(endPanelPicts[2], &score);
  DrawTextAt(Text(kTPunktewertung), score.left + 7, score.top + 14);
  DrawRight(Text(kTAnz), score.right - 7, score.top + 14);
  int32_t y = score.top + 14;
  for (int i = 0; i < L.count && i < kDopMaxRows; ++i) {
    const int16_t code = static_cast<int16_t>(L.rows[i].type & 0xFF);
    const int32_t v = L.rows[i].value;
    y += 13;
    char value[32];
    if (code == kSchRowStock) std::snprintf(value, sizeof value, "(%d)", static_cast<int>(v));
    else if (code == kSchRowBock) std::snprintf(value, sizeof value, "2 *");
    else std::snprintf(value, sizeof value, "%d", static_cast<int>(v));
    DrawTextAt(Ind(1700, static_cast<int16_t>(69 + code)), score.left + 7, y);
    DrawRight(value, score.left + 213, y);
  }
  {
    char cur[64], text[96];
    std::snprintf(cur, sizeof cur, "%.*s", 40, gSchPrefHan != nullptr ? SchPref()->schCurrency : "");
    const int32_t sy = std::max<int32_t>(y + 17, score.bottom - 9);
    // "Summe (Pfennig):"
    std::string label = Text(kTSumme);
    if (!label.empty() && label.back() == ':') label.pop_back();
    if (cur[0] != 0) label += std::string(" (") + cur + ")";
    label += ":";
    DrawRight(label, score.left + 150, sy);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(L.sum));
    DrawRight(text, score.left + 213, sy);
  }
  if (endPanelPicts[1]) DrawPicture(endPanelPicts[1], &players);
  const int32_t augenX = players.left + (gEnglischVers ? 115 : 125);
  DrawTextAt(Text(kTSpieler), players.left + 7, players.top + 14);
  DrawRight(Text(kTAugen), augenX, players.top + 14);
  DrawTextAt(Text(kTAnsagen), players.right - 75, players.top + 14);
  const int16_t ruleSet = schaf->W(sch_pref::kRuleSet);
  for (int16_t s = 0; s < 4; ++s) {
    char who[256] = "", text[64];
    schaf->GetPlayerName(who, s);
    const int32_t ry = players.top + 13 * (s + 1) + 15;
    DrawTextAt(who, players.left + 7, ry);
    const bool caller = s == ai->declarer && SchMasked(word) == schRufspiel &&
                        (ruleSet == 2 || (ruleSet == 1 && ai->rufart.farbe >= 0));
    std::snprintf(text, sizeof text, "%d%s", static_cast<int>(ai->augen[s]), caller ? "*" : "");
    DrawRight(text, augenX + (caller ? 6 : 0), ry);
    // The seat's first announcement as the word of its party.
    for (int i = 0; i < schaf->saysCount && i < 8; ++i) {
      if (schaf->says[i].seat != s) continue;
      const int16_t c = schaf->says[i].code;
      const bool re = c == 1 || (c > 1 && ai->IsDeclarerParty(s));
      DrawTextAt(Text(re ? kTRe : kTKontra), players.right - 75, ry);
      break;
    }
  }
  // Special points: the Fuchs caught.
  if (!SchIsSoloGame(word) && ai->ThereAreSonderPkt()) {
    if (endPanelPicts[0]) DrawPicture(endPanelPicts[0], &special);
    DrawTextAt(Text(kTSonderpunkte), special.left + 7, special.top + 14);
    DrawTextAt(Text(kTWerErhalten), special.right - 110, special.top + 14);
    std::string names;
    for (int i = 0; i < ai->sonder.count && i < 14; ++i) {
      const int16_t seat = ai->sonder.eintrag[i].person;
      if (ai->sonder.eintrag[i].art == 1 && seat >= 0 && seat < 4) {
        char who[256] = "";
        schaf->GetPlayerName(who, seat);
        if (!names.empty()) names += ", ";
        names += who;
      }
    }
    DrawTextAt(Text(kTFuchs), special.left + 7, special.top + 28);
    DrawTextAt(names, special.right - 110, special.top + 28);
  }
  TextFont(0);
  TextSize(12);
  return r;
}

// ---------------------------------------------------------------------------
// Keys and mouse

void SchafOwnCardView::DoKeyDown(int16_t key) {
  if (viewMode == kModVorraum || viewMode == kModStoryEnd) {
    Own4PlayerCardView::DoKeyDown(key);
    return;
  }
  const char* keys = schaf && schaf->Block() ? schaf->Block()->schKeys : "4682sgjnfwkhprn-+";
  auto keyIs = [&](int index) { return key == static_cast<unsigned char>(keys[index]); };
  auto press = [&](int16_t item) { PressIfEnabled(item); };
  const bool ret = key == kKeyReturn || key == kKeyEnter;
  if ((viewMode == kModReizen || viewMode == kModSkat) && askPhase == kSchViewFrage) {
    if (keyIs(4)) press(kSchItemSpiele);
    else if (keyIs(7)) press(kSchItemWeiter);
    else if (keyIs(9) || ret) press(kSchItemContinue);
    return;
  }
  if (viewMode == kModSkat) {
    if (askPhase == kSchViewWahl && keyIs(5)) {
      press(kSchItemGut);
      return;
    }
    for (int i = 0; i < 4; ++i)
      if (keyIs(10 + i)) {
        const int16_t id = static_cast<int16_t>(kSchItemKaro + i);
        if (ItemEnabled(id)) PressItem(id);
        return;
      }
    if (keyIs(8) || ret) {
      press(kSchItemOk);
      return;
    }
    if (askPhase == kSchViewWahl && (keyIs(15) || keyIs(16)))
      StepChoiceList(kSchItemPopup, spielartMenuCount, keyIs(16));
    return;
  }
  // The first four user keys move the selection as the arrow keys do.
  if (viewMode == kModPlay) key = UserArrowKey(key, keys);
  Own4PlayerCardView::DoKeyDown(key);
}

void SchafOwnCardView::DoClickRightMouseKey() {
  auto first = [&](std::initializer_list<int16_t> items) {
    for (int16_t id : items)
      if (ItemEnabled(id)) {
        PressItem(id);
        return;
      }
  };
  if ((viewMode == kModReizen || viewMode == kModSkat) && askPhase == kSchViewFrage)
    first({kSchItemSpiele, kSchItemWeiter, kSchItemContinue});
  else if (viewMode == kModSkat)
    first({kSchItemOk});
  else if (viewMode == kModPlay || viewMode == kModEnd)
    Own4PlayerCardView::DoClickRightMouseKey();
}


// ---------------------------------------------------------------------------
// Hint and menu

void SchafOwnCardView::Vorschlag() {
  if (gDelayDepth > 0 || schaf == nullptr || schaf->Ai() == nullptr) return;
  SchaffCalcBestCard* ai = schaf->Ai();
  if (viewMode == kModReizen || viewMode == kModSkat) {
    // The computer player's own choice for the human's hand, on a copy.
    const SchaffCalcBestCard saved = *ai;
    const DopTrumpfInfo g = ai->CheckSolis(0, false);
    const RufartTyp call = ai->seatCall[0];
    *ai = saved;
    std::string text;
    if (askPhase == kSchViewFrage) {
      const bool plays = SchMasked(g.spielart) != schWeiter || (g.spielart & schSie);
      const bool rufspiel = SchMasked(g.spielart) == schRufspiel;
      text = Text(plays && !(rufspiel && HighestGameBeforeHuman() != 0) ? kTIchSpiele : kTWeiter);
    } else {
      text = GetSpielartPText(g.spielart, g.trumpfFarbe, call.farbe);
    }
    Mac_Note(kSchTextList, kTVorschlag, text.c_str());
    return;
  }
  if (viewMode != kModPlay || continueEnabled) return;
  const int16_t card = schaf->VorschlagCard(0);
  if (card == 0) {
    SysBeep(1);
    ProgError("Vorschlag-Karten Err");
    return;
  }
  ShowHintCard(card);
}

void SchafOwnCardView::DoSetupMenusBasis() {
  HMENU menu = ViewHost().MainMenu();
  if (menu == nullptr) return;
  auto set = [&](int id, bool on) { enable(menu, static_cast<int16_t>(id), on ? 1 : 0); };
  const bool inPlay = viewMode != kModWait && viewMode != kModEnd && viewMode != kModWinner;
  const bool learning = pref && pref->playMode == 4;
  set(kSchCmdNewGame, !inPlay);
  set(kSchCmdVorschlag, (inPlay && !continueEnabled) || viewMode == kModReizen || viewMode == kModSkat);
  set(kSchCmdReplay, (inPlay || viewMode == kModEnd) && learning);
  set(kSchCmdLastStich, viewMode != kModWait);
  for (int id : {504, 1412, 1413, 1414}) set(id, viewMode != kModWait && learning);
  set(kSchCmdSpielstand, true);
  set(kSchCmdKontra, CanHumanSay(0));
  set(kSchCmdRe, CanHumanSay(1));
  set(kSchCmdSupra, CanHumanSay(8));
  set(kSchCmdResupra, CanHumanSay(9));
  set(408, false);
  set(kSchCmdAufgabe, viewMode == kModPlay);
  set(506, false);
  set(1406, viewMode == kModReizen);
}

void SchafOwnCardView::DoSetupMenus() {
  HMENU menu = ViewHost().MainMenu();
  if (menu == nullptr) return;
  enable(menu, kSchCmdResults, viewMode == kModPlay ? 1 : 0);
  DoSetupMenusBasis();
}
