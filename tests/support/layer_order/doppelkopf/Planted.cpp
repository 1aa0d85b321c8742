// Doppelkopf reaching up into Schafkopf.
#include "schafkopf/PlaySchafModul.h"
