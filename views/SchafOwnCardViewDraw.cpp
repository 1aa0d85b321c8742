// The Schafkopf table: the game names, the game line, the seats' answers
// and info boxes, the pictures beside the hand and the settlement panel.
#include "views/SchafOwnCardViewParts.h"

using namespace schaf_view;

// ---------------------------------------------------------------------------
// Game names

int16_t SchafOwnCardView::GetSpielartTextInd(uint32_t word, bool* withSuit) {
  *withSuit = false;
  // Names for the old German card set lie 28 entries further on in the same list. A plain game
  // takes 8 to 20, Sie 21, and a Tout game adds 14, which gives 22 to 34. Wenz with Tout on the
  // German cards is 28 + 14 + 11 = 53.
  const int16_t b = gAltDeutschKarte ? 28 : 0;
  const int16_t rule = schaf && schaf->Ai() ? schaf->Ai()->allPassRule : 0;
  // The all-pass bit is tested before everything else, so its text depends on the rule alone and
  // whatever game bits the word also carries do not count. Neither the card set nor Tout shifts
  // these entries.
  if (word & schAllPassBit) {
    *withSuit = true;
    return rule == 2 ? 94 : rule == 3 ? 95 : 0;
  }
  // withSuit is set here and for the all-pass game although no suit belongs to the name;
  // GetSpielartPText returns both names unchanged before it gets to the suit.
  if (word == schHochzeit) {
    *withSuit = true;
    return 100;
  }
  if (word == schSie) return static_cast<int16_t>(b + 21);
  const int16_t t = (word & schToutBit) ? 14 : 0;
  // The cases compare the game without the bits outside the mask and without Sie. A word whose
  // only game bit is Sie therefore arrives at case 0, which has to look at the Sie bit again to
  // tell it from a pass.
  switch (word & 0x23FFF & ~uint32_t(schSie)) {
    case 0: return (word & schSie) ? static_cast<int16_t>(b + 21) : 6;
    case schRufspiel:
      // Rule set 1 has one text of its own for the Rufspiel, the same for both card sets and with
      // no Tout form.
      if (schaf && schaf->W(sch_pref::kRuleSet) == 1) return 96;
      return static_cast<int16_t>(b + t + 8);
    case schReinesFarbsolo: *withSuit = true; return static_cast<int16_t>(b + t + 9);
    case schFarbsolo: *withSuit = true; return static_cast<int16_t>(b + t + 10);
    case schWenz: return static_cast<int16_t>(b + t + 11);
    case schGeier: return static_cast<int16_t>(b + t + 12);
    case schFarbWenz: *withSuit = true; return static_cast<int16_t>(b + t + 13);
    case schFarbGeier: *withSuit = true; return static_cast<int16_t>(b + t + 14);
    case schBetteln: return static_cast<int16_t>(b + t + 15);
    case schUnterKoenig: return static_cast<int16_t>(b + t + 16);
    case schOberUnter: return static_cast<int16_t>(b + t + 17);
    case schUnterOber: return static_cast<int16_t>(b + t + 18);
    case schKoenig: return static_cast<int16_t>(b + t + 19);
    case schOberUnterKoenig: return static_cast<int16_t>(b + t + 20);
    // An unknown combination of game bits beeps and yields index 0; drawing goes on with whatever
    // that entry gives.
    default: SysBeep(5); return 0;
  }
}

