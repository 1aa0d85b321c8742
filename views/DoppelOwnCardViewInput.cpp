// The Doppelkopf table: keys and mouse, the hint and the menu.
#include "views/DoppelOwnCardViewParts.h"

using namespace doppel_view;

// ---------------------------------------------------------------------------
// Keys and mouse

void DoppelOwnCardView::DoKeyDown(int16_t key) {
  // The order of this string fixes what each key does here: 0 to 3 move the selection, 4 and 5
  // answer the reservation question, 6 and 7 are Ja and Nein, 8 plays the chosen game, 9 goes on,
  // 10 to 13 are the suits, 15 and 16 step through the game list. Without a rule block the
  // built-in string serves.
  const char* keys = doko && doko->Block() ? doko->Block()->reroKeys : "4682vgjnfwkhpkn-+";
  auto keyIs = [&](int index) { return key == static_cast<unsigned char>(keys[index]); };
  auto press = [&](int16_t item) { PressIfEnabled(item); };
  const bool ret = key == kKeyReturn || key == kKeyEnter;
  const int16_t phase = doko ? doko->phase : 0;
  // While this question is open the branch returns for every key, so no other key reaches the card
  // handling of the base class.
  if (viewMode == kModReizen && phase == kPhaseVorbehalt) {
    if (keyIs(4)) press(kItem4Vorbehalt);
    else if (keyIs(5)) press(kItem4Gesund);
    else if (keyIs(9) || ret) press(kItem4Weiter);
    return;
  }
  if (viewMode == kModSkat) {
    if (phase == kPhasePflichtsolo || phase == kPhaseLustsolo || phase == kPhaseArmut) {
      if (keyIs(6)) press(kItem4Ja);
      else if (keyIs(7)) press(kItem4Nein);
      else if (keyIs(9) || ret) press(kItem4JaNeinWeiter);
      return;
    }
    for (int i = 0; i < 4; ++i)
      if (keyIs(10 + i)) {
        // The four suit items have consecutive ids, so key index 12 (i = 2) means kItem4Karo + 2.
        const int16_t id = static_cast<int16_t>(kItem4Karo + i);
        if (ItemEnabled(id)) {
          SetX3DSchalter(wnd, static_cast<uint32_t>(id), X3DSchalter(wnd, static_cast<uint32_t>(id)) ? 0 : 1);
          PressItem(id);
        }
        return;
      }
    if (keyIs(8) || ret) {
      press(kItem4Spielen);
      return;
    }
    if (keyIs(15) || keyIs(16)) {
      StepChoiceList(kItem4SoloPopup, popupCount, keyIs(16));
      return;
    }
    return;
  }
  if (viewMode == kModExchange) {
    if (keyIs(9) || ret) press(kItem4JaNeinWeiter);
    return;
  }
  if (viewMode == kModPlay && gPressF5) DoSayNextAnsage(0);
  // The first four user keys move the selection as the arrow keys do.
  if (viewMode == kModPlay) key = UserArrowKey(key, keys);
  Own4PlayerCardView::DoKeyDown(key);
}

void DoppelOwnCardView::DoClickRightMouseKey() {
  const int16_t phase = doko ? doko->phase : 0;
  auto press = [&](int16_t item) { PressIfEnabled(item); };
  // The right button answers with Vorbehalt as long as that button is enabled. After the answer
  // EndAniVorbehalt has disabled it, and the same click goes on with Weiter.
  if (viewMode == kModReizen && phase == kPhaseVorbehalt) {
    if (ItemEnabled(kItem4Vorbehalt)) press(kItem4Vorbehalt);
    else press(kItem4Weiter);
  } else if (viewMode == kModSkat) {
    if (phase == kPhasePflichtsolo || phase == kPhaseLustsolo || phase == kPhaseArmut) {
      if (ItemEnabled(kItem4Gesund)) press(kItem4Gesund);
      else press(kItem4JaNeinWeiter);
    } else {
      press(kItem4Spielen);
    }
  } else if (viewMode == kModExchange) {
    press(kItem4JaNeinWeiter);
  } else if (viewMode == kModPlay || viewMode == kModEnd) {
    Own4PlayerCardView::DoClickRightMouseKey();
  }
}

// ---------------------------------------------------------------------------
// Hint and menu

int16_t DoppelOwnCardView::HintReasonText(int16_t code, DopSayKonventionTimes reason, bool hochzeit) {
  // The result is a string index for list 1600, and 0 means that there is no reason text, so
  // Vorschlag falls back to the note without a reason. A wedding has its own wording for reasons 2
  // and 8.
  if (code == 1) {  // Re
    switch (reason) {
      case 1: return 172;
      case 2: return hochzeit ? 179 : 173;
      case 5: return 174;
      case 8: return hochzeit ? 178 : 175;
      case 9: return 176;
      case 10: return 177;
      default: return 0;
    }
  }
  // Reasons 1 to 3 map to the texts 169 to 171.
  if (code == 2) return reason >= 1 && reason <= 3 ? static_cast<int16_t>(168 + reason) : 0;  // keine 90
  if (code == 0 && reason == 1) return 172;  // Kontra
  return 0;
}

