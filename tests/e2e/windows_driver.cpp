// The end-to-end driver of the tool windows beside the card table: starts
// Kartolan.exe with a data folder of its own, plays whole games with the
// computer players (the hint's cards and games), then opens, through menu
// commands as a user gives them, the score sheet, the last trick, all played
// cards, the open cards of the two other players and the statistics, and
// compares what they show with the games: the rows of the score sheet with
// the saved record, the cards of the last trick with the card pictures of the
// card-set library, the statistics with a count of the games played. On the
// way it opens the bid suggestion (Ctrl+H) at the human's turn to bid and
// switches "Super Kleine Karten" on and off with the card windows open.
// Screenshots of every window go to the results folder.
//   kartolan_windows_e2e <data folder> <results folder>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/TableQuery.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/e2e/DriverKit.h"

namespace {

// ---------------------------------------------------------------------------
// The screen: where the table places its cards (asked through the table's
// query message) and what the pixels there show.

bool WaitExit0(Program& p) { return p.WaitExit(0) == STILL_ACTIVE; }

// How well the screen shows `card` with its top-left corner at (x, y): the
// best share of equal pixels over the card's pictures.
double ScoreCardAt(const Image& screen, int x0, int y0, const CardSet& set, int card, int w, int h) {
  double best = 0;
  const int inset = 4;
  for (const CardPicture& p : set.pictures) {
    if (p.card != card || p.img.w != w || p.img.h != h) continue;
    int total = 0, equal = 0;
    for (int y = inset; y < h - inset; y += 3)
      for (int x = inset; x < w - inset; x += 3) {
        ++total;
        int sx = x0 + x, sy = y0 + y;
        if (sx < 0 || sy < 0 || sx >= screen.w || sy >= screen.h) continue;
        uint32_t a = screen.At(sx, sy), b = p.img.At(x, y);
        int d = std::abs(int(a & 0xFF) - int(b & 0xFF)) + std::abs(int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF)) +
                std::abs(int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF));
        if (d <= 24) ++equal;
      }
    double score = total > 0 ? double(equal) / total : 0;
    if (score > best) best = score;
  }
  return best;
}

// The picture sizes of the card set, the largest first.
std::vector<std::pair<int, int>> PictureSizes(const CardSet& set) {
  std::set<std::pair<int, int>> sizes;
  for (const CardPicture& p : set.pictures) sizes.insert({-p.img.w, -p.img.h});
  std::vector<std::pair<int, int>> out;
  for (const auto& s : sizes) out.push_back({-s.first, -s.second});
  return out;
}

// Where along the row at height `y` the screen shows `card` best: its left
// edge and the score (any picture size of the set).
std::pair<int, double> FindCardInRow(const Image& screen, int y, const CardSet& set, int card) {
  std::pair<int, double> best{-1, 0};
  for (const auto& size : PictureSizes(set)) {
    if (size.second + y > screen.h) continue;
    for (int x = 0; x + size.first <= screen.w; ++x) {
      double s = ScoreCardAt(screen, x, y, set, card, size.first, size.second);
      if (s > best.second) best = {x, s};
    }
    if (best.second >= 0.9) break;
  }
  return best;
}

// The card (1..32) that the screen shows best in `r` (0 for none).
int CardIn(const Image& screen, const Rect& r, const CardSet& set, double* score) {
  Match m = MatchCards(screen, r, 0, set, 0);
  *score = m.bestScore;
  return m.bestScore >= 0.8 && m.bestScore > m.second ? m.best : 0;
}

// Saves a window (frame and all) as a BMP file through its screen rectangle.
void SaveShotOf(HWND w, const std::string& name) { SaveWindowShot(w, name); }

// What the games were, counted by the driver as they went.
struct GameLog {
  bool humanDeclared = false, gaveUp = false;
  int declaredSel = -1;
  int tricksSeen = 0;
  int lastTrick[3] = {};
  std::vector<int> playedBy[3];  // the cards each seat played, in order
};

struct OpenShot {
  bool taken = false;
  int tricksBefore = 0;  // tricks complete when the windows were read
  Image image[2];        // the client areas of the windows of seats 1 and 2
  std::string title[2];
  Rect cell;             // the size of one card cell
  int onTable[2] = {};   // the cards seats 1 and 2 had laid in the running trick
};

constexpr int kDisplaySetting = 2;  // the large size class
constexpr int kCardSetNo = 1;
constexpr int kCardSetGerman = 3;  // Tolvadeck, the old-German cards

void PreparePreferences() {
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() != kPrefSize) return;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  put16(offsetof(SkatPrefRecord, cardSize), kDisplaySetting);
  put16(offsetof(SkatPrefRecord, cardSet), kCardSetNo);
  put16(offsetof(SkatPrefRecord, playPause), 2);
  put16(kStoryModeAt, 1);  // the plain table
  WriteFileBytes(PrefPath(), prf);
}

// Opens the open-cards windows of seats 1 and 2 (commands 814, 815) during a
// game and keeps what they show, to be compared with the cards those seats
// play from then on.
void ReadOpenCards(const Program& p, HWND main, HWND table, int tricks, OpenShot* shot) {
  shot->taken = true;
  shot->tricksBefore = tricks;
  shot->cell = QueryRect(table, kQueryTrick);
  for (int k = 0; k < 2; ++k) shot->onTable[k] = static_cast<int>(Query(table, kQueryTrick + k + 1, kQueryCard)) & 0xFF;
  for (int k = 0; k < 2; ++k) {
    std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
    PostMessageA(main, WM_COMMAND, 814 + k, 0);
    HWND w = WaitForNewDialog(p, before, 3000);
    // Open already (the table shows an open game's hand by itself): the
    // command brings it forward; it is the window of no other kind.
    for (HWND o : before) {
      if (w != nullptr) break;
      std::string t = TextOf(o);
      if (IsWindowVisible(o) && GetDlgItem(o, 0xFFFF) == nullptr && t != "Letzter Stich" &&
          t != "Alle gespielten Karten" && t != "Spielergebnisse" && t != "Hinweise zur Bedienung" &&
          (k == 0 || t != shot->title[0]))
        w = o;
    }
    CHECK(w != nullptr, "command %d opens no open-cards window", 814 + k);
    if (w == nullptr) continue;
    Sleep(600);
    shot->title[k] = TextOf(w);
    shot->image[k] = CaptureClient(w);
    SaveShotOf(w, "open-cards-" + std::to_string(k + 1));
    Log("open cards of seat %d: window \"%s\", %dx%d", k + 1, shot->title[k].c_str(), shot->image[k].w,
        shot->image[k].h);
  }
}

