// Rule-based Null play, declarer and defenders. Hands are in Skat card byte
// form (Null order 7, 8, 9, 10, Bube, Dame, Koenig, Ass), sorted ascending.
#include "skat/rules/RulesInternal.h"

using namespace skatrules;

namespace {

inline int RI(int c) { return (c - 1) & 7; }  // 0 = 7 .. 7 = Ass
inline int NCode(int s, int ri) { return s * 8 + ri + 1; }
int Prev(int seat) { return seat == 0 ? 2 : seat - 1; }

// In a sorted hand the cards of a suit are adjacent, so they occupy first to first + n - 1. A
// missing suit has first = -1 and n = 0; test n before using first.
struct SuitInfo {
  int first[4], n[4];
};

void Suits(const PlayerPlace* h, SuitInfo* si) {
  for (int s = 0; s < 4; ++s) { si->first[s] = -1; si->n[s] = 0; }
  const uint8_t* c = h->cards();
  for (int i = 0; i < 10 && c[i]; ++i) {
    int s = Suit(c[i]);
    if (si->first[s] < 0) si->first[s] = i;
    si->n[s]++;
  }
}

bool HeldN(const PlayerPlace* h, int card) { return IndexOf(h, card) >= 0; }

// --------------------------------------------------------------------------
// Declarer
void NuEspDoThisCard(PlaySkatType* ps, int idx, int seat) {
  PlayerPlace* h = &ps->espPlace;
  int n = HandCount(h);
  // An index out of range falls back to 0, and an illegal card is replaced by the first legal one.
  // If no card passes IsLegal, the index stays as it is.
  if (idx < 0 || idx >= n) idx = 0;
  if (!IsLegal(ps, h, idx, true, 5)) {
    NoteCorrection();
    for (int i = 0; i < n; ++i)
      if (IsLegal(ps, h, i, true, 5)) { idx = i; break; }
  }
  uint8_t card = h->cards()[idx];
  ps->trickCardsNull[seat] = card;
  ps->trickCards[seat] = card;
  // argCard is used twice: it carries the card code for CAssMERAUS, then a hand position for
  // CAssREORGK, where index 0 becomes 2. Keep this order, because the second value overwrites the
  // first.
  ps->argCard = card;
  CAssMERAUS(ps);
  ps->argCard = (uint8_t)(idx + 2);
  ps->argSeat = (uint8_t)Suit(card);
  CAssREORGK(ps);
}

void NuEspPlayFirstCard(PlaySkatType* ps) {
  PlayerPlace* h = &ps->espPlace;
  const uint8_t* c = h->cards();
  SuitInfo si;
  Suits(h, &si);
  int seat = ps->mover;
  auto lead = [&](int idx) { NuEspDoThisCard(ps, idx, seat); };
  for (int s = 0; s < 4; ++s)
    if (si.n[s] == 1 && RI(c[si.first[s]]) == 1) { lead(si.first[s]); return; }
  for (int s = 0; s < 4; ++s)
    if (si.n[s] == 2 && RI(c[si.first[s]]) == 1 && RI(c[si.first[s] + 1]) == 2) {
      lead(si.first[s] + 1);
      return;
    }
  for (int s = 0; s < 4; ++s) {
    if (si.n[s] < 5) continue;
    int f = si.first[s];
    // t adds the cards CountPlayCard reports to the own ones; at 8 the suit is fully accounted for
    // and passed over. The lower t is, the better the low cards must be: five own and one reported
    // give 6, and then the second card must be the 8, which makes the first one the 7.
    int t = CountPlayCard(ps, true, (int16_t)s) + si.n[s];
    if (t == 8) continue;
    if (t == 7 || (t == 6 && RI(c[f + 1]) == 1) || (t < 6 && RI(c[f + 2]) <= 2 && RI(c[f + 1]) == 1)) {
      lead(f);
      return;
    }
  }
  for (int s = 0; s < 4; ++s)
    if (si.n[s] == 1 && RI(c[si.first[s]]) == 0) { lead(si.first[s]); return; }
  for (int s = 0; s < 4; ++s) {
    if (si.n[s] != 4) continue;
    int f = si.first[s];
    if (RI(c[f + 3]) < 6 && RI(c[f + 2]) <= 3 && RI(c[f + 1]) == 1) { lead(f + 1); return; }
  }
  for (int s = 0; s < 4; ++s) {
    if (si.n[s] != 3) continue;
    int f = si.first[s];
    if (RI(c[f + 2]) <= 3 && RI(c[f + 1]) == 1) { lead(f + 1); return; }
  }
  for (int s = 0; s < 4; ++s)
    if (si.n[s] == 2 && RI(c[si.first[s] + 1]) == 1) { lead(si.first[s] + 1); return; }
  for (int len = 1; len <= 10; ++len)
    for (int s = 0; s < 4; ++s)
      if (si.n[s] == len) { lead(si.first[s]); return; }
  lead(0);
}

void NuEspBedientCard(PlaySkatType* ps, int L, int s) {
  PlayerPlace* h = &ps->espPlace;
  const uint8_t* c = h->cards();
  SuitInfo si;
  Suits(h, &si);
  int under = L;
  int leader = ps->leader;
  if (leader != Prev(ps->mover)) {
    int c2 = ps->trickCardsNull[Prev(ps->mover)];
    if (c2 && Suit(c2) == s && c2 > under) under = c2;
  }
  int f = si.first[s], n = si.n[s];
  // Going down from the top finds the highest card that still loses the trick, which gets rid of a
  // dangerous card. With the 9 led, the Dame second, and Bube and Koenig in hand, under is the
  // Dame and the Bube is played.
  for (int i = f + n - 1; i >= f; --i)
    if (c[i] < under) { NuEspDoThisCard(ps, i, ps->mover); return; }
  NuEspDoThisCard(ps, f, ps->mover);
}

void NuEspAbwerfenCard(PlaySkatType* ps) {
  PlayerPlace* h = &ps->espPlace;
  const uint8_t* c = h->cards();
  SuitInfo si;
  Suits(h, &si);
  int pick = -1;
  for (int len = 1; len <= 4 && pick < 0; ++len)
    for (int s = 0; s < 4 && pick < 0; ++s) {
      if (si.n[s] != len) continue;
      int own = 0, out = 0, next = si.first[s];
      bool safe = true;
      for (int ri = 0; ri <= 5 && own < len; ++ri) {
        int code = NCode(s, ri);
        if (IsGone(ps->seenCards, code)) continue;
        if (c[next] == code) { ++own; ++next; }
        else ++out;
        // In effect a suit fails as soon as more foreign than own cards have been met on the way
        // up. With 7 and 10, and 8 and 9 unseen, own is 1 when out reaches 2, so the 10 is thrown.
        // 7 and 9 pass, because the 9 comes before a second foreign card.
        bool ok = safe;
        if (out > 0 && own == 0) ok = false;
        else if (len == 1) ok = own > 0;
        else if (len == 2) ok = out < 2;
        else if (len == 3) {
          if (own == 1) ok = out < 2;
          else if (own == 2) ok = out < 3;
        } else {
          if (own == 1) ok = out < 2;
          else if (own == 2) ok = out < 3;
          else if (own == 3) ok = out < 4;
        }
        safe = ok;
        if (!safe) break;
      }
      if (!safe) pick = si.first[s] + len - 1;
    }
  if (pick < 0) pick = HandCount(h) - 1;
  NuEspDoThisCard(ps, pick, ps->mover);
}

// --------------------------------------------------------------------------
// Defenders
struct NMit {
  PlaySkatType* ps;
  PlayerPlace* h;
  int esp, partner;
  SuitInfo si;
};

bool PlayedN(const NMit& m, int c) { return IsGone(m.ps->playedCards, c); }
int PlayedCount(const NMit& m, int s) { return CountPlayCard(m.ps, false, (int16_t)s); }
bool Void(const NMit& m, int seat, int s) { return (m.ps->voidMask[seat] >> s) & 1; }
void Play(NMit& m, int idx) { PlayIdx(m.ps, m.h, idx); }
// Low and High need at least one card of s: for a missing suit they yield -1 and -2, which are no
// hand positions.
int Low(const NMit& m, int s) { return m.si.first[s]; }
int High(const NMit& m, int s) { return m.si.first[s] + m.si.n[s] - 1; }

// Smallest value (ties: later index); marks it 11 unless it is 9.
int PickShort(uint8_t v[4], bool* was9) {
  int idx = 0;
  for (int i = 1; i < 4; ++i)
    if (v[i] <= v[idx]) idx = i;
  *was9 = v[idx] == 9;
  // The 11 puts a suit behind those still to try; callers write 9 to defer a suit to a second
  // round and 12 for an empty one. {3, 2, 2, 3} gives suit 2, then suit 1. A 9 is left standing,
  // so the same suit comes back until the caller plays from it or changes the value.
  if (!*was9) v[idx] = 11;
  return idx;
}

void NuMitBegOuvert1(NMit& m, int s) {
  const uint8_t* c = m.h->cards();
  int D = m.ps->trickCardsNull[m.esp];
  int pc = m.ps->trickCardsNull[m.partner];
  if (!Void(m, m.partner, s) && pc && Suit(pc) == s && D <= pc) { Play(m, High(m, s)); return; }
  // If even the lowest own card beats D, holding back gains nothing and the highest goes;
  // otherwise the lowest is played to leave D on top. Against a 10, Bube and Koenig give the
  // Koenig, while 8 and Bube give the 8.
  Play(m, c[Low(m, s)] > D ? High(m, s) : Low(m, s));
}

void NuMitBegOuvert(NMit& m, int s) {
  PlaySkatType* ps = m.ps;
  if (NextPlayer(ps->mover) != m.esp) { NuMitBegOuvert1(m, s); return; }
  const uint8_t* c = m.h->cards();
  int L = ps->trickCardsNull[ps->leader];
  int lo = Low(m, s), hi = High(m, s);
  int E = 0;
  {
    SuitInfo es;
    Suits(&ps->espPlace, &es);
    E = es.n[s];
  }
  int M = m.si.n[s];
  bool ouvert = ps->espPlace.nullVariant & 2;
  for (int i = lo; i <= hi; ++i) {
    int card = c[i];
    if (card < L) continue;
    if (card == L + 1) { Play(m, i); return; }
    int below = card - 1;
    if (!PlayedN(m, below) && !HeldN(m.h, below)) {
      int rest = 8 - E - M;
      if (i == lo || (ouvert && rest < E && rest < M) || (RI(c[lo]) == 0 && PlayedCount(m, s) < 3)) {
        Play(m, i);
      } else {
        // i > lo holds here, because i == lo took the branch above, so i - 1 is still in the suit.
        // In a closed game with the 9 led, 8 and Dame give the 8; 7 and Dame give the Dame while
        // fewer than three cards of the suit are played.
        Play(m, i - 1);
      }
      return;
    }
  }
  Play(m, hi);
}

void NuMitPlayFirstCardNouvert(NMit& m, uint8_t v[4]) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = m.h->cards();
  for (int s = 0; s < 4; ++s) {
    if (m.si.n[s] == 0 || RI(c[Low(m, s)]) != 0) continue;
    // out counts the cards of s that are neither played nor own: five played and two own leave 1.
    // The 7 is led if a single card is out and partner is not known to be void, or if partner is
    // void and more than one is out.
    int out = 8 - PlayedCount(m, s) - m.si.n[s];
    bool pv = Void(m, m.partner, s);
    if ((!pv && out == 1) || (pv && out > 1)) { Play(m, Low(m, s)); return; }
  }
  int x = ps->nullDefenceSuit;
  int own = m.h->trumpSuit;
  int startSuit = -1;
  // trumpSuit serves as this defender's memory in Null: NullMitBedienen copies nullDefenceSuit
  // into it when following suit. The attack is continued here if the two still agree.
  if (x < 4 && x == own && m.si.n[x] > 0) {
    int lo = Low(m, x);
    int r = RI(c[lo]);
    if (r == 0 || (r == 1 && !PlayedN(m, NCode(x, 0)))) {
      int cand = m.si.n[x] == 2 ? lo + 1 : lo;
      if ((!Void(m, m.esp, x) && PlayedCount(m, x) + m.si.n[x] < 8) || v[x] == 9) {
        Play(m, cand);
        return;
      }
      v[x] = 9;
    } else if (r == 1) {
      Play(m, lo);
      return;
    } else {
      // The lowest card is a 9 or higher, so a switch to another suit of one or two cards is
      // sought. Suits that don't fit are set to 9; meeting a 9 means the fresh ones are used up,
      // and that suit goes to the loop below as already marked.
      for (int k = 0; k < 8; ++k) {
        bool was9;
        int s = PickShort(v, &was9);
        if (was9) { startSuit = s; break; }
        if (m.si.n[s] > 0 && s != x && m.si.n[s] < 3) {
          ps->nullDefenceSuit = (uint8_t)s;
          if (!Void(m, m.esp, s)) { Play(m, Low(m, s)); return; }
          v[s] = 9;
          break;
        }
        v[s] = 9;
      }
    }
  }
  for (int k = 0; k < 12; ++k) {
    int s;
    bool marked;
    if (startSuit >= 0) {
      s = startSuit;
      marked = true;
      startSuit = -1;
    } else {
      s = PickShort(v, &marked);
    }
    if (m.si.n[s] == 0) { v[s] = 12; continue; }
    ps->nullDefenceSuit = (uint8_t)s;
    int cand = Low(m, s);
    int out = 8 - PlayedCount(m, s) - m.si.n[s];
    if (m.si.n[s] >= 2 && RI(c[cand]) == 0 && out > 2) cand++;
    if (Void(m, m.esp, s) && !marked) { v[s] = 9; continue; }
    Play(m, cand);
    return;
  }
  Play(m, 0);
}

