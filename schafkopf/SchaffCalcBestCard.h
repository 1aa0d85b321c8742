// The Schafkopf computer player: one object serves all four seats. It keeps
// the table (every hand, for the rules and the scoring), but a seat's card is
// chosen from what that seat sees alone (ChooseCard). It rates the games a seat can declare, calls an ace, announces,
// chooses legal cards, settles the last two or three tricks by rules,
// follows every trick and fills the scoring table of a finished game with
// the tariffs of the Schafkopf block. It holds no pointer it owns and is
// copied whole when a value is taken without playing.
#pragma once

#include <cstdint>

#include "aicore/DopToolkitObj.h"
#include "doppelkopf/DopRecords.h"
#include "schafkopf/SchafRules.h"
#include "skat/base/FourPlayerPref.h"

// A called ace: suit (-1 none), set when the caller does not hold that Ass,
// rank code of the called card (8 = the Ass).
struct RufartTyp {
  int16_t farbe;
  int16_t flag;
  int16_t rang;
};

class SchaffCoreSeat;

struct SchTrick {
  int16_t leader;
  int16_t cards[4];  // by seat
  int16_t winner;
};

// Hand ratings: 8 strongest .. 32 weakest, 40 only when a game must be
// played, 0 not playable.
enum : int16_t { kSchRate8 = 8, kSchRate16 = 16, kSchRate24 = 24, kSchRate32 = 32, kSchRate40 = 40 };

class SchaffCalcBestCard {
 public:
  static constexpr int kMaxCards = 8;

  void InitToolbox(SchafkopfPref* pref);
  void SetPref(SchafkopfPref* pref) { pref_ = pref; }
  SchafkopfPref* Pref() const { return pref_; }
  // A new deal: the hands (12 places per seat), the first leader.
  void InitForNewGame(const DopKarten* hands, int16_t leader);

  // Preference fields.
  int16_t W(int offset) const;
  int32_t L(int offset) const;
  bool ShortDeck() const { return W(sch_pref::kShortDeck) != 0; }
  int16_t CardsPerHand() const { return ShortDeck() ? 6 : 8; }
  int16_t RufTrumpf() const { return static_cast<int16_t>(W(sch_pref::kRufTrumpf) & 0xFF & 3); }
  bool IamMindExpert(int16_t seat) const { return strength[seat & 3] >= 6; }
  int16_t Level(int16_t seat) const { return static_cast<int16_t>(((strength[seat & 3] - 1) % 5 + 5) % 5 + 1); }

  // ---- game choice ----
  // Rates the seat's hand and records its game (word 0 = pass) and call.
  DopTrumpfInfo CheckSolis(int16_t seat, bool mustPlay);
  bool CheckSieSpiel(int16_t seat) const;
  // The game of a seat that must play a solo: the rated solo, else the
  // Farbsolo in the suit with the most cards that are neither Ober nor
  // Unter (the first suit on a tie); marked obligatory.
  DopTrumpfInfo ChooseZwangsSolo(int16_t seat);
  bool CheckRufSpiel(int16_t seat, RufartTyp* call);
  // The rating family (8 strongest .. 32, 40 only when the seat must play,
  // 0 not playable).
  int16_t CheckSoloForOne(int16_t seat, int16_t rank, bool mustPlay) const;
  int16_t CheckSoloForTwo(int16_t seat, int16_t rank1, int16_t rank2, bool mustPlay) const;
  int16_t CheckDaBuKoeSoli(int16_t seat, bool mustPlay) const;
  int16_t CheckFarbSoli(int16_t seat, int16_t suit, bool mustPlay) const;
  int16_t CheckReinesFarbSoli(int16_t seat, int16_t suit, bool mustPlay) const;
  int16_t CheckFarbForOneSoli(int16_t seat, int16_t rank, int16_t suit, bool mustPlay) const;
  // The rating the game choice stored for the seat's game (-1 none).
  int16_t GetBewert(int16_t seat, int16_t trumpSuit, uint32_t word) const;
  // One step stronger (+1) or weaker (-1).
  static int16_t AddBlattStaerke(int16_t r, int16_t step);
  // The seat leads the first trick (its obligatory mark, the first leader,
  // or the soloist leads).
  bool FirstPlayer(int16_t seat) const;
  // Side-suit tricks from the top of each suit (with sure10 also a 10
  // held without its Ass in a suit of two or more).
  int16_t SideSuitTricks(int16_t seat, const DopTrumpfInfo& game, bool sure10) const;
  // Callable suits (suits[s] set); blank: only suits without a card are.
  bool CanIRufen(int16_t seat, int16_t suits[4], bool* blank) const;
  bool GetCalcRufart(int16_t seat, RufartTyp* call) const;
  int16_t CheckBetteln(int16_t seat) const;
  // The rating of a game with trumps for the seat (0 not playable).

