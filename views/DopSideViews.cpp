/*
 * Draws the side views of the four-player games: open hand, last trick, grids of played cards,
 * score sheet and league match day. The views hold a general module pointer and cast it to the
 * type they need at each use, so a missing or unsuitable module leads to empty values instead of a
 * crash. Doppelkopf tricks come from the computer player's records, while Schafkopf tricks come
 * from that module's own computer player, with the running trick taken from the module. The grids
 * walk trick by trick and seat by seat and write the trick number into the cell of each card.
 * Score sheet and match day share one scheme: DrawStart, rows from the scroll position on, font
 * reset, DrawEnd.
 */
#include "views/DopSideViews.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "doppelkopf/PlayDoppelModul.h"
#include "schafkopf/PlaySchafModul.h"
#include "server/SkatServer.h"
#include "views/DoppelOwnCardView.h"
#include "views/PlayDopModulWithFile.h"
#include "views/SkatFile.h"
#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "views/PictManager.h"

namespace {
// These are bits, so a seat's face and the leader's italic can be combined with a bitwise or.
enum : int16_t { kFaceBold = 1, kFaceItalic = 2, kFaceUnderline = 4 };
constexpr uint16_t kTextNr = 1635;         // "Nr."
constexpr uint16_t kTextSpielart = 1634;   // "Spielart"
constexpr uint16_t kTextNamen = 1717;      // "Namen (Spielaugen)" "Status" "Punkte"
constexpr uint16_t kTextSpielweise = 1000; // list 1600 index i is string 1000 + i

void TextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
// The width is measured in the current font, so font, size and face must be set before the call.
void TextRightAt(const char* text, int32_t right, int32_t y) { TextAt(text, right - StringWidth(text), y); }
void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  MoveTo(static_cast<int16_t>(x0), static_cast<int16_t>(y0));
  LineTo(static_cast<int16_t>(x1), static_cast<int16_t>(y1));
}

// Gives null for a null pointer as well as for a module of another kind; callers test the result
// once for both.
Modul4Player* Four(PlayModulBasis* m) { return dynamic_cast<Modul4Player*>(m); }
}  // namespace

int16_t DopPictureCard(int16_t code) { return code > 0 ? DopCodeToNull(code) : 0; }

// ---------------------------------------------------------------------------
// Open hand

void Offen4PlayerView::InitOffen4(Modul4Player* module, int16_t seat, SkatDisplayPref* prefs, HWND window) {
  // The module has to be bound first, because ReReadCards at the end works on it.
  InitSkatView(module, prefs, window, nullptr);
  // A seat outside 0..3 falls back to seat 1.
  offenPlayer = seat >= 0 && seat < 4 ? seat : 1;
  offenTable = nullptr;
  // Hands of 1 to 12 cards are taken as they are; without a module, or with a count outside that
  // range, twelve places are used.
  offenCount = module != nullptr && module->cardsPerHand > 0 && module->cardsPerHand <= 12 ? module->cardsPerHand : 12;
  ReReadCards();
}

// The code is translated only at the moment of drawing, so the cards handed to this method stay in
// the computer player's code.
void Offen4PlayerView::DrawCard(int16_t card, const tagRECT& r) { SkatOffenView::DrawCard(DopPictureCard(card), r); }
void Offen4PlayerView::DrawIconCard(int16_t card, const tagRECT& r) {
  SkatOffenView::DrawIconCard(DopPictureCard(card), r);
}

// Reading again means having the module sort this seat's hand; the view keeps no copy of the cards
// here.
void Offen4PlayerView::ReReadCards() {
  Modul4Player* m = Four(modul);
  if (m != nullptr && offenPlayer >= 0 && offenPlayer < 4) m->DoCardSort(offenPlayer);
}

// ---------------------------------------------------------------------------
// Last trick

const char* PlayPos4Text(int16_t seat, int16_t leader) {
  static const char* const kPos[4] = {"1.", "2.", "3.", "4."};
  if (leader < 0 || leader > 3 || seat < 0 || seat > 3) return "";
  // Adding 4 keeps the difference positive and the mask wraps it: seat 0 after leader 3 gives (0 -
  // 3 + 4) & 3 = 1, hence "2.".
  return kPos[(seat - leader + 4) & 3];
}

