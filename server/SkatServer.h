// The server object: users, modes and the series of the single table. The
// running pairings, the league schedule, the cup and the network operations
// are built elsewhere; this object answers for a single table.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/MACDEFPC.h"
#include "server/MessageKinds.h"

class SkatDisplayPref;
class PlayModul;
class PlayDoppelModul;
struct DokoGameRecord;
class PlaySchafModul;
struct SchafGameRecord;
class ServerClientPort;
struct One4erResult;
struct OneResult;

// One pairing of a match day as the match-day table hands it out; the
// table is a head of kSpieltagHead bytes (entry count, match day, number of
// match days) and the entries. A four-player list keeps the four games won
// (one byte each) in `placePoints`.
#pragma pack(push, 1)
struct OneMatchForPlayday {
  char nickname[4][33];
  int32_t points[4];
  int32_t leistung[4];
  uint8_t placePoints[4];
  uint8_t placeLeistung[4];
  uint8_t status;  // 0 open, 1 finished, 2 in play
};
#pragma pack(pop)
static_assert(sizeof(OneMatchForPlayday) == 173, "match-day entry is 173 bytes");
constexpr int32_t kSpieltagHead = 6;

#pragma pack(push, 1)
struct OneUserRec {
  int16_t userKey;
  char nickname[29];
  int32_t dbUserId;
  uint8_t style;
};
struct ActiveOneUser {
  int32_t loginState;
  int16_t userKey;
  int16_t reserved1;
  int16_t tableWord;
  int32_t reserved2;
  int32_t accountValue;
  char nickname[29];
  int32_t dbUserId;
  int32_t endpoint;
};
#pragma pack(pop)
static_assert(sizeof(OneUserRec) == 36, "user record is 36 bytes");

struct OneActivePaarung;
struct SimuPaarung;
struct SimuGameRecord;

// The game parameters of a series as the server hands them to a table.
#pragma pack(push, 1)
struct OneSpielparameter {
  int16_t serverMode;
  uint8_t officialRules;
  uint8_t ramsch;
  uint8_t grand24;
  uint8_t kontraRe;
  uint8_t handLostDouble;
  uint8_t ramschVariantA;
  uint8_t ramschVariantB;
  uint8_t showCardsOnGiveUp;
  uint8_t wrongCardLoses;
  uint8_t ratingOn;
  int16_t countUser;
  int16_t gamesPerPaarung;
  int16_t aktSpieltag;
  int16_t countSpieltage;
  int16_t countPaarungen;
  int16_t countUser2;
  int16_t bockRules;
  int16_t bockGames;
};
#pragma pack(pop)
static_assert(sizeof(OneSpielparameter) == 28, "game parameters are 28 bytes");

// Server modes.
enum : int16_t { kServerTable = 1, kServerLiga = 2, kServerPokal = 8, kServerClub = 16 };
// The mark of a club user in the lobby who asked to be seated at a table
// (beside the low byte of its login state).
constexpr int32_t kLoginWantsTable = 0x1000;
// The mark of a user whose connection ended (the low byte keeps its state).
constexpr int32_t kLoginStateLost = 0x4000;
constexpr int kNicknameMax = 27;

class VirtualNetObj;

class SkatServerCl : public TObject {
 public:
  SkatServerCl() = default;

  virtual void InitServer(PlayModul* tableModul, SkatDisplayPref* pref, TObject* clientView);
  virtual void ResetUser();
  virtual void NewLigaStruct();
  virtual void NewPokalStruct();
  virtual void New3PersStruct();
  virtual void NewStruct();
  virtual void QuitServerMode();
  virtual void ResetForOpenGame();
  // Whether the series of the single table is over by the preferences' end
  // rule; `sheet` is the table's score sheet (a SpielerResult handle: the
  // game count, then the points, won and lost games and performance ratings
  // of the three seats). Only in the single-table mode.
  virtual bool Is3PersSpielFinish(const char* sheet);
  virtual void SetWaitDlogInfo(int32_t value, int16_t kind);
  virtual void SetUserSpielart(bool fixed, int16_t index, int32_t mask, OneUserRec* rec);
  virtual void SetPlayBegin(bool begin);
  virtual int32_t DoIdleAction();
  virtual void GetPlayerName(char* buffer, int16_t index);
  // The game parameters (OneSpielparameter, 28 bytes) for a user: the
  // server's cached block, rebuilt when the match day changed.
  virtual void ClientGetPreference(int16_t key, char** h);
  virtual void StopServer();
  virtual void ForceRedraw() {}
  // League (LigaSchedule.cpp): match days of a league of n users, the rows in
  // `pairings`; places of a pairing's three totals.
  virtual int16_t GetCountLigaRunden(int32_t n, int16_t* pairings);
  virtual void GetPaarPoint(int32_t t0, int32_t t1, int32_t t2, int16_t places[3]);
  // Cup (PokalDraw.cpp).
  virtual bool BeginPokalHoffnung();
  virtual void BeginPokalRunde();

