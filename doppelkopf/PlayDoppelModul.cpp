// PlayDoppelModul: set-up, deal, the reservation round, the poverty exchange,
// the start of trick play and the compulsory solos of a series.
#include "doppelkopf/PlayDoppelModul.h"

#include <cstring>

#include "skat/base/SkatDisplayPref.h"

// Points to the play engine created last by InitDoppelModul. The module that owns the engine frees
// it, and its Free resets this pointer only if it still refers to that engine.
DoppelMitProfiTaktik* gReroAss = nullptr;

void SetSiegerStatiTarget(SkatDisplayPref* pref, DoppelkopfPref* block);

namespace {
bool IsSoloWord(uint32_t w) {
  // A solo lies strictly between 1 and dopHochzeit after masking, so the normal game, the wedding
  // and flag bits outside the mask do not count as one.
  uint32_t m = w & kDopSpielartMask;
  return m > 1 && m < dopHochzeit;
}
}  // namespace

int16_t PlayDoppelModul::BlockWord(int offset) const {
  if (!reroPref) return 0;
  int16_t v;
  // The settings are read by byte offset, so the layout of the block must not shift. memcpy avoids
  // any demand on alignment, and a missing block reads as 0.
  std::memcpy(&v, reinterpret_cast<const char*>(reroPref) + offset, 2);
  return v;
}

int32_t PlayDoppelModul::BlockLong(int offset) const {
  if (!reroPref) return 0;
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(reroPref) + offset, 4);
  return v;
}

void PlayDoppelModul::AddBlockLong(int offset, int32_t delta) {
  if (!reroPref) return;
  char* p = reinterpret_cast<char*>(reroPref) + offset;
  int32_t v;
  std::memcpy(&v, p, 4);
  v += delta;
  std::memcpy(p, &v, 4);
}

uint32_t PlayDoppelModul::SeatWord(int16_t seat) const {
  // Without an engine or for a seat outside 0..3 the word is 0, which matches no game. Callers
  // rely on this and test bits without checking `ai` first.
  return (ai && seat >= 0 && seat < 4) ? ai->place[seat].spielwahl.spielart : 0;
}

void PlayDoppelModul::SetMarker(int16_t seat, int16_t marker) {
  if (ai && seat >= 0 && seat < 4) ai->vorbehalt[seat] = marker;
}

int16_t PlayDoppelModul::Marker(int16_t seat) const {
  return (ai && seat >= 0 && seat < 4) ? ai->vorbehalt[seat] : 0;
}

// ---------------------------------------------------------------------------
// Set-up

void PlayDoppelModul::InitDoppelModul(SkatDisplayPref* pref, DoppelkopfPref* block, bool countStats,
                                      bool withAi) {
  // The settings block and the engine must be in place before Init4PlayerModul, because its reset
  // calls the overridden SetSimuState and ChgPreference, which pass their data on to both.
  reroPref = block;
  SetSiegerStatiTarget(pref, block);
  if (withAi) {
    ai = new DoppelMitProfiTaktik();
    ai->InitToolbox();
    ai->SetTypePtr(reinterpret_cast<char*>(block));
    gReroAss = ai;
  }
  phase = 0;
  ligaPokalWinner = -1;
  Init4PlayerModul(pref, countStats, 12);
  std::memset(reserved27, 0, sizeof reserved27);
}

void PlayDoppelModul::Free() {
  if (ai) {
    if (gReroAss == ai) gReroAss = nullptr;
    ai->Free();  // frees the object too
    ai = nullptr;
  }
  Modul4Player::Free();
}

void PlayDoppelModul::ChgPreference() {
  if (ai) ai->SetTypePtr(reinterpret_cast<char*>(reroPref));
  PrefToAssdata();
}

void PlayDoppelModul::PrefToAssdata() {
  if (!ai) return;
  ai->spielNr = gameCount;
  // The game limit reaches the engine only in the series kind 8; for the other kinds -1 stands for
  // no limit.
  ai->spielLimit = BlockLong(48) == 8 ? static_cast<int16_t>(BlockLong(52)) : int16_t(-1);
  if (AnyHumanSeat())
    for (int16_t s = 0; s < 4; ++s) SetSpielart(BlockWord(16 + 2 * s), s);
  ai->sauPerson = sauSeat;
  ai->superSauPerson = superSauSeat;
}