// Puts the name together from the list entry and a suit. The suit argument counts only for games
// that GetSpielartTextInd marks with withSuit, and calledSuit only for a Rufspiel; callers pass -1
// when no called ace is to be named.
std::string SchafOwnCardView::GetSpielartPText(uint32_t word, int16_t suit, int16_t calledSuit) {
  bool withSuit = false;
  const int16_t ind = GetSpielartTextInd(word, &withSuit);
  const std::string name = Ind(1700, ind);
  // The mask keeps the index within four entries, 161 to 164 or 8 to 11, whatever number comes in.
  // The German and the French suit names live in different lists.
  auto suitName = [](int16_t s) {
    return gAltDeutschKarte ? Ind(1501, static_cast<int16_t>(161 + (s & 3))) : Ind(1600, static_cast<int16_t>(8 + (s & 3)));
  };
  if (withSuit) {
    if ((word & schAllPassBit) || word == schHochzeit) return name;
    // Here the suit stands in the middle: the game's own entry, the suit, then entry 10, which is
    // also the plain Farbsolo entry. The other suit games simply put the suit in front.
    if (SchMasked(word) == schReinesFarbsolo) return name + suitName(suit) + Ind(1700, 10);
    return suitName(suit) + name;
  }
  // A Sie bit or a calledSuit outside 0 to 3 leaves the bare name, so -1 falls through to the last
  // return.
  if (SchMasked(word) == schRufspiel && !(word & schSie) && calledSuit >= 0 && calledSuit <= 3) {
    if (gAltDeutschKarte) return name + suitName(calledSuit);
    // The French cards have a complete ending for each called suit at 87 to 90; suit 2 takes entry
    // 89. The German cards append the plain suit name instead.
    return name + Ind(1700, static_cast<int16_t>(87 + calledSuit));
  }
  return name;
}

// ---------------------------------------------------------------------------
// Drawing

void SchafOwnCardView::DrawSpielAnsagen() {
  if (schaf == nullptr) return;
  TextFont(3);
  TextSize(11);
  const int16_t ruleSet = schaf->W(sch_pref::kRuleSet);
  if (askPhase == kSchViewFrage || askPhase == kSchViewPflicht || askPhase == kSchViewWeiter) {
    // The obligatory solo and the going-on panel have fixed questions. In the first question the
    // text depends on the rule set: set 2 asks whether one wants to play, the others whether one
    // plays a solo.
    const int16_t question = askPhase == kSchViewPflicht   ? kTPflichtFrage
                             : askPhase == kSchViewWeiter ? kTWeitergehen
                             : ruleSet == 2                ? kTWollenSpielen
                                                           : kTEinSolo;
    const tagRECT panel = DrawQuestionPanel(false, Text(question));
    if (askPhase == kSchViewWeiter && schaf->Ai()) {
      // The human's own answer in the panel: its game, or the seats' bids.
      const uint32_t w = schaf->Ai()->seatGame[0].spielart;
      // The game is named only if seat 0 answered that it plays; after any other first answer its
      // seatGame is no bid, and the panel shows the passing word.
      std::string mine = schaf->firstSay[0] == kSchAnswerIchSpiele
                             ? GetSpielartPText(w, schaf->Ai()->seatGame[0].trumpfFarbe, -1)
                             : Text(kTWeiter);
      DrawTextAt(mine, panel.left + 10, panel.top + 40);
    }
  } else if (askPhase == kSchViewWahl || askPhase == kSchViewRufen) {
    DrawQuestionPanel(true, Text(askPhase == kSchViewWahl ? kTWasSpielen : kTIchRufeAs));
  }
  // Seat 0 is the human and has no bubble. The loop may run over all three others because
  // DrawIteSpielart leaves out a seat whose answer is not yet shown.
  for (int16_t s = 1; s < 4; ++s) DrawIteSpielart(s);
  // Font 0 in size 12 is what the drawing methods here leave behind; they set their own font on
  // entry and do not restore an earlier one.
  TextFont(0);
  TextSize(12);
}

void SchafOwnCardView::DrawZusInfoZeile() { DrawBockrunde(Text(kTBockrunde)); }

