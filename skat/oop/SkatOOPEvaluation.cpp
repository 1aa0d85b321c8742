// Hand evaluation and game choice of the object player: a class (8 best ..
// 32 weakest playable, 0 not playable) and a proposed game word for each
// suit game and for Grand, the choice among them, the unsure suits, and the
// hand power used when nothing is playable.
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

namespace {

// Folds a strength code into 1 to 5, repeating every five: 1 and 6 give 1, 8 gives 3, 10 gives 5.
// Adding 5 before the second remainder keeps code 0 in range; it gives 5.
int16_t Level(int16_t code) { return static_cast<int16_t>(((code - 1) % 5 + 5) % 5 + 1); }

bool Has(const DoppelPlayerPlace* p, int16_t card) { return PlacesHold(p->hand, card); }

// The counts of one rating, read after the re-sort for the candidate.
struct Rating {
  // B, A, Z, D and K count Buben, Asse, Zehnen, Damen and Koenige; T is the trump count, F the
  // number of suits with cards, and lvl the folded strength from 1 to 5.
  int16_t B = 0, A = 0, Z = 0, D = 0, K = 0, T = 0, St = 0, Vo = 0, sure = 0, exp = 0, F = 0, lvl = 1;
  bool lead = false, profi = false, essen = false, hasSkat = false;
  bool TA = false, T10 = false, TK = false, KrB = false, PiB = false, HeB = false, KaB = false;
};

}  // namespace

static Rating Rate(SkatOOPPlayBasisProc& o, int16_t s, DoppelPlayerPlace* p) {
  Rating r;
  // The caller must put the candidate game into p->spielwahl first. Rating has side effects:
  // trumpfInfo becomes the candidate and the hand is re-sorted for it. farbStaerke and farbCount
  // are read only after that, as they would otherwise describe the previous candidate.
  o.trumpfInfo = p->spielwahl;
  o.CalcAllCardArts(*p);
  o.DoSortForUser(p, o.GetMaxCardsPerPlayer(), p->spielwahl);
  DopFarbStaerke sum;
  o.SumSticheStruct(&sum, p->farbStaerke);
  r.St = sum.stiche;
  r.Vo = sum.volle;
  int16_t held = 0, longest = 0;
  o.GetErwSticheTruempfe(s, &r.sure, &r.exp, &held, &longest);
  r.KrB = Has(p, kKreuzB);
  r.PiB = Has(p, kPikB);
  r.HeB = Has(p, kHerzB);
  r.KaB = Has(p, kKaroB);
  r.B = static_cast<int16_t>(r.KrB + r.PiB + r.HeB + r.KaB);
  // Cards by rank, the empty places apart.
  int16_t byRank[9] = {};
  // Slot 8 takes the empty places, so they cannot be mistaken for a card of rank 0 to 7.
  for (int i = 0; i < 12; ++i) {
    int16_t c = p->hand[i];
    ++byRank[c != 0 ? DopCardRang(c) : 8];
  }
  r.A = byRank[kRangAss];
  r.Z = byRank[kRang10];
  r.D = byRank[kRangDame];
  r.K = byRank[kRangKoenig];
  r.T = p->farbCount[4];
  for (int16_t f = 0; f < 4; ++f)
    if (p->farbCount[f] > 0) ++r.F;
  r.lvl = Level(p->staerke);
  r.lead = s == o.ausspieler;
  r.profi = o.IamMindProfi(p) != 0;
  r.essen = o.IamMindEssenerExpert(p) != 0;
  // A filled twelfth place distinguishes a hand that has taken up the skat from one of ten cards.
  r.hasSkat = p->hand[11] != 0;
  int32_t ts = p->spielwahl.trumpfFarbe;
  // Grand carries trumpfFarbe 4, so TA, T10 and TK stay false there.
  if (ts >= 0 && ts < 4) {
    int16_t t = static_cast<int16_t>(ts);
    r.TA = Has(p, Ass(t));
    r.T10 = Has(p, Zehn(t));
    r.TK = Has(p, Koenig(t));
  }
  return r;
}

// --- small hand counts ----------------------------------------------------------

