// The object player's side of the bridge to the Skat module.
#include "skat/oop/SkatOOPLink.h"

#include <cstring>

#include "skat/oop/SkatOOP.h"

namespace {
// Game classes of the module.
enum : uint8_t { kClsNull = 0, kClsGrand = 1, kClsSuit = 2, kClsRamsch = 3 };
// Modifier bits of the game byte; the object player's word uses the same.
constexpr uint8_t kModifierBits = 0x08 | 0x10 | 0x20 | 0x40;
}  // namespace

uint8_t SkatOOPLink::DeckToCode(uint8_t c) {
  if (c < 1 || c > 32) return 0;
  // Deck ranks 7, 8, 9, 10, Bube, Dame, Koenig, Ass -> 7, 8, 9, Bube, Dame, Koenig, 10, Ass.
  static const uint8_t kRank[8] = {0, 1, 2, 3, 7, 4, 5, 6};
  int base = ((c - 1) / 8) * 8;
  int r = kRank[c & 7];
  return static_cast<uint8_t>(r == 0 ? base + 8 : base + r);
}

uint8_t SkatOOPLink::CodeToDeck(uint8_t code) {
  if (code < 1 || code > 32) return 0;
  return static_cast<uint8_t>(DopCodeToNull(code));
}

void SkatOOPLink::GameWord(uint8_t cls, uint8_t gameByte, uint8_t variant, uint8_t trumpSuit,
                           uint32_t* word, int32_t* suit) {
  uint32_t w = 0;
  int32_t f = kFarbeTrumpf;
  uint32_t mods = gameByte & kModifierBits;
  switch (cls) {
    case kClsSuit:
      w = kOopFarbe | mods;
      if (trumpSuit <= 3) f = trumpSuit;
      break;
    case kClsGrand:
      w = kOopGrand | mods;
      break;
    case kClsNull: {
      static const uint32_t kVariant[4] = {0, kOopNullHand, kOopNullOuvert, kOopNullOuvertHand};
      w = kOopNull | kVariant[variant & 3];
      break;
    }
    case kClsRamsch:
      w = kOopRamsch;
      break;
    default:
      break;
  }
  if (word) *word = w;
  if (suit) *suit = f;
}

SkatOOPLink::~SkatOOPLink() {
  if (gAssOOP == ai_) gAssOOP = nullptr;
  if (ai_) ai_->Free();
  ai_ = nullptr;
  // The base and scratch copies share the reason-log blocks with the
  // object; only the object releases them.
  delete base_;
  base_ = nullptr;
  delete scratch_;
  scratch_ = nullptr;
}

bool SkatOOPLink::Init(SkatDisplayPref* pref, char* dopPref) {
  if (ai_) return true;
  ai_ = new SkatOOPCalcBestCard();
  base_ = new SkatOOPCalcBestCard();
  ai_->InitToolbox(pref);
  ai_->SetTypePtr(dopPref);
  gAssOOP = ai_;
  return true;
}

namespace {
// An object player copied from another: it logs into no block of the source.
void DropLogs(SkatOOPCalcBestCard* o) {
  for (int s = 0; s < 4; ++s) {
    o->logHandle[s] = nullptr;
    o->place[s].reasonLog = nullptr;
  }
}
}  // namespace

void SkatOOPLink::CopyTo(SkatOOPLink& other) const {
  if (&other == this || !ai_ || !other.ai_) return;
  SkatOOPCalcBestCard* o = other.ai_;
  for (int s = 0; s < 4; ++s)
    if (o->logHandle[s]) DisposeHandle(reinterpret_cast<char*>(o->logHandle[s]));
  *o = *ai_;
  DropLogs(o);
  *other.base_ = *base_;
  DropLogs(other.base_);
  for (int s = 0; s < 3; ++s) other.baseLogCount_[s] = -1;
  other.started_ = started_;
  std::memcpy(other.dealComputer_, dealComputer_, sizeof dealComputer_);
  std::memcpy(other.dealSeen_, dealSeen_, sizeof dealSeen_);
  other.gameSeen_ = gameSeen_;
  other.wordSeen_ = wordSeen_;
  other.declSeen_ = declSeen_;
  std::memcpy(other.pending_, pending_, sizeof pending_);
  other.pendingCount_ = pendingCount_;
}

