/*
 * Turns game and login calls into network messages and received messages into calls on the
 * NetServerLink, for the client end and the host end alike. DispatchNetMessage tells by the
 * connection which end it serves and picks a handler by type. On the host, a login passes the
 * attempt limit, the wait after wrong passwords and the player limit, goes to the account database
 * and stays pending until that answers. Sweep must be called regularly, because it releases held
 * logins and ends unanswered and idle ones. Connection state lives in the ClientPlayer records,
 * wrong-password counts in wrongPasswords_.
 */
#include "server/NetObj.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>

#include "platform/Clock.h"
#include "server/ClubServer.h"
#include "server/NetTransport.h"

TCPIPSkatNetObj* gNetTCPIPObj = nullptr;

namespace {

// Login answer codes the host sends on its own (the database's are 3..6).
constexpr int32_t kLoginRefused = 1;        // server refuses (rate limit, malformed)
constexpr int32_t kLoginNoDatabase = 8;     // cannot be checked now: log in again later
constexpr int32_t kLoginTwice = 6;          // this connection is logged in already
constexpr int32_t kLoginServerFull = 2;     // the player limit is reached
constexpr int32_t kNewUserUnanswered = 1000;

// Reads the number as a 32-bit two's complement: 0xFFFFFFFF is -1 and fits, 0x8000 is 32768 and
// does not. ToServerLogin needs this test before it narrows the id to 16 bits.
bool FitsInt16(uint32_t v) { return static_cast<int32_t>(v) >= -32768 && static_cast<int32_t>(v) <= 32767; }

uint64_t NowMs() { return CurrentClock().NowMs(); }

// Counts one event of a fixed window; false once `limit` is exceeded.
bool CountInWindow(uint32_t* count, uint64_t* start, uint32_t limit, uint32_t windowMs) {
  // The window starts with the first event after the previous one ran out, and a refused event
  // neither counts nor prolongs it. With a limit of 3 in 1000 ms, events at 0, 10 and 20 ms pass,
  // one at 30 ms is refused and one at 1000 ms opens a new window. A count of 0 also restarts the
  // window, so `start` needs no meaningful first value.
  uint64_t now = NowMs();
  if (*count == 0 || now - *start >= windowMs) {
    *start = now;
    *count = 0;
  }
  if (*count >= limit) return false;
  ++*count;
  return true;
}

// A negative length is the error of a failed build: nothing is sent and the connection stays open,
// whereas a failed send closes it in SendMsg. The caller sees 1 in both cases.
int32_t SendBuilt(TCPIPSkatNetObj* obj, uint32_t endpoint, const MessagePacket_t& msg, int32_t len) {
  if (len < 0) return 1;
  return obj->SendMsg(endpoint, msg, len);
}

}  // namespace

// Runs over the whole expected length instead of stopping at the first difference, so the time
// does not tell how many characters were right. The length difference seeds `diff`: without it
// "abcd" would match an expected "abc", because only three bytes are compared. An empty expected
// password matches nothing.
bool NetPasswordMatches(const char* expected, const char* given) {
  size_t n = std::strlen(expected);
  size_t m = std::strlen(given);
  unsigned char diff = static_cast<unsigned char>(n != m);
  for (size_t i = 0; i < n; ++i) {
    unsigned char g = i < m ? static_cast<unsigned char>(given[i]) : 0;
    diff |= static_cast<unsigned char>(g ^ static_cast<unsigned char>(expected[i]));
  }
  return n > 0 && diff == 0;
}

// Creates the single object on first use. Later calls return it as it is and ignore their `link`.
TCPIPSkatNetObj* EnsureNetObj(NetServerLink* link) {
  if (!gNetTCPIPObj) {
    gNetTCPIPObj = new TCPIPSkatNetObj;
    gNetTCPIPObj->InitTCPIPNetObj(link);
  }
  return gNetTCPIPObj;
}

// Returns 0 on success and 1 after a failure, by which time the endpoint has been told to close.
// `len` must be the length of a built message and not a negative error, because it is cast to
// size_t; SendBuilt sees to that.
int32_t TCPIPSkatNetObj::SendMsg(uint32_t endpoint, const MessagePacket_t& msg, int32_t len) {
  if (NetSendBytes(endpoint, MsgBytes(msg), static_cast<size_t>(len)) == 0) return 0;
  // A send that cannot go out ends the connection; for a remote peer this is
  // logged, never shown in a box.
  NetLog("send of message %u to connection %u failed; connection closed", GetMsgTyp(msg), endpoint);
  NetCloseConnection(endpoint);
  return 1;
}

// ---- client senders (on the client endpoint) ----

namespace {
// Gives -1 while there is no client connection, 1 when the message could not be built or sent and
// 0 on success. The senders below fill `m` inside the argument list; that works because `msg` is a
// reference and is read only after all arguments have been evaluated.
int32_t ClientSend(TCPIPSkatNetObj* obj, const MessagePacket_t& msg, int32_t len) {
  if (gNetState._ourClientEndpoint == 0) return -1;
  return SendBuilt(obj, gNetState._ourClientEndpoint, msg, len);
}
}  // namespace

int32_t TCPIPSkatNetObj::SendClientAufgabe(int32_t user, int32_t flag) {
  MessagePacket_t m;
  return ClientSend(this, m, ToMsg(&m, kMsgAufgabe, static_cast<uint32_t>(user), static_cast<uint32_t>(flag)));
}
int32_t TCPIPSkatNetObj::SendClientQuit(int32_t user) {
  MessagePacket_t m;
  return ClientSend(this, m, ToMsg(&m, kMsgQuit, static_cast<uint32_t>(user)));
}
int32_t TCPIPSkatNetObj::SendClientSayRzw(int32_t a, int32_t b, int32_t c) {
  MessagePacket_t m;
  return ClientSend(this, m,
                    ToMsg(&m, kMsgSayRzw, static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c)));
}
// A return of 0 only says that the login was sent; the verdict arrives later as a type 511
// message. `out` may be null and is otherwise just set to 0, and a null `id` is sent as 0.
int32_t TCPIPSkatNetObj::SendClientLogin(int32_t* out, const int32_t* id, const char* nickname,
                                         const char* password) {
  if (out) *out = 0;
  MessagePacket_t m;
  return ClientSend(this, m, BuildLogin(&m, id ? static_cast<uint32_t>(*id) : 0, nickname, password));
}
int32_t TCPIPSkatNetObj::SendClientPlayGameArt(int32_t a, int32_t b, int32_t c, int32_t d) {
  MessagePacket_t m;
  return ClientSend(this, m,
                    ToMsg(&m, kMsgPlayGameArt, static_cast<uint32_t>(a), static_cast<uint32_t>(b),
                          static_cast<uint32_t>(c), static_cast<uint32_t>(d)));
}
int32_t TCPIPSkatNetObj::SendClientPlayCard(int32_t user, int32_t card) {
  MessagePacket_t m;
  return ClientSend(this, m, ToMsg(&m, kMsgPlayCard, static_cast<uint32_t>(user), static_cast<uint32_t>(card)));
}
int32_t TCPIPSkatNetObj::SendClientStichWeglegen(int32_t user) {
  MessagePacket_t m;
  return ClientSend(this, m, ToMsg(&m, kMsgStichWeglegen, static_cast<uint32_t>(user)));
}
int32_t TCPIPSkatNetObj::SendClientNewCards(int32_t user) {
  MessagePacket_t m;
  return ClientSend(this, m, ToMsg(&m, kMsgNewCards, static_cast<uint32_t>(user)));
}
// The escape keeps the text a single field: "gut gemacht" goes out as "gut_gemacht". Unescaped,
// the blank would split it and ToMsg would refuse the message.
int32_t TCPIPSkatNetObj::SendClientMessage(int32_t user, int32_t kind, const char* text) {
  MessagePacket_t m;
  return ClientSend(this, m,
                    ToMsg(&m, kMsgMessage, static_cast<uint32_t>(user), static_cast<uint32_t>(kind), text,
                          MsgEscape::kYes));
}

