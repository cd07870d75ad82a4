// X11, D-Bus and the GL drivers keep allocations for the life of the process, some from libraries that are
// unloaded before the leak check runs, so they cannot be suppressed by name. Suites that open a display
// therefore skip the leak check; our own code is leak-checked by the offscreen suite, which opens none.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