  // ---- play ----
  // Starts trick play: game, declarer (-1 none in all-pass games), the
  // called ace (suit -1 none), a partner fixed by the rules (-1 none: the
  // holder of the called ace), the leader.
  // eichelForced: the declarer plays because the rules give the game to
  // the holder of the Eichel-Ober (rule set 0, or everyone passed), which
  // the whole table then knows.
  void StartGame(const DopTrumpfInfo& game, int16_t declarer, const RufartTyp& call, int16_t fixedPartner,
                 int16_t leader, bool eichelForced = false);
  // The Laufende of the party of `seat` and `mate` (-1: the seat alone) from
  // the hands as dealt: the trumps from the top the party held until the
  // first it lacked; else, negative, those the other party held.
  int16_t CalcLaufendeTr(int16_t seat, int16_t mate) const;
  // 0 illegal, 1 legal, 2 the called ace must be played, 3 the caller may
  // not lead the called suit yet, 4 the called ace may not be thrown away,
  // 5 the caller must keep a card of the called suit.
  int16_t CanHePlayThisCard(int16_t seat, int16_t card) const;
  // The seat's card, chosen from what the seat sees: its own cards, the
  // cards played, the suits shown void, the declaration and the called
  // ace's rules. The other hands are dealt afresh from the unseen cards
  // (DealSeatView) a few times; the card most of these deals lead to is
  // played, with its reason.
  int16_t ChooseCard(int16_t seat);
  // The choice on a table whose other hands are one deal of the seat's view.
  int16_t ChooseCardInView(int16_t seat);
  // One deal (number `draw`) of the unseen cards to the other seats in
  // agreement with what the seat has seen; the parties as that deal has
  // them. False when no deal fits.
  bool DealSeatView(int16_t seat, uint32_t draw, SchaffCalcBestCard& view) const;
  // The same in two steps: what the seat sees, made ready once (false when
  // no deal fits), then any number of deals from it.
  struct ViewPlan;
  bool PlanSeatView(int16_t seat, ViewPlan& plan) const;
  bool DealFromPlan(int16_t seat, const ViewPlan& plan, uint32_t draw, SchaffCalcBestCard& view) const;
  // A key of what the seat sees; it starts the deals of the view.
  uint32_t SeatViewKey(int16_t seat) const;
  int16_t ViewDraws(int16_t seat) const;
  // The seat's legal cards are all alike: one suit, the same Augen, none a
  // card that tells the party, and no card between them the seat has not
  // seen.
  bool LegalCardsAlike(int16_t seat, const int16_t* legal, int n) const;
  static constexpr int16_t kViewDraws = 12;
  // The seat holding the card or having played it (-1 none).
  int16_t HolderOrPlayer(int16_t card) const;

  // ---- the core's tactics ----
  // The computer-player core loaded with what the seat being decided sees
  // (built when first asked, once per decision; shared by the dealt views).
  struct CoreSlot {
    const SchaffCalcBestCard* table = nullptr;
    int16_t seat = -1;
    bool tried = false;
    SchaffCoreSeat* core = nullptr;
    ~CoreSlot();
  };
  mutable CoreSlot* coreSlot_ = nullptr;
  // While a seat's card is chosen the table stands still: the cards played
  // and the suits shown void are taken from here (bit card, bit 5 seat +
  // group), for the dealt views too.
  struct Frozen {
    bool on = false;
    uint32_t played = 0;
    uint32_t voids = 0;
    uint32_t hands[4] = {};  // bit card - 1: the seat holds it
  };
  mutable Frozen frozen_;
  void Freeze(bool on) const;
  void FreezeHands() const;
  SchaffCoreSeat* CoreOf(int16_t seat) const;
  // The cards the core's tactics choose for the seat, with their reason
  // (0: the tactic plays nothing).
  int16_t CoreBestTrumpfInLast3St(int16_t seat) const;
  int16_t CoreTBedByMax3Cards(int16_t seat) const;
  int16_t CoreBedTrumpfInLast3St(int16_t seat) const;

