// Stands in front of the system's <winbase.h> in every build of Windows code. Code
// above the platform layer reaches the system through the platform layer, the
// PC classes and the shell; the build marks all other code KARTOLAN_NO_WIN32,
// and there this header refuses.
#ifdef KARTOLAN_NO_WIN32
#error "<winbase.h> outside platform/win32, the PC classes and shell/: call the platform layer instead"
#else
#include_next <winbase.h>
#endif
