// The root class of the computer player shared by Doppelkopf, Skat and
// Schafkopf: the card code, the game descriptor, the seat record, the object's
// fields, the rule switches and the virtual slots of DopToolkitObj.
//
// One object serves every seat of a table. All fields are public: the game
// modules fill several of them directly, and the derived players read them.
// The object is copied by assignment for look-aheads; a copy shares the four
// reason-log blocks and the preference block with its original.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "aicore/Kartenspiele.h"
#include "platform/MACDEFPC.h"


// ---------------------------------------------------------------------------
// Card code: suit * 8 + rank, 0 = no card. Rank (code & 7): 1 = 7, 2 = 8,
// 3 = 9, 4 = Bube, 5 = Dame, 6 = Koenig, 7 = 10, 0 = Ass (suit * 8 + 8).
// Suit (code - 1) >> 3: 0 Karo, 1 Herz, 2 Pik, 3 Kreuz; 4 stands for trump.

typedef uint8_t DopKarten;

// Twelve card places compared with one card code a word at a time: the high
// bit of every byte that differs from the code, in `lo` for places 0..7 and
// in `hi` for places 8..11 (its upper four bytes always set).
struct PlaceDiff {
  uint64_t lo, hi;
};
inline PlaceDiff DiffPlaces(const DopKarten* places, uint8_t card) {
  uint64_t lo;
  uint32_t hi;
  std::memcpy(&lo, places, 8);
  std::memcpy(&hi, places + 8, 4);
  const uint64_t ones = 0x0101010101010101ull, low7 = 0x7F7F7F7F7F7F7F7Full;
  uint64_t spread = ones * card;
  uint64_t a = lo ^ spread;
  uint64_t b = (static_cast<uint64_t>(hi) ^ spread) | 0xFFFFFFFF00000000ull;
  return {(((a & low7) + low7) | a) & ~low7, (((b & low7) + low7) | b) & ~low7};
}

enum : int16_t {
  kFarbeKaro = 0,
  kFarbeHerz = 1,
  kFarbePik = 2,
  kFarbeKreuz = 3,
  kFarbeTrumpf = 4,
};

// Rank codes (card & 7).
enum : int16_t {
  kRangAss = 0,
  kRang7 = 1,
  kRang8 = 2,
  kRang9 = 3,
  kRangBube = 4,
  kRangDame = 5,
  kRangKoenig = 6,
  kRang10 = 7,
};

// Often used card codes.
enum : int16_t {
  kKaro9 = 3,
  kKaroBube = 4,
  kKaroDame = 5,
  kKaroKoenig = 6,
  kKaro10 = 7,
  kKaroAss = 8,
  kHerz10 = 15,
  kHerzAss = 16,
  kPikAss = 24,
  kKreuzBube = 28,
  kKreuzDame = 29,
  kKreuzKoenig = 30,
  kKreuzAss = 32,
};

inline int16_t DopCardFarbe(int16_t card) { return static_cast<int16_t>((card - 1) >> 3); }
inline int16_t DopCardRang(int16_t card) { return static_cast<int16_t>(card & 7); }

// The deck order of drawing (7, 8, 9, 10, Bube, Dame, Koenig, Ass): the Skat card byte.
int16_t DopCodeToNull(int16_t code);

// ---------------------------------------------------------------------------
// Game descriptor. Every test masks `spielart` with kDopSpielartMask first.

struct DopTrumpfInfo {
  int32_t trumpfFarbe;  // trump suit 0..3; every card of it is trump
  uint32_t spielart;    // game-type word
};
static_assert(sizeof(DopTrumpfInfo) == 8, "two 32-bit words");

constexpr uint32_t kDopSpielartMask = 0x23FFF;

enum : uint32_t {
  dopKeinSpiel = 0,
  dopNormal = 1,
  dopReinesFarbsolo = 2,
  dopFarbsolo = 4,
  dopBubenSolo = 8,
  dopDamenSolo = 16,
  dopFarbBubenSolo = 32,
  dopFarbDamenSolo = 64,
  dopFleischloser = 128,
  dopBubeKoenigSolo = 256,
  dopDameBubenSolo = 512,
  dopBubeDamenSolo = 1024,
  dopKoenigSolo = 2048,
  dopDameBubeKoenigSolo = 4096,
  dopHochzeit = 8192,
  dopSoloOffen = 0x10000,
  dopNormalTrumpf = 0x20000,
  // Marks of a seat's choice (CheckSolis): poverty and throwing in.
  dopArmutBit = 0x8000,
  dopSchmeissenBit = 0x10000,
};

