// Third class of the computer-player chain: playing a card, legality, the
// trick winner, the reason log, the human play-time model, the card tracking
// and estimates of the other hands, and the hand, trick and party queries
// the card tactics ask.
#pragma once

#include <cstdint>

#include "aicore/DoppelCalcSpielart.h"

struct DopPointTable;

// A strategy library block as loaded: int16 record count, two unread bytes,
// then 48-byte records (12 pattern bytes, 12 kind bytes, 24 program bytes).
struct DopLangStrategie {
  int16_t count;
  uint8_t unused[2];
  uint8_t records[1][48];
};
constexpr int kLangRecordSize = 48;
constexpr int kLangHeaderSize = 4;

// The two loaded libraries, shared by every computer-player object (null while
// none is loaded).
extern DopLangStrategie* gLStratNormal;
extern DopLangStrategie* gLStratHochzeit;

// Reason code of a card the seat's human played.
constexpr int16_t kGrundMensch = 32;

// The four play-time records of the Doppelkopf preference block: per seat
// 23 int16 (valid flag, ten forced times, their reference, ten choice times,
// their reference).
void HIIinitPlayTime(char* dopPref);

class DoppelPlayBasisProc : public DoppelCalcSpielart {
 public:
  DoppelPlayBasisProc() = default;

  // --- slots of the classes above filled here
  void HII_InitPlayTime() override;
  int16_t GetPersonCountToHaveThis(int16_t suit) override;
  int16_t GetMySitzpos(int16_t seat) override;
  int16_t WhoIsNewPlayer(int16_t lastSeat) override;
  void SortierungAllAuswertungCounts() override;
  unsigned char PlayTBedHighFarbeFirstThenLittle(int16_t seat, unsigned char flag) override;
  bool CanGetMyPartnerThisTrick(int16_t card, unsigned char strict) override;
  bool CanGetMyGegnerThisTrick(int16_t card) override;
  void GetTotsichereCardsOfMyPartei(int16_t seat, int16_t partner, int16_t* own,
                                    int16_t* partnerCount) override;
  bool DidIHaveATotsicherCard(int16_t suit) override;
  unsigned char SeekLangfristStrat(int16_t seat, DopLangStrategie* lib, int16_t* recordOut,
                                   int16_t* bindings) override;
  DopLangStrategie* GetLangFristLib(int16_t seat) override;

