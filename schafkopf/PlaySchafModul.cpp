// PlaySchafModul: set-up, deal, the declaration round, trick play and the
// booking of a finished game.
#include "schafkopf/PlaySchafModul.h"

#include <cstring>

#include "skat/base/SkatDisplayPref.h"

SchaffCalcBestCard* gSchAss = nullptr;

int16_t PlaySchafModul::W(int offset) const {
  if (!schafPref) return 0;
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(schafPref) + offset, 2);
  return v;
}

int32_t PlaySchafModul::L(int offset) const {
  if (!schafPref) return 0;
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(schafPref) + offset, 4);
  return v;
}

// ---------------------------------------------------------------------------
// Set-up

void PlaySchafModul::InitSchafModul(SkatDisplayPref* pref, SchafkopfPref* block, DoppelkopfPref* dopBlock,
                                    bool countStats) {
  schafPref = block;
  reroPref = dopBlock;
  ai = new SchaffCalcBestCard();
  ai->InitToolbox(block);
  gSchAss = ai;
  phase = 0;
  ligaPokalWinner = -1;
  Init4PlayerModul(pref, countStats, 12);
  for (int16_t s = 0; s < 4; ++s) {
    answers[s] = kSchAnswerWeiter;
    SetSpielart(static_cast<int16_t>(W(sch_pref::kSeatStyle + 2 * s) & 0xFF), s);
  }
}

void PlaySchafModul::Free() {
  if (ai) {
    if (gSchAss == ai) gSchAss = nullptr;
    delete ai;
    ai = nullptr;
  }
  Modul4Player::Free();
}

void PlaySchafModul::ChgPreference(SchafkopfPref* block) {
  schafPref = block;
  if (ai) ai->SetPref(block);
}

void PlaySchafModul::SetSimuState(bool c0, bool c1, bool c2, bool c3) { Modul4Player::SetSimuState(c0, c1, c2, c3); }

void PlaySchafModul::SetSpielart(int16_t style, int16_t seat) {
  Modul4Player::SetSpielart(style, seat);
  if (ai && seat >= 0 && seat < 4) ai->strength[seat] = style;
}

// ---------------------------------------------------------------------------
// Deal

void PlaySchafModul::NewSpiel(bool replay) {
  ligaPokalWinner = -1;
  const int16_t ruleSet = W(sch_pref::kRuleSet);
  phase = ruleSet == 0 ? kSchPhaseOhneReizen
                       : ruleSet == 1 ? (W(sch_pref::kNoRufspielRuleSet1) ? kSchPhaseFrage : kSchPhasePartnerKarten)
                                      : kSchPhaseFrage;
  bidderSeat = -1;
  for (int16_t& a : answers) a = kSchAnswerNone;
  std::memset(personGameSet, 0, sizeof personGameSet);
  std::memset(personStock, 0, sizeof personStock);
  announceShown = 0;
  chosenGame = {0, 0};
  saysCount = 0;
  erwAugen = -1;
  std::memset(&pointTable, 0, sizeof pointTable);
  for (int16_t& w : pointTable.winners) w = -1;
  const bool shortDeck = ai && ai->ShortDeck();
  std::memset(hands, 0, sizeof hands);
  for (int16_t s = 0; s < 4; ++s) {
    const int16_t first = shortDeck ? 3 : 1;
    for (int16_t r = first; r <= 8; ++r) hands[12 * s + (r - first)] = static_cast<DopKarten>(s * 8 + r);
  }
  // The dealer keeps the deal after a solo when the rules say so.
  if (!replay && lastWasSolo_ && W(sch_pref::kDealerKeeps)) dealer = static_cast<int16_t>((dealer + 3) & 3);
  lastWasSolo_ = false;
  Modul4Player::NewSpiel(replay);
  if (ai) {
    ai->InitForNewGame(hands, Leader());
    ai->gamesPlayed = gameCount;
    stockBefore = ai->stockCount;
  }
  bockGame_ = IsBock();
}

// ---------------------------------------------------------------------------
// Declaration round

void PlaySchafModul::PersonSay(int16_t seat, int16_t answer) {
  if (seat < 0 || seat > 3) return;
  answers[seat] = answer;
  if (answer == kSchAnswerIchSpiele && bidderSeat < 0) bidderSeat = seat;
}

