// The Skat computer player's parts of the game record file. Kept apart from
// the record file itself: the computer-player core and the Skat module name
// some things alike.
#include "views/SkatFilePlayer.h"

#include <cstring>

#include "aicore/DopToolkitObj.h"
#include "skat/oop/SkatOOP.h"
#include "views/RecordImage.h"

namespace {

using record_image::Image;

// The computer player's state as the 32-bit program lays it out from byte 4
// of the object: the fields from logAktiv up to the seat records, the four
// seat records (each with its reason-log reference as an empty 32-bit slot),
// the fields from hiiZeit through the reserve words, and two bytes of
// padding before the preference reference at byte 2560.
constexpr int32_t kPlayerHeadSize = 780;      // logAktiv .. ansageStufe
constexpr int32_t kPlaceImageSize = 320;      // one seat record
constexpr int32_t kPlaceFieldsSize = 316;     // hand .. geplantMehr
constexpr int32_t kPlayerTailSize = 494;      // hiiZeit .. reserve
static_assert(kPlayerHeadSize + 4 * kPlaceImageSize + kPlayerTailSize + 2 == kRecordPlayerStateSize,
              "the computer player's state is 2556 bytes");

// Distance in bytes between two members of one object.
int32_t Span(const void* from, const void* to) {
  return static_cast<int32_t>(static_cast<const char*>(to) - static_cast<const char*>(from));
}

// The layout the image relies on: the members that are copied as runs lie
// in the object as in the 32-bit program (no pointer among them).
bool PlayerLayoutMatches(const DopToolkitObj& ai) {
  return Span(&ai.logAktiv, &ai.ansageStufe[4]) == kPlayerHeadSize &&
         Span(&ai.place[0], &ai.place[0].geplantMehr) + 2 == kPlaceFieldsSize &&
         Span(&ai.hiiZeit, &ai.reserve[95]) == kPlayerTailSize;
}

void PlayerStateImage(const DopToolkitObj& ai, uint8_t* out) {
  Image im(out, kRecordPlayerStateSize);
  im.Bytes(&ai.logAktiv, kPlayerHeadSize);
  for (const DoppelPlayerPlace& p : ai.place) {
    im.Bytes(&p, kPlaceFieldsSize);
    im.I32(0);  // reason-log reference
  }
  im.Bytes(&ai.hiiZeit, kPlayerTailSize);
}

// The Skat player's second state area (240 bytes, from byte 3106 of the
// object): the party-inference guard, then the Skat layer's members; the
// preference reference is an empty 32-bit slot, the rest of the area 0.
constexpr int32_t kSkatPlayerSecondUsed = 166;
void SkatPlayerSecondImage(const SkatOOPPlayBasisProc& ai, uint8_t* out) {
  Image im(out, kRecordSkatPlayerSecondSize);
  im.I16(ai.parteiRekursion);
  im.I16(ai.personenAnzahl);
  for (int16_t v : ai.espPlayedMask) im.I16(v);
  for (const auto& row : ai.firstCardCount)
    for (int16_t v : row) im.I16(v);
  im.I16(ai.skatAugen);
  im.I16(ai.reizwert);
  im.At(146);
  im.I32(0);  // preference record
  for (int16_t v : ai.playedMaskSave) im.I16(v);
}

}  // namespace

void SkatComputerPlayerImages(const SkatOOPCalcBestCard* player, uint8_t* state, const char** tables,
                              uint8_t* second) {
  const SkatOOPPlayBasisProc* ai = player;
  // The images rely on the members copied as runs lying as in the 32-bit
  // program; a compiler that lays them out otherwise writes empty parts.
  if (ai != nullptr && !PlayerLayoutMatches(*ai)) ai = nullptr;
  for (int i = 0; i < kRecordPlayerTables; ++i)
    tables[i] = ai != nullptr ? reinterpret_cast<const char*>(ai->logHandle[i]) : nullptr;
  if (ai == nullptr) {
    std::memset(state, 0, kRecordPlayerStateSize);
    std::memset(second, 0, kRecordSkatPlayerSecondSize);
    return;
  }
  PlayerStateImage(*ai, state);
  SkatPlayerSecondImage(*ai, second);
}

void DopComputerPlayerImages(const DopToolkitObj* player, uint8_t* state, const char** tables) {
  if (player != nullptr && !PlayerLayoutMatches(*player)) player = nullptr;
  for (int i = 0; i < kRecordPlayerTables; ++i)
    tables[i] = player != nullptr ? reinterpret_cast<const char*>(player->logHandle[i]) : nullptr;
  if (player == nullptr) {
    std::memset(state, 0, kRecordPlayerStateSize);
    return;
  }
  PlayerStateImage(*player, state);
}
