// Helpers, texts and codes shared by the parts of the Schafkopf table.
#pragma once

#include "views/SchafOwnCardView.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/PictManager.h"
#include "views/SkatViewHost.h"

namespace schaf_view {
inline int32_t Width(const tagRECT& r) { return r.right - r.left; }
inline int32_t Height(const tagRECT& r) { return r.bottom - r.top; }
// The rectangle comes in by value, so the caller's own stays where it was and the moved copy is
// returned.
inline tagRECT Offset(tagRECT r, int32_t dx, int32_t dy) {
  r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  return r;
}
inline void DrawTextAt(const std::string& text, int32_t x, int32_t y) {
  // The coordinates are calculated in 32 bits but the pen takes 16, so they must lie within the
  // 16-bit range.
  MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y));
  DRAWString(text.c_str(), 0);
}
inline void DrawRight(const std::string& text, int32_t right, int32_t y) {
  // The width is measured with the font and size set at this moment. Callers must choose both
  // before the call, or the text misses its right edge.
  DrawTextAt(text, right - StringWidth(text.c_str()), y);
}
inline std::string Ind(int16_t list, int16_t index) {
  // The buffer starts as an empty string and holds the longest list text with two bytes to spare.
  char buffer[kIndStringSize + 2] = "";
  GetIndString(buffer, list, index);
  return buffer;
}
constexpr int16_t kKeyReturn = 13, kKeyEnter = 3;

// Text indexes of the table's list.
enum : int16_t {
  kTWollenSpielen = 1,
  kTEinSolo = 2,
  kTPflichtFrage = 3,
  kTWasSpielen = 4,
  kTWeitergehen = 6,
  kTIchRufeAs = 5,
  kTIchSpiele = 7,
  kTWeiter = 8,
  kTGut = 9,
  kTStock = 10,
  kTJa = 11,
  kTNein = 12,
  kTSpielart = 13,
  kTIchRufe = 14,
  kTAs = 15,
  // The info line adds 0 to 3 to this index for the announcements, so entries 16 to 19 must stay
  // together in the list; kTRe further down is the second of them.
  kTKontra = 16,
  kTBockrunde = 20,
  kTMeineRest = 21,
  kTRest = 22,
  kTNiemandSpielen = 23,
  kTNiemandGewonnen = 24,
  kTGewonnenHaben = 25,
  kTUnd = 26,
  kTGewonnenHat = 27,
  kTVerlorenHat = 28,
  kTMitEinem = 29,
  // The numbers follow the text list and not the order of these lines, so a new name needs a free
  // index and not simply the next one.
  kTMitEiner = 58,
  kTDurchmarsch = 30,
  kTAugenDoppel = 31,
  kTPunktewertung = 32,
  kTAnz = 33,
  kTSumme = 34,
  kTSpieler = 35,
  kTAugen = 36,
  kTAnsagen = 37,
  kTSonderpunkte = 38,
  kTWerErhalten = 39,
  kTFuchs = 40,
  kTSoli = 41,
  kTAugenImSpiel = 42,
  kTTruempfe = 43,
  kTSolo = 56,
  kTRufAsNehmen = 44,
  kTBedienen = 48,
  kTNichtDran = 49,
  kTZwangssolo = 50,
  kTAlleRest = 51,
  kTVorschlag = 52,
  kTAufgabeQ = 53,
  kTGibtAuf = 54,
  kTNichtAnsagen = 55,
  kTPunkte = 57,
  kTRe = 17,
};

// Popup codes: 2 Rufspiel, 3 Sie, 4..14 Tout forms, 15..25 the same plain,
// 26 Betteln. The game word of the solo codes 4..14 / 15..25.
constexpr uint32_t kSoloWords[11] = {schFarbsolo,   schWenz,        schGeier,    schKoenig,
                                     schUnterOber,  schUnterKoenig, schOberUnter, schOberUnterKoenig,
                                     schFarbWenz,   schFarbGeier,   schReinesFarbsolo};
}  // namespace schaf_view
