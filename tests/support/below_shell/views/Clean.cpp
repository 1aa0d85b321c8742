// Names that only look like the shell's; none of them is an include from shell/.
#include "views/myshell/Table.h"
#include "platform/ProgramState.h"
// #include "shell/Shell.h" in a comment
const char* kText = "#include \"shell/Shell.h\"";
