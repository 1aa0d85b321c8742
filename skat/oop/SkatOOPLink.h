// The object player's side of the bridge to the Skat module. The module
// hands its table state over in plain values (deck-order cards), so that
// this header needs neither the module's nor the core's headers.
//
// Every Skat module owns one link with its own object player. The link
// follows its module by itself: before every decision it brings the object
// player up to the table (the game of the deal, the finished tricks, the
// cards of the running trick), so every card of the table - human,
// rule-based engine, network - is played in the object player too. When it
// cannot follow step by step (it was not asked for a while, the styles were
// changed, the game was put in place from outside) it plays the game again
// from the deal with the tricks the table records. A card the object player
// chose that the table did not keep, and every card it chose for a seat the
// table does not play itself (a hint, a trial move, a refused card), is
// taken back.
#pragma once

#include <cstdint>

class SkatDisplayPref;
class SkatOOPCalcBestCard;

// The table as the module sees it. Cards in deck order 1..32, 0 = none.
struct SkatOopTable {
  uint8_t savedDeal[32];     // the deal: seat s holds 10 s .. 10 s + 9, skat 30, 31
  uint8_t pushed[2];         // the declarer's pushed cards (Hand: the skat), 0 none
  uint8_t hands[3][10];      // the cards each seat still holds
  uint8_t trick[3];          // running trick by seat
  int16_t trickLeader;
  uint8_t lastTrick[3];      // the last finished trick by seat
  int16_t lastTrickLeader;
  uint8_t tricks[10][3];     // the finished tricks by seat
  int16_t trickLeaders[10];  // their leaders, -1 for a trick not played
  int16_t trickNo;           // 1..10, 11 after the last trick
  int16_t leader;            // leader of the running trick (winner of the last)
  int16_t declarer;          // the declarer's seat
  uint8_t gameClass;         // 0 Null, 1 Grand, 2 suit, 3 Ramsch, 255 none
  uint8_t gameByte;          // computer-player game byte of the declarer
  uint8_t nullVariant;       // 0..3
  uint8_t trumpSuit;         // 0..3 in suit games
  int16_t gameCounter;       // changes with every deal
  uint16_t spielart;         // the module's game word
  uint8_t gameRunning;
  int16_t strength[3];       // the object player's strength code per seat
  uint8_t isComputer[3];
  int16_t bid;
};

class SkatOOPLink {
 public:
  SkatOOPLink() = default;
  ~SkatOOPLink();
  SkatOOPLink(const SkatOOPLink&) = delete;
  SkatOOPLink& operator=(const SkatOOPLink&) = delete;

  // Creates the object player (its set-up with the preferences, the
  // Doppelkopf block as its type record) and publishes it in gAssOOP.
  bool Init(SkatDisplayPref* pref, char* dopPref);

  // Makes `other` a copy of this link: the whole object player (by
  // assignment) and how far it followed its table. The copy's reason-log
  // blocks are released and its entries cleared, so that only this object
  // player owns the blocks it logs into.
  void CopyTo(SkatOOPLink& other) const;

  // The seat's card in deck order; false when the object player chose none
  // or cannot follow the table. claim: the seat takes all remaining tricks.
  bool ChooseCard(const SkatOopTable& t, int16_t seat, uint8_t& card, unsigned char& claim);
  // Whether the seat takes all remaining tricks (the object player is left
  // as it was).
  bool GetAllRestCard(const SkatOopTable& t, int16_t seat);
  // Null: the seat, a defender about to lead, is told whether the declarer
  // can no longer be forced to take a trick.
  bool DeclarerNoCardsMore(const SkatOopTable& t, int16_t seat);
  // Brings the object player up to the table.
  bool Sync(const SkatOopTable& t);

  // A new deal: the object player forgets the last one. When the deal is
  // played again, the tricks of its last playing are kept (alteStiche); the
  // table of that playing (finished may be null) closes the trick the object
  // player has not closed yet.
  void NewDeal(const SkatOopTable* finished, bool replay);

  // The object player's game choice for a seat's twelve cards (deck order,
  // skat places may be 0): the cards go into the seat's record with its
  // strength and the leader, CheckSolis values them - against 17 in the
  // bidding, against the bid reached (forced) once the seat has won it.
  // Answers the chosen game word (0 none) with its trump suit, the trump
  // count and the limit flag. Whatever the object player held of a game is
  // dropped (the record of the last playing stays).
  int16_t ChooseGame(const uint8_t twelve[12], int16_t seat, int16_t strength, int16_t leader,
                     bool withRamsch, unsigned char* limit, uint32_t* word, int32_t* trumpSuit,
                     int16_t* trumpCount, bool forced = false, int16_t bid = 17);

  // The seat's card of trick trickNo (1..10) in the last playing of this
  // deal, deck order; 0 when that playing left none.
  uint8_t OldTrickCard(int16_t trickNo, int16_t seat) const;

  // The object player's game word and trump suit of a game.
  static void GameWord(uint8_t gameClass, uint8_t gameByte, uint8_t nullVariant, uint8_t trumpSuit,
                       uint32_t* word, int32_t* suit);
  static uint8_t DeckToCode(uint8_t deckCard);
  static uint8_t CodeToDeck(uint8_t code);

  // The object player's record of the running game, for checks: tricks it
  // has closed, the cards (deck order, by seat) and winner of one of them.
  int16_t ClosedTricks() const;
  void ClosedTrick(int16_t i, uint8_t bySeat[3], int16_t* winner) const;
  uint32_t Word() const;
  // Entries in the seat's reason log; -1 when the object player logs the
  // seat into no block.
  int16_t ReasonLogCount(int16_t seat) const;

  SkatOOPCalcBestCard* Object() const { return ai_; }
  uint32_t takenBack = 0;   // chosen cards the table did not keep
  uint32_t outOfStep = 0;   // decisions refused because the history is unknown
  uint32_t winnerDiffers = 0;  // tricks whose winner the table named otherwise
  uint32_t rebuilt = 0;     // games played again from the deal to join the table late

 private:
  bool StartGame(const SkatOopTable& t);
  bool Follow(const SkatOopTable& t);
  void ResetForDeal(unsigned char keepTricks);
  bool PlayInto(int16_t seat, uint8_t deckCard);
  bool PlayTableCard(int16_t seat, uint8_t deckCard);
  bool Fail();
  void SaveBase();
  void RestoreBase();
  bool Kept(const SkatOopTable& t, int i) const;

  SkatOOPCalcBestCard* ai_ = nullptr;
  // The state before the first decision the table has not confirmed yet.
  SkatOOPCalcBestCard* base_ = nullptr;
  // Scratch copy for the questions that must leave the object player alone.
  SkatOOPCalcBestCard* scratch_ = nullptr;
  int16_t baseLogCount_[3] = {-1, -1, -1};
  bool started_ = false;
  uint8_t dealComputer_[3] = {0, 1, 1};  // the computer seats of the deal
  uint8_t dealSeen_[32] = {};
  int16_t gameSeen_ = -1;
  uint16_t wordSeen_ = 0;
  int16_t declSeen_ = -1;
  // Decisions not yet confirmed by the table (a trial may make several).
  struct Pending {
    int16_t seat;
    uint8_t card;
    int16_t trick;
  };
  Pending pending_[8] = {};
  int16_t pendingCount_ = 0;
  // Kept decisions to be made again after a later one was taken back.
  Pending redo_[8] = {};
  int16_t redoCount_ = 0;
  int16_t redoNext_ = 0;
};
