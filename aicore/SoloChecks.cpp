// Solo ratings of the computer player: pattern tables over the trump cards a
// hand holds, corrected by the expected tricks of its plain suits.
#include "aicore/DopToolkitObj.h"

namespace {

// Each suit owns two bits of a mask, one per copy: 0x03 diamonds, 0x0C hearts, 0x30 spades, 0xC0
// clubs. Has wants all the named bits, so 0xD0 needs both clubs and the lower spade bit, while a
// plain & test is content with one of them.
bool Has(int16_t mask, int16_t bits) { return (mask & bits) == bits; }

// What every rating needs of the seat record.
struct SoloFrame {
  int16_t L;    // level 1..5 of the strength code
  bool V;       // the seat leads the first trick
  int16_t S;    // plain-suit tricks when another seat leads
  int16_t SV;   // plain-suit tricks when the seat leads
  int16_t N;    // cards per hand at the start
  int16_t O9;   // 1 when playing without nines
};

}  // namespace

// Callers run DoSortForUser first, because the suit strengths summed here must belong to the trump
// choice being rated.
static SoloFrame MakeFrame(DopToolkitObj* o, DoppelPlayerPlace* p, int16_t seat) {
  SoloFrame f;
  // Folds the strength code into blocks of five: 16 gives 1 and 20 gives 5. A code of 0 leaves -1
  // after the first modulo; adding 5 brings it back into range, and it ends as 5.
  f.L = static_cast<int16_t>(((p->staerke - 1) % 5 + 5) % 5 + 1);
  f.V = o->FirstPlayer(seat) != 0;
  DopFarbStaerke sum;
  o->SumSticheStruct(&sum, p->farbStaerke);
  f.S = sum.stiche;
  f.SV = sum.sticheVorhand;
  f.N = o->GetAnfCountCards();
  f.O9 = o->DopPrefWord(dop_pref::kOhne9) ? 1 : 0;
  return f;
}

// Steps 1 and 2 of the loser correction: true when `answer` is final.
static bool CorrectionStart(const SoloFrame& f, DopBlattStaerke r, unsigned char forced,
                            int16_t* s, DopBlattStaerke* answer) {
  // A forced solo keeps its pattern rating, whatever the plain suits are worth.
  if (forced && r != 0) {
    *answer = r;
    return true;
  }
  // The leader goes on even with r = 0, because its plain suits may carry the hand. Any other seat
  // stops there with 0.
  if (f.V) {
    *s = f.SV;
    return false;
  }
  if (r == 0) {
    *answer = 0;
    return true;
  }
  *s = f.S;
  return false;
}

// Probability that the k missing cards of a rank split no worse than m per
// hand; with no card missing nothing can go wrong.
static float SplitOut(DopToolkitObj* o, int16_t k, int16_t m) {
  if (k <= 0) return 100.0f;
  return o->WktMaxNCards(k, m);
}

