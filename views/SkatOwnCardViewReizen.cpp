// The Skat table: bidding between the human and the computer seats, picking up
// the skat, the game list and check boxes, Kontra and Re.
#include <cstring>

#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/PictManager.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatViewHost.h"

namespace {
// Gives the index of the largest table value not above the given one, and needs an ascending
// table. In a table of 17, 18, 20, 22 a value of 21 gives index 2; a value below the first entry
// gives 0.
int16_t RzwIndex(int16_t value) {
  int16_t i = 0;
  while (i + 1 < gAktRzwTabCount && gAktRzwTab[i + 1] <= value) ++i;
  return i;
}
// At the top of the table the value comes back unchanged, so a caller cannot assume that the bid
// has grown.
int16_t NextRzw(int16_t value) {
  for (int16_t i = 0; i < gAktRzwTabCount; ++i)
    if (gAktRzwTab[i] > value) return gAktRzwTab[i];
  return value;
}
}  // namespace

void SkatOwnCardView::Say(int16_t seat, const char* text) {
  if (!bidShown || text == nullptr) return;
  // Maps seats 0, 1 and 2 to the room parts where their words appear. Until bidShown is set,
  // nothing is drawn and the host is not told of a bubble.
  static const int16_t kPart[3] = {32, 33, 35};
  if (seat < 0 || seat > 2) return;
  DrawRoomPartWithStr(kPart[seat], text, false);
  ViewHost().BubbleShown(seat, text);
}

void SkatOwnCardView::DrawRzwSayValue(int16_t value, int16_t seat) {
  char text[16];
  NumToString(value, text);
  Say(seat, text);
}
void SkatOwnCardView::DrawRzwIPasse(int16_t seat) { Say(seat, Rzw(2)); }
void SkatOwnCardView::DrawRzwIHave(int16_t seat) { Say(seat, Rzw(3)); }

void SkatOwnCardView::SpeakerSayRzw(int16_t value, int16_t seat) {
  // Spoken bids are numbered by their value: 18 plays sound 1018.
  ViewHost().PlaySkatSound(static_cast<int16_t>(value + 1000), seat, 0);
}

void SkatOwnCardView::InitRzwPopupMenu() {
  // The number of table values serves as the mark of what the list holds, so the box is refilled
  // when that number changes and not at each call.
  if (rzwMenuCount == gAktRzwTabCount || gAktRzwTabCount <= 0) return;
  rzwMenuCount = gAktRzwTabCount;
  // The bid list: one entry per table value, the first shown as "***".
  char entries[67][33];
  // Limited to the size of the local array. Entry i of the table becomes value i + 1 of the box,
  // which is why the code elsewhere adds or subtracts 1.
  int16_t n = gAktRzwTabCount > 67 ? 67 : gAktRzwTabCount;
  std::strcpy(entries[0], "***");
  for (int16_t i = 1; i < n; ++i) NumToString(gAktRzwTab[i], entries[i]);
  DeleteAllComboBoxItem(wnd, static_cast<int16_t>(bidComboId));
  ViewHost().SetComboEntries(wnd, static_cast<int16_t>(bidComboId), entries, n);
}

void SkatOwnCardView::InitReizStatus() {
  paarungEnded = 0;
  ViewHost().KillSkatSound();
  // In learn mode hands that are already shown open stay open for the new deal.
  bool keepOpen = pref && pref->playMode == kPlayModeLearn && (offenWndOpen[0] || offenWndOpen[1]);
  if (!keepOpen) ViewHost().ForceCloseOffenWnd();
  HideAllItems(false);
  std::memset(passed, 0, sizeof passed);
  std::memset(waitsToBid, 0, sizeof waitsToBid);
  if (skatModul) skatModul->maxBid[0] = 0;
  // These two allow RZWItemMenschSay and RZWItemMenschListen one run each per deal; both clear
  // their flag after setting up the buttons.
  humanSays = humanListens = 1;
  gaveUp = 0;
  waitServerResult = 0;
  // Here -2 means not decided yet, -1 that everybody passed, and 0 to 2 the seat that won the
  // bidding.
  espResult = -2;
}

// ---------------------------------------------------------------------------
// Order of speaking

