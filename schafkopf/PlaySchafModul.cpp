// PlaySchafModul: set-up, deal, the declaration round, trick play and the
// booking of a finished game.
#include "schafkopf/PlaySchafModul.h"

#include <cstring>

#include "platform/DialogItems.h"
#include "skat/base/SkatDisplayPref.h"

// Runs a Schafkopf game from deal to booking. NewSpiel resets the round and hands the cards to the
// card player schAi; DeclarationRound settles game, declarer and partner and starts play;
// DoPlayOneCard and EndStich carry the tricks; GameEnd scores, books and prepares the next dealer.
// The answers, the games named at the table and schAi's seat games are shared by these steps, so
// they must run in that order. Rules are read from the preference block by byte offset, and seat 0
// is the human in turn checks and statistics.
SchaffCalcBestCard* gSchAss = nullptr;

// Reads a 16-bit setting at a byte offset into the preference block; memcpy avoids any alignment
// demand on the offset. Without a block every setting reads as 0, which also means rule set 0.
int16_t PlaySchafModul::W(int offset) const {
  if (!schafPref) return 0;
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(schafPref) + offset, 2);
  return v;
}

// The 32-bit counterpart of W, for settings stored in four bytes.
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
  // The block is set first because W reads the seat styles from it below, and schAi must exist
  // before SetSpielart can pass a style on to it.
  schafPref = block;
  schAi = new SchaffCalcBestCard();
  schAi->InitToolbox(block);
  // A second pointer to the same player, not an owner; Free clears it before the object is
  // deleted.
  gSchAss = schAi;
  // The Doppelkopf module's set-up, without a Doppelkopf player.
  InitDoppelModul(pref, dopBlock, countStats, false);
  for (int16_t s = 0; s < 4; ++s) {
    answers[s] = kSchAnswerWeiter;
    // Seat styles are 16-bit words placed two bytes apart, and only the low byte is the style.
    SetSpielart(static_cast<int16_t>(W(sch_pref::kSeatStyle + 2 * s) & 0xFF), s);
  }
}

void PlaySchafModul::Free() {
  if (schAi) {
    // The global is cleared only while it still points to this module's player, so another
    // module's player would not be dropped.
    if (gSchAss == schAi) gSchAss = nullptr;
    delete schAi;
    schAi = nullptr;
  }
  PlayDoppelModul::Free();
}

void PlaySchafModul::ChgPreference(SchafkopfPref* block) {
  schafPref = block;
  if (schAi) schAi->SetPref(block);
}

void PlaySchafModul::SetSimuState(bool c0, bool c1, bool c2, bool c3) { PlayDoppelModul::SetSimuState(c0, c1, c2, c3); }

void PlaySchafModul::SetSpielart(int16_t style, int16_t seat) {
  PlayDoppelModul::SetSpielart(style, seat);
  // The style is kept twice, in the base module and as the card player's strength for the seat;
  // both change here together.
  if (schAi && seat >= 0 && seat < 4) schAi->strength[seat] = style;
}

// ---------------------------------------------------------------------------
// Deal

void PlaySchafModul::NewSpiel(bool replay) {
  ligaPokalWinner = -1;
  const int16_t ruleSet = W(sch_pref::kRuleSet);
  // Rule set 0 has no bidding, rule set 1 goes to the partner cards unless its own switch asks for
  // the question round, and the remaining rule sets start with the question.
  phase = ruleSet == 0 ? kSchPhaseOhneReizen
                       : ruleSet == 1 ? (W(sch_pref::kNoRufspielRuleSet1) ? kSchPhaseFrage : kSchPhasePartnerKarten)
                                      : kSchPhaseFrage;
  bidderSeat = -1;
  for (int16_t& a : answers) a = kSchAnswerNone;
  std::memset(personGameSet, 0, sizeof personGameSet);
  std::memset(personStock, 0, sizeof personStock);
  std::memset(personPlays, 0, sizeof personPlays);
  std::memset(personGut, 0, sizeof personGut);
  biddingOpenSeat_ = -1;
  announceShown = 0;
  chosenGame = {0, 0};
  saysCount = 0;
  erwAugen = -1;
  std::memset(&pointTable, 0, sizeof pointTable);
  // 0 is a valid seat, so the cleared table would name seat 0 as winner three times; -1 marks an
  // empty place.
  for (int16_t& w : pointTable.winners) w = -1;
  const bool shortDeck = schAi && schAi->ShortDeck();
  std::memset(hands, 0, sizeof hands);
  for (int16_t s = 0; s < 4; ++s) {
    const int16_t first = shortDeck ? 3 : 1;
    // Fills the sorted deck before the deal: twelve slots per seat, suit s in seat s, card number
    // s * 8 + r. In the short deck ranks start at 3, so seat 2 begins with hands[24] = 19 and
    // holds six cards instead of eight. Unused slots stay 0.
    for (int16_t r = first; r <= 8; ++r) hands[12 * s + (r - first)] = static_cast<DopKarten>(s * 8 + r);
  }
  lastWasSolo_ = false;
  forcedSeat_ = -1;
  questionsDone_ = false;
  std::memset(firstSay, 0, sizeof firstSay);
  soloRoundSeat_ = -1;
  soloRoundHeld_ = biddingHeld_ = false;
  // The four-player deal; the Doppelkopf deck and reservations do not apply.
  Modul4Player::NewSpiel(replay);
  // The tricks of the last play are saved before InitForNewGame prepares the player again.
  // VorschlagCard offers them during a replay; for a fresh deal they are zero and offer nothing.
  if (replay && schAi)
    std::memcpy(oldTricks_, schAi->tricks, sizeof oldTricks_);
  else
    std::memset(oldTricks_, 0, sizeof oldTricks_);
  if (schAi) {
    // Needs the dealt hands, so it comes after the base class deal.
    schAi->InitForNewGame(hands, Leader());
    schAi->gamesPlayed = gameCount;
    stockBefore = schAi->stockCount;
    // A seat that has not yet played the obligatory solos it owes marks its
    // solo as the obligatory one.
    for (int16_t s = 0; s < 4; ++s) schAi->obligMark[s] = HaveHePlayAllPflicht(s) ? 0 : 1;
  }
  // Fixed for the whole game now, because GameEnd counts bockGamesLeft down and IsBock could
  // answer differently by then.
  bockGame_ = IsBock();
}

// ---------------------------------------------------------------------------
// Declaration round