void PlayDoppelModul::SetSimuState(bool c0, bool c1, bool c2, bool c3) {
  // The base call comes first because the loop copies the computerSeat flags it has just set.
  Modul4Player::SetSimuState(c0, c1, c2, c3);
  if (!ai) return;
  for (int16_t s = 0; s < 4; ++s) {
    ai->place[s].istComputer = computerSeat[s];
    ai->place[s].echterComputer = computerSeat[s];
  }
}

void PlayDoppelModul::SetSpielart(int16_t style, int16_t seat) {
  Modul4Player::SetSpielart(style, seat);
  if (!ai || seat < 0 || seat > 3) return;
  ai->place[seat].staerke = style;
  // The style is stored both in the base array and in the engine's staerke before the seat's
  // conventions are set, so the two records agree.
  ai->SetPlayerKonvention(seat);
}

bool PlayDoppelModul::IsOpenEndGame() {
  const SkatDisplayPref* p = preferences();
  int16_t mode = p ? p->playMode : 0;
  // Open-ended needs series kind 1 and a play mode that is neither league nor cup; the money rules
  // of the base class hang on this answer.
  return BlockLong(48) == 1 && mode != kPlayModeLiga && mode != kPlayModePokal;
}

int16_t PlayDoppelModul::GetAusspieler() { return ai ? ai->ausspieler : 0; }
void PlayDoppelModul::SetAusspieler(int16_t seat) {
  if (ai) ai->ausspieler = seat;
}
int16_t PlayDoppelModul::GetAktStich(int16_t seat) {
  return (ai && seat >= 0 && seat < 4) ? ai->aktStich[seat] : 0;
}
int16_t PlayDoppelModul::GetCountStich() { return ai ? ai->stichNr : 0; }
int16_t PlayDoppelModul::GetCountStiche(int16_t seat) {
  return (ai && seat >= 0 && seat < 4) ? ai->stichAnzahl[seat] : -1;
}
void PlayDoppelModul::GetWhoIsRe(int16_t* seats) {
  if (!ai || !seats) return;
  seats[0] = ai->rePerson[0];
  seats[1] = ai->rePerson[1];
}
void PlayDoppelModul::GetCardsInHandForAll(int16_t* counts) {
  if (!counts) return;
  for (int16_t s = 0; s < 4; ++s) {
    int16_t n = 0;
    for (int i = 0; i < cardsPerHand; ++i)
      if (hands[12 * s + i] != 0) ++n;
    counts[s] = n;
  }
}

bool PlayDoppelModul::FinishGame() {
  int16_t cards = cardsPerHand;
  // Without the nines each hand has ten cards, so the game is over when the trick number reaches
  // 11 instead of 13.
  if (ai && ai->PrefvOhne9Cards()) cards = static_cast<int16_t>(cards - 2);
  return GetCountStich() > cards;
}

bool PlayDoppelModul::HaveHeHochzeit(int16_t seat) {
  int n = 0;
  for (int i = 0; i < cardsPerHand; ++i)
    if (hands[12 * seat + i] == kKreuzDame) ++n;
  return n == 2;
}

bool PlayDoppelModul::HaveHePlayAllPflicht(int16_t seat) {
  if (!PflichtsoliOn()) return true;
  return soloCount[seat] >= PflichtsoliPerPlayer();
}

// ---------------------------------------------------------------------------
// Deal

void PlayDoppelModul::NewSpiel(bool replay) {
  ligaPokalWinner = -1;
  phase = kPhaseVorbehalt;
  announceShown = 0;
  pointTable.count = 0;
  for (int16_t& w : pointTable.winners) w = -1;
  for (int16_t& a : answers) a = 0;
  sauSeat = superSauSeat = -1;
  claimSeat_ = -1;
  // The deck has to be complete before the base NewSpiel shuffles it. On a replay the base
  // overwrites it with the saved deal.
  const bool ohne9 = ai && ai->PrefvOhne9Cards();
  int k = 0;
  for (int copy = 0; copy < 2; ++copy)
    for (int suit = 0; suit < 4; ++suit) {
      if (ohne9) {
        // A card is suit * 8 + rank, so suit 2 with rank 8 is 24. Five ranks and one 0 fill six
        // places per suit, giving 40 cards and 8 gaps in 48 places. The gaps fall on places 5 and
        // 11 of each hand, and since the shuffle leaves them there, every seat gets ten cards.
        for (int r = 4; r <= 8; ++r) hands[k++] = static_cast<DopKarten>(suit * 8 + r);
        hands[k++] = 0;
      } else {
        for (int r = 3; r <= 8; ++r) hands[k++] = static_cast<DopKarten>(suit * 8 + r);
      }
    }
  if (ai) {
    // The engine is prepared first because the base NewSpiel ends in DoCardSort, which sorts by
    // the engine's trumpfInfo.
    ai->InitForNewGame(replay);
    ai->sauPerson = ai->superSauPerson = -1;
    for (int16_t s = 0; s < 4; ++s) ai->place[s].istComputer = ai->place[s].echterComputer = computerSeat[s];
  }
  Modul4Player::NewSpiel(replay);
  // Runs after the base call so that the engine gets the game number already raised for this deal.
  // The hands copied in the next call are likewise the shuffled and sorted ones.
  PrefToAssdata();
  InitSpielartForPlayer(PflichtsoliPerPlayer(), PflichtsoliOn());
}

