// The Skat game module: state, deal, bidding, skat and declaration, Kontra
// and Re, and trick play.
#include "skat/module/PlayModul.h"

#include <cstdlib>
#include <cstring>

#include "skat/base/SkatDisplayPref.h"
#include "skat/module/OopBridge.h"

// Holds the 61 common values and at most 6 that depend on the Grand Ouvert value. The count is -1
// until ChgPreference has filled the table.
int16_t gAktRzwTab[67] = {};
int16_t gAktRzwTabCount = -1;
unsigned char gNoDebugMsg = 0;
SkatModulHooks* gSkatModulHooks = nullptr;

namespace {
const int16_t kRzwCommon[61] = {17,  18,  20,  22,  23,  24,  27,  30,  33,  35,  36,  40,  44,  45,  46,  48,
                                50,  54,  55,  59,  60,  63,  66,  70,  72,  77,  80,  81,  84,  88,  90,  96,
                                99,  100, 108, 110, 117, 120, 121, 126, 130, 132, 135, 140, 143, 144, 150, 153,
                                154, 156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198, 204};
const int16_t kRzwEnd36[6] = {216, 240, 252, 288, 324, 360};
const int16_t kRzwEnd30[5] = {210, 216, 240, 270, 300};
const int16_t kRzwEnd24[3] = {216, 240, 264};
}  // namespace

// Styles below 9 go to the hook whatever the game. From 9 on the game class decides: style 20 uses
// the object player for Grand and suit games, but the rules for Ramsch and Null.
SkatEngine EngineForStyle(uint8_t gameClass, bool declarer, int16_t style) {
  (void)declarer;
  if (style < 9) return SkatEngine::kHook;
  switch (gameClass) {
    case kClassNull:
      return SkatEngine::kRules;
    case kClassGrand:
    case kClassSuit:
      return style <= 18 ? SkatEngine::kRules : SkatEngine::kObject;
    case kClassRamsch:
      return style <= 23 ? SkatEngine::kRules : SkatEngine::kObject;
    default:
      return SkatEngine::kRules;
  }
}

// --- set-up -----------------------------------------------------------------

bool PlayModul::InitModul(SkatDisplayPref* pref, bool withStats) {
  InitBasis(pref);
  playSeconds = 0;
  recordResults = 1;
  withStatistics = withStats ? 1 : 0;
  ResetModul();
  work = reinterpret_cast<PlaySkatType*>(NewPtr(static_cast<int32_t>(sizeof(PlaySkatType))));
  if (work == nullptr) {
    ExitToShell();
    return false;
  }
  // The block is cleared before ChgPreference runs, because that call writes the Grand value into
  // it when work is set.
  std::memset(work, 0, sizeof(PlaySkatType));
  SetSkatRulesHost(this);
  // The return value tests this field again, so InitModul succeeds only if one of the calls in
  // between has set it.
  scoreSheet = nullptr;
  ClearPlayResult();
  ChgPreference(pref);
  gameRunning = 0;
  gameCounter = 0;
  lastTrickWinner = lastTrickLeader = kontraSeat = -1;
  seatIsComputer[0] = 0;
  seatIsComputer[1] = seatIsComputer[2] = 1;
  bockGamesLeft = 0;
  lastResultValue = 0;
  wrongCardPlayed = 0;
  playRoom = 0;
  ligaPokalWinner = -1;
  // The object computer player serves the seats whose style selects it.
  if (objectPlayer == nullptr) {
    objectPlayer = CreateSkatObjectPlayer(pref);
    // Ownership is recorded only for a player created here. Free deletes no other, so whoever
    // plugged one in beforehand keeps the duty to delete it.
    ownsObjectPlayer = objectPlayer != nullptr;
  }
  return scoreSheet != nullptr;
}

void PlayModul::Free() {
  // The host is withdrawn only if it is still this module; a module registered later stays in
  // place.
  if (GetSkatRulesHost() == this) SetSkatRulesHost(nullptr);
  if (work != nullptr) DisposePtr(reinterpret_cast<char*>(work));
  work = nullptr;
  if (scoreSheet != nullptr) DisposeHandle(scoreSheet);
  scoreSheet = nullptr;
  if (ownsObjectPlayer) delete objectPlayer;
  objectPlayer = nullptr;
  // The module must have been created with new, and no member may be touched after this call.
  delete this;
}

void PlayModul::ResetModul() {
  for (int i = 0; i < 32; ++i) deck[i] = kEmptyDeckSlot;
  // The remainder can be negative, so abs brings it into the seats 0..2; -5 % 3 is -2 and gives
  // dealer 2.
  dealer = static_cast<int16_t>(std::abs(Random() % 3));
  claimActive = 0;
  claimAugen = 0;
  claimPoints = 0;
  claimSeat = -1;
  overbidShown = 0;
}

void PlayModul::DoShuffleCard() {
  static_assert(sizeof(SkatKarten) == 1, "the deck is swapped bytewise");
  RandomSwaps(deck, 31, 600);  // 1,200 draws
  // The saved copy is what NewSpielOnce deals from when the deal is played again.
  std::memcpy(savedDeal, deck, sizeof deck);
}

// The groups of four from 9 on map to consecutive levels: 14 gives 6, 20 gives 12, 25 gives 17 and
// 30 gives 27. Styles outside the list, among them 13, 18, 23 and 28, give 2.
int16_t PlayModul::ConvertSkatSpielweiseToRero(int16_t style) {
  switch (style) {
    case 9: case 14: return 6;
    case 10: case 15: return 7;
    case 11: case 16: return 8;
    case 12: case 17: return 9;
    case 19: case 20: case 21: case 22: return static_cast<int16_t>(style - 8);
    case 24: case 25: case 26: case 27: return static_cast<int16_t>(style - 8);
    case 29: case 30: case 31: case 32: return static_cast<int16_t>(style - 3);
    default: return 2;
  }
}