  // ---- reasons (text 3000 + code) ----
  enum : int16_t {
    kWhyHighest = 1,
    kWhyLowest = 9,
    kWhySure = 16,
    kWhyTen = 17,
    kWhyAss = 18,
    kWhyTakeSure = 19,
    kWhyTake = 20,
    kWhyDiscardLowest = 21,
    kWhyDiscardValue = 25,
    kWhy10orAs = 26,
    kWhyMiddleTrump = 27,
    kWhyTrumpAss10 = 29,
    kWhyShowParty = 34,
    kWhyThisValue = 35,
    kWhySchmieren = 37,
    kWhySacrifice = 42,
    kWhyGiveLead = 45,
    kWhyGiveBack = 47,
    kWhyInFolge = 48,
    kWhyCalledAce = 49,
    kWhyCalledLow = 50,
  };
  // A tactic's card with its reason (the card as given).
  int16_t Because(int16_t card, int16_t code) const;
  // The reason of a card no tactic gave one for, from what the seat sees.
  int16_t ReasonOfCard(int16_t seat, int16_t card) const;
  // The reason of the seat's card in trick `trick` (from 0) of this game;
  // 0 none (a card not chosen by the computer player).
  int16_t PlayReason(int16_t seat, int16_t trick) const;
  // Plays a card of the seat to move; false when it is not legal.
  bool PlayCard(int16_t seat, int16_t card);
  // Closes a full trick; answers the winner.
  int16_t EndStich();
  bool TrickFull() const { return aktCount == 4; }
  bool GameOver() const;
  int16_t NextSeat() const { return static_cast<int16_t>((ausspieler + aktCount) & 3); }
  bool IsDeclarerParty(int16_t seat) const { return seat == declarer || (seat == partner && seat >= 0); }

  // ---- announcements ----
  bool CanISayAnythink(int16_t seat) const;
  bool ShouldISayAnythink(int16_t seat, int16_t* code) const;
  void SetItePlayerThisSay(int16_t seat, int16_t code);
  int16_t HighestSay(bool declarerParty) const;

  // ---- scoring ----
  void EndGame(DopPointTable& table);
  void AddInPtTable(DopPointTable& table, int16_t type, int16_t value) const;
  int16_t GetSumWertpunkte(const DopPointTable& table) const;
  int16_t GetMainSpielTarif() const;
  int16_t GetSchneiderTarif() const;
  int16_t GetSchwarzTarif() const;
  void AddErreichteStufen(DopPointTable& table, int16_t augen, bool declarerWon) const;
  void AddSolopunkte(DopPointTable& table) const;
  void CalcRestSonderPkt();
  bool ThereAreSonderPkt() const;
  void AddAnsageRows(DopPointTable& table) const;
  void AddLaufende(DopPointTable& table, bool toutOrSie) const;

  // The effective suit of a card in this game (4 for a trump) and whether it
  // is a trump, from a table kept for the game word.
  int16_t Eff(int16_t card) const {
    if (effKeyFarbe_ != trumpfInfo.trumpfFarbe || effKeyWord_ != trumpfInfo.spielart) FillEff();
    return card > 0 && card <= 32 ? effTab_[card] : SchEffSuit(card, trumpfInfo);
  }
  bool IsTrumpCard(int16_t card) const { return Eff(card) == 4; }

