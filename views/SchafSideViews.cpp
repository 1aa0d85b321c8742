/*
 * Supplies the side windows of the Schafkopf game: open hand, score sheet, league table,
 * statistics and hints. The views reach the rules through a dynamic_cast of their module to
 * PlaySchafModul and fall back to defaults when the cast or its Ai() yields null. Statistics come
 * from a SchafkopfPref block whose counters are read by byte offset and condensed into one rating.
 * Clearing the statistics sets recalc, which the dialog variant needs before it writes its items
 * again.
 */
#include "views/SchafSideViews.h"

#include <cstdio>
#include <cstring>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "schafkopf/PlaySchafModul.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {
constexpr uint16_t kTextSpielweise = 1000;  // list 1600 index i is string 1000 + i
constexpr int16_t kReasonHuman = 32;        // "Der Mensch spielte diese Karte."

// The 32-bit and 16-bit counters of the block at their byte positions.
int32_t Long(const SchafkopfPref& b, int offset) {
  // memcpy lets the offset be unaligned and avoids type-punned access. The caller must keep offset
  // plus four bytes inside the block, as nothing here checks it.
  int32_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&b) + offset, sizeof v);
  return v;
}
int16_t Word(const SchafkopfPref& b, int offset) {
  int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&b) + offset, sizeof v);
  return v;
}
float F(const SchafkopfPref& b, int offset) { return static_cast<float>(Long(b, offset)); }
// A game kind's result per game; a kind without games counts as 1.
float Ratio(float results, float games) { return games != 0.0f ? results / games : 1.0f; }
// A ratio around 1 drawn towards 1 by the divisor.
float Damp(float v, float d) { return v >= 1.0f ? 1.0f + (v - 1.0f) / d : 1.0f - (1.0f - v) / d; }

// Null until SetSchSpielartText installs a function; until then GetSpielart yields an empty text.
SchSpielartTextFn gSchSpielartText = nullptr;
}  // namespace

// Eight cards is the fallback when no module or no rules object exists yet.
int16_t SchafCardsPerHand(const PlaySchafModul* module) {
  return module != nullptr && module->Ai() != nullptr ? module->Ai()->CardsPerHand() : 8;
}

// ---------------------------------------------------------------------------
// Open hand

void SortSchafHand(unsigned char* cards, int16_t n, const DopTrumpfInfo& game) {
  if (cards == nullptr || n <= 1) return;
  // Higher keys first: trumps above every side card, then by suit.
  auto key = [&](unsigned char c) -> int32_t {
    // Empty places and codes beyond 32 get the lowest key, so they sink behind the real cards.
    if (c == 0 || c > 32) return -1;
    const int16_t trump = SchTrumpOrder(c, game);
    if (trump > 0) return 1000 + trump;
    return 100 * SchSuit(c) + SchSideOrder(c, game);
  };
  // Insertion sort into descending order. The strict comparison leaves equal keys in their order
  // and stops at the first neighbour that is not smaller.
  for (int16_t i = 1; i < n; ++i)
    for (int16_t j = i; j > 0 && key(cards[j]) > key(cards[j - 1]); --j) {
      unsigned char t = cards[j];
      cards[j] = cards[j - 1];
      cards[j - 1] = t;
    }
}

void SchafOffenView::Draw(const tagRECT&) {
  ReReadCards();
  tagRECT card;
  bool fanned = false;
  CardLayout(card, fanned);
  SkatKarten hand[12] = {};
  if (modul != nullptr) modul->GetPlayerCard(hand, offenPlayer);
  // The local hand has twelve places, so a larger count is cut before sorting and drawing.
  const int16_t n = offenCount > 12 ? 12 : offenCount;
  auto* m = dynamic_cast<PlaySchafModul*>(modul);
  DopTrumpfInfo game = {0, schRufspiel};
  if (m != nullptr && m->Ai() != nullptr) {
    game = m->Ai()->trumpfInfo;
    // While the masked kind is schWeiter, the hand is sorted as a Rufspiel with the trump from
    // RufTrumpf().
    if (SchMasked(game.spielart) == schWeiter) game = {m->Ai()->RufTrumpf(), schRufspiel};
  }
  SortSchafHand(hand, n, game);
  DrawHand(hand, n, card, fanned);
}

