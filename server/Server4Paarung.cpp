// Running Doppelkopf and Schafkopf pairings with a human seat. The server deals each game
// of the pairing from the pairing's own random stream and sends the human's
// table its hand, the other hands and the three computer users' names and
// styles; the table plays the game with those computer users and reports
// the result row it booked. The server turns the row to the schedule's seats,
// keeps it in the pairing's result list and, after the pairing's last game,
// books the pairing into its schedule row, the league table and the match
// day. Computer pairings are simulated beside it (Server4Simu.cpp).
#include <cstring>
#include <vector>

#include "doppelkopf/PlayDoppelModul.h"
#include "platform/ProgramState.h"
#include "schafkopf/PlaySchafModul.h"
#include "server/LigaSchedule.h"
#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "server/Turn4erResult.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

bool IsHumanSeat(const OneActivePaarung* p, int16_t s) {
  return p->seatKey[s] >= 0 && !p->seatComputer[s] && !p->seatLeft[s];
}

int16_t Seat4Of(const OneActivePaarung* p, int16_t key) {
  for (int16_t s = 0; s < 4; ++s)
    if (p->seatKey[s] == key) return s;
  return -1;
}

// The pairing's result list grows by `row` (schedule seats): count, totals
// and the games won and lost. Like the table's list it keeps room for one
// row more (224 + 188 bytes a row).
bool AppendRow(Modul4Player* m, const One4erResult& row) {
  if (m->resultList == nullptr) m->ClearPlayResult();
  if (m->resultList == nullptr) return false;
  One4erResultHeader h = m->ResultHeader();
  const int32_t at = kResultHeaderSize + kResultRowSize * h.count;
  if (h.count < 0 || GetHandleSize(m->resultList) < at + kResultRowSize) return false;
  char* moved = SetHandleSize(m->resultList, GetHandleSize(m->resultList) + kResultRowSize);
  if (moved == nullptr) return false;
  m->resultList = moved;
  std::memcpy(m->resultList + at, &row, sizeof row);
  ++h.count;
  for (int16_t s = 0; s < 4; ++s) {
    h.sum[s] += row.points[s];
    bool winner = false;
    for (int16_t w : row.winners) winner = winner || w == s;
    if (winner)
      ++h.won[s];
    else
      ++h.lost[s];
  }
  std::memcpy(m->resultList, &h, sizeof h);
  return true;
}

}  // namespace

bool Game4ServerCl::Add4ActPaarung(const int16_t keys[4], unsigned char* available, int16_t row) {
  if ((gameKind != 1 && gameKind != 2) || reroPref == nullptr || (gameKind == 2 && schafPref == nullptr) ||
      schedule == nullptr || row < 0 || row >= PaarungCount(schedule))
    return false;
  if (available != nullptr)
    for (int s = 0; s < 4; ++s)
      if (keys[s] >= 0 && keys[s] < maxUsers && IsUserKeyHuman(keys[s])) available[keys[s]] = 0;
  const int16_t count = ActPaarungCount();
  char* h = SetHandleSize(actPaarungen, kActPaarungHead + (count + 1) * static_cast<int32_t>(sizeof(OneActivePaarung)));
  if (h == nullptr) return false;
  actPaarungen = h;
  OneActivePaarung p{};
  p.randomState = static_cast<uint32_t>(Random()) << 15 ^ static_cast<uint32_t>(Random());
  const uint32_t outer = GetRandomState();
  SetRandomSeed(p.randomState);
  Modul4Player* m = nullptr;
  if (gameKind == 2) {
    m = NewSchafModul(pref, schafPref, reroPref);
  } else {
    PlayDoppelModul* doko = new PlayDoppelModul();
    doko->InitDoppelModul(pref, reinterpret_cast<DoppelkopfPref*>(reroPref), false, true);
    m = doko;
  }
  m->ClearPlayResult();
  for (int16_t s = 0; s < 4; ++s) {
    const int16_t at = SeekUser(keys[s]);
    m->SetSpielart(at >= 0 ? User(at)->style : 1, s);
  }
  // A pairing that stopped part-way goes on with its result list.
  const char* old = RowResult(kScheduleRows, row);
  const int32_t size = old != nullptr ? RowResultSize(kScheduleRows, row) : 0;
  if (size >= kResultHeaderSize && reinterpret_cast<const One4erResultHeader*>(old)->count >= 1 &&
      size >= kResultHeaderSize + kResultRowSize * reinterpret_cast<const One4erResultHeader*>(old)->count) {
    char* copy = NewHandle(size);
    if (copy != nullptr) {
      std::memcpy(copy, old, static_cast<size_t>(size));
      m->SetResultHan(copy);
      m->gameCount = static_cast<int16_t>(reinterpret_cast<const One4erResultHeader*>(old)->count);
      m->dealer = static_cast<int16_t>((m->gameCount + 3) & 3);
    }
  }
  m->NewSpiel(false);
  p.randomState = GetRandomState();
  SetRandomSeed(outer);
  p.modul = nullptr;
  p.modul4 = m;
  const OnePaarungResult* r = PaarungRow(schedule, row);
  for (int s = 0; s < 4; ++s) {
    p.seatKey[s] = keys[s];
    p.seatComputer[s] = (r->flags >> (1 + s)) & 1;
  }
  p.scheduleRow = row;
  p.giveUpSeat = -1;
  std::memcpy(actPaarungen + kActPaarungHead + count * sizeof(OneActivePaarung), &p, sizeof p);
  const int16_t grown = static_cast<int16_t>(count + 1);
  std::memcpy(actPaarungen, &grown, 2);
  tablesChanged = 1;  // the row is in play now
  return true;
}

