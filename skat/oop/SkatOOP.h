// The Skat object computer player: the computer-player core with the Skat
// rules on top (three seats, ten cards, one copy of every card, the Buben as
// the only rank trumps), and the move driver that routes a move request by
// role, game class and phase.
//
// Class chain: SkatOOPPlayBasisProc > SkatOOPPlaySolo (declarer) >
// SkatOOPPlayMit (defenders) > SkatOOPRamsch > SkatOOPNull >
// SkatOOPCalcBestCard. Only the leaf is created, one per Skat module; it
// serves all three seats (every operation names the seat).
//
// Game word of the object player (trumpfInfo.spielart, masked with 0x407):
// 1 suit game (trumpfFarbe = trump suit), 2 Grand, 4 Null, 0x400 Ramsch
// (trumpfFarbe 4 for the last three); modifiers 8 Hand, 0x10 Schneider and
// 0x20 Schwarz announced, 0x40 Ouvert; 0x80, 0x100, 0x200 mark the Null
// variants Hand, Ouvert, Ouvert Hand.
#pragma once

#include <cstdint>
#include <cstring>

#include "aicore/DoppelPlayBasisProc.h"

class SkatDisplayPref;

// Skat values of the object player's game word.
enum : uint32_t {
  kOopWordMask = 0x407,
  kOopFarbe = 0x001,
  kOopGrand = 0x002,
  kOopNull = 0x004,
  kOopHand = 0x008,
  kOopSchneider = 0x010,
  kOopSchwarz = 0x020,
  kOopOuvert = 0x040,
  kOopNullHand = 0x080,
  kOopNullOuvert = 0x100,
  kOopNullOuvertHand = 0x200,
  kOopRamsch = 0x400,
};

// Reason code of a card the move driver plays when no chooser chose one:
// "Spiele kleinste Karte (Nicht in Auswahl)."
constexpr int16_t kGrundKeineWahl = 11;

// ---------------------------------------------------------------------------

// Whether one of a seat's twelve places holds the card code (code 0: an
// empty place): the places as a word of eight and one of four bytes, a
// place holds the code where its byte equals it.
inline bool PlacesHold(const DopKarten (&hand)[12], int16_t card) {
  if (card < 0 || card > 255) return false;
  // All bytes differ in both words when no place holds the code.
  PlaceDiff d = DiffPlaces(hand, static_cast<uint8_t>(card));
  return (d.lo & d.hi) != ~0x7F7F7F7F7F7F7F7Full;
}

class SkatOOPPlayBasisProc : public DopOhneSonderpkt<DoppelPlayBasisProc> {
 public:
  SkatOOPPlayBasisProc() { SetSeatCount(3); }

  using DopToolkitObj::InitToolbox;
  using DopToolkitObj::GetTrumpfValue;
  using DoppelCalcSpielart::CheckSolis;
  using DoppelCalcSpielart::CheckAnsageKonvention;
  using DoppelPlayBasisProc::PlayAbw10orAs;

