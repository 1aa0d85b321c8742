/*
 * Computes and shows a player's Doppelkopf statistics from a counter block that is read by byte
 * offset rather than by field name. The performance value combines damped result ratios, a stake
 * term and three placing terms, and the view obtains it through a cache that takes the formula as
 * a callback. For the Windows form the block is unpacked into plain arrays, which are then written
 * as text into numbered dialog items.
 */
#include "views/DopOwnInfosView.h"

#include <cstdio>
#include <cstring>

#include "doppelkopf/PlayDoppelModul.h"
#include "platform/DialogItems.h"
#include "platform/MACDEFPC.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {
// The 32-bit counters of the block at their byte positions.
class Counters {
 public:
  explicit Counters(const DoppelkopfPref& b) : bytes_(reinterpret_cast<const char*>(&b)) {}
  float At(int offset) const {
    // Copying the bytes avoids the alignment and aliasing trouble of reading through a cast
    // pointer.
    int32_t v = 0;
    std::memcpy(&v, bytes_ + offset, sizeof v);
    return static_cast<float>(v);
  }

 private:
  const char* bytes_;
};

// A game kind's result per game; a kind without games counts as 1.
float Ratio(float results, float games) { return games != 0.0f ? results / games : 1.0f; }
}  // namespace

float CalcDopLeistung(const DoppelkopfPref& block) {
  Counters c(block);
  const float w[4] = {c.At(392), c.At(396), c.At(400), c.At(404)};
  const float p[4] = {c.At(132), c.At(136), c.At(140), c.At(144)};
  if (w[0] == 0.0f && w[1] == 0.0f && w[2] == 0.0f && w[3] == 0.0f) return 100.0f;
  float e;
  // Ratio yields 1 for a kind without games, so leaving out such a pair gives the same product as
  // the full formula.
  if (w[1] == 0.0f && w[3] == 0.0f)
    e = Ratio(p[0], w[0]) * Ratio(p[2], w[2]);
  else if (w[0] == 0.0f && w[2] == 0.0f)
    e = Ratio(p[1], w[1]) * Ratio(p[3], w[3]);
  else
    e = Ratio(p[0], w[0]) * Ratio(p[1], w[1]) * Ratio(p[2], w[2]) * Ratio(p[3], w[3]);
  const float d = 10.0f;
  // Only a tenth of the distance from 1 is kept: e = 1.5 gives h = 1.05, e = 0.5 gives 0.95.
  float h = e >= 1.0f ? 1.0f + (e - 1.0f) / d : 1.0f - (1.0f - e) / d;
  const float s0 = c.At(104), s1 = c.At(108);
  // With s0 = 40 and s1 = 10 this is 10 / 20 * 10 = 5.
  float m = s0 == 0.0f ? 10.0f : static_cast<float>(s1 / (s0 * 0.5f)) * 10.0f;
  // The stake term divides by twice the games counted in S0: without such
  // games it counts as no stake at all.
  const float q = c.At(608), k = 2.0f * s0;
  // With s0 = 40 and q = 20, k is 80 and the term adds 100 / 80 * 50 = 62.5.
  if (q == 0.0f || k == 0.0f)
    m = m + 50.0f;
  else
    m = m + static_cast<float>((q + k) / k) * 50.0f;
  float x = h * m;
  // The places terms of the Skat formula on the block's counters.
  const int b2 = 148, b3 = 168, b4 = 188;
  if (c.At(b2) == 0.0f)
    x = x + 6.0f;
  else
    x = x + static_cast<float>(c.At(b2 + 8) * 2.0f + c.At(b2 + 4) * 4.0f) / (c.At(b2) * 2.0f / 3.0f);
  if (c.At(b3) == 0.0f)
    x = x + 14.0f;
  else
    x = x + static_cast<float>(c.At(b3 + 8) * 4.66f + c.At(b3 + 4) * 9.33f) / (c.At(b3) / 3.0f);
  // An even spread also gives 20: a count of 5 with 1 in each weighted counter is (6 + 9 + 3 + 1.5
  // + 0.5) / 1.
  if (c.At(b4) == 0.0f)
    x = x + 20.0f;
  else
    x = x + static_cast<float>(c.At(b4 + 8) * 6.0f + c.At(b4 + 4) * 9.0f + c.At(b4 + 12) * 3.0f +
                               c.At(b4 + 16) * 1.5f + c.At(b4 + 24) * 0.5f) /
                (c.At(b4) * 0.2f);
  return x;
}

void DopOwnInfosView::InitDopOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window,
                                      DoppelkopfPref* dopBlock) {
  InitOwnInfos(module, prefs, window);
  block = dopBlock;
}

float DopOwnInfosView::CalcLeistung() { return CachedLeistung(block, CalcDopLeistung); }

void DopOwnInfosView::DoDlogItemClick(int16_t item) {
  if (item != 2) {
    SkatOwnInfosView::DoDlogItemClick(item);
    return;
  }
  // Clearing asks first; the module clears its block's statistics.
  if (!Mac_NoteOK(1503, 18, "")) return;
  if (auto* m = dynamic_cast<PlayDoppelModul*>(modul)) m->ClearStatistik();
  gChgPref = 1;
  // PCDopOwnInfosView::Draw returns at once while this flag is clear, so it has to be set before
  // the redraw.
  recalc = true;
  ForceRedraw();
}

FourStatCounters ReadFourStatCounters(const void* block, int first, int last, int expected) {
  const char* bytes = static_cast<const char*>(block);
  auto at = [bytes](int offset) {
    int32_t v = 0;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
  };
  FourStatCounters c{};
  for (int i = 0; i < 26; ++i) c.counters[i] = at(first + 4 * i);
  c.counters[26] = at(last);
  for (int i = 0; i < 4; ++i) c.expected[i] = at(expected + 4 * i);
  return c;
}

FourStatCounters ReadDopStatCounters(const DoppelkopfPref& block) { return ReadFourStatCounters(&block, 104, 608, 392); }

// Counter 10 goes to item 210 and counter 11 to item 212.
int16_t FourStatItem(int16_t counter) { return static_cast<int16_t>(counter < 11 ? 200 + counter : 201 + counter); }

void WriteFourStatItems(HWND window, const FourStatCounters& c, float leistung) {
  char text[32];
  for (int16_t i = 0; i < 27; ++i) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(c.counters[i]));
    Set_TabEle(window, text, FourStatItem(i));
  }
  for (int16_t i = 0; i < 4; ++i) {
    std::snprintf(text, sizeof text, "(%hd)", static_cast<short>(c.expected[i]));
    Set_TabEle(window, text, static_cast<int16_t>(228 + i));
  }
  // The cast cuts off the fraction: 87.9 is shown as 87.
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(leistung));
  Set_TabEle(window, text, 211);
}

void PCDopOwnInfosView::InitDopOwnInfos(PlayModulBasis* module, SkatDisplayPref* prefs, HWND window,
                                        DoppelkopfPref* dopBlock) {
  DopOwnInfosView::InitDopOwnInfos(module, prefs, window, dopBlock);
  // Drawing waits until the block is bound; the empty rectangle is fine because Draw ignores it.
  Draw(tagRECT{0, 0, 0, 0});
}

void PCDopOwnInfosView::Draw(const tagRECT&) {
  if (!recalc) return;
  WriteFourStatItems(wnd, block != nullptr ? ReadDopStatCounters(*block) : FourStatCounters{}, CalcLeistung());
}