// A seat's answer in the reservation round.
enum DopVorbehalte : int16_t {
  dopGesund = 0,
  dopVorbehalt = 1,
  dopJa = 2,
  dopNein = 3,
};

// Hand class of a solo rating: 8 strongest .. 32 weakest played of free will,
// 40 only when a solo must be played, 0 not playable.
typedef uint8_t DopBlattStaerke;

// ---------------------------------------------------------------------------
// Seat and deal records

typedef int16_t FarbenC[5];  // cards per suit 0..3 and trumps [4]

struct DopFarbStaerke {
  int16_t stiche;         // tricks, counted cautiously (trump: expected trump tricks)
  int16_t volle;          // of those, taken with an Ass or a 10 (trump: points in tenths)
  int16_t sticheVorhand;  // tricks when the seat leads
  int16_t volleVorhand;   // full cards among sticheVorhand
};

// One seat's reason log: a block of 266 bytes allocated with NewHandle.
struct DopReasonLog {
  int16_t count;          // entries written this deal, 0..120
  int16_t moveIndex[12];  // entry number of the seat's i-th card
  uint8_t entries[120][2];  // byte 0: card code in bits 1-6; byte 1: reason code
};
static_assert(sizeof(DopReasonLog) == 266, "reason log block is 266 bytes");
constexpr int kReasonLogSize = 266;
constexpr int kReasonLogEntries = 120;

// The trump signal of one seat: five entries of four values and a tail of six.
struct DopTrumpfSignalEintrag {
  int16_t karte;   // signalled trump card, -1 none
  int16_t flag;
  int16_t sicher;  // certainty
  int16_t wert;
};
struct DopTrumpfSignal {
  DopTrumpfSignalEintrag eintrag[5];
  int16_t rest[6];
};
static_assert(sizeof(DopTrumpfSignal) == 26 * 2, "26 words per seat");

struct DoppelPlayerPlace {
  DopKarten hand[12];      // 0 = empty place; kept sorted
  FarbenC farbCount;       // cards per suit 0..3 and trumps [4]
  int16_t artMask[5];      // held Asse, Zehnen, Damen, Buben, Koenige (2 bits per suit)
  int16_t artCount[5];     // counts of the same
  int16_t staerke;         // strength code 1..29
  DopTrumpfInfo spielwahl; // game the seat chose
  int16_t partnerWkt[4];   // percent: seat i is this seat's partner
  int16_t istRe;
  int16_t hatGeantwortet;
  int16_t pflichtsoloOffen;
  DopFarbStaerke farbStaerke[5];
  int16_t soloBewertung[26];
  int16_t arbeitsWerte[20];  // per-deal work values
  int16_t langfristIndex;    // strategy-library record in use, -1 none
  int16_t langfristWert[5];
  int16_t istComputer;
  int16_t echterComputer;
  // Convention block (50 words).
  int16_t kvAssoloAsse, kvAssoloAsseZ;
  int16_t asseGezeigt[4];
  int16_t asseSicher[4];
  int16_t asseZaehler, asseModus;
  int16_t kvLangeFarbeZ;
  int16_t verliererZehntel;
  int16_t kvOhneWarten;
  int16_t kvStarkSofort, kvStarkSofortZ;
  int16_t kvH10Abfrage, kvH10AbfrageZ;
  int16_t kvStilleKontra, kvStilleKontraZ;
  int16_t kvVorErsterKarte, kvVorErsterKarteZ;
  int16_t kvForceNo90, kvForceNo90Z;
  int16_t kvEinladNo90, kvEinladNo90Z1, kvEinladNo90Z2, kvEinladNo90Z3;
  int16_t kvUnused17, kvUnused18;
  int16_t kvKrD1Stich, kvKrD1StichZ, kvKrD1StichZ2;
  int16_t kvH101Stich, kvH101StichZ, kvH101StichZ2;
  int16_t kvHzKaAs10, kvHzKaAs10Z, kvHzKaAs10Z2;
  int16_t kvHzPiD, kvHzPiDZ;
  int16_t kvHzAbwurf, kvHzAbwurfZ;
  int16_t kvHzH10, kvHzH10Z;
  int16_t kvHzH10PiD, kvHzH10PiDZ;
  int16_t kvHzKrD, kvHzKrDZ;
  int16_t geplantMehr;       // further announcement planned, -1 none
  DopReasonLog* reasonLog;   // this seat's reason log (same block as logHandle)
};