  // --- slots added by this class, in order
  virtual void CalcWktForPartner(int16_t seat);
  virtual int16_t GetAugenCanPlayedAfterMe(int16_t seat, unsigned char careful);
  virtual int16_t GetAugenToWinGame(int16_t seat);
  virtual void ReorgUserCards(DopKarten* hand, int16_t index);
  virtual void ActUserVar(DoppelPlayerPlace* p, DopKarten card);
  virtual void ActForAllVar(int16_t seat, DopKarten card, int16_t index);
  virtual bool HasHePlayedCardInStich(int16_t seat);
  virtual void Ausspielen(int16_t seat, int16_t index, int16_t reason);
  virtual bool CheckRufAsForPlaying(int16_t /*seat*/, int16_t /*card*/) { return true; }
  virtual bool CanHePlayThisCard(int16_t seat, int16_t card);
  virtual float WktIGetAllCards(int16_t suit);
  virtual int16_t GetMaxSay(bool re);
  virtual bool IsMyGroupTrumpsStrong();
  virtual int16_t GetTheStrongForTrumpfspMitPartner(int16_t card);
  virtual int16_t GetTheStrongOfThis(int16_t card);
  virtual bool DidMyGegnerThisFarbeAfterMe(int16_t suit);
  virtual bool CanIPlayTrumpHe10(int16_t seat, int16_t card);
  virtual bool DidIPlayThisAs(int16_t seat, int16_t card);
  virtual int16_t GetCountForVieleTrumps() { return 20; }
  virtual bool ShouldIPlayLittlestCard(int16_t seat, int16_t suit, int16_t start, int16_t offset);
  virtual bool PlayLittleCardInAuswahl(int16_t seat, int16_t n, const int16_t* suits,
                                       const int16_t* places);
  virtual bool PlayHighCardInAuswahl(int16_t seat, int16_t n, const int16_t* suits,
                                     const int16_t* places);
  virtual bool PlayTotsCardWithHighestWktForGet(int16_t seat, unsigned char flag);
  virtual bool PlayKrDStattPikD(int16_t seat, int16_t* index, int16_t* reason);
  virtual bool PlayMiddleTrumps(int16_t seat, unsigned char a, unsigned char b);
  virtual bool PlayShowMyPartei(int16_t seat);
  virtual bool PlayBedFirst10ThanAs(int16_t seat, int16_t suit, int16_t card);
  virtual bool PlayBedTakeTotsicher(int16_t seat, int16_t suit, int16_t card);
  virtual bool PlayBedSinnvollHighCard(int16_t seat, int16_t card);
  virtual bool PlayBedHighCardIfWeWin(int16_t seat, int16_t suit, int16_t card);
  virtual bool BedienenNoTrumpFarbe(int16_t seat, int16_t suit);
  virtual bool PlayTBedSonderPktCard(int16_t seat, unsigned char set);
  virtual bool PlayTBedSonderPktCard(int16_t seat, unsigned char set, int16_t card);
  virtual bool PlayTSonderPktCardOnlyHigher(int16_t seat, int16_t card, unsigned char set);
  virtual bool PlayBetterH10By2teDulleSticht(int16_t seat);
  virtual bool PlayTBedUebernehmen(int16_t seat, int16_t card, unsigned char flag);
  virtual bool PlayTBedUebernehmen(int16_t seat, int16_t card);
  virtual bool PlayTBedUebernehmenIfWeWin(int16_t seat, int16_t card);
  virtual bool PlayTBedShowMyPartei(int16_t seat, int16_t card);
  virtual bool PlayTBedSinnvollLittlestCard(int16_t seat, int16_t card);
  virtual bool PlayTBedCheckToGetTotsElseLittle(int16_t seat, int16_t card, unsigned char flag);
  virtual bool PlayAbwFarbeWithAs(int16_t seat, unsigned char flag);
  virtual bool PlayAbwFarbeWith10(int16_t seat);
  virtual bool PlayAbwWith10SoloNotHave(int16_t /*seat*/, int16_t /*card*/) { return false; }
  virtual bool PlayAbwUnimportantCard(int16_t seat, unsigned char flag);
  virtual bool PlayAbwThisCardvalue(int16_t seat, int16_t rank, unsigned char flag);
  virtual bool PlayAbw10orAs(int16_t seat);
  virtual bool PlayAbw10AsOnlyIGetFarbeToo(int16_t seat);
  virtual bool PlayAbwHigh_OhneSichereCard(int16_t seat, unsigned char flag);
  virtual bool PlayAbwHigh_SichereCardToo(int16_t seat, unsigned char flag);
  virtual bool PlayAbwSinnvollHighCardKno(int16_t seat);
  virtual bool PlayAbwSinnvollHighCard(int16_t seat);
  virtual bool PlayTrumpfIfAsIsUnsicher(int16_t seat, int16_t card);
  virtual bool PlayTrumpfIfAs10CanPlayed(int16_t seat, int16_t card);
  virtual bool PlayBestTrumpfInLast3St(int16_t seat);
  virtual bool PlayBedTrumpfInLast3St(int16_t seat);
  virtual bool PlayAbwATrumpfCardInEndg(int16_t seat, int16_t card);
  virtual bool PlayAbwGetRetteTrAugen(int16_t seat);
  virtual bool PlayTotsCardIfSheNotSure(int16_t seat);
  virtual bool PlayTBedByMax3Cards(int16_t seat, int16_t card);
  virtual bool HaveMyPartnerSureTrumpCard();
  virtual bool ShouldIPlayMySureCard(int16_t seat, int16_t card);
  virtual bool PlayExpNotTrumpsCard(int16_t seat);
  virtual bool PlayExpTBedUebernehmen(int16_t seat, int16_t suit, int16_t card);
  virtual bool GibtEsSonderpktImStich(unsigned char* set);
  virtual bool AllCatchSonderPktPlayed(int16_t seat);
  virtual bool IsSonderpktForGegner(unsigned char* set, int16_t card);
  virtual bool IsAllLastStichSonderpktPlayed(int16_t seat);
  virtual bool IsThisSonderpkt(int16_t card);
  virtual bool HabeIchSonderpkt(unsigned char* set);
  virtual bool IsMySonderpktInHandInDanger(unsigned char* set);
  virtual int16_t GetSonderpktCardOnlyAs(unsigned char set);
  virtual int16_t GetSonderpktCardOnlyKrBu(unsigned char set);
  virtual int16_t GetSonderpktCard(unsigned char set);
  virtual bool CanISaySau(int16_t seat);
  virtual bool CanISaySuperSau(int16_t seat);
  virtual int16_t GetMaxAbgSticheAsSolist();
  virtual bool PlayFarbeWithHighWktForAllRest();
  virtual bool GiveUpFirstPlay();
  virtual void ChooseZwangsSolo(int16_t /*seat*/) {}
  virtual void InitForDoPlayCard(int16_t /*seat*/) {}
  virtual void DoPlayCard(int16_t /*seat*/, unsigned char& /*card*/) {}
  virtual void InitPlayCards(DopTrumpfInfo* /*info*/, int16_t /*declarer*/, int16_t /*leader*/) {}
  virtual void EndStich(unsigned char* /*trickCards*/) {}
  virtual void AddInPtTable(DopPointTable& /*table*/, int16_t, int16_t) {}
  virtual void EndGame(DopPointTable& /*table*/) {}
  virtual void InitPlayCards(DopTrumpfInfo* /*info*/, int16_t /*declarer*/, int16_t /*card1*/,
                             int16_t /*card2*/) {}
  virtual int16_t PlayBetterOtherCard(int16_t /*seat*/, int16_t /*card*/, int16_t& /*index*/,
                                      int16_t /*highCard*/) {
    return -1;
  }
  virtual int16_t PlayHigherCardIfInFolge(int16_t /*seat*/, int16_t /*card*/, int16_t /*highCard*/) {
    return -1;
  }

