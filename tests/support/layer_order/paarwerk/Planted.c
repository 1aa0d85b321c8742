// The pairing library reaching into the server.
#include "server/LigaSchedule.h"
