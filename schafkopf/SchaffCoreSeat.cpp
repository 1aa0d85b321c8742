// SchaffCoreSeat: a Schafkopf position as one seat sees it, built in the
// computer-player core by playing the game's cards into it in their order,
// so that the core's card tracking and void probabilities come from the
// cards played alone.
#include "schafkopf/SchaffCoreSeat.h"

#include <cstring>

#include "schafkopf/SchaffCalcBestCard.h"

namespace {
// Rebuilds a table position in the computer-player core from one seat's knowledge, then asks the
// core which card its tactics would choose. Load sets game and parties, fills the hands with the
// cards known to the seat and replays the finished and running tricks, so it has to succeed before
// a tactic is asked. Try runs a tactic virtually and reads the choice from the seat's slot in the
// trick. The answers stay cached in the object, which CoreOf builds on first request; the
// table-side calls at the end pass a card on only if the seat holds it.
int16_t Masked(uint32_t w) { return static_cast<int16_t>(w & kDopSpielartMask); }
}  // namespace

unsigned char SchaffCoreSeat::IsSoloGame(DopTrumpfInfo info) {
  // The all-pass games and Sie count as solos, as does every game word above
  // the partner game below the Hochzeit.
  if (info.spielart & (schAllPassBit | schSie)) return 1;
  const uint32_t w = info.spielart & 0x23FFF;
  // The mask keeps bit 0x20000, so a word carrying it, such as 0x20004, fails the upper bound,
  // while 0 and 1 fail the lower one.
  return w > 1 && w < 0x2000 ? 1 : 0;
}

unsigned char SchaffCoreSeat::IamMindExpert() { return strength_ >= 6; }
unsigned char SchaffCoreSeat::IamMindProfi() { return strength_ >= 11; }

// Searches the whole dealt deck, not a hand, and ignores whether a card has been played. Returns 0
// when the group has no card.
int16_t SchaffCoreSeat::GetMaxHighCard(int16_t group) {
  int16_t best = 0;
  for (int16_t c = 1; c <= 32; ++c) {
    if (!dealt_[c] || SchEffSuit(c, game_) != group) continue;
    if (!best || SchBeats(c, best, game_)) best = c;
  }
  return best;
}

DopTrumpfInfo SchaffCoreSeat::GameOf(DopTrumpfInfo info, int16_t* group) const {
  DopTrumpfInfo g = game_;
  // A suit outside 0..3, such as the 4 that Load stores for games of rank trumps alone, leaves the
  // running game's own suit in place.
  if (info.trumpfFarbe >= 0 && info.trumpfFarbe < 4) g.trumpfFarbe = info.trumpfFarbe;
  g.spielart = (game_.spielart & ~0x23FFFu) | (info.spielart & 0x23FFFu);
  // With suit 2 as trump, a question about group 2 becomes one about group 4, the group under
  // which its cards are found.
  if (*group == g.trumpfFarbe && SchHasTrumpSuit(g.spielart)) *group = 4;
  return g;
}

int16_t SchaffCoreSeat::GetMinimumCard(DopTrumpfInfo info, int16_t group) {
  const DopTrumpfInfo g = GameOf(info, &group);
  int16_t low = 0;
  for (int16_t c = 1; c <= 32; ++c) {
    if (!dealt_[c] || SchEffSuit(c, g) != group) continue;
    // The arguments are the other way round from GetMaxHighCard: the candidate replaces low when
    // low beats it.
    if (!low || SchBeats(low, c, g)) low = c;
  }
  return low;
}

int16_t SchaffCoreSeat::GetMinimumTrumpCard(DopTrumpfInfo info) { return GetMinimumCard(info, 4); }

// Counts the group over all dealt cards, so the result does not shrink as cards are played.
int16_t SchaffCoreSeat::GetMaxFarbCount(int16_t group, DopTrumpfInfo info) {
  const DopTrumpfInfo g = GameOf(info, &group);
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (dealt_[c] && SchEffSuit(c, g) == group) ++n;
  return n;
}

