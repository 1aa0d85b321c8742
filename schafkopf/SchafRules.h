// Schafkopf card rules: card values, the trump order of every game type, trick
// winners, the bidding rank of a game and the offsets of the Schafkopf
// preference block. Card code: suit x 8 + rank, suits 0 Schellen (Karo),
// 1 Herz, 2 Gras (Pik), 3 Eichel (Kreuz); ranks 1 = 7, 2 = 8, 3 = 9,
// 4 = Unter, 5 = Ober, 6 = Koenig, 7 = 10, 0 = Ass (the Ass of suit s is
// s x 8 + 8).
#pragma once

#include <cstdint>

#include "aicore/DopToolkitObj.h"

// Game words of Schafkopf (DopTrumpfInfo::spielart).
enum : uint32_t {
  schWeiter = 0,
  schRufspiel = 1,
  schReinesFarbsolo = 2,
  schFarbsolo = 4,
  schWenz = 8,
  schGeier = 16,
  schFarbWenz = 32,
  schFarbGeier = 64,
  schBetteln = 128,
  schUnterKoenig = 256,
  schOberUnter = 512,
  schUnterOber = 1024,
  schKoenig = 2048,
  schOberUnterKoenig = 4096,
  schHochzeit = 0x2000,
  schPflichtBit = 0x4000,
  schAllPassBit = 0x8000,
  schToutBit = 0x10000,
  schSie = 0x20000,
};

// Row codes of the scoring table.
enum : int16_t {
  kSchRowGewonnen = 0,
  kSchRowTout = 1,
  kSchRowSie = 2,
  kSchRowSchneider = 4,
  kSchRowSchwarz = 5,
  kSchRowRe = 6,
  kSchRowKontra = 7,
  kSchRowLaufende = 8,
  kSchRowStock = 9,
  kSchRowDurchmarsch = 10,
  kSchRowJungfrau = 11,
  kSchRowRamsch = 12,
  kSchRowLeaster = 13,
  kSchRowSupra = 14,
  kSchRowResupra = 15,
  kSchRowSonder = 16,
  kSchRowBock = 17,
};

// Byte offsets of the fields of the Schafkopf block (SchafkopfPref) read by
// the game module and its computer player; 16-bit unless noted.
namespace sch_pref {
constexpr int kRuleSet = 22;
constexpr int kAnnounce = 26;
constexpr int kSupra = 28;
constexpr int kTout = 30;
constexpr int kPflichtsoli = 34;
constexpr int kDealerKeeps = 36;  // also: the soloist leads the first trick
constexpr int kPflichtsoliCount = 38;
constexpr int kWrongCardLoses = 40;
constexpr int kSeatStyle = 42;
constexpr int kAllPassRule = 50;
constexpr int kRufTrumpf = 52;   // low byte
constexpr int kCallBlank = 54;
constexpr int kBockGames = 62;
constexpr int kBockBits = 64;    // 32-bit, kSchBock... bits
constexpr int kAllowedGames = 68;  // 32-bit
constexpr int kSeriesEnd = 72;     // 32-bit: 1 open end, 4 points target, 8 number of games
constexpr int kSeriesGames = 76;   // 32-bit
constexpr int kSeriesPoints = 80;  // 32-bit
constexpr int kNoTimeLimit = 84;   // 32-bit: 1 = no time limit
constexpr int kTimeLimit = 88;     // 32-bit: minutes
constexpr int kCountLaufende = 92;
constexpr int kFreeCalledAce = 94;
constexpr int kTariffRufspiel = 358;
constexpr int kTariffRufSchneider = 360;
constexpr int kTariffRufSchwarz = 362;
constexpr int kTariffSolo = 364;
constexpr int kTariffSoloSchneider = 366;
constexpr int kTariffSoloSchwarz = 368;
constexpr int kTariffBettel = 370;
constexpr int kTariffSie = 372;
constexpr int kTariffLaufende = 374;
constexpr int kTariffRamsch = 376;
constexpr int kTariffJungfrau = 378;
constexpr int kTariffDurchmarsch = 380;
constexpr int kMinLaufende = 692;
constexpr int kMinLaufendeSolo = 694;
constexpr int kWithStock = 696;
constexpr int kCallAnySuit = 698;
constexpr int kPartnerCard1 = 700;
constexpr int kPartnerCard2 = 702;
constexpr int kNoRufspielRuleSet1 = 704;
constexpr int kNoCallBothCards = 706;
constexpr int kCallerMustNotLead = 708;
constexpr int kCatchFuchs = 710;  // low byte
constexpr int kShortDeck = 712;
}  // namespace sch_pref

// Rank codes (card & 7).
enum : int16_t {
  kSchAss = 0,
  kSch7 = 1,
  kSch8 = 2,
  kSch9 = 3,
  kSchUnter = 4,
  kSchOber = 5,
  kSchKoenig = 6,
  kSch10 = 7,
};

inline int16_t SchSuit(int16_t card) { return static_cast<int16_t>((card - 1) >> 3); }
inline int16_t SchRank(int16_t card) { return static_cast<int16_t>(card & 7); }
inline int16_t SchCard(int16_t suit, int16_t rank) {
  return static_cast<int16_t>(suit * 8 + (rank == kSchAss ? 8 : rank));
}
// Augen of a card (Ass 11, 10 10, Koenig 4, Ober 3, Unter 2).
int16_t SchAugen(int16_t card);

// The game word without the Tout, obligatory and all-pass flags.
inline uint32_t SchMasked(uint32_t word) { return word & kDopSpielartMask; }
// Solo: an all-pass game, Sie, or a masked word above 1 and below Hochzeit.
bool SchIsSoloGame(uint32_t word);
// Games whose trump suit's cards are trumps as well.
bool SchHasTrumpSuit(uint32_t word);

// Strength of a trump (above 0, higher is stronger) in the game; 0 for a card
// that is not trump.
struct SchOrderCache {
  bool valid;
  int32_t suit;
  uint32_t word;
  int16_t order[33];
};
extern thread_local SchOrderCache gSchOrderCache;
// Fills the cache for the game and answers the card's order.
int16_t SchTrumpOrderFill(int16_t card, const DopTrumpfInfo& game);
inline int16_t SchTrumpOrder(int16_t card, const DopTrumpfInfo& game) {
  const SchOrderCache& c = gSchOrderCache;
  if (c.valid && c.suit == game.trumpfFarbe && c.word == SchMasked(game.spielart) && card > 0 && card <= 32)
    return c.order[card];
  return SchTrumpOrderFill(card, game);
}
inline bool SchIsTrump(int16_t card, const DopTrumpfInfo& game) { return SchTrumpOrder(card, game) > 0; }
// The suit a card belongs to in the game: 4 for trumps.
int16_t SchEffSuit(int16_t card, const DopTrumpfInfo& game);
// Order of a card within its side suit (higher beats); Betteln has its own.
int16_t SchSideOrder(int16_t card, const DopTrumpfInfo& game);
// Whether `card` beats `best` that holds the trick.
bool SchBeats(int16_t card, int16_t best, const DopTrumpfInfo& game);
// The seat that wins a trick led by `leader` (cards by seat).
int16_t SchTrickWinner(const int16_t cards[4], int16_t leader, const DopTrumpfInfo& game);
// Number of trumps in the game (with the short deck fewer are dealt).
int16_t SchTrumpCount(const DopTrumpfInfo& game);

// Bidding rank of a game word (smaller is higher); always in 0..60, also for
// Sie and words without a table entry.
int16_t ArtToRangPos(uint32_t word);
