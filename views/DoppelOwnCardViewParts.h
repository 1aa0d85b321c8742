// Helpers, texts and codes shared by the parts of the Doppelkopf table.
#pragma once

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/DoppelOwnCardView.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

namespace doppel_view {
inline int32_t Width(const tagRECT& r) { return r.right - r.left; }
// The rectangle is taken by value, so the caller's own one stays where it was and the moved copy
// is returned.
inline tagRECT Offset(tagRECT r, int32_t dx, int32_t dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}
inline int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
inline void DrawTextAt(const char* text, int32_t x, int32_t y) {
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text, 0);
}
// Reads from the table's own list kText4List. Texts of other lists, such as 1600, have to be
// fetched with GetIndString directly. The buffer starts out empty.
inline std::string Text(int16_t index) {
  char buffer[kIndStringSize + 2] = "";
  GetIndString(buffer, kText4List, index);
  return buffer;
}
constexpr int16_t kKeyReturn = 13, kKeyEnter = 3;
// Text indexes of the list.
enum : int16_t {
  kTNotYourTurn = 2,
  kTVorbehaltQ = 6,
  kTPflichtQ = 7,
  kTLustQ = 8,
  kTGesund = 10,
  kTVorbehalt = 11,
  kTJa = 12,
  kTNein = 13,
  kTHochzeit = 14,
  kTArmut = 15,
  kTNoSolo = 16,
  kTNoTaker = 17,
  kTZwangsSolo = 18,
  kTCannotSay = 19,
  kTSauQ = 20,
  kTKeinSpiel = 22,
  kTSpielart = 23,
  // Start of a run: the drawing code adds an announcement kind 0 to 5, so the indexes 24 to 29
  // must stay together in this order.
  kTKontra = 24,
  kTGewonnenHat = 30,
  kTVerlorenHat = 31,
  kTMitEinem = 32,
  kTMitEiner = 82,
  kTGewonnenHaben = 33,
  kTUnd = 34,
  kTAugenColon = 35,
  kTKeinePartei = 36,
  kTSoli = 37,
  kTBock = 38,
  kTSumme = 39,
  kTWerErhalten = 68,
  kTSonderFirst = 69,  // 69..74: the six special points
  kTWasSpielen = 40,
  kTNormal = 41,
  kTAufgabe = 51,
  kTReines = 52,
  kTSolo = 53,
  kTTauschQ = 9,
  kTClaim = 21,
  kTClaimQ = 54,
  kTNotSure = 55,
  kTNoTrumpToGive = 56,
  kTChooseSame = 57,
  kTTakerFrauBack = 58,
  kTTakerHerrBack = 59,
  kTTakerFrau = 60,
  kTTakerHerr = 61,
  kTAllRest = 49,
  // Another run: Vorschlag adds the announcement code 0 to 5 and uses 62 to 67.
  kTWouldSay = 62,
  kTSuperSauQ = 75,
  kTSilentKontra = 76,
  kTFirstSau = 77,
  kTFirstSuperSau = 78,
  kTWouldSayWhy = 79,  // 79..81: Kontra, Re, keine 90 with the reason
};
// The game word of each choice code 2..16 (0: needs nothing).
inline uint32_t WordOfCode(int16_t code) {
  // The position in the table is the choice code, so new entries must keep the order of the
  // popup's codes. The places 0 and 1 are fillers.
  static const uint32_t kWords[17] = {0,    0,    dopHochzeit, dopFarbsolo, dopReinesFarbsolo, dopBubenSolo,
                                      dopDamenSolo, dopFarbBubenSolo, dopFarbDamenSolo, dopFleischloser,
                                      dopBubeKoenigSolo, dopDameBubenSolo, dopBubeDamenSolo, dopKoenigSolo,
                                      dopDameBubeKoenigSolo, dopSchmeissenBit, dopArmutBit};
  // Codes outside the table, including the -1 of the popup's first entry, give 0 and never index
  // the array.
  return code >= 2 && code <= 16 ? kWords[code] : 0;
}
// These are the codes of the four games that are named with a suit; GetSpielartFromDlog refuses
// them until a suit button is checked.
inline bool CodeNeedsSuit(int16_t code) { return code == 3 || code == 4 || code == 7 || code == 8; }
}  // namespace doppel_view
