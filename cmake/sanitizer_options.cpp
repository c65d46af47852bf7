// Two system libraries keep what they allocate until the process ends.

// NOLINTBEGIN(bugprone-reserved-identifier): the sanitizers fix these names.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// NOLINTEND(bugprone-reserved-identifier)
