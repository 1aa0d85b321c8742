/*
 * Holds the state of one game server: known users, logged-in users, running pairings, the schedule
 * and its results. Most tables are raw memory blocks with a 16-bit count in front, reached through
 * bounds-checked accessors, and growing one may move it. A series is set up by InitServer, then
 * NewStruct for the schedule, logins for the human players, and SetPlayBegin, which fills up with
 * computer users and starts the pairings. From then on DoIdleAction moves the pairings forward in
 * small steps. ReadServerPart replaces the whole series with a stored one, while StopServer and
 * Free take it down.
 */
#include "server/SkatServer.h"
#include "server/NetObj.h"

#include "server/SimuPaarung.h"

#include <cstring>

#include "platform/ProgramState.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"

Game4ServerCl* gServer = nullptr;
int32_t gServerAddr = 0;
// Optional: DoIdleAction calls it when the autosave interval has run out and skips the call while
// it is null.
bool (*gServerSaveGame)() = nullptr;

namespace {

// userTab: humanCount, totalCount, then the records.
constexpr int32_t kUserTabHead = 4;
// actUsers and actPaarungen: a count, then the records.
constexpr int32_t kListHead = 2;

// Reads through memcpy because the value may lie at an odd address: schedule rows are 25 bytes
// long behind a 2-byte count, so the second row starts at byte 27.
int16_t Word(const char* h, int32_t at) {
  int16_t v;
  std::memcpy(&v, h + at, 2);
  return v;
}
void SetWord(char* h, int32_t at, int16_t v) { std::memcpy(h + at, &v, 2); }

// The zero fill makes the new block a valid empty table, since its count reads as 0. Null is
// passed on when there is no memory.
char* NewCountHandle(int32_t size) {
  char* h = NewHandle(size);
  if (h != nullptr) std::memset(h, 0, static_cast<size_t>(size));
  return h;
}

// The target must have room for 29 bytes. Clearing all of them first ends a short name with zeros
// and lets two stored names be compared or sent without leftovers of an older one.
void CopyNickname(char* out, const char* name) {
  std::memset(out, 0, 29);
  size_t n = strnlen(name, kNicknameMax);
  std::memcpy(out, name, n);
}

}  // namespace

void SkatServerCl::InitServer(PlayModul* module, SkatDisplayPref* prefs, TObject* view) {
  gameKind = 0;
  tableModul = module;
  pref = prefs;
  clientView = view;
  playBegun = 0;
  schedule = ligaTab = nullptr;
  waitDlogInfo = 0;
  aktSpieltag = 1;
  countSpieltage = 1;
  maxUsers = 1;
  localUserKey = -1;
  idleCursor = 0;
  countPaarungen = 0;
  simRow = simGames = simRowsDone = -1;
  pokalPool = hauptRunde = nullptr;
  hoffnungsLauf = 0;
  countUser = 0;
  spareLong = 0;
  tablesChanged = 1;
  // -1 means that no idle step is running; otherwise it holds the index of the pairing being
  // advanced.
  paarInWork = -1;
  // Play mode 4 starts as an ordinary table; the other play modes are taken over as the server
  // mode unchanged.
  serverMode = prefs->playMode == 4 ? static_cast<int16_t>(kServerTable) : prefs->playMode;
  gamesPerPaarung = prefs->ligaGamesPerPairing;
  // The autosave interval counts from here, so the first idle call does not save at once.
  GetDateTime(&lastAutoSave);
  playersPerTable = 3;
  actUsers = NewCountHandle(kListHead);
  userMap = NewCountHandle(kListHead);
  userTab = NewCountHandle(kUserTabHead);
  actPaarungen = NewCountHandle(kListHead);
  std::memset(reservedWords, 0, sizeof reservedWords);
}

void SkatServerView::InitServer(PlayModul* module, SkatDisplayPref* prefs, TObject* view) {
  viewWnd = 0;
  userScroll = 0;
  SkatServerCl::InitServer(module, prefs, view);
}

void Game4ServerCl::Init4Server(PlayModul* module, SkatDisplayPref* prefs, char* rero, char* schaf,
                                TObject* view) {
  reroPref = rero;
  schafPref = schaf;
  InitServer(module, prefs, view);
}

// The server starts without a client view; SetClientView attaches one later and logs the local
// player in where that applies.
void InitGameServer(PlayModul* module, SkatDisplayPref* prefs, char* rero, char* schaf) {
  gServer = new Game4ServerCl;
  gServer->Init4Server(module, prefs, rero, schaf, nullptr);
}

// The human users stand first in userTab, at positions 0 to HumanCount() - 1, and the computer
// users follow up to TotalCount(). Insertions have to keep this order, because the tests for a
// human look only at the front part.
int16_t SkatServerCl::HumanCount() const { return userTab != nullptr ? Word(userTab, 0) : 0; }
int16_t SkatServerCl::TotalCount() const { return userTab != nullptr ? Word(userTab, 2) : 0; }

// Takes a position, not a user key; SeekUser turns a key into a position. The pointer leads into
// userTab itself and must not be kept across a resize of that table, which may move the block.
const OneUserRec* SkatServerCl::User(int16_t position) const {
  if (position < 0 || position >= TotalCount()) return nullptr;
  return reinterpret_cast<const OneUserRec*>(userTab + kUserTabHead + position * sizeof(OneUserRec));
}

int16_t SkatServerCl::ActUserCount() const { return actUsers != nullptr ? Word(actUsers, 0) : 0; }

const ActiveOneUser* SkatServerCl::ActUser(int16_t position) const {
  if (position < 0 || position >= ActUserCount()) return nullptr;
  return reinterpret_cast<const ActiveOneUser*>(actUsers + kListHead + position * sizeof(ActiveOneUser));
}