void PlaySchafModul::ISayMore(int16_t seat) {
  if (seat < 0 || seat > 3) return;
  if (bidderSeat >= 0 && bidderSeat != seat) answers[bidderSeat] = kSchAnswerWeiter;
  bidderSeat = seat;
  answers[seat] = kSchAnswerIchSpiele;
}

bool PlaySchafModul::ShouldISayStock(int16_t seat) {
  return ai && bidderSeat < 0 && W(sch_pref::kWithStock) && seat == dealer &&
         SchMasked(ai->seatGame[seat].spielart) == schWeiter;
}

int16_t PlaySchafModul::GetCalcPlayer() const {
  // The Stock answer is a pass.
  for (int16_t k = 0; k < 4; ++k) {
    int16_t s = static_cast<int16_t>((Leader() + k) & 3);
    int16_t a = answers[s];
    if (a != 0 && a != kSchAnswerWeiter && a != kSchAnswerStock && a != 4 && a != kSchAnswerGut) return s;
  }
  return -1;
}

bool PlaySchafModul::DeclarationRound() {
  if (!ai) return false;
  const int16_t ruleSet = W(sch_pref::kRuleSet);
  const int16_t leader = Leader();
  for (int16_t k = 0; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((leader + k) & 3);
    if (personGameSet[s]) {
      ai->seatGame[s] = personGame[s];
      ai->seatCall[s] = personCall[s];
    } else {
      ai->CheckSolis(s, false);
    }
  }
  playStarted = 1;
  const RufartTyp none = {-1, 0, -1};
  const DopTrumpfInfo ruf = {ai->RufTrumpf(), schRufspiel};

  auto holder = [&](int16_t card) -> int16_t {
    for (int16_t s = 0; s < 4; ++s)
      for (int i = 0; i < ai->handCount[s]; ++i)
        if (ai->hand[s][i] == card) return s;
    return -1;
  };
  // The answers of the bidding stay as given; the other rule sets and the
  // forced games record the declarer as the one who plays.
  bool keepAnswers = false;
  auto start = [&](const DopTrumpfInfo& g, int16_t decl, const RufartTyp& call, int16_t partner) {
    if (!keepAnswers)
      for (int16_t s = 0; s < 4; ++s) answers[s] = s == decl ? kSchAnswerIchSpiele : kSchAnswerWeiter;
    if (decl >= 0) bidderSeat = decl;
    chosenGame = g;
    ai->StartGame(g, decl, call, partner, leader);
    if (decl >= 0 && SchIsSoloGame(g.spielart)) {
      ++soloCount[decl];
      lastWasSolo_ = true;
    }
    phase = kSchPhaseSpiel;
    Announcements();
    return true;
  };
  // The best solo named by the seats, first from the leader on equal rank.
  auto bestSolo = [&]() -> int16_t {
    int16_t best = -1;
    for (int16_t k = 0; k < 4; ++k) {
      int16_t s = static_cast<int16_t>((leader + k) & 3);
      uint32_t w = ai->seatGame[s].spielart;
      if (!SchIsSoloGame(w)) continue;
      if (best < 0 || ArtToRangPos(w) < ArtToRangPos(ai->seatGame[best].spielart)) best = s;
    }
    return best;
  };
  // Forced Rufspiel of the first seat holding the Eichel-Ober.
  auto forcedRufspiel = [&]() {
    int16_t decl = holder(SchCard(3, kSchOber));
    RufartTyp call = none;
    if (!ai->GetCalcRufart(decl, &call)) call = none;
    ai->seatGame[decl] = ruf;
    return start(ruf, decl, call, -1);
  };

  if (ruleSet == 0) {
    int16_t decl = holder(SchCard(3, kSchOber));
    return start(ruf, decl, none, static_cast<int16_t>((decl + 2) & 3));
  }
  if (ruleSet == 1) {
    int16_t solo = bestSolo();
    if (solo >= 0) return start(ai->seatGame[solo], solo, none, -1);
    int16_t a = holder(W(sch_pref::kPartnerCard1)), b = holder(W(sch_pref::kPartnerCard2));
    if (a < 0 || b < 0) return forcedRufspiel();
    if (a != b) return start(ruf, a, none, b);
    RufartTyp call;
    int16_t suits[4];
    bool blank = false;
    if (!W(sch_pref::kNoCallBothCards) && ai->CanIRufen(a, suits, &blank) && ai->GetCalcRufart(a, &call))
      return start(ruf, a, call, -1);
    return start({ai->RufTrumpf(), schHochzeit}, a, none, -1);
  }
  // Bidding: each seat from the leader names its game; a higher-ranked game
  // outbids, a lower one withdraws ("Gut").
  for (int16_t k = 0; k < 4; ++k) {
    int16_t s = static_cast<int16_t>((leader + k) & 3);
    uint32_t w = ai->seatGame[s].spielart;
    if (SchMasked(w) == schWeiter && !(w & schSie)) {
      const bool stock = personGameSet[s] ? personStock[s] != 0 : ShouldISayStock(s);
      PersonSay(s, stock ? kSchAnswerStock : kSchAnswerWeiter);
    } else if (bidderSeat < 0) {
      PersonSay(s, kSchAnswerIchSpiele);
    } else if (ArtToRangPos(w) < ArtToRangPos(ai->seatGame[bidderSeat].spielart)) {
      ISayMore(s);
    } else {
      PersonSay(s, kSchAnswerGut);
    }
  }
  int16_t decl = GetCalcPlayer();
  if (decl < 0 && W(sch_pref::kPflichtsoli) & 0xFF) {
    // All passed: a seat that still owes an obligatory solo must play one.
    const int16_t owing = OwingSoloSeat();
    if (owing >= 0) {
      ai->obligMark[owing] = 1;
      DopTrumpfInfo g = ai->ChooseZwangsSolo(owing);
      ai->obligMark[owing] = 0;
      ai->seatGame[owing] = g;
      return start(g, owing, none, -1);
    }
  }
  if (decl < 0) {
    bool stockSaid = false;
    for (int16_t a : answers)
      if (a == kSchAnswerStock) stockSaid = true;
    switch (ai->allPassRule) {
      case 1:
        return forcedRufspiel();
      case 2:
      case 3:
        keepAnswers = true;
        return start({ai->RufTrumpf(), schAllPassBit | schRufspiel}, -1, none, -1);
      default:
        // "Niemand wollte spielen. Es wird neu ausgeteilt."
        if (stockSaid) BookStockOnly();
        phase = 0;
        return false;
    }
  }
  const DopTrumpfInfo g = ai->seatGame[decl];
  keepAnswers = true;
  return start(g, decl, SchMasked(g.spielart) == schRufspiel ? ai->seatCall[decl] : none, -1);
}