// Rates a solo with a single rank as trump: m is the mask of the rank's cards in hand and n their
// count. It estimates the trump tricks t, adds the plain-suit tricks and turns the sum into a
// rating. Ratings go in steps of 8, a smaller one is better, and 0 means no solo.
DopBlattStaerke DopToolkitObj::CheckSoloForOne(int16_t m, int16_t n, DoppelPlayerPlace* p,
                                               DopTrumpfInfo* info, unsigned char forced,
                                               int16_t seat) {
  DoSortForUser(p, 12, *info);
  if (n < 3) return 0;
  SoloFrame f = MakeFrame(this, p, seat);
  int16_t code = p->staerke;
  int16_t t = 0;
  int16_t kreuz = static_cast<int16_t>(m & 0xC0);
  int16_t pik = static_cast<int16_t>(m & 0x30);
  if (kreuz == 0xC0) {
    if (pik) {
      // Both clubs and a spade on top: up to four trumps count as three tricks, from five on each
      // trump counts as one.
      t = static_cast<int16_t>(n <= 4 ? 3 : n);
    } else if (n < 4) {
      t = 0;
    } else {
      t = 2;
      // 8 - n trumps are with the others. Holding five leaves three out, and the third trick is
      // counted only if the chance that no hand has more than two of them passes the limit.
      if (IsWktHigher(code, SplitOut(this, static_cast<int16_t>(8 - n), 2), 70, 75, 75, 80)) t = 3;
    }
  } else if (kreuz == 0) {
    t = 0;
  } else if (n == 3) {
    if (pik == 0x30) {
      t = 2;
      if (!IsWktHigher(code, WktMaxNCards(5, 2), 60, 65, 65, 70)) t = 1;
    } else {
      t = 0;
    }
  } else {
    // The other club is out, so at least one trump is written off. Five trumps with both spades
    // give 4 tricks on a good split and 2 otherwise; without a spade two are written off, which
    // gives 3.
    bool good = IsWktHigher(code, SplitOut(this, static_cast<int16_t>(8 - n), 2), 75, 80, 80, 85);
    if (pik == 0x30) {
      t = good ? static_cast<int16_t>(n - 1) : 2;
    } else if (pik) {
      t = (n >= 5 && good) ? static_cast<int16_t>(n - 1) : 2;
    } else {
      t = n >= 5 ? static_cast<int16_t>(n - 2) : 1;
    }
  }
  // Without nines a hand has only ten cards, so 2 is added and the limits below serve both games.
  // Both clubs, one spade and n = 5 give t = 5; with nines and four plain tricks o is 9 and the
  // rating 24.
  int16_t o = static_cast<int16_t>(2 * f.O9 + t + (f.V ? f.SV : f.S));
  if (o == 9) return 24;
  if (o == 10) return 16;
  if (o == 11 || o == 12) return 8;
  if (o == 8 && t >= 3 && f.L <= 2) return 32;
  // Last resort for a leader who must play: seven tricks, two of them in trump, give 40, the
  // weakest rating. It stands after the better ratings so that it cannot replace them.
  if (f.V && o >= 7 && t >= 2 && forced) return 40;
  return 0;
}