  // --- Skat answers of the core's rule slots
  int16_t PrefvOhne9Cards() override { return 0; }
  unsigned char PrefvPfliSoli() override { return 0; }
  unsigned char PrefvKarlchenFangen() override { return 0; }
  unsigned char PrefvFuchsFangen() override { return 0; }
  unsigned char Prefv2DolleSticht() override { return 0; }
  unsigned char PrefvKrBimLastStich() override { return 0; }
  unsigned char PrefvFuchsLastStich() override { return 0; }
  int16_t PrefvSolistFirst() override { return 0; }
  int16_t GetMaxCardsPerPlayer() override { return 12; }
  int16_t GetAnfCountCards() override { return 10; }
  int16_t GetLittlestFaCard() override { return 1; }
  int16_t GetEndGameCardCount() override { return 8; }
  unsigned char FirstPlayer(int16_t seat) override;
  Kartenspiele GetGameTyp() override { return kSpielSkat; }
  int16_t DC() override { return 2; }
  void GetTrumpfValue(int32_t word, int16_t* list, int16_t* count) override;
  void DoSortCard(DopKarten* hand, int16_t places, DopTrumpfInfo info, unsigned char herzAfterPik,
                  unsigned char trumpSuitWithTrumps) override;
  unsigned char IsHerz10Trumpf(DopTrumpfInfo&) override { return 0; }
  int16_t GetMaxHighCard(int16_t suit) override;
  int16_t GetMinimumTrumpCard(DopTrumpfInfo info) override;
  int16_t GetMinimumCard(DopTrumpfInfo info, int16_t suit) override;
  unsigned char ThereAreDoubleCards() override { return 0; }
  int16_t GetMaxFarbCount(int16_t suit, DopTrumpfInfo info) override;
  void CalcFarbStaerke(DopKarten* cards, int16_t count, int16_t* playedMasks, DopFarbStaerke* out,
                       DoppelPlayerPlace* p, DopTrumpfInfo info, int16_t seat) override;
  void GetErwSticheTruempfe(int16_t seat, int16_t* sure, int16_t* expected, int16_t* held,
                            int16_t* longest) override;
  unsigned char IsSoloGame(DopTrumpfInfo info) override;
  unsigned char InitLangfristStrat() override { return 1; }
  void LoadPlaylibRsrc() override;
  void FreePlaylibRsrc() override;
  void CheckWaitAbfrage(int16_t) override {}
  void CheckPlayKonvention(int16_t) override {}
  bool IsSoloGame() override { return (trumpfInfo.spielart & kOopRamsch) == 0; }
  bool IsHochzeitNochOffen() override { return false; }
  int16_t GetRestCardsByOther(int16_t suit) override;
  DopLangStrategie* GetLangFristLib(int16_t) override { return nullptr; }
  int16_t GetHighRzw() override { return reizwert; }
  void CalcWktForPartner(int16_t) override {}
  int16_t GetAugenToWinGame(int16_t seat) override;
  void Ausspielen(int16_t seat, int16_t index, int16_t reason) override;
  int16_t GetTheStrongOfThis(int16_t card) override;
  int16_t GetCountForVieleTrumps() override { return 9; }

  // --- slots added by this class, in order
  virtual void InitToolbox(SkatDisplayPref* pref);
  virtual int16_t CountFarbenOhneTrumpf(int16_t seat);
  // Hand evaluation and game choice. GetPowerCardVal: the card power of a
  // hand as a figure (its Buben, then per side suit what its Ass, Zehn and
  // pictures are worth). CheckSolis: values the four suit games and Grand
  // for the seat's hand (against the bid reached when forced), leaves the
  // chosen game in the seat's spielwahl and answers its game word; the flag
  // marks an unsure choice. 0 when no game is good enough (a hand of great
  // card power without the skat still names Karo, unsure); with the last
  // argument set, a hand with the skat is valued again at bolder strengths.
  virtual float GetPowerCardVal(DoppelPlayerPlace* p);
  virtual int16_t CheckSolis(int16_t seat, DoppelPlayerPlace* p, unsigned char a, unsigned char b,
                             unsigned char withRamsch, unsigned char* limitFlag, int16_t target,
                             unsigned char c);
  virtual unsigned char ShouldISayNextRzw(int16_t) { return 1; }
  virtual int16_t GetTrumpfValue(int16_t v) { return v; }
  virtual void CheckAnsageKonvention(int16_t) {}
  virtual unsigned char PlayAbw10orAs(int16_t seat, unsigned char flag);

  // --- played cards as the declarer sees them
  void MerkeGespCardsForESP(int16_t seat, int16_t card);

  // The masked game word (0x407) of the running game.
  uint32_t SkatWord() const { return trumpfInfo.spielart & kOopWordMask; }