void PlayModul::SetSpielart(int16_t style, int16_t seat) {
  if (seat < 0 || seat > 2) return;
  seatStyle[seat] = static_cast<uint8_t>(style);
  // The risk comes from the style. Style 0 borrows the hint style, where 5 and above count from 0
  // again, so 7 gives 2. From 9 on it is the place in a group of five: 9 gives 1, 12 gives 4, 16
  // gives 3. Styles that leave remainder 3 keep their own number.
  int16_t risk = style;
  if (style == 0) {
    int16_t h = pref_ ? pref_->hintStyle : 0;
    risk = h > 4 ? static_cast<int16_t>(h - 5) : h;
  } else if (style == 6 || style == 7) {
    risk = 2;
  } else if (style >= 9 && style <= 32 && style % 5 != 3) {
    risk = static_cast<int16_t>((style - 9) % 5 + 1);
  }
  seatRisk[seat] = risk;
  // During a game the declarer's record exists twice, in espPlace and in seatPlace, so both copies
  // are changed.
  if (gameRunning && work != nullptr) {
    if (seat == work->espSeat) work->espPlace.risk = static_cast<uint8_t>(risk);
    work->seatPlace[seat].risk = static_cast<uint8_t>(risk);
  }
}

void PlayModul::SetSimuState(bool s0, bool s1, bool s2) {
  seatIsComputer[0] = s0;
  seatIsComputer[1] = s1;
  seatIsComputer[2] = s2;
}

void PlayModul::ChgPreference(SkatDisplayPref* pref) {
  pref_ = pref;
  if (pref == nullptr) return;
  SetSpielart(ConvertHumanToCompu(pref->hintStyle), 0);
  SetSpielart(static_cast<int16_t>(pref->seatStyle[1]), 1);
  SetSpielart(static_cast<int16_t>(pref->seatStyle[2]), 2);
  if (work != nullptr) work->grand24 = static_cast<uint8_t>(pref->grandValue24 != 0);
  const int16_t* end = nullptr;
  int n = 0;
  switch (pref->grandOuvertValue) {
    case 24: end = kRzwEnd24; n = 3; break;
    case 30: end = kRzwEnd30; n = 5; break;
    case 36: end = kRzwEnd36; n = 6; break;
    // Another Grand Ouvert value leaves the bid table and its count as they were.
    default: return;
  }
  std::memcpy(gAktRzwTab, kRzwCommon, sizeof kRzwCommon);
  std::memcpy(gAktRzwTab + 61, end, n * sizeof(int16_t));
  // Readers must stop at this count. With the short ending it is 64, and the places behind it may
  // still hold values of a longer ending.
  gAktRzwTabCount = static_cast<int16_t>(61 + n);
}

// Bids and hand values are stored in one byte, so values above 252 get the codes 253..255. The
// highest value of each bid table shares 255, which is why ExpandRZW needs the Grand Ouvert
// preference: 255 means 264, 300 or 360 according to whether that is 24, 30 or 36.
int16_t PlayModul::CompressRZW(int16_t v) const {
  switch (v) {
    case 264: case 300: case 360: return 255;
    case 270: case 324: return 254;
    case 288: return 253;
    default: return v;
  }
}

int16_t PlayModul::ExpandRZW(int16_t v) const {
  int16_t go = pref_ ? pref_->grandOuvertValue : 36;
  switch (v) {
    case 253: return 288;
    case 254: return go == 30 ? 270 : 324;
    case 255: return go == 24 ? 264 : go == 30 ? 300 : go == 36 ? 360 : 255;
    default: return v;
  }
}

// --- state helpers -----------------------------------------------------------

void PlayModul::ModError(const char* tag) {
  if (!gNoDebugMsg) ProgError(tag);
}

bool PlayModul::StatsOn() const {
  // While simDepth_ is above 0 a hint is being worked out, and its trial moves must not reach the
  // statistics.
  return simDepth_ == 0 && withStatistics && pref_ != nullptr && pref_->keepStatistics;
}

// Copies the work area by value and so needs work to be set. A hint may change only the fields
// listed here and must end with Restore; simDepth_ is not among them and is counted by the caller.
void PlayModul::Save(Snapshot& s) const {
  s.work = *work;
  std::memcpy(s.deck, deck, sizeof deck);
  std::memcpy(s.trick, trick, sizeof trick);
  s.trickLeader = trickLeader;
  std::memcpy(s.tricksTaken, tricksTaken, sizeof tricksTaken);
  std::memcpy(s.augenTaken, augenTaken, sizeof augenTaken);
  std::memcpy(s.lastTrick, lastTrick, sizeof lastTrick);
  s.lastTrickWinner = lastTrickWinner;
  s.lastTrickLeader = lastTrickLeader;
  std::memcpy(s.seatIsComputer, seatIsComputer, 3);
  std::memcpy(s.seatStyle, seatStyle, 3);
  s.noDebugMsg = gNoDebugMsg;
}

void PlayModul::Restore(const Snapshot& s) {
  *work = s.work;
  std::memcpy(deck, s.deck, sizeof deck);
  std::memcpy(trick, s.trick, sizeof trick);
  trickLeader = s.trickLeader;
  std::memcpy(tricksTaken, s.tricksTaken, sizeof tricksTaken);
  std::memcpy(augenTaken, s.augenTaken, sizeof augenTaken);
  std::memcpy(lastTrick, s.lastTrick, sizeof lastTrick);
  lastTrickWinner = s.lastTrickWinner;
  lastTrickLeader = s.lastTrickLeader;
  std::memcpy(seatIsComputer, s.seatIsComputer, 3);
  std::memcpy(seatStyle, s.seatStyle, 3);
  gNoDebugMsg = s.noDebugMsg;
}