void SkatOOPLink::ResetForDeal(unsigned char keepTricks) {
  SkatOOPCalcBestCard* o = ai_;
  if (keepTricks) {
    o->InitForNewGame(1);
  } else {
    // The record of the last playing survives the reset of a deal that is
    // already under way.
    Stichtyp old[12];
    std::memcpy(old, o->alteStiche, sizeof old);
    o->InitForNewGame(0);
    std::memcpy(o->alteStiche, old, sizeof old);
  }
  o->sauPerson = o->superSauPerson = -1;
  started_ = false;
  pendingCount_ = 0;
}

void SkatOOPLink::NewDeal(const SkatOopTable* finished, bool replay) {
  if (!ai_) return;
  // Which seats the computer plays, as the deal starts (trials of a game
  // change the table's flags for a moment).
  if (finished)
    for (int s = 0; s < 3; ++s) dealComputer_[s] = finished->isComputer[s];
  // The tricks the table finished are closed in the object player, so that
  // its record of the deal is complete (the sync ends there).
  if (replay && finished && finished->gameRunning) Sync(*finished);
  if (pendingCount_ > 0) RestoreBase();
  ResetForDeal(replay ? 1 : 0);
  if (!replay) std::memset(ai_->alteStiche, 0, sizeof ai_->alteStiche);
}

uint8_t SkatOOPLink::OldTrickCard(int16_t trickNo, int16_t seat) const {
  if (!ai_ || trickNo < 1 || trickNo > 10 || seat < 0 || seat > 2) return 0;
  int16_t c = ai_->alteStiche[trickNo - 1].karte[seat];
  return (c >= 1 && c <= 32) ? CodeToDeck(static_cast<uint8_t>(c)) : 0;
}

int16_t SkatOOPLink::ChooseGame(const uint8_t twelve[12], int16_t seat, int16_t strength,
                                int16_t leader, bool withRamsch, unsigned char* limit,
                                uint32_t* word, int32_t* trumpSuit, int16_t* trumpCount,
                                bool forced, int16_t bid) {
  if (limit) *limit = 0;
  if (word) *word = 0;
  if (trumpSuit) *trumpSuit = kFarbeTrumpf;
  if (trumpCount) *trumpCount = 0;
  if (!ai_ || seat < 0 || seat > 2) return 0;
  SkatOOPCalcBestCard* o = ai_;
  // The choice comes before the game: the object player values the hand as
  // at the deal (nothing played, nobody known void); the game it may have
  // followed is redone at the start of play.
  if (pendingCount_ > 0) RestoreBase();
  ResetForDeal(0);
  DoppelPlayerPlace& p = o->place[seat];
  std::memset(p.hand, 0, sizeof p.hand);
  for (int i = 0; i < 12; ++i) p.hand[i] = DeckToCode(twelve[i]);
  p.staerke = strength;
  o->CalcAllCardArts(p);
  o->ausspieler = leader;
  unsigned char lim = 0;
  int16_t g = o->CheckSolis(seat, &p, 0, forced ? 1 : 0, withRamsch ? 1 : 0, &lim, bid, 1);
  if (limit) *limit = lim;
  if (word) *word = p.spielwahl.spielart;
  if (trumpSuit) *trumpSuit = p.spielwahl.trumpfFarbe;
  if (trumpCount) *trumpCount = p.farbCount[4];
  return g;
}

bool SkatOOPLink::Fail() {
  started_ = false;
  pendingCount_ = 0;
  return false;
}

void SkatOOPLink::SaveBase() {
  *base_ = *ai_;
  for (int s = 0; s < 3; ++s) baseLogCount_[s] = ai_->logHandle[s] ? ai_->logHandle[s]->count : -1;
}

void SkatOOPLink::RestoreBase() {
  DopReasonLog* logs[3] = {ai_->logHandle[0], ai_->logHandle[1], ai_->logHandle[2]};
  *ai_ = *base_;
  for (int s = 0; s < 3; ++s)
    if (logs[s] && ai_->logHandle[s] == logs[s] && baseLogCount_[s] >= 0)
      logs[s]->count = baseLogCount_[s];
}