int16_t SkatOwnCardView::UserSayRZW(int16_t value) {
  // The value is 0 for a pass, 1 for holding the current bid, 2 for starting or moving the bidding
  // on without a word from the human, and 18 or more for a bid.
  PlayModul* m = skatModul;
  if (m == nullptr) return -2;
  int16_t d = Dealer();
  bool server = UnderServer();
  bool start = value == 2;
  SkatViewHost& host = ViewHost();
  // While waitsToBid is set for the dealer, the two other seats bid against each other. After that
  // the dealer bids against the one who is left. The branches follow from the human's part: with
  // dealer 0 he waits, with dealer 1 he bids to seat 2, with dealer 2 he answers seat 1.
  if (waitsToBid[d]) {
    if (d == 0) {
      DoSimulateComputerRZWTask(2, 1);
      // Under a server the first round is not over yet, since the bids of the other seats arrive
      // as messages; the flag is cleared when a pass comes in.
      if (!server) waitsToBid[0] = 0;
      RZWItemMenschSay();
    } else if (d == 1) {
      RZWItemMenschSay();
      if (value != 0) {
        AnswerNextRzwFromSimuPers(2, value);
        // With seat 2 out, the dealer, seat 1, takes over the bidding, and the human changes from
        // naming values to answering them.
        if (passed[2]) {
          RZWItemMenschListen();
          waitsToBid[1] = 0;
          DrawReizStatus();
          if (server && !start) HoldAtServer(1);
          else SayNextRzwFromSimuPers(1);
        }
      } else {
        passed[0] = 1;
        waitsToBid[d] = 0;
        DrawReizStatus();
        // The human is out, so the remaining round is played between the dealer as bidder and seat
        // 2 as answerer.
        DoSimulateComputerRZWTask(1, 2);
        // The flag tells the server which part the human had when he passed: false as the one
        // naming values, true as the one answering. A retold pass is not sent again.
        if (server && !retelling) host.ToServerSayPasse(2, false);
      }
    } else {
      RZWItemMenschListen();
      if (value != 0) {
        if (server && !start) HoldAtServer(1);
        else SayNextRzwFromSimuPers(1);
        // Seat 1 may have passed in the call just before. Then the dealer, seat 2, opens its round
        // at once without another click from the human.
        if (passed[1]) {
          waitsToBid[2] = 0;
          DrawReizStatus();
          if (server && !start) HoldAtServer(2);
          else SayNextRzwFromSimuPers(2);
        }
      } else {
        passed[0] = 1;
        waitsToBid[d] = 0;
        DrawReizStatus();
        DoSimulateComputerRZWTask(2, 1);
        if (server && !retelling) host.ToServerSayPasse(1, true);
      }
    }
  } else if (d != 0) {
    RZWItemMenschListen();
    if (value != 0) {
      if (server && !start) HoldAtServer(d);
      else SayNextRzwFromSimuPers(d);
    } else {
      passed[0] = 1;
      if (server && !start && !retelling) host.ToServerSayPasse(d, true);
    }
  } else {
    RZWItemMenschSay();
    // The human as dealer bids against whichever seat survived the first round.
    int16_t other = passed[1] ? 2 : 1;
    if (value != 0) {
      AnswerNextRzwFromSimuPers(other, value);
    } else {
      passed[0] = 1;
      if (server && !start && !retelling) host.ToServerSayPasse(other, false);
    }
  }
  return WhoIsEsp();
}

// Reads the stored result. WhoIsEsp must not be used merely to look it up, because it can make
// seats bid or pass, change the buttons and pause.
int16_t SkatOwnCardView::WhoIsEspRaw() { return espResult; }

int16_t SkatOwnCardView::WhoIsEsp() {
  PlayModul* m = skatModul;
  if (m == nullptr) return -2;
  bool server = UnderServer();
  auto result = [&]() -> int16_t {
    // Two passes leave one winner and three leave none; with fewer the bidding is still open.
    int n = passed[0] + passed[1] + passed[2];
    if (n == 3) return -1;
    if (n == 2) return static_cast<int16_t>(!passed[0] ? 0 : !passed[1] ? 1 : 2);
    return -2;
  };
  int16_t r = result();
  if (!server && r == 2 && m->bidValue < 18) {
    // Seat 2 was left without a bid: it opens at 18 or passes.
    bidShown = 1;
    Say(2, Rzw(0));
    if (m->maxBid[2] >= 18) {
      m->bidValue = 18;
      DrawRzwSayValue(18, 2);
      SpeakerSayRzw(18, 2);
    } else {
      passed[2] = 1;
      DrawRzwIPasse(2);
      ViewHost().PlaySkatSound(1549, 2, 0);
      // This was the third pass, so the result is set to -1 by hand instead of being counted
      // again.
      r = -1;
    }
  } else if (!server && r == 1 && m->bidValue == 17) {
    // Seat 1 left without a bid takes the game at 18 if its limit allows, here without words or
    // sound; otherwise its pass makes the count three and the result -1.
    if (m->maxBid[1] < 18) {
      passed[1] = 1;
      r = result();
    } else {
      m->bidValue = 18;
    }
  }
  DrawHighRzw();
  if (r == 0) {
    HideX3DItem(wnd, kItemRzwList);
    // Having bid, the human is bound to play and loses the Passe button. If the others passed
    // before any bid, he may still pass himself.
    if (m->bidValue > 17) {
      HideX3DItem(wnd, kItemPasse);
    } else {
      ShowX3DItem(wnd, kItemPasse);
      EnableControlMac(wnd, kItemPasse);
    }
    HideX3DItem(wnd, kItemHoeher);
    HideX3DItem(wnd, kItemHabeIch);
    ShowX3DItem(wnd, kItemAufnehmen);
    ShowX3DItem(wnd, kItemLiegen);
    EnableControlMac(wnd, kItemAufnehmen);
    EnableControlMac(wnd, kItemLiegen);
  }
  if (r != -2) {
    uint32_t elapsed = 0;
    Delay(100, &elapsed);
  }
  // Kept for DoBidItemClick, which accepts Aufnehmen and Liegen just when this is 0.
  espResult = r;
  return r;
}

