// The Doppelkopf game module: the deal, the reservation round (Vorbehalt,
// Pflichtsolo, Lustsolo, Hochzeit, Trumpfarmut with its card exchange,
// Schmeissen), the start of trick play, trick play with the announcements,
// the game value with the Bock rounds, and the result list. The game-
// specific steps are virtual so that a derived game can replace them.
#pragma once

#include <cstdint>

#include "doppelkopf/DoppelCalcBestCard.h"
#include "doppelkopf/Modul4Player.h"
#include "skat/base/FourPlayerPref.h"

// The computer player of the running Doppelkopf module (null before one was
// created).
extern DoppelMitProfiTaktik* gReroAss;

// Series statistics of the Doppelkopf block (with the statistics switch of
// the program preferences on): a series ended with the human at `place`
// (0 first .. 3, -1 none) in a cup (mode 8), at a table (mode 1) or in a
// league (other modes). They book into the block of the module that was set
// up last.
void Do4SiegerStati(int16_t place, int16_t mode);
// Finds `seat` in the four seats ordered by their placing and books its
// placing; the Schafkopf series book their own statistics.
void Do4SiegerStatiMitSeek(const int16_t* seats, int16_t seat, int16_t mode, bool doppelkopf);

// Reservation phases.
enum : int16_t {
  kPhaseVorbehalt = 1,
  kPhasePflichtsolo = 2,
  kPhaseLustsolo = 4,
  kPhaseSpiel = 16,
  kPhaseArmut = 32,
  kPhaseSchmeissen = 64,
  kPhaseWahl = 128,
};

// The timing class of an announcement the hint suggests (0 none): Re 1 at
// the last moment, 2 at the own card in trick 1 without waiting, 5 the Kreuz
// Dame / Pik Dame conventions, 8 right after the first card (inviting), 9 at
// the own card with waiting (forcing), 10 before the first card (Herz 10);
// Kontra 1 at the last moment, 3 the silent Kontra query; keine 90 1 at once,
// 2 before the partner's card, 3 at the last moment.
using DopSayKonventionTimes = int16_t;

class PlayDoppelModul : public Modul4Player {
 public:
  PlayDoppelModul() = default;

  using Modul4Player::BeginStich;
  using Modul4Player::DoPlayOneCard;
  using Modul4Player::EndStich;
  using Modul4Player::GameEnd;
  using Modul4Player::AddResultToList;
  using Modul4Player::VorschlagCard;
  using Modul4Player::ChgPreference;

