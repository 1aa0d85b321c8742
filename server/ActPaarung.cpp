// The running pairings: their creation from the schedule, the state machine
// that plays their computer seats one step at a time, and their end.
#include <cstdio>
#include <cstring>
#include <vector>

#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "doppelkopf/PlayDoppelModul.h"
#include "skat/module/PlayModul.h"

namespace {

// A table handle starts with a word holding the row count, and the 25-byte rows follow. Row 3
// therefore starts at byte 2 + 3 * 25 = 77.
constexpr int32_t kRowHead = 2;
constexpr int32_t kRowSize = 25;
// One word per seat: seat s has its key at byte 2 + 2 * s of the row, so seats 0 to 2 use bytes 2
// to 7.
constexpr int32_t kRowKeys = 2;
// Bit 0 of this byte is the finished mark. Bits 1 to 4 mark seats 0 to 3 as computer seats, which
// AddActPaarung reads when it creates a pairing.
constexpr int32_t kRowFlags = 10;
constexpr uint8_t kRowFinished = 0x01;
constexpr int32_t kRowPlaces1 = 13;  // places by points
constexpr int32_t kRowPlaces2 = 17;  // places by performance rating

// Copied bytewise because rows are 25 bytes long and their words can sit at odd offsets: row 1
// starts at byte 27.
int16_t Word(const char* h, int32_t at) {
  int16_t v;
  std::memcpy(&v, h + at, 2);
  return v;
}
void SetWord(char* h, int32_t at, int16_t v) { std::memcpy(h + at, &v, 2); }

// A null table counts as empty, so loops over the rows and range checks against the count need no
// null test of their own.
int16_t RowCount(const char* table) { return table != nullptr ? Word(table, 0) : 0; }
// Does no range check. Callers compare the row with RowCount first.
char* RowAt(char* table, int16_t row) { return table + kRowHead + row * kRowSize; }
int16_t RowKey(const char* row, int seat) { return Word(row, kRowKeys + 2 * seat); }
int16_t RowDay(const char* row) { return Word(row, 0); }

// The next bid after `value` in the active bid table.
int16_t NextBid(int16_t value) {
  // An exact match answers the entry after it. The last entry has none, so it is left out here and
  // falls through to the end.
  for (int16_t i = 0; i + 1 < gAktRzwTabCount; ++i)
    if (gAktRzwTab[i] == value) return gAktRzwTab[i + 1];
  // Reached with a value that is not in the table, such as a start value below the first bid. In a
  // table 18, 20, 22 the value 19 gives 20.
  for (int16_t i = 0; i < gAktRzwTabCount; ++i)
    if (gAktRzwTab[i] > value) return gAktRzwTab[i];
  // Nothing higher exists, so the bid stays where it is. A caller can't take the result as proof
  // of a raise.
  return value;
}

// A human sits in seat s and has not left.
bool IsHuman(const OneActivePaarung* p, int s) { return !p->seatComputer[s] && !p->seatLeft[s]; }

// Nobody sits at the table for whom the server would wait: every seat is a
// computer user or its human has left.
bool NoHumanToWait(const OneActivePaarung* p) {
  // A key of -1 marks an unused seat, as the fourth one is in three-player pairings, and doesn't
  // count as a human.
  for (int s = 0; s < 4; ++s)
    if (p->seatKey[s] >= 0 && !p->seatComputer[s] && !p->seatLeft[s]) return false;
  return true;
}

}  // namespace

int16_t SkatServerCl::ActPaarungCount() const { return actPaarungen != nullptr ? Word(actPaarungen, 0) : 0; }

// Answers a pointer into the list's block, or null for an index out of range. AddActPaarung and
// DeletePaarung resize or shift that block, so a pointer must not be kept across them.
OneActivePaarung* SkatServerCl::ActPaarung(int16_t index) {
  if (index < 0 || index >= ActPaarungCount()) return nullptr;
  return reinterpret_cast<OneActivePaarung*>(actPaarungen + kActPaarungHead + index * sizeof(OneActivePaarung));
}

// Searches from the newest pairing back, so a key found in several gives the latest one. Negative
// keys are refused, since they would match the unused seats.
int16_t SkatServerCl::SeekPaarung(int16_t key) const {
  for (int16_t i = static_cast<int16_t>(ActPaarungCount() - 1); i >= 0; --i) {
    const OneActivePaarung* p = const_cast<SkatServerCl*>(this)->ActPaarung(i);
    for (int s = 0; s < 4; ++s)
      if (key >= 0 && p->seatKey[s] == key) return i;
  }
  return -1;
}

bool SkatServerCl::SeekPaarungSeat(int16_t index, int16_t key) {
  const OneActivePaarung* p = ActPaarung(index);
  return p != nullptr && key >= 0 &&
         (p->seatKey[0] == key || p->seatKey[1] == key || p->seatKey[2] == key || p->seatKey[3] == key);
}