void SkatOwnCardView::SayNextRzwFromSimuPers(int16_t seat) {
  PlayModul* m = skatModul;
  // A seat the server plays says its bids through the server, at the start
  // of a deal too: the limit this table's module gives it need not be the
  // server's, and a bid or pass made up here would leave the table and the
  // server in different biddings, each waiting for the other.
  if (UnderServer() && m->IsClientPerson(seat)) return;
  bidShown = 1;
  // The limit has to lie above the current bid: at a bid of 20 a seat with limit 20 passes, and
  // one with limit 22 names the next table value.
  if (m->bidValue < m->maxBid[seat]) {
    m->bidValue = NextRzw(m->bidValue);
    DrawRzwSayValue(m->bidValue, seat);
    SpeakerSayRzw(m->bidValue, seat);
  } else {
    passed[seat] = 1;
    DrawRzwIPasse(seat);
    ViewHost().PlaySkatSound(1517, seat, 0);
  }
}

void SkatOwnCardView::AnswerNextRzwFromSimuPers(int16_t seat, int16_t value) {
  PlayModul* m = skatModul;
  // A plain hold or start (1 or 2) is stored as 17, which stands for no bid so far.
  m->bidValue = value < 17 ? 17 : value;
  if (UnderServer() && m->IsClientPerson(seat)) {
    // The bid goes to another player: until its answer comes, the player
    // neither bids again nor passes (alone with computer seats, the answer
    // comes at once).
    if (!playAlone) RZWItemMenschWait(true);
    if (!retelling) ViewHost().ToServerSayRzw(seat, value);
    return;
  }
  // Answering is more lenient than bidding: a seat with limit 20 still holds 20 and passes at 22.
  if (m->maxBid[seat] < value) {
    passed[seat] = 1;
    DrawRzwIPasse(seat);
    ViewHost().PlaySkatSound(1517, seat, 0);
    if (!IsOnlyXEnableControlMac(wnd, kItemPasse)) RZWItemMenschWait(false);
  } else {
    DrawRzwIHave(seat);
    // The start value 2 is no real bid, so the answer to it is shown without sound.
    if (value >= 3) ViewHost().PlaySkatSound(1516, seat, 0);
  }
}

void SkatOwnCardView::DoSimulateComputerRZWTask(int16_t sayer, int16_t answerer) {
  PlayModul* m = skatModul;
  // A seat played through the server is not simulated; the human's buttons are locked until its
  // message comes.
  if (m->IsClientPerson(sayer) && UnderServer()) {
    RZWItemMenschWait(true);
    return;
  }
  bidShown = 1;
  SkatViewHost& host = ViewHost();
  if (m->bidValue >= m->maxBid[sayer]) {
    passed[sayer] = 1;
    DrawRzwIPasse(sayer);
    host.PlaySkatSound(1517, sayer, 0);
    return;
  }
  int16_t i = RzwIndex(m->bidValue);
  int16_t s = RzwIndex(m->maxBid[sayer]);
  int16_t a = RzwIndex(m->maxBid[answerer]);
  if (m->maxBid[answerer] < gAktRzwTab[0]) a = -1;
  // At most ten exchanges are shown, however far apart the limits lie. If the sayer's limit and
  // the current bid share a table index, n is 0, the loop is skipped and the sayer passes below.
  int16_t n = static_cast<int16_t>(s - i < 10 ? s - i : 10);
  bool answererPassed = false;
  for (; n > 0; --n) {
    // Spreads the remaining distance over the remaining steps: from index 0 to 25 in ten steps the
    // jumps are 2 five times, then 3 five times, ending exactly on 25.
    i = static_cast<int16_t>(i + (s - i) / n);
    // Index a + 1 is the first value the answerer cannot hold, so the sayer does not bid higher
    // than it must. With a = 3 the steps above go 2, then 4, and the answerer passes.
    if (i > a + 1) i = static_cast<int16_t>(a + 1);
    if (i >= gAktRzwTabCount) i = static_cast<int16_t>(gAktRzwTabCount - 1);
    m->bidValue = gAktRzwTab[i];
    DrawRzwSayValue(m->bidValue, sayer);
    SpeakerSayRzw(m->bidValue, sayer);
    if (m->maxBid[answerer] < m->bidValue) {
      passed[answerer] = 1;
      DrawRzwIPasse(answerer);
      host.PlaySkatSound(1517, answerer, 0);
      answererPassed = true;
      break;
    }
    DrawRzwIHave(answerer);
    host.PlaySkatSound(1516, answerer, 0);
    Wait(40);
  }
  // The answerer held to the end, so the sayer has reached its own limit and is the one to pass.
  if (!answererPassed) {
    passed[sayer] = 1;
    if (pref && pref->soundOn) {
      host.PlaySkatSound(1517, sayer, 0);
      ForceRedraw();
    }
    DrawRzwIPasse(sayer);
  }
}