// Carries over the bidding, the kind of game and the counters together with the object player. The
// deck, the current trick and the work area are not part of this copy.
void PlayModul::CopyThisDataTo(PlayModul* other) {
  if (other == nullptr) return;
  other->dealer = dealer;
  std::memcpy(other->maxBid, maxBid, sizeof maxBid);
  other->bidValue = bidValue;
  other->kontra = kontra;
  other->re = re;
  other->gameRunning = gameRunning;
  other->spielart = spielart;
  other->gameCounter = gameCounter;
  other->lastTrickWinner = lastTrickWinner;
  other->lastTrickLeader = lastTrickLeader;
  other->bockGamesLeft = bockGamesLeft;
  // The computer player with everything it knows of the game; the copy logs
  // into no block of this one.
  OopCopyTo(this, other);
}

void PlayModul::GetPlayerCard(SkatKarten* ten, int16_t seat) {
  if (ten == nullptr || seat < 0 || seat > 2) return;
  std::memcpy(ten, deck + 10 * seat, 10);
}

void PlayModul::GetSkatCard(SkatKarten& a, SkatKarten& b) {
  a = deck[30];
  b = deck[31];
}
void PlayModul::GetSkatCard(int16_t& a, int16_t& b) {
  a = deck[30];
  b = deck[31];
}
void PlayModul::GetSkatCard(unsigned char* a, unsigned char* b) {
  if (a) *a = deck[30];
  if (b) *b = deck[31];
}

void PlayModul::GetSkatCards(int16_t* a, int16_t* b) {
  int16_t x = deck[30], y = deck[31];
  // During a game the pushed cards are shown if there are any; otherwise the places 30 and 31 of
  // the deck.
  if (gameRunning && (pushedCards[0] || pushedCards[1])) {
    x = pushedCards[0];
    y = pushedCards[1];
  }
  if (a) *a = x;
  if (b) *b = y;
}

void PlayModul::GetAktStich(int16_t pos, SkatKarten* card) {
  if (card == nullptr) return;
  *card = (pos >= 0 && pos < 3) ? trick[pos] : 0;
}

void PlayModul::GetLastCards(int16_t& a, int16_t& b, int16_t& c) {
  a = lastTrick[0];
  b = lastTrick[1];
  c = lastTrick[2];
}

int16_t PlayModul::GetCardsInHand(int16_t seat) {
  if (seat < 0 || seat > 2) return 0;
  const SkatKarten* d = deck + 10 * seat;
  int k = 0;
  // The cast wraps 0 to 255 and turns 33 into 32, so neither a played card nor an empty slot is
  // counted.
  for (int i = 0; i < 10; ++i) k += static_cast<SkatKarten>(d[i] - 1) < 32;
  return static_cast<int16_t>(k);
}

void PlayModul::GetCardsInHandForAll(int16_t* four) {
  if (four == nullptr) return;
  four[0] = GetCardsInHand(0);
  four[1] = GetCardsInHand(1);
  // Index 2 holds a fixed 12 and seat 2 stands at index 3, so this array must not be indexed by
  // seat.
  four[2] = 12;
  four[3] = GetCardsInHand(2);
}

SpielArtAll PlayModul::GetSpielart() {
  if (work == nullptr) return 0;
  // Tested first because Ramsch has game byte 0, from which the conversion would make the word 0.
  if (work->gameClass == kClassRamsch) return kSpRamsch;
  return FromToolkitSpielArt(work->espPlace.gameByte, work->espPlace.nullVariant,
                             static_cast<int16_t>(work->espPlace.trumpSuit), false);
}

void PlayModul::ClearMerkeVar() {
  // The deal memory of the rule-based player: the overtrump flag and the
  // Null attack suit; the seen-card tables are kept in step by the play.
  work->overtrumpFlag = 0;
  work->nullDefenceSuit = 7;
}

// --- deal ---------------------------------------------------------------------

void PlayModul::NewSpiel(bool replay) {
  redeals = 0;
  // A deal that every computer seat would pass may be thrown back; the loop
  // replaces the former self-call (bounded so that it always ends).
  for (int round = 0;; ++round) {
    NewSpielOnce(replay);
    if (replay || round >= 1000) break;
    bool anyComputer = seatIsComputer[0] || seatIsComputer[1] || seatIsComputer[2];
    if (!anyComputer) break;
    int threshold = (pref_ && pref_->withRamsch) ? 93 : 135;
    // A deal is kept without further test for 94 of the 256 possible values with Ramsch and for
    // 136 without it. Only the remaining deals are examined for a general pass.
    if ((Random() & 255) <= threshold) break;
    bool allPass = true;
    for (int s = 0; s < 3; ++s)
      if (seatIsComputer[s] && maxBid[s] != 17) allPass = false;
    if (!allPass) break;
    if (redealHook) redealHook(redealHookCtx, this);
    ++redeals;
    // Takes back the dealer and the counter, since the next round moves both on again; a deal
    // thrown back does not count as a game.
    dealer = GetPrevPlayer(dealer);
    --gameCounter;
  }
  lastTrickWinner = lastTrickLeader = -1;
}