// Appends one pairing with its own game module. The record is built locally and the list's count
// is raised last, so a failure on the way answers false and leaves the visible list as it was.
bool SkatServerCl::AddActPaarung(int16_t key0, int16_t key1, int16_t key2, unsigned char* available, int16_t row,
                                 char* table) {
  const int16_t keys[3] = {key0, key1, key2};
  // Only humans are struck from the list. Computer users stay available and may sit in several
  // pairings at once.
  if (available != nullptr)
    for (int16_t k : keys)
      if (k >= 0 && k < maxUsers && IsUserKeyHuman(k)) available[k] = 0;
  const int16_t count = ActPaarungCount();
  char* h = SetHandleSize(actPaarungen, kActPaarungHead + (count + 1) * static_cast<int32_t>(sizeof(OneActivePaarung)));
  if (h == nullptr) return false;
  actPaarungen = h;
  OneActivePaarung p{};
  // The pairing draws from a stream of its own, its start drawn from the shared one.
  p.randomState = static_cast<uint32_t>(Random()) << 15 ^ static_cast<uint32_t>(Random());
  // The shared stream's state is put aside while the module deals from the pairing's own stream.
  // Every way out from here on must restore it, the failing InitModul included.
  const uint32_t outer = GetRandomState();
  SetRandomSeed(p.randomState);
  PlayModul* m = new PlayModul();
  if (!m->InitModul(pref, false)) {
    m->Free();
    SetRandomSeed(outer);
    return false;
  }
  // A key without a user record plays with style 25.
  for (int16_t s = 0; s < 3; ++s) {
    const OneUserRec* u = User(keys[s]);
    m->SetSpielart(u != nullptr ? u->style : 25, s);
  }
  m->NewSpiel(false);
  p.randomState = GetRandomState();
  SetRandomSeed(outer);
  p.modul = m;
  for (int s = 0; s < 4; ++s) p.seatKey[s] = s < 3 ? keys[s] : -1;
  p.scheduleRow = row;
  const uint8_t flags = (table != nullptr && row >= 0 && row < RowCount(table))
                            ? static_cast<uint8_t>(RowAt(table, row)[kRowFlags])
                            : 0;
  // Seat s reads bit s + 1: flags of 0x04 give a computer in seat 1 only.
  for (int s = 0; s < 4; ++s) p.seatComputer[s] = (flags >> (1 + s)) & 1;
  p.giveUpSeat = -1;
  // A pairing that stopped part-way goes on with its score sheet.
  const char* old = table == schedule ? RowResult(kScheduleRows, row) : nullptr;
  const int32_t size = old != nullptr ? RowResultSize(kScheduleRows, row) : 0;
  // The size is tested before the count is read, so a short or missing result is never taken for a
  // score sheet. A sheet without games isn't taken over either.
  if (size >= 40 && reinterpret_cast<const SpielerResult*>(old)->count >= 1) {
    // The module gets a copy because the row keeps its own result. If no memory is left, the
    // pairing starts with the module's fresh sheet.
    char* copy = NewHandle(size);
    if (copy != nullptr) {
      std::memcpy(copy, old, static_cast<size_t>(size));
      if (m->scoreSheet != nullptr) DisposeHandle(m->scoreSheet);
      m->scoreSheet = copy;
    }
  }
  m->SetSimuState(p.seatComputer[0], p.seatComputer[1], p.seatComputer[2]);
  std::memcpy(actPaarungen + kActPaarungHead + count * sizeof(OneActivePaarung), &p, sizeof p);
  SetWord(actPaarungen, 0, static_cast<int16_t>(count + 1));
  tablesChanged = 1;  // the row is in play now
  return true;
}

// Seats the available users by the schedule: finds who is free, then creates a pairing for the
// first open row whose three players are all free. It only creates; DoStartAllGames sends out the
// cards.
void SkatServerCl::MakeAllActivPaarung(int16_t key) {
  if (maxUsers <= 0) return;
  std::vector<unsigned char> available(static_cast<size_t>(maxUsers), 0);
  const int16_t humans = HumanCount();
  // Keys from the human count upwards are computer users and are always available. A human must be
  // logged in.
  for (int16_t k = 0; k < maxUsers; ++k) available[static_cast<size_t>(k)] = k >= humans || SeekActUser(k) >= 0;
  // Humans already playing in a running pairing are taken out. One who has left a seat, or whose
  // seat the computer plays, stays available.
  for (int16_t i = 0; i < ActPaarungCount(); ++i) {
    const OneActivePaarung* p = ActPaarung(i);
    for (int s = 0; s < 3; ++s) {
      const int16_t k = p->seatKey[s];
      if (k >= 0 && k < humans && k < maxUsers && !p->seatComputer[s] && !p->seatLeft[s])
        available[static_cast<size_t>(k)] = 0;
    }
  }
  auto isAvailable = [&](int16_t k) { return k >= 0 && k < maxUsers && available[static_cast<size_t>(k)]; };
  // Pass 1 up to the current match day, pass 2 over the whole schedule.
  for (int pass = 0; pass < 2 && schedule != nullptr; ++pass) {
    for (int16_t i = 0; i < ActUserCount(); ++i) {
      if (!isAvailable(ActUser(i)->userKey)) continue;
      for (int16_t r = 0; r < RowCount(schedule); ++r) {
        char* row = RowAt(schedule, r);
        // Ends the search rather than skipping the row, which relies on the schedule being ordered
        // by match day.
        if (pass == 0 && RowDay(row) > aktSpieltag) break;
        if (row[kRowFlags] & kRowFinished) continue;
        const int16_t k0 = RowKey(row, 0), k1 = RowKey(row, 1), k2 = RowKey(row, 2);
        if (k0 != i && k1 != i && k2 != i) continue;
        if (!isAvailable(k0) || !isAvailable(k1) || !isAvailable(k2)) continue;
        // This clears the three players' humans in the availability list, so the later rows and
        // the second pass can't seat them again.
        AddActPaarung(k0, k1, k2, available.data(), r, schedule);
        break;
      }
    }
  }
  // Logged-in users still without a pairing hear so (with a key, only that one).
  for (int16_t i = 0; i < ActUserCount(); ++i) {
    const int16_t k = ActUser(i)->userKey;
    if (isAvailable(k) && (key == -1 || key == k)) ToClientNoPaarForYou(k);
  }
}

