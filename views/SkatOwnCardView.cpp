// The Skat table: set-up, the mode machine, the trick cycle, claims, giving
// up, replay, the reception and the operations of the server object.
#include "views/SkatOwnCardView.h"

#include <cstdio>
#include <cstring>

#include "platform/ProgramState.h"
#include "server/LigaSchedule.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

namespace {
// Texts of the table that have no list index of their own (views.txt).
constexpr uint16_t kTextAltSuits = 4840;  // 4840..4843 Schellen, Rot, Grün, Eicheln; 4844 Bockrunde
// CheckAndSetWndTitle picks the title by offset: 4850 for ordinary play, 4851 for server mode 2,
// 4852 for mode 8 and 4853 for its consolation round.
constexpr uint16_t kTextTitle = 4850;     // 4850..4853 window titles, 4854 ". Tag"
}  // namespace

void SkatTableModulHooks::DokChanged() { gDokIsChanged = 1; }

// This test splits nearly every step of the game below. When it holds, moves are reported to the
// server object and results awaited; otherwise the module settles them here. Without a module the
// answer is false, so the local path is taken.
bool SkatOwnCardView::UnderServer() { return modul != nullptr && modul->IsClientPerson(-1); }

int16_t SkatOwnCardView::Dealer() { return skatModul ? skatModul->dealer : 0; }

void SkatOwnCardView::Wait(uint32_t ticks) { ViewHost().DelayServer(ticks); }

void SkatOwnCardView::LoadTexts() {
  static const int16_t kRzw[6] = {4, 5, 6, 7, 8, 3};
  for (int i = 0; i < 6; ++i) GetIndString(rzwTexts[i], 1501, kRzw[i]);
  GetIndString(restTexts[0], 1503, 30);
  GetIndString(restTexts[1], 1503, 31);
  // The table of game names is filled in two runs: entries 0 to 17 from strings 1611 to 1628, then
  // entries 18 to 22 from 4840 to 4844. Code that indexes gSpielartText relies on this order.
  for (int i = 0; i < 18; ++i) LoadProgramString(static_cast<uint16_t>(1611 + i), gSpielartText[i], 33);
  for (int i = 0; i < 5; ++i) LoadProgramString(static_cast<uint16_t>(kTextAltSuits + i), gSpielartText[18 + i], 33);
}

// Sets up the table for a module. `newClock` zeroes the playing time; without `keep` the remaining
// Bock games are dropped. `keep` is also passed to SetViewModus as its restore flag, so a kept
// game is not reset when the waiting mode is entered.
void SkatOwnCardView::InitOwnCard(PlayModul* module, SkatDisplayPref* preferences, HWND window, SkatFile* file,
                                  bool keep, TownVorraum* reception, bool newClock) {
  skatModul = module;
  InitOwnBasisView(module, preferences, window, reception);
  if (newClock && module) module->playSeconds = 0;
  if (!keep && module) module->bockGamesLeft = 0;
  if (whoPlays) whoPlays->Free();
  whoPlays = new SkatWhoPlayCardView();
  whoPlays->InitView();
  recordFile = file;
  bidShown = grandSort = canPlay = 1;
  bockGame = 0;
  CheckAndSetWndTitle();
  // Entry i belongs to item kItemNeuausteilen + i, so itemRects[0] is the "Neu austeilen" button.
  // EnterEnd takes the button's size from it when it moves the button into the settlement panel.
  for (int16_t i = 0; i < 15; ++i) GetCtlItemRect(wnd, static_cast<int16_t>(kItemNeuausteilen + i), &itemRects[i]);
  gameEndPict = GetResource(kTypePICT, 1504);
  pict3007 = GetResource(kTypePICT, 3007);
  pict1508 = GetResource(kTypePICT, 1508);
  for (int i = 0; i < 4; ++i) seatPicts[i] = GetResource(kTypePICT, static_cast<int16_t>(3020 + i));
  InitRzwPopupMenu();
  bidTabCount = gAktRzwTabCount;
  bidComboId = kItemRzwList;
  gameComboId = kItemSpielList;
  LoadTexts();
  DrawInfoZeile();
  InitCardRect(RoomSize() == 0);
  // The mode is entered last because the Enter functions use the item rectangles, pictures, texts
  // and whoPlays prepared above. With the story the table opens in the reception, otherwise it
  // waits for a deal.
  SetViewModus(gPlayMitStory ? kModVorraum : kModWait, keep);
}

// Releases the view's own pictures and indicator before the base class is freed. Each handle is
// nulled after its release, so a second call finds nothing left to release.
void SkatOwnCardView::Free() {
  PicHandle pics[] = {gameEndPict, pict3007, pict1508, seatPicts[0], seatPicts[1], seatPicts[2], seatPicts[3]};
  for (PicHandle p : pics)
    if (p) ReleaseResource(p, 2);
  gameEndPict = pict3007 = pict1508 = nullptr;
  for (PicHandle& p : seatPicts) p = nullptr;
  if (whoPlays) whoPlays->Free();
  whoPlays = nullptr;
  OwnCardBasisView::Free();
}

void SkatOwnCardView::SetPlayRoom(int16_t room) {
  // The comparison has to come before playRoom is overwritten. Before set-up neither picture
  // exists, so the room is merely stored and passed to the module, and nothing is reloaded.
  const bool changed = room != playRoom;
  playRoom = room;
  if (skatModul) skatModul->SetPlayRoom(room);
  // The table stands in its room: a room entered once the table is set up (a
  // room of the story, another town room) brings its own table picture and
  // room parts.
  if (changed && (tablePict != nullptr || infoLinePict != nullptr)) ReloadSpielTisch();
}

bool SkatOwnCardView::IsOpenEndGame() { return modul != nullptr && modul->IsOpenEndGame(); }

void SkatOwnCardView::SetLigaPokalWinner(int16_t place) {
  if (skatModul) skatModul->SetLigaPokalWinner(place);
}

