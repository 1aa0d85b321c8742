// The object player on the cards below it and the core, reached either way.
#include "SkatOOP.h"
#include "../base/SkatKarten.h"
#include "aicore/DoppelPlayBasisProc.h"