bool PlaySchafModul::InitSchPlayCards() { return DeclarationRound(); }

void PlaySchafModul::SetPersonGame(int16_t seat, const DopTrumpfInfo& game, const RufartTyp& call) {
  if (seat < 0 || seat > 3) return;
  personGameSet[seat] = 1;
  personGame[seat] = game;
  personCall[seat] = call;
  if (ai) {
    ai->seatGame[seat] = game;
    ai->seatCall[seat] = call;
  }
}

void PlaySchafModul::PrepareDeclaration() {
  if (!ai) return;
  for (int16_t s = 0; s < 4; ++s)
    if (!personGameSet[s]) ai->CheckSolis(s, false);
}

bool PlaySchafModul::IsHumanNextPlayer() {
  if (!ai || ai->GameOver()) return false;
  if (ai->TrickFull()) return SchTrickWinner(ai->aktStich, ai->ausspieler, ai->trumpfInfo) == 0;
  return ai->NextSeat() == 0;
}

void PlaySchafModul::GetCardsInHandForAll(int16_t* counts) {
  for (int16_t s = 0; s < 4; ++s) counts[s] = ai ? ai->handCount[s] : 0;
}

int16_t PlaySchafModul::OwingSoloSeat() const {
  const int16_t owed = W(sch_pref::kPflichtsoliCount);
  for (int16_t k = 0; k < 4; ++k) {
    int16_t s = static_cast<int16_t>((Leader() + k) & 3);
    if (soloCount[s] < owed) return s;
  }
  return -1;
}

bool PlaySchafModul::IsPunkteErreicht() {
  const int32_t rule = L(sch_pref::kSeriesEnd);
  if (rule & 8) return gameCount >= L(sch_pref::kSeriesGames);
  if (rule & 4) {
    const One4erResultHeader h = ResultHeader();
    for (int32_t v : h.sum)
      if (v >= L(sch_pref::kSeriesPoints) || -v >= L(sch_pref::kSeriesPoints)) return true;
  }
  return false;
}

