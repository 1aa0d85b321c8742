// The module's side of the bridge to the object computer player.
#include "skat/module/OopBridge.h"

#include <cstring>

#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

SkatObjectPlayer* CreateSkatObjectPlayer(SkatDisplayPref* pref) {
  SkatOOPBridge* b = new SkatOOPBridge();
  b->Init(pref, gDopPrefHan);
  return b;
}

SkatOOPLink* OopLinkOf(const PlayModul* m) {
  if (m == nullptr) return nullptr;
  // dynamic_cast on a null pointer yields null, so a module without an object player takes the
  // same path as one with another kind of player.
  SkatOOPBridge* b = dynamic_cast<SkatOOPBridge*>(m->GetObjectPlayer());
  return b != nullptr ? &b->link : nullptr;
}

void OopCopyTo(const PlayModul* from, PlayModul* to) {
  SkatOOPLink* a = OopLinkOf(from);
  SkatOOPLink* b = OopLinkOf(to);
  if (a != nullptr && b != nullptr) a->CopyTo(*b);
}

void SkatOOPBridge::FillTable(const PlayModul* m, SkatOopTable& t) {
  // Everything is zeroed first, so when the module has no work area the fields read from it stay 0
  // and only the game class says that there is no game.
  std::memset(&t, 0, sizeof t);
  std::memcpy(t.savedDeal, m->savedDeal, 32);
  t.pushed[0] = m->pushedCards[0];
  t.pushed[1] = m->pushedCards[1];
  static_assert(sizeof t.tricks == sizeof m->playedTricks, "the tricks are kept alike");
  std::memcpy(t.tricks, m->playedTricks, sizeof t.tricks);
  // The hands are the first 30 deck places, a card 1..32 or none.
  uint8_t hands[32];
  std::memcpy(hands, m->deck, sizeof hands);
  // The cast wraps 0 to 255 and turns 33 into 32, so an empty place and an empty deck slot both
  // fail the test and become 0. Cards 1..32 pass unchanged.
  for (uint8_t& c : hands) c = static_cast<uint8_t>(c - 1) < 32 ? c : 0;
  static_assert(sizeof t.hands == 30, "three hands of ten");
  std::memcpy(t.hands, hands, sizeof t.hands);
  for (int s = 0; s < 3; ++s) {
    t.trick[s] = m->trick[s];
    t.lastTrick[s] = static_cast<uint8_t>(m->lastTrick[s]);
    t.strength[s] = PlayModul::ConvertSkatSpielweiseToRero(m->seatStyle[s]);
    t.isComputer[s] = m->seatIsComputer[s];
  }
  static_assert(sizeof t.trickLeaders == sizeof m->playedLeaders, "the leaders are kept alike");
  std::memcpy(t.trickLeaders, m->playedLeaders, sizeof t.trickLeaders);
  t.trickLeader = m->trickLeader;
  t.lastTrickLeader = m->lastTrickLeader;
  t.gameCounter = m->gameCounter;
  t.spielart = m->spielart;
  t.gameRunning = m->gameRunning ? 1 : 0;
  t.bid = m->bidValue;
  const PlaySkatType* w = m->work;
  if (w == nullptr) {
    t.gameClass = kClassNone;
    return;
  }
  t.trickNo = w->trickNo;
  t.leader = w->leader;
  t.declarer = w->espSeat;
  t.gameClass = w->gameClass;
  // The game as declared (a claim makes it open only for the rest of play).
  t.gameByte = m->claimActive ? static_cast<uint8_t>(m->claimGameByte) : w->espPlace.gameByte;
  t.nullVariant = m->claimActive ? static_cast<uint8_t>(m->claimNullVariant) : w->espPlace.nullVariant;
  t.trumpSuit = w->espPlace.trumpSuit;
}

bool SkatOOPBridge::ChooseCard(PlayModul* m, int16_t seat, bool /*declarer*/, uint8_t& card,
                               unsigned char& claim) {
  SkatOopTable t;
  FillTable(m, t);
  return link.ChooseCard(t, seat, card, claim);
}

