// The system side of the town's dialogs: combo boxes and the end of a modal
// dialog, on Windows through the dialog manager, natively on the headless
// backend's items.
#ifdef _WIN32
#include <windows.h>
#else
#include "platform/headless/HeadlessUI.h"
#endif

#include "story/TarvikTownDlog.h"

void PCTownComboAdd(HWND d, int16_t id, const char* text) {
#ifdef _WIN32
  SendDlgItemMessageA(d, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
#else
  if (headless::Item* item = headless::ItemOf(d, id)) item->entries.push_back(text);
#endif
}

void PCTownComboSelect(HWND d, int16_t id, int position) {
#ifdef _WIN32
  SendDlgItemMessageA(d, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
#else
  if (headless::Item* item = headless::ItemOf(d, id))
    item->selection = position >= 0 && position < static_cast<int>(item->entries.size()) ? position : -1;
#endif
}

int PCTownComboSelected(HWND d, int16_t id) {
#ifdef _WIN32
  LRESULT r = SendDlgItemMessageA(d, id, CB_GETCURSEL, 0, 0);
  return r == CB_ERR ? -1 : static_cast<int>(r);
#else
  headless::Item* item = headless::ItemOf(d, id);
  return item != nullptr ? item->selection : -1;
#endif
}

void PCTownEndDialog(HWND d, int code) {
#ifdef _WIN32
  EndDialog(d, code);
#else
  headless::EndDialog(d, code);
#endif
}