void PlaySchafModul::PersonSay(int16_t seat, int16_t answer) {
  if (seat < 0 || seat > 3) return;
  answers[seat] = answer;
  // The first seat to say it plays becomes the bidder. Later ones record their answer only and
  // must outbid it through ISayMore.
  if (answer == kSchAnswerIchSpiele && bidderSeat < 0) bidderSeat = seat;
}

// Takes the bid over: the seat that held it falls back to "Weiter" and this seat becomes the only
// bidder on record.
void PlaySchafModul::ISayMore(int16_t seat) {
  if (seat < 0 || seat > 3) return;
  if (bidderSeat >= 0 && bidderSeat != seat) answers[bidderSeat] = kSchAnswerWeiter;
  bidderSeat = seat;
  answers[seat] = kSchAnswerIchSpiele;
}

// The bidderSeat test makes this depend on order: the seats asked before the dealer must have
// answered already, and none may have said that it plays.
bool PlaySchafModul::ShouldISayStock(int16_t seat) {
  return schAi && bidderSeat < 0 && W(sch_pref::kWithStock) && seat == dealer &&
         SchMasked(schAi->seatGame[seat].spielart) == schWeiter;
}

// Finds the declarer from the answers: the first seat from the leader whose answer is not one of
// the passing ones, or -1 when everybody passed.
int16_t PlaySchafModul::GetCalcPlayer() const {
  // The Stock answer is a pass.
  for (int16_t k = 0; k < 4; ++k) {
    int16_t s = static_cast<int16_t>((Leader() + k) & 3);
    int16_t a = answers[s];
    if (a != 0 && a != kSchAnswerWeiter && a != kSchAnswerStock && a != 4 && a != kSchAnswerGut) return s;
  }
  return -1;
}

// Picks the game by rule set and starts it through the local start function. True means play has
// begun; false means there is no card player or the cards must be dealt again.
bool PlaySchafModul::DeclarationRound() {
  if (!schAi) return false;
  const int16_t ruleSet = W(sch_pref::kRuleSet);
  const int16_t leader = Leader();
  playStarted = 1;
  const RufartTyp none = {-1, 0, -1};
  const DopTrumpfInfo ruf = {schAi->RufTrumpf(), schRufspiel};

  // The answers of the question round stay as given; the other rule sets
  // and the forced games record the declarer as the one who plays.
  bool keepAnswers = false;
  bool eichelForced = false;
  // Common end of every successful path. It captures keepAnswers and eichelForced by reference, so
  // a path has to set them before it calls start.
  auto start = [&](const DopTrumpfInfo& g, int16_t decl, const RufartTyp& call, int16_t partner) {
    if (!keepAnswers)
      for (int16_t s = 0; s < 4; ++s) answers[s] = s == decl ? kSchAnswerIchSpiele : kSchAnswerWeiter;
    if (decl >= 0) bidderSeat = decl;
    chosenGame = g;
    // The soloist leads the first trick when the rules say so and always in
    // an obligatory solo.
    const bool solo = decl >= 0 && SchIsSoloGame(g.spielart) && !(g.spielart & schAllPassBit);
    const bool soloistLeads = solo && (W(sch_pref::kDealerKeeps) != 0 || (g.spielart & schPflichtBit) != 0);
    schAi->StartGame(g, decl, call, partner, soloistLeads ? decl : leader, eichelForced);
    if (solo) {
      // Counted at the start, not at the end of the game; Replay takes it back when the game is
      // played again.
      ++soloCount[decl];
      lastWasSolo_ = true;
    }
    phase = kSchPhaseSpiel;
    // Must follow StartGame, since the announcements go round from the seat that leads.
    Announcements();
    return true;
  };
  // Forced Rufspiel of the first seat holding the Eichel-Ober.
  auto forcedRufspiel = [&]() {
    int16_t decl = HolderOf(SchCard(3, kSchOber));
    RufartTyp call = none;
    // A call chosen at the table wins over the computed one, but only if that person chose a
    // Rufspiel. If no suit can be called the game still starts, without a call.
    if (personGameSet[decl] && SchMasked(personGame[decl].spielart) == schRufspiel) call = personCall[decl];
    else if (!schAi->GetCalcRufart(decl, &call)) call = none;
    schAi->seatGame[decl] = ruf;
    eichelForced = true;
    return start(ruf, decl, call, -1);
  };

  if (ruleSet == 0) {
    int16_t decl = HolderOf(SchCard(3, kSchOber));
    eichelForced = true;
    // With rule set 0 the partner is the seat opposite and no suit is called: declarer 3 gets (3 +
    // 2) & 3 = 1.
    return start(ruf, decl, none, static_cast<int16_t>((decl + 2) & 3));
  }
  if (!HasQuestionRound()) return PartnerCardDecision(start);

  // A solo forced by the end of the series.
  if (forcedSeat_ >= 0) {
    const int16_t s = forcedSeat_;
    DopTrumpfInfo g = personGameSet[s] ? personGame[s] : schAi->seatGame[s];
    // A forced seat may hold a partner game or a pass as its choice. That cannot count as the
    // obligatory solo, so the card player picks one for the hand.
    if (!SchIsSoloGame(g.spielart) || (g.spielart & schAllPassBit)) {
      schAi->obligMark[s] = 1;
      g = schAi->ChooseZwangsSolo(s);
    }
    // The mark makes the soloist lead and is kept in the game word for the later checks in GameEnd
    // and Replay.
    g.spielart |= schPflichtBit;
    schAi->seatGame[s] = g;
    return start(g, s, none, -1);
  }

  // A seat at the table that said it plays but never named its game (the
  // table was left in the bidding) plays what the computer player chooses
  // for its hand.
  for (int16_t s = 0; s < 4; ++s)
    if (PersonBidOpen(s)) {
      // Clearing the mark sends the seat through CheckSolis in the repeated question round, like a
      // computer seat.
      personPlays[s] = 0;
      questionsDone_ = false;
    }
  // PrepareDeclaration may have held the round already; repeating it would throw away answers that
  // were shown at the table.
  if (!questionsDone_) QuestionRound();
  if (soloRoundSeat_ >= 0) {
    keepAnswers = true;
    return start(schAi->seatGame[soloRoundSeat_], soloRoundSeat_, none, -1);
  }
  const int16_t decl = GetCalcPlayer();
  if (decl < 0) {
    // Nobody plays. Rule set 1 then falls back to the partner cards, with the answers rewritten
    // for their holder.
    if (ruleSet == 1) return PartnerCardDecision(start);
    bool stockSaid = false;
    for (int16_t a : answers)
      if (a == kSchAnswerStock) stockSaid = true;
    switch (schAi->allPassRule) {
      case 1:
        return forcedRufspiel();
      case 2:
      case 3:
        keepAnswers = true;
        // No declarer: the all-pass bit marks a game in which every seat counts for itself, and
        // MakeSumResult pays it out by its own rules.
        return start({schAi->RufTrumpf(), schAllPassBit | schRufspiel}, -1, none, -1);
      default:
        // "Niemand wollte spielen. Es wird neu ausgeteilt."
        if (stockSaid) BookStockOnly();
        phase = 0;
        return false;
    }
  }
  const DopTrumpfInfo g = schAi->seatGame[decl];
  keepAnswers = true;
  // Only a Rufspiel carries a called suit; passing a leftover call with another game would give
  // the declarer a partner.
  return start(g, decl, SchMasked(g.spielart) == schRufspiel ? schAi->seatCall[decl] : none, -1);
}

