// The Schafkopf table: keys and mouse, the hint and the menu.
#include "views/SchafOwnCardViewParts.h"

using namespace schaf_view;

// ---------------------------------------------------------------------------
// Keys and mouse

void SchafOwnCardView::DoKeyDown(int16_t key) {
  // Outside a game the table has no keys of its own, so the base class gets the key unchanged.
  if (viewMode == kModVorraum || viewMode == kModStoryEnd) {
    Own4PlayerCardView::DoKeyDown(key);
    return;
  }
  // A position in this string stands for a function: 0 to 3 move the selection, 4 plays, 7 passes,
  // 10 to 13 choose the suits, 15 and 16 step through the list. Any replacement must keep all 17
  // places.
  const char* keys = schaf && schaf->Block() ? schaf->Block()->schKeys : "4682sgjnfwkhprn-+";
  // The cast keeps characters above 127 positive; as signed values they would never equal a key
  // code.
  auto keyIs = [&](int index) { return key == static_cast<unsigned char>(keys[index]); };
  auto press = [&](int16_t item) { PressIfEnabled(item); };
  const bool ret = key == kKeyReturn || key == kKeyEnter;
  // During the first question Return only presses the continue button. The block returns even for
  // an unknown key, so nothing reaches the card selection of the base class.
  if ((viewMode == kModReizen || viewMode == kModSkat) && askPhase == kSchViewFrage) {
    if (keyIs(4)) press(kSchItemSpiele);
    else if (keyIs(7)) press(kSchItemWeiter);
    else if (keyIs(9) || ret) press(kSchItemContinue);
    return;
  }
  if (viewMode == kModSkat) {
    if (askPhase == kSchViewWahl && keyIs(5)) {
      press(kSchItemGut);
      return;
    }
    for (int i = 0; i < 4; ++i)
      if (keyIs(10 + i)) {
        const int16_t id = static_cast<int16_t>(kSchItemKaro + i);
        if (ItemEnabled(id)) PressItem(id);
        return;
      }
    if (keyIs(8) || ret) {
      press(kSchItemOk);
      return;
    }
    if (askPhase == kSchViewWahl && (keyIs(15) || keyIs(16)))
      StepChoiceList(kSchItemPopup, spielartMenuCount, keyIs(16));
    return;
  }
  // The first four user keys move the selection as the arrow keys do.
  if (viewMode == kModPlay) key = UserArrowKey(key, keys);
  Own4PlayerCardView::DoKeyDown(key);
}

void SchafOwnCardView::DoClickRightMouseKey() {
  // Presses the first enabled item and stops, so the order of the list is the order of preference.
  // In the question, playing comes before passing and passing before going on.
  auto first = [&](std::initializer_list<int16_t> items) {
    for (int16_t id : items)
      if (ItemEnabled(id)) {
        PressItem(id);
        return;
      }
  };
  if ((viewMode == kModReizen || viewMode == kModSkat) && askPhase == kSchViewFrage)
    first({kSchItemSpiele, kSchItemWeiter, kSchItemContinue});
  else if (viewMode == kModSkat)
    first({kSchItemOk});
  else if (viewMode == kModPlay || viewMode == kModEnd)
    Own4PlayerCardView::DoClickRightMouseKey();
}


// ---------------------------------------------------------------------------
// Hint and menu

void SchafOwnCardView::Vorschlag() {
  if (gDelayDepth > 0 || schaf == nullptr || schaf->Ai() == nullptr) return;
  SchaffCalcBestCard* ai = schaf->Ai();
  if (viewMode == kModReizen || viewMode == kModSkat) {
    // The computer player's own choice for the human's hand, on a copy.
    const SchaffCalcBestCard saved = *ai;
    // CheckSolis works on the live object and may change it, and the called ace is read from that
    // changed state. Both results must therefore be fetched before the saved copy is put back.
    const DopTrumpfInfo g = ai->CheckSolis(0, false);
    const RufartTyp call = ai->seatCall[0];
    *ai = saved;
    std::string text;
    if (askPhase == kSchViewFrage) {
      // The masked word of a Sie can look like a pass, so the Sie bit is tested as well.
      const bool plays = SchMasked(g.spielart) != schWeiter || (g.spielart & schSie);
      const bool rufspiel = SchMasked(g.spielart) == schRufspiel;
      // A Rufspiel is suggested only as long as no seat before the human has named a game; after
      // that the hint is to pass.
      text = Text(plays && !(rufspiel && HighestGameBeforeHuman() != 0) ? kTIchSpiele : kTWeiter);
    } else {
      text = GetSpielartPText(g.spielart, g.trumpfFarbe, call.farbe);
    }
    Mac_Note(kSchTextList, kTVorschlag, text.c_str());
    return;
  }
  if (viewMode != kModPlay || continueEnabled) return;
  const int16_t card = schaf->VorschlagCard(0);
  // Card 0 means that no card was found. It is reported as a program error and not shown as a
  // hint.
  if (card == 0) {
    SysBeep(1);
    ProgError("Vorschlag-Karten Err");
    return;
  }
  ShowHintCard(card);
}

void SchafOwnCardView::DoSetupMenusBasis() {
  HMENU menu = ViewHost().MainMenu();
  if (menu == nullptr) return;
  auto set = [&](int id, bool on) { enable(menu, static_cast<int16_t>(id), on ? 1 : 0); };
  // inPlay leaves out just three modes, so it also holds during the question and the game choice.
  const bool inPlay = viewMode != kModWait && viewMode != kModEnd && viewMode != kModWinner;
  const bool learning = pref && pref->playMode == 4;
  set(kSchCmdNewGame, !inPlay);
  set(kSchCmdVorschlag, (inPlay && !continueEnabled) || viewMode == kModReizen || viewMode == kModSkat);
  set(kSchCmdReplay, (inPlay || viewMode == kModEnd) && learning);
  set(kSchCmdLastStich, viewMode != kModWait);
  for (int id : {504, 1412, 1413, 1414}) set(id, viewMode != kModWait && learning);
  set(kSchCmdSpielstand, true);
  set(kSchCmdKontra, CanHumanSay(0));
  set(kSchCmdRe, CanHumanSay(1));
  set(kSchCmdSupra, CanHumanSay(8));
  set(kSchCmdResupra, CanHumanSay(9));
  set(408, false);
  set(kSchCmdAufgabe, viewMode == kModPlay);
  set(506, false);
  set(1406, viewMode == kModReizen);
}

void SchafOwnCardView::DoSetupMenus() {
  HMENU menu = ViewHost().MainMenu();
  if (menu == nullptr) return;
  // The results command is switched here and not in DoSetupMenusBasis, which therefore leaves it
  // untouched when called alone.
  enable(menu, kSchCmdResults, viewMode == kModPlay ? 1 : 0);
  DoSetupMenusBasis();
}