void SkatOwnCardView::CheckAndSetWndTitle() {
  char title[512];
  char text[256];
  int16_t mode = ViewHost().ServerMode();
  if (mode == 2) {
    LoadProgramString(kTextTitle + 1, title, sizeof title);
    if (spieltag >= 0) {
      LoadProgramString(kTextTitle + 4, text, sizeof text);
      // The day is appended behind the loaded title, within the space that is left: day 5 adds ":
      // 5" followed by string 4854, giving ": 5. Tag". A negative spieltag leaves the title
      // without a day.
      size_t n = std::strlen(title);
      std::snprintf(title + n, sizeof title - n, ": %d%s", spieltag, text);
    }
  } else if (mode == 8) {
    LoadProgramString(ViewHost().ServerIsConsolationRound() ? kTextTitle + 3 : kTextTitle + 2, title, sizeof title);
  } else {
    LoadProgramString(kTextTitle, title, sizeof title);
    char name[256] = "";
    if (modul) modul->GetFileName(name);
    size_t n = std::strlen(title);
    std::snprintf(title + n, sizeof title - n, " (%s)", name);
  }
  char old[256] = "";
  GetWTitle(wnd, old);
  if (std::strcmp(old, title) != 0) SetWTitle(wnd, title);
}

// ---------------------------------------------------------------------------
// The mode machine

void SkatOwnCardView::SetViewModus(ViewModus mode, bool restore) {
  // The caller's drawing port is kept here and put back on each way out, including the early
  // returns. A new return in this method has to do the same, or later drawing lands in the wrong
  // window.
  HWND savedPort = nullptr;
  GetPort(&savedPort);
  SetPortA(wnd);
  // While the program waits for the user, a note is shown and a change to any mode but kModWait is
  // dropped with `modus` untouched. Callers therefore cannot assume that the requested mode was
  // entered.
  if (gWaitForUser) {
    Mac_Note(1501, 85, "");
    if (mode != kModWait) {
      if (savedPort) SetPortA(savedPort);
      return;
    }
  }
  // The old mode must be saved before `modus` is overwritten. EnterReizen needs it to decide on a
  // redraw and to tell whether a finished game is being replayed.
  ViewModus prev = modus;
  modus = mode;
  gDokIsChanged = 1;
  if (restore && vorraum) ViewHost().VorraumHideItems();
  if (pref && pref->fullSizeOwnCards && mode != kModVorraum) {
    tagRECT c;
    pref->GetCardRect(c);
    InitFullCardRect(c);
  }
  BaseSetViewModus(mode, restore);
  PlayModul* m = skatModul;

  switch (mode) {
    case kModWait:
      EnterWait(restore);
      break;
    case kModReizen:
      EnterReizen(prev, restore);
      break;
    case kModSkat:
      EnterSkat();
      break;
    case kModPlay:
      // On false, EnterPlay may already have entered another mode through a nested SetViewModus.
      // The steps below test the argument `mode`, not `modus`, so running on would apply the play
      // set-up to that other mode.
      if (!EnterPlay(restore)) {
        if (savedPort) SetPortA(savedPort);
        return;
      }
      break;
    case kModEnd:
    case kModWinner:
      EnterEnd(mode, restore);
      break;
    case kModVorraum:
      EnterVorraum();
      break;
    default:
      break;
  }

  if (mode == kModPlay) {
    bockGame = m && m->bockGamesLeft > 0;
    ClearSaveRect();
  }
  // Marks the strip from the lower edge of the variable area down to the wished window height for
  // repainting. With full-size cards or a room size other than 1 the layout there may differ from
  // the previous mode's.
  if (mode != kModVorraum && ((pref && pref->fullSizeOwnCards) || RoomSize() != 1)) {
    tagRECT area = MakeRect(0, 0, 0, 0);
    GetVarRectArea(area);
    tagRECT wish;
    GetWishRect(wish);
    tagRECT r = MakeRect(0, area.bottom, wish.right, wish.bottom);
    InvalWndRect(wnd, &r);
  }
  if (savedPort) SetPortA(savedPort);
}

// Waiting for the next deal ("Neu austeilen").
void SkatOwnCardView::EnterWait(bool restore) {
  SkatViewHost& host = ViewHost();
  PlayModul* m = skatModul;
  EnableControlMac(wnd, kItemNeuausteilen);
  // A fresh wait resets the module for the next deal. A restored one must leave it alone, since it
  // holds the game state that was kept.
  if (!restore) {
    host.PlaySkatSound(1500, -1, 0);
    if (m) m->ResetModul();
  }
  HideAllItems(false);
  host.VorraumHideItems();
}

// A new deal: the cards are dealt (with the shuffling clip) and the bidding
// opens.
void SkatOwnCardView::EnterReizen(ViewModus prev, bool restore) {
  PlayModul* m = skatModul;
  // dealDrawn stays 0 and `modus` is kModDealing until the shuffling clip has returned, so paints
  // in between can tell that the deal is still going on. Both are set to their bidding values
  // right after the clip.
  dealDrawn = 0;
  HideX3DItem(wnd, kItemNeuausteilen);
  SetComboValue(bidComboId, 1);
  InitReizStatus();
  bockGame = m && m->bockGamesLeft > 0;
  if (restore) {
    tagRECT below = MakeRect(0, 0, 0, 0);
    GetVarRectArea(below);
    tagRECT w;
    GetWndPortRect(wnd, w);
    tagRECT r = MakeRect(w.left, below.bottom, w.right, w.bottom);
    EraseRect(&r);
  }
  // The restore flag reaches the module too, so that it can tell a replay from a new deal. The
  // shuffling clip further down is skipped for a replay.
  if (m) m->NewSpiel(restore);
  modus = kModDealing;
  if (prev != kModWait) ForceRedraw();
  bool clipRan = false;
  if (!restore) clipRan = DoMischenEtcVideo(Dealer());
  modus = kModReizen;
  dealDrawn = 1;
  // A replayed game gives up its booked result; a deal from the server
  // is a new game and the server's results stay.
  if (restore && prev == kModEnd && m && !UnderServer()) m->DelLastPlayResult();
  if (m) m->maxBid[0] = 0;
  humanBid = 0;
  waitsToBid[Dealer()] = 1;
  // DoScreenSort(true) flips the flag before sorting, so the 0 set here becomes 1 and each deal
  // opens with the hands in Grand order, whatever the last game used.
  grandSort = 0;
  DoScreenSort(true);
  ShowX3DItem(wnd, kItemAufnehmen);
  ShowX3DItem(wnd, kItemLiegen);
  // Taking up the skat and playing from the hand are shown but stay disabled when bidding opens,
  // while the bidding buttons are enabled. EnterSkat later hides both groups.
  DisableControlMac(wnd, kItemAufnehmen);
  DisableControlMac(wnd, kItemLiegen);
  EnableControlMac(wnd, kItemRzwList);
  EnableControlMac(wnd, kItemPasse);
  EnableControlMac(wnd, kItemHoeher);
  EnableControlMac(wnd, kItemHabeIch);
  if (clipRan) ForceRedrawOwnCard();
  else ForceRedraw();
  bool clipsOn = pref && pref->animationOn;
  // Without clips the dealer speaks a line instead. bidShown is raised first so that the words can
  // appear with it.
  if (!clipsOn) {
    char text[256];
    GetIndString(text, 1503, 72);
    bidShown = 1;
    Say(Dealer(), text);
    bool soundOn = pref && pref->soundOn;
    // With sound off as well, a pause gives time to read the line, except when seat 1 deals. A
    // preference value of 5 gives 5 * 6 + 30 = 60 ticks.
    if (!soundOn && Dealer() != 1 && pref)
      Wait(static_cast<uint32_t>(pref->GetWaitForTime(kWaitPlayCard) * 6 + 30));
  }
  bidShown = 0;
  UserSayRZW(2);
  bidShown = 1;
}

