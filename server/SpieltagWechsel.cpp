// The match-day change of a league and the change of round of a cup.
#include "server/LigaSchedule.h"
#include "server/SimuPaarung.h"
#include "server/NetObj.h"
#include "server/SkatServer.h"
#include "platform/ProgramState.h"

namespace {

// Texts of list 1501 sent with message kind 2.
enum : int16_t {
  kTextNotFinished = 105,
  kTextChanging = 106,
  kTextBusy = 131,
  kTextPokalChange = 132,
  kTextPokalWinner = 133,
  kTextLigaWinner = 134,
  kTextNoHumanInHoffnung = 154,
  kTextEndedByServer = 172,
};

}  // namespace

void SkatServerCl::ToClientMessage(int16_t key, int16_t kind, int32_t data) {
  lastMessageKey = key;
  lastMessageKind = kind;
  lastMessageData = data;
  // A remote user's message goes with the network.
  if (key >= 0 && key == localUserKey)
    ServerMessage(kind, data);
  else if (const uint32_t to = RemoteEndpoint(key))
    netObj->SendServerMsg(to, kind, data);
}

bool SkatServerCl::CanDoNextSpieltag(bool onlyCurrentDay, int16_t key, int16_t pairing) {
  // Not while a row (of the current day) with a human player is unfinished.
  for (int16_t r = 0; r < PaarungCount(schedule); ++r) {
    const OnePaarungResult* row = PaarungRow(schedule, r);
    if ((row->flags & kPaarFinished) || (onlyCurrentDay && row->spieltag != aktSpieltag)) continue;
    for (int s = 0; s < playersPerTable; ++s)
      if (IsUserKeyHuman(row->userKey[s])) return false;
  }
  bool ready = true;
  if (pairing >= 0 && pairing < ActPaarungCount() && ActPaarung(pairing)->paarState == kPaarEnd) {
    ActPaarung(pairing)->waitForHuman = 0;
    UserLogOffFromPaarung(pairing, key);
  }
  for (int16_t i = static_cast<int16_t>(ActPaarungCount() - 1); i >= 0; --i) {
    OneActivePaarung copy = *ActPaarung(i);
    if (copy.paarState != kPaarEnd) {
      // A pairing still playing is left as it is (asking it whether it has
      // ended would make it wait for its humans in the middle of a game),
      // unless nobody is left at it.
      bool anyHuman = false;
      for (int s = 0; s < 4; ++s)
        anyHuman = anyHuman || (copy.seatKey[s] >= 0 && !copy.seatComputer[s] && !copy.seatLeft[s]);
      if (!anyHuman)
        DeletePaarung(i);
      else if (serverMode != kServerLiga)
        ready = false;
      continue;
    }
    if (SimPaarungsEnd(&copy)) {
      *ActPaarung(i) = copy;
      DeletePaarung(i);
    } else if (copy.paarState == kPaarEnd) {
      for (int s = 0; s < 4; ++s) {
        if (copy.seatKey[s] < 0 || copy.seatComputer[s] || copy.seatLeft[s]) continue;
        copy.waitForHuman = 0;
        copy.seatLeft[s] = 1;
        ToClientMessage(copy.seatKey[s], kMsgKindText, kTextEndedByServer);
      }
      const bool finished = SimPaarungsEnd(&copy);
      *ActPaarung(i) = copy;
      if (finished)
        DeletePaarung(i);
      else
        Mac_Stop(192, 4, "Paarend 10");
    } else {
      *ActPaarung(i) = copy;
      if (serverMode != kServerLiga) ready = false;
    }
  }
  return ready;
}

void SkatServerCl::DoSpieltagWechsel(int16_t key, bool notForced) {
  const int16_t pairing = key >= 0 ? SeekPaarung(key) : -1;
  const int16_t at = key >= 0 ? SeekActUser(key) : -1;
  const bool remote = at >= 0 && ActUser(at)->tableWord == 0;
  if (serverMode == kServerLiga) {
    // A refused league (no schedule) has no match days to change.
    if (schedule == nullptr) return;
    if (spieltagWechsel) {
      ToClientMessage(key, kMsgKindText, kTextBusy);
    } else if (CanDoNextSpieltag(true, key, pairing)) {
      gDokIsChanged = 1;
      tablesChanged = 1;
      if (remote) ToClientMessage(key, kMsgKindText, kTextChanging);
      if (aktSpieltag <= countSpieltage) {
        const int16_t day = aktSpieltag++;
        if (!SimulateSpieltag(day, key, notForced)) {
          --aktSpieltag;
          return;
        }
      }
      if (aktSpieltag > countSpieltage) ToClientMessage(key, kMsgKindText, kTextLigaWinner);
      ForceRedraw();
    } else {
      ToClientMessage(key, kMsgKindText, kTextNotFinished);
    }
    return;
  }
  if (serverMode != kServerPokal) return;
  if (!CanDoNextSpieltag(false, key, pairing)) {
    ToClientMessage(key, kMsgKindText, kTextNotFinished);
    return;
  }
  gDokIsChanged = 1;
  if (countUser > playersPerTable && !hoffnungsLauf) {
    if (remote) ToClientMessage(key, kMsgKindText, kTextPokalChange);
    if (!SimulateSpieltag(aktSpieltag, key, notForced)) return;
    hoffnungsLauf = 1;
    if (BeginPokalHoffnung()) {
      SetPlayBegin(true);
      return;
    }
    ToClientMessage(key, kMsgKindText, kTextNoHumanInHoffnung);
    notForced = false;
  } else if (countUser <= playersPerTable) {
    // The final.
    bool computers = PaarungCount(schedule) > 0;
    for (int s = 0; computers && s < playersPerTable; ++s)
      computers = !IsUserKeyHuman(PaarungRow(schedule, 0)->userKey[s]);
    if (computers) SimulateSpieltag(aktSpieltag, key, notForced);
    ToClientMessage(key, kMsgKindText, kTextPokalWinner);
    return;
  }
  // The consolation round is over: the next main round.
  if (spieltagWechsel) {
    ToClientMessage(key, kMsgKindText, kTextBusy);
    return;
  }
  if (!CanDoNextSpieltag(true, key, pairing)) {
    ToClientMessage(key, kMsgKindText, kTextNotFinished);
    return;
  }
  gDokIsChanged = 1;
  tablesChanged = 1;
  if (remote) ToClientMessage(key, kMsgKindText, kTextChanging);
  ++aktSpieltag;
  if (!SimulateSpieltag(aktSpieltag, key, notForced)) {
    --aktSpieltag;
    return;
  }
  BeginPokalRunde();
  SetPlayBegin(true);
  ForceRedraw();
}