void PlayDoppelModul::InitSpielartForPlayer(int16_t count, bool on) {
  if (!ai) return;
  ai->ausspieler = ai->GetSucc4Player(dealer);
  for (int16_t s = 0; s < 4; ++s) {
    ai->pflichtsoloGespielt[s] = soloCount[s];
    DoppelPlayerPlace& p = ai->place[s];
    // The engine plays from its own copy of the hand. Its sorting, card kinds and suit counts are
    // worked out from that copy, so a later change to `hands` alone would not reach it.
    std::memcpy(p.hand, hands + 12 * s, 12);
    p.staerke = seatStyle[s];
    ai->DoSortForUser(&p, 12, ai->trumpfInfo);
    ai->CalcAllCardArts(p);
    ai->CalcFarbenCounts(p.hand, 12, ai->trumpfInfo, &p.farbCount);
    // A seat owes a solo while its count is below the required number; with 1 required, a count of
    // 0 sets the flag and a count of 1 clears it.
    p.pflichtsoloOffen = (on && soloCount[s] < count) ? 1 : 0;
  }
}

void PlayDoppelModul::DoCardSort(int16_t seat) {
  if (!ai || seat < 0 || seat > 3) return;
  DopKarten* h = hands + 12 * seat;
  unsigned char herzAfterPik = preferences() ? (preferences()->sortSuitsFirst != 0) : 1;
  ai->DoSortCard(h, static_cast<int16_t>(cardsPerHand), ai->trumpfInfo, herzAfterPik, 1);
  // The display order is turned round in the table's hands alone; the engine's copy of the hand is
  // not touched.
  if (preferences() && preferences()->sortLeft) {
    for (int i = 0, j = cardsPerHand - 1; i < j; ++i, --j) {
      DopKarten t = h[i];
      h[i] = h[j];
      h[j] = t;
    }
  }
}

// ---------------------------------------------------------------------------
// Reservation round

void PlayDoppelModul::PersonSay(int16_t seat, int16_t answer) {
  if (seat < 0 || seat > 3) return;
  answers[seat] = answer;
  if (ai) ai->vorbehaltInfo[seat] = answer;
  if (computerSeat[seat] && ai) ai->place[seat].hatGeantwortet = 1;
  // Healthy and no leave the marker alone. Any other answer stores the phase in which it was
  // given, and WhichSpielart later turns a human's marker into a game.
  if (answer != dopGesund && answer != dopNein) SetMarker(seat, phase);
}

int16_t PlayDoppelModul::HowManyPersonSayVorbehalt() {
  int16_t n = 0;
  for (int16_t a : answers)
    if (a != 0) ++n;
  return n;
}

DopTrumpfInfo PlayDoppelModul::WhichSpielart(int16_t seat) {
  DopTrumpfInfo none = {0, 0};
  if (!ai || seat < 0 || seat > 3) return none;
  DoppelPlayerPlace& p = ai->place[seat];
  // CheckSolis works out the seat's game only while it has not answered. VorschlagSpielart resets
  // the flag after reading the game, so a mere suggestion does not block a later calculation.
  if (!p.hatGeantwortet) {
    ai->ausspieler = ai->GetSucc4Player(dealer);
    ai->CheckSolis(seat, &p, 0);
  }
  // Before play begins a human's game is derived from the marker, since the final choice may still
  // be open; once playStarted is set the stored choice counts.
  if (!computerSeat[seat] && !playStarted) {
    DopTrumpfInfo g = p.spielwahl;
    switch (Marker(seat)) {
      case 1: g.spielart = ((phase == 2 || phase == 4) && answers[seat] == dopNein) ? uint32_t{dopHochzeit} : uint32_t{4}; break;
      case 2: g.spielart = 0x4000; break;
      case 4: g.spielart = 4; break;
      default: g.spielart = 0; break;
    }
    return g;
  }
  if (computerSeat[seat] && (p.spielwahl.spielart & ~0u) > 1) {
    answers[seat] = dopVorbehalt;
    ai->vorbehaltInfo[seat] = dopVorbehalt;
  }
  return p.spielwahl;
}

