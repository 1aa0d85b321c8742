// The Windows side of the town's dialogs: their pictures, loaded with the
// program palette when a dialog opens, drawn into its owner-drawn items and
// released when it closes; the door of the entry dialog, the doorman's "Nein"
// and the fist fight; the background brushes.
#include <windows.h>

#include <algorithm>

#include <map>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/ProgramState.h"
#include "platform/Resources.h"
#include "platform/SystemVars.h"
#include "shell/Program.h"
#include "story/TarvikTownDlog.h"

namespace {

struct Picture {
  int16_t item;
  int16_t bitmap;
};

std::vector<Picture> PicturesOf(int16_t templateId) {
  switch (templateId) {
    case kDlgRestaurant:
      return {{200, 1406}, {201, 1407}};
    case kDlgEntry:
      return {{100, 1480}, {101, 1481}, {102, 1483}, {103, 1482}, {104, 1484}, {105, 1485}};
    case kDlgCemetery:
      return {{200, 1409}, {201, CemeteryStoneOf().picture}};
    case kDlgLiveNote:
      return {{201, 1400}, {202, 1401}};
    default:
      return {};
  }
}

struct OpenDialog {
  int16_t templateId = 0;
  DLGPROC procedure = nullptr;
  std::map<int, HBITMAP> pictures;
  bool doorOpen = true;
};

OpenDialog gPending;
bool gHavePending = false;
std::map<HWND, OpenDialog> gOpen;
HBRUSH gGrey = nullptr;

HBITMAP PictureOf(const OpenDialog& open, int key) {
  auto it = open.pictures.find(key);
  return it == open.pictures.end() ? nullptr : it->second;
}

// Draws a picture at a place of the dialog's client area.
void DrawAt(HWND dialog, HBITMAP bitmap, int x, int y) {
  if (bitmap == nullptr) return;
  HDC dc = GetDC(dialog);
  if (gPal != nullptr) {
    SelectPalette(dc, gPal, FALSE);
    RealizePalette(dc);
  }
  DrawBitmapToHDC(dc, bitmap, static_cast<int16_t>(x), static_cast<int16_t>(y));
  ReleaseDC(dialog, dc);
}

RECT ItemRect(HWND dialog, int id) {
  RECT r{};
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return r;
  GetWindowRect(item, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

INT_PTR CALLBACK WrappedProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = gOpen.find(dialog);
  if (it == gOpen.end()) {
    if (!gHavePending) return FALSE;
    it = gOpen.emplace(dialog, gPending).first;
    gHavePending = false;
  }
  OpenDialog& open = it->second;
  switch (msg) {
    case WM_INITDIALOG: {
      // The pictures come from the town-picture library.
      for (const Picture& p : PicturesOf(open.templateId)) {
        char* picture = GetResource(kTypePICT, p.bitmap);
        if (picture != nullptr) open.pictures[p.item] = reinterpret_cast<HBITMAP>(picture);
      }
      CenterWindow(dialog);
      break;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      int key = static_cast<int>(item->CtlID);
      if (open.templateId == kDlgEntry && key == 102 && !open.doorOpen) key = 103;
      HBITMAP bitmap = PictureOf(open, key);
      if (bitmap == nullptr) {
        FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        return TRUE;
      }
      DrawBitmap(dialog, bitmap, item);
      // The tombstone stands in the cemetery's picture.
      if (open.templateId == kDlgCemetery && key == 200) {
        const CemeteryStone stone = CemeteryStoneOf();
        DrawBitmapToHDC(item->hDC, PictureOf(open, 201), stone.x, stone.y);
      }
      return TRUE;
    }
    case WM_CTLCOLORDLG:
      if (open.templateId == kDlgEntry) break;
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      if (open.templateId == kDlgEntry) {
        if (gGrey == nullptr) gGrey = CreateSolidBrush(RGB(239, 239, 239));
        SetBkColor(dc, RGB(239, 239, 239));
        return reinterpret_cast<INT_PTR>(gGrey);
      }
      SetBkColor(dc, RGB(255, 255, 255));
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    }
    case WM_NCDESTROY: {
      for (auto& p : open.pictures) ReleaseResource(reinterpret_cast<char*>(p.second), 2);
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
  gPending = OpenDialog{templateId, procedure, {}, true};
  gHavePending = true;
  return WrappedProc;
}

void Door(HWND dialog, bool isOpen) {
  auto it = gOpen.find(dialog);
  if (it == gOpen.end() || it->second.doorOpen == isOpen) return;
  it->second.doorOpen = isOpen;
  InvalidateRect(GetDlgItem(dialog, 102), nullptr, FALSE);
}

void Doorman(HWND dialog, bool fight) {
  auto it = gOpen.find(dialog);
  if (it == gOpen.end()) return;
  RECT door = ItemRect(dialog, 102);
  if (!fight) {
    // The "Nein" in a speech bubble over the door.
    HBITMAP bubble = PictureOf(it->second, 104);
    BITMAP b{};
    int w = 160, h = 60;
    if (bubble != nullptr && GetObjectA(bubble, sizeof b, &b)) {
      w = b.bmWidth;
      h = b.bmHeight;
    }
    // Over the door's upper part, at the place its picture was cut from.
    int x = door.left + 190, y = door.top + 40;
    DrawAt(dialog, bubble, x, y);
    HDC dc = GetDC(dialog);
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    char text[kIndStringSize];
    GetIndString(text, 1400, 49);
    RECT r = {x, y, x + w, y + h - 12};
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(dialog, dc);
    return;
  }
  // The fight: the door goes black, then the player is thrown out.
  HDC dc = GetDC(dialog);
  FillRect(dc, &door, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(dialog, dc);
  DelayServer(90);
  HBITMAP out = PictureOf(it->second, 105);
  BITMAP b{};
  if (out != nullptr && GetObjectA(out, sizeof b, &b)) {
    // Centred over the door, where the fight was: the options' labels beside
    // the door stay readable.
    RECT client;
    GetClientRect(dialog, &client);
    LONG x = (door.left + door.right - b.bmWidth) / 2, y = (door.top + door.bottom - b.bmHeight) / 2;
    x = std::max<LONG>(0, std::min<LONG>(x, client.right - b.bmWidth));
    y = std::max<LONG>(0, std::min<LONG>(y, client.bottom - b.bmHeight));
    DrawAt(dialog, out, x, y);
  }
  DelayServer(400);
}

}  // namespace

void InstallTownDialogs() {
  gTownDialogHooks.wrap = Wrap;
  gTownDialogHooks.door = Door;
  gTownDialogHooks.doorman = Doorman;
}
