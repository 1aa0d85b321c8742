// The client and server operations: a player's requests (ToServer...) and
// their handlers (Client...), the server's messages to one user
// (ToClient...) and their handlers for the local player's table (Server...).
// With the server in this process the local player's requests call the
// handlers directly and the messages to it reach its table's port; remote
// users are reached through the network object.
#include <cstdio>
#include <cstring>

#include "platform/ProgramState.h"
#include "server/LigaSchedule.h"
#include "server/NetObj.h"
#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

namespace {

// Texts of list 1501.
enum : int16_t { kTextNoPaar = 108, kTextNoPaarPokal = 174 };


char* CopyHandle(const char* h) {
  if (h == nullptr) return nullptr;
  const int32_t size = GetHandleSize(h);
  char* copy = NewHandle(size);
  if (copy != nullptr) std::memcpy(copy, h, static_cast<size_t>(size));
  return copy;
}

}  // namespace

int16_t SkatServerCl::ServerIndToInd(int16_t own, int16_t seat) {
  if (own < 0 || own > 2 || seat < 0) return seat;
  return static_cast<int16_t>((seat - own + 3) % 3);
}

int16_t SkatServerCl::IndToServerInd(int16_t own, int16_t relative) {
  if (own < 0 || own > 2) return -1;
  return static_cast<int16_t>((relative + own) % 3);
}

// The pairing a player's request acts on: while an idle step advances a copy
// of it (the table may run its messages inside the step, so its player's
// requests arrive there), the copy, so that the step sees the request and
// does not write over it when the copy goes back.
OneActivePaarung* SkatServerCl::RequestPaarung(int16_t i) {
  OneActivePaarung* p = ActPaarung(i);
  if (p != nullptr && stepCopy != nullptr && p->modul == stepCopy->modul && p->modul4 == stepCopy->modul4)
    return stepCopy;
  return p;
}

namespace {

// While a remote user's request acts on a pairing's module, what the module
// refuses opens no box on the server (the network's peers cause log lines,
// never boxes): the refusal is counted and logged by the caller.
class QuietForRemote {
 public:
  explicit QuietForRemote(bool remote) : keep_(gNoDebugMsg) {
    if (remote) gNoDebugMsg = 1;
  }
  ~QuietForRemote() { gNoDebugMsg = keep_; }
  QuietForRemote(const QuietForRemote&) = delete;
  QuietForRemote& operator=(const QuietForRemote&) = delete;

 private:
  unsigned char keep_;
};

int16_t SeatOf(const OneActivePaarung* p, int16_t key) {
  for (int16_t s = 0; s < 4; ++s)
    if (key >= 0 && p->seatKey[s] == key) return s;
  return -1;
}

bool IsHumanSeat(const OneActivePaarung* p, int16_t s) { return !p->seatComputer[s] && !p->seatLeft[s]; }

// A bid a player may say now: hold (14), pass (16, 17), or a value of the
// bid table above the current bid.
bool IsSayableBid(int16_t value, int16_t current) {
  if (value == 14 || value == 16 || value == 17) return true;
  if (value <= current) return false;
  for (int16_t k = 0; k < gAktRzwTabCount; ++k)
    if (gAktRzwTab[k] == value) return true;
  return false;
}

}  // namespace

int16_t SkatServerCl::NetTyp() const { return netObj != nullptr ? static_cast<int16_t>(netObj->NetTyp()) : 0; }

uint32_t SkatServerCl::RemoteEndpoint(int16_t key) const {
  if (netObj == nullptr || key < 0 || key == localUserKey) return 0;
  const int16_t at = SeekActUser(key);
  if (at < 0) return 0;
  return static_cast<uint32_t>(ActUser(at)->endpoint);
}

int16_t SkatServerCl::UserKeyToPlayMgmtInd(int16_t key) {
  const int16_t i = SeekPaarung(key);
  return i >= 0 ? SeatOf(ActPaarung(i), key) : -1;
}

// ---------------------------------------------------------------------------
// Requests of the local player

void SkatServerCl::ToServerAufgabe(bool flag) {
  if (gServerIsOn)
    ClientAufgabe(localUserKey, flag);
  else if (netObj != nullptr)
    netObj->SendClientAufgabe(localUserKey, flag ? 1 : 0);
}

void SkatServerCl::ToServerQuit() {
  if (gServerIsOn) {
    ClientQuit(localUserKey);
    return;
  }
  if (pref != nullptr && pref->serverMode != 0) return;
  // A remote server's series ends: the own parameters come back before the
  // network object sends the quit.
  RestoreOnePref();
  if (netObj != nullptr) netObj->SendClientQuit(localUserKey);
}

bool SkatServerCl::AtRemoteClub() const {
  return !gServerIsOn && gClientModus && netObj != nullptr && netObj->NetTyp() == 2;
}

