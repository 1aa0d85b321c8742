/*
 * Shows a match day's pairings, the league table and the cup round as scrollable, printable lists.
 * InitSpielstand sets a view's table handles to null, and ForceClientUpdate then releases what
 * they hold and fetches fresh copies from the server through liga_fetch. Row counts, name lookups
 * and Draw work on these copies, so between two updates a view keeps showing the state of its last
 * fetch. Draw turns the scroll bar values into a first row and a horizontal offset, and the
 * preference's rating switch chooses between points and rating values. Each view's Free releases
 * its copies before the base class frees the rest.
 */
#include "views/SkatLigaTables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ProgramState.h"
#include "server/LigaSchedule.h"
#include "server/PokalDraw.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

#include "platform/DialogItems.h"
#include "views/SkatViewHost.h"

namespace {
constexpr uint16_t kTextSpieltag = 1695;      // "Spieltag:"
constexpr uint16_t kTextPos = 1711;           // "Pos." "Name" "Art" "Anz." "Spielpkt." "Punkte"
constexpr uint16_t kTextNamen = 1717;         // "Namen (Spielaugen)" "Status" "Punkte"
constexpr uint16_t kTextGespielt = 1720;      // "gespielt" "offen" "im Spiel"
constexpr uint16_t kTextQualifiziert = 1723;  // then 1724-1727
constexpr uint16_t kTextRunde = 1728;         // "Runde:" "Anzahl der Paarungen:" "Anzahl der Spielern:"
constexpr int16_t kDayCombo = 200;
constexpr int32_t kUserTabHead = 4;  // human count, total count
constexpr int32_t kNameSize = 33;

std::string Text(uint16_t id) {
  char text[256];
  LoadProgramString(id, text, sizeof text);
  return text;
}

void TextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
void TextAt(const std::string& text, int32_t x, int32_t y) { TextAt(text.c_str(), x, y); }

void TextRightAt(const char* text, int32_t right, int32_t y) { TextAt(text, right - StringWidth(text), y); }

void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  MoveTo(static_cast<int16_t>(x0), static_cast<int16_t>(y0));
  LineTo(static_cast<int16_t>(x1), static_cast<int16_t>(y1));
}

// The copy belongs to the caller, who gives it back with Release. A null handle gives null, while
// an empty one gives a new empty handle, so the two stay distinguishable.
char* CopyHandle(const char* h) {
  if (h == nullptr) return nullptr;
  int32_t size = GetHandleSize(h);
  char* copy = NewHandle(size);
  if (copy != nullptr && size > 0) std::memcpy(copy, h, static_cast<size_t>(size));
  return copy;
}

// Takes the handle by reference and nulls it, so a second Release does nothing and later row
// counts read from it are 0.
void Release(char*& h) {
  if (h != nullptr) DisposeHandle(h);
  h = nullptr;
}

// Reads a 16-bit value at a byte offset. A null or too short handle yields 0, which lets callers
// read a count from a missing table and simply get no rows. The memcpy allows odd offsets.
int16_t Word(const char* h, int32_t at) {
  int16_t v = 0;
  if (h != nullptr && GetHandleSize(h) >= at + 2) std::memcpy(&v, h + at, 2);
  return v;
}

// The local server answers; a remote server without a connection does not.
SkatServerCl* Server() {
  if (gServer == nullptr) return nullptr;
  if (!gServerIsOn && !gServerConExists) return nullptr;
  return gServer;
}

bool RatingOn(const SkatDisplayPref* pref) { return pref != nullptr && pref->withLeistung != 0; }

// "%s (%ld) - %s (%ld) - %s (%ld)" of three names and scores.
// The scores are read byte-wise: the tables' records are packed.
std::string PairingText(const char (*names)[33], const void* packedScores) {
  int32_t scores[3];
  std::memcpy(scores, packedScores, sizeof scores);
  char text[200];
  std::snprintf(text, sizeof text, "%.32s (%ld) - %.32s (%ld) - %.32s (%ld)", names[0], static_cast<long>(scores[0]),
                names[1], static_cast<long>(scores[1]), names[2], static_cast<long>(scores[2]));
  return text;
}
}  // namespace

// ---------------------------------------------------------------------------
// Fetches