void NullMitBedienen(NMit& m, int s) {
  PlaySkatType* ps = m.ps;
  m.h->trumpSuit = ps->nullDefenceSuit;
  if (ps->leader == m.partner) { NuMitBegOuvert(m, s); return; }
  if (ps->leader == m.esp && NextPlayer(ps->mover) == m.partner) {
    const uint8_t* c = m.h->cards();
    int D = ps->trickCardsNull[m.esp];
    int lo = Low(m, s);
    // The declarer led and partner plays last. If all own cards beat D, the highest goes; a lowest
    // card of 9 or above is played under D; a 7 or 8 is kept back by playing high, unless partner
    // is known to be void.
    if (c[lo] > D) { Play(m, High(m, s)); return; }
    if (RI(c[lo]) >= 2) { Play(m, lo); return; }
    Play(m, Void(m, m.partner, s) ? lo : High(m, s));
    return;
  }
  NuMitBegOuvert1(m, s);
}

void NullMitAbwerfen(NMit& m, int ledSuit, uint8_t v[4]) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = m.h->cards();
  ps->voidMask[ps->mover] |= (uint8_t)(1 << ledSuit);
  int chosen = -1;
  for (int k = 0; k < 12 && chosen < 0; ++k) {
    bool marked;
    int s = PickShort(v, &marked);
    if (m.si.n[s] == 0) { v[s] = 12; continue; }
    // On the first pass a suit is put off if the declarer is void in it or its lowest card is a 7
    // or 8, which is worth keeping. On the second pass, when marked, it is accepted.
    bool ok = (!Void(m, m.esp, s) || marked) && (marked || RI(c[Low(m, s)]) > 1);
    if (ok) chosen = s;
    else v[s] = 9;
  }
  if (chosen < 0) { Play(m, HandCount(m.h) - 1); return; }
  int hi = High(m, chosen);
  if (RI(c[hi]) <= 1) {
    for (int i = HandCount(m.h) - 1; i >= 0; --i)
      if (RI(c[i]) >= 3) { Play(m, i); return; }
  }
  Play(m, hi);
}

