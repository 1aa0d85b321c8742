/*
 * Runs a four-seat table from the deal to the stored result and the story-mode money. A deal lives
 * in one array with twelve places per seat, where 0 marks an empty or played place; it is
 * shuffled, saved for a replay and then sorted. EndStich only marks a trick as finished, and the
 * next BeginStich does the statistics and the clearing before a computer seat plays. Results sit
 * in a resizable memory block, a header that begins with the row count and then the rows, and the
 * money functions read their amounts from there.
 */
#include "doppelkopf/Modul4Player.h"

#include <cstdlib>
#include <cstring>

#include "skat/base/SkatDisplayPref.h"

namespace {
constexpr int kShuffleSwaps = 650;
constexpr DopKarten kOutsideDeck = 33;
}  // namespace

void Modul4Player::Free() {
  if (resultList) DisposeHandle(resultList);
  resultList = nullptr;
}

// The list pointer is set to null without disposing of anything, so a list held from before must
// go through Free first. It has to be null before ResetModul, where ClearPlayResult uses it to
// choose between a new block and a resize.
void Modul4Player::Init4PlayerModul(SkatDisplayPref* pref, bool countStats, int16_t cards) {
  InitBasis(pref);
  InitAnfTime();
  cardsPerHand = cards;
  countStatistics = countStats ? 1 : 0;
  playTime = 0;
  resultList = nullptr;
  keepResults = 1;
  playRoom = 0;
  ResetModul();
  std::memset(reserved20, 0, sizeof reserved20);
}

void Modul4Player::ResetModul() {
  // 33 lies just above the card codes 1..32, and unlike 0 it does not read as an empty place.
  std::memset(hands, kOutsideDeck, static_cast<size_t>(4 * cardsPerHand));
  // The remainder may be negative, from -3 to 3; abs brings it to a seat from 0 to 3.
  dealer = static_cast<int16_t>(std::abs(Random() % 4));
  trickPending = 0;
  bockGamesLeft = 0;
  restClaimed = 0;
  restAugen = 0;
  clearedPerDeal = 0;
  restClaimSeat = -1;
  povertySeat = takerSeat = throwerSeat = sauSeat = superSauSeat = -1;
  exchangeCount = 0;
  for (int16_t& c : soloCount) c = 0;
  std::memset(exchangeCards, 0, sizeof exchangeCards);
  gameCount = 0;
  clearedByReset = 0;
  SetSimuState(false, true, true, true);
  ClearPlayResult();
  ChgPreference();
}

void Modul4Player::SetSimuState(bool c0, bool c1, bool c2, bool c3) {
  computerSeat[0] = c0;
  computerSeat[1] = c1;
  computerSeat[2] = c2;
  computerSeat[3] = c3;
}

void Modul4Player::ResetVarAb1_1() {
  povertySeat = takerSeat = throwerSeat = sauSeat = superSauSeat = -1;
  exchangeCount = 0;
  std::memset(exchangeCards, 0, sizeof exchangeCards);
}

void Modul4Player::NewSpiel(bool replay) {
  gameEndSent = 0;
  lostByWrongCard = 0;
  restClaimed = 0;
  restAugen = 0;
  clearedPerDeal = 0;
  restClaimSeat = -1;
  ResetVarAb1_1();
  playStarted = 0;
  // A replay restores the saved deal and leaves the dealer and the game count alone. The copy was
  // taken before sorting, so the hands are sorted again below in either case.
  if (replay) {
    std::memcpy(hands, savedDeal, sizeof hands);
  } else {
    ++gameCount;
    NextGeber();
    DoShuffleCard();
  }
  lastWinner = lastLeader = -1;
  for (int16_t s = 0; s < 4; ++s) DoCardSort(s);
}

void Modul4Player::DoShuffleCard() {
  const int n = 4 * cardsPerHand;
  if (n <= 0) return;
  // The first occupied place from pos on, round the deck.
  auto nextCard = [&](int pos) {
    // An occupied place is returned as it is, otherwise the search wraps round the deck. Empty
    // places therefore take no part in swaps and stay where the deck builder put them, which keeps
    // the number of cards per hand equal.
    if (hands[pos] != 0) return pos;
    for (int k = 1; k < n; ++k) {
      int p = (pos + k) % n;
      if (hands[p] != 0) return p;
    }
    return pos;
  };
  // Two draws a swap, taken in one call; a draw (0..32767) modulo n by a
  // multiplication, exact for draws below 2^15 and n up to 2^15.
  int16_t draws[2 * kShuffleSwaps];
  RandomDraws(draws, 2 * kShuffleSwaps);
  // Rounding the reciprocal up makes the shifted product the exact quotient in this range. For n =
  // 48 the factor is 89478486; a draw of 100 gives quotient 2 and remainder 100 - 96 = 4.
  const uint64_t inverse = (uint64_t{1} << 32) / static_cast<uint64_t>(n) + 1;
  auto mod = [&](int16_t d) {
    const uint32_t x = static_cast<uint16_t>(d);
    const uint32_t q = static_cast<uint32_t>((x * inverse) >> 32);
    return static_cast<int>(x - q * static_cast<uint32_t>(n));
  };
  for (int i = 0; i < kShuffleSwaps; ++i) {
    int a = nextCard(mod(draws[2 * i]));
    int b = nextCard(mod(draws[2 * i + 1]));
    DopKarten t = hands[a];
    hands[a] = hands[b];
    hands[b] = t;
  }
  // Must follow the swaps and precede the sorting in NewSpiel, since a replay copies this array
  // back whole.
  std::memcpy(savedDeal, hands, sizeof savedDeal);
}

