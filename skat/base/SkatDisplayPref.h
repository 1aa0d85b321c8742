// The program-wide preferences: settings, rules, playing styles, story-mode
// money, player statistics, window rectangles and the loaded card pictures.
//
// SkatPrefRecord is the stored part, byte for byte as the preference file and
// the game record file hold it (3532 bytes, little-endian, every field at its
// natural alignment so that no padding occurs). SkatDisplayPref adds the
// picture tables, which live in memory only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MACDEFPC.h"

class SkatCardManager;

constexpr int kPrefNameCount = 6;
constexpr int kPrefNameSize = 256;
constexpr int kPrefKeySize = 14;
constexpr int kPrefKeyCount = 13;
constexpr int kPrefSoundGroups = 18;
constexpr int kPrefWindowRects = 40;
constexpr int kCardPictCount = 33;  // pictures 0..31 the cards, 32 the back
constexpr int kExtraPictCount = 3;

// Values of playMode.
enum : int16_t {
  kPlayModeTable = 1,
  kPlayModeLiga = 2,
  kPlayModeLearn = 4,
  kPlayModePokal = 8,
};

// Values of cardSize.
enum : int16_t {
  kCardSizeMedium = 0,
  kCardSizeSmall = 1,
  kCardSizeLarge = 2,
};

// Values of seriesEndRule (SpielEndModus).
enum : int32_t {
  kSpielEndeNie = 1,
  kSpielEndeBierlachs = 2,
  kSpielEndePunkte = 4,
  kSpielEndeSpiele = 8,
};

// Bits of bockRules.
enum : int32_t {
  kBockOn = 0x001,
  kBockGrand120 = 0x002,
  kBock60Augen = 0x004,
  kBockGrandHand = 0x008,
  kBockKontraWonByDeclarer = 0x010,
  kBockAfterKontraRe = 0x020,
  kBockDeclarerSchneider = 0x040,
  kBockDefendersSchneider = 0x080,
  kBockKontraLostByDeclarer = 0x100,
};

// Sound groups (index into soundGroups).
enum : int16_t {
  kSoundGreeting = 0,
  kSoundBids = 1,
  kSoundShuffle = 2,
  kSoundStartPlay = 3,
  kSoundPlayCard = 4,
  kSoundSayings = 5,
  kSoundFun = 6,
  kSoundWon = 7,
  kSoundLost = 8,
};

// Moments of play that GetWaitForTime knows.
enum : int16_t {
  kWaitPlayCard = 1503,
  kWaitSound1604 = 1604,
  kWaitSound1640 = 1640,
};

struct SkatPrefRecord {
  int32_t prefVersion;
  char playerName[kPrefNameCount][kPrefNameSize];
  char ownKeys[kPrefKeySize];
  int16_t cardSize;
  int16_t playMode;
  int16_t officialRules;
  int16_t withRamsch;
  int16_t grandValue24;
  int32_t withKontraRe;
  int32_t seatStyle[3];
  uint8_t reserved1580[4];
  int16_t hintStyle;
  int16_t sortSuitsFirst;
  int16_t ligaPlayers;
  int16_t ligaGamesPerPairing;
  int16_t lostHandDouble;
  int16_t wrongCardLoses;
  int32_t withLeistung;
  int32_t ligaMatchDays;
  int16_t reserved1604[2];
  int32_t seriesEndRule;
  int32_t bierlachsLimit;
  int32_t seriesGames;
  int32_t seriesPoints;
  int32_t bockRules;
  int16_t bockGames;
  int16_t cardSet;
  int16_t smallCardsInWindows;
  int16_t fullSizeOwnCards;
  int16_t sortLeft;
  int16_t bubenInSequence;
  int16_t trumpsInSequence;
  int16_t karoLeft;
  int16_t pokalTabKind;
  int16_t showCardsOnGiveUp;
  int16_t serverMode;
  int16_t netPlayFlag;
  int16_t netClientFlag;
  int16_t autoSaveMinutes;
  int32_t soundOn;
  int16_t soundGroups[kPrefSoundGroups];
  int16_t animationOn;
  int16_t keepStatistics;
  int16_t netSpielartFlag;
  int16_t cardSortOn;
  int16_t roomPictures;
  int16_t playPause;
  int16_t collectPauseOn;
  int16_t collectPause;
  int32_t suitOrderKreuzFirst;
  int32_t nameVoice[kPrefNameCount];
  int32_t ligaStyleMask;
  int32_t pokalStyleMask;
  int16_t reserved1748[2];
  int16_t schneiderAt91;
  int16_t speakerSet;
  uint8_t reserved1756[16];
  int32_t statPointSum;
  int16_t grandOuvertValue;
  int16_t kontraReAlways;
  int16_t jungfrauWith0;
  int16_t augenAsLoss;
  int16_t oneClickPlay;
  int16_t reserved1786;
  int32_t capitalTenths;
  int16_t fitnessLimits[2];
  int16_t tableReloadFlag;
  int16_t fitnessValues[2];
  int16_t animationSkips;
  int32_t stakePerPoint;
  int16_t payoutMode;
  int16_t storyRoomFlags;
  int16_t payoutSurcharges[7];
  int16_t capitalHundredths;
  int16_t storyMode;
  int16_t reduceByTaskbar;
  int16_t withPflichtsoli;
  int16_t pflichtsoliCount;
  int16_t timeLimitMode;
  int16_t timeLimitMinutes;
  int16_t startHintsSeen;
  int16_t roomMotif;
  int16_t reserved1844[5];
  int16_t cemeteryState;
  int16_t reserved1856;
  int16_t reserved1858;
  int16_t reserved1860;
  int16_t reserved1862[364];
  int16_t reserved2590;
  int32_t statGames;
  int32_t statGamesWon;
  int32_t statDeclarerGames;
  int32_t statDeclarerWon;
  int32_t statTricksDeclarer;
  int32_t statTricksDefender;
  int32_t statTricksPartner;
  int32_t statAugenDeclarer;
  int32_t statAugenDefender;
  int32_t statAugenPartner;
  int32_t statSeries3;
  int32_t statPlaces3[3];
  int32_t statSeriesCup;
  int32_t statPlacesCup[3];
  int32_t statSeriesLeague;
  int32_t statPlacesLeague[50];
  int32_t statExpTricksDeclarer;
  int32_t statExpTricksDefender;
  int32_t statExpTricksPartner;
  int32_t statExpAugenDeclarer;
  int32_t statExpAugenDefender;
  int32_t statExpAugenPartner;
  tagRECT windowRect[kPrefWindowRects];
};