// Finds the position of a user key among the logged-in users, or -1. Positions shift when an entry
// is deleted, so they should be looked up again and not stored.
int16_t SkatServerCl::SeekActUser(int16_t key) const {
  for (int16_t i = 0; i < ActUserCount(); ++i)
    if (ActUser(i)->userKey == key) return i;
  return -1;
}

bool SkatServerCl::IsUserKeyHuman(int16_t key) const {
  for (int16_t i = 0; i < HumanCount(); ++i)
    if (User(i)->userKey == key) return true;
  return false;
}

// If shrinking fails the old, larger block stays in use; setting the count to 0 empties the list
// either way.
void SkatServerCl::DeleteAllActUser() {
  if (actUsers == nullptr) return;
  char* h = SetHandleSize(actUsers, kListHead);
  if (h != nullptr) actUsers = h;
  SetWord(actUsers, 0, 0);
}

void SkatServerCl::ResetUser() {
  if (userTab == nullptr || TotalCount() == 0) return;
  char* h = SetHandleSize(userTab, kUserTabHead);
  if (h != nullptr) userTab = h;
  SetWord(userTab, 0, 0);
  SetWord(userTab, 2, 0);
}

// Sets schedule without releasing a former one, so NewStruct disposes of it first. When memory
// runs out schedule stays null and the pairing count stays at the 0 set there.
void SkatServerCl::New3PersStruct() {
  // One schedule row: match day 1, players 0, 1, 2 (16-bit user keys; the
  // fourth -1 at a three-player table), no flags, no result.
  constexpr int32_t kRow = 25;
  char* h = NewCountHandle(kListHead + kRow);
  if (h == nullptr) return;
  SetWord(h, 0, 1);
  SetWord(h, kListHead, 1);
  SetWord(h, kListHead + 2, 0);
  SetWord(h, kListHead + 4, 1);
  SetWord(h, kListHead + 6, 2);
  SetWord(h, kListHead + 8, -1);
  ReleaseRowResults(kScheduleRows);
  schedule = h;
  countPaarungen = 1;
}

// Builds the schedule for the mode in the preferences. The old blocks are released and their
// pointers cleared before the mode's builder runs, and the counts are copied from the preferences
// first, so that a mode can override them, as the table mode does with its single match day.
void SkatServerCl::NewStruct() {
  if (schedule != nullptr) DisposeHandle(schedule);
  if (ligaTab != nullptr) DisposeHandle(ligaTab);
  schedule = ligaTab = nullptr;
  ReleaseRowResults(kScheduleRows);
  aktSpieltag = 1;
  countPaarungen = 0;
  hoffnungsLauf = 0;
  spieltagWechsel = 0;
  // The clients' match-day table belongs to the old series.
  tablesChanged = 1;
  countSpieltage = static_cast<int16_t>(pref->ligaMatchDays);
  countUser = pref->ligaPlayers;
  gamesPerPaarung = pref->ligaGamesPerPairing;
  serverMode = pref->playMode;
  switch (serverMode) {
    case kServerTable:
      New3PersStruct();
      maxUsers = 3;
      countSpieltage = 1;
      break;
    case kServerLiga:
      maxUsers = countUser;
      NewLigaStruct();
      break;
    case kServerPokal:
      maxUsers = countUser;
      aktSpieltag = 1;
      NewPokalStruct();
      break;
    default:
      maxUsers = 1;
  }
}

void SkatServerCl::QuitServerMode() { StopServer(); }

// Hands out the server's own cached block: the caller must neither change nor dispose of it. The
// cache is keyed by the match day alone; on another day the same block is filled again in place.
// The result is null without preferences or memory.
void SkatServerCl::ClientGetPreference(int16_t, char** h) {
  *h = nullptr;
  if (pref == nullptr) return;
  if (paramCache != nullptr) {
    OneSpielparameter cached;
    std::memcpy(&cached, paramCache, sizeof cached);
    if (cached.aktSpieltag == aktSpieltag) {
      *h = paramCache;
      return;
    }
  } else {
    paramCache = NewCountHandle(sizeof(OneSpielparameter));
    if (paramCache == nullptr) return;
  }
  OneSpielparameter p{};
  p.serverMode = serverMode;
  p.officialRules = static_cast<uint8_t>(pref->officialRules);
  p.ramsch = static_cast<uint8_t>(pref->withRamsch);
  p.grand24 = static_cast<uint8_t>(pref->grandValue24);
  p.kontraRe = static_cast<uint8_t>(pref->withKontraRe);
  p.handLostDouble = static_cast<uint8_t>(pref->lostHandDouble);
  p.ramschVariantA = static_cast<uint8_t>(pref->reserved1604[0]);
  p.ramschVariantB = static_cast<uint8_t>(pref->reserved1604[1]);
  p.showCardsOnGiveUp = static_cast<uint8_t>(pref->showCardsOnGiveUp);
  p.wrongCardLoses = static_cast<uint8_t>(pref->wrongCardLoses);
  p.ratingOn = static_cast<uint8_t>(pref->withLeistung);
  p.countUser = p.countUser2 = static_cast<int16_t>(countUser);
  p.gamesPerPaarung = gamesPerPaarung;
  p.aktSpieltag = aktSpieltag;
  p.countSpieltage = countSpieltage;
  p.countPaarungen = countPaarungen;
  p.bockRules = static_cast<int16_t>(pref->bockRules);
  p.bockGames = pref->bockGames;
  std::memcpy(paramCache, &p, sizeof p);
  *h = paramCache;
}

