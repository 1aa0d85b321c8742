// Schafkopf reaching up into the server.
#include "server/SkatServer.h"
