// The rule-based Skat computer player: its work area and every routine that
// bids, pushes the skat and chooses cards for a seat.
//
// All routines are free functions working on one flat work area
// (PlaySkatType). The game module owns the area, keeps it in step with the
// game after every card and calls the entry points below.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// One hand of the work area (34 bytes).
struct PlayerPlace {
  uint8_t slots[12];      // skat (2) then cards (10)
  uint8_t suitCount[4];   // cards per suit, a Bube counts in its own suit
  uint8_t assMask;        // bit s: Ass of suit s; 0x10: trump Ass
  uint8_t zehnMask;       // bit s: 10 of suit s; 0x10: trump 10
  uint8_t bubeMask;       // bit s: Bube of suit s
  uint8_t assCount;
  uint8_t zehnCount;
  uint8_t bubeCount;
  uint8_t trumpSuit;      // 0..3, 5 in Grand
  uint8_t trumpCount;
  uint8_t risk;           // 1..4
  uint8_t gameByte;       // computer-player game byte
  uint8_t nullVariant;    // 0..3
  uint8_t nullClass[4];
  uint8_t reizwert;       // compressed bid form
  uint8_t multiplier;
  uint8_t reserved;

  uint8_t* skat() { return slots; }
  uint8_t* cards() { return slots + 2; }
  const uint8_t* skat() const { return slots; }
  const uint8_t* cards() const { return slots + 2; }
};
static_assert(sizeof(PlayerPlace) == 34, "PlayerPlace is 34 bytes");

// ---------------------------------------------------------------------------
// The work area (250 bytes).
struct PlaySkatType {
  uint8_t reserved0[2];
  uint8_t scratchMask;        // result of CAssBEST_A
  uint8_t reserved1[6];
  uint8_t argCard;
  uint8_t argCount;
  uint8_t argSeat;
  uint8_t reserved2[3];
  uint8_t firstSlot;          // 0 while espPlace holds the skat, else 2
  uint8_t codeMarker;         // 2 at each deal
  uint8_t gameClass;          // 0 Null, 1 Grand, 2 suit, 3 Ramsch, 255 none
  uint8_t skatState;          // 1 Hand, 0 skat taken, 7 overbid
  uint8_t trickNo;            // 1..10, 11 after the last trick
  uint8_t bid;                // compressed bid form
  uint8_t reserved3;
  PlayerPlace espPlace;       // offset 22
  PlayerPlace mitPlace;       // offset 56
  uint8_t leader;
  uint8_t espSeat;
  uint8_t tookTrick[3];
  uint8_t augen[3];
  uint8_t seenCards[8];
  uint8_t playedCards[8];
  uint8_t trickCards[3];
  uint8_t voidMask[3];
  uint8_t trickCardsNull[3];
  uint8_t bubenSeen;
  uint8_t bubenPlayed;
  uint8_t reserved4[4];
  uint8_t declMarker;         // 255 at each declaration
  uint8_t mover;
  uint8_t reserved5;
  uint8_t overtrumpFlag;
  uint8_t nullDefenceSuit;    // 7 = none yet
  uint8_t reserved6[6];
  uint8_t posEspPlace;        // 22 at each deal
  uint8_t posMitPlace;        // 56 at each deal
  uint8_t hasKreuzBube;       // settlement fields, kept by the game module
  uint8_t schneiderReached;
  uint8_t schwarzReached;
  uint8_t spitzen;
  uint8_t grand24;
  uint8_t claimDepth;
  PlayerPlace seatPlace[3];   // offset 148
};
static_assert(sizeof(PlaySkatType) == 250, "PlaySkatType is 250 bytes");
static_assert(offsetof(PlaySkatType, espPlace) == 22, "espPlace offset");
static_assert(offsetof(PlaySkatType, mitPlace) == 56, "mitPlace offset");
static_assert(offsetof(PlaySkatType, seatPlace) == 148, "seatPlace offset");

// ---------------------------------------------------------------------------
// What the rule-based player asks of the game module.
class SkatRulesHost {
 public:
  virtual ~SkatRulesHost() {}
  // Values espPlace with the game in its gameByte: sets reizwert (compressed
  // bid form) and multiplier; returns the compressed value.
  virtual int16_t CalcReizwert(PlaySkatType* ps, int16_t seat) = 0;
  // Claim check: would the declarer lose the trick under way?
  virtual bool SimuAktStichForGrandAndFarb(PlaySkatType* ps) = 0;
  // Null claim check: would the declarer take a trick if played to the end?
  virtual bool SimuNullToEndAndEspWin(PlaySkatType* ps) = 0;
  // Null claim check: does the declarer win the trick under way?
  virtual bool NullEspWinsAktStich(PlaySkatType* ps) = 0;
};

// Host used by routines that only take the work area (the claim check of the
// defenders). May be nullptr; then the check answers "not safe".
void SetSkatRulesHost(SkatRulesHost* host);
SkatRulesHost* GetSkatRulesHost();

// Number of times a rule produced a card that is not legal and the first
// legal card was played instead (should stay 0).
uint32_t SkatRulesCorrectionCount();
void ResetSkatRulesCorrectionCount();

