// The club server: this program as the game server of a players' club. It
// opens the host endpoint with the club's port, player limit and name, lets
// players log in and forwards their logins and new accounts to the outside
// account database server, which logs in with the club's database password.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// One entry of the club's table list. Entry 0 is the club's own (in use, with
// the player limit); the program reads only its player limit. The layout is
// the stored and sent one.
struct ClubTableEntry {
  int16_t inUse;          // 1 for the club's entry, 0 for a spare one
  int32_t playerLimit;    // entry 0: players logged in at once (the host's limit)
  int16_t open;           // 1 for the club's entry, 0 for a spare one
  int16_t seatsPerTable;  // 3
  int16_t spare[3];       // -1: unused
};
struct ClubServerParameter {
  int32_t version;
  char serverName[64];
  char serverAddress[256];
  int32_t gamePort;
  int32_t answerTimeout;
  int32_t secondPort;
  char databasePassword[34];
  ClubTableEntry tables[15];
  char accountName[64];
  int16_t accountSet;
  char accountPassword[34];
};
#pragma pack(pop)
static_assert(sizeof(ClubTableEntry) == 16, "a table entry is 16 bytes");
static_assert(sizeof(ClubServerParameter) == 4 + 64 + 256 + 4 + 4 + 4 + 34 + 15 * 16 + 64 + 2 + 34,
              "the club parameters are 710 bytes");

class NetServerLink;

extern ClubServerParameter* gClubPara;
extern bool gClubServerOn;

// The server object's side of the club's messages (null: logins are
// answered as not checkable and game messages are dropped).
extern NetServerLink* gClubServerLink;

bool InitServerClub();
void InitServerData(ClubServerParameter* para);
bool IsClubServerOn();
// Starts the club server (the program's command-line switch "/clubserver").
// `link` is the server object's side of the network messages.
void ClubStartServer(NetServerLink* link);
void ClubStopServer();
int32_t ClubNetworkShutdown();
void ClubPreference();
void ClubServerWindow();

// Shows an error of the network calls in a stop box (the operator's own
// actions only; what remote peers cause is logged). True for 0.
bool OpenPlay_Stop(int32_t code);

// The command-line switch that starts the club server ("/clubserver"), and
// the ones that set its port ("/clubport:<n>"), the one address it listens
// on ("/clubbind:<dotted address>", e.g. 127.0.0.1; else every interface) and
// its answer time-out ("/clubtimeout:<seconds>", 1 to 3600: how long a seat
// is held for a player who lost the connection, and how long idle players
// and unfinished messages are waited for).
// The database password comes from the environment variable
// KARTOLAN_CLUB_PASSWORD (letters and digits, at most 33). True when the
// switch is on the line.
bool ParseClubSwitches(const char* commandLine);
// This program as a player at a remote club server: "/clubconnect:<host>:<port>"
// with "/clubuser:<nickname>"; the password comes from the environment
// variable KARTOLAN_CLUB_USER_PASSWORD (never from the command line, never
// logged). True when all three are there.
struct ClubConnectRequest {
  char host[64];
  char port[8];
  char nickname[29];
  char password[34];
};
bool ParseClubConnect(const char* commandLine, ClubConnectRequest* out);
// Connects to the club server and logs in (the password is wiped from the
// request once sent); `link` is the client side of the server object, which
// asks to be seated once the club has accepted the login. 0 or the
// transport's error (shown).
int32_t ClubConnect(NetServerLink* link, ClubConnectRequest* request);
// The address given with "/clubbind:", empty for every interface.
extern char gClubBindAddress[16];
