// The Skat table: clicks, double clicks and drags on the cards, the keyboard
// with its thirteen keys, the right and middle buttons, the hint, the menus'
// state and the idle step.
#include <cstring>

#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatViewHost.h"

namespace {
// The order is tied to pref->ownKeys: TranslateKey pairs entry i here with the player's key i, so
// a code moved or added here needs the same change there and in its loop limit of 13.
const int16_t kKeyCodes[13] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, 'p', 'h', 'n', 'a', 'l', 'd', 'b', '-', '+'};
bool IsReturn(int16_t c) { return c == 3 || c == 13; }
}  // namespace

// ---------------------------------------------------------------------------
// Mouse

void SkatOwnCardView::DoMouseDown(Point p, bool doubleClick) {
  // Comes before the mode test, so while gDoNoCloseWnd is above 0 a click reaches neither the
  // cards nor the host's VorraumMouseDown.
  if (gDoNoCloseWnd > 0) return;
  if (modus == kModVorraum || modus == kModStoryEnd) {
    ViewHost().VorraumMouseDown(p, doubleClick);
    return;
  }
  ScopedPort port(wnd);
  int16_t h = FindHitPart(p);
  HideInfoWndDraw();
  // Card places share the number range with the other table parts: 1 to 10 is the hand, 11 and 12
  // the skat, and the parts handled further down start at 100.
  if (h >= 1 && h <= 99) {
    // With oneClickPlay a single click is passed on as a double click, so DoCardMove with its
    // select-first step is skipped.
    if (doubleClick || (pref && pref->oneClickPlay)) DoDoubleClick(p, h, true);
    else DoCardMove(p, h);
    return;
  }
  // FindHitPart gives 0 in this mode, so a click anywhere on the table asks for a new deal. With a
  // server or as its client a message appears instead.
  if (modus == kModWait) {
    if (gClientModus || gServerIsOn) Mac_Stop(1501, 159, "");
    else DoDlogItemClick(kItemNeuausteilen);
    return;
  }
  switch (h) {
    case 100: SysBeep(1); break;
    case 101: ShowInfoWndDraw(4); break;
    case 102: ShowInfoWndDraw(5); break;
    case 104: {
      tagRECT panel;
      GetSoloChooseWndRect(panel);
      // During the skat choice the game chooser may cover this part, so a click inside its
      // rectangle must not open the info panel.
      if (!(modus == kModSkat && PTInRect(p, &panel))) ShowInfoWndDraw(7);
      break;
    }
    case 106: DoDlogItemClick(120); break;
    case 107: DoDlogItemClick(121); break;
    case 109: DoDlogItemClick(122); break;
    default: break;
  }
}

int16_t SkatOwnCardView::FindHitSkatCards(Point p) {
  // An empty place is passed over even if its rectangle is hit; 0 means that no skat card was hit.
  for (int16_t place = 11; place <= 12; ++place)
    if (CardAtPlace(place) != 0 && PTInRect(p, &cardRects[place])) return place;
  return 0;
}

int16_t SkatOwnCardView::FindHitPart(Point p) {
  if (modus == kModWait || modus == kModEnd || modus == kModWinner) return 0;
  if (modus == kModSkat) {
    // The skat cards lie over the room: a click on them takes the card.
    int16_t h = FindHitSkatCards(p);
    if (h) return h;
    // In the skat choice the base class's parts go before the hand cards, while in the other modes
    // they are asked last.
    h = OwnCardBasisView::FindHitPart(p);
    if (h) return h;
  }
  // The first hit wins, so this order decides who gets a click where card rectangles overlap:
  // place 10 is tried first normally, place 1 first with sortLeft.
  bool reverse = pref && pref->sortLeft;
  for (int i = 0; i < 10; ++i) {
    int16_t place = static_cast<int16_t>(reverse ? i + 1 : 10 - i);
    if (CardAtPlace(place) != 0 && PTInRect(p, &cardRects[place])) return place;
  }
  return OwnCardBasisView::FindHitPart(p);
}

