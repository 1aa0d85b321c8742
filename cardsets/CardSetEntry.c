/* The entry point of the resource-only libraries: it reports success and
   does nothing else. The libraries are loaded as data, so it never runs there. */
#include <windows.h>

BOOL WINAPI CardSetEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return TRUE;
}
