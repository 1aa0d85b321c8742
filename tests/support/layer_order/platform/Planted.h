// The platform layer reaching up into the computer players.
#include "aicore/DopToolkitObj.h"
