// The Doppelkopf table: the game line, the seats' info boxes, the pictures
// beside the hand and the game-end panel.
#include "views/DoppelOwnCardViewParts.h"

using namespace doppel_view;

// ---------------------------------------------------------------------------
// Drawing

int16_t DoppelOwnCardView::GetSpielartTextInd(uint32_t word, bool* withSuit) {
  *withSuit = false;
  const uint32_t w = word & kDopSpielartMask;
  if (word == dopArmutBit || word == dopSchmeissenBit) return 122;
  switch (w) {
    case 0: case 1: return 22;
    case 2: *withSuit = true; return 23;
    case 4: *withSuit = true; return 24;
    case 8: return 25;
    case 16: return 26;
    case 32: *withSuit = true; return 27;
    case 64: *withSuit = true; return 28;
    case 128: return 29;
    case 256: return 30;
    case 512: return 31;
    case 1024: return 32;
    case 2048: return 33;
    case 4096: return 34;
    case 8192: return 35;
    default: SysBeep(5); return 0;
  }
}

void DoppelOwnCardView::GetSpielartPText(char* buffer, size_t size, uint32_t word, int16_t suit) {
  bool withSuit = false;
  const int16_t ind = GetSpielartTextInd(word, &withSuit);
  buffer[0] = 0;
  if (ind == 0) return;
  if (ind == 22) {
    std::snprintf(buffer, size, "%s", Text(kTNormal).c_str());
    return;
  }
  if (ind == 122) {
    std::snprintf(buffer, size, "%s", Text(kTKeinSpiel).c_str());
    return;
  }
  char name[kIndStringSize + 2] = "", suitName[kIndStringSize + 2] = "";
  GetIndString(name, 1600, ind);
  if (!withSuit) {
    std::snprintf(buffer, size, "%s", name);
    return;
  }
  GetIndString(suitName, 1600, static_cast<int16_t>(8 + (suit & 3)));
  if ((word & kDopSpielartMask) == dopReinesFarbsolo)
    std::snprintf(buffer, size, "%s%s%s", Text(kTReines).c_str(), suitName, Text(kTSolo).c_str());
  else
    std::snprintf(buffer, size, "%s%s", suitName, name);
}

void DoppelOwnCardView::DrawSpielAnsagen() {
  if (doko == nullptr) return;
  TextFont(3);
  TextSize(11);
  const int16_t phase = doko->phase;
  int16_t question = -1;
  if (phase == kPhaseVorbehalt || phase == 0) question = kTVorbehaltQ;
  else if (phase == kPhasePflichtsolo) question = kTPflichtQ;
  else if (phase == kPhaseLustsolo) question = kTLustQ;
  else if (phase == kPhaseArmut && viewMode == kModSkat) question = kTTauschQ;
  if (viewMode == kModSkat && phase >= kPhaseWahl) DrawQuestionPanel(true, Text(kTWasSpielen));
  else if (question >= 0) DrawQuestionPanel(false, Text(question));
  // The answers the walk has shown so far.
  for (int16_t s = 1; s < 4; ++s)
    if (answerShown[s] && doko->IsGiveAnswer(s)) DrawIteSpielart(s);
  TextFont(0);
  TextSize(12);
}

void DoppelOwnCardView::DrawZusInfoZeile() { DrawBockrunde(Text(kTBock)); }