// Builds the whole info line as one string and draws it once: the game and its declarer, the
// called ace and its holder, the announcements in the order made, then the Bockrunde and a claim
// of the rest.
void SchafOwnCardView::DrawSpielart(int16_t, int16_t) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return;
  tagRECT info = GetInfoZeileRect();
  SetInfoTextSize();
  const int32_t y = info.bottom - GetTextOffsInfoZeile() - 4;
  const uint32_t word = ai->trumpfInfo.spielart;
  std::string line = Text(kTSpielart) + ": " + GetSpielartPText(word, ai->trumpfInfo.trumpfFarbe, -1);
  char who[256] = "";
  // A negative declarer means that no seat plays the game, so no name is added. Seat 0 is a valid
  // declarer.
  if (ai->declarer >= 0) {
    schaf->GetPlayerName(who, ai->declarer);
    line += std::string(" (") + who + ")";
  }
  // A called suit is shown only for a Rufspiel that was really chosen; the all-pass bit or a
  // negative suit suppresses it, and with it the partner's name.
  if (SchMasked(word) == schRufspiel && !(word & schAllPassBit) && ai->rufart.farbe >= 0) {
    const int16_t s = ai->rufart.farbe;
    const std::string suit = gAltDeutschKarte ? Ind(1501, static_cast<int16_t>(161 + s)) : Ind(1600, static_cast<int16_t>(8 + s));
    line += ", " + Text(kTIchRufe) + suit + Text(kTAs);
    // The partner's name waits for partnerKnown. Without that test the line would give away who
    // holds the called ace before the play shows it.
    if (ai->partnerKnown && ai->partner >= 0) {
      schaf->GetPlayerName(who, ai->partner);
      line += std::string(" (") + who + ")";
    }
  }
  // No more than eight announcements are read, even if the counter stands higher.
  const int16_t n = schaf->saysCount > 8 ? 8 : schaf->saysCount;
  for (int16_t i = 0; i < n; ++i) {
    const int16_t c = schaf->says[i].code;
    // Turns an announcement code into one of four neighbouring texts: 0 gives kTKontra, 1 the next
    // entry, 8 the one after that and any other code the last. Code 8 thus becomes 16 + 2 = 18.
    const int16_t t = static_cast<int16_t>(kTKontra + (c == 0 ? 0 : c == 1 ? 1 : c == 8 ? 2 : 3));
    schaf->GetPlayerName(who, schaf->says[i].seat);
    line += ", " + Text(t) + " (" + who + ")";
  }
  if (schaf->IsBockrunde()) line += ", " + Text(kTBockrunde);
  if (schaf->restClaimed) line += ", " + Text(schaf->restClaimSeat == 0 ? kTMeineRest : kTRest);
  DrawTextAt(line, info.left + 7, y);
  TextSize(12);
  // In trick play the computer declarer's bubble names its game, or the ace
  // it called.
  if (viewMode == kModPlay && ai->declarer > 0 && !(word & schAllPassBit)) {
    // Hochzeit is compared separately because its bubble must name the game; a game that is
    // neither this nor a solo shows the called ace, or no bubble at all if none was called.
    if (SchIsSoloGame(word) || word == schHochzeit) {
      DrawSeatBubble(ai->declarer, GetSpielartPText(word, ai->trumpfInfo.trumpfFarbe, -1));
    } else if (ai->rufart.farbe >= 0) {
      const int16_t c = ai->rufart.farbe;
      DrawSeatBubble(ai->declarer, Text(kTIchRufe) + (gAltDeutschKarte ? Ind(1501, static_cast<int16_t>(161 + c))
                                                                        : Ind(1600, static_cast<int16_t>(8 + c))) +
                                       Text(kTAs));
    }
  }
}

