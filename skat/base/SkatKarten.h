// Skat cards and the codes of the Skat game: the card byte, the trump code of
// the rule-based player, the card code of the computer-player core, Augen,
// seat arithmetic, the Spielart word and the computer-player game byte.
#pragma once

#include <cstdint>

// A card 1..32 in deck order (7, 8, 9, 10, Bube, Dame, Koenig, Ass per suit,
// suits Karo, Herz, Pik, Kreuz); 0 = no card; 33 = empty deck slot.
typedef uint8_t SkatKarten;

enum Kartenfarbe : int16_t { kKaro = 0, kHerz = 1, kPik = 2, kKreuz = 3 };

constexpr SkatKarten kNoCard = 0;
constexpr SkatKarten kEmptyDeckSlot = 33;
constexpr SkatKarten kDeckKreuzBube = 29;  // deck order

// Deck places of one deal.
constexpr int kDeckSize = 32;
constexpr int kSkatPlace0 = 30;
constexpr int kSkatPlace1 = 31;

// The Spielart word.
typedef uint16_t SpielArtAll;
enum : uint16_t {
  kSpKaro = 0x0001,
  kSpHerz = 0x0002,
  kSpPik = 0x0004,
  kSpKreuz = 0x0008,
  kSpGrand = 0x0010,
  kSpHand = 0x0020,
  kSpSchneider = 0x0040,
  kSpSchwarz = 0x0080,
  kSpOuvert = 0x0100,
  kSpNull = 0x0200,
  kSpNullHand = 0x0400,
  kSpNullOuvert = 0x0800,
  kSpNullOuvertHand = 0x1000,
  kSpAllePassen = 0x2000,
  kSpRamsch = 0x4000,
  kSpSuitMask = 0x000F,
  kSpNullMask = 0x1E00,
};

// The computer-player game byte.
enum : uint8_t {
  kGbSuit = 0x01,
  kGbGrand = 0x02,
  kGbNull = 0x04,
  kGbHand = 0x08,
  kGbSchneider = 0x10,
  kGbSchwarz = 0x20,
  kGbOuvert = 0x40,
  kGbNullFlag = 0x80,
  kGbNullGame = 0x84,  // what the module writes for Null
};

// Game class of the work area.
enum : uint8_t {
  kClassNull = 0,
  kClassGrand = 1,
  kClassSuit = 2,
  kClassRamsch = 3,
  kClassNone = 255,
};

inline int CardSuit(int card) { return (card - 1) / 8; }
inline int CardPlace(int card) { return card & 7; }

// Deck order -> trump code (7, 8, 9, Dame, Koenig, 10, Ass, Bube).
inline SkatKarten ToolGetGrandCode(SkatKarten card) {
  static const int8_t kShift[8] = {-1, 0, 0, 0, 2, 3, -2, -2};
  if (card == 0) return 0;
  return static_cast<SkatKarten>(card + kShift[card & 7]);
}

// Trump code -> deck order.
inline SkatKarten ToolGetNullCode(SkatKarten card) {
  static const int8_t kShift[8] = {-3, 0, 0, 0, 2, 2, -2, 1};
  if (card == 0) return 0;
  return static_cast<SkatKarten>(card + kShift[card & 7]);
}

// Trump code -> DopKarten (ranks 7, 8, 9, Bube, Dame, Koenig, 10, Ass).
inline uint8_t ConvertFarbCodeToRero(SkatKarten card) {
  if (card == 0) return 0;
  int base = ((card - 1) / 8) * 8;
  static const uint8_t kRank[8] = {4, 1, 2, 3, 5, 6, 7, 8};
  return static_cast<uint8_t>(base + kRank[card & 7]);
}

// DopKarten -> trump code.
inline SkatKarten ConvertReroToFarbCode(uint8_t card) {
  if (card == 0) return 0;
  int base = ((card - 1) / 8) * 8;
  static const uint8_t kPlace[8] = {7, 1, 2, 3, 8, 4, 5, 6};
  return static_cast<SkatKarten>(base + kPlace[card & 7]);
}

inline uint8_t DeckToRero(SkatKarten card) { return ConvertFarbCodeToRero(ToolGetGrandCode(card)); }
inline SkatKarten ReroToDeck(uint8_t card) { return ToolGetNullCode(ConvertReroToFarbCode(card)); }

// Augen of a card in deck order / in trump code.
inline int CardAugen(SkatKarten card) {
  static const uint8_t kAugen[8] = {11, 0, 0, 0, 10, 2, 3, 4};
  return card == 0 || card > 32 ? 0 : kAugen[card & 7];
}
inline int CardAugenTrumpCode(SkatKarten card) {
  static const uint8_t kAugen[8] = {2, 0, 0, 0, 3, 4, 10, 11};
  return card == 0 || card > 32 ? 0 : kAugen[card & 7];
}

inline int16_t GetSuccPlayer(int16_t seat) { return seat >= 2 ? 0 : static_cast<int16_t>(seat + 1); }
inline int16_t GetPrevPlayer(int16_t seat) { return seat <= 0 ? 2 : static_cast<int16_t>(seat - 1); }

// Game byte, Null variant, trump suit -> Spielart word (beeps for a suit game
// whose trump suit is outside 0..3).
SpielArtAll FromToolkitSpielArt(uint8_t gameByte, uint8_t nullVariant, int16_t trumpSuit, bool hand);
// Spielart word -> game byte, Null variant, trump suit (all start at 0).
void ToToolkitSpielArt(SpielArtAll word, uint8_t& gameByte, uint8_t& nullVariant, int16_t& trumpSuit);
// Game class from a game byte.
uint8_t GameClassFromByte(uint8_t gameByte);

// True when the word names exactly one game the way the module books it:
// one suit bit, Grand, one Null bit, all passed or Ramsch, with modifier bits
// only on suit and Grand games.
bool IsValidSpielArt(SpielArtAll word);