bool SkatOOPLink::Kept(const SkatOopTable& t, int i) const {
  const Pending& p = pending_[i];
  // A card chosen for a seat the table does not play itself (a hint for the
  // human) is a trial, even when the human then plays the same card.
  if (!t.isComputer[p.seat]) return false;
  return (t.trickNo == p.trick && t.trick[p.seat] == p.card) ||
         (t.trickNo == p.trick + 1 && t.lastTrick[p.seat] == p.card);
}

bool SkatOOPLink::StartGame(const SkatOopTable& t) {
  started_ = false;
  pendingCount_ = 0;
  if (t.trickNo < 1 || t.trickNo > 11) return false;
  int16_t firstLeader = t.trickNo == 1 ? t.leader : t.trickLeaders[0];
  if (firstLeader < 0 || firstLeader > 2) return false;
  bool ramsch = t.gameClass == kClsRamsch;
  int16_t d = ramsch ? -1 : t.declarer;
  // The hands at the start of play: as dealt; the declarer's with the skat
  // taken up and the two pushed cards out.
  uint8_t start[3][10] = {};
  for (int16_t s = 0; s < 3; ++s) {
    uint8_t twelve[12];
    std::memcpy(twelve, t.savedDeal + 10 * s, 10);
    twelve[10] = twelve[11] = 0;
    if (s == d) {
      twelve[10] = t.savedDeal[30];
      twelve[11] = t.savedDeal[31];
      for (uint8_t p : t.pushed)
        for (uint8_t& c : twelve)
          if (p != 0 && c == p) {
            c = 0;
            break;
          }
    }
    int n = 0;
    for (uint8_t c : twelve) {
      if (c < 1 || c > 32) continue;
      if (n == 10) return false;
      start[s][n++] = c;
    }
    if (n != 10) return false;
    for (uint8_t c : t.hands[s]) {
      if (c < 1 || c > 32) continue;
      bool found = false;
      for (uint8_t x : start[s]) found = found || x == c;
      if (!found) return false;
    }
  }
  SkatOOPCalcBestCard* o = ai_;
  ResetForDeal(0);
  for (int16_t s = 0; s < 3; ++s) {
    DoppelPlayerPlace& p = o->place[s];
    p.istComputer = p.echterComputer = dealComputer_[s];
    std::memset(p.hand, 0, sizeof p.hand);
    for (int i = 0; i < 10; ++i) p.hand[i] = DeckToCode(start[s][i]);
    p.staerke = t.strength[s];
  }
  o->stichNr = 1;
  o->ausspieler = firstLeader;
  // The skat: the pushed cards (in Hand games the skat as it lies).
  uint8_t skat1 = t.savedDeal[30], skat2 = t.savedDeal[31];
  if (!ramsch && (t.pushed[0] || t.pushed[1])) {
    skat1 = t.pushed[0];
    skat2 = t.pushed[1];
  }
  int16_t c1 = DeckToCode(skat1), c2 = DeckToCode(skat2);
  o->skatAugen = ramsch ? 0
                        : static_cast<int16_t>(DoppelCalcSpielart::GetAugen(c1) +
                                               DoppelCalcSpielart::GetAugen(c2));
  o->reizwert = t.bid;
  DopTrumpfInfo info{};
  GameWord(t.gameClass, t.gameByte, t.nullVariant, t.trumpSuit, &info.spielart, &info.trumpfFarbe);
  o->InitPlayCards(&info, d, c1, c2);
  std::memcpy(dealSeen_, t.savedDeal, sizeof dealSeen_);
  gameSeen_ = t.gameCounter;
  wordSeen_ = t.spielart;
  declSeen_ = t.declarer;
  started_ = true;
  return true;
}

bool SkatOOPLink::PlayTableCard(int16_t seat, uint8_t deckCard) {
  if (redoNext_ < redoCount_) {
    const Pending& r = redo_[redoNext_];
    if (r.seat == seat && r.card == deckCard && r.trick == ai_->stichNr) {
      // A decision the table kept, taken back with a later one: made again
      // from the same state it gives the same card and leaves the object
      // player as the first time.
      ++redoNext_;
      unsigned char claim = 0;
      ai_->InitForDoPlayCard(seat);
      ai_->DoPlayCard(seat, claim);
      if (ai_->aktStich[seat] != DeckToCode(deckCard) || ai_->spielVirtuell) return false;
      pending_[pendingCount_++] = r;
      return true;
    }
  }
  return PlayInto(seat, deckCard);
}