struct Stichtyp {
  int16_t karte[4];  // card of each seat, by seat
  int16_t ausspieler;
  int16_t gewinner;
};

struct DopSchaetzung {
  int16_t reserve[2];      // kept 0
  DopKarten karten[12];    // cards assigned by position
  int16_t minCount[5];
  int16_t maxCount[5];
  int16_t exactCount[5];   // -1 unknown
  int16_t highCard[5];     // highest card the seat can hold per suit and trump
};

struct DopFehlInfo {
  int16_t fehlBits;    // surely void: bit s for the plain suit s = 0..3, 0x20 for trump (FehlBit)
  int16_t fehlWkt[5];  // percent probability of being void
  int16_t fehlIrrtum;  // kept by SetFehlWkt
  int16_t schaetzHigh[5];
};

// The bit of fehlBits that marks a seat surely void in a suit group (0..3 the
// plain suits, 4 trump).
inline int16_t FehlBit(int16_t suit) { return static_cast<int16_t>(suit == 4 ? 0x20 : 1 << suit); }

struct DopSayPerson {
  int16_t ansageArt;
  int16_t person;
  int16_t vorEigenerKarte;
  int16_t zeitCode;
  int16_t ansageStich;
};

// One caught special point: the seat and the kind (1 Fuchs caught, 2 Fuchs
// takes the last trick, 4 Karlchen last trick, 8 Karlchen caught, 16 a trick
// of 40 or more, 32 a Herz trick not trumped).
struct DopSonderPkt {
  int16_t person;
  int16_t art;
};
struct WhoGetSonderPkt {
  int16_t count;
  DopSonderPkt eintrag[14];
};
static_assert(sizeof(WhoGetSonderPkt) == 58, "special points record is 58 bytes");

// Offsets of the Doppelkopf preference block (1112 bytes) the core reads.
namespace dop_pref {
constexpr int kSize = 1112;
constexpr int kZweiteDulle = 6;
constexpr int kKartentausch = 8;
constexpr int kPflichtsoli = 10;
constexpr int kPflichtsoliCount = 12;
constexpr int kSau = 26;
constexpr int kSuperSau = 28;
constexpr int kSchmeissen = 30;
constexpr int kSchmeissKoenige = 32;
constexpr int kSchmeissNeunen = 34;
constexpr int kBockGames = 38;
constexpr int kBockRules = 40;  // int32, kDopBock... bits
constexpr int kSoloLimit = 44;  // int32
constexpr int kFuchsFangen = 68;
constexpr int kFuchsLastStich = 70;
constexpr int kKarlchenLastStich = 72;
constexpr int kKarlchenFangen = 74;
constexpr int kSonderRule = 76;
constexpr int kSolistFirst = 408;
constexpr int kTauschTrumpLimit = 412;
constexpr int kOhne9 = 416;
constexpr int kSpecialCard = 418;
constexpr int kSchmeissMode = 422;
constexpr int kPlayTime = 424;      // 4 x 23 int16
constexpr int kConventions = 612;   // 38 int16
constexpr int kWaitQuery = 688;
}  // namespace dop_pref

// ---------------------------------------------------------------------------
// Strength codes: level = code % 5 (1..4), style group = code / 5.

