#include "views/SkatOwnCardView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ProgramState.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/OneGameEnd.h"
#include "views/PictManager.h"
#include "views/SkatOwnCardViewParts.h"
#include "views/SkatViewHost.h"

// The settlement panel at a game's end and the end of a series.

void SkatOwnCardView::DrawOneGameEnd() {
  PlayModul* m = skatModul;
  // The info line first: the panel lies over it, not the line across the panel.
  // The clock's picture is drawn anew with it: the playing time on top again.
  DrawInfoZeile();
  if (m) DrawExtAktTime(m->playSeconds, clockRect);
  tagRECT R = OneGameEnd::Begin(*this, gameEndPict);
  char text[512], part[256];
  if (waitServerResult) {
    GetIndString(text, 1501, 171);
    DrawTextAt(text, (R.left + R.right - StringWidth(text)) / 2, R.top + 40);
    return;
  }
  if (m == nullptr || m->work == nullptr) return;
  SetPanelGame();
  const uint8_t cls = panelClass;
  // The bid's line and the skat's pictures below it, above the bottom rows.
  tagRECT c = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetCardRect(c);
  int32_t y0 = R.bottom - 2 * Height(c) - 27;
  tagRECT icon = MakeRect(0, 0, 0, 0);
  if (pref) pref->GetIconCardRect(icon);
  tagRECT i1 = Offset(icon, R.left + 20, y0 + 35);
  // Lines below the skat's pictures keep clear of them.
  const int32_t belowSkat = i1.bottom + 15;
  // 1. The base value.
  if (cls == kPanelUnknown) {
    // Given up before any game could be valued: only the booking is shown.
  } else if (cls != kClassNull) {
    GetIndString(part, 1501, 47);
    if (cls == kClassRamsch) {
      std::snprintf(text, sizeof text, "%s%s", part, gSpielartText[16]);
    } else if (cls == kClassSuit) {
      static const int kBase[4] = {9, 10, 11, 12};
      int t = panelTrump;
      // The suit is named as the card set names it.
      std::snprintf(text, sizeof text, "%s%d (%s)", part, kBase[t], gSpielartText[(gAltDeutschKarte ? 18 : 0) + t]);
    } else if (panelOuvert) {
      int v = pref && (pref->grandOuvertValue == 30 || pref->grandOuvertValue == 36) ? pref->grandOuvertValue : 24;
      std::snprintf(text, sizeof text, "%s%d (%s ouvert)", part, v, gSpielartText[4]);
    } else {
      std::snprintf(text, sizeof text, "%s%d (%s)", part, pref && !pref->grandValue24 ? 20 : 24, gSpielartText[4]);
    }
    DrawTextAt(text, R.left + 70, std::max<int32_t>(R.bottom - 42, belowSkat));
  }
  // 2. The bid and the skat.
  std::snprintf(text, sizeof text, "%s", Rzw(4));
  size_t n = std::strlen(text);
  if (m->bidValue < 18) std::snprintf(text + n, sizeof text - n, "---");
  else std::snprintf(text + n, sizeof text - n, "%d", m->bidValue);
  DrawTextAt(text, R.left + 20, y0);
  std::snprintf(text, sizeof text, "%s:", Rzw(5));
  DrawTextAt(text, R.left + 20, y0 + 28);
  int16_t s1 = 0, s2 = 0;
  m->GetSkatCards(&s1, &s2);
  DrawIconCard(s1, i1);
  DrawIconCard(s2, Offset(i1, Width(icon) + 10, 0));
  // 3., 4. The calculation.
  int32_t xc = R.left + Width(R) / 2 + 150;
  // The column and its picture (180 wide) stay inside the panel, clear of
  // its frame.
  if (xc > R.right - 193) xc = R.right - 193;
  if (cls == kClassRamsch) xc -= 50;
  GetIndString(part, 1501, 48);
  bool trumpGame = cls == kClassSuit || cls == kClassGrand;
  if (trumpGame) TextFace(4);
  DrawTextAt(part, xc - StringWidth(part), y0);
  if (trumpGame) TextFace(0);
  if (cls == kPanelUnknown) {
  } else if (cls == kClassNull) {
    // Below the skat's pictures.
    int32_t y = std::max<int32_t>(R.bottom - 45, belowSkat);
    if (panelUndeclared) {
      // The Null game the give-up was booked as.
      std::snprintf(text, sizeof text, "%s", gSpielartText[5 + (panelNullVariant & 3)]);
      DrawTextAt(text, R.left + 20, y);
    } else {
      DrawSpielart(static_cast<int16_t>(R.left + 20), static_cast<int16_t>(y));
    }
  } else if (cls == kClassRamsch) {
    int32_t y = y0 + 14;
    int total = 0;
    for (int16_t s = 0; s < 3; ++s, y += 13) {
      char name[256];
      m->GetPlayerName(name, s);
      DrawTextAt(name, xc + 6, y);
      if (m->GetCountStiche(s) == 0) {
        GetIndString(part, 1501, 74);
        DrawTextAt(part, xc + 132, y);
      }
      std::snprintf(text, sizeof text, "%d", m->augenTaken[s]);
      DrawTextAt(text, xc + 130 - StringWidth(text), y);
      total += m->augenTaken[s];
    }
    DrawTextAt(Rzw(5), xc + 6, y);
    std::snprintf(text, sizeof text, "%d", 120 - total);
    DrawTextAt(text, xc + 130 - StringWidth(text), y);
  } else {
    if (pict3007) {
      // Behind the column, kept inside the panel.
      tagRECT f;
      GetPictFrame(pict3007, &f);
      int32_t x = xc + 3, y = y0 - 13;
      if (x + Width(f) > R.right - 10) x = R.right - 10 - Width(f);
      if (y + Height(f) > R.bottom - 8) y = R.bottom - 8 - Height(f);
      if (y < R.top + 4) y = R.top + 4;
      tagRECT r = Offset(f, x, y);
      tagRECT client;
      GetWndPortRect(wnd, client);
      ClipRect(&R);
      DrawPicture(pict3007, &r);
      ClipRect(&client);
    }
    DrawCalculationRows(xc, y0);
  }
  GetIndString(part, 1501, 73);
  std::snprintf(text, sizeof text, "%s %d", part, m->GetLastPlayPoints());
  DrawTextAt(text, xc + 6, R.bottom - 14);
  // 5. The end of the pairing.
  TextFace(1);
  if (paarungEnded) DrawPaarEnd();
  // 6. The verdict.
  const SpielerResult* sh = m->Sheet();
  if (sh && sh->count > 0) {
    const OneResult* last = m->SheetRow(sh->count - 1);
    if (last->spielart & 0x2000) {
      GetIndString(text, 1503, 58);
      DrawTextAt(text, R.left + 130, R.top + 30);
    } else {
      int16_t d = last->declarer;
      bool human = d == 0;
      bool won = last->won != 0;
      char name[256] = "";
      if (!human && d >= 0 && d <= 2) m->GetPlayerName(name, d);
      uint16_t id;
      const bool plain = cls == kClassNull || cls == kPanelUnknown;
      if (won) id = plain ? 4860 : cls == kClassRamsch ? 4862 : 4864;
      else id = (plain || cls == kClassRamsch) ? 4866 : 4868;
      if (human) ++id;
      LoadProgramString(id, part, sizeof part);
      std::snprintf(text, sizeof text, "%s%s", name, part);
      if (cls == kClassRamsch && !won) {
        text[0] = '\0';
        for (int16_t s = 0; s < 3; ++s) {
          if (s == d) continue;
          char other[256];
          m->GetPlayerName(other, s);
          size_t k = std::strlen(text);
          if (k) {
            LoadProgramString(4873, part, sizeof part);
            std::snprintf(text + k, sizeof text - k, "%s", part);
            k = std::strlen(text);
          }
          std::snprintf(text + k, sizeof text - k, "%s", other);
        }
        LoadProgramString(4870, part, sizeof part);
        size_t k = std::strlen(text);
        std::snprintf(text + k, sizeof text - k, "%s", part);
      } else if (cls == kClassSuit || cls == kClassGrand) {
        LoadProgramString(4871, part, sizeof part);
        size_t k = std::strlen(text);
        std::snprintf(text + k, sizeof text - k, "%d%s", panelUndeclared ? 0 : m->work->augen[0], part);
      }
      DrawTextAt(text, R.left + 110, R.top + 30);
      LoadProgramString(4872, part, sizeof part);
      std::snprintf(text, sizeof text, "%s%d", part, m->GetLastPlayPoints());
      DrawTextAt(text, R.left + 110, R.top + 50);
    }
  }
  // 7.
  OneGameEnd::End();
}