// OopNewDeal has to stay the first call: it fills its table from the deck, the tricks and the work
// area, all of which are cleared further down. InitReizen has to stay last, as it needs the dealt
// cards and the new dealer.
void PlayModul::NewSpielOnce(bool replay) {
  // The object player starts the deal afresh; a deal played again keeps the
  // record of its last playing.
  OopNewDeal(this, replay);
  gameEndSent = 0;
  wrongCardPlayed = 0;
  claimActive = 0;
  claimAugen = 0;
  claimPoints = 0;
  overbidShown = 0;
  claimSeat = kontraSeat = ligaPokalWinner = -1;
  for (int i = 0; i < 32; ++i) deck[i] = static_cast<SkatKarten>(i + 1);
  std::memset(maxBid, 0, sizeof maxBid);
  std::memset(lastTrick, 0, sizeof lastTrick);
  kontra = re = 0;
  bidValue = 17;
  gameRunning = 0;
  declarerForfeit_ = 0;
  rejectedInputs = 0;
  std::memset(trick, 0, sizeof trick);
  std::memset(tricksTaken, 0, sizeof tricksTaken);
  std::memset(augenTaken, 0, sizeof augenTaken);
  std::memset(pushedCards, 0, sizeof pushedCards);
  std::memset(takenSkat, 0, sizeof takenSkat);
  std::memset(playedTricks, 0, sizeof playedTricks);
  // Zero would name seat 0 as leader, so -1 marks a trick that has not been played.
  for (int16_t& l : playedLeaders) l = -1;
  trickLeader = -1;
  if (replay) {
    std::memcpy(deck, savedDeal, sizeof deck);
    if (IsClientPerson(0)) ++gameCounter;
  } else {
    ++gameCounter;
    NextGeber();
    DoShuffleCard();
  }
  std::memset(work, 0, sizeof(PlaySkatType));
  work->codeMarker = 2;
  work->posEspPlace = 22;
  work->posMitPlace = 56;
  for (int s = 0; s < 3; ++s) std::memcpy(work->seatPlace[s].cards(), deck + 10 * s, 10);
  work->grand24 = static_cast<uint8_t>(pref_ && pref_->grandValue24);
  work->gameClass = kClassNone;
  InitReizen();
}

// --- bidding -------------------------------------------------------------------

void PlayModul::InitReizen() {
  spielart = 0;
  work->leader = static_cast<uint8_t>(GetSuccPlayer(dealer));
  bool withRamsch = pref_ && pref_->withRamsch;
  for (int16_t s = 0; s < 3; ++s) {
    // espPlace serves as scratch space for each seat in turn. The routines called here work on it,
    // and the result is copied back to the seat's own record at the end of the pass.
    work->espPlace = work->seatPlace[s];
    work->espPlace.risk = static_cast<uint8_t>(seatRisk[s]);
    int16_t style = seatStyle[s];
    // Style 7 values its hand with the skat cards included. Its limit is remembered, the record is
    // built again from the ten dealt cards, and the remembered limit is then put into it.
    if (style == 7) {
      work->espPlace.slots[0] = deck[30];
      work->espPlace.slots[1] = deck[31];
      work->firstSlot = 0;
    } else {
      work->firstSlot = 2;
    }
    work->argCount = 1;
    CAssUMDONU(work);
    // A class other than Null tells ObjectChoiceIntoEsp that the slots hold trump code.
    work->gameClass = kClassGrand;
    if (style >= 14)
      ProfiMakeRZWandSpielart(work, this, withRamsch, style, s);
    else
      MakeRZWandSpielart(this, work, withRamsch, style, s);
    if (style == 7) {
      uint8_t remembered = work->espPlace.reizwert;
      work->espPlace = work->seatPlace[s];
      work->espPlace.risk = static_cast<uint8_t>(seatRisk[s]);
      work->firstSlot = 2;
      work->argCount = 1;
      CAssUMDONU(work);
      work->gameClass = kClassGrand;
      MakeRZWandSpielart(this, work, withRamsch, style, s);
      work->espPlace.reizwert = remembered;
    }
    // Clears the two skat places, so no skat card stays in the seat's record.
    work->espPlace.slots[0] = work->espPlace.slots[1] = 0;
    work->seatPlace[s] = work->espPlace;
    maxBid[s] = ExpandRZW(work->espPlace.reizwert);
    // 17 stands for a pass, and NewSpiel compares with exactly this value, so no limit may lie
    // below it.
    if (maxBid[s] < 17) maxBid[s] = 17;
  }
  work->firstSlot = 2;
  work->gameClass = kClassNone;
}

// --- declaration ------------------------------------------------------------------

void PlayModul::InitAfterReizen(int16_t declarer, bool hand) {
  work->gameClass = kClassNone;
  // The bid field is one byte, so the value is stored compressed and must go through ExpandRZW
  // before it is compared.
  work->bid = static_cast<uint8_t>(CompressRZW(bidValue));
  work->skatState = hand ? 1 : 0;
  work->espSeat = static_cast<uint8_t>(declarer < 0 || declarer > 2 ? 0 : declarer);
  work->leader = static_cast<uint8_t>(GetSuccPlayer(dealer));
}

uint8_t PlayModul::GameCodeOf(SkatKarten c) const {
  return work->gameClass == kClassNull ? c : ToolGetGrandCode(c);
}

int16_t PlayModul::FindSlot(const PlayerPlace* hand, uint8_t code) const {
  // Code 0 would match every empty slot, so it is refused.
  if (code == 0) return -1;
  // The twelve slots as two words: a byte equal to the code becomes 0; the
  // lowest byte flagged as 0 is always a true one (a borrow only flags bytes
  // above it), which is the first slot holding the code.
  uint64_t lo;
  uint32_t hi;
  std::memcpy(&lo, hand->slots, 8);
  std::memcpy(&hi, hand->slots + 8, 4);
  const uint64_t ones = 0x0101010101010101ull;
  const uint64_t x = lo ^ (ones * code);
  const uint64_t zero = (x - ones) & ~x & (ones << 7);
  // Each matching byte has its top bit set, so the bit number divided by 8 is the slot: a match in
  // slot 2 sets bit 23, and 23 >> 3 is 2. This relies on the little-endian order of the loaded
  // word.
  if (zero) return static_cast<int16_t>(__builtin_ctzll(zero) >> 3);
  const uint32_t y = hi ^ (0x01010101u * code);
  const uint32_t zeroHi = (y - 0x01010101u) & ~y & 0x80808080u;
  return zeroHi ? static_cast<int16_t>(8 + (__builtin_ctz(zeroHi) >> 3)) : -1;
}