inline int16_t StaerkeLevel(int16_t code) { return static_cast<int16_t>(code % 5); }
// String id of the display text of a strength code (1144..1167).
inline int16_t StaerkeTextId(int16_t code) {
  return static_cast<int16_t>(1144 + 4 * (code / 5) + (code % 5) - 1);
}
inline unsigned char IsWktHigher(int16_t code, float wkt, int16_t t1, int16_t t2, int16_t t3, int16_t t4) {
  if (code < 1 || code > 29) return 0;
  const int16_t t[5] = {0, t1, t2, t3, t4};
  int16_t level = StaerkeLevel(code);
  if (level == 0) return 0;
  return wkt > t[level];
}
inline unsigned char IsWktSmaller(int16_t code, float wkt, int16_t t1, int16_t t2, int16_t t3, int16_t t4) {
  if (code < 1 || code > 29) return 0;
  const int16_t t[5] = {0, t1, t2, t3, t4};
  int16_t level = StaerkeLevel(code);
  if (level == 0) return 0;
  return wkt < t[level];
}

// One step stronger (+1) or weaker (-1) of a hand class.
DopBlattStaerke AddBlattStaerke(DopBlattStaerke klasse, int16_t step);

// ---------------------------------------------------------------------------
// The root class

class DopToolkitObj : public TObject {
 public:
  DopToolkitObj();
  ~DopToolkitObj() override = default;
  DopToolkitObj(const DopToolkitObj& o) : TObject(o) { CopyFields(o); }
  DopToolkitObj& operator=(const DopToolkitObj& o) {
    if (this != &o) CopyFields(o);
    return *this;
  }

  // TObject
  void Free() override;

