// Interpreter of the long-term opening strategies: a library of records, each
// a hand pattern and a short byte program that names the card to lead.
// Library blocks come from outside the program, so every count, index and
// card byte is checked before use.

#include "aicore/DoppelPlayBasisProc.h"
#include "platform/MACDEFPC.h"
#include "platform/Resources.h"

// Both libraries stay null until LoadPlaylibRsrc has fetched them, and become null again in
// FreePlaylibRsrc. GetLangFristLib hands them out uncopied, so a pointer obtained from it must not
// be kept across a release. A null library simply means that no opening card is named.
DopLangStrategie* gLStratNormal = nullptr;
DopLangStrategie* gLStratHochzeit = nullptr;

namespace {
constexpr uint32_t kLibType = FourCC('L', 'I', 'B', ' ');
constexpr int16_t kLibNormal = 2000;    // normal games
constexpr int16_t kLibHochzeit = 2001;  // weddings before the partner is found
// A record holds 12 pattern bytes, then 12 kind bytes, then the program, which therefore starts at
// byte 24. The interpreter stops at this length even if the program has no end code.
constexpr int kProgramSize = 24;
constexpr int kPatternSize = 12;

// Number of whole records the block really holds.
int16_t UsableRecords(const DopLangStrategie* lib) {
  if (!lib) return 0;
  int32_t size = GetHandleSize(reinterpret_cast<const char*>(lib));
  // A block that reports no handle size is measured as a resource instead. If that fails too, the
  // size stays below the header size and no record is usable.
  if (size <= 0) size = static_cast<int32_t>(GetResourceSize(reinterpret_cast<const char*>(lib)));
  if (size < kLangHeaderSize) return 0;
  int32_t fit = (size - kLangHeaderSize) / kLangRecordSize;
  int16_t n = lib->count;
  if (n < 0) return 0;
  // The stored count is only a claim: a block that says 40 but has room for 25 records yields 25.
  return static_cast<int16_t>(n < fit ? n : fit);
}

// Does not check j; the caller must keep it from 0 to below UsableRecords.
const uint8_t* Record(const DopLangStrategie* lib, int16_t j) {
  return reinterpret_cast<const uint8_t*>(lib) + kLangHeaderSize + kLangRecordSize * j;
}

// Compares the low three bits only, so the suit does not matter: entry 8 matches cards 8, 16, 24
// and 32. Entry 50 accepts any real card, but not an empty slot.
bool RankMatches(uint8_t entry, int16_t card) {
  if (card <= 0 || card > 32) return false;
  return entry == 50 || (entry & 7) == (card & 7);
}
}  // namespace

void DoppelCalcSpielart::LoadPlaylibRsrc() {
  DopLangStrategie** libs[2] = {&gLStratNormal, &gLStratHochzeit};
  const int16_t ids[2] = {kLibNormal, kLibHochzeit};
  for (int i = 0; i < 2; ++i) {
    // A library already loaded is kept, so a repeated call does not overwrite and lose the block.
    if (*libs[i] != nullptr) continue;
    *libs[i] = reinterpret_cast<DopLangStrategie*>(Get1Resource(kLibType, ids[i]));
    MacSys_Error(ResError());
  }
}

void DoppelCalcSpielart::FreePlaylibRsrc() {
  DopLangStrategie** libs[2] = {&gLStratNormal, &gLStratHochzeit};
  for (DopLangStrategie** l : libs) {
    if (*l == nullptr) continue;
    DisposeHandle(reinterpret_cast<char*>(*l));
    *l = nullptr;
  }
}

// Players with a staerke below 16, and everyone in a solo, get no library. The wedding library
// applies only while hochzeitKlaerStich is still 0.
DopLangStrategie* DoppelPlayBasisProc::GetLangFristLib(int16_t seat) {
  if (seat < 0 || seat > 3 || place[seat].staerke < 16 || IsSoloGame()) return nullptr;
  if ((trumpfInfo.spielart & dopHochzeit) && hochzeitKlaerStich == 0) return gLStratHochzeit;
  return gLStratNormal;
}