void DoppelOwnCardView::Vorschlag() {
  // No hint while a delay is running, because the computer seats may still be acting.
  if (gDelayDepth > 0 || doko == nullptr) return;
  if (viewMode != kModPlay) return;
  DoppelMitProfiTaktik* ai = doko->Ai();
  int16_t code = 0;
  bool a = false, b = false;
  DopSayKonventionTimes reason = 0;
  const DopKarten card = doko->VorschlagCard(&code, &a, &b, &reason);
  if (card == 0) {
    SysBeep(1);
    ProgError("Vorschlag-Karten Err");
    return;
  }
  if (a) Mac_Note(kText4List, kTAllRest, "");
  const bool hochzeit = ai != nullptr && (ai->trumpfInfo.spielart & dopHochzeit) != 0;
  const int16_t why = HintReasonText(code, reason, hochzeit);
  // This test must come first: HintReasonText has no text for code 0 with reason 3, so the last
  // branch would otherwise announce an ordinary Kontra.
  if (code == 0 && reason == 3) {
    Mac_Note(kText4List, kTSilentKontra, "");
  } else if (code >= 0 && code <= 2 && why != 0) {
    char text[kIndStringSize + 2] = "";
    GetIndString(text, 1600, why);
    // The code selects the note and the reason fills it: code 1 with reason 5 gives note 80 and
    // text 174.
    Mac_Note(kText4List, static_cast<int16_t>(kTWouldSayWhy + code), text);
  } else if (code >= 0 && code <= 5) {
    Mac_Note(kText4List, static_cast<int16_t>(kTWouldSay + code), "");
  }
  // Sau or Supersau before that card.
  bool sauCard = false;
  // The two checks form one chain, so a hint shows at most one of these notes, and a Sau goes
  // before a Supersau.
  if (doko->sauSeat < 0 && doko->ShouldISaySau(0, card)) {
    Mac_Note(kText4List, kTFirstSau, "");
    DrawOwnCards(doko->hands);
  } else if (doko->superSauSeat < 0 && doko->ShouldISaySuperSau(0, card, &sauCard)) {
    Mac_Note(kText4List, sauCard ? kTFirstSau : kTFirstSuperSau, "");
    DrawOwnCards(doko->hands);
  }
  ShowHintCard(card);
}

bool DoppelOwnCardView::SortCommandGame(int16_t command, DopTrumpfInfo* game) {
  const int16_t k = static_cast<int16_t>(command - 1601);
  // Commands outside 1601 to 1624 return false and leave the game untouched.
  if (k < 0 || k >= 24) return false;
  // Four suits each for the suit games, one entry for the others.
  static const uint32_t kWords[24] = {4,  4,  4,  4,  2,   2,   2,   2,   8,    16,   32,   32,
                                      32, 32, 64, 64, 64,  64,  128, 256, 512, 1024, 2048, 4096};
  game->spielart = kWords[k];
  // Entries 0 to 7 and 10 to 17 come in groups of four suits; the rest have no suit and get 0.
  // Command 1616 gives k = 15, so the word is 64 and the suit is (15 - 10) % 4 = 1.
  game->trumpfFarbe = k < 8 ? k % 4 : (k >= 10 && k < 18) ? (k - 10) % 4 : 0;
  return true;
}

void DoppelOwnCardView::HumanChgScreenSort(int16_t command) {
  DopTrumpfInfo game = {};
  if (doko == nullptr || !SortCommandGame(command, &game)) return;
  if (viewMode != kModReizen && viewMode != kModSkat) return;
  // Only the hand of seat 0 is sorted anew, as if this game were chosen; the choice itself stays
  // open.
  doko->DoCardSortAs(0, game);
  ForceRedraw();
}

void DoppelOwnCardView::DoSetupMenus() {
  HMENU menu = ViewHost().MainMenu();
  if (menu != nullptr) {
    auto set = [&](int id, bool on) { enable(menu, static_cast<int16_t>(id), on ? 1 : 0); };
    // Sort as another game: only while the game is being chosen, and only
    // the games the rules allow.
    const int32_t mask = doko && doko->Block() ? doko->Block()->reroSoloLimit : 0;
    // A game can be sorted for if its word shares a bit with the rule mask. Without a rule block
    // the mask is 0 and all 24 items are disabled.
    for (int16_t id = 1601; id <= 1624; ++id) {
      DopTrumpfInfo g = {};
      SortCommandGame(id, &g);
      set(id, (viewMode == kModReizen || viewMode == kModSkat) && (mask & static_cast<int32_t>(g.spielart)) != 0);
    }
    set(1407, viewMode == kModPlay);
    set(1405, true);
    bool allowed[6] = {};
    DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
    int16_t kind = 0;
    const bool on = doko && doko->Block() && doko->Block()->reroRule4 != 0;
    if (viewMode == kModPlay && ai && on && doko->CanISayAnythink(0, &kind)) {
      const bool re = ai->place[0].istRe != 0;
      const int16_t l = ai->GetInfoFromPartei(re);
      // The levels from 2 up need the party's own word first. For Re, l = -1 or 0 opens nothing
      // but Re itself; l = 1 opens items 2 to 5, and l = 3 leaves just 4 and 5. Kontra works the
      // same way with l = 0 as its own word.
      const bool blocked = (re && l <= 0) || (!re && (l < 0 || l == 1));
      allowed[0] = !re && l < 0;
      allowed[1] = re && l <= 0;
      for (int i = 2; i < 6; ++i) allowed[i] = !blocked && l < i;
    }
    for (int i = 0; i < 6; ++i) set(kCmd4Kontra + i, allowed[i]);
    // ai can be set only if doko is, so open also guards the calls through both pointers in the
    // Sau lines.
    const bool open = viewMode == kModPlay && !continueEnabled && ai != nullptr;
    set(kCmd4Sau, open && doko->sauSeat < 0 && ai->CanISaySau(0));
    set(kCmd4SuperSau, open && doko->superSauSeat < 0 && ai->CanISaySuperSau(0));
    set(kCmd4Restkarten, CanClaimRest());
  }
  Own4PlayerCardView::DoSetupMenus();
}