  // While CheckSolis rates one hand for the suit games and Grand, a plain
  // suit's strength is the same in all of them (the Buben are the only
  // trump ranks, nothing is played, no seat is deciding): it is made once
  // for each suit holding and taken again for the other candidates.
  struct BidSuitStrength {
    bool valid = false;
    int16_t count = 0;
    int16_t code = 0;
    DopKarten cards[12] = {};
    DopFarbStaerke out{};
  };
  struct BidStrengths {
    const DoppelPlayerPlace* place = nullptr;  // the hand being rated, null outside CheckSolis
    BidSuitStrength suit[4];
  };
  BidStrengths bidStrengths_;
  BidSuitStrength* BidStrengthSlot(const DopKarten* cards, int16_t count, const int16_t* masks,
                                   const DoppelPlayerPlace* p, const DopTrumpfInfo& info, int16_t suit);

  // --- Skat members, in order
  int16_t personenAnzahl = 3;
  int16_t espPlayedMask[8] = {};
  int16_t firstCardCount[3][20] = {};
  int16_t skatAugen = 0;
  int16_t reizwert = 0;
  SkatDisplayPref* skatPref = nullptr;
  int16_t playedMaskSave[8] = {};

  // --- choosers and decisions of the play layers -----------------------------
  // Each chooser plays exactly one card of the seat through Ausspielen with
  // its reason code and answers true, or changes nothing and answers false.

  // Hand evaluation and game choice.
  DopBlattStaerke CanProfiFarbePlay(int16_t s, DoppelPlayerPlace* p, unsigned char forced,
                                    unsigned char withRamsch, unsigned char* unsure);
  DopBlattStaerke CanGrandPlay(int16_t s, DoppelPlayerPlace* p, unsigned char forced,
                               unsigned char withRamsch, unsigned char* unsure);
  void ChooseBestUnsicherGame(int16_t s, DoppelPlayerPlace* p, int16_t first);
  int16_t GetGrandMultiplikation(DoppelPlayerPlace* p);
  int16_t GetCountCardOhneAs(DoppelPlayerPlace* p, int16_t& index);
  int16_t GetAugenVonAbgeber(DoppelPlayerPlace* p);
  int16_t GetNoTrumpsAbgeber(DoppelPlayerPlace* p);
  int16_t GetTheoreFarbAbgeber(int16_t s, DoppelPlayerPlace* p);

  // Bid value.
  int16_t CalcReizwert(int16_t seat, int16_t* spitzen, int16_t* factor, unsigned char reduce);
  int16_t CalcReizwertPart(int16_t seat, int16_t* spitzen, int16_t* factor, int16_t word,
                           int16_t& factorSum, int16_t& spitzenValue, unsigned char reduce);
  int16_t CalcMultiFactor(int16_t seat);
  int16_t ShouldIReduceMyMultFac(int16_t seat, int16_t value);

  // Defender lead choosers.
  bool PlayESPShouldEntwHisCards(int16_t s);
  bool PlaySingle10(int16_t s);
  bool PlaySingleAs_IfGegnHave(int16_t s);
  bool PlayFarbWhichIPlayAs(int16_t s);
  bool PlayFarbAfterPartnerPlay10(int16_t s);
  bool PlayFarbAfterPartnerPlayESPMH(int16_t s);
  bool PlayFarbAfterPartnerPlay(int16_t s);
  bool IsFarbWitchPartnerNotHave(int16_t s, int16_t& rest);
  bool PlayFarbWitchPartnerNotHave(int16_t s);
  bool PlayCardIHaveMore2Cards(int16_t s, unsigned char flag, unsigned char careful);
  bool PlayCardFromLongColor(int16_t s, unsigned char flag, int16_t minTotal, int16_t minHeld,
                             unsigned char careful);
  bool PlayCardOnlyOneToKing(int16_t s);
  bool PlayFarbeWhichESPabwerf(int16_t s);
  bool PlayFarbeWithAsAnd10(int16_t s);
  bool PlayKuerzesteFarbe(int16_t s);
  bool PlayLittleCardToKingOhneAbwurf(int16_t s, int16_t excludedSuit);
  bool PlayESPMustTrumps(int16_t s);
  bool PlayFarbWhichEspNoHave(int16_t s, unsigned char allowHigh);
  bool PlayExtremFarbWhichEspHasAs(int16_t s);
  bool PlayFarbWhichEspHaveMitNoHave(int16_t s, unsigned char allowHigh);
  bool PlayFarbWhichISchneide(int16_t s);
  bool PlayTotsCardExcludeMySchneidFarb(int16_t s, unsigned char unused);

