/*
 * Supplies game modules with the names shown at the seats, a running play-time count and a few
 * yes/no answers drawn from the preferences and the network flags. InitBasis hands over the
 * preferences; until then no preference name is read or stored. Club names, once set, take
 * precedence for seats 0 to 2 until they are cleared.
 */
#include "skat/base/PlayModulBasis.h"

#include <cstdio>
#include <cstring>

#include "skat/base/SkatDisplayPref.h"

unsigned char gServerIsOn = 0;
unsigned char gClientModus = 0;

namespace {
constexpr int kNameSize = 256;
constexpr int16_t kMaxNameIndex = 5;

// Index of the stored name that belongs to a seat: in Skat seat 2 shows name 3
// and index 3 name 2 (names 1 and 3 are the two computer opponents).
int16_t NameIndexForSeat(int16_t seat) {
  if (gAktKartenspiel != kSkat) return seat;
  if (seat == 2) return 3;
  if (seat == 3) return 2;
  return seat;
}

// Copies a zero-terminated name within one 256-byte field, always terminated.
void CopyName(char* to, const char* from) {
  size_t n = 0;
  while (n < kNameSize - 1 && from[n] != '\0') ++n;
  std::memcpy(to, from, n);
  to[n] = '\0';
}
}  // namespace

void PlayModulBasis::InitAnfTime() { GetDateTime(&timeMark_); }

// Adds the time since the mark and then moves the mark, so that no span counts twice: with the
// mark at 1000, a call at 1060 adds 60 and one at 1090 adds 30. InitAnfTime must set the mark
// first, as InitBasis leaves it at 0.
void PlayModulBasis::AddToPlayTime(int32_t& counter) {
  uint32_t now = 0;
  GetDateTime(&now);
  counter += static_cast<int32_t>(now - timeMark_);
  timeMark_ = now;
}

void PlayModulBasis::InitBasis(SkatDisplayPref* pref) {
  IObject();
  pref_ = pref;
  timeMark_ = 0;
}

// The buffer needs room for 256 bytes. It stays unwritten for a seat out of range, or when there
// is neither a club name nor a preferences object to take the name from.
void PlayModulBasis::GetPlayerName(char* out, int16_t seat) {
  if (seat > kMaxNameIndex || seat < 0) {
    ProgError("Play 1");
    return;
  }
  if (out == nullptr) return;
  if (clubSeatNames_ && seat <= 2) {
    CopyName(out, clubSeatName_[seat]);
    return;
  }
  if (pref_ == nullptr) return;
  CopyName(out, pref_->playerName[NameIndexForSeat(seat)]);
}

// One call switches all three seats to club names, so a seat not yet set shows an empty text.
// Longer names are cut to 31 characters.
void PlayModulBasis::SetClubSeatName(int16_t seat, const char* name) {
  if (seat < 0 || seat > 2 || name == nullptr) return;
  std::snprintf(clubSeatName_[seat], sizeof clubSeatName_[seat], "%s", name);
  clubSeatNames_ = true;
}

void PlayModulBasis::ClearClubSeatNames() {
  std::memset(clubSeatName_, 0, sizeof clubSeatName_);
  clubSeatNames_ = false;
}

void PlayModulBasis::GetCPlayerName(char* out, int16_t seat) {
  if (seat > kMaxNameIndex || seat < 0) {
    ProgError("Play 1");
    return;
  }
  GetPlayerName(out, seat);
  p2cstr(out);
}

void PlayModulBasis::SetPlayerName(const char* text, int16_t index) {
  if (index > kMaxNameIndex || index < 0) {
    ProgError("Play 1");
    return;
  }
  if (pref_ == nullptr || text == nullptr) return;
  CopyName(pref_->playerName[index], text);
}

void PlayModulBasis::SetCPlayerName(const char* text, int16_t index) {
  SetPlayerName(text, index);
  if (pref_ != nullptr && index >= 0 && index <= kMaxNameIndex) c2pstr(pref_->playerName[index]);
}

void PlayModulBasis::GetFileName(char* out) {
  if (out != nullptr) std::strcpy(out, "...");
}

bool PlayModulBasis::IsOpenEndGame() {
  if (pref_ == nullptr) return false;
  return pref_->seriesEndRule == 1 && pref_->playMode != 2 && pref_->playMode != 8;
}

bool PlayModulBasis::IsClientPerson(int16_t) {
  // The seat plays no part: a single set flag makes the answer true for all of them.
  return gClientModus != 0 || (pref_ != nullptr && pref_->serverMode != 0) || gServerIsOn != 0;
}