void PlaySchafModul::QuestionRound() {
  if (!schAi) return;
  const int16_t leader = Leader();
  questionsDone_ = true;
  soloRoundHeld_ = false;
  biddingHeld_ = false;
  soloRoundSeat_ = -1;
  biddingOpenSeat_ = -1;
  bidderSeat = -1;
  // The round starts from empty answers, so it can be run again after the seat at the table has
  // named its game.
  for (int16_t& a : answers) a = kSchAnswerNone;
  const RufartTyp none = {-1, 0, -1};
  // The question: every seat from the leader says whether it plays.
  for (int16_t k = 0; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((leader + k) & 3);
    // Three sources for a seat's game: one named at the table, a bare "Ich spiele" whose game is
    // still open, or the computer's own evaluation.
    if (personGameSet[s]) {
      schAi->seatGame[s] = personGame[s];
      schAi->seatCall[s] = personCall[s];
    } else if (personPlays[s]) {
      // Said "Ich spiele"; the game is named in the bidding.
      schAi->seatGame[s] = {0, schWeiter};
      schAi->seatCall[s] = none;
    } else {
      schAi->CheckSolis(s, false);
    }
    const uint32_t w = schAi->seatGame[s].spielart;
    if (personPlays[s]) {
      // A game word with schSie counts as playing below even when its type reads "Weiter"; only a
      // plain "Weiter" becomes a pass or the Stock answer.
      PersonSay(s, kSchAnswerIchSpiele);
    } else if (SchMasked(w) == schWeiter && !(w & schSie)) {
      const bool stock = personGameSet[s] ? personStock[s] != 0 : ShouldISayStock(s);
      PersonSay(s, stock ? kSchAnswerStock : kSchAnswerWeiter);
    } else if (!personGameSet[s] && SchMasked(w) == schRufspiel && bidderSeat >= 0) {
      // A partner game after another seat said it plays: "Weiter".
      PersonSay(s, kSchAnswerWeiter);
    } else {
      PersonSay(s, kSchAnswerIchSpiele);
    }
  }
  // Kept because the solo round and the bidding overwrite answers; this copy still tells what each
  // seat said first.
  std::memcpy(firstSay, answers, sizeof firstSay);
  int16_t players = 0;
  for (int16_t a : answers)
    if (a == kSchAnswerIchSpiele) ++players;
  // The solo round needs at least two players. With one there is nothing to decide between them.
  if (players > 1 && (W(sch_pref::kPflichtsoli) & 0xFF)) {
    // The solo round ("Ein Solo spielen?"): the first seat from the leader
    // that owes its obligatory solo and has one plays it.
    soloRoundHeld_ = true;
    for (int16_t k = 0; k < 4 && soloRoundSeat_ < 0; ++k) {
      const int16_t s = static_cast<int16_t>((leader + k) & 3);
      const uint32_t w = schAi->seatGame[s].spielart;
      if (answers[s] == kSchAnswerIchSpiele && (w & schPflichtBit) && SchIsSoloGame(w)) soloRoundSeat_ = s;
    }
    if (soloRoundSeat_ >= 0) {
      for (int16_t o = 0; o < 4; ++o) answers[o] = o == soloRoundSeat_ ? kSchAnswerIchSpiele : kSchAnswerWeiter;
      bidderSeat = soloRoundSeat_;
      return;
    }
  }
  if (players > 1) {
    // The bidding: a seat whose game ranks above every game named before it
    // bids on, any other withdraws ("Gut").
    biddingHeld_ = true;
    // The question left the first player as bidder. The bidding starts without one so that every
    // seat is compared in turn from the leader.
    bidderSeat = -1;
    for (int16_t k = 0; k < 4; ++k) {
      const int16_t s = static_cast<int16_t>((leader + k) & 3);
      if (answers[s] != kSchAnswerIchSpiele) continue;
      if (personPlays[s] && !personGameSet[s]) {
        // A "Gut" given at the table withdraws the seat before it has to name any game.
        if (personGut[s]) {
          PersonSay(s, kSchAnswerGut);
          continue;
        }
        // The seat at the table names its game now: the seats after it bid
        // once it did.
        biddingOpenSeat_ = s;
        if (bidderSeat < 0) bidderSeat = s;
        // The round stops with the later seats undecided. Once SetPersonGame has stored the game,
        // QuestionRound has to run again to finish the bidding.
        return;
      }
      if (bidderSeat < 0) bidderSeat = s;
      else if (ArtToRangPos(schAi->seatGame[s].spielart) < ArtToRangPos(schAi->seatGame[bidderSeat].spielart)) ISayMore(s);
      else PersonSay(s, kSchAnswerGut);
    }
  }
}

// Returns the game word this seat would have to beat, or 0 when there is no bid or the bid is its
// own.
uint32_t PlaySchafModul::BidBefore(int16_t seat) const {
  if (!schAi || bidderSeat < 0 || bidderSeat == seat) return 0;
  return schAi->seatGame[bidderSeat].spielart;
}

// "Gut" makes sense only with two or more seats still playing. The current bidder may say it;
// another seat may do so only against a named game that is not a Rufspiel.
bool PlaySchafModul::CanISayGood(int16_t seat) const {
  if (!schAi || seat < 0 || seat > 3) return false;
  int16_t playing = 0;
  for (int16_t a : answers)
    if (a == kSchAnswerIchSpiele) ++playing;
  if (playing <= 1) return false;
  if (bidderSeat == seat) return true;
  const uint32_t held = BidBefore(seat);
  return held != 0 && SchMasked(held) != schRufspiel;
}