// Rates a solo with two trump ranks. The table goes by the total of both ranks and then by c1, the
// count in the first; top2 adds how many clubs and spades of the second rank back it up. The plain
// suits correct the result at the end.
DopBlattStaerke DopToolkitObj::CheckSoloForTwo(int16_t m1, int16_t c1, int16_t m2, int16_t c2,
                                               DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                               unsigned char forced, int16_t seat) {
  DoSortForUser(p, 12, *info);
  SoloFrame f = MakeFrame(this, p, seat);
  int16_t total = static_cast<int16_t>(c1 + c2);
  int16_t top2 = CountInArtWMask(m2, 0xF0);
  bool kreuz1 = (m1 & 0xC0) != 0;
  bool herz1 = (m1 & 0x0C) != 0;
  bool karo1 = (m1 & 0x03) != 0;
  bool kreuz2 = (m2 & 0xC0) != 0;
  bool kp2 = (m2 & 0xF0) != 0;
  DopBlattStaerke r = 0;
  if (total <= 5) return 0;
  if (total == 6) {
    // Six trumps are enough only for the leader, with all clubs and spades of the first rank and
    // either a low L or a heart in it.
    r = (f.V && Has(m1, 0xF0) && (f.L <= 2 || herz1)) ? 32 : 0;
  } else if (total == 7) {
    if (c1 == 4 && f.V && kreuz1 && !karo1 && kreuz2) r = 32;
    else if (c1 == 5 && Has(m1, 0xD0) && kp2) r = 24;
    else if (c1 == 6 && Has(m1, 0xC0)) r = 24;
    else if (c1 == 7 && kreuz1) r = 24;
  } else if (total == 8) {
    if (c1 == 4) {
      if (top2 < 2) r = 0;
      else if (Has(m1, 0x70)) r = 32;
      else if (Has(m1, 0xD0)) r = 24;
    } else if (c1 == 5) {
      if (Has(m1, 0x70) && top2 >= 1) r = 32;
      else if (Has(m1, 0xD0) && top2 >= 1) r = 24;
      else if (Has(m1, 0x3C) && top2 >= 2) r = 32;
      else if (Has(m1, 0x50) && herz1) r = 32;
    } else if (c1 == 6) {
      if (Has(m1, 0x70)) r = 32;
      else if (Has(m1, 0xD0)) r = 24;
      else if (top2 >= 1) r = 32;
    } else if (c1 == 7 || c1 == 8) {
      r = 16;
    }
  } else if (total == 9) {
    if (c1 == 3) {
      if (Has(m1, 0xD0)) r = 24;
      else if (Has(m1, 0xC0) && top2 >= 3) r = 24;
      else if (kreuz1 && top2 >= 3) r = 32;
      else if (Has(m1, 0x34) && top2 >= 3) r = 32;
    } else if (c1 == 4) {
      if (Has(m1, 0x70) && top2 >= 3) r = 24;
      else if (Has(m1, 0xD0)) r = 24;
      else if (kreuz1 && top2 >= 3) r = 32;
      else if (Has(m1, 0x34) && top2 >= 3) r = 32;
    } else if (c1 == 5) {
      if (Has(m1, 0x70) && top2 >= 1) r = 32;
      else if (Has(m1, 0xD0) && top2 >= 1) r = 24;
      else if (Has(m1, 0x3C)) r = 32;
    } else if (c1 == 6) {
      r = Has(m1, 0x50) ? 24 : 32;
    } else if (c1 >= 7 && c1 <= 9) {
      r = 16;
    }
  } else if (total == 10) {
    // Ten and more trumps return at once, so the loser correction below cannot lower them.
    return 16;
  } else if (total == 11 || total == 12) {
    return 8;
  }
  int16_t s = 0;
  DopBlattStaerke answer = 0;
  if (CorrectionStart(f, r, forced, &s, &answer)) return answer;
  // Only the leader gets here with r = 0. It then needs aces in three suits: 0x55 takes one bit
  // from each suit's pair, so a suit counts once at most.
  if (r == 0 && CountInArtWMask(p->artMask[0], 0x55) < 3) return 0;
  // d counts the cards that are neither trump nor expected to win a plain trick. With m1 = 0xD5,
  // c1 = 5, c2 = 3 and top2 = 1 the table gives 24; N = 12 and s = 2 make d = 2, which keeps it,
  // while s = 3 makes d = 1 and asks for a step of +1.
  int16_t d = static_cast<int16_t>(f.N - c1 - c2 - s);
  switch (d) {
    case 0:
    case 1: return AddBlattStaerke(r, 1);
    case 2: return r;
    case 3: return AddBlattStaerke(r, -1);
    case 4: return (r == 8 || r == 16) ? 32 : 0;
    default: return 0;
  }
}

