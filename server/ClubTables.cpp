// The club's tables: the users of the lobby who ask to play are seated three
// at a time, in the order they logged in, at a table of their own. Each table
// is a schedule row of three humans and a running pairing; it plays its
// series by the server's end rule of the single table and books its score
// sheet into its row when it ends.
#include <cstdio>
#include <cstring>

#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/module/PlayModul.h"

namespace {

constexpr int32_t kListHead = 2;
constexpr int32_t kRowSize = 25;
constexpr int32_t kLoginLost = 0x4000;
// The first key of a schedule row whose table was closed: the row is free.
constexpr int16_t kFreeRow = -2;
// Text of list 1501: no table for you now.
constexpr int32_t kTextNoTable = 108;

void SetWord(char* h, int32_t at, int16_t v) { std::memcpy(h + at, &v, 2); }
int16_t Word(const char* h, int32_t at) {
  int16_t v;
  std::memcpy(&v, h + at, 2);
  return v;
}

}  // namespace

void SkatServerCl::ClubAskForTable(int16_t key, bool ask) {
  if (serverMode != kServerClub || key < 0) return;
  const int16_t at = SeekActUser(key);
  if (at < 0) return;
  // A user at a table in play stays there; a table that has ended is left.
  const int16_t i = SeekPaarung(key);
  if (i >= 0) {
    OneActivePaarung* p = RequestPaarung(i);
    if (p->paarState != kPaarEnd) return;
    UserLogOffFromPaarung(i, key);
  }
  ActiveOneUser* u = MutableActUser(at);
  if (ask)
    u->loginState |= kLoginWantsTable;
  else
    u->loginState &= ~kLoginWantsTable;
  ClubSeatWaitingUsers();
}

int16_t SkatServerCl::ClubSeatWaitingUsers() {
  int16_t opened = 0;
  if (serverMode != kServerClub) return 0;
  for (;;) {
    int16_t keys[3] = {-1, -1, -1};
    int16_t n = 0;
    for (int16_t i = 0; i < ActUserCount() && n < 3; ++i) {
      const ActiveOneUser* u = ActUser(i);
      if (u->userKey >= 0 && (u->loginState & kLoginWantsTable) && !(u->loginState & kLoginLost) &&
          SeekUser(u->userKey) >= 0)
        keys[n++] = u->userKey;
    }
    if (n < 3) return opened;
    // The table's schedule row: match day 1, the three users, no computer.
    // The row of a table that was closed is taken again.
    const int16_t count = schedule != nullptr ? Word(schedule, 0) : 0;
    int16_t rows = count;
    for (int16_t r = 0; r < count && rows == count; ++r)
      if (Word(schedule + kListHead + r * kRowSize, 2) == kFreeRow) rows = r;
    const bool grows = rows == count;
    if (grows) {
      char* h = count >= 0x7FFF ? nullptr
                : schedule != nullptr ? SetHandleSize(schedule, kListHead + (count + 1) * kRowSize)
                                      : NewHandle(kListHead + kRowSize);
      if (h == nullptr) {
        RefuseTable(keys, "no room for its row");
        continue;
      }
      schedule = h;
    }
    char* row = schedule + kListHead + rows * kRowSize;
    std::memset(row, 0, kRowSize);
    SetWord(row, 0, 1);
    for (int s = 0; s < 3; ++s) SetWord(row, 2 + 2 * s, keys[s]);
    SetWord(row, 8, -1);
    SetRowResultBytes(kScheduleRows, rows, nullptr, 0);
    if (grows) SetWord(schedule, 0, static_cast<int16_t>(count + 1));
    countPaarungen = Word(schedule, 0);
    if (!AddActPaarung(keys[0], keys[1], keys[2], nullptr, rows, schedule)) {
      SetWord(row, 2, kFreeRow);
      RefuseTable(keys, "its game could not be set up");
      continue;
    }
    for (int16_t s = 0; s < 3; ++s) {
      ActiveOneUser* u = MutableActUser(SeekActUser(keys[s]));
      u->loginState &= ~kLoginWantsTable;
      u->tableWord = static_cast<int16_t>(rows + 1);
    }
    if (clubTableLog != nullptr) {
      char line[160];
      std::snprintf(line, sizeof line, "table %d opens: %s, %s, %s", rows + 1, User(SeekUser(keys[0]))->nickname,
                    User(SeekUser(keys[1]))->nickname, User(SeekUser(keys[2]))->nickname);
      clubTableLog(line);
    }
    const int16_t last = static_cast<int16_t>(ActPaarungCount() - 1);
    OneActivePaarung copy = *ActPaarung(last);
    DoStartOnePaar(&copy, true);
    *ActPaarung(last) = copy;
    ++opened;
  }
}

