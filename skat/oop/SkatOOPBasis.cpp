// SkatOOPPlayBasisProc: the Skat answers of the computer-player core's rule
// slots, the Skat members and the declarer's view of the played cards.
#include <cstring>

#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/oop/SkatOOP.h"

// Answers the questions the shared core asks about Skat rules: hand order, highest and lowest
// cards, group sizes, suit strength, trump tricks and Augen still needed. InitToolbox has to run
// first, because it stores the settings and the player count that later answers read. Ausspielen
// then records cards in masks with two bits per suit, while the void probabilities in fehlInfo
// correct the core's own strengths and rest counts. The four strategy handles are globals, loaded
// once and reset when freed.
char* gLStratFarbe = nullptr;
char* gLStratGrand = nullptr;
char* gLStratNull = nullptr;
char* gLStratRamsch = nullptr;
SkatOOPCalcBestCard* gAssOOP = nullptr;

namespace {
constexpr uint32_t kLibType = ('L' << 24) | ('I' << 16) | ('B' << 8) | ' ';
}

// The settings pointer is kept, not copied, so its object must outlive this one. Null is allowed;
// the readers test for it and use defaults.
void SkatOOPPlayBasisProc::InitToolbox(SkatDisplayPref* pref) {
  skatPref = pref;
  DopToolkitObj::InitToolbox();
  personenAnzahl = 3;
  skatAugen = 0;
  reizwert = 0;
  std::memset(firstCardCount, 0, sizeof firstCardCount);
}

// Besides the core's own answer, the seat in the last position counts too, which is position 3
// once InitToolbox has run.
unsigned char SkatOOPPlayBasisProc::FirstPlayer(int16_t seat) {
  if (DopToolkitObj::FirstPlayer(seat)) return 1;
  return GetMySitzpos(seat) == personenAnzahl ? 1 : 0;
}

// The list needs room for two entries, because -1 closes it and is not counted. Grand gives
// {kRangBube, -1} with count 1, Null gives {-1} with count 0.
void SkatOOPPlayBasisProc::GetTrumpfValue(int32_t word, int16_t* list, int16_t* count) {
  uint32_t w = static_cast<uint32_t>(word) & kOopWordMask;
  int16_t n = 0;
  if (w == 0 || w == kOopFarbe || w == kOopGrand || w == kOopRamsch) list[n++] = kRangBube;
  list[n] = -1;
  if (count) *count = n;
}

// Null gets its own order here, as the ten ranks low and the Buben are plain cards; other games go
// to the core with the modifier bits masked off.
void SkatOOPPlayBasisProc::DoSortCard(DopKarten* hand, int16_t places, DopTrumpfInfo info,
                                      unsigned char herzAfterPik,
                                      unsigned char trumpSuitWithTrumps) {
  if (!hand || places <= 0) return;
  sauPerson = superSauPerson = -1;
  if ((info.spielart & kOopWordMask) != kOopNull) {
    DopTrumpfInfo masked = info;
    masked.spielart &= kOopWordMask;
    DopToolkitObj::DoSortCard(hand, places, masked, herzAfterPik, trumpSuitWithTrumps);
  } else {
    // The local buffer has 16 places. Clamping places also limits the copy back, so later slots
    // stay as they were.
    if (places > 16) places = 16;
    DopKarten out[16] = {};
    // Filling runs from the back, so blanks gather at the front. Kreuz As (32), Karo 7 (1) and a
    // blank end as 0, 1, 32.
    int p = places - 1;
    static const int16_t kNullDown[8] = {8, 6, 5, 4, 7, 3, 2, 1};  // As .. 7 in Null order
    const int16_t suits[4] = {kFarbeKreuz, herzAfterPik ? kFarbePik : kFarbeHerz,
                              herzAfterPik ? kFarbeHerz : kFarbePik, kFarbeKaro};
    for (int16_t s : suits) {
      for (int16_t r : kNullDown) {
        DopKarten card = static_cast<DopKarten>(s * 8 + r);
        for (int i = 0; i < places && p >= 0; ++i) {
          if (hand[i] == card) {
            out[p--] = card;
            // A moved card is cleared so that the leftover pass below does not copy it a second
            // time.
            hand[i] = 0;
          }
        }
      }
    }
    // Codes outside the deck are kept at the front, never dropped.
    for (int i = 0; i < places && p >= 0; ++i)
      if (hand[i] != 0) out[p--] = hand[i];
    std::memcpy(hand, out, places);
  }
  // With two blanks in front of ten cards, the cards move to the start and the blanks to the end.
  // The byte counts equal card counts only while DopKarten is one byte wide.
  if (trumpSuitWithTrumps && places >= 12 && hand[1] == 0) {
    std::memmove(hand, hand + 2, 10);
    hand[10] = hand[11] = 0;
  }
}