// The open-cards windows against the cards the seats played after the windows
// were read: two rows of five cells, each card once.
void CheckOpenCards(const OpenShot& shot, const GameLog& game) {
  const CardSet& set = LoadCardSet(kCardSetNo);
  for (int k = 0; k < 2; ++k) {
    const Image& img = shot.image[k];
    if (img.w == 0) continue;
    CHECK(!shot.title[k].empty(), "the open-cards window of seat %d has no title", k + 1);
    std::multiset<int> want, shown;
    const std::vector<int>& played = game.playedBy[k + 1];
    for (size_t i = shot.tricksBefore; i < played.size(); ++i)
      if (played[i] != shot.onTable[k]) want.insert(played[i]);
    int w = shot.cell.Width(), h = shot.cell.Height();
    for (int i = 0; i < 10; ++i) {
      Rect cell{1 + (i % 5) * (w + 1), 1 + (i / 5) * (h + 1), 0, 0};
      cell.right = cell.left + w;
      cell.bottom = cell.top + h;
      double score = 0;
      int card = CardIn(img, cell, set, &score);
      if (card != 0) shown.insert(card);
    }
    std::string a, b;
    for (int c : want) a += " " + std::to_string(c);
    for (int c : shown) b += " " + std::to_string(c);
    Log("open cards of seat %d after %d tricks: played later%s; shown%s", k + 1, shot.tricksBefore, a.c_str(),
        b.c_str());
    CHECK(want == shown, "the open-cards window of seat %d shows%s, the seat played%s after it", k + 1, b.c_str(),
          a.c_str());
  }
}

// The last-trick window (command 803, brought forward when open): the three
// cards of the last complete trick, left to right the seats 1, 0, 2; after
// the game's end the module forgets the trick and the window shows no card.
void CheckLastTrick(const Program& p, HWND main, const int lastTrick[3], bool gameOver, const std::string& shot) {
  PostMessageA(main, WM_COMMAND, 803, 0);
  HWND w = WaitForDialog(p, "Letzter Stich", 5000);
  CHECK(w != nullptr, "command 803 opens no window \"Letzter Stich\"");
  if (w == nullptr) return;
  Sleep(600);
  SaveShotOf(w, shot);
  Image img = CaptureClient(w);
  const CardSet& set = LoadCardSet(kCardSetNo);
  int x[3] = {-1, -1, -1};
  const int order[3] = {1, 0, 2};
  for (int i = 0; i < 3; ++i) {
    int card = lastTrick[order[i]];
    std::pair<int, double> at = FindCardInRow(img, 5, set, card);
    x[i] = at.first;
    Log("%s: seat %d card %d best at x %d (%.2f)", shot.c_str(), order[i], card, at.first, at.second);
    if (gameOver)
      CHECK(at.second < 0.9, "after the game the last-trick window still shows card %d (%.2f)", card, at.second);
    else
      CHECK(card > 0 && at.second >= 0.95, "the last-trick window does not show card %d of seat %d (best %.2f)",
            card, order[i], at.second);
  }
  if (!gameOver)
    CHECK(x[0] < x[1] && x[1] < x[2], "the last trick's cards stand at %d, %d, %d, not in the order of seats 1, 0, 2",
          x[0], x[1], x[2]);
}

// The score sheet (command 805): one text row per booked game (the number
// column shows ink in each row band, none in the band after the last row).
void CheckScoreSheet(const Program& p, HWND main, const Score& score) {
  PostMessageA(main, WM_COMMAND, 805, 0);
  HWND w = WaitForDialog(p, "Spielergebnisse", 5000);
  CHECK(w != nullptr, "command 805 opens no window \"Spielergebnisse\"");
  if (w == nullptr) return;
  Sleep(600);
  SaveShotOf(w, "score-sheet");
  Image img = CaptureClient(w);
  auto ink = [&](int top, int bottom, int left, int right) {
    int n = 0;
    for (int y = std::max(top, 0); y < bottom && y < img.h; ++y)
      for (int x = std::max(left, 0); x < right && x < img.w; ++x) {
        uint32_t c = img.At(x, y);
        if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128) ++n;
      }
    return n;
  };
  int rows = 0;
  while (rows < 40) {
    int base = 30 + 15 * rows;
    if (base + 3 > img.h || ink(base - 10, base + 2, 2, 31) == 0) break;
    ++rows;
  }
  Log("score sheet: %d rows shown, %d booked", rows, score.rows);
  // The footer (the sums) lies below the rows; a window too low for all rows
  // shows the first ones only.
  CHECK(rows == score.rows, "the score sheet shows %d rows, the record holds %d", rows, score.rows);
  // Each row's game column and the three point columns carry text.
  for (int i = 0; i < rows; ++i) {
    int base = 30 + 15 * i;
    CHECK(ink(base - 10, base + 2, 37, 235) > 0, "row %d has no game text", i + 1);
    for (int s = 0; s < 3; ++s) {
      bool points = score.all[i].points[s] != 0;
      int n = ink(base - 10, base + 2, 300 + 110 * s, 341 + 110 * s);
      CHECK(!points || n > 0, "row %d: no points in the column of seat %d (booked %d)", i + 1, s,
            score.all[i].points[s]);
    }
  }
  // The footer's sums: a rule across the window under the rows, the totals
  // 13 pixels below it, drawn as the rows' numbers are. A seat's column reads
  // as a Skat list: its running total after each game booked to it, so the
  // last game booked to a seat shows the seat's total, pixel for pixel as
  // the footer does (rows whose style text stands beside the number left out).
  int footer = -1;
  for (int y = img.h - 1; y > 30 + 15 * rows && footer < 0; --y) {
    int run = 0;
    for (int x = 0; x < img.w; ++x) {
      uint32_t c = img.At(x, y);
      run += (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128 ? 1 : 0;
    }
    if (run * 10 >= img.w * 9) footer = y;
  }
  CHECK(footer > 0, "the score sheet has no footer rule");
  auto mask = [&](int base, int s) {
    std::vector<bool> m;
    for (int y = base - 10; y <= base + 2; ++y)
      for (int x = 312 + 110 * s; x <= 341 + 110 * s; ++x) {
        bool dark = false;
        if (x >= 0 && y >= 0 && x < img.w && y < img.h) {
          uint32_t c = img.At(x, y);
          dark = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128;
        }
        m.push_back(dark);
      }
    return m;
  };
  int compared = 0;
  for (int s = 0; s < 3 && footer > 0; ++s) {
    int last = -1;
    for (int i = 0; i < rows; ++i)
      if (score.all[i].points[s] != 0) last = i;
    if (last < 0 || (s > 0 && (last == 0 || score.all[last].style[s] != score.all[last - 1].style[s]))) continue;
    ++compared;
    std::vector<bool> total = mask(footer + 13, s);
    CHECK(std::count(total.begin(), total.end(), true) > 0, "the score sheet shows no total for seat %d", s);
    CHECK(total == mask(30 + 15 * last, s),
          "the score sheet's total of seat %d (%d) does not read as its running total in row %d, the last game "
          "booked to it", s, score.points[s], last + 1);
  }
  Log("score sheet: footer rule at %d, %d totals compared with a row", footer, compared);
}