void DoppelOwnCardView::DrawSpielart(int16_t, int16_t) {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr) return;
  tagRECT info = GetInfoZeileRect();
  SetInfoTextSize();
  const int32_t y = info.bottom - GetTextOffsInfoZeile() - 4;
  std::string line = Text(kTSpielart) + ": ";
  char name[128];
  GetSpielartPText(name, sizeof name, ai->trumpfInfo.spielart, static_cast<int16_t>(ai->trumpfInfo.trumpfFarbe));
  line += name;
  const bool hochzeit = (ai->trumpfInfo.spielart & kDopSpielartMask) == dopHochzeit;
  if (ai->solistPerson >= 0 && ai->solistPerson < 4) {
    char who[256] = "";
    doko->GetPlayerName(who, ai->solistPerson);
    line += std::string(" (") + who;
    // A wedding names its partner once the partner trick found one.
    int16_t partner = -1;
    if (hochzeit && ai->hochzeitKlaerStich != 0)
      for (int16_t re : ai->rePerson)
        if (re >= 0 && re < 4 && re != ai->solistPerson) partner = re;
    if (partner >= 0) {
      char other[256] = "";
      doko->GetPlayerName(other, partner);
      line += std::string("; ") + other;
    }
    line += ")";
    // A computer declarer says its game in its speech bubble.
    const int16_t d = static_cast<int16_t>(ai->solistPerson);
    if (viewMode == kModPlay && d >= 1 && d <= 3 && tablePict != nullptr && ai->stichNr <= 1 &&
        (hochzeit || ai->IsSoloGame(ai->trumpfInfo))) {
      tagRECT bubble = MakeRect(0, 0, 0, 0);
      const int16_t part = static_cast<int16_t>(d + 32);
      GetAreaFromRoomPart(static_cast<int16_t>(RoomSize() >= 2 ? part + 4 : part), bubble);
      if (bubble.bottom > 0) {
        DrawRoomPartWithStr(part, name, false);
        SetInfoTextSize();
      }
    }
  }
  const int16_t n = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  for (int16_t i = static_cast<int16_t>(n - 1); i >= 0 && i >= n - 4; --i) {
    const int16_t kind = ai->ansage[i].ansageArt;
    if (kind < 0 || kind > 5) continue;
    char who[256] = "";
    doko->GetPlayerName(who, ai->ansage[i].person);
    line += ", " + Text(static_cast<int16_t>(kTKontra + kind)) + " (" + who + ")";
  }
  if (doko->IsBockrunde()) line += ", " + Text(kTBock);
  // A claim of the remaining tricks: the human's or another seat's.
  if (doko->restClaimed) {
    char rest[kIndStringSize + 2] = "";
    GetIndString(rest, 1503, static_cast<int16_t>(doko->restClaimSeat == 0 ? 30 : 31));
    line += std::string(", ") + rest;
  }
  DrawTextAt(line.c_str(), info.left + 7, y);
  TextSize(12);
}

tagRECT DoppelOwnCardView::DrawPersonInfo(tagRECT& r) {
  r = OwnCardBasisView::DrawPersonInfo(r);
  // The seats' names and card points beside their trick places.
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || viewMode == kModWait) return r;
  TextFont(3);
  TextSize(10);
  DrawSeatPlates(ai->augenAnzahl, -1);
  TextFont(0);
  TextSize(12);
  return r;
}

void DoppelOwnCardView::DrawFillFreeCardArea() {
  const int n = handPlaceCount > 0 && handPlaceCount <= 12 ? handPlaceCount : 12;
  if (ClearRightOfFullHand(n)) return;
  if (RoomSize() != 2) return;
  const int half = (n + 1) / 2;
  const tagRECT& first = handPlaces[0];
  const tagRECT& sixth = handPlaces[half - 1];
  // The suit column of the card set in use.
  const int16_t suitColumn = gAltDeutschKarte ? 3212 : 3210;
  if (extraPict1 != nullptr && extraPict1Id != suitColumn) {
    ReleaseResource(extraPict1, 2);
    extraPict1 = nullptr;
  }
  if (extraPict1 == nullptr) {
    extraPict1 = GetResource(kTypePICT, suitColumn);
    extraPict1Id = suitColumn;
  }
  if (extraPict1) {
    tagRECT f;
    GetPictFrame(extraPict1, &f);
    // Centred in the margin left of the hand, kept inside the hand's rows.
    const int32_t bottom = handPlaces[n - 1].bottom;
    int32_t top = first.top + 30;
    if (top + Height(f) > bottom) top = bottom - Height(f);
    if (top < first.top) top = first.top;
    tagRECT r = Offset(f, (first.left - Width(f)) / 2, top);
    tagRECT rows = MakeRect(0, first.top, first.left, bottom), client;
    GetWndPortRect(wnd, client);
    ClipRect(&rows);
    DrawPicture(extraPict1, &r);
    ClipRect(&client);
  }
  tagRECT right = MakeRect(sixth.right, sixth.top, sixth.right + 300, handPlaces[n - 1].bottom);
  const bool asking = viewMode == kModReizen || viewMode == kModSkat || viewMode == kModExchange;
  if (asking) {
    EraseRectWithGrau(&right);
    return;
  }
  if (viewMode != kModPlay) return;
  EraseRectWithGrau(&right);
  if (extraPict2 == nullptr) extraPict2 = GetResource(kTypePICT, 3211);
  if (extraPict2) {
    tagRECT f;
    GetPictFrame(extraPict2, &f);
    tagRECT r = Offset(f, sixth.right + 45, first.top + 30);
    DrawPicture(extraPict2, &r);
  }
}