bool SkatServerCl::LeaveClubTable(bool gameRunning) {
  if (!AtRemoteClub() || localUserKey == -1) return true;
  if (gameRunning && !Mac_NoteOK(1400, 227, "")) return false;
  ToServerQuit();
  localUserKey = -1;
  return true;
}

void SkatServerCl::ToServerSayRzw(int16_t seat, int16_t value) {
  if (gServerIsOn)
    ClientSayRzw(localUserKey, seat, value);
  else if (netObj != nullptr)
    netObj->SendClientSayRzw(localUserKey, seat, value);
}

void SkatServerCl::ToServerPlaySpielart(int16_t spielart, int16_t card1, int16_t card2) {
  if (gServerIsOn)
    ClientPlaySpielart(localUserKey, spielart, card1, card2);
  else if (netObj != nullptr)
    netObj->SendClientPlayGameArt(localUserKey, spielart, card1, card2);
}

void SkatServerCl::ToServerPlayCard(int16_t card) {
  if (gServerIsOn)
    ClientPlayCard(localUserKey, card);
  else if (netObj != nullptr)
    netObj->SendClientPlayCard(localUserKey, card);
}

void SkatServerCl::ToServerStichWeglegen() {
  if (gServerIsOn)
    ClientWeglegen(localUserKey);
  else if (netObj != nullptr)
    netObj->SendClientStichWeglegen(localUserKey);
}

void SkatServerCl::ToServerNewCards() {
  if (gServerIsOn)
    ClientNewCards(localUserKey);
  else if (netObj != nullptr)
    netObj->SendClientNewCards(localUserKey);
}

void SkatServerCl::ToServerMessage(int16_t kind, int32_t data) {
  if (gServerIsOn) {
    ClientMessage(localUserKey, kind, data, false);
  } else if (netObj != nullptr) {
    // The datum travels as a hexadecimal number.
    char text[12];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(data));
    netObj->SendClientMessage(localUserKey, kind, text);
  }
}

char* SkatServerCl::ToServerGetUserTab() {
  if (!gServerIsOn) return nullptr;
  char* h = nullptr;
  ClientGetUser(localUserKey, &h);
  return CopyHandle(h);
}

char* SkatServerCl::ToServerGetPlayTab() {
  if (!gServerIsOn) return nullptr;
  char* h = nullptr;
  ClientGetPlayTab(localUserKey, &h);
  return h;  // already a copy
}

char* SkatServerCl::ToServerGetLigaTab() {
  if (!gServerIsOn) return nullptr;
  char* h = nullptr;
  ClientGetLigaTab(localUserKey, &h);
  return CopyHandle(h);
}

char* SkatServerCl::ToServerGetLigaSpTag(int16_t day) {
  if (!gServerIsOn) return nullptr;
  char* h = nullptr;
  ClientGetLigaSpTag(localUserKey, &h, day);
  return CopyHandle(h);
}

char* SkatServerCl::ToServerGetPokalTab(int16_t argument) {
  if (!gServerIsOn) return nullptr;
  char* h = nullptr;
  ClientGetPokalTab(localUserKey, &h, argument);
  return CopyHandle(h);
}

// ---------------------------------------------------------------------------
// Handlers of the requests

void SkatServerCl::ClientAufgabe(int16_t key, bool flag) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  OneActivePaarung* p = RequestPaarung(i);
  const int16_t seat = SeatOf(p, key);
  if (seat < 0 || p->modul == nullptr) return;
  PlayModul* m = p->modul;
  // At a club table only the declarer gives up his game: once the bidding
  // has made him the declarer (before he declares, with the skat in hand) or
  // while its tricks are played; a game lost by a wrong card or a claim taken
  // ends by any seat, but only in the tricks. A give-up during the bidding
  // or by a defender would end the deal for the whole table.
  if (serverMode == kServerClub) {
    const bool tricks = p->paarState == kPaarTricks && m->gameRunning && !m->FinishGame();
    const bool declarer = (m->spielart & kSpRamsch) == 0 && m->GetWhoIsEsp() == seat;
    const bool withSkat = p->paarState == kPaarSkat && !m->gameRunning && m->GetWhoIsEsp() == seat;
    if (!(tricks && (flag || declarer)) && !(withSkat && !flag)) {
      if (clubTableLog != nullptr) {
        char line[112];
        std::snprintf(line, sizeof line, "give-up of user %d refused (seat %d, %s)", key, seat,
                      tricks ? "not the declarer" : "no declared game in play");
        clubTableLog(line);
      }
      return;
    }
  }
  p->earlyGiveUp = !m->gameRunning ? 1 : 0;
  if (p->earlyGiveUp) m->InitAfterReizen(seat, false);
  if (!m->FinishGame()) {
    if (!flag) {
      p->giveUpSeat = m->SpielAufgabe(seat, false) ? static_cast<int16_t>(seat + 200) : seat;
    } else {
      m->LoseByPlayedWrongCard(seat);
      p->giveUpSeat = seat;
    }
  }
  p->paarState = kPaarGameEnd;
  p->waitForHuman = 0;
  p->seatCollected[seat] = 1;
  for (int16_t s = 0; s < 3; ++s) {
    if (s == seat || !IsHumanSeat(p, s)) continue;
    p->seatCollected[s] = 1;
    ToClientOtherAufgabe(p->seatKey[s], ServerIndToInd(s, seat), s, flag);
  }
}