// ---------------------------------------------------------------------------
// Card helpers (trump code / Skat card byte, see the module's card codes).
uint8_t RuleGrandCode(uint8_t deckCard);  // deck order -> trump code
uint8_t RuleNullCode(uint8_t trumpCard);  // trump code -> deck order
int RuleAugenTrump(int trumpCard);        // Augen of a card in trump code

// ---------------------------------------------------------------------------
// Work area basics.
uint8_t Ausspielen(PlaySkatType* ps, PlayerPlace* hand, int16_t slot);
uint8_t AusspielenCard(PlaySkatType* ps, PlayerPlace* hand, int16_t index);
uint8_t PlayBube(PlaySkatType* ps, PlayerPlace* hand, bool highest);
int16_t SummeKarten(PlaySkatType* ps);
int16_t NextPlayer(int16_t seat);
int16_t CountPlayCard(const PlaySkatType* ps, bool seen, int16_t suit);
int16_t CountPlayCardOhneB(const PlaySkatType* ps, bool seen, int16_t suit);
int16_t SucheFarbkarte(const PlaySkatType* ps, int16_t suit, int16_t base);
int16_t MitSucheFarbkarte(const PlaySkatType* ps, int16_t suit);
int16_t SucheFarbkarteA(const PlayerPlace* hand, int16_t suit);
int16_t SucheFarbkarteAOhneB(const PlayerPlace* hand, int16_t suit);
int16_t CountFarbenOhneTrumpf(const PlaySkatType* ps);
int16_t NextKleinsteFarbe(uint8_t values[4]);
int16_t GetFarbeWithPrio(const PlaySkatType* ps, int16_t cls);

void CAssUMDONU(PlaySkatType* ps);
void CAssUMCODE(PlaySkatType* ps);
void ToNullUmode(PlaySkatType* ps, bool esp);
void CAssTEIL0(PlaySkatType* ps);
void CAssTEIL1(PlaySkatType* ps);
void CAssTEIL2(PlaySkatType* ps);
void CAssTEIL3(PlaySkatType* ps);
void CAssTEIL4(PlaySkatType* ps);
void CAssTEIL5(PlaySkatType* ps);
int16_t CAssMERAUS(PlaySkatType* ps);
int16_t CAssSUMAUS(PlaySkatType* ps);
void CAssABWE_P(PlaySkatType* ps);
void CAssREORGK(PlaySkatType* ps);
void CAssRUECKE(PlaySkatType* ps);
void CAssDRNULL(PlaySkatType* ps);
void CAssBEST_A(PlaySkatType* ps);
void SetGameArt(PlaySkatType* ps, uint8_t gameByte);

// ---------------------------------------------------------------------------
// Hand evaluation, bidding and skat push.
void MakeRZWandSpielart(SkatRulesHost* host, PlaySkatType* ps, bool withRamsch,
                        int16_t strength, int16_t seat);
void CanFarbePlay(PlaySkatType* ps, int16_t mode, bool withRamsch,
                  uint8_t* bid18, int16_t strength, int16_t seat);
uint8_t CanGrandPlay(PlaySkatType* ps, uint8_t defaultGame, int16_t mode);
void CAssRZNULL(PlaySkatType* ps, int16_t dealer, int16_t seat, bool withRamsch);
int16_t GetCountFarbeOhneBube(const PlayerPlace* hand);
void SkatDruecken(SkatRulesHost* host, PlaySkatType* ps, bool withRamsch,
                  int16_t strength, int16_t seat);
void ReduceNullOuvertRzw(SkatRulesHost* host, PlaySkatType* ps, int16_t bid);
void DrueckeFarbe(PlaySkatType* ps, int16_t strength);
void DrueckeGrand(PlaySkatType* ps, int16_t strength);
void DrueckeNull(PlaySkatType* ps);
void DrueckeCard(PlaySkatType* ps, int16_t suit, uint8_t suitBit, int16_t* pushed);

// ---------------------------------------------------------------------------
// Claim safety checks.
bool IsKartenblattSicher(PlaySkatType* ps, int16_t* reason);
bool IsFarbeSicher(PlaySkatType* ps, int16_t suit);
bool IsTrumpffarbeSicher(PlaySkatType* ps, bool withSuit, int16_t suit);
bool IsNullFarbeSicher(PlaySkatType* ps, int16_t suit);
int16_t GetCountSicherBuben(PlayerPlace hand, const uint8_t* gone);
int16_t GetCountSicherBisLuecke(PlayerPlace hand, const uint8_t* gone,
                                int16_t suit, int16_t* gap);
bool CanMitDenEspReinlegen(PlayerPlace hand, int16_t gap, int16_t sure, int16_t suit);
bool CanMitTrumpfReinlegen(PlayerPlace hand, int16_t trumpSuit, int16_t sure);
bool CanMitNullReinlegen(PlaySkatType* ps, PlayerPlace hand, int16_t gap,
                         int16_t safe, int16_t suit);

// ---------------------------------------------------------------------------
// Card play entry points: each plays exactly one card for `mover`.
void CCFarbeEspExpert(PlaySkatType* ps);
void CCGrandEspExpert(PlaySkatType* ps);
void CCFarbeMitExpert(PlaySkatType* ps);
void CCGrandMitExpert(PlaySkatType* ps);
void CCNullEspExpert(PlaySkatType* ps);
void CCNullMitExpert(PlaySkatType* ps);
void CCRamschExpert(PlaySkatType* ps);