constexpr int32_t kSkatPrefImageSize = 3532;
static_assert(sizeof(SkatPrefRecord) == kSkatPrefImageSize, "stored preferences are 3532 bytes");

class SkatDisplayPref : public TObject, public SkatPrefRecord {
 public:
  SkatDisplayPref();
  SkatDisplayPref(const SkatDisplayPref&) = delete;  // the pictures have one owner
  SkatDisplayPref& operator=(const SkatDisplayPref&) = delete;

  void Free() override;

  virtual void InitSkatPref();
  virtual void ClearStatistik();
  virtual void CheckVariablen();
  virtual void SetCardSize(int16_t size, bool force);
  virtual void ResetCards();
  virtual bool IsCardSizeSmall();
  virtual void GetCardRect(tagRECT& r);
  virtual void GetIconCardRect(tagRECT& r);
  virtual void GetFullCardRect(tagRECT& r);
  virtual HBITMAP GetPictCard(int16_t i);
  virtual HBITMAP GetIconPictCard(int16_t i);
  virtual HBITMAP GetFullPictCard(int16_t i);
  virtual int16_t GetWaitForTime(int16_t kind);
  virtual void SetNetPlayOff();

  // Story-mode capital: capitalTenths / 10 + capitalHundredths / 100.
  double GetMoney() const;
  void AddMoney(int32_t hundredths);
  void SubMoney(int32_t hundredths);

  bool LoadCardPicts();
  bool LoadIconCardPicts();
  void FreeCardPicts();
  HBITMAP HandleLowMemByLoad(HBITMAP picture);

  HBITMAP pictCard[kCardPictCount];
  HBITMAP iconPictCard[kCardPictCount];
  HBITMAP fullPictCard[kCardPictCount];
  HBITMAP extraPict[kExtraPictCount];
  // Set by HandleLowMemByLoad when a picture came through.
  unsigned char pictLoadOk;

 protected:
  ~SkatDisplayPref() override = default;
};

// The Windows preferences object; it adds nothing to the record.
class PCSkatDisplayPref : public SkatDisplayPref {
 protected:
  ~PCSkatDisplayPref() override = default;
};

// Writes the 13 default key letters "4682phnaldb-+" (no terminator).
void GetDefaultOwnKeys(char* keys);

// The stored image: exactly kSkatPrefImageSize bytes.
void WriteSkatPrefImage(const SkatPrefRecord& pref, uint8_t* image);
void ReadSkatPrefImage(SkatPrefRecord& pref, const uint8_t* image);

// Globals of the shell that the preferences use.
extern PCSkatDisplayPref* gSkatPref;  // the one preferences object
extern unsigned char gChgPref;         // the preferences changed and must be written
extern unsigned char gPlayMitStory;    // the story mode runs