void SkatServerCl::DoStartAllGames(int16_t first) {
  for (int16_t i = first; i < ActPaarungCount(); ++i) {
    // The start runs on a local copy that is stored afterwards, so the pointer passed down stays
    // valid even if the list's block moves during the client calls.
    OneActivePaarung copy = *ActPaarung(i);
    DoStartOnePaar(&copy, true);
    *ActPaarung(i) = copy;
  }
}

// Resets a pairing for the deal its module already holds and sends each human the cards. NewSpiel
// must have run before, as it has in AddActPaarung and SimSpielEnd.
void SkatServerCl::DoStartOnePaar(OneActivePaarung* p, bool first) {
  for (int s = 0; s < 4; ++s) {
    p->seatLeft[s] = 0;
    p->seatPassed[s] = 0;
    p->seatReadyNext[s] = 0;
    // No trick lies on the table yet. With 0 here SimPersPlayCard would wait for the humans to
    // collect one before the first card.
    p->seatCollected[s] = 1;
  }
  p->paarState = kPaarBidding;
  p->answerDue = 0;
  p->earlyGiveUp = 0;
  p->passedNoGame = 0;
  p->giveUpSeat = -1;
  p->booked = 0;
  PlayModul* m = p->modul;
  if (m == nullptr) return;
  const SpielerResult* sh = m->Sheet();
  const int16_t games = sh != nullptr ? static_cast<int16_t>(sh->count) : 0;
  const int16_t day = schedule != nullptr && p->scheduleRow >= 0 && p->scheduleRow < RowCount(schedule)
                          ? RowDay(RowAt(schedule, p->scheduleRow))
                          : aktSpieltag;
  // A pairing that had played all its games when it was saved: no further
  // deal, its end follows at the next step.
  const bool ranked = serverMode == kServerLiga || serverMode == kServerPokal;
  if (ranked && gamesPerPaarung > 0 && games >= gamesPerPaarung) {
    p->paarState = kPaarGameEnd;
    // With the game marked as booked and all seats ready, SimSpielEnd neither books the last game
    // again nor waits, but goes straight to its test of the games played.
    p->booked = 1;
    p->waitForHuman = 0;
    for (int s = 0; s < 4; ++s) p->seatReadyNext[s] = 1;
    return;
  }
  int humans = 0;
  for (int s = 0; s < 3; ++s) humans += IsHuman(p, s) ? 1 : 0;
  // A player's bid limit is what the player says: the server's own estimate
  // of a player's hand never makes the player the declarer.
  for (int s = 0; s < 3; ++s)
    if (IsHuman(p, s)) m->maxBid[s] = 0;
  for (int16_t s = 0; s < 3; ++s) {
    if (!IsHuman(p, s)) continue;
    unsigned char cards[32];
    // The hands are turned so that the receiver's comes first: seat 1 gets the hands of seats 1,
    // 2, 0. The skat follows in places 30 and 31.
    for (int k = 0; k < 3; ++k) std::memcpy(cards + 10 * k, m->deck + 10 * ((s + k) % 3), 10);
    cards[30] = m->deck[30];
    cards[31] = m->deck[31];
    char names[2][29] = {};
    // The names follow the same rotation as the hands. A seat without a user record keeps an empty
    // name.
    for (int k = 1; k < 3; ++k) {
      const int16_t at = SeekUser(p->seatKey[(s + k) % 3]);
      if (at >= 0) std::memcpy(names[k - 1], User(at)->nickname, 29);
    }
    ToClientNewCards(p->seatKey[s], cards, ServerIndToInd(s, m->dealer), names[0], names[1], humans == 1, first, day,
                     games);
  }
}

void SkatServerCl::TellRzw(const OneActivePaarung* p, int16_t to, int16_t about, int16_t value) {
  if (to >= 0 && to < 3 && IsHuman(p, to)) ToClientRzw(p->seatKey[to], ServerIndToInd(to, about), value);
}