  // ---- state ----
  SchafkopfPref* pref_ = nullptr;
  int16_t strength[4] = {7, 7, 7, 7};
  int16_t allPassRule = 0;
  DopTrumpfInfo trumpfInfo = {};
  int16_t declarer = -1, partner = -1;
  int16_t gegner[3] = {-1, -1, -1};
  RufartTyp rufart = {-1, 0, -1};
  int16_t laufende = 0;
  int16_t stockCount = 0;
  DopTrumpfInfo seatGame[4] = {};
  RufartTyp seatCall[4] = {};
  int16_t seatRating[4] = {};
  static constexpr int kEntryCount = 26;
  int16_t rating[4][kEntryCount] = {};  // per seat the rating of every game entry
  int16_t obligMark[4] = {};            // the seat still owes an obligatory solo
  int32_t gamesPlayed = 0;              // games of the series played so far
  int16_t hand[4][kMaxCards] = {};
  int16_t handCount[4] = {};
  int16_t augen[4] = {};
  int16_t tookTrick[4] = {};
  SchTrick tricks[kMaxCards] = {};
  int16_t stichNr = 0;  // tricks finished
  int16_t ausspieler = 0;
  int16_t aktStich[4] = {};
  int16_t aktCount = 0;
  int16_t ansage[4] = {-1, -1, -1, -1};
  int16_t partnerKnown = 0;
  int16_t calledSuitLed = 0;
  int16_t hochzeitStich = 0;  // the trick that found the Hochzeit partner (0 none)
  int16_t eichelForced = 0;   // the declarer holds the Eichel-Ober and was given the game by the rules
  WhoGetSonderPkt sonder = {};
  // The reason of each seat's card per trick, and the card ChooseCard chose
  // last for a seat with its reason (taken over when that card is played).
  int16_t playReason[4][kMaxCards] = {};
  int16_t pendingCard[4] = {};
  int16_t pendingReason[4] = {};
  // The reason the last tactic gave and its card.
  mutable int16_t why_ = 0;
  mutable int16_t whyCard_ = 0;
  // The table behind Eff, filled again when the game word changes.
  mutable int32_t effKeyFarbe_ = -1;
  mutable uint32_t effKeyWord_ = 0;
  mutable int16_t effTab_[33] = {};
  void FillEff() const;
  // The other cards of the card's effective suit (card 1..32) that beat it
  // (up) or that it beats, in the running game, as a card bit set (bit
  // card - 1); kept per thread for the game asked last.
  uint32_t BeatsMask(int16_t card, bool up) const;
  // The cards 1..32 of an effective suit (0..4) in the running game.
  uint32_t SuitMask(int16_t effSuit) const;
  // The cards of a set (lowest first) that the seat does not hold, that are
  // not played and that were dealt.
  int16_t CountOutstanding(int16_t seat, uint32_t set) const;

 private:
  friend class SchaffCoreSeat;
  bool Holds(int16_t seat, int16_t card) const;
  // The seat was dealt the card: holds it or played it in this game.
  bool HeldAtDeal(int16_t seat, int16_t card) const;
  int16_t CalledAceCode(int16_t seat, int16_t card) const;
  int16_t CountSuit(int16_t seat, int16_t effSuit) const;
  bool KnowsMate(int16_t seat, int16_t other) const;
  int16_t PlayedOrHeldHigher(int16_t card) const;
  int16_t ChooseLead(int16_t seat, const int16_t* legal, int n) const;
  int16_t ChooseFollow(int16_t seat, const int16_t* legal, int n) const;
  int16_t ChooseAllPass(int16_t seat, const int16_t* legal, int n) const;
  int16_t ChooseBetteln(int16_t seat, const int16_t* legal, int n) const;
  double EstTricks(int16_t seat, const DopTrumpfInfo& game) const;
  bool HoldsRank(int16_t seat, int16_t rank, int16_t suit) const;
  int16_t CountRank(int16_t seat, int16_t rank) const;
  int16_t CountTrumps(int16_t seat, const DopTrumpfInfo& game) const;
  int16_t CommonAdjust(int16_t r, int16_t t, int16_t seat, const DopTrumpfInfo& game, bool mustPlay,
                       bool farbSolo) const;
  bool LateInSeries(int16_t seat, int16_t level) const;

