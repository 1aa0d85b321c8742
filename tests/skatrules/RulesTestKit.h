// Test kit for the rule-based player: a table set up from text hands, and a
// small driver that plays whole deals with the rule-based player in every seat,
// keeping the work area in step the way the game module does.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "skat/rules/SkatRules.h"
#include "tests/skatrules/HandText.h"

namespace rulestest {

// Judges the player's moves by trick rules written out independently here, from single positions
// up to complete deals. Table holds one hand-made position: Setup comes first because it clears
// the work area, then Gone, Lay and Move change it. PlayDeal runs shuffle, auction, push and ten
// tricks on one PlaySkatType and collects broken rules as text. The library routines take
// arguments and give results through that area: the declarer's hand is worked on in espPlace,
// another seat's in mitPlace, and seatPlace keeps a copy. Cards are in deck order in Null and in
// trump code otherwise.
enum Game { kSuit, kGrand, kNull, kRamsch };

// In trump code the Buben are 8, 16, 24 and 32; zero is an empty slot and has to be excluded. In
// deck order the multiples of eight are the Asse, so callers must rule out Null first.
inline bool IsBubeT(int c) { return c != 0 && (c & 7) == 0; }
// Works for both codes, since converting never changes the suit: 9 to 16 give 1. An empty slot
// gives -1, which matches no suit.
inline int SuitOf(int c) { return (c - 1) >> 3; }

// Independent trick rules of Skat, on trump code (or deck order in Null).
inline bool IsTrumpT(int c, Game g, int T) {
  if (g == kNull) return false;
  if (IsBubeT(c)) return true;
  return g == kSuit && SuitOf(c) == T;
}

inline bool Higher(int c, int d, Game g, int T) {  // c beats the winning card d
  if (g == kNull) return SuitOf(c) == SuitOf(d) && c > d;
  bool ct = IsTrumpT(c, g, T), dt = IsTrumpT(d, g, T);
  if (ct && dt) {
    // A Bube beats a plain trump whatever the codes say: with Herz as trump, KaB (8) beats HeA
    // (15). Two Buben or two plain trumps go by code.
    if (IsBubeT(c) != IsBubeT(d)) return IsBubeT(c);
    return c > d;
  }
  if (ct) return true;
  if (dt) return false;
  return SuitOf(c) == SuitOf(d) && c > d;
}

// Whether `card` may be played from `hand` (ten slots) to a trick led by `led`.
inline bool LegalCard(const uint8_t* hand, int card, int led, Game g, int T) {
  bool held = false;
  for (int i = 0; i < 10; ++i) held |= hand[i] == card;
  // An empty slot would make card 0 look held, so zero is refused separately.
  if (!held || card == 0) return false;
  if (led == 0) return true;
  // A led Bube asks for trumps, and a Bube in hand does not follow its printed suit: with Kreuz as
  // trump, HeB is no answer to He7 while another Herz is held.
  auto follows = [&](int c) {
    if (IsTrumpT(led, g, T)) return IsTrumpT(c, g, T);
    return !IsTrumpT(c, g, T) && SuitOf(c) == SuitOf(led);
  };
  if (follows(card)) return true;
  for (int i = 0; i < 10; ++i)
    if (hand[i] && follows(hand[i])) return false;
  return true;
}

inline void SortTen(uint8_t* c) {
  for (int i = 1; i < 10; ++i) {
    uint8_t v = c[i];
    int j = i - 1;
    // Insertion sort that treats zero as larger than any card: 0 5 3 becomes 5 0 3 and then 3 5 0.
    // The hand walks stop at the first empty slot, so a zero in front would hide the cards behind
    // it.
    while (j >= 0 && (c[j] == 0 || (v != 0 && c[j] > v))) { c[j + 1] = c[j]; --j; }
    c[j + 1] = v;
  }
}

// Fills counts and masks of a hand record (cards already in the code of the game).
inline void FillRecord(PlaySkatType& ps, PlayerPlace& rec, int trumpSuit) {
  // The evaluation steps work on espPlace only, so the record is swapped in and the old espPlace
  // put back at the end. For that reason rec must not be espPlace itself, or the restore would
  // undo the result; callers pass a seat record or a local copy.
  PlayerPlace saved = ps.espPlace;
  ps.espPlace = rec;
  SortTen(ps.espPlace.cards());  // partial hands: empty slots stay at the end
  CAssTEIL1(&ps);
  CAssTEIL2(&ps);
  // The trump suit is given here, so CAssTEIL4, which would choose one, is left out. It is set
  // before CAssTEIL5 runs.
  ps.espPlace.trumpSuit = (uint8_t)trumpSuit;
  CAssTEIL5(&ps);
  rec = ps.espPlace;
  ps.espPlace = saved;
}

// A table position built from text.
struct Table {
  PlaySkatType ps;
  Game game = kSuit;
  int T = 0;
  int decl = 0;