// Clicks, double clicks and the Return key all end here. With doubleClick false a card is merely
// selected, unless oneClickPlay is on; the point is not used, so key input may pass an empty one.
void SkatOwnCardView::DoDoubleClick(Point, int16_t place, bool doubleClick) {
  PlayModul* m = skatModul;
  if (m == nullptr || gDelayDepth > 0) return;
  ScopedPort port(wnd);
  if (!canPlay) {
    PressWeiterIfPending();
    return;
  }
  // The first comparison relies on the numeric order of the mode constants: those before kModSkat
  // have no card to choose or play.
  if (modus < kModSkat || modus == kModEnd || modus == kModWinner) return;
  bool oneClick = pref && pref->oneClickPlay;
  if (modus == kModPlay) {
    int16_t leader = m->work->leader;
    // Seat 2 plays directly before the human, so its empty place means it is not the human's turn.
    // The exception is the human leading with nothing played yet: leader 0 and trick[0] still 0.
    // With leader 1 and trick[2] empty, the click is refused.
    bool seat2Missing = m->trick[2] == 0 && (leader != 0 || m->trick[0] != 0);
    if (seat2Missing && !weiterOn) {
      if (doubleClick) Mac_Stop(1501, 101, "");
      return;
    }
  }
  if (modus == kModSkat && (place == 11 || place == 12)) {
    // A remote server's skat cannot be taken up before it was told.
    if (m->IsHandSpiel() || skatFromServer) return;
    int16_t card = CardAtPlace(place);
    // Must be read before SetSelection, which would make the comparison true for any card. A
    // double click puts the card away only if it was already selected.
    bool again = card == selCard;
    SetSelection(card);
    selCardRect = cardRects[place];
    DrawCard(card, cardRects[place]);
    if ((doubleClick && again) || oneClick) SaveChooseSkat(card, cardRects[place]);
    return;
  }
  // A finished trick is cleared first, and the same click then goes on to the card. PressItem can
  // change the mode, for instance at the end of the game, hence the second test of modus.
  if (weiterOn) {
    if (!m->IsHumanNextPlayer()) return;
    PressItem(kItemWeiter);
    if (modus != kModPlay) return;
  }
  if (place < 1 || place > 10) return;
  int16_t card = CardAtPlace(place);
  if (card == 0) return;
  bool again = card == selCard;
  SetSelection(card);
  selCardRect = cardRects[place];
  // In trick play a double click (or a drag dropped on the trick place, or
  // Return) plays the card even when it was not selected before.
  bool play = oneClick || (doubleClick && (again || modus == kModPlay));
  if (!play) {
    DrawCard(card, cardRects[place]);
    return;
  }
  // The play condition differs here from trick play: a double click in the skat choice needs a
  // card that was selected before.
  if (modus == kModSkat) {
    SaveChooseSkat(card, cardRects[place]);
    return;
  }
  // The card is taken off its place before the attempt. If DoPlayOneCard refuses it and leaves
  // goOn true, the card is drawn back at the same place; with goOn false nothing is drawn.
  DrawTableUnder(cardRects[place], modus);
  bool goOn = true;
  if (!DoPlayOneCard(card, goOn)) {
    if (goOn) DrawCard(card, cardRects[place]);
    return;
  }
  // The mode is tested again because the card just played may have ended trick play.
  if (modus == kModPlay) {
    tagRECT all;
    GetWndPortRect(wnd, all);
    ValidWndRect(wnd, &all);
    GetPlayerPlace(selCardRect, 0);
  }
}

void SkatOwnCardView::DoCardMove(Point p, int16_t place) {
  if (modus != kModPlay) {
    // Outside trick play a drag only selects.
    if (modus == kModSkat) DoDoubleClick(p, place, false);
    return;
  }
  // Pressing Weiter may change the mode; no test is needed here because DoDoubleClick checks modus
  // again before it touches a card.
  if (weiterOn) {
    if (skatModul && skatModul->IsHumanNextPlayer()) PressItem(kItemWeiter);
    else return;
  }
  // The drag itself is the Windows subclass's; here the press selects.
  DoDoubleClick(p, place, false);
}