void Game4ServerCl::MakeAllActivPaarung(int16_t key) {
  if (gameKind == 0) {
    SkatServerCl::MakeAllActivPaarung(key);
    return;
  }
  if (maxUsers <= 0) return;
  std::vector<unsigned char> available(static_cast<size_t>(maxUsers), 0);
  const int16_t humans = HumanCount();
  for (int16_t k = 0; k < maxUsers; ++k) available[static_cast<size_t>(k)] = k >= humans || SeekActUser(k) >= 0;
  for (int16_t i = 0; i < ActPaarungCount(); ++i) {
    const OneActivePaarung* p = ActPaarung(i);
    for (int16_t s = 0; s < 4; ++s) {
      const int16_t k = p->seatKey[s];
      if (k >= 0 && k < humans && k < maxUsers && IsHumanSeat(p, s)) available[static_cast<size_t>(k)] = 0;
    }
  }
  auto isAvailable = [&](int16_t k) { return k >= 0 && k < maxUsers && available[static_cast<size_t>(k)]; };
  // Only the local user plays a four-player pairing at its table.
  for (int pass = 0; pass < 2 && schedule != nullptr && gameKind != 0; ++pass) {
    for (int16_t i = 0; i < ActUserCount(); ++i) {
      const int16_t user = ActUser(i)->userKey;
      if (user != localUserKey || !isAvailable(user)) continue;
      for (int16_t r = 0; r < PaarungCount(schedule); ++r) {
        const OnePaarungResult* row = PaarungRow(schedule, r);
        if (pass == 0 && row->spieltag > aktSpieltag) break;
        if (row->flags & kPaarFinished) continue;
        bool running = false;
        for (int16_t a = 0; a < ActPaarungCount(); ++a) running = running || ActPaarung(a)->scheduleRow == r;
        if (running) continue;
        bool seated = false, free = true;
        for (int s = 0; s < 4; ++s) {
          seated = seated || row->userKey[s] == user;
          free = free && isAvailable(row->userKey[s]);
        }
        if (!seated || !free) continue;
        int16_t keys[4];  // the rows are packed: a copy
        std::memcpy(keys, row->userKey, sizeof keys);
        Add4ActPaarung(keys, available.data(), r);
        break;
      }
    }
  }
  for (int16_t i = 0; i < ActUserCount(); ++i) {
    const int16_t k = ActUser(i)->userKey;
    if (isAvailable(k) && (key == -1 || key == k)) ToClientNoPaarForYou(k);
  }
}