int16_t SkatOOPPlayBasisProc::GetGrandMultiplikation(DoppelPlayerPlace* p) {
  static const int16_t kOrder[4] = {kKreuzB, kPikB, kHerzB, kKaroB};
  bool mit = Has(p, kKreuzB);
  int16_t n = 0;
  // Counts the unbroken run from the Kreuz Bube down, either held or missing, and adds one for the
  // game. Kreuz and Pik held without Herz gives 2 + 1 = 3; so does missing Kreuz and Pik with Herz
  // held. The result lies between 2 and 5.
  for (int16_t b : kOrder) {
    if (Has(p, b) != mit) break;
    ++n;
  }
  return static_cast<int16_t>(n + 1);
}

int16_t SkatOOPPlayBasisProc::GetCountCardOhneAs(DoppelPlayerPlace* p, int16_t& index) {
  int16_t n = 0;
  // The caller's index doubles as the loop counter and is always 4 on return. The trump suit is
  // left out only in a suit game; Grand counts all four suits.
  for (index = 0; index < 4; ++index) {
    if (index == p->spielwahl.trumpfFarbe && (p->spielwahl.spielart & kOopWordMask) == kOopFarbe) continue;
    n = static_cast<int16_t>(n + p->farbCount[index] - (Has(p, Ass(index)) ? 1 : 0));
  }
  return n;
}

int16_t SkatOOPPlayBasisProc::GetAugenVonAbgeber(DoppelPlayerPlace* p) {
  int16_t v = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (f == p->spielwahl.trumpfFarbe) continue;
    // Ten points for each side suit with no trick from the lead and no Zehn in hand, so the sum is
    // a multiple of 10 up to 40. The Grand rating tests for 10 or more, which one such suit
    // already meets.
    if (p->farbStaerke[f].sticheVorhand == 0 && !Has(p, Zehn(f))) v = static_cast<int16_t>(v + 10);
  }
  return v;
}

int16_t SkatOOPPlayBasisProc::GetNoTrumpsAbgeber(DoppelPlayerPlace* p) {
  int16_t v = 0;
  for (int16_t f = 0; f < 4; ++f) {
    if (f == p->spielwahl.trumpfFarbe) continue;
    int16_t n = p->farbCount[f];
    // Without the Ass every card of the suit counts as a loser. With it, three or four cards cost
    // nothing beside the Zehn, 1 beside the Koenig alone and 2 without either; a single Ass costs
    // nothing. Ass, Koenig, Dame thus gives 1, while Koenig, Dame, 9 gives 3.
    if (!Has(p, Ass(f))) {
      v = static_cast<int16_t>(v + n);
    } else if (n == 3 || n == 4) {
      v = static_cast<int16_t>(v + (Has(p, Zehn(f)) ? 0 : (Has(p, Koenig(f)) ? 1 : 2)));
    } else if (n == 2 || n >= 5) {
      v = static_cast<int16_t>(v + (Has(p, Zehn(f)) ? 0 : 1));
    }
  }
  return v;
}

int16_t SkatOOPPlayBasisProc::GetTheoreFarbAbgeber(int16_t, DoppelPlayerPlace* p) {
  int16_t v = 0;
  // Counts side suits of exactly four cards lacking the Koenig; the Grand rating lowers its
  // proposed word when there are any.
  for (int16_t f = 0; f < 4; ++f)
    if (f != p->spielwahl.trumpfFarbe && p->farbCount[f] == 4 && !Has(p, Koenig(f))) ++v;
  return v;
}