void PlayDoppelModul::VorschlagSpielart(int16_t seat, DopTrumpfInfo* out) {
  DopTrumpfInfo g = WhichSpielart(seat);
  if (ai && seat >= 0 && seat < 4) ai->place[seat].hatGeantwortet = 0;
  if (out) *out = g;
}

void PlayDoppelModul::HumanSaySoloart(DopTrumpfInfo game) {
  if (!ai) return;
  // A human who still owes a compulsory solo gets the 0x4000 bit on the chosen game, so that it
  // counts as one. A wedding is excepted.
  if (soloCount[0] < PflichtsoliPerPlayer() && PflichtsoliOn() && (game.spielart & kDopSpielartMask) != dopHochzeit)
    game.spielart |= 0x4000;
  ai->place[0].spielwahl = game;
}

PlayDoppelModul::HumanChoice PlayDoppelModul::HumanChoosesGame(DopTrumpfInfo game, int16_t* taker,
                                                                int16_t* trumpsBack) {
  if (taker) *taker = -1;
  if (trumpsBack) *trumpsBack = 0;
  // Throwing in and poverty are recognised by the exact value here, not by a bit test, so a word
  // with further bits set is treated as a solo or other game to be played.
  if (game.spielart == dopSchmeissenBit) {
    phase = kPhaseSchmeissen;
    throwerSeat = 0;
    if (ai) ai->trumpfInfo = game;
    return kChoiceThrown;
  }
  if (game.spielart != dopArmutBit) {
    phase = kPhaseLustsolo;
    return kChoicePlay;
  }
  // The human hands over its trumps; a computer seat takes them and gives
  // cards back.
  phase = kPhaseArmut;
  povertySeat = 0;
  takerSeat = -1;
  for (DopKarten& c : exchangeCards) c = 0;
  exchangeCount = ai ? ai->GetMax3TauschCards(0, exchangeCards) : 0;
  int16_t found = -1;
  WhichPersonGetCards(&found);
  // No computer seat wants the cards. The setting at 410 decides between the two results: with 1
  // the engine's trumpfInfo stays as it was, otherwise the poverty game is entered there.
  if (found < 0) {
    if (BlockWord410() == 1) return kChoicePovertyUntaken;
    if (ai) ai->trumpfInfo = game;
    return kChoicePovertyNoGame;
  }
  if (ai) ai->trumpfInfo = DopTrumpfInfo{0, dopNormal};
  // Needs povertySeat and takerSeat; the first was set above and the second by SetPersonGetCards
  // inside WhichPersonGetCards.
  DoAutoKartenTausch(trumpsBack, taker);
  return kChoicePovertyTaken;
}

bool PlayDoppelModul::MayGiveBack(int16_t seat, DopKarten card, bool fromReceived, int16_t marked,
                                  int16_t received) {
  if (!ai || seat < 0 || seat > 3 || card == 0 || marked >= received) return false;
  const DopKarten* hand = hands + 12 * seat;
  int16_t trumps = 0;
  for (int i = 0; i < 12; ++i)
    if (hand[i] != 0 && ai->IsCardTrumpf(hand[i])) ++trumps;
  const int16_t plain = static_cast<int16_t>((ai->PrefvOhne9Cards() ? 10 : 12) - trumps);
  // The taker's own plain cards go first. With 12 cards and 10 trumps `plain` is 2, so the first
  // two marks must be plain cards from its own hand, and from the third on any card may be given,
  // including a trump or one just received.
  if (marked >= plain) return true;
  return !(fromReceived || ai->IsCardTrumpf(card));
}