void SkatServerCl::RefuseTable(const int16_t keys[3], const char* why) {
  char line[160];
  std::snprintf(line, sizeof line, "a table for %s, %s, %s could not be opened: %s",
                SeekUser(keys[0]) >= 0 ? User(SeekUser(keys[0]))->nickname : "?",
                SeekUser(keys[1]) >= 0 ? User(SeekUser(keys[1]))->nickname : "?",
                SeekUser(keys[2]) >= 0 ? User(SeekUser(keys[2]))->nickname : "?", why);
  if (clubTableLog != nullptr) clubTableLog(line);
  // The three are told and no longer wait (they may ask again).
  for (int16_t s = 0; s < 3; ++s) {
    if (ActiveOneUser* u = MutableActUser(SeekActUser(keys[s]))) u->loginState &= ~kLoginWantsTable;
    ToClientMessage(keys[s], kMsgKindText, kTextNoTable);
  }
}

namespace {

// A seat whose user is logged in, has not lost its connection and sits at
// this table (not at a later one).
bool SeatPresent(SkatServerCl* s, int16_t index, const OneActivePaarung* p, int16_t seat) {
  if (p->seatComputer[seat] || p->seatLeft[seat]) return false;
  const int16_t key = p->seatKey[seat];
  const int16_t at = s->SeekActUser(key);
  return at >= 0 && s->ActUser(at)->loginState < kLoginLost && s->SeekPaarung(key) == index;
}

}  // namespace

int16_t SkatServerCl::ClubFreeAbandonedTables() {
  if (serverMode != kServerClub) return 0;
  int16_t closed = 0;
  for (int16_t i = static_cast<int16_t>(ActPaarungCount() - 1); i >= 0; --i) {
    OneActivePaarung* p = ActPaarung(i);
    if (p == nullptr || p->modul == nullptr) continue;
    bool anyone = false;
    for (int16_t s = 0; s < 3 && !anyone; ++s) anyone = SeatPresent(this, i, p, s);
    if (anyone) continue;
    const int16_t row = p->scheduleRow;
    if (p->paarState != kPaarEnd) EndPaarung(p);
    if (clubTableLog != nullptr) {
      char line[64];
      std::snprintf(line, sizeof line, "table %d closed: every player has left", row + 1);
      clubTableLog(line);
    }
    // Its players who lost their connection cannot come back to it: they
    // log in afresh.
    int16_t keys[3];
    for (int16_t s = 0; s < 3; ++s) keys[s] = p->seatKey[s];
    DeletePaarung(i);
    for (int16_t s = 0; s < 3; ++s) {
      const int16_t at = SeekActUser(keys[s]);
      if (at >= 0 && ActUser(at)->loginState >= kLoginLost && SeekPaarung(keys[s]) < 0) DeleteActUserInd(at);
    }
    ClubFreeRow(row);
    ++closed;
  }
  return closed;
}

void SkatServerCl::ReplaySheetTo(const OneActivePaarung* p, int16_t seat, int32_t rows, const char names[2][29]) {
  PlayModul* m = p->modul;
  const SpielerResult* sh = m != nullptr ? m->Sheet() : nullptr;
  if (sh == nullptr || seat < 0 || seat > 2) return;
  if (rows > sh->count) rows = sh->count;
  const int16_t key = p->seatKey[seat];
  // The cards of those games are gone: each deal shows a stand-in hand.
  unsigned char cards[32] = {};
  for (int k = 0; k < 10; ++k) cards[k] = static_cast<unsigned char>(k + 1);
  for (int32_t r = 0; r < rows; ++r) {
    const OneResult* row = m->SheetRow(r);
    ToClientNewCards(key, cards, static_cast<int16_t>(ServerIndToInd(seat, row->dealer) | kDealToldAgain), names[0],
                     names[1], false, r == 0, aktSpieltag, static_cast<int16_t>(r));
    int16_t values[8] = {-1, 0, 0, 0, 0, 0, 0, 0};
    // The Bock count after the game: as the next row has it, after the last
    // one the module's.
    if (r + 1 < sh->count)
      values[7] = (m->SheetRow(r + 1)->flags & kRowBock) ? 1 : 0;
    else
      values[7] = m->bockGamesLeft;
    const int16_t d = row->declarer;
    if (!(row->spielart & kSpAllePassen) && d >= 0 && d <= 2) {
      const int16_t rel = ServerIndToInd(seat, d);
      if (row->spielart & kSpRamsch) {
        // A Ramsch is told with seat 0 as its declarer, as at the table.
        ToClientSpielart(key, row->spielart, 0, 0, ServerIndToInd(seat, 0), seat);
      } else {
        // A game was bid (its bid is not kept: 18 stands for it); the seat's
        // own game pushes two of the stand-in cards.
        ToClientRzw(key, rel != 0 ? rel : 1, 18);
        ToClientSpielart(key, row->spielart, rel == 0 ? cards[0] : 0, rel == 0 ? cards[1] : 0, rel, seat);
        for (int16_t k = 0; k < 3; ++k)
          if (row->flags & (1 << k)) ToClientMessage(key, kMsgKindKontraRe, ServerIndToInd(seat, k));
        if (row->flags & kRowRe) ToClientMessage(key, kMsgKindKontraRe, rel);
      }
      values[0] = rel;
      values[1] = RowWinnerValue(row, d);
    }
    ToClientWinnerIs(key, values);
  }
}