int16_t SchaffCoreSeat::GetTheStrongOfThis(int16_t card) {
  if (card <= 0 || card > 32 || SchEffSuit(card, game_) != 4) return 0;
  const int16_t r = SchRank(card);
  switch (Masked(trumpfInfo.spielart)) {
    case schWeiter:
    case schRufspiel:
    case schFarbsolo:
    case schHochzeit:
      return r == kSchOber ? 3 : r == kSchUnter ? 2 : 1;
    case schReinesFarbsolo:
      return r == kSch10 || r == kSchAss ? 3 : r == kSch7 || r == kSch8 || r == kSch9 ? 1 : 2;
    case schFarbWenz:
      return r == kSchUnter ? 3 : r == kSch7 || r == kSch8 || r == kSch9 ? 1 : 2;
    case schFarbGeier:
      return r == kSchOber ? 3 : r == kSch7 || r == kSch8 || r == kSch9 ? 1 : 2;
    default:
      if (trumpfInfo.spielart & schSie) return r == kSchOber ? 3 : r == kSchUnter ? 2 : 1;
      // The games of rank trumps alone: the highest rank group first.
      return SchTrumpOrder(card, game_) > SchTrumpCount(game_) / 2 ? 3 : 2;
  }
}

// Walks from the leader up to lastSeat and returns who is winning so far. Empty slots are passed
// over, and a lastSeat equal to the leader returns the leader at once.
int16_t SchaffCoreSeat::WhoIsNewPlayer(int16_t lastSeat) {
  if (ausspieler < 0 || ausspieler > 3) return -1;
  int16_t win = ausspieler, s = ausspieler;
  for (int i = 1; i < 4 && s != lastSeat; ++i) {
    s = GetSucc4Player(s);
    const int16_t c = aktStich[s];
    if (c != 0 && aktStich[win] != 0 && SchBeats(c, aktStich[win], game_)) win = s;
  }
  return win;
}

// Books the trick for the winner and makes that seat the next leader. The Augen have to be summed,
// and the winner stored under the old stichNr, before the number moves on and the slots are
// cleared.
void SchaffCoreSeat::CloseTrick(int16_t winner) {
  if (winner < 0 || winner > 3) return;
  stichAnzahl[winner] = static_cast<int16_t>(stichAnzahl[winner] + 1);
  int16_t a = 0;
  for (int16_t s = 0; s < 4; ++s) a = static_cast<int16_t>(a + SchAugen(aktStich[s]));
  augenAnzahl[winner] = static_cast<int16_t>(augenAnzahl[winner] + a);
  if (stichNr >= 1 && stichNr <= 12) stiche[stichNr - 1].gewinner = winner;
  ausspieler = winner;
  stichNr = static_cast<int16_t>(stichNr + 1);
  for (int16_t& c : aktStich) c = 0;
}