// The declarer takes up the skat or plays from the hand and names the game.
void SkatOwnCardView::EnterSkat() {
  PlayModul* m = skatModul;
  canPlay = 1;
  bockGame = m && m->bockGamesLeft > 0;
  ForceRedrawOwnCard();
  SetComboValue(gameComboId, 1);
  // The old selection and skat choice are wiped before a new one is made. EnterPlay reads
  // skatChoice as the two cards put away, so leftovers would be declared along with the new game.
  ClearSelection();
  skatChoice[0] = skatChoice[1] = 0;
  skatChoiceRect[0] = skatChoiceRect[1] = MakeRect(0, 0, 0, 0);
  DrawSkatCards();
  static const int16_t kHide[5] = {kItemAufnehmen, kItemLiegen, kItemPasse, kItemHoeher, kItemHabeIch};
  for (int16_t id : kHide) HideX3DItem(wnd, id);
  for (int16_t id = kItemHand; id <= kItemSchwarz; ++id) ShowX3DItem(wnd, id);
  for (int16_t id = kItemOffen; id <= kItemSchwarz; ++id) SetSchalter(wnd, id, 0);
  HideX3DItem(wnd, kItemRzwList);
  ShowX3DItem(wnd, kItemSpielList);
  DisableControlMac(wnd, kItemHand);
  weiterOn = 0;
  SetPopArtText();
  // A hand game gets "Beginn" and may set the switches from kItemOffen to kItemSchwarz. After the
  // skat was taken up, "Druecken" takes its place and those switches are shown but disabled.
  bool hand = m && m->IsHandSpiel();
  if (hand) {
    ShowX3DItem(wnd, kItemBeginn);
    EnableControlMac(wnd, kItemBeginn);
  } else {
    ShowX3DItem(wnd, kItemDruecken);
    EnableControlMac(wnd, kItemDruecken);
  }
  SetSchalter(wnd, kItemHand, hand ? 1 : 0);
  for (int16_t id = kItemOffen; id <= kItemSchwarz; ++id) {
    if (hand) EnableControlMac(wnd, id);
    else DisableControlMac(wnd, id);
  }
  DrawInfoZeile();
}

