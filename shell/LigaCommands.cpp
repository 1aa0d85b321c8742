#include "shell/LigaCommands.h"

#include <cstdio>

#include "platform/MACDEFPC.h"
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

void SpieltagNoteArguments(char* day, char* days, int32_t size) {
  const SkatServerCl* s = gServer;
  std::snprintf(day, static_cast<size_t>(size), "%d", s != nullptr ? s->aktSpieltag : 0);
  std::snprintf(days, static_cast<size_t>(size), "%d", s != nullptr ? s->countSpieltage : 0);
}
