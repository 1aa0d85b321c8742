/*
 * Decides by plain arithmetic what a room of the town allows and costs. A room type either picks
 * its own row of the stake table or is folded by RoomGroup into one of three price groups, which
 * index the surcharges and the shortest series. The text helpers turn a typed stake into a number,
 * then into hundredths, and group the digits of a possible win. The remaining functions change the
 * caller's preferences record or attempt counter in place; nothing is kept here between calls.
 */
#include "story/StoryRules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/MACDEFPC.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

struct Range {
  double lo, hi;
};
// Per point: Skat, Doppelkopf, Schafkopf; then the stake for the win.
struct RoomStakes {
  Range perPoint[3];
  Range forWin;
};
// Indexed by room type minus kFirstRoomType, so the seven rows must stay in order from room 2 to
// room 8.
const RoomStakes kStakes[7] = {
    {{{0.01, 0.2}, {0.1, 2}, {0.01, 0.2}}, {30, 100}},
    {{{0.1, 0.4}, {1, 4}, {0.1, 0.4}}, {90, 200}},
    {{{0.25, 1}, {2.5, 10}, {0.25, 1}}, {200, 500}},
    {{{0.5, 2}, {5, 20}, {0.5, 2}}, {500, 2500}},
    {{{3, 8}, {18, 50}, {3, 8}}, {2500, 10000}},
    {{{6, 20}, {40, 120}, {6, 21}}, {10000, 30000}},
    {{{19, 70}, {110, 400}, {20, 70}}, {25000, 200000}},
};

// One row per price group of RoomGroup, not per room: rooms 2-4, 5-6 and 7-8. The columns follow
// the option bits 0x01 to 0x40.
const int16_t kSurcharges[3][7] = {
    {10, 10, 20, 25, 25, 25, 25},
    {5, 5, 5, 15, 25, 25, 25},
    {0, 0, 0, 10, 20, 20, 20},
};

// Answers -1 outside 2..8; callers must test for it before using the result as an index.
int RoomGroup(int16_t roomType) {
  if (roomType >= 2 && roomType <= 4) return 0;
  if (roomType == 5 || roomType == 6) return 1;
  if (roomType == 7 || roomType == 8) return 2;
  return -1;
}

}  // namespace

// True with 0 - 0 means an unknown room, while false means an unknown game with both outputs as
// the caller left them. Room 5 for the win gives 500 to 2500; per point in Skat it gives 0.5 to 2.
bool CalcEinsatzForRoom(int16_t roomType, double& minimum, double& maximum, int16_t game, bool perPoint) {
  if (roomType < kFirstRoomType || roomType > kLastRoomType) {
    minimum = maximum = 0;
    return true;
  }
  const RoomStakes& s = kStakes[roomType - kFirstRoomType];
  if (!perPoint) {
    minimum = s.forWin.lo;
    maximum = s.forWin.hi;
    return true;
  }
  if (game < 0 || game > 2) {
    SysBeep(1);
    return false;
  }
  minimum = s.perPoint[game].lo;
  maximum = s.perPoint[game].hi;
  return true;
}

const int16_t* RoomSurcharges(int16_t roomType) {
  int g = RoomGroup(roomType);
  return g < 0 ? nullptr : kSurcharges[g];
}

int32_t MinRoundsForRoom(int16_t roomType, int16_t game) {
  static const int32_t kSkat[3] = {3, 6, 15};
  static const int32_t kFour[3] = {4, 8, 16};
  int g = RoomGroup(roomType);
  if (g < 0) return 0;
  return game == 0 ? kSkat[g] : kFour[g];
}

// Text beyond 63 characters is cut off, and text without a leading number gives 0. "1,5" gives
// 1.5; a second comma ends the number.
double GetMyOwnEinsatz(const char* text) {
  if (text == nullptr) return 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", text);
  char* comma = std::strchr(buffer, ',');
  if (comma) *comma = '.';
  return std::strtod(buffer, nullptr);
}

int32_t StakeToHundredths(double stake) {
  // 0.29 * 100 is 28.999...: rounding, not cutting, keeps the typed cents.
  return static_cast<int32_t>(std::llround(stake * 100.0));
}

// Lower groups are padded with zeros: 1005 becomes "1 005" and 1234567 becomes "1 234 567". A
// negative value takes the first branch and stays ungrouped.
void FormatGewinn(int32_t value, char* out, size_t size) {
  if (value < 1000) {
    std::snprintf(out, size, "%ld", static_cast<long>(value));
  } else if (value < 1000000) {
    std::snprintf(out, size, "%ld %.3ld", static_cast<long>(value / 1000), static_cast<long>(value % 1000));
  } else {
    std::snprintf(out, size, "%ld %.3ld %.3ld", static_cast<long>(value / 1000000),
                  static_cast<long>((value / 1000) % 1000), static_cast<long>(value % 1000));
  }
}

// The caller owns the counter and must set it to 0 for a new visit. Passing leaves it unchanged.
DoorAnswer DoormanStep(double capital, double minimumStake, int16_t& attempts) {
  if (capital >= minimumStake) return DoorAnswer::kPass;
  ++attempts;
  return attempts >= 3 ? DoorAnswer::kFight : DoorAnswer::kRefuse;
}

bool NeedsNewHuman(const SkatPrefRecord& pref) {
  // fitnessValues: food (kcal), liquid (ml). A stock of 0 is no living body.
  return pref.fitnessValues[0] <= 0 || pref.fitnessValues[1] <= 0;
}

void InitTheHuman(SkatPrefRecord& pref) {
  pref.capitalTenths = Random() % 200 + 300;
  pref.capitalHundredths = 1;
  pref.fitnessValues[1] = static_cast<int16_t>(Random() % 100 + 200);
  pref.fitnessValues[0] = static_cast<int16_t>(Random() % 600 + 2000);
  pref.fitnessLimits[1] = static_cast<int16_t>(Random() % 600 + 2000);
  pref.fitnessLimits[0] = static_cast<int16_t>(Random() % 1000 + 2000);
}

void CheckSkatPrefForRoom(SkatPrefRecord& pref, int16_t roomType) {
  if (pref.playMode == kPlayModeLearn) pref.playMode = kPlayModeTable;
  int g = RoomGroup(roomType);
  if (g <= 0) return;
  // The masks select bits 10 to 25 for rooms 5-6 and bits 18 to 25 for rooms 7-8. A seat style
  // below the threshold jumps to the raised value: in room 5 a 13 becomes 20, but a 14 stays.
  const int32_t mask = g == 1 ? 0x3fffc00 : 0x3fc0000;
  const int32_t below = g == 1 ? 14 : 24;
  const int32_t raised = g == 1 ? 20 : 25;
  pref.ligaStyleMask = mask;
  pref.pokalStyleMask = mask;
  for (int s = 1; s <= 2; ++s)
    if (pref.seatStyle[s] < below) pref.seatStyle[s] = raised;
}

int32_t CheckRundenCountByRundenEnd(SkatPrefRecord& pref, int16_t roomType) {
  if (pref.seriesEndRule != kSpielEndeSpiele) return 0;
  // Always asks for the Skat minimum (game 0). A room outside the town has minimum 0.
  int32_t least = MinRoundsForRoom(roomType, 0);
  if (pref.seriesGames >= least) return 0;
  pref.seriesGames = least;
  return least;
}