// ---- host senders ----

int32_t TCPIPSkatNetObj::SendServerLoginAnswer(uint32_t endpoint, int32_t result, int32_t code) {
  MessagePacket_t m;
  return SendBuilt(this, endpoint, m,
                   ToMsg(&m, kMsgLoginAnswer, static_cast<uint32_t>(result), static_cast<uint32_t>(code)));
}
int32_t TCPIPSkatNetObj::SendServerNewUserAnswer(uint32_t endpoint, int32_t code) {
  MessagePacket_t m;
  return SendBuilt(this, endpoint, m, ToMsg(&m, kMsgNewUserAnswer, static_cast<uint32_t>(code)));
}
int32_t TCPIPSkatNetObj::SendServerLoginAfterDisc(uint32_t endpoint) {
  MessagePacket_t m;
  return SendBuilt(this, endpoint, m, ToMsg(&m, kMsgLoginAfterDiscForPlay));
}
int32_t TCPIPSkatNetObj::SendServerUserGoAuswahl(uint32_t endpoint, int32_t a, int32_t b, const char* text) {
  MessagePacket_t m;
  return SendBuilt(this, endpoint, m,
                   ToMsg(&m, kMsgUserGoAuswahl, static_cast<uint32_t>(a), static_cast<uint32_t>(b), text,
                         MsgEscape::kNames));
}
// The game messages go only to a connection of the host; a seat is 0..2,
// a card 0..32.
namespace {
bool SeatOk(int16_t seat) { return seat >= 0 && seat <= 2; }
bool CardOk(int16_t card) { return card >= 0 && card <= 32; }
// The connection is looked up at every send, so a player who has left or is being closed gives -1
// here and nothing goes out. A result of 1 means that the message itself could not be built or
// sent.
int32_t HostSend(TCPIPSkatNetObj* obj, uint32_t endpoint, const MessagePacket_t& msg, int32_t len) {
  ClientPlayer* p = FindClientPlayer(endpoint);
  if (endpoint == 0 || !p || p->closing) return -1;
  return SendBuilt(obj, endpoint, msg, len);
}
}  // namespace

int32_t TCPIPSkatNetObj::SendServerNewCards(uint32_t endpoint, const unsigned char cards[32], int16_t dealerWord,
                                            const char* name1, const char* name2, int16_t matchDay, int16_t games) {
  // Names longer than 28 characters are cut by snprintf to fit their field, and a null name
  // becomes an empty one. A card outside 0..32 makes BuildDeal return an error, so the deal is not
  // sent at all.
  DealFields d{};
  std::memcpy(d.cards, cards, 32);
  d.dealerWord = dealerWord;
  d.matchDay = matchDay;
  d.games = games;
  std::snprintf(d.name1, sizeof d.name1, "%s", name1 ? name1 : "");
  std::snprintf(d.name2, sizeof d.name2, "%s", name2 ? name2 : "");
  MessagePacket_t m;
  return HostSend(this, endpoint, m, BuildDeal(&m, d));
}
int32_t TCPIPSkatNetObj::SendServerAufgabe(uint32_t endpoint, int16_t player, bool flag) {
  if (!SeatOk(player)) return 1;
  MessagePacket_t m;
  return HostSend(this, endpoint, m, ToMsg(&m, kMsgToClientAufgabe, static_cast<uint32_t>(player), flag ? 1u : 0u));
}
int32_t TCPIPSkatNetObj::SendServerQuit(uint32_t endpoint, int16_t player) {
  MessagePacket_t m;
  // The cast through int32_t shows that the sign is kept: -1 travels as ffffffff, which
  // DispatchServerGameMessage accepts beside the seats 0..2 and turns back into -1.
  return HostSend(this, endpoint, m, ToMsg(&m, kMsgToClientQuit, static_cast<uint32_t>(static_cast<int32_t>(player))));
}
int32_t TCPIPSkatNetObj::SendServerWinnerIs(uint32_t endpoint, const int16_t values[8]) {
  MessagePacket_t m;
  return HostSend(this, endpoint, m, BuildWinner(&m, values));
}
int32_t TCPIPSkatNetObj::SendServerPaarEnd(uint32_t endpoint) {
  MessagePacket_t m;
  return HostSend(this, endpoint, m, ToMsg(&m, kMsgToClientPaarEnd));
}
int32_t TCPIPSkatNetObj::SendServerNewPayer(uint32_t endpoint, int16_t leader) {
  if (!SeatOk(leader)) return 1;
  MessagePacket_t m;
  return HostSend(this, endpoint, m, ToMsg(&m, kMsgToClientNewPayer, static_cast<uint32_t>(leader)));
}
int32_t TCPIPSkatNetObj::SendServerSayRzw(uint32_t endpoint, int16_t seat, int16_t value) {
  if (!SeatOk(seat) || value < 0) return 1;
  MessagePacket_t m;
  return HostSend(this, endpoint, m,
                  ToMsg(&m, kMsgToClientSayRzw, static_cast<uint32_t>(seat), static_cast<uint32_t>(value)));
}
int32_t TCPIPSkatNetObj::SendServerSpielartFromSimu(uint32_t endpoint, int16_t spielart, int16_t card1,
                                                    int16_t card2, int16_t declarer) {
  // The cards are not tested here because -1 is a permitted value for them; it travels as
  // ffffffff, and the receiving side checks for 0..32 or exactly that value.
  if (!SeatOk(declarer) || spielart < 0) return 1;
  MessagePacket_t m;
  return HostSend(this, endpoint, m,
                  ToMsg(&m, kMsgToClientSpielartFromSimu, static_cast<uint32_t>(spielart),
                        static_cast<uint32_t>(static_cast<int32_t>(card1)),
                        static_cast<uint32_t>(static_cast<int32_t>(card2)), static_cast<uint32_t>(declarer)));
}
int32_t TCPIPSkatNetObj::SendServerPlayCard(uint32_t endpoint, int16_t player, int16_t card) {
  if (!SeatOk(player) || !CardOk(card)) return 1;
  MessagePacket_t m;
  return HostSend(this, endpoint, m,
                  ToMsg(&m, kMsgToClientPlayCard, static_cast<uint32_t>(player), static_cast<uint32_t>(card)));
}
int32_t TCPIPSkatNetObj::SendServerMsg(uint32_t endpoint, int16_t kind, int32_t data) {
  MessagePacket_t m;
  return HostSend(this, endpoint, m,
                  ToMsg(&m, kMsgToClientMsg, static_cast<uint32_t>(kind), static_cast<uint32_t>(data)));
}
int32_t TCPIPSkatNetObj::SendServerCanPlayCard(uint32_t endpoint) {
  MessagePacket_t m;
  return HostSend(this, endpoint, m, ToMsg(&m, kMsgToClientCanPlayCard));
}