// Rates a solo with queens, jacks and kings as trump. Kings enter only through the total, while
// queens and jacks are also graded by suit: d1 and b1 count clubs and spades, d3 and b3 count
// hearts as well.
DopBlattStaerke DopToolkitObj::CheckDaBuKoeSoli(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                                unsigned char forced, int16_t seat) {
  DoSortForUser(p, 12, *info);
  SoloFrame f = MakeFrame(this, p, seat);
  int16_t Dm = p->artMask[2], Bm = p->artMask[3];
  int16_t D = p->artCount[2], B = p->artCount[3], K = p->artCount[4];
  int16_t total = static_cast<int16_t>(D + B + K);
  int16_t d1 = CountInArtWMask(Dm, 0xF0), d3 = CountInArtWMask(Dm, 0xFC);
  int16_t b1 = CountInArtWMask(Bm, 0xF0), b3 = CountInArtWMask(Bm, 0xFC);
  bool krBube = (Bm & 0xC0) != 0;
  DopBlattStaerke r = 0;
  if (total <= 8 || total > 12) return 0;
  // All twelve cards are trump, so no plain suit is left to correct the rating and every case
  // returns.
  if (total == 12) {
    switch (D) {
      case 3:
        if (d1 >= 3 && (b1 >= 2 || B >= 5)) return 24;
        if (Has(Dm, 0xC0) && B >= 6) return 24;
        if (B >= 7) return 32;
        if (d3 >= 3 && b3 >= 5) return 32;
        return 0;
      case 4:
        if (d1 >= 3 && b1 >= 3) return 16;
        if (d1 >= 3 && B >= 3) return 24;
        if (d1 >= 2 && b3 >= 4) return 24;
        if (d1 >= 1 && b3 >= 5) return 24;
        if (b1 >= 3) return 24;
        if (B >= 3) return 32;
        return 0;
      case 5: return (Dm & 0xC0) ? 8 : 16;
      case 6:
      case 7:
      case 8: return 8;
      default: return 0;
    }
  }
  if (total == 9) {
    switch (D) {
      case 4: r = ((d1 >= 3 && b1 >= 3) || (d3 >= 4 && b3 >= 4)) ? 32 : 0; break;
      case 5:
        if (d1 >= 3 && b1 >= 3) r = 24;
        else if (d3 >= 5 && B >= 4) r = 32;
        break;
      case 6: r = 16; break;
      case 7:
      case 8: r = 8; break;
      // This return skips the correction, so nine trumps with fewer than four queens give 0 even
      // for a leader.
      default: return 0;
    }
  } else {  // 10 or 11
    switch (D) {
      case 3:
        if (d1 >= 3 && (b3 >= 4 || B >= 5)) r = 24;
        else if (d3 >= 3 && B >= 5) r = 32;
        break;
      case 4: r = ((d1 >= 3 && b1 >= 3) || (d3 >= 4 && b3 >= 4)) ? 24 : 0; break;
      case 5:
        if (d1 >= 3 && b1 >= 2) r = total == 10 ? 24 : 16;
        else if (krBube) r = 24;
        else if (b3 >= 3) r = 32;
        else if (B >= 4) r = 32;
        break;
      case 6: r = 16; break;
      case 7:
      case 8:
        // One plain card is left beside eleven trumps, and the rating stands without correction.
        if (total == 11) return 8;
        r = 8;
        break;
      default: return 0;
    }
  }
  int16_t s = 0;
  DopBlattStaerke answer = 0;
  if (CorrectionStart(f, r, forced, &s, &answer)) return answer;
  // Five queens, three jacks and a king with d1 = 3 and b1 = 3 give 24. With N = 12 and s = 2, d
  // is 12 - 9 - 2 = 1 and the rating stays.
  int16_t d = static_cast<int16_t>(f.N - D - B - K - s);
  switch (d) {
    case 0: return AddBlattStaerke(r, 1);
    case 1: return r;
    case 2: return AddBlattStaerke(r, -1);
    default: return (r == 8 || r == 16) ? 32 : 0;
  }
}