// Takes the first record whose whole pattern fits the hand. Kind 0 asks for an exact card;
// neighbouring entries of one nonzero kind form a suit group, with kind 5 meaning trump. bindings
// needs room for five values and receives the real suit behind each group, which the program's
// conditions later look up.
unsigned char DoppelPlayBasisProc::SeekLangfristStrat(int16_t seat, DopLangStrategie* lib,
                                                      int16_t* recordOut, int16_t* bindings) {
  if (seat < 0 || seat > 3 || !lib || !bindings) return 0;
  int16_t nrec = UsableRecords(lib);
  int16_t anf = GetAnfCountCards();
  if (anf > 12) anf = 12;
  const DoppelPlayerPlace& p = place[seat];
  for (int16_t j = 0; j < nrec; ++j) {
    const uint8_t* pat = Record(lib, j);
    const uint8_t* kind = pat + kPatternSize;
    // Cleared for each record, so a record that fails halfway leaves no suits behind for the next
    // one.
    for (int i = 0; i < 5; ++i) bindings[i] = -1;
    int16_t groups = 0;
    bool fits = true;
    int e = 0;
    while (e < kPatternSize && pat[e] != 0 && fits) {
      if (kind[e] == 0) {
        int16_t card = pat[e];
        int16_t held = 0;
        for (int16_t i = 0; i < anf; ++i)
          if (p.hand[i] == card) ++held;
        // The same exact card twice in a row asks for both copies: the first entry needs one in
        // hand, the second needs two.
        bool pair = e > 0 && kind[e - 1] == 0 && pat[e - 1] == pat[e];
        if (card > 32 || held < (pair ? 2 : 1)) fits = false;
        ++e;
        continue;
      }
      int r = 1;
      while (e + r < kPatternSize && pat[e + r] != 0 && kind[e + r] == kind[e]) ++r;
      if (groups >= 5) {
        fits = false;
        break;
      }
      int16_t suit = -1;
      if (kind[e] == 5) {
        // Trump may be longer than the pattern, but a plain suit must have exactly r cards, and
        // the first such suit is taken.
        if (p.farbCount[4] >= r) suit = 4;
      } else {
        for (int16_t s = 0; s < 4 && suit < 0; ++s)
          if (p.farbCount[s] == r) suit = s;
      }
      if (suit < 0) {
        fits = false;
        break;
      }
      int16_t first = SeekFirstFarbPos(seat, suit);
      for (int g = 0; g < r && fits; ++g) {
        // The pattern is compared backwards through the hand: with first = 4 and r = 3, its
        // entries meet slots 6, 5 and 4.
        int idx = first + r - 1 - g;
        if (idx < 0 || idx > 11 || !RankMatches(pat[e + g], p.hand[idx])) fits = false;
      }
      if (!fits) break;
      bindings[groups++] = suit;
      e += r;
    }
    if (fits) {
      if (recordOut) *recordOut = j;
      return 1;
    }
  }
  for (int i = 0; i < 5; ++i) bindings[i] = -1;
  return 0;
}

// Searches the library in trick 1 and keeps the record index and suit bindings in the player's
// place; later tricks reuse them. The program itself runs from its start on every call, since
// cards already played are skipped there. Returns 0 when no card is named.
int16_t DoppelPlayBasisProc::GetLangFristCard(int16_t seat) {
  if (seat < 0 || seat > 3 || place[seat].staerke < 16) return 0;
  DoppelPlayerPlace& p = place[seat];
  DopLangStrategie* lib = nullptr;
  bool fetched = false;
  if (stichNr == 1) {
    lib = GetLangFristLib(seat);
    fetched = true;
    if (!lib) return 0;
    int16_t j = -1;
    if (!SeekLangfristStrat(seat, lib, &j, p.langfristWert)) {
      // The index -1 ends the matter for this deal: later tricks return at once without searching.
      p.langfristIndex = -1;
      return 0;
    }
    p.langfristIndex = j;
  } else if (p.langfristIndex == -1) {
    return 0;
  }
  // This comes after the search on purpose. A player who does not lead trick 1 still gets his
  // record chosen then and can use it when he leads later.
  if (seat != ausspieler) return 0;
  if (!fetched) lib = GetLangFristLib(seat);
  if (!lib) return 0;
  if (p.langfristIndex < 0 || p.langfristIndex >= UsableRecords(lib)) return 0;
  int16_t position = 0, result = 0;
  // The interpreter works on a pointer into the block, so the block must not move until the
  // program has ended.
  HLock(reinterpret_cast<char*>(lib));
  InterpretOneOP(seat, &position, Record(lib, p.langfristIndex) + 2 * kPatternSize, &result);
  HUnlock(reinterpret_cast<char*>(lib));
  if (result < 1 || result > 32) return 0;
  return result;
}

