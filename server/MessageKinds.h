// The kinds of the game message that carries a kind and a datum: type 10
// from a table to the server (ToServerMessage, handled by ClientMessage) and
// type 509 from the server to a table (ToClientMessage, handled by
// ServerMessage and the table's Message).
#pragma once

#include <cstdint>

enum MsgKind : int16_t {
  // The rest of the tricks. To the server: 1 the claimant is sure. To a
  // table: low three bits 1 sure, the datum / 256 the claimant's seat.
  kMsgKindClaim = 1,
  kMsgKindText = 2,         // to a table: a text of list 1501 by its index
  kMsgKindNextPairing = 3,  // to the server: leave the pairing; 1 asks for a new one
  kMsgKindMatchDay = 4,     // to the server: change the match day
  kMsgKindKontraRe = 5,     // Kontra or Re (to a table: of the seat in the datum)
  kMsgKindChat = 6,         // a chat text
  kMsgKindSkat = 7,         // to the declaring table: the two skat cards in the low bytes
  // To every table at a game's end, just before its result (503): the skat
  // as the game ended (the declarer's two cards put away, or the skat of a
  // hand game) in the two low bytes, the first in the lowest, and the
  // declarer's card points in the third byte. A table that does not know the
  // kind drops the message and shows what it knows.
  kMsgKindGameEnd = 8,
};