bool PlaySchafModul::PartnerCardDecision(
    const std::function<bool(const DopTrumpfInfo&, int16_t, const RufartTyp&, int16_t)>& start) {
  // The holders of the two partner cards play together; the game is the
  // Rufspiel's normal game. One seat holding both plays alone (silently),
  // calls an ace or plays the Hochzeit.
  const RufartTyp none = {-1, 0, -1};
  const DopTrumpfInfo ruf = {schAi->RufTrumpf(), schRufspiel};
  phase = kSchPhasePartnerKarten;
  const int16_t a = HolderOf(W(sch_pref::kPartnerCard1)), b = HolderOf(W(sch_pref::kPartnerCard2));
  // A partner card that is in no hand leaves its place at -1; the holder of the other card then
  // plays without a partner.
  if (a < 0 || b < 0) return start(ruf, a < 0 ? b : a, none, -1);
  // Sets the games of all four seats anew, so whatever the question round had worked out no longer
  // counts.
  for (int16_t s = 0; s < 4; ++s) schAi->seatGame[s] = s == a ? ruf : DopTrumpfInfo{0, schWeiter};
  if (a != b) return start(ruf, a, none, b);
  if (personGameSet[a]) {
    // The seat at the table chose: an ace, no call (alone) or the Hochzeit.
    const DopTrumpfInfo g = personGame[a];
    if (SchMasked(g.spielart) == schHochzeit) return start({schAi->RufTrumpf(), schHochzeit}, a, none, -1);
    schAi->seatCall[a] = personCall[a];
    return start(ruf, a, personCall[a].farbe >= 0 ? personCall[a] : none, -1);
  }
  // Here the seat's game has just been set to the Rufspiel, so this answer comes from rating the
  // hand for the normal trumps.
  if (DidIPlayStillesSolo(a)) return start(ruf, a, none, -1);
  RufartTyp call;
  int16_t suits[4];
  bool blank = false;
  // CanIRufen checks that a call is allowed at all before GetCalcRufart chooses one. If either
  // says no, or the rules forbid a call with both cards, the Hochzeit remains.
  if (!W(sch_pref::kNoCallBothCards) && schAi->CanIRufen(a, suits, &blank) && schAi->GetCalcRufart(a, &call)) {
    schAi->seatCall[a] = call;
    return start(ruf, a, call, -1);
  }
  return start({schAi->RufTrumpf(), schHochzeit}, a, none, -1);
}

// Searches the cards still in hand, so a card already played has no holder and gives -1. Callers
// that index by the result need the card to be unplayed.
int16_t PlaySchafModul::HolderOf(int16_t card) const {
  if (!schAi) return -1;
  for (int16_t s = 0; s < 4; ++s)
    for (int i = 0; i < schAi->handCount[s]; ++i)
      if (schAi->hand[s][i] == card) return s;
  return -1;
}

// Meant for rule set 1 and a seat that holds both partner cards. A chosen Farbsolo in the normal
// trumps settles it at once; otherwise the rating decides.
bool PlaySchafModul::DidIPlayStillesSolo(int16_t seat) const {
  if (!schAi || seat < 0 || seat > 3 || W(sch_pref::kRuleSet) != 1) return false;
  if (HolderOf(W(sch_pref::kPartnerCard1)) != seat || HolderOf(W(sch_pref::kPartnerCard2)) != seat) return false;
  const uint32_t w = schAi->seatGame[seat].spielart;
  if (SchMasked(w) == schFarbsolo && schAi->seatGame[seat].trumpfFarbe == schAi->RufTrumpf()) return true;
  // Without the Farbsolo among the games to choose the hand is rated for it
  // all the same: the silent solo is played in the normal game's trumps.
  const int16_t r = schAi->CheckFarbSoli(seat, schAi->RufTrumpf(), false);
  // Three ratings are enough for any seat, while kSchRate32 counts only for seats of level 2 or
  // lower.
  return r == kSchRate8 || r == kSchRate16 || r == kSchRate24 || (r == kSchRate32 && schAi->Level(seat) <= 2);
}

// Rule set 0 has no question round, rule set 2 has one, and rule set 1 has one only when its
// switch is set.
bool PlaySchafModul::HasQuestionRound() const {
  const int16_t ruleSet = W(sch_pref::kRuleSet);
  return ruleSet == 2 || (ruleSet == 1 && W(sch_pref::kNoRufspielRuleSet1) != 0);
}

// When the declarer plays the called ace or a partner card himself, he has no partner, and the
// running Rufspiel becomes a Farbsolo in the same trumps. The changed game type makes the next
// call return early, so the solo is counted once.
bool PlaySchafModul::CheckOwnPartnerCard(int16_t seat, int16_t card) {
  if (!schAi || seat != schAi->declarer || schAi->partner >= 0) return false;
  const uint32_t w = schAi->trumpfInfo.spielart;
  if (SchMasked(w) != schRufspiel || (w & schAllPassBit)) return false;
  const bool ownAce = schAi->rufart.farbe >= 0 && card == SchCard(schAi->rufart.farbe, kSchAss);
  const bool partnerCard = schAi->rufart.farbe < 0 && W(sch_pref::kRuleSet) == 1 &&
                           (card == W(sch_pref::kPartnerCard1) || card == W(sch_pref::kPartnerCard2));
  if (!ownAce && !partnerCard) return false;
  // The mask replaces only the game type; the other flag bits of the game word are carried over.
  schAi->trumpfInfo = {schAi->RufTrumpf(), (w & ~uint32_t(kDopSpielartMask)) | schFarbsolo};
  schAi->rufart = {-1, 0, -1};
  schAi->partnerKnown = 1;
  int k = 0;
  for (int16_t s = 0; s < 4; ++s)
    if (s != seat) schAi->gegner[k++] = s;
  // StartGame saw a Rufspiel, so the solo was not counted at the start and is counted here.
  ++soloCount[seat];
  lastWasSolo_ = true;
  return true;
}

bool PlaySchafModul::InitSchPlayCards() { return DeclarationRound(); }