// A plain suit is topped by its Ass, so suit 2 gives 24. Null has no trump and answers 0; an
// unknown group beeps and gives -1.
int16_t SkatOOPPlayBasisProc::GetMaxHighCard(int16_t suit) {
  if (suit >= 0 && suit <= 3) return static_cast<int16_t>(suit * 8 + 8);
  if (suit == kFarbeTrumpf) return SkatWord() == kOopNull ? 0 : kKreuzBube;
  SysBeep(2);
  return -1;
}

// In a suit game the 7 of trumps is lowest, so Herz (1) gives 9. In Grand and Ramsch the Buben are
// the trumps and Karo Bube is the lowest.
int16_t SkatOOPPlayBasisProc::GetMinimumTrumpCard(DopTrumpfInfo info) {
  switch (info.spielart & kOopWordMask) {
    case kOopFarbe:
      return static_cast<int16_t>(info.trumpfFarbe * 8 + 1);
    case kOopGrand:
    case kOopRamsch:
      return kKaroBube;
    default:
      return 0;
  }
}

int16_t SkatOOPPlayBasisProc::GetMinimumCard(DopTrumpfInfo info, int16_t suit) {
  if (suit == info.trumpfFarbe || suit == kFarbeTrumpf) return GetMinimumTrumpCard(info);
  return static_cast<int16_t>(suit * 8 + 1);
}

// The group sizes add up to 32 cards: 11 + 3 * 7 in a suit game, 4 + 4 * 7 in Grand, 4 * 8 in
// Null.
int16_t SkatOOPPlayBasisProc::GetMaxFarbCount(int16_t suit, DopTrumpfInfo info) {
  uint32_t w = info.spielart & kOopWordMask;
  if (w == 0 || w == kOopFarbe) return (suit == info.trumpfFarbe || suit == kFarbeTrumpf) ? 11 : 7;
  if (w == kOopGrand || w == kOopRamsch) return suit == kFarbeTrumpf ? 4 : 7;
  return suit == kFarbeTrumpf ? 0 : 8;
}

SkatOOPPlayBasisProc::BidSuitStrength* SkatOOPPlayBasisProc::BidStrengthSlot(
    const DopKarten* cards, int16_t count, const int16_t* masks, const DoppelPlayerPlace* p,
    const DopTrumpfInfo& info, int16_t suit) {
  // A kept strength is usable only for the place being rated, with the object's own played mask
  // and no seat on turn. Other callers get null and compute afresh.
  if (p == nullptr || p != bidStrengths_.place || masks != playedMask || aktPerson != -1) return nullptr;
  if (count <= 0 || count > 12 || cards == nullptr || suit < 0 || suit > 3 || suit == info.trumpfFarbe)
    return nullptr;
  // Suit games and Grand (under the same kind of running game) value a
  // plain suit alike: Buben as the trump ranks, seven cards to a suit.
  auto plainAlike = [](uint32_t word) {
    uint32_t w = word & kOopWordMask;
    return w == kOopFarbe || w == kOopGrand;
  };
  if (!plainAlike(info.spielart) || !plainAlike(trumpfInfo.spielart)) return nullptr;
  return &bidStrengths_.suit[suit];
}

