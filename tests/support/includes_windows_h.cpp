// Compiled by the test windows_headers_refused as code above the platform layer
// is: the build has to stop here.
#include "platform/MACDEFPC.h"

#include <windows.h>

int main() { return 0; }
