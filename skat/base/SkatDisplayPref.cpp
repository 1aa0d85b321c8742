/*
 * Holds the settings, the statistics and the loaded card pictures, and moves the stored part to
 * and from its file image as raw bytes. InitSkatPref sets the defaults, and CheckVariablen fits
 * the settings to the card sets at hand before it loads the pictures. Pictures are fetched from
 * gCardMgmt and handed back to it through Store and FreeCardPicts, so the tables own what they
 * hold. Settings that CheckVariablen corrects against the card sets raise gChgPref.
 */
#include "skat/base/SkatDisplayPref.h"

#include <cstring>

#include "platform/DrawPort.h"
#include "skat/base/SkatCardManager.h"

PCSkatDisplayPref* gSkatPref = nullptr;
unsigned char gChgPref = 0;
unsigned char gPlayMitStory = 0;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the stored preferences are written as they lie in memory: little-endian hosts only"
#endif

// Every offset of the stored image, as the preference file holds it.
#define KARTOLAN_PREF_AT(field, offset) \
  static_assert(offsetof(SkatPrefRecord, field) == (offset), #field " is at byte " #offset)
// A field that is inserted, widened or moved shifts those behind it and stops the build here. The
// numbers follow from the sizes: playerName starts at 4 and takes 6 * 256 = 1536 bytes, so ownKeys
// starts at 1540.
KARTOLAN_PREF_AT(prefVersion, 0);
KARTOLAN_PREF_AT(playerName, 4);
KARTOLAN_PREF_AT(ownKeys, 1540);
KARTOLAN_PREF_AT(cardSize, 1554);
KARTOLAN_PREF_AT(playMode, 1556);
KARTOLAN_PREF_AT(officialRules, 1558);
KARTOLAN_PREF_AT(withRamsch, 1560);
KARTOLAN_PREF_AT(grandValue24, 1562);
KARTOLAN_PREF_AT(withKontraRe, 1564);
KARTOLAN_PREF_AT(seatStyle, 1568);
KARTOLAN_PREF_AT(reserved1580, 1580);
KARTOLAN_PREF_AT(hintStyle, 1584);
KARTOLAN_PREF_AT(sortSuitsFirst, 1586);
KARTOLAN_PREF_AT(ligaPlayers, 1588);
KARTOLAN_PREF_AT(ligaGamesPerPairing, 1590);
KARTOLAN_PREF_AT(lostHandDouble, 1592);
KARTOLAN_PREF_AT(wrongCardLoses, 1594);
KARTOLAN_PREF_AT(withLeistung, 1596);
KARTOLAN_PREF_AT(ligaMatchDays, 1600);
KARTOLAN_PREF_AT(reserved1604, 1604);
KARTOLAN_PREF_AT(seriesEndRule, 1608);
KARTOLAN_PREF_AT(bierlachsLimit, 1612);
KARTOLAN_PREF_AT(seriesGames, 1616);
KARTOLAN_PREF_AT(seriesPoints, 1620);
KARTOLAN_PREF_AT(bockRules, 1624);
KARTOLAN_PREF_AT(bockGames, 1628);
KARTOLAN_PREF_AT(cardSet, 1630);
KARTOLAN_PREF_AT(smallCardsInWindows, 1632);
KARTOLAN_PREF_AT(fullSizeOwnCards, 1634);
KARTOLAN_PREF_AT(sortLeft, 1636);
KARTOLAN_PREF_AT(bubenInSequence, 1638);
KARTOLAN_PREF_AT(trumpsInSequence, 1640);
KARTOLAN_PREF_AT(karoLeft, 1642);
KARTOLAN_PREF_AT(pokalTabKind, 1644);
KARTOLAN_PREF_AT(showCardsOnGiveUp, 1646);
KARTOLAN_PREF_AT(serverMode, 1648);
KARTOLAN_PREF_AT(netPlayFlag, 1650);
KARTOLAN_PREF_AT(netClientFlag, 1652);
KARTOLAN_PREF_AT(autoSaveMinutes, 1654);
KARTOLAN_PREF_AT(soundOn, 1656);
KARTOLAN_PREF_AT(soundGroups, 1660);
KARTOLAN_PREF_AT(animationOn, 1696);
KARTOLAN_PREF_AT(keepStatistics, 1698);
KARTOLAN_PREF_AT(netSpielartFlag, 1700);
KARTOLAN_PREF_AT(cardSortOn, 1702);
KARTOLAN_PREF_AT(roomPictures, 1704);
KARTOLAN_PREF_AT(playPause, 1706);
KARTOLAN_PREF_AT(collectPauseOn, 1708);
KARTOLAN_PREF_AT(collectPause, 1710);
KARTOLAN_PREF_AT(suitOrderKreuzFirst, 1712);
KARTOLAN_PREF_AT(nameVoice, 1716);
KARTOLAN_PREF_AT(ligaStyleMask, 1740);
KARTOLAN_PREF_AT(pokalStyleMask, 1744);
KARTOLAN_PREF_AT(reserved1748, 1748);
KARTOLAN_PREF_AT(schneiderAt91, 1752);
KARTOLAN_PREF_AT(speakerSet, 1754);
KARTOLAN_PREF_AT(reserved1756, 1756);
KARTOLAN_PREF_AT(statPointSum, 1772);
KARTOLAN_PREF_AT(grandOuvertValue, 1776);
KARTOLAN_PREF_AT(kontraReAlways, 1778);
KARTOLAN_PREF_AT(jungfrauWith0, 1780);
KARTOLAN_PREF_AT(augenAsLoss, 1782);
KARTOLAN_PREF_AT(oneClickPlay, 1784);
KARTOLAN_PREF_AT(reserved1786, 1786);
KARTOLAN_PREF_AT(capitalTenths, 1788);
KARTOLAN_PREF_AT(fitnessLimits, 1792);
KARTOLAN_PREF_AT(tableReloadFlag, 1796);
KARTOLAN_PREF_AT(fitnessValues, 1798);
KARTOLAN_PREF_AT(animationSkips, 1802);
KARTOLAN_PREF_AT(stakePerPoint, 1804);
KARTOLAN_PREF_AT(payoutMode, 1808);
KARTOLAN_PREF_AT(storyRoomFlags, 1810);
KARTOLAN_PREF_AT(payoutSurcharges, 1812);
KARTOLAN_PREF_AT(capitalHundredths, 1826);
KARTOLAN_PREF_AT(storyMode, 1828);
KARTOLAN_PREF_AT(reduceByTaskbar, 1830);
KARTOLAN_PREF_AT(withPflichtsoli, 1832);
KARTOLAN_PREF_AT(pflichtsoliCount, 1834);
KARTOLAN_PREF_AT(timeLimitMode, 1836);
KARTOLAN_PREF_AT(timeLimitMinutes, 1838);
KARTOLAN_PREF_AT(startHintsSeen, 1840);
KARTOLAN_PREF_AT(roomMotif, 1842);
KARTOLAN_PREF_AT(reserved1844, 1844);
KARTOLAN_PREF_AT(cemeteryState, 1854);
KARTOLAN_PREF_AT(reserved1856, 1856);
KARTOLAN_PREF_AT(reserved1858, 1858);
KARTOLAN_PREF_AT(reserved1860, 1860);
KARTOLAN_PREF_AT(reserved1862, 1862);
KARTOLAN_PREF_AT(reserved2590, 2590);
KARTOLAN_PREF_AT(statGames, 2592);
KARTOLAN_PREF_AT(statGamesWon, 2596);
KARTOLAN_PREF_AT(statDeclarerGames, 2600);
KARTOLAN_PREF_AT(statDeclarerWon, 2604);
KARTOLAN_PREF_AT(statTricksDeclarer, 2608);
KARTOLAN_PREF_AT(statTricksDefender, 2612);
KARTOLAN_PREF_AT(statTricksPartner, 2616);
KARTOLAN_PREF_AT(statAugenDeclarer, 2620);
KARTOLAN_PREF_AT(statAugenDefender, 2624);
KARTOLAN_PREF_AT(statAugenPartner, 2628);
KARTOLAN_PREF_AT(statSeries3, 2632);
KARTOLAN_PREF_AT(statPlaces3, 2636);
KARTOLAN_PREF_AT(statSeriesCup, 2648);
KARTOLAN_PREF_AT(statPlacesCup, 2652);
KARTOLAN_PREF_AT(statSeriesLeague, 2664);
KARTOLAN_PREF_AT(statPlacesLeague, 2668);
KARTOLAN_PREF_AT(statExpTricksDeclarer, 2868);
KARTOLAN_PREF_AT(statExpTricksDefender, 2872);
KARTOLAN_PREF_AT(statExpTricksPartner, 2876);
KARTOLAN_PREF_AT(statExpAugenDeclarer, 2880);
KARTOLAN_PREF_AT(statExpAugenDefender, 2884);
KARTOLAN_PREF_AT(statExpAugenPartner, 2888);
// The last field: 40 rectangles of 16 bytes make 640, and 2892 + 640 gives the 3532 bytes of the
// image.
KARTOLAN_PREF_AT(windowRect, 2892);
#undef KARTOLAN_PREF_AT

namespace {

constexpr char kDefaultOwnKeys[] = "4682phnaldb-+";
// sizeof counts the closing zero too, hence the minus one.
static_assert(sizeof(kDefaultOwnKeys) - 1 == kPrefKeyCount, "13 key letters");

constexpr int16_t kPrefNameList = 1500;

// Picture numbers of the card series (picture i shows card i + 1, 32 the back).
constexpr int16_t kSeries1000 = 1000;  // table cards at the small size, icons at the others
constexpr int16_t kSeries1100 = 1100;  // icons at the small size
constexpr int16_t kSeries1200 = 1200;  // full-size cards at the small size
constexpr int16_t kSeries2000 = 2000;  // table cards at the medium and large sizes
constexpr int16_t kSeries2200 = 2200;  // full-size cards at the medium and large sizes
constexpr int16_t kExtraSmall = 1035;  // the three extra pictures at the small size
constexpr int16_t kExtraOther = 2035;  // and at the other sizes

void ClearRect(tagRECT& r) { r.left = r.top = r.right = r.bottom = 0; }

// Puts a loaded picture into its table entry, handing back the one it held.
void Store(HBITMAP& slot, HBITMAP picture) {
  // The old picture is released only if it differs from the new one; otherwise the entry would
  // keep a handle that has just been given back. Passing null empties the entry.
  if (slot != nullptr && slot != picture && gCardMgmt != nullptr) gCardMgmt->ReleaseCard(slot);
  slot = picture;
}

// The width of the screen, as the drawing port took it at start.
int32_t PrefScreenWidth() { return qd.screenBits.bounds.right - qd.screenBits.bounds.left; }

// The card size for a screen of the given width: below 650 pixels small,
// below 842 medium, else large.
int16_t CardSizeForScreenWidth(int32_t width) {
  // For example 640 gives small, 800 medium and 1024 large.
  if (width < 650) return kCardSizeSmall;
  if (width < 842) return kCardSizeMedium;
  return kCardSizeLarge;
}

}  // namespace

void GetDefaultOwnKeys(char* keys) { std::memcpy(keys, kDefaultOwnKeys, kPrefKeyCount); }

void WriteSkatPrefImage(const SkatPrefRecord& pref, uint8_t* image) {
  // The image must have room for all 3532 bytes. Since the parameter is the record type, a
  // SkatDisplayPref passed here contributes just its stored part, and no picture handle gets into
  // the file.
  std::memcpy(image, &pref, kSkatPrefImageSize);
}

void ReadSkatPrefImage(SkatPrefRecord& pref, const uint8_t* image) {
  // Numbers are taken over as stored. A cardSet outside the loaded sets is put right by
  // CheckVariablen, not here.
  std::memcpy(&pref, image, kSkatPrefImageSize);
  // The texts come from a file: every reader takes them as zero-terminated.
  for (char* name : pref.playerName) name[kPrefNameSize - 1] = 0;
  // The 13 key letters fill bytes 0 to 12, so the zero at byte 13 costs none of them.
  pref.ownKeys[kPrefKeySize - 1] = 0;
}

// The tables must be null from the start, because FreeCardPicts, which InitSkatPref calls,
// releases each entry that is not null.
SkatDisplayPref::SkatDisplayPref() : TObject(), SkatPrefRecord() {
  for (int i = 0; i < kCardPictCount; ++i) pictCard[i] = iconPictCard[i] = fullPictCard[i] = nullptr;
  for (int i = 0; i < kExtraPictCount; ++i) extraPict[i] = nullptr;
  pictLoadOk = 0;
}

// The pictures go back before the base class ends the object, as the destructor does not release
// them.
void SkatDisplayPref::Free() {
  FreeCardPicts();
  TObject::Free();
}

void SkatDisplayPref::InitSkatPref() {
  IObject();
  // Clearing goes through a reference to the record part, so that the memset leaves the virtual
  // table pointer and the picture tables alone. The handles are still needed for the release
  // further down.
  SkatPrefRecord& rec = *this;
  // Fields without an assignment below, such as payoutSurcharges and the reserved ones, get their
  // zero here.
  std::memset(&rec, 0, sizeof rec);

  prefVersion = 107;
  // GetIndString counts its entries from 1, so text i becomes name i, and name 0 stays empty from
  // the memset.
  for (int16_t i = 1; i < kPrefNameCount; ++i) {
    char text[kIndStringSize + 2] = {};
    GetIndString(text, kPrefNameList, i);
    size_t n = strnlen(text, kPrefNameSize - 1);
    std::memcpy(playerName[i], text, n);
    playerName[i][n] = 0;
  }
  // Copies 13 letters without a terminator; the closing zero in the last byte comes from the
  // memset.
  GetDefaultOwnKeys(ownKeys);
  cardSize = CardSizeForScreenWidth(PrefScreenWidth());
  playMode = kPlayModeTable;
  officialRules = 0;
  withRamsch = 1;
  grandValue24 = 1;
  withKontraRe = 1;
  seatStyle[0] = 0;
  seatStyle[1] = 25;
  seatStyle[2] = 24;
  hintStyle = 26;
  sortSuitsFirst = 1;
  ligaPlayers = 9;
  ligaGamesPerPairing = 15;
  lostHandDouble = 0;
  wrongCardLoses = 0;
  withLeistung = 0;
  ligaMatchDays = 28;
  seriesEndRule = kSpielEndeNie;
  bierlachsLimit = -501;
  seriesGames = 30;
  seriesPoints = 600;
  bockRules = 0;
  bockGames = 3;
  cardSet = 1;
  smallCardsInWindows = 0;
  fullSizeOwnCards = 0;
  sortLeft = 0;
  bubenInSequence = 0;
  trumpsInSequence = 1;
  karoLeft = 1;
  pokalTabKind = 5;
  showCardsOnGiveUp = 0;
  serverMode = 0;
  netPlayFlag = 0;
  netClientFlag = 0;
  autoSaveMinutes = 20;
  soundOn = 0;
  for (int16_t& group : soundGroups) group = 1;
  animationOn = 1;
  netSpielartFlag = 1;
  cardSortOn = 1;
  roomPictures = 1;
  playPause = 10;
  collectPauseOn = 0;
  collectPause = 20;
  suitOrderKreuzFirst = 0;
  static const int32_t kVoices[kPrefNameCount] = {1, 2, 3, 5, 1, 1};
  for (int i = 0; i < kPrefNameCount; ++i) nameVoice[i] = kVoices[i];
  ligaStyleMask = 0x3C3C03F;
  pokalStyleMask = 0x3C3C03F;
  schneiderAt91 = 0;
  speakerSet = 0;
  grandOuvertValue = 36;
  kontraReAlways = 0;
  jungfrauWith0 = 0;
  augenAsLoss = 0;
  oneClickPlay = 1;
  // Together with capitalHundredths = 0 this is a starting capital of 100.0 in GetMoney.
  capitalTenths = 1000;
  fitnessLimits[0] = 2000;
  fitnessLimits[1] = 2500;
  tableReloadFlag = 0;
  fitnessValues[0] = fitnessValues[1] = 0;
  animationSkips = 0;
  stakePerPoint = 0;
  payoutMode = 0;
  storyRoomFlags = 0;
  capitalHundredths = 0;
  storyMode = 2;
  reduceByTaskbar = 0;
  withPflichtsoli = 0;
  pflichtsoliCount = 1;
  timeLimitMode = 1;
  timeLimitMinutes = 100;
  startHintsSeen = 0;
  roomMotif = 0;
  cemeteryState = 0;
  for (tagRECT& r : windowRect) ClearRect(r);

  // Pictures of an earlier load go back to the card manager before the tables
  // are emptied.
  FreeCardPicts();
  pictLoadOk = 0;

  // Has to follow the memset, since it also sets keepStatistics to 1, which the list above leaves
  // at 0.
  ClearStatistik();
}

// Besides zeroing the counters this switches keepStatistics on, whatever it was before.
void SkatDisplayPref::ClearStatistik() {
  statGames = statGamesWon = statDeclarerGames = statDeclarerWon = 0;
  statTricksDeclarer = statTricksDefender = statTricksPartner = 0;
  statAugenDeclarer = statAugenDefender = statAugenPartner = 0;
  statSeries3 = statSeriesCup = statSeriesLeague = 0;
  for (int32_t& v : statPlaces3) v = 0;
  for (int32_t& v : statPlacesCup) v = 0;
  for (int32_t& v : statPlacesLeague) v = 0;
  statExpTricksDeclarer = statExpTricksDefender = statExpTricksPartner = 0;
  statExpAugenDeclarer = statExpAugenDefender = statExpAugenPartner = 0;
  statPointSum = 0;
  keepStatistics = 1;
}

// The order matters: the old pictures go back first, then the card set is chosen, then the
// full-size option is checked against it, and only then are pictures loaded, since GetCard and
// IsDoubleCard answer for the active set.
void SkatDisplayPref::CheckVariablen() {
  FreeCardPicts();
  // Without a card manager (the headless programs) there is nothing to check
  // the card set against and no picture to load.
  if (gCardMgmt != nullptr) {
    // cardSet counts from 1 and the card manager from 0, so cardSet 3 activates set 2. With four
    // sets loaded, a stored 5 falls back to 1.
    if (cardSet < 1 || cardSet > gCardMgmt->GetSetCount()) {
      cardSet = 1;
      gChgPref = 1;
    }
    gCardMgmt->SetActSet(static_cast<int16_t>(cardSet - 1));
    if (fullSizeOwnCards != 0 && !gCardMgmt->IsDoubleCard()) {
      fullSizeOwnCards = 0;
      gChgPref = 1;
    }
    LoadCardPicts();
  }
  // League and cup play need either a server mode or the running story; without both, the mode
  // returns to the table.
  if ((playMode == kPlayModeLiga || playMode == kPlayModePokal) && serverMode == 0 && !gPlayMitStory)
    playMode = kPlayModeTable;
}

void SkatDisplayPref::SetCardSize(int16_t size, bool force) {
  if (size != cardSize || force) ResetCards();
}

// Replaces the whole set of pictures, so handles fetched earlier from the Get...PictCard methods
// must not be used afterwards. If the load stops early, the entries it did not reach stay null.
void SkatDisplayPref::ResetCards() {
  FreeCardPicts();
  LoadCardPicts();
}

bool SkatDisplayPref::IsCardSizeSmall() { return cardSize == kCardSizeSmall; }

namespace {
// Gives (0, 0, 0, 0) when there is no picture or no card manager.
void FrameOf(HBITMAP picture, tagRECT& r) {
  ClearRect(r);
  if (picture != nullptr && gCardMgmt != nullptr) gCardMgmt->GetCardFrame(picture, &r);
}
}  // namespace

// Measures entry 1 for the whole series and, unlike the two methods below, does not load anything
// when it is missing.
void SkatDisplayPref::GetCardRect(tagRECT& r) { FrameOf(pictCard[1], r); }

void SkatDisplayPref::GetIconCardRect(tagRECT& r) {
  // A missing first icon reloads all tables, not just the icons, so this query can invalidate
  // handles that a caller still holds.
  if (iconPictCard[0] == nullptr) ResetCards();
  FrameOf(iconPictCard[0], r);
}

void SkatDisplayPref::GetFullCardRect(tagRECT& r) {
  // While fullSizeOwnCards is 0 the reload leaves this table empty, and the answer is the zero
  // rectangle.
  if (fullPictCard[0] == nullptr) ResetCards();
  FrameOf(fullPictCard[0], r);
}

// An index outside 0..32 gives null. The picture still belongs to the preferences: the caller must
// not release it and should fetch it again after a reload.
HBITMAP SkatDisplayPref::GetPictCard(int16_t i) {
  return i >= 0 && i < kCardPictCount ? pictCard[i] : nullptr;
}

HBITMAP SkatDisplayPref::GetIconPictCard(int16_t i) {
  return i >= 0 && i < kCardPictCount ? iconPictCard[i] : nullptr;
}

HBITMAP SkatDisplayPref::GetFullPictCard(int16_t i) {
  return i >= 0 && i < kCardPictCount ? fullPictCard[i] : nullptr;
}

// The pause shrinks when a sound goes with the moment. Division drops the remainder: with
// playPause 10 the waits are 3 for a third and 2 for a quarter. Unknown kinds get the full pause.
int16_t SkatDisplayPref::GetWaitForTime(int16_t kind) {
  switch (kind) {
    case kWaitPlayCard:
      // Playing a card needs both the main switch and its own sound group; the two cases below
      // look at the main switch alone.
      if (soundOn != 0 && soundGroups[kSoundPlayCard] != 0) return static_cast<int16_t>(playPause / 3);
      return playPause;
    case kWaitSound1604:
      return soundOn != 0 ? static_cast<int16_t>(playPause / 3) : playPause;
    case kWaitSound1640:
      return soundOn != 0 ? static_cast<int16_t>(playPause / 4) : playPause;
    default:
      return playPause;
  }
}

// Clears the three network flags and keeps only table and learning mode; any other mode becomes
// the table, even while the story runs.
void SkatDisplayPref::SetNetPlayOff() {
  serverMode = 0;
  netPlayFlag = 0;
  netClientFlag = 0;
  if (playMode != kPlayModeTable && playMode != kPlayModeLearn) playMode = kPlayModeTable;
}

// capitalHundredths is only the last digit, 0 to 9: 1004 tenths and 2 hundredths make 100.42.
double SkatDisplayPref::GetMoney() const { return capitalTenths / 10.0 + capitalHundredths / 100.0; }

void SkatDisplayPref::AddMoney(int32_t hundredths) {
  // A negative amount is a withdrawal: keep the digit within 0..9.
  if (hundredths < 0) {
    SubMoney(-hundredths);
    return;
  }
  // Adds the last digit first and carries into the tenths, then adds the rest. Adding 37 to 1000
  // tenths and 5 hundredths: 5 + 7 = 12 leaves 2 and carries 1, and 3 more tenths give 1004, so
  // 100.05 becomes 100.42.
  capitalHundredths = static_cast<int16_t>(capitalHundredths + hundredths % 10);
  if (capitalHundredths >= 10) {
    capitalHundredths = static_cast<int16_t>(capitalHundredths - 10);
    ++capitalTenths;
  }
  capitalTenths += hundredths / 10;
}

void SkatDisplayPref::SubMoney(int32_t hundredths) {
  // Turning the sign keeps the remainder below from being negative, which the single borrow relies
  // on.
  if (hundredths < 0) {
    AddMoney(-hundredths);
    return;
  }
  capitalHundredths = static_cast<int16_t>(capitalHundredths - hundredths % 10);
  // Borrows one tenth when the digit drops below 0. There is no floor at zero: taking 5 from 0
  // tenths and 3 hundredths leaves -1 and 8, which GetMoney reads as -0.02.
  if (capitalHundredths < 0) {
    capitalHundredths = static_cast<int16_t>(capitalHundredths + 10);
    --capitalTenths;
  }
  capitalTenths -= hundredths / 10;
}

// Callers test for null beforehand, so the flag means that at least one picture has arrived, not
// that the set is complete. Freeing the pictures does not reset it.
HBITMAP SkatDisplayPref::HandleLowMemByLoad(HBITMAP picture) {
  pictLoadOk = 1;
  return picture;
}

// A missing icon, table card or extra picture ends the load at once with false, and what was
// stored so far stays in the tables. A missing full-size card only switches that option off: the
// load runs on and answers false at the end.
bool SkatDisplayPref::LoadCardPicts() {
  if (gCardMgmt == nullptr) return false;
  // A set without the standard sizes forces the small size; this must come before the size picks
  // the series below.
  if (!gCardMgmt->IsStandardCardOk()) {
    fullSizeOwnCards = 0;
    smallCardsInWindows = 0;
    cardSize = kCardSizeSmall;
  }
  gCardMgmt->IsAltDeutschCard();

  const bool small = cardSize == kCardSizeSmall;
  bool ok = true;
  for (int16_t i = 0; i < kCardPictCount; ++i) {
    // For the back, i = 32, the small size takes icon 1132, table card 1032 and full-size card
    // 1232; the other sizes take 1032, 2032 and 2232.
    HBITMAP icon = gCardMgmt->GetCard(static_cast<int16_t>((small ? kSeries1100 : kSeries1000) + i));
    if (icon == nullptr) return false;
    Store(iconPictCard[i], HandleLowMemByLoad(icon));

    HBITMAP normal = gCardMgmt->GetCard(static_cast<int16_t>((small ? kSeries1000 : kSeries2000) + i));
    if (normal == nullptr) return false;
    Store(pictCard[i], HandleLowMemByLoad(normal));

    if (fullSizeOwnCards != 0) {
      HBITMAP full =
          gCardMgmt->GetCard(static_cast<int16_t>((small ? kSeries1200 : kSeries2200) + i));
      if (full == nullptr) {
        // With the option now 0, later rounds skip the full-size series and empty their entries,
        // while entries before this one keep their pictures.
        fullSizeOwnCards = 0;
        ok = false;
        Store(fullPictCard[i], nullptr);
      } else {
        Store(fullPictCard[i], HandleLowMemByLoad(full));
      }
    } else {
      // Storing null hands back a full-size picture left from an earlier load.
      Store(fullPictCard[i], nullptr);
    }
  }
  for (int16_t i = 0; i < kExtraPictCount; ++i) {
    HBITMAP extra = gCardMgmt->GetCard(static_cast<int16_t>((small ? kExtraSmall : kExtraOther) + i));
    if (extra == nullptr) return false;
    Store(extraPict[i], HandleLowMemByLoad(extra));
  }
  return ok;
}

// Fills the icon table from series 1100 whatever the card size, and leaves the other tables alone.
// With smallCardsInWindows set it loads nothing and answers true. A missing picture stops it
// midway, so later entries keep what they held.
bool SkatDisplayPref::LoadIconCardPicts() {
  if (smallCardsInWindows != 0) return true;
  if (gCardMgmt == nullptr) return false;
  for (int16_t i = 0; i < kCardPictCount; ++i) {
    HBITMAP icon = gCardMgmt->GetCard(static_cast<int16_t>(kSeries1100 + i));
    if (icon == nullptr) return false;
    // The entry may hold a picture of the earlier load: Store hands it back.
    Store(iconPictCard[i], HandleLowMemByLoad(icon));
  }
  return true;
}

// Emptying each entry makes a second call find nothing to release. Without a card manager the
// handles are merely dropped, so the pictures are handed back only if this runs while gCardMgmt is
// still set.
void SkatDisplayPref::FreeCardPicts() {
  auto release = [](HBITMAP& picture) {
    if (picture == nullptr) return;
    if (gCardMgmt != nullptr) gCardMgmt->ReleaseCard(picture);
    picture = nullptr;
  };
  for (int i = 0; i < kCardPictCount; ++i) {
    release(pictCard[i]);
    release(iconPictCard[i]);
    release(fullPictCard[i]);
  }
  for (HBITMAP& picture : extraPict) release(picture);
}
