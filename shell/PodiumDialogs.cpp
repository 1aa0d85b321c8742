// The picture dialogs on Windows: the winner podium (1557), the intro of the
// story mode (1005), the start hints (1006) and the comparison of the program
// versions' playing strength (1011). Each picture is loaded with the program
// palette when its dialog opens, drawn into its owner-drawn button and
// released when the dialog closes; the buttons are sized to their pictures.
#include <windows.h>

#include "platform/DialogItems.h"
#include "platform/Resources.h"
#include "platform/SystemVars.h"
#include "shell/Podium.h"
#include "shell/Program.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/SoundMgmt.h"

namespace {

// Item id of the first picture button; further pictures take the ids after it, as far as the count
// in gPictures reaches.
constexpr int kPictureItem = 200;
constexpr UINT_PTR kIntroTimer = 1;
constexpr UINT kIntroMillis = 80 * 1000;
constexpr const char* kComparePage[2] = {"https://www.varoraz.de/skat/vergleich.html",
                                         "https://www.varoraz.de/en/skat/comparison.html"};

// The pictures of the dialog that is open (the dialogs are modal and do not nest).
struct Pictures {
  int count = 0;
  HBITMAP bitmap[3] = {};
};
Pictures gPictures;

// GetWindowRect answers in screen coordinates, while SetWindowPos wants a child's position
// relative to its parent's client area; mapping both corners gives rectangles that can be used
// directly.
RECT ChildRect(HWND dialog, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// What MoveIfBelow needs for each child, handed through the LPARAM of EnumChildWindows. It lives
// on the stack of LoadPictures, which is enough because the enumeration ends before that function
// goes on.
struct MoveBelow {
  HWND dialog;
  int from;
  int dy;
};
BOOL CALLBACK MoveIfBelow(HWND child, LPARAM p) {
  auto* m = reinterpret_cast<MoveBelow*>(p);
  int id = GetDlgCtrlID(child);
  // The pictures have been placed already and must not move again. Returning TRUE keeps the
  // enumeration going.
  if (id >= kPictureItem && id < kPictureItem + gPictures.count) return TRUE;
  RECT r = ChildRect(m->dialog, child);
  // With from at 200 and dy at 50, an item at top 210 goes to 260, and one at top 150 stays.
  if (r.top >= m->from) SetWindowPos(child, nullptr, r.left, r.top + m->dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  return TRUE;
}

// Loads the pictures into items 200.. (one after the other, left to right),
// sizes the items to them, moves the items below the pictures by the change
// of height and fits the dialog around everything.
void LoadPictures(HWND dialog, const int16_t* ids, int count) {
  // Only the record is reset here; the bitmaps themselves are deleted by FreePictures when the
  // dialog is destroyed.
  gPictures = Pictures{};
  gPictures.count = count;
  HDC dc = GetDC(dialog);
  for (int i = 0; i < count; ++i) gPictures.bitmap[i] = LoadBitmapWithPal(dc, ids[i], 0);
  ReleaseDC(dialog, dc);

  HWND first = GetDlgItem(dialog, kPictureItem);
  if (first == nullptr) return;
  RECT start = ChildRect(dialog, first);
  // oldBottom becomes the lowest edge of the template's picture items, newBottom that of the sized
  // ones; x is where the next picture starts and right is the edge of the last one placed.
  int oldBottom = start.bottom, newBottom = start.top, x = start.left, right = start.right;
  for (int i = 0; i < count; ++i) {
    HWND item = GetDlgItem(dialog, kPictureItem + i);
    if (item == nullptr) continue;
    RECT r = ChildRect(dialog, item);
    if (r.bottom > oldBottom) oldBottom = r.bottom;
    // A picture that did not load keeps the item's template size, so the layout still holds.
    tagRECT frame{0, 0, r.right - r.left, r.bottom - r.top};
    if (gPictures.bitmap[i] != nullptr) GetPictFrame(gPictures.bitmap[i], &frame);
    SetWindowPos(item, nullptr, x, start.top, frame.right, frame.bottom, SWP_NOZORDER);
    // Eight pixels separate the pictures: from x 10, widths of 100 and 120 put the second at 118
    // and leave right at 238.
    x += frame.right + 8;
    if (start.top + frame.bottom > newBottom) newBottom = start.top + frame.bottom;
    right = x - 8;
  }
  // Negative when the pictures are lower than their template items; the items below then move up
  // and the dialog shrinks.
  int dy = newBottom - oldBottom;
  MoveBelow m{dialog, oldBottom, dy};
  EnumChildWindows(dialog, MoveIfBelow, reinterpret_cast<LPARAM>(&m));

  RECT client;
  GetClientRect(dialog, &client);
  // The dialog grows only when the pictures need it, with the left margin repeated on the right;
  // it does not get narrower.
  int width = client.right > right + start.left ? client.right : right + start.left;
  RECT frame{0, 0, width, client.bottom + dy};
  // SetWindowPos takes the outer size, so borders, caption and a menu are added to the wanted
  // client area.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), GetMenu(dialog) != nullptr,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
}

void FreePictures() {
  for (HBITMAP& b : gPictures.bitmap) {
    if (b != nullptr) DeleteObject(b);
    b = nullptr;
  }
  gPictures.count = 0;
}

// The messages every picture dialog handles alike; true when handled.
bool CommonMessage(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  switch (msg) {
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      int index = static_cast<int>(item->CtlID) - kPictureItem;
      if (index < 0 || index >= gPictures.count) return false;
      // Changes of focus or selection alone are answered without drawing.
      if (item->itemAction & ODA_DRAWENTIRE) {
        SetPaletteToSystem(item->hDC);
        if (gPictures.bitmap[index] != nullptr) DrawBitmap(dialog, gPictures.bitmap[index], item);
      }
      *result = TRUE;
      return true;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // For these messages wParam is the device context and the returned brush paints the
      // background; the white text background keeps labels from showing a patch on it.
      if (msg != WM_CTLCOLORDLG) SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      *result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      return true;
    case WM_DESTROY:
      FreePictures();
      // Reported as not handled, so the default processing of the destruction still runs.
      return false;
    default:
      return false;
  }
}

// Runs a modal dialog of the program; it counts as an open box meanwhile.
INT_PTR RunDialog(int id, HWND owner, DLGPROC proc) {
  ++gModalDepth;
  INT_PTR r = DialogBoxParamA(ghModule, MAKEINTRESOURCEA(id), owner, proc, 0);
  --gModalDepth;
  return r;
}

HWND TableOrMain() { return gSkatWnd[0] != nullptr ? gSkatWnd[0] : ghWndMain; }

// --- podium ---------------------------------------------------------------

void PlaceName(HWND dialog, int id, const RECT& picture, double left, double right, double stepTop) {
  int w = picture.right - picture.left, h = picture.bottom - picture.top;
  // left, right and stepTop are shares of the picture: 400 by 300 pixels at the origin with 0.30,
  // 0.70 and 0.55 give x 120 to 280 and a step at 165.
  int x0 = picture.left + static_cast<int>(w * left), x1 = picture.left + static_cast<int>(w * right);
  // The 18 pixel high name starts 22 pixels above its step, which leaves a gap of 4.
  int y = picture.top + static_cast<int>(h * stepTop) - 22;
  SetWindowPos(GetDlgItem(dialog, id), nullptr, x0, y, x1 - x0, 18, SWP_NOZORDER);
}

// Gets its names through gName1 to gName3, since RunDialog passes no parameter; WinnerDlog has
// filled them before the dialog opens.
INT_PTR CALLBACK WinnerProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  CheckMouseAndKeyState(dialog, msg, wParam, lParam);
  INT_PTR result = 0;
  if (CommonMessage(dialog, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_INITDIALOG: {
      static const int16_t kIds[1] = {3030};
      LoadPictures(dialog, kIds, 1);
      // The names over the steps: first in the middle, second left, third right.
      RECT p = ChildRect(dialog, GetDlgItem(dialog, kPictureItem));
      // p is measured after LoadPictures, because only then does the item have the size of its
      // picture.
      PlaceName(dialog, 201, p, 0.30, 0.70, 0.55);
      PlaceName(dialog, 202, p, 0.03, 0.37, 0.70);
      PlaceName(dialog, 203, p, 0.63, 0.97, 0.80);
      SetDlgItemTextA(dialog, 201, gName1);
      SetDlgItemTextA(dialog, 202, gName2);
      SetDlgItemTextA(dialog, 203, gName3);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// --- intro ----------------------------------------------------------------

INT_PTR CALLBACK IntroProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  CheckMouseAndKeyState(dialog, msg, wParam, lParam);
  INT_PTR result = 0;
  if (CommonMessage(dialog, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_INITDIALOG: {
      static const int16_t kIds[1] = {11419};
      LoadPictures(dialog, kIds, 1);
      CenterWindow(dialog);
      // Closes the intro by itself after 80 seconds; a click, OK, Cancel or the picture button
      // ends it sooner.
      SetTimer(dialog, kIntroTimer, kIntroMillis, nullptr);
      PlaySkatSound(1500, -1);
      return TRUE;
    }
    case WM_TIMER:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      KillTimer(dialog, kIntroTimer);
      EndDialog(dialog, IDOK);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == kPictureItem) {
        KillTimer(dialog, kIntroTimer);
        EndDialog(dialog, LOWORD(wParam));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// --- start hints ----------------------------------------------------------

SkatDisplayPref* gHintsPref = nullptr;

INT_PTR CALLBACK StartHintsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  CheckMouseAndKeyState(dialog, msg, wParam, lParam);
  INT_PTR result = 0;
  if (CommonMessage(dialog, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_INITDIALOG: {
      static const int16_t kIds[1] = {3014};
      LoadPictures(dialog, kIds, 1);
      CenterWindow(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // Cancel leaves the preferences as they are; only OK carries the box on.
        if (gHintsPref != nullptr)
          TakeStartHintsAnswer(*gHintsPref, true, IsDlgButtonChecked(dialog, 201) == BST_CHECKED);
        EndDialog(dialog, IDOK);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// --- comparison -----------------------------------------------------------

bool FileExists(const char* path) {
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

INT_PTR CALLBACK CompareProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  CheckMouseAndKeyState(dialog, msg, wParam, lParam);
  INT_PTR result = 0;
  if (CommonMessage(dialog, msg, wParam, lParam, &result)) return result;
  switch (msg) {
    case WM_INITDIALOG: {
      static const int16_t kIds[3] = {1450, 1451, 1452};
      LoadPictures(dialog, kIds, 3);
      // The close button at the right edge of the fitted dialog.
      RECT client, b;
      // Read after LoadPictures, which may have widened the dialog.
      GetClientRect(dialog, &client);
      HWND close = GetDlgItem(dialog, IDCANCEL);
      b = ChildRect(dialog, close);
      RECT p = ChildRect(dialog, GetDlgItem(dialog, kPictureItem));
      // The right margin equals the pictures' left one: client width 500, margin 10 and a button
      // of 80 give x 410.
      SetWindowPos(close, nullptr, client.right - p.left - (b.right - b.left), b.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
        case IDOK:
          EndDialog(dialog, IDCANCEL);
          break;
        case 203:
          ShellExecuteA(dialog, "open", kComparePage[gEnglischVers ? 1 : 0], nullptr, nullptr, SW_SHOWNORMAL);
          break;
        case 204: {
          // The page of the manual: in the data folder, else in the program folder.
          char path[kPathSize * 2];
          // When neither folder has the page, the button does nothing.
          if (ResolveLocalPage(gInstallFolderAtHarddisk, gPfadApplFolder, ComparisonPageName(gEnglischVers),
                               FileExists, path, sizeof path))
            ShellExecuteA(dialog, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
          break;
        }
        default:
          break;
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// Fills the shared names and starts the sound first, because RunDialog blocks until the podium is
// closed.
void WinnerDlog(const char* first, const char* second, const char* third, int16_t mode) {
  SetWinnerNames(first, second, third);
  PlaySkatSound(WinnerSoundOf(mode), -1);
  RunDialog(1557, TableOrMain(), WinnerProc);
}

// Names and places share the seat as index: places {0, 2, 1} show name2 on top, then name3 and
// name1.
void CallWinnerDlog(const int16_t places[3], const char* name1, const char* name2, const char* name3,
                    int16_t mode) {
  const char* names[3] = {name1, name2, name3};
  int16_t order[3];
  PodiumOrder(places, order);
  WinnerDlog(names[order[0]], names[order[1]], names[order[2]], mode);
}

void IntroDialog() {
  RunDialog(1005, ghWndMain, IntroProc);
  // Ends the intro's sound whichever way the dialog was left.
  KillSkatSound();
}

// True means the hints were due and the dialog was run, not that the user agreed; false means
// there was nothing to show.
bool StartHinweisDialog(SkatDisplayPref* pref) {
  if (pref == nullptr || !ShouldShowStartHints(*pref)) return false;
  gHintsPref = pref;
  RunDialog(1006, ghWndMain, StartHintsProc);
  gHintsPref = nullptr;
  if (gSkatWnd[0] != nullptr) UpdateWindow(gSkatWnd[0]);
  return true;
}

void SpVergleichDialog() { RunDialog(1011, ghWndMain, CompareProc); }