// `endpoint` is the player's connection and travels inside the message, while the message goes to
// the account database. The database names that id in its answer, which is how
// ToSpSfrom4DGlogalAnsw finds the player again. Returns -1 when no database is logged in and 1
// when the message could not be built or sent.
int32_t TCPIPSkatNetObj::SendSpSto4DLogin(uint32_t endpoint, const char* nickname, const char* password) {
  if (gNetState._our4DClient == 0) return -1;
  MessagePacket_t m;
  int32_t len = BuildSpSto4DLogin(&m, endpoint, nickname, password);
  int32_t r = SendBuilt(this, gNetState._our4DClient, m, len);
  std::memset(&m, 0, sizeof m);  // the password does not stay on the stack
  return r;
}
int32_t TCPIPSkatNetObj::SendSpSto4DNewUser(uint32_t endpoint, const char* text) {
  if (gNetState._our4DClient == 0) return -1;
  MessagePacket_t m;
  int32_t len = BuildSpSto4DNewUser(&m, endpoint, text);
  int32_t r = SendBuilt(this, gNetState._our4DClient, m, len);
  std::memset(&m, 0, sizeof m);
  return r;
}

// ---- dispatch ----

void TCPIPSkatNetObj::DropPeer(uint32_t connId, const char* why) {
  NetLog("connection %u: %s; closed", connId, why);
  if (ClientPlayer* p = FindClientPlayer(connId)) {
    // The mark is set before the close, so a second call for the same connection ends here, and
    // DispatchNetMessage takes nothing more from it.
    if (p->closing) return;
    p->closing = 1;
  }
  NetCloseConnection(connId);
}

// Counts the attempt as well as judging it, so it must be called only once for each login
// received. An unknown connection is refused.
bool TCPIPSkatNetObj::AllowLogin(uint32_t connId) {
  ClientPlayer* p = FindClientPlayer(connId);
  if (!p) return false;
  return CountInWindow(&p->loginAttempts, &p->loginWindowStart, limits.loginsPerWindow, limits.loginWindowMs);
}

TCPIPSkatNetObj::FailKey TCPIPSkatNetObj::KeyOf(uint32_t address, const char* account) {
  // The account database's logins have a key no nickname can have.
  if (!account) return FailKey(address, std::string(1, '\x01'));
  // Nicknames are one account in upper and lower case (Windows-1252).
  std::string folded(account);
  // Without the folding, another spelling of the same name would start a count of its own. Adding
  // 0x20 gives the lower-case letter in both ranges: "A" goes from 0x41 to 0x61, "Ä" from 0xC4 to
  // 0xE4. 0xD7 is the multiplication sign and has no lower case.
  for (char& ch : folded) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ch = static_cast<char>(c + 0x20);
  }
  return FailKey(address, folded);
}

// Finds the entry of a key and drops it once it is out of date, which takes all three: the last
// wrong password is forgetMs old, no wait is running and no login is held under it. Null means
// that nothing is remembered. The pointer must not be kept past a call that may erase the entry.
TCPIPSkatNetObj::FailCount* TCPIPSkatNetObj::Count(const FailKey& key) {
  auto it = wrongPasswords_.find(key);
  if (it == wrongPasswords_.end()) return nullptr;
  const uint64_t now = NowMs();
  if (now - it->second.last >= limits.forgetMs && now >= it->second.nextDue && it->second.holder == 0) {
    wrongPasswords_.erase(it);
    return nullptr;
  }
  return &it->second;
}

// The longest wait is maxDelayMs, cut to four fifths of the login time-out when one is set. A
// time-out of 10000 ms allows 8000 ms, which leaves 2000 ms in which Sweep can take the held
// login.
uint64_t TCPIPSkatNetObj::MaxLoginWait() const {
  uint64_t most = limits.maxDelayMs;
  const int32_t loginMs = gNetState.guard.loginTimeoutMs;
  if (loginMs > 0 && most > uint64_t(loginMs) * 4 / 5) most = uint64_t(loginMs) * 4 / 5;
  return most;
}

// The delay doubles with each wrong password beyond the free ones. With 3 free, a first delay of
// 1000 ms and a longest wait of 8000 ms, a count of 2 gives 0, 3 gives 1000, 4 gives 2000, 5 gives
// 4000 and 6 or more gives 8000. Stopping at the longest wait also keeps the doubling from
// overflowing at high counts.
uint64_t TCPIPSkatNetObj::DelayFor(uint32_t count) const {
  if (count < limits.freeWrongPasswords) return 0;
  const uint64_t most = MaxLoginWait();
  uint64_t delay = limits.firstDelayMs;
  for (uint32_t k = limits.freeWrongPasswords; k < count && delay < most; ++k) delay *= 2;
  return delay < most ? delay : most;
}

// Tells how long a login under this key would have to wait now, with the same cut as in
// HoldWhileDelayed, but holds nothing and moves no due time.
uint64_t TCPIPSkatNetObj::LoginDelay(uint32_t address, const char* account) {
  const FailCount* f = Count(KeyOf(address, account));
  if (!f || f->count < limits.freeWrongPasswords) return 0;
  const uint64_t now = NowMs();
  const uint64_t wait = f->nextDue > now ? f->nextDue - now : 0;
  const uint64_t most = MaxLoginWait();
  return wait < most ? wait : most;
}

