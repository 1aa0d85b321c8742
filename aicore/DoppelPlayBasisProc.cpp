// DoppelPlayBasisProc: playing a card, legality, trick winner, reason log and
// the human play-time model.
#include "aicore/DoppelPlayBasisProc.h"

#include <cstring>

namespace {

// Layout of one seat's play-time record (23 int16) in the preference block.
constexpr int kHiiWords = 23;
constexpr int kHiiGueltig = 0;
// Times run through words 1 to 10, and -1 marks an unused entry; recorded times are not below 0.
constexpr int kHiiZwang = 1;
constexpr int kHiiZwangRef = 11;
constexpr int kHiiWahl = 12;
constexpr int kHiiWahlRef = 22;

int16_t ReadWord(const char* block, int offset) {
  int16_t v;
  std::memcpy(&v, block + offset, 2);
  return v;
}

void WriteWord(char* block, int offset, int16_t v) { std::memcpy(block + offset, &v, 2); }

// Appends t to a ten-entry history (after the last used entry; when all are
// used the oldest is dropped). Answers whether t went into the last place.
bool AppendHistory(int16_t* h, int16_t t) {
  int i = 0;
  while (i < 10 && h[i] != -1) ++i;
  if (i == 10) {
    for (int j = 0; j < 9; ++j) h[j] = h[j + 1];
    i = 9;
  }
  h[i] = t;
  // True also when the tenth entry is filled for the first time, so it tells the caller that no -1
  // is left.
  return i == 9;
}

bool HistoryFull(const int16_t* h) {
  for (int i = 0; i < 10; ++i)
    if (h[i] == -1) return false;
  return true;
}

}  // namespace

void HIIinitPlayTime(char* dopPref) {
  if (!dopPref) return;
  for (int seat = 0; seat < 4; ++seat) {
    int base = dop_pref::kPlayTime + seat * kHiiWords * 2;
    WriteWord(dopPref, base, 0);
    for (int i = 1; i < kHiiWords; ++i) WriteWord(dopPref, base + 2 * i, -1);
  }
}

// ---------------------------------------------------------------------------

void DoppelPlayBasisProc::HII_InitPlayTime() {
  // Clears only the conclusions by seat and group to unknown; the learned times in dopPref stay.
  for (int s = 0; s < 4; ++s)
    for (int g = 0; g < 5; ++g) hiiZeit[s][g] = -1;
}

int16_t DoppelPlayBasisProc::GetMySitzpos(int16_t seat) {
  if (seat == ausspieler) return 1;
  int16_t s = GetSucc4Player(ausspieler);
  if (seat == s) return 2;
  s = GetSucc4Player(s);
  if (seat == s) return 3;
  return 4;
}

// Judges by turn order from the leader up to, but not including, aktPerson, without looking at
// aktStich. With aktPerson on lead, nobody counts as having played.
bool DoppelPlayBasisProc::HasHePlayedCardInStich(int16_t seat) {
  if (ausspieler < 0 || ausspieler > 3) return false;
  int16_t s = ausspieler;
  for (int i = 0; i < NPersonenSpiel() && s != aktPerson; ++i, s = GetSucc4Player(s))
    if (s == seat) return true;
  return false;
}