// Unlike ClientGetPreference this returns a fresh copy, which belongs to the caller and has to be
// disposed of by it.
char* SkatServerCl::ToServerGetPreference() {
  // A remote server answers through the network, which is not built; without
  // a connection there is nothing to ask.
  if (gServerConExists && !gServerIsOn) return nullptr;
  char* cached = nullptr;
  ClientGetPreference(localUserKey, &cached);
  if (cached == nullptr) return nullptr;
  char* copy = NewHandle(sizeof(OneSpielparameter));
  if (copy != nullptr) std::memcpy(copy, cached, sizeof(OneSpielparameter));
  return copy;
}

// Tells whether a series at a single table or in the club is over; league and cup get false. With
// ratings switched on the limits are compared with the performance ratings instead of the points.
// One seat is enough: with a bierlachsLimit of -500 the totals 120, -510 and 40 end the series,
// and exactly -500 would too.
bool SkatServerCl::Is3PersSpielFinish(const char* sheet) {
  if ((serverMode != kServerTable && serverMode != kServerClub) || pref == nullptr || sheet == nullptr) return false;
  // The score sheet's header: 32-bit game count, 32-bit points of the seats
  // at 4, their won and lost games at 16, 32-bit performance ratings at 28.
  constexpr int32_t kPointsAt = 4, kLeistungAt = 28;
  int32_t games = 0;
  std::memcpy(&games, sheet, 4);
  int32_t total[3];
  std::memcpy(total, sheet + (pref->withLeistung ? kLeistungAt : kPointsAt), sizeof total);
  switch (pref->seriesEndRule) {
    case kSpielEndeBierlachs:
      for (int32_t t : total)
        if (t <= pref->bierlachsLimit) return true;
      return false;
    case kSpielEndePunkte:
      for (int32_t t : total)
        if (t >= pref->seriesPoints) return true;
      return false;
    case kSpielEndeSpiele:
      return games >= pref->seriesGames;
    default:
      return false;
  }
}

// The user table and the schedule stay, so a player who logs in again under the same nickname gets
// the old user key back.
void SkatServerCl::ResetForOpenGame() {
  DeleteAllPaarung();
  DeleteAllActUser();
  localUserKey = -1;
  clientView = nullptr;
}

void SkatServerCl::SetWaitDlogInfo(int32_t value, int16_t kind) {
  waitDlogInfo = value;
  waitDlogKind = kind;
}

// Starting play completes the user table with computer users and then sets the pairings going.
// Ending it only clears the flag; the pairings themselves are removed by StopServer or
// ResetForOpenGame.
void SkatServerCl::SetPlayBegin(bool begin) {
  playBegun = begin ? 1 : 0;
  if (!begin || userTab == nullptr) return;
  // With nobody logged in no record counts as human, so every seat is marked as a computer's
  // below.
  if (ActUserCount() == 0) SetWord(userTab, 0, 0);
  int16_t humans = HumanCount();
  // Every schedule row marks its computer users.
  if (schedule != nullptr) {
    int16_t rows = Word(schedule, 0);
    for (int16_t r = 0; r < rows; ++r) {
      char* row = schedule + kListHead + r * 25;
      for (int s = 0; s < playersPerTable; ++s) {
        // Seat s has bit 2 << s in the flag byte at offset 10: 0x02, 0x04 and 0x08 for seats 0 to
        // 2. Bit 0x01 of the same byte marks a finished pairing and must survive, hence the
        // masking of single bits.
        const uint8_t bit = static_cast<uint8_t>(2 << s);
        if (IsUserKeyHuman(Word(row, 2 + 2 * s)))
          row[10] = static_cast<char>(row[10] & ~bit);
        else
          row[10] = static_cast<char>(row[10] | bit);
      }
    }
  }
  // A table that already has maxUsers records keeps its computer users with their styles and
  // names. Otherwise each record behind the humans is written anew, and the human records in front
  // are left alone.
  if (TotalCount() != maxUsers && maxUsers >= humans) {
    char* h = SetHandleSize(userTab, kUserTabHead + maxUsers * static_cast<int32_t>(sizeof(OneUserRec)));
    if (h == nullptr) return;
    userTab = h;
    SetWord(userTab, 2, static_cast<int16_t>(maxUsers));
    int32_t mask = serverMode == kServerLiga ? pref->ligaStyleMask : pref->pokalStyleMask;
    for (int16_t i = humans; i < maxUsers; ++i) {
      OneUserRec* rec = reinterpret_cast<OneUserRec*>(userTab + kUserTabHead + i * sizeof(OneUserRec));
      std::memset(rec, 0, sizeof *rec);
      // The key equals the position. Logins number new humans from 0 in the same way, so the
      // computer users' keys continue behind theirs.
      rec->userKey = i;
      SetUserSpielart(humans == 0, i, mask, rec);
      // Outside table mode the name index runs from humans to 49 and then repeats, so it never
      // falls on a human's nickname. With 2 humans, user 2 gets index 4, user 47 gets 49 and user
      // 48 starts again at 2.
      char name[kIndStringSize + 2];
      int16_t nameIndex =
          serverMode == kServerTable ? i : static_cast<int16_t>(i % (50 - humans) + humans);
      GetPlayerName(name, nameIndex);
      CopyNickname(rec->nickname, name);
    }
  }
  MakeAllActivPaarung(-1);
  DoStartAllGames(0);
}