void SkatServerCl::ClubFreeRow(int16_t row) {
  if (serverMode != kServerClub || schedule == nullptr || row < 0 || row >= Word(schedule, 0)) return;
  SetWord(schedule + kListHead + row * kRowSize, 2, kFreeRow);
  SetRowResultBytes(kScheduleRows, row, nullptr, 0);
}

void SkatServerCl::ClubResumeSeat(int16_t key) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  OneActivePaarung* p = RequestPaarung(i);
  PlayModul* m = p->modul;
  int16_t seat = -1;
  for (int16_t s = 0; s < 3; ++s)
    if (p->seatKey[s] == key && !p->seatLeft[s]) seat = s;
  if (m == nullptr || seat < 0) return;
  if (p->paarState == kPaarEnd) {
    ToClientPaarungsende(key);
    return;
  }
  char names[2][29] = {};
  for (int k = 1; k < 3; ++k) {
    const int16_t at = SeekUser(p->seatKey[(seat + k) % 3]);
    if (at >= 0) std::memcpy(names[k - 1], User(at)->nickname, 29);
  }
  const SpielerResult* sh = m->Sheet();
  const int16_t games = sh != nullptr ? static_cast<int16_t>(sh->count) : 0;
  // The game that has ended and is booked, but whose result this seat has
  // not taken yet, is told after its tricks; every game before it is told
  // again first.
  const bool resultDue = p->paarState == kPaarGameEnd && p->booked && !p->seatReadyNext[seat] && games > 0;
  const int16_t replayed = static_cast<int16_t>(resultDue ? games - 1 : games);
  // The bidding of the running deal as this table heard it (the games told
  // again below do not count in it).
  const std::vector<std::pair<int16_t, int16_t>> words = bidWordsOf[key];
  tellingAgain = true;
  ReplaySheetTo(p, seat, replayed, names);
  tellingAgain = false;
  const int16_t declarer = m->GetWhoIsEsp();
  // The deal is still whole (nobody has taken the skat): the returning
  // table alone is dealt its cards again and told the bidding so far; the
  // other tables keep their game. A declarer who had not taken up the skat
  // yet is told it once more.
  bool whole = true;
  for (int k = 0; k < 32 && whole; ++k) whole = m->deck[k] != 0;
  if (p->paarState == kPaarBidding || p->paarState == kPaarCreated ||
      (p->paarState == kPaarSkat && declarer == seat && whole)) {
    unsigned char deal[32];
    for (int k = 0; k < 3; ++k) std::memcpy(deal + 10 * k, m->deck + 10 * ((seat + k) % 3), 10);
    deal[30] = m->deck[30];
    deal[31] = m->deck[31];
    // Before the first game's end the deal is the table's first: the
    // returning seat's score sheet starts empty.
    ToClientNewCards(key, deal, ServerIndToInd(seat, m->dealer), names[0], names[1], false, games == 0, aktSpieltag,
                     games);
    for (const auto& w : words) ToClientRzw(key, w.first, w.second);
    if (p->paarState == kPaarSkat) ToClientMessage(key, kMsgKindSkat, m->deck[30] | m->deck[31] << 8);
    return;
  }
  // The finished tricks; a trick that is complete but not yet cleared (the
  // table collects it) is the last of them, not a current one.
  int finished = 0;
  while (finished < 10 && m->playedLeaders[finished] >= 0) ++finished;
  const bool trickIsLast = finished > 0 && m->trick[0] != 0 && m->trick[1] != 0 && m->trick[2] != 0 &&
                           std::memcmp(m->trick, m->playedTricks[finished - 1], sizeof m->trick) == 0;
  // Its own cards: those in its hand and those it has played.
  unsigned char cards[32] = {};
  int n = 0;
  for (int k = 0; k < 10; ++k)
    if (m->deck[10 * seat + k] != 0 && n < 10) cards[n++] = m->deck[10 * seat + k];
  for (int t = 0; t < finished; ++t)
    if (m->playedTricks[t][seat] != 0 && n < 10) cards[n++] = m->playedTricks[t][seat];
  if (!trickIsLast && m->trick[seat] != 0 && n < 10) cards[n++] = m->trick[seat];
  // In the tricks the table waits for the server's word that it may play.
  const int16_t mark = p->paarState == kPaarSkat ? 0 : kDealResumed;
  ToClientNewCards(key, cards, static_cast<int16_t>(ServerIndToInd(seat, m->dealer) | mark), names[0], names[1], false,
                   replayed == 0, aktSpieltag, replayed);
  // Without a bid of 18 (a Ramsch, or no game) the table hears the game with
  // seat 0 as its declarer, as at the end of the bidding.
  const bool noGame = m->bidValue < 18;
  const int16_t decl = noGame ? 0 : declarer;
  if (decl < 0 || decl > 2) return;
  if (!noGame && decl != seat) ToClientRzw(key, ServerIndToInd(seat, decl), m->bidValue);
  if (p->paarState == kPaarSkat) {
    if (!noGame) ToClientSpielart(key, 0, -1, -1, ServerIndToInd(seat, decl), seat);  // the declarer is choosing
    return;
  }
  ToClientSpielart(key, static_cast<int16_t>(m->GetSpielart()), 0, 0, ServerIndToInd(seat, decl), seat);
  // The tricks played so far, each with the seat that took it (the leader of
  // the next one; for the last, the leader the module holds now).
  for (int t = 0; t < finished; ++t) {
    for (int k = 0; k < 3; ++k) {
      const int16_t q = static_cast<int16_t>((m->playedLeaders[t] + k) % 3);
      if (m->playedTricks[t][q] != 0) ToClientPlayCard(key, ServerIndToInd(seat, q), m->playedTricks[t][q], seat);
    }
    const int16_t next = t + 1 < finished ? m->playedLeaders[t + 1] : static_cast<int16_t>(m->work->leader);
    if (next >= 0 && next <= 2) ToClientNewAusspieler(key, ServerIndToInd(seat, next), seat);
  }
  if (p->paarState == kPaarGameEnd) {
    if (resultDue && p->passedNoGame) {
      const int16_t values[8] = {-1, 0, 0, 0, 0, 0, 0, static_cast<int16_t>(m->bockGamesLeft)};
      ToClientWinnerIs(key, values);
    } else if (resultDue) {
      TellWinnerTo(p, seat);
    }
    return;
  }
  if (!trickIsLast && m->trickLeader >= 0 && m->trickLeader <= 2)
    for (int k = 0; k < 3; ++k) {
      const int16_t q = static_cast<int16_t>((m->trickLeader + k) % 3);
      if (m->trick[q] != 0) ToClientPlayCard(key, ServerIndToInd(seat, q), m->trick[q], seat);
    }
  // The table may play at once only when no seat still has a trick to
  // collect; otherwise the server tells it when the last one has.
  bool collected = true;
  for (int16_t s = 0; s < 3; ++s) collected = collected && (p->seatComputer[s] || p->seatCollected[s]);
  if (collected) ToClientCanPlayCard(key);
}

void SkatServerCl::ClubEndLostSeat(int16_t key) {
  const int16_t at = SeekActUser(key);
  if (at < 0 || ActUser(at)->loginState < kLoginLost) return;
  const int16_t i = SeekPaarung(key);
  if (clubTableLog != nullptr && i >= 0) {
    const int16_t u = SeekUser(key);
    char line[160];
    std::snprintf(line, sizeof line, "table %d: %s lost the connection and did not come back",
                  ActPaarung(i)->scheduleRow + 1, u >= 0 ? User(u)->nickname : "?");
    clubTableLog(line);
  }
  ClientQuit(key);
  ClubFreeAbandonedTables();
}