  static int Code(Game g, int deck) { return g == kNull ? deck : RuleGrandCode((uint8_t)deck); }

  // hands in text; declarer seat; trump suit (suit games); first leader.
  void Setup(Game g, int trumpSuit, int declarer, const char* h0, const char* h1, const char* h2,
             int leader, uint8_t gameByte = 0) {
    std::memset(&ps, 0, sizeof ps);
    game = g;
    // Outside suit games T is 5, a value no card's suit can have, so nothing but the Buben can
    // count as trump.
    T = g == kSuit ? trumpSuit : 5;
    decl = declarer;
    ps.grand24 = 1;
    ps.posEspPlace = 22;
    ps.posMitPlace = 56;
    ps.codeMarker = 2;
    ps.trickNo = 1;
    ps.leader = (uint8_t)leader;
    ps.espSeat = (uint8_t)declarer;
    ps.nullDefenceSuit = 7;
    ps.gameClass = g == kNull ? 0 : g == kGrand ? 1 : g == kSuit ? 2 : 3;
    const char* hands[3] = {h0, h1, h2};
    for (int s = 0; s < 3; ++s) {
      std::vector<uint8_t> cards = handtext::ParseCards(hands[s]);
      PlayerPlace& rec = ps.seatPlace[s];
      // Cards beyond ten are dropped without notice, and a shorter hand leaves zeros at its end.
      for (size_t i = 0; i < cards.size() && i < 10; ++i) rec.cards()[i] = (uint8_t)Code(g, cards[i]);
      rec.risk = 2;
      FillRecord(ps, rec, T);
    }
    // Copied after the loop because FillRecord puts the old espPlace back each time. The game byte
    // is then written to this copy alone, not to the seat's record.
    ps.espPlace = ps.seatPlace[declarer];
    ps.espPlace.trumpSuit = (uint8_t)T;
    // A gameByte of 0 means the default for the game, so a caller cannot ask for zero itself
    // except in Ramsch.
    ps.espPlace.gameByte = gameByte ? gameByte : (g == kSuit ? 1 : g == kGrand ? 2 : g == kNull ? 0x84 : 0);
  }

  // Cards gone in earlier tricks (not in any hand).
  void Gone(const char* text) {
    // Call after Setup, which clears the counts. The card is handed over in argCard in the code of
    // the current game.
    for (uint8_t d : handtext::ParseCards(text)) {
      ps.argCard = (uint8_t)Code(game, d);
      CAssMERAUS(&ps);
    }
  }

  // Removes a card from a seat's record (and espPlace for the declarer).
  void Remove(int seat, int code) {
    PlayerPlace& rec = ps.seatPlace[seat];
    uint8_t* c = rec.cards();
    for (int i = 0; i < 10; ++i)
      if (c[i] == code) {
        // Closing the gap keeps the hand sorted and without holes. If the card is not held,
        // nothing moves and only the counts are refreshed.
        for (int j = i; j < 9; ++j) c[j] = c[j + 1];
        c[9] = 0;
        if (rec.suitCount[SuitOf(code)]) rec.suitCount[SuitOf(code)]--;
        break;
      }
    FillRecord(ps, rec, T);
    if (seat == decl && game != kRamsch) {
      // The seat's record need not hold the game byte and Null variant, since Setup writes the
      // byte to espPlace only. Copying the record over espPlace would lose them, so they are
      // carried across.
      uint8_t g = ps.espPlace.gameByte, nv = ps.espPlace.nullVariant;
      ps.espPlace = rec;
      ps.espPlace.gameByte = g;
      ps.espPlace.nullVariant = nv;
      ps.espPlace.trumpSuit = (uint8_t)T;
    }
  }

