/*
 * Shows the town between games in story mode: it lays out pictures and buttons, turns a click into
 * a dialog or a game, and plays timed scenes while the player waits. InitTownVorraum has to run
 * first, and SetPlayView must supply the game view before a game can start. A room click runs from
 * DoDlogItemClick through the entry dialog to CheckAndStartGame, which hides the town's items and
 * sets the game view waiting. Clicks and DoIdleEvent share the flag busy and the scene stamps, so
 * that no scene starts over an open dialog.
 */
#include "story/TownVorraum.h"

#include <cstdio>
#include <cstring>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/ProgramState.h"
#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"
#include "story/FitnessView.h"
#include "story/StoryFood.h"
#include "story/StoryRules.h"
#include "story/TarvikTownDlog.h"
#include "views/SkatViewHost.h"

TownVorraum* gTownVorraum = nullptr;

namespace {

// The restaurant and the return flight are in this list too, although they lead to no room:
// hiding, showing, moving and drawing treat them alike.
const int16_t kRoomButtons[] = {kTownLernen, kTownFreizeit, kTownClub,    kTownHoliday,  kTownSlumber,
                                kTownZocker, kTownAbenteuer, kTownDeath, kTownMahlzeit, kTownRueckflug};
// Kept apart from the room buttons because LoadPicture also shifts these items vertically.
const int16_t kGameItems[] = {kTownRegeln, kTownSkat, kTownDoppelkopf, kTownSchafkopf};
// The welcome of the town ("Willkommen in der Stadt!"), spoken in English
// by the English program.
constexpr int16_t kWelcomeSound = 1425;
constexpr int16_t kWelcomeSoundEnglish = 1426;

// An item's rectangle in the window's client coordinates.
tagRECT ItemClientRect(HWND window, int16_t id) {
  tagRECT r = {0, 0, 0, 0};
  GetCtlRect(window, id, r);
  Point o = GetWndScreenOrigin(window);
  r.left -= o.h;
  r.right -= o.h;
  r.top -= o.v;
  r.bottom -= o.v;
  return r;
}

}  // namespace

// Relies on the item ids from kTownFreizeit to kTownDeath being consecutive: 258 gives room 2 and
// 264 gives room 8. The practice button 257 gives 0, so the click handler treats it in its switch.
int16_t RoomOfTownButton(int16_t item) {
  // "Freizeit" is the cheapest room; the buttons after it lead to the dearer ones.
  if (item >= kTownFreizeit && item <= kTownDeath) return static_cast<int16_t>(item - kTownFreizeit + 2);
  return 0;
}

void TownVorraum::InitTownVorraum(SkatDisplayPref* preferences, DoppelkopfPref* dop, SchafkopfPref* sch,
                                  HWND window, bool firstVisit) {
  InitOwnBasisView(nullptr, preferences, window, this);
  if (firstVisit && preferences) InitTheHuman(*preferences);
  dopPref = dop;
  schPref = sch;
  welcomePlayed = false;
  // -1 means that no time has been taken yet; the first idle event that needs a stamp puts the
  // current time there.
  welcomeStamp = nextScene = -1;
  busy = false;
  deathHandled = false;
  gStoryEnded = 0;
  gTownVorraum = this;
  HideTownItems();
  // Without the story there is no fitness view and no picture is loaded. Draw, ShowTownItems and
  // DoIdleEvent test the same flag and do nothing then.
  if (!gPlayMitStory) {
    gAktKartenspiel = 0;
    fitnessView = nullptr;
    gFitness = nullptr;
    return;
  }
  LoadPicture();
  // The English program names its drinks and dishes in English.
  if (gEnglischVers) TakeEnglishFoodTexts();
  fitnessView = new FitnessView;
  fitnessView->InitFitnessView(preferences, window);
  gFitness = fitnessView;
  SetFitness(fitnessView);
  gAktKartenspiel = 0;
  // The four-player tables are not part of this program.
  DisableControlMac(wnd, kTownDoppelkopf);
  DisableControlMac(wnd, kTownSchafkopf);
  // The switches must agree with gAktKartenspiel, which is the item's distance from kTownSkat,
  // here 0.
  SetSchalter(wnd, kTownSkat, 1);
  SetSchalter(wnd, kTownDoppelkopf, 0);
  SetSchalter(wnd, kTownSchafkopf, 0);
  UpdateTextItems();
}

void TownVorraum::ReleasePictures() {
  for (PicHandle& p : pictures) {
    // Each handle is cleared after its release, so LoadPicture and Free can both call this without
    // releasing a picture twice.
    if (p) ReleaseResource(p, 2);
    p = nullptr;
  }
}

