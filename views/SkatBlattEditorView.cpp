/*
 * Lets the user lay out a deal by hand. Two arrays hold the deck, one for the selection and one
 * for the distribution; a move writes the card into a free place of the other array and zeroes the
 * place it left, so a card stands in one place at a time. InitBlattEditor has to run first,
 * because it fixes the counts, the card size and the rectangles that drawing and hit testing
 * share. A mouse press is turned into a part number by FindHitPart and carried out by
 * DoDoubleClick, which serves double clicks and drops alike. OK copies a full distribution and the
 * dealer into the Skat module before the table is told to play.
 */
#include "views/SkatBlattEditorView.h"

#include <cstdio>
#include <cstring>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/base/SkatKarten.h"
#include "skat/module/PlayModul.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatViewHost.h"

namespace {

// Layout of the areas (pixels of the editor's client).
constexpr int32_t kLeft = 5;
constexpr int32_t kTopAllSuits = 25;
// Starts lower than with all suits because the suit buttons stand above the row: a button 20 high
// is put at 50 - 20 - 6 = 24.
constexpr int32_t kTopOneSuit = 50;
constexpr int32_t kCardGap = 1;
constexpr int32_t kSuitRowGap = 3;
// Smaller than kRowGap, so that a label fits between two rows without touching the cards above it.
constexpr int32_t kLabelHeight = 16;
// The distribution rows lie 20 pixels apart, each under its label.
constexpr int32_t kRowGap = 20;
constexpr int32_t kSkatGap = 12;

int32_t Width(const tagRECT& r) { return r.right - r.left; }
int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
// The right and bottom edges do not belong to the rectangle, so a point between two places hits
// neither.
bool Inside(Point p, const tagRECT& r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

}  // namespace

void PlayLaidOutDeal(SkatOwnCardView* table) {
  // At a game's end the table's replay would take the finished game off the
  // score sheet; the laid-out deal is a new game, and the finished one stays.
  if (table->modus == kModEnd) table->modus = kModWait;
  table->ReplayGame(false);
}

// The order of the steps matters: the card size is needed to decide whether all suits fit, that
// decision places the selection area, and the distribution rows hang below the selection area.
void SkatBlattEditorView::InitBlattEditor(PlayModulBasis* module, SkatDisplayPref* preferences, HWND window,
                                          int16_t cardCount, int16_t handCount) {
  InitSkatView(module, preferences, window, nullptr);
  editModul_ = module;
  // The card and rectangle arrays have kEdMaxCards places, so a larger count would write past
  // them.
  if (cardCount < 0) cardCount = 0;
  if (cardCount > kEdMaxCards) cardCount = kEdMaxCards;
  cardCount_ = cardCount;
  handCount_ = handCount < 1 ? 1 : handCount;

  static const int16_t kItems[6] = {kEdItemOk, kEdItemKaro, kEdItemHerz, kEdItemPik, kEdItemKreuz, kEdItemReset};
  // Paired with kItems by position; both lists have to be changed together.
  static const int16_t kTexts[6] = {6, 1, 2, 3, 4, 22};
  for (int i = 0; i < 6; ++i) SetX3DControlText(wnd, static_cast<uint32_t>(kItems[i]), 1503, kTexts[i]);
  SetX3DControlText(wnd, kEdItemCancel, 1503, 7);

  if (pref != nullptr) {
    picturesLoaded_ = pref->LoadIconCardPicts() ? 1 : 0;
    pref->GetIconCardRect(cardRect_);
  }
  // Without a card size from the preferences the layout still needs one, as an empty rectangle
  // would put places on top of each other.
  if (RectEmpty(cardRect_)) cardRect_ = MakeRect(0, 0, 40, 60);

  tagRECT single, full;
  GetMaxUseRect(single, full);
  int32_t screenHeight = qd.screenBits.bounds.bottom - qd.screenBits.bounds.top;
  // With cards of 40 x 60 the full height is 240 + 111 + 5 + 180 - 15 = 521 plus the dialog's
  // extra; a screen 600 high leaves 570, so all suits are shown while that extra is at most 49.
  allSuits_ = Height(full) <= screenHeight - 30 ? 1 : 0;

  // With another number of hands both areas stay as they are here, until SetCardsVerteilung or
  // InitAuswahl fills them.
  if (handCount_ == 3) InitAuswahl();
  shownSuit_ = 0;

  // The seats to choose forehand from; the module's forehand selected.
  char names[4][33] = {};
  int16_t shown = handCount_ > 4 ? 4 : handCount_;
  for (int16_t s = 0; s < shown; ++s) {
    char name[256] = {};
    if (module != nullptr) module->GetPlayerName(name, s);
    std::snprintf(names[s], sizeof names[s], "%.32s", name);
  }
  ViewHost().SetComboEntries(wnd, kEdItemVorhand, names, shown);
  int16_t dealer = 0;
  if (module != nullptr) module->GetGeber(dealer);
  {
    ScopedPort port(wnd);
    // The list counts from 1 and the seats from 0. The module keeps the dealer, so the forehand is
    // the player after him; OK takes the same way back.
    SetControlValue(kEdItemVorhand, static_cast<int16_t>(GetSuccPlayer(dealer) + 1));
  }

  InitAuswahlArea();
  InitVerteilungArea();
}

void SkatBlattEditorView::GetMaxUseRect(tagRECT& single, tagRECT& full) {
  int32_t cw = Width(cardRect_), ch = Height(cardRect_);
  int32_t width = cw * 10 + 20 + GetDlogZusHoriSize(0);
  int32_t height = ch * 4 + 111 + GetDlogZusVertSize(0, 1) + 5;
  single = MakeRect(0, 0, width, height);
  // Three more suit rows with gaps of 3, in an area that starts 25 higher, need 3 * ch + 9 - 25 =
  // 3 * ch - 16; the sum here is one pixel more.
  full = MakeRect(0, 0, width, height + ch * 3 - 15);
}

void SkatBlattEditorView::GetAuswahlArea(tagRECT& r) {
  int32_t cw = Width(cardRect_), ch = Height(cardRect_);
  int32_t top = allSuits_ ? kTopAllSuits : kTopOneSuit;
  // Rounded up, so that a last row that is not full still counts: 32 cards give 39 / 8 = 4 rows,
  // 48 give 6.
  int32_t rows = allSuits_ ? (cardCount_ + 7) / 8 : 1;
  r = MakeRect(kLeft, top, kLeft + 8 * (cw + kCardGap), top + rows * ch + (rows - 1) * kSuitRowGap);
}

// With one suit shown, the places of the different suits share the same eight rectangles, so
// whoever uses them must ask PlaceShown first. Place 17 with 40 x 60 cards lies at x = 5 + 41 =
// 46, and at y = 25 + 2 * 63 = 151 with all suits or at y = 50 with one.
void SkatBlattEditorView::InitAuswahlArea() {
  int32_t cw = Width(cardRect_), ch = Height(cardRect_);
  int32_t top = allSuits_ ? kTopAllSuits : kTopOneSuit;
  for (int16_t i = 0; i < cardCount_; ++i) {
    int32_t row = allSuits_ ? i / 8 : 0;
    int32_t x = kLeft + (i % 8) * (cw + kCardGap);
    int32_t y = top + row * (ch + kSuitRowGap);
    auswahlRect_[i] = MakeRect(x, y, x + cw, y + ch);
  }
}

void SkatBlattEditorView::InitVerteilungArea() {
  int32_t cw = Width(cardRect_), ch = Height(cardRect_);
  tagRECT sel;
  GetAuswahlArea(sel);
  int16_t m = CardsPerRow();
  // What does not divide evenly among the hands is the skat: 32 cards for 3 hands give rows of 10
  // and a rest of 2.
  int16_t rest = static_cast<int16_t>(cardCount_ - m * handCount_);
  // A row of m cards fits in six card widths (the cards overlap), so that
  // the skat, the buttons and the forehand choice find room beside the rows.
  int32_t step = m > 1 ? (cw * 6 - cw) / (m - 1) : cw;
  // Ten cards 40 wide get a step of 200 / 9 = 22 and overlap; five would be pulled apart to 50 and
  // are held at 41, the spacing of the selection area.
  if (step > cw + kCardGap) step = cw + kCardGap;
  int32_t top = sel.bottom + kLabelHeight + 4;
  for (int16_t row = 0; row < handCount_; ++row) {
    int32_t y = top + row * (ch + kRowGap);
    // The first four label places belong to rows and the fifth to the skat, so a row after the
    // fourth must not go beyond index 3.
    labelRect_[row < 4 ? row : 3] = MakeRect(kLeft, y - kLabelHeight, kLeft + 6 * cw, y - 2);
    for (int16_t k = 0; k < m; ++k) {
      int32_t x = kLeft + k * step;
      verteilungRect_[row * m + k] = MakeRect(x, y, x + cw, y + ch);
    }
  }
  // The places after the rows (the skat) to the right of the last row.
  int32_t lastY = top + (handCount_ - 1) * (ch + kRowGap);
  // Measured from the right edge of the row's last card: with ten cards 40 wide, 5 + 9 * 22 + 40 +
  // 12 = 255. With fewer cards than hands there are no rows, and the places begin near the left
  // margin.
  int32_t skatX = kLeft + (m > 0 ? (m - 1) * step + cw : 0) + kSkatGap;
  for (int16_t k = 0; k < rest; ++k) {
    int32_t x = skatX + k * (cw + kCardGap);
    verteilungRect_[m * handCount_ + k] = MakeRect(x, lastY, x + cw, lastY + ch);
  }
  labelRect_[4] = MakeRect(skatX, lastY - kLabelHeight, skatX + 2 * cw, lastY - 2);

  // The buttons at the right edge, the suit buttons only with one suit shown.
  int32_t right = cw * 10 + 20;
  static const int16_t kRight[3] = {kEdItemOk, kEdItemCancel, kEdItemReset};
  static const int32_t kBelow[3] = {35, 65, 95};
  for (int i = 0; i < 3; ++i) {
    tagRECT b{};
    GetBoxX3DItem(wnd, static_cast<uint32_t>(kRight[i]), &b);
    // An item whose box is empty is given a usual width, so that it still ends 30 pixels before
    // the right edge.
    int32_t bw = Width(b) > 0 ? Width(b) : 70;
    MoveToX3DItem(wnd, static_cast<uint32_t>(kRight[i]), static_cast<int16_t>(right - 30 - bw),
                  static_cast<int16_t>(top + kBelow[i]));
  }
  // The suit buttons in a row over the one suit shown.
  int32_t x = kLeft;
  // Relies on the four suit items having consecutive numbers, as DoDlogItemClick does.
  for (int16_t id = kEdItemKaro; id <= kEdItemKreuz; ++id) {
    if (allSuits_) {
      HideX3DItem(wnd, static_cast<uint32_t>(id));
      continue;
    }
    tagRECT b{};
    GetBoxX3DItem(wnd, static_cast<uint32_t>(id), &b);
    int32_t bh = Height(b) > 0 ? Height(b) : 20;
    MoveToX3DItem(wnd, static_cast<uint32_t>(id), static_cast<int16_t>(x), static_cast<int16_t>(kTopOneSuit - bh - 6));
    x += (Width(b) > 0 ? Width(b) : 45) + 3;
    ShowX3DItem(wnd, static_cast<uint32_t>(id));
  }
  // The forehand choice over the buttons, with its label (item 208) above
  // it; near the top right when all suits are shown in a wide window.
  tagRECT combo{};
  GetBoxX3DItem(wnd, kEdItemVorhand, &combo);
  int32_t cw2 = Width(combo) > 0 ? Width(combo) : 75;
  // The width is 10 * cw + 20, so this holds for cards wider than 65 pixels.
  if (allSuits_ && right > 670) {
    MoveToX3DItem(wnd, kEdItemVorhand, static_cast<int16_t>(right - 30 - cw2), 2);
    HideX3DItem(wnd, kEdItemVorhandLabel);
  } else {
    MoveToX3DItem(wnd, kEdItemVorhand, static_cast<int16_t>(right - 30 - cw2), static_cast<int16_t>(top + 4));
    MoveToX3DItem(wnd, kEdItemVorhandLabel, static_cast<int16_t>(right - 30 - cw2),
                  static_cast<int16_t>(top - kLabelHeight));
  }
}

tagRECT SkatBlattEditorView::UsedArea() const {
  // Begins with the width on which the buttons are aligned, so that narrow rows do not cut them
  // off. The selection area needs no look of its own, as it lies above the rows and is narrower.
  tagRECT r = MakeRect(0, 0, Width(cardRect_) * 10 + 20, 0);
  for (int16_t i = 0; i < cardCount_; ++i) {
    if (verteilungRect_[i].bottom > r.bottom) r.bottom = verteilungRect_[i].bottom;
    if (verteilungRect_[i].right > r.right) r.right = verteilungRect_[i].right;
  }
  r.bottom += 10;
  return r;
}

void SkatBlattEditorView::ClearAuswahl() {
  std::memset(auswahl_, 0, sizeof auswahl_);
  std::memset(verteilung_, 0, sizeof verteilung_);
}

void SkatBlattEditorView::InitAuswahl() {
  ClearAuswahl();
  // Card codes start at 1 because 0 marks an empty place; card i + 1 has its home at place i,
  // which puts eight codes in each suit row.
  for (int16_t i = 0; i < cardCount_; ++i) auswahl_[i] = static_cast<unsigned char>(i + 1);
}

// Expects at least cardCount_ bytes, in the order of the places: the rows first, then the skat.
void SkatBlattEditorView::SetCardsVerteilung(const unsigned char* cards) {
  ClearAuswahl();
  bool used[kEdMaxCards + 1] = {};
  for (int16_t i = 0; i < cardCount_; ++i) {
    // If code 5 comes twice, the second place stays empty, and the code that is missing for it
    // turns up in the selection.
    unsigned char c = cards[i];
    // A card outside the deck or given twice is left out.
    if (c < 1 || c > cardCount_ || used[c]) continue;
    used[c] = true;
    verteilung_[i] = c;
  }
  // The cards not given stay in the selection, each on its own place.
  for (int16_t i = 0; i < cardCount_; ++i)
    if (!used[i + 1]) auswahl_[i] = static_cast<unsigned char>(i + 1);
}

// As a card cannot stand in two places, a full distribution holds the whole deck, each card once.
bool SkatBlattEditorView::IsUserCardsOkay() {
  for (int16_t i = 0; i < cardCount_; ++i)
    if (verteilung_[i] == 0) return false;
  return true;
}

bool SkatBlattEditorView::PlaceShown(int16_t place) const { return allSuits_ || place / 8 == shownSuit_; }

// The selection counts from 1 and the distribution from 101, so 0 is free to mean no hit. With
// `takeCard` the search ends at the uppermost place even if it is empty, in keeping with what is
// seen there.
int16_t SkatBlattEditorView::FindHitPart(Point p, bool takeCard) {
  for (int16_t i = 0; i < cardCount_; ++i) {
    if (!PlaceShown(i) || !Inside(p, auswahlRect_[i])) continue;
    if (takeCard && auswahl_[i] == 0) return 0;
    return static_cast<int16_t>(i + 1);
  }
  // Overlapping places: the one drawn last (the highest) lies on top.
  for (int16_t i = static_cast<int16_t>(cardCount_ - 1); i >= 0; --i) {
    if (!Inside(p, verteilungRect_[i])) continue;
    if (takeCard && verteilung_[i] == 0) return 0;
    return static_cast<int16_t>(kEdDistPart + 1 + i);
  }
  return 0;
}

void SkatBlattEditorView::InvalPart(int16_t part) {
  if (part >= 1 && part <= cardCount_) InvalWndRect(wnd, &auswahlRect_[part - 1]);
  else if (part > kEdDistPart && part <= kEdDistPart + cardCount_) {
    // The neighbours overlap the place: redraw the row from it on.
    tagRECT r = verteilungRect_[part - kEdDistPart - 1];
    r.right += Width(cardRect_) * 6;
    InvalWndRect(wnd, &r);
  }
}

// For a double click `to` is ignored, and for a drop it is where the search for a free place
// begins. In both cases it is then set to the place really filled, so that the right spot is
// redrawn.
void SkatBlattEditorView::DoDoubleClick(Point p, int16_t from, int16_t to, bool doubleClick) {
  int16_t n = cardCount_;
  bool fromAuswahl = from >= 1 && from <= n;
  bool fromVerteil = from > kEdDistPart && from <= kEdDistPart + n;
  if (fromAuswahl && auswahl_[from - 1] == 0) return;
  if (fromVerteil && verteilung_[from - kEdDistPart - 1] == 0) return;
  if (!fromAuswahl && !fromVerteil) return;
  int16_t target = -1;
  if (doubleClick) {
    // The first free place is taken, so double clicks fill the hands in row order and then the
    // skat. A card sent back goes to the first gap of the selection, which need not be its home
    // place.
    unsigned char* area = fromAuswahl ? verteilung_ : auswahl_;
    for (int16_t i = 0; i < n; ++i)
      if (area[i] == 0) {
        target = i;
        break;
      }
    // Not reached while the areas share one deck: n cards for n places, and one of them is still
    // at `from`.
    if (target < 0) {
      SysBeep(1);
      return;
    }
    if (fromAuswahl) {
      verteilung_[target] = auswahl_[from - 1];
      auswahl_[from - 1] = 0;
      to = static_cast<int16_t>(kEdDistPart + 1 + target);
    } else {
      auswahl_[target] = verteilung_[from - kEdDistPart - 1];
      verteilung_[from - kEdDistPart - 1] = 0;
      to = static_cast<int16_t>(target + 1);
    }
  } else {
    bool toVerteil = to > kEdDistPart && to <= kEdDistPart + n;
    bool toAuswahl = to >= 1 && to <= n;
    if (!toAuswahl && !toVerteil) {
      // A drop on the selection area between its places starts at its first.
      tagRECT sel;
      GetAuswahlArea(sel);
      if (fromVerteil && Inside(p, sel)) {
        // Starts with the suit on view: suit 2 gives part 17, which is place 16.
        to = static_cast<int16_t>(allSuits_ ? 1 : shownSuit_ * 8 + 1);
        toAuswahl = true;
      } else {
        return;
      }
    }
    if (fromAuswahl == toAuswahl) return;  // a drop on the same area
    unsigned char* area = toVerteil ? verteilung_ : auswahl_;
    int16_t start = toVerteil ? static_cast<int16_t>(to - kEdDistPart - 1) : static_cast<int16_t>(to - 1);
    for (int16_t k = 0; k < n; ++k) {
      // Wraps around at the end: with 32 places and a start at 30 the order is 30, 31, 0, 1 and so
      // on, so a free place before the drop point is found too.
      int16_t i = static_cast<int16_t>((start + k) % n);
      if (area[i] == 0) {
        target = i;
        break;
      }
    }
    if (target < 0) {
      SysBeep(1);
      return;
    }
    if (fromAuswahl) {
      verteilung_[target] = auswahl_[from - 1];
      auswahl_[from - 1] = 0;
      to = static_cast<int16_t>(kEdDistPart + 1 + target);
    } else {
      auswahl_[target] = verteilung_[from - kEdDistPart - 1];
      verteilung_[from - kEdDistPart - 1] = 0;
      to = static_cast<int16_t>(target + 1);
    }
  }
  InvalPart(from);
  InvalPart(to);
}

// From DoMouseDown the point is that of the press, so source and target lie in the same area and
// nothing moves; only an override that follows the mouse can supply another point.
void SkatBlattEditorView::DoCardMove(Point p, int16_t part) {
  // Without a mouse to follow, a move is a drop at `p`.
  DoDoubleClick(p, part, FindHitPart(p, false), false);
}

void SkatBlattEditorView::DoMouseDown(Point p, bool doubleClick) {
  int16_t part = FindHitPart(p, true);
  if (part == 0) {
    SysBeep(1);
    return;
  }
  if (doubleClick) DoDoubleClick(p, part, 0, true);
  else DoCardMove(p, part);
}

void SkatBlattEditorView::DoKeyDown(int16_t key) {
  if (key == 13 || key == 3) DoDlogItemClick(kEdItemOk);
}

void SkatBlattEditorView::DoDlogItemClick(int16_t item) {
  switch (item) {
    case kEdItemKaro:
    case kEdItemHerz:
    case kEdItemPik:
    case kEdItemKreuz:
      // Item 202 gives suit 2, that is places 16 to 23. The cards themselves do not change, just
      // which of them are drawn and can be hit.
      shownSuit_ = static_cast<int16_t>(item - kEdItemKaro);
      ForceRedraw();
      break;
    case kEdItemReset:
      InitAuswahl();
      ForceRedraw();
      break;
    case kEdItemOk: {
      if (!IsUserCardsOkay()) {
        Mac_Note(1503, 23, "");
        return;
      }
      PlayModul* m = dynamic_cast<PlayModul*>(editModul_);
      // The module's saved deal takes exactly 32 cards. With another module or deck the editor is
      // still marked as accepted, but nothing is copied here.
      if (m != nullptr && cardCount_ == 32) {
        std::memcpy(m->savedDeal, verteilung_, 32);
        int16_t forehand;
        {
          ScopedPort port(wnd);
          forehand = static_cast<int16_t>(GetControlValue(kEdItemVorhand) - 1);
        }
        // An empty choice reads 0 and becomes -1, which falls back to the first seat.
        if (forehand < 0 || forehand > 2) forehand = 0;
        m->dealer = GetPrevPlayer(forehand);
      }
      accepted_ = true;
      // Comes after the deal and the dealer are stored, since the table replays what its module
      // holds.
      if (table_ != nullptr) PlayLaidOutDeal(table_);
      break;
    }
    default:
      break;
  }
}

bool SkatBlattEditorView::HandCommandApplies(int16_t command) const {
  switch (command) {
    case kEdCmdRotateForward:
    case kEdCmdRotateBackward:
      return handCount_ > 1;
    case kEdCmdSwap01: return handCount_ > 1;
    case kEdCmdSwap02:
    case kEdCmdSwap12: return handCount_ > 2;
    case kEdCmdSwap03:
    case kEdCmdSwap13:
    case kEdCmdSwap23: return handCount_ > 3;
    default: return false;
  }
}

void SkatBlattEditorView::SwapRows(int16_t a, int16_t b) {
  if (a < 0 || b < 0 || a >= handCount_ || b >= handCount_ || a == b) return;
  int16_t m = CardsPerRow();
  // Swaps the hands' cards alone; the skat places after the rows are left as they are.
  for (int16_t k = 0; k < m; ++k) {
    unsigned char t = verteilung_[a * m + k];
    verteilung_[a * m + k] = verteilung_[b * m + k];
    verteilung_[b * m + k] = t;
  }
}

void SkatBlattEditorView::DoChangeCardsHand(int16_t command) {
  int16_t h = handCount_;
  switch (command) {
    case kEdCmdRotateForward:  // the last row becomes the first
      // Neighbour swaps carry the last row to the top: A B C becomes A C B, then C A B.
      for (int16_t r = static_cast<int16_t>(h - 1); r > 0; --r) SwapRows(r, static_cast<int16_t>(r - 1));
      break;
    case kEdCmdRotateBackward:  // the first row becomes the last
      // The opposite way: A B C becomes B A C, then B C A.
      for (int16_t r = 0; r + 1 < h; ++r) SwapRows(r, static_cast<int16_t>(r + 1));
      break;
    case kEdCmdSwap01: SwapRows(0, 1); break;
    case kEdCmdSwap02: SwapRows(0, 2); break;
    case kEdCmdSwap03: SwapRows(0, 3); break;
    case kEdCmdSwap12: SwapRows(1, 2); break;
    case kEdCmdSwap13: SwapRows(1, 3); break;
    case kEdCmdSwap23: SwapRows(2, 3); break;
    default: break;
  }
  ForceRedraw();
}

void SkatBlattEditorView::Draw(const tagRECT&) {
  if (!picturesLoaded_) return;
  TextFont(3);
  TextSize(10);
  TextFace(1);
  DrawAuswahlCards();
  DrawVerteilungCards();
  TextFace(0);
  TextSize(12);
}

void SkatBlattEditorView::DrawAuswahlCards() {
  for (int16_t i = 0; i < cardCount_; ++i) {
    if (!PlaceShown(i)) continue;
    int16_t card = auswahl_[i];
    if (card == 0) {
      // The frame alone would leave the picture of the card that was moved away, so the place is
      // cleared first.
      EraseRect(&auswahlRect_[i]);
      FrameRect(&auswahlRect_[i]);
    } else {
      DrawIconCard(card, auswahlRect_[i]);
    }
  }
}

void SkatBlattEditorView::DrawVerteilungCards() {
  int16_t m = CardsPerRow();
  for (int16_t row = 0; row < handCount_ && row < 4; ++row) {
    char name[256] = {};
    if (modul != nullptr) modul->GetPlayerName(name, row);
    // A long name ends within its label, clear of the buttons beside the rows.
    CutTextToWidth(name, sizeof name, labelRect_[row].right - labelRect_[row].left);
    EraseRect(&labelRect_[row]);
    MoveTo(static_cast<int16_t>(labelRect_[row].left), static_cast<int16_t>(labelRect_[row].bottom - 3));
    DRAWString(name, 0);
  }
  // With 24 cards for 4 hands nothing is left over, and no skat label is drawn.
  if (cardCount_ > m * handCount_) {
    char skat[kIndStringSize + 2] = {};
    GetIndString(skat, 1501, 3);
    if (skat[0] == '\0') std::strcpy(skat, "Skat");
    EraseRect(&labelRect_[4]);
    MoveTo(static_cast<int16_t>(labelRect_[4].left), static_cast<int16_t>(labelRect_[4].bottom - 3));
    DRAWString(skat, 0);
  }
  // Drawn in rising order so that a later card covers its left neighbour; FindHitPart searches
  // from the other end to match.
  for (int16_t i = 0; i < cardCount_; ++i) {
    int16_t card = verteilung_[i];
    if (card == 0) {
      EraseRect(&verteilungRect_[i]);
      FrameRect(&verteilungRect_[i]);
    } else {
      DrawIconCard(card, verteilungRect_[i]);
    }
  }
}

void SkatBlattEditorView::Free() { SkatView::Free(); }
