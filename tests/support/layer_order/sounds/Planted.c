// The sound library reaching into the sound table.
#include "views/SoundTable.h"
