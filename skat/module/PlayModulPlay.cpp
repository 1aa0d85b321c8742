// The Skat game module: trick play, the engine of each seat, legality and
// the trick winner.
#include <cstring>

#include "platform/DialogItems.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/OopBridge.h"
#include "skat/module/PlayModul.h"

// --- legality and winner (deck order) --------------------------------------------

namespace {
// The bit of a deck byte: card c (1..32) is bit c - 1; 0 and the bytes above
// 32 hold no card.
struct DeckBits {
  uint32_t bit[256];
  constexpr DeckBits() : bit() {
    for (int c = 1; c <= 32; ++c) bit[c] = 1u << (c - 1);
  }
};
constexpr DeckBits kDeckBits;
}  // namespace

// The cards 1..32 of a seat's ten deck places as a card bit set.
uint32_t PlayModul::HandMaskDeck(int16_t seat) const {
  const SkatKarten* d = deck + 10 * seat;
  uint32_t a = kDeckBits.bit[d[0]] | kDeckBits.bit[d[1]] | kDeckBits.bit[d[2]] | kDeckBits.bit[d[3]] |
               kDeckBits.bit[d[4]];
  uint32_t b = kDeckBits.bit[d[5]] | kDeckBits.bit[d[6]] | kDeckBits.bit[d[7]] | kDeckBits.bit[d[8]] |
               kDeckBits.bit[d[9]];
  return a | b;
}

bool PlayModul::HoldsCard(int16_t seat, SkatKarten card) const {
  if (seat < 0 || seat > 2 || card == 0 || card > 32) return false;
  return (HandMaskDeck(seat) >> (card - 1)) & 1u;
}

namespace {
// Trumps of a game class and word as a card bit set.
uint32_t TrumpMaskFor(uint8_t cls, SpielArtAll word) {
  uint32_t mask = 0;
  if (cls != kClassNull && cls != kClassNone) {
    for (int k = 1; k <= 32; ++k) {
      bool trump = (k & 7) == 5;  // a Bube
      if (cls == kClassSuit)
        for (int s = 0; s < 4; ++s)
          if ((word & (1 << s)) && CardSuit(k) == s) trump = true;
      if (trump) mask |= 1u << (k - 1);
    }
  }
  return mask;
}
}  // namespace

uint32_t PlayModul::TrumpMaskDeck() const {
  uint8_t cls = work->gameClass;
  if (cls != trumpMaskClass_ || spielart != trumpMaskWord_) {
    trumpMask_ = TrumpMaskFor(cls, spielart);
    trumpMaskClass_ = cls;
    trumpMaskWord_ = spielart;
  }
  return trumpMask_;
}

bool PlayModul::IsTrumpDeck(SkatKarten c) const {
  return c >= 1 && c <= 32 && ((TrumpMaskDeck() >> (c - 1)) & 1u);
}

// Rank for the trick: trumps above everything, then the led suit.
int PlayModul::TrumpRankDeck(SkatKarten c) const {
  if (work->gameClass == kClassNull) {
    int p = c & 7;
    return p == 0 ? 8 : p;
  }
  if ((c & 7) == 5) return 200 + CardSuit(c);
  int code = ToolGetGrandCode(c) & 7;
  if (code == 0) code = 8;
  return IsTrumpDeck(c) ? 100 + code : code;
}

bool PlayModul::IsLegalCard(int16_t seat, SkatKarten card) const {
  if (seat < 0 || seat > 2 || card == 0 || card > 32) return false;
  uint32_t hand = HandMaskDeck(seat);
  uint32_t bit = 1u << (card - 1);
  if (!(hand & bit)) return false;
  if (trickLeader < 0 || trickLeader > 2 || seat == trickLeader) return true;
  SkatKarten led = trick[trickLeader];
  if (led == 0) return true;
  // The cards that follow the led card: trumps after a trump, else the led
  // suit without its trumps.
  uint32_t trumps = TrumpMaskDeck();
  uint32_t follows = 0;
  if (led <= 32)
    follows = ((trumps >> (led - 1)) & 1u) ? trumps : (0xFFu << (8 * CardSuit(led))) & ~trumps;
  return (follows & bit) || !(follows & hand);
}