// Play begins, or a stored game is shown again at its trick. False when the
// mode changed on the way (everyone passed, the declaration was refused or
// the declarer gave up): the caller stops at once.
bool SkatOwnCardView::EnterPlay(bool restore) {
  SkatViewHost& host = ViewHost();
  PlayModul* m = skatModul;
  ClearSaveRect();
  tagRECT all;
  GetWndPortRect(wnd, all);
  // The whole window is marked as valid because this method draws the table itself. A pending
  // paint would otherwise draw over it once more.
  ValidWndRect(wnd, &all);
  HideAllItems(true);
  std::memset(trickDirty, 0, sizeof trickDirty);
  canPlay = 1;
  int16_t esp = WhoIsEspRaw();
  // Everyone passed: there is no declarer (-1) and the bid is at most 17, below 18, the lowest bid
  // in Skat. With Ramsch switched on the same deal is played on instead of being booked as passed.
  if (esp == -1 && m && !(pref && pref->withRamsch) && m->bidValue <= 17) {
    m->GameEndAllPassen();
    if (UnderServer()) {
      Mac_Stop(1501, 55, "");
    } else {
      Mac_Note(1501, 55, "");
      // Locally a passed deal leads to the end if the series is complete, otherwise straight to a
      // new deal. Either call has replaced the play mode by the time it returns, hence the false
      // below.
      if (host.Is3PersSpielFinish(m)) SetViewModus(kModEnd, false);
      else SetViewModus(kModReizen, false);
    }
    return false;
  }
  ShowX3DItem(wnd, kItemWeiter);
  DrawRoundTable(false);
  DrawInfoZeile();
  if (m) DrawExtAktTime(m->playSeconds, clockRect);
  if (restore) {
    ClearSkatChoose(false);
    // A stored trick is complete when all three card slots are non-zero. Then "Weiter" is offered
    // so that it can be collected; otherwise all trick places are marked dirty and get drawn.
    weiterOn = m && m->trick[0] && m->trick[1] && m->trick[2] ? 1 : 0;
    if (weiterOn && m) SetSelection(m->trick[0]);
    if (weiterOn) EnableControlMac(wnd, kItemWeiter);
    else DisableControlMac(wnd, kItemWeiter);
    if (m) whoPlays->SetAusspieler(m->work->leader, false);
    whoPlays->SetCanPlayBegin(false, false);
    // The flag is flipped here and again inside DoScreenSort(true), so an ordinary game keeps its
    // order: 1 becomes 0, then 1. For Null it is forced to 1 first, which the second flip turns
    // into 0, the Null order.
    grandSort = !grandSort;
    if (m && m->work->gameClass == kClassNull) grandSort = 1;
    DoScreenSort(true);
    if (m && (m->spielart & 0x1900) && m->GetWhoIsEsp() != 0) host.ShowOffenWnd(m->GetWhoIsEsp());
    if (!weiterOn) std::memset(trickDirty, 1, sizeof trickDirty);
  } else {
    weiterOn = 0;
    DisableControlMac(wnd, kItemWeiter);
    int16_t d = m ? m->GetWhoIsEsp() : 0;
    // The human declares when both values are seat 0. The raw seat is tested as well because it is
    // -1 when there is no declarer, which must not be taken for a declaration by seat 0.
    if (m && d == 0 && esp == 0) {
      int16_t game = GetSpielArt();
      int16_t c1 = skatChoice[0], c2 = skatChoice[1];
      // In a hand game the skat was not taken up, so there is no choice of cards to put away. The
      // two skat cards are then read from the module instead of skatChoice.
      if (m->IsHandSpiel() || (game & (kSpHand | kSpNullHand | kSpNullOuvertHand))) {
        int16_t a, b;
        m->GetSkatCard(a, b);
        c1 = a, c2 = b;
      }
      if (!m->InitSpielart(c1, c2, game)) {
        // The module refused the declaration: back to the choice.
        modus = kModSkat;
        SetViewModus(kModSkat, false);
        return false;
      }
      // The server hears of the declaration after the local module has accepted it. A refused one
      // has already returned to the choice above and is not sent.
      if (UnderServer()) host.ToServerPlaySpielart(game, c1, c2);
    } else if (m && !UnderServer()) {
      int16_t a, b;
      m->GetSkatCard(a, b);
      // For a declarer other than the human the game argument is -1, so no game is named from
      // here. A refusal counts as giving up: gaveUp is set, the cards are shown if the preference
      // asks for it, and the game goes to its end.
      if (!m->InitSpielart(a, b, -1)) {
        host.PlaySkatSound(1565, d, 0);
        char name[256];
        m->GetPlayerName(name, d);
        Mac_Note(1501, 32, name);
        gaveUp = 1;
        ForceRedraw();
        if (pref && pref->showCardsOnGiveUp) host.ShowOffenWnd(d);
        modus = kModSkat;
        SetViewModus(kModEnd, false);
        return false;
      }
    }
    ClearSkatChoose(false);
    if (m) whoPlays->SetAusspieler(m->work->leader, false);
    if (!UnderServer()) whoPlays->SetCanPlayBegin(false, false);
    if (m) m->ClearStich();
    grandSort = !grandSort;
    if (m && m->work->gameClass == kClassNull) grandSort = 1;
    DoScreenSort(true);
    host.ForceRedrawAllWnd();
    if (m && (m->spielart & 0x1900) && m->GetWhoIsEsp() != 0) host.ShowOffenWnd(m->GetWhoIsEsp());
    DrawSpielart(0, 0);
    DrawFillFreeCardArea();
    DrawFitness();
    bool clipsOn = pref && pref->animationOn;
    if ((m && m->GetWhoIsEsp() != 0 && clipsOn && m->work->gameClass != kClassRamsch) ||
        (pref && pref->soundOn)) {
      DrawPlayCards(false);
      SpeakerSaySpielart();
    }
    if (m) {
      SkatKarten hand[10];
      m->GetPlayerCard(hand, 0);
      DrawOwnCards(hand);
    }
    // The round table, info line, game and hand have been drawn above, so the first trick starts
    // without the full redraw that later tricks need.
    BeginStich(false);
  }
  return true;
}

// The game ends: settled here or the server's result awaited, then the
// settlement panel with "Neu austeilen".
void SkatOwnCardView::EnterEnd(ViewModus mode, bool restore) {
  SkatViewHost& host = ViewHost();
  PlayModul* m = skatModul;
  HideAllItems(true);
  if (!restore) {
    // Under the server nothing is settled here. waitServerResult keeps "Neu austeilen" disabled
    // until ServerSendWinner brings the result, clears the flag and enables the button.
    if (UnderServer()) {
      waitServerResult = 1;
      DisableControlMac(wnd, kItemNeuausteilen);
      WaitIdle();
    } else if (mode == kModEnd) {
      waitServerResult = 0;
      if (m) {
        m->GameEnd(gaveUp != 0, m->wrongCardPlayed != 0);
        int32_t money = GetGewinnerw(0, pref ? pref->stakePerPoint : 0);
        // A false answer means the human's account did not stand the result: the dialog is shown
        // and the story ends through a nested mode change. That is why `modus` is tested again
        // below.
        if (!m->CalcMoneyForEnd(0, money)) {
          host.CemeteryRoomDlog(playRoom, 5);
          HideAllItems(false);
          SetViewModus(kModStoryEnd, false);
          ForceRedraw();
        }
      }
      BeginIdle();
    }
  } else {
    BeginIdle();
  }
  // The nested change above has already drawn the story's end. Going on would put the settlement
  // panel and its button over it.
  if (modus == kModStoryEnd) return;
  host.OffenWndAtGameEnd(GetRectGameEndWnd(gameEndPict));
  if (pref && pref->soundOn) ForceRedrawOwnCard();
  else ForceRedraw();
  host.ForceRedrawAllWnd();
  if (!restore && !UnderServer() && modus != kModStoryEnd) ChooseWinLoseSnd();
  if (modus != kModStoryEnd) {
    tagRECT panel = GetRectGameEndWnd(gameEndPict);
    tagRECT item = itemRects[0];
    int32_t w = item.right - item.left, h = item.bottom - item.top;
    // Centres the button in the panel with its lower edge 12 pixels above the panel's. For a panel
    // from 100 to 500 and a button 120 wide, the left edge is 100 + (400 - 120) / 2 = 240.
    MoveToX3DItem(wnd, kItemNeuausteilen, static_cast<int16_t>(panel.left + (panel.right - panel.left - w) / 2),
                  static_cast<int16_t>(panel.bottom - 12 - h));
    ShowX3DItem(wnd, kItemNeuausteilen);
    if (!waitServerResult) EnableControlMac(wnd, kItemNeuausteilen);
    DrawXDItem(wnd, kItemNeuausteilen);
  }
  selCardRect = MakeRect(0, 0, 0, 0);
}

// The town's reception.
void SkatOwnCardView::EnterVorraum() {
  SkatViewHost& host = ViewHost();
  HideAllItems(true);
  host.VorraumShowItems();
}