void PlaySchafModul::Announcements() {
  for (int round = 0; round < 4; ++round) {
    bool any = false;
    for (int16_t k = 0; k < 4; ++k) {
      int16_t s = static_cast<int16_t>((ai->ausspieler + k) & 3);
      int16_t code = -1;
      if (!computerSeat[s] || !ai->ShouldISayAnythink(s, &code)) continue;
      ai->SetItePlayerThisSay(s, code);
      if (saysCount < 8) says[saysCount++] = {s, code};
      any = true;
    }
    if (!any) break;
  }
}

// ---------------------------------------------------------------------------
// Trick play

bool PlaySchafModul::DoPlayOneCard(int16_t card, int16_t seat, int16_t* code) {
  if (!ai) return false;
  int16_t c = ai->CanHePlayThisCard(seat, card);
  if (code) *code = c;
  if (c != 1 || seat != ai->NextSeat() || !ai->PlayCard(seat, card)) return false;
  for (int i = 0; i < 12; ++i)
    if (hands[12 * seat + i] == card) {
      hands[12 * seat + i] = 0;
      break;
    }
  return true;
}

bool PlaySchafModul::PlayOneCard(int16_t seat, bool* spoke, bool*, bool*) {
  if (spoke) *spoke = false;
  if (!ai || seat != ai->NextSeat()) return false;
  // Seats that still hold all their cards may announce before this card.
  const int16_t before = saysCount;
  if (ai->stichNr == 0) Announcements();
  if (spoke) *spoke = saysCount != before;
  int16_t card = ai->ChooseCard(seat);
  return card != 0 && DoPlayOneCard(card, seat, nullptr);
}

void PlaySchafModul::EndStich(bool* over) {
  // Only the Schafkopf steps: the player closes the trick and finds out
  // whether the called suit made the parties known.
  int16_t winner = ai ? ai->EndStich() : -1;
  if (winner >= 0) lastWinner = winner;
  trickPending = 1;
  if (over) *over = FinishGame();
}

bool PlaySchafModul::FinishGame() { return ai && ai->GameOver(); }

int16_t PlaySchafModul::VorschlagCard(int16_t seat) {
  if (!ai) return 0;
  const SchaffCalcBestCard saved = *ai;
  int16_t card = ai->ChooseCard(seat);
  *ai = saved;
  return card;
}

void PlaySchafModul::CalcErwValue() {
  if (!ai || ai->declarer < 0) return;
  // The whole value state is kept and put back: the play-out below moves
  // every hand, trick and counter of the player.
  const SchaffCalcBestCard saved = *ai;
  while (!ai->GameOver()) {
    if (ai->TrickFull()) {
      ai->EndStich();
      continue;
    }
    int16_t seat = ai->NextSeat();
    int16_t card = ai->ChooseCard(seat);
    if (card == 0 || !ai->PlayCard(seat, card)) break;
  }
  int16_t party = ai->augen[ai->declarer];
  if (ai->partner >= 0) party = static_cast<int16_t>(party + ai->augen[ai->partner]);
  *ai = saved;
  erwAugen = party;
}

// ---------------------------------------------------------------------------
// Game end and booking

void PlaySchafModul::CalcOne4erResult(One4erResult& row, const DopPointTable& table) {
  std::memset(&row, 0, sizeof row);
  row.game = ai->trumpfInfo;
  for (int16_t s = 0; s < 4; ++s) {
    row.styles[s] = static_cast<uint8_t>(seatStyle[s] & 0xFF);
    row.augen[s] = ai->augen[s];
  }
  row.winnerAugen = table.winnerAugen;
  row.clearWinner = table.clearWinner;
  row.bock = bockGame_ ? 1 : 0;
  for (int k = 0; k < 3; ++k) row.winners[k] = table.winners[k];
  row.dealer = dealer;
  row.sonder = ai->sonder;
  row.stockFlag = table.stockFlag;
  row.stockSeat = table.stockSeat;
  row.stockAmount = table.stockAmount;
  row.rowCount = table.count;
  for (int i = 0; i < table.count && i < kDopMaxRows; ++i) row.rows[i] = table.rows[i];
}