  // Rule switches (the Doppelkopf preference block).
  virtual int16_t PrefvOhne9Cards();
  virtual unsigned char PrefvPfliSoli();
  virtual int16_t PrefvCountPlfiSoli();
  virtual unsigned char PrefvKarlchenFangen();
  virtual unsigned char PrefvFuchsFangen();
  virtual unsigned char Prefv2DolleSticht();
  virtual unsigned char PrefvKrBimLastStich();
  virtual unsigned char PrefvFuchsLastStich();
  virtual int16_t PrefvSolistFirst();
  // Strength tests of the deciding seat (aktPerson) or of a given seat record.
  virtual unsigned char IamMindExpert();
  virtual unsigned char IamMindEssenerExpert();
  virtual unsigned char IamMindEssenerExpert(DoppelPlayerPlace* p);
  virtual unsigned char IamMindProfi();
  virtual unsigned char IamMindProfi(DoppelPlayerPlace* p);
  // Life cycle.
  virtual void InitToolbox();
  virtual void HII_InitPlayTime();
  // Clears the records of one deal (the constructor and each new deal).
  void ClearDealRecords();
  virtual void InitForNewGame(unsigned char keepTricks);
  // Game shape.
  virtual int16_t GetMaxCardsPerPlayer();
  virtual int16_t GetAnfCountCards();
  virtual int16_t GetLittlestFaCard();
  virtual int16_t GetEndGameCardCount();
  virtual unsigned char FirstPlayer(int16_t seat);
  virtual Kartenspiele GetGameTyp();
  // Seats at the table: 4, or 3 for Skat (set by the Skat object player).
  int16_t NPersonenSpiel() const { return seatCount_; }
  virtual int16_t DC();
  virtual int16_t GetAugenTrans(int16_t augen);
  // Card-split probabilities.
  virtual float GetWktforRest(int16_t a, int16_t b, int16_t c, int16_t d);
  virtual float WktMaxNCards(int16_t n, int16_t m);
  virtual float WktMaxNCardsOnly1Player(int16_t n, int16_t m);
  virtual float WktMaxNCardsBy2(int16_t n, int16_t m);
  // Masks, trump order, sort.
  static int16_t CountInArtWMask(int16_t mask, int16_t suitMask) {
    uint32_t v = static_cast<uint16_t>(mask & suitMask);
    v = v - ((v >> 1) & 0x5555u);
    v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return static_cast<int16_t>((v + (v >> 8)) & 0x1Fu);
  }
  static int16_t CountInArtWMask(int16_t tenMask, int16_t mask, int16_t suitMask) {
    int16_t n = CountInArtWMask(mask, suitMask);
    if ((tenMask & 0x0C) == 0x0C) return static_cast<int16_t>(n + 2);
    if (tenMask & 0x04) return static_cast<int16_t>(n + 1);
    return n;
  }
  virtual void GetTrumpfValue(int32_t word, int16_t* list, int16_t* count);
  virtual void DoSortCard(DopKarten* hand, int16_t places, DopTrumpfInfo info,
                          unsigned char herzAfterPik, unsigned char trumpSuitWithTrumps);
  virtual void DoSortForUser(DoppelPlayerPlace* p, int16_t places, DopTrumpfInfo info);
  virtual unsigned char IsCardTrumpfOhneFarbe(DopKarten card, int16_t* list);
  unsigned char IsCardTrumpf(DopKarten card) { return Trumps().isTrump[card]; }
  virtual unsigned char IsHerz10Trumpf(DopTrumpfInfo& info);
  virtual int16_t UnionTrumpfCard(int16_t a, int16_t b);
  virtual int16_t GetMaxHighCard(int16_t suit);
  virtual int16_t GetMinimumTrumpCard(DopTrumpfInfo info);
  virtual int16_t GetMinimumCard(DopTrumpfInfo info, int16_t suit);
  virtual unsigned char ThereAreDoubleCards();
  // Hand analysis.
  virtual int16_t GetMaxFarbCount(int16_t suit, DopTrumpfInfo info);
  virtual int16_t GetCountFehlEqual0(int16_t* counts, int16_t excluded, int16_t unused, int16_t seat);
  virtual int16_t AddMoreSticheCount(int16_t tricks, int16_t rest, int16_t own,
                                     DoppelPlayerPlace* p, int16_t suit);
  virtual void CalcFarbStaerke(DopKarten* cards, int16_t count, int16_t* playedMasks,
                               DopFarbStaerke* out, DoppelPlayerPlace* p, DopTrumpfInfo info,
                               int16_t suit);
  virtual int16_t GetPersonCountToHaveThis(int16_t suit);
  virtual void GetErwSticheTruempfe(int16_t seat, int16_t* sure, int16_t* expected,
                                    int16_t* held, int16_t* longest);
  virtual int16_t GetErwTrumpfAugen(int16_t e, int16_t held, int16_t longest, int16_t seat);
  virtual void CalcAllFarbStaerke(DoppelPlayerPlace* p, DopTrumpfInfo info, int16_t seat);
  // Solo ratings.
  virtual DopBlattStaerke CheckSoloForOne(int16_t rankMask, int16_t rankCount, DoppelPlayerPlace* p,
                                          DopTrumpfInfo* info, unsigned char forced, int16_t seat);
  virtual DopBlattStaerke CheckSoloForTwo(int16_t mask1, int16_t count1, int16_t mask2,
                                          int16_t count2, DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                          unsigned char forced, int16_t seat);
  virtual DopBlattStaerke CheckDaBuKoeSoli(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                           unsigned char forced, int16_t seat);
  virtual DopBlattStaerke CheckFarbSoli(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                        unsigned char forced, int16_t seat);
  virtual DopBlattStaerke CheckReinesFarbSoli(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                              unsigned char forced, int16_t seat);
  virtual DopBlattStaerke CheckFarbForOneSoli(int16_t rankMask, int16_t rankCount,
                                              DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                              unsigned char forced, int16_t seat);
  virtual DopBlattStaerke CheckFleischloser(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                            unsigned char forced, int16_t seat);
  // Hooks filled by the later classes.
  virtual unsigned char IsSoloGame(DopTrumpfInfo info);
  virtual int16_t GetAugenImStich(unsigned char all);
  virtual int16_t GetMySitzpos(int16_t seat);
  virtual unsigned char PlayTBedHighFarbeFirstThenLittle(int16_t seat, unsigned char flag);
  virtual int16_t WhoIsNewPlayer(int16_t lastSeat);
  virtual unsigned char InitLangfristStrat();
  virtual void LoadPlaylibRsrc();
  virtual void FreePlaylibRsrc();
  int16_t GetSucc4Player(int16_t seat) const {
    if (seatCount_ == 3) return seat >= 2 ? 0 : static_cast<int16_t>(seat + 1);
    return static_cast<int16_t>((seat + 1) % 4);
  }
  int16_t GetPred4Player(int16_t seat) const {
    if (seatCount_ == 3) return seat <= 0 ? 2 : static_cast<int16_t>(seat - 1);
    return static_cast<int16_t>((seat - 1) & 3);
  }