void SkatServerCl::ClientQuit(int16_t key) {
  const int16_t i = playBegun || serverMode == kServerClub ? SeekPaarung(key) : -1;
  if (serverMode == kServerClub && clubTableLog != nullptr) {
    // A seat given up after a lost connection has its own line.
    const int16_t at = SeekActUser(key);
    const int16_t u = SeekUser(key);
    if (at >= 0 && ActUser(at)->loginState < kLoginStateLost) {
      char line[112];
      if (i >= 0)
        std::snprintf(line, sizeof line, "%s quits at table %d", u >= 0 ? User(u)->nickname : "?",
                      ActPaarung(i)->scheduleRow + 1);
      else
        std::snprintf(line, sizeof line, "%s quits", u >= 0 ? User(u)->nickname : "?");
      clubTableLog(line);
    }
  }
  if (i >= 0) {
    OneActivePaarung* p = ActPaarung(i);
    const int16_t seat = SeatOf(p, key);
    if (p->modul != nullptr && seat >= 0 && !p->modul->FinishGame() && p->modul->gameRunning)
      p->modul->SpielAufgabe(seat, false);
    if (p->paarState != kPaarEnd) {
      for (int16_t s = 0; s < 3; ++s) {
        if (s == seat || !IsHumanSeat(p, s)) continue;
        const int16_t other = p->seatKey[s];
        ToClientQuit(other, ServerIndToInd(s, seat), s);
        if (serverMode == kServerClub) {
          // At the club the others stay logged in, back in the lobby and
          // waiting for a new table (they may take that back, or leave).
          if (ActiveOneUser* u = MutableActUser(SeekActUser(other))) u->loginState |= kLoginWantsTable;
        } else {
          DeleteActUser(other);
        }
        p = ActPaarung(i);
      }
      if (serverMode == kServerTable || serverMode == kServerClub) EndPaarung(p);
      // The table's totals as the server booked them into its row.
      if (serverMode == kServerClub) LogClubTable(p, RowResult(kScheduleRows, p->scheduleRow), "ends");
    }
    const int16_t row = p->scheduleRow;
    DeletePaarung(i);
    ClubFreeRow(row);
  }
  DeleteActUser(key);
  if (i >= 0 && serverMode == kServerClub) ClubSeatWaitingUsers();
}

void SkatServerCl::ClientSayRzw(int16_t key, int16_t seat, int16_t value) {
  if (value < 14) return;
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  OneActivePaarung* p = RequestPaarung(i);
  const int16_t own = SeatOf(p, key);
  const int16_t t = IndToServerInd(own, seat);
  if (own < 0 || t < 0 || t == own || p->modul == nullptr) return;
  PlayModul* m = p->modul;
  // Only while the table bids, from a seat still in the bidding, with a
  // value of the bid table.
  if (p->paarState != kPaarBidding || p->seatPassed[own] || !IsSayableBid(value, m->bidValue)) return;
  // While a bid waits for its listener's answer (or a hold for its bidder's
  // next word), only that seat speaks: another seat's bid or pass (the
  // bidder passing before the answer too) is out of turn.
  const int16_t due = static_cast<int16_t>(p->answerDue - 1);
  if (due >= 0 && due < 3 && due != own && IsHumanSeat(p, due) && !p->seatPassed[due]) return;
  if (due == own) p->answerDue = 0;
  p->waitForHuman = 0;
  bidWordsOf[key].push_back({0, value});
  const bool took = paarInWork == -1;
  if (took) paarInWork = i;
  int16_t tAnswer = -1;
  if (!p->seatComputer[t]) {
    if (value == 16 || value == 17) p->seatPassed[own] = 1;
    ToClientRzw(p->seatKey[t], ServerIndToInd(t, own), value);
    // A bid waits for its listener's answer; a listener's hold gives the
    // turn back to its bidder.
    if ((value > 17 || value == 14) && !p->seatPassed[t] && !p->seatLeft[t])
      p->answerDue = static_cast<uint8_t>(t + 1);
  } else if (value == 14) {
    if (m->bidValue < m->maxBid[t]) {
      int16_t next = m->bidValue;
      for (int16_t k = 0; k + 1 < gAktRzwTabCount; ++k)
        if (gAktRzwTab[k] > m->bidValue) {
          next = gAktRzwTab[k];
          break;
        }
      m->bidValue = next;
      m->maxBid[own] = next;
      ToClientRzw(key, seat, next);
      p->waitForHuman = 1;
      p->answerDue = static_cast<uint8_t>(own + 1);
      tAnswer = next;
    } else {
      ToClientRzw(key, seat, 17);
      p->seatPassed[t] = 1;
      m->maxBid[own] = m->bidValue;
      tAnswer = 17;
    }
  } else if (value == 16 || value == 17) {
    p->seatPassed[own] = 1;
  } else {
    if (m->maxBid[t] < value) {
      if (!p->seatPassed[t]) ToClientRzw(key, seat, 16);
      p->seatPassed[t] = 1;
      tAnswer = 16;
    } else {
      ToClientRzw(key, seat, 14);
      tAnswer = 14;
    }
    m->maxBid[own] = value;
  }
  if (value > 17) m->bidValue = value;
  // What a player said is its bid so far, also towards a human seat (the
  // bidding's end waits for the winner's bid of at least 18).
  if (value > 17 && m->maxBid[own] < value) m->maxBid[own] = value;
  if (value == 14 && m->maxBid[own] < m->bidValue) m->maxBid[own] = m->bidValue;
  // The third seat hears both.
  const int16_t third = static_cast<int16_t>(3 - own - t);
  if (third >= 0 && third < 3 && IsHumanSeat(p, third)) {
    ToClientRzw(p->seatKey[third], ServerIndToInd(third, own), value);
    if (p->seatComputer[t] && tAnswer >= 0) ToClientRzw(p->seatKey[third], ServerIndToInd(third, t), tAnswer);
  }
  if (took) paarInWork = -1;
}