void TownVorraum::Free() {
  ReleasePictures();
  if (fitnessView) fitnessView->Free();
  fitnessView = nullptr;
  // The global is cleared only while it still points here; an anteroom set up later keeps its
  // entry.
  if (gTownVorraum == this) gTownVorraum = nullptr;
  OwnCardBasisView::Free();
}

void TownVorraum::SetPlayView(OwnCardBasisView* view) {
  gameView = view;
  if (view) view->HideAllItems(true);
}

// Passing false makes the welcome wait start afresh at the next idle event; passing true leaves
// the stamp alone, as it is no longer read.
void TownVorraum::SetWelcome(bool played) {
  welcomePlayed = played;
  if (!played) welcomeStamp = -1;
}

void TownVorraum::ClearLastTimePlayWait() {
  nextScene = -1;
  gAktPCRoomID = 0;
}

void TownVorraum::HideTownItems() {
  for (int16_t id : kRoomButtons) HideX3DItem(wnd, id);
  for (int16_t id : kGameItems) HideX3DItem(wnd, id);
  HideX3DItem(wnd, kTownCapital);
  HideX3DItem(wnd, kTownText);
}

void TownVorraum::ShowTownItems() {
  if (!gPlayMitStory) return;
  for (int16_t id : kRoomButtons) ShowX3DItem(wnd, id);
  for (int16_t id : kGameItems) ShowX3DItem(wnd, id);
  ShowX3DItem(wnd, kTownCapital);
  UpdateTextItems();
}

void TownVorraum::SetDeathState() {
  gStoryEnded = 1;
  // The practice button stands for the whole set: if it is not enabled, the items are shown first
  // and then disabled.
  if (!IsX3DEnableControl(wnd, kTownLernen)) ShowTownItems();
  // The ids 257 to 266 cover all ten room buttons, including the restaurant and the return flight.
  for (int16_t id = kTownLernen; id <= kTownMahlzeit; ++id) DisableControlMac(wnd, id);
  for (int16_t id : kGameItems) DisableControlMac(wnd, id);
}

void TownVorraum::UpdateTextItems() {
  if (pref == nullptr) return;
  char label[kIndStringSize], text[kIndStringSize + 96];
  GetIndString(label, 1400, 1);
  std::snprintf(text, sizeof text, "%s %8.2f %s", label, pref->GetMoney(), StoryCurrency());
  char shown[sizeof text] = {};
  Get_TabEle(wnd, shown, kTownCapital);
  // Draw calls this method each time, so an unchanged text must end here; otherwise each drawing
  // would invalidate the window and ask for the next one.
  if (std::strcmp(shown, text) == 0) return;
  Set_TabEle(wnd, text, kTownCapital);
  // The text stands on the anteroom's picture: the picture behind it is drawn
  // again before the new text.
  tagRECT r = ItemClientRect(wnd, kTownCapital);
  InvalWndRect(wnd, &r);
  UpdateItem(wnd, kTownCapital);
}