// ---------------------------------------------------------------------------
// Keys

bool SkatOwnCardView::IsKeyInMode(int16_t code) {
  // Expects the built-in codes of kKeyCodes, not the player's own keys. Where a key stands for a
  // button, it counts in this mode just as long as that button is enabled.
  switch (modus) {
    case kModReizen:
      switch (code) {
        case 'a': return ItemEnabled(kItemAufnehmen);
        case 'h': return ItemEnabled(kItemHabeIch);
        case 'l': return ItemEnabled(kItemLiegen);
        case 'n': return ItemEnabled(kItemHoeher);
        case 'p': return ItemEnabled(kItemPasse);
        default: return false;
      }
    case kModSkat:
      switch (code) {
        case '+':
        case '-': return true;
        case 'b': return ItemEnabled(kItemBeginn);
        case 'd': return ItemEnabled(kItemDruecken);
        // The arrow keys walk through the hand and the skat.
        default: return code >= kKeyLeft && code <= kKeyDown;
      }
    // The range test needs the four arrow codes to be consecutive, from kKeyLeft up to kKeyDown.
    case kModPlay: return code >= kKeyLeft && code <= kKeyDown;
    case kModEnd:
    case kModWinner: return code == 'n';
    default: return false;
  }
}

int16_t SkatOwnCardView::TranslateKey(int16_t c) {
  if (pref == nullptr) return c;
  // The first pair that matches and is valid in the current mode wins, so one key can serve
  // different functions in different modes. A key without a match is returned unchanged, which
  // keeps the built-in keys working beside the player's own. Both sides are compared as unsigned
  // bytes, so codes above 127 match whatever the sign of char.
  for (int i = 0; i < 13; ++i)
    if (static_cast<unsigned char>(pref->ownKeys[i]) == static_cast<unsigned char>(c) && IsKeyInMode(kKeyCodes[i]))
      return kKeyCodes[i];
  return c;
}

void SkatOwnCardView::DoKeyDown(int16_t key) {
  if (modus == kModVorraum || modus == kModStoryEnd) {
    ViewHost().VorraumKeyDown(key);
    return;
  }
  ScopedPort port(wnd);
  int16_t c = TranslateKey(key);
  // The result tells whether the item was pressed, so that callers can try a second item when the
  // first is disabled.
  auto pressIf = [&](int16_t item) {
    if (ItemEnabled(item)) {
      PressItem(item);
      return true;
    }
    return false;
  };
  switch (modus) {
    case kModReizen:
      switch (c) {
        case 'n': pressIf(kItemHoeher); return;
        case 'p': pressIf(kItemPasse); return;
        case 'h': pressIf(kItemHabeIch); return;
        case 'a': pressIf(kItemAufnehmen); return;
        case 'l': pressIf(kItemLiegen); return;
        case '+':
          // An enabled bid list means the human is the one naming values, so plus raises;
          // otherwise he is answering and plus holds the bid.
          if (ItemEnabled(kItemRzwList)) pressIf(kItemHoeher);
          else pressIf(kItemHabeIch);
          return;
        case '-': pressIf(kItemPasse); return;
        default: return;
      }
    case kModSkat:
      // Return (or the space bar) first puts the card selected by the keys
      // with the cards to be put down, so the skat is chosen without a mouse.
      if (IsReturn(c) || c == ' ') {
        // The space bar stops here even when no card was taken. Return goes on to the buttons, so
        // with two cards already chosen it presses Druecken, or Beginn if Druecken is disabled.
        if (ChooseSelectedForSkat() || c == ' ') return;
        if (!pressIf(kItemDruecken)) pressIf(kItemBeginn);
        return;
      }
      if (c == 'd') {
        pressIf(kItemDruecken);
        return;
      }
      if (c == 'b') {
        pressIf(kItemBeginn);
        return;
      }
      if (c == '-') return;
      if (c == '+') {
        SysBeep(1);
        return;
      }
      break;
    case kModEnd:
    case kModWinner:
      if (c == 'n' || IsReturn(c)) pressIf(kItemNeuausteilen);
      return;
    case kModPlay:
      break;
    default:
      return;
  }
  // Trick play (and the cards of the skat choice).
  if (IsReturn(c)) {
    // Weiter goes before the selected card, so after a finished trick the first Return clears it
    // and a later one plays.
    if (ItemEnabled(kItemWeiter)) {
      PressItem(kItemWeiter);
    } else {
      int16_t place = GetCardPlace();
      if (place > 0) {
        Point p{};
        DoDoubleClick(p, place, true);
      }
    }
    return;
  }
  bool full = pref && pref->fullSizeOwnCards;
  int16_t place = 0;
  switch (c) {
    case kKeyLeft: place = GetPredCardPlace(false); break;
    case kKeyUp:
      // With full-size own cards the jump between rows is switched off; left and right still work.
      if (full) return;
      place = GetPredCardPlace(true);
      break;
    case kKeyRight: place = GetSuccCardPlace(false); break;
    case kKeyDown:
      if (full) return;
      place = GetSuccCardPlace(true);
      break;
    default: return;
  }
  // Place 0 means that no card was found, and the old selection stays. A card that is found is
  // selected here, not played.
  if (place > 0) {
    int16_t card = CardAtPlace(place);
    SetSelection(card);
    selCardRect = cardRects[place];
    DrawCard(card, cardRects[place]);
  }
}