float SkatOOPPlayBasisProc::GetPowerCardVal(DoppelPlayerPlace* p) {
  bool kr = Has(p, kKreuzB), pi = Has(p, kPikB), he = Has(p, kHerzB), ka = Has(p, kKaroB);
  int b = kr + pi + he + ka;
  float v;
  // The Buben are valued first, and which ones matter as well as how many: both black ones give
  // 2.5, another pair 2.0, the Kreuz Bube alone 1.0 and any other single one 0.5.
  if (b == 4) v = 5.0f;
  else if (b == 3 && kr && pi && he) v = 4.0f;
  else if (b == 3 && kr && pi && ka) v = 3.6f;
  else if (b == 3) v = 3.5f;
  else if (b == 2 && kr && pi) v = 2.5f;
  else if (b == 2) v = 2.0f;
  else v = 0.5f * b + (kr ? 0.5f : 0.0f);
  for (int16_t f = 0; f < 4; ++f) {
    int16_t n = 0;
    int16_t lowest = 0;
    for (int i = 0; i < 12; ++i) {
      int16_t c = p->hand[i];
      // Buben were valued above, so they count neither towards the suit's length nor as its lowest
      // card.
      if (c == 0 || DopCardFarbe(c) != f || DopCardRang(c) == kRangBube) continue;
      ++n;
      if (lowest == 0 || ((c - 1) & 7) < ((lowest - 1) & 7)) lowest = c;
    }
    // With Grand in p->spielwahl, as CheckSolis leaves it before calling, no suit is skipped as
    // trumps.
    if (n == 0 || f == p->spielwahl.trumpfFarbe) continue;
    bool as = Has(p, Ass(f)), ten = Has(p, Zehn(f)), k = Has(p, Koenig(f)), d = Has(p, Dame(f));
    if (n == 1) {
      v += as ? 1.0f : (ten ? 0.5f : 0.0f);
    } else if (n == 2) {
      if (as && ten) v += 2.0f;
    } else if (n <= 4) {
      if (as) {
        // The order of these tests matters, as the first match decides. Ass, Zehn, Koenig is worth
        // 2.5; Ass, Koenig, 9 as exactly three cards 1.1; Ass, Koenig, Dame 1.5; any other holding
        // with the Ass 1.0.
        if (ten && k) v += 2.5f;
        else if (n == 3 && k && DopCardRang(lowest) == kRang9) v += 1.1f;
        else if (d && k) v += 1.5f;
        else v += 1.0f;
      } else {
        if (ten && d && k) v += 1.0f;
        else if (ten) v += 0.5f;
      }
    } else if (as) {
      v += 2.5f;
    }
  }
  // Both black Buben and a two-card suit of Ass and Zehn make 2.5 + 2.0 = 4.5, which just reaches
  // the limit in CheckSolis.
  return v;
}

// --- ratings ------------------------------------------------------------------

