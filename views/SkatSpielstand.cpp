/*
 * Turns the module's list of finished games into a table on screen and on paper. The two scroll
 * bars hold the position: Draw reads its first row from the vertical one and its sideways shift
 * from the other. PrintDraw borrows both bars for a page and sets `printing`, which makes
 * DrawStart hand Draw the page rectangle in place of the window's, then puts the bars back.
 * InitSpielstand has to run before any drawing, since it stores the bars and window the other
 * methods use. Seat totals are added up again from row 0 at each Draw, while the footer takes its
 * sums from the sheet.
 */
#include "views/SkatSpielstand.h"

#include <cstdio>
#include <cstring>

#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/PictManager.h"

namespace {
constexpr uint16_t kTextNr = 1635;        // "Nr."
constexpr uint16_t kTextSpielart = 1634;  // "Spielart"
constexpr uint16_t kTextGameNames = 1611;  // 18 game names
constexpr uint16_t kTextAltSuits = 4840;   // old-German suits, then "Bockrunde"
// "Die Seite ist zu klein für eine Zeile des Spielstands. Es wird nichts gedruckt."
constexpr int16_t kNoteListTable = 1501;
constexpr int16_t kNotePageTooSmall = 89;

// The game names are filled by the table; a sheet opened without one fills them.
void EnsureGameNames() {
  // A filled first entry stands for the whole table being loaded, so repeated calls cost nothing.
  if (gSpielartText[0][0] != '\0') return;
  for (int i = 0; i < 18; ++i) LoadProgramString(static_cast<uint16_t>(kTextGameNames + i), gSpielartText[i], 33);
  // The five texts from 4840 land in places 18 to 22, which makes place 22 the "Bockrunde" text.
  for (int i = 0; i < 5; ++i) LoadProgramString(static_cast<uint16_t>(kTextAltSuits + i), gSpielartText[18 + i], 33);
}

void TextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}

void TextRightAt(const char* text, int32_t right, int32_t y) { TextAt(text, right - StringWidth(text), y); }

void NumberRightAt(long value, int32_t right, int32_t y) {
  char text[24];
  std::snprintf(text, sizeof text, "%ld", value);
  TextRightAt(text, right, y);
}

void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  MoveTo(static_cast<int16_t>(x0), static_cast<int16_t>(y0));
  LineTo(static_cast<int16_t>(x1), static_cast<int16_t>(y1));
}

// `out` must already hold a terminated string. Without room for the separator and one character it
// stays as it is; a text that is too long is cut but still terminated.
void Append(char* out, size_t size, const char* text) {
  size_t n = std::strlen(out);
  if (n + 2 >= size) return;
  std::snprintf(out + n, size - n, ", %s", text);
}
}  // namespace

// With 40 rows, a height of 316 and a footer of 16, 300 / 15 = 20 lines less 2 leave 18 visible
// rows, so the maximum is 22. At that value Draw shows rows 22 to 39, the end of the sheet.
int16_t SpielstandVertMax(int32_t rows, int32_t clientHeight, int32_t footer) {
  int32_t max = rows - ((clientHeight - footer) / kSpielstandRowHeight - 2);
  if (max < 0) max = 0;
  if (max > 32767) max = 32767;
  return static_cast<int16_t>(max);
}

// Whole steps only: 570 pixels in a client width of 500 give 70 / 4 = 17.
int16_t SpielstandHoriMax(int32_t usedWidth, int32_t clientWidth) {
  int32_t extra = usedWidth - clientWidth;
  return static_cast<int16_t>((extra > 0 ? extra : 0) / kSpielstandHoriStep);
}

// The 18 is the height above the header rule in Draw. A page of 800 with a footer of 16 holds 766
// / 15 = 51 rows.
int32_t SpielstandRowsPerPage(int32_t pageHeight, int32_t footer) {
  return (pageHeight - (footer + 18)) / kSpielstandRowHeight;
}