  // Declarer and shared lead choosers.
  bool PlayTotsichereCardAndGegNoTrump(int16_t s, int16_t mode);
  bool PlayLongFarbKlaeren(int16_t s);
  bool PlayBestWinCards(int16_t s);
  bool PlayBetterGofromTrick(int16_t s, unsigned char flag);
  bool PlayTotsCardWithHighestWktForGet(int16_t s, unsigned char onlySure) override;
  void GetFehlFarbeFromESP(int16_t& suits, int16_t& voidSuits, int16_t& cards, int16_t& suitMask);

  // Follow choosers.
  unsigned char PlayBed10Schneiden(int16_t s, int16_t pos, int16_t f, int16_t high);
  unsigned char PlayBedKSchneiden(int16_t s, int16_t pos, int16_t f, int16_t high);
  unsigned char PlayBed2CardOptiInMM(int16_t s, int16_t high);
  unsigned char PlayBed2CardOptiInHH(int16_t s, int16_t high);
  unsigned char PlayTrBedUebernehmenInHH(int16_t s, int16_t high);
  unsigned char PlayBedUebernehmen(int16_t s, int16_t high, int16_t pos);
  unsigned char PlayNextShorterCard(int16_t s, int16_t high);
  unsigned char PlayKleinstenBuben(int16_t s);
  void GetESPSkatFarben(int16_t s, int16_t& count, int16_t& suit1, int16_t& suit2);
  int16_t PlayHigherCardIfInFolge(int16_t s, int16_t card, int16_t high) override;
  unsigned char PlayTBedHighFarbeFirstThenLittle(int16_t s, unsigned char highFirst) override;

  // Discard choosers.
  bool PlayAbwHigh_OhneSichereCard(int16_t s, unsigned char flag) override;
  bool PlayAbw10orAs(int16_t s) override;
  bool PlayAbwSinnvollHighCardKno(int16_t s) override;
  bool PlayAbwWith10SoloNotHave(int16_t s, int16_t limit) override;
  int16_t DidMyPartnerHigherTrump(int16_t s, DopKarten card);
  unsigned char PartnerInHHNoTr(int16_t s, DopKarten card, int16_t group);
  unsigned char PlayAbwTrumpToGetStich(int16_t s, int16_t othersTrumps, int16_t unused);
  unsigned char PlayAbwLastAbgeber(int16_t s, int16_t losers);
  unsigned char PlayAbwFarbeWith1CardOhnePlayed(int16_t s);
  unsigned char PlayAbw10IfOnlyOne(int16_t s);
  unsigned char PlayAbwLittleCardForGrand(int16_t s);
  unsigned char PlayAbwHold10Farbe(int16_t s);
  unsigned char PlayAbwFarbWithMaxDame(int16_t s, int16_t maxRank, unsigned char noKeep);
  unsigned char PlayAbwFarbWith10(int16_t s, int16_t maxRank);
  unsigned char PlayAbwFarbWithAs(int16_t s, int16_t maxRank, unsigned char twoAllowed);