void Modul4Player::SetSpielart(int16_t style, int16_t seat) {
  if (seat >= 0 && seat < 4) seatStyle[seat] = style;
}

void Modul4Player::GetSpielart(int16_t* style, int16_t seat) {
  if (style && seat >= 0 && seat < 4) *style = seatStyle[seat];
}

void Modul4Player::GetPlayerCard(SkatKarten* out, int16_t seat) {
  if (!out || seat < 0 || seat > 3) return;
  // Seats lie 12 places apart whatever cardsPerHand is, and the caller's buffer needs room for
  // cardsPerHand cards.
  std::memcpy(out, hands + 12 * seat, static_cast<size_t>(cardsPerHand));
}

void Modul4Player::EspSayRestCardSure(bool, int16_t seat) {
  restClaimed = 1;
  restClaimSeat = seat;
}

void Modul4Player::ServerSendGameEnd(int16_t a, int16_t b) {
  gameEndSent = 1;
  AddResultToList(a, b, false);
}

// ---------------------------------------------------------------------------
// Result list

void Modul4Player::ClearPlayResult() {
  if (resultList == nullptr) {
    resultList = NewHandle(kResultInitialSize);
    if (resultList == nullptr || MemError() != 0) {
      resultList = nullptr;
      ExitToShell();
      return;
    }
  } else {
    // The block may move when resized, so the returned pointer replaces the old one; on failure
    // the old block stays in use. Zeroing it afterwards also sets the row count to 0.
    char* moved = SetHandleSize(resultList, kResultInitialSize);
    if (moved) resultList = moved;
  }
  std::memset(resultList, 0, static_cast<size_t>(GetHandleSize(resultList)));
}

int32_t Modul4Player::ResultCount() const {
  if (!resultList) return 0;
  int32_t n;
  std::memcpy(&n, resultList, 4);
  return n;
}

One4erResultHeader Modul4Player::ResultHeader() const {
  One4erResultHeader h{};
  if (resultList) std::memcpy(&h, resultList, sizeof h);
  return h;
}

void Modul4Player::WriteResultHeader(const One4erResultHeader& h) {
  if (resultList) std::memcpy(resultList, &h, sizeof h);
}

bool Modul4Player::ResultRow(int32_t k, One4erResult* out) const {
  if (!resultList || k < 0 || k >= ResultCount()) return false;
  int32_t at = kResultHeaderSize + kResultRowSize * k;
  if (at + kResultRowSize > GetHandleSize(resultList)) return false;
  std::memcpy(out, resultList + at, sizeof *out);
  return true;
}

bool Modul4Player::AppendResultRow(const One4erResult& row) {
  if (!resultList) return false;
  int32_t n = ResultCount();
  int32_t size = GetHandleSize(resultList);
  char* moved = SetHandleSize(resultList, size + kResultRowSize);
  if (moved == nullptr || MemError() != 0) return false;
  resultList = moved;
  // The row's place comes from the count and not from the block size. The count is raised after
  // the row is stored, so a failed resize leaves the list as it was.
  std::memcpy(resultList + kResultHeaderSize + kResultRowSize * n, &row, sizeof row);
  ++n;
  std::memcpy(resultList, &n, 4);
  return true;
}

void Modul4Player::DelLastPlayResult() {
  int32_t n = ResultCount();
  if (n <= 0) return;
  // Drops the last row and lowers the count; the sums in the header are not changed here.
  char* moved = SetHandleSize(resultList, GetHandleSize(resultList) - kResultRowSize);
  if (moved == nullptr || MemError() != 0) return;
  resultList = moved;
  --n;
  std::memcpy(resultList, &n, 4);
}

void Modul4Player::SetResultHan(char* list) {
  // The module takes over the given list and disposes of the one it held, unless both are the same
  // block, which would otherwise be freed while still in use.
  if (resultList && resultList != list) DisposeHandle(resultList);
  resultList = list;
}

int16_t Modul4Player::GetLastPlayPoints() {
  One4erResult r;
  // With an empty list the index is -1, which ResultRow rejects, so the answer is 0. Otherwise the
  // first non-zero points in seat order are returned, whichever seat they belong to.
  if (!ResultRow(ResultCount() - 1, &r)) return 0;
  for (int16_t p : r.points)
    if (p != 0) return p;
  return 0;
}

