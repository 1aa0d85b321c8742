// The questions with which a league or cup moves on (next pairing, next match
// day); the requests go to the server object through its ToServerMessage.
#pragma once

#include <cstdint>

// String 1265 with Yes, No and Cancel: false only for Cancel; `immediately`
// tells Yes.
bool AskForNextPaar(bool* immediately);
// String 1707 with OK and Cancel: true for OK.
bool SkatNextPlayDayDlog();
// The text of string 1266 for the server's current match day and its number
// of match days ("Aktuelle Spieltag : 4 von 10").
void SpieltagNoteArguments(char* day, char* days, int32_t size);