// ----- Null ouvert defence
struct Grade {
  // A bit set read by NuMitOuvert: 0x40, 2, 1 and 8 steer a lead, with a 4 in some suit as the
  // condition for 1, while 0x10, 0x20 and 0x80 steer discards. 0x100 means that no rule applied.
  int code;
  int card;  // proposed index, -1 none
};

// Declarer's safe low cards and gap, as the claim check counts them.
void SafeCount(const PlaySkatType* ps, const SuitInfo& es, const uint8_t* ec, int s,
               const uint8_t* played, int* safe, int* gap) {
  // A declarer card met on the way up banks one spare, an unplayed foreign card uses one, and the
  // first foreign card without a spare is the gap. For 7 and 10 with nothing played, the 8 uses
  // the spare and the 9 stops the walk: safe is 1 and gap is 3. A gap of 0 means none was found.
  int sf = 0, spare = 0, g = 0;
  int k = 0, n = es.n[s], f = es.first[s];
  for (int ri = 0; ri < 8 && k < n; ++ri) {
    int code = NCode(s, ri);
    if (ec[f + k] == code) { ++sf; ++spare; ++k; continue; }
    if (IsGone(played, code)) continue;
    if (spare > 0) { --spare; continue; }
    g = ri + 1;
    break;
  }
  (void)ps;
  *safe = sf;
  *gap = g;
}