void SkatOwnCardView::SayNextRzwFromClient(int16_t seat, int16_t value) {
  PlayModul* m = skatModul;
  if (m == nullptr || seat < 0 || seat > 2) return;
  bidShown = 1;
  int16_t d = Dealer();
  // Values up to 17 mean a pass and larger ones are bids.
  if (value > 17) {
    // A client does not rely on its own estimate for the other seat: the limit is set to the bid
    // just heard, so later comparisons agree with it.
    if (gClientModus) m->maxBid[seat] = value;
    m->bidValue = value;
    DrawRzwSayValue(value, seat);
    SpeakerSayRzw(value, seat);
    DrawHighRzw();
    if (passed[0] || waitsToBid[0]) {
      uint32_t e = 0;
      Delay(30, &e);
    }
    if (!playAlone) {
      // Must be cleared first, because RZWItemMenschWait returns at once while the flag is set and
      // the buttons would stay locked.
      waitServerResult = 0;
      if (!passed[0] && !IsOnlyXEnableControlMac(wnd, kItemPasse)) RZWItemMenschWait(false);
    }
    WhoIsEsp();
  } else {
    passed[seat] = 1;
    DrawRzwIPasse(seat);
    ViewHost().PlaySkatSound(1549, seat, 0);
    waitsToBid[d] = 0;
    waitServerResult = 0;
    EnableAfterPasseEvent();
    // The seat before the dealer has passed, so the dealer comes in. If instead dealer 2 passed
    // without any bid, the start value 2 puts up the answering buttons without reporting a word of
    // the human to the server.
    if (GetSuccPlayer(seat) == d) DrawReizStatus();
    else if (seat == d && seat == 2 && m->bidValue < 18) UserSayRZW(2);
    if (!(playAlone && !gServerConExists)) WhoIsEsp();
  }
}

void SkatOwnCardView::AnswerNextRzwFromClient(int16_t seat, bool hasPassed) {
  if (skatModul == nullptr || seat < 0 || seat > 2) return;
  bidShown = 1;
  if (hasPassed) {
    DrawRzwIPasse(seat);
    passed[seat] = 1;
    ViewHost().PlaySkatSound(1517, seat, 0);
    waitServerResult = 0;
    // Any pass ends the first round. The flag has to be down before the calls below, which choose
    // the buttons from it.
    waitsToBid[Dealer()] = 0;
    DrawReizStatus();
    EnableAfterPasseEvent();
    if (!playAlone) {
      // Goes before WhoIsEsp: if the human has won, that call hides the bidding buttons, and this
      // one would bring them back.
      ShowAfterPasseItem();
      WhoIsEsp();
    } else if (gServerConExists) {
      WhoIsEsp();
    }
  } else {
    DrawRzwIHave(seat);
    ViewHost().PlaySkatSound(1516, seat, 0);
    if (passed[0] || waitsToBid[0]) {
      uint32_t e = 0;
      Delay(30, &e);
      DrawReizStatusOne(seat);
    }
    if (!playAlone) {
      waitServerResult = 0;
      if (!passed[0] && !IsOnlyXEnableControlMac(wnd, kItemPasse)) RZWItemMenschWait(false);
    }
  }
}

// ---------------------------------------------------------------------------
// The human's controls

void SkatOwnCardView::RZWItemMenschSay() {
  if (!humanSays) return;
  ShowX3DItem(wnd, kItemRzwList);
  ShowX3DItem(wnd, kItemPasse);
  ShowX3DItem(wnd, kItemHoeher);
  HideX3DItem(wnd, kItemHabeIch);
  // The box counts from 1, the table from 0; the list is set to the current bid.
  if (skatModul) SetComboValue(bidComboId, static_cast<int16_t>(RzwIndex(skatModul->bidValue) + 1));
  humanSays = 0;
  EnableAfterPasseEvent();
  if (pref && pref->soundOn && !passed[2]) {
    tagRECT r;
    GetAreaFromRoomPart(35, r);
    InvalWndRect(wnd, &r);
  }
}

void SkatOwnCardView::RZWItemMenschListen() {
  if (!humanListens) return;
  HideX3DItem(wnd, kItemRzwList);
  HideX3DItem(wnd, kItemHoeher);
  ShowX3DItem(wnd, kItemPasse);
  ShowX3DItem(wnd, kItemHabeIch);
  humanListens = 0;
  EnableAfterPasseEvent();
}

void SkatOwnCardView::RZWItemMenschWait(bool wait) {
  // Has an effect under a server alone. A set waitServerResult blocks further changes until it is
  // cleared, and a human who has passed does not get his buttons back.
  if (!UnderServer() || waitServerResult || (!wait && passed[0])) return;
  bool passeOn = IsOnlyXEnableControlMac(wnd, kItemPasse) != 0;
  // Passe stands for all four controls. If it is already in the wanted state, nothing is switched
  // and the flag is set, so later calls do nothing until a caller clears it.
  if (passeOn == !wait) {
    waitServerResult = 1;
    return;
  }
  static const int16_t kItems[4] = {kItemRzwList, kItemPasse, kItemHoeher, kItemHabeIch};
  for (int16_t id : kItems) {
    if (wait) DisableControlMac(wnd, id);
    else EnableControlMac(wnd, id);
  }
  // The bid may have risen while the controls were locked, so the list is moved to it.
  if (!wait && skatModul) SetComboValue(bidComboId, static_cast<int16_t>(RzwIndex(skatModul->bidValue) + 1));
}