void Game4ServerCl::DoStartOnePaar(OneActivePaarung* p, bool firstDeal) {
  Modul4Player* m = p->modul4;
  if (m == nullptr) {
    SkatServerCl::DoStartOnePaar(p, firstDeal);
    return;
  }
  for (int s = 0; s < 4; ++s) {
    p->seatLeft[s] = 0;
    p->seatPassed[s] = 0;
    p->seatReadyNext[s] = p->seatComputer[s];
    p->seatCollected[s] = 0;
  }
  // The game is out at the human's table until it reports the result.
  p->paarState = kPaarBidding;
  p->waitForHuman = 1;
  p->booked = 0;
  const int16_t games = static_cast<int16_t>(m->ResultCount());
  const int16_t day = schedule != nullptr && p->scheduleRow >= 0 && p->scheduleRow < PaarungCount(schedule)
                          ? PaarungRow(schedule, p->scheduleRow)->spieltag
                          : aktSpieltag;
  int humans = 0;
  for (int16_t s = 0; s < 4; ++s) humans += IsHumanSeat(p, s) ? 1 : 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsHumanSeat(p, s)) continue;
    unsigned char cards[48];
    char names[3][33] = {};
    int16_t styles[3] = {};
    for (int k = 0; k < 4; ++k) std::memcpy(cards + 12 * k, m->hands + 12 * ((s + k) & 3), 12);
    for (int k = 1; k < 4; ++k) {
      const int16_t at = SeekUser(p->seatKey[(s + k) & 3]);
      if (at >= 0) std::strncpy(names[k - 1], User(at)->nickname, 32);
      styles[k - 1] = at >= 0 ? User(at)->style : 1;
    }
    // The dealer as the receiving table sees it (its hands are turned too).
    int16_t word = static_cast<int16_t>((m->dealer - s + 4) & 3);
    if (humans == 1) word = static_cast<int16_t>(word | 0x80);
    if (hoffnungsLauf) word = static_cast<int16_t>(word | 0x40);
    if (firstDeal) word = static_cast<int16_t>(word | 0x20);
    ToClientNewCards4(p->seatKey[s], cards, word, names, styles, day, games);
  }
}

void Game4ServerCl::ToClientNewCards4(int16_t key, const unsigned char cards[48], int16_t dealerWord,
                                      const char names[3][33], const int16_t styles[3], int16_t matchDay,
                                      int16_t games) {
  if (key != localUserKey) {
    SysBeep(1);  // no four-player messages go over the network
    return;
  }
  if (clientPort != nullptr) clientPort->NewCards4(cards, dealerWord, names, styles, matchDay, games);
}

bool Game4ServerCl::CheckOnePaarAction(OneActivePaarung* p) {
  if (p->modul4 == nullptr) return SkatServerCl::CheckOnePaarAction(p);
  // Every human has left: the pairing goes, its games so far stay in its
  // row, and it goes on when its human is seated there again.
  bool anyHuman = false;
  for (int16_t s = 0; s < 4; ++s) anyHuman = anyHuman || IsHumanSeat(p, s);
  if (!anyHuman) return true;
  for (int16_t s = 0; s < 4; ++s)
    if (IsHumanSeat(p, s) && !p->seatReadyNext[s]) return false;
  switch (p->paarState) {
    case kPaarGameEnd: {
      // Every human asked for the next deal: from the pairing's own stream.
      const uint32_t outer = GetRandomState();
      SetRandomSeed(p->randomState);
      p->modul4->NewSpiel(false);
      p->randomState = GetRandomState();
      SetRandomSeed(outer);
      DoStartOnePaar(p, false);
      return false;
    }
    case kPaarEnd: {
      // Booked already; the humans hear of the end, and the pairing goes.
      for (int16_t s = 0; s < 4; ++s)
        if (IsHumanSeat(p, s)) ToClientPaarungsende(p->seatKey[s]);
      return true;
    }
    default:
      // The game is out at the table.
      return false;
  }
}

void Game4ServerCl::ToServerGame4Result(const One4erResult& row) {
  if (gServerIsOn) ClientGame4Result(localUserKey, row);
}

