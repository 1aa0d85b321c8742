/*
 * Draws three side displays of a Skat game: the last trick with names and play positions, one
 * player's open hand, and a grid telling in which trick each card was played. The first two ask
 * the module for its cards at every draw, while the grid reads them from a game record chosen at
 * initialisation. The wished window sizes repeat the spacing used for drawing, so both have to
 * change together. The static casts of modul require it to be a PlayModul or null.
 */
#include "views/SkatSideViews.h"

#include <cstdio>
#include <cstring>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/PictManager.h"
#include "views/PlayModulWithFile.h"
#include "views/SkatFile.h"
#include "views/SkatOwnCardView.h"

namespace {
enum : int16_t { kFaceBold = 1, kFaceItalic = 2, kFaceUnderline = 4 };
constexpr uint16_t kTextSuitsEnglish = 1611;  // "Karo" .. "Kreuz"
constexpr uint16_t kTextSuitsOld = 1761;      // "Schellen" .. "Eicheln"

void TextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}

// Afterwards right and bottom are the width and height, which the layout code relies on: (10, 20,
// 81, 116) becomes (0, 0, 71, 96).
tagRECT AtOrigin(const tagRECT& r) { return MakeRect(0, 0, r.right - r.left, r.bottom - r.top); }
}  // namespace

// ---------------------------------------------------------------------------
// Last trick

const char* PlayPosText(int16_t seat, int16_t leader) {
  if (leader < 0 || leader > 2) return "";
  if (seat == leader) return "1.";
  if (GetSuccPlayer(seat) == leader) return "3.";
  return "2.";
}

PlayModul* SkatLastCardView::Skat() const { return static_cast<PlayModul*>(modul); }

void SkatLastCardView::Free() { SkatView::Free(); }

void SkatLastCardView::GetLastCards(int16_t cards[4]) {
  cards[0] = cards[1] = cards[2] = cards[3] = 0;
  if (Skat() != nullptr) Skat()->GetLastCards(cards[0], cards[1], cards[2]);
}

// Maps the places from left to right to seats: seat 1 on the left, seat 0 in the middle, seat 2 on
// the right.
void SkatLastCardView::GetMapPos(int16_t order[4]) {
  order[3] = 3;
  order[0] = 1;
  order[1] = 0;
  order[2] = 2;
}

int16_t SkatLastCardView::GetLastStichAusspieler() { return Skat() != nullptr ? Skat()->lastTrickLeader : -1; }

int16_t SkatLastCardView::GetLastStichPerson() { return Skat() != nullptr ? Skat()->lastTrickWinner : -1; }

void SkatLastCardView::DrawPlayPos(int16_t seat, int16_t leader) { DRAWString(PlayPosText(seat, leader), 0); }

void SkatLastCardView::FirstCell(tagRECT& cell, tagRECT& icon, bool& icons) {
  smallPictsOnly = pref != nullptr && pref->smallCardsInWindows ? 1 : 0;
  icons = smallPictsOnly != 0;
  tagRECT card = MakeRect(0, 0, 0, 0);
  if (pref != nullptr) pref->GetCardRect(card);
  card = AtOrigin(card);
  cell = MakeRect(5, 5, 5 + card.right, 5 + card.bottom);
  icon = cell;
  if (icons && pref != nullptr) {
    tagRECT i;
    pref->GetIconCardRect(i);
    i = AtOrigin(i);
    icon = MakeRect(cell.left, 5, cell.left + i.right, 5 + i.bottom);
    // Draw puts the text baseline 16 below cell.bottom. With icons 40 high, icon.bottom is 45 and
    // cell.bottom 40, so the baseline lies at 56, 11 below the picture.
    cell.bottom = icon.bottom - 5;
  }
}

void SkatLastCardView::SetTextState() {
  TextFont(3);
  int16_t roomSize = pref != nullptr ? pref->cardSize : 0;
  TextSize(roomSize == 0 ? 10 : 9);
}