int16_t PlayModul::TrickWinner() const {
  int16_t lead = trickLeader < 0 ? 0 : trickLeader;
  SkatKarten led = trick[lead];
  int16_t best = lead;
  int bestRank = -1;
  bool ledTrump = IsTrumpDeck(led);
  for (int k = 0; k < 3; ++k) {
    int16_t s = static_cast<int16_t>((lead + k) % 3);
    SkatKarten c = trick[s];
    if (c == 0) continue;
    int r;
    if (IsTrumpDeck(c)) r = TrumpRankDeck(c);
    else if (!ledTrump && CardSuit(c) == CardSuit(led)) r = TrumpRankDeck(c);
    else r = -1;
    if (r > bestRank) {
      bestRank = r;
      best = s;
    }
  }
  return best;
}

SkatKarten PlayModul::FirstLegalCard(int16_t seat) const {
  for (int i = 0; i < 10; ++i) {
    SkatKarten c = deck[10 * seat + i];
    if (c != 0 && c <= 32 && IsLegalCard(seat, c)) return c;
  }
  return 0;
}

// --- moving one card ---------------------------------------------------------------

void PlayModul::TakeOutOfMasks(PlayerPlace* h, uint8_t code) {
  int suit = CardSuit(code), r = code & 7;
  uint8_t bit = static_cast<uint8_t>(1 << suit);
  bool trumpSuit = h->trumpSuit == suit;
  if (r == 7 && (h->assMask & bit)) {
    h->assMask &= static_cast<uint8_t>(~bit);
    if (trumpSuit) h->assMask &= static_cast<uint8_t>(~0x10);
    if (h->assCount) --h->assCount;
  } else if (r == 6 && (h->zehnMask & bit)) {
    h->zehnMask &= static_cast<uint8_t>(~bit);
    if (trumpSuit) h->zehnMask &= static_cast<uint8_t>(~0x10);
    if (h->zehnCount) --h->zehnCount;
  } else if (r == 0 && (h->bubeMask & bit)) {
    h->bubeMask &= static_cast<uint8_t>(~bit);
    if (h->bubeCount) --h->bubeCount;
  }
}

bool PlayModul::PlayFromRecord(PlayerPlace* hand, int16_t seat, SkatKarten c) {
  uint8_t code = GameCodeOf(c);
  int16_t slot = FindSlot(hand, code);
  if (slot < 0) return false;
  work->mover = static_cast<uint8_t>(seat);
  Ausspielen(work, hand, slot);
  if (work->gameClass == kClassNull) {
    work->trickCardsNull[seat] = c;
    work->trickCards[seat] = ToolGetGrandCode(c);
  } else {
    work->trickCards[seat] = code;
    TakeOutOfMasks(hand, code);
  }
  return true;
}

void PlayModul::RemoveFromDeck(int16_t seat, SkatKarten c) {
  SkatKarten* d = deck + 10 * seat;
  for (int i = 0; i < 10; ++i) d[i] = d[i] == c ? 0 : d[i];
}

void PlayModul::RecordCard(int16_t seat, SkatKarten c) {
  RemoveFromDeck(seat, c);
  trick[seat] = c;
  work->mover = static_cast<uint8_t>(seat);
  CAssABWE_P(work);
}

SkatKarten PlayModul::DeckOfTrickSlot(int16_t s) const {
  if (work->gameClass == kClassNull) {
    uint8_t c = work->trickCardsNull[s];
    return c;
  }
  return ToolGetNullCode(work->trickCards[s]);
}

void PlayModul::ClearStich() {
  std::memset(work->trickCards, 0, 3);
  std::memset(work->trickCardsNull, 0, 3);
  std::memset(trick, 0, sizeof trick);
  trickLeader = work->leader;
}

void PlayModul::BeginStichOhnePlay(bool clear) {
  SetSkatRulesHost(this);
  work->claimDepth = 0;
  // What the computer would take with the human's cards in this trick.
  if (StatsOn()) CalcErwValue(this);
  if (work->gameClass == kClassNull && work->trickNo <= 1) work->nullDefenceSuit = 7;
  if (clear) ClearStich();
  trickLeader = work->leader;
}