// Stores the choice on the module's side as well, because QuestionRound fills the player's seat
// games again and takes this copy for seats that chose.
void PlaySchafModul::SetPersonGame(int16_t seat, const DopTrumpfInfo& game, const RufartTyp& call) {
  if (seat < 0 || seat > 3) return;
  personGameSet[seat] = 1;
  personGame[seat] = game;
  personCall[seat] = call;
  if (schAi) {
    schAi->seatGame[seat] = game;
    schAi->seatCall[seat] = call;
  }
}

void PlaySchafModul::PrepareDeclaration() {
  // The seats before the human answer as the question round has them.
  QuestionRound();
}

bool PlaySchafModul::IsHumanNextPlayer() {
  if (!schAi || schAi->GameOver()) return false;
  // A full trick has no next seat yet; its winner leads the next one, so the human is on turn if
  // seat 0 took it.
  if (schAi->TrickFull()) return SchTrickWinner(schAi->aktStich, schAi->ausspieler, schAi->trumpfInfo) == 0;
  return schAi->NextSeat() == 0;
}

void PlaySchafModul::GetCardsInHandForAll(int16_t* counts) {
  for (int16_t s = 0; s < 4; ++s) counts[s] = schAi ? schAi->handCount[s] : 0;
}

// First seat from the leader that has played fewer solos than required, or -1 when nobody owes
// one.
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
  // The game count comes first: with bit 8 set the points target is not looked at, even if bit 4
  // is set too.
  if (rule & 8) return gameCount >= L(sch_pref::kSeriesGames);
  if (rule & 4) {
    // Only a seat that won the target ends the series; a loss of as much
    // does not.
    const One4erResultHeader h = ResultHeader();
    for (int32_t v : h.sum)
      if (v >= L(sch_pref::kSeriesPoints)) return true;
  }
  return false;
}

// Also true when obligatory solos are switched off, so NewSpiel then marks no seat as owing.
bool PlaySchafModul::HaveHePlayAllPflicht(int16_t seat) {
  if (!(W(sch_pref::kPflichtsoli) & 0xFF) || seat < 0 || seat > 3) return true;
  return soloCount[seat] >= W(sch_pref::kPflichtsoliCount);
}

int16_t PlaySchafModul::PlayedPflichtSoli() const {
  const int16_t n = W(sch_pref::kPflichtsoliCount);
  int16_t sum = 0;
  // Each seat counts only up to its duty. With one solo required and counts of 3, 0, 1 and 0 the
  // result is 2, not 4.
  for (int16_t c : soloCount) sum = static_cast<int16_t>(sum + (c < n ? c : n));
  return sum;
}

bool PlaySchafModul::IsTimeLimitErreicht(bool* forced) {
  forcedSolo = 0;
  timeForcedSolos_ = false;
  if (forced) *forced = false;
  if (L(sch_pref::kNoTimeLimit) == 1) return false;
  // The elapsed time is added before the comparison; dividing by 60 puts it in the unit of the
  // limit.
  AddToPlayTime(playTime);
  if (playTime / 60 < L(sch_pref::kTimeLimit)) return false;
  const int16_t n = W(sch_pref::kPflichtsoliCount);
  if ((W(sch_pref::kPflichtsoli) & 0xFF) && n > 0 && HasQuestionRound()) {
    const int16_t s = PlayedPflichtSoli();
    const int32_t limit = L(sch_pref::kSeriesGames);
    // Moves the count forward so that just enough games remain for the solos still owed. With 20
    // games, one solo per seat, one played and gameCount 10, 4 + 10 - 1 - 1 = 12 is below 20, so
    // the count becomes 20 - 4 + 1 = 17 and three games are left for three solos.
    if (limit > 4 * n + gameCount - s - 1) {
      gameCount = static_cast<int16_t>(limit - 4 * n + s);
      if (schAi) schAi->gamesPlayed = gameCount;
    }
    if (s < 4 * n) {
      forcedSolo = 1;
      // Tells ShouldPlayPersZwangsSolo to force the solos although its own game count test may not
      // be met yet.
      timeForcedSolos_ = true;
      if (forced) *forced = true;
    }
  }
  return true;
}

// Decides whether the coming game must be an obligatory solo and whose. NewSpiel clears
// forcedSeat_, so this has to run after the deal and before DeclarationRound, which acts on it.
bool PlaySchafModul::ShouldPlayPersZwangsSolo(int16_t& seat) {
  const bool byTime = timeForcedSolos_;
  forcedSolo = 0;
  forcedSeat_ = -1;
  seat = -1;
  const int16_t n = W(sch_pref::kPflichtsoliCount);
  if (!(W(sch_pref::kPflichtsoli) & 0xFF) || n <= 0 || !HasQuestionRound()) return false;
  // True once the games left are no more than the solos owed. With 20 games, one solo per seat and
  // one played, gameCount 17 gives 19 and does not force, while 18 gives 20 and does.
  const bool byGames = (L(sch_pref::kSeriesEnd) & 8) != 0 &&
                       4 * n + gameCount - PlayedPflichtSoli() - 1 >= L(sch_pref::kSeriesGames);
  if (!byGames && !byTime) return false;
  for (int16_t k = 0; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((Leader() + k) & 3);
    if (soloCount[s] >= n) continue;
    for (int16_t o = 0; o < 4; ++o) answers[o] = o == s ? kSchAnswerIchSpiele : kSchAnswerWeiter;
    bidderSeat = s;
    // Computer seats choose their solo at once; the seat at the table names its own through
    // SetPersonGame.
    if (computerSeat[s] && schAi) {
      schAi->obligMark[s] = 1;
      schAi->ChooseZwangsSolo(s);
    }
    seat = s;
    forcedSeat_ = s;
    forcedSolo = 1;
    return true;
  }
  // Nobody owes a solo any more, so the time limit has nothing left to force.
  timeForcedSolos_ = false;
  return false;
}

void PlaySchafModul::Announcements() {
  // An announcement can give another seat a reason to answer, so the seats are asked again until a
  // whole pass stays silent, four passes at most.
  for (int round = 0; round < 4; ++round) {
    bool any = false;
    for (int16_t k = 0; k < 4; ++k) {
      int16_t s = static_cast<int16_t>((schAi->ausspieler + k) & 3);
      int16_t code = -1;
      if (!computerSeat[s] || !schAi->ShouldISayAnythink(s, &code)) continue;
      schAi->SetItePlayerThisSay(s, code);
      // The player is told of every announcement; the list kept for display stops at eight.
      if (saysCount < 8) says[saysCount++] = {s, code};
      any = true;
    }
    if (!any) break;
  }
}