// StringWidth measures in the current font, so callers run SetTextState first. With "3." 10 wide
// and a widest name of 60, the text needs 2 * 14 + 60 = 88, which wins over a card 71 wide.
int32_t SkatLastCardView::SlotWidth(int32_t cardWidth) {
  int32_t widest = 0;
  int16_t n = GetPersonCount();
  for (int16_t seat = 0; seat < n && seat < 4; ++seat) {
    char name[256] = "";
    if (modul != nullptr) modul->GetPlayerName(name, seat);
    int32_t w = StringWidth(name);
    if (w > widest) widest = w;
  }
  // The name centred with room for a play position on either side: the next
  // place's position never reads as part of this name.
  int32_t text = 2 * (StringWidth("3.") + 4) + widest;
  return text > cardWidth ? text : cardWidth;
}

void SkatLastCardView::GetWishRect(tagRECT& r) {
  int16_t n = GetPersonCount();
  tagRECT card = MakeRect(0, 0, 0, 0), icon = MakeRect(0, 0, 0, 0);
  if (pref != nullptr) {
    pref->GetCardRect(card);
    pref->GetIconCardRect(icon);
  }
  card = AtOrigin(card);
  icon = AtOrigin(icon);
  bool tiny = pref != nullptr && pref->smallCardsInWindows;
  SetTextState();
  // One gap of 5 before each place and one after the last, as in Draw: three places of 88 give 264
  // + 20 = 284.
  int32_t width = n * SlotWidth(tiny ? icon.right : card.right) + 5 * (n + 1);
  int32_t height = tiny ? icon.bottom + 21 : card.bottom + 30;
  r = MakeRect(0, 0, width, height);
}

void SkatLastCardView::Draw(const tagRECT&) {
  tagRECT cell, icon;
  bool icons = false;
  FirstCell(cell, icon, icons);
  SetTextState();
  int32_t slot = SlotWidth(icons ? icon.right - icon.left : cell.right - cell.left);
  int16_t cards[4] = {};
  GetLastCards(cards);
  int16_t order[4] = {1, 0, 2, 3};
  GetMapPos(order);
  int16_t n = GetPersonCount();
  if (n > 4) n = 4;
  // Positions belong to a trick that is shown: none while its cards are gone.
  bool shown = false;
  for (int16_t s = 0; s < n; ++s) shown = shown || cards[s] != 0;
  int16_t leader = shown ? GetLastStichAusspieler() : -1;
  int16_t taker = GetLastStichPerson();
  for (int16_t i = 0; i < n; ++i) {
    int16_t seat = order[i];
    int16_t card = (seat >= 0 && seat < n) ? cards[seat] : 0;
    int32_t slotLeft = 5 + i * (slot + 5);
    // The card in the middle of its place.
    int32_t w = icons ? icon.right - icon.left : cell.right - cell.left;
    int32_t left = slotLeft + (slot - w) / 2;
    tagRECT r = icons ? MakeRect(left, icon.top, left + w, icon.bottom) : MakeRect(left, cell.top, left + w, cell.bottom);
    cells[i] = MakeRect(left, cell.top, left + w, cell.bottom);
    if (card > 0) {
      if (icons)
        DrawIconCard(card, r);
      else
        DrawCard(card, r);
    }
    // Under the card: the play position at the place's left, then the name
    // centred (never over the position), underlined for the seat that took it.
    int32_t y = cell.bottom + 16;
    int32_t textLeft = slotLeft;
    if (leader >= 0) {
      MoveTo(static_cast<int16_t>(slotLeft), static_cast<int16_t>(y));
      DrawPlayPos(seat, leader);
    }
    textLeft = slotLeft + StringWidth("3.") + 4;
    char name[256] = "";
    if (modul != nullptr) modul->GetPlayerName(name, seat);
    int32_t width = StringWidth(name);
    int32_t x = slotLeft + (slot - width) / 2;
    if (x < textLeft) x = textLeft;
    TextFace(seat == taker ? kFaceUnderline : 0);
    TextAt(name, x, y);
    TextFace(0);
  }
  TextFont(0);
  TextSize(12);
}

void PCLastCard3PlayerView::GetWishRect(tagRECT& r) {
  SkatLastCardView::GetWishRect(r);
  r.right += GetDlogZusHoriSize(0);
  r.bottom += GetDlogZusVertSize(0, 0);
}

// ---------------------------------------------------------------------------
// Open hand