// Rates a suit solo in which queens and jacks are trump beside the suit. T picks the table and DH,
// queens plus tens of hearts, the case in it. q1, q2 and q3 widen from the queens of clubs to
// spades and hearts, each with the tens of hearts added.
DopBlattStaerke DopToolkitObj::CheckFarbSoli(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                             unsigned char forced, int16_t seat) {
  DoSortForUser(p, 12, *info);
  SoloFrame f = MakeFrame(this, p, seat);
  int16_t Zm = p->artMask[1], Dm = p->artMask[2], Bm = p->artMask[3];
  int16_t D = p->artCount[2], B = p->artCount[3];
  int16_t H = CountInArtWMask(Zm, 0x0C);
  int16_t DH = static_cast<int16_t>(D + H);
  int16_t q1 = static_cast<int16_t>(CountInArtWMask(Dm, 0xC0) + H);
  int16_t q2 = static_cast<int16_t>(CountInArtWMask(Dm, 0xF0) + H);
  int16_t q3 = static_cast<int16_t>(CountInArtWMask(Dm, 0xFC) + H);
  int16_t b1 = CountInArtWMask(Bm, 0xC0), b2 = CountInArtWMask(Bm, 0xF0),
          b3 = CountInArtWMask(Bm, 0xFC);
  // Without nines the pack has two trumps fewer, so one is added to the hand's count and the same
  // tables fit.
  int16_t T = static_cast<int16_t>(p->farbCount[4] + f.O9);
  // The pack is also two trumps shorter when the tens of hearts add nothing to the trump suit. Ten
  // trumps in a hearts solo are therefore judged as eleven.
  if (!IsHerz10Trumpf(*info) || info->trumpfFarbe == kFarbeHerz) T = static_cast<int16_t>(T + 1);
  bool ex = p->staerke >= 11;
  bool bothPikD = Has(Dm, 0x30);
  bool bothH10 = Has(Zm, 0x0C);
  DopBlattStaerke r = 0;
  if (T <= 8 || T >= 15) return 0;
  if (T >= 12) {
    switch (DH) {
      case 4: return q1 >= 4 ? 24 : 0;
      case 5:
        if (q1 >= 4) return 24;
        if (ex) return (b2 >= 2 && q2 >= 5) ? 32 : 0;
        if (b2 < 2) return 0;
        if (q2 >= 4 || q3 >= 5) return 32;
        return 0;
      case 6:
        if (q2 >= 5 && b2 >= 2) return 24;
        if (q3 >= 6 && b1 >= 1) return 24;
        if (!ex && b3 >= 3) return 32;
        return 0;
      case 7: return q1 >= 3 ? 16 : 24;
      case 8:
      case 9:
      case 10: return 16;
      default: return 0;
    }
  }
  if (T == 9) {
    r = (q3 >= 6 && b2 >= 2) ? 32 : 0;
  } else if (T == 10 && ex) {
    switch (DH) {
      case 6:
        // With DH = 6, q2 = 6 means that no red queen is among these top trumps; one jack then
        // makes the difference between 24 and 32.
        if (q2 == 6) r = B >= 1 ? 24 : 32;
        else if (q2 < 5) r = 0;
        else if (bothPikD) r = b2 >= 3 ? 24 : 0;
        else r = B >= 4 ? 24 : 32;
        break;
      case 7:
        if (q3 >= 7 && B >= 1) r = 24;
        else if (q1 >= 3 && B >= 1) r = 24;
        else if (b2 >= 2) r = 32;
        break;
      case 8:
      case 9:
      case 10: r = 16; break;
      default: return 0;
    }
  } else if (T == 10) {
    switch (DH) {
      case 5: r = (q2 >= 5 && b2 >= 3) ? 32 : 0; break;
      case 6:
        if (q2 == 6) r = B >= 1 ? 24 : 32;
        else if (q2 == 5 && !bothPikD) r = B >= 2 ? 24 : 32;
        else if (q2 == 5 && bothPikD && b2 >= 2) r = 24;
        else if (q3 >= 6 && (b2 >= 2 || B >= 3)) r = bothH10 ? 24 : 32;
        break;
      case 7:
        if (q3 >= 7 && B >= 1) r = 16;
        else if (q1 >= 3 && B >= 1) r = 24;
        else if (b2 >= 2) r = 32;
        break;
      case 8:
      case 9:
      case 10: r = 16; break;
      default: return 0;
    }
  } else if (ex) {  // T = 11
    bool P = ShouldIPlayKeine90Solis(p, seat) != 0;
    int16_t dm3 = CountInArtWMask(Dm, 0xFC), dm2 = CountInArtWMask(Dm, 0xF0);
    switch (DH) {
      case 5:
        r = (q2 >= 5 && b2 >= 3) ? 32 : 0;
        // P lets a hand through that the table refused. With DH = 5 and two tens of hearts the
        // three queens must all rank above diamonds; with one ten a further condition on queens or
        // jacks is needed.
        if (P && r == 0 && dm3 >= 3) {
          if (H == 2 || (H == 1 && (dm3 >= 5 || dm2 >= 3 || ((Dm & 0x03) && b3 >= 3)))) r = 32;
        }
        break;
      case 6:
        if ((q2 >= 5 && b2 >= 3) || (q3 >= 6 && b2 >= 3)) r = 24;
        else if (b3 >= 5) r = 32;
        if (P && r == 0 && (H == 2 || (H == 1 && dm2 >= 2))) r = 32;
        break;
      case 7:
        if (q3 >= 7 || q1 >= 3) r = 24;
        else if (q1 >= 2 && B >= 3) r = 32;
        // With P set, seven top trumps are enough for 32 whatever their suits.
        if (P && r == 0) r = 32;
        break;
      case 8:
      case 9:
      case 10: r = 16; break;
      default: return 0;
    }
  } else {  // T = 11, not an expert
    switch (DH) {
      case 5: r = (q2 >= 4 && b2 >= 2) ? 32 : 0; break;
      case 6:
        if (q2 >= 5 && b2 >= 2) r = 24;
        else if (q3 >= 6 && b2 >= 3) r = 24;
        else if (b3 >= 4) r = 32;
        break;
      case 7:
        if (q3 >= 7) r = 16;
        else if (q1 >= 3) r = 24;
        else if (q1 <= 1) r = 32;
        else r = B >= 1 ? 24 : 32;
        break;
      case 8:
      case 9:
      case 10: r = 16; break;
      default: return 0;
    }
  }
  if (forced && r != 0) return r;
  // Unlike in CorrectionStart, r = 0 ends here for the leader too, so good plain suits cannot lift
  // a failed pattern.
  if (r == 0) return 0;
  int16_t s = f.V ? f.SV : f.S;
  // The one added for missing nines is taken out again, since N already stands for the smaller
  // hand. The + 1 makes a single open loser the neutral case: N = 12, T = 10 and s = 1 give 2, and
  // r stays.
  int16_t d = static_cast<int16_t>(f.N - (T - f.O9) - s + 1);
  switch (d) {
    case 0:
    case 1: return AddBlattStaerke(r, 1);
    case 2: return r;
    case 3: return AddBlattStaerke(r, -1);
    // r cannot be 0 here, so the test picks out 8 and 16. Without the return above, a 0 would come
    // out as 32.
    default: return r <= 16 ? 32 : 0;
  }
}

