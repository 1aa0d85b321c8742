// The Skat game module: deck and deal, bidding, skat and declaration, Kontra
// and Re, trick play with the engine of each seat's style, settlement, the
// score sheet and the statistics, claims.
#pragma once

#include <cstdint>

#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatKarten.h"
#include "skat/rules/SkatRules.h"

class PlayModul;

// Score-sheet header (40 bytes) and rows (22 bytes), stored little-endian.
#pragma pack(push, 1)
struct SpielerResult {
  int32_t count;
  int32_t points[3];
  int16_t won[3];
  int16_t lost[3];
  int32_t leistung[3];
};
struct OneResult {
  int16_t spielart;
  uint8_t style[3];
  uint8_t risk[3];
  int16_t points[3];
  int16_t won;
  int16_t declarer;
  int16_t dealer;
  int16_t flags;
};
#pragma pack(pop)
static_assert(sizeof(SpielerResult) == 40, "score-sheet header is 40 bytes");
static_assert(sizeof(OneResult) == 22, "score-sheet row is 22 bytes");

// Row flags.
enum : int16_t { kRowKontra0 = 1, kRowKontra1 = 2, kRowKontra2 = 4, kRowRe = 8, kRowBock = 0x10 };

// Which engine decides a seat's card.
enum class SkatEngine : uint8_t { kHook, kRules, kObject };
SkatEngine EngineForStyle(uint8_t gameClass, bool declarer, int16_t style);

// The object computer player, plugged in from outside. Until one is set the
// seats whose style selects it play with the rule-based engine.
class SkatObjectPlayer {
 public:
  virtual ~SkatObjectPlayer() {}
  // Chooses the seat's card (deck order); claim set when the seat can claim.
  virtual bool ChooseCard(PlayModul* module, int16_t seat, bool declarer, uint8_t& card,
                          unsigned char& claim) = 0;
  // Null: whether the Null declarer can no longer be forced to take a trick,
  // asked for a defender about to lead (before its card is on the table).
  virtual bool DeclarerNoCardsMore(PlayModul* /*module*/, int16_t /*seat*/) { return false; }
  // Whether the seat surely takes all remaining tricks.
  virtual bool GetAllRestCard(PlayModul* module, int16_t seat) {
    (void)module, (void)seat;
    return false;
  }
};

// Active bid table.
extern int16_t gAktRzwTab[67];
extern int16_t gAktRzwTabCount;
// Suppresses programming-error messages while the module simulates.
extern unsigned char gNoDebugMsg;

// What the module tells the shell and the card-table view (the info windows,
// the redraw of the tool windows, the changed document, the view's reaction
// to a claim). Nothing is told while no hooks are set.
class SkatModulHooks {
 public:
  virtual ~SkatModulHooks() {}
  virtual void NotifyInfoUpdate(int16_t, int16_t) {}
  virtual void ForceRedrawAllWnd(bool, bool) {}
  virtual void DokChanged() {}
  virtual void ViewEspSayRestCardSure(bool, int16_t) {}
  virtual void ViewForceRedraw() {}
  // The league server: the series of this score sheet is finished; a league
  // or cup runs on the server.
  virtual bool IsPersSpielFinish(const char* sheet) { (void)sheet; return false; }
  virtual bool ServerRunsLigaPokal() { return false; }
  // The card set in use names its suits the German way (Schellen .. Eicheln).
  virtual bool GermanSuitNames() { return false; }
};
extern SkatModulHooks* gSkatModulHooks;

// Modes of the table view (for RaumVerlassen).
typedef int16_t ViewDisplayMod;
typedef int16_t SpielModus;

class PlayModul : public PlayModulBasis, public SkatRulesHost {
 public:
  PlayModul() = default;