// Called repeatedly while the program is idle. Each call does either an autosave or at most two
// pairing steps, which keeps it short; idleCursor remembers where the next call goes on.
int32_t SkatServerCl::DoIdleAction() {
  if (userTab == nullptr) return 0;
  if (HumanCount() >= 2 || pref->netPlayFlag != 0) gDokIsChanged = 1;
  uint32_t now = 0;
  GetDateTime(&now);
  // The division drops the started minute and the comparison is strict: with autoSaveMinutes at 5
  // the save comes from 360 seconds on, as 359 / 60 still gives 5.
  if (pref->netClientFlag != 0 && (now - lastAutoSave) / 60 > static_cast<uint32_t>(pref->autoSaveMinutes)) {
    lastAutoSave = now;
    if (gServerSaveGame != nullptr) gServerSaveGame();
    return 0;
  }
  // Two rounds, each advancing one running pairing by one step.
  for (int round = 0; round < 2; ++round) {
    // Wrapping around uses up a round. A single running pairing therefore advances one step per
    // call, and an empty list just leaves the cursor at 0.
    if (idleCursor >= ActPaarungCount()) {
      idleCursor = 0;
      continue;
    }
    const int16_t i = idleCursor;
    bool ownsWork = false;
    // A step may pump messages and so enter this method again. The call that finds -1 claims the
    // mark and is the one that clears it; a nested call leaves it set, passes over the claimed
    // pairing and may advance others.
    if (paarInWork == -1) {
      paarInWork = i;
      ownsWork = true;
    } else if (paarInWork == i) {
      ++idleCursor;  // an outer, interrupted step is advancing it
      continue;
    }
    // While gDoNoCloseWnd is above 0 the pairing the local user sits at rests, and the others go
    // on.
    if (gDoNoCloseWnd > 0 && clientView != nullptr && localUserKey >= 0 && SeekPaarungSeat(i, localUserKey)) {
      ++idleCursor;
    } else {
      // The step works on a copy because actPaarungen may be resized or shifted meanwhile, which
      // would leave a pointer into it dangling. stepCopy makes the copy known outside this method;
      // the outer value is restored for nested steps.
      OneActivePaarung copy = *ActPaarung(i);
      OneActivePaarung* const outerCopy = stepCopy;
      stepCopy = &copy;
      const bool finished = CheckOnePaarAction(&copy);
      stepCopy = outerCopy;
      // A step may pump messages and so run other steps that delete
      // pairings: the copy goes back to where its pairing is now.
      int16_t at = -1;
      // Both module pointers are compared: modul is null in every four-player pairing, so on its
      // own it would match the wrong one.
      for (int16_t j = 0; j < ActPaarungCount() && at < 0; ++j)
        if (ActPaarung(j)->modul == copy.modul && ActPaarung(j)->modul4 == copy.modul4) at = j;
      if (at >= 0) {
        *ActPaarung(at) = copy;
        if (finished) DeletePaarung(at);
      }
      // After a deletion the next pairing has moved into this place, so the cursor stays in order
      // not to skip it.
      if (!finished && at >= 0) ++idleCursor;
    }
    if (ownsWork) paarInWork = -1;
  }
  return 0;
}

// The buffer needs room for kIndStringSize + 1 characters. Human nicknames come first, then the
// names from the preferences (index 0, at a table also 1 and 2), and the rest come from string
// list 1500.
void SkatServerCl::GetPlayerName(char* buffer, int16_t index) {
  if (userTab != nullptr && index >= 0 && index < HumanCount()) {
    std::strcpy(buffer, User(index)->nickname);
    return;
  }
  if (index == 0 || (serverMode == kServerTable && (index == 1 || index == 2))) {
    std::strncpy(buffer, pref->playerName[index], kIndStringSize);
    buffer[kIndStringSize] = '\0';
    return;
  }
  GetIndString(buffer, 1500, index);
}

void SkatServerCl::StopServer() {
  if (gServerConExists) return;  // the network client's quit comes with the network
  if (!gServerIsOn && serverMode != kServerClub) return;
  waitDlogInfo = 0;
  playBegun = 0;
  // Every remote user hears that the server quits.
  for (int16_t i = 0; i < ActUserCount(); ++i) {
    const ActiveOneUser* u = ActUser(i);
    // Entries still waiting in the lobby (key -1) and those whose connection is lost (0x4000 and
    // up) are left out. This has to happen before the list is emptied, since the list supplies the
    // recipients.
    if (u->userKey >= 0 && u->userKey != localUserKey && u->loginState < 0x4000) ToClientQuit(u->userKey, -1, 0);
  }
  DeleteAllActUser();
  DeleteAllPaarung();
  if (hauptRunde != nullptr) DisposeHandle(hauptRunde);
  if (pokalPool != nullptr) DisposeHandle(pokalPool);
  hauptRunde = pokalPool = nullptr;
  ReleaseRowResults(kHauptRundeRows);
}

// A row without a stored result and one with an empty result both give null. The pointer stays
// valid until that row's result is set again or the results are released.
const char* SkatServerCl::RowResult(RowTable which, int16_t row) const {
  const auto& v = which == kScheduleRows ? scheduleResults : hauptRundeResults;
  if (row < 0 || static_cast<size_t>(row) >= v.size() || v[static_cast<size_t>(row)].empty()) return nullptr;
  return v[static_cast<size_t>(row)].data();
}

int32_t SkatServerCl::RowResultSize(RowTable which, int16_t row) const {
  const auto& v = which == kScheduleRows ? scheduleResults : hauptRundeResults;
  if (row < 0 || static_cast<size_t>(row) >= v.size()) return 0;
  return static_cast<int32_t>(v[static_cast<size_t>(row)].size());
}