// ---------------------------------------------------------------------------
// Trick play

bool PlaySchafModul::DoPlayOneCard(int16_t card, int16_t seat, int16_t* code) {
  if (!schAi) return false;
  int16_t c = schAi->CanHePlayThisCard(seat, card);
  if (code) *code = c;
  // The tests run from left to right, so PlayCard changes the trick only after the card is allowed
  // and the seat is on turn. The caller still gets the reason for a refusal in code.
  if (c != 1 || seat != schAi->NextSeat() || !schAi->PlayCard(seat, card)) return false;
  // Comes after the card is really played, because it can change the game type that the legality
  // check above relies on.
  CheckOwnPartnerCard(seat, card);
  for (int i = 0; i < 12; ++i)
    if (hands[12 * seat + i] == card) {
      hands[12 * seat + i] = 0;
      break;
    }
  return true;
}

bool PlaySchafModul::PlayOneCard(int16_t seat, bool* spoke, bool*, bool*) {
  if (spoke) *spoke = false;
  if (!schAi || seat != schAi->NextSeat()) return false;
  // Seats that still hold all their cards may announce before this card.
  const int16_t before = saysCount;
  // Announcements belong to the first trick. A changed saysCount is how the caller learns that
  // somebody spoke.
  if (schAi->stichNr == 0) Announcements();
  if (spoke) *spoke = saysCount != before;
  int16_t card = schAi->ChooseCard(seat);
  return card != 0 && DoPlayOneCard(card, seat, nullptr);
}

void PlaySchafModul::EndStich(bool* over) {
  // Only the Schafkopf steps: the player closes the trick and finds out
  // whether the called suit made the parties known.
  int16_t winner = schAi ? schAi->EndStich() : -1;
  if (winner >= 0) lastWinner = winner;
  // The statistics read the trick before the current number, so they may run only after the player
  // has closed it.
  if (winner == 0) CalcStatistikEndStich(winner);
  trickPending = 1;
  if (over) *over = FinishGame();
}

bool PlaySchafModul::FinishGame() { return schAi && schAi->GameOver(); }

int16_t PlaySchafModul::VorschlagCard(int16_t seat) {
  if (!schAi) return 0;
  // With Shift held during a replay, the card this seat played in the same trick last time is
  // suggested, provided it is still legal now. The aktStich test skips a seat that has already
  // played.
  if (gShiftKeyDown && seat >= 0 && seat < 4 && schAi->stichNr >= 0 && schAi->stichNr < SchaffCalcBestCard::kMaxCards &&
      schAi->aktStich[seat] == 0) {
    const int16_t old = oldTricks_[schAi->stichNr].cards[seat];
    if (old > 0 && schAi->CanHePlayThisCard(seat, old) == 1) return old;
  }
  // Choosing a card can alter the player's state, so a suggestion works on a saved copy that is
  // put back. The real game must not notice that it was asked.
  const SchaffCalcBestCard saved = *schAi;
  int16_t card = schAi->ChooseCard(seat);
  *schAi = saved;
  return card;
}

// Lets the card player finish the game for all four seats and stores the Augen the declarer's
// party reaches in erwAugen. Without a declarer the old value stays.
void PlaySchafModul::CalcErwValue() {
  if (!schAi || schAi->declarer < 0) return;
  // The whole value state is kept and put back: the play-out below moves
  // every hand, trick and counter of the player.
  const SchaffCalcBestCard saved = *schAi;
  bool firstTrick = true;
  while (!schAi->GameOver()) {
    if (schAi->TrickFull()) {
      const int16_t winner = schAi->EndStich();
      // Booked inside the play-out, while the simulated trick is still in the player; the later
      // tricks are left out of the statistics.
      if (firstTrick) CalcStatistik(winner);
      firstTrick = false;
      continue;
    }
    int16_t seat = schAi->NextSeat();
    int16_t card = schAi->ChooseCard(seat);
    if (card == 0 || !schAi->PlayCard(seat, card)) break;
  }
  int16_t party = schAi->augen[schAi->declarer];
  // Read before the state is restored, since both Augen and partner come from the play-out.
  if (schAi->partner >= 0) party = static_cast<int16_t>(party + schAi->augen[schAi->partner]);
  *schAi = saved;
  erwAugen = party;
}

// ---------------------------------------------------------------------------
// Game end and booking

void PlaySchafModul::CalcOne4erResult(One4erResult& row, DopPointTable& table) {
  // Clears the points as well, so it has to run before MakeSumResult, which fills them in and also
  // reads the game stored here.
  std::memset(&row, 0, sizeof row);
  row.game = schAi->trumpfInfo;
  for (int16_t s = 0; s < 4; ++s) {
    row.styles[s] = static_cast<uint8_t>(seatStyle[s] & 0xFF);
    row.augen[s] = schAi->augen[s];
  }
  row.winnerAugen = table.winnerAugen;
  row.clearWinner = table.clearWinner;
  row.bock = bockGame_ ? 1 : 0;
  for (int k = 0; k < 3; ++k) row.winners[k] = table.winners[k];
  row.dealer = dealer;
  row.sonder = schAi->sonder;
  row.stockFlag = table.stockFlag;
  row.stockSeat = table.stockSeat;
  row.stockAmount = table.stockAmount;
  row.rowCount = table.count;
  for (int i = 0; i < table.count && i < kDopMaxRows; ++i) row.rows[i] = table.rows[i];
}

void PlaySchafModul::MakeSumResult(DopPointTable& table) {
  One4erResultHeader h = ResultHeader();
  int32_t points[4] = {};
  // Only these two rules score seat against seat, row by row. Games with two parties use the
  // table's sum instead.
  const bool allPass = (lastRow_.game.spielart & schAllPassBit) && (schAi->allPassRule == 2 || schAi->allPassRule == 3);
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
        // The first Jungfrau row belongs to winners[1] and the second to winners[2]. A row worth
        // 10 moves 10 points from that seat to winners[0].
        int16_t seat = jungfrau < 3 ? table.winners[jungfrau] : int16_t(-1);
        if (seat >= 0 && seat < 4) {
          points[first] += v;
          points[seat] -= v;
        }
      } else {
        // With a clear winner v is what each other seat pays: 10 gives +30 and three times -10.
        // Otherwise v is the total: 30 gives +30 and again -10 each.
        for (int16_t s = 0; s < 4; ++s) {
          if (s == first)
            points[s] += table.clearWinner ? 3 * v : v;
          else
            points[s] -= table.clearWinner ? v : v / 3;
        }
      }
    }
    // Doubled after the loop, so the result does not depend on where the Bock row stands in the
    // table.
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
        // A single seat settles with three opponents. With a sum of 20 a soloist wins 60 or loses
        // 60 while the others move by 20; two against two gives 20 each way. The four results add
        // up to zero.
        points[s] = nWin == 1 ? 3 * v : v;
      } else {
        ++h.lost[s];
        points[s] = nWin == 3 ? -3 * v : -v;
      }
    }
  }
  for (int16_t s = 0; s < 4; ++s) {
    lastRow_.points[s] = static_cast<int16_t>(points[s]);
    // The Stock is not included here; GameEnd adds it to row and totals afterwards.
    h.sum[s] += points[s];
  }
  WriteResultHeader(h);
}

