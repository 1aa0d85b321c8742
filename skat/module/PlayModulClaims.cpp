// The Skat game module: claims of the remaining tricks (the declarer's and
// the human's) and the simulations that test them.
#include <cstring>

#include "platform/MACDEFPC.h"
#include "skat/module/PlayModul.h"

namespace {
constexpr uint16_t kGermanSuitNames = 4840;  // "Schellen", "Rot", "Grün", "Eicheln"
}  // namespace

// Freezes the score at the moment of the claim. With 50 Augen for the declarer and 30 for the
// defenders, claimPoints is 120 - 50 - 30 = 40, the Augen still open. EndStich reads these fields:
// outside Null, the first trick that claimSeat loses ends the game there.
void PlayModul::EspSayRestCardSure(bool, int16_t seat) {
  claimActive = 1;
  claimAugen = work->augen[0];
  claimPoints = static_cast<int16_t>(120 - claimAugen - work->augen[1]);
  if (work->gameClass == kClassRamsch) claimPoints = static_cast<int16_t>(claimPoints - work->augen[2]);
  claimSeat = seat;
  claimGameByte = work->espPlace.gameByte;
  claimNullVariant = work->espPlace.nullVariant;
  if (work->gameClass == kClassNull) work->espPlace.nullVariant |= 2;
  else work->espPlace.gameByte |= 0x70;
}

// Declining the question leaves before anything has changed. Otherwise the hand is tested on the
// current table, and the view is told the opposite of the result.
void PlayModul::DlogRestCardSicher() {
  if (!Mac_NoteOK(1503, 21, "")) return;
  if (gSkatModulHooks) gSkatModulHooks->DokChanged();
  int16_t suit = 0;
  bool isNull = work->gameClass == kClassNull;
  SetSkatRulesHost(this);
  bool safe = IsKartenblattSicher(work, &suit);
  if (safe) {
    Mac_Note(1503, isNull ? 9 : 8, "");
  } else if (isNull) {
    Mac_Note(1503, 11, "");
  } else {
    char name[kIndStringSize + 2];
    // The checker reports the suit only through suit, so a value outside 0 to 3 falls back to 0
    // before it serves as an index. The string list counts from 1, hence s + 1 below.
    const int16_t s = static_cast<int16_t>(suit >= 0 && suit <= 3 ? suit : 0);
    if (gSkatModulHooks && gSkatModulHooks->GermanSuitNames())
      LoadProgramString(static_cast<uint16_t>(kGermanSuitNames + s), name, sizeof name);
    else
      GetIndString(name, 1503, static_cast<int16_t>(s + 1));
    Mac_Note(1503, 10, name);
  }
  if (gSkatModulHooks) {
    gSkatModulHooks->ViewEspSayRestCardSure(!safe, 0);
    gSkatModulHooks->ForceRedrawAllWnd(true, true);
    gSkatModulHooks->ViewForceRedraw();
  }
}

// An object player answers for any seat. Without one, only the declarer of a suit or Grand game
// can get true, because the rule-based check judges the declarer's hand alone.
bool PlayModul::GetAllRestCard(int16_t seat) {
  if (work == nullptr || seat < 0 || seat > 2 || work->gameClass == kClassNull) return false;
  if (objectPlayer != nullptr) return objectPlayer->GetAllRestCard(this, seat);
  if (seat != work->espSeat || work->gameClass == kClassRamsch) return false;
  SetSkatRulesHost(this);
  int16_t suit = 0;
  return IsKartenblattSicher(work, &suit);
}