 public:
  // ---- Ramsch, Leaster and Betteln ----
  bool IsPlayed(int16_t card) const;
  // The seat has not followed the suit (4 trumps) in this game.
  bool ShownVoid(int16_t seat, int16_t effSuit) const;
  // The seat's cards of a suit (4 trumps) from the lowest up; the count.
  int16_t Group(int16_t seat, int16_t effSuit, int16_t* out) const;
  // Cards of the suit neither played nor held by the seat (-1: by nobody).
  int16_t OutOfSuit(int16_t seat, int16_t effSuit) const;
  int16_t GetHigherCards(int16_t seat, int16_t card) const;
  int16_t GetLowerCards(int16_t seat, int16_t card) const;
  int16_t CountGiveupStiche(int16_t seat, int16_t effSuit) const;
  int16_t CountAllGiveupStiche(int16_t seat) const;
  // Expected tricks the seat must take in the suit and the card to play.
  float CountWktGiveupStiche(int16_t seat, int16_t effSuit, int16_t* card) const;
  int16_t RamPlayHighTrumpf(int16_t seat, bool last) const;
  int16_t RamPlaySingleCard(int16_t seat, const float* est) const;
  int16_t RamPlayAbgFarbe(const float* est, const int16_t* index) const;
  int16_t RamPlayLittlestCard(int16_t seat, int16_t effSuit, int16_t h) const;
  int16_t RamPlayUnsafeCard(int16_t seat, const float* est, int16_t ledSuit, int16_t h) const;
  int16_t PlayAbwRamThisCardvalue(int16_t seat, int16_t rank) const;
  int16_t RamFirstCard(int16_t seat) const;
  int16_t RamBedienen(int16_t seat) const;
  int16_t RamAbwerfen(int16_t seat) const;
  int16_t PlayBetNextHigher(int16_t seat, int16_t h) const;
  int16_t MSoloFirstCardBettel(int16_t seat) const;
  int16_t MSoloBedienenBettel(int16_t seat) const;
  int16_t MSoloAbwerfenBettel(int16_t seat) const;

  // ---- the last two and three cards ----
  struct EndView;
  // The rules of the last tricks; false when none applies.
  bool PlayEndGameRules(int16_t seat, int16_t* card) const;
  void MakeEndView(int16_t seat, EndView& v) const;
  int16_t PlayCardByRest2(const EndView& v) const;
  int16_t PlayCardByRest2BisV2_0(const EndView& v) const;
  int16_t PlayCardByMoreRest2End(const EndView& v) const;
  int16_t GetAugenToWinGame(int16_t seat) const;
  int16_t NotPlayedHigher(int16_t card) const;
  int16_t SureTrumps(int16_t seat) const;

  // ---- tactic routines (0: no card) ----
  // Whether the seat may give up that Ass now.
  bool DidIPlayThisAs(int16_t seat, int16_t card) const;
  int16_t PlayRufFarbeAsCaller(int16_t seat) const;
  int16_t PlayTBedUebernehmenWith10As(int16_t seat) const;
  int16_t PlayAbw10orAs(int16_t seat) const;
  int16_t PlayFirstCardForTrumpfStrategie(int16_t seat) const;
  int16_t CountPlayedTrumps() const;
  int16_t BedienenRufFarbe(int16_t seat) const;
  int16_t SoloAbwerfenEndG4Tr(int16_t seat) const;