// The base class fixes the rectangle first, and r is passed by reference, so the caller sees the
// new value too. While the table waits for a game the base class's drawing is all there is.
tagRECT SchafOwnCardView::DrawPersonInfo(tagRECT& r) {
  r = OwnCardBasisView::DrawPersonInfo(r);
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr || viewMode == kModWait) return r;
  TextFont(3);
  TextSize(10);
  // The declarer is handed to the plates only in a solo; in a partner game they get -1, which
  // stands for no seat.
  DrawSeatPlates(ai->augen, SchIsSoloGame(ai->trumpfInfo.spielart) ? ai->declarer : int16_t(-1));
  // The open info box lies above the seats' plates.
  if (infoWndShown && infoWndPict && !RectEmpty(infoWndRect)) DrawPicture(infoWndPict, &infoWndRect);
  // The text follows the box's picture, which would otherwise cover it. It uses the rectangle r
  // from the base class, not infoWndRect.
  DrawInfoBox(r);
  TextFont(0);
  TextSize(12);
  return r;
}

void SchafOwnCardView::DrawInfoBox(const tagRECT& r) {
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  // infoWndCorner is used below as a seat number and indexes the solo counts, Augen and sums, so a
  // value outside 0 to 3 must stop here.
  if (ai == nullptr || !infoWndShown || RectEmpty(r) || infoWndCorner < 0 || infoWndCorner > 3) return;
  const int16_t seat = infoWndCorner;
  TextFont(3);
  TextSize(10);
  const int32_t x = r.left + 14;
  const int32_t top = r.top + 20;
  const bool story = gPlayMitStory != 0;
  const int16_t room = GetPlayRoom();
  // In story mode the rooms 4 to 8 keep the score secret: put writes "---" in place of the Augen,
  // sums and trump count. The solo count, the money and the stake stay readable.
  const bool hide = story && room >= 4 && room <= 8;
  char name[256] = "", line[400], value[300];
  auto put = [&](const std::string& label, const char* v, bool hidden, int32_t y) {
    std::snprintf(line, sizeof line, "%s%s", label.c_str(), hidden ? "---" : v);
    DrawTextAt(line, x, y);
  };
  schaf->GetPlayerName(name, seat);
  DrawTextAt(name, x, top);
  std::string soli = Text(kTSoli);
  // The label may or may not end in a space in the text list; exactly one is made sure of here,
  // since the number printed for this row has no leading blank of its own.
  if (!soli.empty() && soli.back() != ' ') soli += ' ';
  std::snprintf(value, sizeof value, "%d", static_cast<int>(schaf->soloCount[seat]));
  put(soli, value, false, top + 35);
  const bool inPlay = viewMode == kModPlay || viewMode == kModEnd || viewMode == kModWinner;
  // Outside play and the end of the game the Augen are shown as 0, so numbers left from an earlier
  // deal do not appear during the bidding.
  std::snprintf(value, sizeof value, " %d", inPlay ? static_cast<int>(ai->augen[seat]) : 0);
  put(Text(kTAugenImSpiel), value, hide, top + 50);
  int32_t y = top + 50;
  // The declarer's box has no row for partners. As y moves on only inside this block, the rows
  // below close up by 15 pixels for the declarer.
  if (seat != ai->declarer) {
    // The Augen of the partners the seat knows (none while they are hidden).
    int32_t mates = 0;
    const bool solo = SchIsSoloGame(ai->trumpfInfo.spielart);
    // In a solo the parties are open from the start, in a partner game only once the partner is
    // known. With a solo by seat 2, the box of seat 0 adds the Augen of seats 1 and 3; in a
    // partner game with the partner still hidden it shows 0.
    if (inPlay && ai->declarer >= 0 && (ai->partnerKnown || solo))
      for (int16_t o = 0; o < 4; ++o)
        if (o != seat && ai->IsDeclarerParty(o) == ai->IsDeclarerParty(seat)) mates += ai->augen[o];
    y += 15;
    std::snprintf(value, sizeof value, " %d", static_cast<int>(mates));
    put(Ind(1600, 188), value, hide, y);
  }
  y += 15;
  const One4erResultHeader h = schaf->ResultHeader();
  std::snprintf(value, sizeof value, " %d", static_cast<int>(h.sum[seat]));
  put(Ind(1600, 186), value, hide, y);
  if (inPlay && seat == ai->declarer && SchIsSoloGame(ai->trumpfInfo.spielart)) {
    y += 15;
    DrawTextAt(gEnglischVers ? "*S*" : Text(kTSolo), x, y);
  }
  if (viewMode == kModPlay) {
    // A game without trumps gives a total of 0 and gets no row.
    const int16_t total = SchTrumpCount(ai->trumpfInfo);
    if (total > 0) {
      int16_t played = 0;
      // Finished tricks and the trick on the table are counted separately, because the current one
      // is not yet among the finished. Card 0 is an empty place. Five trumps in finished tricks
      // and one lying on the table give 6 played.
      for (int t = 0; t < ai->stichNr && t < SchaffCalcBestCard::kMaxCards; ++t)
        for (int16_t c : ai->tricks[t].cards)
          if (c > 0 && ai->IsTrumpCard(c)) ++played;
      for (int16_t c : ai->aktStich)
        if (c > 0 && ai->IsTrumpCard(c)) ++played;
      y += 15;
      std::snprintf(value, sizeof value, "  %hd/%hd", played, total);
      put(Text(kTTruempfe), value, hide, y);
    }
  }
  if (story && seat == 0 && pref) {
    char cur[64];
    // The precision cuts the currency name to 40 characters, which fits both cur and the value
    // line built from it. Without loaded preferences the name stays empty.
    std::snprintf(cur, sizeof cur, "%.*s", 40, gSchPrefHan != nullptr ? SchPref()->schCurrency : "");
    y += 20;
    std::snprintf(value, sizeof value, "%8.2f %s", pref->GetMoney(), cur);
    put(Ind(1400, 158), value, false, y);
    y += 15;
    // The stake is kept in hundredths: 50 is shown as 0.50.
    std::snprintf(value, sizeof value, "%8.2f", pref->stakePerPoint / 100.0);
    put(Ind(1400, 38), value, false, y);
  }
  const int16_t dealer = schaf->dealer;
  // One seat carries the dealer's picture and the seat after it the second one; the other two have
  // none. The mask closes the circle, so with dealer 3 the second picture goes to seat 0.
  PicHandle mark = seat == dealer ? geberPict : seat == ((dealer + 1) & 3) ? vorhandPict : nullptr;
  if (mark) {
    tagRECT f;
    GetPictFrame(mark, &f);
    // The picture's frame supplies only the size. The target is measured back from the lower right
    // corner of the box with a margin of 7 pixels.
    tagRECT p = MakeRect(r.right - 7 - Width(f), r.bottom - 7 - Height(f), r.right - 7, r.bottom - 7);
    DrawPicture(mark, &p);
  }
}