void SkatOwnCardView::HoldAtServer(int16_t seat) {
  // Locked before the message goes out, so the human cannot answer twice. Alone with computer
  // seats the lock is left out.
  if (!playAlone) RZWItemMenschWait(true);
  if (!retelling) ViewHost().ToServerIHave(seat);
}

void SkatOwnCardView::EnableAfterPasseEvent() {
  int16_t d = Dealer();
  bool wait;
  // The human waits while the others bid or when he has to hear a value first: in the first round
  // with dealer 0 or 2, later whenever he is not the dealer. With playAlone just the case of
  // dealer 0 in the first round remains.
  if (waitsToBid[d]) wait = d == 0 || (d == 2 && !playAlone);
  else wait = d != 0 && !playAlone;
  if (UnderServer()) RZWItemMenschWait(wait);
}

void SkatOwnCardView::ShowAfterPasseItem() {
  int16_t d = Dealer();
  // Follows the same parts as UserSayRZW. In the first round with dealer 0 no buttons are shown,
  // because the other two are still bidding.
  if (waitsToBid[d]) {
    if (d == 1) RZWItemMenschSay();
    else if (d == 2) RZWItemMenschListen();
  } else if (d == 0) {
    RZWItemMenschSay();
  } else {
    RZWItemMenschListen();
  }
}

// ---------------------------------------------------------------------------
// Buttons of the bidding and the declaration

void SkatOwnCardView::RetellOwnBid(int16_t value) {
  PlayModul* m = skatModul;
  if (m == nullptr || modus != kModReizen) return;
  // As the player's own button did, without telling the server again.
  retelling = 1;
  // The codes are 14 for holding, 16 or 17 for passing and larger ones for a bid; others do
  // nothing.
  if (value == 14) {
    DoBidItemClick(kItemHabeIch);
  } else if (value == 16 || value == 17) {
    DoBidItemClick(kItemPasse);
  } else if (value > 17) {
    if (!playAlone) RZWItemMenschWait(false);
    waitServerResult = 0;
    SetComboValue(bidComboId, static_cast<int16_t>(RzwIndex(value) + 1));
    DrawXDItem(wnd, kItemRzwList);
    SayHumanValue(value);
  }
  retelling = 0;
}