DopBlattStaerke SkatOOPPlayBasisProc::CanGrandPlay(int16_t s, DoppelPlayerPlace* p, unsigned char forced,
                                                   unsigned char, unsigned char* unsure) {
  if (unsure) *unsure = 0;
  Rating r = Rate(*this, s, p);
  const int16_t B = r.B, A = r.A, Z = r.Z, St = r.St, Vo = r.Vo, exp = r.exp, F = r.F, lvl = r.lvl;
  const bool lead = r.lead;
  int16_t V = Vo;
  // V is Vo corrected for long suits when Buben and expected trump tricks are few. Each Ass in a
  // suit of more than three cards takes one off, and two three-card suits with Ass and Zehn may
  // take off another. With Vo 6, B 2, exp 1, A 3 and one such long Ass, V is 5.
  if (Vo >= 5 && B < 3 && exp < 2 && A != 4) {
    int16_t withAsThree = 0;
    for (int16_t f = 0; f < 4; ++f) {
      if (Has(p, Ass(f)) && p->farbCount[f] > 3) --V;
      if (Has(p, Ass(f)) && Has(p, Zehn(f)) && p->farbCount[f] == 3) ++withAsThree;
    }
    if (withAsThree >= 2 && Vo >= A + Z) --V;
  }
  int16_t idx = 0;
  auto ccoa = [&]() { return GetCountCardOhneAs(p, idx); };
  bool bothBlack = r.KrB && r.PiB;
  DopBlattStaerke cls = 0;
  uint32_t word = 0;
  // The ladder below runs on this sum of expected trump tricks and suit tricks. Lower sums need
  // more from Buben and Asse, and a sum outside 4 to 12 keeps class 0 and word 0.
  int16_t x = static_cast<int16_t>(exp + St);
  if (x >= 10 && x <= 12) {
    // Without the lead only exp of 2 or more counts as strong. With the lead, exp 1 and three
    // Buben suffice, as do St 8 and two Buben.
    bool strong = exp >= 2 || (lead && ((exp == 1 && B >= 3) || (St >= 8 && B >= 2)));
    if (strong) {
      cls = 8;
      int16_t g = GetTheoreFarbAbgeber(s, p);
      // The first match decides, so a hand without the lead, short of four Asse and with at most
      // two Buben gets 0xA even when forced.
      if (!lead && A != 4 && B <= 2) word = 0xA;
      else if (g > 0 && !forced) word = g <= 1 ? 0x1A : 0xA;
      else if (B == 2 && !bothBlack) word = 0x1A;
      else word = 0x7A;
    } else if (lead && B == 1) {
      if (V >= 5 || A >= 3) {
        cls = 8;
        word = 0xA;
      } else if (forced) {
        cls = 32;
        word = 0;
      }
    } else if (B >= 2 || A == 4) {
      if (V >= 5 && B > 0) {
        cls = 8;
        word = 0x1A;
      } else {
        cls = 16;
        word = 0xA;
      }
    } else if (B == 1 && A >= 3) {
      cls = 24;
      word = 2;
    }
  } else if (x == 9) {
    if (lead && (exp >= 2 || (St >= 8 && B >= 2))) {
      cls = 16;
      int16_t g = GetTheoreFarbAbgeber(s, p);
      if (forced) word = 0x1A;
      else if (g > 0) word = 0xA;
      else if (B == 2 && !bothBlack) word = 0xA;
      else word = GetAugenVonAbgeber(p) >= 10 ? 0xA : 0x1A;
    } else if (B >= 3) {
      cls = 16;
      int16_t g = GetTheoreFarbAbgeber(s, p);
      if (exp < 1) word = 0xA;
      else if (g <= 0) word = 0x1A;
      else word = forced ? 0x1A : 0xA;
    } else if (exp >= 2 || V >= 5 || A == 4 || (A == 3 && B >= 2 && (lead || r.KrB))) {
      cls = 24;
      word = 2;
    }
  } else if (x == 8) {
    if (lead && St >= 8 && B >= 2) {
      cls = 16;
      word = (forced || GetTheoreFarbAbgeber(s, p) == 0) ? 0xA : 2;
    } else if (B >= 3 || (exp == 2 && lead)) {
      cls = 16;
      word = 0xA;
    } else if ((exp >= 2 && A >= 3) || V >= 5 || A == 4 || (A == 3 && B >= 2 && (lead || r.KrB))) {
      cls = 24;
      word = 2;
    }
  } else if (x == 7) {
    if (B >= 3 || (exp == 2 && lead)) {
      cls = 16;
      word = 2;
    } else if (V >= 5 || (A == 4 && (exp >= 2 || (exp == 1 && lvl < 3))) || (A == 3 && ccoa() >= 3 && B >= 2) ||
               (r.profi && A == 2 && B == 4 && ccoa() <= (r.hasSkat ? 2 : 0))) {
      cls = 24;
      word = 2;
    }
  } else if (x == 6) {
    // Two is taken off the losers for the two cards still to be put away, and one added when no
    // trump trick is expected. Four losers pass with exp 1 (4 - 2 = 2) but fail with exp 0 (3).
    bool ok = (r.hasSkat && B >= 3 && GetNoTrumpsAbgeber(p) - 2 + (exp == 0 ? 1 : 0) <= 2) ||
              (V >= 5 && (A == 4 || lead || B >= 2 || (F <= 3 && B >= 1) || (Vo < A + Z && exp == 1))) ||
              (V < 5 && (B >= 3 || (exp >= 2 && lead)) &&
               ((A == 4 && exp >= 1 && B >= 3) || (A == 3 && ccoa() >= 3 && exp >= 1 && B >= 3 && lvl == 1) ||
                (r.profi && A == 2 && B == 4 && ccoa() <= (r.hasSkat ? 2 : 0))));
    if (ok) {
      cls = 24;
      word = 2;
    }
  } else if (x == 5) {
    // From this step down the uncorrected Vo is tested, so the deduction for long suits no longer
    // applies.
    bool ok = (Vo >= 5 && (A == 4 || lead || B >= 2 || (F <= 3 && B >= 1) || (A == 3 && Z >= 3 && B >= 1))) ||
              (Vo < 5 && (B >= 3 || (exp >= 2 && lead)) &&
               ((A == 4 && exp >= 1 && B >= 3) || (A == 3 && ccoa() >= 4 && exp >= 1 && B >= 3)));
    if (ok) {
      cls = 24;
      word = 2;
    }
  } else if (x == 4) {
    if (Vo >= 4 && B >= 3 && lvl <= 2) {
      if (A == 4) {
        bool singleAs = false;
        for (int16_t f = 0; f < 4; ++f)
          if (p->farbCount[f] == 1 && Has(p, Ass(f))) singleAs = true;
        // Even four Asse need one of them to stand alone in its suit here, unless the game is
        // forced.
        if (singleAs || forced) {
          cls = 24;
          word = 2;
        }
      } else if (A == 3 && ccoa() >= 5) {
        cls = 24;
        word = 2;
      }
    }
  }
  // Written even when nothing is playable, so a rejected candidate leaves word 0. CheckSolis
  // copies p->spielwahl right after the call.
  p->spielwahl.spielart = word;
  return cls;
}