void TownVorraum::LoadPicture() {
  if (pref == nullptr) return;
  const int16_t size = pref->cardSize;
  // Each card size has its own set of three pictures: size 1 loads 1402 to 1404, size 2 loads 1442
  // to 1444, and a size other than 0, 1 or 2 loads 1462 to 1464.
  const int16_t offset = size == 1 ? 0 : size == 0 ? 20 : size == 2 ? 40 : 60;
  ReleasePictures();
  const int16_t ids[3] = {1402, 1403, 1404};
  for (int i = 0; i < 3; ++i) pictures[i] = GetResource(kTypePICT, static_cast<int16_t>(ids[i] + offset));
  tagRECT f[3];
  for (int i = 0; i < 3; ++i) {
    f[i] = MakeRect(0, 0, 0, 0);
    if (pictures[i]) GetPictFrame(pictures[i], &f[i]);
  }
  // Without pictures the anteroom keeps a plain layout of the class's size.
  int32_t ww = 0, wh = 0;
  WishSizeOfClass(RoomSize(), &ww, &wh);
  const int32_t roomW = pictures[0] ? f[0].right - f[0].left : ww - 150;
  const int32_t roomH = pictures[0] ? f[0].bottom - f[0].top : wh - 60;
  const int32_t stripH = pictures[2] ? f[2].bottom - f[2].top : 60;
  const int32_t sideW = pictures[1] ? f[1].right - f[1].left : 150;
  const int32_t sideH = pictures[1] ? f[1].bottom - f[1].top : wh;
  // The room lies at the top left, the strip below it and the side board to the right of the room.
  // Without pictures a class size of 1000 by 700 gives a room of 850 by 640, a strip from 640 to
  // 700 and a board from 850 to 1000.
  pictFrames[0] = MakeRect(0, 0, roomW, roomH);
  pictFrames[2] = MakeRect(0, roomH, pictures[2] ? f[2].right - f[2].left : roomW, roomH + stripH);
  pictFrames[1] = MakeRect(roomW, 0, roomW + sideW, sideH);
  const tagRECT side = pictFrames[1];

  tagRECT frame = ItemClientRect(wnd, kTownFitnessFrame);
  fitnessFrame = MakeRect(side.left + 12, frame.top, side.left + 12 + (frame.right - frame.left), frame.bottom);
  const tagRECT rules = ItemClientRect(wnd, kTownRegeln);
  // The shifts are measured from where the rules button stands now, so loading again in the same
  // size gives 0 and the items do not wander. They must be computed before the button itself is
  // moved below.
  const int32_t dx = side.left + 73 - rules.left;
  const int32_t dy = side.bottom - rules.bottom - 23;
  auto move = [&](int16_t id, int32_t mx, int32_t my) {
    tagRECT r = ItemClientRect(wnd, id);
    MoveToX3DItem(wnd, id, static_cast<int16_t>(r.left + mx), static_cast<int16_t>(r.top + my));
  };
  for (int16_t id : kRoomButtons) move(id, dx, 0);
  {
    // The capital's text keeps clear of the board's frame on the left, in
    // line with the bars, as far as its width leaves room on the right.
    const tagRECT capital = ItemClientRect(wnd, kTownCapital);
    // With a board from 850 to 1000, a text 120 wide starts at 875 and is pulled back to 862; one
    // 140 wide starts at 855 and is pushed to 858. The left limit is applied last and wins over
    // the right margin.
    int32_t left = side.right - 5 - (capital.right - capital.left);
    if (left > side.left + 12) left = side.left + 12;
    if (left < side.left + 8) left = side.left + 8;
    move(kTownCapital, left - capital.left, 0);
  }
  move(kTownText, dx, 0);
  for (int16_t id : kGameItems) move(id, dx, dy);
}

void TownVorraum::DrawRaum() {
  if (pictures[0]) DrawPicture(pictures[0], &pictFrames[0]);
}

void TownVorraum::DrawDuration() {
  if (gameView == nullptr || gAktKartenspiel < 0 || gAktKartenspiel > 2) return;
  const tagRECT& strip = pictFrames[2];
  tagRECT r = MakeRect(strip.right - 90, strip.bottom - 24, strip.right - 8, strip.bottom - 6);
  gameView->DrawExtAktTime(gameView->shownTime, r);
}

void TownVorraum::DrawFitness() {
  if (fitnessView) fitnessView->Draw(fitnessFrame);
}

void TownVorraum::Draw(const tagRECT&) {
  if (!gPlayMitStory) return;
  ScopedPort port(wnd);
  // The pictures are painted first because the bars and buttons lie on top of them; a missing
  // picture leaves a framed grey area.
  for (int i = 0; i < 3; ++i) {
    if (pictures[i]) {
      DrawPicture(pictures[i], &pictFrames[i]);
    } else {
      EraseRectWithGrau(&pictFrames[i]);
      FrameRect(&pictFrames[i]);
    }
  }
  DrawFitness();
  for (int16_t id : kRoomButtons) DrawXDItem(wnd, id);
  for (int16_t id : kGameItems) DrawXDItem(wnd, id);
  UpdateTextItems();
  DrawXDItem(wnd, kTownCapital);
  DrawDuration();
}

void TownVorraum::DoMouseDown(Point, bool) {}

void TownVorraum::DoDlogItemClick(int16_t item) {
  if (gDoNoCloseWnd > 0) return;
  ScopedPort port(wnd);
  DoDlogX3DItemClick(item);
}

void TownVorraum::Set_mode3Pers(int16_t mode) {
  if (pref == nullptr) return;
  pref->playMode = mode;
  pref->serverMode = 0;
  gServerIsOn = 0;
  ViewHost().QuitServerPlay();
}

void TownVorraum::CheckPrefForRoom(int16_t roomType, bool singleTable) {
  if (pref == nullptr) return;
  if (singleTable) Set_mode3Pers(kPlayModeTable);
  CheckSkatPrefForRoom(*pref, roomType);
}

void TownVorraum::CheckAndStartGame(int16_t roomType) {
  if (pref == nullptr || gameView == nullptr) return;
  // The stake is taken before play begins. The practice table sets it to 0 beforehand and so costs
  // nothing.
  pref->SubMoney(pref->stakePerPoint);
  gameView->SetFitness(fitnessView);
  ForceRedraw();
  // CheckPrefForRoom switched the server off before the entry dialog; a league or cup mode found
  // now switches it on again. The server play itself starts last, once the game view is waiting.
  if (pref->playMode == kPlayModeLiga || pref->playMode == kPlayModePokal) gServerIsOn = 1;
  HideTownItems();
  gameView->SetPlayRoom(roomType);
  gameView->SetViewModus(kModWait, false);
  gameView->ForceRedraw();
  if (gServerIsOn) ViewHost().StartStoryServerPlay();
}