void PlaySchafModul::MakeSumResult(DopPointTable& table) {
  One4erResultHeader h = ResultHeader();
  int32_t points[4] = {};
  const bool allPass = (lastRow_.game.spielart & schAllPassBit) && (ai->allPassRule == 2 || ai->allPassRule == 3);
  const int16_t first = table.winners[0];
  if (allPass) {
    bool bock = false;
    int jungfrau = 0;
    for (int i = 0; i < table.count && i < kDopMaxRows && first >= 0; ++i) {
      const int16_t code = static_cast<int16_t>(table.rows[i].type & 0xFF);
      const int32_t v = table.rows[i].value;
      if (code == kSchRowBock) {
        bock = true;
      } else if (code == kSchRowStock) {
        // The Stock is booked once, from the table's Stock fields.
      } else if (code == kSchRowJungfrau) {
        // Each Jungfrau row is paid between the first listed seat and its
        // own Jungfrau seat.
        ++jungfrau;
        int16_t seat = jungfrau < 3 ? table.winners[jungfrau] : int16_t(-1);
        if (seat >= 0 && seat < 4) {
          points[first] += v;
          points[seat] -= v;
        }
      } else {
        for (int16_t s = 0; s < 4; ++s) {
          if (s == first)
            points[s] += table.clearWinner ? 3 * v : v;
          else
            points[s] -= table.clearWinner ? v : v / 3;
        }
      }
    }
    if (bock)
      for (int32_t& p : points) p *= 2;
  } else if (first >= 0) {
    int nWin = 0;
    bool winner[4] = {};
    for (int16_t w : table.winners)
      if (w >= 0 && w < 4) {
        winner[w] = true;
        ++nWin;
      }
    for (int16_t s = 0; s < 4; ++s) {
      int32_t v = table.sum;
      if (winner[s]) {
        ++h.won[s];
        points[s] = nWin == 1 ? 3 * v : v;
      } else {
        ++h.lost[s];
        points[s] = nWin == 3 ? -3 * v : -v;
      }
    }
  }
  for (int16_t s = 0; s < 4; ++s) {
    lastRow_.points[s] = static_cast<int16_t>(points[s]);
    h.sum[s] += points[s];
  }
  WriteResultHeader(h);
}

bool PlaySchafModul::BookStockOnly() {
  if (!ai || !W(sch_pref::kWithStock)) return false;
  ++ai->stockCount;
  std::memset(&pointTable, 0, sizeof pointTable);
  for (int16_t& w : pointTable.winners) w = -1;
  pointTable.stockFlag = 1;
  pointTable.stockSeat = -1;
  pointTable.stockAmount = static_cast<int16_t>(-W(sch_pref::kTariffRufspiel));
  ai->AddInPtTable(pointTable, 512 + kSchRowStock, pointTable.stockAmount);
  ai->trumpfInfo = {255, schAllPassBit};
  CalcOne4erResult(lastRow_, pointTable);
  One4erResultHeader h = ResultHeader();
  for (int16_t s = 0; s < 4; ++s) {
    lastRow_.points[s] = pointTable.stockAmount;
    h.sum[s] += pointTable.stockAmount;
  }
  WriteResultHeader(h);
  if (keepResults && !AppendResultRow(lastRow_)) WriteResultHeader(h);
  return true;
}

void PlaySchafModul::GameEnd(bool, bool) {
  if (!ai) return;
  ai->EndGame(pointTable);
  if (bockGame_) {
    pointTable.sum = static_cast<int16_t>(pointTable.sum * 2);
    ai->AddInPtTable(pointTable, kSchRowBock, 0);
  }
  if (bockGamesLeft > 0) --bockGamesLeft;
  // New Bock games.
  const int32_t bits = L(sch_pref::kBockBits);
  const int16_t bockGames = W(sch_pref::kBockGames);
  if (bits && bockGames > 0 && ai->declarer >= 0) {
    bool schwarz = false;
    for (int i = 0; i < pointTable.count; ++i)
      if ((pointTable.rows[i].type & 0xFF) == kSchRowSchwarz) schwarz = true;
    const bool declWon = pointTable.winners[0] == ai->declarer;
    const bool lostSolo = SchIsSoloGame(ai->trumpfInfo.spielart) && !declWon;
    const int16_t kontra = ai->HighestSay(false), re = ai->HighestSay(true);
    if (((bits & 0x02) && schwarz) || ((bits & 0x04) && lostSolo) || ((bits & 0x08) && kontra >= 0 && !declWon) ||
        ((bits & 0x10) && kontra >= 0 && re >= 1))
      bockGamesLeft = static_cast<int16_t>(bockGamesLeft + bockGames);
  }
  CalcOne4erResult(lastRow_, pointTable);
  MakeSumResult(pointTable);
  CalcStatistik();
  if (pointTable.stockFlag) {
    One4erResultHeader h = ResultHeader();
    for (int16_t s = 0; s < 4; ++s)
      if (pointTable.stockSeat == -1 || pointTable.stockSeat == s) {
        lastRow_.points[s] = static_cast<int16_t>(lastRow_.points[s] + pointTable.stockAmount);
        h.sum[s] += pointTable.stockAmount;
      }
    WriteResultHeader(h);
  }
  if (keepResults) {
    One4erResultHeader h = ResultHeader();
    if (!AppendResultRow(lastRow_)) WriteResultHeader(h);
  }
  phase = 0;
}