void TCPIPSkatNetObj::CountWrongPassword(const FailKey& key) {
  const uint64_t now = NowMs();
  // Count removes only the key it is asked for, so keys that never come back are cleared here once
  // the table has grown large. An entry with a held login stays, because its holder is still
  // needed.
  if (wrongPasswords_.size() > 4096) {
    for (auto it = wrongPasswords_.begin(); it != wrongPasswords_.end();)
      it = now - it->second.last >= limits.forgetMs && it->second.holder == 0 ? wrongPasswords_.erase(it)
                                                                              : std::next(it);
  }
  FailCount& f = wrongPasswords_[key];
  // An entry can outlive its time, for example while a login is held under it; its old count must
  // not add to the new one.
  if (f.count > 0 && now - f.last >= limits.forgetMs) f.count = 0;
  ++f.count;
  f.last = now;
  // The due time only ever moves later here, so a longer wait that is already running is not
  // shortened.
  const uint64_t due = now + DelayFor(f.count);
  if (f.nextDue < due) f.nextDue = due;
}

void TCPIPSkatNetObj::TakeLogin(const FailKey& key) {
  FailCount* f = Count(key);
  if (!f) return;
  // A holder whose connection is gone or no longer holds a login is cleared, because Count never
  // forgets an entry that has a holder.
  if (f->holder != 0) {
    ClientPlayer* h = FindClientPlayer(f->holder);
    if (!h || !h->hasHeld) f->holder = 0;
  }
  if (f->count < limits.freeWrongPasswords) return;
  // Logins of a guessed account are taken one at a time, however many
  // connections send them.
  f->nextDue = NowMs() + DelayFor(f->count);
}

// Wipes the held text, which contains a password, and releases the entries that name this
// connection as holder. heldTyp is left as it is, and Sweep still reads it after this call. A null
// player or one without a held login is accepted.
void TCPIPSkatNetObj::DropHeld(ClientPlayer* player) {
  if (!player || !player->hasHeld) return;
  player->hasHeld = 0;
  std::memset(player->heldText, 0, sizeof player->heldText);
  for (auto& entry : wrongPasswords_)
    if (entry.second.holder == player->playerID) entry.second.holder = 0;
}

// Returns 0 when the login may go on now, 1 when it was stored in the player's record for Sweep,
// and -1 when it can neither go on nor be stored. The caller must stop at both other values; at 1
// the client gets no answer yet, at -1 the caller has to refuse it.
int TCPIPSkatNetObj::HoldWhileDelayed(ClientPlayer* player, const FailKey& key, uint32_t typ,
                                      const MessagePacket_t& msg) {
  if (releasing_ || !player) return 0;
  // A newer login of the connection replaces the one it holds.
  DropHeld(player);
  FailCount* f = Count(key);
  if (!f || f->count < limits.freeWrongPasswords) return 0;
  const uint64_t now = NowMs();
  if (f->nextDue <= now) return 0;
  // Only one login waits under each key. A holder that is closing, lost or no longer holding does
  // not block the place, and the new login takes it over.
  if (f->holder != 0 && f->holder != player->playerID) {
    ClientPlayer* h = FindClientPlayer(f->holder);
    if (h && h->hasHeld && !h->closing && !h->lost) return -1;
  }
  const size_t len = std::strlen(msg.text);
  if (len >= sizeof player->heldText) return -1;
  uint64_t delay = f->nextDue - now;
  if (delay > MaxLoginWait()) delay = MaxLoginWait();
  char address[16];
  NetAddressText(player->address, address);
  NetLog("login on connection %u from %s waits %u ms after wrong passwords", player->playerID, address,
         static_cast<unsigned>(delay));
  std::memcpy(player->heldText, msg.text, len + 1);
  player->heldLen = static_cast<uint16_t>(len);
  player->heldTyp = typ;
  player->heldDueMs = now + delay;
  player->hasHeld = 1;
  f->holder = player->playerID;
  // The wait is shorter than the login time, which starts again now: the
  // login is answered before its connection would be closed for want of one.
  NetRestartLoginTime(player->playerID);
  return 1;
}

// The server object can drop a user while the record still says logged in; the record then follows
// it and the connection loses the mark it got at its login. Without a link there is nothing to
// compare and the record stays.
void TCPIPSkatNetObj::SyncLogin(ClientPlayer* player) {
  if (!player || !player->loggedIn || !link_ || link_->NetUserOfConnection(player->playerID) >= 0) return;
  player->loggedIn = 0;
  NetSetConnectionTrusted(player->playerID, false);
}

// Pending logins take up a place too. If one place is free and two players log in together, the
// second is refused while the first still waits for the database; otherwise both could be let in.
int32_t TCPIPSkatNetObj::LoggedInPlayers() const {
  int32_t n = 0;
  for (ClientPlayer* p = gNetState._clientList; p; p = p->next)
    if (!p->closing && !p->lost && (p->loggedIn || p->loginPending)) ++n;
  return n;
}

void TCPIPSkatNetObj::Sweep() {
  uint64_t now = NowMs();
  // However often it is called, the work is done at most every 100 ms. The value 0 marks that no
  // sweep has run yet.
  if (lastSweepMs_ != 0 && now - lastSweepMs_ < 100) return;
  lastSweepMs_ = now;
  if (link_) link_->NetSweep(now);
  const int32_t idleMs = gNetState.guard.idleTimeoutMs;
  // Every held login that is due is taken now (each one ends a hold, so
  // this ends), so none waits longer than its due time and a sweep step.
  for (bool taken = true; taken;) {
    taken = false;
    // The search begins again at the head after each login taken, because the handler can send and
    // close connections, after which `p` and its `next` may no longer be valid.
    for (ClientPlayer* p = gNetState._clientList; p && !taken; p = p->next) {
      if (p->closing || p->lost || !p->hasHeld || now < p->heldDueMs) continue;
      MessagePacket_t msg;
      SetMsgTyp(&msg, p->heldTyp);
      std::memcpy(msg.text, p->heldText, p->heldLen + 1u);
      // The text had to be copied out first, since this wipes it. The hold also has to end before
      // the handler runs, so that TakeLogin does not find this connection as holder.
      DropHeld(p);
      // While this is set, the login handlers skip both the attempt count and the hold; otherwise
      // the same login would count twice and could be held again.
      releasing_ = true;
      if (p->heldTyp == kMsgLogin)
        ToServerLogin(p->playerID, msg);
      else
        ToSpSfrom4DLogin(p->playerID, msg);
      releasing_ = false;
      std::memset(&msg, 0, sizeof msg);
      taken = true;  // the list is looked at afresh
    }
  }
  // The differences below are unsigned: with the old `now` of 1000 and a login sent at 1005, now -
  // loginSentMs would wrap to a huge number and the login would be ended at once as unanswered.
  now = NowMs();  // the logins just taken were sent at this time
  for (ClientPlayer* p = gNetState._clientList; p; p = p->next) {
    if (p->closing || p->lost) continue;
    SyncLogin(p);
    // A login the account database has not answered in three login times
    // (it went away, or lost the request) is answered here.
    const int32_t loginMs = gNetState.guard.loginTimeoutMs;
    // The user was entered in the server object when the login was forwarded, so it is logged off
    // there too. The connection stays open and the client hears code 8. A login time-out of 0 or
    // less switches this off.
    if (p->loginPending && loginMs > 0 && now - p->loginSentMs > 3 * uint64_t(loginMs)) {
      p->loginPending = 0;
      NetLog("login on connection %u was not answered by the account database", p->playerID);
      if (link_) link_->NetClientLogoff(p->playerID);
      NetSetConnectionTrusted(p->playerID, false);
      SendServerLoginAnswer(p->playerID, -1, kLoginNoDatabase);
      // Sending can close a connection and change the list, so the walk ends here and the next
      // sweep looks at the rest.
      return;
    }
    // Idleness counts only for logged-in players. The acting account database is exempt, and so is
    // a player for whom the server object reports a wait.
    if (idleMs > 0 && p->loggedIn && p->playerID != gNetState._our4DClient && now - p->lastMessageMs > uint64_t(idleMs) &&
        !(link_ && link_->NetUserWaits(p->playerID))) {
      DropPeer(p->playerID, "logged in and idle past the answer time-out");
      return;
    }
  }
}