void SpielstandGameText(const OneResult& row, bool altDeutsch, char* out, size_t size) {
  if (size == 0) return;
  out[0] = '\0';
  EnsureGameNames();
  int16_t index = GetIndForSpielartText(row.spielart, altDeutsch);
  // A negative index means no name; `out` is already empty by then.
  if (index < 0) return;
  std::snprintf(out, size, "%s", gSpielartText[index]);
  uint16_t word = static_cast<uint16_t>(row.spielart);
  if (word & 0x20) Append(out, size, gSpielartText[12]);
  if (word & 0x40) Append(out, size, gSpielartText[13]);
  if (word & 0x80) Append(out, size, gSpielartText[14]);
  if (word & 0x100) Append(out, size, gSpielartText[15]);
  if (row.flags & kRowRe) Append(out, size, gSpielartText[11]);
  // The three flags share one word, so it appears once however many are set.
  if (row.flags & (kRowKontra0 | kRowKontra1 | kRowKontra2)) Append(out, size, gSpielartText[10]);
  if (row.flags & kRowBock) Append(out, size, gSpielartText[22]);
}

const char* SpielstandStyleMarker(int16_t style) {
  if (style >= 19 && style <= 22) return " (E)";
  if (style >= 29 && style <= 32) return " (P)";
  return "";
}

void Scroll(ControlHandle control, int16_t part, bool* changed) {
  static const int16_t kStep[4] = {-1, 1, -5, 5};
  if (changed != nullptr) *changed = false;
  if (part < 0 || part > 3) return;
  int16_t before = GetControlValue(control);
  // The sum may leave the bar's range at first: at 3, a page up gives -2, which becomes 0 and
  // counts as moved; a second page up reports no change.
  int32_t wanted = before + kStep[part];
  int16_t max = GetControlMaximum(control);
  if (wanted < 0) wanted = 0;
  if (wanted > max) wanted = max;
  SetControlValue(control, static_cast<int16_t>(wanted));
  if (changed != nullptr) *changed = GetControlValue(control) != before;
}

// ---------------------------------------------------------------------------

void SkatSpielstand::InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                                    ControlHandle hori, SkatView* table) {
  InitSkatView(module, prefs, window, nullptr);
  vertBar = vert;
  horiBar = hori;
  tableView = table;
  printing = false;
  if (gServerConExists || gServerIsOn) ForceClientUpdate();
  // Comes last because it measures the window and writes to both bars stored above.
  InitHoriCtl(GetRowCount());
}

void SkatSpielstand::Free() { SkatView::Free(); }

void SkatSpielstand::GetWishRect(tagRECT& r) {
  if (printing) {
    r = printRect;
    return;
  }
  GetWndPortRect(wnd, r);
}

void SkatSpielstand::InitHoriCtl(int16_t rows) {
  tagRECT client;
  GetWndPortRect(wnd, client);
  int32_t width = client.right - client.left;
  int32_t height = client.bottom - client.top;
  SetControlMaximum(horiBar, SpielstandHoriMax(GetMaxUseBreite(), width));
  SetControlValue(horiBar, 0);
  int16_t max = SpielstandVertMax(rows, height, GetFooderHigh());
  // The maximum goes first so that the value set next is within range; starting at the maximum
  // shows the newest games.
  SetControlMaximum(vertBar, max);
  SetControlValue(vertBar, max);
}

// The 13 extra pixels hold a second line. At 16 the totals, 13 below the footer rule, sit 3 above
// the bottom edge; at 29 that place is free for won, lost and `leistung`.
int16_t SkatSpielstand::GetFooderHigh() { return pref != nullptr && pref->withLeistung ? 29 : 16; }

int16_t SkatSpielstand::GetRowCount() {
  const PlayModul* m = static_cast<const PlayModul*>(modul);
  if (m == nullptr || m->scoreSheet == nullptr) return 0;
  int32_t n = m->Sheet()->count;
  // Capped because row positions travel through 16-bit scroll bar values.
  return static_cast<int16_t>(n < 0 ? 0 : n > 32767 ? 32767 : n);
}

void SkatSpielstand::DrawStart(int16_t footer, tagRECT* area) {
  if (printing) {
    *area = printRect;
    // Leaves before the bars are checked: InitHoriCtl would overwrite the page position that
    // PrintDraw has just set.
    return;
  }
  GetWndPortRect(wnd, *area);
  ClipRect(area);
  int16_t rows = GetRowCount();
  int16_t max = GetControlMaximum(vertBar);
  // Rebuilds the bars, and so jumps to the end, once the sheet has outgrown them by more than one
  // row. With 300 pixels above the footer and a maximum of 22 set for 40 rows, 41 rows change
  // nothing, but 42 need 42 + 1 - 20 = 23. The second test resets the bars after the sheet was
  // emptied.
  if (max < rows + 1 - (area->bottom - footer) / kSpielstandRowHeight || (rows == 0 && max >= 2)) InitHoriCtl(rows);
}

