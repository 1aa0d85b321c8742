/*
 * Gathers a player's Skat counters, derives one performance value from them and shows both, either
 * painted at fixed positions or written into dialog items. Both forms take a fresh snapshot
 * through ReadStatCounters when they draw, while the performance value is cached under the flag
 * recalc. Initialisation and clearing the statistics set that flag, and working out the value
 * resets it. The dialog form also tests the flag to decide whether to write at all, so it must be
 * set before a redraw that should show new numbers.
 */
#include "views/SkatOwnInfosView.h"

#include <cstdio>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "skat/base/SkatDisplayPref.h"

SkatStatCounters ReadStatCounters(const SkatDisplayPref& p) {
  SkatStatCounters c{};
  c.games = p.statGames;
  c.won = p.statGamesWon;
  c.declarerGames = p.statDeclarerGames;
  c.declarerWon = p.statDeclarerWon;
  c.tricksDeclarer = p.statTricksDeclarer;
  c.tricksDefender = p.statTricksDefender;
  c.augenDeclarer = p.statAugenDeclarer;
  c.augenDefender = p.statAugenDefender;
  c.series = p.statSeries3;
  for (int i = 0; i < 3; ++i) c.places[i] = p.statPlaces3[i];
  // Cup series and places, league series and its first six places.
  c.further[0] = p.statSeriesCup;
  for (int i = 0; i < 3; ++i) c.further[1 + i] = p.statPlacesCup[i];
  c.further[4] = p.statSeriesLeague;
  for (int i = 0; i < 6; ++i) c.further[5 + i] = p.statPlacesLeague[i];
  c.expected[0] = p.statExpTricksDeclarer;
  c.expected[1] = p.statExpTricksDefender;
  c.expected[2] = p.statExpAugenDeclarer;
  c.expected[3] = p.statExpAugenDefender;
  return c;
}

// Adds four parts: games won, ordinary series, cup series and league series. A part without data
// counts a fixed 60, 6, 14 or 20, together 100. With 100 games, 50 of them won and no series, the
// first part is 50 / 38.34 * 50, about 65.2, and the result about 105.2.
float CalcSkatLeistung(const SkatDisplayPref& p) {
  // Every step is kept as a 32-bit float. The divisors are taken as floats, so
  // that one or two series (or cup series) do not divide by a zero.
  float x = 60.0f;
  if (p.statGames != 0)
    x = static_cast<float>(static_cast<float>(p.statGamesWon) / (static_cast<float>(p.statGames) * 0.3834f) * 50.0f);
  if (p.statSeries3 == 0)
    x = x + 6.0f;
  else
    x = x + static_cast<float>(p.statPlaces3[1] * 2.0f + p.statPlaces3[0] * 4.0f) /
                (static_cast<float>(p.statSeries3) * 2.0f / 3.0f);
  if (p.statSeriesCup == 0)
    x = x + 14.0f;
  else
    x = x + static_cast<float>(p.statPlacesCup[1] * 4.66f + p.statPlacesCup[0] * 9.33f) /
                (static_cast<float>(p.statSeriesCup) / 3.0f);
  if (p.statSeriesLeague == 0) {
    x = x + 20.0f;
  } else {
    const int32_t* c = p.statPlacesLeague;  // counters 2668 .. 2688
    x = x + static_cast<float>(c[1] * 6.0f + c[0] * 9.0f + c[2] * 3.0f + c[3] * 1.5f + c[5] * 0.5f) /
                (static_cast<float>(p.statSeriesLeague) * 0.2f);
  }
  return x;
}

void SkatOwnInfosView::InitOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window) {
  InitSkatView(module, prefs, window, nullptr);
  recalc = true;
  picture = nullptr;
}

void SkatOwnInfosView::Free() {
  // The handle is cleared after the release, so a second Free does not release it again.
  if (picture != nullptr) ReleaseResource(picture, 2);
  picture = nullptr;
  SkatView::Free();
}

// After a call recalc is false, so calling this ahead of the dialog form's Draw makes that Draw
// return without writing.
float SkatOwnInfosView::CalcLeistung() { return CachedLeistung(pref, CalcSkatLeistung); }

void SkatOwnInfosView::InvalItem(int16_t item) {
  tagRECT r;
  GetCtlRect(wnd, item, r);
  InvalWndRect(wnd, &r);
}