void SkatOwnCardView::DoBidItemClick(int16_t item) {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  switch (item) {
    case kItemHoeher: {
      if (modus != kModReizen) return;
      int16_t sel = ComboValue(bidComboId);
      if (sel < 1) sel = 1;
      if (sel >= gAktRzwTabCount) {
        SysBeep(1);
        return;
      }
      // The new bid is one entry above the higher of the list's position and the current bid. With
      // the list at 2 and the bid at entry 4, sel becomes 4, then 5, and gAktRzwTab[4] is said.
      int16_t cur = static_cast<int16_t>(RzwIndex(m->bidValue) + 1);
      if (sel < cur) sel = cur;
      ++sel;
      if (!playAlone) RZWItemMenschWait(false);
      waitServerResult = 0;
      SetComboValue(bidComboId, sel);
      DrawXDItem(wnd, kItemRzwList);
      SayHumanValue(gAktRzwTab[sel - 1]);
      return;
    }
    case kItemRzwList: {
      if (modus != kModReizen) return;
      int16_t sel = ComboValue(bidComboId);
      int16_t v = gAktRzwTab[sel < 1 ? 0 : sel - 1];
      // The first entry shows "***" and is no bid, so choosing it does nothing.
      if (v < 18) return;
      // A value that does not beat the current bid is refused by setting the list back to that
      // bid.
      if (v < m->bidValue || (v == m->bidValue && v > 17)) {
        SetComboValue(bidComboId, static_cast<int16_t>(RzwIndex(m->bidValue) + 1));
        return;
      }
      SayHumanValue(v);
      return;
    }
    case kItemHabeIch:
      if (modus != kModReizen) return;
      SayHumanValue(1);
      return;
    case kItemPasse: {
      if (modus != kModReizen) return;
      static const int16_t kItems[4] = {kItemRzwList, kItemPasse, kItemHoeher, kItemHabeIch};
      // Locked before UserSayRZW, which can pause while the other seats speak, so a second click
      // cannot come in between.
      for (int16_t id : kItems) DisableControlMac(wnd, id);
      int16_t r = UserSayRZW(0);
      if (r == 0) {
        m->InitAfterReizen(0, false);
        SetViewModus(kModSkat, false);
      } else if (r >= -1 && !UnderServer()) {
        m->InitAfterReizen(r, false);
        PlayMissedGameSound();
        SetViewModus(kModPlay, false);
      }
      return;
    }
    case kItemAufnehmen:
    case kItemLiegen: {
      if (modus != kModReizen || espResult != 0) return;
      // The human won because the others passed without a bid, so he has to play at 18, the lowest
      // bid.
      if (m->bidValue < 18) {
        m->bidValue = 18;
        if (UnderServer()) ViewHost().ToServerSayRzw(1, 18);
        m->maxBid[0] = 18;
      } else if (UnderServer() && m->maxBid[0] < 18) {
        // The others passed before this table said anything: the server
        // learns that it plays at 18.
        ViewHost().ToServerSayRzw(1, 18);
        m->maxBid[0] = 18;
      }
      // The skat comes with the server's message; until then it stays down.
      if (item == kItemAufnehmen && skatFromServer) return;
      // The second argument marks a hand game: true for Liegen, where the skat stays down.
      m->InitAfterReizen(0, item == kItemLiegen);
      SetViewModus(kModSkat, false);
      return;
    }
    case kItemOffen:
    case kItemSchneider:
    case kItemSchwarz: {
      if (modus != kModSkat) return;
      // Keeps the announcements nested: Offen requires Schwarz, and Schwarz requires Schneider.
      // Switching one on adds those below it, switching one off removes those above it. Offen
      // switched off leaves the other two as they are.
      bool on = Schalter(wnd, item) != 0;
      if (item == kItemOffen && on) {
        SetSchalter(wnd, kItemSchwarz, 1);
        SetSchalter(wnd, kItemSchneider, 1);
      } else if (item == kItemSchwarz && on) {
        SetSchalter(wnd, kItemSchneider, 1);
      } else if (item == kItemSchneider && !on) {
        SetSchalter(wnd, kItemOffen, 0);
        SetSchalter(wnd, kItemSchwarz, 0);
      } else if (item == kItemSchwarz && !on) {
        SetSchalter(wnd, kItemOffen, 0);
        SetSchalter(wnd, kItemSchwarz, 0);
      }
      return;
    }
    case kItemDruecken:
    case kItemBeginn: {
      if (modus != kModSkat) return;
      ForceRedraw();
      int16_t game = GetSpielArt();
      if (game < 1) {
        // At -2 GetSpielArt has already beeped, so a message is shown just for the untouched "***"
        // entry.
        if (game == -1) Mac_Stop(1501, 10, "");
        return;
      }
      // Slot 1 is filled last, so this tests for two chosen cards; a hand game needs none.
      if (skatChoice[1] == 0 && !m->IsHandSpiel()) {
        Mac_Stop(1501, 29, "");
        return;
      }
      SetViewModus(kModPlay, false);
      return;
    }
    default:
      return;
  }
}

// The human says a value (or holds with 1); its own bid follows the current one.
void SkatOwnCardView::SayHumanValue(int16_t value) {
  PlayModul* m = skatModul;
  if (value >= 18) {
    m->bidValue = value;
    Say(0, nullptr);
    DrawRzwSayValue(value, 0);
  } else {
    DrawRzwIHave(0);
  }
  // Stored before the other seats react, since their answers can raise bidValue. The lines after
  // the call bring maxBid[0] and humanBid up to the bid reached.
  humanBid = m->bidValue;
  int16_t r = UserSayRZW(value);
  m->maxBid[0] = m->bidValue;
  if (humanBid < m->bidValue) humanBid = m->bidValue;
  // A result of 0 starts nothing: the human has won and still has to choose between Aufnehmen and
  // Liegen.
  if (r >= -1 && r != 0 && !UnderServer()) {
    m->InitAfterReizen(r, false);
    PlayMissedGameSound();
    SetViewModus(kModPlay, false);
  }
}

void SkatOwnCardView::PlayMissedGameSound() {
  PlayModul* m = skatModul;
  if (m == nullptr || m->work == nullptr) return;
  int16_t worth = m->ExpandRZW(m->work->seatPlace[0].reizwert);
  // Plays when the human did not bid although his hand was worth more than 17, and the game went
  // away below 30 and below that worth. One of two variants is picked at random.
  if (humanBid <= 17 && worth > 17 && m->bidValue < 30 && m->bidValue < worth)
    ViewHost().PlaySkatSound(1514, 0, static_cast<int16_t>((Random() & 1) ? 2 : 1));
}

// ---------------------------------------------------------------------------
// Skat and declaration