// The seat's announcements for the players table: its party word ("Re" or
// "Kontra") and ", " + its furthest level ("keine 90" .. "Schwarz"); empty
// when the seat announced nothing.
std::string DoppelOwnCardView::SeatAnsagenText(int16_t seat) const {
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr) return std::string();
  int16_t party = -1, level = -1;
  const int16_t n = ai->ansageCount > 12 ? 12 : ai->ansageCount;
  for (int16_t i = 0; i < n; ++i) {
    if (ai->ansage[i].person != seat) continue;
    const int16_t kind = ai->ansage[i].ansageArt;
    if (kind == 0 || kind == 1) party = kind;
    else if (kind >= 2 && kind <= 5 && kind > level) level = kind;
  }
  if (party < 0 && level < 0) return std::string();
  if (party < 0) {
    bool re = false;
    for (int16_t r : ai->rePerson) re = re || r == seat;
    party = re ? 1 : 0;
  }
  std::string text = Text(static_cast<int16_t>(kTKontra + party));
  if (level >= 2) text += ", " + Text(static_cast<int16_t>(kTKontra + level));
  return text;
}

namespace {
// A wedding whose partner was found is played as a normal game: two seats
// win together.
bool WeddingWithPartner(DoppelMitProfiTaktik* ai, const One4erResult& row) {
  if ((ai->trumpfInfo.spielart & kDopSpielartMask) != dopHochzeit) return false;
  int16_t winners = 0;
  for (int16_t s = 0; s < 4; ++s) winners += row.points[s] > 0;
  return winners == 2;
}
}  // namespace