// The server builds the match-day table (and keeps it until its rows
// change); the view takes a copy.
char* liga_fetch::SpieltagTable(SkatServerCl* server, int16_t day) {
  if (server == nullptr || server->schedule == nullptr) return nullptr;
  char* table = nullptr;
  server->ClientGetLigaSpTag(server->localUserKey, &table, day);
  return CopyHandle(table);
}

char* liga_fetch::LigaTable(SkatServerCl* server) { return server != nullptr ? CopyHandle(server->ligaTab) : nullptr; }

char* liga_fetch::UserTable(SkatServerCl* server) { return server != nullptr ? CopyHandle(server->userTab) : nullptr; }

// `limit` is handed on to the server unchanged; the cup view takes it from its preference.
char* liga_fetch::PokalTable(SkatServerCl* server, int16_t limit) {
  if (server == nullptr) return nullptr;
  char* table = nullptr;
  server->ClientGetPokalTab(server->localUserKey, &table, limit);
  return CopyHandle(table);
}

// The match-day table starts with a head: the row count in the word at byte 0 and the number of
// match days in the word at byte 4. The rows follow at kSpieltagHead.
int16_t SpieltagCount(const char* table) { return Word(table, 0); }
int16_t SpieltagDays(const char* table) { return Word(table, 4); }
// Points into the table, so the result is valid only until that handle is released. An index
// outside the row count, or a missing table, gives null.
const OneMatchForPlayday* SpieltagEntry(const char* table, int32_t index) {
  if (table == nullptr || index < 0 || index >= SpieltagCount(table)) return nullptr;
  return reinterpret_cast<const OneMatchForPlayday*>(table + kSpieltagHead + index * static_cast<int32_t>(sizeof(OneMatchForPlayday)));
}

// Chooses the days the combo box lists: returns their number, puts the first one into `first` and
// sets `more` when a closing "..." is needed. In the two shortened cases `day` itself is among the
// entries, because the selection is computed from its distance to `first`.
int16_t SpieltagComboDays(int16_t day, int16_t days, int16_t* first, bool* more) {
  // Close enough to the end, all days are listed: of 60 days this holds from day 30 on. Up to 30
  // days it holds for every day from 1, so short seasons have no "...".
  if (day >= days - 30) {
    *first = 1;
    *more = false;
    return days;
  }
  *more = true;
  if (day <= 10) {
    *first = 1;
    return 30;
  }
  *first = static_cast<int16_t>(day - 10);
  // Day 25 of 60 gives first 15 and the entries 15 to 34, with the day itself as the eleventh.
  return 20;
}

// The text ids do not run in the order of the status: 1 is "gespielt" (1720), 2 is "im Spiel"
// (1722) and every other value is "offen" (1721). Returns `buffer`, so the call can stand directly
// in a TextAt.
const char* SpieltagStatusText(uint8_t status, char* buffer, size_t size) {
  uint16_t id = status == 1 ? kTextGespielt : status == 2 ? kTextGespielt + 2 : kTextGespielt + 1;
  LoadProgramString(id, buffer, static_cast<int32_t>(size));
  return buffer;
}

// ---------------------------------------------------------------------------
// Match day

void SkatLigaSpieltag::InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                                      ControlHandle hori, SkatView* table) {
  dayTable = nullptr;
  dayCombo = CtlHandleOf(kDayCombo);
  spieltag = 1;
  if (SkatServerCl* server = Server()) {
    // The preference block is owned by this caller: it is copied into a local record and disposed
    // at once. Without a server or a block, day 1 stays.
    char* para = server->ToServerGetPreference();
    if (para != nullptr) {
      OneSpielparameter p;
      std::memcpy(&p, para, sizeof p);
      DisposeHandle(para);
      // After the last match day the last one is shown.
      spieltag = std::max<int16_t>(1, std::min(p.aktSpieltag, p.countSpieltage));
    }
  }
  SkatSpielstand::InitSpielstand(module, window, prefs, vert, hori, table);
}

void SkatLigaSpieltag::Free() {
  Release(dayTable);
  SkatSpielstand::Free();
}

int16_t SkatLigaSpieltag::GetRowCount() { return SpieltagCount(dayTable); }