  // ---- non-virtual operations ----

  // Card code and trump order.
  // Answered from the same per-game table as IsCardTrumpf.
  int16_t GetCardFarbe(DopKarten card) { return Trumps().group[card]; }
  unsigned char IsFirstCardHigher(int16_t first, int16_t second);
  int16_t GetNextSmallerCard(int16_t card);
  // True when the masked word has a trump suit whose cards are trump (for the
  // running game: Skat tests word & 0x407 = 1).
  unsigned char HasTrumpSuit(DopTrumpfInfo info);
  // The Supersau card of the preference block.
  int16_t GetSuperSauCard();

  // Hand and suit analysis.
  void CalcCardCounts(DopKarten* hand, int16_t places, int16_t rank, int16_t* mask, int16_t* count);
  void CalcAllCardArts(DoppelPlayerPlace& p);
  void CalcFarbenCounts(DopKarten* hand, int16_t places, DopTrumpfInfo info, FarbenC* out);
  int16_t GetCountPlayedCards(int16_t suit, int16_t* playedMasks, DopTrumpfInfo info);
  void SumSticheStruct(DopFarbStaerke* total, DopFarbStaerke* five);
  int16_t SeekFirstFarbPos(int16_t seat, int16_t group) {
    if (seat < 0 || seat > 3) return 0;
    int16_t sum = 0;
    for (int16_t g = 0; g < group && g < 5; ++g) sum = static_cast<int16_t>(sum + place[seat].farbCount[g]);
    return sum;
  }
  int16_t SeekLastFarbPos(int16_t seat, int16_t group);

  // Solo checks.
  unsigned char ShouldIPlayKeine90Solis(DoppelPlayerPlace* p, int16_t seat);

  // Card exchange and throwing in.
  unsigned char CanIKartentausch(int16_t seat);
  unsigned char ShouldIThrowCardsForChanging(int16_t seat);
  unsigned char ShouldIGetCardsFromChanging(int16_t seat, int16_t offered);
  int16_t GetMax3TauschCards(int16_t seat, DopKarten* out);
  void DoAutoKartenTausch(int16_t poorSeat, int16_t taker, int16_t& trumpsBack);
  void DoManKartenTausch(int16_t poorSeat, DopKarten* given, int16_t count, int16_t taker,
                         int16_t& trumpsBack);
  void DoManKartenTausch(int16_t poorSeat, DopKarten* given, int16_t count, int16_t taker,
                         DopKarten* returned);
  unsigned char DidICanSchmeissen(int16_t seat);
  unsigned char ShouldISchmeissen(int16_t seat);
  // The trump limit of the poverty, from the preference block, kept to 0..3.
  int16_t GetTauschTrumpLimit();

  // Split tables: three other hands (n = 1..26) and two (n = 1..12).
  float VerteilN(int16_t n, int16_t a, int16_t b, int16_t c);
  float VerteilBy2N(int16_t n, int16_t a, int16_t b);
#define KARTOLAN_VERTEIL3(n) \
  float Verteil##n(int16_t a, int16_t b, int16_t c) { return VerteilN(n, a, b, c); }
#define KARTOLAN_VERTEIL2(n) \
  float Verteil##n(int16_t a, int16_t b) { return VerteilBy2N(n, a, b); }
  KARTOLAN_VERTEIL3(1) KARTOLAN_VERTEIL3(2) KARTOLAN_VERTEIL3(3) KARTOLAN_VERTEIL3(4)
  KARTOLAN_VERTEIL3(5) KARTOLAN_VERTEIL3(6) KARTOLAN_VERTEIL3(7) KARTOLAN_VERTEIL3(8)
  KARTOLAN_VERTEIL3(9) KARTOLAN_VERTEIL3(10) KARTOLAN_VERTEIL3(11) KARTOLAN_VERTEIL3(12)
  KARTOLAN_VERTEIL3(13) KARTOLAN_VERTEIL3(14) KARTOLAN_VERTEIL3(15) KARTOLAN_VERTEIL3(16)
  KARTOLAN_VERTEIL3(17) KARTOLAN_VERTEIL3(18) KARTOLAN_VERTEIL3(19) KARTOLAN_VERTEIL3(20)
  KARTOLAN_VERTEIL3(21) KARTOLAN_VERTEIL3(22) KARTOLAN_VERTEIL3(23) KARTOLAN_VERTEIL3(24)
  KARTOLAN_VERTEIL3(25) KARTOLAN_VERTEIL3(26)
  KARTOLAN_VERTEIL2(1) KARTOLAN_VERTEIL2(2) KARTOLAN_VERTEIL2(3) KARTOLAN_VERTEIL2(4)
  KARTOLAN_VERTEIL2(5) KARTOLAN_VERTEIL2(6) KARTOLAN_VERTEIL2(7) KARTOLAN_VERTEIL2(8)
  KARTOLAN_VERTEIL2(9) KARTOLAN_VERTEIL2(10) KARTOLAN_VERTEIL2(11) KARTOLAN_VERTEIL2(12)
#undef KARTOLAN_VERTEIL3
#undef KARTOLAN_VERTEIL2