void DoppelOwnCardView::DrawGameEndContent(OneGameEnd& panel) {
  const tagRECT r = panel.Rect();
  DoppelMitProfiTaktik* ai = doko ? doko->Ai() : nullptr;
  if (ai == nullptr || doko == nullptr) return;
  TextFont(3);
  TextSize(12);
  const uint32_t word = ai->trumpfInfo.spielart;
  std::string line;
  bool augenLine = true;
  int32_t augen = 0;
  const One4erResult& row = doko->LastRow();
  if ((word & dopSchmeissenBit) || doko->phase == kPhaseSchmeissen || doko->phase == kPhaseArmut) {
    line = Text(kTKeinSpiel);
    augenLine = false;
  } else if (ai->solistPerson >= 0 && ai->solistPerson < 4 && !WeddingWithPartner(ai, row)) {
    const int16_t d = static_cast<int16_t>(ai->solistPerson);
    char who[256] = "", game[128] = "";
    doko->GetPlayerName(who, d);
    GetSpielartPText(game, sizeof game, word, static_cast<int16_t>(ai->trumpfInfo.trumpfFarbe));
    const bool won = row.points[d] > 0;
    // The declarer's party: a wedding that found its partner plays with it.
    int32_t party = ai->augenAnzahl[d];
    if ((word & kDopSpielartMask) == dopHochzeit)
      for (int16_t re : ai->rePerson)
        if (re >= 0 && re < 4 && re != d) party += ai->augenAnzahl[re];
    augen = won ? party : 240 - party;
    // A wedding played alone or a poverty game: "mit einer".
    const uint32_t masked = word & kDopSpielartMask;
    const bool feminine = masked == dopHochzeit || doko->phase == kPhaseArmut;
    line = Text(won ? kTGewonnenHat : kTVerlorenHat) + who + Text(feminine ? kTMitEiner : kTMitEinem) + DativeGameName(game) + ".";
  } else {
    int16_t winners[4], k = 0;
    for (int16_t s = 0; s < 4; ++s)
      if (row.points[s] > 0) winners[k++] = s;
    if (k >= 2) {
      char a[256] = "", b[256] = "";
      doko->GetPlayerName(a, winners[0]);
      doko->GetPlayerName(b, winners[1]);
      augen = ai->augenAnzahl[winners[0]] + ai->augenAnzahl[winners[1]];
      line = Text(kTGewonnenHaben) + a + Text(kTUnd) + b + ".";
    } else {
      line = Text(kTKeinePartei);
      augenLine = false;
    }
  }
  DrawTextAt(line.c_str(), r.left + 20, r.top + 22);
  if (augenLine) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%d", Text(kTAugenColon).c_str(), static_cast<int>(augen));
    DrawTextAt(text, r.left + 20, r.top + 42);
  }
  // The next-game button stands centred at the panel's bottom: the tables
  // end above it.
  // (The button's place is taken from the panel: the item may not have been
  // moved under this panel yet when it is drawn.)
  tagRECT button = MakeRect(0, 0, 0, 0);
  if (wnd) GetCtlItemRect(wnd, kItem4NextGame, &button);
  const int32_t buttonHeight = button.bottom > button.top ? button.bottom - button.top : 20;
  const int32_t floor = r.bottom - 12 - buttonHeight - 4;
  // The scoring table right of the players: its header level with the
  // Augen line, one line per row and the sum, spaced so that every row and
  // the sum lie inside the panel.
  const int32_t x = r.left + 260, right = r.right - 20;
  const DopPointTable& t = doko->pointTable;
  if (t.count > 0 && augenLine && right - x >= 150) {
    const int16_t count = static_cast<int16_t>(t.count < kDopMaxRows ? t.count : kDopMaxRows);
    const int32_t first = r.top + 62;
    int32_t step = (floor - first) / (count + 1);
    if (step > 13) step = 13;
    if (step < 8) step = 8;
    TextSize(step >= 12 ? 10 : 9);
    DrawTextAt(Text(48).c_str(), x, r.top + 46);
    int32_t y = first;
    for (int16_t i = 0; i < count; ++i, y += step) {
      const OneWertungRow& w = t.rows[i];
      char label[kIndStringSize + 2] = "", value[16];
      GetIndString(label, 1600, static_cast<int16_t>(w.type == kRowBockrunde ? 123 : 81 + w.type));
      if (w.type == kRowBockrunde) std::snprintf(value, sizeof value, "2 *");
      else std::snprintf(value, sizeof value, "%d", static_cast<int>(w.value));
      DrawTextAt(label, x, y);
      DrawTextAt(value, right - StringWidth(value), y);
    }
    char sum[16];
    std::snprintf(sum, sizeof sum, "%d", static_cast<int>(t.sum));
    MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(y - step + 3));
    LineTo(static_cast<int16_t>(right), static_cast<int16_t>(y - step + 3));
    DrawTextAt(Text(kTSumme).c_str(), x, y);
    DrawTextAt(sum, right - StringWidth(sum), y);
  }
  // The players with their card points, the points of the game and their
  // announcements.
  TextSize(10);
  const int32_t ansagenX = r.left + 168;
  DrawTextAt(Text(45).c_str(), r.left + 20, r.top + 68);
  // The English heading of the Augen column stands 13 pixels further left.
  DrawTextAt(Text(46).c_str(), r.left + 100 - (gEnglischVers ? 13 : 0), r.top + 68);
  DrawTextAt(Text(47).c_str(), ansagenX, r.top + 68);
  for (int16_t s = 0; s < 4; ++s) {
    char who[256] = "", text[320];
    doko->GetPlayerName(who, s);
    std::snprintf(text, sizeof text, "%s", who);
    const int32_t y = r.top + 82 + 13 * s;
    DrawTextAt(text, r.left + 20, y);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(ai->augenAnzahl[s]));
    DrawTextAt(text, r.left + 100, y);
    std::snprintf(text, sizeof text, "%+d", static_cast<int>(row.points[s]));
    DrawTextAt(text, r.left + 133, y);
    const std::string said = SeatAnsagenText(s);
    if (!said.empty()) DrawTextAt(said.c_str(), ansagenX, y);
  }
  // The special points: one line for each kind that a seat got, with the
  // names of the seats that got it.
  static const int16_t kKinds[6] = {16, 1, 2, 8, 4, 32};
  std::vector<std::pair<int16_t, std::string>> got;
  for (int16_t k = 0; k < 6; ++k) {
    std::string names;
    for (int16_t i = 0; i < row.sonder.count && i < 14; ++i) {
      const DopSonderPkt& e = row.sonder.eintrag[i];
      if (e.art != kKinds[k] || e.person < 0 || e.person > 3) continue;
      char who[256] = "";
      doko->GetPlayerName(who, e.person);
      names += (names.empty() ? "" : ", ") + std::string(who);
    }
    if (!names.empty()) got.push_back({static_cast<int16_t>(kTSonderFirst + k), names});
  }
  if (!got.empty()) {
    const int32_t top = r.top + 82 + 13 * 4 + 6;
    int32_t step = (floor - top) / static_cast<int32_t>(got.size() + 1);
    if (step > 13) step = 13;
    if (step < 8) step = 8;
    TextSize(step >= 12 ? 10 : 9);
    char head[kIndStringSize + 2] = "";
    GetIndString(head, 1600, 81 + kRowSonderpunkte);
    // The names stand right of the longest kind.
    int32_t namesX = r.left + 20 + StringWidth(head) + 8;
    for (auto& g : got) namesX = std::max<int32_t>(namesX, r.left + 20 + StringWidth(Text(g.first).c_str()) + 8);
    DrawTextAt(head, r.left + 20, top + step);
    DrawTextAt(Text(kTWerErhalten).c_str(), namesX, top + step);
    int32_t y = top + 2 * step;
    for (auto& g : got) {
      DrawTextAt(Text(g.first).c_str(), r.left + 20, y);
      DrawTextAt(g.second.c_str(), namesX, y);
      y += step;
    }
  }
  TextFont(0);
  TextSize(12);
  return;
}