// Fetches the table of the current day, then rebuilds the combo box from it. The window's port is
// set only for the control calls and the previous one is restored. Without a table the combo box
// is emptied.
void SkatLigaSpieltag::ForceClientUpdate() {
  Release(dayTable);
  dayTable = liga_fetch::SpieltagTable(Server(), spieltag);
  int16_t days = SpieltagDays(dayTable);
  HWND saved = nullptr;
  GetPort(&saved);
  SetPortA(wnd);
  int16_t n = dayTable != nullptr ? SpieltagComboDays(spieltag, days, &comboFirst, &comboMore) : 0;
  if (dayTable == nullptr) comboMore = false;
  // One row more than there are days: it takes the "..." entry, and it keeps the buffer non-empty
  // when there are no days. The rows have a fixed 33 bytes because SetComboEntries receives them
  // as such an array.
  std::vector<char> texts(static_cast<size_t>(n + 1) * 33, '\0');
  auto* list = reinterpret_cast<char(*)[33]>(texts.data());
  for (int16_t i = 0; i < n; ++i) std::snprintf(list[i], 33, "%d.", comboFirst + i);
  if (comboMore) std::snprintf(list[n], 33, "...");
  ViewHost().SetComboEntries(wnd, kDayCombo, list, static_cast<int16_t>(n + (comboMore ? 1 : 0)));
  // Control values count from 1: day 25 in a list starting at 15 selects entry 11.
  if (n > 0) SetControlValue(dayCombo, static_cast<int16_t>(spieltag - comboFirst + 1));
  if (saved != nullptr) SetPortA(saved);
}

// Reacts to item 1, the day combo box. The day is recovered from the entry's text, since an
// entry's position says nothing about the day unless the start of the list is known.
void SkatLigaSpieltag::DoDlogItemClick(int16_t item) {
  if (item != 1) return;
  HWND saved = nullptr;
  GetPort(&saved);
  SetPortA(wnd);
  int16_t chosen = static_cast<int16_t>(GetControlValue(dayCombo) - 1);
  if (saved != nullptr) SetPortA(saved);
  // The chosen entry's text without its last character (the ".").
  std::string text = chosen >= 0 && chosen < SpieltagComboCount() ? ComboText(chosen) : std::string();
  if (!text.empty()) text.pop_back();
  // "12." has become "12" and "..." has become "..", so a point in second place can only come from
  // the "..." entry.
  if (text.size() >= 2 && text[1] == '.') {
    // "..." lists no day: the day stays.
    SysBeep(1);
    {
    tagRECT all;
    GetWndPortRect(wnd, all);
    InvalWndRect(wnd, &all);
  }
    // Refilling the combo box puts the selection back from "..." to the day still shown.
    ForceClientUpdate();
    return;
  }
  int day = std::atoi(text.c_str());
  // An empty text converts to 0 and ends here too; choosing the day already shown causes no new
  // fetch.
  if (day <= 0 || day == spieltag) return;
  spieltag = static_cast<int16_t>(day);
  {
    tagRECT all;
    GetWndPortRect(wnd, all);
    InvalWndRect(wnd, &all);
  }
  ForceClientUpdate();
  // Must follow the fetch, because GetRowCount reads the new day's table and another day may have
  // another number of rows.
  InitHoriCtl(GetRowCount());
}

// Recomputes the list from `spieltag` and the table, with the same function that filled the combo
// box. The two agree as long as neither has changed since the last ForceClientUpdate, so a click
// must be evaluated before `spieltag` is set.
int16_t SkatLigaSpieltag::SpieltagComboCount() const {
  if (dayTable == nullptr) return 0;
  int16_t first = 0;
  bool more = false;
  return static_cast<int16_t>(SpieltagComboDays(spieltag, SpieltagDays(dayTable), &first, &more) + (more ? 1 : 0));
}

std::string SkatLigaSpieltag::ComboText(int16_t index) const {
  int16_t first = 0;
  bool more = false;
  int16_t n = SpieltagComboDays(spieltag, SpieltagDays(dayTable), &first, &more);
  if (index >= n) return "...";
  return std::to_string(first + index) + ".";
}

// Prints the number of the match day above the list, which the on-screen version shows in its
// combo box, and leaves the list itself to the base class.
bool SkatLigaSpieltag::PrintDraw(const tagRECT& page, int16_t pageNo) {
  TextFont(3);
  TextSize(12);
  TextAt(Text(kTextSpieltag), page.left + 30, page.top + 17);
  char day[16];
  std::snprintf(day, sizeof day, "%d", spieltag);
  TextAt(day, page.left + 100, page.top + 17);
  SkatSpielstand::PrintDraw(page, pageNo);
  return false;
}