  // ---- following and the solo leads (0: no card) ----
  int16_t Pos() const;
  int16_t TrickWinnerSeat() const;
  bool PartnerHoldsTrick(int16_t seat) const;
  bool CanWinAfter(int16_t seat, bool mates) const;
  bool CanGetMyPartnerThisTrick(int16_t seat) const;
  bool CanGetMyGegnerThisTrick(int16_t seat) const;
  bool OpponentAfterMe(int16_t seat) const;
  bool DidMyGegnerThisFarbeAfterMe(int16_t seat, int16_t effSuit) const;
  bool GegnerAfterHoldsTrumps(int16_t seat) const;
  bool HaveMyPartnerUseTotsicherCard(int16_t seat) const;
  int16_t HaveParteiPlayTrumps(int16_t seat) const;
  int16_t TotsicherOfSuit(int16_t seat, int16_t effSuit) const;
  bool TotsicherNextStich(int16_t seat, int16_t effSuit) const;
  int16_t PlayedOfSuit(int16_t effSuit) const;
  int16_t PlayBedSinnvollHighCard(int16_t seat) const;
  int16_t MSoloBedienenKno(int16_t seat, bool noTr) const;
  int16_t BedienenGame(int16_t seat) const;
  int16_t MSoloBedienen4Tr(int16_t seat) const;
  int16_t SoloBedienen4Tr(int16_t seat) const;
  int16_t GiveUpFirstPlay(int16_t seat) const;
  int16_t PlayTotsichereCard(int16_t seat, bool risk) const;
  int16_t PlayLittleSideCard(int16_t seat) const;
  int16_t SoloFirstCard4Tr(int16_t seat) const;
  int16_t MSoloFirstCard4Tr(int16_t seat) const;
  bool IsMyGroupTrumpsStrong(int16_t seat) const;
  int16_t PlayTBedUebernehmen(int16_t seat) const;
  int16_t PlayTBedHighFarbeFirstThenLittle(int16_t seat) const;
  int16_t PlayTBedSinnvollLittlestCard(int16_t seat) const;
  int16_t MTrumpfIsOur(int16_t seat, bool flag) const;
  int16_t MTrumpfUebernehmen(int16_t seat) const;
  int16_t MTrumpfUebernehmenAndGegAfterMe(int16_t seat) const;
  int16_t MTrumpfBedienen(int16_t seat) const;
  int16_t PlayAbwUnimportantCard(int16_t seat) const;
  int16_t PlayAbwDurchTrumpf(int16_t seat) const;
  int16_t PlayAbwHighCardIfWeWin(int16_t seat) const;
  int16_t MSoloAbwerfenNoTr(int16_t seat) const;
  int16_t MAbwerfPartnerNotGet(int16_t seat) const;
  int16_t GetErwAugenImStich(int16_t seat) const;
  int16_t MSoloAbwerfen4Tr(int16_t seat) const;
  int16_t SoloAbwerfen4Tr(int16_t seat) const;
  int16_t PlayTotsTrumpsIfIGetRest(int16_t seat) const;
  int16_t PlayTotsTrumpsIfOnlyOne(int16_t seat) const;
  int16_t PlayShowMyPartei(int16_t seat) const;
  int16_t PlayLowWertigTrumps(int16_t seat) const;
  int16_t FirstCard(int16_t seat) const;
  // The Hochzeit before its partner is found.
  int16_t SecPartnerIsStillFree(int16_t seat) const;
  bool IfIPlayThen10unsicher(int16_t seat, int16_t card) const;
  bool IfIGermanKontraPartei(int16_t seat) const;
  int16_t PlayTrumpfCard(int16_t seat) const;
  // The replacement card, -1 for none.
  int16_t PlayHigherCardIfInFolge(int16_t seat, int16_t chosen) const;
  int16_t PlayAbwFarbeWith1CardOhnePlayed(int16_t seat) const;
  int16_t AbwerfenEndGame(int16_t seat) const;
  int16_t PartnerOf(int16_t seat) const;
  int16_t PlaySingleCardNoTrump(int16_t seat) const;
  int16_t PlayFarbWithNoAsAndPartnNeverFirstCard(int16_t seat) const;
  int16_t PlayOptiFehlFarbeForKontra(int16_t seat) const;

  // ---- the Fuchs: the trump suit's Ass, caught as a special point ----
  // The special-point card of this game (0 none: the rule is off, a solo,
  // an all-pass game or Betteln).
  int16_t SonderpktCard() const;
  bool IsThisSonderpkt(int16_t card) const;
  bool HabeIchSonderpkt(int16_t seat) const;
  bool GibtEsSonderpktImStich() const;
  // The special-point card in the trick was given by a seat the seat does
  // not know as its mate.
  bool IsSonderpktForGegner(int16_t seat) const;
  // The seat holds the special-point card and a seat it does not know as
  // its mate holds a trump that beats it.
  bool IsMySonderpktInHandInDanger(int16_t seat) const;
  // Every special-point card of the game has been played (true without one).
  bool AllCatchSonderPktPlayed() const;
  // The special-point card onto a trick the seat's party keeps.
  int16_t PlayTBedSonderPktCard(int16_t seat) const;
  // The special-point card when it takes the trick and no opponent after
  // the seat can beat it.
  int16_t PlayTSonderPktCardOnlyHigher(int16_t seat) const;
  // Class of a trump: 3 the top group (Ober, or the game's own top group),
  // 2 the second, 1 the rest; 0 for a side card.
  int16_t GetTheStrongOfThis(int16_t card) const;
  // The trump that takes the trick with the most Augen and that no opponent
  // after the seat can beat.
  int16_t PlayHighWertigTrumps(int16_t seat) const;
  int16_t PlayLittlestHighWertigTrumps(int16_t seat) const;