// Advances one pairing by a single step of its state and answers true only when the pairing can be
// removed. The module draws from the pairing's own random stream during the step, and the shared
// stream is restored afterwards.
bool SkatServerCl::CheckOnePaarAction(OneActivePaarung* p) {
  if (p->modul == nullptr) return false;
  const uint32_t outer = GetRandomState();
  SetRandomSeed(p->randomState);
  bool finished = false;
  switch (p->paarState) {
    case kPaarBidding: {
      // The answer is the declarer's seat, -1 when all have passed, or -2 while the bidding goes
      // on. Only the last one keeps the state.
      const int16_t r = SimPersSayRZW(p);
      if (r >= -1) {
        p->modul->InitAfterReizen(r, false);
        p->paarState = kPaarSkat;
      }
      break;
    }
    case kPaarSkat: SimPersSaveSkat(p); break;
    case kPaarTricks: SimPersPlayCard(p); break;
    case kPaarGameEnd: SimSpielEnd(p); break;
    case kPaarEnd: finished = SimPaarungsEnd(p); break;
    default: break;
  }
  // The server waits for a human only where one sits at the table.
  if (NoHumanToWait(p)) p->waitForHuman = 0;
  p->randomState = GetRandomState();
  SetRandomSeed(outer);
  return finished;
}

// Makes at most one computer bid and its answer per call. The wait flag is set first and cleared
// only where the next step can go on without a human's message.
int16_t SkatServerCl::SimPersSayRZW(OneActivePaarung* p) {
  if (p->waitForHuman) return -2;
  p->waitForHuman = 1;
  PlayModul* m = p->modul;
  uint8_t* passed = p->seatPassed;
  // L listens and B bids, both found from the dealer onwards while skipping a seat that has
  // passed. With dealer 0 and nobody passed, L is 1, B is 2 and O is 0; once seat 1 has passed, L
  // is 2, B is 0 and O is 1.
  int16_t L = GetSuccPlayer(m->dealer);
  if (passed[L]) L = GetSuccPlayer(L);
  int16_t B = GetSuccPlayer(L);
  if (passed[B]) B = GetSuccPlayer(B);
  const bool both = !passed[L] && !passed[B] && L != B;
  const int16_t O = static_cast<int16_t>(3 - L - B);
  // A computer bidder bids or passes; a computer listener answers that bid
  // (a human bidder's bid and its answer come with the human's message).
  if (both && p->seatComputer[B]) {
    // 17 stays as the value told to the others when the bidder passes; a real bid replaces it.
    int16_t value = 17;
    if (m->bidValue < m->maxBid[B]) {
      value = NextBid(m->bidValue);
      m->bidValue = value;
    } else {
      passed[B] = 1;
      p->waitForHuman = 0;
    }
    TellRzw(p, O, B, value);
    TellRzw(p, L, B, value);
    // Stored as seat + 1, so that 0 can mean that no answer is due.
    if (!passed[B] && !p->seatComputer[L]) p->answerDue = static_cast<uint8_t>(L + 1);
    if (p->seatComputer[L] && !passed[B]) {
      // The listener holds a bid equal to its limit: a limit of 22 holds 22 and passes at 23. On a
      // pass the wait flag stays set, because the third seat bids next; if no human is at the
      // table, CheckOnePaarAction clears it.
      if (m->maxBid[L] < value) {
        passed[L] = 1;
        TellRzw(p, O, L, 16);
      } else {
        TellRzw(p, O, L, 14);
        p->waitForHuman = 0;
      }
    }
  }
  // `last` names the declarer only when exactly one seat is still open.
  int16_t open = 0, last = -1;
  for (int16_t s = 0; s < 3; ++s)
    if (!passed[s]) {
      ++open;
      last = s;
    }
  int16_t answer;
  if (open == 1)
    answer = last;
  else if (open == 0)
    answer = -1;
  else
    return -2;
  if (answer >= 0) {
    const int16_t d = answer;
    // A human's limit was set to 0 at the deal, so this branch also holds the bidding for a human
    // who hasn't spoken yet. A computer with too weak a hand passes here, and the deal ends with
    // no declarer.
    if (m->maxBid[d] < 18) {
      if (!p->seatComputer[d]) return -2;  // the human decides at 18
      for (int16_t s = 0; s < 3; ++s) TellRzw(p, s, d, 16);
      passed[d] = 1;
      answer = -1;
    } else {
      // Both others passed without a bid. A computer takes the game at 18, the lowest bid, while a
      // human has to say so first.
      if (m->bidValue < 18) {
        if (!p->seatComputer[d]) return -2;
        m->bidValue = 18;
      }
      for (int16_t s = 0; s < 3; ++s)
        if (s != d) TellRzw(p, s, d, m->bidValue);
    }
  }
  p->waitForHuman = 0;
  return answer;
}