// Walks the trick from the leader to lastSeat and keeps the best card so far, so it can also tell
// who is ahead in an unfinished trick. Empty places are skipped.
int16_t DoppelPlayBasisProc::WhoIsNewPlayer(int16_t lastSeat) {
  if (ausspieler < 0 || ausspieler > 3) return -1;
  if (lastSeat == ausspieler) return ausspieler;
  int16_t high = aktStich[ausspieler];
  int16_t winner = ausspieler;
  bool highTrump = high != 0 && IsCardTrumpf(static_cast<DopKarten>(high));
  int16_t highSuit = DopCardFarbe(high);
  bool superSauOn = sauPerson != -1 && superSauPerson != -1;
  int16_t superSau = superSauOn ? GetSuperSauCard() : -1;
  auto isSauCard = [&](int16_t c) {
    return (superSauOn && c == superSau) || (sauPerson != -1 && c == kKaroAss);
  };
  // Remembers that a Sau already holds the trick, which closes the special branches below to a
  // second Karo Ass and to Herz 10.
  bool sau = high != 0 && isSauCard(high);
  bool h10Top = IsHerz10Trumpf(trumpfInfo) != 0;
  int16_t s = ausspieler;
  for (int i = 1; i < NPersonenSpiel(); ++i) {
    s = GetSucc4Player(s);
    int16_t c = aktStich[s];
    if (c != 0) {
      bool cTrump = IsCardTrumpf(static_cast<DopKarten>(c));
      bool wins = false;
      if (high == 0) {
        wins = true;
        highTrump = cTrump;
        highSuit = DopCardFarbe(c);
        if (isSauCard(c)) sau = true;
      } else if (highTrump) {
        if (cTrump) {
          // Order matters: the super Sau is tested first and wins over whatever trump lies there,
          // even a Sau.
          if (superSauOn && c == superSau) {
            wins = true;
            sau = true;
          } else if (sauPerson != -1 && c == kKaroAss && !sau) {
            wins = true;
            sau = true;
          } else if (!sau && c == kHerz10 && h10Top && (Prefv2DolleSticht() || high != kHerz10)) {
            // With Prefv2DolleSticht the second Herz 10 beats the first here; without it,
            // IsFirstCardHigher decides between them.
            wins = true;
          } else if (!IsFirstCardHigher(high, c)) {
            wins = true;
          }
        }
      } else if (cTrump) {
        wins = true;
        highTrump = true;
        if (isSauCard(c)) sau = true;
      } else if (DopCardFarbe(c) == highSuit && c > high) {
        // Same suit and a strictly larger number: of two equal plain cards the first one played
        // keeps the trick, and a discard from another suit cannot win.
        wins = true;
      }
      if (wins) {
        high = c;
        winner = s;
      }
    }
    if (s == lastSeat) break;
  }
  return winner;
}

bool DoppelPlayBasisProc::CanHePlayThisCard(int16_t seat, int16_t card) {
  if (seat < 0 || seat > 3 || card <= 0) return false;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  bool held = false;
  for (int i = 0; i < n; ++i)
    if (place[seat].hand[i] == card) held = true;
  if (!held) return false;
  if (seat == ausspieler) return true;
  if (!CanIBedienen(seat)) return true;
  int16_t led = aktStich[ausspieler];
  if (led == 0) return true;
  if (IsCardTrumpf(static_cast<DopKarten>(led))) return IsCardTrumpf(static_cast<DopKarten>(card)) != 0;
  return GetCardFarbe(static_cast<DopKarten>(card)) == GetCardFarbe(static_cast<DopKarten>(led));
}

// Keeps the hand packed, with zeros only behind the last card: 5, 9, 12, 0 without index 0 becomes
// 9, 12, 0, 0.
void DoppelPlayBasisProc::ReorgUserCards(DopKarten* hand, int16_t index) {
  if (index < 0 || index > 11) return;
  int i = index;
  for (; i < 11 && hand[i + 1] != 0; ++i) hand[i] = hand[i + 1];
  hand[i] = 0;
}

void DoppelPlayBasisProc::ActUserVar(DoppelPlayerPlace* p, DopKarten card) {
  if (card == 0) return;
  p->farbCount[GetCardFarbe(card)] -= 1;
  int art;
  switch (card & 7) {
    case kRangAss: art = 0; break;
    case kRang10: art = 1; break;
    case kRangDame: art = 2; break;
    case kRangBube: art = 3; break;
    case kRangKoenig: art = 4; break;
    default: return;
  }
  p->artCount[art] -= 1;
  int both = 3 << (2 * DopCardFarbe(card));
  // Two copies in suit 1 are the bits 12: the first removal clears 8 and leaves 4, the second
  // clears the rest.
  if ((p->artMask[art] & both) == both)
    p->artMask[art] &= static_cast<int16_t>(~(2 << (2 * DopCardFarbe(card))));
  else
    p->artMask[art] &= static_cast<int16_t>(~both);
}