void SkatOwnCardView::SetPopArtText() {
  bool alt = gAltDeutschKarte != 0;
  gameListCount = 0;
  std::strcpy(gameListTexts[gameListCount++], "***");
  // The order matters to GetSpielArt and SetSpielArt: entry 1 is "***", entries 2 to 5 are the
  // four suits and entry 6 is text 1615, which is not left out in any mode.
  for (int i = 0; i < 4; ++i)
    LoadProgramString(static_cast<uint16_t>(alt ? 4840 + i : 1611 + i), gameListTexts[gameListCount++], 33);
  bool hand = skatModul && skatModul->IsHandSpiel();
  int16_t bid = skatModul ? skatModul->bidValue : 17;
  for (int i = 0; i < 5; ++i) {
    int16_t id = static_cast<int16_t>(1615 + i);
    if (modus == kModSkat && i > 0) {
      // Null entries the bid forbids are left out.
      bool drop;
      // A hand game keeps 1617 up to a bid of 35 and 1619 up to 59; otherwise 1616 stays up to 23
      // and 1618 up to 46. At a bid of 36 a hand game thus offers 1619 alone of the four.
      if (hand) drop = id == 1616 || id == 1618 || (id == 1619 && bid > 59) || (id == 1617 && bid > 35);
      else drop = id == 1617 || id == 1619 || (id == 1618 && bid > 46) || (id == 1616 && bid > 23);
      if (drop) continue;
    }
    LoadProgramString(static_cast<uint16_t>(id), gameListTexts[gameListCount++], 33);
  }
  DeleteAllComboBoxItem(wnd, static_cast<int16_t>(gameComboId));
  ViewHost().SetComboEntries(wnd, static_cast<int16_t>(gameComboId), gameListTexts, gameListCount);
  SetComboValue(gameComboId, 1);
}

// The platform reads and sets combo boxes of the current port; the table's
// own must be meant even when another window is the current port.
int16_t SkatOwnCardView::ComboValue(int32_t id) {
  ScopedPort port(wnd);
  return GetControlValue(id);
}

void SkatOwnCardView::SetComboValue(int32_t id, int16_t value) {
  ScopedPort port(wnd);
  SetControlValue(id, value);
}

int16_t SkatOwnCardView::GetSpielArt() {
  int16_t e = ComboValue(gameComboId);
  int16_t w;
  // The results below 1 differ: -1 is no game chosen, -2 an entry that cannot be used.
  if (e == 1) return -1;
  if (e >= 2 && e <= 5) w = static_cast<int16_t>(1 << (e - 2));
  else if (e == 6) w = 0x10;
  else if (e >= 7 && e <= 10 && e <= gameListCount) {
    char null1[33], null2[33], null3[33];
    LoadProgramString(1616, null1, sizeof null1);
    LoadProgramString(1617, null2, sizeof null2);
    LoadProgramString(1618, null3, sizeof null3);
    // The entries from 7 on shift when forbidden ones are left out, so the game is known by its
    // text; one that matches none of the three is the fourth. These returns skip the switches
    // below.
    const char* t = gameListTexts[e - 1];
    if (std::strcmp(t, null1) == 0) return 0x200;
    if (std::strcmp(t, null2) == 0) return 0x400;
    if (std::strcmp(t, null3) == 0) return 0x800;
    return 0x1000;
  } else {
    SysBeep(1);
    return -2;
  }
  // The announcements are added as bits to the game: entry 4 gives 1 << 2 = 4, and with Hand the
  // result is 0x24.
  if (Schalter(wnd, kItemHand)) w |= 0x20;
  if (Schalter(wnd, kItemOffen)) w |= 0x100;
  if (Schalter(wnd, kItemSchneider)) w |= 0x40;
  if (Schalter(wnd, kItemSchwarz)) w |= 0x80;
  return w;
}

void SkatOwnCardView::SetSpielArt(int16_t spielart) {
  uint16_t w = static_cast<uint16_t>(spielart);
  SetSchalter(wnd, kItemHand, (w & 0x20) ? 1 : 0);
  SetSchalter(wnd, kItemOffen, (w & 0x100) ? 1 : 0);
  SetSchalter(wnd, kItemSchneider, (w & 0x40) ? 1 : 0);
  SetSchalter(wnd, kItemSchwarz, (w & 0x80) ? 1 : 0);
  int16_t e;
  // The mask removes the four switch bits 0x20, 0x40, 0x80 and 0x100, so 0x24 becomes 4 and
  // selects entry 4. No game bit, or more than one, leads back to "***".
  switch (w & 0x1E1F) {
    case 1: e = 2; break;
    case 2: e = 3; break;
    case 4: e = 4; break;
    case 8: e = 5; break;
    case 0x10: e = 6; break;
    case 0x200:
    case 0x400:
    case 0x800:
    case 0x1000: {
      // The Null entries the bid forbids are not in the list: the entry is
      // found by its name, not by its place in the full list.
      uint16_t id = (w & 0x200) ? 1616 : (w & 0x400) ? 1617 : (w & 0x800) ? 1618 : 1619;
      char name[33];
      LoadProgramString(id, name, sizeof name);
      e = 1;
      // Indexes 0 to 5 hold "***", the suits and text 1615, so the Null names start at 6. If the
      // name is not in the list, e stays 1.
      for (int16_t i = 6; i < gameListCount; ++i)
        if (std::strcmp(gameListTexts[i], name) == 0) e = static_cast<int16_t>(i + 1);
      break;
    }
    default: e = 1; break;
  }
  SetComboValue(gameComboId, e);
  DrawXDItem(wnd, static_cast<int16_t>(gameComboId));
}