bool SkatOOPLink::PlayInto(int16_t seat, uint8_t deckCard) {
  if (deckCard < 1 || deckCard > 32) return false;
  ai_->InitForDoPlayCard(seat);
  ai_->spielVirtuell = 0;
  return ai_->AusspielenCard(seat, DeckToCode(deckCard), kGrundMensch);
}

bool SkatOOPLink::Follow(const SkatOopTable& t) {
  SkatOOPCalcBestCard* o = ai_;
  // The tricks the table finished since: their cards in playing order, the
  // winner as the table's referee named it (the leader of the next trick).
  int16_t finished = static_cast<int16_t>(t.trickNo - 1);
  if (finished > 10) finished = 10;
  while (o->stichNr >= 1 && o->stichNr <= finished) {
    int i = o->stichNr - 1;
    int16_t lead = t.trickLeaders[i];
    if (lead < 0 || lead > 2) break;  // the game ended before (a claim)
    if (o->aktStich[0] == 0 && o->aktStich[1] == 0 && o->aktStich[2] == 0) o->ausspieler = lead;
    if (o->ausspieler != lead) return false;
    for (int k = 0; k < 3; ++k) {
      int16_t s = static_cast<int16_t>((lead + k) % 3);
      uint8_t c = t.tricks[i][s];
      if (o->aktStich[s] == 0) {
        if (!PlayTableCard(s, c)) return false;
      } else if (o->aktStich[s] != DeckToCode(c)) {
        return false;
      }
    }
    o->EndStich(nullptr);
    int16_t next = i + 1 < 10 ? t.trickLeaders[i + 1] : -1;
    int16_t winner = next >= 0 ? next : t.leader;
    if (o->ausspieler != winner) {
      // The table's referee names the winner.
      ++winnerDiffers;
      o->ausspieler = winner;
    }
    for (int s = 0; s < 4; ++s) o->aktStich[s] = 0;
  }
  if (t.trickNo > 10) return true;  // the game is over: nothing runs
  if (o->stichNr != t.trickNo) return false;
  // The cards of the running trick, in playing order.
  int16_t lead = (t.trickLeader >= 0 && t.trickLeader <= 2) ? t.trickLeader : t.leader;
  if (o->aktStich[0] == 0 && o->aktStich[1] == 0 && o->aktStich[2] == 0) o->ausspieler = lead;
  if (o->ausspieler != lead) return false;
  for (int k = 0; k < 3; ++k) {
    int16_t s = static_cast<int16_t>((lead + k) % 3);
    uint8_t c = t.trick[s];
    if (c == 0) {
      if (o->aktStich[s] != 0) return false;
      continue;
    }
    if (o->aktStich[s] == 0) {
      if (!PlayTableCard(s, c)) return false;
    } else if (o->aktStich[s] != DeckToCode(c)) {
      return false;
    }
  }
  return true;
}

bool SkatOOPLink::Sync(const SkatOopTable& t) {
  if (!ai_ || !t.gameRunning || t.gameClass > kClsRamsch) return false;
  SkatOOPCalcBestCard* o = ai_;
  bool newGame = !started_ || std::memcmp(dealSeen_, t.savedDeal, sizeof dealSeen_) != 0 ||
                 gameSeen_ != t.gameCounter || wordSeen_ != t.spielart ||
                 declSeen_ != t.declarer || t.trickNo < o->stichNr;
  if (!newGame && pendingCount_ > 0) {
    int16_t kept = 0;
    while (kept < pendingCount_ && Kept(t, kept)) ++kept;
    if (kept < pendingCount_) {
      // Back to the state before the first of them; the decisions before
      // the first one the table did not keep are made again, the other
      // cards of the table are played below as the table's cards.
      std::memcpy(redo_, pending_, sizeof(Pending) * static_cast<size_t>(kept));
      redoCount_ = kept;
      redoNext_ = 0;
      RestoreBase();
      ++takenBack;
      pendingCount_ = 0;
    } else {
      // Decisions of a finished trick are confirmed for good; those of the
      // running trick stay open (a trial may still be undone).
      int16_t n = 0;
      for (int i = 0; i < pendingCount_; ++i)
        if (pending_[i].trick >= t.trickNo) pending_[n++] = pending_[i];
      pendingCount_ = n;
    }
  }
  if (!newGame) {
    // The seats' strengths as the table has them now (a style may have
    // been changed in the game).
    for (int s = 0; s < 3; ++s) o->place[s].staerke = t.strength[s];
    bool followed = Follow(t);
    redoCount_ = redoNext_ = 0;
    if (followed) return t.trickNo <= 10;
  }
  // The object player cannot go on from where it is (a new game, or it was
  // not asked while the table played on): the game is played again in it
  // from the deal, with the tricks the table records.
  if (!newGame || t.trickNo > 1) ++rebuilt;
  redoCount_ = redoNext_ = 0;
  if (!StartGame(t) || !Follow(t)) return Fail();
  return t.trickNo <= 10;
}