void DoppelPlayBasisProc::ActForAllVar(int16_t seat, DopKarten card, int16_t /*index*/) {
  aktStich[seat] = card;
  // stichNr counts from 1. Outside 1 to 12 only the trick history is skipped, while the counts and
  // the mask still move on.
  if (stichNr >= 1 && stichNr <= 12) {
    stiche[stichNr - 1].karte[seat] = card;
    stiche[stichNr - 1].ausspieler = ausspieler;
  }
  playedCount[seat][GetCardFarbe(card)] += 1;
  int first = 1 << (2 * DopCardFarbe(card));
  int16_t& mask = playedMask[card & 7];
  if (mask & first)
    mask |= static_cast<int16_t>(3 << (2 * DopCardFarbe(card)));
  else
    mask |= static_cast<int16_t>(first);
  InterpretPlayedCard();
}

void DoppelPlayBasisProc::InfoWhyDoIt(int16_t seat, int16_t card, int16_t reason) {
  if (!logAktiv || seat < 0 || seat > 3) return;
  DopReasonLog* log = logHandle[seat];
  if (!log) return;  // the block could not be allocated
  if (log->count < 0 || log->count >= kReasonLogEntries) return;
  int16_t old = log->count;
  uint8_t* e = log->entries[old];
  // Bit 7 is kept, the card goes into bits 1 to 6 and bit 0 is cleared: card 20 is stored as 40.
  e[0] = static_cast<uint8_t>((e[0] & 0x80) | ((card << 1) & 0x7E));
  e[1] = static_cast<uint8_t>(reason);
  log->count = static_cast<int16_t>(old + 1);
  if (old < GetMaxCardsPerPlayer() && old < 12) log->moveIndex[old] = old;
}

void DoppelPlayBasisProc::Ausspielen(int16_t seat, int16_t index, int16_t reason) {
  if (seat < 0 || seat > 3 || index < 0 || index > 11) return;
  CheckWaitAbfrage(seat);
  // Can change both place and reason through the pointers, which is why the index is checked again
  // and the reason compared anew below.
  if (reason != kGrundMensch) PlayKrDStattPikD(seat, &index, &reason);
  if (index < 0 || index > 11) return;
  int16_t card = place[seat].hand[index];
  if (reason != kGrundMensch) {
    int16_t high = GetHighCardInTrick();
    int16_t other = PlayBetterOtherCard(seat, card, index, high);
    if (other > 0) card = other;
    other = PlayHigherCardIfInFolge(seat, card, high);
    if (other > 0) {
      // Only a card number comes back, so the replacement has to lie in the very next place. The
      // index must follow, or ReorgUserCards would remove the wrong card.
      ++index;
      card = other;
    }
  }
  if (card <= 0 || card > 32) return;  // an empty place plays nothing
  // A virtual play only records its choice and ends before hand, counts and log are changed.
  if (spielVirtuell) {
    aktStich[seat] = card;
    virtuellIndex = index;
    virtuellGrund = reason;
    return;
  }
  if (reason != kGrundMensch) {
    if (CanISaySau(seat) && card == kKaroAss)
      ISaySau(seat);
    else if (CanISaySuperSau(seat) && card == GetSuperSauCard())
      ISaySuperSau(seat);
  }
  InfoWhyDoIt(seat, card, reason);
  // The index refers to the hand before it is closed up, so this has to run ahead of
  // ReorgUserCards.
  SortierungAuswertung(seat, card, index);
  ReorgUserCards(place[seat].hand, index);
  ActUserVar(&place[seat], static_cast<DopKarten>(card));
  ActForAllVar(seat, static_cast<DopKarten>(card), index);
  CalcWktForPartner(seat);
  CheckPlayKonvention(seat);
}

// True says only that the card was found; for a computer player Ausspielen may still exchange it.
bool DoppelPlayBasisProc::AusspielenCard(int16_t seat, int16_t card, int16_t reason) {
  if (seat < 0 || seat > 3) return false;
  int16_t n = GetAnfCountCards();
  if (n > 12) n = 12;
  for (int16_t i = 0; i < n; ++i) {
    if (place[seat].hand[i] == card && card != 0) {
      Ausspielen(seat, i, reason);
      return true;
    }
  }
  return false;
}

