// The cards and preferences reaching up into the Skat module.
#include "skat/module/PlayModul.h"