bool SkatOOPLink::ChooseCard(const SkatOopTable& t, int16_t seat, uint8_t& card,
                             unsigned char& claim) {
  card = 0;
  claim = 0;
  if (seat < 0 || seat > 2) return false;
  if (!Sync(t)) {
    ++outOfStep;
    return false;
  }
  SkatOOPCalcBestCard* o = ai_;
  if (o->aktStich[seat] != 0 || pendingCount_ >= 8) return false;
  // The base stays the state before the first decision still open.
  if (pendingCount_ == 0) SaveBase();
  o->InitForDoPlayCard(seat);
  o->DoPlayCard(seat, claim);
  int16_t c = o->aktStich[seat];
  if (c <= 0 || c > 32 || o->spielVirtuell) {
    RestoreBase();
    pendingCount_ = 0;
    claim = 0;
    return false;
  }
  card = CodeToDeck(static_cast<uint8_t>(c));
  pending_[pendingCount_++] = Pending{seat, card, t.trickNo};
  return true;
}

bool SkatOOPLink::GetAllRestCard(const SkatOopTable& t, int16_t seat) {
  if (seat < 0 || seat > 2 || !Sync(t)) return false;
  // Asked on a copy: the question leaves the object player as it was.
  if (!scratch_) scratch_ = new SkatOOPCalcBestCard();
  SkatOOPCalcBestCard* o = scratch_;
  *o = *ai_;
  int16_t logCount[4];
  for (int s = 0; s < 4; ++s) logCount[s] = ai_->logHandle[s] ? ai_->logHandle[s]->count : 0;
  o->InitForDoPlayCard(seat);
  o->CalcAllFarbStaerke(&o->place[seat], o->trumpfInfo, seat);
  o->InitTempVariablen(seat);
  bool all = o->GetAllRestCard(seat);
  for (int s = 0; s < 4; ++s)
    if (ai_->logHandle[s]) ai_->logHandle[s]->count = logCount[s];
  return all;
}

bool SkatOOPLink::DeclarerNoCardsMore(const SkatOopTable& t, int16_t seat) {
  if (seat < 0 || seat > 2 || t.gameClass != kClsNull || !Sync(t)) return false;
  SkatOOPCalcBestCard* o = ai_;
  if (o->aktStich[seat] != 0) return false;
  o->InitForDoPlayCard(seat);
  o->spielVirtuell = 0;
  return o->GetESPNoCardsMore();
}

int16_t SkatOOPLink::ClosedTricks() const {
  return ai_ ? static_cast<int16_t>(ai_->stichNr - 1) : 0;
}

void SkatOOPLink::ClosedTrick(int16_t i, uint8_t bySeat[3], int16_t* winner) const {
  for (int s = 0; s < 3; ++s) bySeat[s] = 0;
  if (winner) *winner = -1;
  if (!ai_ || i < 0 || i >= ClosedTricks() || i >= 12) return;
  for (int s = 0; s < 3; ++s) bySeat[s] = CodeToDeck(static_cast<uint8_t>(ai_->stiche[i].karte[s]));
  if (winner) *winner = ai_->stiche[i].gewinner;
}

uint32_t SkatOOPLink::Word() const { return ai_ ? ai_->trumpfInfo.spielart : 0; }

int16_t SkatOOPLink::ReasonLogCount(int16_t seat) const {
  if (!ai_ || seat < 0 || seat > 3) return -1;
  if (!ai_->logHandle[seat] && !ai_->place[seat].reasonLog) return -1;
  return ai_->logHandle[seat] ? ai_->logHandle[seat]->count : -2;
}