  // Running pairings (ActPaarung.cpp).
  virtual bool AddActPaarung(int16_t key0, int16_t key1, int16_t key2, unsigned char* available, int16_t row,
                             char* table);
  virtual bool CheckOnePaarAction(OneActivePaarung* p);
  OneActivePaarung* RequestPaarung(int16_t i);
  virtual void EndPaarung(OneActivePaarung* p);
  virtual void MakeAllActivPaarung(int16_t key);
  void DoStartAllGames(int16_t first);
  virtual void DoStartOnePaar(OneActivePaarung* p, bool firstDeal);
  // Messages of a running pairing to its human seats.
  void TellRzw(const OneActivePaarung* p, int16_t to, int16_t about, int16_t value);
  void TellSpielart(const OneActivePaarung* p, int16_t to, int16_t word, int16_t c1, int16_t c2, int16_t declarer);
  void TellWinner(const OneActivePaarung* p);
  void TellWinnerTo(const OneActivePaarung* p, int16_t seat);
  // The value a table is told for a booked row of the score sheet: the
  // declarer's points (in Bierlachs a won game's loss of the next seat).
  int16_t RowWinnerValue(const OneResult* row, int16_t declarer) const;
  // Tells a seat the first `rows` finished games of its table again, as the
  // others were told them (a deal, the first one clearing its score sheet;
  // the bid, the game, Kontra and Re; the result), so that its score sheet
  // books the same rows.
  void ReplaySheetTo(const OneActivePaarung* p, int16_t seat, int32_t rows, const char names[2][29]);
  int16_t SimPersSayRZW(OneActivePaarung* p);
  void SimPersSaveSkat(OneActivePaarung* p);
  bool SimPersPlayCard(OneActivePaarung* p);
  void SimSpielEnd(OneActivePaarung* p);
  bool SimPaarungsEnd(OneActivePaarung* p);
  int16_t ActPaarungCount() const;
  OneActivePaarung* ActPaarung(int16_t index);
  int16_t SeekPaarung(int16_t key) const;
  // Whether running pairing `index` seats `key` in seats 0-2.
  bool SeekPaarungSeat(int16_t index, int16_t key);
  void DeletePaarung(int16_t index);
  void DeleteAllPaarung();
  bool FinishPaarung();
  void UserLogOffFromPaarung(int16_t index, int16_t key);