// ---------------------------------------------------------------------------
// Buttons of the flow (the bidding and declaration buttons are handled with
// the bidding)

void SkatOwnCardView::DealAnew() {
  if (!UnderServer()) {
    SetViewModus(kModReizen, false);
    return;
  }
  // Under the server a new deal goes through the button's own path, and only while the button is
  // enabled. The click disables it, so a repeated call does not ask the server for cards twice.
  if ((modus == kModEnd || modus == kModWinner) && ItemEnabled(kItemNeuausteilen))
    DoDlogItemClick(kItemNeuausteilen);
}

void SkatOwnCardView::ClubTableLeft() {
  if (modus == kModVorraum || modus == kModStoryEnd) return;
  // Whatever the table was waiting for from the server is cancelled, since these flags would
  // otherwise keep blocking cards and buttons. The table then waits as if freshly set up.
  paarungEnded = 1;
  waitServerResult = 0;
  awaitServerGo = 0;
  dealToldAgain = 0;
  SetViewModus(kModWait, false);
  ForceRedraw();
  ViewHost().ForceRedrawAllWnd();
}

void SkatOwnCardView::DoDlogItemClick(int16_t item) {
  if (gDoNoCloseWnd > 0) return;
  // A button, a key, a drag or the idle step may find another window's port
  // (a tool window that opened, a paint): the table draws in its own.
  ScopedPort port(wnd);
  SkatViewHost& host = ViewHost();
  switch (item) {
    case kItemNeuausteilen:
      if (Random() > 10000 && modus != kModWait) host.PlaySkatSound(1507, -1, 0);
      // The server is asked for cards and the mode stays kModEnd for now. Disabling the button
      // first keeps a second click from sending the request again.
      if (UnderServer() && modus == kModEnd) {
        DisableControlMac(wnd, kItemNeuausteilen);
        host.ToServerNewCards();
        return;
      }
      // A completed series is tested before dealing: the winner is shown and the table is left for
      // the reception. Testing later would start one game too many.
      if (host.Is3PersSpielFinish(modul)) {
        ShowWinnerWithDlog();
        DisableControlMac(wnd, kItemNeuausteilen);
        GoToReception();
        return;
      }
      if (modus == kModEnd) {
        tagRECT area = MakeRect(0, 0, 0, 0);
        GetVarRectArea(area);
        tagRECT w;
        GetWndPortRect(wnd, w);
        tagRECT r = MakeRect(w.left, area.bottom, w.right, w.bottom);
        EraseRect(&r);
      }
      SetViewModus(kModReizen, false);
      return;
    case kItemWeiter:
      if (UnderServer()) {
        // Only a trick the server named the winner of is collected, once: a
        // second press would tell the server the next trick collected too.
        if (!weiterOn) return;
        // The server named the trick's winner already: the trick leaves the
        // table and the next one begins without a computer card (those come
        // from the server once every seat has collected); after the last
        // trick the table waits for the server's result.
        for (int i = 0; i < saveRectCount; ++i) InvalWndRect(wnd, &saveRects[i]);
        ClearSaveRect();
        if (skatModul && skatModul->FinishGame())
          SetViewModus(kModEnd, false);
        else
          BeginStich(true);
        host.ToServerStichWeglegen();
        return;
      }
      // The trick has to be booked before FinishGame is asked, so that the last one counts towards
      // the result. The saved rectangles are invalidated before their list is cleared, because the
      // list is what names the areas to repaint.
      EndStich();
      for (int i = 0; i < saveRectCount; ++i) InvalWndRect(wnd, &saveRects[i]);
      ClearSaveRect();
      host.ForceRedrawAllWnd();
      if (skatModul && skatModul->FinishGame()) {
        SetViewModus(kModEnd, false);
      } else {
        tagRECT all;
        GetWndPortRect(wnd, all);
        // BeginStich(true) redraws the table and hand directly, so the paints requested so far are
        // dropped here.
        ValidWndRect(wnd, &all);
        BeginStich(true);
      }
      return;
    case 120:
    case 121:
    case 122:
      // The trick-pile marks of the seats: the last-trick window.
      host.DoMenuWndLastStich();
      return;
    default:
      DoBidItemClick(item);
      return;
  }
}

// ---------------------------------------------------------------------------
// The trick cycle

void SkatOwnCardView::BeginStich(bool drawAll) {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  if (m->claimActive && (m->spielart & 0x1900)) ViewHost().ShowOffenWnd(m->GetWhoIsEsp());
  std::memset(playedShown, 0, sizeof playedShown);
  ClearSelection();
  DisableControlMac(wnd, kItemWeiter);
  weiterOn = 0;
  // The module reports through these two: claimSeat stays -1 unless a seat claims the remaining
  // tricks. A new claim goes to HandleClaim, which sees to the drawing itself; with none, or one
  // already active, the cards are drawn here.
  unsigned char card = 0;
  int16_t claimSeat = -1;
  m->BeginStich(card, claimSeat);
  std::memset(trickDirty, 1, sizeof trickDirty);
  if (drawAll) {
    // The table picture reaches over the hand: the hand is drawn again with it.
    DrawRoundTable(false);
    DrawFillFreeCardArea();
    DrawInfoZeile();
    DrawSpielart(0, 0);
    DrawExtAktTime(m->playSeconds, clockRect);
    SkatKarten hand[10] = {};
    m->GetPlayerCard(hand, 0);
    DrawOwnCards(hand);
    DrawOwnButtons();
  }
  if (claimSeat != -1 && !m->claimActive) {
    HandleClaim(claimSeat);
  } else {
    DrawPlayCards(true);
    ResetWakeUpTime();
  }
}