// Cards of s neither played nor in either open hand below `card`.
int CalcPartnerCards(const NMit& m, int s, int card, int* lowest) {
  const PlayerPlace* e = &m.ps->espPlace;
  int q = 0;
  *lowest = -1;
  for (int ri = 0; ri < 8; ++ri) {
    int code = NCode(s, ri);
    if (PlayedN(m, code) || HeldN(m.h, code) || HeldN(e, code)) continue;
    if (*lowest < 0) *lowest = ri;
    if (code < card) ++q;
  }
  return q;
}

Grade BeurtFarbe(NMit& m, int s) {
  PlaySkatType* ps = m.ps;
  const PlayerPlace* e = &ps->espPlace;
  const uint8_t* ec = e->cards();
  const uint8_t* c = m.h->cards();
  SuitInfo es;
  Suits(e, &es);
  Grade g;
  g.code = 0x100;
  int E = es.n[s], M = m.si.n[s];
  if (E == 0 || M == 0) { g.card = -1; return g; }
  g.card = Low(m, s);
  int P = 8 - PlayedCount(m, s) - E - M;
  if (P < 0) P = 0;
  int safe, gap;
  SafeCount(ps, es, ec, s, ps->playedCards, &safe, &gap);
  // This is the first declarer card beyond the safe ones; 33 lies above the highest code, 32, and
  // stands for none. With 7 and 10 and safe = 1 it is the 10.
  int unsafeCard = safe < E ? ec[es.first[s] + safe] : 33;
  int cnt = 0;
  for (int ri = 0; ri < 8; ++ri) {
    int code = NCode(s, ri);
    if (code < unsafeCard && !PlayedN(m, code)) ++cnt;
  }
  bool partnerVoid = Void(m, m.partner, s);
  int lowestP;
  if (E <= safe) {
    // stays 0x100
  } else if (M <= safe) {
    if (P > safe) {
      int q = CalcPartnerCards(m, s, safe < E ? ec[es.first[s] + safe] : 33, &lowestP);
      if (ps->leader != NextPlayer(m.esp) && M < P && safe <= q && M <= cnt - safe - q) {
        g.code = 0x40;
        g.card = High(m, s);
        return g;
      }
      g.code = M < 3 ? 0x10 : 0x22;
      g.card = High(m, s);
    }
  } else {
    // Both hands are compared at the same position from below, limited by the shorter one: with M
    // = 2 and E = 3 the second-lowest cards meet. exact means that the declarer has no safe card
    // and the own lowest card is the very one he can't cover.
    int mm = (M < E ? M : E) - 1;
    int dm = c[Low(m, s) + mm], em = ec[es.first[s] + mm];
    bool exact = safe == 0 && RI(c[Low(m, s)]) + 1 == gap;
    int q = CalcPartnerCards(m, s, em, &lowestP);
    if (em < dm && !exact) {
      if (safe == 0 && M < E && M < P) {
        g.code = 0xc2;
      } else if (M < 3) {
        g.code = 0x12;
        g.card = High(m, s);
      } else if (ps->leader == NextPlayer(m.esp) && P < E && q == P && q <= cnt - safe - q) {
        g.code = 2;
        g.card = High(m, s);
      } else {
        g.code = 0x22;
        g.card = High(m, s);
      }
    } else if (P > 0 && !partnerVoid) {
      auto fourOrC = [&]() {
        bool c12 = (P < 3 && lowestP >= 5) || (P == 1 && lowestP >= 4);
        return c12 ? 0xc : 4;
      };
      if (exact) {
        if (P < E && P < M) {
          g.code = 0x42;
          g.card = High(m, s);
        } else {
          g.code = fourOrC();
        }
      } else if (safe < q || q == P) {
        g.code = 0x42;
      } else if (NextPlayer(m.esp) == ps->mover || q < 1) {
        g.code = fourOrC();
      } else {
        g.code = 0x40;
      }
    } else {
      g.code = 0x40;
    }
  }
  if ((P < E && P < M) || partnerVoid) g.code |= 1;
  return g;
}

