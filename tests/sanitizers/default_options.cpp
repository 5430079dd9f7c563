// The sanitizers' settings in the sanitizer build, built into every
// executable so that ctest, the tests' discovery at build time, the
// end-to-end run of the program and a run by hand all stop at the first
// finding and forgive the same leaks. The environment's ASAN_OPTIONS,
// LSAN_OPTIONS and UBSAN_OPTIONS still come on top.

extern "C" {

const char* __asan_default_options() { return "halt_on_error=1:detect_leaks=1"; }

const char* __lsan_default_options() { return "suppressions=" FOLIOSET_LSAN_SUPPRESSIONS; }

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

}  // extern "C"