// Storing behind the end grows the list: row 5 in an empty list creates six entries, of which 0 to
// 4 read as no result. Null or empty data clears the row. The data must not point into the row's
// own stored bytes, which are overwritten here.
void SkatServerCl::SetRowResultBytes(RowTable which, int16_t row, const char* data, int32_t size) {
  if (row < 0) return;
  auto& v = which == kScheduleRows ? scheduleResults : hauptRundeResults;
  if (static_cast<size_t>(row) >= v.size()) v.resize(static_cast<size_t>(row) + 1);
  if (data == nullptr || size <= 0)
    v[static_cast<size_t>(row)].clear();
  else
    v[static_cast<size_t>(row)].assign(data, data + size);
  tablesChanged = 1;
}

// Takes over the record: the block is disposed of in every case, even for a negative row that
// stores nothing.
void SkatServerCl::SetRowResult(RowTable which, int16_t row, char* record) {
  SetRowResultBytes(which, row, record, record != nullptr ? GetHandleSize(record) : 0);
  if (record != nullptr) DisposeHandle(record);
}

void SkatServerCl::ReleaseRowResults(RowTable which) {
  (which == kScheduleRows ? scheduleResults : hauptRundeResults).clear();
}

void SkatServerCl::Free() {
  StopServer();
  if (pokalCache != nullptr) DisposeHandle(pokalCache);
  pokalCache = nullptr;
  // Repeated here because StopServer returns early when this program is not the running server,
  // and the pairings would then remain.
  DeleteAllPaarung();
  ReleaseRowResults(kScheduleRows);
  ReleaseRowResults(kHauptRundeRows);
  for (char** h : {&schedule, &hauptRunde, &ligaTab, &actUsers, &userMap, &actPaarungen, &pokalPool, &userTab,
                    &paramCache, &spieltagCache}) {
    if (*h != nullptr) DisposeHandle(*h);
    *h = nullptr;
  }
  TObject::Free();
}

// A null view logs the local user off; any other view may log the user in first. A refused login
// is shown to the user and leaves localUserKey at -1, yet the view is attached and the result is
// still true.
bool SkatServerCl::SetClientView(TObject* view, bool force) {
  if (view == nullptr) {
    // ToServerQuit runs while localUserKey is still set; the key is cleared only afterwards.
    if (localUserKey != -1) ToServerQuit();
    localUserKey = -1;
  } else if (pref->serverMode != 0 || gServerIsOn || force) {
    localUserKey = -1;
    if (force || (pref->netPlayFlag == 0 && clientView == nullptr)) {
      int16_t key = -1;
      int16_t code = ClientLogin(0, pref->playerName[0], &key, 1, gServerAddr, force);
      if (code == 0)
        localUserKey = key;
      else
        ShowLoginError(code);
    }
  }
  clientView = view;
  return true;
}

// Returns 0 on success, 1 without memory, 2 when full, 3 when no server is on, 4 for a new name
// after play has begun and 6 for a name already logged in. ShowLoginError turns these into texts.
// In the club lobby 0 only means that the login is waiting: the key stays -1 until
// Client4DLoginAnswer.
int16_t SkatServerCl::ClientLogin(int16_t tableArg, const char* nickname, int16_t* key, int16_t local,
                                  int32_t endpoint, bool force) {
  loginViaClub = NetTyp() == 2 && !playBegun && serverMode == kServerClub;
  if (loginViaClub) {
    // The club's lobby: the login waits for the account database.
    *key = -1;
    const int16_t count = ActUserCount();
    char* h = SetHandleSize(actUsers, kListHead + (count + 1) * static_cast<int32_t>(sizeof(ActiveOneUser)));
    if (h == nullptr) return 1;
    actUsers = h;
    ActiveOneUser user{};
    user.loginState = tableArg == 0 ? 1 : 12;
    user.tableWord = tableArg;
    user.userKey = -1;
    user.reserved1 = -1;
    user.dbUserId = -1;
    user.endpoint = endpoint;
    CopyNickname(user.nickname, nickname);
    std::memcpy(actUsers + kListHead + count * sizeof(ActiveOneUser), &user, sizeof user);
    SetWord(actUsers, 0, static_cast<int16_t>(count + 1));
    return 0;
  }
  if (ActUserCount() >= maxUsers) return 2;
  if (!force && ((gPlayMitStory && !gServerIsOn) || (!gPlayMitStory && pref->serverMode == 0))) return 3;
  char name[29];
  // The name is cut and padded exactly like the stored ones before the comparison; otherwise an
  // overlong nickname would never match its own record.
  CopyNickname(name, nickname);
  int16_t found = -1;
  for (int16_t i = 0; i < HumanCount(); ++i)
    if (std::strcmp(User(i)->nickname, name) == 0) found = i;
  if (found >= 0) {
    if (SeekActUser(User(found)->userKey) >= 0) return 6;
    *key = User(found)->userKey;
  } else {
    // Only new names are refused during play. A known user who is not logged in has passed through
    // the branch above and may return to its seat with the old key.
    if (playBegun) return 4;
    int16_t humans = HumanCount();
    char* h = SetHandleSize(userTab, kUserTabHead + (TotalCount() + 1) * static_cast<int32_t>(sizeof(OneUserRec)));
    if (h == nullptr) return 1;
    userTab = h;
    // The new human goes behind the humans; computer users move one place on.
    int16_t total = TotalCount();
    // The address is formed after the resize, as the block may have moved. With 1 human among 3
    // records, records 1 and 2 move to 2 and 3 and the newcomer takes position 1; memmove is
    // needed since the ranges overlap.
    char* at = userTab + kUserTabHead + humans * sizeof(OneUserRec);
    std::memmove(at + sizeof(OneUserRec), at, (total - humans) * sizeof(OneUserRec));
    OneUserRec rec{};
    rec.userKey = humans;
    CopyNickname(rec.nickname, name);
    rec.dbUserId = 0;
    rec.style = 25;
    std::memcpy(at, &rec, sizeof rec);
    SetWord(userTab, 0, static_cast<int16_t>(humans + 1));
    SetWord(userTab, 2, static_cast<int16_t>(total + 1));
    *key = rec.userKey;
  }
  int16_t count = ActUserCount();
  char* h = SetHandleSize(actUsers, kListHead + (count + 1) * static_cast<int32_t>(sizeof(ActiveOneUser)));
  if (h == nullptr) return 1;
  actUsers = h;
  ActiveOneUser user{};
  user.loginState = 0;
  user.userKey = *key;
  user.reserved1 = -1;
  user.tableWord = local;
  user.dbUserId = -1;
  user.endpoint = endpoint;
  std::memcpy(actUsers + kListHead + count * sizeof(ActiveOneUser), &user, sizeof user);
  SetWord(actUsers, 0, static_cast<int16_t>(count + 1));
  return 0;
}