void LastCard4PlayerView::DrawCard(int16_t card, const tagRECT& r) {
  SkatLastCardView::DrawCard(DopPictureCard(card), r);
}
void LastCard4PlayerView::DrawIconCard(int16_t card, const tagRECT& r) {
  SkatLastCardView::DrawIconCard(DopPictureCard(card), r);
}

namespace {
// The last finished trick of a Schafkopf game (null before the first).
const SchTrick* SchafLastTrick(PlayModulBasis* m) {
  auto* schaf = dynamic_cast<PlaySchafModul*>(m);
  if (schaf == nullptr || schaf->Ai() == nullptr || schaf->playStarted == 0) return nullptr;
  // stichNr counts the finished tricks, so the last one lies at index n - 1. The returned pointer
  // leads into the live computer player and is meant for immediate use only.
  int16_t n = schaf->Ai()->stichNr;
  return n >= 1 && n <= SchaffCalcBestCard::kMaxCards ? &schaf->Ai()->tricks[n - 1] : nullptr;
}
}  // namespace

void LastCard4PlayerView::GetLastCards(int16_t cards[4]) {
  // Cleared first, so that four empty places remain when no module can answer.
  cards[0] = cards[1] = cards[2] = cards[3] = 0;
  // The Schafkopf module keeps its tricks in its own computer player.
  if (const SchTrick* t = SchafLastTrick(modul)) {
    for (int s = 0; s < 4; ++s) cards[s] = t->cards[s];
    return;
  }
  Modul4Player* m = Four(modul);
  if (m != nullptr) m->GetLastCards(&cards[0], &cards[1], &cards[2], &cards[3]);
}

// The mapping is its own inverse: read as seat to place or as place to seat, it gives the same
// pairs.
void LastCard4PlayerView::GetMapPos(int16_t order[4]) {
  // Seat 0 at place 2, seat 1 at 1, seat 2 at 0, seat 3 at 3.
  order[0] = 2;
  order[1] = 1;
  order[2] = 0;
  order[3] = 3;
}

int16_t LastCard4PlayerView::GetLastStichAusspieler() {
  // The Schafkopf record goes first; with no finished trick there, or in another game, the
  // module's own value is used, and -1 stands for no module.
  if (const SchTrick* t = SchafLastTrick(modul)) return t->leader;
  Modul4Player* m = Four(modul);
  return m != nullptr ? m->lastLeader : -1;
}

int16_t LastCard4PlayerView::GetLastStichPerson() {
  if (const SchTrick* t = SchafLastTrick(modul)) return t->winner;
  Modul4Player* m = Four(modul);
  return m != nullptr ? m->lastWinner : -1;
}

// Writes at the current pen position, so the caller must have moved there.
void LastCard4PlayerView::DrawPlayPos(int16_t seat, int16_t leader) { DRAWString(PlayPos4Text(seat, leader), 0); }

// ---------------------------------------------------------------------------
// Played-cards grid

void DopIsPlayOutView::InitShowPlayCard4(PlayDoppelModul* module, HWND window, SkatDisplayPref* prefs) {
  InitSkatView(module, prefs, window, nullptr);
  InitOneC();
}

// The flags belong to one drawing pass. If they were kept, the next pass would put each number
// into the place of the second copy.
void DopIsPlayOutView::InitOneC() { std::memset(firstCopy, 0, sizeof firstCopy); }

// Columns count from 1 here: column 1 starts at 65 and column 6 at 265, each 10 pixels right of
// its separator line.
int16_t DopIsPlayOutView::GetDXPos(int16_t column) {
  return column >= 1 && column <= 6 ? static_cast<int16_t>(25 + 40 * column) : 0;
}

Point DopIsPlayOutView::CellOf(int16_t card, bool secondCopy, const tagRECT& r) {
  // Codes run in blocks of eight per suit. Card 3 gives column 0 and row 0, card 8 column 5 and
  // row 0, card 11 column 0 and row 1; cards 1, 2, 9 and 10 land in columns 6 and 7, which have no
  // cell.
  int16_t column = static_cast<int16_t>((card - 3) & 7);
  int16_t row = static_cast<int16_t>((card - 1) >> 3);
  Point p;
  p.h = static_cast<int16_t>(r.left + 40 * column + 59 + (secondCopy ? 17 : 0));
  p.v = static_cast<int16_t>(r.top + 28 + 20 * row);
  return p;
}