void SkatSpielstand::DrawEnd() {
  if (printing) return;
  tagRECT r;
  GetWndPortRect(wnd, r);
  ClipRect(&r);
}

bool SkatSpielstand::PrintDraw(const tagRECT& page, int16_t pageNo) {
  int16_t footer = GetFooderHigh();
  // Stored before Draw runs, which uses it to end the page.
  rowsPerPage = SpielstandRowsPerPage(page.bottom - page.top, footer);
  // A page too small for a single row would be asked for again and again.
  if (rowsPerPage <= 0) {
    Mac_Note(kNoteListTable, kNotePageTooSmall, "");
    return false;
  }
  if (pageNo < 1) return false;
  int16_t savedH = GetControlValue(horiBar), savedV = GetControlValue(vertBar);
  int16_t savedMaxV = GetControlMaximum(vertBar);
  // Page 3 at 51 rows per page starts at row 102.
  int32_t first = (pageNo - 1) * rowsPerPage;
  SetControlValue(horiBar, 0);
  // The maximum fits the window, not the page, so a late page may start beyond it; it is raised
  // for the time of the drawing.
  if (first > savedMaxV) SetControlMaximum(vertBar, static_cast<int16_t>(first > 32767 ? 32767 : first));
  SetControlValue(vertBar, static_cast<int16_t>(first > 32767 ? 32767 : first));
  printing = true;
  printRect = page;
  Draw(page);
  printing = false;
  // The maximum is restored before the values that depend on it.
  SetControlMaximum(vertBar, savedMaxV);
  SetControlValue(horiBar, savedH);
  SetControlValue(vertBar, savedV);
  return static_cast<int32_t>(pageNo) * rowsPerPage < GetRowCount();
}

int32_t PrintSpielstand(SkatSpielstand& sheet, const tagRECT& page, SpielstandPrintJob& job) {
  // Tested before BeginPage, so that no empty page is started at the printer.
  if (SpielstandRowsPerPage(page.bottom - page.top, sheet.GetFooderHigh()) <= 0) {
    sheet.PrintDraw(page, 1);  // draws nothing and tells the user
    return 0;
  }
  int32_t pages = 0;
  bool more = true;
  // The first page is printed even for an empty sheet, with header and footer. The limit keeps the
  // page number within 16 bits.
  while (more && pages < 32767) {
    if (!job.BeginPage()) break;
    more = sheet.PrintDraw(page, static_cast<int16_t>(pages + 1));
    ++pages;
    if (!job.EndPage()) break;
  }
  return pages;
}

void SkatSpielstand::ForceClientUpdate() {
  // The score sheet of a table played through the server object comes from
  // the server; this program's server keeps the module's own sheet, so there
  // is nothing to fetch.
}