// The rows of the calculation of a suit or Grand game: the label at xc + 6,
// the running factor right-aligned at the column's right, 14 pixels apart.
void SkatOwnCardView::DrawCalculationRows(int32_t xc, int32_t y0) {
  PlayModul* m = skatModul;
  const PlayerPlace& e = m->work->espPlace;
  const bool suit = panelClass == kClassSuit;
  const int32_t right = xc + 130;
  int32_t y = y0 + 14;
  char text[600], label[256];
  auto row = [&](const char* name, int32_t factor) {
    DrawTextAt(name, xc + 6, y);
    char value[32];
    std::snprintf(value, sizeof value, "%d", static_cast<int>(factor));
    DrawTextAt(value, right - StringWidth(value), y);
    y += 14;
  };
  // The matadors: "mit"/"ohne" n "Spiel", factor n + 1.
  int32_t n = m->GetSettledMatadors();
  bool mit = m->GetSettledMit();
  if (panelUndeclared) CountDealtMatadors(&n, &mit);
  GetIndString(label, 1501, mit ? 56 : 57);
  char spiel[256];
  GetIndString(spiel, 1501, 58);
  std::snprintf(text, sizeof text, "%s %d %s", label, static_cast<int>(n), spiel);
  int32_t factor = n + 1;
  row(text, factor);
  LoadProgramString(kTextAngesagt, label, sizeof label);
  const bool forfeit = gaveUp != 0;
  const uint8_t announced = panelUndeclared ? 0 : e.gameByte;
  if ((!forfeit && m->work->schneiderReached) || (announced & kGbSchneider)) row(gSpielartText[13], ++factor);
  if (announced & kGbSchneider) row(label, ++factor);
  if ((!forfeit && m->work->schwarzReached) || (announced & kGbSchwarz)) row(gSpielartText[14], ++factor);
  if (announced & kGbSchwarz) row(label, ++factor);
  const bool hand = panelUndeclared ? panelHand : m->IsHandSpiel();
  if (hand) row(gSpielartText[12], ++factor);
  int32_t grandBase = pref && !pref->grandValue24 ? 20 : 24;
  int32_t ouvertValue = pref ? pref->grandOuvertValue : 36;
  if (ouvertValue != 24 && ouvertValue != 30 && ouvertValue != 36) ouvertValue = 24;
  const bool ouvert = panelOuvert;
  if (ouvert && (suit || ouvertValue == 24)) row(gSpielartText[15], ++factor);
  int32_t base = suit ? 9 + panelTrump : (ouvert ? ouvertValue : grandBase);
  const OneResult* last = nullptr;
  const SpielerResult* sh = m->Sheet();
  if (sh && sh->count > 0) last = m->SheetRow(sh->count - 1);
  const bool lost = last ? last->won == 0 : m->GetLastPlayPoints() < 0;
  // Overbid: the game value raised by the overbid amount.
  if (m->bidValue > factor * base) {
    GetIndString(label, 1503, 73);
    if (panelUndeclared) {
      // Booked at the bid (twice, lost): the factor that reaches it.
      int32_t booked = -m->GetLastPlayPoints() / 2;
      if (base > 0 && booked % base == 0 && booked / base > factor) factor = booked / base;
    } else if (lost && m->overbidShown > 0) {
      factor += m->overbidShown;
    } else if (lost) {
      // Settled by the server: the factor that the booked loss (twice the
      // raised value) shows.
      int32_t booked = -m->GetLastPlayPoints();
      if (base > 0 && booked % (2 * base) == 0 && booked / (2 * base) > factor) factor = booked / (2 * base);
    }
    row(label, factor);
  }
  if (m->kontra) {
    LoadProgramString(kTextKontraRow, label, sizeof label);
    row(label, factor *= 2);
  }
  if (m->re) {
    LoadProgramString(kTextReRow, label, sizeof label);
    row(label, factor *= 2);
  }
  if (bockGame) row(gSpielartText[22], factor *= 2);
  if (lost) {
    LoadProgramString(kTextVerlorenRow, label, sizeof label);
    const bool halved = hand && !(pref && pref->lostHandDouble);
    int32_t shown = halved ? -factor : -2 * factor;
    // A hand game booked at other points than computed: the factor follows
    // the booked points.
    int32_t booked = m->GetLastPlayPoints();
    if ((hand || panelUndeclared) && base > 0 && booked != shown * base && booked % base == 0) shown = booked / base;
    row(label, shown);
  }
}