void NuMitOuvert(NMit& m) {
  PlaySkatType* ps = m.ps;
  int L = ps->leader != ps->mover ? ps->trickCardsNull[ps->leader] : 0;
  Grade gr[4];
  SuitInfo es;
  Suits(&ps->espPlace, &es);
  int remembered = -1;
  for (int s = 0; s < 4; ++s) {
    gr[s] = BeurtFarbe(m, s);
    if (L && es.n[s] == 0 && m.si.n[s] > 0) remembered = s;
  }
  if (!L) {
    int x = ps->nullDefenceSuit;
    if (x < 4 && (gr[x].code & 0x40) && gr[x].card >= 0) { Play(m, gr[x].card); return; }
    for (int s = 0; s < 4; ++s)
      if ((gr[s].code & 0x40) && gr[s].card >= 0) {
        ps->nullDefenceSuit = (uint8_t)s;
        Play(m, gr[s].card);
        return;
      }
    for (int s = 0; s < 4; ++s)
      if ((gr[s].code & 2) && gr[s].card >= 0) {
        ps->nullDefenceSuit = (uint8_t)s;
        Play(m, 0);
        return;
      }
    bool has4 = false;
    for (int s = 0; s < 4; ++s) has4 |= gr[s].card >= 0 && (gr[s].code & 4);
    if (has4)
      for (int s = 0; s < 4; ++s)
        if (gr[s].card >= 0 && (gr[s].code & 1)) { Play(m, Low(m, s)); return; }
    for (int s = 0; s < 4; ++s)
      if (gr[s].card >= 0 && (gr[s].code & 8)) { Play(m, gr[s].card); return; }
    Play(m, 0);
    return;
  }
  int s = Suit(L);
  if (m.si.n[s] > 0) {
    if (ps->leader == m.partner) { NuMitBegOuvert(m, s); return; }
    if (NextPlayer(ps->mover) != m.partner) { NuMitBegOuvert1(m, s); return; }
    if (gr[s].code == 0x100 || (gr[s].code & 0x40)) { Play(m, High(m, s)); return; }
    if (gr[s].card >= 0) { Play(m, gr[s].card); return; }
    Play(m, Low(m, s));
    return;
  }
  ps->voidMask[ps->mover] |= (uint8_t)(1 << s);
  for (int k = 0; k < 4; ++k)
    if (gr[k].card >= 0 && (gr[k].code & 0x10)) { Play(m, gr[k].card); return; }
  for (int k = 0; k < 4; ++k)
    if (gr[k].card >= 0 && (gr[k].code & 0x20)) {
      Play(m, remembered >= 0 ? gr[k].card : HandCount(m.h) - 1);
      return;
    }
  for (int k = 0; k < 4; ++k)
    if (gr[k].card >= 0 && (gr[k].code & 0x80)) { Play(m, gr[k].card); return; }
  // Cards of a suit the declarer has run out of can't catch him there, so the lowest of them is
  // thrown before falling back to the first card in the hand.
  if (remembered >= 0) Play(m, Low(m, remembered));
  else Play(m, 0);
}

