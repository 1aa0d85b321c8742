// The Windows side of the preference dialogs: their pictures (drawn with the
// program palette into owner-drawn items) and the hooks into the program.
#include <windows.h>

#include <map>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/ProgramState.h"
#include "platform/Resources.h"
#include "platform/SystemVars.h"
#include "shell/PrefDialogs.h"
#include "shell/Program.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/PictManager.h"
#include "views/SoundMgmt.h"

namespace {

// Pairs a dialog item with a bitmap resource. One bitmap may serve several items: the sound dialog
// lists 101 six times, and LoadPictures loads it once per entry.
struct Picture {
  int16_t item;
  int16_t bitmap;
};

std::vector<Picture> PicturesOf(int16_t templateId) {
  switch (templateId) {
    case kDlgAbout:
      return {{100, 100}};
    case kDlgScreenPref:
      return {{305, 3026}, {306, 3027}};
    case kDlgKeyPref:
      return {{214, 3006}};
    case kDlgSoundPref:
      return {{141, 101}, {142, 101}, {143, 101}, {144, 101}, {145, 101}, {146, 101}};
    default:
      return {};
  }
}

// State of one running dialog, kept in gOpen under its window from the first message until
// WM_NCDESTROY. It holds the bitmap handles to be deleted then.
struct OpenDialog {
  int16_t templateId = 0;
  DLGPROC procedure = nullptr;
  std::map<UINT, HBITMAP> pictures;
};

// The dialog about to open: its first message claims it.
OpenDialog gPending;
// There is a single pending slot, so a dialog wrapped by Wrap must receive its first message
// before Wrap is called again.
bool gHavePending = false;
std::map<HWND, OpenDialog> gOpen;

void LoadPictures(HWND dialog, OpenDialog& open) {
  HDC dc = GetDC(dialog);
  for (const Picture& p : PicturesOf(open.templateId)) {
    HBITMAP bitmap = LoadBitmapWithPal(dc, p.bitmap, 0);
    // An item whose bitmap fails to load gets no entry, so its WM_DRAWITEM falls through to the
    // dialog's own procedure.
    if (bitmap != nullptr) open.pictures[static_cast<UINT>(p.item)] = bitmap;
  }
  ReleaseDC(dialog, dc);
}

INT_PTR CALLBACK WrappedProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = gOpen.find(dialog);
  // Claiming happens on whatever message comes first, not on WM_INITDIALOG, because Windows sends
  // others such as WM_SETFONT earlier.
  if (it == gOpen.end()) {
    if (!gHavePending) return FALSE;
    it = gOpen.emplace(dialog, gPending).first;
    gHavePending = false;
  }
  // A std::map reference stays valid when a nested dialog inserts its own entry while this
  // procedure is running.
  OpenDialog& open = it->second;
  switch (msg) {
    case WM_INITDIALOG:
      // Pictures are ready before the wrapped procedure sees WM_INITDIALOG, which still reaches it
      // after the break.
      LoadPictures(dialog, open);
      CenterWindow(dialog);
      break;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      auto picture = open.pictures.find(item->CtlID);
      if (picture == open.pictures.end()) break;
      DrawBitmap(dialog, picture->second, item);
      // A pressed picture button is shown by inverting its rectangle over the freshly drawn
      // bitmap.
      if (item->CtlType == ODT_BUTTON && (item->itemState & ODS_SELECTED)) {
        RECT r = item->rcItem;
        InvertRect(item->hDC, &r);
      }
      return TRUE;
    }
    case WM_NCDESTROY: {
      for (auto& p : open.pictures) DeleteObject(p.second);
      // The procedure is copied out first, since erasing the entry destroys what open refers to.
      DLGPROC procedure = open.procedure;
      gOpen.erase(it);
      return procedure(dialog, msg, wParam, lParam);
    }
    default:
      break;
  }
  return open.procedure(dialog, msg, wParam, lParam);
}

DLGPROC Wrap(int16_t templateId, DLGPROC procedure) {
  gPending = OpenDialog{templateId, procedure, {}};
  gHavePending = true;
  return WrappedProc;
}

void ChgPreference(bool size, bool tiny, bool layout, bool mode) { DoChgPreference(size, tiny, layout, mode); }

void SetActRoom() {
  auto* manager = dynamic_cast<PictManager*>(gCardMgmt);
  // The cast also yields null when gCardMgmt is null or another kind of manager; the motif then
  // stays unchanged.
  if (manager == nullptr || gSkatPref == nullptr) return;
  int16_t room = gSkatPref->roomMotif;
  manager->SetActRoomFromPref(room);
  gSkatPref->roomMotif = room;
}

void PlaySample(int16_t sound) { ::PlaySkatSound(sound, -1); }

void ShowHelp(HWND owner, int16_t page) { ShowHelpPage(owner, page, 1); }

const char* RoomName(int index) {
  auto* manager = dynamic_cast<PictManager*>(gCardMgmt);
  if (manager == nullptr) return nullptr;
  // The town-picture rooms from the seventh on.
  int n = index + PictManager::kRoomsPerLibrary;
  // Index 0 maps to row 1, column 0 of the name table, skipping the first library. An index past
  // the last library gives null, which the dialogs take as no name.
  if (n >= PictManager::kTownLibraries * PictManager::kRoomsPerLibrary) return nullptr;
  return manager->RoomNames()[n / PictManager::kRoomsPerLibrary][n % PictManager::kRoomsPerLibrary];
}

}  // namespace

void InstallPrefDialogs() {
  gPrefDialogWrap = Wrap;
  gPrefDialogHooks.chgPreference = ChgPreference;
  gPrefDialogHooks.setActRoom = SetActRoom;
  gPrefDialogHooks.playSample = PlaySample;
  gPrefDialogHooks.showHelp = ShowHelp;
  gPrefDialogHooks.roomName = RoomName;
  // The story rooms open the rules dialogs through the program-wide services.
  gShellServices.rulesDialog = HandleSpielartMenu;
}