  // ---- more leads of the partner game ----
  // A sure side card with the extension to suits the others no longer
  // hold, which are sure only while no seat outside the seat's known party
  // holds a trump; otherwise PlayTotsichereCard.
  int16_t PlayTotsichereCardExt(int16_t seat, bool risk) const;
  int16_t PlayFirstCardNotTrumpfStrong(int16_t seat) const;
  // A trump from the middle of the seat's trumps (neither its lowest nor its
  // highest) worth less than 10, while trumps are out.
  int16_t PlayMiddleTrumps(int16_t seat) const;
  // The highest trump when no trump out beats it.
  int16_t PlaySichereTrumps(int16_t seat) const;
  // The lowest trump of a seat that does not know its parties yet.
  int16_t PlayLittleTrumpsByUnknowPartner(int16_t seat) const;
  // The sure side card most likely to be followed by every opponent.
  int16_t PlayTotsCardWithHighestWktForGet(int16_t seat, bool risk) const;

  // ---- more discards of the partner game ----
  int16_t PlayHigherCardForPartnerEntlast(int16_t seat) const;
  int16_t PlayAbwHighFehlIHopeToPartn(int16_t seat) const;
  int16_t PlayAbwFehlAsWithCheckTrVerteil(int16_t seat) const;
  int16_t PlayAbwSinnvollHighCardKno(int16_t seat) const;
  int16_t PlayAbwSinnvoll2HighCardKno(int16_t seat) const;
  int16_t PlayAbw10AsOnlyIGetFarbeToo(int16_t seat) const;
  int16_t PlayAbwKingToLitteCard(int16_t seat) const;
  // A chosen card of the called suit replaced (-1 for none).
  int16_t PlayBetterOtherCard(int16_t seat, int16_t chosen) const;
  // The partner game of rule set 1 decided by the partner cards (no ace
  // called): its parties are open until the partner plays its card.
  bool PartnerCardGame() const;
  // In that game the Kreuz-Ober holder about to play the Ober below its
  // partner's card plays the next trump up instead (-1 for none).
  int16_t PlayKrDStattPikD(int16_t seat, int16_t chosen) const;
  int16_t PlayTotsNotTrumpCardIfPartner4Pos(int16_t seat) const;
  // Trumps of seat o that no trump of the other side (as the seat sees the
  // parties) beats.
  int16_t SureTrumpsAgainst(int16_t seat, int16_t o) const;
  int16_t AbwerfenEndGameByAugen(int16_t seat) const;
  int16_t PlayMiddleTrumpsInTrick(int16_t seat) const;
  // The soloist's lead and its following of a trump lead in the end game.
  int16_t SoloFirstCardEndgame4Tr(int16_t seat) const;
  int16_t SoloBedEndGame4Tr(int16_t seat) const;

 private:
  friend class SchaffCoreSeat;
  bool DealtCard(int16_t card) const;
  bool CountedHolding(int16_t seat, int16_t effSuit) const;
  bool IsDeclarerPartyOf(int16_t seat, int16_t other) const;
  int16_t LowestOfHighestSuit(int16_t seat, bool trumpsFirst) const;
  int16_t PlaySingleAs(int16_t seat) const;
  int16_t EstimateNextAugen(int16_t seat, int16_t effSuit, int16_t seats) const;
  int16_t TrickAugen() const;
  int16_t TrickHigh() const;
  bool GegnerAfterHold(int16_t seat, int16_t effSuit) const;
  int16_t PlayersHoldingNextTrick(int16_t seat, int16_t effSuit) const;
  void Estimates(int16_t seat, float* est, int16_t* index) const;
  int16_t PlayTBedUebernehmen(const EndView& v) const;
  bool ShouldIPlayMySureCard(const EndView& v) const;
  int16_t PlayTotsCardIfSheNotSure(const EndView& v) const;
  int16_t PlayLittleCard(const EndView& v) const;
  bool OpponentAfterHolds(const EndView& v, int16_t effSuit, bool all) const;
  int16_t AugenTaken() const;
  int16_t PlayIGetStichWithMostAugen(const EndView& v, bool trumpFirst) const;
  int16_t PlayCheckWinPointToPlayTrump(const EndView& v) const;
};
