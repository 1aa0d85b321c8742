/* The entry point of the resource-only libraries: it reports success and
   does nothing else. The libraries are loaded as data, so it never runs there.
   It needs none of the system's headers: the signature of a library's entry
   point (module handle, reason, reserved; a nonzero answer is success) is
   written with the plain types the system uses for it. */

int __stdcall CardSetEntry(void* instance, unsigned long reason, void* reserved) {
  (void)instance;
  (void)reason;
  (void)reserved;
  return 1;
}