bool PlayModul::BeginStich(unsigned char& card, int16_t& seat) {
  card = 0;
  seat = -1;
  BeginStichOhnePlay(true);
  if (!IsClientPerson(0)) {
    // In Null the claim is the defenders' word that the declarer takes no
    // more cards: it names the declarer.
    auto claimer = [&](int16_t s) -> int16_t {
      return work->gameClass == kClassNull ? static_cast<int16_t>(work->espSeat) : s;
    };
    unsigned char claim = 0;
    if (work->leader == 1) {
      if (PlayOneSimuCard(1, claim)) {
        if (claim) seat = claimer(1);
        claim = 0;
        PlayOneSimuCard(2, claim);
        if (claim) seat = claimer(2);
      }
    } else if (work->leader == 2) {
      PlayOneSimuCard(2, claim);
      if (claim) seat = claimer(2);
    }
  }
  return true;
}

bool PlayModul::PlayOneSimuCard(int16_t seat, unsigned char& claim) {
  claim = 0;
  if (seat < 0 || seat > 2 || !seatIsComputer[seat]) return false;
  if (trick[seat] != 0 || GetCardsInHand(seat) == 0) return true;
  if (seat == work->espSeat && work->gameClass != kClassRamsch)
    PlayOneEspSimuCard(seat, true, claim);
  else
    PlayOneMitSimuCard(seat, true, claim);
  return true;
}

bool PlayModul::PlayOneSimuCardAsAssCode(int16_t seat, unsigned char& claim) {
  claim = 0;
  if (seat < 0 || seat > 2 || !seatIsComputer[seat]) return false;
  int16_t s = GetSuccPlayer(seat);
  if (trick[s] != 0 || GetCardsInHand(s) == 0) return true;
  if (s == work->espSeat && work->gameClass != kClassRamsch)
    PlayOneEspSimuCard(seat, false, claim);
  else
    PlayOneMitSimuCard(seat, false, claim);
  return true;
}

// The object player chooses for seat s; its card is played from the record
// the seat's hand was copied into.
bool PlayModul::ObjectEngineMove(PlayerPlace* hand, int16_t s, bool declarer,
                                 unsigned char& claim, SkatKarten& c) {
  uint8_t chosen = 0;
  if (!objectPlayer->ChooseCard(this, s, declarer, chosen, claim) || !IsLegalCard(s, chosen) ||
      !PlayFromRecord(hand, s, chosen))
    return false;
  c = chosen;
  return true;
}

// A card the rule-based engine put into the trick slot counts only when it is
// legal and really left the seat's record.
bool PlayModul::AcceptEngineCard(PlayerPlace* hand, int16_t s, SkatKarten c, uint8_t cls,
                                 const char* errTag) {
  bool ok = c != 0 && IsLegalCard(s, c) && FindSlot(hand, GameCodeOf(c)) < 0;
  if (ok && cls != kClassNull) TakeOutOfMasks(hand, ToolGetGrandCode(c));
  if (!ok && c != 0) ModError(errTag);
  return ok;
}

// Books the move; when no engine chose a playable card the first legal card
// is played from the state before the attempt.
void PlayModul::FinishMove(PlayerPlace* hand, int16_t s, SkatKarten c, bool done,
                           const Snapshot& snap, const char* errTag) {
  if (!done) {
    ++fallbackMoves;
    Restore(snap);
    *hand = work->seatPlace[s];
    c = FirstLegalCard(s);
    if (c == 0 || !PlayFromRecord(hand, s, c)) {
      ModError(errTag);
      return;
    }
  }
  work->seatPlace[s] = *hand;
  RecordCard(s, c);
}