// Books a deal that nobody wanted to play: every seat pays the Rufspiel tariff into the Stock.
// Does nothing when the rules have no Stock.
bool PlaySchafModul::BookStockOnly() {
  if (!schAi || !W(sch_pref::kWithStock)) return false;
  ++schAi->stockCount;
  std::memset(&pointTable, 0, sizeof pointTable);
  for (int16_t& w : pointTable.winners) w = -1;
  pointTable.stockFlag = 1;
  // A Stock seat of -1 means that the amount applies to all four seats.
  pointTable.stockSeat = -1;
  pointTable.stockAmount = static_cast<int16_t>(-W(sch_pref::kTariffRufspiel));
  schAi->AddInPtTable(pointTable, 512 + kSchRowStock, pointTable.stockAmount);
  // Set before the row is built, because CalcOne4erResult copies the game from here; the all-pass
  // bit shows that nobody declared.
  schAi->trumpfInfo = {255, schAllPassBit};
  CalcOne4erResult(lastRow_, pointTable);
  One4erResultHeader h = ResultHeader();
  for (int16_t s = 0; s < 4; ++s) {
    lastRow_.points[s] = pointTable.stockAmount;
    h.sum[s] += pointTable.stockAmount;
  }
  WriteResultHeader(h);
  // If the row cannot be stored, the totals are written once more so that they still contain this
  // payment.
  if (keepResults && !AppendResultRow(lastRow_)) WriteResultHeader(h);
  return true;
}

void PlaySchafModul::GameEnd(bool, bool) {
  if (!schAi) return;
  schAi->EndGame(pointTable);
  if (bockGame_) {
    // The sum is doubled before MakeSumResult spreads it over the seats. An all-pass game ignores
    // the sum and doubles through the Bock row added here.
    pointTable.sum = static_cast<int16_t>(pointTable.sum * 2);
    schAi->AddInPtTable(pointTable, kSchRowBock, 0);
  }
  // Counts the finished game off before new Bock games are set below; the other way round, the new
  // series would lose one at once.
  if (bockGamesLeft > 0) --bockGamesLeft;
  // New Bock games.
  const int32_t bits = L(sch_pref::kBockBits);
  const int16_t bockGames = W(sch_pref::kBockGames);
  if (bits && bockGames > 0 && schAi->declarer >= 0) {
    bool schwarz = false;
    for (int i = 0; i < pointTable.count; ++i)
      if ((pointTable.rows[i].type & 0xFF) == kSchRowSchwarz) schwarz = true;
    // The first listed winner decides whether the declarer won.
    const bool declWon = pointTable.winners[0] == schAi->declarer;
    const bool lostSolo = SchIsSoloGame(schAi->trumpfInfo.spielart) && !declWon;
    const int16_t kontra = schAi->HighestSay(false), re = schAi->HighestSay(true);
    if (((bits & kSchBockAfterSchwarz) && schwarz) || ((bits & kSchBockAfterLostSolo) && lostSolo) ||
        ((bits & kSchBockAfterKontraWon) && kontra >= 0 && !declWon) ||
        ((bits & kSchBockAfterKontraRe) && kontra >= 0 && re >= 1))
      bockGamesLeft = bockGames;  // set, not added
  }
  // After an obligatory solo (every solo under the dealer-keeps rule) the
  // same dealer deals again; not for the solos forced at the series end.
  const uint32_t w = schAi->trumpfInfo.spielart;
  // Three steps forward on four seats is one step back: dealer 0 becomes 3. Replay undoes it under
  // the same conditions, so the two tests must be changed together.
  if (forcedSolo == 0 && schAi->declarer >= 0 && SchIsSoloGame(w) && !(w & schAllPassBit) &&
      ((w & schPflichtBit) || W(sch_pref::kDealerKeeps)))
    dealer = static_cast<int16_t>((dealer + 3) & 3);
  CalcOne4erResult(lastRow_, pointTable);
  MakeSumResult(pointTable);
  // Runs before the Stock is added, so the human's point statistics contain the game's points
  // without any Stock payment.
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
    // The totals are taken just before the row is appended and written back if that fails, so the
    // series score keeps this game.
    if (!AppendResultRow(lastRow_)) WriteResultHeader(h);
  }
  phase = 0;
}

// ---------------------------------------------------------------------------
// Giving up, replay and statistics

bool PlaySchafModul::SpielAufgabe(int16_t seat, bool) {
  if (!schAi || seat < 0 || seat > 3 || schAi->declarer < 0 || schAi->GameOver()) return false;
  int16_t won = 0;
  for (int16_t a : schAi->augen) won = static_cast<int16_t>(won + a);
  // The first seat of the other party.
  const bool declParty = schAi->IsDeclarerParty(seat);
  int16_t taker = -1;
  for (int16_t k = 0; k < 4 && taker < 0; ++k) {
    int16_t s = static_cast<int16_t>((Leader() + k) & 3);
    if (schAi->IsDeclarerParty(s) != declParty) taker = s;
  }
  if (taker < 0) return false;
  // All Augen not yet won go to that seat, so the four seats add up to 120. If 45 were taken
  // already, it gets 75 more.
  schAi->augen[taker] = static_cast<int16_t>(schAi->augen[taker] + 120 - won);
  // The taker counts as having won a trick even if it had none before.
  schAi->tookTrick[taker] = 1;
  for (int16_t s = 0; s < 4; ++s) {
    schAi->handCount[s] = 0;
    schAi->aktStich[s] = 0;
    for (int i = 0; i < 12; ++i) hands[12 * s + i] = 0;
  }
  schAi->aktCount = 0;
  // Sets the trick number past the last trick, as after a game that was played out.
  schAi->stichNr = schAi->CardsPerHand();
  return true;
}