  // Simulated play of computer users' pairings (SimulateGame.cpp).
  virtual bool SimulateGame(PlayModul* modul, int16_t style0, int16_t style1, int16_t style2, int16_t style3,
                            int32_t games, int32_t* sums1, int32_t* sums2, bool poll);
  virtual bool SimulateSpieltag(int16_t day, int16_t key, bool notForced);
  bool HandleSimuTask() { return false; }
  // A computer users' pairing of schedule row `row` in a module of its own:
  // set up, advanced by one step (a game in a league, the whole pairing in a
  // cup; true once it has played its games), and closed with its result
  // record, places and league-table rows.
  virtual bool BeginSimuPaarung(int16_t row, SimuPaarung* p);
  virtual bool StepSimuPaarung(SimuPaarung* p);
  virtual void EndSimuPaarung(SimuPaarung* p);
  // The match-day change that a user asks for (message kind 4): the league
  // simulates the computer pairings of the day and moves on; the cup
  // simulates the round and draws the consolation round or the next round
  // (SpieltagWechsel.cpp).
  bool CanDoNextSpieltag(bool onlyCurrentDay, int16_t key, int16_t pairing);
  void DoSpieltagWechsel(int16_t key, bool notForced);
  // The club's tables (ClubTables.cpp). A logged-in user of the lobby asks
  // to be seated (message kind 3 with data 1) or no longer (data 0); the
  // first three users who asked, in the lobby's order, are seated at a table
  // of their own (a schedule row of three humans) and dealt. A user whose
  // table has ended leaves it when asking again. The number of tables opened.
  void ClubAskForTable(int16_t key, bool ask);
  int16_t ClubSeatWaitingUsers();
  // A table that could not be opened: logged, and its three users are told
  // (text 108) and no longer wait.
  void RefuseTable(const int16_t keys[3], const char* why);
  // Closes every club table none of whose players is still there (each left,
  // logged off or lost its connection): its score sheet is booked, its game
  // freed, its row taken again by a later table, and its players who lost
  // their connection are logged out. The number of tables closed.
  int16_t ClubFreeAbandonedTables();
  // A closed club table's schedule row is free for a later table.
  void ClubFreeRow(int16_t row);
  // A user who lost its connection at a running table logged in again: it
  // is sent what its table needs to go on (its cards, the bid, the game, the
  // tricks so far and the current one, or the result) and, before that, the
  // table's finished games, so that its score sheet is the others'; in the
  // bidding the deal is dealt again to the whole table.
  void ClubResumeSeat(int16_t key);
  // A user who lost its connection at a running table and did not come back
  // in time leaves it as by a quit: its game is given up, the others hear
  // that it left (and log in again), and the table is closed.
  void ClubEndLostSeat(int16_t key);
  // Told one line when a club table opens and when it ends (the club
  // server logs them); null: nothing is told.
  void (*clubTableLog)(const char* line) = nullptr;
  // "table <n> <what> after <games> games: <nickname> <points>, ..." for the
  // three seats in order, from a score sheet (SpielerResult).
  void LogClubTable(const OneActivePaarung* p, const char* sheet, const char* what);
  // A message to user `key`; kind 2 carries a text of list 1501. The last
  // message sent is kept here (the headless driver and tests read it).
  virtual void ToClientMessage(int16_t key, int16_t kind, int32_t data);
  int16_t lastMessageKey = -1;
  int16_t lastMessageKind = 0;
  int32_t lastMessageData = 0;

  // Called after every simulated game with its record (the headless
  // league driver counts and checksums the games with it).
  void (*simuGameHook)(void* ctx, const SimuGameRecord& game) = nullptr;
  void* simuGameHookCtx = nullptr;
  // Called when a simulated pairing has booked its result into schedule
  // row `row`.
  void (*simuPaarungHook)(void* ctx, int16_t row) = nullptr;
  void* simuPaarungHookCtx = nullptr;

  void Free() override;