// Plays a card of the human. The answer tells whether the card was accepted; `goOn` turns false
// when a wrong card has ended the game, so a plain refusal returns false with goOn still true.
bool SkatOwnCardView::DoPlayOneCard(int16_t card, bool& goOn) {
  PlayModul* m = skatModul;
  goOn = true;
  if (m == nullptr) return false;
  // No card may go out while the server has told the deal again or has not yet given the go;
  // ServerSendCanPlayCard clears awaitServerGo.
  if (UnderServer() && (dealToldAgain || awaitServerGo)) return false;
  gDokIsChanged = 1;
  int16_t claimSeat = -1;
  // Read before the call, because the module may move on to another leader while it plays the
  // card.
  const int16_t trickLeaderBefore = m->trickLeader;
  if (m->DoPlayOneCard(card, claimSeat) == 0) {
    bool storyWrong = gPlayMitStory && pref && (pref->storyRoomFlags & 1);
    // A card against the rules loses the game if the preference or the story room's flag says so.
    // Otherwise a message appears, the mode is unchanged and the player can choose again.
    if ((pref && pref->wrongCardLoses) || storyWrong) {
      ViewHost().PlaySkatSound(m->GetWhoIsEsp() != 0 ? 1502 : 1515, -1, 0);
      Mac_Note(1501, 75, "");
      if (UnderServer()) ViewHost().ToServerAufgabe(true);
      gaveUp = m->LoseByPlayedWrongCard(0) ? 1 : 0;
      SetViewModus(kModEnd, false);
      goOn = false;
    } else {
      Mac_Stop(1501, 31, "");
    }
    return false;
  }
  // The indicator: a trick that seat 1 led loses its start mark; under the
  // server seat 1 is shown as next.
  if (trickLeaderBefore == 1) whoPlays->SetCanPlayBegin(false, true);
  else if (UnderServer()) whoPlays->SetWhoShould(1, true);
  if (UnderServer()) {
    canPlay = 0;
    ViewHost().ToServerPlayCard(card);
  }
  DrawPlayCards(true);
  // Locally the trick can be collected at once. Under the server "Weiter" stays off until
  // ServerSendNewAusspieler names the winner of the trick.
  if (!UnderServer()) {
    weiterOn = 1;
    EnableControlMac(wnd, kItemWeiter);
    BeginIdle();
  }
  ViewHost().ForceRedrawAllWnd();
  // A claim made with the cards that followed is taken up when the next trick begins.
  return true;
}

void SkatOwnCardView::EndStich() {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  bool ramsch = m->work->gameClass == kClassRamsch;
  int d = m->GetWhoIsEsp();
  int before[2] = {0, 0};
  // Card points are summed by side, index 0 for the declarer and 1 for the two opponents. They
  // must be taken before the module books the trick, or its value could not be worked out
  // afterwards.
  for (int s = 0; s < 3; ++s) before[s == d ? 0 : 1] += m->augenTaken[s];
  m->EndStich();
  int16_t w = m->lastTrickWinner;
  if (!ramsch && w >= 0) {
    int side = w == d ? 0 : 1;
    int after = 0;
    for (int s = 0; s < 3; ++s)
      if ((s == d ? 0 : 1) == side) after += m->augenTaken[s];
    // The sound marks a rich trick for a side that was still low. Going from 30 to 58 plays it, as
    // 28 is above 24 and 30 below 40; going from 45 to 73 does not. Ramsch has no sides and is
    // left out above.
    if (after - before[side] > 24 && before[side] < 40) ViewHost().PlaySkatSound(1506, -1, 0);
  }
  if (w >= 0) whoPlays->SetAusspieler(w, false);
  for (int16_t s = 0; s < 3; ++s) {
    tagRECT r;
    GetPlayerPlace(r, s);
    InvalWndRect(wnd, &r);
  }
}

void SkatOwnCardView::PressWeiterIfPending() {
  if (weiterOn && skatModul && skatModul->IsHumanNextPlayer()) PressItem(kItemWeiter);
}

// ---------------------------------------------------------------------------
// Claims and giving up

void SkatOwnCardView::HandleClaim(int16_t seat) {
  PlayModul* m = skatModul;
  SkatViewHost& host = ViewHost();
  char name[256];
  m->GetPlayerName(name, seat);
  if (m->work->gameClass == kClassNull) {
    const int16_t next = GetSuccPlayer(seat), after = GetSuccPlayer(next);
    // The computer player's game word of the Null game: 4, Null Hand 4 +
    // 0x80, Null Ouvert 4 + 0x100, Null Ouvert Hand 4 + 0x200.
    static const int16_t kNullWords[4] = {4, 4 | 0x80, 4 | 0x100, 4 | 0x200};
    const int16_t word = kNullWords[m->work->espPlace.nullVariant & 3];
    if (m->TakesNoMoreCards(seat)) {
      Mac_Note(1503, 52, name);
      EspSayRestCardSure(true, seat);
    } else if ((word & 0x300) && m->TakesNoMoreCards(next) && m->TakesNoMoreCards(after)) {
      Mac_Note(1503, 52, name);
      ResetWakeUpTime();
      if (UnderServer()) host.ToServerAufgabe(true);
      GiveUpForClaim(next);
      return;
    }
    // Play goes on: the cards of the trick so far are shown.
    if (modus == kModPlay) {
      DrawPlayCards(true);
      ResetWakeUpTime();
    }
    return;
  }
  if (seat == 1) host.ShowOffenWnd(1);
  else host.ShowOffenWnd(seat);
  host.ForceRedrawAllWnd();
  if (m->claimSeat >= 0 && m->claimSeat != seat && m->claimActive) {
    char other[256];
    m->GetPlayerName(other, m->claimSeat);
    Mac_Note(1503, 78, other);
    ResetWakeUpTime();
    if (UnderServer()) host.ToServerAufgabe(true);
    GiveUpForClaim(m->claimSeat);
    return;
  }
  // The trick so far is drawn before the question, so the player decides with the cards in view.
  // Accepting records the claimant and gives the game up for seat 0; declining registers the claim
  // and play goes on.
  DrawPlayCards(true);
  if (Mac_NoteOK(1503, 79, name)) {
    ResetWakeUpTime();
    if (UnderServer()) host.ToServerAufgabe(true);
    m->claimSeat = seat;
    GiveUpForClaim(0);
  } else {
    ForceRedraw();
    EspSayRestCardSure(true, seat);
  }
}

void SkatOwnCardView::GiveUpForClaim(int16_t loser) {
  // gaveUp must be set before the mode changes, because EnterEnd hands it to the module's GameEnd
  // as part of the settlement.
  gaveUp = skatModul->SpielAufgabe(loser, false) ? 1 : 0;
  SetViewModus(kModEnd, false);
}

