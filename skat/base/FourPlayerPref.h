// The preference blocks of the two four-player games: rules, seat strengths,
// key letters and statistics of Doppelkopf (1112 bytes) and Schafkopf
// (912 bytes). Each lives in a memory handle (gDopPrefHan, gSchPrefHan) and is
// stored in the preference file behind the Skat preferences exactly as it lies
// in its handle: packed, little-endian, every field at its natural alignment.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MACDEFPC.h"

// A seat's record of the human's thinking times (-1 = empty entry).
struct HIIPlayTime {
  int16_t hiiGueltig;      // 1: the timing model of the seat is usable
  int16_t hiiZwang[10];    // times of forced cards (no card of the led suit left)
  int16_t hiiZwangRef;     // reference time of forced cards
  int16_t hiiWahl[10];     // times of real choices
  int16_t hiiWahlRef;      // reference time of real choices
};
static_assert(sizeof(HIIPlayTime) == 46, "play-time record is 23 words");

constexpr int kFourPlayerKeySize = 20;
constexpr int kFourPlayerKeyCount = 17;

struct DoppelkopfPref {
  int16_t reroSoundSet;
  int16_t reserved2;
  int16_t reroRule4;
  int16_t reroZweiteDulle;
  int16_t reroKartentausch;
  int16_t reroPflichtsoli;
  int16_t reroPflichtsoliCount;
  int16_t reroRule14;
  int16_t reroSeatStyle[4];
  int16_t reroPlayMode;
  int16_t reroSau;
  int16_t reroSuperSau;
  int16_t reroSchmeissen;
  int16_t reroSchmeissKoenige;
  int16_t reroSchmeissNeunen;
  int16_t reroRule36;
  int16_t reroRule38;      // Bock games a Bock rule brings
  int32_t reroTrickRule;   // the Bock rules (kDopBock... bits; none set: no Bock games)
  int32_t reroSoloLimit;
  int32_t reroSeriesEndRule;
  int32_t reroSeriesRounds;
  int32_t reroSeriesValue1;
  int32_t reroSeriesValue2;
  int32_t reroSeriesValue3;
  int16_t reroFuchsFangen;
  int16_t reroFuchsLastStich;
  int16_t reroKarlchenLastStich;
  int16_t reroKarlchenFangen;
  int16_t reroSonderRule;
  int16_t reroSoundOn;
  int16_t reroSoundGroups[2];
  char reroKeys[kFourPlayerKeySize];
  int32_t reroStatistics[22];
  int32_t reroPlaces[50];
  int32_t reserved392[4];
  int16_t reroSolistFirst;
  int16_t reserved410;
  int16_t reroTauschTrumpLimit;  // read it through GetTauschTrumpLimit
  int16_t reroRule414;
  int16_t reroOhne9;
  int16_t reroSpecialCard;
  int16_t reserved420;
  int16_t reroSchmeissMode;
  HIIPlayTime reroPlayTime[4];
  int32_t reserved608;
  int16_t reroConventions[38];
  int16_t reroWaitQuery;
  int16_t reserved690[211];
};

struct SchafkopfPref {
  int16_t schSoundSet;
  char schKeys[kFourPlayerKeySize];
  int16_t schRuleSet;
  int16_t reserved24;
  int16_t schRule26;
  int16_t schRule28;
  int16_t schRule30;
  int16_t reserved32[2];
  int16_t schRule36;
  int16_t schRule38;
  int16_t schEntryOption;
  int16_t schSeatStyle[4];
  int16_t reserved50;
  int16_t schRule52;
  int16_t reserved54;
  int16_t schRule56;
  int16_t schPlayMode;
  int16_t reserved60;
  int16_t schRule62;       // Bock games a Bock rule brings
  int32_t reserved64;      // the Bock rules (kSchBock... bits; none set: no Bock games)
  int32_t schGameMask;
  int32_t schSeriesEndRule;
  int32_t schSeriesRounds;
  int32_t schSeriesValue1;
  int32_t schSeriesValue2;
  int32_t schSeriesValue3;
  int16_t reserved92[3];
  int16_t schRule98[2];
  char schCurrency[256];
  int16_t schTariffs[11];
  int32_t schTariffLast;
  int32_t schStatistics[22];
  int32_t schPlaces[50];
  int32_t reserved672[5];
  int16_t schRule692;
  int16_t schRule694;
  int16_t schHomeRules[2];
  int16_t schRule700;
  int16_t schRule702;
  int16_t schRule704;
  int16_t reserved706;
  int16_t schRule708;
  int16_t reserved710;
  int16_t reserved712;
  int16_t reserved714[99];
};

// The Bock rules of Doppelkopf (DoppelkopfPref::reroTrickRule): the game ends
// after which the next games count double.
enum : int32_t {
  kDopBockAfterSchwarz = 0x02,
  kDopBockAfterLostSolo = 0x04,
  kDopBockAfterKontra = 0x10,     // Kontra won, or Re and Kontra both said
  kDopBockAfterHerzTrick = 0x20,  // a trick of four Herz cards, none of them trump
};

// The Bock rules of Schafkopf (SchafkopfPref::reserved64).
enum : int32_t {
  kSchBockAfterSchwarz = 0x02,
  kSchBockAfterLostSolo = 0x04,
  kSchBockAfterKontraWon = 0x08,  // Kontra said and the declarer lost
  kSchBockAfterKontraRe = 0x10,   // Kontra and Re both said
};

constexpr int32_t kDoppelkopfPrefSize = 1112;
constexpr int32_t kSchafkopfPrefSize = 912;
static_assert(sizeof(DoppelkopfPref) == kDoppelkopfPrefSize, "Doppelkopf block is 1112 bytes");
static_assert(sizeof(SchafkopfPref) == kSchafkopfPrefSize, "Schafkopf block is 912 bytes");

// The two blocks, each a memory handle holding the record (null before
// InitMgmtSpiele).
extern char* gDopPrefHan;
extern char* gSchPrefHan;
inline DoppelkopfPref* DopPref() { return reinterpret_cast<DoppelkopfPref*>(gDopPrefHan); }
inline SchafkopfPref* SchPref() { return reinterpret_cast<SchafkopfPref*>(gSchPrefHan); }

// Creates both blocks with their defaults; false when memory fails. The
// argument names the game the program runs (Kartenspiele) and changes nothing.
bool InitMgmtSpiele(int16_t game);
bool InitDoppelkopfPref();
bool InitSchafkopfPref();
void InitReroStructPref(DoppelkopfPref* pref);
void InitSchaffStructPref(SchafkopfPref* pref);
void ResetGamemenu(int16_t game);

// The 17 Doppelkopf key letters "4682vgjnfwkhpkn-+" (no terminator).
void GetDefaultDokuOwnKeys(char* keys);
// The 17 Schafkopf key letters and their terminator; English letters in the
// English configuration.
void GetDefaultOwnKeysSch(char* keys);

// The trump limit of the poverty exchange, within 0..3: the exchange moves at
// most three cards, and the stored word comes from the preference file.
int16_t GetTauschTrumpLimit(const DoppelkopfPref* pref);

// The stored images (kDoppelkopfPrefSize and kSchafkopfPrefSize bytes).
void WriteDoppelkopfPrefImage(const DoppelkopfPref& pref, uint8_t* image);
void ReadDoppelkopfPrefImage(DoppelkopfPref& pref, const uint8_t* image);
void WriteSchafkopfPrefImage(const SchafkopfPref& pref, uint8_t* image);
void ReadSchafkopfPrefImage(SchafkopfPref& pref, const uint8_t* image);