  // Seats and record-only mode.
  void SetPlayVirtual();
  void SetPlayReal(int16_t seat);

  // Preference block access: an int16 / int32 at a byte offset of the
  // Doppelkopf block, or `fallback` while no block is set.
  int16_t DopPrefWord(int offset, int16_t fallback = 0) const;
  int32_t DopPrefLong(int offset, int32_t fallback = 0) const;

  // ---- fields, in order ----
  int16_t logAktiv;
  int16_t spielNr, spielLimit;
  int16_t auswertungAktiv;
  DopSchaetzung schaetzung[4];
  int16_t vorbehaltInfo[4];
  int16_t ansageCount;
  DopSayPerson ansage[12];
  int32_t solistPerson;
  DopTrumpfInfo trumpfInfo;
  int16_t ausspieler;
  int16_t rePerson[2];
  int16_t kontraPerson[3];
  int16_t aktPerson;
  int16_t stichAnzahl[4];
  int16_t augenAnzahl[4];
  int16_t aktStich[4];
  int16_t sonderpktCount;
  DopSonderPkt sonderpkt[14];
  int16_t stichNr;
  int16_t hochzeitKlaerStich;
  Stichtyp stiche[12];
  int16_t playedCount[4][5];
  int16_t playedMask[8];
  DopFehlInfo fehlInfo[4];
  int16_t ansageStufe[4];
  DoppelPlayerPlace place[4];
  int16_t hiiZeit[4][5];
  int16_t menschVorbehalt;
  int16_t reZeitpunkt, keine90ReZeitpunkt, abfragePerson, abfragePerson2, kontraZeitpunkt,
      keine90KontraZeitpunkt;
  int16_t vorbehalt[4];
  DopTrumpfSignal trumpfSignal[4];
  DopKarten abwurfSequenz[4][6];
  int16_t pflichtsoloGespielt[5];
  int16_t reserve[95];
  char* dopPref;  // the Doppelkopf preference block (1112 bytes); not owned
  DopReasonLog* logHandle[4];
  DoppelPlayerPlace checkPlace;
  int16_t meinPartner[2];
  int16_t partnerHoehereTruempfe;
  int16_t meineGegner[3];
  int16_t reListe[3];
  int16_t kontraListe[3];
  int16_t gegnerAnzahl;
  unsigned char partnerKannStich;
  unsigned char gegnerKannStich;
  int32_t warteStart;
  int16_t wartePerson;
  unsigned char warteErkannt;
  int32_t letzteKarteZeit;
  unsigned char warteZweit;
  int16_t spielVirtuell;
  int16_t virtuellIndex, virtuellGrund;
  int16_t antwortPerson[4];
  int16_t sauPerson;
  int16_t superSauPerson;
  Stichtyp alteStiche[12];
  int16_t hiiOhnePerson;
  int16_t parteiRekursion;  // cleared by the DoppelCalcSpielart constructor