void SkatLigaSpieltag::Draw(const tagRECT&) {
  tagRECT area;
  DrawStart(0, &area);
  // Everything that scrolls sideways is placed relative to `dx`; the rule under the headings uses
  // the area itself and so spans the full width at any scroll position.
  int32_t dx = area.left - kSpielstandHoriStep * GetControlValue(horiBar);
  int32_t top = area.top;
  TextFont(3);
  TextSize(10);
  TextAt(Text(kTextNamen), dx + 30, top + 34);
  TextAt(Text(kTextNamen + 1), dx + 355, top + 34);
  TextAt(Text(kTextNamen + 2), dx + 405, top + 34);
  Line(area.left, top + 36, area.right, top + 36);
  for (int32_t x : {25, 350, 400}) Line(dx + x, top + 22, dx + x, area.bottom);
  bool rating = RatingOn(pref);
  int32_t rows = GetRowCount();
  int32_t first = std::max<int32_t>(0, GetControlValue(vertBar));
  firstDrawnRow = first;
  drawnRows = 0;
  // Baselines start 49 below the top, and the loop runs 15 beyond the bottom so that a row cut off
  // by the edge is still drawn. `i` stays below GetRowCount, which is why SpieltagEntry cannot
  // return null here.
  for (int32_t i = first, y = top + 49; i < rows && y < area.bottom + 15; ++i, y += kSpielstandRowHeight) {
    const OneMatchForPlayday* e = SpieltagEntry(dayTable, i);
    char text[64];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(i + 1));
    TextAt(text, dx + 4, y);
    TextAt(PairingText(e->nickname, rating ? static_cast<const void*>(e->leistung) : static_cast<const void*>(e->points)), dx + 30, y);
    TextAt(SpieltagStatusText(e->status, text, sizeof text), dx + 355, y);
    const uint8_t* places = rating ? e->placeLeistung : e->placePoints;
    std::snprintf(text, sizeof text, "%hd:%hd:%hd", static_cast<short>(places[0]), static_cast<short>(places[1]),
                  static_cast<short>(places[2]));
    TextAt(text, dx + 405, y);
    ++drawnRows;
  }
  TextFont(0);
  TextSize(12);
  DrawEnd();
}

// ---------------------------------------------------------------------------
// League table

void SkatLigaTabelle::InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                                     ControlHandle hori, SkatView* table) {
  ligaTable = userTable = nullptr;
  // -1 means not yet measured; the first ForceClientUpdate that gets a user table replaces it.
  nameWidth = -1;
  SkatSpielstand::InitSpielstand(module, window, prefs, vert, hori, table);
}

void SkatLigaTabelle::Free() {
  Release(ligaTable);
  Release(userTable);
  SkatSpielstand::Free();
}

int16_t SkatLigaTabelle::GetRowCount() { return ligaTable != nullptr ? LigaTabelleCount(ligaTable) : 0; }

// Searches by key up to the total count, so computer players are found as well as humans. The name
// points into `userTable` and is valid until the next update or Free. An unknown key gives an
// empty name, and the row is drawn without one.
const char* SkatLigaTabelle::UserName(int16_t key) const {
  int16_t total = Word(userTable, 2);
  for (int16_t i = 0; i < total; ++i) {
    const auto* rec = reinterpret_cast<const OneUserRec*>(userTable + kUserTabHead + i * sizeof(OneUserRec));
    if (rec->userKey == key) return rec->nickname;
  }
  return "";
}

uint8_t SkatLigaTabelle::UserStyle(int16_t key) const {
  int16_t total = Word(userTable, 2);
  for (int16_t i = 0; i < total; ++i) {
    const auto* rec = reinterpret_cast<const OneUserRec*>(userTable + kUserTabHead + i * sizeof(OneUserRec));
    if (rec->userKey == key) return rec->style;
  }
  return 0;
}

void SkatLigaTabelle::ForceClientUpdate() {
  Release(ligaTable);
  Release(userTable);
  SkatServerCl* server = Server();
  ligaTable = liga_fetch::LigaTable(server);
  userTable = liga_fetch::UserTable(server);
  // The name column is measured once per InitSpielstand, so the columns keep their place across
  // updates. Font and size must be set first, and must be those Draw uses, since StringWidth
  // measures in the current font.
  if (nameWidth < 0 && userTable != nullptr) {
    TextFont(3);
    TextSize(10);
    int16_t widest = 0;
    int16_t total = Word(userTable, 2);
    for (int16_t i = 0; i < total; ++i) {
      const auto* rec = reinterpret_cast<const OneUserRec*>(userTable + kUserTabHead + i * sizeof(OneUserRec));
      widest = std::max<int16_t>(widest, static_cast<int16_t>(StringWidth(rec->nickname)));
    }
    nameWidth = widest;
  }
}