void SkatServerCl::ClientPlaySpielart(int16_t key, int16_t spielart, int16_t card1, int16_t card2) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  OneActivePaarung* p = RequestPaarung(i);
  const int16_t seat = SeatOf(p, key);
  if (seat < 0 || p->modul == nullptr) return;
  PlayModul* m = p->modul;
  // The table may declare before the server's idle step has closed a bidding
  // the player has already won (the others passed, the bid stands at 18 or
  // more): close it here, or the table waits for cards while the server
  // waits for the declaration.
  if (p->paarState == kPaarBidding && !p->seatPassed[seat] && m->bidValue >= 18 &&
      m->maxBid[seat] >= 18) {
    bool othersPassed = true;
    for (int16_t s = 0; s < 3; ++s)
      if (s != seat && !p->seatPassed[s]) othersPassed = false;
    if (othersPassed) {
      for (int16_t s = 0; s < 3; ++s)
        if (s != seat) TellRzw(p, s, seat, m->bidValue);
      m->InitAfterReizen(seat, false);
      p->paarState = kPaarSkat;
    }
  }
  // Only the bidding's winner declares, once.
  if (p->paarState != kPaarSkat || m->gameRunning || m->GetWhoIsEsp() != seat) return;
  m->InitAfterReizen(seat, card1 == 0);
  if (card1 == 0) {
    int16_t a = 0, b = 0;
    m->GetSkatCard(a, b);
    card1 = a;
    card2 = b;
  }
  // A declaration the module refuses (no such game, cards not the
  // declarer's) is not told and starts no trick: the declarer may try again.
  bool declared;
  {
    QuietForRemote quiet(key != localUserKey);
    declared = m->InitSpielart(card1, card2, spielart);
  }
  if (!declared) {
    if (clubTableLog != nullptr) {
      char line[96];
      std::snprintf(line, sizeof line, "game %d of user %d refused", spielart, key);
      clubTableLog(line);
    }
    return;
  }
  for (int16_t k = 1; k < 3; ++k) {
    const int16_t s = static_cast<int16_t>((seat + k) % 3);
    if (IsHumanSeat(p, s)) ToClientSpielart(p->seatKey[s], spielart, card1, card2, ServerIndToInd(s, seat), s);
  }
  p->earlyGiveUp = 0;
  p->waitForHuman = 0;
  p->paarState = kPaarTricks;
  unsigned char card = 0;
  int16_t claim = -1;
  m->BeginStich(card, claim);
}

void SkatServerCl::ClientPlayCard(int16_t key, int16_t card) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  OneActivePaarung* p = RequestPaarung(i);
  const int16_t seat = SeatOf(p, key);
  if (seat < 0 || p->modul == nullptr || p->paarState != kPaarTricks) return;
  // The module refuses a card out of turn, not in the hand or not legal; a
  // refused card is not told to the other seats.
  const int16_t rejected = p->modul->rejectedInputs;
  {
    QuietForRemote quiet(key != localUserKey);
    p->modul->DoPlayClientCard(card, seat);
  }
  if (p->modul->rejectedInputs != rejected) {
    if (clubTableLog != nullptr) {
      char line[160];
      const PlayModul* m = p->modul;
      std::snprintf(line, sizeof line, "card %d of user %d refused (seat %d, trick %d %d %d led by %d, held %d)", card,
                    key, seat, m->trick[0], m->trick[1], m->trick[2], m->trickLeader,
                    m->HoldsCard(seat, static_cast<SkatKarten>(card)) ? 1 : 0);
      clubTableLog(line);
    }
    return;
  }
  p->waitForHuman = 0;
  for (int16_t k = 1; k < 3; ++k) {
    const int16_t s = static_cast<int16_t>((seat + k) % 3);
    if (IsHumanSeat(p, s)) ToClientPlayCard(p->seatKey[s], ServerIndToInd(s, seat), card, s);
  }
}