// Settles the game between bidding and first trick. A computer declarer, a game already chosen or
// a deal everybody passed goes on at once; a human declarer is shown the skat and waited for.
void SkatServerCl::SimPersSaveSkat(OneActivePaarung* p) {
  if (p->waitForHuman) return;
  PlayModul* m = p->modul;
  const int16_t d = m->GetWhoIsEsp();
  // No bid reached 18, so all have passed. Such a deal is played only if the preferences allow
  // Ramsch.
  const bool noGame = m->bidValue < 18;
  const bool ramsch = pref != nullptr && pref->withRamsch != 0;
  if (p->seatComputer[d] || m->gameRunning || noGame) {
    // The order of the tests matters: a game that is already running isn't chosen again, and a
    // passed deal without Ramsch never asks the module for a game.
    if (!m->gameRunning && (ramsch || !noGame) && !m->InitSpielart(0, 0, noGame ? 0 : -1)) {
      // The declarer finds no game for its bid and gives up: the humans hear
      // who declared and that it gave up, so their tables leave the bidding
      // for the game's end and wait for the result.
      for (int16_t k = 1; k < 3; ++k) TellSpielart(p, static_cast<int16_t>((d + k) % 3), 0, -1, -1, d);
      for (int16_t k = 1; k < 3; ++k) {
        const int16_t s = static_cast<int16_t>((d + k) % 3);
        if (IsHuman(p, s)) ToClientOtherAufgabe(p->seatKey[s], ServerIndToInd(s, d), s, false);
      }
      p->earlyGiveUp = 1;
      // The offset of 200 keeps the seat and marks the giving up in one value: seat 1 becomes 201.
      // SimSpielEnd tests for 200 or more.
      p->giveUpSeat = static_cast<int16_t>(d + 200);
      p->paarState = kPaarGameEnd;
      return;
    }
    int16_t skat1 = 0, skat2 = 0;
    m->GetSkatCard(skat1, skat2);
    const int16_t word = static_cast<int16_t>(m->GetSpielart());
    // A passed deal has no declarer, so seat 0 stands in. It is then told separately, because the
    // loop below reaches only the two seats after it.
    const int16_t decl = noGame ? 0 : d;
    if (noGame) TellSpielart(p, 0, word, skat1, skat2, decl);
    for (int16_t k = 1; k < 3; ++k) {
      const int16_t s = static_cast<int16_t>((decl + k) % 3);
      if (!noGame || s != 0) TellSpielart(p, s, word, skat1, skat2, decl);
    }
    if (ramsch || !noGame) {
      p->paarState = kPaarTricks;
      p->earlyGiveUp = 0;
      unsigned char card = 0;
      int16_t claim = -1;
      // The trick has to be opened before SimPersPlayCard asks the module for a card in the next
      // step.
      m->BeginStich(card, claim);
    } else {
      // Makes SimSpielEnd book the deal as passed by all instead of scoring a game.
      p->passedNoGame = 1;
      p->paarState = kPaarGameEnd;
    }
    return;
  }
  // The opponents hear who declares, but with game word 0 and -1 for both cards, as nothing is
  // chosen yet.
  for (int16_t k = 1; k < 3; ++k) TellSpielart(p, static_cast<int16_t>((d + k) % 3), 0, -1, -1, d);
  // A remote declarer's table knows its own cards only: it is told the skat
  // now that it may take it up (message kind 7: the two cards in the low
  // bytes; a table that knows the deal finds them where they are).
  if (IsHuman(p, d)) ToClientMessage(p->seatKey[d], kMsgKindSkat, m->deck[30] | m->deck[31] << 8);
  p->waitForHuman = 1;  // the human declarer is choosing
}

void SkatServerCl::TellSpielart(const OneActivePaarung* p, int16_t to, int16_t word, int16_t c1, int16_t c2,
                                int16_t declarer) {
  if (IsHuman(p, to)) ToClientSpielart(p->seatKey[to], word, c1, c2, ServerIndToInd(to, declarer), to);
}

// Plays the computer cards up to the next human seat and closes the trick once all three cards
// lie. It answers false on every path; the end of the game shows only in the pairing's state.
bool SkatServerCl::SimPersPlayCard(OneActivePaarung* p) {
  if (p->waitForHuman) return false;
  bool seatsLocal = false;
  for (int s = 0; s < 3; ++s) seatsLocal = seatsLocal || (localUserKey >= 0 && p->seatKey[s] == localUserKey);
  // Leaves before the wait flag is set, so the next step simply tries again once the delay is
  // over.
  if (gDelayDepth >= 1 && seatsLocal) return false;
  p->waitForHuman = 1;
  // The last trick must be collected by every seat not played by the computer. The wait flag stays
  // set meanwhile.
  for (int s = 0; s < 3; ++s)
    if (!p->seatComputer[s] && !p->seatCollected[s]) return false;
  PlayModul* m = p->modul;
  const int16_t lead = m->work->leader;
  for (int k = 0; k < 3; ++k) {
    const int16_t s = static_cast<int16_t>((lead + k) % 3);
    // Card 0 means not played yet. Seats that have played are skipped, so the round resumes where
    // a human's card interrupted it.
    if (m->trick[s] != 0) continue;
    if (!p->seatComputer[s]) break;  // the pairing waits for the human's card
    unsigned char claim = 0;
    m->PlayOneSimuCard(s, claim);
    for (int16_t k = 1; k < 3; ++k) {
      const int16_t t = static_cast<int16_t>((s + k) % 3);
      if (IsHuman(p, t)) ToClientPlayCard(p->seatKey[t], ServerIndToInd(t, s), m->trick[s], t);
    }
  }
  if (m->trick[0] == 0 || m->trick[1] == 0 || m->trick[2] == 0) return false;
  // Must come before the messages below, which read the leader of the next trick from the module.
  m->EndStich();
  // Holds back the next trick, or the booking of the game, until the humans have collected this
  // one.
  for (int s = 0; s < 4; ++s) p->seatCollected[s] = 0;
  for (int16_t t = 0; t < 3; ++t)
    if (IsHuman(p, t)) ToClientNewAusspieler(p->seatKey[t], ServerIndToInd(t, m->work->leader), t);
  if (m->FinishGame()) {
    p->paarState = kPaarGameEnd;
  } else {
    unsigned char card = 0;
    int16_t claim = -1;
    m->BeginStich(card, claim);
  }
  return false;
}