ActiveOneUser* SkatServerCl::MutableActUser(int16_t position) {
  if (position < 0 || position >= ActUserCount()) return nullptr;
  return reinterpret_cast<ActiveOneUser*>(actUsers + kListHead + position * sizeof(ActiveOneUser));
}

int16_t SkatServerCl::SeekUser(int16_t key) const {
  for (int16_t i = 0; i < TotalCount(); ++i)
    if (User(i)->userKey == key) return i;
  return -1;
}

int16_t SkatServerCl::SeekActPEndpoint(int32_t endpoint) const {
  for (int16_t i = 0; i < ActUserCount(); ++i)
    if (ActUser(i)->endpoint == endpoint) return i;
  return -1;
}

int16_t SkatServerCl::SeekActDBUserID(int32_t id) const {
  for (int16_t i = 0; i < ActUserCount(); ++i)
    if (ActUser(i)->dbUserId == id) return i;
  return -1;
}

// An invalid position is ignored, so DeleteActUser may pass on the -1 of an unknown key. The count
// is lowered before the block shrinks, which keeps the list right even if the resize fails. Later
// entries move down one place.
void SkatServerCl::DeleteActUserInd(int16_t position) {
  const int16_t count = ActUserCount();
  if (position < 0 || position >= count) return;
  char* at = actUsers + kListHead + position * sizeof(ActiveOneUser);
  std::memmove(at, at + sizeof(ActiveOneUser), (count - position - 1) * sizeof(ActiveOneUser));
  SetWord(actUsers, 0, static_cast<int16_t>(count - 1));
  char* h = SetHandleSize(actUsers, kListHead + (count - 1) * static_cast<int32_t>(sizeof(ActiveOneUser)));
  if (h != nullptr) actUsers = h;
}

void SkatServerCl::DeleteActUser(int16_t key) { DeleteActUserInd(SeekActUser(key)); }

void SkatServerCl::NewUserInTable(int32_t endpoint, int32_t accountValue, const char* nickname, int32_t dbUserId) {
  // UserMap entry: account value, nickname, account-database id (37 bytes);
  // one entry per account (a later login brings it up to date).
  constexpr int32_t kEntry = 37;
  const int16_t count = userMap != nullptr ? Word(userMap, 0) : 0;
  int16_t at = -1;
  for (int16_t e = 0; e < count && at < 0; ++e) {
    int32_t id = 0;
    std::memcpy(&id, userMap + kListHead + e * kEntry + 33, 4);
    if (id == dbUserId) at = e;
  }
  if (at < 0) {
    // Without a map or without memory the method ends here, and nobody is told of the newcomer
    // either.
    char* h = userMap != nullptr ? SetHandleSize(userMap, kListHead + (count + 1) * kEntry) : nullptr;
    if (h == nullptr) return;
    userMap = h;
    at = count;
    SetWord(userMap, 0, static_cast<int16_t>(count + 1));
  }
  char* entry = userMap + kListHead + at * kEntry;
  std::memcpy(entry, &accountValue, 4);
  CopyNickname(entry + 4, nickname);
  std::memcpy(entry + 33, &dbUserId, 4);
  // The lobby: every other logged-in user there hears of the newcomer, and
  // the newcomer of each of them (message 515: account id, account value,
  // nickname). Users who are not logged in now are not announced.
  TCPIPSkatNetObj* net = netObj != nullptr && netObj == gNetTCPIPObj ? gNetTCPIPObj : nullptr;
  if (net == nullptr || endpoint == 0) return;
  const int16_t entries = Word(userMap, 0);
  for (int16_t e = 0; e < entries; ++e) {
    const char* other = userMap + kListHead + e * kEntry;
    int32_t id = 0, value = 0;
    std::memcpy(&id, other + 33, 4);
    std::memcpy(&value, other, 4);
    if (id == dbUserId) continue;
    const int16_t u = SeekActDBUserID(id);
    if (u < 0) continue;
    const ActiveOneUser* au = ActUser(u);
    if (au->userKey < 0 || au->loginState >= 0x4000 || au->endpoint == 0) continue;
    // The other user is told only if its tableWord is 0, whereas the newcomer below is told of
    // each logged-in user regardless of that.
    if (au->tableWord == 0) net->SendServerUserGoAuswahl(static_cast<uint32_t>(au->endpoint), dbUserId, accountValue, nickname);
    char name[29];
    std::memcpy(name, other + 4, 29);
    name[28] = 0;
    net->SendServerUserGoAuswahl(static_cast<uint32_t>(endpoint), id, value, name);
  }
}

