/*
 * Runs a PlayModul through one game at a time and copies what happens into a SimuGameRecord.
 * PlayGame deals, derives declarer and bid from the three maxBid values, lets the module declare,
 * plays up to ten tricks and books the result. Values are copied at the moment they hold, since
 * deck and kontra are read again later in the game. Deals thrown back during NewSpiel arrive
 * through the redeal hook, which finds the record through current_.
 */
#include "skat/module/SimuDriver.h"

#include <cstring>

#include "skat/base/SkatDisplayPref.h"

// The module keeps this object's address as hook context, so the driver must stay in place as long
// as the hook can be called.
SkatSimuDriver::SkatSimuDriver(PlayModul* module) : m_(module) {
  m_->SetSimuState(true, true, true);
  m_->redealHook = &SkatSimuDriver::OnRedeal;
  m_->redealHookCtx = this;
}

void SkatSimuDriver::SetStyles(int16_t s0, int16_t s1, int16_t s2) {
  m_->SetSpielart(s0, 0);
  m_->SetSpielart(s1, 1);
  m_->SetSpielart(s2, 2);
}

void SkatSimuDriver::OnRedeal(void* ctx, const PlayModul* m) {
  SkatSimuDriver* self = static_cast<SkatSimuDriver*>(ctx);
  SimuGameRecord* rec = self->current_;
  if (rec == nullptr) return;
  // redealCount goes on past eight although only eight deals are stored, so readers must cap it
  // before indexing redeals.
  if (rec->redealCount < 8) {
    SimuRedeal& r = rec->redeals[rec->redealCount];
    std::memcpy(r.deal, m->deck, 32);
    std::memcpy(r.maxBid, m->maxBid, sizeof r.maxBid);
  }
  ++rec->redealCount;
}

void SkatSimuDriver::PlayGame(SimuGameRecord& rec) {
  PlayModul* m = m_;
  // The reset would wipe the caller's game number, so it is carried across.
  int32_t n = rec.n;
  rec = SimuGameRecord();
  rec.n = n;
  current_ = &rec;
  rec.bockLeft = m->bockGamesLeft;
  m->NewSpiel(false);
  current_ = nullptr;
  rec.dealer = m->dealer;
  std::memcpy(rec.deal, m->deck, 32);
  std::memcpy(rec.maxBid, m->maxBid, sizeof rec.maxBid);
  rec.skatTaken[0] = m->deck[30];
  rec.skatTaken[1] = m->deck[31];

  // The shortened bidding.
  int16_t F = GetSuccPlayer(m->dealer), M = GetSuccPlayer(F), D = m->dealer;
  // The bid is the higher limit of F and D, and a later seat becomes declarer only with a strictly
  // higher limit. Limits F 20, M 24, D 18 make M declarer at 20.
  int16_t bid = m->maxBid[F];
  if (m->maxBid[D] > bid) bid = m->maxBid[D];
  int16_t declarer;
  if (m->maxBid[F] < m->maxBid[M]) declarer = m->maxBid[M] < m->maxBid[D] ? D : M;
  else declarer = m->maxBid[F] < m->maxBid[D] ? D : F;
  // F and D both stay below 18 here: M with 20 still plays, at 18; otherwise nobody declares.
  if (bid < 18) {
    if (m->maxBid[declarer] < 18) declarer = -1;
    else bid = 18;
  }
  rec.bid = bid;
  rec.declarer = declarer;

  const SkatDisplayPref* pref = m->preferences();
  bool withRamsch = pref != nullptr && pref->withRamsch == 1;
  if (!withRamsch && declarer < 0) {
    const SpielerResult* sh = m->Sheet();
    for (int s = 0; s < 3; ++s) rec.points[s] = sh ? sh->points[s] : 0;
    return;
  }
  m->bidValue = declarer < 0 ? 17 : bid;
  m->InitAfterReizen(declarer, false);
  const SpielerResult* sh = m->Sheet();
  // Taken before anything is booked, so that a grown count later proves this game added a row.
  int32_t rowsBefore = sh ? sh->count : 0;
  if (!m->InitSpielart(0, 0, 0)) {
    rec.gaveUp = true;
    m->GameEnd(true, false);
  } else {
    // Read after InitSpielart, whereas skatTaken holds the same two places as dealt.
    rec.skatPushed[0] = m->deck[30];
    rec.skatPushed[1] = m->deck[31];
    rec.kontra = m->kontra;
    rec.kontraSeat = m->kontraSeat;
    rec.re = m->re;
    for (int t = 0; t < 10; ++t) {
      m->BeginStichOhnePlay(true);
      int16_t lead = m->work->leader;
      SimuTrick& tr = rec.tricks[rec.trickCount];
      tr.leader = lead;
      for (int k = 0; k < 3; ++k) {
        // Seats follow the leader cyclically: leader 2 gives 2, 0, 1.
        int16_t s = static_cast<int16_t>((lead + k) % 3);
        unsigned char claim = 0;
        m->PlayOneSimuCard(s, claim);
        // Only the first claim is kept; trickCount is still the number of finished tricks, hence
        // the + 1.
        if (claim && rec.claim < 0) {
          rec.claim = s;
          rec.claimTrick = static_cast<int16_t>(rec.trickCount + 1);
        }
        tr.cards[k] = m->trick[s];
      }
      m->EndStich();
      tr.winner = m->lastTrickWinner;
      ++rec.trickCount;
      if (m->work->trickNo > 10) break;
    }
    m->GameEnd(false, true);
  }
  rec.played = true;
  rec.kontra = m->kontra;
  rec.kontraSeat = m->kontraSeat;
  rec.re = m->re;
  // After a give-up nothing was stored yet, so the final skat is used.
  if (rec.skatPushed[0] == 0) {
    rec.skatPushed[0] = m->deck[30];
    rec.skatPushed[1] = m->deck[31];
  }
  for (int s = 0; s < 3; ++s) rec.augen[s] = m->augenTaken[s];
  rec.skatAugen = static_cast<int16_t>(CardAugen(m->deck[30]) + CardAugen(m->deck[31]));
  sh = m->Sheet();
  if (sh && sh->count > rowsBefore) {
    const OneResult* row = m->SheetRow(sh->count - 1);
    rec.word = row->spielart;
    rec.won = row->won != 0;
  } else {
    // Without a new row the word comes from the module and won stays false.
    rec.word = static_cast<int16_t>(m->spielart);
  }
  rec.value = m->lastResultValue;
  rec.wrongCard = m->wrongCardPlayed ? m->work->espSeat : -1;
  rec.declarer = declarer;
  for (int s = 0; s < 3; ++s) rec.points[s] = sh ? sh->points[s] : 0;
}