void SchafOwnCardView::DrawFillFreeCardArea() {
  // A hand size outside 1 to 12 is replaced by 8. The value indexes handPlaces below, and 0 would
  // lead to index -1.
  const int n = handPlaceCount > 0 && handPlaceCount <= 12 ? handPlaceCount : 8;
  if (ClearRightOfFullHand(n)) return;
  tagRECT wish;
  GetWishRect(wish);
  if (viewMode == kModEnd || viewMode == kModWinner) return;
  // The hand lies in two rows and the upper one takes the odd card. With 8 cards, place 3 gives
  // the right edge of the upper row and place 7 the lower edge of the hand.
  const int half = (n + 1) / 2;
  const tagRECT& first = handPlaces[0];
  const tagRECT& last = handPlaces[half - 1];
  const int32_t bottom = handPlaces[n - 1].bottom;
  // Left of the hand and right of it the decoration pictures, kept inside the
  // hand's rows.
  // The suit column of the card set in use.
  const int16_t suitColumn = gAltDeutschKarte ? 3212 : 3210;
  // The left picture belongs to the card set. When the set has been changed, the old picture is
  // released and the pointer cleared, so that the next test loads the new one. The right picture
  // is the same for both sets and is kept once loaded.
  if (leftDecorPict != nullptr && leftDecorId != suitColumn) {
    ReleaseResource(leftDecorPict, 2);
    leftDecorPict = nullptr;
  }
  if (leftDecorPict == nullptr) {
    leftDecorPict = GetResource(kTypePICT, suitColumn);
    leftDecorId = suitColumn;
  }
  if (rightDecorPict == nullptr) rightDecorPict = GetResource(kTypePICT, 3211);
  tagRECT client;
  GetWndPortRect(wnd, client);
  // Centres a picture between left and right and clips it to the hand's rows. In a gap from 0 to
  // 100 a picture 60 wide starts at 20. Gaps under 8 pixels stay empty.
  auto place = [&](PicHandle pict, int32_t left, int32_t right) {
    if (pict == nullptr || right - left < 8) return;
    tagRECT f;
    GetPictFrame(pict, &f);
    int32_t top = first.top + 10;
    // The picture is first moved up so that its foot stays within the rows. If it is taller than
    // the rows, the next line puts its head at the top and the clipping cuts off the foot.
    if (top + Height(f) > bottom) top = bottom - Height(f);
    if (top < first.top) top = first.top;
    // The frame need not begin at 0, so its own left and top are taken off before the shift.
    tagRECT r = Offset(f, left + (right - left - Width(f)) / 2 - f.left, top - f.top);
    tagRECT rows = MakeRect(left, first.top, right, bottom);
    ClipRect(&rows);
    DrawPicture(pict, &r);
    // The clipping has to be set back to the whole window, or everything drawn later would be cut
    // to these rows.
    ClipRect(&client);
  };
  place(leftDecorPict, 0, first.left);
  tagRECT right = MakeRect(last.right + 1, first.top, wish.right, bottom);
  EraseRectWithGrau(&right);
  // At room size 2 the choice panel stands in this area during the game choice, so the right
  // picture is left out there.
  const bool panelThere = RoomSize() == 2 && (viewMode == kModSkat);
  if (!panelThere && rightDecorPict != nullptr) {
    // The whole picture (a tilted card back), as far as the window reaches.
    tagRECT f;
    GetPictFrame(rightDecorPict, &f);
    // The strip is the picture's width plus 20, so the picture stands 10 pixels from its left
    // edge. In a narrower space the strip ends where the space ends.
    const int32_t w = std::min<int32_t>(Width(f) + 20, right.right - right.left);
    place(rightDecorPict, right.left, right.left + w);
  }
}