  // A card on the table for `seat` (text, deck order), the trick's leader first.
  void Lay(int seat, const char* text) {
    // Uses the first card of the text, which must name at least one.
    int d = handtext::ParseCards(text)[0];
    int code = Code(game, d);
    ps.mover = (uint8_t)seat;
    ps.argCard = (uint8_t)code;
    CAssMERAUS(&ps);
    // Null needs both arrays filled: deck order decides the trick, while trump code is what the
    // Augen are counted from.
    if (game == kNull) {
      ps.trickCardsNull[seat] = (uint8_t)d;
      ps.trickCards[seat] = RuleGrandCode((uint8_t)d);
    } else {
      ps.trickCards[seat] = (uint8_t)code;
    }
    // Runs once mover and the trick arrays hold the new card. The hand is not consulted, so a card
    // can be laid from an empty hand, as VoidTracking does.
    CAssABWE_P(&ps);
    Remove(seat, code);
  }

  // Lets the rule-based player move for `seat`; returns the card in deck order.
  int Move(int seat) {
    ps.mover = (uint8_t)seat;
    if (game == kRamsch) {
      // Seats without a declarer's role are moved in mitPlace, so the record goes in before the
      // call and comes back after it with the card removed.
      ps.mitPlace = ps.seatPlace[seat];
      CCRamschExpert(&ps);
      ps.seatPlace[seat] = ps.mitPlace;
      return RuleNullCode(ps.trickCards[seat]);
    }
    if (seat == decl) {
      if (game == kSuit) CCFarbeEspExpert(&ps);
      else if (game == kGrand) CCGrandEspExpert(&ps);
      else CCNullEspExpert(&ps);
      // espPlace is the leading record for the declarer and is not loaded from seatPlace before
      // the move; the seat's record only mirrors it afterwards.
      ps.seatPlace[seat] = ps.espPlace;
    } else {
      ps.mitPlace = ps.seatPlace[seat];
      if (game == kSuit) CCFarbeMitExpert(&ps);
      else if (game == kGrand) CCGrandMitExpert(&ps);
      else CCNullMitExpert(&ps);
      ps.seatPlace[seat] = ps.mitPlace;
    }
    if (game == kNull) return ps.trickCardsNull[seat];
    return RuleNullCode(ps.trickCards[seat]);
  }