DopBlattStaerke DopToolkitObj::CheckReinesFarbSoli(DoppelPlayerPlace* p, DopTrumpfInfo* info,
                                                   unsigned char forced, int16_t seat) {
  DoSortForUser(p, 12, *info);
  SoloFrame f = MakeFrame(this, p, seat);
  // Picks the two bits of the trump suit: suit 2 gives 3 << 4 = 0x30. The & 3 keeps the shift at 6
  // or less.
  int16_t sm = static_cast<int16_t>(3 << (2 * (info->trumpfFarbe & 3)));
  int16_t At = CountInArtWMask(p->artMask[0], sm);
  int16_t Zt = CountInArtWMask(p->artMask[1], sm);
  int16_t T = static_cast<int16_t>(p->farbCount[4] + f.O9);
  DopBlattStaerke r = 0;
  if (T <= 4) return 0;
  // One was added to T, so this hand really has four trumps, and four are refused with nines as
  // well.
  if (T == 5 && f.O9) return 0;
  if (T == 5 || T == 6) {
    if (At == 2) r = (forced || Zt >= 1) ? 16 : 24;
    else if (At == 1) r = Zt >= 1 ? 24 : 32;
    else r = 32;
  } else if (T == 7) {
    if (At == 2) r = Zt >= 1 ? 8 : 16;
    else if (At == 1) r = Zt >= 1 ? 24 : 32;
    else r = 32;
  } else if (T == 8 || T == 9) {
    r = At >= 1 ? 16 : 24;
  } else if (T == 10) {
    return 16;
  } else if (T == 11 || T == 12) {
    return 8;
  }
  int16_t s = 0;
  DopBlattStaerke answer = 0;
  if (CorrectionStart(f, r, forced, &s, &answer)) return answer;
  // Without nines, six trumps make T = 7. With N = 10 and s = 3, d is 10 - 6 - 3 + 1 = 2 and r
  // stays.
  int16_t d = static_cast<int16_t>(f.N - (T - f.O9) - s + 1);
  switch (d) {
    case 0:
    case 1: return AddBlattStaerke(r, 1);
    case 2: return r;
    case 3: return AddBlattStaerke(r, -1);
    case 4: return (r == 8 || r == 16 || r == 24) ? 16 : 0;
    default: return 0;
  }
}

