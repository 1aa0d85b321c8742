// Includes that keep the order, and names that only look like a higher layer's.
#include "views/myshell/Table.h"
#include "server/SkatServer.h"
#include "skat/oop/SkatOOP.h"
#include "platform/ProgramState.h"
#include "Strings.h"
#include <vector>
// #include "shell/Shell.h" in a comment
const char* kText = "#include \"shell/Shell.h\"";