int16_t PlayDoppelModul::SettleComputerReservations(int16_t seat) {
  phase = kPhaseSpiel;
  const int16_t first = Successor(dealer);
  // Pflichtsolo, then Lustsolo, then wedding, poverty and throwing in.
  for (int pass = 0; pass < 3; ++pass) {
    // Each pass goes round the whole table from the seat after the dealer, so the kind of game
    // outranks the seat. If the first seat has a voluntary solo and the last a compulsory one, the
    // last seat gets the game in pass 0.
    for (int k = 0; k < 4; ++k) {
      int16_t s = static_cast<int16_t>((first + k) & 3);
      if (!computerSeat[s]) continue;
      uint32_t w = SeatWord(s);
      uint32_t m = w & kDopSpielartMask;
      if (pass == 0 && (w & 0x4000)) {
        SetMarker(s, 2);
        return 0;
      }
      if (pass == 1 && m > 1 && m < dopHochzeit) {
        SetMarker(s, 4);
        return 0;
      }
      if (pass == 2) {
        if (m == dopHochzeit) {
          SetMarker(s, 8);
          return 0;
        }
        if (w & dopArmutBit) {
          // The phase was set to play at the start and is changed back only for poverty and
          // throwing in, which need a step of their own before the tricks.
          phase = kPhaseArmut;
          povertySeat = s;
          exchangeCount = ai->GetMax3TauschCards(s, exchangeCards);
          if (exchangeCount > 3) exchangeCount = 3;
          SetMarker(s, 32);
          // The answers so far concerned the reservation. They are cleared because the same array
          // now collects yes or no to taking the poverty cards.
          for (int16_t& a : answers) a = 0;
          ai->trumpfInfo = {0, dopNormal};
          if (!computerSeat[0] && SeatWord(0) != dopNormal) DoCardSort(0);
          return 0;
        }
        if (w & dopSchmeissenBit) {
          phase = kPhaseSchmeissen;
          throwerSeat = s;
          SetMarker(s, 64);
          return 0;
        }
      }
    }
  }
  return 0;
}

int16_t PlayDoppelModul::EndAskBeforePlay(int16_t seat) {
  if (seat < 0 || seat > 3) return 0;
  const int16_t A = static_cast<int16_t>(answers[seat] & 0xFF);
  const bool computer = computerSeat[seat] != 0;
  // In the poverty phase the result names the taker: 1 for a human, 2 for a computer, 3 for
  // nobody. Outside it the method returns 0 and reports its progress through `phase`. The first
  // yes after the dealer wins.
  if (phase == kPhaseArmut && (computer || answers[seat] != 0)) {
    const int16_t first = Successor(dealer);
    for (int k = 0; k < 4; ++k) {
      int16_t s = static_cast<int16_t>((first + k) & 3);
      if (answers[s] == dopJa) {
        takerSeat = s;
        return computerSeat[s] ? 2 : 1;
      }
    }
    if (BlockWord(410) == 1) {
      for (int16_t& a : answers) a = 0;
      povertySeat = -1;
    }
    return 3;
  }
  // A healthy human has nothing more to decide, so the computer seats' reservations are settled at
  // once.
  if (A == 0 || computer) return SettleComputerReservations(seat);
  // Settles the computer seats as if the human had said healthy: with answer 0 the nested call
  // goes straight to SettleComputerReservations. The real answer is put back afterwards, as later
  // steps still read it.
  auto settleAsZero = [&]() {
    int16_t saved = answers[seat];
    answers[seat] = 0;
    int16_t r = EndAskBeforePlay(seat);
    answers[seat] = saved;
    return r;
  };
  switch (phase) {
    case 0: phase = kPhaseVorbehalt; break;
    case kPhaseVorbehalt: {
      int n = 0;
      for (int16_t a : answers)
        if (a == dopVorbehalt) ++n;
      // Two or more reservations have to be compared by rank, beginning with the compulsory solo
      // if it is in use. A single one needs no comparison: the human's leads to the choice of
      // game, a computer's straight to play.
      if (n > 1)
        phase = PflichtsoliOn() ? kPhasePflichtsolo : kPhaseLustsolo;
      else
        phase = A == dopVorbehalt ? kPhaseWahl : kPhaseSpiel;
      break;
    }
    case kPhasePflichtsolo: {
      bool any = false;
      for (int16_t s = 0; s < 4; ++s)
        if (computerSeat[s] && (SeatWord(s) & 0x4000)) any = true;
      if (any) {
        phase = kPhaseSpiel;
      } else {
        // No computer seat claims a compulsory solo, so the human's reservation stands and is
        // compared again at the next rank.
        answers[seat] = dopVorbehalt;
        phase = kPhaseLustsolo;
      }
      break;
    }
    case kPhaseLustsolo: {
      const int16_t first = Successor(dealer);
      for (int k = 0; k < 4; ++k) {
        int16_t s = static_cast<int16_t>((first + k) & 3);
        if (computerSeat[s]) {
          uint32_t w = SeatWord(s);
          // A computer throwing in counts here only if no human sits before it in the round;
          // otherwise the human's turn comes first and the search ends.
          if (w == dopSchmeissenBit) {
            bool beforeHuman = true;
            for (int j = 0; j < k; ++j)
              if (!computerSeat[(first + j) & 3]) beforeHuman = false;
            if (beforeHuman) return settleAsZero();
            break;
          }
          if (IsSoloWord(w)) {
            phase = kPhaseSpiel;
            return 0;
          }
        } else if (A == dopVorbehalt) {
          // The human with a reservation comes before the remaining seats, so a solo further round
          // the table no longer takes precedence.
          break;
        }
      }
      for (int k = 0; k < 4; ++k) {
        int16_t s = static_cast<int16_t>((first + k) & 3);
        if (computerSeat[s]) {
          uint32_t w = SeatWord(s);
          if ((w & kDopSpielartMask) == dopHochzeit || (w & dopArmutBit) || (w & dopSchmeissenBit))
            return settleAsZero();
        } else {
          // The human is reached before any computer wedding, poverty or throw-in, so the others'
          // answers are wiped and the human alone chooses the game.
          for (int16_t& a : answers) a = 0;
          answers[seat] = dopVorbehalt;
          phase = kPhaseWahl;
          break;
        }
      }
      break;
    }
    default: SysBeep(1); break;
  }
  if (A == dopJa) phase = static_cast<int16_t>(phase + 128);
  return 0;
}

