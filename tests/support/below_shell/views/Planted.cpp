// A table view that reaches into the shell: the check must refuse it.
#include "views/SkatView.h"
#include "shell/Shell.h"