bool SkatOwnCardView::ChooseSelectedForSkat() {
  PlayModul* m = skatModul;
  if (modus != kModSkat || m == nullptr || m->IsHandSpiel() || skatFromServer) return false;
  // SaveChooseSkat fills slot 0 before slot 1, so a filled slot 1 means two cards are chosen.
  // Refusing then lets Return reach the buttons instead of starting the choice over with a third
  // card.
  if (selCard <= 0 || selCard == skatChoice[0] || selCard == skatChoice[1] || skatChoice[1] != 0) return false;
  const int16_t place = GetCardPlace();
  if (place < 1) return false;
  SaveChooseSkat(selCard, cardRects[place]);
  return true;
}

int16_t SkatOwnCardView::GetCardPlace() {
  // The result -1 covers both no selection and a mode without card choice; callers test for a
  // place below 1.
  if (selCard <= 0 || (modus != kModSkat && modus != kModPlay)) return -1;
  for (int16_t p = 1; p <= 12; ++p)
    if (CardAtPlace(p) == selCard) return p;
  return -1;
}

int16_t SkatOwnCardView::GetPredCardPlace(bool rowJump) {
  if (weiterOn) return 0;
  int16_t cur = GetCardPlace();
  // In a hand game the skat is left out, and the keys stay within places 1 to 10.
  bool skat = modus == kModSkat && skatModul && !skatModul->IsHandSpiel();
  if (skat) {
    // With the skat the way back is a ring: 12, 11, 10 down to 1, then 12 again. Without a
    // selection it is entered at 11.
    if (cur < 1 || cur == 12) return 11;
    if (cur == 11) return 10;
  }
  if (cur < 1) cur = 6;
  // The row jump starts the search one row away (the card above).
  if (rowJump && cur <= 10) cur = static_cast<int16_t>((cur + 5) % 10 + 1);
  // The loop steps before it looks, so a row jump from 8 first gives (8 + 5) % 10 + 1 = 4 and
  // lands on 3. Empty places are skipped, and after ten steps without a card the result is 0.
  for (int i = 0; i < 10; ++i) {
    cur = static_cast<int16_t>(cur - 1);
    if (cur < 1) {
      if (skat) return 12;
      cur = 10;
    }
    if (CardAtPlace(cur)) return cur;
  }
  return 0;
}