void SkatOffenView::InitOffen(PlayModul* module, int16_t player, SkatDisplayPref* prefs, SkatOwnCardView* table,
                              int16_t count, HWND window) {
  InitSkatView(module, prefs, window, nullptr);
  offenPlayer = player;
  offenTable = table;
  // A count outside 1 to 12 becomes 10; 12 is the size of the hand array in Draw.
  offenCount = count > 0 && count <= 12 ? count : 10;
  ReReadCards();
}

// Copies no cards: it has the module sort the player's hand by the table's grandSort flag, or in
// null order without a table. Draw calls it each time, so a change of that flag takes effect at
// the next draw.
void SkatOffenView::ReReadCards() {
  PlayModul* m = static_cast<PlayModul*>(modul);
  if (m == nullptr || offenPlayer < 0 || offenPlayer > 2) return;
  bool grand = offenTable != nullptr && offenTable->grandSort != 0;
  if (grand)
    m->DoGrandSort(offenPlayer);
  else
    m->DoNullSort(offenPlayer);
}

// The small-card preference wins over full size, and card size 0 also takes the icon rectangle
// unless full size is on. DrawHand reads smallPictsOnly, which is set here, so this must run
// before it.
void SkatOffenView::CardLayout(tagRECT& card, bool& fanned) {
  smallPictsOnly = pref != nullptr && pref->smallCardsInWindows ? 1 : 0;
  fullPicts = pref != nullptr && pref->fullSizeOwnCards ? 1 : 0;
  card = MakeRect(0, 0, 0, 0);
  if (pref != nullptr) {
    if (smallPictsOnly || (!fullPicts && pref->cardSize == 0))
      pref->GetIconCardRect(card);
    else if (fullPicts)
      pref->GetFullCardRect(card);
    else
      pref->GetCardRect(card);
  }
  card = AtOrigin(card);
  fanned = fullPicts && !smallPictsOnly;
}

// Expects card at the origin, as CardLayout leaves it. Fanned cards 71 wide step by 71 * 8 / 18 +
// 1 = 32, so they start at 1, 33 and 65. Otherwise there are two rows: of 10 cards sized 71 by 96,
// index 7 falls in column 2 of row 1, at left 145 and top 98.
tagRECT SkatOffenView::CardCell(int16_t i, const tagRECT& card, bool fanned) const {
  int32_t w = card.right, h = card.bottom;
  if (fanned) {
    int32_t left = 1 + i * ((w * 8) / 18 + 1);
    return MakeRect(left, 1, left + w, 1 + h);
  }
  int16_t half = static_cast<int16_t>(offenCount / 2);
  int16_t col = half > 0 ? static_cast<int16_t>(i % half) : 0;
  int16_t row = half > 0 && i >= half ? 1 : 0;
  int32_t left = 1 + col * (w + 1);
  int32_t top = 1 + row * (h + 1);
  return MakeRect(left, top, left + w, top + h);
}

void SkatOffenView::GetWishRect(tagRECT& r) {
  tagRECT card;
  bool fanned = false;
  CardLayout(card, fanned);
  int32_t w = card.right, h = card.bottom;
  // Ends one pixel past the last cell: ten cards 71 wide need 31 * 9 + 71 + 11 = 361 when fanned
  // and 5 * 72 + 1 = 361 in two rows.
  if (fanned)
    r = MakeRect(0, 0, ((w * 8) / 18) * (offenCount - 1) + w + offenCount + 1, h + 2);
  else
    r = MakeRect(0, 0, (offenCount / 2) * (w + 1) + 1, 2 * h + 3);
}

void SkatOffenView::Draw(const tagRECT&) {
  ReReadCards();
  tagRECT card;
  bool fanned = false;
  CardLayout(card, fanned);
  SkatKarten hand[12] = {};
  if (modul != nullptr) modul->GetPlayerCard(hand, offenPlayer);
  int16_t n = offenCount > 12 ? 12 : offenCount;
  DrawHand(hand, n, card, fanned);
}