void SkatServerCl::ClientWeglegen(int16_t key) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  OneActivePaarung* p = RequestPaarung(i);
  const int16_t seat = SeatOf(p, key);
  if (seat < 0) return;
  // A seat collects once per trick: a repeated collect changes nothing and
  // does not let the others play again.
  if (p->seatCollected[seat]) return;
  p->waitForHuman = 0;
  p->seatCollected[seat] = 1;
  for (int16_t s = 0; s < 3; ++s)
    if (!p->seatComputer[s] && !p->seatCollected[s]) return;
  for (int16_t s = 0; s < 3; ++s)
    if (IsHumanSeat(p, s)) ToClientCanPlayCard(p->seatKey[s]);
}

void SkatServerCl::ClientNewCards(int16_t key) {
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  OneActivePaarung* p = RequestPaarung(i);
  const int16_t seat = SeatOf(p, key);
  if (seat < 0) return;
  // A Skat table asks for the next deal once its game has ended: a request
  // during the game would let the pairing deal on before that table has
  // taken the result.
  if (p->modul4 == nullptr && p->paarState != kPaarGameEnd) return;
  p->waitForHuman = 0;
  p->seatReadyNext[seat] = 1;
}

void SkatServerCl::SayKontraRe(int16_t key, int16_t pairing) {
  OneActivePaarung* p = RequestPaarung(pairing);
  if (p == nullptr || p->modul == nullptr) return;
  const int16_t seat = SeatOf(p, key);
  if (seat < 0) return;
  p->modul->MenschSagtKontraRe(seat);
  for (int16_t s = 0; s < 3; ++s)
    if (s != seat && IsHumanSeat(p, s)) ToClientMessage(p->seatKey[s], kMsgKindKontraRe, ServerIndToInd(s, seat));
}

void SkatServerCl::SayRestCardSure(int16_t key, int16_t pairing, bool sure) {
  OneActivePaarung* p = RequestPaarung(pairing);
  if (p == nullptr || p->modul == nullptr) return;
  const int16_t seat = SeatOf(p, key);
  if (seat < 0) return;
  // Only the declarer claims the rest, and only while the tricks are played.
  if (p->paarState != kPaarTricks || !p->modul->gameRunning || (p->modul->spielart & kSpRamsch) != 0 ||
      p->modul->GetWhoIsEsp() != seat) {
    if (clubTableLog != nullptr) {
      char line[96];
      std::snprintf(line, sizeof line, "claim of user %d refused (seat %d, not the declarer in trick play)", key, seat);
      clubTableLog(line);
    }
    return;
  }
  p->modul->EspSayRestCardSure(sure, seat);
  for (int16_t s = 0; s < 3; ++s)
    if (s != seat && IsHumanSeat(p, s))
      ToClientMessage(p->seatKey[s], kMsgKindClaim, (sure ? 1 : 0) + 256 * ServerIndToInd(s, seat));
  if (sure) return;
  p->giveUpSeat = GetSuccPlayer(seat);
  if (p->paarState == kPaarTricks) p->modul->SpielAufgabe(p->giveUpSeat, false);
  p->paarState = kPaarGameEnd;
  p->booked = 0;
  p->waitForHuman = 0;
  for (int16_t s = 0; s < 4; ++s) p->seatCollected[s] = 1;
}

void SkatServerCl::ClientMessage(int16_t key, int16_t kind, int32_t data, bool fromNet) {
  const bool notForced = !fromNet;
  const int16_t pairing = SeekPaarung(key);
  switch (kind) {
    case kMsgKindClaim:
      SayRestCardSure(key, pairing, data == 1);
      break;
    case kMsgKindNextPairing: {
      // The club's lobby seats those who ask at tables of three.
      if (serverMode == kServerClub) {
        ClubAskForTable(key, data == 1);
        break;
      }
      if (pairing >= 0) {
        RequestPaarung(pairing)->waitForHuman = 0;
        UserLogOffFromPaarung(pairing, key);
      }
      if (!playBegun || data != 1) break;
      int16_t n = ActPaarungCount();
      if (serverMode == kServerTable) {
        if (n > 0) {
          OneActivePaarung copy = *ActPaarung(0);
          if (SimPaarungsEnd(&copy)) {
            *ActPaarung(0) = copy;
            DeletePaarung(0);
          }
        }
        if (ActPaarungCount() == 0) {
          NewStruct();
          SetPlayBegin(true);
          break;
        }
        n = ActPaarungCount();
      }
      MakeAllActivPaarung(key);
      DoStartAllGames(n);
      break;
    }
    case kMsgKindMatchDay:
      DoSpieltagWechsel(key, notForced);
      break;
    case kMsgKindKontraRe:
      SayKontraRe(key, pairing);
      break;
    case kMsgKindChat:
      if (pairing < 0) {
        for (int16_t u = 0; u < ActUserCount(); ++u)
          if (IsUserKeyHuman(ActUser(u)->userKey)) ToClientMessage(ActUser(u)->userKey, 6, data);
      } else {
        const OneActivePaarung copy = *ActPaarung(pairing);
        for (int16_t s = 0; s < 3; ++s)
          if (IsHumanSeat(&copy, s)) ToClientMessage(copy.seatKey[s], kMsgKindChat, data);
      }
      break;
    default:
      break;
  }
}

