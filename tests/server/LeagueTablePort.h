// The human's four-seat table of a league as the server's port sees it: it
// keeps the last deal the server sent (cards turned to the table's seat,
// the dealer word, the other users' names and styles, the match day) and
// counts deals and pairing ends; LeagueTable plays the deal in a module of
// the game.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "server/ServerClientPort.h"

class LeagueTablePort : public ServerClientPort {
 public:
  void NewCards(const unsigned char*, int16_t, const char*, const char*, int16_t, int16_t) override { ++skatDeals; }
  void SayRzw(int16_t, int16_t) override {}
  void Spielart(int16_t, int16_t, int16_t, int16_t) override {}
  void PlayCard(int16_t, int16_t) override {}
  void CanPlayCard() override {}
  void NewAusspieler(int16_t) override {}
  void Winner(const int16_t*) override {}
  void Paarungsende() override { ++ends; }
  void Aufgabe(int16_t, bool) override {}
  void Quit(int16_t) override {}
  void Message(int16_t, int32_t) override {}
  void NewCards4(const unsigned char cards[48], int16_t dealerWord, const char names[3][33], const int16_t styles[3],
                 int16_t matchDay, int16_t games) override {
    ++deals;
    std::memcpy(deal, cards, 48);
    word = dealerWord;
    day = matchDay;
    gamesBefore = games;
    for (int k = 0; k < 3; ++k) {
      std::memcpy(this->names[k], names[k], 33);
      this->styles[k] = styles[k];
    }
    pending = true;
  }

  unsigned char deal[48] = {};
  int16_t word = 0, day = 0, gamesBefore = -1;
  char names[3][33] = {};
  int16_t styles[3] = {};
  bool pending = false;
  int deals = 0, skatDeals = 0, ends = 0;
};

// The table with the game's module `Modul` (made by the test at the first
// deal), played through `Driver` with all four seats the computer's.
template <class Modul, class Driver, class Record>
class LeagueTable : public LeagueTablePort {
 public:
  ~LeagueTable() override {
    if (m != nullptr) {
      m->Free();
      delete m;
    }
  }

  // Plays the waiting deal in `m` (a pairing's first deal clears its rows)
  // and checks that the server's deal was played; the module's row count
  // before the deal.
  int32_t PlayWaiting() {
    if (word & 0x20) m->ClearPlayResult();
    const int32_t before = m->ResultCount();
    std::memcpy(m->savedDeal, deal, 48);
    m->dealer = static_cast<int16_t>(word & 3);
    for (int16_t k = 0; k < 3; ++k) m->SetSpielart(styles[k], static_cast<int16_t>(k + 1));
    Driver driver(m);
    Record rec;
    EXPECT_TRUE(driver.PlayGame(rec));
    EXPECT_EQ(0, std::memcmp(rec.deal, deal, 48));  // the server's deal was played
    pending = false;
    return before;
  }

  Modul* m = nullptr;
};