// An entry of 0 is a missing card. A fanned hand closes up over it, whereas in two rows its cell
// is erased and later cards keep their places.
void SkatOffenView::DrawHand(const unsigned char* hand, int16_t n, const tagRECT& card, bool fanned) {
  if (fanned) {
    int16_t drawn = 0;
    for (int16_t i = 0; i < n; ++i) {
      if (hand[i] == 0) continue;
      DrawCard(hand[i], CardCell(drawn, card, true));
      ++drawn;
    }
    // A card just played leaves no trace right of the last card.
    tagRECT rest = drawn > 0 ? CardCell(static_cast<int16_t>(drawn - 1), card, true) : CardCell(0, card, true);
    // With cards left, erasing starts at the right edge of the last one. With none, the first cell
    // is included, so the final card disappears too.
    if (drawn > 0) rest.left = rest.right;
    tagRECT whole;
    GetWndPortRect(wnd, whole);
    rest.right = whole.right > rest.left ? whole.right : rest.left;
    rest.top = 0;
    rest.bottom = whole.bottom;
    if (rest.right > rest.left) EraseRect(&rest);
    return;
  }
  for (int16_t i = 0; i < n; ++i) {
    tagRECT cell = CardCell(i, card, false);
    if (hand[i] == 0) {
      EraseRect(&cell);
      continue;
    }
    if (smallPictsOnly || cell.right - cell.left < 100)
      DrawIconCard(hand[i], cell);
    else
      DrawCard(hand[i], cell);
  }
}

void PCOffen3PlayerView::GetWishRect(tagRECT& r) {
  SkatOffenView::GetWishRect(r);
  r.right += GetDlogZusHoriSize(0) + 2;
  r.bottom += GetDlogZusVertSize(0, 0) + 2;
}

// ---------------------------------------------------------------------------
// Played-cards grid

int16_t IsPlayOutView::GetDXPos(int16_t column) {
  return column >= 1 && column <= 8 ? static_cast<int16_t>(35 + 30 * column) : 0;
}

// The column comes from code % 8 but the row from (code - 1) / 8, so 8, 16, 24 and 32 land in the
// first column of their own rows. Code 8 gives offsets 62 and 28, code 9 gives 92 and 48.
Point IsPlayOutView::CellOf(int16_t code, const tagRECT& r) {
  Point p;
  p.h = static_cast<int16_t>(r.left + 62 + 30 * (code % 8));
  p.v = static_cast<int16_t>(r.top + 28 + 20 * ((code - 1) / 8));
  return p;
}

void IsPlayOutView::DrawNNPlayed(int16_t card, int16_t number, const tagRECT& r, bool nullGame) {
  // The conversion precedes the range test and the position, because a null game has another
  // column order. Negative cards become 0 first, as the unsigned SkatKarten cannot hold them.
  if (nullGame) card = ToolGetNullCode(static_cast<SkatKarten>(card > 0 ? card : 0));
  if (card <= 0 || card > 32) return;
  Point p = CellOf(card, r);
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
  TextAt(text, p.h, p.v);
}

// Leaves font 3 at size 10 set, which the headings and numbers drawn afterwards use.
void IsPlayOutView::DrawRahmenGlob(const tagRECT& r) {
  TextFont(3);
  TextSize(10);
  for (int i = 0; i < 4; ++i) {
    int16_t y = static_cast<int16_t>(r.top + 12 + 20 * i);
    MoveTo(static_cast<int16_t>(r.left), y);
    LineTo(static_cast<int16_t>(r.right - 1), y);
    char label[64] = "";
    LoadProgramString(static_cast<uint16_t>((gEnglischVers ? kTextSuitsEnglish : kTextSuitsOld) + i), label,
                      sizeof label);
    TextAt(label, r.left + 5, r.top + 28 + 20 * i);
  }
}

void IsPlayOutView::DrawRahmen(const tagRECT& r, bool nullGame) {
  const char* bube = gEnglischVers ? " J" : gAltDeutschKarte ? " U" : " B";
  const char* dame = gEnglischVers ? " Q" : gAltDeutschKarte ? " O" : " D";
  const char* ass = gEnglischVers ? "Ace" : "As";
  // The first heading stands over the codes divisible by 8: the jack here, the ace in null order.
  const char* suitOrder[8] = {bube, " 7", " 8", " 9", dame, " K", "10", ass};
  const char* nullOrder[8] = {ass, " 7", " 8", " 9", "10", bube, dame, " K"};
  const char* const* heads = nullGame ? nullOrder : suitOrder;
  for (int16_t c = 1; c <= 8; ++c) TextAt(heads[c - 1], r.left + GetDXPos(c), r.top + 10);
  for (int i = 0; i < 8; ++i) {
    int16_t x = static_cast<int16_t>(r.left + 55 + 30 * i);
    MoveTo(x, static_cast<int16_t>(r.top));
    LineTo(x, static_cast<int16_t>(r.bottom - 1));
  }
}