bool TCPIPSkatNetObj::AllowText(uint32_t connId) {
  ClientPlayer* p = FindClientPlayer(connId);
  if (!p) return false;
  return CountInWindow(&p->textCount, &p->textWindowStart, limits.textsPerWindow, limits.textWindowMs);
}

void TCPIPSkatNetObj::DispatchNetMessage(uint32_t connId, uint32_t typ, const char* text, uint16_t textLen) {
  MessagePacket_t msg;
  SetMsgTyp(&msg, typ);
  // msg.text holds 845 characters and the zero byte, while a 16-bit length can reach 65535, so the
  // test must come before the copy. The zero byte is not part of textLen and is added afterwards.
  if (textLen > kMsgMaxText) return;
  std::memcpy(msg.text, text, textLen);
  msg.text[textLen] = 0;
  // The test for 0 matters because _ourClientEndpoint is 0 while there is no client connection,
  // and connection 0 must not pass as the server.
  bool fromClientEndpoint = connId != 0 && connId == gNetState._ourClientEndpoint;
  if (fromClientEndpoint) {
    // We are the client: the server's answers.
    switch (typ) {
      case kMsgLoginAnswer:
        ToClientLoginAnswer(msg);
        break;
      case kMsgNewUserAnswer:
        ToClientNewUserAnswer(msg);
        break;
      case kMsgToClient512:
        SysBeep(2);
        break;
      case kMsgToClientNewCards:
      case kMsgToClientAufgabe:
      case kMsgToClientQuit:
      case kMsgToClientWinnerIs:
      case kMsgToClientPaarEnd:
      case kMsgToClientNewPayer:
      case kMsgToClientSayRzw:
      case kMsgToClientSpielartFromSimu:
      case kMsgToClientPlayCard:
      case kMsgToClientMsg:
      case kMsgToClientCanPlayCard:
        ToClientGame(typ, msg);
        break;
      default:
        break;  // the other server messages carry nothing this program acts on
    }
    std::memset(&msg, 0, sizeof msg);
    return;
  }
  ClientPlayer* player = FindClientPlayer(connId);
  if (!player || player->closing) return;  // a closing or unknown connection: nothing more is taken
  // Each message taken from here on restarts the idle time that Sweep measures, even if its
  // handler drops it as malformed.
  player->lastMessageMs = NowMs();
  // Done before the switch so that the handlers see a loggedIn that agrees with the server object.
  SyncLogin(player);
  switch (typ) {
    case kMsgLogin:
      ToServerLogin(connId, msg);
      break;
    case kMsgLogoff:
      // With the mark cleared, a database answer that arrives while no login is pending is
      // ignored. The connection itself is not closed, and if it is also an account database it
      // keeps that role.
      player->loginPending = 0;
      player->loggedIn = 0;
      DropHeld(player);
      if (!player->database) NetSetConnectionTrusted(connId, false);
      if (link_) link_->NetClientLogoff(connId);
      break;
    case kMsgAufgabe:
    case kMsgQuit:
    case kMsgSayRzw:
    case kMsgPlayGameArt:
    case kMsgPlayCard:
    case kMsgStichWeglegen:
    case kMsgNewCards:
    case kMsgMessage:
      ToServerGame(connId, typ, msg);
      break;
    case kMsgGetTabelle:
      SysBeep(2);
      break;
    case kMsgNewAccount:
      ToServerNewAccount(connId, msg);
      break;
    case kMsg4DLogin:
      ToSpSfrom4DLogin(connId, msg);
      break;
    case kMsg4DLogoff:
      ToSpSfrom4DLogoff(connId);
      break;
    case kMsg4DGlobalAnswer:
      ToSpSfrom4DGlogalAnsw(connId, msg);
      break;
    default:
      break;  // unknown types are dropped
  }
  std::memset(&msg, 0, sizeof msg);  // a login's password does not stay on the stack
}

void TCPIPSkatNetObj::ConnectionLost(uint32_t connId) {
  // This works only while the player record can still be found; after that, the entries in
  // wrongPasswords_ would go on naming a connection that is gone.
  DropHeld(FindClientPlayer(connId));
  if (link_) link_->NetClientLogoff(connId);
}

// ---- host handlers ----