  // --- PlayModulBasis slots -------------------------------------------------
  void Free() override;
  Kartenspiele GetPersonen() override { return kSkat; }
  void NewSpiel(bool replay) override;
  void InitAfterReizen(int16_t declarer, bool hand) override;
  bool InitSpielart(int16_t card1, int16_t card2, int16_t spielart) override;
  void ServerSendPaarungsEnde() override {}
  void SetSpielart(int16_t style, int16_t seat) override;
  void ChgPreference(SkatDisplayPref* pref) override;
  void ResetModul() override;
  void DoShuffleCard() override;
  void GetGeber(int16_t& seat) override { seat = dealer; }
  void NextGeber() override { dealer = GetSuccPlayer(dealer); }
  int16_t GetWhoIsEsp() override { return work ? work->espSeat : 0; }
  bool ShouldAnswerRe() override;
  bool ShouldAnswerKontra(int16_t seat) override;
  bool IsHandSpiel() override { return work && work->skatState == 1; }
  void GetPlayerCard(SkatKarten* ten, int16_t seat) override;
  int16_t GetActStich() override { return work ? work->trickNo : -1; }
  bool FinishGame() override;
  void PlayOneEspSimuCard(int16_t seat, bool normal, unsigned char& claim) override;
  void PlayOneMitSimuCard(int16_t seat, bool normal, unsigned char& claim) override;
  bool PlayOneSimuCardAsAssCode(int16_t seat, unsigned char& claim) override;
  bool PlayOneSimuCard(int16_t seat, unsigned char& claim) override;
  void ClearStich() override;
  bool BeginStich(unsigned char& card, int16_t& seat) override;
  int16_t DoPlayOneCard(int16_t card, int16_t& seat) override;
  using PlayModulBasis::DoPlayOneCard;
  void DoPlayClientCard(int16_t card, int16_t seat) override;
  // A deal from a remote server shows the table its own ten cards only; the
  // other seats' cards and the skat stand in as the missing cards until the
  // server tells them (HiddenCards.cpp). FillUnknownCards puts the missing
  // cards, in ascending order, where the deal holds 0; false when the known
  // cards are not distinct cards 1..32. PlaceHiddenCard lets seat 1 or 2 hold
  // `card` (taken from the other unknown places) so that it may play it now:
  // false when the card is not among the unknown ones. PlaceSkat makes the
  // two cards the skat the same way.
  static bool FillUnknownCards(unsigned char cards[32]);
  bool PlaceHiddenCard(int16_t seat, SkatKarten card);
  bool PlaceSkat(SkatKarten a, SkatKarten b);
  bool IsHumanNextPlayer() override;
  void EndStich() override;
  int16_t VorschlagCard(unsigned char& claim) override;
  int16_t GetLastPlayPoints() override;
  bool IsHumanWinner() override;
  bool SpielAufgabe(int16_t seat, bool flag) override;
  bool LoseByPlayedWrongCard(int16_t seat) override;
  void EspSayRestCardSure(bool notSafe, int16_t seat) override;
  void ServerSendGameEnd(int16_t seat, int16_t value) override;
  void CalcGrandFarbPt(bool giveUp, bool keepFlags) override;
  void CalcGrandFarbWinPt() override;
  void GameEnd(bool giveUp, bool flag) override;
  void GameEndAllPassen() override;
  void ClearPlayResult() override;
  void AddResultToList(int16_t seat, int16_t value, bool secondary) override;
  void AddPlayResult(int16_t seat, int16_t value, bool secondary) override;
  int16_t CalcPlayPoints() override;

  // --- slots PlayModul adds ----------------------------------------------
  virtual bool InitModul(SkatDisplayPref* pref, bool withStatistics);
  virtual void CopyThisDataTo(PlayModul* other);
  virtual void SetSimuState(bool s0, bool s1, bool s2);
  virtual void GetCardsInHandForAll(int16_t* four);
  virtual void GetSkatCard(SkatKarten& a, SkatKarten& b);
  virtual void GetSkatCard(int16_t& a, int16_t& b);
  virtual void GetSkatCard(unsigned char* a, unsigned char* b);
  virtual void GetAktStich(int16_t pos, SkatKarten* card);
  virtual SpielArtAll GetSpielart();
  virtual void GetOffenSpieler(int16_t& seat) { seat = 1; }
  virtual void CheckForMenschAndNull(PlaySkatType* ps, int16_t card);
  virtual void ServerSendEndStich(int16_t seat);
  virtual void GetLastCards(int16_t& a, int16_t& b, int16_t& c);