void DopIsPlayOutView::DrawNNPlayed(int16_t card, int16_t number, const tagRECT& r, bool) {
  if (card <= 0) return;
  int16_t column = static_cast<int16_t>((card - 3) & 7);
  int16_t row = static_cast<int16_t>((card - 1) >> 3);
  // Only the 24 ranks 9..A of the four suits have a cell.
  if (column > 5 || row < 0 || row > 3) return;
  // The first number for a card goes left, a later one 17 pixels to the right. For card 3 with
  // r.left = 0 these are x = 59 and x = 76.
  bool second = firstCopy[column][row];
  Point p = CellOf(card, second, r);
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
  TextAt(text, p.h, p.v);
  firstCopy[column][row] = true;
}

void DopIsPlayOutView::DrawRahmen(const tagRECT& r, bool) {
  DrawRahmenGlob(r);
  const char* ass = gEnglischVers ? "Ace" : "As";
  const char* bube = gEnglischVers ? " J" : gAltDeutschKarte ? " U" : " B";
  const char* dame = gEnglischVers ? " Q" : gAltDeutschKarte ? " O" : " D";
  // The heads in the order of the cells: rank column (card - 3) & 7.
  const char* heads[6] = {" 9", bube, dame, " K", "10", ass};
  // GetDXPos counts columns from 1, the heads array from 0.
  for (int16_t c = 1; c <= 6; ++c) TextAt(heads[c - 1], r.left + GetDXPos(c), r.top + 10);
  for (int i = 0; i < 6; ++i) Line(r.left + 55 + 40 * i, r.top, r.left + 55 + 40 * i, r.bottom - 1);
}

int16_t DopIsPlayOutView::GetStichCard(int16_t seat, int16_t trick) {
  PlayDoppelModul* m = dynamic_cast<PlayDoppelModul*>(modul);
  // The bounds protect the record access: four seats and twelve tricks, both counted from 0. An
  // answer of 0 means no card, and Draw skips it.
  if (m == nullptr || m->Ai() == nullptr || seat < 0 || seat > 3 || trick < 0 || trick > 11) return 0;
  return m->Ai()->stiche[trick].karte[seat];
}

int16_t DopIsPlayOutView::GetAusspieler(int16_t trick) {
  PlayDoppelModul* m = dynamic_cast<PlayDoppelModul*>(modul);
  if (m == nullptr || m->Ai() == nullptr || trick < 0 || trick > 11) return -1;
  // A trick is led once its leader played to it.
  const Stichtyp& s = m->Ai()->stiche[trick];
  // The stored seat is checked before it serves as an index, and a zero card means that the lead
  // has not been played yet.
  return s.ausspieler >= 0 && s.ausspieler < 4 && s.karte[s.ausspieler] != 0 ? s.ausspieler : -1;
}

void DopIsPlayOutView::Draw(const tagRECT& r) {
  EraseRect(&r);
  DrawRahmen(r, false);
  // Has to come before the first DrawNNPlayed of this pass.
  InitOneC();
  Modul4Player* m = Four(modul);
  if (m == nullptr || m->playStarted == 0) return;
  // The face tells the seats apart: plain, underlined, bold, and bold with underline for seats 0
  // to 3. The leader of a trick gets italic on top.
  static const int16_t kSeatFace[4] = {0, kFaceUnderline, kFaceBold, kFaceBold | kFaceUnderline};
  // Trick by trick, so that the copy played first takes the first place.
  for (int16_t t = 0; t < 12; ++t) {
    int16_t leader = GetAusspieler(t);
    for (int16_t seat = 0; seat < 4; ++seat) {
      int16_t card = GetStichCard(seat, t);
      if (card <= 0) continue;
      int16_t face = kSeatFace[seat];
      if (leader == seat) face = static_cast<int16_t>(face | kFaceItalic);
      TextFace(face);
      DrawNNPlayed(card, static_cast<int16_t>(t + 1), r, false);
    }
  }
  // Face, font and size are set back so that later drawing does not inherit the grid's settings.
  TextFace(0);
  TextFont(0);
  TextSize(12);
}