  // Attaches (or with null detaches) the local player's table view. True.
  bool SetClientView(TObject* view, bool force);
  // The game parameters for the local player: a copy the caller owns, null
  // when there is none (a remote server without a connection, no memory).
  char* ToServerGetPreference();
  // Logs a user in; 0 or the refusal code (1 memory, 2 full, 3 not in server
  // mode, 4 play has begun, 6 logged in already). In the club's lobby the
  // login waits for the account database (Client4DLoginAnswer).
  int16_t ClientLogin(int16_t tableArg, const char* nickname, int16_t* key, int16_t local, int32_t endpoint,
                      bool force);
  // The account database's answer to a club login: code 3 accepted, 4-6
  // refused; the user's key, or -1 (code 7: logged in already, 8: unknown
  // endpoint). A user that lost its connection gets its own record back.
  int16_t Client4DLoginAnswer(int16_t* code, int32_t endpoint, int32_t dbUserId, bool playFlag,
                              int32_t accountValue);
  // 1 success, 2 after a message, 0 otherwise; the texts are those of the
  // path the last login took (the club's account database, or this server).
  int16_t ShowLoginError(int16_t code) { return ShowLoginError(code, loginViaClub); }
  // The same for a login whose path the caller knows (a remote server's answer).
  int16_t ShowLoginError(int16_t code, bool viaClub);
  // A remote server answered this program's login (through the club's
  // account database when `viaClub`): the key becomes the local user's, a
  // refusal is shown.
  void ServerLoginAnswer(int16_t key, int16_t code, bool viaClub);
  // A remote user's connection ended.
  void ClientLogoff(int32_t endpoint);
  // The type of the network object the server speaks through (2: the
  // club's transport while it runs), 0 without one.
  virtual int16_t NetTyp() const;
  // The network object while a transport runs (the club server, or this
  // program as a remote server's client); null otherwise.
  VirtualNetObj* netObj = nullptr;
  // The connection of a remote user logged in with `key`, 0 when none.
  uint32_t RemoteEndpoint(int16_t key) const;
  // The deal for the local table (the local user's deal, or a remote
  // server's).
  void ServerNewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1, const char* name2,
                      int16_t matchDay, int16_t games);
  void ServerSayRzw(int16_t seat, int16_t value);
  // The last login went through the club's account database.
  bool loginViaClub = false;
  void DeleteActUserInd(int16_t position);
  void DeleteActUser(int16_t key);
  int16_t SeekActPEndpoint(int32_t endpoint) const;
  int16_t SeekActDBUserID(int32_t id) const;
  int16_t SeekUser(int16_t key) const;
  ActiveOneUser* MutableActUser(int16_t position);
  // A club login was accepted: the lobby list gets the newcomer.
  void NewUserInTable(int32_t endpoint, int32_t accountValue, const char* nickname, int32_t dbUserId);

  // Client and server operations (ClientOps.cpp). The local player's table
  // is reached through its port; remote users through the network object.
  void SetClientPort(ServerClientPort* port) { clientPort = port; }
  ServerClientPort* clientPort = nullptr;
  // Seats as a user's table sees them (its own seat 0) and back.
  static int16_t ServerIndToInd(int16_t own, int16_t seat);
  static int16_t IndToServerInd(int16_t own, int16_t relative);
  // The key's seat in the schedule row of its running pairing, -1 none.
  int16_t UserKeyToPlayMgmtInd(int16_t key);
  // Requests of the local player.
  void ToServerAufgabe(bool flag);
  void ToServerQuit();
  // This program as a player at a remote club server (its transport runs,
  // the server is not in this process); `clubNickname` is the name it
  // logged in with.
  bool AtRemoteClub() const;
  char clubNickname[29] = {};
  // The player leaves the club's table: during a game (`gameRunning`) a box
  // warns that the game is given up and the others are told (text 827);
  // false when the player stays. On leaving, the server is told the quit
  // (ToServerQuit) and the local user is no longer logged in.
  bool LeaveClubTable(bool gameRunning);
  void ToServerSayRzw(int16_t seat, int16_t value);
  void ToServerIHave(int16_t seat) { ToServerSayRzw(seat, 14); }
  void ToServerSayPasse(int16_t seat, bool listener) { ToServerSayRzw(seat, listener ? 16 : 17); }
  void ToServerPlaySpielart(int16_t spielart, int16_t card1, int16_t card2);
  void ToServerPlayCard(int16_t card);
  void ToServerStichWeglegen();
  void ToServerNewCards();
  void ToServerMessage(int16_t kind, int32_t data);
  // Tables for the local player: copies the caller owns, null when there is
  // none (a remote server without a connection, no memory, no pairing).
  char* ToServerGetUserTab();
  char* ToServerGetPlayTab();
  char* ToServerGetLigaTab();
  char* ToServerGetLigaSpTag(int16_t day);
  char* ToServerGetPokalTab(int16_t argument);
  // The handlers of those requests, keyed by the requesting user.
  virtual void ClientAufgabe(int16_t key, bool flag);
  virtual void ClientQuit(int16_t key);
  void ClientSayRzw(int16_t key, int16_t seat, int16_t value);
  virtual void ClientPlaySpielart(int16_t key, int16_t spielart, int16_t card1, int16_t card2);
  virtual void ClientPlayCard(int16_t key, int16_t card);
  virtual void ClientWeglegen(int16_t key);
  virtual void ClientNewCards(int16_t key);
  virtual void ClientMessage(int16_t key, int16_t kind, int32_t data, bool fromNet);
  virtual void SayKontraRe(int16_t key, int16_t pairing);
  virtual void SayRestCardSure(int16_t key, int16_t pairing, bool sure);
  virtual void ClientGetUser(int16_t key, char** h);
  virtual void ClientGetPlayTab(int16_t key, char** h);
  virtual void ClientGetLigaTab(int16_t key, char** h);
  virtual void ClientGetLigaSpTag(int16_t key, char** h, int16_t day);
  // Messages to one user.
  void ToClientNewCards(int16_t key, const unsigned char cards[32], int16_t dealerWord, const char* name1,
                        const char* name2, bool single, bool first, int16_t matchDay, int16_t games);
  void ToClientRzw(int16_t key, int16_t seat, int16_t value);
  virtual void ToClientSpielart(int16_t key, int16_t spielart, int16_t card1, int16_t card2, int16_t declarer,
                                int16_t seat);
  virtual void ToClientPlayCard(int16_t key, int16_t player, int16_t card, int16_t seat);
  virtual void ToClientCanPlayCard(int16_t key);
  virtual void ToClientNewAusspieler(int16_t key, int16_t leader, int16_t seat);
  virtual void ToClientWinnerIs(int16_t key, const int16_t values[8]);
  virtual void ToClientPaarungsende(int16_t key);
  virtual void ToClientOtherAufgabe(int16_t key, int16_t player, int16_t seat, bool flag);
  virtual void ToClientQuit(int16_t key, int16_t player, int16_t seat);
  virtual void ToClientNoPaarForYou(int16_t key);
  // Their handlers for the local player's table.
  virtual void ServerAufgabe(int16_t player, bool flag);
  virtual void ServerQuit(int16_t player);
  virtual void ServerWinnerIs(const int16_t values[8]);
  virtual void ServerPaarungsende();
  virtual void ServerNewAusspieler(int16_t leader);
  virtual void ServerSpielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer);
  virtual void ServerPlayCard(int16_t player, int16_t card);
  virtual void ServerCanPlayCard();
  virtual void ServerMessage(int16_t kind, int32_t data);
  // Own game parameters kept while the table plays a remote server's series
  // (PlayMode, the rule switches, LeaguePlayers, GamesPerPairing, Bock rules);
  // RestoreOnePref puts back only what SaveOnePref kept.
  void SaveOnePref();
  virtual void RestoreOnePref();
  unsigned char savedParams[20] = {};
  bool savedParamsKept = false;

  // League schedule and table (LigaSchedule.cpp).
  // Fills the schedule from the pairing-data library when its table fits n.
  bool ReadPaarVerteilFromRsrc(char* sched, int16_t n);
  void AddToTabelle(int16_t key, int16_t p1, int16_t p2, int32_t s1, int32_t s2);
  void SortTabelle();
  // Cup draw (PokalDraw.cpp): one random key of the pool's first `count`
  // entries, which becomes -1; -1 when none is left.
  static int16_t GetNextUser(int16_t* pool, int32_t count);

  // The result records of the rows of the schedule and of the cup's main
  // round (a score sheet, or a four-player result list), empty for a row
  // without one. The rows' own 32-bit slots hold no address; the records are
  // kept here, row by row, in storage that grows with the schedule (no
  // memory handle per row).
  enum RowTable { kScheduleRows, kHauptRundeRows };
  // The record's bytes, null when the row has none.
  const char* RowResult(RowTable which, int16_t row) const;
  int32_t RowResultSize(RowTable which, int16_t row) const;
  // Makes the handle `record` the row's result record (an older one is
  // dropped); the server takes the handle's bytes and releases the handle.
  void SetRowResult(RowTable which, int16_t row, char* record);
  // Makes a copy of `size` bytes the row's result record.
  void SetRowResultBytes(RowTable which, int16_t row, const char* data, int32_t size);
  // Releases every result record of a table.
  void ReleaseRowResults(RowTable which);
  // The cup table a player asks for (OnePokalRunde, PokalDraw.h): the
  // server's cached block, holding every table with a human and at most
  // `limit` tables of computer users of each round part.
  void ClientGetPokalTab(int16_t key, char** table, int16_t limit);
  // Appends the rows of `which` (round part 0 main round, 1 consolation) to
  // the cup table.
  void TransformPokalTab(char* table, RowTable which, int16_t part, int16_t limit, int16_t capacity);
  // Brings the schedule's result records up to date before a save: every
  // running pairing's score sheet is copied into its row.
  void UpdateErgForSave();
  // Takes the server's part of a game record (the 132-byte state block, the
  // schedule with its rows' result records, the user table, the league
  // table, the cup pool and the main round with its rows' records): the
  // bytes it used, or -1 when the part does not hold together (then nothing
  // changes). The running pairings and logins are dropped: the series goes
  // on when the players log in again and play begins (SetPlayBegin).
  int32_t ReadServerPart(const unsigned char* data, int32_t size);

  int16_t HumanCount() const;
  int16_t TotalCount() const;
  const OneUserRec* User(int16_t position) const;
  int16_t ActUserCount() const;
  const ActiveOneUser* ActUser(int16_t position) const;
  int16_t SeekActUser(int16_t key) const;
  bool IsUserKeyHuman(int16_t key) const;
  void DeleteAllActUser();

  // Fields (memory handles whose first word is a count).
  char* schedule = nullptr;
  char* userTab = nullptr;
  char* ligaTab = nullptr;
  int32_t gameKind = 0;
  int16_t reservedWords[50] = {};
  int32_t maxUsers = 1;
  int32_t spareLong = 0;
  int16_t playBegun = 0;
  int16_t serverMode = kServerTable;
  int16_t aktSpieltag = 1;
  int16_t countSpieltage = 1;
  int16_t countPaarungen = 0;
  int16_t paarungenProTag = 0;
  int16_t gamesPerPaarung = 0;
  int16_t hoffnungsLauf = 0;
  int32_t countUser = 0;
  char* pokalPool = nullptr;
  char* hauptRunde = nullptr;
  int32_t waitDlogInfo = 0;
  int16_t waitDlogKind = 0;
  int16_t playersPerTable = 3;
  char* actUsers = nullptr;
  char* userMap = nullptr;
  SkatDisplayPref* pref = nullptr;
  char* actPaarungen = nullptr;
  char* paramCache = nullptr;
  PlayModul* tableModul = nullptr;
  unsigned char tablesChanged = 0;
  int16_t localUserKey = -1;
  TObject* clientView = nullptr;
  int16_t idleCursor = 0;
  int16_t paarInWork = -1;
  OneActivePaarung* stepCopy = nullptr;  // the pairing an idle step advances
  unsigned char spieltagWechsel = 0;
  int32_t simRow = -1;
  int32_t simGames = -1;
  int32_t simRowsDone = -1;
  uint32_t lastAutoSave = 0;
  std::vector<std::vector<char>> scheduleResults;
  std::vector<std::vector<char>> hauptRundeResults;
  // The bidding of each user's running deal as its table hears it: every
  // word told to it (also while its connection is lost) and its own words
  // (as seat 0), in order since its deal. A table that comes back during
  // the bidding is told them again; the other tables keep their game.
  std::map<int16_t, std::vector<std::pair<int16_t, int16_t>>> bidWordsOf;
  bool tellingAgain = false;  // finished games are told again: nothing is noted
  char* pokalCache = nullptr;
  char* spieltagCache = nullptr;

 protected:
  ~SkatServerCl() override = default;
};