void PlayModul::PlayOneEspSimuCard(int16_t seat, bool normal, unsigned char& claim) {
  SetSkatRulesHost(this);  // the rule-based claim checks simulate on this table
  int16_t s = normal ? seat : GetSuccPlayer(seat);
  claim = 0;
  Snapshot snap;
  Save(snap);
  work->espPlace = work->seatPlace[s];
  work->mover = static_cast<uint8_t>(s);
  uint8_t cls = work->gameClass;
  SkatEngine engine = EngineForStyle(cls, true, seatStyle[s]);
  SkatKarten c = 0;
  bool done = false;
  if (engine == SkatEngine::kObject && objectPlayer != nullptr) {
    done = ObjectEngineMove(&work->espPlace, s, true, claim, c);
  } else if (engine != SkatEngine::kHook) {
    switch (cls) {
      case kClassNull: CCNullEspExpert(work); break;
      case kClassGrand: CCGrandEspExpert(work); break;
      case kClassSuit: CCFarbeEspExpert(work); break;
      default: ModError("Ramsch 1"); break;
    }
    if (cls == kClassNull) {
      uint8_t n = work->trickCardsNull[s] ? work->trickCardsNull[s] : work->trickCards[s];
      work->trickCardsNull[s] = n;
      work->trickCards[s] = ToolGetGrandCode(n);
    }
    c = DeckOfTrickSlot(s);
    done = AcceptEngineCard(&work->espPlace, s, c, cls, "ESP card OOP");
  }
  FinishMove(&work->espPlace, s, c, done, snap, "ESP card OOP");
}

void PlayModul::RunDefenderEngine(int16_t s, uint8_t cls) {
  switch (cls) {
    case kClassNull: CCNullMitExpert(work); break;
    case kClassGrand: CCGrandMitExpert(work); break;
    case kClassSuit: CCFarbeMitExpert(work); break;
    case kClassRamsch: CCRamschExpert(work); break;
    default: break;
  }
  (void)s;
}

static void RotateBack(uint8_t* t) {  // old slot s -> new slot s-1
  uint8_t a = t[0];
  t[0] = t[1];
  t[1] = t[2];
  t[2] = a;
}
static void RotateForward(uint8_t* t) {  // old slot s -> new slot s+1
  uint8_t a = t[2];
  t[2] = t[1];
  t[1] = t[0];
  t[0] = a;
}

void PlayModul::PlayOneMitSimuCard(int16_t seat, bool normal, unsigned char& claim) {
  SetSkatRulesHost(this);  // the rule-based claim checks simulate on this table
  int16_t s = normal ? seat : GetSuccPlayer(seat);
  claim = 0;
  Snapshot snap;
  Save(snap);
  uint8_t cls = work->gameClass;
  SkatEngine engine = EngineForStyle(cls, false, seatStyle[s]);
  if (!normal && cls == kClassGrand) engine = SkatEngine::kRules;
  SkatKarten c = 0;
  bool done = false;
  work->mitPlace = work->seatPlace[s];
  if (engine == SkatEngine::kObject && objectPlayer != nullptr) {
    done = ObjectEngineMove(&work->mitPlace, s, false, claim, c);
  } else if (engine != SkatEngine::kHook) {
    uint8_t savedTrick[3], savedNull[3];
    std::memcpy(savedTrick, work->trickCards, 3);
    std::memcpy(savedNull, work->trickCardsNull, 3);
    if (normal) {
      work->mover = static_cast<uint8_t>(GetPrevPlayer(s));
      work->leader = static_cast<uint8_t>(GetPrevPlayer(work->leader));
      work->espSeat = static_cast<uint8_t>(GetPrevPlayer(work->espSeat));
      RotateBack(work->trickCards);
      RotateBack(work->trickCardsNull);
      // The voids are kept per seat as well: they turn with the seats so
      // that the routines read and mark the voids of the right players.
      RotateBack(work->voidMask);
    } else {
      work->mover = static_cast<uint8_t>(s);
    }
    RunDefenderEngine(s, cls);
    int16_t m = work->mover;
    uint8_t played = cls == kClassNull ? (work->trickCardsNull[m] ? work->trickCardsNull[m]
                                                                  : ToolGetNullCode(work->trickCards[m]))
                                       : work->trickCards[m];
    if (normal) {
      work->leader = static_cast<uint8_t>(GetSuccPlayer(work->leader));
      work->espSeat = static_cast<uint8_t>(GetSuccPlayer(work->espSeat));
      RotateForward(work->trickCards);
      RotateForward(work->trickCardsNull);
      RotateForward(work->voidMask);
    }
    std::memcpy(work->trickCards, savedTrick, 3);
    std::memcpy(work->trickCardsNull, savedNull, 3);
    work->mover = static_cast<uint8_t>(s);
    c = cls == kClassNull ? played : ToolGetNullCode(played);
    if (cls == kClassNull) {
      work->trickCardsNull[s] = c;
      work->trickCards[s] = ToolGetGrandCode(c);
    } else {
      work->trickCards[s] = played;
    }
    done = AcceptEngineCard(&work->mitPlace, s, c, cls, "Human card");
  }
  // Null: a defender leading learns whether the declarer can still be forced
  // to take a trick (asked before its card is on the table), reckoned the
  // way the object player reckons it, straight from the table: the object
  // player need not follow a Null game it never plays in.
  if (cls == kClassNull && objectPlayer != nullptr && s == trickLeader && trick[s] == 0)
    claim = DeclarerCannotBeForced() ? 1 : 0;
  FinishMove(&work->mitPlace, s, c, done, snap, "Human card");
}