void PlayModul::KartenDruecken(int16_t seat, int16_t, int16_t) {
  // Puts the skat in front of the ten cards, and firstSlot 0 opens all twelve to the push routine.
  // Afterwards slots 0 and 1 hold the cards for the skat, unless the hand is played without it or
  // given up.
  work->espPlace.slots[0] = ToolGetGrandCode(deck[30]);
  work->espPlace.slots[1] = ToolGetGrandCode(deck[31]);
  work->firstSlot = 0;
  bool withRamsch = pref_ && pref_->withRamsch;
  if (seatStyle[seat] > 13)
    ProfiSkatDruecken(work, this, withRamsch, seatStyle[seat], seat);
  else
    SkatDruecken(this, work, withRamsch, seatStyle[seat], seat);
}

// Insertion sort that moves empty slots to the back: 0, 9, 0, 4 becomes 4, 9, 0, 0.
static void SortTwelve(uint8_t* s) {
  for (int i = 1; i < 12; ++i)
    for (int j = i; j > 0 && (s[j - 1] == 0 || (s[j] != 0 && s[j] < s[j - 1])); --j) {
      uint8_t t = s[j];
      s[j] = s[j - 1];
      s[j - 1] = t;
    }
}

bool PlayModul::MenschDruecken(int16_t card1, int16_t card2) {
  int16_t d = work->espSeat;
  // Two distinct cards of the declarer's twelve (ten dealt plus the skat).
  auto inTwelve = [&](int16_t c) {
    if (c < 1 || c > 32) return false;
    if (deck[30] == c || deck[31] == c) return true;
    return HoldsCard(d, static_cast<SkatKarten>(c));
  };
  // All checks are made before the first write, so a refused pair leaves the deck and the record
  // untouched.
  if (card1 == card2 || !inTwelve(card1) || !inTwelve(card2)) return false;
  // The game byte decides the card code used below, so InitSpielart must set it before this call.
  bool isNull = (work->espPlace.gameByte & (kGbNullFlag | kGbNull)) != 0;
  PlayerPlace& e = work->espPlace;
  e.slots[0] = ToolGetGrandCode(deck[30]);
  e.slots[1] = ToolGetGrandCode(deck[31]);
  // Keeps the skat as it was dealt, because deck places 30 and 31 are overwritten further down.
  takenSkat[0] = deck[30];
  takenSkat[1] = deck[31];
  work->trickCards[0] = ToolGetGrandCode(static_cast<SkatKarten>(card1));
  work->trickCards[1] = ToolGetGrandCode(static_cast<SkatKarten>(card2));
  const int16_t cards[2] = {card1, card2};
  for (int k = 0; k < 2; ++k) {
    SkatKarten c = static_cast<SkatKarten>(cards[k]);
    work->argCard = isNull ? c : ToolGetGrandCode(c);
    CAssMERAUS(work);
  }
  work->augen[0] = static_cast<uint8_t>(CardAugen(static_cast<SkatKarten>(card1)) +
                                        CardAugen(static_cast<SkatKarten>(card2)));
  // Push: the two cards go to the skat slots, the other ten are the hand.
  uint8_t all[12];
  std::memcpy(all, e.slots, 12);
  uint8_t rest[10];
  int n = 0;
  for (int i = 0; i < 12; ++i) {
    uint8_t c = all[i];
    if (c == 0) continue;
    // The slots hold trump code while the two arguments are in deck order, so each card is
    // converted before it is compared.
    SkatKarten dc = ToolGetNullCode(c);
    if (dc == card1 || dc == card2) continue;
    if (n < 10) rest[n++] = c;
  }
  std::memset(e.slots, 0, 12);
  e.slots[0] = ToolGetGrandCode(static_cast<SkatKarten>(card2));
  e.slots[1] = ToolGetGrandCode(static_cast<SkatKarten>(card1));
  std::memcpy(e.slots + 2, rest, n);
  std::memset(e.suitCount, 0, 4);
  for (int i = 2; i < 12; ++i)
    if (e.slots[i]) ++e.suitCount[CardSuit(e.slots[i])];
  // The declarer's deck places and the skat.
  for (int i = 0; i < 10; ++i) deck[10 * d + i] = i < n ? ToolGetNullCode(rest[i]) : 0;
  deck[30] = static_cast<SkatKarten>(card1);
  deck[31] = static_cast<SkatKarten>(card2);
  pushedCards[0] = static_cast<SkatKarten>(card1);
  pushedCards[1] = static_cast<SkatKarten>(card2);
  // Hand tables.
  e.slots[0] = e.slots[1] = 0;
  work->firstSlot = 2;
  SortTwelve(e.slots + 0);
  {
    // SortTwelve moved the cards to the front; put them back behind the skat.
    uint8_t tmp[12] = {};
    std::memcpy(tmp + 2, e.slots, 10);
    std::memcpy(e.slots, tmp, 12);
  }
  CAssTEIL1(work);
  CAssTEIL2(work);
  CAssTEIL3(work);
  if (!isNull) {
    CAssTEIL5(work);
    int ts = e.trumpSuit;
    if (ts <= 3) {
      // The Bube of the trump suit stands in both counts and is taken off once. With Herz as
      // trump, two Buben including that of Herz, and five Herz cards including it, the result is 2
      // + 5 - 1 = 6.
      int own = (e.bubeMask >> ts) & 1;
      e.trumpCount = static_cast<uint8_t>(e.bubeCount + e.suitCount[ts] - own);
    } else {
      e.trumpCount = e.bubeCount;
    }
  }
  return true;
}