// Completes a lobby login that ClientLogin left waiting, found again by its endpoint. Returns the
// user key, or -1 when the login fails; code is changed to 8 if nobody waits there and to 7 for an
// account already logged in.
int16_t SkatServerCl::Client4DLoginAnswer(int16_t* code, int32_t endpoint, int32_t dbUserId, bool playFlag,
                                          int32_t accountValue) {
  int16_t waiting = SeekActPEndpoint(endpoint);
  if (waiting < 0) {
    *code = 8;
    return -1;
  }
  if (*code == 4 || *code == 5 || *code == 6) {
    DeleteActUserInd(waiting);
    return -1;
  }
  // A user that lost its connection comes back to its own records.
  if (*code == 3) {
    for (int16_t i = 0; i < ActUserCount(); ++i) {
      ActiveOneUser* u = MutableActUser(i);
      if (i == waiting || u->dbUserId != dbUserId || u->loginState < 0x4000) continue;
      // Drops the lost mark and keeps the low byte: 0x4001 becomes 0x0001, or 0x2001 with playFlag
      // set.
      u->loginState = (u->loginState & 0xFF) + (playFlag ? 0x2000 : 0);
      u->endpoint = endpoint;
      // The key is read before the deletion, which may shift the entries and leave u pointing at
      // another user.
      const int16_t key = u->userKey;
      DeleteActUserInd(waiting);
      return key;
    }
  }
  // The same account logged in on another connection (and not lost): the
  // second login is refused (code 7), the first stays.
  for (int16_t i = 0; i < ActUserCount(); ++i) {
    const ActiveOneUser* u = ActUser(i);
    if (i == waiting || u->dbUserId != dbUserId || u->userKey < 0) continue;
    DeleteActUserInd(waiting);
    *code = 7;
    return -1;
  }
  ActiveOneUser* w = MutableActUser(waiting);
  // A user known from an earlier login keeps its record and key.
  int16_t key = -1;
  // Id 0 is excluded because users who logged in without the account database carry it; otherwise
  // such a login would take over a stranger's record.
  for (int16_t i = 0; i < HumanCount() && key < 0; ++i)
    if (User(i)->dbUserId == dbUserId && dbUserId != 0) key = User(i)->userKey;
  if (key < 0) {
    const int16_t humans = HumanCount();
    const int16_t total = TotalCount();
    char* h = SetHandleSize(userTab, kUserTabHead + (total + 1) * static_cast<int32_t>(sizeof(OneUserRec)));
    if (h == nullptr) return -1;
    userTab = h;
    char* at = userTab + kUserTabHead + humans * sizeof(OneUserRec);
    std::memmove(at + sizeof(OneUserRec), at, (total - humans) * sizeof(OneUserRec));
    OneUserRec rec{};
    rec.userKey = humans;
    CopyNickname(rec.nickname, w->nickname);
    rec.dbUserId = dbUserId;
    rec.style = 25;
    std::memcpy(at, &rec, sizeof rec);
    SetWord(userTab, 0, static_cast<int16_t>(humans + 1));
    SetWord(userTab, 2, static_cast<int16_t>(total + 1));
    key = rec.userKey;
  }
  w->userKey = key;
  w->dbUserId = dbUserId;
  w->accountValue = accountValue;
  NewUserInTable(endpoint, accountValue, w->nickname, dbUserId);
  return key;
}

void SkatServerCl::ServerLoginAnswer(int16_t key, int16_t code, bool viaClub) {
  localUserKey = key;
  if (code != 0) ShowLoginError(code, viaClub);
}

void SkatServerCl::ClientLogoff(int32_t endpoint) {
  (void)SeekActPEndpoint(endpoint);
  SysBeep(1);
}

// Returns 1 when there is nothing to report, 2 after showing a message and 0 for a code without a
// text. Club codes 4 to 8 map to texts 222 to 226 of list 1400, so code 7 shows 225; the remaining
// club codes fall through to the table below.
int16_t SkatServerCl::ShowLoginError(int16_t code, bool viaClub) {
  if (viaClub) {
    // The account database's answers; the club server's own refusals (a
    // login it turns away, a full club) take the texts of this server's.
    if (code == 3) return 1;
    if (code >= 4 && code <= 8) {
      Mac_Stop(1400, static_cast<int16_t>(222 + code - 4), "");
      return 2;
    }
  }
  int16_t index = 0;
  switch (code) {
    case 0: return 1;
    case 1: index = 83; break;
    case 2: index = 84; break;
    case 3: index = 82; break;
    case 4: index = 81; break;
    case 6: index = 87; break;
    case 7: index = 175; break;
    default: return 0;
  }
  Mac_Stop(1501, index, "");
  return 2;
}

namespace {

// Reads the record's blocks: a 32-bit length, then that many bytes.
class PartReader {
 public:
  PartReader(const unsigned char* data, int32_t size) : data_(data), size_(size) {}
  bool Bytes(void* out, int32_t n) {
    // Comparing with the bytes left, instead of adding n to the position, cannot overflow however
    // large a length the data claims.
    if (n < 0 || size_ - at_ < n) return false;
    std::memcpy(out, data_ + at_, static_cast<size_t>(n));
    at_ += n;
    return true;
  }
  // A block as bytes; an empty block is an absent table.
  bool Block(std::vector<char>& out) {
    int32_t n = 0;
    if (!Bytes(&n, 4) || n < 0 || size_ - at_ < n) return false;
    out.assign(reinterpret_cast<const char*>(data_) + at_, reinterpret_cast<const char*>(data_) + at_ + n);
    at_ += n;
    return true;
  }
  int32_t At() const { return at_; }