void SkatSpielstand::Draw(const tagRECT&) {
  tagRECT area;
  int16_t footer = GetFooderHigh();
  DrawStart(footer, &area);
  const PlayModul* m = static_cast<const PlayModul*>(modul);
  // Only the columns move sideways; the horizontal rules keep to the full width of the area.
  int32_t dx = area.left - kSpielstandHoriStep * GetControlValue(horiBar);
  int32_t top = area.top;
  int32_t rows = GetRowCount();
  TextFont(3);
  TextSize(10);
  EnsureGameNames();
  char text[256];
  LoadProgramString(kTextNr, text, sizeof text);
  TextAt(text, dx + 5, top + 13);
  Line(dx + 32, top, dx + 32, area.bottom);
  LoadProgramString(kTextSpielart, text, sizeof text);
  TextAt(text, dx + 37, top + 13);
  const OneResult* last = rows > 0 && m != nullptr ? m->SheetRow(rows - 1) : nullptr;
  for (int16_t p = 0; p < 3; ++p) {
    // The rules stand at 240, 350 and 460, and the numbers below end 100 pixels to their right.
    int32_t rule = dx + 240 + 110 * p;
    Line(rule, top, rule, area.bottom);
    char name[256] = "";
    if (modul != nullptr) modul->GetPlayerName(name, p);
    // A long name stays within its column.
    CutTextToWidth(name, sizeof name, 100);
    int32_t w = StringWidth(name);
    if (last != nullptr && w < 90) {
      TextAt(name, rule + (90 - w) / 2, top + 13);
      // Continues at the pen position the name left behind, so it needs no place of its own.
      DRAWString(SpielstandStyleMarker(last->style[p]), 0);
    } else {
      TextAt(name, rule + (105 - w) / 2, top + 13);
    }
  }
  Line(area.left, top + 18, area.right, top + 18);

  int32_t first = GetControlValue(vertBar);
  if (first < 0) first = 0;
  firstDrawnRow = first;
  drawnRows = 0;
  int32_t footerLine = area.bottom - footer;
  // A printed page holds its rows per page and no more, so that no row is
  // printed twice at the top of the next page.
  int32_t end = printing && rowsPerPage > 0 && first + rowsPerPage < rows ? first + rowsPerPage : rows;
  // A seat's column reads as a Skat list does: the seat's new total after
  // each game booked to it; a game that leaves a seat's points as they were
  // leaves its place empty. The rows themselves keep each game's value.
  long running[3] = {0, 0, 0};
  // Games above the first drawn row still count: a page starting at row 51 carries on from the
  // sums of rows 0 to 50. The test against `rows` covers a bar value past the end.
  for (int32_t i = 0; i < first && i < rows && m != nullptr; ++i)
    for (int16_t p = 0; p < 3; ++p) running[p] += m->SheetRow(i)->points[p];
  for (int32_t i = first, y = top + 30; i < end && y < footerLine && m != nullptr; ++i, y += kSpielstandRowHeight) {
    const OneResult& row = *m->SheetRow(i);
    for (int16_t p = 0; p < 3; ++p) running[p] += row.points[p];
    char number[16];
    std::snprintf(number, sizeof number, "%ld", static_cast<long>(i + 1));
    // Four-digit numbers start 3 pixels further left to keep clear of the rule at 32.
    TextAt(number, dx + (i + 1 >= 1000 ? 2 : 5), y);
    SpielstandGameText(row, gAltDeutschKarte != 0, text, sizeof text);
    TextAt(text, dx + 37, y);
    // Tests the game's points, not the total: after +24 and -24 the second row shows 0 instead of
    // an empty place.
    if (row.points[0] != 0) NumberRightAt(running[0], dx + 340, y);
    for (int16_t p = 1; p < 3; ++p) {
      // The style is written where it changes and again on the first drawn row, so a scrolled view
      // or new page shows it at the top. The earlier tests also keep row -1 from being read.
      bool showStyle = i == 0 || i == first || m->SheetRow(i - 1)->style[p] != row.style[p];
      if (showStyle) {
        char style[256];
        GetSpielweiseText(style, row.style[p]);
        TextAt(style, dx + 248 + 110 * p, y);
      }
      if (row.points[p] != 0) NumberRightAt(running[p], dx + 340 + 110 * p, y);
    }
    ++drawnRows;
  }

  Line(area.left, footerLine, area.right, footerLine);
  // These are sums over the whole sheet, the same on each page and at any scroll position; without
  // a sheet zeros are drawn.
  const SpielerResult* sheet = m != nullptr && m->scoreSheet != nullptr ? m->Sheet() : nullptr;
  for (int16_t p = 0; p < 3; ++p) {
    NumberRightAt(sheet != nullptr ? sheet->points[p] : 0, dx + 340 + 110 * p, footerLine + 13);
    if (pref != nullptr && pref->withLeistung) {
      NumberRightAt(sheet != nullptr ? sheet->won[p] : 0, dx + 270 + 110 * p, area.bottom - 3);
      NumberRightAt(sheet != nullptr ? sheet->lost[p] : 0, dx + 295 + 110 * p, area.bottom - 3);
      NumberRightAt(sheet != nullptr ? sheet->leistung[p] : 0, dx + 340 + 110 * p, area.bottom - 3);
    }
  }
  TextFont(0);
  TextSize(12);
  DrawEnd();
}