bool PlayModul::InitSpielart(int16_t card1, int16_t card2, int16_t sp) {
  int16_t d = work->espSeat;
  bool computerPush = false;
  // A bid of 17 means that nobody bid, and the game becomes Ramsch. Above it either the computer
  // chooses game and discard, or the declaration passed in is checked. On false the game has not
  // started.
  if (bidValue > 17) {
    bool client = IsClientPerson(d);
    if ((seatIsComputer[d] && !client) || (client && sp < 0)) {
      // Remember the twelve cards to check the push against.
      SkatKarten twelve[12];
      std::memcpy(twelve, deck + 10 * d, 10);
      twelve[10] = deck[30];
      twelve[11] = deck[31];
      ClearMerkeVar();
      work->augen[0] = 0;
      work->espPlace = work->seatPlace[d];
      KartenDruecken(d, card1, card2);
      // No game reaches the bid. The deck has not been changed at this point, and gameRunning is
      // not set.
      if (IsUeberreizt()) {
        spielart = 0;
        return false;
      }
      PlayerPlace& e = work->espPlace;
      bool isNull = (e.gameByte & (kGbNullFlag | kGbNull)) != 0;
      bool hand = work->skatState == 1;
      if (hand) {
        // Null carries Hand in bit 0 of its variant, the other games in the game byte.
        if (isNull) e.nullVariant |= 1;
        else e.gameByte |= kGbHand;
      }
      // The cards left in the hand, in deck order.
      SkatKarten held[10];
      int n = 0;
      for (int i = 2; i < 12; ++i) {
        uint8_t c = e.slots[i];
        if (c == 0) continue;
        SkatKarten dc = isNull ? c : ToolGetNullCode(c);
        if (n < 10) held[n++] = dc;
      }
      SkatKarten pushed[2];
      int np = 0;
      bool ok = n == 10;
      // Sized for every byte value, so an unexpected code from the push routine still indexes
      // inside the array.
      bool inHeld[256] = {};
      for (int k = 0; k < n; ++k) inHeld[held[k]] = true;
      for (int i = 0; i < 12 && ok; ++i) {
        // The pushed cards are those of the twelve that are no longer held. np goes on counting
        // past 2, so a hand that lost too many cards is noticed, while only two are stored.
        if (!inHeld[twelve[i]]) {
          if (np < 2) pushed[np] = twelve[i];
          ++np;
        }
      }
      ok = ok && np == 2;
      if (!ok) {
        // The push routine left no consistent hand: keep the dealt hand and
        // push the skat as it lies.
        ModError("Druecken");
        std::memcpy(held, twelve, 10);
        pushed[0] = twelve[10];
        pushed[1] = twelve[11];
      }
      // In a Hand game the skat stays as it was dealt, whatever the comparison gave.
      if (hand) {
        pushed[0] = deck[30];
        pushed[1] = deck[31];
      }
      takenSkat[0] = deck[30];
      takenSkat[1] = deck[31];
      std::memcpy(deck + 10 * d, held, 10);
      deck[30] = pushed[0];
      deck[31] = pushed[1];
      pushedCards[0] = pushed[0];
      pushedCards[1] = pushed[1];
      // Rebuild the record from the ten cards in the code of the game.
      std::memset(e.slots, 0, 12);
      for (int i = 0; i < 10; ++i) e.slots[2 + i] = isNull ? held[i] : ToolGetGrandCode(held[i]);
      {
        uint8_t tmp[12] = {};
        std::memcpy(tmp, e.slots + 2, 10);
        SortTwelve(tmp);
        std::memcpy(e.slots + 2, tmp, 10);
      }
      work->firstSlot = 2;
      CAssTEIL1(work);
      CAssTEIL2(work);
      if (!isNull) {
        CAssTEIL5(work);
        int ts = e.trumpSuit;
        if (ts <= 3) {
          int own = (e.bubeMask >> ts) & 1;
          e.trumpCount = static_cast<uint8_t>(e.bubeCount + e.suitCount[ts] - own);
        }
      }
      // The pushed cards are gone and count for the declarer (not in Hand).
      work->trickCards[0] = ToolGetGrandCode(pushed[0]);
      work->trickCards[1] = ToolGetGrandCode(pushed[1]);
      if (!hand) {
        for (int k = 0; k < 2; ++k) {
          uint8_t code = isNull ? pushed[k] : ToolGetGrandCode(pushed[k]);
          int r = code & 7, bit = 1 << CardSuit(code);
          // The table has one entry per rank with one bit per suit. A card the push routine has
          // already marked is skipped, so that it is not booked twice.
          if (!(work->seenCards[r] & bit)) {
            work->argCard = code;
            CAssMERAUS(work);
          }
        }
        work->augen[0] = static_cast<uint8_t>(CardAugen(pushed[0]) + CardAugen(pushed[1]));
      } else {
        work->augen[0] = 0;
      }
      card1 = pushed[0];
      card2 = pushed[1];
      // The word is made from the finished record and replaces the argument, which a network seat
      // may have passed as negative to ask for a choice.
      sp = static_cast<int16_t>(FromToolkitSpielArt(e.gameByte, e.nullVariant, e.trumpSuit, false));
      work->gameClass = GameClassFromByte(e.gameByte);
      computerPush = true;
    } else {
      // The human's or a network seat's declaration: check it first.
      SpielArtAll w = static_cast<SpielArtAll>(sp);
      // Ramsch and all passed cannot be declared; Ramsch comes only from a bid of 17.
      if (sp < 0 || !IsValidSpielArt(w) || (w & (kSpRamsch | kSpAllePassen))) {
        ++rejectedInputs;
        ModError("Spielart");
        return false;
      }
      bool hand = (w & (kSpHand | kSpNullHand | kSpNullOuvertHand)) != 0;
      // For a Hand game the caller's two cards are ignored and the skat itself is used, so the
      // push changes nothing in the hand.
      if (hand) {
        card1 = deck[30];
        card2 = deck[31];
      }
      ClearMerkeVar();
      work->augen[0] = 0;
      work->espPlace = work->seatPlace[d];
      work->skatState = hand ? 1 : 0;
      uint8_t g, v;
      int16_t s;
      ToToolkitSpielArt(w, g, v, s);
      work->espPlace.gameByte = g;
      work->espPlace.nullVariant = v;
      work->espPlace.trumpSuit = static_cast<uint8_t>((g & kGbSuit) ? s : 5);
      SetGameArt(work, g);
      work->gameClass = GameClassFromByte(g);
      if (!MenschDruecken(card1, card2)) {
        ++rejectedInputs;
        ModError("Druecken");
        // Takes back the declaration written above, so another one can be tried from the same
        // dealt hand.
        work->espPlace = work->seatPlace[d];
        work->gameClass = kClassNone;
        return false;
      }
      if (hand) work->augen[0] = 0;
    }
  } else {
    ClearMerkeVar();
    work->espPlace = work->seatPlace[d];
    sp = static_cast<int16_t>(kSpRamsch);
    work->espPlace.gameByte = 0;
    work->espPlace.trumpSuit = 5;
    work->augen[0] = 0;
    work->gameClass = kClassRamsch;
  }
  spielart = static_cast<SpielArtAll>(sp);
  work->espPlace.slots[0] = work->espPlace.slots[1] = 0;
  work->seatPlace[d] = work->espPlace;
  work->declMarker = 255;
  if (spielart & kSpRamsch) work->gameClass = kClassRamsch;
  else work->gameClass = GameClassFromByte(work->espPlace.gameByte);

  // Kontra of the computer defenders.
  if (!IsClientPerson(0) && kontra == 0 && pref_ && pref_->withKontraRe) {
    // Seat 2 is asked only if seat 1 declines, because each call of ShouldAnswerKontra writes
    // kontra anew and a later refusal would erase an earlier Kontra.
    if (d == 0) {
      if (seatIsComputer[1] && !ShouldAnswerKontra(1) && seatIsComputer[2]) ShouldAnswerKontra(2);
    } else {
      int16_t other = d == 1 ? 2 : 1;
      bool said = seatIsComputer[other] && ShouldAnswerKontra(other);
      if (!said && seatIsComputer[0]) ShouldAnswerKontra(0);
    }
  }

  // The play entries.
  std::memset(work->voidMask, 0, 3);
  // Only the defenders' Augen are cleared; augen[0] already holds those of the pushed cards.
  work->augen[1] = work->augen[2] = 0;
  std::memset(work->tookTrick, 0, 3);
  work->trickNo = 1;
  std::memset(playedTricks, 0, sizeof playedTricks);
  for (int16_t& l : playedLeaders) l = -1;
  std::memset(work->playedCards, 0, 8);
  work->trickCards[0] = work->trickCards[1] = work->trickCards[2] = 0;
  work->seatPlace[d] = work->espPlace;
  if (work->gameClass == kClassNull) {
    // Null is played in deck order, so the hands are recoded one by one through espPlace. After a
    // computer push the declarer's hand was rebuilt in that order already and must not be
    // converted a second time.
    PlayerPlace keep = work->espPlace;
    for (int s = 0; s < 3; ++s) {
      if (s == d && computerPush) continue;
      work->espPlace = work->seatPlace[s];
      if (!(s == d && computerPush)) CAssUMCODE(work);
      work->espPlace.slots[0] = work->espPlace.slots[1] = 0;
      uint8_t tmp[12] = {};
      std::memcpy(tmp, work->espPlace.slots + 2, 10);
      SortTwelve(tmp);
      std::memcpy(work->espPlace.slots + 2, tmp, 10);
      work->seatPlace[s] = work->espPlace;
    }
    work->espPlace = keep;
    (void)keep;
  } else if (work->gameClass == kClassRamsch) {
    for (int k = 30; k < 32; ++k) {
      work->argCard = ToolGetGrandCode(deck[k]);
      CAssMERAUS(work);
    }
  }
  // Read back from the seat's record, because a human's Null hand was recoded there and not in the
  // copy kept aside.
  work->espPlace = work->seatPlace[d];
  for (int s = 0; s < 3; ++s)
    if (s != d) work->seatPlace[s].slots[0] = work->seatPlace[s].slots[1] = 0;
  gameRunning = 1;
  trickLeader = work->leader;
  std::memset(trick, 0, sizeof trick);
  return true;
}

