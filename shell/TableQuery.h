// A private message of the card-table window through which the end-to-end
// driver learns where the table places its cards and which card lies at each
// place by the state of the game (not by what was drawn there), so that it
// can compare the screen with the game without knowing the layout itself.
//   wParam: a place (below); lParam: what to answer (below).
// Rectangles are in the table window's client coordinates, each corner packed
// as two signed 16-bit values: x in the low word, y in the high word.
#pragma once

constexpr unsigned kTableQueryMessage = 0x8000 + 0x4B1;  // WM_APP + 0x4B1

enum TableQueryPlace : int {
  kQueryState = 0,        // lParam ignored: the bits below
  kQueryHand = 1,         // 1..10: the human's hand places
  kQuerySkat = 11,        // 11, 12: the skat places
  kQueryTrick = 20,       // 20 + seat: the trick place of seat 0, 1, 2
  kQueryInfoLine = 30,    // the info line
  kQuerySoloPanel = 31,   // the declaration panel
  kQueryEndPanel = 32,    // the settlement panel
  kQueryTurn = 33,        // the turn indicator
  kQueryPile = 34,        // 34 + seat: the trick-pile mark of seat 0, 1, 2
  kQueryBid = 40,         // lParam ignored: the bid value reached
  kQuerySheetRows = 41,   // lParam ignored: the games booked in the table's score sheet
  kQuerySheet = 42,       // lParam 0..2: the score sheet's points of that seat; 3: its games
  // The settlement panel of the last game, as it is drawn (lParam ignored
  // unless said): the two skat cards shown on it (the first in the low byte;
  // with lParam kQueryTopLeft or kQueryBottomRight the corners of their two
  // pictures), the declarer's card points shown (-1 for none), the
  // declarer's seat (-1: all passed) and the points booked.
  kQueryEndSkat = 43,
  kQueryEndAugen = 44,
  kQueryEndDeclarer = 45,
  kQueryEndPoints = 46,
  kQuerySeatName = 47,    // lParam 0..2: the seat's name as the score sheet shows it, as NameKey
};

enum TableQueryWhat : int {
  kQueryTopLeft = 0,
  kQueryBottomRight = 1,
  kQueryCard = 2,         // the card (1..32) that lies at the place, 0 for none,
                          // with kCardChosen when it is chosen to be put down
  kQueryVisibleRight = 3, // a hand place: the right edge of its visible part, 0 in the high word
};

constexpr int kCardChosen = 0x100;

// Bits of the state answer.
enum : unsigned {
  kStateModeMask = 0xFF,   // the table's mode
  kStateBusy = 1u << 8,    // inside a wait or a drawing: the screen may lag behind
  kStateHumanTurn = 1u << 9,
  kStateWeiter = 1u << 10,
  kStateHandGame = 1u << 11,
  kStateFullSize = 1u << 12,
  kStateSelShift = 16,     // bits 16..23: the place of the selected card + 1, 0 for none
};

// The Schafkopf table answers kQueryState (mode and busy bit) and these places
// (lParam ignored) with the figures of its result list.
enum SchafQueryPlace : int {
  kQuerySchafRows = 50,      // rows of the result list
  kQuerySchafSum = 51,       // 51 + seat: the seat's total
  kQuerySchafLast = 55,      // 55 + seat: the seat's points in the last booked game
  kQuerySchafGameSum = 59,   // the sum of the last scoring table
  kQuerySchafAugen = 60,     // the Augen taken by all seats in the game
  kQuerySchafTricks = 61,    // tricks finished in the game
  kQuerySchafStock = 62,     // the Stock amount booked with the last game, 0 none
  kQuerySchafGame = 63,      // the game word of the game
  kQuerySchafCards = 64,     // cards per hand
  kQuerySchafStockSeat = 65,  // the seat the Stock of the last game was booked to, -1 every seat
  kQuerySchafAsk = 66,       // the question shown: 1 play/pass, 2 obligatory solo, 4 call, 8 game, 32 confirmation
  kQuerySchafHeldBid = 67,   // while the human names its game: the game word of the bid held before it, 0 none
  kQuerySchafBidder = 68,    // the seat holding the bid, -1 none
  kQuerySchafAnswer = 70,    // 70 + seat (1..3): where the seat's answer is written (a rectangle)
};

// The same message sent to the match-day window (6) or the league table (7)
// asks for what the window shows: wParam a row (from 0), lParam a column
// below; -1 for a row or column the window does not have. Sums and places are
// those of the measure the window shows (points, or performance).
enum ScoreQueryColumn : int {
  kScoreRows = 0,        // wParam ignored: the number of rows
  kScoreDay = 1,         // wParam ignored: window 6's match day
  kDayStatus = 10,       // window 6: 0 open, 1 finished, 2 in play
  kDaySum = 11,          // 11 + seat: the seat's sum
  kDayPlace = 15,        // 15 + seat: the seat's place (2 best .. 0)
  kDayName = 19,         // 19 + seat: the seat's nickname as NameKey
  kLigaRank = 30,        // window 7
  kLigaUser = 31,
  kLigaGames = 32,
  kLigaSum = 33,
  kLigaTabPoints = 34,
  // The four-player score sheet (window 3): a row's booked points and card
  // points of seat 0..3, and its game word.
  kSheetPoints = 40,     // 40 + seat
  kSheetAugen = 44,      // 44 + seat
  kSheetGame = 48,
};

// A 31-bit key of a nickname, for comparing names through the query.
inline long NameKey(const char* name) {
  unsigned long h = 2166136261u;
  for (int i = 0; i < 32 && name[i] != 0; ++i) h = (h ^ static_cast<unsigned char>(name[i])) * 16777619u;
  return static_cast<long>(h & 0x7FFFFFFF);
}