int16_t SkatOwnCardView::GetSuccCardPlace(bool rowJump) {
  if (weiterOn) return 0;
  int16_t cur = GetCardPlace();
  bool skat = modus == kModSkat && skatModul && !skatModul->IsHandSpiel();
  if (skat) {
    if (cur < 1) return 11;
    // Forward, the ring runs 11, 12, 1 up to 10 and back to 11. If place 1 is empty, the first
    // filled place after it is taken.
    if (cur == 12) return CardAtPlace(1) ? 1 : GetSuccFrom(1);
    if (cur == 11) return 12;
  }
  if (cur < 1) cur = 6;
  // The row jump starts the search one row away (the card below).
  if (rowJump && cur <= 10) cur = static_cast<int16_t>((cur + 3) % 10 + 1);
  // The mirror image of the search above: a row jump from 3 gives (3 + 3) % 10 + 1 = 7 and the
  // first step lands on 8. Past 10 it goes on at the skat or at place 1.
  for (int i = 0; i < 10; ++i) {
    cur = static_cast<int16_t>(cur + 1);
    if (cur > 10) {
      if (skat) return 11;
      cur = 1;
    }
    if (CardAtPlace(cur)) return cur;
  }
  return 0;
}

int16_t SkatOwnCardView::GetSuccFrom(int16_t place) {
  // The starting place itself counts, and the search does not wrap round.
  for (int16_t p = place; p <= 10; ++p)
    if (CardAtPlace(p)) return p;
  return 0;
}

// ---------------------------------------------------------------------------
// Mouse buttons and the hint

void SkatOwnCardView::DoClickRightMouseKey() {
  // The order of the list is the priority: one click presses the first enabled item and stops
  // there.
  auto first = [&](std::initializer_list<int16_t> items) {
    for (int16_t id : items)
      if (ItemEnabled(id)) {
        PressItem(id);
        return;
      }
  };
  switch (modus) {
    case kModReizen: first({kItemHoeher, kItemHabeIch, kItemAufnehmen}); break;
    case kModSkat: first({kItemDruecken, kItemBeginn}); break;
    case kModPlay: first({kItemWeiter}); break;
    case kModEnd:
    case kModWinner: first({kItemNeuausteilen}); break;
    default: break;
  }
}

void SkatOwnCardView::DoClickThirdMouseKey() {
  if (modus != kModReizen) return;
  // This button gives the declining answer: Passe while bidding, or Liegen, leaving the skat down,
  // when Passe is not enabled.
  if (ItemEnabled(kItemPasse)) PressItem(kItemPasse);
  else if (ItemEnabled(kItemLiegen)) PressItem(kItemLiegen);
}

void SkatOwnCardView::Vorschlag() {
  OwnCardBasisView::Vorschlag();
  PlayModul* m = skatModul;
  if (m == nullptr) return;
  ScopedPort port(wnd);
  if (modus == kModReizen) {
    const PlayerPlace& hp = m->work->seatPlace[0];
    int16_t game = static_cast<int16_t>(FromToolkitSpielArt(hp.gameByte, hp.nullVariant, hp.trumpSuit, false));
    ViewHost().SkatReizwertVorschlag(game, m->ExpandRZW(hp.reizwert));
  } else if (modus == kModSkat) {
    if (skatFromServer) return;  // the skat the hint would push is not known yet
    int16_t chosen = GetSpielArt();
    // Without a usable choice in the game list, -1 leaves the game to the module; otherwise the
    // hint is worked out for the game the player has chosen.
    int16_t c1 = 0, c2 = 0, game = chosen >= 1 ? chosen : -1;
    m->VorschlagKaDrue(&c1, &c2, &game);
    if (m->IsUeberreizt() || m->HintFoundNoGame()) {
      Mac_Note(1501, 30, "");
      return;
    }
    if (chosen < 1) SetSpielArt(game);
    // The mask 0x1420 joins 0x20, the Hand switch, with 0x400 and 0x1000, the two Null entries
    // that SetPopArtText keeps for hand games. In those no cards are put down, so none are marked.
    if ((game & 0x1420) == 0 && game > 0 && c1 > 0 && c2 > 0) {
      // The old choice has to go first: with both slots full SaveChooseSkat would start over by
      // itself. The search covers places 11 and 12 too, since the proposed cards may lie in the
      // skat.
      ClearSkatChoose(true);
      for (int16_t p = 1; p <= 12; ++p) {
        int16_t card = CardAtPlace(p);
        if (card == c1 || card == c2) SaveChooseSkat(card, cardRects[p]);
      }
    }
  } else if (modus == kModPlay) {
    unsigned char all = 0;
    int16_t card = m->VorschlagCard(all);
    if (all) Mac_Note(1503, 77, "");
    if (card > 0) {
      SetSelection(card);
      // The proposed card is selected and drawn but not played; the player still has to play it.
      for (int16_t p = 1; p <= 10; ++p)
        if (CardAtPlace(p) == card) {
          selCardRect = cardRects[p];
          DrawCard(card, cardRects[p]);
        }
    }
  }
}