  // --- SkatRulesHost ------------------------------------------------------
  int16_t CalcReizwert(PlaySkatType* ps, int16_t seat) override;
  bool SimuAktStichForGrandAndFarb(PlaySkatType* ps) override;
  bool SimuNullToEndAndEspWin(PlaySkatType* ps) override;
  bool NullEspWinsAktStich(PlaySkatType* ps) override;

  // --- further operations -------------------------------------------------
  int16_t CompressRZW(int16_t value) const;
  int16_t ExpandRZW(int16_t value) const;
  static int16_t ConvertHumanToCompu(int16_t style) { return style <= 5 ? style : style + 3; }
  static int16_t ConvertSkatSpielweiseToRero(int16_t style);
  static SkatKarten GetGrandCode(SkatKarten c) { return ToolGetGrandCode(c); }
  static SkatKarten GetNullCode(SkatKarten c) { return ToolGetNullCode(c); }
  void InitReizen();
  void KartenDruecken(int16_t seat, int16_t skat1, int16_t skat2);
  bool MenschDruecken(int16_t card1, int16_t card2);
  void VorschlagKaDrue(int16_t* card1, int16_t* card2, int16_t* spielart);
  bool MenschSagtKontraRe(int16_t seat);
  void BeginStichOhnePlay(bool clear);
  void GetSkatCards(int16_t* a, int16_t* b);
  bool IsUeberreizt() { return work && work->skatState == 7; }
  // The last discard hint found no game of the hand that reaches the bid.
  bool HintFoundNoGame() const { return hintFoundNoGame_; }
  // The matadors of the last settled suit or Grand game ("mit/ohne n") and
  // whether the declarer held the Kreuz Bube ("mit").
  int16_t GetSettledMatadors() const { return settledMatadors_; }
  bool GetSettledMit() const { return settledMit_ != 0; }
  // Takes the settlement of a game that the server settled: whether the
  // declarer held the Kreuz Bube, Schneider and Schwarz reached, the matadors
  // and the Grand base of 24, as the server's module found them.
  void TakeServerSettlement(int16_t mit, int16_t schneider, int16_t schwarz, int16_t matadors, int16_t grand24);
  // The skat and the declarer's card points as the server knows them at the
  // game's end (a remote table stood in unknown cards for them).
  void TakeServerGameEnd(SkatKarten skat1, SkatKarten skat2, int16_t declarerAugen);
  // The object computer player in use (null while none is set).
  SkatObjectPlayer* GetObjectPlayer() const { return objectPlayer; }
  int16_t GetCardsInHand(int16_t seat);
  int16_t GetCountStiche(int16_t seat) const { return (seat >= 0 && seat < 3) ? tricksTaken[seat] : 0; }
  void SetPlayRoom(int16_t room) { playRoom = room; }
  void ClearMerkeVar();
  // Display order of a seat's hand in its deck places.
  void DoNullSort(int16_t seat);
  void DoGrandSort(int16_t seat);
  void DelLastPlayResult();
  // Drops every row and zeroes the sums, leaving the series state (dealer,
  // game counter, Bock games) alone; for long headless runs whose caller
  // carries the sums on.
  void ResetSheetRows();
  void CalcLeistungswert(int16_t seat, SpielerResult* sheet, bool won);
  void AddEndToStati(int16_t seat, int16_t value);
  void DoSiegerStati(int16_t place, SpielModus mode);
  void DoSiegerMap(int16_t first, int16_t second, int16_t seat, SpielModus mode);
  void DoSiegerStatiMitSeek(const int16_t* rank, int16_t seat, SpielModus mode);
  bool AssGEWINN();
  int16_t AutoSetGameForGiveUp(int16_t bid);
  bool CalcMoneyForEnd(int16_t seat, int32_t amount);
  bool RaumVerlassen(int16_t seat, ViewDisplayMod mode, int16_t roomType, int32_t amount);
  void SetLigaPokalWinner(int16_t v) { ligaPokalWinner = v; }
  void DlogRestCardSicher();
  // A computer seat's claim outside Null: the seat surely takes all
  // remaining tricks (the object player's answer; without one, the
  // rule-based safety test of the declarer's cards).
  bool GetAllRestCard(int16_t seat);
  // Null: the declarer's seat can no longer be made to take a trick - in
  // every suit it holds, each of its cards can go under a card of the other
  // hands (no card of theirs lies below all the cards it still has there).
  // A defender never counts: taking tricks costs it nothing.
  bool TakesNoMoreCards(int16_t seat) const;
  // Null: what a defender about to lead is told, as the declarer's hand and
  // the finished tricks show it (the declarer's unseen cards are the
  // defenders' and the skat): in every suit the declarer holds, each of its
  // cards from the lowest up can go under an unplayed card it does not hold.
  bool DeclarerCannotBeForced() const;
  bool IsLegalCard(int16_t seat, SkatKarten card) const;  // deck order
  bool HoldsCard(int16_t seat, SkatKarten card) const;
  int16_t TrickWinner() const;  // of the full current trick
  // Plugs in another object player (tests); the module's own one is ended.
  void SetObjectPlayer(SkatObjectPlayer* p) {
    if (ownsObjectPlayer) delete objectPlayer;
    objectPlayer = p;
    ownsObjectPlayer = false;
  }
  // Rejected remote cards or declarations since the last deal.
  int16_t rejectedInputs = 0;
  // Moves for which no engine chose a playable card, so that the first legal
  // card was played (seats below style 9 always; others never should).
  uint32_t fallbackMoves = 0;