// Expects a new object: hand slots are filled only where they are 0, and cached answers are not
// reset. A false return can leave the core half built, which is why CoreOf deletes it then.
bool SchaffCoreSeat::Load(const SchaffCalcBestCard& t, int16_t seat) {
  if (seat < 0 || seat > 3 || t.declarer < 0) return false;
  seat_ = seat;
  game_ = t.trumpfInfo;
  cardsPerHand_ = t.CardsPerHand();
  strength_ = t.strength[seat];
  for (int16_t c = 1; c <= 32; ++c) dealt_[c] = t.DealtCard(c);
  trumpfInfo = t.trumpfInfo;
  // Only the core's copy loses this bit; game_ keeps it for the rule helpers called with game_.
  trumpfInfo.spielart &= ~static_cast<uint32_t>(schPflichtBit);
  // Games of rank trumps alone have no trump suit in the core.
  if (!SchHasTrumpSuit(game_.spielart)) trumpfInfo.trumpfFarbe = 4;

  // The parties as the seat knows them.
  int16_t decl = t.declarer, mate = -1;
  // While the partner cards have not told the parties, nobody knows whether a
  // seat holds both (and plays alone).
  const bool cardsOpen = t.PartnerCardGame() && !t.partnerKnown;
  if (cardsOpen) {
    const int16_t c1 = t.W(sch_pref::kPartnerCard1), c2 = t.W(sch_pref::kPartnerCard2);
    // A partner card names its owner only if this seat holds it or it has been played. Otherwise
    // the party stays -1, so the seat learns nothing it could not know.
    decl = t.Holds(seat, c1) || t.IsPlayed(c1) ? t.HolderOrPlayer(c1) : -1;
    mate = t.Holds(seat, c2) || t.IsPlayed(c2) ? t.HolderOrPlayer(c2) : -1;
  } else if (t.partner >= 0 && (t.partnerKnown || seat == t.partner)) {
    mate = t.partner;
  }
  // A game without partner is known as such once the table knows its
  // parties; a caller holding the ace it called knows it at once.
  const bool solo = IsSoloGame(trumpfInfo) != 0 ||
                    (t.partner < 0 && !cardsOpen && (t.partnerKnown || t.rufart.farbe < 0 || seat == decl));
  const bool ownDeclParty = seat == decl || seat == mate || (t.PartnerCardGame() && t.Holds(seat, t.W(sch_pref::kPartnerCard2)));
  for (int16_t& r : rePerson) r = -1;
  for (int16_t& k : kontraPerson) k = -1;
  const bool bothKnown = decl >= 0 && mate >= 0;
  // If only one of the two is known, it takes the first slot, whichever it is.
  rePerson[0] = decl >= 0 ? decl : mate;
  if (bothKnown) rePerson[1] = mate;
  solistPerson = solo ? decl : -1;
  int16_t k = 0;
  // The opponents can be listed in full only when the declarer's party is complete. Before that, a
  // seat outside that party can enter nobody but itself.
  if (solo || bothKnown) {
    for (int16_t s = 0; s < 4; ++s)
      if (s != decl && s != mate && k < 3) kontraPerson[k++] = s;
  } else if (!ownDeclParty) {
    kontraPerson[k++] = seat;
  }
  // What the seat knows of another seat: +1 its mate, -1 its opponent, 0
  // not yet known.
  auto knows = [&](int16_t o) -> int16_t {
    if (o == seat) return 1;
    // Two seats are mates when both or neither are the declarer: with declarer 0, seat 1 gets +1
    // for seat 2 and -1 for seat 0.
    if (solo) return (o == decl) == (seat == decl) ? 1 : -1;
    if (ownDeclParty) return o == decl || o == mate ? 1 : bothKnown ? -1 : 0;
    if (o == decl || o == mate) return -1;
    return bothKnown ? 1 : 0;
  };
  for (int16_t s = 0; s < 4; ++s) {
    DoppelPlayerPlace& p = place[s];
    p.staerke = t.strength[s];
    p.istComputer = p.echterComputer = 1;
    p.istRe = s == decl || s == mate || (s == seat && ownDeclParty) ? 1 : 0;
    // Only the seat's own row is filled, with 100, 0 or -100; what the others may think of each
    // other stays 0.
    for (int16_t o = 0; o < 4; ++o) p.partnerWkt[o] = s == seat ? static_cast<int16_t>(100 * knows(o)) : 0;
  }

  // The hands to play the game into: the seat's own cards and every card a
  // seat has played; nothing else of the other hands.
  auto put = [&](int16_t s, int16_t c) {
    DoppelPlayerPlace& p = place[s];
    for (DopKarten& x : p.hand)
      if (x == 0) {
        x = static_cast<DopKarten>(c);
        return true;
      }
    return false;
  };
  for (int i = 0; i < t.handCount[seat]; ++i)
    if (!put(seat, t.hand[seat][i])) return false;
  const int16_t done = t.stichNr;
  // Played cards go back into the hands first, because the replay below plays each of them from
  // its seat again.
  for (int16_t tr = 0; tr < done && tr < SchaffCalcBestCard::kMaxCards; ++tr)
    for (int16_t s = 0; s < 4; ++s)
      if (t.tricks[tr].cards[s] > 0 && !put(s, t.tricks[tr].cards[s])) return false;
  for (int16_t s = 0; s < 4; ++s)
    if (t.aktStich[s] > 0 && !put(s, t.aktStich[s])) return false;
  for (int16_t s = 0; s < 4; ++s) {
    DoSortForUser(&place[s], GetMaxCardsPerPlayer(), trumpfInfo);
    CalcAllCardArts(place[s]);
  }
  stichNr = 1;
  // The replay starts at the first trick's leader; the table's current leader serves only when no
  // trick is finished.
  ausspieler = done > 0 ? t.tricks[0].leader : t.ausspieler;
  for (int16_t s = 0; s < 4; ++s) SortInitHighCards(s);
  spielVirtuell = 0;
  for (int16_t tr = 0; tr < done && tr < SchaffCalcBestCard::kMaxCards; ++tr) {
    const SchTrick& x = t.tricks[tr];
    ausspieler = x.leader;
    for (int16_t n = 0; n < 4; ++n) {
      // The mask wraps the seats: leader 3 gives the order 3, 0, 1, 2.
      const int16_t s = static_cast<int16_t>((x.leader + n) & 3);
      aktPerson = s;
      if (!AusspielenCard(s, x.cards[s], kGrundMensch)) return false;
    }
    // The winner recorded by the table is used, so the replay cannot drift from the real course of
    // the game.
    CloseTrick(x.winner);
  }
  ausspieler = t.ausspieler;
  for (int16_t n = 0; n < t.aktCount; ++n) {
    const int16_t s = static_cast<int16_t>((t.ausspieler + n) & 3);
    aktPerson = s;
    if (!AusspielenCard(s, t.aktStich[s], kGrundMensch)) return false;
  }
  // The seat's move.
  aktPerson = seat;
  auswertungAktiv = strength_ >= 6 ? 1 : 0;
  CalcAllFarbStaerke(&place[seat], trumpfInfo, seat);
  InitTempVariablen(seat);
  // The seat's slot has to be empty, since Try takes whatever a tactic puts there as its answer.
  aktStich[seat] = 0;
  return true;
}