  // --- playing a card, reason log, play time
  bool AusspielenCard(int16_t seat, int16_t card, int16_t reason);
  void InfoWhyDoIt(int16_t seat, int16_t card, int16_t reason);
  void HIIcheckPlayTime(int16_t seat, int32_t milliseconds, int16_t suit);
  int16_t HIIHowManyCards(int16_t seat, int16_t suit);

  // --- card tracking and estimates
  void SetFehlWkt(int16_t seat, int16_t percent, int16_t suit);
  void InterpretPlayedCard();
  bool InterpretFall4(int16_t seat);
  void EstimateHighCard(int16_t seat);
  int16_t GetNextSmallerNotPlayed(int16_t card);
  void SortierungAuswertung(int16_t seat, int16_t card, int16_t index);
  void SortAuswSetCardInPos(int16_t seat, int16_t card, int16_t index);
  void SortInitHighCards(int16_t seat);
  void SortAuswHighCards(int16_t seat);
  void SortAuswExactCounts(int16_t seat);
  void SortAuswMinCounts(int16_t seat);
  void SortAuswMaxCounts(int16_t seat);
  void SortierungAuswertungCounts(int16_t seat);
  int16_t GetEstimateHighTrumpCount(int16_t seat);
  int16_t GetEstimateHighCard(int16_t seat, int16_t suit);
  // The seat's highest cards per group (schaetzung[seat].highCard), made now
  // if a card was placed since they were last made.
  const int16_t* HighCardsOf(int16_t seat);
  int16_t GetExactCount(int16_t seat, int16_t suit);
  int16_t GetMinCount(int16_t seat, int16_t suit);
  int16_t GetMaxCount(int16_t seat, int16_t suit);

  // --- hand, trick and party queries
  int16_t GetMyTheorAbgeber(int16_t seat);
  int16_t GetMyAktAbgeber(int16_t seat);
  int16_t GetMyAktAbgeberFarbe(int16_t seat);
  bool GetAllRestCard(int16_t seat);
  bool GetESPNoCardsMore();
  bool DidHePlayThisCard(int16_t seat, int16_t card, bool asLeader);
  int16_t GetMyTrumpsCountOhneSonderPkt();
  int16_t GetMyCountGreaterThen(int16_t seat, int16_t card);
  bool IfIGetTrickThenBothGegInMiddle();
  bool CanMyPartnerPlayAfterMe();
  bool HavePersonTrumps(int16_t seat);
  bool HaveEverybodyPlayTrumps(int16_t* highTrump);
  bool HaveParteiPlayTrumps(bool re, int16_t* highTrump);

  // --- trick-winning tests
  bool CanGegnerPlayAfterMe();
  bool DidMyGegnerThisFarbe(int16_t suit, int16_t threshold);
  int16_t HowManyGegnerHaveNotFarbe(int16_t seat, int16_t suit, int16_t* opponents);
  bool HowManyPersonHaveFarbe(int16_t* holders, bool* any, int16_t suit);
  bool DidHeHasThisFarbe(int16_t seat, int16_t suit);
  bool DidHeAbwThisFarbe(int16_t seat);
  bool HaveMyPartnerThisTrick();
  bool HaveIMind10TrumpfAugen();
  bool IsOnly10AsExceptTrumps(int16_t seat);
  bool ShouldIPlayBetterHighTrump(int16_t seat);
  bool ShouldIPlayHighTrump(int16_t seat);