void SkatOwnCardView::SaveChooseSkat(int16_t card, const tagRECT& r) {
  if (skatChoice[0] == card || skatChoice[1] == card) return;
  // A third card starts the choice over: with A and B chosen, C brings both back and takes slot 0
  // alone. The slots are already empty when the two old cards are drawn.
  if (skatChoice[0] != 0 && skatChoice[1] != 0) {
    int16_t a = skatChoice[0], b = skatChoice[1];
    tagRECT ra = skatChoiceRect[0], rb = skatChoiceRect[1];
    skatChoice[0] = skatChoice[1] = 0;
    DrawCard(a, ra);
    DrawCard(b, rb);
  }
  // Slot 0 is filled first, so a filled slot 1 means that two cards are chosen.
  // ChooseSelectedForSkat and the Druecken button rely on this.
  int slot = skatChoice[0] == 0 ? 0 : 1;
  skatChoice[slot] = card;
  skatChoiceRect[slot] = r;
  DrawCard(card, r);
}

void SkatOwnCardView::ClearSkatChoose(bool redraw) {
  // Copies are needed because the members are cleared before the old cards are drawn again.
  int16_t a = skatChoice[0], b = skatChoice[1];
  tagRECT ra = skatChoiceRect[0], rb = skatChoiceRect[1];
  ClearSelection();
  skatChoice[0] = skatChoice[1] = 0;
  skatChoiceRect[0] = skatChoiceRect[1] = MakeRect(0, 0, 0, 0);
  if (redraw) {
    if (a) DrawCard(a, ra);
    if (b) DrawCard(b, rb);
  }
}

// ---------------------------------------------------------------------------
// Kontra and Re

bool SkatOwnCardView::CanSayKontraRe() {
  PlayModul* m = skatModul;
  if (m == nullptr || pref == nullptr || !pref->withKontraRe || modus != kModPlay) return false;
  // The call is open until the trick counter passes 1.
  if (m->GetActStich() > 1) return false;
  int16_t d = m->GetWhoIsEsp();
  if (d != 0) {
    if (m->kontra) return false;
    if (pref->kontraReAlways) return true;
    // Without kontraReAlways a defender must have bid himself, or be the dealer in a game that
    // reached at least 18.
    return humanBid > 17 || (m->bidValue >= 18 && Dealer() == 0);
  }
  // The human as declarer can say Re after a Kontra, and just once.
  return m->kontra && !m->re;
}

void SkatOwnCardView::MenschSagtKontraRe() {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  if (!Mac_NoteOK(1503, m->kontra ? 20 : 19, "")) return;
  // The story flag allows the call even where CanSayKontraRe refuses it, for instance in a later
  // trick.
  bool allowed = CanSayKontraRe() || (gPlayMitStory && pref && (pref->storyRoomFlags & 2));
  if (allowed) {
    m->MenschSagtKontraRe(0);
    if (UnderServer()) ViewHost().ToServerMessage(kMsgKindKontraRe, nullptr);
  } else {
    // The human has already confirmed the call, so one that is not allowed costs him the game:
    // after the message seat 0 gives up.
    Mac_Stop(1400, 159, "");
    SpielAufgabe(0, false, true);
  }
  ForceRedraw();
}

void SkatOwnCardView::SpeakerSaySpielart() {
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  SkatViewHost& host = ViewHost();
  int16_t d = m->GetWhoIsEsp();
  uint8_t cls = m->work->gameClass;
  // The human's own game is not announced to him; Ramsch has no declarer and is spoken for seat
  // -1.
  if (d != 0 || cls == kClassRamsch) {
    const PlayerPlace& e = m->work->espPlace;
    if (cls == kClassNull) {
      // The variant picks one of the four sounds from 1526 to 1529, as the suit below picks one
      // from 1518 to 1521.
      host.PlaySkatSound(static_cast<int16_t>(1526 + (e.nullVariant & 3)), d, 0);
    } else if (cls == kClassRamsch) {
      host.PlaySkatSound(1533, -1, 0);
    } else {
      if (cls == kClassGrand) host.PlaySkatSound(1532, d, 0);
      else host.PlaySkatSound(static_cast<int16_t>(1518 + (e.trumpSuit & 3)), d, 0);
      if (e.gameByte & kGbHand) host.PlaySkatSound(1522, d, 0);
      if (e.gameByte & kGbSchneider) host.PlaySkatSound(1523, d, 0);
      if (e.gameByte & kGbSchwarz) host.PlaySkatSound(1524, d, 0);
      if (e.gameByte & kGbOuvert) host.PlaySkatSound(1525, d, 0);
    }
    // Inside this branch Null and Ramsch end here, so no Kontra or Re is spoken for them.
    if (cls == kClassNull || cls == kClassRamsch) return;
  }
  if (m->kontra) {
    Wait(50);
    if (m->kontraSeat >= 0) host.PlaySkatSound(1530, m->kontraSeat, 0);
  }
  if (m->re) {
    Wait(50);
    // Re comes from the declarer, so it is spoken for seat d, while Kontra uses the seat that said
    // it.
    host.PlaySkatSound(1531, d, 0);
  }
  if (pref && pref->soundOn) Wait(33);
}
