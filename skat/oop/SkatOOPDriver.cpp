// The move driver of the Skat object player: the game of the deal, the move
// request routed by role, game class and phase, the Null trick winner and
// the end of a trick.
#include <cstring>

#include "platform/MACDEFPC.h"
#include "skat/oop/SkatOOP.h"

namespace {

// Rank inside a suit in Null order 7, 8, 9, 10, Bube, Dame, Koenig, Ass.
int NullRank(int16_t card) {
  // The low three bits run from 1 to 7 and wrap to 0 for the eighth rank. Returning 8 there keeps
  // results within 1 to 8, so the top card compares above the other seven.
  int r = DopCodeToNull(card) & 7;
  return r == 0 ? 8 : r;
}

}  // namespace

// --- phase entries of Null games ---------------------------------------------

void SkatOOPNull::BeginGame(int16_t seat) {
  // Three cases: the leader picks freely, a seat able to follow suit gets the led card and the
  // highest card so far, and a seat that cannot follow discards against that highest card.
  if (seat == ausspieler) {
    MFirstCard();
  } else if (CanIBedienen(seat)) {
    MBedienenGame(aktStich[ausspieler], GetHighCardInTrick());
  } else {
    MAbwerfenGrand(GetHighCardInTrick());
  }
}

// Differs from the opening only in the chooser for following suit; leading and discarding use the
// same choosers in both phases.
void SkatOOPNull::MiddleGame(int16_t seat) {
  if (seat == ausspieler) {
    MFirstCard();
  } else if (CanIBedienen(seat)) {
    MBedienenMiddleGame(aktStich[ausspieler], GetHighCardInTrick());
  } else {
    MAbwerfenGrand(GetHighCardInTrick());
  }
}

// Unlike the two earlier phases, leading, following and discarding each have a chooser of their
// own here.
void SkatOOPNull::EndGame(int16_t seat) {
  if (seat == ausspieler) {
    MFirstCardInEndGame();
  } else if (CanIBedienen(seat)) {
    MBedienenEndGame(aktStich[ausspieler], GetHighCardInTrick());
  } else {
    MAbwerfenEndGame(GetHighCardInTrick());
  }
}

// --- routing by role and game class -------------------------------------------

void SkatOOPCalcBestCard::BeginGame(int16_t seat) {
  uint32_t w = SkatWord();
  bool declarer = seat == rePerson[0];
  // Ramsch is matched on the full spielart and comes first; the other classes are matched on
  // SkatWord(). Ramsch and Null take the seat, while the suit and Grand choosers are split by role
  // and take no argument.
  if (trumpfInfo.spielart == kOopRamsch) {
    RamschBeginGame(seat);
  } else if (w == kOopFarbe) {
    if (declarer) SoloBeginFarb(); else MitBeginFarb();
  } else if (w == kOopGrand) {
    if (declarer) SoloBeginGrand(); else MitBeginGrand();
  } else if (w == kOopNull) {
    // The class qualifier is needed: a plain BeginGame(seat) would call this method again without
    // end.
    SkatOOPNull::BeginGame(seat);
  } else {
    SysBeep(3);
  }
}

void SkatOOPCalcBestCard::MiddleGame(int16_t seat) {
  uint32_t w = SkatWord();
  bool declarer = seat == rePerson[0];
  if (trumpfInfo.spielart == kOopRamsch) {
    RamschMiddleGame(seat);
  } else if (w == kOopFarbe) {
    if (declarer) SoloMiddleFarb(); else MitMiddleFarb();
  } else if (w == kOopGrand) {
    if (declarer) SoloMiddleGrand(); else MitMiddleGrand();
  } else if (w == kOopNull) {
    SkatOOPNull::MiddleGame(seat);
  } else {
    // No card is chosen on this path. DoPlayCard repeats the same class test and skips its
    // fallback, so aktStich[seat] stays 0.
    SysBeep(3);
  }
}

void SkatOOPCalcBestCard::EndGame(int16_t seat) {
  uint32_t w = SkatWord();
  bool declarer = seat == rePerson[0];
  if (trumpfInfo.spielart == kOopRamsch) {
    RamschEndGame(seat);
  } else if (w == kOopFarbe) {
    if (declarer) SoloEndFarb(); else MitEndFarb();
  } else if (w == kOopGrand) {
    if (declarer) SoloEndGrand(); else MitEndGrand();
  } else if (w == kOopNull) {
    SkatOOPNull::EndGame(seat);
  } else {
    SysBeep(3);
  }
}

// --- entry points -----------------------------------------------------------------

void SkatOOPCalcBestCard::InitPlayCards(DopTrumpfInfo* game, int16_t declarer, int16_t skat1,
                                        int16_t skat2) {
  // A null game keeps the trumpfInfo already set. It has to be in place before the loop below,
  // which sorts every hand by it.
  if (game) trumpfInfo = *game;
  rePerson[0] = declarer;
  solistPerson = declarer;
  ansageCount = 0;
  for (int i = 0; i < 4; ++i) vorbehaltInfo[i] = 0;
  if (declarer >= 0 && declarer <= 3) vorbehaltInfo[declarer] = 4;
  aktPerson = -1;
  std::memset(espPlayedMask, 0, sizeof espPlayedMask);
  if ((trumpfInfo.spielart & 0x284) == 0) {
    MerkeGespCardsForESP(declarer, skat1);
    MerkeGespCardsForESP(declarer, skat2);
  }
  // Seats other than the declarer fill this in ascending order: declarer 1 gives 0, 2, -1. A
  // declarer outside 0 to 2 makes all three seats opponents and uses all three entries.
  for (int i = 0; i < 3; ++i) kontraPerson[i] = -1;
  int k = 0;
  for (int16_t s = 0; s < 3; ++s) {
    CalcAllCardArts(place[s]);
    if (s == declarer) {
      place[s].istRe = 1;
    } else {
      place[s].istRe = 0;
      kontraPerson[k++] = s;
    }
    DoSortForUser(&place[s], GetMaxCardsPerPlayer(), trumpfInfo);
  }
  SortInitHighCards(0);
  SortInitHighCards(1);
  SortInitHighCards(2);
}