// Each suit is judged on its own. With 7 and 9 against 8 and 10, the 7 waits, the 8 settles it,
// and the 9 is the last own card, so the suit holds. With 8 against 7, the 7 finds nothing waiting
// and the answer is false.
bool PlayModul::TakesNoMoreCards(int16_t seat) const {
  if (work == nullptr || work->gameClass != kClassNull || seat < 0 || seat > 2 || seat != work->espSeat)
    return false;
  for (int suit = 0; suit < 4; ++suit) {
    // Walk the suit upwards (7 to Ass): each of the seat's cards waits for a
    // card of the other hands above it; one of theirs below every card the
    // seat still holds can be led to force a trick on it.
    int own = 0, outside = 0;
    for (int r = 0; r < 8; ++r) {
      SkatKarten c = static_cast<SkatKarten>(suit * 8 + r + 1);
      if (HoldsCard(seat, c)) ++own;
      else if (HoldsCard(GetSuccPlayer(seat), c) || HoldsCard(GetSuccPlayer(GetSuccPlayer(seat)), c)) ++outside;
    }
    int pending = 0, used = 0, settled = 0;
    // Stops once the seat's cards are all placed, since what remains outside lies above them, or
    // once the others have no card of the suit left to lead. A void suit never enters the loop.
    for (int r = 0; r < 8 && used < own && settled < outside; ++r) {
      SkatKarten c = static_cast<SkatKarten>(suit * 8 + r + 1);
      if (HoldsCard(seat, c)) {
        ++pending;
        ++used;
      } else if (HoldsCard(GetSuccPlayer(seat), c) || HoldsCard(GetSuccPlayer(GetSuccPlayer(seat)), c)) {
        if (pending == 0) return false;
        --pending;
        ++settled;
      }
    }
  }
  return true;
}

// Unlike TakesNoMoreCards, this works from what has been played and not from the other hands, so
// cards lying in the Skat count as possible threats too.
bool PlayModul::DeclarerCannotBeForced() const {
  if (work == nullptr || work->gameClass != kClassNull) return false;
  int16_t decl = work->espSeat;
  if (decl < 0 || decl > 2) return false;
  uint32_t held = HandMaskDeck(decl), played = 0;
  int16_t done = static_cast<int16_t>(work->trickNo - 1);
  if (done > 10) done = 10;
  for (int t = 0; t < done; ++t)
    for (int s = 0; s < 3; ++s) {
      // An empty place holds 0, which wraps to a huge unsigned value and fails the test below, so
      // it marks no card.
      uint32_t k = static_cast<uint32_t>(playedTricks[t][s]) - 1u;
      if (k < 32u) played |= 1u << k;
    }
  for (int suit = 0; suit < 4; ++suit) {
    uint32_t own = (held >> (8 * suit)) & 0xFFu;
    if (own == 0) continue;
    // Own 7 and 9 (0x05) with the 8 played (0x02) leave 0xF8. The mask drops the bits of higher
    // suits that the shift brings along.
    uint32_t out = ~(own | (played >> (8 * suit))) & 0xFFu;
    int ownCount = __builtin_popcount(own), outCount = __builtin_popcount(out);
    // From the 7 upward: every card of the declarer waits for an unseen card
    // above it; an unseen card below all the declarer's waiting cards forces
    // a trick.
    int pending = 0, used = 0, settled = 0;
    for (int r = 0; r < 8 && used < ownCount && settled < outCount; ++r) {
      if ((own >> r) & 1u) {
        ++pending;
        ++used;
      } else if ((out >> r) & 1u) {
        if (pending == 0) return false;
        --pending;
        ++settled;
      }
    }
  }
  return true;
}

// Completes the current trick on the real table and then puts the table back. ps may be a
// different record, so work is copied whole as well as being covered by the snapshot.
bool PlayModul::DeclarerTakesSimulatedTrick(PlaySkatType* ps, bool suitGame) {
  if (ps == nullptr) ps = work;
  Snapshot snap;
  Save(snap);
  PlaySkatType outer = *work;
  if (ps != work) *work = *ps;
  ++simDepth_;
  gNoDebugMsg = 1;
  for (int s = 0; s < 3; ++s) {
    // PlayOneSimuCard refuses a seat that is not marked as computer, so the human's seat must be
    // marked too or its place would stay empty.
    seatIsComputer[s] = 1;
    if (suitGame && seatStyle[s] > 18) seatStyle[s] = 15;
  }
  if (suitGame) {
    work->tookTrick[1] = work->tookTrick[2] = 0;
    work->seatPlace[work->espSeat].gameByte |= 0x70;
  }
  const int16_t lead = work->leader;
  for (int k = 0; k < 3; ++k) {
    int16_t s = static_cast<int16_t>((lead + k) % 3);
    unsigned char claim = 0;
    // Cards already on the table stay; only open places are filled, in playing order from the
    // leader.
    if (trick[s] == 0) PlayOneSimuCard(s, claim);
  }
  // Must be read before Restore, which brings back the unfinished trick.
  const bool declarerTakes = TrickWinner() == work->espSeat;
  --simDepth_;
  Restore(snap);
  *work = outer;
  return declarerTakes;
}

