// The card text of the core tests ("KrB PiA He10 ...", tests/aicore/CardText.h)
// in the Skat module's deck order, for tests that build Skat deals. Kept apart
// from the core's headers, which do not mix with the module's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The cards of a text in deck order (1..32).
std::vector<uint8_t> DeckCards(const std::string& text);

// A whole deal: `hand` for `seat`, `skat` (two cards) for the skat, the other
// cards to the other seats in deck order. False when the texts do not give
// ten distinct cards and two more for the skat.
bool DealAround(const std::string& hand, int seat, const std::string& skat, uint8_t deal[32]);