// The played-cards grid (command 804) after a game played out: a trick
// number in the cell of every card played (suit rows Karo to Kreuz, columns
// B 7 8 9 D K 10 As), at most the two skat cards besides.
void CheckAllPlayed(const Program& p, HWND main, const GameLog& game, bool suitOrGrand) {
  PostMessageA(main, WM_COMMAND, 804, 0);
  HWND w = WaitForDialog(p, "Alle gespielten Karten", 5000);
  CHECK(w != nullptr, "command 804 opens no window \"Alle gespielten Karten\"");
  if (w == nullptr) return;
  Sleep(600);
  SaveShotOf(w, "all-played-cards");
  Image img = CaptureClient(w);
  // The column of a card (1..32: 7, 8, 9, 10, B, D, K, As in each suit).
  static const int kColumn[8] = {1, 2, 3, 6, 0, 4, 5, 7};
  std::set<int> inked, played;
  for (int k = 0; k < 3; ++k) played.insert(game.playedBy[k].begin(), game.playedBy[k].end());
  for (int card = 1; card <= 32; ++card) {
    int x0 = 62 + 30 * kColumn[(card - 1) % 8], y0 = 28 + 20 * ((card - 1) / 8);
    int n = 0;
    for (int y = y0 - 10; y <= y0 + 1 && y < img.h; ++y)
      for (int x = x0; x < x0 + 20 && x < img.w; ++x) {
        uint32_t c = img.At(x, y);
        if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128) ++n;
      }
    if (n > 0) inked.insert(card);
  }
  std::string missing, extra;
  for (int c : played)
    if (!inked.count(c)) missing += " " + std::to_string(c);
  for (int c : inked)
    if (!played.count(c)) extra += " " + std::to_string(c);
  Log("all played cards: %u cards played, %u cells written; not written:%s; besides:%s", unsigned(played.size()),
      unsigned(inked.size()), missing.c_str(), extra.c_str());
  if (suitOrGrand) {
    CHECK(missing.empty(), "the played-cards grid lacks the cards%s", missing.c_str());
    CHECK(inked.size() <= played.size() + 2, "the played-cards grid writes cards not played:%s", extra.c_str());
  }
}

// The statistics (command 802, a modal dialog): games, games won (as
// declarer, or as defender against a lost game), games declared and declared
// games won as counted from the booked rows; no series, cup or league yet.
void CheckStatistics(const Program& p, HWND main, const Score& score, int finished) {
  PostMessageA(main, WM_COMMAND, 802, 0);
  HWND w = WaitForDialog(p, "Spielerstatistik", 5000);
  CHECK(w != nullptr, "command 802 opens no dialog \"Spielerstatistik\"");
  if (w == nullptr) return;
  Sleep(600);
  SaveShotOf(w, "statistics");
  long shown[27] = {};
  for (int id = 200; id <= 226; ++id) {
    char text[64] = {};
    GetDlgItemTextA(w, id, text, sizeof text);
    const char* t = text[0] == '(' ? text + 1 : text;
    shown[id - 200] = std::strtol(t, nullptr, 10);
    CHECK(text[0] != 0, "statistics item %d is empty", id);
  }
  int won = 0, declared = 0, declaredWon = 0, special = 0;
  for (const SheetRow& r : score.all) {
    // A deal everybody passed (no Ramsch) books a zero row; a Ramsch names
    // its loser as the declarer and counts like a game lost by that seat.
    if (r.spielart & 0x2000) {
      ++special;
      continue;
    }
    if (r.declarer == 0) {
      ++declared;
      if (r.won) ++declaredWon, ++won;
    } else if (!r.won) {
      ++won;
    }
  }
  Log("statistics: games %ld won %ld declared %ld declared won %ld tricks %ld/%ld Augen %ld/%ld Leistung %ld; "
      "counted %d games (%d booked, %d passed in), won %d, declared %d, declared won %d",
      shown[0], shown[1], shown[2], shown[3], shown[4], shown[5], shown[6], shown[7], shown[8], finished,
      score.rows, special, won, declared, declaredWon);
  CHECK(shown[0] == finished, "statistics: %ld games, %d played", shown[0], finished);
  CHECK(shown[2] == declared && shown[3] == declaredWon, "statistics: %ld declared, %ld won; counted %d, %d",
        shown[2], shown[3], declared, declaredWon);
  if (special == 0) CHECK(shown[1] == won, "statistics: %ld games won, counted %d", shown[1], won);
  // No series finished yet, no cup or league.
  for (int id = 209; id <= 222; ++id) CHECK(shown[id - 200] == 0, "statistics item %d is %ld", id, shown[id - 200]);
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
  for (int i = 0; i < 100 && IsWindow(w) && IsWindowVisible(w); ++i) Sleep(50);
  CHECK(!IsWindow(w) || !IsWindowVisible(w), "OK did not close the statistics");
  Sleep(2500);  // the table drawn again where the statistics stood (slow on a busy machine)
}

