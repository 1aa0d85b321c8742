// Positions from whole Skat games dealt from fixed start values of the
// generator and played by the move driver: each game stops at one seat's
// decision, and an independent referee in card codes tells trump, the follow
// duty and the trick winner.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/MACDEFPC.h"
#include "skat/oop/SkatOOP.h"
#include "tests/aicore/CardText.h"

namespace skatoop_test {

// An independent referee in card codes: trump, follow duty, trick winner.
struct GameReferee {
  uint32_t word;
  int trumpSuit;
  bool Null() const { return (word & kOopWordMask) == kOopNull; }
  int Group(int c) const {
    if (!Null() && ((c & 7) == kRangBube || DopCardFarbe(c) == trumpSuit)) return 4;
    return DopCardFarbe(c);
  }
  int Rank(int c) const {
    if (Null()) {
      static const int kNull[8] = {8, 1, 2, 3, 5, 6, 7, 4};
      return kNull[c & 7];
    }
    if ((c & 7) == kRangBube) return 100 + DopCardFarbe(c);
    static const int kPlain[8] = {8, 1, 2, 3, 0, 4, 5, 6};
    return kPlain[c & 7];
  }
  int Winner(const int* bySeat, int leader) const {
    int best = leader;
    for (int k = 1; k < 3; ++k) {
      int s = (leader + k) % 3;
      int c = bySeat[s], b = bySeat[best];
      if (Group(c) == Group(b) ? Rank(c) > Rank(b) : Group(c) == 4) best = s;
    }
    return best;
  }
};

// One position: the deciding seat, the card to beat, the led card (0 when
// the seat leads) and whether the seat can follow it.
struct DealtPosition {
  int game;
  int16_t seat;
  int16_t high;
  int16_t led;
  bool canFollow;
  GameReferee ref;
};

// The game of number `game` when `classes` game classes take turns: suit
// game and Grand (2), or also Null and Ramsch (4).
inline void DealtGame(int game, int classes, uint32_t& word, int32_t& suit, int16_t& declarer) {
  int cls = game % classes;
  if (classes == 2) cls = cls == 1 ? 1 : 0;
  suit = cls == 0 ? static_cast<int32_t>((game / classes) % 4) : 4;
  word = cls == 0 ? kOopFarbe : cls == 1 ? kOopGrand : cls == 2 ? kOopNull : kOopRamsch;
  declarer = cls == 3 ? -1 : static_cast<int16_t>(game % 3);
}

// Plays `games` games from the start value and calls visit(position) at the
// stopping decision of each, with the object prepared as the move driver
// prepares it (the declarer still sees the played cards of all, not its own
// view with the skat). The object goes on to finish the trick it stopped in;
// visit must leave the object as it found it. Seats are of the strong style
// group (codes 16..29).
template <class Visit>
void VisitDealtPositions(SkatOOPCalcBestCard* o, uint32_t start, int games, int classes, Visit visit) {
  SetRandomSeed(start);
  for (int game = 0; game < games; ++game) {
    int deck[32];
    for (int i = 0; i < 32; ++i) deck[i] = i + 1;
    for (int i = 31; i > 0; --i) std::swap(deck[i], deck[std::abs(Random()) % (i + 1)]);
    uint32_t word;
    int32_t suit;
    int16_t declarer;
    DealtGame(game, classes, word, suit, declarer);
    GameReferee ref{word, (word & kOopWordMask) == kOopFarbe ? suit : -1};
    o->InitForNewGame(0);
    for (int s = 0; s < 3; ++s) {
      std::string hand;
      for (int i = 0; i < 10; ++i) hand += CardName(deck[10 * s + i]) + " ";
      SetHand(o->place[s], hand);
    }
    o->stichNr = 1;
    o->ausspieler = static_cast<int16_t>((game / 3) % 3);
    DopTrumpfInfo info{suit, word};
    o->InitPlayCards(&info, declarer, static_cast<int16_t>(deck[30]), static_cast<int16_t>(deck[31]));
    for (int s = 0; s < 3; ++s) o->place[s].staerke = static_cast<int16_t>(16 + (game + s) % 14);
    int stopTrick = 1 + game % 9, stopCard = (game / 9) % 3;
    for (int trick = 1; trick <= stopTrick; ++trick) {
      int16_t lead = o->ausspieler;
      for (int s = 0; s < 4; ++s) o->aktStich[s] = 0;
      for (int k = 0; k < 3; ++k) {
        int16_t s = static_cast<int16_t>((lead + k) % 3);
        if (trick == stopTrick && k == stopCard) {
          o->InitForDoPlayCard(s);
          o->CalcAllFarbStaerke(&o->place[s], o->trumpfInfo, s);
          o->InitTempVariablen(s);
          o->aktStich[s] = 0;
          DealtPosition p{game, s, o->GetHighCardInTrick(), k > 0 ? o->aktStich[lead] : int16_t(0), false, ref};
          for (int i = 0; i < 12; ++i)
            if (o->place[s].hand[i] && k > 0 && ref.Group(o->place[s].hand[i]) == ref.Group(p.led))
              p.canFollow = true;
          visit(p);
        }
        o->InitForDoPlayCard(s);
        unsigned char claim = 0;
        o->DoPlayCard(s, claim);
      }
      o->EndStich(nullptr);
    }
  }
}

}  // namespace skatoop_test