// ---------------------------------------------------------------------------
// Giving up, replay and statistics

bool PlaySchafModul::SpielAufgabe(int16_t seat, bool) {
  if (!ai || seat < 0 || seat > 3 || ai->declarer < 0 || ai->GameOver()) return false;
  int16_t won = 0;
  for (int16_t a : ai->augen) won = static_cast<int16_t>(won + a);
  // The first seat of the other party.
  const bool declParty = ai->IsDeclarerParty(seat);
  int16_t taker = -1;
  for (int16_t k = 0; k < 4 && taker < 0; ++k) {
    int16_t s = static_cast<int16_t>((Leader() + k) & 3);
    if (ai->IsDeclarerParty(s) != declParty) taker = s;
  }
  if (taker < 0) return false;
  ai->augen[taker] = static_cast<int16_t>(ai->augen[taker] + 120 - won);
  ai->tookTrick[taker] = 1;
  for (int16_t s = 0; s < 4; ++s) {
    ai->handCount[s] = 0;
    ai->aktStich[s] = 0;
    for (int i = 0; i < 12; ++i) hands[12 * s + i] = 0;
  }
  ai->aktCount = 0;
  ai->stichNr = ai->CardsPerHand();
  return true;
}

void PlaySchafModul::EspSayRestCardSure(bool claimed, int16_t seat) {
  Modul4Player::EspSayRestCardSure(claimed, seat);
  int16_t won = 0;
  if (ai)
    for (int16_t a : ai->augen) won = static_cast<int16_t>(won + a);
  restAugen = static_cast<int16_t>(120 - won);
}

void PlaySchafModul::Replay(bool undo) {
  if (!ai) return;
  const uint32_t w = ai->trumpfInfo.spielart;
  const bool solo = ai->declarer >= 0 && SchIsSoloGame(w) && !(w & schAllPassBit);
  if (solo && soloCount[ai->declarer] > 0) --soloCount[ai->declarer];
  if (undo && solo && forcedSolo == 0 && ((w & schPflichtBit) || W(sch_pref::kDealerKeeps)))
    dealer = static_cast<int16_t>((dealer + 1) & 3);
}

void PlaySchafModul::AddStat(int offset, int32_t delta) {
  if (!schafPref) return;
  char* p = reinterpret_cast<char*>(schafPref) + offset;
  int32_t v;
  std::memcpy(&v, p, 4);
  v += delta;
  std::memcpy(p, &v, 4);
}

void PlaySchafModul::CalcStatistik() {
  // Statistics of the human at seat 0, kept in the Schafkopf block.
  const SkatDisplayPref* p = preferences();
  if (!countStatistics || !p || !p->keepStatistics || !ai || computerSeat[0]) return;
  AddStat(384, 1);
  AddStat(688, lastRow_.points[0]);
  bool won = false;
  for (int16_t w : pointTable.winners)
    if (w == 0) won = true;
  if (won) AddStat(388, 1);
  if (ai->declarer < 0) return;
  const bool solo = SchIsSoloGame(ai->trumpfInfo.spielart);
  if (solo) AddStat(392, 1);
  if (solo && ai->declarer == 0) {
    AddStat(400, 1);
    if (won) AddStat(396, 1);
  }
  if (won) AddStat(ai->IsDeclarerParty(0) ? 408 : 404, 1);
}

void PlaySchafModul::ClearStatistik() {
  if (!schafPref) return;
  char* b = reinterpret_cast<char*>(schafPref);
  std::memset(b + 384, 0, 468 + 4 - 384);
  std::memset(b + 472, 0, 50 * 4);
  std::memset(b + 672, 0, 688 + 4 - 672);
}

void PlaySchafModul::RestoreGameMarks() {
  // The Bock count goes down only when a game ends, so a game in play is a
  // Bock game exactly while games are left; a solo is marked when it starts.
  bockGame_ = IsBock();
  lastWasSolo_ = ai != nullptr && playStarted != 0 && ai->declarer >= 0 && SchIsSoloGame(ai->trumpfInfo.spielart);
}