  std::string MoveName(int seat) { return handtext::CardName(Move(seat)); }
};

// ---------------------------------------------------------------------------
// Whole deals with the rule-based player in every seat.
struct DealResult {
  // Stays false when everybody passes without Ramsch and when the declarer is overbid.
  bool played = false;    // a game or a Ramsch was played
  bool overbid = false;
  Game game = kSuit;
  // Remains -1 in Ramsch, after a passed deal and after an overbid one.
  int declarer = -1;
  int cardsPlayed = 0;
  int augenTotal = 0;     // tricks plus skat
  // Checks go on after a fault, so one deal can report several; only a missing card ends it early.
  std::vector<std::string> faults;
};

// Deals with the platform's Random, bids with the rule-based evaluation, pushes
// and plays ten tricks. `styles` are the seats' strengths (9..13 rule-based).
inline DealResult PlayDeal(const int styles[3], bool withRamsch, int dealer) {
  DealResult res;
  uint8_t deck[32];
  for (int i = 0; i < 32; ++i) deck[i] = (uint8_t)(i + 1);
  // Swaps each place with one at or below it, so the deck stays a permutation of 1 to 32. Seats
  // then take ten cards each, and the last two are the skat.
  for (int i = 31; i > 0; --i) {
    int j = Random() % (i + 1);
    uint8_t t = deck[i];
    deck[i] = deck[j];
    deck[j] = t;
  }
  PlaySkatType ps;
  std::memset(&ps, 0, sizeof ps);
  ps.grand24 = 1;
  ps.trickNo = 1;
  int vorhand = (dealer + 1) % 3;
  ps.leader = (uint8_t)vorhand;
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 10; ++i) ps.seatPlace[s].cards()[i] = deck[s * 10 + i];
    // Spreads the styles over risks 1 to 4: 9 gives 2, 11 gives 4 and 12 gives 1.
    ps.seatPlace[s].risk = (uint8_t)(1 + (styles[s] % 4));
  }
  // auction: every seat values its hand
  int best = -1, bestVal = 17, second = 17;
  for (int s = 0; s < 3; ++s) {
    int seat = (vorhand + s) % 3;
    ps.espPlace = ps.seatPlace[seat];
    ps.firstSlot = 2;
    CAssUMDONU(&ps);
    ps.gameClass = 1;
    MakeRZWandSpielart(nullptr, &ps, withRamsch, (int16_t)styles[seat], (int16_t)seat);
    ps.seatPlace[seat] = ps.espPlace;
    int v = ps.espPlace.gameByte ? ps.espPlace.reizwert : 0;
    // Starting from 17 makes 18 the lowest winning value, and a tie stays with the seat asked
    // first. Values 20, 24 and 22 leave 24 as best and 22 as second, which becomes the bid.
    if (v > bestVal) { second = bestVal; bestVal = v; best = seat; }
    else if (v > second) second = v;
  }
  uint8_t skat0 = deck[30], skat1 = deck[31];
  // Right as it stands for Ramsch, where nobody takes the skat; the other branch replaces it after
  // a push.
  uint8_t pushed0 = skat0, pushed1 = skat1;
  Game g;
  int T = 5;
  if (best < 0) {
    if (!withRamsch) return res;
    g = kRamsch;
    ps.gameClass = 3;
    ps.espSeat = 0;
    for (int s = 0; s < 3; ++s) {
      FillRecord(ps, ps.seatPlace[s], 5);  // already in trump code after the auction
    }
    ps.espPlace = ps.seatPlace[0];
    for (uint8_t c : {skat0, skat1}) {
      ps.argCard = RuleGrandCode(c);
      CAssMERAUS(&ps);
    }
  } else {
    ps.espSeat = (uint8_t)best;
    ps.bid = (uint8_t)(second < 18 ? 18 : second);
    ps.espPlace = ps.seatPlace[best];
    // The hand has been in trump code since the auction, so the skat is converted to match.
    // firstSlot 0 then brings all twelve cards into the evaluation.
    ps.espPlace.slots[0] = RuleGrandCode(skat0);
    ps.espPlace.slots[1] = RuleGrandCode(skat1);
    ps.firstSlot = 0;
    std::memset(ps.seenCards, 0, 8);
    std::memset(ps.playedCards, 0, 8);
    ps.bubenSeen = ps.bubenPlayed = 0;
    SkatDruecken(nullptr, &ps, withRamsch, (int16_t)styles[best], (int16_t)best);
    if (ps.skatState == 7) {
      res.overbid = true;
      return res;
    }
    // A Hand game pushes nothing, and a Null Hand comes back with these slots emptied, so the
    // dealt skat is used instead of reading them.
    if (ps.skatState == 1) {
      pushed0 = skat0;
      pushed1 = skat1;
    } else {
      pushed0 = ps.gameClass == 0 ? ps.espPlace.slots[0] : RuleNullCode(ps.espPlace.slots[0]);
      pushed1 = ps.gameClass == 0 ? ps.espPlace.slots[1] : RuleNullCode(ps.espPlace.slots[1]);
    }
    ps.espPlace.slots[0] = ps.espPlace.slots[1] = 0;
    g = ps.gameClass == 0 ? kNull : ps.gameClass == 1 ? kGrand : kSuit;
    if (g == kSuit) T = ps.espPlace.trumpSuit;
    if (g == kGrand) ps.espPlace.trumpSuit = 5;
    std::memset(ps.playedCards, 0, 8);
    // augen[0] is left alone because it already holds the Augen of the pushed cards.
    ps.augen[1] = ps.augen[2] = 0;
    // declarer's record as it stands after the push
    if (g != kNull) {
      // masks and counts of the ten cards in trump code
      PlayerPlace rec = ps.espPlace;
      uint8_t gb = rec.gameByte, nv = rec.nullVariant;
      FillRecord(ps, rec, T);
      rec.gameByte = gb;
      rec.nullVariant = nv;
      ps.espPlace = rec;
    } else {
      PlayerPlace rec = ps.espPlace;
      uint8_t gb = rec.gameByte, nv = rec.nullVariant;
      for (int i = 0; i < 2; ++i) rec.slots[i] = 0;
      SortTen(rec.cards());
      FillRecord(ps, rec, 7);
      rec.gameByte = gb;
      rec.nullVariant = nv;
      ps.espPlace = rec;
    }
    for (int s = 0; s < 3; ++s) {
      if (s == best) continue;
      PlayerPlace& rec = ps.seatPlace[s];
      // The defenders' hands are still in trump code from the auction. Conversion upsets the
      // order, as Dame 4 and Zehn 6 swap to 6 and 4, and FillRecord sorts again; zero stays zero.
      if (g == kNull)
        for (int i = 0; i < 12; ++i) rec.slots[i] = RuleNullCode(rec.slots[i]);
      FillRecord(ps, rec, g == kNull ? 7 : T);
    }
    ps.seatPlace[best] = ps.espPlace;
  }
  ps.nullDefenceSuit = 7;
  res.played = true;
  res.game = g;
  res.declarer = g == kRamsch ? -1 : best;
  uint64_t seenMask = 0;
  int leader = vorhand;
  int augenTricks = 0;
  for (int trick = 1; trick <= 10; ++trick) {
    ps.trickNo = (uint8_t)trick;
    ps.claimDepth = 0;
    ps.leader = (uint8_t)leader;
    std::memset(ps.trickCards, 0, 3);
    std::memset(ps.trickCardsNull, 0, 3);
    int led = 0, win = leader, winCard = 0;
    for (int k = 0; k < 3; ++k) {
      int seat = (leader + k) % 3;
      ps.mover = (uint8_t)seat;
      uint8_t before[10];
      bool isDecl = g != kRamsch && seat == best;
      // Taken before the move because the player removes the card, and legality depends on what
      // was held.
      std::memcpy(before, isDecl ? ps.espPlace.cards() : ps.seatPlace[seat].cards(), 10);
      // The rules replace an illegal choice themselves, so LegalCard alone would not notice it; a
      // changed counter does.
      uint32_t corr = SkatRulesCorrectionCount();
      if (g == kRamsch) {
        ps.mitPlace = ps.seatPlace[seat];
        CCRamschExpert(&ps);
        ps.seatPlace[seat] = ps.mitPlace;
      } else if (isDecl) {
        if (g == kSuit) CCFarbeEspExpert(&ps);
        else if (g == kGrand) CCGrandEspExpert(&ps);
        else CCNullEspExpert(&ps);
        if (g == kNull) ps.trickCards[seat] = RuleGrandCode(ps.trickCards[seat]);
        ps.seatPlace[seat] = ps.espPlace;
      } else {
        ps.mitPlace = ps.seatPlace[seat];
        if (g == kSuit) CCFarbeMitExpert(&ps);
        else if (g == kGrand) CCGrandMitExpert(&ps);
        else CCNullMitExpert(&ps);
        ps.seatPlace[seat] = ps.mitPlace;
      }
      if (g == kGrand) ps.espPlace.trumpSuit = 5;
      int card = g == kNull ? ps.trickCardsNull[seat] : ps.trickCards[seat];
      std::string where = "deal trick " + std::to_string(trick) + " seat " + std::to_string(seat);
      if (SkatRulesCorrectionCount() != corr) res.faults.push_back("rule chose an illegal card, " + where);
      if (card == 0) { res.faults.push_back("no card played, " + where); return res; }
      if (!LegalCard(before, card, led, g, T)) res.faults.push_back("illegal card, " + where);
      int deckCard = g == kNull ? card : RuleNullCode((uint8_t)card);
      if (seenMask & (1ull << deckCard)) res.faults.push_back("card played twice, " + where);
      // Bits are deck-order codes in every game, so one card has one bit. Code 32 needs more than
      // 32 bits.
      seenMask |= 1ull << deckCard;
      const uint8_t* after = isDecl ? ps.espPlace.cards() : ps.seatPlace[seat].cards();
      int left = 0;
      for (int i = 0; i < 10; ++i) left += after[i] != 0;
      // Each seat has played once per trick, so after its card in trick 3 it must hold seven.
      if (left != 10 - trick) res.faults.push_back("hand size wrong, " + where);
      ++res.cardsPlayed;
      CAssABWE_P(&ps);
      if (k == 0) { led = card; winCard = card; }
      else if (Higher(card, winCard, g, T)) { winCard = card; win = seat; }
    }
    // In Ramsch each seat collects for itself; otherwise 0 is the declarer and 1 both defenders
    // together.
    int side = g == kRamsch ? win : (win == best ? 0 : 1);
    ps.argCount = 2;
    ps.argSeat = (uint8_t)side;
    augenTricks += CAssSUMAUS(&ps);
    leader = win;
  }
  int asideAugen = RuleAugenTrump(RuleGrandCode(pushed0)) + RuleAugenTrump(RuleGrandCode(pushed1));
  res.augenTotal = augenTricks + asideAugen;
  // Only checked after a real push, when the declarer's side was credited with the two cards
  // beforehand.
  if (g != kRamsch && ps.skatState == 0 && ps.augen[0] + ps.augen[1] != 120)
    res.faults.push_back("Augen of the sides do not add up to 120");
  // Bits 1 to 32 without the two cards laid aside: exactly thirty must have been played.
  uint64_t all = 0x1FFFFFFFEull & ~((1ull << pushed0) | (1ull << pushed1));
  if (seenMask != all) res.faults.push_back("cards played do not match the deal");
  return res;
}

}  // namespace rulestest