// Rates a solo with one suit and one rank as trump; m and n describe the hand's cards of that
// rank. The fewer trumps in all, the more of them must be of the rank: seven need four, ten need
// two.
DopBlattStaerke DopToolkitObj::CheckFarbForOneSoli(int16_t m, int16_t n, DoppelPlayerPlace* p,
                                                   DopTrumpfInfo* info, unsigned char forced,
                                                   int16_t seat) {
  DoSortForUser(p, 12, *info);
  SoloFrame f = MakeFrame(this, p, seat);
  int16_t T = static_cast<int16_t>(p->farbCount[4] + f.O9);
  int16_t k1 = CountInArtWMask(m, 0xC0), k2 = CountInArtWMask(m, 0xF0),
          k3 = CountInArtWMask(m, 0xFC);
  DopBlattStaerke r = 0;
  if (T <= 6) return 0;
  switch (T) {
    case 7:
      if (n == 4 || n == 5) r = k2 >= 3 ? 32 : 0;
      else if (n >= 6 && n <= 8) r = 32;
      else return 0;
      break;
    case 8:
      if (n >= 3 && n <= 5) r = k2 >= 3 ? 32 : 0;
      else if (n >= 6 && n <= 8) r = 24;
      else return 0;
      break;
    case 9:
      if (n == 3 || n == 4) r = (k1 >= 2 || k2 >= 3) ? 24 : (k3 >= 3 ? 32 : 0);
      else if (n >= 5 && n <= 8) r = 24;
      else return 0;
      break;
    case 10:
      if (n == 2) r = k2 >= 2 ? 32 : 0;
      else if (n == 3) r = k3 >= 3 ? 32 : 0;
      else if (n == 4) r = k3 >= 3 ? 24 : 0;
      else if (n >= 5 && n <= 8) r = 24;
      else return 0;
      break;
    // Eleven and twelve trumps return straight from the table, with no look at plain-suit tricks.
    case 11:
      if (k3 >= 4 || k1 >= 1) return 8;
      if (k3 >= 3) return 16;
      return n < 3 ? 32 : 24;
    case 12:
      if (k3 >= 4) return 8;
      return n >= 5 ? 16 : 24;
    // Reached only with T above 12, as smaller counts have their own case or have returned.
    default: r = 0; break;
  }
  int16_t s = 0;
  DopBlattStaerke answer = 0;
  if (CorrectionStart(f, r, forced, &s, &answer)) return answer;
  // T = 9 with n = 5 gives 24. For N = 12, s = 2 makes d = 1 and keeps it, while s = 1 makes d = 2
  // and asks for a step of -1.
  int16_t d = static_cast<int16_t>(f.N - T - s);
  switch (d) {
    case 0: return AddBlattStaerke(r, 1);
    case 1: return r;
    case 2: return AddBlattStaerke(r, -1);
    default: return (r == 8 || r == 16) ? 32 : 0;
  }
}