// ---------------------------------------------------------------------------
// Schafkopf grid

void SchafIsPlayOutView::InitShowPlayCardSchaf(PlaySchafModul* module, HWND window, SkatDisplayPref* prefs) {
  InitSkatView(module, prefs, window, nullptr);
}

void SchafIsPlayOutView::ColumnHeads(const char* heads[8]) {
  const char* unter = gEnglischVers ? " J" : gAltDeutschKarte ? " U" : " B";
  const char* ober = gEnglischVers ? " Q" : gAltDeutschKarte ? " O" : " D";
  const char* ass = gEnglischVers ? "Ace" : "As";
  const char* inOrder[8] = {" 7", " 8", " 9", unter, ober, " K", "10", ass};
  // The entries point to string literals, so they stay valid after the call; the caller's array
  // needs room for eight.
  for (int i = 0; i < 8; ++i) heads[i] = inOrder[i];
}

Point SchafIsPlayOutView::CellOf(int16_t card, const tagRECT& r) {
  Point p;
  // With r at the origin, card 9 is column 0 of row 1 and stands at (62, 48); card 16 is column 7
  // of the same row at (272, 48).
  p.h = static_cast<int16_t>(r.left + 30 * ColumnOf(card) + 62);
  p.v = static_cast<int16_t>(r.top + 28 + 20 * ((card - 1) >> 3));
  return p;
}

void SchafIsPlayOutView::DrawNNPlayed(int16_t card, int16_t number, const tagRECT& r, bool) {
  // CellOf does not check its card, so codes outside 1..32 are stopped here.
  if (card <= 0 || card > 32) return;
  Point p = CellOf(card, r);
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
  TextAt(text, p.h, p.v);
}

void SchafIsPlayOutView::DrawRahmen(const tagRECT& r, bool) {
  DrawRahmenGlob(r);
  const char* heads[8];
  ColumnHeads(heads);
  for (int16_t c = 1; c <= 8; ++c) TextAt(heads[c - 1], r.left + GetDXPos(c), r.top + 10);
  for (int i = 0; i < 8; ++i) Line(r.left + 55 + 30 * i, r.top, r.left + 55 + 30 * i, r.bottom - 1);
}

int16_t SchafIsPlayOutView::GetStichCard(int16_t seat, int16_t trick) {
  auto* m = dynamic_cast<PlaySchafModul*>(modul);
  if (m == nullptr || m->Ai() == nullptr || seat < 0 || seat > 3 || trick < 0 ||
      trick >= SchaffCalcBestCard::kMaxCards)
    return 0;
  // Finished tricks and the cards of the running one.
  if (trick < m->Ai()->stichNr) return m->Ai()->tricks[trick].cards[seat];
  return trick == m->Ai()->stichNr ? m->GetAktStich(seat) : 0;
}

int16_t SchafIsPlayOutView::GetAusspieler(int16_t trick) {
  auto* m = dynamic_cast<PlaySchafModul*>(modul);
  // The running trick also gives -1, so its cards are drawn without italic until the trick is
  // finished.
  if (m == nullptr || m->Ai() == nullptr || trick < 0 || trick >= m->Ai()->stichNr) return -1;
  return m->Ai()->tricks[trick].leader;
}

void SchafIsPlayOutView::Draw(const tagRECT& r) {
  EraseRect(&r);
  DrawRahmen(r, false);
  Modul4Player* m = Four(modul);
  if (m == nullptr || m->playStarted == 0) return;
  static const int16_t kSeatFace[4] = {0, kFaceUnderline, kFaceBold, kFaceBold | kFaceUnderline};
  for (int16_t t = 0; t < SchaffCalcBestCard::kMaxCards; ++t) {
    int16_t leader = GetAusspieler(t);
    for (int16_t seat = 0; seat < 4; ++seat) {
      int16_t card = GetStichCard(seat, t);
      if (card <= 0) continue;
      // An unknown leader of -1 equals no seat, so nobody is marked in that case.
      TextFace(static_cast<int16_t>(kSeatFace[seat] | (leader == seat ? kFaceItalic : 0)));
      DrawNNPlayed(card, static_cast<int16_t>(t + 1), r, false);
    }
  }
  TextFace(0);
  TextFont(0);
  TextSize(12);
}

