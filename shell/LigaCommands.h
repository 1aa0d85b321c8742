// The questions with which a league or cup moves on (next pairing, next match
// day) and the requests they send to the server object of this process.
#pragma once

#include <cstdint>

// String 1265 with Yes, No and Cancel: false only for Cancel; `immediately`
// tells Yes.
bool AskForNextPaar(bool* immediately);
// String 1707 with OK and Cancel: true for OK.
bool SkatNextPlayDayDlog();
// The local player's request to the server of this process: kind 3 (next
// pairing; data 1 asks for a new one at once) and kind 4 (change the match
// day). Other kinds do nothing here, and nothing is sent while the server
// does not run in this process.
void ToLocalServerMessage(int16_t kind, int32_t data);
// The text of string 1266 for the server's current match day and its number
// of match days ("Aktuelle Spieltag : 4 von 10").
void SpieltagNoteArguments(char* day, char* days, int32_t size);