// True means the declarer loses the trick. It needs a led card and at least one open place; an
// empty or complete trick gives false without a simulation.
bool PlayModul::SimuAktStichForGrandAndFarb(PlaySkatType* ps) {
  const int16_t lead = (ps != nullptr ? ps : work)->leader;
  if (lead > 2 || trick[lead] == 0 || (trick[0] && trick[1] && trick[2])) return false;
  return !DeclarerTakesSimulatedTrick(ps, true);
}

// True means the declarer takes the trick, the reverse of the suit and Grand test. A complete
// trick is allowed here: no card is added and only its winner is read.
bool PlayModul::NullEspWinsAktStich(PlaySkatType* ps) {
  const int16_t lead = (ps != nullptr ? ps : work)->leader;
  if (lead > 2 || trick[lead] == 0) return false;
  return DeclarerTakesSimulatedTrick(ps, false);
}

// Plays the Null game on until the declarer takes a trick or the tenth trick is over, and returns
// true in the first case.
bool PlayModul::SimuNullToEndAndEspWin(PlaySkatType* ps) {
  if (ps == nullptr) ps = work;
  Snapshot snap;
  Save(snap);
  PlaySkatType outer = *work;
  if (ps != work) *work = *ps;
  int16_t keepTricks[3], keepAugen[3];
  std::memcpy(keepTricks, tricksTaken, sizeof keepTricks);
  std::memcpy(keepAugen, augenTaken, sizeof keepAugen);
  ++simDepth_;
  gNoDebugMsg = 1;
  for (int s = 0; s < 3; ++s) seatIsComputer[s] = 1;
  int16_t d = work->espSeat;
  work->espPlace.nullVariant = 2;
  // Both copies are needed: PlayOneEspSimuCard overwrites espPlace with seatPlace before each
  // declarer move, so a change to espPlace alone would be lost.
  work->seatPlace[d].nullVariant = 2;
  // 7 stands for no defence suit chosen yet, and is set only when the simulation starts from an
  // untouched first trick.
  if (work->trickNo <= 1 && trick[0] == 0 && trick[1] == 0 && trick[2] == 0) work->nullDefenceSuit = 7;
  bool first = true;
  // A trick taken earlier already decides the game, so the loop is skipped and the result is true.
  bool espTook = work->tookTrick[0] != 0;
  while (work->trickNo <= 10 && !espTook) {
    // The first round finishes the trick lying on the table; clearing it would lose cards already
    // played. Later rounds start empty with the last winner leading.
    if (!first) {
      std::memset(work->trickCards, 0, 3);
      std::memset(work->trickCardsNull, 0, 3);
      std::memset(trick, 0, sizeof trick);
      trickLeader = work->leader;
    }
    first = false;
    int16_t lead = trickLeader < 0 ? work->leader : trickLeader;
    bool stuck = false;
    for (int k = 0; k < 3; ++k) {
      int16_t s = static_cast<int16_t>((lead + k) % 3);
      unsigned char claim = 0;
      if (trick[s] == 0) PlayOneSimuCard(s, claim);
      // A seat with an empty hand adds no card although the call succeeds. The incomplete trick
      // then ends the simulation without being counted.
      if (trick[s] == 0) stuck = true;
    }
    if (stuck) break;
    int16_t winner = TrickWinner();
    // Leader and trick number are advanced by hand instead of through EndStich, which would also
    // book statistics and the trick history.
    work->leader = static_cast<uint8_t>(winner);
    if (winner == d) espTook = true;
    ++work->trickNo;
  }
  --simDepth_;
  Restore(snap);
  *work = outer;
  std::memcpy(tricksTaken, keepTricks, sizeof keepTricks);
  std::memcpy(augenTaken, keepAugen, sizeof keepAugen);
  return espTook;
}