template <typename F>
int16_t SchaffCoreSeat::Try(F tactic, int16_t* reason) {
  spielVirtuell = 1;
  // Slot and reason are cleared first so that nothing left by an earlier tactic is read as this
  // one's result. The slot is cleared again afterwards, leaving the running trick as it was.
  aktStich[seat_] = 0;
  virtuellGrund = 0;
  const bool played = tactic();
  const int16_t card = played ? aktStich[seat_] : 0;
  if (reason) *reason = played && card ? virtuellGrund : 0;
  aktStich[seat_] = 0;
  spielVirtuell = 0;
  return card;
}

int16_t SchaffCoreSeat::BestTrumpfInLast3St(int16_t* reason) {
  // Only -1 starts the tactic; 0 is a finished answer meaning no card and is not worked out again.
  if (last3_ < 0) last3_ = Try([&] { return PlayBestTrumpfInLast3St(seat_); }, &last3Why_);
  if (reason) *reason = last3Why_;
  return last3_;
}

int16_t SchaffCoreSeat::BedTrumpfInLast3St(int16_t* reason) {
  if (bed3_ < 0) bed3_ = Try([&] { return PlayBedTrumpfInLast3St(seat_); }, &bed3Why_);
  if (reason) *reason = bed3Why_;
  return bed3_;
}

int16_t SchaffCoreSeat::TBedByMax3Cards(int16_t high, int16_t* reason) {
  if (high <= 0 || high > 32) return 0;
  // The answer depends on the card to beat, so there is one entry per card. The arrays start at 0,
  // which is also a valid answer, hence the separate flag.
  if (!max3Done_[high]) {
    max3_[high] = Try([&] { return PlayTBedByMax3Cards(seat_, high); }, &max3Why_[high]);
    max3Done_[high] = true;
  }
  if (reason) *reason = max3Why_[high];
  return max3_[high];
}

// ---------------------------------------------------------------------------
// The Schafkopf player's side

SchaffCalcBestCard::CoreSlot::~CoreSlot() { delete core; }

SchaffCoreSeat* SchaffCalcBestCard::CoreOf(int16_t seat) const {
  CoreSlot* slot = coreSlot_;
  if (!slot || slot->seat != seat || !slot->table) return nullptr;
  if (!slot->tried) {
    // Set before loading, so a position that cannot be loaded is tried once and then keeps
    // returning nullptr.
    slot->tried = true;
    slot->core = new SchaffCoreSeat();
    if (!slot->core->Load(*slot->table, seat)) {
      delete slot->core;
      slot->core = nullptr;
    }
  }
  return slot->core;
}

int16_t SchaffCalcBestCard::CoreBestTrumpfInLast3St(int16_t seat) const {
  SchaffCoreSeat* core = CoreOf(seat);
  if (!core) return 0;
  int16_t why = 0;
  const int16_t c = core->BestTrumpfInLast3St(&why);
  return c > 0 && Holds(seat, c) ? Because(c, why) : 0;
}

int16_t SchaffCalcBestCard::CoreTBedByMax3Cards(int16_t seat) const {
  SchaffCoreSeat* core = CoreOf(seat);
  // TBedByMax3Cards needs a card to beat, and there is none before the first card of the trick.
  if (!core || aktCount == 0) return 0;
  int16_t why = 0;
  const int16_t c = core->TBedByMax3Cards(TrickHigh(), &why);
  return c > 0 && Holds(seat, c) ? Because(c, why) : 0;
}

int16_t SchaffCalcBestCard::CoreBedTrumpfInLast3St(int16_t seat) const {
  SchaffCoreSeat* core = CoreOf(seat);
  if (!core || aktCount == 0) return 0;
  int16_t why = 0;
  const int16_t c = core->BedTrumpfInLast3St(&why);
  return c > 0 && Holds(seat, c) ? Because(c, why) : 0;
}
