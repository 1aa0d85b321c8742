// The Schafkopf game module on the four-player base: the deal of 32 cards (24
// with the short deck), the declaration round of the three rule sets
// (no bidding, partner cards, bidding), calling an ace, the solos, the Stock,
// the games when all pass (a new deal, a forced Rufspiel, Ramsch, Leaster),
// trick play, the Bock games and the booking of the result list. It owns the
// Schafkopf computer player; the game-specific steps of the trick cycle are
// its own overrides of the base's hooks.
#pragma once

#include <cstdint>

#include "doppelkopf/Modul4Player.h"
#include "schafkopf/SchaffCalcBestCard.h"
#include "skat/base/FourPlayerPref.h"

// The computer player of the running Schafkopf module (null before one was
// created).
extern SchaffCalcBestCard* gSchAss;

// Declaration phases.
enum : int16_t {
  kSchPhaseFrage = 1,
  kSchPhaseSolo = 2,
  kSchPhaseRufen = 4,
  kSchPhaseSpiel = 64,
  kSchPhaseOhneReizen = 128,
  kSchPhasePartnerKarten = 256,
};

// Answers of the declaration round.
enum : int16_t {
  kSchAnswerNone = 0,
  kSchAnswerWeiter = 1,
  kSchAnswerIchSpiele = 2,
  kSchAnswerStock = 3,
  kSchAnswerGut = 8,
};

// An announcement made before the first card.
struct SchSay {
  int16_t seat;
  int16_t code;  // 0 Kontra, 1 Re, 8 Supra, 9 Resupra
};

class PlaySchafModul : public Modul4Player {
 public:
  PlaySchafModul() = default;

  using Modul4Player::EndStich;
  using Modul4Player::GameEnd;
  using Modul4Player::ChgPreference;
  using Modul4Player::DoPlayOneCard;

  void InitSchafModul(SkatDisplayPref* pref, SchafkopfPref* block, DoppelkopfPref* dopBlock, bool countStats);
  void ChgPreference(SchafkopfPref* block);
  int16_t GetLastSay(int16_t seat) const { return seat >= 0 && seat < 4 ? answers[seat] : 0; }
  void ISayMore(int16_t seat);
  bool ShouldISayStock(int16_t seat);
  void PersonSay(int16_t seat, int16_t answer);
  int16_t GetCalcPlayer() const;
  // Lets every computer seat answer and settles the game to be played;
  // false when all passed and the hand is dealt again.
  bool DeclarationRound();
  bool InitSchPlayCards();
  // The game a seat at the table named itself (word 0 = pass), kept by the
  // declaration round in place of the computer player's choice; the call is
  // the ace of a Rufspiel (suit -1 none).
  void SetPersonGame(int16_t seat, const DopTrumpfInfo& game, const RufartTyp& call);
  // The seat at the table answered "Stock" (a pass that books the Stock).
  void SetPersonStock(int16_t seat) {
    if (seat >= 0 && seat < 4) personStock[seat] = 1;
  }
  // The first seat from the leader that still owes an obligatory solo, -1
  // none.
  int16_t OwingSoloSeat() const;
  bool HasPersonGame(int16_t seat) const { return seat >= 0 && seat < 4 && personGameSet[seat]; }
  // The computer seats rate their hands before anyone answers, so that the
  // table can show their answers in turn.
  void PrepareDeclaration();
  // The computer player's card for the seat to play, taken on a copy of its
  // state (nothing of the running game changes).
  int16_t VorschlagCard(int16_t seat);
  // Plays a card for a seat; false when it is not the seat's turn or the
  // card is not legal (the player's refusal code in *code).
  bool DoPlayOneCard(int16_t card, int16_t seat, int16_t* code);

  // PlayModulBasis / Modul4Player
  void Free() override;
  Kartenspiele GetPersonen() override { return kSpielSchafkopf; }
  void NewSpiel(bool replay) override;
  bool FinishGame() override;
  void GameEnd(bool a, bool b) override;
  bool IsReroGame() override { return false; }
  bool IsHumanNextPlayer() override;
  void GetCardsInHandForAll(int16_t* counts) override;
  bool IsOpenEndGame() override { return L(sch_pref::kSeriesEnd) == 1; }
  bool IsPunkteErreicht() override;
  int16_t GetAusspieler() override { return ai ? ai->ausspieler : 0; }
  void SetAusspieler(int16_t seat) override {
    if (ai) ai->ausspieler = seat;
  }
  int16_t GetCountStich() override { return ai ? ai->stichNr : 0; }
  int16_t GetAktStich(int16_t seat) override { return ai && seat >= 0 && seat < 4 ? ai->aktStich[seat] : 0; }
  int16_t GetCountStiche(int16_t seat) override { return ai && seat >= 0 && seat < 4 ? ai->tookTrick[seat] : -1; }
  void CalcErwValue() override;
  bool PlayOneCard(int16_t seat, bool* spoke, bool* a, bool* b) override;
  void EndStich(bool* over) override;
  void SetSimuState(bool c0, bool c1, bool c2, bool c3) override;
  void SetSpielart(int16_t style, int16_t seat) override;

  // The seat gives the game up: the Augen still in play and one trick go to
  // the first seat of the other party; the game is over.
  bool SpielAufgabe(int16_t seat, bool alone) override;
  void EspSayRestCardSure(bool claimed, int16_t seat) override;
  // Takes a game back: the soloist's solo count, and the dealer moves on
  // after an obligatory solo or under the dealer-keeps rule.
  void Replay(bool undo);
  void ClearStatistik();
  // After the module and its computer player were loaded from a saved state:
  // the marks of the running game (a Bock game, a solo) follow from it.
  void RestoreGameMarks();

  // Scoring steps.
  void CalcOne4erResult(One4erResult& row, const DopPointTable& table);
  void MakeSumResult(DopPointTable& table);

  SchaffCalcBestCard* Ai() const { return ai; }
  SchafkopfPref* Block() const { return schafPref; }
  const One4erResult& LastRow() const { return lastRow_; }
  int16_t W(int offset) const;
  int32_t L(int offset) const;
  int16_t Leader() const { return static_cast<int16_t>((dealer + 1) & 3); }

  // ---- fields ----
  int16_t bidderSeat = -1;
  DopTrumpfInfo chosenGame = {};
  SchafkopfPref* schafPref = nullptr;
  DoppelkopfPref* reroPref = nullptr;
  int16_t phase = 0;
  int16_t answers[4] = {};
  DopPointTable pointTable = {};
  SchaffCalcBestCard* ai = nullptr;
  int16_t saysCount = 0;
  SchSay says[8] = {};
  // The expected Augen of the declaring party taken by CalcErwValue.
  int16_t erwAugen = -1;
  // The Stock units in the pot before the game (for the booking check).
  int16_t stockBefore = 0;
  // Games named at the table (SetPersonGame), cleared by each deal.
  uint8_t personGameSet[4] = {};
  DopTrumpfInfo personGame[4] = {};
  RufartTyp personCall[4] = {};
  uint8_t personStock[4] = {};

 private:
  void Announcements();
  bool BookStockOnly();
  bool IsBock() const { return bockGamesLeft > 0; }
  void AddStat(int offset, int32_t delta);
  void CalcStatistik();
  bool lastWasSolo_ = false;
  One4erResult lastRow_ = {};
  bool bockGame_ = false;
};
