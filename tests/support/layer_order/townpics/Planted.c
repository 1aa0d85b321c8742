// A picture library reaching into the story.
#include "story/TownVorraum.h"