  // Trump choosers.
  bool PlayMiddleTrumps(int16_t s, unsigned char a, unsigned char b) override;
  unsigned char PlayTrumpfSchoneAs(int16_t s, DopKarten high);
  unsigned char PlayLittleTrumpsIfAsSure(int16_t s, DopKarten high);
  unsigned char PlayLittleTrumpsPartnerGet(int16_t s, DopKarten c);
  unsigned char PlayChooseBestTrump(int16_t s, int16_t othersTrumps, int16_t trickPoints,
                                    int16_t unused, unsigned char oppFollows,
                                    unsigned char oppTrumps);

  // Small queries the choosers share (card codes of the core).
  bool Holds(int16_t s, int16_t card) const;        // the card is in the seat's hand
  bool IsOut(int16_t card) const;                   // the card has been played
  int16_t SuitCard(int16_t suit, int16_t rank) const { return static_cast<int16_t>(suit * 8 + (rank == 0 ? 8 : rank)); }
  bool IsSuitGame() const { return SkatWord() == kOopFarbe; }
  bool IsTrumpCard(int16_t card);
  int16_t Declarer() const { return static_cast<int16_t>(solistPerson); }
  int16_t Partner(int16_t s) const;                 // the other defender, -1 for the declarer
  int16_t TrumpCount(int16_t s) const { return place[s].farbCount[4]; }
  int16_t BubenHeld(int16_t s) const;
  // Set while a card chosen in a trial play is played for real: the card is
  // then played as chosen, without looking for its higher neighbour again.
  unsigned char playAsChosen = 0;
  // Trial play of a chooser: the card it would choose (0 none) with its hand
  // place and reason; nothing is played or logged. A chooser that commits its
  // card itself during the trial leaves it played: `real` is then set.
  template <class F>
  int16_t TrialPlay(int16_t s, F chooser, int16_t& index, int16_t& reason, bool& real) {
    aktStich[s] = 0;
    SetPlayVirtual();
    chooser();
    int16_t c = aktStich[s];
    real = spielVirtuell == 0 && c != 0;
    index = virtuellIndex;
    reason = virtuellGrund;
    if (real) return c;
    SetPlayReal(s);
    return c;
  }
  // Plays a card chosen in a trial play.
  bool PlayChosen(int16_t s, int16_t index, int16_t reason) {
    playAsChosen = 1;
    bool ok = PlayPlace(s, index, reason);
    playAsChosen = 0;
    return ok;
  }
};

// Strategy libraries of the Skat player (never loaded in this configuration).
extern char* gLStratFarbe;
extern char* gLStratGrand;
extern char* gLStratNull;
extern char* gLStratRamsch;

// ---------------------------------------------------------------------------
// Declarer play in suit games and Grand. The phase entries and choosers are
// those of the next layer; until it is built they choose no card.

class SkatOOPPlaySolo : public SkatOOPPlayBasisProc {
 public:
  SkatOOPPlaySolo() = default;
  virtual unsigned char PlayFirstCardForTrumpfStrategie(int16_t seat, int16_t* t,
                                                         unsigned char* strong);
  void SoloBeginFarb();
  void SoloMiddleFarb();
  void SoloEndFarb();
  void SoloBeginGrand();
  void SoloMiddleGrand();
  void SoloEndGrand();

  // Declarer choosers (the three end-game routines serve both sides).
  void SoloFirstCard();
  void SoloFirstCardEndgame();
  void SoloFirstCardGrand();
  bool ShouldIPlayTrumpFirstCard(int16_t s, int16_t losers);
  bool DidIPlayTrumpStichOhneTrumpBed(int16_t s);
  unsigned char PlayBestTrumpfCard(int16_t s, unsigned char eager);
  void SoloBedienen(int16_t high);
  unsigned char PlayBedienForTrumpfStrategie(int16_t s, int16_t* t, unsigned char* strong);
  void SoloBedEndGame(int16_t high);
  void SoloAbwerfen(int16_t high);
  void SoloAbwerfenEndG(int16_t high);
  void SoloAbwerfenIHaveNoTrumps();
  unsigned char PlayCardByRest2(int16_t s, int16_t high, unsigned char follow);
  unsigned char PlayCardByRest2IhaveNoTrump(int16_t s, int16_t high, unsigned char follow);
  unsigned char PlayCardByMoreRest2End(int16_t s, int16_t high, unsigned char follow);
  unsigned char PlayIGetStichWithMostAugen(int16_t s, int16_t high, unsigned char follow);
};