 protected:
  void SetSeatCount(int16_t n) { seatCount_ = n; }
  // For every card code of the running game whether it is trump and its
  // group (GetCardFarbe), from the rule slots GetTrumpfValue and
  // IsHerz10Trumpf. Built on the first question after trumpfInfo changed; a
  // copy starts without one and an assignment keeps the object's own (it is
  // kept with the game it was made for), so that it is always built by the
  // object's own class.
  struct TrumpTable {
    DopTrumpfInfo game{};
    bool built = false;
    unsigned char isTrump[256] = {};
    int8_t group[256] = {};
    // GetNextSmallerCard of every card code, filled on its first use for
    // the game and the nine-less deck switch it was filled with.
    bool nextBuilt = false;
    int16_t nextOhne9 = 0;
    int16_t next[33] = {};
    TrumpTable() = default;
    TrumpTable(const TrumpTable&) {}
    TrumpTable& operator=(const TrumpTable&) { return *this; }
  };
  // The highest cards of the position estimate (schaetzung[].highCard) are
  // made when first asked for after a card was placed: highCardStale_ has a
  // bit for every seat still to be made, from the played cards and the game
  // as they were when the card was placed.
  uint8_t highCardStale_ = 0;
  int16_t highCardPlayed_[8] = {};
  DopTrumpfInfo highCardGame_{};

  // GetNextSmallerCard of the codes 0..32 for the running game.
  const int16_t* NextSmallerTable();
  // GetCardFarbe of every card code for the running game; valid while
  // trumpfInfo stays as it is.
  const int8_t* CardGroups() { return Trumps().group; }
  const TrumpTable& Trumps() {
    if (!trumpTable_.built || trumpTable_.game.trumpfFarbe != trumpfInfo.trumpfFarbe ||
        trumpTable_.game.spielart != trumpfInfo.spielart)
      BuildTrumpTable();
    return trumpTable_;
  }

 private:
  void ResetSeatForDeal(int16_t seat);
  void BuildTrumpTable();
  int16_t NextSmallerCardOf(int16_t card);
  TrumpTable trumpTable_;
  int16_t seatCount_ = 4;
  // The copy of the fields: the public ones lie in their order, as one
  // block from logAktiv to parteiRekursion, and go over in one piece; the
  // tables of the object stay its own.
  void CopyFields(const DopToolkitObj& o) {
    const char* from = reinterpret_cast<const char*>(&o.logAktiv);
    const char* end = reinterpret_cast<const char*>(&o.parteiRekursion + 1);
    std::memcpy(reinterpret_cast<char*>(&logAktiv), from, static_cast<size_t>(end - from));
    seatCount_ = o.seatCount_;
    highCardStale_ = o.highCardStale_;
    std::memcpy(highCardPlayed_, o.highCardPlayed_, sizeof highCardPlayed_);
    highCardGame_ = o.highCardGame_;
    trumpTable_ = o.trumpTable_;
    sortOrders_ = o.sortOrders_;
  }

  // The order DoSortCard puts the cards in, for the last few games and
  // sorting switches asked for: order[code] is the code's place, strongest
  // first (0 not in the order), card[place] the code at a place. Codes above
  // 32 can only come from the Supersau card. A copy starts without them; an
  // assignment keeps the object's own (each is kept with everything it was
  // made from).
  struct SortOrder {
    bool valid = false;
    DopTrumpfInfo game{};
    unsigned char herzAfterPik = 0, trumpSuitWithTrumps = 0, sau = 0, superSau = 0;
    int16_t superSauCard = 0;
    int16_t low = 0;
    uint8_t order[33] = {};
    int16_t extraCard[2] = {};
    uint8_t extraOrder[2] = {};
    DopKarten card[64] = {};
    uint8_t OrderOf(DopKarten c) const {
      if (c <= 32) return order[c];
      for (int e = 0; e < 2; ++e)
        if (extraCard[e] == c) return extraOrder[e];
      return 0;
    }
  };
  struct SortOrders {
    static constexpr int kSlots = 8;
    SortOrder slot[kSlots];
    int nextSlot = 0;
    SortOrders() = default;
    SortOrders(const SortOrders&) {}
    SortOrders& operator=(const SortOrders&) { return *this; }
  };
  const SortOrder& SortOrderFor(const DopTrumpfInfo& info, unsigned char herzAfterPik,
                                unsigned char trumpSuitWithTrumps);
  SortOrders sortOrders_;
};
