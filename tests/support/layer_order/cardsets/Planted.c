// A picture library reaching up into the views.
#include "views/PictManager.h"