// Runs again on each step until the humans are through: it books the game once, waits for the last
// trick to be collected and for everyone to be ready, then deals anew or ends the pairing.
void SkatServerCl::SimSpielEnd(OneActivePaarung* p) {
  if (p->waitForHuman) return;
  PlayModul* m = p->modul;
  if (p->passedNoGame && !p->booked) {
    m->GameEndAllPassen();
    p->booked = 1;
    // Nothing was played, so there is no trick to collect, and the next deal follows without
    // asking the humans.
    for (int s = 0; s < 4; ++s) p->seatCollected[s] = p->seatReadyNext[s] = 1;
    // The humans' tables book the passed deal in their own score sheets: a
    // result without a declarer.
    const int16_t values[8] = {-1, 0, 0, 0, 0, 0, 0, static_cast<int16_t>(m->bockGamesLeft)};
    for (int16_t s = 0; s < 3; ++s)
      if (IsHuman(p, s)) ToClientWinnerIs(p->seatKey[s], values);
  }
  for (int s = 0; s < 3; ++s)
    if (!p->seatComputer[s] && !p->seatCollected[s]) {
      p->waitForHuman = 1;
      return;
    }
  if (!p->booked) {
    const bool gaveUp = p->giveUpSeat >= 200;
    // The second flag is the module's lost-by-wrong-card mark: only then are
    // Schneider and Schwarz already fixed; any other game settles them from
    // its tricks, as the table does outside the server.
    m->GameEnd(gaveUp, m->wrongCardPlayed != 0);
    // Set at once, because the waiting below returns and comes through here again; without it the
    // game would be booked a second time.
    p->booked = 1;
    TellWinner(p);
    if (serverMode == kServerClub) LogClubTable(p, m->scoreSheet, "game");
  }
  for (int s = 0; s < 3; ++s)
    if (!p->seatComputer[s] && !p->seatReadyNext[s]) {
      p->waitForHuman = 1;
      return;
    }
  const SpielerResult* sh = m->Sheet();
  const int32_t played = sh != nullptr ? sh->count : 0;
  // Modes not named below go on without a limit. In the ranked modes with 36 games per pairing, 35
  // played deals again and 36 ends it.
  bool goOn = true;
  if (serverMode == kServerTable || serverMode == kServerClub)
    goOn = !Is3PersSpielFinish(m->scoreSheet);
  else if (serverMode == kServerLiga || serverMode == kServerPokal)
    goOn = played < gamesPerPaarung;
  if (goOn) {
    p->paarState = kPaarBidding;
    p->waitForHuman = 0;
    // The new cards must be dealt before DoStartOnePaar, which sends them out and puts the state
    // back to bidding.
    m->NewSpiel(false);
    DoStartOnePaar(p, false);
    return;
  }
  p->paarState = kPaarEnd;
  p->waitForHuman = 1;
  // Hands the module's score sheet to the schedule row, which is why the totals below are read
  // from the row.
  EndPaarung(p);
  tablesChanged = 1;
  // The table's totals as the server booked them into its row.
  if (serverMode == kServerClub) LogClubTable(p, RowResult(kScheduleRows, p->scheduleRow), "end");
  bool localHere = false;
  for (int16_t s = 0; s < 3; ++s) {
    if (IsHuman(p, s)) ToClientPaarungsende(p->seatKey[s]);
    localHere = localHere || (localUserKey >= 0 && p->seatKey[s] == localUserKey);
  }
  if (!localHere && clientPort != nullptr) clientPort->ToolWindowsChanged();
}