 private:
  const unsigned char* data_;
  int32_t size_;
  int32_t at_ = 0;
};

// A table of rows: a 16-bit count, then `rowSize`-byte rows that fit.
bool TableFits(const std::vector<char>& t, int32_t head, int32_t rowSize, int16_t* rows) {
  *rows = 0;
  if (t.empty()) return true;
  if (static_cast<int32_t>(t.size()) < head) return false;
  int16_t n = 0;
  // A head of 4 means the user table, whose total is the second word behind the human count; the
  // other tables have their count at the start.
  std::memcpy(&n, t.data() + (head == 4 ? 2 : 0), 2);
  if (n < 0 || head + n * rowSize > static_cast<int32_t>(t.size())) return false;
  *rows = n;
  return true;
}

char* ToHandle(const std::vector<char>& v) {
  if (v.empty()) return nullptr;
  char* h = NewHandle(static_cast<int32_t>(v.size()));
  if (h != nullptr) std::memcpy(h, v.data(), v.size());
  return h;
}

}  // namespace

// Works in two phases: everything is read and checked in local buffers first, so a return of -1
// leaves the running series untouched. Only then are the tables replaced. On success the result is
// the number of bytes used, which lets the caller go on reading behind this part.
int32_t SkatServerCl::ReadServerPart(const unsigned char* data, int32_t size) {
  PartReader r(data, size);
  unsigned char state[132];
  if (!r.Bytes(state, sizeof state)) return -1;
  std::vector<char> sched, users, liga, pool, haupt;
  std::vector<std::vector<char>> schedRecs, hauptRecs;
  int16_t rows = 0;
  if (!r.Block(sched) || !TableFits(sched, 2, 25, &rows)) return -1;
  // The schedule is followed by one result block per row, so its row count decides how many blocks
  // to read before the user table. The main-round table further down works the same way.
  schedRecs.resize(static_cast<size_t>(rows));
  for (auto& rec : schedRecs)
    if (!r.Block(rec)) return -1;
  int16_t userRows = 0, ligaRows = 0, poolRows = 0, hauptRows = 0;
  if (!r.Block(users) || !TableFits(users, 4, sizeof(OneUserRec), &userRows)) return -1;
  if (!r.Block(liga) || !TableFits(liga, 2, 16, &ligaRows)) return -1;
  if (!r.Block(pool) || !TableFits(pool, 2, 2, &poolRows)) return -1;
  if (!r.Block(haupt) || !TableFits(haupt, 2, 25, &hauptRows)) return -1;
  hauptRecs.resize(static_cast<size_t>(hauptRows));
  for (auto& rec : hauptRecs)
    if (!r.Block(rec)) return -1;
  int16_t humans = 0;
  if (!users.empty()) std::memcpy(&humans, users.data(), 2);
  // The first human-count positions are read as records without a further check, so the count must
  // not exceed the total.
  if (humans < 0 || humans > userRows) return -1;
  // The part holds together: it replaces the running series.
  DeleteAllPaarung();
  DeleteAllActUser();
  localUserKey = -1;
  auto take = [](char*& field, const std::vector<char>& v) {
    if (field != nullptr) DisposeHandle(field);
    field = ToHandle(v);
  };
  take(schedule, sched);
  take(ligaTab, liga);
  take(pokalPool, pool);
  take(hauptRunde, haupt);
  // An absent user table becomes an empty one with both counts 0, because SetPlayBegin and
  // DoIdleAction do nothing while userTab is null.
  if (users.empty()) {
    users.assign(4, 0);
  }
  take(userTab, users);
  ReleaseRowResults(kScheduleRows);
  ReleaseRowResults(kHauptRundeRows);
  for (int16_t i = 0; i < rows; ++i)
    SetRowResultBytes(kScheduleRows, i, schedRecs[static_cast<size_t>(i)].data(),
                      static_cast<int32_t>(schedRecs[static_cast<size_t>(i)].size()));
  for (int16_t i = 0; i < hauptRows; ++i)
    SetRowResultBytes(kHauptRundeRows, i, hauptRecs[static_cast<size_t>(i)].data(),
                      static_cast<int32_t>(hauptRecs[static_cast<size_t>(i)].size()));
  auto i32 = [&](int at) {
    int32_t v;
    std::memcpy(&v, state + at, 4);
    return v;
  };
  auto i16 = [&](int at) {
    int16_t v;
    std::memcpy(&v, state + at, 2);
    return v;
  };
  gameKind = i32(0);
  // Tables of three for Skat, of four for the four-player games.
  playersPerTable = gameKind == 0 ? 3 : 4;
  // The 50 words fill bytes 4 to 103 of the state block, directly in front of maxUsers at 104.
  for (int k = 0; k < 50; ++k) reservedWords[k] = i16(4 + 2 * k);
  maxUsers = i32(104);
  spareLong = i32(108);
  playBegun = i16(112);
  serverMode = i16(114);
  aktSpieltag = i16(116);
  countSpieltage = i16(118);
  countPaarungen = i16(120);
  paarungenProTag = i16(122);
  gamesPerPaarung = i16(124);
  hoffnungsLauf = i16(126);
  countUser = i32(128);
  spieltagWechsel = 0;
  tablesChanged = 1;
  // These blocks were built from the former series; once dropped, the next request fills them from
  // the new values.
  for (char** cache : {&paramCache, &pokalCache})
    if (*cache != nullptr) {
      DisposeHandle(*cache);
      *cache = nullptr;
    }
  return r.At();
}