void TCPIPSkatNetObj::ToServerLogin(uint32_t from, const MessagePacket_t& msg) {
  // Each refusal below answers with result -1 and a code. Only too many attempts and a malformed
  // login also drop the connection; after the others the client may try again on it. The fields
  // are wiped on every way out because they hold the password.
  ClientPlayer* player = FindClientPlayer(from);
  if (!player) return;
  // A login that waited was counted when it came.
  if (!releasing_ && !AllowLogin(from)) {
    SendServerLoginAnswer(from, -1, kLoginRefused);
    DropPeer(from, "too many login attempts");
    return;
  }
  if (player->database) {
    SendServerLoginAnswer(from, -1, kLoginRefused);  // the database does not play
    return;
  }
  LoginFields f;
  MsgError err = ReadLogin(msg, &f);
  if (err != kMsgOk || !FitsInt16(f.id)) {
    std::memset(&f, 0, sizeof f);
    SendServerLoginAnswer(from, -1, kLoginRefused);
    DropPeer(from, "malformed login");
    return;
  }
  // The count belongs to the address and the nickname together, so wrong passwords from one
  // address do not delay the same player logging in from another.
  const FailKey key = KeyOf(player->address, f.nickname);
  const int held = HoldWhileDelayed(player, key, kMsgLogin, msg);
  if (held != 0) {
    if (held < 0) {
      NetLog("login on connection %u refused: another login of %s from its address waits", from, f.nickname);
      SendServerLoginAnswer(from, -1, kLoginRefused);
    }
    std::memset(&f, 0, sizeof f);
    return;
  }
  // The next due time moves now, before the database has judged this password. Otherwise several
  // logins sent side by side would all pass before the first wrong one is counted.
  TakeLogin(key);
  // Besides refusing a second login, this makes sure that LoggedInPlayers below does not count
  // this connection itself.
  if (player->loginPending || player->loggedIn || (link_ && link_->NetUserOfConnection(from) >= 0)) {
    std::memset(&f, 0, sizeof f);
    SendServerLoginAnswer(from, -1, kLoginTwice);
    return;
  }
  if (LoggedInPlayers() >= gNetState._maxPlayers.load()) {
    std::memset(&f, 0, sizeof f);
    NetLog("login on connection %u refused: the club's %d players are logged in", from,
           static_cast<int>(gNetState._maxPlayers.load()));
    SendServerLoginAnswer(from, -1, kLoginServerFull);
    return;
  }
  if (gNetState._our4DClient == 0 || !link_) {
    // Nobody can check the password now: the client hears so at once.
    std::memset(&f, 0, sizeof f);
    NetLog("login on connection %u refused: %s", from,
           link_ ? "no account database is logged in" : "the server object takes no logins");
    SendServerLoginAnswer(from, -1, kLoginNoDatabase);
    return;
  }
  // 0 means that the server object has entered the user and the database decides next; any other
  // code goes to the client unchanged. After a 0, each failure must be undone with
  // NetClientLogoff, as is done when forwarding fails.
  int16_t code = link_->NetClientLogin(static_cast<int16_t>(f.id), f.nickname, from);
  if (code != 0) {
    std::memset(&f, 0, sizeof f);
    SendServerLoginAnswer(from, -1, code);
    return;
  }
  // The database's answer names the connection and not the nickname. The name is kept here so that
  // KeyOf can find the right count if the password was wrong.
  std::snprintf(player->name, sizeof player->name, "%s", f.nickname);
  int32_t sent = SendSpSto4DLogin(from, f.nickname, f.password);
  std::memset(&f, 0, sizeof f);
  if (sent != 0) {
    NetLog("login on connection %u could not be forwarded to the account database", from);
    link_->NetClientLogoff(from);
    SendServerLoginAnswer(from, -1, kLoginNoDatabase);
    return;
  }
  // Only a connection with this mark has its login answer accepted, so it is set once the request
  // has really gone out. Sweep measures the time-out from loginSentMs.
  player->loginPending = 1;
  player->loginSentMs = NowMs();
  // While the database answers, the connection keeps its place.
  NetSetConnectionTrusted(from, true);
}

void TCPIPSkatNetObj::ToServerGame(uint32_t from, uint32_t typ, const MessagePacket_t& msg) {
  // The user is the one logged in on this connection (accepted by the
  // account database); the key in the message is read for its form only.
  ClientPlayer* player = FindClientPlayer(from);
  // A user in the server object is not enough: it exists there from NetClientLogin on, while
  // loggedIn is set only when the database has accepted the password.
  int16_t key = link_ && player && player->loggedIn ? link_->NetUserOfConnection(from) : -1;
  if (key < 0) {
    NetLog("connection %u sent message %u without a login; dropped", from, typ);
    return;
  }
  uint32_t a = 0, b = 0, c = 0, d = 0;
  MsgError err = kMsgOk;
  switch (typ) {
    case kMsgAufgabe:
      err = ReadAufgabe(msg, &a, &b);
      if (err == kMsgOk) link_->NetClientAufgabe(key, b != 0);
      break;
    case kMsgQuit:
      err = FromMsg(msg, &a);
      if (err == kMsgOk) link_->NetClientQuit(key);
      break;
    case kMsgSayRzw:
      err = FromMsg(msg, &a, &b, &c);
      // The ranges are tested on the 32-bit values before narrowing; afterwards 0x10001 would have
      // become seat 1 and passed.
      if (err == kMsgOk && (b > 2 || c > 264)) err = kMsgBadField;  // seat 0..2, a bid value
      if (err == kMsgOk) link_->NetClientSayRzw(key, static_cast<int16_t>(b), static_cast<int16_t>(c));
      break;
    case kMsgPlayGameArt:
      err = FromMsg(msg, &a, &b, &c, &d);
      // 0x7FFF is the largest int16_t, so the first value cannot turn negative in the cast. The
      // cards may be 0 here, whereas a played card must be 1..32.
      if (err == kMsgOk && (b > 0x7FFF || c > 32 || d > 32)) err = kMsgBadField;
      if (err == kMsgOk)
        link_->NetClientPlaySpielart(key, static_cast<int16_t>(b), static_cast<int16_t>(c), static_cast<int16_t>(d));
      break;
    case kMsgPlayCard:
      err = FromMsg(msg, &a, &b);
      if (err == kMsgOk && (b < 1 || b > 32)) err = kMsgBadField;
      if (err == kMsgOk) link_->NetClientPlayCard(key, static_cast<int16_t>(b));
      break;
    case kMsgStichWeglegen:
      err = FromMsg(msg, &a);
      if (err == kMsgOk) link_->NetClientWeglegen(key);
      break;
    case kMsgNewCards:
      err = FromMsg(msg, &a);
      if (err == kMsgOk) link_->NetClientNewCards(key);
      break;
    case kMsgMessage: {
      ChatFields f;
      err = ReadClientMessage(msg, &f);
      if (err == kMsgOk && f.kind > 6) err = kMsgBadField;
      if (err != kMsgOk) break;
      // Asked only after the form is found good, so malformed messages do not use up the
      // allowance. ToServerNewAccount draws on the same one.
      if (!AllowText(from)) {
        NetLog("connection %u sends messages too fast; message dropped", from);
        return;
      }
      // The kinds that carry no text get a null pointer, even if the client sent some.
      link_->NetClientMessage(key, static_cast<int16_t>(f.kind), ClientMessageCarriesText(f.kind) ? f.text : nullptr);
      break;
    }
    default:
      break;
  }
  // A malformed game message costs the client only that message; the connection stays open, unlike
  // after a malformed login.
  if (err != kMsgOk) NetLog("connection %u: message %u malformed (%d); dropped", from, typ, static_cast<int>(err));
}