// Runs one step at *position and moves it forward. A return of 0 ends the program with *result as
// its answer, and 1 tells the calling loop to go on with the next byte.
unsigned char DoppelPlayBasisProc::InterpretOneOP(int16_t seat, int16_t* position,
                                                  const unsigned char* program, int16_t* result) {
  if (!position || !program || !result || seat < 0 || seat > 3) return 0;
  if (*position < 0 || *position >= kProgramSize) {
    *result = 0;
    return 0;
  }
  uint8_t b = program[*position];
  if (b == 0 || b == 100) {
    *result = 0;
    return 0;
  }
  if (b >= 1 && b <= 49) {
    if (b > 32) {  // no such card
      *result = 0;
      return 0;
    }
    // A card this seat has laid in an earlier trick is passed over and the next byte tried, so
    // consecutive card bytes form an order of leads. One played copy is enough to skip the card.
    for (int j = 0; j < stichNr - 1 && j < 12; ++j)
      if (stiche[j].karte[seat] == b) {
        *position = static_cast<int16_t>(*position + 1);
        return InterpretOneOP(seat, position, program, result);
      }
    *result = b;
    return 0;
  }
  if (b == 50) {
    *result = 0;
    if (*position + 1 >= kProgramSize) return 0;
    uint8_t g = program[*position + 1];
    if (g >= 1 && g <= 5) {
      int16_t group = static_cast<int16_t>(g == 5 ? 4 : g - 1);
      if (place[seat].farbCount[group] > 0) *result = LowestOf(seat, group);
    } else if (g == 6) {
      // The chooser is run as a trial: its card is read from aktStich, then the trick entry, the
      // virtual fields and the play mode are put back. If play was already virtual it must stay
      // so, hence SetPlayReal is called only in the other case.
      bool wasVirtual = spielVirtuell != 0;
      int16_t saved = aktStich[seat];
      int16_t savedIndex = virtuellIndex, savedGrund = virtuellGrund;
      aktStich[seat] = 0;
      SetPlayVirtual();
      PlayTBedHighFarbeFirstThenLittle(seat, 1);
      int16_t card = aktStich[seat];
      if (wasVirtual)
        aktStich[seat] = saved;
      else
        SetPlayReal(seat);
      aktStich[seat] = saved;
      virtuellIndex = savedIndex;
      virtuellGrund = savedGrund;
      // If the trial names no card, the lowest trump stands in, provided there is one.
      if (card == 0 && place[seat].farbCount[4] > 0) card = LowestOf(seat, 4);
      *result = card;
    } else {
      TestStr(" code fehlt :", 50);
    }
    return 0;
  }
  if (b == 60) {
    const int16_t* bindings = place[seat].langfristWert;
    // The condition is copied into five zeroed bytes, the longest form being a marker plus four. A
    // condition cut off by the program's end thus reads zeros and not the bytes behind it.
    uint8_t cond[5] = {0, 0, 0, 0, 0};
    int16_t at = static_cast<int16_t>(*position + 1);
    for (int i = 0; i < 5 && at + i < kProgramSize; ++i) cond[i] = program[at + i];
    int16_t len = 0;
    bool holds = InterpIFBedingung(seat, cond, &len, bindings) != 0;
    *position = static_cast<int16_t>(at + len);
    uint8_t next = *position < kProgramSize ? program[*position] : 0;
    if (holds ? next != 61 : next != 62) {
      TestStr(holds ? " wrong then code fehlt :" : " wrong else code fehlt :", next);
      *result = 0;
      return 0;
    }
    unsigned char go;
    do {
      *position = static_cast<int16_t>(*position + 1);
      go = InterpretOneOP(seat, position, program, result);
    } while (go && *position < kProgramSize);
    return 0;
  }
  if (b == 63) return 1;
  if (b == 101) return 0;
  TestStr(" wrong interpretationscode :", b);
  *result = 0;
  return 0;
}

// The length tells the caller where the program continues, and it is set before operands are
// rejected. Only an unknown condition code gives length 0.
unsigned char DoppelPlayBasisProc::InterpIFBedingung(int16_t seat, const unsigned char* cond,
                                                     int16_t* length, const int16_t* bindings) {
  if (!cond || !length) return 0;
  int16_t prefix = 0;
  if (cond[0] == 64) {  // an optional marker before the condition; counted so the program goes on after it
    prefix = 1;
    ++cond;
  }
  if (cond[0] == 65) {  // 'A': a card has been played
    *length = static_cast<int16_t>(3 + prefix);
    int16_t r = cond[1], s = cond[2];
    if (s < 1 || s > 4) {
      TestStr(" wrong Farbe bei If :", r);
      s = 1;
    }
    if (r < 1 || r > 8) return 0;  // no card of that rank byte
    // Suit 2 and rank 8 give (2 - 1) * 8 + 8 = 16.
    return IsThisCardPlayed(static_cast<int16_t>((s - 1) * 8 + r), false) ? 1 : 0;
  }
  // The bytes 66, 2, 72, 3 ask whether the suit bound to the record's second group has at least 3
  // cards. A group left at -1 makes the condition false.
  if (cond[0] == 66) {  // 'B': compare a bound group's card count
    *length = static_cast<int16_t>(4 + prefix);
    int16_t g = cond[1], c = cond[2], x = cond[3];
    if (g < 1 || g > 4) {
      TestStr(" wrong Farbe bei If :", g);
      g = 1;
    }
    if (c < 67 || c > 72) {
      TestStr(" wrong vergleich :", x);
      return 0;
    }
    if (!bindings || seat < 0 || seat > 3) return 0;
    int16_t bound = bindings[g - 1];
    if (bound < 0 || bound > 4) return 0;  // group without a binding
    int16_t n = place[seat].farbCount[bound];
    switch (c) {
      case 67: return n == x;
      case 68: return n != x;
      case 69: return n > x;
      case 70: return n < x;
      case 71: return n <= x;
      default: return n >= x;
    }
  }
  TestStr(" wrong interpretationsbedingung :", cond[0]);
  *length = 0;
  return 0;
}

bool DoppelPlayBasisProc::PlayLangFristCard(int16_t seat) {
  int16_t card = GetLangFristCard(seat);
  // The program knows nothing of what is allowed at the table, so its card is tested before it is
  // led.
  if (card <= 0 || !CanHePlayThisCard(seat, card)) return false;
  return AusspielenCard(seat, card, 52);
}
