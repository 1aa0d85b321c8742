// The Skat module reaching up into the Doppelkopf module.
#include "doppelkopf/PlayDoppelModul.h"