void SkatOOPCalcBestCard::InitForDoPlayCard(int16_t seat) {
  aktPerson = seat;
  spielVirtuell = 0;
  sauPerson = superSauPerson = -1;
  auswertungAktiv = (seat >= 0 && seat <= 3 && place[seat].staerke >= 6) ? 1 : 0;
}

void SkatOOPCalcBestCard::DoPlayCard(int16_t seat, unsigned char& claim) {
  // Cleared before the range check, so the caller reads a defined value even when the seat is
  // rejected.
  claim = 0;
  if (seat < 0 || seat > 2) return;
  bool declarer = seat == rePerson[0];
  if (declarer) {
    // The declarer chooses with espPlayedMask in place of the common playedMask. The swap comes
    // after the early return and is undone at the end, so a new return in between would leave the
    // wrong mask installed.
    std::memcpy(playedMaskSave, playedMask, sizeof playedMask);
    std::memcpy(playedMask, espPlayedMask, sizeof playedMask);
  }
  CalcAllFarbStaerke(&place[seat], trumpfInfo, seat);
  InitTempVariablen(seat);
  claim = GetAllRestCard(seat) ? 1 : 0;
  // Zero marks "nothing chosen yet"; the fallback below depends on it, so it must be cleared
  // before a phase routine runs.
  aktStich[seat] = 0;
  // Tricks 1 to 3 are the opening. If GetEndGameCardCount() is 4 or less, trick 4 already goes to
  // EndGame and the middle phase is skipped.
  if (stichNr <= 3) {
    if (seat != ausspieler) {
      // The opening's long-term strategy: Skat has no strategy library,
      // so GetLangFristLib answers none and nothing is chosen there.
    }
    BeginGame(seat);
  } else if (stichNr < GetEndGameCardCount()) {
    MiddleGame(seat);
  } else {
    EndGame(seat);
  }
  // A game word of no class chooses nothing (the caller sees no card).
  uint32_t w = SkatWord();
  bool known = trumpfInfo.spielart == kOopRamsch || w == kOopFarbe || w == kOopGrand || w == kOopNull;
  // A card left while spielVirtuell is set does not count as played: flag and card are cleared
  // before the fallback.
  if (known && (aktStich[seat] == 0 || spielVirtuell)) {
    // No chooser played a card: the first legal card of the hand.
    spielVirtuell = 0;
    aktStich[seat] = 0;
    PlayFirstLegalCard(seat);
  }
  if (declarer) {
    // What this turn changed in the mask goes back to espPlayedMask before the common mask is
    // restored; the reverse order would lose it.
    std::memcpy(espPlayedMask, playedMask, sizeof playedMask);
    std::memcpy(playedMask, playedMaskSave, sizeof playedMask);
  }
}

void SkatOOPCalcBestCard::PlayFirstLegalCard(int16_t seat) {
  // Empty places hold 0 and are skipped. Without a legal card nothing is played and aktStich[seat]
  // stays 0.
  for (int16_t i = 0; i < 12; ++i) {
    int16_t c = place[seat].hand[i];
    if (c != 0 && CanHePlayThisCard(seat, c)) {
      Ausspielen(seat, i, kGrundKeineWahl);
      return;
    }
  }
}

void SkatOOPCalcBestCard::EndStich(unsigned char*) {
  // The leader's predecessor plays last, so asking for the winner up to that seat covers all three
  // cards. The result must be booked before ausspieler and stichNr move on.
  int16_t winner = WhoIsNewPlayer(GetPred4Player(ausspieler));
  if (winner < 0 || winner > 2) return;
  stichAnzahl[winner] = static_cast<int16_t>(stichAnzahl[winner] + 1);
  augenAnzahl[winner] = static_cast<int16_t>(augenAnzahl[winner] + GetAugenImStich(1));
  if (stichNr >= 1 && stichNr <= 12) stiche[stichNr - 1].gewinner = winner;
  ausspieler = winner;
  stichNr = static_cast<int16_t>(stichNr + 1);
}

int16_t SkatOOPCalcBestCard::WhoIsNewPlayer(int16_t seat) {
  if (ausspieler < 0 || ausspieler > 2) return -1;
  if (seat == ausspieler) return ausspieler;
  // Games with none of these bits use the base class rule; the others are decided below by Null
  // order, without trumps.
  if ((trumpfInfo.spielart & 0x384) == 0) return DoppelPlayBasisProc::WhoIsNewPlayer(seat);
  int16_t best = aktStich[ausspieler];
  int16_t winner = ausspieler;
  int16_t suit = DopCardFarbe(best);
  int16_t s = ausspieler;
  for (int i = 1; i < 3; ++i) {
    s = GetSucc4Player(s);
    int16_t c = aktStich[s];
    // Only the led suit can win. If a Bube is led, an Ass of another suit follows and then the
    // Dame of the led suit, the Dame takes the trick.
    if (c != 0 && best != 0 && DopCardFarbe(c) == suit && NullRank(c) > NullRank(best)) {
      best = c;
      winner = s;
    }
    // Stopping at the given seat yields the winner so far when later seats have not been
    // considered.
    if (s == seat) break;
  }
  return winner;
}
