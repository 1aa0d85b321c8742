// The object player reaching beside it into the rule-based player.
#include <skat/rules/SkatRules.h>