void SchafOffenView::InitOffenSchaf(PlaySchafModul* module, int16_t seat, SkatDisplayPref* prefs, HWND window) {
  InitOffen4(module, seat, prefs, window);
  // The deal fills the first places of each seat's twelve.
  offenCount = SchafCardsPerHand(module);
}

// ---------------------------------------------------------------------------
// Score sheet

SchSpielartTextFn SetSchSpielartText(SchSpielartTextFn fn) {
  // The previous function is returned so that a caller can put it back later.
  SchSpielartTextFn old = gSchSpielartText;
  gSchSpielartText = fn;
  return old;
}

void SchSpielstand::GetSpielart(const One4erResult& row, char* out, size_t size) {
  if (size == 0) return;
  out[0] = 0;
  if (gSchSpielartText != nullptr) gSchSpielartText(row.game, out, size);
}

void SchSpielstand::CurrencyText(const SchafkopfPref* block, char* out, size_t size) {
  if (size == 0) return;
  // The stored word may fill its field without a terminating zero.
  size_t n = block != nullptr ? strnlen(block->schCurrency, sizeof block->schCurrency) : 0;
  // A missing block and an empty currency word both end in the default name.
  if (n == 0) {
    std::snprintf(out, size, "%s", "Pfennig");
    return;
  }
  // The precision stops the read after n bytes, which is what makes an unterminated field usable
  // here.
  std::snprintf(out, size, "%.*s", static_cast<int>(n), block->schCurrency);
}

void SchSpielstand::GetSumText(int16_t seat, char* out, size_t size) {
  DopSpielstand::GetSumText(seat, out, size);
  // Story mode: 2 on, 1 off (0 counts as on).
  if (size == 0 || (pref != nullptr && pref->storyMode != 1)) return;
  auto* m = dynamic_cast<PlaySchafModul*>(modul);
  char currency[260];
  CurrencyText(m != nullptr ? m->Block() : nullptr, currency, sizeof currency);
  // The currency is appended behind the base class's text; if space runs short, snprintf cuts it
  // and still terminates the string.
  size_t used = std::strlen(out);
  if (used < size) std::snprintf(out + used, size - used, " %s", currency);
}

// ---------------------------------------------------------------------------
// League texts

int16_t GetMsgIndSchafSpielweise(int16_t code) {
  // Codes 1-4, 6-9 (the first two groups) and 11-14, 16-19.
  if (code < 1 || code > 19 || code % 5 == 0) return -1;
  // Code 7 gives group 1 and 144 + 4 + 2 - 1 = 149; code 12 gives group 2 and 160 + 0 + 2 - 1 =
  // 161. Multiples of five were rejected above, so code % 5 is 1 to 4 here.
  int16_t group = static_cast<int16_t>(code / 5);  // 0..3
  int16_t base = group < 2 ? 144 : 160;
  return static_cast<int16_t>(base + (group % 2) * 4 + (code % 5) - 1);
}

char* SchLigaTabelle::GetSpielweiseText(char* buffer, int16_t style) {
  if (buffer == nullptr) return buffer;
  buffer[0] = 0;
  int16_t index = GetMsgIndSchafSpielweise(style);
  // The buffer must hold 256 characters. An invalid code leaves the empty text set above.
  if (index >= 0) LoadProgramString(static_cast<uint16_t>(kTextSpielweise + index), buffer, 256);
  return buffer;
}

// ---------------------------------------------------------------------------
// Statistics

SchStatCounters ReadSchStatCounters(const SchafkopfPref& block) { return ReadFourStatCounters(&block, 384, 688, 672); }