// Writes one line with each player's nickname and points. A null sheet is reported as 0 games and
// 0 points.
void SkatServerCl::LogClubTable(const OneActivePaarung* p, const char* sheet, const char* what) {
  if (clubTableLog == nullptr) return;
  const SpielerResult* rec = reinterpret_cast<const SpielerResult*>(sheet);
  char line[200];
  int n = std::snprintf(line, sizeof line, "table %d %s after %d games:", p->scheduleRow + 1, what,
                        rec != nullptr ? static_cast<int>(rec->count) : 0);
  // snprintf answers the length it would have needed, so n can pass the buffer's size. The loop
  // then stops before the remaining size turns negative.
  for (int s = 0; s < 3 && n > 0 && n < static_cast<int>(sizeof line); ++s) {
    const int16_t at = SeekUser(p->seatKey[s]);
    n += std::snprintf(line + n, sizeof line - n, "%s %s %d", s ? "," : "", at >= 0 ? User(at)->nickname : "?",
                       rec != nullptr ? static_cast<int>(rec->points[s]) : 0);
  }
  clubTableLog(line);
}

void SkatServerCl::TellWinner(const OneActivePaarung* p) {
  for (int16_t s = 0; s < 3; ++s)
    if (IsHuman(p, s)) TellWinnerTo(p, s);
}

void SkatServerCl::TellWinnerTo(const OneActivePaarung* p, int16_t s) {
  PlayModul* m = p->modul;
  const SpielerResult* sh = m->Sheet();
  const int16_t d = m->GetWhoIsEsp();
  // The last row of the sheet is the game just booked, so GameEnd must have run before. An empty
  // sheet gives 0.
  const int16_t value = sh != nullptr && sh->count >= 1 ? RowWinnerValue(m->SheetRow(sh->count - 1), d) : 0;
  const PlaySkatType* w = m->work;
  // What the game's end makes known to every seat: the skat and the
  // declarer's card points (a table that knows only its own cards cannot
  // count them).
  if (d >= 0 && d <= 2 && w != nullptr)
    ToClientMessage(p->seatKey[s], kMsgKindGameEnd,
                    static_cast<int32_t>(m->deck[30] | m->deck[31] << 8 | (w->augen[0] & 0xFF) << 16));
  // Same eight places as the passed deal's result in SimSpielEnd: declarer as the receiver counts
  // seats, value, the game's marks, and the Bock games left.
  const int16_t values[8] = {ServerIndToInd(s, d), value, w->hasKreuzBube, w->schneiderReached,
                             w->schwarzReached, w->spitzen, w->grand24, static_cast<int16_t>(m->bockGamesLeft)};
  ToClientWinnerIs(p->seatKey[s], values);
}

// Normally the declarer's own points in the row. When a Bierlachs game is won, the value is taken
// from the next player's points with the sign turned: -48 there gives 48.
int16_t SkatServerCl::RowWinnerValue(const OneResult* row, int16_t d) const {
  if (row == nullptr) return 0;
  int16_t value = row->points[d >= 0 && d < 3 ? d : 0];
  if (pref != nullptr && pref->seriesEndRule == kSpielEndeBierlachs && row->won)
    value = static_cast<int16_t>(-row->points[GetSuccPlayer(d)]);
  return value;
}

// The pairing stays in the list until the last human has left; only then may the caller remove it.
bool SkatServerCl::SimPaarungsEnd(OneActivePaarung* p) {
  if (NoHumanToWait(p)) return true;
  if (!p->waitForHuman) p->waitForHuman = 1;
  return false;
}

// Books the finished pairing into its schedule row and, in league mode, into the league table. It
// must run only once per pairing, since AddToTabelle adds to the totals.
void SkatServerCl::EndPaarung(OneActivePaarung* p) {
  PlayModul* m = p->modul;
  if (m == nullptr || schedule == nullptr || p->scheduleRow < 0 || p->scheduleRow >= RowCount(schedule)) return;
  const SpielerResult* sh = m->Sheet();
  int16_t places1[3] = {}, places2[3] = {};
  const bool ranked = serverMode == kServerLiga || serverMode == kServerPokal;
  if (sh != nullptr && ranked) {
    // Places are worked out twice, from the points and from the performance rating, while the
    // module still holds the sheet.
    GetPaarPoint(sh->points[0], sh->points[1], sh->points[2], places1);
    GetPaarPoint(sh->leistung[0], sh->leistung[1], sh->leistung[2], places2);
    if (serverMode == kServerLiga) {
      for (int s = 0; s < 3; ++s)
        AddToTabelle(p->seatKey[s], places1[s], places2[s], sh->points[s], sh->leistung[s]);
      SortTabelle();
    }
  }
  tablesChanged = 1;
  if (m->scoreSheet != nullptr) {
    SetRowResult(kScheduleRows, p->scheduleRow, m->scoreSheet);
    // The row has the sheet now. Clearing the pointer keeps DeletePaarung and the module's Free
    // from using the same handle again.
    m->scoreSheet = nullptr;
  }
  char* row = RowAt(schedule, p->scheduleRow);
  // Only the finished bit is added, so the computer seat bits in the same byte survive.
  row[kRowFlags] = static_cast<char>(row[kRowFlags] | kRowFinished);
  if (ranked) {
    for (int s = 0; s < 3; ++s) {
      row[kRowPlaces1 + s] = static_cast<char>(places1[s]);
      row[kRowPlaces2 + s] = static_cast<char>(places2[s]);
    }
  }
}

