/*
 * Translates between short card texts and card codes for the tests. CardCode and CardName handle
 * one card each; the other functions split or join words around them, and SetHand fills a player's
 * hand from a text.
 */
#include "tests/aicore/CardText.h"

#include <cstring>
#include <sstream>

namespace {
const char* const kSuits[4] = {"Ka", "He", "Pi", "Kr"};
// Rank code (card & 7) to text.
const char* const kRanks[8] = {"A", "7", "8", "9", "B", "D", "K", "10"};
}  // namespace

int CardCode(const std::string& text) {
  if (text == "-" || text == "0") return 0;
  if (text.size() < 3) return -1;
  int suit = -1;
  for (int s = 0; s < 4; ++s)
    if (text.compare(0, 2, kSuits[s]) == 0) suit = s;
  if (suit < 0) return -1;
  std::string r = text.substr(2);
  for (int k = 0; k < 8; ++k) {
    // The ace closes its suit instead of opening it: "KaA" is 8 and "He7" is 9, so an ace's low
    // three bits are 0.
    if (r == kRanks[k]) return k == 0 ? suit * 8 + 8 : suit * 8 + k;
  }
  return -1;
}

std::string CardName(int code) {
  if (code == 0) return "-";
  if (code < 1 || code > 32) return "?";
  // Subtracting 1 keeps the ace in its own suit: 16 gives suit 1 and rank 0, "HeA".
  return std::string(kSuits[(code - 1) >> 3]) + kRanks[code & 7];
}

std::vector<DopKarten> ParseCards(const std::string& text) {
  std::vector<DopKarten> out;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word == "|") continue;
    int c = CardCode(word);
    // Unknown words vanish silently, while "-" is kept as a 0.
    if (c >= 0) out.push_back(static_cast<DopKarten>(c));
  }
  return out;
}

std::vector<std::vector<DopKarten>> ParseCardGroups(const std::string& text) {
  std::vector<std::vector<DopKarten>> out;
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    // A text without a bar gives one group; a bar at the end adds an empty one.
    out.push_back(ParseCards(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

std::string FormatCards(const DopKarten* cards, int count, bool keepEmpty) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (cards[i] == 0 && !keepEmpty) continue;
    if (!out.empty()) out += ' ';
    out += CardName(cards[i]);
  }
  return out;
}

std::string FormatCards(const std::vector<DopKarten>& cards, bool keepEmpty) {
  return FormatCards(cards.data(), static_cast<int>(cards.size()), keepEmpty);
}

void SetHand(DoppelPlayerPlace& place, const std::string& text) {
  std::memset(place.hand, 0, sizeof(place.hand));
  std::vector<DopKarten> cards = ParseCards(text);
  // Cards after the twelfth are dropped.
  for (size_t i = 0; i < cards.size() && i < 12; ++i) place.hand[i] = cards[i];
}