void SchafOwnCardView::DrawGameEndContent(OneGameEnd& panel) {
  const tagRECT r = panel.Rect();
  SchaffCalcBestCard* ai = schaf ? schaf->Ai() : nullptr;
  if (ai == nullptr) return;
  const DopPointTable& L = schaf->pointTable;
  const uint32_t word = ai->trumpfInfo.spielart;
  const int16_t rule = ai->allPassRule;
  TextFont(3);
  TextSize(12);
  char a[256] = "", b[256] = "";
  std::string line;
  // The value -1 means that no Augen are reported. It controls both the full stop after the
  // sentence and the line of Augen below it.
  int32_t augen = -1;
  const bool allPass = (word & schAllPassBit) && (rule == 2 || rule == 3);
  if (redealNoGame || L.winners[0] < 0) {
    line = Text(kTNiemandSpielen);
  } else if (allPass) {
    schaf->GetPlayerName(a, L.winners[0]);
    // A march or rule 3 turns the sentence into a win; under rule 2 without a march winners[0] is
    // named as the one who lost. This branch adds its own full stop because augen stays -1.
    const bool durch = L.clearWinner != 0;
    line = Text(durch || rule == 3 ? kTGewonnenHat : kTVerlorenHat) + a + Text(kTMitEinem) +
           (durch ? Text(kTDurchmarsch) : GetSpielartPText(word, 0, -1)) + ".";
  } else if (!SchIsSoloGame(word)) {
    // Under rule set 0 a result of 60 is a draw: half of the 120 Augen for each side, so no winner
    // is named.
    if (schaf->W(sch_pref::kRuleSet) == 0 && L.winnerAugen == 60) {
      line = Text(kTNiemandGewonnen);
    } else {
      schaf->GetPlayerName(a, L.winners[0]);
      // If the table holds only one winner, its name stands in both places of the sentence instead
      // of seat -1 being looked up.
      schaf->GetPlayerName(b, L.winners[1] >= 0 ? L.winners[1] : L.winners[0]);
      line = Text(kTGewonnenHaben) + a + Text(kTUnd) + b;
      augen = L.winnerAugen;
    }
  } else {
    const bool won = L.winners[0] == ai->declarer;
    schaf->GetPlayerName(a, ai->declarer);
    line = Text(won ? kTGewonnenHat : kTVerlorenHat) + a +
           Text(SchMasked(word) == schHochzeit ? kTMitEiner : kTMitEinem) +
           DativeGameName(GetSpielartPText(word, ai->trumpfInfo.trumpfFarbe, -1));
    if (SchMasked(word) == schBetteln) line += ".";
    else augen = won ? L.winnerAugen : 120 - L.winnerAugen;
  }
  if (augen >= 0) line += ".";
  const int32_t x0 = r.left + 16;
  TextFace(4);
  DrawTextAt(line, x0, r.top + 36);
  TextFace(0);
  if (augen >= 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%d", Text(kTAugenDoppel).c_str(), static_cast<int>(augen));
    DrawTextAt(text, x0, r.top + 56);
  }
  // Without a winner there is nothing to put in the tables. The font is set back here because this
  // return skips the end of the method.
  if (redealNoGame || L.winners[0] < 0) {
    TextFont(0);
    TextSize(12);
    return;
  }
  // The tables, each on its picture: the players with their Augen and
  // announcements, the scoring rows of the winners, the special points.
  TextFont(3);
  TextSize(10);
  tagRECT players, score, special;
  // The tables' places are derived from the panel's rectangle, so they move with it. Each picture
  // is drawn before its text, since it would paint over it.
  EndPanelTables(r, &players, &score, &special);
  if (endPanelPicts[2]) DrawPicture(endPanelPicts[2], &score);
  DrawTextAt(Text(kTPunktewertung), score.left + 7, score.top + 14);
  DrawRight(Text(kTAnz), score.right - 7, score.top + 14);
  int32_t y = score.top + 14;
  for (int i = 0; i < L.count && i < kDopMaxRows; ++i) {
    // Only the low byte of the type is the row's code; it picks the row's name from entry 69 on,
    // so code 3 reads entry 72.
    const int16_t code = static_cast<int16_t>(L.rows[i].type & 0xFF);
    const int32_t v = L.rows[i].value;
    y += 13;
    char value[32];
    // The stock stands in brackets to set it apart from the points, and a Bock row always reads as
    // a doubling, whatever its value.
    if (code == kSchRowStock) std::snprintf(value, sizeof value, "(%d)", static_cast<int>(v));
    else if (code == kSchRowBock) std::snprintf(value, sizeof value, "2 *");
    else std::snprintf(value, sizeof value, "%d", static_cast<int>(v));
    DrawTextAt(Ind(1700, static_cast<int16_t>(69 + code)), score.left + 7, y);
    DrawRight(value, score.left + 213, y);
  }
  {
    char cur[64], text[96];
    std::snprintf(cur, sizeof cur, "%.*s", 40, gSchPrefHan != nullptr ? SchPref()->schCurrency : "");
    // The sum keeps to the foot of the table while there is room and moves down when the rows come
    // close. With three rows y is top + 53, so the sum goes to top + 70 or to bottom - 9,
    // whichever is lower.
    const int32_t sy = std::max<int32_t>(y + 17, score.bottom - 9);
    // "Summe (Pfennig):"
    std::string label = Text(kTSumme);
    // The colon is taken off so that the currency can go in front of it, and is put back
    // afterwards. Without a currency the label comes out as it was.
    if (!label.empty() && label.back() == ':') label.pop_back();
    if (cur[0] != 0) label += std::string(" (") + cur + ")";
    label += ":";
    DrawRight(label, score.left + 150, sy);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(L.sum));
    DrawRight(text, score.left + 213, sy);
  }
  if (endPanelPicts[1]) DrawPicture(endPanelPicts[1], &players);
  // The column of the Augen; its English heading stands 13 pixels further
  // left, over the same numbers.
  const int32_t augenX = players.left + 125;
  DrawTextAt(Text(kTSpieler), players.left + 7, players.top + 14);
  DrawRight(Text(kTAugen), augenX - (gEnglischVers ? 13 : 0), players.top + 14);
  DrawTextAt(Text(kTAnsagen), players.right - 75, players.top + 14);
  const int16_t ruleSet = schaf->W(sch_pref::kRuleSet);
  for (int16_t s = 0; s < 4; ++s) {
    char who[256] = "", text[64];
    schaf->GetPlayerName(who, s);
    const int32_t ry = players.top + 13 * (s + 1) + 15;
    DrawTextAt(who, players.left + 7, ry);
    // The star marks the seat that called in a Rufspiel. Under rule set 1 the declarer gets it
    // only if an ace was really called; under the remaining rule set 0 no star appears.
    const bool caller = s == ai->declarer && SchMasked(word) == schRufspiel &&
                        (ruleSet == 2 || (ruleSet == 1 && ai->rufart.farbe >= 0));
    std::snprintf(text, sizeof text, "%d%s", static_cast<int>(ai->augen[s]), caller ? "*" : "");
    // A number with a star ends 6 pixels further right, so that its digits stay roughly under
    // those of the other seats.
    DrawRight(text, augenX + (caller ? 6 : 0), ry);
    // The seat's first announcement as the word of its party.
    for (int i = 0; i < schaf->saysCount && i < 8; ++i) {
      if (schaf->says[i].seat != s) continue;
      const int16_t c = schaf->says[i].code;
      // Code 1 is Re by itself and code 0 Kontra. The higher codes may come from either side, so
      // the seat's party decides. The loop stops at the first hit, which is why later
      // announcements of the same seat do not show.
      const bool re = c == 1 || (c > 1 && ai->IsDeclarerParty(s));
      DrawTextAt(Text(re ? kTRe : kTKontra), players.right - 75, ry);
      break;
    }
  }
  // Special points: the Fuchs caught.
  if (!SchIsSoloGame(word) && ai->ThereAreSonderPkt()) {
    if (endPanelPicts[0]) DrawPicture(endPanelPicts[0], &special);
    DrawTextAt(Text(kTSonderpunkte), special.left + 7, special.top + 14);
    DrawTextAt(Text(kTWerErhalten), special.right - 110, special.top + 14);
    std::string names;
    for (int i = 0; i < ai->sonder.count && i < 14; ++i) {
      const int16_t seat = ai->sonder.eintrag[i].person;
      // Only entries of kind 1 with a valid seat are listed. A seat with two such entries is named
      // twice.
      if (ai->sonder.eintrag[i].art == 1 && seat >= 0 && seat < 4) {
        char who[256] = "";
        schaf->GetPlayerName(who, seat);
        if (!names.empty()) names += ", ";
        names += who;
      }
    }
    DrawTextAt(Text(kTFuchs), special.left + 7, special.top + 28);
    DrawTextAt(names, special.right - 110, special.top + 28);
  }
  TextFont(0);
  TextSize(12);
  return;
}