// Rates a game without trumps from plain-suit tricks alone. Unlike the other solo ratings it does
// not sort the hand, so p must already be arranged for this game.
DopBlattStaerke DopToolkitObj::CheckFleischloser(DoppelPlayerPlace* p, DopTrumpfInfo*,
                                                 unsigned char, int16_t seat) {
  DopFarbStaerke sum;
  SumSticheStruct(&sum, p->farbStaerke);
  int16_t a = 0, u = -1;
  bool longWithoutAces = false;
  for (int16_t s = 0; s < 4; ++s) {
    int16_t asse = CountInArtWMask(p->artMask[0], static_cast<int16_t>(3 << (2 * s)));
    // One ace needs a second card beside it to control the suit. A void suit counts as
    // uncontrolled, and u keeps the last such suit found.
    bool controlled = asse == 2 || (asse == 1 && p->farbCount[s] >= 2);
    if (controlled) ++a;
    else u = s;
    if (p->farbCount[s] > 5 && asse < 2) longWithoutAces = true;
  }
  if (FirstPlayer(seat)) {
    // A suit of six or more cards without both aces may not run, so the leader then needs three
    // controlled suits and more tricks than in the table below.
    if (a != 4 && longWithoutAces) {
      if (a < 3) return 0;
      if (sum.sticheVorhand >= 9) return 32;
      if (sum.sticheVorhand == 8 && sum.volleVorhand >= 7) return 32;
      return 0;
    }
    switch (sum.sticheVorhand) {
      // Fewer tricks call for more in volleVorhand: seven tricks need 8 there, eight tricks need
      // 7.
      case 7: return sum.volleVorhand >= 8 ? 32 : 0;
      case 8: return sum.volleVorhand >= 7 ? 24 : 0;
      case 9: return 16;
      case 10:
      case 11:
      case 12: return 8;
      default: return 0;
    }
  }
  // Another seat leads and can attack an open suit, so normally all four must be controlled. The
  // exception needs ten tricks and two cards in u, which is the only open suit when a is 3.
  if (a == 3 && sum.stiche >= 10 && u >= 0 && p->farbCount[u] >= 2) return 24;
  if (a != 4) return 0;
  switch (sum.stiche) {
    case 7: return sum.volle >= 8 ? 32 : 0;
    case 8: return sum.volle >= 7 ? 24 : 0;
    case 9: return 16;
    case 10:
    case 11:
    case 12: return 8;
    default: return 0;
  }
}

// Tells whether a strong player should accept a weaker solo because compulsory solos are still
// owed. The first guard lets through only seats that owe at least one, so owed below starts at 1.
unsigned char DopToolkitObj::ShouldIPlayKeine90Solis(DoppelPlayerPlace* p, int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  int16_t soli = PrefvCountPlfiSoli();
  if (p->staerke < 16 || soli <= pflichtsoloGespielt[seat] || !PrefvPfliSoli() ||
      spielLimit == -1 || !(p->pflichtsoloOffen || PrefvSolistFirst()))
    return 0;
  int16_t owed = static_cast<int16_t>(soli - pflichtsoloGespielt[seat]);
  // Twelve games are reserved for each owed solo. With a limit of 48 and two owed, 48 - 24 = 24,
  // so the answer is yes from spielNr 25 on.
  if (owed > 1 && spielLimit - 12 * owed < spielNr) return 1;
  // A series without a length has no part left to measure.
  if (spielLimit > 0 && float(spielLimit - spielNr) / float(spielLimit) <= 0.49f) return 1;
  if (GetMySitzpos(seat) < 3 || p->pflichtsoloOffen == 0) return 0;
  int16_t count = 0;
  int16_t s = ausspieler;
  // Walks from the leader to the seat before this one and counts those with vorbehalt 1. The bound
  // of four ends the walk even if seat is never met.
  for (int i = 0; i < 4 && s != seat; ++i) {
    if (s >= 0 && s < 4 && vorbehalt[s] == 1) ++count;
    s = GetSucc4Player(s);
  }
  if (count != 1) return 0;
  // Exactly one earlier seat was counted. Two aces of hearts then refuse the solo and none accepts
  // it; with one ace it depends on whether the counted seat is the leader, which refuses it.
  int16_t herzAsse = CountInArtWMask(checkPlace.artMask[0], 0x0C);
  if (herzAsse == 2) return 0;
  if (herzAsse == 0) return 1;
  return !(ausspieler >= 0 && ausspieler < 4 && vorbehalt[ausspieler] == 1);
}