bool SkatOOPBridge::GetAllRestCard(PlayModul* m, int16_t seat) {
  SkatOopTable t;
  FillTable(m, t);
  return link.GetAllRestCard(t, seat);
}

bool SkatOOPBridge::DeclarerNoCardsMore(PlayModul* m, int16_t seat) {
  SkatOopTable t;
  FillTable(m, t);
  return link.DeclarerNoCardsMore(t, seat);
}

void OopNewDeal(PlayModul* m, bool replay) {
  SkatOOPLink* link = OopLinkOf(m);
  if (link == nullptr) return;
  SkatOopTable t;
  SkatOOPBridge::FillTable(m, t);
  link->NewDeal(&t, replay);
}

uint8_t OopOldTrickCard(const PlayModul* m, int16_t trickNo, int16_t seat) {
  SkatOOPLink* link = OopLinkOf(m);
  return link ? link->OldTrickCard(trickNo, seat) : 0;
}

// Plays the coming trick on the live module and then writes the saved values back. Only what is
// copied below is restored, so a field that the trial newly changes must be added both to the
// copies and to the restore at the end.
void CalcErwValue(PlayModul* m) {
  SkatDisplayPref* pref = m ? m->preferences() : nullptr;
  if (pref == nullptr || m->work == nullptr || !m->withStatistics || !pref->keepStatistics) return;
  if (!m->gameRunning || m->work->trickNo < 1 || m->work->trickNo > 10) return;
  // Everything the trial changes, put back afterwards; the object player
  // takes its trial cards back by itself at its next decision.
  PlaySkatType work = *m->work;
  SkatKarten deck[32], trick[3];
  std::memcpy(deck, m->deck, sizeof deck);
  std::memcpy(trick, m->trick, sizeof trick);
  int16_t trickLeader = m->trickLeader;
  uint8_t isComputer[3], style[3];
  std::memcpy(isComputer, m->seatIsComputer, 3);
  std::memcpy(style, m->seatStyle, 3);
  unsigned char noDebug = gNoDebugMsg;
  uint32_t fallback = m->fallbackMoves;

  // Keeps ModError silent during the trial; the former setting returns with the rest.
  gNoDebugMsg = 1;
  if (!m->seatIsComputer[0])
    m->seatStyle[0] = static_cast<uint8_t>(PlayModul::ConvertHumanToCompu(pref->hintStyle));
  m->SetSimuState(true, true, true);
  m->ClearStich();
  int16_t lead = m->work->leader;
  for (int k = 0; k < 3; ++k) {
    unsigned char claim = 0;
    m->PlayOneSimuCard(static_cast<int16_t>((lead + k) % 3), claim);
  }
  // If a seat put down no card, the trial has no winner to count and goes straight to the restore.
  if (m->trick[0] && m->trick[1] && m->trick[2]) {
    int16_t winner = m->TrickWinner();
    int16_t d = m->work->espSeat;
    uint8_t cls = m->work->gameClass;
    int32_t augen = 0;
    // In Null and Ramsch the sum stays 0, so the trick is counted but adds no Augen.
    if (cls != kClassNull && cls != kClassRamsch)
      for (SkatKarten c : m->trick) augen += CardAugen(c);
    if (winner == 0 && d == 0) {
      ++pref->statExpTricksDeclarer;
      pref->statExpAugenDeclarer += augen;
    } else if (winner == 0) {
      ++pref->statExpTricksDefender;
      pref->statExpAugenDefender += augen;
    } else if (d != 0 && winner != d) {
      // With declarer 1, a trick won by seat 2 counts for the partner, one won by seat 0 for the
      // defender figures above, and one won by seat 1 not at all.
      ++pref->statExpTricksPartner;
      pref->statExpAugenPartner += augen;
    }
  }

  *m->work = work;
  std::memcpy(m->deck, deck, sizeof deck);
  std::memcpy(m->trick, trick, sizeof trick);
  m->trickLeader = trickLeader;
  std::memcpy(m->seatIsComputer, isComputer, 3);
  std::memcpy(m->seatStyle, style, 3);
  m->fallbackMoves = fallback;
  gNoDebugMsg = noDebug;
}