// Defender play in suit games and Grand (also both sides of Null).
class SkatOOPPlayMit : public SkatOOPPlaySolo {
 public:
  SkatOOPPlayMit() = default;
  virtual void MFirstCard();
  virtual void MFirstCardInEndGame();
  virtual void MFirstCardGrand();
  virtual void MBedienenGrand(int16_t led, int16_t high);
  virtual unsigned char MAbwerfPartnerNotGet(int16_t high, unsigned char hasTrump, int16_t stich,
                                             int16_t pos);
  virtual void MAbwerfenGrand(int16_t high);
  void MitBeginFarb();
  void MitMiddleFarb();
  void MitEndFarb();
  void MitBeginGrand();
  void MitMiddleGrand();
  void MitEndGrand();
  void MBedienenGame(int16_t led, int16_t high);
  void MBedienenMiddleGame(int16_t led, int16_t high);
  void MBedienenEndGame(int16_t led, int16_t high);
  void MAbwerfenEndGame(int16_t high);
  void MBedienenKno(int16_t led);
  void MBedienenNoTrGrand(int16_t led);
  void MTrumpfBedienen(int16_t led);
  void MTrumpfIsOur(int16_t high, unsigned char flag);
  void MTrumpfUebernehmen(int16_t high);
  void MTrumpfUebernehmenAndGegAfterMe(int16_t high);
  void MAbwerfenNoTr(int16_t high);
};

// Ramsch play.
class SkatOOPRamsch : public SkatOOPPlayMit {
 public:
  SkatOOPRamsch() = default;
  void RamschBeginGame(int16_t seat);
  void RamschMiddleGame(int16_t seat);
  void RamschEndGame(int16_t seat);
  void RamFirstCard(int16_t s);
  void RamBedienenGame(int16_t s, int16_t led, int16_t high);
  void RamTrumpfBedienen(int16_t s, int16_t high);
  void RamAbwerfen(int16_t s, int16_t high);
  void RamBewertFarbForAbwurf(int16_t s, int16_t* W, int16_t* S, int16_t* B);
};

// The phase entries of Null games (both sides use the defenders' routines).
class SkatOOPNull : public SkatOOPRamsch {
 public:
  SkatOOPNull() = default;
  using DoppelPlayBasisProc::EndGame;
  virtual void BeginGame(int16_t seat);
  virtual void MiddleGame(int16_t seat);
  virtual void EndGame(int16_t seat);
};

// The leaf: the move driver.
class SkatOOPCalcBestCard : public SkatOOPNull {
 public:
  SkatOOPCalcBestCard() = default;
  using DoppelPlayBasisProc::InitPlayCards;
  using DoppelPlayBasisProc::EndGame;

  void BeginGame(int16_t seat) override;
  void MiddleGame(int16_t seat) override;
  void EndGame(int16_t seat) override;
  // The game of the deal: descriptor, declarer, the two skat cards.
  void InitPlayCards(DopTrumpfInfo* game, int16_t declarer, int16_t skat1, int16_t skat2) override;

  int16_t WhoIsNewPlayer(int16_t seat) override;
  void InitForDoPlayCard(int16_t seat) override;
  // Chooses and plays the seat's card (left in aktStich[seat]); claim is
  // set when the seat can take all remaining tricks (computed first).
  void DoPlayCard(int16_t seat, unsigned char& claim) override;
  void EndStich(unsigned char* unused) override;

 private:
  void PlayFirstLegalCard(int16_t seat);
};

// The Skat module's object player.
extern SkatOOPCalcBestCard* gAssOOP;