  // --- sure cards
  int16_t GetMyTotsicherCard(int16_t seat, int16_t suit);
  bool DidIGetMyTotsicherCardNextStich(int16_t suit);
  bool DidIGetTotsicherCardForTakeIt(int16_t suit, int16_t card);
  bool DidIHaveOnlyTrumps();
  bool DidMyGegMoreCardsThenThis(int16_t card, int16_t n);
  bool HaveMyPartnerUseTotsicherCard();
  bool HaveMyGegnerUseTotsicherCard();
  bool DidWeHaveMoreTotsicherCardThenGeg(bool flag, int16_t suit);

  // --- special points and Sau
  void ISaySau(int16_t seat);
  void ISaySuperSau(int16_t seat);
  bool ShouldISaySau(int16_t seat);
  bool ShouldISaySuperSau(int16_t seat);

  // --- partner signals
  bool CheckPartnerSonderPktToOther(int16_t seat);
  bool CheckPartnerPlayKreuzD(int16_t seat);
  bool CheckPartnerPlayHerz10(int16_t seat);
  bool CheckPartnerIGetAbw10orAs(int16_t seat);
  bool CheckPartnerItrumpFirstFehlFarb(int16_t seat);
  bool CheckPartnerLittleCardAfter10orAs(int16_t seat);
  bool CheckPartnerPlayHigherTr(int16_t seat);
  bool CheckPartnerPlayKaroAs(int16_t seat);
  bool CheckPartnerPlayNachKonvention(int16_t seat);

  // --- lead tactics
  bool PlayHighestCard(int16_t seat, int16_t group);
  bool PlayZweitHighestCard(int16_t seat, int16_t group);
  bool PlayThisCard(int16_t seat, int16_t card);
  bool PlayLonelyAs(int16_t seat);
  bool PlayLittlestTrumpsCardOhne10As(int16_t seat);
  bool PlayLittleCardToKing(int16_t seat);
  bool PlayLittleCard(int16_t seat);
  bool PlaySingleCard(int16_t seat);
  bool PlaySingleAs(int16_t seat, unsigned char flag);
  bool PlayKaroAs(int16_t seat);
  bool PlayLittleOhneIAs10(int16_t seat);
  bool PlayLittleOhneIAs(int16_t seat);
  bool PlayLittleIhaveAs10(int16_t seat);
  bool PlayLittleBesideOwnAsses(int16_t seat, bool needTen, int16_t assesKnown, int16_t spare);
  bool PlayLittleIhaveAs(int16_t seat);
  bool PlayLittlestCard(int16_t seat, int16_t suit);
  bool PlayTotsichereCard(int16_t seat, unsigned char force);
  bool PlayTotsNotTrumpCardIfPartner4Pos(int16_t seat);
  bool PlayFarbWhichPartnerNotHas(int16_t seat);
  bool PlaySafeTrCard(int16_t seat);

  // --- trump tactics
  bool PlayTotsTrumpCardAndNextPlayFehlAs(int16_t seat, int16_t card);
  bool PlayLittlestTotsTrumps(int16_t seat);
  bool PlayTotsTrumpsIfIGetRest(int16_t seat);
  bool PlayTotsTrumpsIfOnlyOne(int16_t seat);
  bool PlayLittleTrumpsByUnknowPartner(int16_t seat, unsigned char flag);
  bool PlayTrumpsInSolistAnf(int16_t seat);
  bool PlaySichereTrumps(int16_t seat, unsigned char a, unsigned char b);
  bool PlayLittlestHighWertigTrumps(int16_t seat, int16_t card, unsigned char flag);
  bool PlayHighWertigTrumpsWithInfo(int16_t seat, int16_t card, unsigned char flag);
  bool PlayHighWertigTrumps(int16_t seat, int16_t card);
  bool PlayMiddleWertigTrumps(int16_t seat, int16_t card);
  bool PlayMiddleOrHighTrumps(int16_t seat, int16_t card);
  bool PlayLowWertigTrumps(int16_t seat, unsigned char flag);
  bool PlayTrumpWithMostAugen(int16_t seat, int16_t card);

  // --- trumping in and the last tricks
  bool PlayAbwDurchTrumpf(int16_t seat, int16_t card);
  bool PlayAbwRetteLittleTrumpf(int16_t seat, int16_t card);

  // --- discard tactics
  bool PlayAbwFarbeWith1CardIfLessStich(int16_t seat, int16_t points, int16_t position);
  bool PlayAbwFarbeWith1Card(int16_t seat, unsigned char flag);
  bool PlayAbwCardByMyHighKing(int16_t seat);
  bool PlayAbwCardWithNoGoAround(int16_t seat);
  bool PlayAbwLitteCardOhneFarbeMitAs(int16_t seat);
  bool PlayAbwLitteCardTo10Kno(int16_t seat);
  bool PlayAbwLitteCardToKing(int16_t seat);
  bool PlayAbwKingToLitteCard(int16_t seat);
  bool PlayAbwUnsureCard(int16_t seat);
  bool PlayAbwHighCardIfWeWin(int16_t seat);