bool PlayDoppelModul::IsGiveAnswer(int16_t seat) {
  if (!ai || seat < 0 || seat > 3) return false;
  if (phase == kPhasePflichtsolo || phase == kPhaseLustsolo) {
    // A computer seat answers through its hatGeantwortet flag, a human through a stored yes or no.
    // During the poverty exchange the poverty seat counts as having answered, since nobody asks
    // it.
    if (computerSeat[seat]) return ai->place[seat].hatGeantwortet != 0;
    return answers[seat] == dopJa || answers[seat] == dopNein;
  }
  if (phase == kPhaseArmut) {
    if (seat == povertySeat || answers[seat] == dopJa) return true;
    return answers[seat] == dopNein;
  }
  return ai->place[seat].hatGeantwortet != 0;
}

// ---------------------------------------------------------------------------
// Poverty exchange

int16_t PlayDoppelModul::ShouldISayCardsFromChanging(int16_t seat) {
  if (seat == povertySeat) return 0;
  return (seat >= 0 && seat < 4) ? answers[seat] : 0;
}

bool PlayDoppelModul::ShouldIGetCardsFromChanging(int16_t seat, int16_t n) {
  if (!ai || seat < 0 || seat > 3) return false;
  bool yes = ai->ShouldIGetCardsFromChanging(seat, n) != 0;
  // The question also records the answer, so asking a seat changes what EndAskBeforePlay and
  // IsGiveAnswer see later.
  answers[seat] = yes ? dopJa : dopNein;
  return yes;
}

void PlayDoppelModul::WhichPersonGetCards(int16_t* seat) {
  if (seat) *seat = -1;
  if (!ai) return;
  int16_t s = ai->ausspieler;
  // Starts at the leading seat and stops at the first computer that agrees; the seats after it are
  // not asked, and human seats are passed over. If nobody agrees, the result stays -1.
  for (int k = 0; k < 4; ++k, s = Successor(s)) {
    if (s == povertySeat || !computerSeat[s]) continue;
    if (ShouldIGetCardsFromChanging(s, exchangeCount)) {
      SetPersonGetCards(s);
      if (seat) *seat = s;
      return;
    }
  }
}

void PlayDoppelModul::SetPersonGetCards(int16_t seat) {
  takerSeat = seat;
  // A taker other than the human also settles the human's answer as no, so that nobody waits for
  // it.
  if (seat != 0) answers[0] = dopNein;
  if (seat >= 0 && seat < 4) answers[seat] = dopJa;
}

bool PlayDoppelModul::CanIKartentausch(int16_t seat) { return ai && ai->CanIKartentausch(seat); }