bool Modul4Player::IsHumanWinner() {
  One4erResult r;
  if (!ResultRow(ResultCount() - 1, &r)) return false;
  for (int16_t w : r.winners)
    if (w == 0) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Trick cycle

bool Modul4Player::PlayOneSimuCard(int16_t seat, bool* spoke, bool* a, bool* b) {
  if (seat < 0 || seat > 3 || !computerSeat[seat]) return false;
  return PlayOneCard(seat, spoke, a, b);
}

int16_t Modul4Player::ActModulAfterPlayCard(int16_t seat) {
  int16_t card = GetAktStich(seat);
  if (seat < 0 || seat > 3 || card == 0) return card;
  DopKarten* h = hands + 12 * seat;
  for (int i = 0; i < cardsPerHand; ++i) {
    // The deck holds each card twice, so the loop stops after the first match; clearing both would
    // remove a card still to be played.
    if (h[i] == card) {
      h[i] = 0;
      break;
    }
  }
  return card;
}

void Modul4Player::BeginStichOhnePlay(bool clear) {
  if (countStatistics && preferences() && preferences()->keepStatistics) CalcErwValue();
  if (clear) ClearStich();
}

bool Modul4Player::BeginStich(bool* a, bool* b, int16_t* spoke) {
  if (spoke) *spoke = -1;
  if (trickPending) {
    BeginStichOhnePlay(true);
    if (IsClientPerson(-1)) return true;
  }
  trickPending = 0;
  if (a) *a = false;
  if (b) *b = false;
  int16_t leader = GetAusspieler();
  if (leader == 0) return true;
  int16_t seat = -1;
  // One call plays at most one computer seat and then returns false; true means that this loop has
  // nobody left to play. With leader 2 the first call plays seat 2, the second seat 3, and the
  // third returns true because seat 0 is next.
  for (int16_t s = leader; s >= 1 && s <= 3; ++s) {
    if (GetAktStich(s) == 0) {
      seat = s;
      break;
    }
  }
  if (seat < 0 || !computerSeat[seat]) return true;
  bool said = false;
  if (PlayOneSimuCard(seat, &said, a, b)) {
    if (said && spoke) *spoke = seat;
    ActModulAfterPlayCard(seat);
    HIIcheckPlayTime(seat, -1);
  }
  return false;
}

void Modul4Player::ServerSendEndStich(int16_t winner) {
  bool over = false;
  EndStich(&over);
  SetAusspieler(winner);
  lastWinner = winner;
}

void Modul4Player::EndStich(bool* over) {
  trickPending = 1;
  if (over) *over = false;
}

// ---------------------------------------------------------------------------
// Story mode

bool Modul4Player::CalcMoneyForEnd(int16_t seat, int32_t amount, bool useSum) {
  SkatDisplayPref* p = preferences();
  if (!p || p->storyMode != 2) return true;
  if (IsOpenEndGame()) {
    int32_t value = 0;
    if (useSum) {
      value = ResultHeader().sum[0];
    } else {
      One4erResult r;
      if (seat >= 0 && seat < 4 && ResultRow(ResultCount() - 1, &r)) value = r.points[seat];
    }
    // The sign picks the booking, so both calls get a positive amount. A value of -13 at a stake
    // of 5 is a SubMoney of 65.
    const int32_t money = value * p->stakePerPoint;
    if (money < 0)
      p->SubMoney(-money);
    else
      p->AddMoney(money);
    return p->GetMoney() >= 0;
  }
  // A league or cup series: the first place is paid.
  if ((p->playMode == kPlayModeLiga || p->playMode == kPlayModePokal) && ligaPokalWinner != -1 && seat == 0 &&
      ligaPokalWinner == 1)
    p->AddMoney(amount);
  return true;
}

bool Modul4Player::RaumVerlassen(int16_t seat, int16_t mode, int16_t kind, int32_t amount) {
  SkatDisplayPref* p = preferences();
  if (kind < 2 || kind > 8 || !p || p->storyMode != 2) return true;
  const bool openEnd = IsOpenEndGame();
  switch (mode) {
    case 1:
      if (!openEnd) return true;
      {
        One4erResultHeader h = ResultHeader();
        // The fixed penalty replaces the running sum of seat 0 before the booking. CalcMoneyForEnd
        // is then called with useSum set and charges 13 or 100 points at the stake.
        h.sum[0] = IsReroGame() ? -13 : -100;
        WriteResultHeader(h);
      }
      return CalcMoneyForEnd(seat, amount, true);
    case 2: case 3: case 6:
      if (!openEnd) return true;
      SpielAufgabe(0, false);
      return CalcMoneyForEnd(seat, amount, false);
    case 4: case 5: case 10:
      // An open-ended series may be left without a booking in these modes. Any other series goes
      // through CalcMoneyForEnd, which pays `amount` if seat 0 finished first in a league or cup.
      return openEnd ? true : CalcMoneyForEnd(seat, amount, false);
    default:
      return true;
  }
}
