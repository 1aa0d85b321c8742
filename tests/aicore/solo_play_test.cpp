// The card of the soloist and of the defenders in the four-player solos:
// whole seeded solos played by the phase entries, and hand-made positions
// for the soloist's and the defenders' choosers and the Essener discard plan.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

int16_t C(const char* t) { return static_cast<int16_t>(CardCode(t)); }

class SoloTable : public Table {
 protected:
  // The solo of seat `solist` with the game word, parties set as the game
  // module sets them (the soloist is the only Re seat and known to all).
  void SoloParties(int solist, uint32_t word, int32_t suit) {
    o->trumpfInfo.trumpfFarbe = suit;
    o->trumpfInfo.spielart = word;
    o->solistPerson = solist;
    o->rePerson[0] = static_cast<int16_t>(solist);
    o->rePerson[1] = -1;
    int k = 0;
    for (int s = 0; s < 4; ++s) {
      o->place[s].istRe = s == solist;
      if (s != solist) o->kontraPerson[k++] = static_cast<int16_t>(s);
    }
  }
  // The card of the deciding seat as the Doppelkopf player's move driver
  // chooses it in a solo: the entry by game word, seat and phase.
  void SoloMove() {
    int16_t s = o->aktPerson;
    uint32_t w = o->trumpfInfo.spielart & kDopSpielartMask;
    int phase = o->stichNr <= 3 ? 0 : o->stichNr <= o->GetEndGameCardCount() ? 1 : 2;
    bool solist = s == o->rePerson[0];
    switch (w) {
      case dopFleischloser:
        if (solist)
          phase == 0 ? o->SoloBeginGameKno() : phase == 1 ? o->SoloMiddleGameKno() : o->SoloEndGameKno();
        else
          phase == 0 ? o->MitBeginGameKno() : phase == 1 ? o->MitMiddleGameKno() : o->MitEndGameKno();
        break;
      case dopBubenSolo:
      case dopDamenSolo:
      case dopKoenigSolo:
        if (solist)
          phase == 0 ? o->SoloBeginGame8Tr() : phase == 1 ? o->SoloMiddleGame8Tr() : o->SoloEndGame8Tr();
        else
          phase == 0 ? o->MitBeginGame8Tr() : phase == 1 ? o->MitMiddleGame8Tr() : o->MitEndGame8Tr();
        break;
      case dopFarbsolo:
      case dopDameBubeKoenigSolo:
        if (solist)
          phase == 0 ? o->SoloBeginGame24Tr() : phase == 1 ? o->SoloMiddleGame24Tr() : o->SoloEndGame24Tr();
        else
          phase == 0 ? o->MitBeginGame24Tr() : phase == 1 ? o->MitMiddleGame24Tr() : o->MitEndGame24Tr();
        break;
      default:
        if (solist)
          phase == 0 ? o->SoloBeginGame16Tr() : phase == 1 ? o->SoloMiddleGame16Tr() : o->SoloEndGame16Tr();
        else
          phase == 0 ? o->MitBeginGame16Tr() : phase == 1 ? o->MitMiddleGame16Tr() : o->MitEndGame16Tr();
        break;
    }
  }
  // The last logged card and reason of a seat ("none" when nothing is logged).
  std::string Last(int seat) {
    const DopReasonLog* log = o->logHandle[seat];
    if (!log || log->count == 0) return "none";
    const uint8_t* e = log->entries[log->count - 1];
    return CardName((e[0] >> 1) & 0x3F) + "/" + std::to_string(e[1]);
  }
  std::string Plan(int seat) {
    std::string r;
    for (int i = 0; i < 6; ++i) {
      int c = o->abwurfSequenz[seat][i];
      if (!r.empty()) r += " ";
      r += c == 255 ? "x" : CardName(c);
    }
    return r;
  }
  void SetPlan(int seat, const std::vector<int>& cards) {
    for (int i = 0; i < 6; ++i)
      o->abwurfSequenz[seat][i] = static_cast<DopKarten>(i < static_cast<int>(cards.size()) ? cards[i] : 0);
  }
};

// ---------------------------------------------------------------------------
// Whole solos: every move of every seat is one legal card