void SkatOwnCardView::SetPanelGame() {
  PlayModul* m = skatModul;
  const PlayerPlace& e = m->work->espPlace;
  panelClass = m->work->gameClass;
  panelTrump = static_cast<int16_t>(e.trumpSuit & 3);
  panelNullVariant = static_cast<int16_t>(e.nullVariant & 3);
  panelOuvert = (e.gameByte & kGbOuvert) != 0;
  panelHand = m->IsHandSpiel();
  panelUndeclared = false;
  const SpielerResult* sh = m->Sheet();
  if (sh == nullptr || sh->count <= 0 || m->gameRunning) return;
  // Given up before the declaration: the game that was booked.
  const uint16_t g = static_cast<uint16_t>(m->SheetRow(sh->count - 1)->spielart);
  if (g & 0x6000) return;
  panelUndeclared = true;
  panelHand = (g & (0x20 | 0x400 | 0x1000)) != 0;
  panelOuvert = (g & (0x100 | 0x800 | 0x1000)) != 0;
  if (g & 0x0F) {
    panelClass = kClassSuit;
    panelTrump = (g & 1) ? 0 : (g & 2) ? 1 : (g & 4) ? 2 : 3;
  } else if (g & 0x10) {
    panelClass = kClassGrand;
  } else if (g & 0x1E00) {
    panelClass = kClassNull;
    panelNullVariant = (g & 0x200) ? 0 : (g & 0x400) ? 1 : (g & 0x800) ? 2 : 3;
  } else {
    panelClass = kPanelUnknown;
  }
}