// --- the bid suggestion ------------------------------------------------------

// The matadors of a hand (cards 1..32: 7, 8, 9, 10, Bube, Dame, König, Ass in
// Karo, Herz, Pik, Kreuz) for a game with trump suit `suit` (4: Grand): the
// run from the Kreuz-Bube down, with or without.
int Matadors(const int* hand /* places 1..10 */, int suit) {
  bool has[33] = {};
  for (int p = 1; p <= 10; ++p)
    if (hand[p] >= 1 && hand[p] <= 32) has[hand[p]] = true;
  std::vector<int> order;
  for (int b = 3; b >= 0; --b) order.push_back(b * 8 + 5);
  if (suit < 4)
    for (int rank : {7, 3, 6, 5, 2, 1, 0}) order.push_back(suit * 8 + rank + 1);
  size_t run = 1;
  while (run < order.size() && has[order[run]] == has[order[0]]) ++run;
  return static_cast<int>(run);
}

// Ctrl+H ("Vorschlag") at the human's turn to bid opens the bid suggestion
// 1411: it names "Passe" or a bid value and the game it is meant for; a value
// is a multiple of that game's base value, at least as high as the game with
// the matadors of the hand (one level more for a hand game), or the value of
// the Null game named. OK closes it, and the bidding goes on.
bool CheckBidSuggestion(const Program& p, HWND main, const int* hand) {
  SetForegroundWindow(main);
  Sleep(200);
  KeyTap('H', true);
  HWND w = WaitForDialog(p, "Reizvorschlag", 5000);
  CHECK(w != nullptr, "Ctrl+H during the bidding opens no bid suggestion");
  if (w == nullptr) return false;
  Sleep(400);
  std::string value = TextOf(GetDlgItem(w, 200)), game = TextOf(GetDlgItem(w, 201));
  std::string cards;
  for (int k = 1; k <= 10; ++k) cards += " " + std::to_string(hand[k]);
  Log("bid suggestion: \"%s\", game \"%s\"; hand%s", value.c_str(), game.c_str(), cards.c_str());
  SaveShotOf(w, "bid-suggestion");
  bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
  CHECK(value == "Passe" || digits, "the bid suggestion names \"%s\", neither a bid value nor \"Passe\"",
        value.c_str());
  if (digits) {
    int v = std::atoi(value.c_str());
    bool handGame = game.size() > 5 && game.compare(game.size() - 5, 5, " Hand") == 0;
    std::string kind = handGame ? game.substr(0, game.size() - 5) : game;
    static const char* const kSuits[5] = {"Karo", "Herz", "Pik", "Kreuz", "Grand"};
    static const struct {
      const char* name;
      int value;
    } kNull[4] = {{"Null", 23}, {"Null Hand", 35}, {"Null Ouvert", 46}, {"Null Ouvert Hand", 59}};
    int suit = -1;
    for (int s = 0; s < 5; ++s)
      if (kind == kSuits[s]) suit = s;
    int nullValue = 0;
    for (const auto& n : kNull)
      if (game == n.name) nullValue = n.value;
    CHECK(suit >= 0 || nullValue > 0, "the bid suggestion of %d names the game \"%s\"", v, game.c_str());
    CHECK(v >= 18, "the bid suggestion names %d, below the lowest bid", v);
    if (nullValue > 0) {
      CHECK(v == nullValue, "the bid suggestion names %d for a %s", v, game.c_str());
    } else if (suit >= 0) {
      int base = suit == 4 ? (v % 24 == 0 ? 24 : 20) : 9 + suit;
      int least = base * (1 + Matadors(hand, suit) + (handGame ? 1 : 0));
      CHECK(v % base == 0 && v >= least, "the bid suggestion names %d for %s; the hand's matadors make it %d", v,
            game.c_str(), least);
      Log("bid suggestion: %d = %d x %d; the hand's matadors give at least %d", v, base, v / base, least);
    }
  }
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
  for (int i = 0; i < 100 && IsWindow(w) && IsWindowVisible(w); ++i) Sleep(50);
  CHECK(!IsWindow(w) || !IsWindowVisible(w), "OK did not close the bid suggestion");
  return true;
}

// --- small cards in the card windows ------------------------------------------

RECT WindowRectOf(HWND w) {
  RECT r{};
  if (w != nullptr) GetWindowRect(w, &r);
  return r;
}
int HeightOf(const RECT& r) { return static_cast<int>(r.bottom - r.top); }
int WidthOf(const RECT& r) { return static_cast<int>(r.right - r.left); }