  // Operations this class adds, in order.
  virtual void InitDoppelModul(SkatDisplayPref* pref, DoppelkopfPref* block, bool countStats, bool withAi);
  virtual void PrefToAssdata();
  virtual void PersonSay(int16_t seat, int16_t answer);
  virtual int16_t ShouldISayCardsFromChanging(int16_t seat);
  virtual bool ShouldIGetCardsFromChanging(int16_t seat, int16_t n);
  virtual int16_t HowManyPersonSayVorbehalt();
  virtual int16_t EndAskBeforePlay(int16_t seat);
  virtual void WhichPersonGetCards(int16_t* seat);
  virtual void SetPersonGetCards(int16_t seat);
  virtual bool CanIKartentausch(int16_t seat);
  virtual void DoAutoKartenTausch(int16_t* trumpsBack, int16_t* taker);
  virtual void DoManKartenTausch(int16_t seat, DopKarten* cards);
  virtual bool IsGiveAnswer(int16_t seat);
  virtual DopTrumpfInfo WhichSpielart(int16_t seat);
  virtual void HumanSaySoloart(DopTrumpfInfo game);
  // What the human's choice in the game choice leads to.
  enum HumanChoice : int16_t {
    kChoicePlay = 0,             // a solo: the game begins
    kChoiceThrown = 1,           // thrown in: no game, the game-end panel
    kChoicePovertyTaken = 2,     // poverty: a seat took the trumps and gave cards back
    kChoicePovertyUntaken = 3,   // poverty that nobody took: the game is played as it stands
    kChoicePovertyNoGame = 4,    // poverty that nobody took: no game
  };
  // The human's game from the game choice (after HumanSaySoloart): a solo
  // is played as a voluntary one; throwing in ends the deal; a poverty hands
  // the human's trumps over to the first computer seat that takes them,
  // which gives as many cards back (`taker`, `trumpsBack`).
  HumanChoice HumanChoosesGame(DopTrumpfInfo game, int16_t* taker, int16_t* trumpsBack);
  // The poverty exchange by hand: whether `card` may be marked to go back to
  // the poverty seat, with `marked` cards marked so far of `received`;
  // `fromReceived` for a card among those received. Plain cards of the hand
  // go first, trumps and received cards only when no plain card is left.
  bool MayGiveBack(int16_t seat, DopKarten card, bool fromReceived, int16_t marked, int16_t received);
  // The forced solo of `forced` begins: the human chooses its game, a
  // computer seat's answers settle it.
  // Sorts the seat's hand as the game `game` would order it; the game being
  // chosen stays.
  void DoCardSortAs(int16_t seat, DopTrumpfInfo game) {
    if (!ai) return;
    const DopTrumpfInfo saved = ai->trumpfInfo;
    ai->trumpfInfo = game;
    DoCardSort(seat);
    ai->trumpfInfo = saved;
  }
  void BeginForcedSolo(int16_t forced) { phase = forced == 0 ? kPhaseWahl : 0; }
  virtual bool HasPersonSayAnyAtThisStich(int16_t seat);
  virtual void CalcStatistikEndStich();
  virtual void CalcStatistik(int16_t seat);
  virtual int16_t DoPlayOneCard(DopKarten card, int16_t seat, bool second);
  // The card suggested to the human (0 none), the announcement it would
  // make (code, -1 none) with its timing class (`reason`), and in `a`
  // whether the human takes every remaining trick. With the Shift key held
  // the human's card of this trick in the deal's previous play, while it may
  // be played. A silent Kontra query comes as code 0 with reason 3.
  virtual DopKarten VorschlagCard(int16_t* code, bool* a, bool* b,
                                  DopSayKonventionTimes* reason = nullptr);
  virtual void ISaySau(int16_t seat);
  virtual void ISaySuperSau(int16_t seat);
  virtual bool ShouldISaySau(int16_t seat, int16_t n);
  virtual bool ShouldISaySuperSau(int16_t seat, int16_t n, bool* flag);
  virtual void Replay(bool undo);
  virtual void CalcOne4erResult(One4erResult& row, DopPointTable& table);
  virtual void MakeSumResult(DopPointTable& table);
  virtual void AddResultToList(DopPointTable& table);
  virtual void ClearStatistik();
  virtual bool HaveHeHochzeit(int16_t seat);
  virtual bool HaveHePlayAllPflicht(int16_t seat);

  // PlayModulBasis / Modul4Player
  // The server leaves a four-player pairing's play to the human's table,
  // which plays its computer seats itself: only a remote client's table
  // would wait for the other seats' cards.
  bool IsClientPerson(int16_t) override { return gClientModus != 0; }
  void Free() override;
  bool IsOpenEndGame() override;
  void NewSpiel(bool replay) override;
  void SetSpielart(int16_t style, int16_t seat) override;
  int16_t GetAusspieler() override;
  void SetAusspieler(int16_t seat) override;
  bool ShouldAnswerRe() override { return false; }
  bool ShouldAnswerKontra(int16_t) override { return false; }
  bool FinishGame() override;
  void ClearStich() override;
  void DoPlayClientCard(int16_t, int16_t) override {}
  bool IsHumanNextPlayer() override;
  bool ShouldPlayPersZwangsSolo(int16_t& seat) override;
  bool SpielAufgabe(int16_t seat, bool alone) override;
  bool LoseByPlayedWrongCard(int16_t seat) override;
  void EspSayRestCardSure(bool claimed, int16_t seat) override;
  void GameEnd(bool a, bool b) override;
  bool IsPunkteErreicht() override;
  bool IsTimeLimitErreicht(bool* forced) override;
  void ChgPreference() override;
  void SetSimuState(bool c0, bool c1, bool c2, bool c3) override;
  void DoCardSort(int16_t seat) override;
  int16_t GetCountStich() override;
  int16_t GetAktStich(int16_t seat) override;
  void GetWhoIsRe(int16_t* seats) override;
  void InitSpielartForPlayer(int16_t count, bool on) override;
  void VorschlagSpielart(int16_t seat, DopTrumpfInfo* out) override;
  bool HumanSaySomeThink(int16_t code) override;
  void InitPlayCards() override;
  int16_t GetCountStiche(int16_t seat) override;
  void GetCardsInHandForAll(int16_t* counts) override;
  void CalcErwValue() override;
  bool PlayOneCard(int16_t seat, bool* spoke, bool* a, bool* b) override;
  void HIIcheckPlayTime(int16_t seat, int16_t ms) override;
  bool DoPlayLastCardsInStich(bool* a, bool* b, int16_t* spoke) override;
  void EndStich(bool* over) override;
  void GetLastCards(int16_t* a, int16_t* b, int16_t* c, int16_t* d) override;
  void DelLastPlayResult() override;