bool Game4ServerCl::ClientGame4Result(int16_t key, const One4erResult& row) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return false;
  OneActivePaarung* p = RequestPaarung(i);
  const int16_t seat = Seat4Of(p, key);
  // One result per deal, while the deal is out at the table.
  if (seat < 0 || p->modul4 == nullptr || p->paarState != kPaarBidding || p->booked) return false;
  One4erResult turned = row;
  Turn4erResult(turned, seat);
  if (!AppendRow(p->modul4, turned)) return false;
  p->booked = 1;
  p->waitForHuman = 0;
  p->paarState = kPaarGameEnd;
  // The next deal waits for every human's request after this game.
  for (int16_t s = 0; s < 4; ++s) p->seatReadyNext[s] = p->seatComputer[s];
  tablesChanged = 1;
  gDokIsChanged = 1;
  const bool ranked = serverMode == kServerLiga || serverMode == kServerPokal;
  if (ranked && p->modul4->ResultCount() >= gamesPerPaarung) {
    EndPaarung(p);
    p->paarState = kPaarEnd;
  }
  return true;
}

void Game4ServerCl::ToServerGame4Thrown() {
  if (gServerIsOn) ClientGame4Thrown(localUserKey);
}

bool Game4ServerCl::ClientGame4Thrown(int16_t key) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return false;
  OneActivePaarung* p = RequestPaarung(i);
  if (Seat4Of(p, key) < 0 || p->modul4 == nullptr || p->paarState != kPaarBidding || p->booked) return false;
  // No row and no game counted: the pairing's stream deals anew when every
  // human asks for it.
  p->waitForHuman = 0;
  p->paarState = kPaarGameEnd;
  for (int16_t s = 0; s < 4; ++s) p->seatReadyNext[s] = p->seatComputer[s];
  return true;
}

void Game4ServerCl::EndPaarung(OneActivePaarung* p) {
  Modul4Player* m = p->modul4;
  if (m == nullptr) {
    SkatServerCl::EndPaarung(p);
    return;
  }
  if (schedule == nullptr || p->scheduleRow < 0 || p->scheduleRow >= PaarungCount(schedule)) return;
  const One4erResultHeader head = m->ResultHeader();
  int16_t places[4] = {};
  GetPaarPoint(head.sum, places);
  if (serverMode == kServerLiga) {
    for (int s = 0; s < 4; ++s) AddToTabelle(p->seatKey[s], places[s], places[s], head.sum[s], head.sum[s]);
    SortTabelle();
  }
  tablesChanged = 1;
  if (m->resultList != nullptr) {
    SetRowResult(kScheduleRows, p->scheduleRow, m->resultList);
    m->resultList = nullptr;
  }
  OnePaarungResult* r = PaarungRow(schedule, p->scheduleRow);
  r->flags = static_cast<uint8_t>(r->flags | kPaarFinished);
  for (int s = 0; s < 4; ++s) r->placePoints[s] = r->placeLeistung[s] = static_cast<uint8_t>(places[s]);
}

void Game4ServerCl::ClientGetPlayTab(int16_t key, char** h) {
  *h = nullptr;
  const int16_t i = SeekPaarung(key);
  const OneActivePaarung* p = i >= 0 ? ActPaarung(i) : nullptr;
  if (p == nullptr || p->modul4 == nullptr) {
    SkatServerCl::ClientGetPlayTab(key, h);
    return;
  }
  const int16_t seat = Seat4Of(p, key);
  const char* source = p->modul4->resultList;
  int32_t size = source != nullptr ? GetHandleSize(source) : 0;
  if (source == nullptr) {
    source = RowResult(kScheduleRows, p->scheduleRow);
    size = RowResultSize(kScheduleRows, p->scheduleRow);
  }
  if (source == nullptr || size < kResultHeaderSize || seat < 0) return;
  char* copy = NewHandle(size);
  if (copy == nullptr) return;
  std::memcpy(copy, source, static_cast<size_t>(size));
  Turn4erResultList(copy, size, static_cast<int16_t>((4 - seat) & 3));
  *h = copy;
}