void SkatLigaTabelle::Draw(const tagRECT&) {
  tagRECT area;
  DrawStart(0, &area);
  int32_t dx = area.left - kSpielstandHoriStep * GetControlValue(horiBar);
  int32_t top = area.top;
  // The columns right of the name move with its width: at a widest name of 80, q is 95 and the
  // rules stand at 25, 115, 200, 240 and 310. Before the first measurement q is 15.
  int32_t q = std::max<int16_t>(nameWidth, 0) + 15;
  TextFont(3);
  TextSize(10);
  TextAt(Text(kTextPos), dx + 3, top + 15);
  TextAt(Text(kTextPos + 1), dx + 30, top + 15);
  TextAt(Text(kTextPos + 2), dx + q + 40, top + 15);
  TextAt(Text(kTextPos + 3), dx + q + 120, top + 15);
  TextAt(Text(kTextPos + 4), dx + q + 150, top + 15);
  TextAt(Text(kTextPos + 5), dx + q + 220, top + 15);
  Line(area.left, top + 17, area.right - 15, top + 17);
  for (int32_t x : {25, q + 20, q + 105, q + 145, q + 215}) Line(dx + x, top, dx + x, area.bottom);
  bool rating = RatingOn(pref);
  int32_t rows = GetRowCount();
  int32_t first = std::max<int32_t>(0, GetControlValue(vertBar));
  firstDrawnRow = first;
  drawnRows = 0;
  // A printed page holds its rows per page and no more, so that no row is
  // printed twice.
  int32_t end = printing && rowsPerPage > 0 && first + rowsPerPage < rows ? first + rowsPerPage : rows;
  for (int32_t i = first, y = top + 30; i < end && y < area.bottom + 15; ++i, y += kSpielstandRowHeight) {
    const LigaTabelleZeile* z = LigaTabelleRow(ligaTable, i);
    char text[64];
    std::snprintf(text, sizeof text, "%d", z->rank);
    TextAt(text, dx + 5, y);
    TextAt(UserName(z->userKey), dx + 30, y);
    GetSpielweiseText(text, UserStyle(z->userKey));
    TextAt(text, dx + q + 25, y);
    std::snprintf(text, sizeof text, "%d", z->games);
    // Numbers are right-aligned to their column so that the digits stand below each other.
    TextRightAt(text, dx + q + 139, y);
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(rating ? z->sumLeistung : z->sumPoints));
    TextRightAt(text, dx + q + 205, y);
    std::snprintf(text, sizeof text, "%d", rating ? z->tabLeistung : z->tabPoints);
    TextRightAt(text, dx + q + 255, y);
    ++drawnRows;
  }
  TextFont(0);
  TextSize(12);
  DrawEnd();
}

// ---------------------------------------------------------------------------
// Cup table

namespace {
// A missing or too short table gives a head of zeros, so that callers find a count of 0 and skip
// their entry loops.
OnePokalRundeHead PokalHeadOf(const char* table) {
  OnePokalRundeHead head{};
  if (table != nullptr && GetHandleSize(table) >= static_cast<int32_t>(sizeof head)) std::memcpy(&head, table, sizeof head);
  return head;
}
// Does no checking: the table must exist and `index` must lie below the head's count.
const OnePokalMatch* PokalEntry(const char* table, int32_t index) {
  return reinterpret_cast<const OnePokalMatch*>(table + sizeof(OnePokalRundeHead) + index * sizeof(OnePokalMatch));
}
}  // namespace

void SkatPokalTabelle::InitSpielstand(PlayModulBasis* module, HWND window, SkatDisplayPref* prefs, ControlHandle vert,
                                      ControlHandle hori, SkatView* table) {
  pokalTable = qualifiedNames = nullptr;
  pokalRows = 0;
  SkatSpielstand::InitSpielstand(module, window, prefs, vert, hori, table);
}

void SkatPokalTabelle::Free() {
  Release(pokalTable);
  Release(qualifiedNames);
  SkatSpielstand::Free();
}

