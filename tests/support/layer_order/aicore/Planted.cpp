// The computer-player core reaching into the table views.
#include "views/SkatView.h"
