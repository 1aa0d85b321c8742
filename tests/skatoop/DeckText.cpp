/*
 * Turns card text into deck numbers and completes a deal around one given hand and skat.
 */
#include "tests/skatoop/DeckText.h"

#include "skat/oop/SkatOOPLink.h"
#include "tests/aicore/CardText.h"

std::vector<uint8_t> DeckCards(const std::string& text) {
  std::vector<uint8_t> out;
  for (DopKarten c : ParseCards(text)) out.push_back(SkatOOPLink::CodeToDeck(c));
  return out;
}

bool DealAround(const std::string& hand, int seat, const std::string& skat, uint8_t deal[32]) {
  std::vector<uint8_t> ten = DeckCards(hand), two = DeckCards(skat);
  if (ten.size() != 10 || two.size() != 2 || seat < 0 || seat > 2) return false;
  bool used[33] = {};
  for (uint8_t c : ten) used[c] = true;
  for (uint8_t c : two) used[c] = true;
  int n = 0;
  for (int c = 1; c <= 32; ++c) n += used[c] ? 1 : 0;
  // Counting marks finds duplicates: a card named twice sets one mark, so n is 11.
  if (n != 12) return false;
  for (int i = 0; i < 10; ++i) deal[10 * seat + i] = ten[i];
  deal[30] = two[0];
  deal[31] = two[1];
  // Only moves up; the 20 unmarked cards exactly fill the two other seats, so the search stays
  // within 32.
  int next = 1;
  for (int s = 0; s < 3; ++s) {
    if (s == seat) continue;
    for (int i = 0; i < 10; ++i) {
      while (used[next]) ++next;
      deal[10 * s + i] = static_cast<uint8_t>(next++);
    }
  }
  return true;
}