// The rating is a damped product of game results times a base value, plus three places terms.
// Neutral parts give 1 * (10 + 50) + 6 + 14 + 20 = 100, the same value returned at once when no
// kind has games.
float CalcSchLeistung(const SchafkopfPref& b) {
  const float w[4] = {F(b, 672), F(b, 676), F(b, 680), F(b, 684)};
  const float p[4] = {F(b, 412), F(b, 416), F(b, 420), F(b, 424)};
  if (w[0] == 0.0f && w[1] == 0.0f && w[2] == 0.0f && w[3] == 0.0f) return 100.0f;
  float e;
  // Kinds 0 and 2 form one pair, 1 and 3 the other. Ratio gives 1 for a kind without games, so an
  // empty pair never changes the product.
  if (w[1] == 0.0f && w[3] == 0.0f)
    e = Ratio(p[0], w[0]) * Ratio(p[2], w[2]);
  else if (w[0] == 0.0f && w[2] == 0.0f)
    e = Ratio(p[1], w[1]) * Ratio(p[3], w[3]);
  else
    e = Ratio(p[0], w[0]) * Ratio(p[1], w[1]) * Ratio(p[2], w[2]) * Ratio(p[3], w[3]);
  // Only an eighth of the deviation from 1 counts: 1.8 becomes 1.1 and 0.2 becomes 0.9.
  const float h = Damp(e, 8.0f);
  const float s0 = F(b, 384), s1 = F(b, 388), s2 = F(b, 392), s3 = F(b, 396);
  float m;
  if (s0 == 0.0f) {
    m = 10.0f;
  } else {
    // Neutral is s1 at half of s0: 20 of 40 gives 1 and so m = 10, matching the branch without
    // games. Likewise t is 1 when s3 is a quarter of s2.
    const float base = static_cast<float>(s1 / (s0 * 0.5f));
    if (s2 != 0.0f && s3 != 0.0f) {
      const float t = static_cast<float>(s3 / (s2 * 0.25f));
      m = base * Damp(t, 3.0f) * 10.0f;
    } else {
      m = base * 10.0f;
    }
  }
  // The stakes in units of the Rufspiel tariff; without a tariff or without
  // games there is no unit to divide by, and the stake counts as none.
  const int32_t q = Long(b, 688);
  // q / z below is an integer division that drops the remainder: 255 / 10 counts as 25.
  const int32_t z = Word(b, 358);
  const float k = static_cast<float>(z) * s0;
  if (q == 0 || z == 0 || k == 0.0f)
    m = m + 50.0f;
  else
    m = m + static_cast<float>((static_cast<float>(q / z) + k) / k) * 50.0f;
  float x = h * m;
  // The places terms of the Skat formula on the block's counters.
  const int b2 = 428, b3 = 448, b4 = 468;
  if (F(b, b2) == 0.0f)
    x = x + 6.0f;
  else
    x = x + static_cast<float>(F(b, b2 + 8) * 2.0f + F(b, b2 + 4) * 4.0f) / (F(b, b2) * 2.0f / 3.0f);
  // The fallback matches an even spread: 90 in the total with 30 in each of the two counters gives
  // (139.8 + 279.9) / 30 = 13.99.
  if (F(b, b3) == 0.0f)
    x = x + 14.0f;
  else
    x = x + static_cast<float>(F(b, b3 + 8) * 4.66f + F(b, b3 + 4) * 9.33f) / (F(b, b3) / 3.0f);
  // With a total of 100 and 20 in each of the five counters read, the term is 400 / 20 = 20, again
  // the fallback.
  if (F(b, b4) == 0.0f)
    x = x + 20.0f;
  else
    x = x + static_cast<float>(F(b, b4 + 8) * 6.0f + F(b, b4 + 4) * 9.0f + F(b, b4 + 12) * 3.0f +
                               F(b, b4 + 16) * 1.5f + F(b, b4 + 24) * 0.5f) /
                (F(b, b4) * 0.2f);
  return x;
}

void SchOwnInfosView::InitSchOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window,
                                      SchafkopfPref* schBlock) {
  InitOwnInfos(module, prefs, window);
  block = schBlock;
}