void PlayDoppelModul::DoAutoKartenTausch(int16_t* trumpsBack, int16_t* taker) {
  if (!ai || povertySeat < 0 || takerSeat < 0) return;
  int16_t back = 0;
  ai->DoAutoKartenTausch(povertySeat, takerSeat, back);
  if (trumpsBack) *trumpsBack = back;
  if (taker) *taker = takerSeat;
  // The exchange happens in the engine's hands. They are copied back to the table and sorted, or
  // the two would show different cards.
  for (int16_t s : {povertySeat, takerSeat}) {
    std::memcpy(hands + 12 * s, ai->place[s].hand, 12);
    DoCardSort(s);
  }
}

void PlayDoppelModul::DoManKartenTausch(int16_t seat, DopKarten* cards) {
  (void)seat;
  if (!ai || povertySeat < 0 || takerSeat < 0 || cards == nullptr) return;
  // The poverty seat's cards go to the taker; `cards` are the ones the taker
  // chose to give back (its own or some of those it received).
  DopKarten given[4] = {};
  // Works on a copy, so the list of handed-over cards in exchangeCards stays as it was chosen.
  std::memcpy(given, exchangeCards, sizeof given);
  ai->DoManKartenTausch(povertySeat, given, exchangeCount, takerSeat, cards);
  for (int16_t s : {povertySeat, takerSeat}) {
    std::memcpy(hands + 12 * s, ai->place[s].hand, 12);
    DoCardSort(s);
  }
}

// ---------------------------------------------------------------------------
// Start of trick play

void PlayDoppelModul::InitPlayCards() {
  playStarted = 1;
  if (!ai) return;
  bool allHealthy = true;
  for (int16_t a : answers)
    if (a != 0) allHealthy = false;
  if (allHealthy && phase != kPhaseSchmeissen) {
    phase = kPhaseSpiel;
    ai->InitPlayCards(-1, false, false);
  } else if (phase == kPhaseSchmeissen) {
    ai->trumpfInfo.spielart = dopSchmeissenBit;
  } else if (phase == kPhaseArmut) {
    phase = kPhaseSpiel;
    ai->InitPlayCards(-1, false, false);
    // The bit and the parties are set after the engine's InitPlayCards has started an ordinary
    // game, so that they are the last word on who plays with whom.
    ai->trumpfInfo.spielart |= dopArmutBit;
    for (int16_t s = 0; s < 4; ++s) ai->place[s].istRe = (s == povertySeat || s == takerSeat) ? 1 : 0;
    ai->rePerson[0] = povertySeat;
    ai->rePerson[1] = takerSeat;
    int16_t k = 0;
    // Two seats remain for the other side. With poverty seat 1 and taker 3 they are 0 and 2, and
    // the third place is closed with -1.
    for (int16_t s = 0; s < 4; ++s)
      if (s != povertySeat && s != takerSeat) ai->kontraPerson[k++] = s;
    ai->kontraPerson[2] = -1;
    ai->SetFehlWkt(povertySeat, 100, 4);
    for (int16_t f = 0; f < 4; ++f) ai->SetFehlWkt(takerSeat, 23, f);
    for (int16_t s : {povertySeat, takerSeat}) std::memcpy(hands + 12 * s, ai->place[s].hand, 12);
  } else {
    int16_t soloist = -1;
    const int16_t lead = ai->ausspieler;
    auto find = [&](auto pred) {
      // The search starts at the leading seat and does nothing once a soloist is set, so the order
      // of the find calls gives the rank: a human with marker 2 or 4, a computer's compulsory
      // solo, a computer's other solo, then anyone with an answer.
      for (int k = 0; k < 4 && soloist < 0; ++k) {
        int16_t s = static_cast<int16_t>((lead + k) & 3);
        if (pred(s)) soloist = s;
      }
    };
    find([&](int16_t s) { return !computerSeat[s] && (Marker(s) == 2 || Marker(s) == 4); });
    if (soloist < 0) {
      find([&](int16_t s) { return computerSeat[s] && (SeatWord(s) & 0x4000); });
      if (soloist >= 0) ++soloCount[soloist];
    }
    if (soloist < 0) {
      find([&](int16_t s) { return computerSeat[s] && IsSoloWord(SeatWord(s)); });
      if (soloist >= 0) ++soloCount[soloist];
    }
    if (soloist < 0) find([&](int16_t s) { return answers[s] != 0; });
    if (soloist < 0) {
      ProgError("Solo Err");
    } else if (!computerSeat[soloist] && IsSoloWord(SeatWord(soloist))) {
      ++soloCount[soloist];
    }
    if (soloist >= 0) {
      const uint32_t m = SeatWord(soloist) & kDopSpielartMask;
      ai->InitPlayCards(soloist, m > 1, !computerSeat[soloist]);
    } else {
      ai->InitPlayCards(-1, false, false);
    }
    phase = kPhaseSpiel;
  }
  // The trumps may have changed with the chosen game, so all four hands are sorted again.
  for (int16_t s = 0; s < 4; ++s) DoCardSort(s);
}

