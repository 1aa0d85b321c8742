// The Doppelkopf computer player: the normal-game card play
// (DoppelNormalspiel), the dispatch by game phase and solo type with the
// trick end and the game value (DoppelCalcBestCard), and the expert
// conventions (DoppelMitProfiTaktik, the class that is created). One object
// serves all four seats; each call names the seat. It never calls the game
// module back, so it runs without any table.
#pragma once

#include <cstdint>

#include "aicore/DoppelSoloClasses.h"
#include "doppelkopf/DopRecords.h"

class DoppelNormalspiel : public DopMitPlay8Trumps {
 public:
  DoppelNormalspiel() = default;

  using DoppelPlayBasisProc::EndGame;
  using DoppelPlayBasisProc::InitPlayCards;

  // Slots this class adds.
  virtual bool SecPartnerIsStillFree(int16_t seat);
  virtual bool FirstCard(int16_t seat);
  virtual void BeginGame(int16_t seat);
  virtual void MiddleGame(int16_t seat);
  virtual void EndGame(int16_t seat);
  // Overrides.
  void SoloAbwerfenEndG8Tr(int16_t high) override;
  bool PlayCardByRest2(int16_t seat, int16_t high, unsigned char flag) override;
  bool PlayCardByMoreRest2End(int16_t seat, int16_t high, unsigned char flag) override;

  bool FirstCardInEndGame(int16_t seat);
  bool BedienenGame(int16_t seat, int16_t led, int16_t high);
  bool BedienenMiddleGame(int16_t seat, int16_t led, int16_t high);
  bool BedienenEndGame(int16_t seat, int16_t led, int16_t high);
  bool AbwerfenEndGame(int16_t seat, int16_t high);

  // Small tactics of this class.
  bool PlayLittlestTotsTrumpsCard(int16_t seat, int16_t high);
  bool PlayIGetStichWithMostAugen(int16_t seat, int16_t high);
  bool PlayCheckWinPointToPlayTrump(int16_t seat, int16_t high);
  bool PlayCardWithKrBLastStich(int16_t seat);
  bool PlayLowTrumpToPartnerAfterMe(int16_t seat);

  // Shared helpers.
  bool HasPlayed(int16_t seat) const { return seat >= 0 && seat < 4 && aktStich[seat] != 0; }
  bool Leads(int16_t seat) const { return seat == ausspieler; }
  int16_t LedCard() const { return (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0; }
  int16_t CardsLeft(int16_t seat) const;
  // Plays the seat's lowest-valued legal card when nothing was played yet;
  // true when the seat has a card in the trick afterwards.
  bool PlayAnyLegalCard(int16_t seat, int16_t reason);
  // The card a tactic would play, tried without playing it (0 none).
  int16_t TryVirtually(int16_t seat, bool (DoppelNormalspiel::*tactic)(int16_t));
  bool TotsCardVirtual(int16_t seat) { return PlayTotsCardWithHighestWktForGet(seat, 0); }
  bool LittlestTrumpVirtual(int16_t seat) { return PlayLittlestCard(seat, 4); }
};

class DoppelCalcBestCard : public DoppelNormalspiel {
 public:
  DoppelCalcBestCard() = default;

  using DoppelPlayBasisProc::InitPlayCards;
  using DoppelNormalspiel::EndGame;

  void ChooseZwangsSolo(int16_t seat) override;
  void InitForDoPlayCard(int16_t seat) override;
  // One seat's move; `speak` reports that the seat is sure of every remaining
  // trick and wants to say so.
  void DoPlayCard(int16_t seat, unsigned char& speak) override;
  // Starts trick play with the soloist (-1 none).
  virtual void InitPlayCards(int16_t soloist, bool solo, bool humanSoloist);
  // Closes the trick; `changed` reports a change of the parties.
  void EndStich(unsigned char* changed) override;
  void AddInPtTable(DopPointTable& table, int16_t type, int16_t value) override;
  // The game value.
  void EndGame(DopPointTable& table) override;
  void BeginGame(int16_t seat) override;
  void MiddleGame(int16_t seat) override;
  void EndGame(int16_t seat) override;

  // Steps of the game value.
  void AddErreichteStufen(DopPointTable& t, int16_t augen, bool loserHasTrick);
  void AddAnsageStufen(DopPointTable& t, int16_t level);
  void AddAgainstStufen(DopPointTable& t, int16_t otherLevel, int16_t augen);
  void AddSolopunkte(DopPointTable& t, bool reWins);
  int16_t GetSumWertpunkte(const DopPointTable& t) const;
  void CalcRestSonderPkt();
  // Highest announcement code of the Re (true) or Kontra party, -1 none, by
  // the true parties.
  int16_t PartyLevel(bool re) const;

  // The claim test: the seat leads the empty trick and, whatever the other
  // hands hold, takes every remaining trick by leading its trumps from the
  // top while trumps are out and then its plain suits from the top. `lead`
  // (may be null) receives the card that keeps the proof going.
  bool RestTricksSure(int16_t seat, int16_t* lead);

  // Solo play of one seat in a phase (0 begin, 1 middle, 2 end).
  bool SoloPlay(int16_t seat, int phase);

  int64_t moveTicks = 0;

 protected:
  void AddSonderPkt(int16_t seat, int16_t kind);
};

class DoppelMitProfiTaktik : public DoppelCalcBestCard {
 public:
  DoppelMitProfiTaktik() = default;

  DopBlattStaerke CheckFleischloser(DoppelPlayerPlace* p, DopTrumpfInfo* info, unsigned char forced,
                                    int16_t seat) override;
  bool SecPartnerIsStillFree(int16_t seat) override;
  bool FirstCard(int16_t seat) override;

  void CheckAusspielTotsTrumpf(int16_t leader, int16_t winner);
  void CheckAusspielTrumpfLong(int16_t leader, int16_t winner);

  // Seats that gave the long-trump signal (once per seat).
  uint8_t longTrumpSignal[4] = {};
};