DopBlattStaerke SkatOOPPlayBasisProc::CanProfiFarbePlay(int16_t s, DoppelPlayerPlace* p, unsigned char forced,
                                                        unsigned char withRamsch, unsigned char* unsureOut) {
  Rating r = Rate(*this, s, p);
  const int16_t B = r.B, A = r.A, Z = r.Z, D = r.D, K = r.K, T = r.T, St = r.St, Vo = r.Vo, sure = r.sure,
                F = r.F, lvl = r.lvl;
  const bool lead = r.lead, TA = r.TA, T10 = r.T10, TK = r.TK, KrB = r.KrB, hasSkat = r.hasSkat;
  const bool black = r.KrB || r.PiB;
  // Kept apart because an unsure result may overwrite p->spielwahl.trumpfFarbe at the end, while
  // the tests on side suits need the suit being rated.
  int16_t candidate = static_cast<int16_t>(p->spielwahl.trumpfFarbe);
  bool unsure = false;
  DopBlattStaerke cls = 0;
  uint32_t word = 0;
  // With the skat in hand one more suit is tolerated, since two cards will still be put away.
  bool fCond = hasSkat ? F <= 3 : F <= 2;
  // The number of trumps selects the branch. Eight or more are always playable, seven nearly
  // always, six and five depend on the side cards, and four or three can only become unsure. Fewer
  // leave class 0.
  if (T == 10 || T == 11) {
    cls = 8;
    word = (KrB && TA && lead) ? 0x7A : 0x1A;
  } else if (T == 9) {
    cls = 16;
    if (sure >= 2 || B >= 3) {
      if (TA) word = (lead && B <= 3 && T10) ? 0x1A : 0xA;
      else word = B >= 3 ? 2 : 9;
    } else {
      word = (sure >= 1 && lead) ? 0xA : 9;
    }
  } else if (T == 8) {
    cls = 16;
    if (B < 3) {
      // Example: eight trumps with the Ass, the lead, two Buben, sure 0, one Ass in all and F 1
      // gives word 2, as F is at most 1 and B above 1. With one Bube instead, it would be 1.
      if (TA && lead) word = (sure >= 1 || A >= 2) ? 2 : (((F <= 1 || hasSkat) && B > 1) ? 2 : 1);
      else if (TA) word = (sure >= 2 && lvl == 1) ? 2 : 1;
      else word = (lead && T10 && A >= 1 && sure >= 2) ? 2 : 1;
    } else if (TA) {
      word = A < 2 ? 2 : 0xA;
    } else if (T10) {
      word = (A > 0 || (KrB && TK && F <= 2)) ? 2 : 1;
    } else if (St >= 2) {
      word = 0xA;
    } else if (St == 1) {
      word = (Vo == 1 && B == 3 && lead && KrB && lvl < 3) ? 2 : (B == 4 ? 2 : 1);
    } else {
      word = 1;
    }
  } else if (T == 7) {
    cls = 16;
    if (B >= 3 || sure >= 2) {
      if (TA && A >= 3) {
        word = (forced || T10 || lead || A == 4) ? 2 : ((r.profi && TK && B == 3) ? 2 : 1);
      } else if (TA && A == 2) {
        if (T10) word = (B >= 3 || forced || lead) ? 2 : 1;
        else if ((F <= 1 || (F == 2 && hasSkat)) && B >= 3) word = (sure >= 2 && Z >= 1) ? 2 : 1;
        else if (fCond) word = (B >= 3 || lead) ? 2 : 1;
        else word = 1;
      } else if (TA) {
        word = (T10 && fCond && (B >= 3 || lead)) ? 2 : 1;
      } else if (A >= 3) {
        word = lvl < 3 ? 0x19 : 9;
      } else if ((A >= 1 && T10 && B >= 3 && F <= 2) || (B == 4 && A >= 1 && T10 && TK)) {
        word = 2;
      } else {
        word = 1;
      }
    } else if (St >= 2 && r.profi) {
      word = 9;
    } else if (lvl < 4 || KrB || St > 0) {
      word = 1;
    } else {
      // Seven trumps fail only here: fewer than three Buben, sure below 2, level 4 or 5, no Kreuz
      // Bube and no suit trick.
      cls = 0;
    }
  } else if (T == 6) {
    if ((B >= 3 || (B == 2 && lvl == 1)) && TA && St >= 2 && (F == 2 || hasSkat)) {
      word = 1;
      cls = 16;
    } else if (St >= 2) {
      word = (St >= 3 && r.profi && (B >= 2 || black)) ? 9 : 1;
      cls = 24;
    } else if (B == 0) {
      if (!(lvl >= 3 || A == 0) && (lvl == 1 || (lvl == 2 && Z >= 1))) {
        word = 1;
        cls = 32;
      }
    } else if (St >= 1 || TA || T10 || (sure >= 1 && B >= 2)) {
      // These branches set only the word; the class follows after the chain. Where none applies,
      // the word stays 0 and the hand is not playable unless it turns unsure.
      if (Z >= 2 || B >= 2) word = (r.profi && St >= 1 && sure >= 2 && TA && T10) ? 9 : 1;
      else if (lvl == 4) word = 0;
      else if (Z >= 1 || lvl == 1) word = 1;
      else if (A >= 2) unsure = true;
    } else if (lvl < 3) {
      if (Z >= 3 && sure >= 2) word = 1;
      else if (F == 2) {
        if (forced || hasSkat || B != 1 || A != 0 || Z > 1) word = 1;
        else unsure = true;
      } else if (forced && B >= 3 && Z >= 1 && sure >= 2) {
        word = 1;
      }
    }
    // Gives class 24 to any word set without a class. Three Buben with still no class make the
    // suit unsure rather than rejected: B 3, level 3, sure 0, St 0 and neither trump Ass nor Zehn
    // ends as class 32 with word 1.
    if (word != 0 && cls == 0) cls = 24;
    if (cls == 0 && B >= 3) unsure = true;
  } else if (T == 5) {
    if (sure >= 2 || B >= 3 || A >= 3) {
      // Three Buben with no Ass and at most one Zehn before the skat are only unsure, and only if
      // no other suit has three cards. With such a suit the candidate stays unplayable.
      if (!hasSkat && B >= 3 && A == 0 && Z <= 1) {
        bool longOther = false;
        for (int16_t f = 0; f < 4; ++f)
          if (f != candidate && p->farbCount[f] >= 3) longOther = true;
        if (!longOther) unsure = true;
      } else {
        word = 1;
      }
    } else {
      bool allShort = T - B < 3;
      for (int16_t f = 0; f < 4; ++f)
        if (f != candidate && p->farbCount[f] >= 3) allShort = false;
      if (allShort) {
        if (lvl == 1) word = 1;
        else if (lvl != 4 && (A == 2 || (A == 1 && !TA)) && Z >= 2 && B == 2 && lvl == 2 && !r.KaB) word = 1;
      } else {
        if (A >= 2) {
          word = 1;
        } else if (r.profi) {
          if (B >= 2 && St >= 2) {
            // The Herz and Pik Buben without the Kreuz Bube are excluded. Otherwise three Asse and
            // Zehnen together make the suit unsure, and four or more make it playable.
            if (!(r.HeB && r.PiB && !KrB)) {
              if (A + Z == 3) unsure = true;
              else if (A + Z > 3) word = 1;
            }
          } else if (B >= 2) {
            if ((St == 1 && sure >= 1 && A >= 1 && A + Z >= 3) ||
                (sure == 1 && withRamsch && A >= 1 && Z + D + K >= 4))
              unsure = true;
          } else {
            int16_t d = 0;
            for (int16_t f = 0; f < 4; ++f)
              if (f != candidate && p->farbCount[f] <= 1) ++d;
            if (lvl <= 2 && KrB && d == 2) unsure = true;
            if (withRamsch && !unsure && black && d >= 1 && A >= 1 && A + Z >= 3) unsure = true;
            if (!unsure && forced && KrB && !r.PiB && candidate == kFarbeKaro && A >= 1) unsure = true;
          }
        }
        if (r.essen && word != 1 && !unsure && ((A >= 1 && Z == 4) || (A + Z >= 4 && B > 0))) unsure = true;
      }
    }
    if (word != 0) cls = 32;
  } else if (T == 4) {
    if (withRamsch) {
      // Asse weigh 3 and Zehnen 2: two Asse and one Zehn give exactly 8 and pass, one Ass and two
      // Zehnen give 7 and fail. Two Buben and some trump or side strength are needed as well.
      bool t1 = 3 * A + 2 * Z >= 8 && B >= 2 && (sure >= 1 || A >= 3 || (A >= 2 && Z >= 2));
      bool t2 = (A >= 3 && Z >= 1) || (black && Z + D + K >= 4 && (A >= 2 || A + Z >= 3));
      if (r.profi) unsure = t1 || t2;
      else unsure = t1 && !hasSkat;
    } else if (r.profi && A >= 3 && Z >= 2 && (lvl == 1 || ((lvl == 2 || lvl == 3) && B >= 1))) {
      unsure = true;
    }
  } else if (T == 3) {
    unsure = withRamsch && r.profi && A >= 2 && A + Z >= 4 && B > 0;
  }
  // An unsure suit becomes class 32 with word 1. Before the skat is taken up the proposal switches
  // to Karo, so the suit returned in p->spielwahl may differ from the one rated; unsureOut tells
  // the caller.
  if (unsure) {
    word = 1;
    cls = 32;
    if (!hasSkat) p->spielwahl.trumpfFarbe = kFarbeKaro;
  }
  if (unsureOut) *unsureOut = unsure ? 1 : 0;
  p->spielwahl.spielart = word;
  return cls;
}