  // Score sheet access.
  const SpielerResult* Sheet() const { return reinterpret_cast<const SpielerResult*>(scoreSheet); }
  const OneResult* SheetRow(int32_t i) const {
    return reinterpret_cast<const OneResult*>(scoreSheet + sizeof(SpielerResult)) + i;
  }

  // --- state (public: the views, the server and the driver read it) -------
  SkatKarten savedDeal[32] = {};
  SkatKarten deck[32] = {};
  int16_t dealer = 0;
  int16_t maxBid[3] = {};
  int16_t bidValue = 17;
  int16_t kontra = 0;
  int16_t re = 0;
  int16_t lastTrick[3] = {};
  int16_t seatRisk[3] = {};
  int16_t gameRunning = 0;
  SpielArtAll spielart = 0;
  int16_t gameCounter = 0;
  int16_t lastTrickWinner = -1;
  int16_t lastTrickLeader = -1;
  int16_t bockGamesLeft = 0;
  int16_t claimActive = 0;
  int16_t claimSeat = -1;
  int16_t claimPoints = 0;
  int16_t claimAugen = 0;
  int16_t claimGameByte = 0;
  int16_t claimNullVariant = 0;
  int16_t kontraSeat = -1;
  int32_t playSeconds = 0;
  int16_t playRoom = 0;
  int16_t overbidShown = 0;
  int16_t ligaPokalWinner = -1;
  char* scoreSheet = nullptr;
  PlaySkatType* work = nullptr;
  uint8_t seatIsComputer[3] = {0, 1, 1};
  uint8_t seatStyle[3] = {};
  uint8_t recordResults = 0;
  int16_t lastResultValue = 0;
  uint8_t wrongCardPlayed = 0;
  uint8_t withStatistics = 0;
  uint8_t gameEndSent = 0;

