#include "shell/LigaCommands.h"

#include <cstdio>

#include "platform/MACDEFPC.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/PlayModulBasis.h"

namespace {
constexpr int16_t kTextNextPaar = 1265;     // "Wollen Sie sofort eine neue Paarung (ja) ..."
constexpr int16_t kTextNextSpieltag = 1707;  // "Soll der Spieltag wirklich gewechselt werden?"
constexpr int kIdYes = 6;
constexpr int kIdCancel = 2;
}  // namespace

bool AskForNextPaar(bool* immediately) {
  int16_t answer = Mac_Note3Answ(kTextNextPaar, 0, "");
  *immediately = answer == kIdYes;
  return answer != kIdCancel;
}

bool SkatNextPlayDayDlog() { return Mac_NoteOK(kTextNextSpieltag, 0, "") != 0; }

void ToLocalServerMessage(int16_t kind, int32_t data) {
  // A remote server is reached through the network operations, not here.
  SkatServerCl* s = gServerIsOn ? gServer : nullptr;
  if (s == nullptr) return;
  const int16_t key = s->localUserKey;
  if (kind == 4) {
    s->DoSpieltagWechsel(key, true);
    return;
  }
  if (kind != 3) return;
  // The user leaves a pairing it sits in.
  int16_t pairing = key >= 0 ? s->SeekPaarung(key) : -1;
  if (pairing >= 0) {
    s->ActPaarung(pairing)->waitForHuman = 0;
    s->UserLogOffFromPaarung(pairing, key);
  }
  if (!s->playBegun || data != 1) return;
  int16_t running = s->ActPaarungCount();
  if (s->serverMode == kServerTable) {
    if (running > 0 && s->SimPaarungsEnd(s->ActPaarung(0))) s->DeletePaarung(0);
    if (s->ActPaarungCount() == 0) {
      s->NewStruct();
      s->SetPlayBegin(true);
      return;
    }
    running = s->ActPaarungCount();
  }
  s->MakeAllActivPaarung(key);
  s->DoStartAllGames(running);
}

void SpieltagNoteArguments(char* day, char* days, int32_t size) {
  const SkatServerCl* s = gServer;
  std::snprintf(day, static_cast<size_t>(size), "%d", s != nullptr ? s->aktSpieltag : 0);
  std::snprintf(days, static_cast<size_t>(size), "%d", s != nullptr ? s->countSpieltage : 0);
}
