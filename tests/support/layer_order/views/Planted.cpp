// A table view that reaches into the story and the shell: the check must refuse both.
#include "story/TownVorraum.h"
#include "shell/Shell.h"
