// The receiving side under mutated sessions: the stream reassembly and the
// message handlers take every mutation of a set of real sessions, cut at
// every boundary, without crashing and without acting for a user other than
// the sender's (the harness aborts on that).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "server/MessagePacket.h"
#include "tests/server/NetFuzzHarness.h"
#include "tests/server/NetFuzzServer.h"

namespace {

// Connections of the harness by the chunk's selector byte.
enum : uint8_t { kUser = 0, kDb = 1, kGuest = 2, kServer = 3 };

class Session {
 public:
  // Appends a message of `conn` in chunks of at most `cut` bytes.
  Session& Add(uint8_t conn, const MessagePacket_t& msg, int32_t len, size_t cut = 255) {
    const uint8_t* p = MsgBytes(msg);
    size_t left = size_t(len);
    while (left > 0) {
      size_t n = left < cut ? left : cut;
      bytes.push_back(conn);
      bytes.push_back(uint8_t(n));
      bytes.insert(bytes.end(), p, p + n);
      p += n;
      left -= n;
    }
    return *this;
  }
  std::vector<uint8_t> bytes;
};

// Real sessions: a guest logs in and the database answers, the user plays
// and chats, new accounts and database messages.
std::vector<Session> StartSessions() {
  std::vector<Session> sessions;
  MessagePacket_t m;
  MsgFields f;
  {
    Session s;
    s.Add(kDb, m, ToMsg(&m, kMsg4DLogin, "clubpass", MsgEscape::kYes));
    s.Add(kGuest, m, BuildLogin(&m, 0, "Anna Maria", "rose7"), 7);
    f = MsgFields();
    f.num[0] = k4DAnswerLogin;
    f.num[1] = 13;
    f.num[2] = 42;
    std::snprintf(f.str[0], sizeof f.str[0], "YP17");
    s.Add(kDb, m, BuildMsg(&m, kMsg4DGlobalAnswer, f));
    s.Add(kGuest, m, ToMsg(&m, kMsgPlayCard, 5, 12));
    s.Add(kGuest, m, ToMsg(&m, kMsgMessage, 5, uint32_t(kMsgKindChat), "Gut Blatt", MsgEscape::kYes));
    s.Add(kGuest, m, ToMsg(&m, kMsgLogoff));
    sessions.push_back(s);
  }
  {
    Session s;
    s.Add(kUser, m, ToMsg(&m, kMsgSayRzw, 0, 1, 18));
    s.Add(kUser, m, ToMsg(&m, kMsgPlayGameArt, 0, 0x10, 3, 4));
    s.Add(kUser, m, ToMsg(&m, kMsgPlayCard, 0, 32), 1);
    s.Add(kUser, m, ToMsg(&m, kMsgStichWeglegen, 0));
    s.Add(kUser, m, ToMsg(&m, kMsgNewCards, 0));
    s.Add(kUser, m, ToMsg(&m, kMsgAufgabe, 0x80000000u, 1));
    s.Add(kUser, m, ToMsg(&m, kMsgMessage, 0, uint32_t(kMsgKindClaim), "1", MsgEscape::kYes));
    s.Add(kUser, m, ToMsg(&m, kMsgQuit, 0));
    sessions.push_back(s);
  }
  {
    Session s;
    s.Add(kDb, m, ToMsg(&m, kMsg4DLogin, "clubpass", MsgEscape::kYes));
    std::string text = "Neu geheim1";
    std::string raw(4, '\0');
    raw[3] = char(kMsgNewAccount);
    raw += text;
    raw.push_back('\0');
    MessagePacket_t nm;
    std::memcpy(&nm, raw.data(), raw.size());
    s.Add(kUser, nm, int32_t(raw.size()));
    f = MsgFields();
    f.num[0] = k4DAnswerNewUser;
    f.num[1] = 11;
    std::snprintf(f.str[0], sizeof f.str[0], "Y");
    s.Add(kDb, m, BuildMsg(&m, kMsg4DGlobalAnswer, f));
    s.Add(kGuest, m, ToMsg(&m, kMsg4DLogoff));
    s.Add(kDb, m, ToMsg(&m, kMsg4DLogoff));
    s.Add(kGuest, m, ToMsg(&m, kMsg4DLogin, "", MsgEscape::kYes));
    sessions.push_back(s);
  }
  {
    // The server's game messages to our table, and the same types from a
    // player's connection (where they are not taken).
    Session s;
    DealFields d{};
    for (int i = 0; i < 32; ++i) d.cards[i] = uint8_t(i + 1);
    d.dealerWord = 0xA2;
    std::snprintf(d.name1, sizeof d.name1, "Karl Otto");
    std::snprintf(d.name2, sizeof d.name2, "Bernd");
    s.Add(kServer, m, BuildDeal(&m, d), 40);
    s.Add(kServer, m, ToMsg(&m, kMsgToClientSayRzw, 1, 18));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientSpielartFromSimu, 0x28, 0xFFFFFFFFu, 0xFFFFFFFFu, 2));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientPlayCard, 2, 17));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientNewPayer, 1));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientCanPlayCard));
    const int16_t values[8] = {0, -46, 1, 0, 0, 2, 0, 0};
    s.Add(kServer, m, BuildWinner(&m, values));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientMsg, uint32_t(kMsgKindText), 108));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientAufgabe, 1, 0));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientPaarEnd));
    s.Add(kServer, m, ToMsg(&m, kMsgToClientQuit, 0xFFFFFFFFu));
    s.Add(kUser, m, ToMsg(&m, kMsgToClientPlayCard, 2, 17));
    s.Add(kUser, m, BuildDeal(&m, d));
    sessions.push_back(s);
  }
  return sessions;
}

