#include "shell/ToolWindows.h"

int16_t gitePlayer = 0;

int16_t ToolWindowDialog(int16_t number) {
  switch (number) {
    case kWndLastStich: return 1550;
    case kWndAllPlayCard: return 1552;
    case kWndResults: return 1553;
    case kWndOffen1:
    case kWndOffen2:
    case kWndOffen3: return 1551;
    case kWndDayResult: return 1560;
    case kWndLigaPoints: return 1559;
    case kWndPokalPoints: return 1558;
    case kWndSpielerStati: return 1554;
    case kWndBlattEditor: return 1611;
    case kWndHinweise: return 1555;
    default: return 0;
  }
}

int16_t OpenCardsWindow(int16_t player) {
  if (player == 1) return kWndOffen1;
  if (player == 2) return kWndOffen2;
  return kWndOffen3;
}

int16_t OpenCardsPlayer(int16_t number) {
  if (number == kWndOffen1) return 1;
  if (number == kWndOffen2) return 2;
  if (number == kWndOffen3) return 3;
  return 0;
}

int32_t ResultsWindowWidth(int32_t frameWithBar, int32_t usedWidth, bool windowsNT) {
  return frameWithBar + usedWidth + 2 + (windowsNT ? -10 : 4);
}

int32_t ResultsWindowHeight(const tagRECT& stored, int32_t templateHeight) {
  int32_t height = stored.top == 0 ? templateHeight : stored.bottom - stored.top;
  return height < 60 ? 60 : height;
}

bool DefaultToolPlace(int16_t number, const tagRECT& table, const tagRECT& screen, int32_t width, int32_t height,
                      Point* place) {
  // The column right of the table holds windows of up to this height each.
  constexpr int32_t kColumnStep = 170;
  constexpr int32_t kGap = 4;
  // The row under the table holds the played cards, then (if need be) the last trick.
  constexpr int32_t kBelowStep = 125;
  // The league or cup table beside the match-day results.
  constexpr int32_t kLeagueStep = 610;
  int32_t x = table.right + kGap, y = table.top;
  switch (number) {
    case kWndLastStich: break;
    case kWndOffen1: y += kColumnStep; break;
    case kWndOffen2: y += 2 * kColumnStep; break;
    case kWndOffen3: y += 3 * kColumnStep; break;
    case kWndAllPlayCard:
      x = table.left;
      y = table.bottom + kGap;
      break;
    case kWndResults:
      x = table.left + 320;
      y = table.bottom + kGap;
      break;
    // The league windows under the table: the match day on the left, the
    // league or cup table beside it.
    case kWndDayResult:
      x = table.left;
      y = table.bottom + kGap;
      break;
    case kWndLigaPoints:
    case kWndPokalPoints:
      x = table.left + kLeagueStep;
      y = table.bottom + kGap;
      break;
    default:
      return false;
  }
  // A last-trick window too wide for the column goes under the played cards.
  if (number == kWndLastStich && x + width > screen.right) {
    x = table.left;
    y = table.bottom + kGap + kBelowStep;
  }
  // An open-cards window without room right of the table stays on its seat's
  // side, under the table where there is room, else at the screen's bottom:
  // pushed back over the table it would hide the other seat and its bubble.
  if (OpenCardsPlayer(number) != 0 && x + width > screen.right) {
    const int16_t player = OpenCardsPlayer(number);
    y = table.bottom + kGap + height <= screen.bottom ? table.bottom + kGap : screen.bottom - height;
    x = player == 1 ? table.left : player == 2 ? table.right - width : table.left + (table.right - table.left - width) / 2;
  }
  if (x + width > screen.right) x = screen.right - width;
  if (y + height > screen.bottom) y = screen.bottom - height;
  if (x < screen.left) x = screen.left;
  if (y < screen.top) y = screen.top;
  place->h = static_cast<int16_t>(x);
  place->v = static_cast<int16_t>(y);
  return true;
}