float SchOwnInfosView::CalcLeistung() { return CachedLeistung(block, CalcSchLeistung); }

void SchOwnInfosView::Draw(const tagRECT&) {
  if (picture != nullptr) {
    tagRECT f;
    GetPictFrame(picture, &f);
    tagRECT at = MakeRect(4, 6, 4 + f.right - f.left, 6 + f.bottom - f.top);
    DrawPicture(picture, &at);
  }
  TextFont(3);
  TextSize(10);
  SchStatCounters c = block != nullptr ? ReadSchStatCounters(*block) : SchStatCounters{};
  // The first 14 counters fill the column at 200, the other 13 the column at 400. That leaves its
  // last row, y = 228, free for the rating.
  for (int16_t i = 0; i < 27; ++i)
    DrawOnPos(c.counters[i], i < 14 ? 200 : 400, static_cast<int16_t>(20 + 16 * (i % 14)), false);
  for (int16_t i = 0; i < 4; ++i) DrawOnPos(c.expected[i], 470, static_cast<int16_t>(20 + 16 * i), true);
  DrawOnPosFloat(CalcLeistung(), 400, static_cast<int16_t>(20 + 16 * 13));
  TextFont(0);
  TextSize(12);
}

void SchOwnInfosView::DoDlogItemClick(int16_t item) {
  if (item != 2) {
    SkatOwnInfosView::DoDlogItemClick(item);
    return;
  }
  // Clearing asks first; the module clears its block's statistics.
  if (!Mac_NoteOK(1503, 18, "")) return;
  if (auto* m = dynamic_cast<PlaySchafModul*>(modul)) m->ClearStatistik();
  gChgPref = 1;
  // Must be set before the redraw, because the dialog variant's Draw returns at once without it.
  recalc = true;
  ForceRedraw();
}

void PCSchOwnInfosView::InitSchOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window,
                                        SchafkopfPref* schBlock) {
  SchOwnInfosView::InitSchOwnInfos(module, prefs, window, schBlock);
  // Draw ignores its rectangle and writes dialog items, so an empty one is enough to fill the
  // window at start.
  tagRECT none = MakeRect(0, 0, 0, 0);
  Draw(none);
}

void PCSchOwnInfosView::Draw(const tagRECT&) {
  if (!recalc) return;
  WriteFourStatItems(wnd, block != nullptr ? ReadSchStatCounters(*block) : SchStatCounters{}, CalcLeistung());
}

// ---------------------------------------------------------------------------
// Hints

void SchHinweistextView::InitSchHinweise(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window) {
  InitHinweisView(module, prefs, window);
}

int16_t SchHinweistextView::ReasonTricks(int16_t seat) {
  auto* m = dynamic_cast<PlaySchafModul*>(modul);
  if (m == nullptr || m->Ai() == nullptr || m->playStarted == 0 || seat < 0 || seat > 3) return 0;
  // Clamped to 0 to kMaxCards, so a trick number accepted by ReasonOf stays within that bound.
  int16_t n = m->Ai()->stichNr;
  return n < 0 ? 0 : n > SchaffCalcBestCard::kMaxCards ? SchaffCalcBestCard::kMaxCards : n;
}

bool SchHinweistextView::ReasonOf(int16_t seat, int16_t trick, int16_t* card, int16_t* reason) {
  *card = 0;
  *reason = 0;
  // Tricks count from 1. This test also covers the pointers used below: ReasonTricks returns 0
  // without a module or Ai(), so no trick passes.
  if (trick < 1 || trick > ReasonTricks(seat)) return false;
  auto* m = dynamic_cast<PlaySchafModul*>(modul);
  *card = m->Ai()->tricks[trick - 1].cards[seat];
  *reason = m->computerSeat[seat] ? m->Ai()->PlayReason(seat, static_cast<int16_t>(trick - 1)) : kReasonHuman;
  // A zero card reports false even though the reason may already be filled in, so callers must go
  // by the return value.
  return *card != 0;
}
