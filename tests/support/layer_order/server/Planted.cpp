// The server reaching up into the table views.
# include "views/SkatView.h"
