/*
 * Supplies the default settings of the two four-player games and converts their preference blocks
 * to and from stored images. InitMgmtSpiele allocates the blocks one after the other, and each
 * allocation is followed at once by a fill function that clears the record and then writes the
 * defaults that are not zero. The image functions copy a whole record byte for byte, so the
 * compile-time offset checks pin the layout that saved data relies on. Text and range repairs
 * happen on reading only, after the copy. The accessors DopPref and SchPref give a usable record
 * only once the matching allocation has succeeded.
 */
#include "skat/base/FourPlayerPref.h"

#include <cstring>

char* gDopPrefHan = nullptr;
char* gSchPrefHan = nullptr;

// The size checks in the header would still pass if two fields of equal size changed places, yet
// stored images would then be read into the wrong fields. Checking each offset stops the build
// instead.
#define KARTOLAN_DOP_AT(field, offset) \
  static_assert(offsetof(DoppelkopfPref, field) == (offset), #field " is at byte " #offset)
KARTOLAN_DOP_AT(reroSoundSet, 0);
KARTOLAN_DOP_AT(reroRule4, 4);
KARTOLAN_DOP_AT(reroZweiteDulle, 6);
KARTOLAN_DOP_AT(reroKartentausch, 8);
KARTOLAN_DOP_AT(reroPflichtsoli, 10);
KARTOLAN_DOP_AT(reroPflichtsoliCount, 12);
KARTOLAN_DOP_AT(reroRule14, 14);
KARTOLAN_DOP_AT(reroSeatStyle, 16);
KARTOLAN_DOP_AT(reroPlayMode, 24);
KARTOLAN_DOP_AT(reroSau, 26);
KARTOLAN_DOP_AT(reroSuperSau, 28);
KARTOLAN_DOP_AT(reroSchmeissen, 30);
KARTOLAN_DOP_AT(reroSchmeissKoenige, 32);
KARTOLAN_DOP_AT(reroSchmeissNeunen, 34);
KARTOLAN_DOP_AT(reroRule36, 36);
KARTOLAN_DOP_AT(reroRule38, 38);
KARTOLAN_DOP_AT(reroTrickRule, 40);
KARTOLAN_DOP_AT(reroSoloLimit, 44);
KARTOLAN_DOP_AT(reroSeriesEndRule, 48);
KARTOLAN_DOP_AT(reroSeriesRounds, 52);
KARTOLAN_DOP_AT(reroSeriesValue1, 56);
KARTOLAN_DOP_AT(reroSeriesValue2, 60);
KARTOLAN_DOP_AT(reroSeriesValue3, 64);
KARTOLAN_DOP_AT(reroFuchsFangen, 68);
KARTOLAN_DOP_AT(reroFuchsLastStich, 70);
KARTOLAN_DOP_AT(reroKarlchenLastStich, 72);
KARTOLAN_DOP_AT(reroKarlchenFangen, 74);
KARTOLAN_DOP_AT(reroSonderRule, 76);
KARTOLAN_DOP_AT(reroSoundOn, 78);
KARTOLAN_DOP_AT(reroSoundGroups, 80);
KARTOLAN_DOP_AT(reroKeys, 84);
KARTOLAN_DOP_AT(reroStatistics, 104);
KARTOLAN_DOP_AT(reroPlaces, 192);
KARTOLAN_DOP_AT(reserved392, 392);
KARTOLAN_DOP_AT(reroSolistFirst, 408);
KARTOLAN_DOP_AT(reserved410, 410);
KARTOLAN_DOP_AT(reroTauschTrumpLimit, 412);
KARTOLAN_DOP_AT(reroRule414, 414);
KARTOLAN_DOP_AT(reroOhne9, 416);
KARTOLAN_DOP_AT(reroSpecialCard, 418);
KARTOLAN_DOP_AT(reserved420, 420);
KARTOLAN_DOP_AT(reroSchmeissMode, 422);
// Four records of 46 bytes take 184 bytes, so the next field starts at 424 + 184 = 608.
KARTOLAN_DOP_AT(reroPlayTime, 424);
KARTOLAN_DOP_AT(reserved608, 608);
KARTOLAN_DOP_AT(reroConventions, 612);
KARTOLAN_DOP_AT(reroWaitQuery, 688);
KARTOLAN_DOP_AT(reserved690, 690);
#undef KARTOLAN_DOP_AT

#define KARTOLAN_SCH_AT(field, offset) \
  static_assert(offsetof(SchafkopfPref, field) == (offset), #field " is at byte " #offset)
KARTOLAN_SCH_AT(schSoundSet, 0);
KARTOLAN_SCH_AT(schKeys, 2);
KARTOLAN_SCH_AT(schRuleSet, 22);
KARTOLAN_SCH_AT(reserved24, 24);
KARTOLAN_SCH_AT(schRule26, 26);
KARTOLAN_SCH_AT(schRule28, 28);
KARTOLAN_SCH_AT(schRule30, 30);
KARTOLAN_SCH_AT(reserved32, 32);
KARTOLAN_SCH_AT(schRule36, 36);
KARTOLAN_SCH_AT(schRule38, 38);
KARTOLAN_SCH_AT(schEntryOption, 40);
KARTOLAN_SCH_AT(schSeatStyle, 42);
KARTOLAN_SCH_AT(reserved50, 50);
KARTOLAN_SCH_AT(schRule52, 52);
KARTOLAN_SCH_AT(reserved54, 54);
KARTOLAN_SCH_AT(schRule56, 56);
KARTOLAN_SCH_AT(schPlayMode, 58);
KARTOLAN_SCH_AT(reserved60, 60);
KARTOLAN_SCH_AT(schRule62, 62);
KARTOLAN_SCH_AT(reserved64, 64);
KARTOLAN_SCH_AT(schGameMask, 68);
KARTOLAN_SCH_AT(schSeriesEndRule, 72);
KARTOLAN_SCH_AT(schSeriesRounds, 76);
KARTOLAN_SCH_AT(schSeriesValue1, 80);
KARTOLAN_SCH_AT(schSeriesValue2, 84);
KARTOLAN_SCH_AT(schSeriesValue3, 88);
KARTOLAN_SCH_AT(reserved92, 92);
KARTOLAN_SCH_AT(schRule98, 98);
KARTOLAN_SCH_AT(schCurrency, 102);
KARTOLAN_SCH_AT(schTariffs, 358);
// The eleven tariff words run from 358 to 380, a multiple of four, so this 32-bit field follows
// without padding. One tariff more or less would shift it or open a gap.
KARTOLAN_SCH_AT(schTariffLast, 380);
KARTOLAN_SCH_AT(schStatistics, 384);
KARTOLAN_SCH_AT(schPlaces, 472);
KARTOLAN_SCH_AT(reserved672, 672);
KARTOLAN_SCH_AT(schRule692, 692);
KARTOLAN_SCH_AT(schRule694, 694);
KARTOLAN_SCH_AT(schHomeRules, 696);
KARTOLAN_SCH_AT(schRule700, 700);
KARTOLAN_SCH_AT(schRule702, 702);
KARTOLAN_SCH_AT(schRule704, 704);
KARTOLAN_SCH_AT(reserved706, 706);
KARTOLAN_SCH_AT(schRule708, 708);
KARTOLAN_SCH_AT(reserved710, 710);
KARTOLAN_SCH_AT(reserved712, 712);
KARTOLAN_SCH_AT(reserved714, 714);
#undef KARTOLAN_SCH_AT

namespace {

constexpr char kDokuKeys[] = "4682vgjnfwkhpkn-+";
constexpr char kSchKeys[] = "4682sgjnfwkhprn-+";
constexpr char kSchKeysEnglish[] = "4682yrynrcdhscn-+";
// sizeof counts the terminating zero of the literal, hence the minus one: 18 bytes for 17 letters.
static_assert(sizeof(kDokuKeys) - 1 == kFourPlayerKeyCount, "17 key letters");
static_assert(sizeof(kSchKeys) - 1 == kFourPlayerKeyCount, "17 key letters");
static_assert(sizeof(kSchKeysEnglish) - 1 == kFourPlayerKeyCount, "17 key letters");

constexpr int16_t kCurrencyList = 1700;
constexpr int16_t kCurrencyIndex = 91;

// The order is that of reroConventions, and the length must match both that array and the copy
// loop in InitReroStructPref.
constexpr int16_t kConventions[38] = {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0,
                                      1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
constexpr int16_t kTariffs[11] = {10, 10, 10, 50, 10, 10, 30, 50, 10, 20, 40};

constexpr int32_t kSchGameMaskBavarian = 0x1F1F;

}  // namespace

// Exactly 17 bytes are written. InitReroStructPref clears the 20-byte field first, which leaves a
// zero behind the letters; another caller must end the text itself.
void GetDefaultDokuOwnKeys(char* keys) { std::memcpy(keys, kDokuKeys, kFourPlayerKeyCount); }

// Needs room for 18 bytes, since the terminator is copied too. The language flag is read at the
// moment of the call, so changing it later leaves letters already stored as they are.
void GetDefaultOwnKeysSch(char* keys) {
  std::memcpy(keys, gEnglischVers ? kSchKeysEnglish : kSchKeys, kFourPlayerKeyCount + 1);
}

// Returns the clamped value and leaves the record unchanged: -2 gives 0, 2 stays 2, 7 gives 3.
int16_t GetTauschTrumpLimit(const DoppelkopfPref* pref) {
  int16_t limit = pref->reroTauschTrumpLimit;
  if (limit < 0) return 0;
  if (limit > 3) return 3;
  return limit;
}

void InitReroStructPref(DoppelkopfPref* pref) {
  // Everything but the sound switches of the sound dialog starts from zero.
  int16_t soundGroups[2] = {pref->reroSoundGroups[0], pref->reroSoundGroups[1]};
  // This also wipes statistics, places and reserved words, so calling it on a block in use loses
  // them. Fields not assigned below keep the zero as their default.
  std::memset(pref, 0, sizeof *pref);
  pref->reroSoundGroups[0] = soundGroups[0];
  pref->reroSoundGroups[1] = soundGroups[1];

  pref->reroRule4 = 1;
  pref->reroPflichtsoliCount = 1;
  static const int16_t kStyles[4] = {22, 22, 21, 22};
  for (int i = 0; i < 4; ++i) pref->reroSeatStyle[i] = kStyles[i];
  pref->reroSchmeissKoenige = 5;
  pref->reroSchmeissNeunen = 5;
  pref->reroRule38 = 3;
  pref->reroSoloLimit = 157;
  pref->reroSeriesEndRule = 1;
  pref->reroSeriesRounds = 24;
  pref->reroSeriesValue1 = 100;
  pref->reroSeriesValue2 = 1;
  pref->reroSeriesValue3 = 100;
  pref->reroFuchsFangen = 1;
  pref->reroKarlchenLastStich = 1;
  pref->reroSonderRule = 1;
  GetDefaultDokuOwnKeys(pref->reroKeys);
  pref->reroTauschTrumpLimit = 3;
  pref->reroRule414 = 1;
  pref->reroSpecialCard = 3;
  pref->reroSchmeissMode = 1;
  // Zero would count as a recorded time, so the cleared entries must be set to -1, the mark for
  // empty. Only the validity word stays 0.
  for (HIIPlayTime& t : pref->reroPlayTime) {
    t.hiiGueltig = 0;
    for (int16_t& v : t.hiiZwang) v = -1;
    t.hiiZwangRef = -1;
    for (int16_t& v : t.hiiWahl) v = -1;
    t.hiiWahlRef = -1;
  }
  for (int i = 0; i < 38; ++i) pref->reroConventions[i] = kConventions[i];
  pref->reroWaitQuery = 20;
}

// Unlike the Doppelkopf defaults, nothing survives the clearing here, not even the sound setting.
void InitSchaffStructPref(SchafkopfPref* pref) {
  std::memset(pref, 0, sizeof *pref);
  GetDefaultOwnKeysSch(pref->schKeys);
  // The language picks the rule set, and several defaults follow from it. English gives 1, so
  // schRule26, schRule28, schRule52 and the game mask become 0 and schRule708 becomes 1; otherwise
  // the set is 2 and those values are 1, 1, 1, the Bavarian mask and 0.
  pref->schRuleSet = gEnglischVers ? 1 : 2;
  const bool bavarian = pref->schRuleSet == 2;
  pref->schRule26 = bavarian ? 1 : 0;
  pref->schRule28 = bavarian ? 1 : 0;
  pref->schRule30 = 1;
  pref->schRule36 = 0;
  pref->schRule38 = 1;
  static const int16_t kStyles[4] = {7, 6, 7, 7};
  for (int i = 0; i < 4; ++i) pref->schSeatStyle[i] = kStyles[i];
  pref->schRule52 = bavarian ? 1 : 0;
  pref->schRule56 = 4;
  pref->schRule62 = 3;
  pref->schGameMask = bavarian ? kSchGameMaskBavarian : 0;
  pref->schSeriesEndRule = 1;
  pref->schSeriesRounds = 36;
  pref->schSeriesValue1 = 300;
  pref->schSeriesValue2 = 1;
  pref->schSeriesValue3 = 100;
  pref->schRule98[0] = pref->schRule98[1] = 1;
  char currency[kIndStringSize + 2] = {};
  GetIndString(currency, kCurrencyList, kCurrencyIndex);
  // The length is capped at 255, which keeps the last of the 256 bytes for the terminator. A text
  // of 3 characters gives n = 3 and a zero at index 3; an empty one gives just the zero.
  size_t n = strnlen(currency, sizeof pref->schCurrency - 1);
  std::memcpy(pref->schCurrency, currency, n);
  pref->schCurrency[n] = 0;
  for (int i = 0; i < 11; ++i) pref->schTariffs[i] = kTariffs[i];
  pref->schTariffLast = 70;
  pref->schRule692 = 3;
  pref->schRule694 = 2;
  pref->schRule700 = 29;
  pref->schRule702 = 21;
  pref->schRule704 = 1;
  pref->schRule708 = bavarian ? 0 : 1;
}

bool InitDoppelkopfPref() {
  gDopPrefHan = NewHandle(kDoppelkopfPrefSize);
  // MemError reports on the latest memory call, so it is asked directly after NewHandle.
  // MacSys_Error is true when there was no error; on failure the defaults are not written.
  if (!MacSys_Error(MemError()) || gDopPrefHan == nullptr) return false;
  InitReroStructPref(DopPref());
  return true;
}

bool InitSchafkopfPref() {
  gSchPrefHan = NewHandle(kSchafkopfPrefSize);
  if (!MacSys_Error(MemError()) || gSchPrefHan == nullptr) return false;
  InitSchaffStructPref(SchPref());
  return true;
}

// If the first block fails, the second is not attempted. If the second fails, the first stays
// allocated and filled although the result is false.
bool InitMgmtSpiele(int16_t game) {
  if (!InitDoppelkopfPref()) return false;
  return InitSchafkopfPref();
}

void ResetGamemenu(int16_t game) {}

void WriteDoppelkopfPrefImage(const DoppelkopfPref& pref, uint8_t* image) {
  std::memcpy(image, &pref, kDoppelkopfPrefSize);
}

void ReadDoppelkopfPrefImage(DoppelkopfPref& pref, const uint8_t* image) {
  std::memcpy(&pref, image, kDoppelkopfPrefSize);
  // The copy replaces the whole record, so repairs must follow it. Writing the clamped limit back
  // means a later save stores the corrected value as well.
  pref.reroTauschTrumpLimit = GetTauschTrumpLimit(&pref);
  // Index 19 lies behind the 17 letters, so a normal key text is untouched and a full field still
  // ends.
  pref.reroKeys[kFourPlayerKeySize - 1] = 0;
}

void WriteSchafkopfPrefImage(const SchafkopfPref& pref, uint8_t* image) {
  std::memcpy(image, &pref, kSchafkopfPrefSize);
}

void ReadSchafkopfPrefImage(SchafkopfPref& pref, const uint8_t* image) {
  std::memcpy(&pref, image, kSchafkopfPrefSize);
  pref.schKeys[kFourPlayerKeySize - 1] = 0;
  // A currency text filling all 256 bytes loses its last character here, so string functions stop
  // inside the field and do not run on into the tariffs.
  pref.schCurrency[sizeof pref.schCurrency - 1] = 0;
}
