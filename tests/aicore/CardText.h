// A short text form of cards for tests: "KrD PiD KaA | PiA Pi10".
// Suits Ka (Karo), He (Herz), Pi (Pik), Kr (Kreuz); ranks 7 8 9 10 B D K A.
// "-" or "0" stands for an empty place (card code 0).
#pragma once

#include <string>
#include <vector>

#include "aicore/DopToolkitObj.h"

// One card from its text; -1 when the text names no card.
int CardCode(const std::string& text);
// The text of a card code ("-" for 0, "?" for a code that is no card).
std::string CardName(int code);
// The cards of a text separated by blanks; "|" is skipped.
std::vector<DopKarten> ParseCards(const std::string& text);
// The groups of a text separated by "|" (for a trick and the hand, or hands).
std::vector<std::vector<DopKarten>> ParseCardGroups(const std::string& text);
// The cards joined by blanks; empty places (0) are left out unless keepEmpty.
std::string FormatCards(const DopKarten* cards, int count, bool keepEmpty = false);
std::string FormatCards(const std::vector<DopKarten>& cards, bool keepEmpty = false);
// Puts the cards into a 12-place hand (the rest 0).
void SetHand(DoppelPlayerPlace& place, const std::string& text);