void SkatServerCl::ClientGetUser(int16_t, char** h) { *h = userTab; }

void SkatServerCl::ClientGetLigaTab(int16_t, char** h) { *h = ligaTab; }

void SkatServerCl::ClientGetPlayTab(int16_t key, char** h) {
  *h = nullptr;
  const int16_t i = SeekPaarung(key);
  if (i < 0) return;
  const OneActivePaarung* p = ActPaarung(i);
  const int16_t seat = SeatOf(p, key);
  const char* source = p->modul != nullptr ? p->modul->scoreSheet : nullptr;
  int32_t size = source != nullptr ? GetHandleSize(source) : 0;
  if (source == nullptr) {
    source = RowResult(kScheduleRows, p->scheduleRow);
    size = RowResultSize(kScheduleRows, p->scheduleRow);
  }
  if (source == nullptr || size < static_cast<int32_t>(sizeof(SpielerResult))) return;
  char* copy = NewHandle(size);
  if (copy == nullptr) return;
  std::memcpy(copy, source, static_cast<size_t>(size));
  SpielerResult* head = reinterpret_cast<SpielerResult*>(copy);
  const int32_t rows = (size - static_cast<int32_t>(sizeof(SpielerResult))) / static_cast<int32_t>(sizeof(OneResult));
  for (int16_t turn = 0; turn < seat; ++turn) {
    auto down = [](auto* v) {
      const auto first = v[0];
      v[0] = v[1];
      v[1] = v[2];
      v[2] = first;
    };
    down(head->points);
    down(head->won);
    down(head->lost);
    down(head->leistung);
    for (int32_t r = 0; r < rows; ++r) {
      OneResult* row = reinterpret_cast<OneResult*>(copy + sizeof(SpielerResult)) + r;
      down(row->style);
      down(row->risk);
      down(row->points);
      if (row->declarer >= 0 && row->declarer <= 2) row->declarer = static_cast<int16_t>((row->declarer + 2) % 3);
      if (row->dealer >= 0 && row->dealer <= 2) row->dealer = static_cast<int16_t>((row->dealer + 2) % 3);
    }
  }
  *h = copy;
}

void SkatServerCl::ClientGetLigaSpTag(int16_t, char** h, int16_t day) {
  *h = nullptr;
  const int32_t capacity = paarungenProTag > 0 ? paarungenProTag : 1;
  bool rebuild = tablesChanged != 0;
  // A cache made for fewer pairings per day (an earlier series) is made anew.
  const int32_t needed = kSpieltagHead + capacity * static_cast<int32_t>(sizeof(OneMatchForPlayday));
  if (spieltagCache != nullptr && GetHandleSize(spieltagCache) < needed) {
    DisposeHandle(spieltagCache);
    spieltagCache = nullptr;
  }
  if (spieltagCache == nullptr) {
    spieltagCache = NewHandle(needed);
    if (spieltagCache == nullptr) return;
    std::memset(spieltagCache, 0, static_cast<size_t>(GetHandleSize(spieltagCache)));
    rebuild = true;
  }
  int16_t cachedDay = 0;
  std::memcpy(&cachedDay, spieltagCache + 2, 2);
  if (cachedDay != day) rebuild = true;
  if (rebuild) {
    int16_t count = 0;
    for (int16_t r = 0; r < PaarungCount(schedule); ++r) {
      const OnePaarungResult* row = PaarungRow(schedule, r);
      if (row->spieltag != day) continue;
      if (count >= capacity) {
        Mac_Stop(192, 4, "SpTab 1");
        continue;
      }
      OneMatchForPlayday e{};
      // The totals of both measures from the result record's head: a score
      // sheet of three (points, then performance after the games won and
      // lost) or a result list of four (its sums, which are both measures).
      const char* rec = RowResult(kScheduleRows, r);
      const int32_t head = playersPerTable == 3 ? static_cast<int32_t>(sizeof(SpielerResult)) : 4 + 4 * playersPerTable;
      const bool withRec = rec != nullptr && RowResultSize(kScheduleRows, r) >= head;
      for (int16_t s = 0; s < playersPerTable && s < 4; ++s) {
        const int16_t at = SeekUser(row->userKey[s]);
        if (at >= 0) std::memcpy(e.nickname[s], User(at)->nickname, sizeof User(at)->nickname);
        if (withRec) {
          std::memcpy(&e.points[s], rec + 4 + 4 * s, 4);
          if (playersPerTable == 3)
            std::memcpy(&e.leistung[s], rec + 28 + 4 * s, 4);
          else
            e.leistung[s] = e.points[s];
        }
        e.placePoints[s] = row->placePoints[s];
        e.placeLeistung[s] = row->placeLeistung[s];
      }
      bool inPlay = false;
      for (int16_t k = 0; k < ActPaarungCount(); ++k)
        if (ActPaarung(k)->scheduleRow == r) inPlay = true;
      e.status = (row->flags & kPaarFinished) ? 1 : inPlay ? 2 : 0;
      std::memcpy(spieltagCache + kSpieltagHead + count * sizeof e, &e, sizeof e);
      ++count;
    }
    std::memcpy(spieltagCache, &count, 2);
    std::memcpy(spieltagCache + 2, &day, 2);
    std::memcpy(spieltagCache + 4, &countSpieltage, 2);
    tablesChanged = 0;
  }
  *h = spieltagCache;
}