// --- Kontra and Re -------------------------------------------------------------

bool PlayModul::ShouldAnswerKontra(int16_t seat) {
  bool say = false;
  // The declarer is never asked, and neither Null nor Ramsch gets a Kontra here. A seat that
  // passed may speak only if the preference allows it always.
  if (seat >= 0 && seat <= 2 && seat != work->espSeat &&
      (maxBid[seat] > 17 || (pref_ && pref_->kontraReAlways)) &&
      work->gameClass != kClassNull && work->gameClass != kClassRamsch) {
    int asse = 0, zehnen = 0, buben = 0, suitCards[4] = {};
    int16_t ts = -1;
    // Reads the trump suit from spielart, so InitSpielart has to store the word before it asks for
    // Kontra.
    for (int k = 0; k < 4; ++k)
      if (spielart & (1 << k)) ts = static_cast<int16_t>(k);
    for (int i = 0; i < 10; ++i) {
      SkatKarten c = deck[10 * seat + i];
      if (c == 0 || c > 32) continue;
      int p = c & 7;
      if (p == 0) ++asse;
      else if (p == 4) ++zehnen;
      else if (p == 5) ++buben;
      if (p != 5) ++suitCards[CardSuit(c)];
    }
    if (work->gameClass == kClassGrand) {
      say = asse >= 3 && buben >= 2 && zehnen >= 2;
    } else if (ts >= 0) {
      work->argSeat = static_cast<uint8_t>(ts);
      CAssBEST_A(work);
      // The suit counts leave out the Buben, so adding them counts each trump once. Four trump
      // cards and two Buben make 6, which also needs an Ass; 7 are enough alone.
      int t = suitCards[ts] + buben;
      say = t > 6 || (t == 6 && asse >= 1);
    }
  }
  kontra = say ? 1 : 0;
  if (say) kontraSeat = seat;
  return say;
}