namespace {

bool IsNullGameByte(uint8_t g) { return (g & (kGbNullFlag | kGbNull)) != 0; }

// A game the declarer plays after taking up the skat: no Hand level (for
// suit and Grand games also no announcement and no Ouvert, which need Hand).
void RemoveHandLevel(PlayerPlace& e) {
  // Bit 0 of the variant is the Hand level: 3 becomes 2 and 1 becomes 0. In the other branch the
  // mask keeps only the kind of game, so 0x19 (suit, Hand, Schneider) becomes 0x01.
  if (IsNullGameByte(e.gameByte))
    e.nullVariant = static_cast<uint8_t>(e.nullVariant & ~1);
  else
    e.gameByte = static_cast<uint8_t>(e.gameByte & (kGbSuit | kGbGrand | kGbNull));
}

// The object player's game for espPlace's twelve cards (trump code; deck
// order in Null), copied into espPlace: game byte, trump suit and count,
// the trump flags of the Ass and 10 masks. Answers the limit flag (the
// object player was unsure of the game). Without an object player: false
// and espPlace unchanged.
bool ObjectChoiceIntoEsp(SkatOOPLink* link, PlaySkatType* work, bool withRamsch, int16_t style,
                         int16_t seat, bool forced, int16_t bid) {
  if (link == nullptr) return false;
  PlayerPlace& e = work->espPlace;
  uint8_t twelve[12];
  // The object player is given deck order. The slots already hold it while the game class is Null
  // and are converted otherwise, so the caller must have set gameClass to match the slots.
  for (int i = 0; i < 12; ++i)
    twelve[i] = work->gameClass == kClassNull ? e.slots[i] : ToolGetNullCode(e.slots[i]);
  unsigned char limit = 0;
  uint32_t word = 0;
  // Starts outside 0..3, so a suit that was not filled in fails the range test below.
  int32_t suit = 4;
  int16_t trumps = 0;
  link->ChooseGame(twelve, seat, PlayModul::ConvertSkatSpielweiseToRero(style), work->leader,
                   withRamsch, &limit, &word, &suit, &trumps, forced, bid);
  e.gameByte = static_cast<uint8_t>(word & 0xFF);
  e.trumpCount = static_cast<uint8_t>(trumps);
  // The upper bits are dropped before the choice is looked at, so flags of an earlier trump suit
  // do not survive a game without one.
  e.assMask &= 0x0F;
  e.zehnMask &= 0x0F;
  // Accepts a plain suit game only: bit 0 set, with bits 1, 2 and 0x400 clear. Everything else
  // gets trump suit 5, which later tests of trumpSuit <= 3 read as no trump suit.
  if ((word & 0x407) == 1 && suit >= 0 && suit <= 3) {
    e.trumpSuit = static_cast<uint8_t>(suit);
    CAssTEIL5(work);
  } else {
    e.trumpSuit = 5;
  }
  return limit != 0;
}

void RecountEsp(PlaySkatType* work) {
  CAssTEIL0(work);
  CAssTEIL1(work);
  CAssTEIL2(work);
  CAssTEIL3(work);
  CAssTEIL4(work);
  CAssTEIL5(work);
}

// Non-Bube cards of a suit in espPlace (trump code: the Bube sits on place 0).
int SuitCardsWithoutBube(const PlayerPlace& e, int suit) {
  int n = 0;
  for (int i = 0; i < 12; ++i) {
    uint8_t c = e.slots[i];
    if (c != 0 && CardSuit(c) == suit && (c & 7) != 0) ++n;
  }
  return n;
}

}  // namespace

