// Game management of a table of four seats: the deck and the four hands,
// the dealer, the series counters, the trick cycle that lets the computer
// seats play before and after the human, the play-time and Bock counters and
// the four-player result list. Nothing here is game-specific beyond four
// seats with up to twelve cards each: the rules enter through the virtual
// operations the game modules override. The module never draws.
#pragma once

#include <cstdint>

#include "aicore/DopToolkitObj.h"
#include "doppelkopf/DopRecords.h"
#include "skat/base/PlayModulBasis.h"

class Modul4Player : public PlayModulBasis {
 public:
  Modul4Player() = default;

  using PlayModulBasis::BeginStich;
  using PlayModulBasis::DoPlayOneCard;
  using PlayModulBasis::EndStich;
  using PlayModulBasis::PlayOneSimuCard;
  using PlayModulBasis::SetSpielart;

  // PlayModulBasis
  void Free() override;
  Kartenspiele GetPersonen() override { return kSpielDoppelkopf; }
  void NewSpiel(bool replay) override;
  void SetSpielart(int16_t style, int16_t seat) override;
  void ResetModul() override;
  void DoShuffleCard() override;
  void GetGeber(int16_t& seat) override { seat = dealer; }
  void NextGeber() override { dealer = static_cast<int16_t>((dealer + 1) & 3); }
  void GetPlayerCard(SkatKarten* out, int16_t seat) override;
  bool FinishGame() override { return GetCountStich() > cardsPerHand; }
  int16_t GetLastPlayPoints() override;
  bool IsHumanWinner() override;
  void EspSayRestCardSure(bool claimed, int16_t seat) override;
  void ServerSendGameEnd(int16_t a, int16_t b) override;
  void ClearPlayResult() override;

  // Operations this class adds, in order.
  virtual void Init4PlayerModul(SkatDisplayPref* pref, bool countStats, int16_t cards);
  virtual bool IsPunkteErreicht() { return false; }
  virtual bool IsTimeLimitErreicht(bool* forced) {
    if (forced) *forced = false;
    return false;
  }
  virtual void ChgPreference() {}
  virtual void SetSimuState(bool c0, bool c1, bool c2, bool c3);
  virtual bool IsReroGame() { return true; }
  virtual void ResetVarAb1_1();
  virtual void DoCardSort(int16_t /*seat*/) {}
  virtual int16_t GetCountStich() { return 0; }
  virtual void GetSpielart(int16_t* style, int16_t seat);
  virtual int16_t GetAktStich(int16_t /*seat*/) { return 0; }
  virtual void GetWhoIsRe(int16_t* /*seats*/) {}
  virtual void InitSpielartForPlayer(int16_t /*count*/, bool /*on*/) { seatStyle[3] = 1; }
  virtual void VorschlagSpielart(int16_t /*seat*/, DopTrumpfInfo* /*out*/) {}
  virtual bool HumanSaySomeThink(int16_t /*code*/) { return false; }
  virtual void InitPlayCards() {}
  virtual int16_t GetCountStiche(int16_t /*seat*/) { return -1; }
  virtual void GetCardsInHandForAll(int16_t* /*counts*/) {}
  virtual void CalcErwValue() {}
  virtual bool PlayOneSimuCard(int16_t seat, bool* spoke, bool* a, bool* b);
  virtual bool PlayOneCard(int16_t /*seat*/, bool* /*spoke*/, bool* /*a*/, bool* /*b*/) {
    return false;
  }
  virtual int16_t ActModulAfterPlayCard(int16_t seat);
  virtual void HIIcheckPlayTime(int16_t /*seat*/, int16_t /*ms*/) {}
  virtual void BeginStichOhnePlay(bool clear);
  virtual bool BeginStich(bool* a, bool* b, int16_t* spoke);
  virtual bool DoPlayOneCard(int16_t /*card*/, int16_t /*seat*/) { return true; }
  virtual bool DoPlayLastCardsInStich(bool* /*a*/, bool* /*b*/, int16_t* /*spoke*/) { return false; }
  virtual void ServerSendEndStich(int16_t winner);
  virtual void EndStich(bool* over);
  virtual void GetLastCards(int16_t*, int16_t*, int16_t*, int16_t*) {}
  virtual void DelLastPlayResult();
  virtual void SetResultHan(char* list);

  void SetPlayRoom(int16_t room) { playRoom = room; }
  // Story mode: books the money of the last game for a seat (or, when asked,
  // of the running sum of seat 0) at the stake per point; answers whether the
  // capital is still not negative. In a league or cup series the first place
  // is paid `amount`.
  bool CalcMoneyForEnd(int16_t seat, int32_t amount, bool useSum);
  // Whether the player may leave the story room now (table mode `mode`,
  // room kind 2..8); leaving a running open-ended series costs its money.
  bool RaumVerlassen(int16_t seat, int16_t mode, int16_t kind, int32_t amount);
  bool IsBockrunde() const { return bockGamesLeft > 0; }
  void SetLigaPokalWinner(int16_t place) { ligaPokalWinner = place; }

  // The result list (header and rows); null before ClearPlayResult.
  char* ResultList() const { return resultList; }
  int32_t ResultCount() const;
  One4erResultHeader ResultHeader() const;
  // Row k (from 0); false when there is no such row.
  bool ResultRow(int32_t k, One4erResult* out) const;

  // ---- fields, in order ----
  DopKarten savedDeal[48] = {};
  DopKarten hands[48] = {};
  int32_t playTime = 0;
  int16_t seatStyle[4] = {};
  int16_t dealer = 0;
  int16_t playStarted = 0;
  int16_t gameCount = 0;
  int16_t trickPending = 0;
  int16_t lastWinner = -1, lastLeader = -1;
  int16_t soloCount[4] = {};
  int16_t bockGamesLeft = 0;
  int16_t restClaimed = 0, restClaimSeat = -1;
  int16_t restAugen = 0;
  int16_t clearedPerDeal = 0;
  int16_t forcedSolo = 0;
  int16_t povertySeat = -1;
  int16_t exchangeCount = 0;
  DopKarten exchangeCards[4] = {};
  int16_t takerSeat = -1;
  int16_t throwerSeat = -1;
  int16_t sauSeat = -1, superSauSeat = -1;
  int16_t announceShown = 0;
  int16_t playRoom = 0;
  int16_t ligaPokalWinner = -1;
  int16_t reserved20[20] = {};
  int16_t cardsPerHand = 12;
  char* resultList = nullptr;
  uint8_t computerSeat[4] = {};
  uint8_t keepResults = 1;
  int16_t clearedByReset = 0;
  uint8_t lostByWrongCard = 0;
  uint8_t countStatistics = 0;
  uint8_t gameEndSent = 0;

 protected:
  // Stores a row behind the last one when the list can grow; true when it was
  // stored.
  bool AppendResultRow(const One4erResult& row);
  void WriteResultHeader(const One4erResultHeader& h);
};