// "Super Kleine Karten" (1202) with the last-trick window and the open-cards
// windows of seats 1 and 2 (titled `titles`) open: the switch written to
// skat.prf (the menu's check mark, kept inside the program's process, is
// tested natively); the card windows sized for the small
// pictures, those of the table's trick places, where they showed the pictures
// of the hand places (the last trick 21 pixels above them for the texts where
// there were 30, the open cards two rows of five); with `lastTrick` the
// window still shows that trick; the hand places keep their size. The second
// command returns to the former sizes. A changed preference keeps the
// open-cards windows only in the game with open hands (`openHands`); in any
// other play mode they close.
void CheckTinyCards(const Program& p, HWND main, HWND table, const std::string titles[2], const int* lastTrick,
                    bool openHands, const std::string& shot) {
  constexpr size_t kTinyCardsAt = 1632;
  HWND last = WaitForDialog(p, "Letzter Stich", 2000);
  HWND offen[2] = {WaitForDialog(p, titles[0], 2000), WaitForDialog(p, titles[1], 2000)};
  CHECK(last != nullptr && offen[0] != nullptr && offen[1] != nullptr, "the card windows are not open");
  if (last == nullptr || offen[0] == nullptr || offen[1] == nullptr) return;
  Rect hand = QueryRect(table, kQueryHand), trick = QueryRect(table, kQueryTrick);
  RECT lastBefore = WindowRectOf(last), offenBefore[2] = {WindowRectOf(offen[0]), WindowRectOf(offen[1])};
  Log("%s: hand place %dx%d, trick place %dx%d; last trick %dx%d, open cards %dx%d and %dx%d", shot.c_str(),
      hand.Width(), hand.Height(), trick.Width(), trick.Height(), WidthOf(lastBefore), HeightOf(lastBefore),
      WidthOf(offenBefore[0]), HeightOf(offenBefore[0]), WidthOf(offenBefore[1]), HeightOf(offenBefore[1]));
  PostMessageA(main, WM_COMMAND, 1202, 0);
  Sleep(1500);
  Ping(main, 5000);
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize && prf[kTinyCardsAt] == 1, "skat.prf does not hold \"Super Kleine Karten\"");
  RECT lastTiny = WindowRectOf(last), offenTiny[2] = {WindowRectOf(offen[0]), WindowRectOf(offen[1])};
  Rect handTiny = QueryRect(table, kQueryHand);
  Log("%s on: last trick %dx%d, open cards %dx%d and %dx%d, hand place %dx%d", shot.c_str(), WidthOf(lastTiny),
      HeightOf(lastTiny), WidthOf(offenTiny[0]), HeightOf(offenTiny[0]), WidthOf(offenTiny[1]), HeightOf(offenTiny[1]),
      handTiny.Width(), handTiny.Height());
  int lastChange = (trick.Height() + 21) - (hand.Height() + 30);
  CHECK(HeightOf(lastTiny) - HeightOf(lastBefore) == lastChange && WidthOf(lastTiny) <= WidthOf(lastBefore),
        "with small cards the last-trick window went from %dx%d to %dx%d, not %d pixels in height",
        WidthOf(lastBefore), HeightOf(lastBefore), WidthOf(lastTiny), HeightOf(lastTiny), lastChange);
  for (int k = 0; k < 2; ++k) {
    if (!openHands) {
      CHECK(!IsWindow(offen[k]), "the open-cards window of seat %d stays open after a preference change", k + 1);
      continue;
    }
    CHECK(HeightOf(offenTiny[k]) - HeightOf(offenBefore[k]) == 2 * (trick.Height() - hand.Height()) &&
              WidthOf(offenTiny[k]) - WidthOf(offenBefore[k]) == 5 * (trick.Width() - hand.Width()),
          "with small cards the open-cards window of seat %d went from %dx%d to %dx%d", k + 1,
          WidthOf(offenBefore[k]), HeightOf(offenBefore[k]), WidthOf(offenTiny[k]), HeightOf(offenTiny[k]));
  }
  CHECK(handTiny.Width() == hand.Width() && handTiny.Height() == hand.Height(),
        "the hand places changed from %dx%d to %dx%d", hand.Width(), hand.Height(), handTiny.Width(),
        handTiny.Height());
  Screenshot(shot.c_str());
  if (lastTrick != nullptr) CheckLastTrick(p, main, lastTrick, false, "last-trick-" + shot);
  PostMessageA(main, WM_COMMAND, 1202, 0);
  Sleep(1500);
  Ping(main, 5000);
  prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize && prf[kTinyCardsAt] == 0, "skat.prf keeps \"Super Kleine Karten\"");
  RECT lastAgain = WindowRectOf(last), offenAgain[2] = {WindowRectOf(offen[0]), WindowRectOf(offen[1])};
  CHECK(HeightOf(lastAgain) == HeightOf(lastBefore) && WidthOf(lastAgain) == WidthOf(lastBefore),
        "the last-trick window did not return to its size");
  for (int k = 0; k < 2 && openHands; ++k)
    CHECK(HeightOf(offenAgain[k]) == HeightOf(offenBefore[k]) && WidthOf(offenAgain[k]) == WidthOf(offenBefore[k]),
          "the open-cards window of seat %d did not return to its size", k + 1);
}

// The program started, a deal at its bidding, and the last-trick window and
// the open-cards windows of seats 1 and 2 opened from the menu.
struct CardWindows {
  HWND main = nullptr, table = nullptr;
  HWND window[3] = {};  // the last trick, the open cards of seat 1 and seat 2
  std::string titles[2];
};
bool OpenCardWindowsAtTheBidding(Program& p, CardWindows* out) {
  CHECK(p.Start(), "Kartolan.exe does not start");
  out->main = WaitForMain(p, 30000);
  out->table = out->main != nullptr ? WaitForTable(out->main, 30000) : nullptr;
  CHECK(out->table != nullptr, "no table");
  if (out->table == nullptr) return false;
  HWND table = out->table, main = out->main;
  PostMessageA(table, WM_COMMAND, MAKEWPARAM(201, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(table, 201)));
  bool bidding = false;
  for (DWORD t0 = GetTickCount(); !bidding && GetTickCount() - t0 < 20000; Sleep(100)) {
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      Acknowledge(box);
      continue;
    }
    unsigned state = QueryState(table);
    bidding = state != unsigned(-1) && !(state & kStateBusy) && ModeOfState(state) == 1;
  }
  CHECK(bidding, "no bidding after the deal");
  PostMessageA(main, WM_COMMAND, 803, 0);
  out->window[0] = WaitForDialog(p, "Letzter Stich", 5000);
  CHECK(out->window[0] != nullptr, "command 803 opens no window \"Letzter Stich\"");
  for (int k = 0; k < 2; ++k) {
    std::vector<HWND> before = TopWindows(p.pi.dwProcessId, "#32770");
    PostMessageA(main, WM_COMMAND, 814 + k, 0);
    HWND w = WaitForNewDialog(p, before, 5000);
    CHECK(w != nullptr, "command %d opens no open-cards window", 814 + k);
    out->window[k + 1] = w;
    if (w != nullptr) out->titles[k] = TextOf(w);
  }
  Sleep(600);
  return bidding && out->window[0] != nullptr && out->window[1] != nullptr && out->window[2] != nullptr;
}