void ProfiMakeRZWandSpielart(PlaySkatType* work, PlayModul* m, bool withRamsch, int16_t style,
                             int16_t seat) {
  if (work == nullptr || m == nullptr || seat < 0 || seat > 2) return;
  SkatOOPLink* link = OopLinkOf(m);
  if (link == nullptr) {
    // No object player: the rule-based valuation.
    MakeRZWandSpielart(m, work, withRamsch, style, seat);
    return;
  }
  // The counts are rebuilt from the slots before the choice, and the value is computed only after
  // the Null check, which may still change the game.
  RecountEsp(work);
  bool limit = ObjectChoiceIntoEsp(link, work, withRamsch, style, seat, false, 17);
  PlayerPlace& e = work->espPlace;
  CAssRZNULL(work, m->dealer, seat, withRamsch);
  m->CalcReizwert(work, seat);
  bool isNull = (e.gameByte & kGbNull) != 0;
  // With this flag set, GameClassFromByte answers Null before it looks at any other bit.
  if (isNull) e.gameByte |= kGbNullFlag;
  // An unsure suit or Grand choice is valued at 18 in place of the computed figure; Null keeps its
  // own value.
  if (limit && !isNull) e.reizwert = static_cast<uint8_t>(m->CompressRZW(18));
}

void ProfiSkatDruecken(PlaySkatType* work, PlayModul* m, bool withRamsch, int16_t style,
                       int16_t seat) {
  if (work == nullptr || m == nullptr || seat < 0 || seat > 2) return;
  SkatOOPLink* link = OopLinkOf(m);
  if (link == nullptr) {
    SkatDruecken(m, work, withRamsch, style, seat);
    return;
  }
  PlayerPlace& e = work->espPlace;
  work->skatState = 0;
  // 1. A Hand game: the skat stays where it lies.
  if (IsNullGameByte(e.gameByte) && (e.nullVariant & 1)) {
    work->skatState = 1;
    work->gameClass = kClassNull;
    e.slots[0] = e.slots[1] = 0;
    CAssUMCODE(work);
    CAssTEIL0(work);
    return;
  }
  if (!IsNullGameByte(e.gameByte) && (e.gameByte & kGbHand)) {
    // The slots are left as they are here, since the skat is not exchanged in a Hand game.
    work->skatState = 1;
    work->gameClass = (e.gameByte & kGbGrand) ? kClassGrand : kClassSuit;
    return;
  }
  // Values compared in full (the one-byte form of the highest bids is not
  // ordered across the tables).
  const int16_t bid = m->ExpandRZW(work->bid);
  // Captures by reference, so each call sees the current e.reizwert and can be repeated after
  // every new valuation.
  auto reaches = [&]() { return m->ExpandRZW(e.reizwert) >= bid; };
  // The valuation below overwrites the game in espPlace; these copies are what step 4 uses to go
  // back to the game that was bid.
  const uint8_t oldGame = e.gameByte, oldTrump = e.trumpSuit, oldRisk = e.risk;
  const int16_t oldMax = m->ExpandRZW(e.reizwert);

  // 2. The twelve cards valued again; the game without the Hand level.
  ProfiMakeRZWandSpielart(work, m, withRamsch, style, seat);
  ReduceNullOuvertRzw(m, work, work->bid);
  // Must be read before RemoveHandLevel, which turns variant 3 into 2. The hand then plays Null
  // Ouvert at 46 if that covers the bid.
  bool nullOuvertHand = IsNullGameByte(e.gameByte) && e.nullVariant == 3;
  RemoveHandLevel(e);
  m->CalcReizwert(work, seat);
  if (nullOuvertHand && bid <= 46) {
    e.gameByte = kGbNullGame;
    e.nullVariant = 2;
    e.reizwert = 46;
  }
  // 3. The object player asked for a game that reaches the bid.
  if (!reaches()) {
    ObjectChoiceIntoEsp(link, work, withRamsch, style, seat, true, bid);
    RemoveHandLevel(e);
    m->CalcReizwert(work, seat);
  }
  // 4. Still short of the bid.
  if (!reaches()) {
    bool overbid = false;
    // A hand that was bid as Null goes back to it if its risk was low enough. Bid 23 with risk 3
    // gives plain Null; bid 35 needs risk 2 or less and gives Null Ouvert.
    if (IsNullGameByte(oldGame) && ((bid <= 23 && oldRisk <= 3) || (bid <= 46 && oldRisk <= 2))) {
      e.gameByte = oldGame;
      e.nullVariant = (bid <= 23 && oldRisk <= 3) ? 0 : 2;
      work->gameClass = kClassNull;
    } else if (oldMax <= 18) {
      overbid = true;
    } else {
      bool reached = false;
      // Lowers the risk a step at a time, down to 1 at the least, and values the hand by the rules
      // each time until the bid is reached. The Hand level is removed on each pass because the
      // skat has been taken up.
      while (e.risk > 1 && !reached) {
        e.risk = static_cast<uint8_t>(e.risk - 1);
        MakeRZWandSpielart(m, work, withRamsch, style, seat);
        RemoveHandLevel(e);
        m->CalcReizwert(work, seat);
        reached = reaches();
      }
      e.risk = oldRisk;
      if (!reached) {
        e.gameByte = oldGame;
        CAssTEIL1(work);
        CAssTEIL2(work);
        CAssTEIL3(work);
        CAssTEIL4(work);
        // Buben and the other cards of the old suit are counted apart, so the trump Bube is not
        // counted twice: 3 Buben and 4 more cards give 7. Without an old suit only the Buben
        // count.
        int tc = e.bubeCount + (oldTrump <= 3 ? SuitCardsWithoutBube(e, oldTrump) : 0);
        if (!((oldGame & kGbSuit) && e.reizwert == 17 && e.trumpCount > tc)) {
          e.trumpSuit = oldTrump;
          e.trumpCount = static_cast<uint8_t>(tc);
        }
        CAssTEIL5(work);
        RemoveHandLevel(e);
        m->CalcReizwert(work, seat);
        overbid = !reaches();
      }
    }
    if (overbid) {
      // VorschlagKaDrue reads either of these two values as "no game found". The return comes
      // before any cards are chosen for the skat.
      work->gameClass = 255;
      work->skatState = 7;
      return;
    }
  }
  // 5. The push for the game.
  if (IsNullGameByte(e.gameByte)) {
    work->gameClass = kClassNull;
    CAssUMCODE(work);
    CAssTEIL0(work);
    if (style > 8)
      DrueckeNull(work);
    else
      CAssDRNULL(work);
  } else if (e.gameByte & kGbGrand) {
    work->gameClass = kClassGrand;
    DrueckeGrand(work, style);
  } else {
    // A byte that names neither Null nor Grand is played as a suit game. If no valid trump suit is
    // known, the old one is taken, and Karo if there was none.
    if (!(e.gameByte & kGbSuit)) e.gameByte = static_cast<uint8_t>((e.gameByte & ~kGbGrand) | kGbSuit);
    if (e.trumpSuit > 3) {
      e.trumpSuit = oldTrump <= 3 ? oldTrump : 0;
      CAssTEIL5(work);
    }
    work->gameClass = kClassSuit;
    DrueckeFarbe(work, style);
  }
  bool isNull = work->gameClass == kClassNull;
  for (int i = 0; i < 2; ++i) {
    // The chosen cards stand in slots 0 and 1. They go to CAssMERAUS in the code of the game,
    // while trickCards takes trump code, so Null cards are converted for it.
    work->argCard = e.slots[i];
    CAssMERAUS(work);
    work->trickCards[i] = isNull ? ToolGetGrandCode(e.slots[i]) : e.slots[i];
  }
  work->argCount = 1;
  work->argSeat = 0;
  CAssSUMAUS(work);
}