// The last argument serves as the suit index of the kept slot. A defender's result is corrected
// afterwards, when the declarer is known to be void.
void SkatOOPPlayBasisProc::CalcFarbStaerke(DopKarten* cards, int16_t count, int16_t* playedMasks,
                                           DopFarbStaerke* out, DoppelPlayerPlace* p,
                                           DopTrumpfInfo info, int16_t seat) {
  // Only the game choice keeps strengths (no seat deciding, its hand rated).
  BidSuitStrength* bid = aktPerson == -1 && p != nullptr && p == bidStrengths_.place
                             ? BidStrengthSlot(cards, count, playedMasks, p, info, seat)
                             : nullptr;
  // The comparison is byte by byte, so the same cards in another order miss and are computed
  // again. The strength code must match as well.
  if (bid && bid->valid && bid->count == count && bid->code == p->staerke &&
      std::memcmp(bid->cards, cards, static_cast<size_t>(count)) == 0) {
    *out = bid->out;
  } else {
    DopToolkitObj::CalcFarbStaerke(cards, count, playedMasks, out, p, info, seat);
    if (bid) {
      bid->valid = true;
      bid->count = count;
      bid->code = p->staerke;
      std::memcpy(bid->cards, cards, static_cast<size_t>(count));
      bid->out = *out;
    }
  }
  // Kept strengths exist only while aktPerson is -1, and that case leaves here, so the void
  // correction below does not reach them.
  if (p == nullptr || p->istRe != 0 || aktPerson == -1 || count <= 0 || cards == nullptr ||
      cards[0] == 0)
    return;
  if (solistPerson < 0 || solistPerson > 2) return;
  int16_t suit = DopCardFarbe(cards[0]);
  if (suit < 0 || suit > 3) return;
  // The declarer cannot follow: every card of the suit takes a trick
  // unless he trumps, which the rating of his trumps covers.
  if (fehlInfo[solistPerson].fehlWkt[suit] == 100) {
    out->stiche = count;
    out->sticheVorhand = count;
  }
}

// The core's count is raised for strong players where the Buben are the whole trump group. Four
// Buben are four sure tricks; three with one sure trick count as three.
void SkatOOPPlayBasisProc::GetErwSticheTruempfe(int16_t seat, int16_t* sure, int16_t* expected,
                                                int16_t* held, int16_t* longest) {
  DoppelPlayBasisProc::GetErwSticheTruempfe(seat, sure, expected, held, longest);
  if (seat < 0 || seat > 3 || sure == nullptr) return;
  DoppelPlayerPlace* p = &place[seat];
  uint32_t w = SkatWord();
  if (!IamMindProfi(p) || (w != kOopGrand && w != kOopRamsch)) return;
  int16_t buben = p->artCount[3];
  if (buben == 4)
    *sure = 4;
  else if (*sure == 1 && buben == 3)
    *sure = 3;
}

unsigned char SkatOOPPlayBasisProc::IsSoloGame(DopTrumpfInfo info) {
  return (info.spielart & kOopRamsch) == 0 ? 1 : 0;
}

void SkatOOPPlayBasisProc::LoadPlaylibRsrc() {
  char** libs[4] = {&gLStratFarbe, &gLStratGrand, &gLStratNull, &gLStratRamsch};
  // The ids pair with the handles by position, so both arrays must keep the same order.
  const int16_t ids[4] = {1000, 1010, 1030, 1040};
  for (int i = 0; i < 4; ++i) {
    if (*libs[i] != nullptr) continue;
    *libs[i] = Get1Resource(kLibType, ids[i]);
    // ResError reports on the latest resource call, so it has to be read before the next one.
    MacSys_Error(ResError());
  }
}

void SkatOOPPlayBasisProc::FreePlaylibRsrc() {
  char** libs[4] = {&gLStratFarbe, &gLStratGrand, &gLStratNull, &gLStratRamsch};
  for (char** l : libs) {
    // Resetting the pointer after disposal makes a second free skip it and lets a later load fetch
    // it again.
    if (*l != nullptr) {
      DisposeHandle(*l);
      *l = nullptr;
    }
  }
  DoppelPlayBasisProc::FreePlaylibRsrc();
}