// ---------------------------------------------------------------------------
// Messages to one user

void SkatServerCl::ToClientNewCards(int16_t key, const unsigned char cards[32], int16_t dealerWord,
                                    const char* name1, const char* name2, bool single, bool first, int16_t matchDay,
                                    int16_t games) {
  if (!(dealerWord & kDealToldAgain) && !tellingAgain) bidWordsOf[key].clear();
  int16_t word = dealerWord;
  if (single) word = static_cast<int16_t>(word + 0x80);
  if (hoffnungsLauf) word |= 0x40;
  if (first) word |= 0x20;
  if (key != localUserKey) {
    // A remote table is told its own ten cards only: the other hands and
    // the skat stay unknown (0) to it.
    unsigned char own[32] = {};
    std::memcpy(own, cards, 10);
    if (const uint32_t to = RemoteEndpoint(key)) netObj->SendServerNewCards(to, own, word, name1, name2, matchDay, games);
    return;
  }
  ServerNewCards(cards, word, name1, name2, matchDay, games);
}

void SkatServerCl::ToClientRzw(int16_t key, int16_t seat, int16_t value) {
  if (!tellingAgain) bidWordsOf[key].push_back({seat, value});
  if (key == localUserKey)
    ServerSayRzw(seat, value);
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerSayRzw(to, seat, value);
}

void SkatServerCl::ToClientSpielart(int16_t key, int16_t spielart, int16_t card1, int16_t card2, int16_t declarer,
                                    int16_t) {
  if (key == localUserKey) {
    ServerSpielart(spielart, card1, card2, declarer);
  } else if (const uint32_t to = RemoteEndpoint(key)) {
    // The declarer's two cards in the skat are not shown to a remote table
    // (0); -1 still says that the declarer is choosing. The declarer's own
    // table may hear the cards it put away (a game told again).
    const bool own = declarer == 0 && spielart > 0 && !(spielart & (kSpRamsch | kSpAllePassen));
    netObj->SendServerSpielartFromSimu(to, spielart, card1 < 0 || own ? card1 : 0, card2 < 0 || own ? card2 : 0,
                                       declarer);
  }
}

void SkatServerCl::ToClientPlayCard(int16_t key, int16_t player, int16_t card, int16_t) {
  if (key == localUserKey)
    ServerPlayCard(player, card);
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerPlayCard(to, player, card);
}

void SkatServerCl::ToClientCanPlayCard(int16_t key) {
  if (key == localUserKey)
    ServerCanPlayCard();
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerCanPlayCard(to);
}

void SkatServerCl::ToClientNewAusspieler(int16_t key, int16_t leader, int16_t) {
  if (key == localUserKey)
    ServerNewAusspieler(leader);
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerNewPayer(to, leader);
}

void SkatServerCl::ToClientWinnerIs(int16_t key, const int16_t values[8]) {
  if (key == localUserKey)
    ServerWinnerIs(values);
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerWinnerIs(to, values);
}

void SkatServerCl::ToClientPaarungsende(int16_t key) {
  tablesChanged = 1;
  if (key == localUserKey)
    ServerPaarungsende();
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerPaarEnd(to);
}

void SkatServerCl::ToClientOtherAufgabe(int16_t key, int16_t player, int16_t, bool flag) {
  if (key == localUserKey)
    ServerAufgabe(player, flag);
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerAufgabe(to, player, flag);
}

void SkatServerCl::ToClientQuit(int16_t key, int16_t player, int16_t) {
  if (key == localUserKey)
    ServerQuit(player);
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerQuit(to, player);
}