void SkatIsPlayOutView::InitShowPlayCard(PlayModul* module, HWND window, SkatDisplayPref* prefs) {
  InitSkatView(module, prefs, window, nullptr);
  // GetFileConnection looks at modul, so InitSkatView has to run first.
  gameRecord = GetFileConnection();
  showCards = true;
  lastWasNull = false;
}

// A module's own record is preferred to the global file. The result is null if gFile is, and the
// card getters test for that.
SkatFile* SkatIsPlayOutView::GetFileConnection() {
  PlayModulWithFile* m = dynamic_cast<PlayModulWithFile*>(modul);
  if (m != nullptr && m->recordFile != nullptr) return m->recordFile;
  return gFile;
}

// The record keeps the skat in trump code and the trick cards in deck order.
int16_t SkatIsPlayOutView::GetSkatCard(int16_t n) {
  if (gameRecord == nullptr || n < 0 || n > 1) return 0;
  return gameRecord->Record().skatKarten[n];
}

int16_t SkatIsPlayOutView::GetStichCard(int16_t trick, int16_t seat) {
  if (gameRecord == nullptr || trick < 0 || trick > 9 || seat < 0 || seat > 2) return 0;
  uint8_t card = gameRecord->Record().stiche[trick][seat];
  // Entries outside 1 to 32 count as not played. DrawNNPlayed converts the code returned here once
  // more for a null game.
  return card >= 1 && card <= 32 ? ToolGetGrandCode(card) : 0;
}

int16_t SkatIsPlayOutView::GetAusspieler(int16_t trick) {
  if (gameRecord == nullptr || trick < 0 || trick > 9) return -1;
  // trick counts from 0 but the leader array from 1, so the first trick reads leader[1]. The -1
  // above matches no seat.
  return gameRecord->Record().leader[trick + 1];
}

// A true result also promises a module and a non-null work, which NullGame and SkatHidden rely on
// when they dereference them.
bool SkatIsPlayOutView::GameRunning() const {
  const PlayModul* m = static_cast<const PlayModul*>(modul);
  return m != nullptr && m->gameRunning != 0 && m->work != nullptr;
}

bool SkatIsPlayOutView::NullGame() const {
  return GameRunning() && static_cast<const PlayModul*>(modul)->work->gameClass == kClassNull;
}

bool SkatIsPlayOutView::SkatHidden() const {
  const PlayModul* m = static_cast<const PlayModul*>(modul);
  if (!GameRunning()) return true;
  // After the last trick everyone may see the skat; before, only a declaring
  // human who took it up.
  if (m->work->trickNo > 10) return false;
  return m->work->espSeat != 0 || m->work->skatState == 1;
}

void SkatIsPlayOutView::Draw(const tagRECT& r) {
  bool running = GameRunning();
  bool isNull = NullGame();
  // A null game has other headings and columns, so entering one clears the grid first. Later draws
  // of the same game go over what is already there.
  if (!running || (isNull && !lastWasNull)) EraseRect(&r);
  lastWasNull = isNull;
  DrawRahmenGlob(r);
  DrawRahmen(r, isNull);
  if (!running) return;
  if (!SkatHidden()) {
    TextFace(kFaceBold);
    for (int16_t n = 0; n < 2; ++n) DrawNNPlayed(GetSkatCard(n), 0, r, isNull);
  }
  static const int16_t kSeatFace[3] = {0, kFaceUnderline, kFaceBold | kFaceUnderline};
  for (int16_t seat = 0; seat < 3; ++seat) {
    for (int16_t t = 0; t < 10; ++t) {
      int16_t card = GetStichCard(t, seat);
      if (card <= 0) continue;
      int16_t face = kSeatFace[seat];
      // The seat that led the trick gets italics on top of its own face: seat 2 leading gives 1 +
      // 4 + 2 = 7.
      if (GetAusspieler(t) == seat) face = static_cast<int16_t>(face | kFaceItalic);
      TextFace(face);
      DrawNNPlayed(card, static_cast<int16_t>(t + 1), r, isNull);
    }
  }
  TextFace(0);
}