void TCPIPSkatNetObj::ToServerNewAccount(uint32_t from, const MessagePacket_t& msg) {
  ClientPlayer* player = FindClientPlayer(from);
  if (!link_ || !player || !player->loggedIn || link_->NetUserOfConnection(from) < 0) {
    NetLog("connection %u asked for a new account without a login; dropped", from);
    return;
  }
  if (!AllowText(from)) {
    NetLog("connection %u asks for new accounts too fast; dropped", from);
    return;
  }
  // Room for 845 - 9 = 836 characters. Forwarded, these follow an id of up to 8 digits and a
  // blank, and 8 + 1 + 836 is exactly the 845 characters that a message can hold.
  char text[kMsgNewAccountMax + 1];
  MsgError err = ReadNewAccount(msg, text, sizeof text);
  if (err != kMsgOk) {
    NetLog("connection %u: new-account text malformed (%d); dropped", from, static_cast<int>(err));
    // The client gets 1000, the same code that Interpret4DNewUserAnswer gives for an answer that
    // is neither yes nor no.
    SendServerNewUserAnswer(from, kNewUserUnanswered);
    return;
  }
  int32_t sent = SendSpSto4DNewUser(from, text);
  std::memset(text, 0, sizeof text);
  if (sent != 0) {
    NetLog("new account of connection %u could not be forwarded to the account database", from);
    SendServerNewUserAnswer(from, kNewUserUnanswered);
  }
}

// The account database logs in with the club's database password on a
// connection of its own (type 2000, the password as one escaped field) before
// it takes any player's login; it is not a player: it does not count against
// the player limit, and its connection is never closed for idleness. A wrong
// password makes further logins from its address wait (as a player's wrong
// password does) and closes the connection.
void TCPIPSkatNetObj::ToSpSfrom4DLogin(uint32_t from, const MessagePacket_t& msg) {
  ClientPlayer* player = FindClientPlayer(from);
  if (!player) return;
  // A login that waited was counted when it came.
  if (!releasing_ && !AllowLogin(from)) {
    DropPeer(from, "too many database logins");
    return;
  }
  if (player->loginPending || player->loggedIn || (link_ && link_->NetUserOfConnection(from) >= 0)) {
    // A player's connection does not become the database's.
    DropPeer(from, "database login on a player's connection");
    return;
  }
  // The null account selects the key reserved for database logins, so a player's wrong passwords
  // from the same address do not delay the database.
  const FailKey key = KeyOf(player->address, nullptr);
  const int held = HoldWhileDelayed(player, key, kMsg4DLogin, msg);
  if (held > 0) return;
  if (held < 0) {
    DropPeer(from, "another database login from its address waits");
    return;
  }
  TakeLogin(key);
  char password[kMsgPasswordSize];
  MsgError err = Read4DLogin(msg, password, sizeof password);
  const char* expected = gClubPara ? gClubPara->databasePassword : "";
  // The order matters: after a failed read the password buffer is undefined and must not be
  // compared, and without a set password no login is accepted.
  bool ok = err == kMsgOk && expected[0] != 0 && NetPasswordMatches(expected, password);
  std::memset(password, 0, sizeof password);
  if (!ok) {
    char body[kIndStringSize];
    GetIndString(body, 1400, 217);
    NetLog("connection %u: %s", from, expected[0] == 0 ? "database login refused: no database password is set" : body);
    // Counted under the address, so the wait outlives this connection and meets the next one from
    // there. When no password is set, nothing could have been right and nothing is counted. A
    // malformed database login counts like a wrong password.
    if (expected[0] != 0) CountWrongPassword(key);
    DropPeer(from, "database login failed");
    return;
  }
  // A second database that logs in takes the logins from now on; the one
  // before stays logged in and takes them again when the second leaves, so
  // the club is never left without a database while one is connected.
  if (gNetState._our4DClient != 0 && gNetState._our4DClient != from)
    NetLog("account database moves from connection %u to %u", gNetState._our4DClient, from);
  // The earlier database keeps this flag in its own record. That is why its late answers are still
  // taken and why DatabaseLeft can give the role back to it.
  player->database = 1;
  gNetState._our4DClient = from;
  NetSetConnectionTrusted(from, true);
  NetLog("account database logged in on connection %u", from);
}

void TCPIPSkatNetObj::ToSpSfrom4DLogoff(uint32_t from) {
  ClientPlayer* player = FindClientPlayer(from);
  if (!player || !player->database) return;
  NetLog("account database on connection %u logged off", from);
  // Passes the role on to another database if there is one. The connection only loses its mark and
  // is not closed here.
  DatabaseLeft(from);
  NetSetConnectionTrusted(from, false);
}

void TCPIPSkatNetObj::DatabaseLeft(uint32_t connId) {
  ClientPlayer* left = FindClientPlayer(connId);
  // Cleared even when another database has the role, since this one could otherwise be chosen as
  // successor later.
  if (left) left->database = 0;
  if (gNetState._our4DClient != connId) return;
  // The newest other database that is still connected takes the logins.
  uint32_t next = 0;
  // With databases on connections 3, 7 and 9, the role goes to 7 when 9 leaves. If none remains,
  // `next` stays 0 and ToServerLogin refuses logins with code 8.
  for (ClientPlayer* p = gNetState._clientList; p; p = p->next)
    if (p->database && !p->closing && !p->lost && p->playerID != connId && p->playerID > next) next = p->playerID;
  gNetState._our4DClient = next;
  if (next != 0)
    NetLog("account database moves back from connection %u to %u", connId, next);
  else
    NetLog("no account database is logged in");
}

// Without a net object no successor is looked for; only the role is cleared, and only if this
// connection had it.
void NetDatabaseConnectionEnded(uint32_t connId) {
  if (gNetTCPIPObj) {
    gNetTCPIPObj->DatabaseLeft(connId);
  } else if (gNetState._our4DClient == connId) {
    gNetState._our4DClient = 0;
  }
}