// "Beenden" from the menu; the running game is not saved.
void QuitUnsaved(Program& p, HWND main) {
  PostMessageA(main, WM_COMMAND, 1008, 0);
  for (DWORD t0 = GetTickCount(); p.WaitExit(0) == STILL_ACTIVE && GetTickCount() - t0 < 15000; Sleep(100)) {
    Box box = WaitForBox(p, 0);
    if (box.window == nullptr) continue;
    Log("box at quit: %s", box.text.c_str());
    Press(box, GetDlgItem(box.window, IDNO) != nullptr ? IDNO : IDOK);
  }
  CHECK(p.WaitExit(5000) != STILL_ACTIVE, "\"Beenden\" does not end the program");
  p.Kill();
}

// In the small size class, in the game with open hands, the small pictures
// are smaller than the hand's: a deal, the card windows opened during the
// bidding, "Super Kleine Karten" on and off. The last-trick window is then moved as a user drags it: at the
// quit the places of the three windows go to skat.prf, and at the next start
// the windows open there again.
void SmallCardsAndWindowPlaces() {
  Log("== \"Super Kleine Karten\" in the small size class, the window places");
  std::vector<char> prf = ReadFileBytes(PrefPath());
  CHECK(prf.size() == kPrefSize, "the preference file has %u bytes", unsigned(prf.size()));
  if (prf.size() != kPrefSize) return;
  const std::vector<char> before = prf;
  auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
  put16(offsetof(SkatPrefRecord, cardSize), 1);
  put16(offsetof(SkatPrefRecord, cardSet), kCardSetNo);
  put16(offsetof(SkatPrefRecord, playMode), kPlayModeLearn);  // open hands: the open-cards windows stay
  put16(kStoryModeAt, 1);
  WriteFileBytes(PrefPath(), prf);
  const int kNumbers[3] = {1, 4, 5};  // the window numbers of the last trick and the open cards
  RECT places[3] = {};
  {
    Program p;
    CardWindows cw;
    bool open = OpenCardWindowsAtTheBidding(p, &cw);
    if (open) {
      CheckTinyCards(p, cw.main, cw.table, cw.titles, nullptr, true, "small-class-small-cards");
      SetWindowPos(cw.window[0], nullptr, 60, 560, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      Sleep(300);
      for (int k = 0; k < 3; ++k) places[k] = WindowRectOf(cw.window[k]);
    }
    if (cw.main != nullptr) QuitUnsaved(p, cw.main);
    p.Kill();
    if (!open) return WriteFileBytes(PrefPath(), before);
  }
  std::vector<char> after = ReadFileBytes(PrefPath());
  CHECK(after.size() == kPrefSize, "no preference file after the quit");
  if (after.size() == kPrefSize)
    for (int k = 0; k < 3; ++k) {
      tagRECT r;
      std::memcpy(&r, &after[offsetof(SkatPrefRecord, windowRect) + sizeof(tagRECT) * kNumbers[k]], sizeof r);
      Log("window %d: left the screen at (%ld, %ld), stored (%ld, %ld)", kNumbers[k], places[k].left, places[k].top,
          static_cast<long>(r.left), static_cast<long>(r.top));
      CHECK(r.left == places[k].left && r.top == places[k].top,
            "skat.prf holds (%ld, %ld) for window %d, which stood at (%ld, %ld)", static_cast<long>(r.left),
            static_cast<long>(r.top), kNumbers[k], places[k].left, places[k].top);
    }
  {
    Program p;
    CardWindows cw;
    if (OpenCardWindowsAtTheBidding(p, &cw))
      for (int k = 0; k < 3; ++k) {
        RECT r = WindowRectOf(cw.window[k]);
        CHECK(r.left == places[k].left && r.top == places[k].top,
              "window %d opens at (%ld, %ld) after a start, not at its place (%ld, %ld)", kNumbers[k], r.left, r.top,
              places[k].left, places[k].top);
      }
    Screenshot("small-class-places-restored");
    if (cw.main != nullptr) QuitUnsaved(p, cw.main);
    p.Kill();
  }
  // The games after this start without the window places stored here.
  WriteFileBytes(PrefPath(), before);
}

// The game with open hands in every size class, the windows at the places
// the program chooses: the left seat's open cards stay left of the table's
// middle, the right seat's right of it, neither over the other seat; on
// the screen, the right seat's place at the table (where its bubble stands)
// shows the table, not a window.
void OpenCardsBesideTheirSeats() {
  std::vector<char> prf = ReadFileBytes(PrefPath());
  if (prf.size() != kPrefSize) return;
  const std::vector<char> before = prf;
  for (int cls : {1, 0, 2}) {
    Log("== open cards in size class %d", cls);
    prf = before;
    auto put16 = [&](size_t at, int16_t v) { std::memcpy(&prf[at], &v, 2); };
    put16(offsetof(SkatPrefRecord, cardSize), static_cast<int16_t>(cls));
    put16(offsetof(SkatPrefRecord, cardSet), kCardSetGerman);
    put16(offsetof(SkatPrefRecord, playMode), kPlayModeLearn);
    put16(kStoryModeAt, 1);
    const tagRECT none{0, 0, 0, 0};
    for (int n : {1, 4, 5})
      std::memcpy(&prf[offsetof(SkatPrefRecord, windowRect) + sizeof(tagRECT) * n], &none, sizeof none);
    WriteFileBytes(PrefPath(), prf);
    Program p;
    CardWindows cw;
    if (OpenCardWindowsAtTheBidding(p, &cw)) {
      Sleep(800);
      Screenshot(("open-cards-class-" + std::to_string(cls)).c_str());
      RECT table{};
      GetWindowRect(cw.table, &table);
      const LONG middle = (table.left + table.right) / 2;
      const RECT left = WindowRectOf(cw.window[1]), right = WindowRectOf(cw.window[2]);
      Log("class %d: table %ld-%ld, left seat's cards %ld-%ld/%ld-%ld, right seat's %ld-%ld/%ld-%ld", cls, table.left,
          table.right, left.left, left.right, left.top, left.bottom, right.left, right.right, right.top, right.bottom);
      RECT both{};
      CHECK(!IntersectRect(&both, &left, &table) || left.right <= middle,
            "class %d: the left seat's open cards reach over the table to x %ld", cls, left.right);
      CHECK(!IntersectRect(&both, &right, &table) || right.left >= middle,
            "class %d: the right seat's open cards reach over the table to x %ld", cls, right.left);
      CHECK(!IntersectRect(&both, &left, &right), "class %d: the two open-cards windows overlap", cls);
      // Where the right seat sits (a fifth in from the table's right edge, half
      // way down) the screen shows the table's own window.
      POINT seat{table.right - (table.right - table.left) / 5, (table.top + table.bottom) / 2};
      HWND there = WindowFromPoint(seat);
      CHECK(there == cw.main || IsChild(cw.main, there), "class %d: at the right seat (%ld, %ld) lies '%s'", cls, seat.x,
            seat.y, TextOf(GetAncestor(there, GA_ROOT)).c_str());
      // The bid hint names the suits as the old-German cards do.
      PostMessageA(cw.main, WM_COMMAND, 701, 0);
      HWND hint = WaitForDialog(p, "Reizvorschlag", 8000);
      CHECK(hint != nullptr, "class %d: no bid hint", cls);
      if (hint != nullptr) {
        Sleep(400);
        Screenshot(("bid-hint-german-class-" + std::to_string(cls)).c_str());
        const std::string game = TextOf(GetDlgItem(hint, 201));
        Log("class %d: the bid hint says '%s'", cls, game.c_str());
        for (const char* french : {"Karo", "Herz", "Pik", "Kreuz"})
          CHECK(game.rfind(french, 0) != 0, "class %d: the bid hint says '%s' with old-German cards", cls,
                game.c_str());
        PostMessageA(hint, WM_COMMAND, IDOK, 0);
      }
    }
    if (cw.main != nullptr) QuitUnsaved(p, cw.main);
    p.Kill();
  }
  WriteFileBytes(PrefPath(), before);
}

// Plays at least `games` whole games (the human declares the first game it
// can, then passes); once a trick is complete reads the open-cards windows
// (compared with the cards those seats play in the rest of a game played
// out) and the last-trick window, which is read again two tricks later; at
// the end of the last game opens and checks the other windows.
void PlayAndCheckWindows(int games, DWORD limitMs) {
  Log("== %d games, then the tool windows", games);
  PreparePreferences();
  Program p;
  CHECK(p.Start(), "Kartolan.exe does not start");
  HWND main = WaitForMain(p, 30000);
  HWND table = main != nullptr ? WaitForTable(main, 30000) : nullptr;
  CHECK(table != nullptr, "no table");
  if (table == nullptr) return p.Kill();
  SetForegroundWindow(main);
  Sleep(300);
  auto ping = [&](DWORD ms) {
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, ms, &r) != 0;
  };
  auto command = [&](HWND w, int id) {
    DWORD_PTR r = 0;
    SendMessageTimeoutA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        w == table ? reinterpret_cast<LPARAM>(GetDlgItem(table, id)) : 0, SMTO_NORMAL, 4000, &r);
  };
  command(table, 201);
  Score score;
  OpenShot openShot;
  int finished = 0, declaredGames = 0, playedOut = 0;
  bool inGame = false, saved = false, hinted = false, checked = false, openChecked = false;
  bool bidHintChecked = false, bidHintFailed = false;
  int bidLimit = 0, lastTrickShown = -1;
  GameLog game;
  DWORD t0 = GetTickCount();
  while (WaitExit0(p) && GetTickCount() - t0 < limitMs && !checked) {
    Sleep(60);
    Box box = WaitForBox(p, 0);
    if (box.window != nullptr) {
      Log("box: %s", box.text.c_str());
      if (AnswerSkatPlayBox(box, main)) game.gaveUp = true;
      Sleep(300);
      ping(10000);
      continue;
    }
    if (!ping(500)) continue;
    unsigned state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy)) continue;
    int mode = ModeOfState(state);
    if (mode == 8) continue;
    Sleep(100);
    if (WaitForBox(p, 0).window != nullptr) continue;
    state = QueryState(table);
    if (state == unsigned(-1) || (state & kStateBusy) || ModeOfState(state) != mode) continue;
    int hand[11] = {};
    for (int k = 1; k <= 10; ++k) hand[k] = static_cast<int>(Query(table, kQueryHand + k - 1, kQueryCard)) & 0xFF;
    switch (mode) {
      case 0:
      case 4:
      case 10:
        if (inGame) {
          inGame = false;
          ++finished;
          Log("game %d: %s, %d tricks seen%s", finished,
              game.humanDeclared ? "declared by the human" : "declared by another seat", game.tricksSeen,
              game.gaveUp ? ", given up" : "");
          if (SaveAndReadScore(p, main, !saved, &score)) saved = true;
          if (game.tricksSeen == 10) ++playedOut;
          if (game.humanDeclared) ++declaredGames;
          // The open cards against the cards played after them, in a game
          // played out (a claim ends a game early: read again in the next).
          if (openShot.taken && !openChecked) {
            if (game.tricksSeen == 10) {
              CheckOpenCards(openShot, game);
              openChecked = true;
            } else {
              openShot = OpenShot{};
            }
          }
          if (playedOut >= games && mode == 4 && openChecked && lastTrickShown >= 0) {
            Screenshot("table-at-game-end");
            CheckScoreSheet(p, main, score);
            CheckLastTrick(p, main, game.lastTrick, true, "last-trick-after-game");
            CheckAllPlayed(p, main, game, (score.last.spielart & 0x1F) != 0);
            CheckStatistics(p, main, score, finished);
            Screenshot("all-windows");
            checked = true;
            break;
          }
          game = GameLog{};
          bidLimit = 0;
          hinted = false;
        }
        command(table, 201);
        break;
      case 1: {
        inGame = true;
        // Once, at the human's turn to bid: the bid suggestion.
        if (!bidHintChecked && (Usable(table, 202) || Usable(table, 214) || Usable(table, 203))) {
          bidHintChecked = CheckBidSuggestion(p, main, hand);
          if (!bidHintChecked) bidHintChecked = true, bidHintFailed = true;
          SetForegroundWindow(main);
          break;
        }
        bool wantDeclarer = declaredGames == 0;
        if (bidLimit == 0) bidLimit = BidLimit(hand);
        int reached = static_cast<int>(Query(table, kQueryBid, 0));
        if (Usable(table, 212)) {
          command(table, 212);
          game.humanDeclared = true;
        } else if (wantDeclarer && reached <= bidLimit && Usable(table, 214)) {
          command(table, 214);
        } else if (wantDeclarer && NextBidValue(reached) <= bidLimit && Usable(table, 202)) {
          command(table, 202);
        } else if (Usable(table, 203)) {
          command(table, 203);
        }
        break;
      }
      case 2:
        inGame = true;
        game.humanDeclared = true;
        if (!hinted && Usable(table, 206)) {
          command(main, 701);
          hinted = true;
        } else if (Usable(table, 206)) {
          HWND list = GetDlgItem(table, 211);
          int sel = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
          if (sel < 1 || sel > 5) {
            SendMessageA(list, CB_SETCURSEL, 4, 0);
            PostMessageA(table, WM_COMMAND, MAKEWPARAM(211, CBN_SELENDOK), reinterpret_cast<LPARAM>(list));
            Sleep(200);
          }
          command(table, 206);
        } else if (Usable(table, 215)) {
          command(table, 215);
          hinted = false;
        }
        break;
      case 3:
        inGame = true;
        if (state & kStateWeiter) {
          int cards[3];
          for (int k = 0; k < 3; ++k) cards[k] = static_cast<int>(Query(table, kQueryTrick + k, kQueryCard)) & 0xFF;
          if (std::memcmp(cards, game.lastTrick, sizeof cards) != 0 && cards[0] && cards[1] && cards[2]) {
            std::memcpy(game.lastTrick, cards, sizeof cards);
            ++game.tricksSeen;
            for (int k = 0; k < 3; ++k) game.playedBy[k].push_back(cards[k]);
          }
          command(table, 205);
        } else if (state & kStateHumanTurn) {
          // Once a trick is complete: the open cards of the two other seats
          // and the last trick.
          if (!openShot.taken && game.tricksSeen >= 1) {
            ReadOpenCards(p, main, table, game.tricksSeen, &openShot);
            CheckLastTrick(p, main, game.lastTrick, false, "last-trick-" + std::to_string(game.tricksSeen));
            SetForegroundWindow(main);
            break;
          }
          // Later in the game the open window follows the tricks (the trick on
          // the table may have begun: the window keeps the complete one).
          if (openShot.taken && lastTrickShown < 0 && game.tricksSeen >= openShot.tricksBefore + 2) {
            lastTrickShown = game.tricksSeen;
            CheckLastTrick(p, main, game.lastTrick, false, "last-trick-" + std::to_string(game.tricksSeen));
            CheckTinyCards(p, main, table, openShot.title, game.lastTrick, false, "small-cards");
            SetForegroundWindow(main);
            break;
          }
          int sel = SelectedPlace(state);
          if (!hinted || sel < 1 || sel > 10) {
            command(main, 701);
            hinted = true;
            break;
          }
          hinted = false;
          PostMessageA(main, WM_CHAR, 13, 0);
          for (int i = 0; i < 30; ++i) {
            Sleep(100);
            LONG_PTR at = Query(table, kQueryHand + sel - 1, kQueryCard);
            if (at != -1 && (at & 0xFF) != hand[sel]) break;
          }
        }
        break;
      default:
        break;
    }
    Sleep(100);
  }
  CHECK(checked, "the windows were not checked: %d games finished in %lu s", finished,
        static_cast<unsigned long>((GetTickCount() - t0) / 1000));
  CHECK(openChecked, "the open-cards windows were not compared with a game played out");
  CHECK(lastTrickShown >= 0, "the last-trick window was not read a second time");
  CHECK(bidHintChecked && !bidHintFailed, "the bid suggestion was not shown at the human's turn to bid");
  CHECK(playedOut >= games, "%d of %d games played out (%d finished)", playedOut, games, finished);
  CHECK(WaitExit0(p), "the program ended while playing");
  DWORD code = QuitAndWait(p, main);
  CHECK(code == 0, "Ctrl+Q ends with %lu", static_cast<unsigned long>(code));
  p.Kill();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kartolan_windows_e2e <data folder> <results folder>\n");
    return 2;
  }
  if (!BeginDriver(argv, "windows")) return 1;
  DWORD t0 = GetTickCount();
  EnsureFullPreferences();
  SmallCardsAndWindowPlaces();
  OpenCardsBesideTheirSeats();
  PlayAndCheckWindows(2, 150000);
  return EndDriver("windows", "windows-e2e", t0);
}
