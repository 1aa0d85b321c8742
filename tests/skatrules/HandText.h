// A small text form of Skat cards for readable tests:
//   "KrB PiB HeA He10 Ka7"  suits Ka He Pi Kr, ranks 7 8 9 10 B D K A.
// ParseCards gives Skat card bytes (deck order: Karo 7 = 1 .. Kreuz Ass = 32).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace handtext {

inline int ParseCard(const std::string& t) {
  static const char* kSuits[4] = {"Ka", "He", "Pi", "Kr"};
  if (t.size() < 3) return 0;
  int suit = -1;
  for (int s = 0; s < 4; ++s)
    if (t.compare(0, 2, kSuits[s]) == 0) suit = s;
  if (suit < 0) return 0;
  std::string r = t.substr(2);
  int place = 0;
  if (r == "7") place = 1;
  else if (r == "8") place = 2;
  else if (r == "9") place = 3;
  else if (r == "10") place = 4;
  else if (r == "B") place = 5;
  else if (r == "D") place = 6;
  else if (r == "K") place = 7;
  else if (r == "A") place = 8;
  else return 0;
  return suit * 8 + place;
}

// Cards separated by blanks; anything that is not a card is skipped.
inline std::vector<uint8_t> ParseCards(const char* text) {
  std::vector<uint8_t> out;
  std::string tok;
  for (const char* p = text;; ++p) {
    if (*p == ' ' || *p == '\0' || *p == '|' || *p == ',') {
      if (!tok.empty()) {
        int c = ParseCard(tok);
        if (c) out.push_back((uint8_t)c);
        tok.clear();
      }
      if (*p == '\0') break;
    } else {
      tok += *p;
    }
  }
  return out;
}

inline std::string CardName(int deckCard) {
  static const char* kSuits[4] = {"Ka", "He", "Pi", "Kr"};
  static const char* kRanks[8] = {"A", "7", "8", "9", "10", "B", "D", "K"};
  if (deckCard < 1 || deckCard > 32) return "--";
  return std::string(kSuits[(deckCard - 1) / 8]) + kRanks[deckCard & 7];
}

}  // namespace handtext
