// The Schafkopf game module, a Doppelkopf module with the Schafkopf rules: the
// deal of 32 cards (24 with the short deck), the declaration round of the
// three rule sets (no bidding, partner cards, bidding) in place of the
// reservations, calling an ace, the solos, the Stock, the games when all
// pass (a new deal, a forced Rufspiel, Ramsch, Leaster), trick play, the Bock
// games and the booking of the result list. It owns the Schafkopf computer
// player; the Doppelkopf module's own player stays unmade, so what it does
// not override behaves as in the Doppelkopf module without a player (it
// leaves the game alone). The Doppelkopf steps that would still act on a
// Schafkopf game are overridden here.
#pragma once

#include <cstdint>
#include <functional>

#include "doppelkopf/PlayDoppelModul.h"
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

class PlaySchafModul : public PlayDoppelModul {
 public:
  PlaySchafModul() = default;

  using PlayDoppelModul::EndStich;
  using PlayDoppelModul::GameEnd;
  using PlayDoppelModul::ChgPreference;
  using Modul4Player::DoPlayOneCard;

  void InitSchafModul(SkatDisplayPref* pref, SchafkopfPref* block, DoppelkopfPref* dopBlock, bool countStats);
  void ChgPreference(SchafkopfPref* block);
  int16_t GetLastSay(int16_t seat) const { return seat >= 0 && seat < 4 ? answers[seat] : 0; }
  void ISayMore(int16_t seat);
  bool ShouldISayStock(int16_t seat);
  void PersonSay(int16_t seat, int16_t answer) override;
  int16_t GetCalcPlayer() const;
  // Lets every computer seat answer and settles the game to be played;
  // false when all passed and the hand is dealt again.
  bool DeclarationRound();
  bool InitSchPlayCards();
  // The question round of the rule sets that have one: each seat from the
  // leader says whether it plays ("Ich spiele", "Weiter", "Stock"); when
  // more than one plays, the solo round gives the game to the first seat
  // that owes its obligatory solo, else the seats bid by the rank of their
  // games ("Gut" withdraws). Games named at the table are taken as given.
  // Run again after a changed answer; DeclarationRound runs it when the
  // table did not.
  void QuestionRound();
  bool SoloRoundHeld() const { return soloRoundHeld_; }
  int16_t SoloRoundSeat() const { return soloRoundSeat_; }
  bool BiddingHeld() const { return biddingHeld_; }
  // The seat gives up with a card it may not play: the rest of the game
  // goes to the other party.
  bool LoseByPlayedWrongCard(int16_t seat) override;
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
  // The seat has played every obligatory solo it owes (true without them).
  bool HaveHePlayAllPflicht(int16_t seat) override;
  // The obligatory solos played so far, each seat counted up to the number
  // it owes.
  int16_t PlayedPflichtSoli() const;
  // The rule set asks the seats whether they play (rule set 2, and rule set
  // 1 when it begins with the question round).
  bool HasQuestionRound() const;
  // The seat must play a solo now: the games left in a series of fixed
  // length no longer cover the obligatory solos still owed (or the time
  // limit ran out with solos owed). The seat answers "plays", the others
  // pass; a computer seat chooses its solo at once.
  bool ShouldPlayPersZwangsSolo(int16_t& seat) override;
  bool IsTimeLimitErreicht(bool* forced) override;
  // The seat that plays the forced solo of this deal, -1 none.
  int16_t ForcedSeat() const { return forcedSeat_; }
  // The seat holds both partner cards of rule set 1 and plays a Farbsolo
  // in the Rufspiel's trump suit with them (the silent solo).
  bool DidIPlayStillesSolo(int16_t seat) const;
  // The holder of a card at the deal, -1 none.
  int16_t HolderOf(int16_t card) const;
  // After a card of the declarer: a caller who played the ace he called
  // himself, or the holder of both partner cards who played one of them
  // without a call, plays a Farbsolo alone from now on (true when the game
  // changed; the soloist's solo count goes up).
  bool CheckOwnPartnerCard(int16_t seat, int16_t card);
  bool HasPersonGame(int16_t seat) const { return seat >= 0 && seat < 4 && personGameSet[seat]; }
  // The seat at the table said "Ich spiele" and names its game later, in
  // the bidding (or alone, when no other seat plays).
  void SetPersonPlays(int16_t seat) {
    if (seat >= 0 && seat < 4) personPlays[seat] = 1;
  }
  // The seat at the table withdraws from the bidding ("Gut").
  void SetPersonGut(int16_t seat) {
    if (seat >= 0 && seat < 4) personGut[seat] = 1;
  }
  // The seat said "Ich spiele" and has neither named its game nor withdrawn.
  bool PersonBidOpen(int16_t seat) const {
    return seat >= 0 && seat < 4 && personPlays[seat] && !personGameSet[seat] && !personGut[seat];
  }
  // The seat whose bid the bidding waits for (-1 none): the seats before it
  // from the leader have bid, the seats after it bid once it named its game.
  int16_t BiddingOpenSeat() const { return biddingOpenSeat_; }
  // The game of the highest bid held by another seat while the bidding
  // waits for `seat` (0 none: the seat is the first to bid).
  uint32_t BidBefore(int16_t seat) const;
  // Whether the seat may withdraw from the bidding ("Gut"): never when at
  // most one seat still plays; always for the seat holding the bid; else
  // when the bid held is more than a Rufspiel.
  bool CanISayGood(int16_t seat) const;
  // The computer seats rate their hands before anyone answers, so that the
  // table can show their answers in turn.
  void PrepareDeclaration();
  // The computer player's card for the seat to play, taken on a copy of its
  // state (nothing of the running game changes).
  // The card suggested to the seat; with the Shift key held the seat's card
  // of this trick in the deal's previous play, while it may be played.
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
  int16_t GetAusspieler() override { return schAi ? schAi->ausspieler : 0; }
  void SetAusspieler(int16_t seat) override {
    if (schAi) schAi->ausspieler = seat;
  }
  int16_t GetCountStich() override { return schAi ? schAi->stichNr : 0; }
  int16_t GetAktStich(int16_t seat) override { return schAi && seat >= 0 && seat < 4 ? schAi->aktStich[seat] : 0; }
  int16_t GetCountStiche(int16_t seat) override { return schAi && seat >= 0 && seat < 4 ? schAi->tookTrick[seat] : -1; }
  void CalcErwValue() override;
  bool PlayOneCard(int16_t seat, bool* spoke, bool* a, bool* b) override;
  void EndStich(bool* over) override;
  void SetSimuState(bool c0, bool c1, bool c2, bool c3) override;
  void SetSpielart(int16_t style, int16_t seat) override;