void SkatOwnCardView::EspSayRestCardSure(bool sure, int16_t seat) {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  ScopedPort port(wnd);
  // A trick still lying on the table is collected first. If it was the last one, the press has
  // already ended the game, and the mode test that follows drops the claim.
  if (weiterOn) PressItem(kItemWeiter);
  if (modus != kModPlay) return;
  m->EspSayRestCardSure(sure, seat);
  if (UnderServer() && seat == 0) ViewHost().ToServerMessage(kMsgKindClaim, &sure);
  // A claim by another seat is checked against the cards: Null by the safety of the hand, other
  // games by whether the seat gets all remaining tricks. If it fails, a note is shown, the cards
  // are opened and play continues.
  if (seat != 0) {
    bool holds;
    if (m->work->gameClass == kClassNull) {
      int16_t reason = 0;
      holds = IsKartenblattSicher(m->work, &reason);
    } else {
      holds = m->GetAllRestCard(seat);
    }
    if (!holds) {
      Mac_Note(1503, 54, "");
      if (!offenWndOpen[seat - 1]) ViewHost().ShowOffenWnd(seat);
      return;
    }
  }
  // A claim declared as sure is now registered with the module and play continues. An unsure one
  // ends the game at once as given up.
  if (sure) return;
  gaveUp = 1;
  if (modus == kModPlay) {
    if (weiterOn) PressItem(kItemWeiter);
    int16_t loser = seat == m->GetWhoIsEsp() ? GetSuccPlayer(seat) : seat;
    gaveUp = m->SpielAufgabe(loser, false) ? 1 : 0;
  }
  SetViewModus(kModEnd, false);
}

void SkatOwnCardView::SpielAufgabe(int16_t seat, bool wrongCard, bool silent) {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  // Only the human's own giving up is confirmed, and Cancel leaves everything as it was. `silent`
  // skips the question.
  if (seat == 0 && !silent) {
    if (!Mac_NoteOK(1501, 9, "")) return;
  }
  gaveUp = 1;
  // The module decides on the value of gaveUp only during trick play. In other modes the 1 set
  // above stands.
  if (modus == kModPlay) gaveUp = m->SpielAufgabe(seat, silent) ? 1 : 0;
  if (seat != 0) {
    char name[256];
    m->GetPlayerName(name, seat);
    Mac_Note(1501, wrongCard ? 136 : 96, name);
    if (pref && pref->showCardsOnGiveUp) ViewHost().ShowOffenWnd(m->GetWhoIsEsp());
  }
  // The human's surrender is reported to the server. For another seat nothing is sent; if play had
  // not begun, that seat is entered as declarer so that the end has one to refer to.
  if (UnderServer()) {
    if (seat == 0) ViewHost().ToServerAufgabe(false);
    else if (modus != kModPlay) m->InitAfterReizen(seat, false);
  }
  SetViewModus(kModEnd, false);
}

// Replays the deal by entering the bidding with the restore flag. When a locally played game had
// already ended, EnterReizen also takes back its booked result, so it does not count twice.
void SkatOwnCardView::ReplayGame(bool ask) {
  if (ask && !Mac_NoteOK(1501, 33, "")) return;
  HideAllItems(false);
  SetViewModus(kModReizen, true);
  ViewHost().ForceRedrawAllWnd();
}

void SkatOwnCardView::GoToReception() {
  SkatViewHost& host = ViewHost();
  if (vorraum == nullptr || !CanGoToReception(modus)) return;
  host.CloseToolWindows();
  int16_t room = GetPlayRoom();
  int32_t money = GetGewinnerw(0, pref ? pref->stakePerPoint : 0);
  // Leaving a league or cup ends the server play. The play mode and gServerIsOn are reset before
  // the room is left, so that the mode changes below run as local play.
  if (pref && (pref->playMode == kPlayModeLiga || pref->playMode == kPlayModePokal)) {
    // The answer counts: Cancel stays at the table.
    if (host.ServerHasRunningPaarungen() && !Mac_NoteOK(1501, 135, "")) return;
    host.QuitServerPlay();
    pref->playMode = kPlayModeTable;
    gServerIsOn = 0;
  }
  // RaumVerlassen refuses when the visit cannot be closed with this balance, and the story then
  // ends with the same dialog code 5 as in EnterEnd.
  if (skatModul && !skatModul->RaumVerlassen(0, modus, room, money)) {
    host.CemeteryRoomDlog(room, 5);
    HideAllItems(true);
    SetViewModus(kModStoryEnd, false);
  } else if ((room == 7 || room == 8) &&
             ((IsOpenEndGame() && !(modus == 0 || modus == 4 || modus == 5 || modus == 8 || modus == 10)) ||
              (!IsOpenEndGame() && modus != 5 && modus != 10 && !host.IsPersSpielFinish()))) {
    host.CemeteryRoomDlog(room, 4);
    HideAllItems(true);
    SetViewModus(kModStoryEnd, false);
  } else {
    HideAllItems(true);
    SetViewModus(kModVorraum, false);
  }
  ForceRedraw();
}

void SkatOwnCardView::ShowWinnerWithDlog() {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  char names[3][256];
  for (int16_t s = 0; s < 3; ++s) m->GetPlayerName(names[s], s);
  const SpielerResult* sh = m->Sheet();
  int32_t pts[3] = {0, 0, 0};
  // The ranking uses the performance totals if the preference asks for them, otherwise the plain
  // points. Without a score sheet all totals stay 0.
  for (int s = 0; s < 3 && sh; ++s) pts[s] = (pref && pref->withLeistung) ? sh->leistung[s] : sh->points[s];
  // Each seat its own place (2 the best), as in the league: of equal totals
  // the later seat ranks higher, so a tie is never counted as the human's win.
  int16_t places[3];
  GetGamePoint(pts[0], pts[1], pts[2], places);
  m->DoSiegerStatiMitSeek(places, 0, 1);
  // Turns the place, where 2 is best, into a rank counted from 1: place 2 gives 3 - 2 = 1, place 0
  // gives 3.
  SetLigaPokalWinner(static_cast<int16_t>(3 - places[0]));
  ViewHost().CallWinnerDlog(places, names);
  // The mode is set directly and not through SetViewModus, which would run EnterEnd and settle the
  // finished game again.
  modus = kModWinner;
}

