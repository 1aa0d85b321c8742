// What every sound number of the program says or sounds like: the one table
// from which the build writes the sound library (tools/soundgen) and against
// which the tests check that every number the program asks for is there.
//
// A sound is either spoken words (one wave file per voice) or an effect (one
// wave file that every voice shares). The library's string of a number names
// its wave file for each of the six voices: number + the voice's number base
// − 1000 (bases 11000, 12000, 13000 female; 1000, 2000, 3000 male).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class SoundKind : uint8_t { Speech, Effect };

struct SoundEntry {
  int16_t number;
  SoundKind kind;
  std::string text;  // German words, or the effect's name
};

// Every sound number with its words or effect, in number order: the words of
// Skat and Schafkopf, and of Doppelkopf where the games share them.
const std::vector<SoundEntry>& SoundTable();
// The entry of a number; null when the table has none.
const SoundEntry* FindSound(int16_t number);

// The Doppelkopf program's own words where Doppelkopf names a game otherwise
// than Schafkopf (Buben-Solo for Wenz, Damen-Solo for Geier), in number order.
// The library keeps them beside the shared ones, at the voiced number +
// kDokoSoundIdOffset; the Doppelkopf program asks there first.
const std::vector<SoundEntry>& DokoSoundWords();
constexpr int32_t kDokoSoundIdOffset = 20000;
// The words the Doppelkopf program speaks for a number (its own, else the
// shared table's); null when there are none.
const SoundEntry* FindDokoSound(int16_t number);

// The six voices' number bases, in speaker order.
constexpr int kSoundVoiceCount = 6;
extern const int32_t kSoundVoiceBase[kSoundVoiceCount];
// The library string id of a number in a voice.
inline int32_t VoicedSoundNumber(int16_t number, int voice) { return number + kSoundVoiceBase[voice] - 1000; }

// Every bid value that can be said (value + 1000 is its sound), under each of
// the three end rules of the bid table.
const std::vector<int16_t>& SpokenBidValues();
// A number in German words ("zweihundertvierundsechzig").
std::string GermanNumberWords(int value);
