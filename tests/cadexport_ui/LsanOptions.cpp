// Points LeakSanitizer at the repository's suppression file (leaks inside fontconfig
// and Qt's own start-up), also when the test runs outside ctest.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" VRD_SOURCE_DIR "/tests/lsan.supp";
}
