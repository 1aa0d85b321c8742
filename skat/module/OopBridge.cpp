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

void SkatOOPBridge::FillTable(const PlayModul* m, SkatOopTable& t) {
  std::memset(&t, 0, sizeof t);
  std::memcpy(t.savedDeal, m->savedDeal, 32);
  t.pushed[0] = m->pushedCards[0];
  t.pushed[1] = m->pushedCards[1];
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 10; ++i) {
      SkatKarten c = m->deck[10 * s + i];
      t.hands[s][i] = (c >= 1 && c <= 32) ? c : 0;
    }
    t.trick[s] = m->trick[s];
    t.lastTrick[s] = static_cast<uint8_t>(m->lastTrick[s]);
    t.strength[s] = PlayModul::ConvertSkatSpielweiseToRero(m->seatStyle[s]);
    t.isComputer[s] = m->seatIsComputer[s];
  }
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
  t.gameByte = w->espPlace.gameByte;
  t.nullVariant = w->espPlace.nullVariant;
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

void CalcErwValue(PlayModul* m) {
  SkatDisplayPref* pref = m ? m->preferences() : nullptr;
  if (pref == nullptr || m->work == nullptr || !m->withStatistics || !pref->keepStatistics) return;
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
  if (m->trick[0] && m->trick[1] && m->trick[2]) {
    int16_t winner = m->TrickWinner();
    int16_t d = m->work->espSeat;
    uint8_t cls = m->work->gameClass;
    int32_t augen = 0;
    if (cls != kClassNull && cls != kClassRamsch)
      for (SkatKarten c : m->trick) augen += CardAugen(c);
    if (winner == 0 && d == 0) {
      ++pref->statExpTricksDeclarer;
      pref->statExpAugenDeclarer += augen;
    } else if (winner == 0) {
      ++pref->statExpTricksDefender;
      pref->statExpAugenDefender += augen;
    } else if (d != 0 && winner != d) {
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

void ProfiMakeRZWandSpielart(PlaySkatType* work, PlayModul* m, bool withRamsch, int16_t style,
                             int16_t seat) {
  SkatOOPLink* link = gAssOOPLink;
  if (work == nullptr || m == nullptr || seat < 0 || seat > 2) return;
  if (link == nullptr) {
    // No object player: the rule-based valuation.
    MakeRZWandSpielart(m, work, withRamsch, style, seat);
    return;
  }
  CAssTEIL0(work);
  CAssTEIL1(work);
  CAssTEIL2(work);
  CAssTEIL3(work);
  CAssTEIL4(work);
  CAssTEIL5(work);
  // The twelve cards to the object player (trump code; deck order in Null).
  PlayerPlace& e = work->espPlace;
  uint8_t twelve[12];
  for (int i = 0; i < 12; ++i)
    twelve[i] = work->gameClass == kClassNull ? e.slots[i] : ToolGetNullCode(e.slots[i]);
  unsigned char limit = 0;
  uint32_t word = 0;
  int32_t suit = 4;
  int16_t trumps = 0;
  link->ChooseGame(twelve, seat, PlayModul::ConvertSkatSpielweiseToRero(style), work->leader,
                   withRamsch, &limit, &word, &suit, &trumps);
  // Its choice back into the work area.
  e.gameByte = static_cast<uint8_t>(word & 0xFF);
  e.trumpCount = static_cast<uint8_t>(trumps);
  e.assMask &= 0x0F;
  e.zehnMask &= 0x0F;
  if ((word & 0x407) == 1 && suit >= 0 && suit <= 3) {
    e.trumpSuit = static_cast<uint8_t>(suit);
    CAssTEIL5(work);
  } else {
    e.trumpSuit = 5;
  }
  CAssRZNULL(work, m->dealer, seat, withRamsch);
  m->CalcReizwert(work, seat);
  bool isNull = (e.gameByte & kGbNull) != 0;
  if (isNull) e.gameByte |= kGbNullFlag;
  if (limit && !isNull) e.reizwert = static_cast<uint8_t>(m->CompressRZW(18));
}