// ---------------------------------------------------------------------------
// Menus and the idle step

void SkatOwnCardView::DoSetupMenus() {
  HMENU menu = ViewHost().MainMenu();
  if (menu == nullptr) return;
  bool server = gServerConExists || gServerIsOn;
  bool story = gPlayMitStory != 0;
  enable(menu, 1004, (!gServerConExists && modus != kModWait && gDokIsChanged) ? 1 : 0);
  enable(menu, 1005, (!gServerConExists && modus != kModWait) ? 1 : 0);
  // At a remote server's table without a game (its partner left) "Neu"
  // asks for a new table.
  if (gClientModus && !gServerIsOn && gServerConExists) enable(menu, 1001, modus == kModWait ? 1 : 0);
  // This mode and the next set a fixed list and return early. An id that a list does not name
  // keeps the state it had before.
  if (modus == kModStoryEnd) {
    static const int16_t kOff[] = {701, 703, 704, 705, 706, 707, 709, 710, 712, 713, 802, 803, 804,
                                   805, 807, 808, 809, 810, 811, 814, 815};
    for (int16_t id : kOff) enable(menu, id, 0);
    enable(menu, 1103, !gServerConExists ? 1 : 0);
    return;
  }
  if (modus == kModVorraum) {
    static const int16_t kOff[] = {701, 703, 704, 705, 706, 707, 708, 709, 710, 712, 803, 804,
                                   805, 806, 807, 808, 809, 810, 811, 814, 815, 817};
    for (int16_t id : kOff) enable(menu, id, 0);
    enable(menu, 713, 1);
    enable(menu, 1103, !gServerConExists ? 1 : 0);
    return;
  }
  PlayModul* m = skatModul;
  bool learn = pref && pref->playMode == kPlayModeLearn;
  int16_t flags = pref ? pref->storyRoomFlags : 0;
  enable(menu, 706, CanClaimRest() ? 1 : 0);
  enable(menu, 712, story ? 1 : 0);
  enable(menu, 713, story ? 1 : 0);
  enable(menu, 807, (!server && modus == kModReizen && (!story || playRoom == 1)) ? 1 : 0);
  // Under a server the deal comes from the server: no new deal of the
  // table's own before its first.
  bool deal = (modus == kModWait && !UnderServer()) ||
              ((modus == kModEnd || modus == kModWinner) && ItemEnabled(kItemNeuausteilen));
  enable(menu, 703, deal ? 1 : 0);
  bool sortOn = modus != kModWait && modus != kModEnd && modus != kModWinner;
  enable(menu, 702, sortOn ? 1 : 0);
  CheckItem(menu, 702, grandSort);
  // Bit 2 of the story flags also lets MenschSagtKontraRe accept the call, so the two conditions
  // have to be changed together.
  enable(menu, 704, ((story && (flags & 2)) || CanSayKontraRe()) ? 1 : 0);
  bool hint = (modus == kModReizen || modus == kModSkat || (modus == kModPlay && !weiterOn)) && !server &&
              !(story && (flags & 4));
  enable(menu, 701, hint ? 1 : 0);
  // At a club server's table only the declarer gives up: with the skat in
  // hand, or in the tricks of his game.
  const bool giveUp = gServerConExists ? modus == kModSkat || (modus == kModPlay && m != nullptr &&
                                                               m->GetWhoIsEsp() == 0 &&
                                                               m->work->gameClass != kClassRamsch)
                                       : modus == kModSkat || modus == kModPlay;
  enable(menu, 707, giveUp ? 1 : 0);
  enable(menu, 705, (learn && modus != kModWait && !UnderServer()) ? 1 : 0);
  bool begun = ViewHost().ServerPlayBegun();
  enable(menu, 709, (server && begun && paarungEnded) ? 1 : 0);
  enable(menu, 710, (server && begun) ? 1 : 0);
  int16_t open = 1;
  if (m) m->GetOffenSpieler(open);
  // The mask 0x1900 joins 0x100, the Offen switch, with 0x800 and 0x1000, the last two Null
  // entries. In such a game just the item of the seat reported in open is enabled; in learn mode
  // both are, whatever the game.
  bool ouvert = m && (m->spielart & 0x1900) && modus == kModPlay;
  enable(menu, 814, ((learn && modus != kModWait) || (ouvert && open == 1)) ? 1 : 0);
  enable(menu, 815, ((learn && modus != kModWait) || (ouvert && open == 2)) ? 1 : 0);
  enable(menu, 805, modus != kModWait ? 1 : 0);
  enable(menu, 803, modus != kModWait ? 1 : 0);
  enable(menu, 804, (learn && modus != kModWait) ? 1 : 0);
  bool prefs = playRoom == 1 ? !gServerConExists : (!story || gPressF5);
  enable(menu, 1103, prefs ? 1 : 0);
}