void NullMitspieler(PlaySkatType* ps) {
  NMit m;
  m.ps = ps;
  m.h = &ps->mitPlace;
  m.esp = ps->espSeat <= 2 ? ps->espSeat : 0;
  m.partner = 3 - m.esp - ps->mover;
  // The three seats add up to 3, which gives the missing one. If espSeat equals the mover, the
  // result is no valid partner and the next seat is taken.
  if (m.partner < 0 || m.partner > 2 || m.partner == ps->mover) m.partner = NextPlayer(ps->mover);
  Suits(m.h, &m.si);
  if (HandCount(m.h) == 0) return;
  if (ps->espPlace.nullVariant & 2) { NuMitOuvert(m); return; }
  // 7 matches no suit, so what was remembered in an earlier deal can't steer the first leads.
  if (ps->trickNo <= 1) m.h->trumpSuit = 7;
  uint8_t v[4];
  for (int s = 0; s < 4; ++s) v[s] = (uint8_t)m.si.n[s];
  int L = ps->leader != ps->mover ? ps->trickCardsNull[ps->leader] : 0;
  if (!L) { NuMitPlayFirstCardNouvert(m, v); return; }
  int s = Suit(L);
  if (m.si.n[s] > 0) NullMitBedienen(m, s);
  else NullMitAbwerfen(m, s, v);
}

}  // namespace

void CCNullEspExpert(PlaySkatType* ps) {
  PlayerPlace* h = &ps->espPlace;
  if (HandCount(h) == 0) return;
  int L = ps->leader != ps->mover ? ps->trickCardsNull[ps->leader] : 0;
  if (!L) { NuEspPlayFirstCard(ps); return; }
  int s = Suit(L);
  SuitInfo si;
  Suits(h, &si);
  if (si.n[s] > 0) NuEspBedientCard(ps, L, s);
  else NuEspAbwerfenCard(ps);
}

void CCNullMitExpert(PlaySkatType* ps) { NullMitspieler(ps); }