bool PlaySchafModul::LoseByPlayedWrongCard(int16_t seat) {
  // The mark separates this ending from a voluntary surrender; the points are shared out in the
  // same way.
  lostByWrongCard = 1;
  return SpielAufgabe(seat, false);
}

void PlaySchafModul::EspSayRestCardSure(bool claimed, int16_t seat) {
  PlayDoppelModul::EspSayRestCardSure(claimed, seat);
  int16_t won = 0;
  if (schAi)
    for (int16_t a : schAi->augen) won = static_cast<int16_t>(won + a);
  // What is left of the 120 Augen after the closed tricks; without a card player that is the full
  // 120.
  restAugen = static_cast<int16_t>(120 - won);
}

// Takes back what the last game changed outside its result: the soloist's count and, on undo, the
// dealer's step. It reads the finished game from the player, so it must run before NewSpiel resets
// it.
void PlaySchafModul::Replay(bool undo) {
  if (!schAi) return;
  const uint32_t w = schAi->trumpfInfo.spielart;
  const bool solo = schAi->declarer >= 0 && SchIsSoloGame(w) && !(w & schAllPassBit);
  if (solo && soloCount[schAi->declarer] > 0) --soloCount[schAi->declarer];
  if (undo && solo && forcedSolo == 0 && ((w & schPflichtBit) || W(sch_pref::kDealerKeeps)))
    dealer = static_cast<int16_t>((dealer + 1) & 3);
}

// Adds to a 32-bit counter at a byte offset in the preference block. Without a block the call does
// nothing.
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
  // Nothing is counted while the computer plays seat 0, or when statistics are off in the module
  // or the preferences.
  if (!countStatistics || !p || !p->keepStatistics || !schAi || computerSeat[0]) return;
  AddStat(384, 1);
  AddStat(688, lastRow_.points[0]);
  bool won = false;
  for (int16_t w : pointTable.winners)
    if (w == 0) won = true;
  if (won) AddStat(388, 1);
  // Games without a declarer count in the totals above but not in the solo and party figures.
  if (schAi->declarer < 0) return;
  const bool solo = SchIsSoloGame(schAi->trumpfInfo.spielart);
  // Counts a solo by any seat; the two counters below are for the human's own solos and those he
  // won.
  if (solo) AddStat(392, 1);
  if (solo && schAi->declarer == 0) {
    AddStat(400, 1);
    if (won) AddStat(396, 1);
  }
  if (won) AddStat(schAi->IsDeclarerParty(0) ? 408 : 404, 1);
}

void PlaySchafModul::CalcStatistik(int16_t simWinner) {
  // One simulated trick (the current one played by the computer player for
  // every seat) and its Augen, when the human at seat 0 takes it.
  BookHumanTrick(simWinner, 672, 676);
}

void PlaySchafModul::CalcStatistikEndStich(int16_t winner) {
  // A trick the human really won, and its Augen.
  BookHumanTrick(winner, 412, 416);
}

void PlaySchafModul::BookHumanTrick(int16_t winner, int soloistAt, int otherAt) {
  // The count at the first offset, the Augen 8 bytes on; as soloist or not.
  const SkatDisplayPref* p = preferences();
  if (!countStatistics || !p || !p->keepStatistics || !schAi || computerSeat[0] || winner != 0 || schAi->stichNr < 1)
    return;
  // EndStich has already moved on, so the closed trick is one before stichNr; an index beyond the
  // array falls back to trick 0.
  const SchTrick& t = schAi->tricks[schAi->stichNr - 1 < SchaffCalcBestCard::kMaxCards ? schAi->stichNr - 1 : 0];
  int16_t a = 0;
  for (int16_t c : t.cards) a = static_cast<int16_t>(a + SchAugen(c));
  const int at = schAi->declarer == 0 && SchIsSoloGame(schAi->trumpfInfo.spielart) ? soloistAt : otherAt;
  AddStat(at, 1);
  // Counts and Augen sit in pairs: 412 and 416 count tricks while 420 and 424 take their Augen,
  // and 672 and 676 go with 680 and 684.
  AddStat(at + 8, a);
}

// Each mode has a counter for finished series followed by one counter per place. A place outside
// the list still counts as a series but is given no place.
void PlaySchafModul::Do4SchafSiegerStati(int16_t place, int16_t mode) {
  const SkatDisplayPref* p = preferences();
  if (!p || !p->keepStatistics || !schafPref) return;
  if (mode == 8) {
    AddStat(448, 1);
    if (place >= 0 && place < 4) AddStat(452 + 4 * place, 1);
  } else if (mode == 1) {
    AddStat(428, 1);
    if (place >= 0 && place < 4) AddStat(432 + 4 * place, 1);
  } else {
    AddStat(468, 1);
    // Fifty places of four bytes fill 472 to 671, right up to the simulated trick counters at 672.
    if (place >= 0 && place < 50) AddStat(472 + 4 * place, 1);
  }
}

// Resets what carries over from game to game: solo duties, Bock games, forced solos and the result
// list. The preferences and statistics stay.
void PlaySchafModul::StartNewSeries() {
  gameCount = 0;
  for (int16_t& c : soloCount) c = 0;
  bockGamesLeft = 0;
  forcedSolo = 0;
  timeForcedSolos_ = false;
  if (schAi) schAi->gamesPlayed = 0;
  ClearPlayResult();
}

void PlaySchafModul::ClearStatistik() {
  if (!schafPref) return;
  char* b = reinterpret_cast<char*>(schafPref);
  // The three ranges join without a gap and clear bytes 384 to 691: counters, places, then
  // simulated tricks and points. A new counter outside them would need its own line.
  std::memset(b + 384, 0, 468 + 4 - 384);
  std::memset(b + 472, 0, 50 * 4);
  std::memset(b + 672, 0, 688 + 4 - 672);
}

void PlaySchafModul::RestoreGameMarks() {
  // The Bock count goes down only when a game ends, so a game in play is a
  // Bock game exactly while games are left; a solo is marked when it starts.
  bockGame_ = IsBock();
  // Works from the declarer and game held by the player, so those must be in place before this is
  // called.
  lastWasSolo_ = schAi != nullptr && playStarted != 0 && schAi->declarer >= 0 && SchIsSoloGame(schAi->trumpfInfo.spielart);
}