  // Where the Doppelkopf module's steps do not apply to Schafkopf.
  // A Schafkopf table counts as a client's table whenever a server or the
  // client mode is on (the Doppelkopf table plays its own computer seats
  // under the server).
  bool IsClientPerson(int16_t seat) override { return PlayModulBasis::IsClientPerson(seat); }
  // Taking the last game back removes its row; the running sums stay.
  void DelLastPlayResult() override { Modul4Player::DelLastPlayResult(); }
  // No Sau in Schafkopf, and the table records the human's announcements
  // itself: the module takes none.
  bool HumanSaySomeThink(int16_t) override { return false; }
  void ISaySau(int16_t) override {}
  void ISaySuperSau(int16_t) override {}

  // The seat gives the game up: the Augen still in play and one trick go to
  // the first seat of the other party; the game is over.
  bool SpielAufgabe(int16_t seat, bool alone) override;
  void EspSayRestCardSure(bool claimed, int16_t seat) override;
  // Takes a game back: the soloist's solo count, and the dealer moves on
  // after an obligatory solo or under the dealer-keeps rule.
  void Replay(bool undo) override;
  void ClearStatistik() override;
  // Books the human's placing at the end of a series (table, cup or other
  // mode) in the series statistics.
  void Do4SchafSiegerStati(int16_t place, int16_t mode);
  // A new series: no games, solos and Bock games yet, an empty result list.
  void StartNewSeries();
  // After the module and its computer player were loaded from a saved state:
  // the marks of the running game (a Bock game, a solo) follow from it.
  void RestoreGameMarks();

  // Scoring steps.
  void CalcOne4erResult(One4erResult& row, DopPointTable& table) override;
  void MakeSumResult(DopPointTable& table) override;

  SchaffCalcBestCard* Ai() const { return schAi; }
  SchafkopfPref* Block() const { return schafPref; }
  int16_t W(int offset) const;
  int32_t L(int offset) const;
  int16_t Leader() const { return static_cast<int16_t>((dealer + 1) & 3); }

  // ---- fields ----
  int16_t bidderSeat = -1;
  DopTrumpfInfo chosenGame = {};
  SchafkopfPref* schafPref = nullptr;
  // The Schafkopf computer player (owned).
  SchaffCalcBestCard* schAi = nullptr;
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
  // Seats at the table that said "Ich spiele" (the game named later), and
  // those that withdrew from the bidding.
  uint8_t personPlays[4] = {};
  uint8_t personGut[4] = {};
  // Each seat's answer to the first question (before the solo round and
  // the bidding changed it), 0 none yet.
  int16_t firstSay[4] = {};

 private:
  void Announcements();
  bool PartnerCardDecision(const std::function<bool(const DopTrumpfInfo&, int16_t, const RufartTyp&, int16_t)>& start);
  void CalcStatistikEndStich(int16_t winner);
  void CalcStatistik(int16_t simWinner) override;
  void BookHumanTrick(int16_t winner, int soloistAt, int otherAt);
  bool BookStockOnly();
  bool IsBock() const { return bockGamesLeft > 0; }
  void AddStat(int offset, int32_t delta);
  void CalcStatistik();
  bool lastWasSolo_ = false;
  int16_t forcedSeat_ = -1;
  bool questionsDone_ = false;
  bool soloRoundHeld_ = false;
  bool biddingHeld_ = false;
  int16_t soloRoundSeat_ = -1;
  int16_t biddingOpenSeat_ = -1;
  bool bockGame_ = false;
  // The tricks of the deal's previous play (a replayed deal), else empty.
  SchTrick oldTricks_[SchaffCalcBestCard::kMaxCards] = {};
};