void SkatOOPPlayBasisProc::ChooseBestUnsicherGame(int16_t s, DoppelPlayerPlace* p, int16_t o) {
  if (o < 0) o = 0;
  int16_t count = 0;
  // Masking the low three bits compares only the class, which is a multiple of 8. With fewer than
  // two suits in class 32 there is nothing to choose, and the method returns before touching
  // spielwahl or the sort.
  for (int16_t i = o; i < 4; ++i)
    if ((p->soloBewertung[i] & 0xF8) == 32) ++count;
  if (count < 2) return;
  // Re-sorting for Grand makes farbCount comparable between suits; after the ratings it would
  // still reflect one candidate's trumps.
  p->spielwahl = DopTrumpfInfo{4, kOopGrand};
  trumpfInfo = p->spielwahl;
  DoSortForUser(p, GetMaxCardsPerPlayer(), p->spielwahl);
  (void)s;
  int16_t L = 0;
  for (int16_t i = o; i < 4; ++i)
    if ((p->soloBewertung[i] & 0xF8) == 32 && p->farbCount[i] > L) L = p->farbCount[i];
  int16_t list[3] = {-1, -1, -1};
  // The first suit put into a slot keeps it. As the loop runs from 3 down, the higher suit wins a
  // tie.
  auto put = [&](int k, int16_t i) {
    if (list[k] < 0) list[k] = i;
  };
  for (int16_t i = 3; i >= o; --i) {
    if ((p->soloBewertung[i] & 0xF8) != 32) continue;
    int16_t n = p->farbCount[i];
    bool as = Has(p, Ass(i)), ten = Has(p, Zehn(i));
    // Slot 0 is the best choice. Suits of up to four cards count only at the greatest length, and
    // there a Zehn without the Ass is preferred. Of two three-card suits, one with the Ass and one
    // with just the Zehn, the latter is kept and the other's rating is set to 0.
    if (n <= 3 && n == L) {
      put(as ? 2 : (ten ? 0 : 1), i);
    } else if (n == 4 && L == 4) {
      put(as ? 1 : (ten ? 0 : 2), i);
    } else if (n >= 5) {
      put(as && ten ? 0 : (as ? 1 : 2), i);
    }
  }
  int16_t keep = list[0] >= 0 ? list[0] : (list[1] >= 0 ? list[1] : list[2]);
  if (keep < 0) return;
  for (int16_t i = o; i < 4; ++i)
    if (i != keep && (p->soloBewertung[i] & 0xF8) == 32) p->soloBewertung[i] = 0;
}

