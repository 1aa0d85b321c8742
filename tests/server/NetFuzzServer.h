// The club server object itself under arbitrary input from several
// connections: logins with the account database's answers, seating, bids,
// cards, claims, give-ups and quits reach the server object and its game
// state machine through the real network object, without sockets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Feeds one input: chunks of [selector][length][bytes]. Selector % 6: 0..2 the
// three players' connections, 3 the account database (logged in), 4 a
// connection without a login; these bytes go into that connection's stream.
// 5 runs the server's idle step (length % 8 + 1 times) and carries no bytes.
// Aborts when the server sends a message that is not whole and well-formed.
void NetFuzzServerOne(const uint8_t* data, size_t size);
// Messages the server object's handlers took, and tables opened (all inputs).
uint64_t NetFuzzServerDispatched();
uint64_t NetFuzzServerTables();
// A start input: the three players log in, the database accepts them, they
// ask for a table and answer the deal (bids, cards, a claim, a give-up, a
// quit), with idle steps between.
std::vector<uint8_t> NetFuzzServerSession();
// The connection ids the harness uses for the selectors 0..4.
constexpr uint32_t kFuzzServerConn0 = 21;