bool PlayModul::ShouldAnswerRe() {
  int16_t d = work->espSeat;
  bool answer = false;
  // A Hand game answers Re whatever the cards, and a suit game needs at least 8 trumps. Grand and
  // Null without Hand give no Re.
  if (spielart & (kSpHand | kSpNullHand | kSpNullOuvertHand)) {
    answer = true;
  } else if (spielart & kSpSuitMask) {
    int ts = 0;
    while (!(spielart & (1 << ts))) ++ts;
    int t = 0;
    for (int i = 0; i < 10; ++i) {
      SkatKarten c = deck[10 * d + i];
      if (c == 0 || c > 32) continue;
      if ((c & 7) == 5 || CardSuit(c) == ts) ++t;
    }
    answer = t > 7;
  }
  re = answer ? 1 : 0;
  return answer;
}

bool PlayModul::MenschSagtKontraRe(int16_t seat) {
  if (seat < 0 || seat > 2 || !gameRunning || !pref_ || !pref_->withKontraRe) return false;
  if (work->gameClass == kClassRamsch || (spielart & kSpAllePassen)) return false;
  int16_t d = work->espSeat;
  if (kontra == 0) {
    if (seat == d) return false;
    kontra = 1;
    kontraSeat = seat;
    // A computer declarer at seat 1 or 2 answers at once, within the same call; seat 0 must say Re
    // in a call of its own.
    if (d != 0 && seatIsComputer[d]) ShouldAnswerRe();
    return true;
  }
  // Reached only once Kontra has been said, and only the declarer can say Re, a single time.
  if (re == 0 && seat == d) {
    re = 1;
    return true;
  }
  return false;
}

// --- the human's discard hint ---------------------------------------------------

void PlayModul::VorschlagKaDrue(int16_t* card1, int16_t* card2, int16_t* sp) {
  // Works the hint out on the live state and then restores it. The two switches below are set
  // after Save, so the restored message setting is the caller's own.
  Snapshot snap;
  Save(snap);
  ++simDepth_;
  gNoDebugMsg = 1;
  bool hand = work->skatState == 1;
  work->espPlace = work->seatPlace[0];
  work->espPlace.slots[0] = ToolGetGrandCode(deck[30]);
  work->espPlace.slots[1] = ToolGetGrandCode(deck[31]);
  work->augen[0] = 0;
  // The hint plays with at least style 9, even if the seat itself has a lower one.
  int16_t style = seatStyle[0] < 9 ? 9 : seatStyle[0];
  bool withRamsch = pref_ && pref_->withRamsch;
  // Without a game, or with -1, the hint chooses both the game and the discard. Otherwise it only
  // looks for the two cards that suit the game asked for.
  if (sp == nullptr || *sp == -1) {
    if (!hand) work->espPlace.gameByte &= static_cast<uint8_t>(~kGbHand);
    work->skatState = hand ? 1 : 0;
    work->firstSlot = 0;
    if (style > 13)
      ProfiSkatDruecken(work, this, withRamsch, style, 0);
    else
      SkatDruecken(this, work, withRamsch, style, 0);
    if (!hand && work->skatState == 1) {
      // The discard would rather play this hand without the skat, but the
      // human has already picked it up: the same game, without Hand, with
      // the skat pushed back as it lay.
      work->espPlace.gameByte &= static_cast<uint8_t>(~kGbHand);
      work->espPlace.nullVariant &= static_cast<uint8_t>(~1u);
      work->skatState = 0;
    }
    if (sp) *sp = static_cast<int16_t>(FromToolkitSpielArt(work->espPlace.gameByte, work->espPlace.nullVariant,
                                                           work->espPlace.trumpSuit, hand));
  } else {
    work->gameClass = kClassGrand;
    work->firstSlot = 0;
    if (style > 13)
      ProfiMakeRZWandSpielart(work, this, withRamsch, style, 0);
    else
      MakeRZWandSpielart(this, work, withRamsch, style, 0);
    work->skatState = 0;
    uint8_t g, v;
    int16_t s;
    // The game found by the valuation is replaced by the one asked for, and the discard routine
    // then works on that.
    ToToolkitSpielArt(static_cast<SpielArtAll>(*sp), g, v, s);
    work->espPlace.gameByte = g;
    work->espPlace.nullVariant = v;
    work->espPlace.trumpSuit = static_cast<uint8_t>((g & kGbSuit) ? s : 5);
    if (g & kGbGrand) {
      DrueckeGrand(work, style);
    } else if (g & (kGbNullFlag | kGbNull)) {
      // The valuation worked in trump code, so the cards are recoded for Null before the Null
      // discard looks at them.
      CAssUMCODE(work);
      CAssTEIL0(work);
      CAssDRNULL(work);
    } else {
      DrueckeFarbe(work, style);
    }
  }
  bool isNull = (work->espPlace.gameByte & (kGbNullFlag | kGbNull)) != 0;
  uint8_t a = work->espPlace.slots[0], b = work->espPlace.slots[1];
  // After a Null discard the slots are in deck order already; for the other games they are
  // converted, and an empty slot stays 0.
  int16_t c1 = isNull ? a : ToolGetNullCode(a);
  int16_t c2 = isNull ? b : ToolGetNullCode(b);
  // The discard may find no game that reaches the bid; the game itself is
  // not given up by a hint, so that answer is kept apart from its state.
  hintFoundNoGame_ = work->skatState == 7 || work->gameClass == 255;
  if (!hand && (c1 == 0 || c2 == 0)) {
    // Nothing was discarded: the skat goes back as it lay.
    c1 = deck[30];
    c2 = deck[31];
  }
  --simDepth_;
  // The answers are held in locals by now, because this puts the old work area back and with it
  // the slots they came from.
  Restore(snap);
  if (card1) *card1 = c1;
  if (card2) *card2 = c2;
}
