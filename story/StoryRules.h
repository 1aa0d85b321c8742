// The rules of the town: the stake range of each room type, the surcharges of
// the optional rules, the minimum series, the doorman, the first body values
// of a newcomer and the small number formats of the entry dialog. Everything
// here works on the preferences record alone, so it runs in every build.
#pragma once

#include <cstddef>
#include <cstdint>

struct SkatPrefRecord;

// Room types of the town (2 cheapest .. 8 dearest).
constexpr int16_t kFirstRoomType = 2;
constexpr int16_t kLastRoomType = 8;

// Bits of the options word (the preference `storyRoomFlags`).
enum : int16_t {
  kOptThrownLoses = 0x01,
  kOptWrongAnnounceTime = 0x02,
  kOptNoProposal = 0x04,
  kOptHouseRules = 0x08,
  kOptRandomStandard = 0x10,
  kOptRandomGroupA = 0x20,
  kOptRandomGroupB = 0x40,
  kOptRandomAny = 0x70,
};

// The allowed stake of a room in units of the capital: per point at an
// open-ended table, else for the win. False (range untouched) for a game other
// than 0, 1, 2 in the per-point case; any other room type gives 0 - 0.
bool CalcEinsatzForRoom(int16_t roomType, double& minimum, double& maximum, int16_t game, bool perPoint);

// The seven surcharge percentages of a room (thrown card loses, wrong
// announcement time, no proposal, house rules, random standard set, set A,
// set B); null for a room type outside 2..8.
const int16_t* RoomSurcharges(int16_t roomType);

// The shortest series a room allows when a series ends after a number of
// rounds: 3 (Skat) or 4 (four-player games) in rooms 2-4, 6 or 8 in 5-6,
// 15 or 16 in 7-8; 0 elsewhere.
int32_t MinRoundsForRoom(int16_t roomType, int16_t game);

// A stake typed by the player: the first "," counts as the decimal point.
double GetMyOwnEinsatz(const char* text);
// A stake in capital units turned into hundredths, rounded to the nearest
// hundredth (0.29 is 29, never 28).
int32_t StakeToHundredths(double stake);

// The possible win with blanks between groups of three digits.
void FormatGewinn(int32_t value, char* out, size_t size);

// The doorman of the entry dialog. Each "Eintritt" with a capital below the
// room's minimum stake is one attempt: the first two are refused, the third
// ends in the fight. A capital that reaches the minimum always passes.
enum class DoorAnswer : uint8_t { kPass, kRefuse, kFight };
DoorAnswer DoormanStep(double capital, double minimumStake, int16_t& attempts);

// The preferences hold no living body (a fresh record, or a stock used up
// before the program last ended): the player arrives in the town anew.
bool NeedsNewHuman(const SkatPrefRecord& pref);
// New body values and capital from the shared random generator: capital 30.01
// to 49.91, liquid 200-299 ml, food 2000-2599 kcal, daily needs 2000-2599 ml
// and 2000-2999 kcal.
void InitTheHuman(SkatPrefRecord& pref);

// The Skat part of CheckPrefForRoom: a play mode of 4 becomes 1; in rooms 5-8
// the style masks of the simulated players and the strength of the two
// computer seats are raised.
void CheckSkatPrefForRoom(SkatPrefRecord& pref, int16_t roomType);
// Raises a too short series (series ends after rounds) to the room's minimum;
// answers the new number of rounds, 0 when nothing changed.
int32_t CheckRundenCountByRundenEnd(SkatPrefRecord& pref, int16_t roomType);