// The largest scroll position that still fills the window. The first line needs 32 in height and
// each further one 13: a height of 200 fits 168 / 13 + 1 = 13 lines, so 40 lines scroll up to 27.
// The result is kept within 0 and 32767 for the 16-bit control.
int16_t PokalVertMax(int32_t lines, int32_t height) {
  int32_t fitting = height < 32 ? 0 : (height - 32) / 13 + 1;
  int32_t max = lines - fitting;
  return static_cast<int16_t>(max < 0 ? 0 : max > 32767 ? 32767 : max);
}

void SkatPokalTabelle::InitHoriCtl(int16_t rows) {
  tagRECT client;
  GetWndPortRect(wnd, client);
  SetControlMaximum(horiBar, SpielstandHoriMax(GetMaxUseBreite(), client.right - client.left));
  SetControlValue(horiBar, 0);
  int16_t max = PokalVertMax(rows, client.bottom - client.top);
  SetControlMaximum(vertBar, max);
  // The cup view starts at the end of its list, where the latest lines stand; each call therefore
  // discards the user's scroll position.
  SetControlValue(vertBar, max);
}

// Printing uses the page rectangle and leaves clipping and scroll bars alone. On screen the bars
// are set up again only when their range has become too small, for instance after the window
// shrank, because InitHoriCtl also scrolls to the end.
void SkatPokalTabelle::DrawStart(int16_t, tagRECT* area) {
  if (printing) {
    *area = printRect;
    return;
  }
  GetWndPortRect(wnd, *area);
  ClipRect(area);
  int16_t rows = GetRowCount();
  if (GetControlMaximum(vertBar) < PokalVertMax(rows, area->bottom - area->top)) InitHoriCtl(rows);
}

int16_t SkatPokalTabelle::GetRowCount() { return static_cast<int16_t>(std::max(0, pokalRows - 2)); }

int16_t SkatPokalTabelle::QualifiedCount() const { return Word(qualifiedNames, 0); }

// The handle holds a 16-bit count followed by names of 33 bytes each; the result points into it.
const char* SkatPokalTabelle::QualifiedName(int32_t index) const {
  if (index < 0 || index >= QualifiedCount()) return "";
  return qualifiedNames + 2 + index * kNameSize;
}

void SkatPokalTabelle::ForceClientUpdate() {
  Release(pokalTable);
  Release(qualifiedNames);
  int16_t before = pokalRows;
  // Without a preference, or with a value of 0 or below, the limit is 5.
  int16_t limit = pref != nullptr && pref->pokalTabKind > 0 ? pref->pokalTabKind : 5;
  pokalTable = liga_fetch::PokalTable(Server(), limit);
  OnePokalRundeHead head = PokalHeadOf(pokalTable);
  pokalRows = static_cast<int16_t>(head.count + 10);
  bool rating = RatingOn(pref);
  // One name slot per entry is enough, as the loop below takes at most one name from each.
  qualifiedNames = NewHandle(2 + std::max<int32_t>(head.count, 0) * kNameSize);
  if (qualifiedNames != nullptr) {
    int16_t n = 0;
    for (int32_t i = 0; i < head.count; ++i) {
      const OnePokalMatch* m = PokalEntry(pokalTable, i);
      for (int32_t s = 0; s < 3; ++s) {
        // Computer seats are passed over, and the first human seat decides for the entry: its
        // value must be 2 to put the name on the list. The break ends the search whether or not it
        // was.
        if (m->isComputer[s]) continue;
        if ((rating ? m->placeLeistung[s] : m->placePoints[s]) == 2) {
          std::memcpy(qualifiedNames + 2 + n * kNameSize, m->nickname[s], kNameSize);
          qualifiedNames[2 + n * kNameSize + kNameSize - 1] = '\0';
          ++n;
        }
        break;
      }
    }
    // The count goes in last, once it is known. Four names share a line, hence n / 4 more rows.
    std::memcpy(qualifiedNames, &n, 2);
    pokalRows = static_cast<int16_t>(pokalRows + n / 4 + 1);
  }
  // Only a changed row count resets the scroll bars, so a refresh with the same number of rows
  // keeps the scroll position.
  if (pokalRows != before && vertBar != nullptr) InitHoriCtl(GetRowCount());
}

