// The receiving side of the club server under arbitrary bytes: the stream
// reassembly of each connection and the message handlers, without sockets.
#pragma once

#include <cstddef>
#include <cstdint>

// Feeds one input. The input is a sequence of chunks: a byte choosing the
// sending connection (a logged-in user, the account database, a connection
// without a login), a byte with the chunk's length, then the chunk's bytes,
// which go into that connection's stream. Aborts when a handler acts for a
// user other than the one logged in on the sending connection.
void NetFuzzOne(const uint8_t* data, size_t size);
// Messages the handlers took so far (all inputs).
uint64_t NetFuzzDispatched();