// A small generator of its own, so the run is the same every time.
struct Lcg {
  uint64_t state;
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(state >> 33);
  }
};

std::vector<uint8_t> Mutate(const std::vector<uint8_t>& in, Lcg* rng) {
  std::vector<uint8_t> out = in;
  int edits = 1 + int(rng->Next() % 4);
  for (int e = 0; e < edits; ++e) {
    size_t at = out.empty() ? 0 : rng->Next() % out.size();
    switch (rng->Next() % 6) {
      case 0:  // flip a bit
        if (!out.empty()) out[at] ^= uint8_t(1u << (rng->Next() % 8));
        break;
      case 1:  // a random byte
        if (!out.empty()) out[at] = uint8_t(rng->Next());
        break;
      case 2:  // insert bytes
        out.insert(out.begin() + long(at), size_t(1 + rng->Next() % 8), uint8_t(rng->Next()));
        break;
      case 3:  // delete bytes
        if (!out.empty()) out.erase(out.begin() + long(at), out.begin() + long(std::min(out.size(), at + 1 + rng->Next() % 8)));
        break;
      case 4: {  // an interesting value
        static const uint8_t kValues[] = {0, 0x20, '_', '&', 0x7f, 0x80, 0xff, '0', 'f'};
        if (!out.empty()) out[at] = kValues[rng->Next() % sizeof kValues];
        break;
      }
      default: {  // repeat a piece
        size_t n = std::min<size_t>(out.size() - std::min(at, out.size()), 1 + rng->Next() % 64);
        std::vector<uint8_t> piece(out.begin() + long(at), out.begin() + long(at + n));
        out.insert(out.end(), piece.begin(), piece.end());
        break;
      }
    }
  }
  return out;
}

// The messages a reader delivers from `parts` of a stream, each as its frame
// bytes, in order.
std::vector<std::string> FramesOf(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<std::string> frames;
  MessageStreamReader reader;
  for (const std::vector<uint8_t>& part : parts)
    reader.Feed(part.data(), part.size(), [&](const MessagePacket_t& msg, int32_t len) {
      frames.emplace_back(reinterpret_cast<const char*>(MsgBytes(msg)), size_t(len));
    });
  EXPECT_EQ(reader.Finish(), kMsgOk);
  return frames;
}