int16_t PlayModul::DoPlayOneCard(int16_t card, int16_t& seat) {
  if (gAktKartenspiel != kSkat) return 0;
  seat = -1;
  SkatKarten c = static_cast<SkatKarten>(card);
  if (card < 1 || card > 32 || trick[0] != 0 || !IsLegalCard(0, c)) return 0;
  bool declarer = work->espSeat == 0 && work->gameClass != kClassRamsch;
  PlayerPlace keep = work->espPlace;
  work->espPlace = work->seatPlace[0];
  if (!PlayFromRecord(&work->espPlace, 0, c)) {
    work->espPlace = keep;
    ModError("Human card");
    return 0;
  }
  CheckForMenschAndNull(work, card);
  work->seatPlace[0] = work->espPlace;
  if (!declarer) work->espPlace = keep;
  RecordCard(0, c);
  if (!IsClientPerson(0)) {
    unsigned char claim = 0;
    if (work->leader == 0) {
      if (PlayOneSimuCard(1, claim)) {
        if (claim) seat = 1;
        claim = 0;
        PlayOneSimuCard(2, claim);
        if (claim) seat = 2;
      }
    } else if (work->leader == 2) {
      PlayOneSimuCard(1, claim);
      if (claim) seat = 1;
    }
  }
  return 1;
}

void PlayModul::DoPlayClientCard(int16_t card, int16_t seat) {
  SkatKarten c = static_cast<SkatKarten>(card);
  if (seat < 0 || seat > 2 || card < 1 || card > 32 || trick[seat] != 0 || !IsLegalCard(seat, c)) {
    // A card that is not in the seat's hand or not legal is refused.
    ++rejectedInputs;
    ModError("Richtige Karte");
    return;
  }
  bool declarer = work->espSeat == seat && work->gameClass != kClassRamsch;
  PlayerPlace keep = work->espPlace;
  work->espPlace = work->seatPlace[seat];
  if (!PlayFromRecord(&work->espPlace, seat, c)) {
    work->espPlace = keep;
    ++rejectedInputs;
    ModError("Human card OOP Netz");
    return;
  }
  work->seatPlace[seat] = work->espPlace;
  if (!declarer) work->espPlace = keep;
  work->declMarker = 255;
  RecordCard(seat, c);
}

void PlayModul::CheckForMenschAndNull(PlaySkatType* ps, int16_t card) {
  if (ps->gameClass == kClassNull && ps->leader == 0 && ps->espSeat != 0 && ps->nullDefenceSuit == 7)
    ps->nullDefenceSuit = static_cast<uint8_t>(CardSuit(card));
}

bool PlayModul::IsHumanNextPlayer() {
  if (trick[0] == 0 || trick[1] == 0 || trick[2] == 0) return false;
  return TrickWinner() == 0;
}