// ---------------------------------------------------------------------------
// Score sheet

namespace {
// One hook shared by all score sheets of the program; null means that none is installed.
DopSpielartTextFn gDopSpielartText = nullptr;
}

DopSpielartTextFn SetDopSpielartText(DopSpielartTextFn fn) {
  // The previous hook is handed back so that a caller can restore it later; passing null removes
  // the hook.
  DopSpielartTextFn old = gDopSpielartText;
  gDopSpielartText = fn;
  return old;
}

void DopSpielstand::Free() { SkatSpielstand::Free(); }

int16_t DopSpielstand::GetRowCount() {
  Modul4Player* m = Four(modul);
  if (m == nullptr) return 0;
  int32_t n = m->ResultCount();
  // Clamped before the cast, since a count of 40000 would otherwise not fit into 16 bits; it gives
  // 32767, and a negative count gives 0.
  return static_cast<int16_t>(std::min<int32_t>(std::max<int32_t>(n, 0), 32767));
}

void DopSpielstand::ForceClientUpdate() {
  Modul4Player* m = Four(modul);
  // Without the server object the sheet is the module's own result list: a
  // refresh must not clear the series played so far.
  if (m == nullptr || gServer == nullptr || !gServerIsOn) {
    ForceRedraw();
    return;
  }
  // With the server running, its table replaces the module's results and is passed on to the file
  // as well. When the server has no table, the module's results are cleared.
  char* table = gServer->ToServerGetPlayTab();
  if (table != nullptr) {
    m->SetResultHan(table);
    auto* recorded = dynamic_cast<PlayDopModulWithFile*>(m);
    // A module that records to its own file takes precedence over the global one.
    SkatFile* file = recorded != nullptr && recorded->recordFile != nullptr ? recorded->recordFile : gFile;
    if (file != nullptr) file->SetSpieltabelle(table);
  } else {
    m->ClearPlayResult();
  }
  ForceRedraw();
}

void DopSpielstand::GetSpielart(const One4erResult& row, char* out, size_t size) {
  // With no room not even the terminator below could be written. That terminator makes the text
  // empty when neither the hook nor a Doppelkopf table supplies a name.
  if (size == 0) return;
  out[0] = 0;
  if (gDopSpielartText != nullptr) {
    gDopSpielartText(row.game, out, size);
    return;
  }
  // The Doppelkopf table names its games.
  if (auto* table = dynamic_cast<DoppelOwnCardView*>(tableView))
    table->GetSpielartPText(out, size, row.game.spielart, static_cast<int16_t>(row.game.trumpfFarbe));
}

void DopSpielstand::GameColumnText(const One4erResult& row, char* out, size_t size) {
  char game[200] = "";
  // The name is built in a local buffer first, because the Bock mark has to be appended and the
  // result cut to the caller's size.
  GetSpielart(row, game, sizeof game);
  std::snprintf(out, size, "%s%s", game, row.bock != 0 ? " (B)" : "");
}

void DopSpielstand::AugenText(const One4erResult& row, int16_t seat, char* out, size_t size) {
  bool winner = false;
  // The winners list counts only when the row has a clear winner; otherwise nobody gets the star.
  // The seat must be 0..3, because it indexes augen unchecked.
  if (row.clearWinner != 0)
    for (int16_t w : row.winners) winner = winner || (w == seat);
  std::snprintf(out, size, "%s(%d)", winner ? "*, " : "", static_cast<int>(row.augen[seat]));
}

int16_t DopSpielstand::StockFor(const One4erResult& row, int16_t seat) {
  if (row.stockFlag == 0 || row.stockAmount == 0) return 0;
  // A stockSeat of -1 books the amount for every seat; otherwise only the named seat gets it and
  // the others get 0.
  return row.stockSeat == seat || row.stockSeat == -1 ? row.stockAmount : 0;
}