// Copies the results of running pairings into their rows. Unlike SetRowResult, which is handed the
// sheet itself, the bytes are copied here because the modules play on with theirs.
void SkatServerCl::UpdateErgForSave() {
  for (int16_t i = 0; i < ActPaarungCount(); ++i) {
    const OneActivePaarung* p = ActPaarung(i);
    // A four-player pairing's result list (a finished one is in its row).
    if (p->modul4 != nullptr) {
      const char* list = p->modul4->resultList;
      if (list != nullptr && p->modul4->ResultCount() >= 1 && schedule != nullptr && p->scheduleRow >= 0 &&
          p->scheduleRow < RowCount(schedule))
        SetRowResultBytes(kScheduleRows, p->scheduleRow, list, GetHandleSize(list));
      continue;
    }
    const SpielerResult* sh = p->modul != nullptr ? p->modul->Sheet() : nullptr;
    if (sh == nullptr || sh->count < 1 || schedule == nullptr || p->scheduleRow < 0 ||
        p->scheduleRow >= RowCount(schedule))
      continue;
    // The row is marked finished only by the pairing's end, which books it
    // into the league table too: a pairing saved after its last game, before
    // its end, ends after the load (DoStartOnePaar).
    SetRowResultBytes(kScheduleRows, p->scheduleRow, p->modul->scoreSheet, GetHandleSize(p->modul->scoreSheet));
  }
}

// Removes one pairing but saves its score sheet in the schedule row first. The row isn't marked
// finished here, so an interrupted pairing can be set up again and go on with that sheet.
void SkatServerCl::DeletePaarung(int16_t index) {
  OneActivePaarung* p = ActPaarung(index);
  if (p == nullptr) return;
  tablesChanged = 1;
  PlayModul* m = p->modul;
  if (m != nullptr) {
    if (m->scoreSheet != nullptr && schedule != nullptr && p->scheduleRow >= 0 &&
        p->scheduleRow < RowCount(schedule)) {
      SetRowResult(kScheduleRows, p->scheduleRow, m->scoreSheet);
      m->scoreSheet = nullptr;
    }
    // Comes after the sheet has been handed over and detached, since it ends the module.
    m->Free();
  }
  if (Modul4Player* m4 = p->modul4) {
    if (m4->resultList != nullptr && m4->ResultCount() >= 1 && schedule != nullptr && p->scheduleRow >= 0 &&
        p->scheduleRow < RowCount(schedule)) {
      SetRowResult(kScheduleRows, p->scheduleRow, m4->resultList);
      m4->resultList = nullptr;
    }
    FreeModul4(m4);
  }
  const int16_t count = ActPaarungCount();
  char* at = reinterpret_cast<char*>(p);
  // Closes the gap: with 5 pairings and index 1 the 3 later records move down one place. Their
  // indexes change, and p no longer points to the removed pairing.
  std::memmove(at, at + sizeof(OneActivePaarung), (count - index - 1) * sizeof(OneActivePaarung));
  SetWord(actPaarungen, 0, static_cast<int16_t>(count - 1));
  // The count is already lowered, so if the resize fails the old, larger block stays in use.
  char* h = SetHandleSize(actPaarungen, kActPaarungHead + (count - 1) * static_cast<int32_t>(sizeof(OneActivePaarung)));
  if (h != nullptr) actPaarungen = h;
}

// Frees all modules without saving any score sheet to the schedule; results to be kept must be
// stored before.
void SkatServerCl::DeleteAllPaarung() {
  if (actPaarungen == nullptr) return;
  for (int16_t i = 0; i < ActPaarungCount(); ++i) {
    if (ActPaarung(i)->modul != nullptr) ActPaarung(i)->modul->Free();
    FreeModul4(ActPaarung(i)->modul4);
  }
  // Room for one record is kept, and the count of 0 makes the list empty.
  char* h = SetHandleSize(actPaarungen, kActPaarungHead + static_cast<int32_t>(sizeof(OneActivePaarung)));
  if (h != nullptr) actPaarungen = h;
  SetWord(actPaarungen, 0, 0);
}

bool SkatServerCl::FinishPaarung() {
  // Runs backwards because DeletePaarung moves the later records down; going forwards would skip
  // the one after each removal.
  for (int16_t i = static_cast<int16_t>(ActPaarungCount() - 1); i >= 0; --i) {
    const int16_t row = ActPaarung(i)->scheduleRow;
    if (schedule != nullptr && row >= 0 && row < RowCount(schedule) && (RowAt(schedule, row)[kRowFlags] & kRowFinished))
      DeletePaarung(i);
  }
  return ActPaarungCount() > 0;
}

// Only marks the seat as left. The pairing stays in the list, and the steps stop waiting once no
// seat with a human remains.
void SkatServerCl::UserLogOffFromPaarung(int16_t index, int16_t key) {
  OneActivePaarung* p = ActPaarung(index);
  if (p == nullptr) return;
  for (int s = 0; s < 4; ++s)
    if (p->seatKey[s] == key) p->seatLeft[s] = 1;
}