void PlayModul::EndStich() {
  for (int s = 0; s < 3; ++s) lastTrick[s] = trick[s];
  lastTrickLeader = work->leader;
  if (work->trickNo >= 1 && work->trickNo <= 10) {
    std::memcpy(playedTricks[work->trickNo - 1], trick, 3);
    playedLeaders[work->trickNo - 1] = work->leader;
  }
  int16_t winner = TrickWinner();
  int16_t d = work->espSeat;
  bool ramsch = work->gameClass == kClassRamsch;
  bool isNull = work->gameClass == kClassNull;
  int before0 = work->augen[0], before1 = work->augen[1];
  work->leader = static_cast<uint8_t>(winner);
  int side = ramsch ? winner : (winner == d ? 0 : 1);
  for (int s = 0; s < 3; ++s) work->trickCards[s] = ToolGetGrandCode(trick[s]);
  work->argCount = 2;
  work->argSeat = static_cast<uint8_t>(side);
  int gained = CAssSUMAUS(work);
  ++tricksTaken[winner];
  augenTaken[winner] = static_cast<int16_t>(augenTaken[winner] + gained);
  if (!IsClientPerson(0)) lastTrickWinner = winner;
  ++work->trickNo;
  if (StatsOn()) {
    int g = (isNull || ramsch) ? 0 : gained;
    SkatDisplayPref* p = pref_;
    if (winner == 0 && d == 0) {
      ++p->statTricksDeclarer;
      p->statAugenDeclarer += g;
    } else if (winner == 0) {
      ++p->statTricksDefender;
      p->statAugenDefender += g;
    } else if (d != 0 && winner != d) {
      ++p->statTricksPartner;
      p->statAugenPartner += g;
    }
    if (gSkatModulHooks) gSkatModulHooks->NotifyInfoUpdate(0, 1);
  }
  (void)before0;
  (void)before1;
  if (claimActive && !isNull && winner != claimSeat) {
    work->trickNo = 11;
    if (ramsch) {
      if (claimSeat >= 0 && claimSeat <= 2) {
        work->augen[claimSeat] = static_cast<uint8_t>(work->augen[claimSeat] + claimPoints);
        work->tookTrick[claimSeat] = 1;
      }
    } else {
      work->augen[0] = static_cast<uint8_t>(claimAugen);
      work->augen[1] = static_cast<uint8_t>(120 - claimAugen);
      work->tookTrick[1] = 1;
    }
  }
}

void PlayModul::ServerSendEndStich(int16_t seat) {
  EndStich();
  if (seat >= 0 && seat <= 2) {
    work->leader = static_cast<uint8_t>(seat);
    lastTrickWinner = seat;
  }
}

bool PlayModul::FinishGame() {
  if (work->trickNo > 10) return true;
  if (work->gameClass == kClassNull) return work->tookTrick[0] != 0;
  if ((work->gameClass == kClassSuit || work->gameClass == kClassGrand) &&
      (work->espPlace.gameByte & kGbOuvert) && work->augen[1] > 0)
    return true;
  return false;
}

int16_t PlayModul::VorschlagCard(unsigned char& claim) {
  claim = 0;
  if (trick[0] != 0 || GetCardsInHand(0) == 0) return -1;
  // With the Shift key: the card seat 0 played in this trick when the deal
  // was played before, while it is still a card seat 0 may play.
  if (gShiftKeyDown) {
    SkatKarten old = OopOldTrickCard(this, work->trickNo, 0);
    if (old != 0 && IsLegalCard(0, old)) return old;
  }
  Snapshot snapBuf;
  Snapshot* snap = &snapBuf;
  Save(*snap);
  ++simDepth_;
  gNoDebugMsg = 1;
  seatIsComputer[0] = 1;
  if (pref_) seatStyle[0] = static_cast<uint8_t>(ConvertHumanToCompu(pref_->hintStyle));
  PlayOneSimuCard(0, claim);
  int16_t card = trick[0];
  --simDepth_;
  Restore(*snap);
  (void)snap;
  // A seat that takes all remaining tricks may answer with the claim alone:
  // the hint still names a card the human may play.
  for (int i = 0; card == 0 && i < 10; ++i)
    if (deck[i] >= 1 && deck[i] <= 32 && IsLegalCard(0, deck[i])) card = deck[i];
  return card == 0 ? -1 : card;
}