class SkatServerView : public SkatServerCl {
 public:
  void InitServer(PlayModul* tableModul, SkatDisplayPref* pref, TObject* clientView) override;
  int32_t viewWnd = 0;
  int16_t userScroll = 0;

 protected:
  ~SkatServerView() override = default;
};

class Game4ServerCl : public SkatServerView {
 public:
  void Init4Server(PlayModul* tableModul, SkatDisplayPref* pref, char* reroPref, char* schafPref,
                   TObject* clientView);
  int16_t GetCountLigaRunden(int32_t n, int16_t* pairings) override;
  char* reroPref = nullptr;
  char* schafPref = nullptr;

  // The four-player games (Server4Simu.cpp). The game kind: 0 Skat,
  // 1 Doppelkopf, 2 Schafkopf; tables of three seats for Skat, else four.
  virtual void SetServerSpielart(int32_t kind);
  // A league whose pairings do not fit the schedule's 16-bit row count
  // (C(n, 4) above 32767 from 32 users on, C(n, 3) from 60) is refused: no
  // schedule and no league table.
  void NewLigaStruct() override;
  // Series end of the single table: Skat by the preferences, the four-player
  // games by the end rule of their block (`record` a result list).
  virtual bool IsPersSpielFinish(const char* record, int32_t kind);
  using SkatServerCl::GetPaarPoint;
  // Places of four totals: 3 to the highest .. 0; equal totals, the lower
  // seat gets the higher place.
  virtual void GetPaarPoint(const int32_t totals[4], int16_t places[4]);
  void SetUserSpielart(bool fixed, int16_t index, int32_t mask, OneUserRec* rec) override;
  // No running pairing at a four-player table: its rows wait for the
  // simulation of the match day.
  bool AddActPaarung(int16_t key0, int16_t key1, int16_t key2, unsigned char* available, int16_t row,
                     char* table) override;
  bool SimulateGame(PlayModul* modul, int16_t style0, int16_t style1, int16_t style2, int16_t style3,
                    int32_t games, int32_t* sums1, int32_t* sums2, bool poll) override;
  // Plays `games` Doppelkopf games of four computer seats in `modul` and adds
  // the four totals to sums. False without a module or for another kind.
  bool SimulateReroGame(PlayDoppelModul* modul, int16_t style0, int16_t style1, int16_t style2,
                        int16_t style3, int32_t games, int32_t* sums, bool poll);
  // Plays `games` Schafkopf games of four computer seats in `modul` and adds
  // the four totals to sums. False without a module or for another kind.
  bool SimulateSchafGame(PlaySchafModul* modul, int16_t style0, int16_t style1, int16_t style2, int16_t style3,
                         int32_t games, int32_t* sums, bool poll);
  bool BeginSimuPaarung(int16_t row, SimuPaarung* p) override;
  bool StepSimuPaarung(SimuPaarung* p) override;
  void EndSimuPaarung(SimuPaarung* p) override;
  void Free() override;
  // Called after every simulated four-player game with its record.
  void (*simu4GameHook)(void* ctx, const DokoGameRecord& game) = nullptr;
  void* simu4GameHookCtx = nullptr;
  // Called after every simulated Schafkopf game with its record.
  void (*simuSchafGameHook)(void* ctx, const SchafGameRecord& game) = nullptr;
  void* simuSchafGameHookCtx = nullptr;