void SkatServerCl::ToClientNoPaarForYou(int16_t key) {
  if (key == localUserKey) {
    Mac_StopDlog(1501, serverMode == kServerPokal ? kTextNoPaarPokal : kTextNoPaar, "");
    return;
  }
  ToClientMessage(key, kMsgKindText, kTextNoPaar);
}

// ---------------------------------------------------------------------------
// Their handlers for the local player's table

void SkatServerCl::ServerNewCards(const unsigned char cards[32], int16_t word, const char* name1, const char* name2,
                                  int16_t matchDay, int16_t games) {
  if (gClientModus) hoffnungsLauf = (word & 0x40) != 0;
  if (clientPort != nullptr) clientPort->NewCards(cards, word, name1, name2, matchDay, games);
  if (gClientModus) playBegun = 1;
}

void SkatServerCl::ServerSayRzw(int16_t seat, int16_t value) {
  if (clientPort != nullptr) clientPort->SayRzw(seat, value);
}

void SkatServerCl::ServerAufgabe(int16_t player, bool flag) {
  if (clientPort != nullptr) clientPort->Aufgabe(player, flag);
}

void SkatServerCl::ServerQuit(int16_t player) {
  if (!gOpenGame) return;
  if (player != -1 && gServerIsOn) localUserKey = -1;
  if (clientPort != nullptr) clientPort->Quit(player);
}

void SkatServerCl::ServerWinnerIs(const int16_t values[8]) {
  if (clientPort != nullptr) clientPort->Winner(values);
}

void SkatServerCl::ServerPaarungsende() {
  if (clientPort != nullptr) clientPort->Paarungsende();
}

void SkatServerCl::ServerNewAusspieler(int16_t leader) {
  if (clientPort != nullptr) clientPort->NewAusspieler(leader);
}

void SkatServerCl::ServerSpielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) {
  if (clientPort != nullptr) clientPort->Spielart(spielart, card1, card2, declarer);
}

void SkatServerCl::ServerPlayCard(int16_t player, int16_t card) {
  if (clientPort != nullptr) clientPort->PlayCard(player, card);
}

void SkatServerCl::ServerCanPlayCard() {
  if (clientPort != nullptr) clientPort->CanPlayCard();
}

void SkatServerCl::ServerMessage(int16_t kind, int32_t data) {
  if (clientPort != nullptr) clientPort->Message(kind, data);
}

// ---------------------------------------------------------------------------
// Own game parameters

void SkatServerCl::SaveOnePref() {
  if (pref == nullptr) return;
  unsigned char* p = savedParams;
  std::memcpy(p + 0, &pref->playMode, 2);
  p[2] = static_cast<unsigned char>(pref->officialRules);
  p[3] = static_cast<unsigned char>(pref->withRamsch);
  p[4] = static_cast<unsigned char>(pref->grandValue24);
  p[5] = static_cast<unsigned char>(pref->withKontraRe);
  p[6] = static_cast<unsigned char>(pref->lostHandDouble);
  p[7] = static_cast<unsigned char>(pref->wrongCardLoses);
  p[8] = static_cast<unsigned char>(pref->withLeistung);
  std::memcpy(p + 9, &pref->ligaPlayers, 2);
  std::memcpy(p + 11, &pref->ligaGamesPerPairing, 2);
  p[13] = static_cast<unsigned char>(pref->reserved1604[0]);
  p[14] = static_cast<unsigned char>(pref->reserved1604[1]);
  p[15] = static_cast<unsigned char>(pref->showCardsOnGiveUp);
  const int16_t bock = static_cast<int16_t>(pref->bockRules);
  std::memcpy(p + 16, &bock, 2);
  std::memcpy(p + 18, &pref->bockGames, 2);
  savedParamsKept = true;
}

void SkatServerCl::RestoreOnePref() {
  // Nothing was kept: the preferences stay as they are (restoring the empty
  // block would set the play mode and the rules to 0).
  if (pref == nullptr || !savedParamsKept) return;
  const unsigned char* p = savedParams;
  std::memcpy(&pref->playMode, p + 0, 2);
  pref->officialRules = p[2];
  pref->withRamsch = p[3];
  pref->grandValue24 = p[4];
  pref->withKontraRe = p[5];
  pref->lostHandDouble = p[6];
  pref->wrongCardLoses = p[7];
  pref->withLeistung = p[8];
  std::memcpy(&pref->ligaPlayers, p + 9, 2);
  std::memcpy(&pref->ligaGamesPerPairing, p + 11, 2);
  pref->reserved1604[0] = p[13];
  pref->reserved1604[1] = p[14];
  pref->showCardsOnGiveUp = p[15];
  int16_t bock = 0;
  std::memcpy(&bock, p + 16, 2);
  pref->bockRules = static_cast<uint16_t>(bock);
  std::memcpy(&pref->bockGames, p + 18, 2);
  savedParamsKept = false;
  gChgPref = 1;
}
