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