int16_t SkatOOPPlayBasisProc::CheckSolis(int16_t s, DoppelPlayerPlace* p, unsigned char, unsigned char forced,
                                         unsigned char withRamsch, unsigned char* unsure, int16_t bid,
                                         unsigned char retry) {
  if (unsure) *unsure = 0;
  if (!p || s < 0 || s > 2) return 0;
  aktPerson = -1;
  // The plain suits' strengths of this hand, kept while it is rated (a
  // nested rating with another strength keeps its own).
  struct BidScope {
    SkatOOPPlayBasisProc& o;
    BidStrengths outer;
    BidScope(SkatOOPPlayBasisProc& obj, const DoppelPlayerPlace* hand) : o(obj), outer(obj.bidStrengths_) {
      o.bidStrengths_ = BidStrengths{};
      o.bidStrengths_.place = hand;
    }
    // Restoring in the destructor covers every return, including those of the nested calls made by
    // the retry below.
    ~BidScope() { o.bidStrengths_ = outer; }
    BidScope(const BidScope&) = delete;
    BidScope& operator=(const BidScope&) = delete;
  } scope(*this, p);
  DopTrumpfInfo c[5];
  unsigned char u[5] = {0, 0, 0, 0, 0};
  int16_t t[4] = {0, 0, 0, 0};
  for (int16_t i = 0; i < 4; ++i) {
    p->spielwahl = DopTrumpfInfo{i, kOopFarbe};
    p->soloBewertung[i] = CanProfiFarbePlay(s, p, forced, withRamsch, &u[i]);
    // Each rating overwrites p->spielwahl and re-sorts the hand, so game and trump count are saved
    // per suit before the next candidate. The saved game may already name Karo instead of suit i.
    c[i] = p->spielwahl;
    t[i] = p->farbCount[4];
  }
  bool hasSkat = p->hand[11] != 0;
  p->spielwahl = DopTrumpfInfo{4, kOopGrand};
  p->soloBewertung[4] = CanGrandPlay(s, p, forced, withRamsch, &u[4]);
  c[4] = p->spielwahl;
  p->hatGeantwortet = 1;
  p->istRe = 0;
  // Makes the chosen game current in the hand and in trumpfInfo and sorts for it, since the last
  // rating left Grand in place. The returned word is nonzero for a game; 0 means none.
  auto take = [&](int16_t i) -> int16_t {
    DopTrumpfInfo g = c[i];
    if ((g.spielart & kOopWordMask) == kOopGrand) g.trumpfFarbe = 4;
    p->spielwahl = g;
    trumpfInfo = g;
    DoSortForUser(p, GetMaxCardsPerPlayer(), g);
    if (unsure) *unsure = u[i];
    return static_cast<int16_t>(g.spielart);
  };
  int16_t g4 = p->soloBewertung[4];
  // Grand precedes every suit, but only with a class other than 0 and 32. The suit loop never
  // looks at entry 4, so a Grand of class 32 is not chosen.
  if (g4 != 0 && g4 != 32) return take(4);
  int16_t o = 0;
  if (forced) {
    int16_t f = GetGrandMultiplikation(p);
    // When forced, suits worth less than the bid are passed over. Suits 0 to 3 count 9, 10, 11 and
    // 12 times f: with f 3 and a bid of 33, 27 and 30 are too low and the search starts at suit 2.
    // A bid above 12 * f lifts the restriction.
    if (bid > 9 * f) o = bid <= 10 * f ? 1 : (bid <= 11 * f ? 2 : (bid <= 12 * f ? 3 : 0));
  }
  int16_t lvl = Level(p->staerke);
  static const int16_t kClasses[5] = {8, 16, 24, 32, 40};
  for (int16_t cls : kClasses) {
    // Reached only when no suit has class 8, 16 or 24, so the thinning of unsure suits cannot
    // displace a better one.
    if (cls == 32) ChooseBestUnsicherGame(s, p, o);
    for (int16_t i = 3; i >= o; --i) {
      if ((p->soloBewertung[i] & 0xF8) != cls) continue;
      // Within a class the higher suit normally wins. With only five trumps, a level weaker than 1
      // and no skat yet, the lowest permitted suit that also has five trumps is taken instead.
      if (t[i] == 5 && lvl > 1 && !hasSkat)
        for (int16_t j = o; j < i; ++j)
          if (t[j] == 5) return take(j);
      return take(i);
    }
  }
  if (!hasSkat) {
    // Returns 0 although a strong hand leaves Karo in p->spielwahl and sets *unsure; a caller must
    // read both to notice this proposal.
    if (GetPowerCardVal(p) >= 4.5f) {
      p->spielwahl = DopTrumpfInfo{kFarbeKaro, kOopFarbe};
      if (unsure) *unsure = 1;
    }
    return 0;
  }
  // Rates the hand again one level better each time until something is playable: staerke 8 is
  // level 3, so 7 and 6 are tried. Passing retry 0 stops further nesting, and staerke must be
  // restored on both ways out because it belongs to the player.
  if (retry) {
    int16_t saved = p->staerke;
    while (Level(p->staerke) > 1) {
      p->staerke = static_cast<int16_t>(p->staerke - 1);
      int16_t r = CheckSolis(s, p, 0, forced, withRamsch, unsure, bid, 0);
      if (r != 0) {
        p->staerke = saved;
        return r;
      }
    }
    p->staerke = saved;
  }
  return 0;
}