// ---------------------------------------------------------------------------
// Series end and compulsory solos

int16_t PlayDoppelModul::OwedSolos() const {
  int16_t n = PflichtsoliPerPlayer(), s = 0;
  // Adds up the solos already played, each seat capped at the required number so that extra ones
  // do not cover for another seat. With 1 required, counts of 2, 0, 1, 0 give 2, and 4 * 1 - 2 = 2
  // are still to come.
  for (int16_t c : soloCount) s = static_cast<int16_t>(s + (c < n ? c : n));
  return s;
}

bool PlayDoppelModul::IsTimeLimitErreicht(bool* forced) {
  forcedSolo = 0;
  timeForcedSolos_ = 0;
  if (forced) *forced = false;
  if (BlockLong(60) == 1) return false;
  AddToPlayTime(playTime);
  // The division drops the remainder: with a limit of 60, a playTime of 3599 gives 59 and goes on,
  // 3600 gives 60 and ends.
  if (playTime / 60 < BlockLong(64)) return false;
  if (PflichtsoliOn()) {
    const int16_t n = PflichtsoliPerPlayer(), s = OwedSolos();
    const int16_t played = ai ? ai->spielNr : gameCount;
    const int32_t limit = BlockLong(52);
    if (limit > 4 * n + played - s - 1) {
      // Moves the game number forward so that just the outstanding solos fit before the limit.
      // With limit 24, one solo per seat and two already played, it becomes 22, which leaves two
      // games.
      gameCount = static_cast<int16_t>(limit - 4 * n + s);
      if (ai) ai->spielNr = gameCount;
    }
    // The result is still true when solos are outstanding; `forced` tells the caller that they
    // have to be played first.
    if (s < 4 * n) {
      forcedSolo = 1;
      timeForcedSolos_ = 1;
      if (forced) *forced = true;
    }
  }
  return true;
}

bool PlayDoppelModul::ShouldPlayPersZwangsSolo(int16_t& seat) {
  // The state the time limit set survives this call: without it a series
  // whose end is a time limit never played the owed solos and never ended.
  const bool byTime = timeForcedSolos_ != 0;
  forcedSolo = 0;
  seat = -1;
  const int16_t n = PflichtsoliPerPlayer();
  if (!PflichtsoliOn() || n <= 0) return false;
  // Forcing starts when the games left just cover the outstanding solos. With limit 24, one solo
  // per seat and two played, game 23 gives 4 + 23 - 2 - 1 = 24 and starts it; game 22 gives 23 and
  // does not.
  const bool byGames =
      BlockLong(48) == 8 && 4 * n + gameCount - OwedSolos() - 1 >= BlockLong(52);
  if (!byGames && !byTime) return false;
  const int16_t first = Successor(dealer);
  for (int k = 0; k < 4; ++k) {
    int16_t s = static_cast<int16_t>((first + k) & 3);
    if (soloCount[s] >= n) continue;
    // Marker and answer are set as if the seat had announced the solo itself. For a human, marker
    // 2 is what makes InitPlayCards pick this seat as soloist.
    SetMarker(s, 2);
    answers[s] = dopVorbehalt;
    if (ai) ai->vorbehaltInfo[s] = dopVorbehalt;
    if (computerSeat[s] && ai) ai->ChooseZwangsSolo(s);
    seat = s;
    forcedSolo = 1;
    return true;
  }
  // Reached when every seat has its solos, so the state left by the time limit is finished with as
  // well.
  timeForcedSolos_ = 0;
  return false;
}

bool PlayDoppelModul::IsPunkteErreicht() {
  if (BlockLong(48) != 4) return false;
  One4erResultHeader h = ResultHeader();
  // One seat reaching the points target is enough, and this applies to series kind 4 alone.
  for (int32_t v : h.sum)
    if (v >= BlockLong(56)) return true;
  return false;
}