// Learns how long a seat takes when it is out of the led group (zwang) and when it holds cards of
// it (wahl), then judges this time by the two references.
void DoppelPlayBasisProc::HIIcheckPlayTime(int16_t seat, int32_t t, int16_t suit) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4 || !dopPref) return;
  if (hiiOhnePerson == seat) {
    // Only this one time of the seat is left out.
    hiiOhnePerson = -1;
    return;
  }
  hiiOhnePerson = -1;
  if (ausspieler < 0 || ausspieler > 3 || aktStich[ausspieler] == 0) return;
  if (GetCardFarbe(static_cast<DopKarten>(aktStich[ausspieler])) != suit) return;

  int base = dop_pref::kPlayTime + seat * kHiiWords * 2;
  int16_t rec[kHiiWords];
  for (int i = 0; i < kHiiWords; ++i) rec[i] = ReadWord(dopPref, base + 2 * i);
  int16_t tt = static_cast<int16_t>(t > 32767 ? 32767 : (t < 0 ? 0 : t));
  int16_t* zwang = rec + kHiiZwang;
  int16_t* wahl = rec + kHiiWahl;
  int16_t& zwangRef = rec[kHiiZwangRef];
  int16_t& wahlRef = rec[kHiiWahlRef];

  if (place[seat].farbCount[suit] == 0) {
    if (zwangRef == -1 && t < 2000) zwangRef = tt;
    // Up to 15 percent above the reference is still learned: with 800, times to about 920. While
    // the reference is -1, a t of 2000 or more ends here.
    if (t > zwangRef * 1.15) {
      // not learned
    } else {
      bool last = AppendHistory(zwang, tt);
      int16_t m = -1;
      int32_t sum = 0;
      for (int i = 0; i < 10; ++i) {
        if (zwang[i] > m) m = zwang[i];
        sum += zwang[i];
      }
      int16_t avg = static_cast<int16_t>(sum * 1.15 / 10);
      // Once ten times are in, their average plus 15 percent replaces the maximum if it is not
      // larger: nine times 400 and one 900 give 517 instead of 900.
      zwangRef = (avg <= m && last) ? avg : m;
    }
  } else {
    if (wahlRef == -1) {
      if (t <= 1000) return;
      wahlRef = tt;
    }
    if (t >= 9000 || (HistoryFull(wahl) && t < wahlRef / 1.15)) {
      // not learned
    } else {
      bool last = AppendHistory(wahl, tt);
      int16_t mn = 9000;
      int32_t sum = 0, n = 0;
      for (int i = 0; i < 10; ++i) {
        if (wahl[i] != -1 && wahl[i] < mn) mn = wahl[i];
        // Times from 3500 up are left out of the average. Unused -1 entries do enter it, but then
        // last is false and the average is not used.
        if (wahl[i] < 3500) {
          sum += wahl[i];
          ++n;
        }
      }
      int16_t avg = n > 0 ? static_cast<int16_t>(sum / (n * 1.35)) : 0;
      // Nine times 3000 and one 1500 sum to 28500; divided by 10 * 1.35 this gives 2111, which
      // replaces the minimum 1500, so one quick play does not set the reference alone.
      wahlRef = (n > 0 && avg >= mn && last) ? avg : mn;
    }
  }
  if (HistoryFull(zwang) && HistoryFull(wahl))
    rec[kHiiGueltig] = wahlRef >= zwangRef * 1.1 ? 1 : 0;
  // 0 suggests that the seat is out of the group, 1 that it still holds cards of it, -1 nothing. A
  // time between the two references leaves the earlier mark.
  if (rec[kHiiGueltig]) {
    if (t <= zwangRef)
      hiiZeit[seat][suit] = 0;
    else if (t >= 9000)
      hiiZeit[seat][suit] = -1;
    else if (t >= wahlRef)
      hiiZeit[seat][suit] = 1;
  }
  for (int i = 0; i < kHiiWords; ++i) WriteWord(dopPref, base + 2 * i, rec[i]);
}

// Gives the mark left by HIIcheckPlayTime, a hint and not a count. It is -1 unless the player at
// turn has staerke 26 or more and the seat's record is valid.
int16_t DoppelPlayBasisProc::HIIHowManyCards(int16_t seat, int16_t suit) {
  if (seat < 0 || seat > 3 || suit < 0 || suit > 4 || !dopPref) return -1;
  if (aktPerson < 0 || aktPerson > 3 || place[aktPerson].staerke < 26) return -1;
  if (!ReadWord(dopPref, dop_pref::kPlayTime + seat * kHiiWords * 2 + kHiiGueltig)) return -1;
  return hiiZeit[seat][suit];
}