// A user's stream in chunks of at most 255 bytes, cut once at `cut`.
std::vector<uint8_t> UserChunks(const std::vector<uint8_t>& payload, size_t cut) {
  std::vector<uint8_t> in;
  size_t parts[2] = {cut, payload.size() - cut};
  size_t offset = 0;
  for (size_t part : parts) {
    while (part > 0) {
      size_t n = std::min<size_t>(part, 255);
      in.push_back(kUser);
      in.push_back(uint8_t(n));
      in.insert(in.end(), payload.begin() + long(offset), payload.begin() + long(offset + n));
      offset += n;
      part -= n;
    }
  }
  return in;
}

// Cut at any place, the user's stream brings the same messages, byte for
// byte and in the same order, as uncut, and the handlers take as many.
TEST(NetReceiving, SessionsCutAtEveryBoundaryAreTakenWhole) {
  int compared = 0;
  for (const Session& session : StartSessions()) {
    NetFuzzOne(session.bytes.data(), session.bytes.size());
    // The user's stream of the session.
    std::vector<uint8_t> payload;
    for (size_t at = 0; at + 2 <= session.bytes.size();) {
      size_t n = session.bytes[at + 1];
      if (session.bytes[at] == kUser) payload.insert(payload.end(), session.bytes.begin() + long(at + 2), session.bytes.begin() + long(at + 2 + n));
      at += 2 + n;
    }
    // Sessions of the database or the server alone have no user stream.
    if (payload.empty()) continue;
    const std::vector<std::string> whole = FramesOf({payload});
    ASSERT_FALSE(whole.empty());
    ++compared;
    const std::vector<uint8_t> uncut = UserChunks(payload, 0);
    uint64_t before = NetFuzzDispatched();
    NetFuzzOne(uncut.data(), uncut.size());
    const uint64_t dispatchedUncut = NetFuzzDispatched() - before;
    EXPECT_EQ(dispatchedUncut, whole.size());
    for (size_t cut = 1; cut < payload.size(); ++cut) {
      const std::vector<uint8_t> head(payload.begin(), payload.begin() + long(cut));
      const std::vector<uint8_t> tail(payload.begin() + long(cut), payload.end());
      EXPECT_EQ(FramesOf({head, tail}), whole) << "cut at byte " << cut;
      const std::vector<uint8_t> in = UserChunks(payload, cut);
      before = NetFuzzDispatched();
      NetFuzzOne(in.data(), in.size());
      EXPECT_EQ(NetFuzzDispatched() - before, dispatchedUncut) << "cut at byte " << cut;
    }
  }
  EXPECT_GE(compared, 2);
}

TEST(NetReceiving, MutatedSessionsNeverCrashNorActForAnotherUser) {
  Lcg rng{20261217};
  std::vector<Session> sessions = StartSessions();
  constexpr int kRuns = 20000;
  uint64_t before = NetFuzzDispatched();
  for (int i = 0; i < kRuns; ++i) {
    std::vector<uint8_t> in = Mutate(sessions[size_t(i) % sessions.size()].bytes, &rng);
    NetFuzzOne(in.data(), in.size());
  }
  uint64_t dispatched = NetFuzzDispatched() - before;
  std::printf("[ mutation ] %d inputs, %llu messages dispatched\n", kRuns, static_cast<unsigned long long>(dispatched));
  EXPECT_GT(dispatched, uint64_t(kRuns));
}

}  // namespace

namespace {

// The server object behind the network object: a real session of three
// players and its mutations reach the logins, the seating and the game
// (bids, cards, claims, give-ups, quits) without crashing, and every message
// the server sends is whole and well-formed (the harness aborts otherwise).
TEST(NetReceiving, MutatedClubSessionsReachTheServerObjectAndItsGame) {
  const std::vector<uint8_t> session = NetFuzzServerSession();
  const uint64_t tablesBefore = NetFuzzServerTables();
  NetFuzzServerOne(session.data(), session.size());
  EXPECT_EQ(NetFuzzServerTables(), tablesBefore + 1);  // the three were seated
  Lcg rng{20261218};
  for (int i = 0; i < 1500; ++i) {
    std::vector<uint8_t> in = Mutate(session, &rng);
    NetFuzzServerOne(in.data(), in.size());
  }
  EXPECT_GT(NetFuzzServerTables(), tablesBefore + 100);
}

}  // namespace