bool SkatOwnCardView::CanClaimRest() {
  PlayModul* m = skatModul;
  // The rest can be claimed when seat 0 leads the trick, or between tricks while Weiter is still
  // pending.
  return modus == kModPlay && m != nullptr && !m->claimActive && m->work->gameClass != kClassRamsch &&
         (weiterOn || m->work->leader == 0);
}

void SkatOwnCardView::DoIdleEvent(int32_t now, bool flag) {
  int32_t before = skatModul ? skatModul->playSeconds : 0;
  if (modul) modul->AddToPlayTime(skatModul ? skatModul->playSeconds : before);
  if (modus == kModVorraum || modus == kModStoryEnd) {
    ViewHost().VorraumIdle(static_cast<uint32_t>(now));
    return;
  }
  OwnCardBasisView::DoIdleEvent(now, flag);
  // The clock is drawn again when the seconds have moved on, not on every idle call.
  if (skatModul && skatModul->playSeconds > shownTime) {
    shownTime = skatModul->playSeconds;
    ScopedPort port(wnd);
    DrawExtAktTime(shownTime, clockRect);
  }
  if (modus == kModPlay) {
    if (pref && pref->collectPauseOn && weiterOn) {
      // A value of 0 means the pause has not begun; the first idle call with Weiter pending stores
      // its time. With collectPause 20 the limit is 20 * 5 - 20 = 80, so Weiter is pressed once
      // more than 80 units have passed. Below 4 the limit is negative and the press can follow in
      // the same call.
      if (idleStart == 0) idleStart = now;
      if (idleStart >= 1 && gDelayDepth <= 0 && now - idleStart > pref->collectPause * 5 - 20) {
        WaitIdle();
        PressItem(kItemWeiter);
      }
    }
    CheckAndWakeUpTheHuman(now, 1000, 2);
  }
  if (fitness && ViewHost().FitnessDead()) {
    HideAllItems(true);
    SetViewModus(kModStoryEnd, false);
    ForceRedraw();
  }
}