  // --- strategy-library interpreter
  int16_t GetLangFristCard(int16_t seat);
  // Leads the library's card for the seat (reason 52) when it holds it.
  bool PlayLangFristCard(int16_t seat);
  unsigned char InterpretOneOP(int16_t seat, int16_t* position, const unsigned char* program,
                               int16_t* result);
  unsigned char InterpIFBedingung(int16_t seat, const unsigned char* condition, int16_t* length,
                                  const int16_t* bindings);

  // Small shared helpers of the tactics.
  int16_t HC(int16_t card);                 // not played higher copies, for aktPerson
  bool VLess(int16_t seat, int16_t suit, int16_t t1, int16_t t2, int16_t t3, int16_t t4);
  bool VMore(int16_t seat, int16_t suit, int16_t t1, int16_t t2, int16_t t3, int16_t t4);
  bool IsListedPartner(int16_t seat) const;
  bool IsListedGegner(int16_t seat) const;
  int16_t FirstPartner() const { return meinPartner[0]; }
  int16_t TacticPos();                      // position, three-player shift applied
  int16_t GroupFirst(int16_t seat, int16_t group) { return SeekFirstFarbPos(seat, group); }
  int16_t GroupCount(int16_t seat, int16_t group) const;
  int16_t GroupCard(int16_t seat, int16_t group, int16_t k);  // k-th card from the lowest
  int16_t HighestOf(int16_t seat, int16_t group);  // 0 when void
  int16_t LowestOf(int16_t seat, int16_t group);
  int16_t CardsBeforeTrick(int16_t seat);   // cards the seat held before this trick
  bool IsPlainSuit(int16_t suit) const { return suit >= 0 && suit < 4 && suit != trumpfInfo.trumpfFarbe; }
  bool TwoTensRule();                       // Prefv2DolleSticht and Herz 10 trump
  bool PlayPlace(int16_t seat, int16_t index, int16_t reason);
  bool PlayCardCode(int16_t seat, int16_t card, int16_t reason);
  bool PlayGroupCard(int16_t seat, int16_t group, int16_t k, int16_t reason);
  int16_t SeatsAfter(int16_t seat, int16_t* out);  // seats still to play after seat

 private:
  // GetNextSmallerNotPlayed with the copies switch given; `below` is the
  // next-smaller table, fetched on the first step.
  int16_t NextNotPlayed(int16_t card, bool both, const int16_t*& below);

  // The last counts of a seat's position estimate made by a strong player,
  // with everything they were made from. A copy starts without them and an
  // assignment keeps the object's own, so that they are always made by the
  // object's own class.
  struct CountsMemo {
    bool valid = false;
    DopTrumpfInfo game{};
    int16_t anfCount = 0;
    int16_t minTrumpRank = 0;
    int16_t held = 0;
    int16_t assPlayed = 0;
    int16_t minRankPlayed = 0;
    DopKarten karten[12] = {};
    int16_t fehlWkt[5] = {};
    int16_t exactCount[5] = {};
    int16_t minCount[5] = {};
    int16_t maxCount[5] = {};
    CountsMemo() = default;
    CountsMemo(const CountsMemo&) {}
    CountsMemo& operator=(const CountsMemo&) { return *this; }
  };
  CountsMemo countsMemo_[4];
};

// A game without the Doppelkopf special points, Sau and the Kreuz-Dame
// exchange (Skat, and the core's view of a Schafkopf seat): each of those
// questions answers none.
template <class Base>
class DopOhneSonderpkt : public Base {
 public:
  bool PlayKrDStattPikD(int16_t, int16_t*, int16_t*) override { return false; }
  bool GibtEsSonderpktImStich(unsigned char*) override { return false; }
  bool IsSonderpktForGegner(unsigned char*, int16_t) override { return false; }
  bool IsThisSonderpkt(int16_t) override { return false; }
  bool HabeIchSonderpkt(unsigned char*) override { return false; }
  bool IsMySonderpktInHandInDanger(unsigned char*) override { return false; }
  int16_t GetSonderpktCardOnlyAs(unsigned char) override { return 0; }
  int16_t GetSonderpktCardOnlyKrBu(unsigned char) override { return 0; }
  int16_t GetSonderpktCard(unsigned char) override { return 0; }
  bool CanISaySau(int16_t) override { return false; }
  bool CanISaySuperSau(int16_t) override { return false; }
};