TEST_F(SoloTable, EveryPhaseEntryPlaysOneLegalCardThroughWholeSolos) {
  const uint32_t words[] = {dopFleischloser, dopBubenSolo,      dopDamenSolo,    dopKoenigSolo,
                            dopReinesFarbsolo, dopFarbBubenSolo, dopFarbDamenSolo, dopBubeKoenigSolo,
                            dopDameBubenSolo, dopBubeDamenSolo, dopFarbsolo,     dopDameBubeKoenigSolo};
  int games = 0;
  for (uint32_t start = 1; start <= 240; ++start) {
    uint32_t word = words[start % 12];
    SetRandomSeed(start * 104729u);
    std::vector<int> deck;
    for (int s = 0; s < 4; ++s)
      for (int r = 3; r <= 8; ++r) {
        deck.push_back(s * 8 + r);
        deck.push_back(s * 8 + r);
      }
    for (int i = 47; i > 0; --i) std::swap(deck[i], deck[Random() % (i + 1)]);
    PutPref(dop_pref::kPflichtsoli, static_cast<int16_t>(start & 1));
    PutPref(dop_pref::kZweiteDulle, static_cast<int16_t>((start >> 1) & 1));
    o->InitForNewGame(0);
    int solist = static_cast<int>(start % 4);
    bool suitSolo = word == dopReinesFarbsolo || word == dopFarbsolo || word == dopFarbBubenSolo ||
                    word == dopFarbDamenSolo;
    SoloParties(solist, word, suitSolo ? static_cast<int32_t>((start / 4) % 4) : 255);
    o->stichNr = 1;
    o->ausspieler = static_cast<int16_t>((start / 16) % 4);
    for (int s = 0; s < 4; ++s) {
      for (int i = 0; i < 12; ++i) o->place[s].hand[i] = static_cast<DopKarten>(deck[s * 12 + i]);
      // every style, the Essener experts among them
      o->place[s].staerke = static_cast<int16_t>(1 + (start * 7 + s * 11) % 29);
      o->place[s].istComputer = 1;
      o->place[s].kvAssoloAsse = 1;
      o->place[s].kvAssoloAsseZ = 3;
      o->CalcAllCardArts(o->place[s]);
      o->DoSortForUser(&o->place[s], 12, o->trumpfInfo);
      o->CalcAllFarbStaerke(&o->place[s], o->trumpfInfo, static_cast<int16_t>(s));
    }
    o->auswertungAktiv = 1;
    std::string where = "start " + std::to_string(start) + " word " + std::to_string(word);
    for (int t = 0; t < 12; ++t) {
      for (int k = 0; k < 4; ++k) {
        int16_t s = o->ausspieler;
        while (o->aktStich[s] != 0) s = o->GetSucc4Player(s);
        o->aktPerson = s;
        o->InitTempVariablen(s);
        std::vector<int> legal;
        int before = 0;
        for (int i = 0; i < 12; ++i) {
          int c = o->place[s].hand[i];
          if (!c) continue;
          ++before;
          if (o->CanHePlayThisCard(s, static_cast<int16_t>(c))) legal.push_back(c);
        }
        ASSERT_FALSE(legal.empty()) << where;
        SoloMove();
        int c = o->aktStich[s];
        ASSERT_NE(c, 0) << where << " trick " << t + 1 << " seat " << s << " played nothing; hand "
                        << FormatCards(o->place[s].hand, 12) << " trick " << CardName(o->aktStich[0]) << " "
                        << CardName(o->aktStich[1]) << " " << CardName(o->aktStich[2]) << " "
                        << CardName(o->aktStich[3]) << " leader " << o->ausspieler;
        ASSERT_TRUE(std::find(legal.begin(), legal.end(), c) != legal.end())
            << where << " trick " << t + 1 << " seat " << s << " played " << CardName(c);
        int after = 0;
        for (int i = 0; i < 12; ++i)
          if (o->place[s].hand[i]) ++after;
        ASSERT_EQ(after, before - 1) << where;
      }
      EndTrick();
    }
    int total = o->augenAnzahl[0] + o->augenAnzahl[1] + o->augenAnzahl[2] + o->augenAnzahl[3];
    EXPECT_EQ(total, 240) << where;
    EXPECT_EQ(sink.boxes.size(), 0u) << where;
    ++games;
  }
  EXPECT_EQ(games, 240);
}

}  // namespace