void DopSpielstand::GetSumText(int16_t seat, char* out, size_t size) {
  if (size == 0) return;
  Modul4Player* m = Four(modul);
  // Without a module an empty header is used, so the text shows 0 plus whatever GetSumVal adds.
  One4erResultHeader head = m != nullptr ? m->ResultHeader() : One4erResultHeader{};
  int32_t sum = seat >= 0 && seat < 4 ? head.sum[seat] : 0;
  std::snprintf(out, size, "%ld", static_cast<long>(sum + GetSumVal(seat)));
}

void DopSpielstand::Draw(const tagRECT&) {
  tagRECT area;
  int16_t footer = GetFooderHigh();
  DrawStart(footer, &area);
  Modul4Player* m = Four(modul);
  // Horizontal scrolling shifts the columns by pixels through dx. Vertical scrolling works in
  // whole rows and only changes the first row drawn.
  int32_t dx = area.left - kSpielstandHoriStep * GetControlValue(horiBar);
  int32_t top = area.top;
  int32_t rows = GetRowCount();
  TextFont(3);
  TextSize(9);
  char text[256];
  LoadProgramString(kTextNr, text, sizeof text);
  TextAt(text, dx + 5, top + 13);
  LoadProgramString(kTextSpielart, text, sizeof text);
  TextAt(text, dx + 37, top + 13);
  for (int16_t s = 0; s < 4; ++s) {
    char name[256] = "";
    if (modul != nullptr) modul->GetPlayerName(name, s);
    // The seat columns are 110 wide and start at 140, 250, 360 and 470, so the last ends at 580,
    // within the 600 given by GetMaxUseBreite.
    int32_t left = dx + 140 + 110 * s;
    TextAt(name, left + (110 - StringWidth(name)) / 2, top + 13);
  }
  Line(area.left, top + 18, area.right, top + 18);

  int32_t first = std::max<int32_t>(0, GetControlValue(vertBar));
  firstDrawnRow = first;
  drawnRows = 0;
  int32_t footerLine = area.bottom - footer;
  // A printed page stops after rowsPerPage rows: with first = 40, 40 per page and 100 rows, end is
  // 80. On the last page and on screen end is the row count, and the footer line limits the loop.
  int32_t end = printing && rowsPerPage > 0 && first + rowsPerPage < rows ? first + rowsPerPage : rows;
  One4erResult row;
  for (int32_t i = first, y = top + 30; i < end && y < footerLine && m != nullptr; ++i, y += kSpielstandRowHeight) {
    // A row the module cannot deliver ends the list, and drawnRows then counts just the rows
    // really drawn.
    if (!m->ResultRow(i, &row)) break;
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(i + 1));
    TextAt(text, dx + 5, y);
    GameColumnText(row, text, sizeof text);
    TextAt(text, dx + 37, y);
    for (int16_t s = 0; s < 4; ++s) {
      int32_t left = dx + 140 + 110 * s;
      AugenText(row, s, text, sizeof text);
      TextAt(text, left + 4, y);
      char points[32];
      std::snprintf(points, sizeof points, "%d", static_cast<int>(row.points[s]));
      int32_t right = left + 110 - 4;
      TextRightAt(points, right, y);
      int16_t stock = StockFor(row, s);
      if (stock != 0) {
        std::snprintf(text, sizeof text, "(%d)", static_cast<int>(stock));
        // The stock amount ends 4 pixels left of the points, so its place depends on how wide the
        // points text is.
        TextRightAt(text, right - StringWidth(points) - 4, y);
      }
    }
    ++drawnRows;
  }
  Line(area.left, footerLine, area.right, footerLine);
  for (int16_t s = 0; s < 4; ++s) {
    char sum[300];
    GetSumText(s, sum, sizeof sum);
    // Uses the same right edge as the points in the rows, so each sum stands directly under its
    // column.
    TextRightAt(sum, dx + 140 + 110 * s + 110 - 4, footerLine + 13);
  }
  TextFont(0);
  TextSize(12);
  DrawEnd();
}

// ---------------------------------------------------------------------------
// League texts

void DoppelVorschlag(const char* text) {
  MessageBoxRequest box;
  box.owner = nullptr;  // belongs to the program, not to one window
  box.caption = "Vorschlag";
  // A null text leaves just the label, since a std::string must not be built from a null pointer.
  box.text = std::string("Spielart: ") + (text != nullptr ? text : "");
  box.buttons = BoxButtons::Ok;
  box.icon = BoxIcon::Information;
  CurrentMessageSink().ShowBox(box);
}