int16_t SkatOOPPlayBasisProc::GetRestCardsByOther(int16_t suit) {
  if (aktPerson >= 0 && aktPerson <= 2 && suit >= 0 && suit <= 4) {
    int16_t a = GetPred4Player(aktPerson);
    int16_t b = GetSucc4Player(aktPerson);
    // Two certain voids prove that no card of the group is left with the others, whatever the
    // core's count says.
    if (fehlInfo[a].fehlWkt[suit] == 100 && fehlInfo[b].fehlWkt[suit] == 100) return 0;
  }
  return DoppelPlayBasisProc::GetRestCardsByOther(suit);
}

// The two sides' targets add up to 121, as 61 + 60, 90 + 31 or 91 + 30, so one side at most can be
// short of nothing. A declarer with 40 Augen in tricks and 12 in the Skat still needs 9.
int16_t SkatOOPPlayBasisProc::GetAugenToWinGame(int16_t seat) {
  int16_t p = GetPlayedAugen(seat);
  uint32_t w = trumpfInfo.spielart;
  bool at91 = skatPref != nullptr && skatPref->schneiderAt91 != 0;
  int16_t target;
  if (IsPersonRePartei(seat)) {
    p = static_cast<int16_t>(p + skatAugen);
    if (w & kOopSchwarz)
      target = 120;
    else if (w & kOopSchneider)
      target = at91 ? 91 : 90;
    else
      target = 61;
  } else {
    // Against Schwarz a single trick is enough, so the Augen already taken do not matter. This
    // test precedes Schneider because both bits may be set.
    if (w & kOopSchwarz) return 1;
    if (w & kOopSchneider)
      target = at91 ? 30 : 31;
    else
      target = 60;
  }
  int16_t r = static_cast<int16_t>(target - p);
  return r < 0 ? 0 : r;
}

void SkatOOPPlayBasisProc::MerkeGespCardsForESP(int16_t seat, int16_t card) {
  if (card < 1 || card > 32) return;
  // The low bit of the suit's pair is set. Kreuz Bube (28) goes to index 4 as 64; an Ass lands at
  // index 0, because 8 & 7 is 0.
  int16_t bit = static_cast<int16_t>(1 << (2 * DopCardFarbe(card)));
  espPlayedMask[card & 7] = static_cast<int16_t>(espPlayedMask[card & 7] | bit);
  if (seat == rePerson[0])
    playedMaskSave[card & 7] = static_cast<int16_t>(playedMaskSave[card & 7] | bit);
}

void SkatOOPPlayBasisProc::Ausspielen(int16_t seat, int16_t index, int16_t reason) {
  // The core call comes first, because the card is read back from aktStich afterwards.
  DoppelPlayBasisProc::Ausspielen(seat, index, reason);
  // A card only recorded for a trial is not yet played.
  if (!spielVirtuell && seat >= 0 && seat <= 3) MerkeGespCardsForESP(seat, aktStich[seat]);
}

// Null is left to the core. A suit game grades the Buben in two steps, 2 and 3; otherwise Karo is
// 1, Herz and Pik are 2 and Kreuz is 3.
int16_t SkatOOPPlayBasisProc::GetTheStrongOfThis(int16_t card) {
  uint32_t w = SkatWord();
  if (w == kOopNull) return DoppelPlayBasisProc::GetTheStrongOfThis(card);
  if (w == kOopFarbe) {
    switch (card) {
      case 4: case 12: return 2;
      case 20: case 28: return 3;
      default: return 1;
    }
  }
  switch (card) {
    case 4: return 1;
    case 12: case 20: return 2;
    default: return 3;
  }
}

int16_t SkatOOPPlayBasisProc::CountFarbenOhneTrumpf(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  int16_t n = 0;
  // Trumps are counted in index 4, so a trump suit contributes nothing here.
  for (int f = 0; f < 4; ++f)
    if (place[seat].farbCount[f] != 0) ++n;
  return n;
}
