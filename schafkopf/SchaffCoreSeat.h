// One seat's view of a Schafkopf table in the computer-player core: the
// seat's own cards, every card played (with the core's card tracking and
// void probabilities built from them), the game, the parties the seat knows
// and the running trick. The other hands hold nothing here: what the core
// knows of them is what the played cards told it. The Schafkopf player asks
// the core's tactics through it; a tactic's card is only looked at, never
// played.
#pragma once

#include <cstdint>

#include "aicore/DoppelPlayBasisProc.h"
#include "schafkopf/SchafRules.h"

class SchaffCalcBestCard;

class SchaffCoreSeat : public DopOhneSonderpkt<DoppelPlayBasisProc> {
 public:
  SchaffCoreSeat() = default;

  // Builds what `seat` of the table sees (its own hand and what is public);
  // false when the table cannot be followed (no game, a bad card).
  bool Load(const SchaffCalcBestCard& table, int16_t seat);
  int16_t Seat() const { return seat_; }

  // The card the core's tactic would play for the seat (0 none) with its
  // reason. Each answer is worked out once per loaded position.
  int16_t BestTrumpfInLast3St(int16_t* reason);
  int16_t TBedByMax3Cards(int16_t high, int16_t* reason);
  int16_t BedTrumpfInLast3St(int16_t* reason);

  // --- the Schafkopf shape of the core's rule slots
  Kartenspiele GetGameTyp() override { return kSpielSchafkopf; }
  int16_t GetMaxCardsPerPlayer() override { return 8; }
  int16_t GetAnfCountCards() override { return cardsPerHand_; }
  int16_t GetEndGameCardCount() override { return 5; }
  int16_t GetLittlestFaCard() override { return 1; }
  int16_t DC() override { return 2; }
  int16_t GetAugenTrans(int16_t n) override { return static_cast<int16_t>(n / 2 + 1); }
  int16_t GetCountForVieleTrumps() override { return 9; }
  // No Doppelkopf block is given to this core: its switches read off, but
  // for these two, which are on without a block.
  unsigned char PrefvFuchsFangen() override { return 0; }
  unsigned char PrefvKrBimLastStich() override { return 0; }
  unsigned char IsHerz10Trumpf(DopTrumpfInfo&) override { return 0; }
  unsigned char ThereAreDoubleCards() override { return 0; }
  unsigned char IsSoloGame(DopTrumpfInfo info) override;
  bool IsSoloGame() override { return IsSoloGame(trumpfInfo) != 0; }
  unsigned char IamMindExpert() override;
  unsigned char IamMindProfi() override;
  int16_t GetMaxHighCard(int16_t group) override;
  int16_t GetMinimumTrumpCard(DopTrumpfInfo info) override;
  int16_t GetMinimumCard(DopTrumpfInfo info, int16_t group) override;
  int16_t GetMaxFarbCount(int16_t group, DopTrumpfInfo info) override;
  int16_t GetTheStrongOfThis(int16_t card) override;
  int16_t WhoIsNewPlayer(int16_t lastSeat) override;
  unsigned char InitLangfristStrat() override { return 1; }
  void LoadPlaylibRsrc() override {}
  void FreePlaylibRsrc() override {}
  void CheckWaitAbfrage(int16_t) override {}
  void CheckPlayKonvention(int16_t) override {}
  DopLangStrategie* GetLangFristLib(int16_t) override { return nullptr; }
  void CalcWktForPartner(int16_t) override {}
  bool IsAllLastStichSonderpktPlayed(int16_t) override { return true; }

 private:
  // Runs a tactic without playing: the card it chose (0 none) and reason.
  template <typename F>
  int16_t Try(F tactic, int16_t* reason);
  void CloseTrick(int16_t winner);
  // The game of `info` with the running game's marks, and the group as that
  // game has it (the trump suit is group 4).
  DopTrumpfInfo GameOf(DopTrumpfInfo info, int16_t* group) const;

  int16_t seat_ = -1;
  DopTrumpfInfo game_ = {};  // the game with all its marks
  bool dealt_[33] = {};      // the cards of the deck in play
  int16_t cardsPerHand_ = 8;
  int16_t strength_ = 7;
  // Answers already worked out: -1 not yet, else the card (0 none).
  int16_t last3_ = -1, last3Why_ = 0;
  int16_t bed3_ = -1, bed3Why_ = 0;
  int16_t max3_[33] = {};
  int16_t max3Why_[33] = {};
  bool max3Done_[33] = {};
};