void SkatPokalTabelle::Draw(const tagRECT&) {
  tagRECT area;
  DrawStart(0, &area);
  int32_t dx = area.left - kSpielstandHoriStep * GetControlValue(horiBar);
  int32_t top = area.top;
  OnePokalRundeHead head = PokalHeadOf(pokalTable);
  bool rating = RatingOn(pref);
  TextFont(3);
  TextSize(10);
  char text[200];
  std::snprintf(text, sizeof text, "%s %hd", Text(kTextRunde).c_str(), head.aktSpieltag);
  TextAt(text, dx + 3, top + 15);
  std::snprintf(text, sizeof text, "%s %hd", Text(kTextRunde + 1).c_str(), head.countPaarungen);
  TextAt(text, dx + 90, top + 15);
  std::snprintf(text, sizeof text, "%s %hd", Text(kTextRunde + 2).c_str(), head.countUser);
  TextAt(text, dx + 240, top + 15);
  Line(area.left, top + 18, area.right, top + 18);
  firstDrawnRow = std::max<int32_t>(0, GetControlValue(vertBar));
  drawnRows = 0;
  // The head line has been drawn with zeros by now. The font is put back and DrawEnd called here
  // as well, so that this exit leaves the port as the normal one does.
  if (pokalTable == nullptr) {
    TextFont(0);
    TextSize(12);
    DrawEnd();
    return;
  }
  // Line l (from 1) lies at y 32 + 13 (l - first - 1).
  const int32_t firstLine = firstDrawnRow + 1;
  auto yOf = [&](int32_t line) { return top + 32 + 13 * (line - firstLine); };
  auto visible = [&](int32_t line) { return line >= firstLine && yOf(line) < area.bottom + 13; };
  auto drawn = [&](int32_t line) {
    if (visible(line)) ++drawnRows;
    return visible(line);
  };
  int32_t e = QualifiedCount() / 4;
  if (drawn(1)) {
    TextFace(1 | 4 | 16);  // bold, underlined, shadowed
    TextAt(Text(kTextQualifiziert), dx + 20, yOf(1));
    TextFace(0);
  }
  for (int32_t i = 0; i < QualifiedCount(); ++i) {
    int32_t line = 3 + i / 4;
    if (drawn(line) || visible(line)) TextAt(QualifiedName(i), dx + 10 + 110 * (i % 4), yOf(line));
  }
  int32_t line = e + 5;
  if (visible(line)) {
    Line(area.left, yOf(line) - 14, area.right, yOf(line) - 14);
    TextAt(Text(kTextQualifiziert + 1), dx + 20, yOf(line));
    ++drawnRows;
  }
  line += 2;
  // Splits the entries: those below `mainCount` belong to the first section, the rest to the
  // second.
  int32_t b = head.mainCount;
  auto entryLine = [&](const OnePokalMatch* m, int32_t number, int32_t statusX, int32_t l) {
    if (!visible(l)) return;
    char n[16];
    std::snprintf(n, sizeof n, "%ld", static_cast<long>(number));
    TextAt(n, dx + 4, yOf(l));
    TextAt(PairingText(m->nickname, rating ? static_cast<const void*>(m->leistung) : static_cast<const void*>(m->points)), dx + 30, yOf(l));
    char status[64];
    TextAt(SpieltagStatusText(m->status, status, sizeof status), dx + statusX, yOf(l));
    ++drawnRows;
  };
  // `line` advances for hidden entries too, because entryLine itself decides whether it draws.
  for (int32_t i = 0; i < b; ++i, ++line) entryLine(PokalEntry(pokalTable, i), i + 1, 330, line);
  if (head.countPaarungen > 1 || head.hoffnungsLauf) {
    line += 1;
    if (visible(line)) {
      Line(area.left, yOf(line) - 14, area.right, yOf(line) - 14);
      TextAt(Text(kTextQualifiziert + 2), dx + 20, yOf(line));
      ++drawnRows;
    }
    line += 2;
    if (head.count > b) {
      // The numbering starts again at 1 in the second section: with b = 12, entry 12 is shown as
      // number 1.
      for (int32_t i = b; i < head.count; ++i, ++line) entryLine(PokalEntry(pokalTable, i), i - b + 1, 300, line);
    } else if (head.countPaarungen > 1 && visible(line)) {
      TextAt(Text(head.hoffnungsLauf ? kTextQualifiziert + 4 : kTextQualifiziert + 3), dx + 20, yOf(line));
      ++drawnRows;
    }
  }
  TextFont(0);
  TextSize(12);
  DrawEnd();
}
