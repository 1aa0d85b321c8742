// The deal of a table that plays at a remote server: the server tells the
// table its own cards only. The other seats' cards and the skat are the
// missing cards, placed in ascending order; when the server tells a card of
// another seat (or the skat to the declarer), the card is swapped into its
// place from wherever it stands among the unknown places, so the table's
// module plays on as if it had known the deal. Only unknown places are ever
// swapped: the table's own cards and the cards played stay as they are.
#include <cstring>

#include "skat/module/PlayModul.h"

bool PlayModul::FillUnknownCards(unsigned char cards[32]) {
  bool seen[33] = {};
  for (int i = 0; i < 32; ++i) {
    const unsigned char c = cards[i];
    if (c == 0) continue;
    if (c > 32 || seen[c]) return false;
    seen[c] = true;
  }
  unsigned char next = 1;
  for (int i = 0; i < 32; ++i) {
    if (cards[i] != 0) continue;
    while (next <= 32 && seen[next]) ++next;
    if (next > 32) return false;
    cards[i] = next;
    seen[next] = true;
  }
  return true;
}

void PlayModul::SwapHiddenPlaces(int a, int b) {
  const SkatKarten ca = deck[a], cb = deck[b];
  deck[a] = cb;
  deck[b] = ca;
  // The seats' records hold the cards by their code in the game.
  auto recode = [&](int place, SkatKarten from, SkatKarten to) {
    if (place >= 30) return;
    const int16_t seat = static_cast<int16_t>(place / 10);
    PlayerPlace* records[2] = {&work->seatPlace[seat],
                               gameRunning && work->espSeat == seat ? &work->espPlace : nullptr};
    for (PlayerPlace* r : records) {
      if (r == nullptr) continue;
      const int16_t slot = FindSlot(r, GameCodeOf(from));
      if (slot >= 0) r->slots[slot] = GameCodeOf(to);
    }
  };
  recode(a, ca, cb);
  recode(b, cb, ca);
}

namespace {

// The deck place of `card` among the unknown places other than seat `not`
// (seats 1 and 2, and the skat while `skat`), -1 when it is not there.
int UnknownPlaceOf(const SkatKarten* deck, SkatKarten card, int16_t notSeat, bool skat) {
  for (int i = 10; i < 32; ++i) {
    if (i < 30 && i / 10 == notSeat) continue;
    if (i >= 30 && !skat) continue;
    if (deck[i] == card) return i;
  }
  return -1;
}

}  // namespace

bool PlayModul::PlaceHiddenCard(int16_t seat, SkatKarten card) {
  if ((seat != 1 && seat != 2) || card < 1 || card > 32) return false;
  // The skat is unknown unless the table declared and took it up.
  const bool skatUnknown =
      !(gameRunning && work->espSeat == 0 && work->skatState == 0 && work->gameClass != kClassRamsch);
  if (!HoldsCard(seat, card)) {
    const int from = UnknownPlaceOf(deck, card, seat, skatUnknown);
    if (from < 0) return false;
    int to = -1;
    for (int i = 10 * seat; i < 10 * seat + 10 && to < 0; ++i)
      if (deck[i] != 0) to = i;
    if (to < 0) return false;
    SwapHiddenPlaces(from, to);
  }
  // The seat may not hold a card that follows the lead when it plays one
  // that does not: those go to the other unknown places for ones that do
  // not follow either.
  for (int round = 0; round < 10 && !IsLegalCard(seat, card); ++round) {
    int follower = -1;
    for (int i = 10 * seat; i < 10 * seat + 10 && follower < 0; ++i)
      if (deck[i] != 0 && deck[i] != card && IsLegalCard(seat, deck[i])) follower = i;
    if (follower < 0) return false;
    bool swapped = false;
    for (int j = 10; j < 32 && !swapped; ++j) {
      if ((j < 30 && j / 10 == seat) || (j >= 30 && !skatUnknown) || deck[j] == 0) continue;
      SwapHiddenPlaces(follower, j);
      // The card taken in follows as well when it may be played while
      // `card` may not.
      if (IsLegalCard(seat, deck[follower]) && !IsLegalCard(seat, card)) {
        SwapHiddenPlaces(follower, j);
      } else {
        swapped = true;
      }
    }
    if (!swapped) return false;
  }
  return IsLegalCard(seat, card);
}

bool PlayModul::PlaceSkat(SkatKarten a, SkatKarten b) {
  const SkatKarten cards[2] = {a, b};
  for (int k = 0; k < 2; ++k) {
    const int to = 30 + k;
    if (deck[to] == cards[k]) continue;
    int from = -1;
    for (int i = 10; i < 32 && from < 0; ++i)
      if (i != to && deck[i] == cards[k] && !(k == 1 && i == 30)) from = i;
    if (from < 0) return false;
    SwapHiddenPlaces(from, to);
  }
  return deck[30] == a && deck[31] == b;
}