  // Running Doppelkopf pairings with a human seat (Server4Paarung.cpp). The
  // server deals each game from the pairing's own random stream; the human's
  // table plays it with the pairing's three computer users and reports the
  // booked result row, which the server turns to the schedule's seats and
  // keeps in the pairing's result list. The last game's result books the
  // pairing into its schedule row, the league table and the match day. Only
  // the local user sits at such a pairing (the network carries no
  // four-player messages).
  void MakeAllActivPaarung(int16_t key) override;
  void DoStartOnePaar(OneActivePaarung* p, bool firstDeal) override;
  bool CheckOnePaarAction(OneActivePaarung* p) override;
  void EndPaarung(OneActivePaarung* p) override;
  void ClientGetPlayTab(int16_t key, char** h) override;
  // A pairing of four seats for schedule row `row`.
  bool Add4ActPaarung(const int16_t keys[4], unsigned char* available, int16_t row);
  // The local player's table booked the game it was dealt: `row` as the
  // table sees it (its own seat 0).
  void ToServerGame4Result(const One4erResult& row);
  // False when the user has no four-player pairing whose game is out.
  bool ClientGame4Result(int16_t key, const One4erResult& row);
  // The deal the local player's table was given ended without a game and
  // without a row (a Schafkopf deal that every seat passed, with neither
  // Stock, Ramsch nor Leaster): the next deal follows as after a game.
  void ToServerGame4Thrown();
  // False when the user has no four-player pairing whose game is out.
  bool ClientGame4Thrown(int16_t key);
  virtual void ToClientNewCards4(int16_t key, const unsigned char cards[48], int16_t dealerWord,
                                 const char names[3][33], const int16_t styles[3], int16_t matchDay,
                                 int16_t games);

 protected:
  ~Game4ServerCl() override = default;
};

extern Game4ServerCl* gServer;
// The name the server gives the local login's endpoint.
extern int32_t gServerAddr;

// Sorts n values in descending order (a later value moves up only when
// strictly greater) and moves the seat numbers along.
void Get4GamePoint(int32_t* values, int16_t* seats, int16_t n);
// The shared simulation module of the four-player games (created on first
// use by SimulateGame).
extern PlayDoppelModul* gSimuReroModul;
// The shared simulation module of Schafkopf (created on first use by
// SimulateGame while the game kind is Schafkopf).
extern PlaySchafModul* gSimuSchafModul;

// Creates gServer for the table module and the preferences.
void InitGameServer(PlayModul* tableModul, SkatDisplayPref* pref, char* reroPref, char* schafPref);

// The save the server's automatic save runs (the shell's DoMenuSaveGame).
extern bool (*gServerSaveGame)();