  // Referee state kept in deck order (legality, trick winner, counts).
  SkatKarten trick[3] = {};   // current trick by seat, 0 = not played
  int16_t trickLeader = -1;
  int16_t tricksTaken[3] = {};
  int16_t augenTaken[3] = {};
  int16_t redeals = 0;        // deals thrown back before this one
  // The finished tricks of the running game by seat, and their leaders
  // (-1 for a trick not played); the object player joins a game from them.
  SkatKarten playedTricks[10][3] = {};
  int16_t playedLeaders[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SkatKarten pushedCards[2] = {};
  SkatKarten takenSkat[2] = {};
  // Called after every deal that is thrown back by the automatic redeal.
  void (*redealHook)(void* ctx, const PlayModul* m) = nullptr;
  void* redealHookCtx = nullptr;

  // Buben held (bit = suit) and trump-suit ranks held, from twelve slots in
  // trump code.
  struct HandBits {
    int buben = 0;
    int suitRanks[4] = {};  // bit r for trump-code place r (1..7)
    int suitCount[4] = {};
    int asse = 0, zehnen = 0;
  };

 private:
  // Swaps the unknown cards at two deck places (seats 1 and 2, the skat)
  // together with their records.
  void SwapHiddenPlaces(int a, int b);
  struct Snapshot {
    PlaySkatType work;
    SkatKarten deck[32];
    SkatKarten trick[3];
    int16_t trickLeader, tricksTaken[3], augenTaken[3], lastTrick[3];
    int16_t lastTrickWinner, lastTrickLeader;
    uint8_t seatIsComputer[3], seatStyle[3];
    unsigned char noDebugMsg;
  };
  void Save(Snapshot& s) const;
  void Restore(const Snapshot& s);
  // Whether the declarer takes the running trick when computer seats play it
  // to its end, on `ps` (null: the running game), with the table put back
  // afterwards; in a suit game or Grand (`suitGame`) the seats play as in
  // their own game.
  bool DeclarerTakesSimulatedTrick(PlaySkatType* ps, bool suitGame);
  void ModError(const char* tag);
  bool StatsOn() const;
  bool IsTrumpDeck(SkatKarten card) const;
  uint32_t TrumpMaskDeck() const;
  uint32_t HandMaskDeck(int16_t seat) const;  // seat 0..2
  int TrumpRankDeck(SkatKarten card) const;
  void RemoveFromDeck(int16_t seat, SkatKarten card);
  void RecordCard(int16_t seat, SkatKarten card);
  void TakeOutOfMasks(PlayerPlace* hand, uint8_t trumpCodeCard);
  int16_t FindSlot(const PlayerPlace* hand, uint8_t code) const;
  bool PlayFromRecord(PlayerPlace* hand, int16_t seat, SkatKarten deckCard);
  SkatKarten FirstLegalCard(int16_t seat) const;
  uint8_t GameCodeOf(SkatKarten deckCard) const;
  SkatKarten DeckOfTrickSlot(int16_t seat) const;
  // The hand of the last ValueOfPlace (the bidding values one hand for every
  // game it weighs): its slots and what they hold.
  struct HandMemo {
    bool valid = false;
    uint8_t slots[12] = {};
    HandBits bits;
  };
  HandMemo handMemo_;
  int16_t ValueOfPlace(PlayerPlace* p, uint8_t gameByte, uint8_t trumpSuit, uint8_t nullVariant,
                       bool reduce, int16_t strength, int16_t* levels, int16_t* spitzen);
  void LoadDealtHandIntoEsp(int16_t seat);
  void RunDefenderEngine(int16_t seat, uint8_t cls);
  bool ObjectEngineMove(PlayerPlace* hand, int16_t s, bool declarer, unsigned char& claim,
                        SkatKarten& c);
  bool AcceptEngineCard(PlayerPlace* hand, int16_t s, SkatKarten c, uint8_t cls,
                        const char* errTag);
  void FinishMove(PlayerPlace* hand, int16_t s, SkatKarten c, bool done, const Snapshot& snap,
                  const char* errTag);
  void NewSpielOnce(bool replay);
  int16_t NullValue() const;

  SkatObjectPlayer* objectPlayer = nullptr;
  bool ownsObjectPlayer = false;
  // Trumps of the running game as a card bit set, kept for the game class and
  // word it was made for.
  mutable uint32_t trumpMask_ = 0;
  mutable uint8_t trumpMaskClass_ = 0xFE;
  mutable SpielArtAll trumpMaskWord_ = 0;
  int16_t simDepth_ = 0;
  uint8_t declarerForfeit_ = 0;
  int16_t settleValue_ = 0;   // full value of the settled game
  int16_t settleLevels_ = 0;
  uint8_t settleWon_ = 0;
  int16_t settleAugen_ = 0;   // declarer's Augen as settled
  int16_t lastLevels_ = 0;
  int16_t lastSpitzen_ = 0;
  int16_t settledMatadors_ = 0;
  uint8_t settledMit_ = 0;
  bool hintFoundNoGame_ = false;
};