// x is the right edge: a text 18 wide drawn for x 200 starts at 182. The width is measured in the
// current font, so font and size must be set first.
void SkatOwnInfosView::DrawOnPos(int32_t value, int16_t x, int16_t y, bool parentheses) {
  char text[32];
  std::snprintf(text, sizeof text, parentheses ? "(%ld)" : "%ld", static_cast<long>(value));
  MoveTo(static_cast<int16_t>(x - StringWidth(text)), y);
  DRAWString(text, 0);
}

void SkatOwnInfosView::DrawOnPosFloat(float value, int16_t x, int16_t y) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  MoveTo(static_cast<int16_t>(x - StringWidth(text)), y);
  DRAWString(text, 0);
}

void SkatOwnInfosView::Draw(const tagRECT&) {
  if (picture != nullptr) {
    tagRECT f;
    GetPictFrame(picture, &f);
    tagRECT at = MakeRect(4, 6, 4 + f.right - f.left, 6 + f.bottom - f.top);
    DrawPicture(picture, &at);
  }
  TextFont(3);
  TextSize(10);
  SkatStatCounters c = pref != nullptr ? ReadStatCounters(*pref) : SkatStatCounters{};
  const int32_t plain[8] = {c.games, c.won, c.declarerGames, c.declarerWon,
                            c.tricksDeclarer, c.tricksDefender, c.augenDeclarer, c.augenDefender};
  for (int16_t i = 0; i < 8; ++i) DrawOnPos(plain[i], 200, static_cast<int16_t>(20 + 16 * i), false);
  const int32_t series[4] = {c.series, c.places[0], c.places[1], c.places[2]};
  for (int16_t i = 0; i < 4; ++i) DrawOnPos(series[i], 200, static_cast<int16_t>(164 + 16 * i), false);
  for (int16_t i = 0; i < 11; ++i) DrawOnPos(c.further[i], 400, static_cast<int16_t>(20 + 16 * i), false);
  for (int16_t i = 0; i < 4; ++i) DrawOnPos(c.expected[i], 260, static_cast<int16_t>(52 + 16 * i), true);
  DrawOnPosFloat(CalcLeistung(), 200, 148);
  TextFont(0);
  TextSize(12);
}

void SkatOwnInfosView::DoKeyDown(int16_t c) {
  if (c == '\r' || c == 3) DoDlogItemClick(1);
}

void SkatOwnInfosView::DoDlogItemClick(int16_t item) {
  if (item == 1) {
    SysBeep(1);
  } else if (item == 2) {
    // Without preferences, or with a false answer from Mac_NoteOK, the counters and gChgPref stay
    // as they are.
    if (pref == nullptr || !Mac_NoteOK(1503, 18, "")) return;
    pref->ClearStatistik();
    gChgPref = 1;
    recalc = true;
    ForceRedraw();
  }
}

void PCSkatOwnInfosView::InitOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window) {
  SkatOwnInfosView::InitOwnInfos(module, prefs, window);
  tagRECT none = MakeRect(0, 0, 0, 0);
  // Draw ignores the rectangle. The call fills the items at once, as the base initialisation has
  // just set recalc.
  Draw(none);
}

void PCSkatOwnInfosView::Draw(const tagRECT&) {
  if (!recalc) return;
  SkatStatCounters c = pref != nullptr ? ReadStatCounters(*pref) : SkatStatCounters{};
  char text[32];
  auto put = [&](int16_t item, long value, const char* format) {
    std::snprintf(text, sizeof text, format, value);
    Set_TabEle(wnd, text, item);
  };
  const int32_t plain[8] = {c.games, c.won, c.declarerGames, c.declarerWon,
                            c.tricksDeclarer, c.tricksDefender, c.augenDeclarer, c.augenDefender};
  // Items 200 to 207 take these counters, 208 the performance value, 209 to 212 the series, 213 to
  // 222 the further counters and 223 to 226 the expected ones.
  for (int16_t i = 0; i < 8; ++i) put(static_cast<int16_t>(200 + i), plain[i], "%ld");
  const int32_t series[4] = {c.series, c.places[0], c.places[1], c.places[2]};
  for (int16_t i = 0; i < 4; ++i) put(static_cast<int16_t>(209 + i), series[i], "%ld");
  for (int16_t i = 0; i < 10; ++i) put(static_cast<int16_t>(213 + i), c.further[i], "%ld");
  for (int16_t i = 0; i < 4; ++i) put(static_cast<int16_t>(223 + i), static_cast<int16_t>(c.expected[i]), "(%ld)");
  // The cast drops the fraction, so 65.9 shows as 65. The call also resets recalc, which keeps
  // later draws from writing until it is set again.
  put(208, static_cast<long>(CalcLeistung()), "%ld");
}