  // Announcements.
  bool CanISayAnythink(int16_t seat, int16_t* kind);
  // Lets the computer seats answer from the leader, leaving one seat out;
  // true when one announced.
  bool DoSayAnybody(int16_t leaveOut);
  bool DidWaitTheLastAnswer();
  bool CheckWaitAbfrage(bool* changed);
  bool GetAllRestCard(int16_t seat);
  // Whether the seat's claim of the remaining tricks holds, judged from what
  // the seat sees: its own hand, the cards played and the trick on the
  // table. Beside the computer player's test for a leader, a seat's last
  // card that no unseen card can beat holds.
  bool IsRestClaimSure(int16_t seat);
  // The seat whose last move claimed every remaining trick (its claim test
  // held when it played), -1 none; reading it clears it. An announcement
  // alone is no claim.
  int16_t TakeClaimSeat() {
    const int16_t s = claimSeat_;
    claimSeat_ = -1;
    return s;
  }

  DoppelMitProfiTaktik* Ai() const { return ai; }
  DoppelkopfPref* Block() const { return reroPref; }
  // An untaken poverty hand is played as a normal game.
  int16_t BlockWord410() const { return BlockWord(410); }
  // The row the last game booked (also when the list keeps no rows).
  const One4erResult& LastRow() const { return lastRow_; }
  bool AnyHumanSeat() const { return !computerSeat[0] || !computerSeat[1] || !computerSeat[2] || !computerSeat[3]; }

  // ---- fields, in order ----
  int16_t phase = 0;
  DopPointTable pointTable = {};
  int16_t answers[4] = {};
  int16_t reserved27[27] = {};
  DoppelkopfPref* reroPref = nullptr;
  DoppelMitProfiTaktik* ai = nullptr;

 protected:
  int16_t BlockWord(int offset) const;
  int32_t BlockLong(int offset) const;
  void AddBlockLong(int offset, int32_t delta);
  bool PflichtsoliOn() const { return BlockWord(10) != 0; }
  bool AnnouncementsOn() const { return BlockWord(4) != 0; }
  int16_t PflichtsoliPerPlayer() const { return BlockWord(12); }
  int16_t Successor(int16_t seat) const { return static_cast<int16_t>((seat + 1) & 3); }
  uint32_t SeatWord(int16_t seat) const;
  void SetMarker(int16_t seat, int16_t marker);
  int16_t Marker(int16_t seat) const;
  int16_t SettleComputerReservations(int16_t seat);
  int16_t OwedSolos() const;
  // The soloist as the computer player knows it (-1 none).
  int16_t KnownSoloist() const { return ai ? static_cast<int16_t>(ai->solistPerson) : -1; }
  void CountNewSoloist(int16_t before);

  One4erResult lastRow_ = {};
  // The time limit set the forced-solo state: the owed solos are played.
  int16_t timeForcedSolos_ = 0;
  int16_t claimSeat_ = -1;
};
