/* The test resource library holds resources only; no code of it is called. */
int kartolan_test_library;
