/*
 * Asks the user before a league or cup moves on and supplies the match-day numbers for the note
 * afterwards; nothing here changes the server.
 */
#include "shell/LigaCommands.h"

#include <cstdio>

#include "platform/MACDEFPC.h"
#include "server/SkatServer.h"
#include "skat/base/PlayModulBasis.h"
#include "StringIds.h"

namespace {
constexpr int kIdYes = 6;
constexpr int kIdCancel = 2;
}  // namespace

bool AskForNextPaar(bool* immediately) {
  int16_t answer = Mac_Note3Answ(kStrNextPaarungQuestion, 0, "");
  *immediately = answer == kIdYes;
  return answer != kIdCancel;
}

bool SkatNextPlayDayDlog() { return Mac_NoteOK(kStrNextSpieltagQuestion, 0, "") != 0; }

// Without a server both texts are "0". `size` is the length of each buffer, not of both together.
void SpieltagNoteArguments(char* day, char* days, int32_t size) {
  const SkatServerCl* s = gServer;
  std::snprintf(day, static_cast<size_t>(size), "%d", s != nullptr ? s->aktSpieltag : 0);
  std::snprintf(days, static_cast<size_t>(size), "%d", s != nullptr ? s->countSpieltage : 0);
}