void SkatOwnCardView::ChgPreference() {
  if (skatModul) skatModul->ChgPreference(pref);
  InitRzwPopupMenu();
  CheckAndSetWndTitle();
  ViewHost().DeleteAllMovieTasks();
  ResetRoomFromPref();
  // Playing at the table without the story: the anteroom (or the story's
  // end) gives way to the waiting table, which the player deals from.
  if ((modus == kModVorraum || modus == kModStoryEnd) && !gPlayMitStory) SetViewModus(kModWait, false);
  // In these two modes no hand is in play, so a redraw is enough. In the others the hands are
  // sorted again without flipping the order, and the game texts and an open hand are brought up to
  // date.
  if (modus == kModWait || modus == kModVorraum) {
    ForceRedraw();
    ViewHost().ForceRedrawAllWnd();
    return;
  }
  DoScreenSort(false);
  SetPopArtText();
  if (modus == kModPlay && skatModul && (skatModul->spielart & 0x1900) && skatModul->GetWhoIsEsp() != 0)
    ViewHost().ShowOffenWnd(skatModul->GetWhoIsEsp());
  ForceRedraw();
}

// Sorts all three hands in Grand or Null order, flipping the order first when `toggle` is set.
// While the skat is being chosen the selection is cleared, because the cards change their places
// under it.
void SkatOwnCardView::DoScreenSort(bool toggle) {
  if (toggle) grandSort = !grandSort;
  if (modus == kModSkat) ClearSkatChoose(false);
  if (skatModul)
    for (int16_t s = 0; s < 3; ++s) {
      if (grandSort) skatModul->DoGrandSort(s);
      else skatModul->DoNullSort(s);
    }
  ForceRedraw();
  ViewHost().ForceRedrawAllWnd();
}

// ---------------------------------------------------------------------------
// Operations of the server object

void SkatOwnCardView::ServerSendWinner(int16_t declarer, int16_t result, int16_t v1, int16_t v2, int16_t v3,
                                       int16_t v4, int16_t v5, int16_t bock) {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  // No declarer: the server booked a deal that all passed.
  if (declarer < 0 || declarer > 2) {
    // The server's count of Bock games is written after the module's own booking, so that the
    // server's figure is the one that stays.
    m->GameEndAllPassen();
    m->bockGamesLeft = bock;
    ViewHost().ForceClientUpdate();
    ViewHost().ForceRedrawAllWnd();
    return;
  }
  m->ServerSendGameEnd(declarer, result);
  m->bockGamesLeft = bock;
  m->work->espSeat = static_cast<uint8_t>(declarer < 0 || declarer > 2 ? 0 : declarer);
  // The settlement panel's matadors, Schneider and Schwarz rows come from the
  // server's settlement: this table's module did not settle the game.
  m->TakeServerSettlement(v1, v2, v3, v4, v5);
  // Ends the wait that EnterEnd began under the server: the button comes back, and the settlement
  // and its sound, held back until now, follow.
  waitServerResult = 0;
  EnableControlMac(wnd, kItemNeuausteilen);
  ForceRedrawOwnCard();
  DrawOneGameEnd();
  BeginIdle();
  ChooseWinLoseSnd();
  ViewHost().ForceClientUpdate();
  ViewHost().ForceRedrawAllWnd();
}

// The server names the winner of the trick, who leads the next one. "Weiter" is enabled for
// collecting it, and canPlay stays 0 until ServerSendCanPlayCard, so no card can be played in
// between.
void SkatOwnCardView::ServerSendNewAusspieler(int16_t seat) {
  if (skatModul == nullptr) return;
  skatModul->ServerSendEndStich(seat);
  EnableControlMac(wnd, kItemWeiter);
  weiterOn = 1;
  BeginIdle();
  canPlay = 0;
  whoPlays->SetAusspieler(seat, true);
  whoPlays->SetCanPlayBegin(false, true);
}

void SkatOwnCardView::ServerSendPlayCard(int16_t seat, int16_t card) {
  if (skatModul == nullptr) return;
  skatModul->DoPlayClientCard(card, seat);
  DrawPlayCards(true);
  whoPlays->SetWhoShould(GetSuccPlayer(seat), true);
}

void SkatOwnCardView::ServerSendCanPlayCard() {
  canPlay = 1;
  awaitServerGo = 0;
  // The go can arrive after the game has ended; the start mark is then not asked for.
  whoPlays->SetCanPlayBegin(true, modus != kModEnd);
}

void SkatOwnCardView::ServerSendPaarungsEnde() {
  paarungEnded = 1;
  if (modul) modul->ServerSendPaarungsEnde();
  int16_t mode = ViewHost().ServerMode();
  // In server mode 1 the pairing is closed with the winner dialog, which also books the places. In
  // other modes a note is enough, as no places are worked out here.
  if (mode == 1) ShowWinnerWithDlog();
  else Mac_Stop(1501, 104, "");
  ViewHost().ForceClientUpdate();
  ViewHost().ForceRedrawAllWnd();
  DrawPaarEnd();
}

void SkatOwnCardView::ServerSendSpielart(int16_t game, int16_t skat1, int16_t skat2, int16_t declarer) {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  m->InitAfterReizen(declarer, false);
  // A skat1 of -1 carries no game: only the declarer is entered, and a note or a beep announces
  // it. The mode does not change.
  if (skat1 == -1) {
    char name[256];
    m->GetPlayerName(name, declarer);
    if (pref && pref->netSpielartFlag) Mac_Note(1501, 100, name);
    else SysBeep(1);
    return;
  }
  PlayMissedGameSound();
  // The module has to accept the server's game before play starts. If it refuses, the game ends as
  // given up, and EnterEnd then waits for the server's result.
  if (!m->InitSpielart(skat1, skat2, game)) {
    char name[256];
    m->GetPlayerName(name, declarer);
    Mac_Note(1501, 32, name);
    gaveUp = 1;
    ForceRedraw();
    if (pref && pref->showCardsOnGiveUp) ViewHost().ShowOffenWnd(declarer);
    SetViewModus(kModEnd, false);
  } else {
    // Play is entered as restored because the game was already set up above. The other branch of
    // EnterPlay could declare it a second time and would start a trick from here.
    SetViewModus(kModPlay, true);
  }
}

void SkatOwnCardView::ServerSagtKontraRe(int16_t seat) {
  if (skatModul) skatModul->MenschSagtKontraRe(seat);
  ForceRedraw();
}