void TCPIPSkatNetObj::ToSpSfrom4DGlogalAnsw(uint32_t from, const MessagePacket_t& msg) {
  // Answers come from a logged-in account database (the one that has the
  // role, or one that had it and still answers what it was asked).
  ClientPlayer* db = FindClientPlayer(from);
  if (from == 0 || !db || !db->database || db->closing) return;
  DbAnswerFields f;
  if (Read4DGlobalAnswer(msg, &f) != kMsgOk) {
    NetLog("account database sent a malformed answer; dropped");
    return;
  }
  ClientPlayer* client = FindClientPlayer(f.connId);
  // A database may not name its own connection as the player's.
  if (!client || client->closing || f.connId == from) return;  // that client is gone
  if (f.kind == k4DAnswerLogin) {
    if (!client->loginPending) return;  // no login of this connection waits
    client->loginPending = 0;
    int32_t code = 4;
    bool flag = false;
    int32_t number = 0;
    // An answer "YP42" gives code 3, a set flag and the number 42. If the number cannot be read, 0
    // is used instead.
    if (Interpret4DLoginAnswer(f.text, &code, &flag, &number) != kMsgOk) number = 0;
    // Only code 5, the answer "W", counts as a wrong password; other refusals leave the count
    // alone.
    if (code == 5) CountWrongPassword(KeyOf(client->address, client->name));
    int16_t code16 = static_cast<int16_t>(code);
    // The server object gets the code by pointer and can change it, so code16 and not `code`
    // decides from here on. The player is logged in only if the result is not negative and the
    // code is still 3.
    int32_t result = link_ ? link_->NetClient4DLoginAnswer(&code16, f.connId, static_cast<int32_t>(f.value), flag,
                                                           code == 3 ? number : 0)
                           : -1;
    client->loggedIn = result >= 0 && code16 == 3;
    if (!client->loggedIn) NetSetConnectionTrusted(f.connId, false);
    SendServerLoginAnswer(f.connId, result, code16);
    // A player who lost its connection at a running table is told so and
    // gets the table's state to play on.
    if (client->loggedIn && link_ && link_->NetClientReturns(f.connId)) {
      SendServerLoginAfterDisc(f.connId);
      link_->NetClientResume(f.connId);
    }
  } else if (f.kind == k4DAnswerNewUser) {
    SendServerNewUserAnswer(f.connId, Interpret4DNewUserAnswer(f.text));
  }
}

// ---- client handlers ----

void TCPIPSkatNetObj::ToClientLoginAnswer(const MessagePacket_t& msg) {
  uint32_t result = 0, code = 0;
  if (FromMsg(msg, &result, &code) != kMsgOk) return;
  // The casts restore the sign: a refusal's result travels as ffffffff and reaches the link as -1.
  // A malformed answer is dropped without a call.
  if (link_) link_->NetServerLoginAnswer(static_cast<int32_t>(result), static_cast<int32_t>(code));
}

void TCPIPSkatNetObj::ToClientNewUserAnswer(const MessagePacket_t& msg) {
  uint32_t code = 0;
  if (FromMsg(msg, &code) != kMsgOk) return;
  if (link_) link_->NetServerNewUserAnswer(static_cast<int32_t>(code));
}

void TCPIPSkatNetObj::ToClientGame(uint32_t typ, const MessagePacket_t& msg) {
  if (link_) DispatchServerGameMessage(link_, msg);
}

// Checks a game message from the server and passes it to the link, which must not be null. Returns
// true only if the link was called; a type that is not a game message and a malformed message both
// give false, but only the malformed one is logged. Ranges are tested on the unsigned 32-bit
// values, before the casts to 16 bits could hide an excess.
bool DispatchServerGameMessage(NetServerLink* link, const MessagePacket_t& msg) {
  const uint32_t typ = GetMsgTyp(msg);
  uint32_t a = 0, b = 0, c = 0, d = 0;
  MsgError err = kMsgOk;
  auto seat = [](uint32_t v) { return v <= 2; };
  switch (typ) {
    case kMsgToClientNewCards: {
      DealFields f;
      err = ReadDeal(msg, &f);
      if (err == kMsgOk) link->NetServerNewCards(f.cards, f.dealerWord, f.name1, f.name2, f.matchDay, f.games);
      break;
    }
    case kMsgToClientAufgabe:
      err = FromMsg(msg, &a, &b);
      if (err == kMsgOk && (!seat(a) || b > 1)) err = kMsgBadField;
      if (err == kMsgOk) link->NetServerAufgabe(static_cast<int16_t>(a), b != 0);
      break;
    case kMsgToClientQuit:
      err = FromMsg(msg, &a);
      if (err == kMsgOk && !seat(a) && a != 0xFFFFFFFFu) err = kMsgBadField;
      if (err == kMsgOk) link->NetServerQuit(static_cast<int16_t>(static_cast<int32_t>(a)));
      break;
    case kMsgToClientWinnerIs: {
      int16_t values[8];
      err = ReadWinner(msg, values);
      if (err == kMsgOk) link->NetServerWinnerIs(values);
      break;
    }
    case kMsgToClientPaarEnd:
      // A message without text is exactly 5 bytes long, 4 for the type and 1 for the zero byte; a
      // greater length means that there is text where none belongs.
      err = MsgLength(msg) == static_cast<int32_t>(kMsgMinFrame) ? kMsgOk : kMsgExtraText;
      if (err == kMsgOk) link->NetServerPaarEnd();
      break;
    case kMsgToClientNewPayer:
      err = FromMsg(msg, &a);
      if (err == kMsgOk && !seat(a)) err = kMsgBadField;
      if (err == kMsgOk) link->NetServerNewAusspieler(static_cast<int16_t>(a));
      break;
    case kMsgToClientSayRzw:
      err = FromMsg(msg, &a, &b);
      if (err == kMsgOk && (!seat(a) || b > 264)) err = kMsgBadField;
      if (err == kMsgOk) link->NetServerSayRzw(static_cast<int16_t>(a), static_cast<int16_t>(b));
      break;
    case kMsgToClientSpielartFromSimu: {
      err = FromMsg(msg, &a, &b, &c, &d);
      // ffffffff stands for -1, which the two casts below restore: first to a signed 32-bit
      // number, then to 16 bits.
      auto card = [](uint32_t v) { return v <= 32 || v == 0xFFFFFFFFu; };
      if (err == kMsgOk && (a > 0x7FFF || !card(b) || !card(c) || !seat(d))) err = kMsgBadField;
      if (err == kMsgOk)
        link->NetServerSpielart(static_cast<int16_t>(a), static_cast<int16_t>(static_cast<int32_t>(b)),
                                 static_cast<int16_t>(static_cast<int32_t>(c)), static_cast<int16_t>(d));
      break;
    }
    case kMsgToClientPlayCard:
      err = FromMsg(msg, &a, &b);
      if (err == kMsgOk && (!seat(a) || b < 1 || b > 32)) err = kMsgBadField;
      if (err == kMsgOk) link->NetServerPlayCard(static_cast<int16_t>(a), static_cast<int16_t>(b));
      break;
    case kMsgToClientMsg:
      err = FromMsg(msg, &a, &b);
      // Only the kind is bounded. The second value goes on unchecked as a signed 32-bit number, so
      // the link has to judge it by the kind.
      if (err == kMsgOk && a > kMsgKindGameEnd) err = kMsgBadField;
      if (err == kMsgOk) link->NetServerMessage(static_cast<int16_t>(a), static_cast<int32_t>(b));
      break;
    case kMsgToClientCanPlayCard:
      err = MsgLength(msg) == static_cast<int32_t>(kMsgMinFrame) ? kMsgOk : kMsgExtraText;
      if (err == kMsgOk) link->NetServerCanPlayCard();
      break;
    default:
      return false;
  }
  if (err != kMsgOk) NetLog("server message %u malformed (%d); dropped", typ, static_cast<int>(err));
  return err == kMsgOk;
}
