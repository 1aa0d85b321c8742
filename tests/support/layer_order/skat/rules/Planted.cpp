// The rule-based player reaching beside it into the object player.
#include "../oop/SkatOOP.h"