void TownVorraum::DoDlogX3DItemClick(int16_t item) {
  SkatViewHost& host = ViewHost();
  host.DeleteAllMovieTasks();
  busy = true;
  welcomePlayed = true;
  const int16_t room = RoomOfTownButton(item);
  if (room >= kFirstRoomType) {
    CheckPrefForRoom(room, true);
    // A result of 0 matches neither branch below, so a cancelled dialog leaves the player in the
    // anteroom.
    int16_t r = EntryRoomDlog(room, gameView);
    if (r == -1) {
      CemeteryRoomDlog(room, kDeathDoorman);
      if (gameView) {
        gameView->SetViewModus(kModStoryEnd, false);
        // The anteroom comes back whole where the dialogs stood.
        gameView->ForceRedraw();
      }
    } else if (r == 1) {
      CheckAndStartGame(room);
    }
  } else {
    switch (item) {
      case kTownMahlzeit:
        TownRestaurantDlog(pref);
        if (fitnessView) {
          ScopedPort port(wnd);
          fitnessView->EraseDraw(fitnessFrame);
          fitnessView->Draw(fitnessFrame);
        }
        UpdateTextItems();
        break;
      case kTownSkat:
      case kTownDoppelkopf:
      case kTownSchafkopf:
        for (int16_t id : {kTownSkat, kTownDoppelkopf, kTownSchafkopf}) SetSchalter(wnd, id, id == item ? 1 : 0);
        gAktKartenspiel = static_cast<int16_t>(item - kTownSkat);
        break;
      case kTownRegeln:
        // The rules shown belong to the game whose switch is on; the click branch above keeps just
        // one of the three on.
        for (int16_t id : {kTownSkat, kTownDoppelkopf, kTownSchafkopf})
          if (Schalter(wnd, id)) ShowRulesDialog(wnd, static_cast<int16_t>(id - kTownSkat), -1);
        break;
      case kTownLernen:
        // The practice table: no door, no stake, nothing to win or lose.
        Set_mode3Pers(kPlayModeTable);
        pref->stakePerPoint = 0;
        CheckAndStartGame(1);
        break;
      case kTownRueckflug: {
        char currency[80];
        std::snprintf(currency, sizeof currency, "%s", StoryCurrency());
        Mac_Note(1400, 157, currency);
        break;
      }
      default:
        break;
    }
  }
  busy = false;
}

void TownVorraum::DoIdleEvent(int32_t now, bool) {
  if (!gPlayMitStory) return;
  // Hunger and thirst run on even while busy is set; only the scenes further down wait for it.
  if (fitnessView) {
    bool changed = false;
    fitnessView->DoIdleEvent(now, changed, 0);
    if (changed) {
      ScopedPort port(wnd);
      fitnessView->Draw(fitnessFrame);
    }
  }
  if (fitnessView && fitnessView->deathReported && gameView) {
    // The end view is set once. deathHandled then stays on until the next InitTownVorraum and
    // keeps the scenes off.
    if (!deathHandled) {
      deathHandled = true;
      gameView->SetViewModus(kModStoryEnd, false);
    }
    return;
  }
  if (deathHandled || busy) return;
  SkatViewHost& h = ViewHost();
  if (!welcomePlayed) {
    if (welcomeStamp == -1) {
      welcomeStamp = now;
      return;
    }
    if (now - welcomeStamp > 150) {
      welcomePlayed = true;
      busy = true;
      h.StartVideo(wnd, 43, 0, gEnglischVers ? kWelcomeSoundEnglish : kWelcomeSound, -1, true, false);
      busy = false;
      // The stamp is put into the future to lengthen the pause: the first random scene needs more
      // than 1500 units after the welcome, later ones more than 1800 after the last.
      nextScene = now + 600;
    }
    return;
  }
  if (nextScene == -1) {
    nextScene = now;
    return;
  }
  if (now - nextScene > 900) {
    int16_t r = static_cast<int16_t>(Random() % 11);
    busy = true;
    // Remainders 0 to 5 choose 47, 6 to 9 choose 45 and 10 chooses 46, a weighting of 6 to 4 to 1.
    h.StartVideo(wnd, r <= 5 ? 47 : r <= 9 ? 45 : 46, 0, 0, -1, false, false);
    busy = false;
    nextScene = now + 900;
  }
}