int16_t GetMsgIndReroSpielweise(int16_t code) {
  // Six groups of five codes, the fifth of each group unused.
  if (code < 1 || code > 29 || code % 5 == 0) return -1;
  // Closes the gap left by each fifth code: code 4 gives 147 and code 6 gives 144 + 4 + 1 - 1 =
  // 148.
  return static_cast<int16_t>(144 + (code / 5) * 4 + (code % 5) - 1);
}

char* DopLigaTabelle::GetSpielweiseText(char* buffer, int16_t style) {
  if (buffer == nullptr) return buffer;
  buffer[0] = 0;
  int16_t index = GetMsgIndReroSpielweise(style);
  // The buffer must hold at least 256 bytes. Code 7 has index 149 and loads string 1149; for a
  // code without an index the text stays empty.
  if (index >= 0) LoadProgramString(static_cast<uint16_t>(kTextSpielweise + index), buffer, 256);
  return buffer;
}

void DopPairingText(const OneMatchForPlayday& p, char* out, size_t size) {
  char names[4][34];
  for (int i = 0; i < 4; ++i) {
    // A name filling all 33 bytes would carry no terminator of its own, so the copy gets one in a
    // 34th byte.
    std::memcpy(names[i], p.nickname[i], 33);
    names[i][33] = 0;
  }
  std::snprintf(out, size, "%s (%ld) - %s (%ld) - %s (%ld) - %s (%ld)", names[0], static_cast<long>(p.points[0]),
                names[1], static_cast<long>(p.points[1]), names[2], static_cast<long>(p.points[2]), names[3],
                static_cast<long>(p.points[3]));
}

void DopGamesWonText(const OneMatchForPlayday& p, char* out, size_t size) {
  const uint8_t* won = p.placePoints;  // the games won at a table of four
  std::snprintf(out, size, "%hd:%hd:%hd:%hd", static_cast<short>(won[0]), static_cast<short>(won[1]),
                static_cast<short>(won[2]), static_cast<short>(won[3]));
}

void DopLigaSpieltag::Draw(const tagRECT&) {
  tagRECT area;
  DrawStart(0, &area);
  int32_t dx = area.left - kSpielstandHoriStep * GetControlValue(horiBar);
  int32_t top = area.top;
  TextFont(3);
  TextSize(10);
  char text[256];
  const int32_t heads[3] = {30, 405, 455};
  for (int i = 0; i < 3; ++i) {
    LoadProgramString(static_cast<uint16_t>(kTextNamen + i), text, sizeof text);
    TextAt(text, dx + heads[i], top + 34);
  }
  Line(area.left, top + 36, area.right, top + 36);
  // The separators stand 5 pixels left of the column texts at 30, 405 and 455, and scroll sideways
  // with them.
  for (int32_t x : {25, 400, 450}) Line(dx + x, top + 22, dx + x, area.bottom);
  int32_t rows = GetRowCount();
  int32_t first = std::max<int32_t>(0, GetControlValue(vertBar));
  firstDrawnRow = first;
  drawnRows = 0;
  // y is the text's baseline, so rows up to 15 pixels below the area are still drawn; this keeps a
  // row cut by the lower edge partly visible.
  for (int32_t i = first, y = top + 49; i < rows && y < area.bottom + 15; ++i, y += kSpielstandRowHeight) {
    const OneMatchForPlayday* p = SpieltagEntry(dayTable, i);
    if (p == nullptr) break;
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(i + 1));
    TextAt(text, dx + 4, y);
    DopPairingText(*p, text, sizeof text);
    TextAt(text, dx + 30, y);
    // The text buffer is reused for each column, so every text has to be drawn before the next one
    // is built.
    TextAt(SpieltagStatusText(p->status, text, sizeof text), dx + 405, y);
    DopGamesWonText(*p, text, sizeof text);
    TextAt(text, dx + 455, y);
    ++drawnRows;
  }
  TextFont(0);
  TextSize(12);
  DrawEnd();
}