void SkatOwnCardView::CountDealtMatadors(int32_t* count, bool* mit) {
  PlayModul* m = skatModul;
  const SpielerResult* sh = m->Sheet();
  int16_t d = sh && sh->count > 0 ? m->SheetRow(sh->count - 1)->declarer : m->GetWhoIsEsp();
  bool held[33] = {};
  if (d >= 0 && d <= 2) {
    auto take = [&](SkatKarten c) {
      if (c >= 1 && c <= 32) held[c] = true;
    };
    for (int i = 0; i < 10; ++i) take(m->savedDeal[10 * d + i]);
    take(m->savedDeal[30]);
    take(m->savedDeal[31]);
  }
  // Kreuz, Pik, Herz, Karo Bube, then the trump suit from the As down.
  int16_t order[11];
  int k = 0;
  for (int suit = 3; suit >= 0; --suit) order[k++] = static_cast<int16_t>(8 * suit + 5);
  if (panelClass == kClassSuit) {
    static const int kRank[7] = {8, 4, 7, 6, 3, 2, 1};
    for (int r : kRank) order[k++] = static_cast<int16_t>(8 * panelTrump + r);
  }
  *mit = held[order[0]];
  int32_t n = 0;
  while (n < k && held[order[n]] == *mit) ++n;
  *count = n;
}

void SkatOwnCardView::DrawPaarEnd() {
  char text[256];
  GetIndString(text, 1501, 110);
  TextSize(12);
  DrawTextAt(text, 130, 20);
}
