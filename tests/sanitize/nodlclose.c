/* Preloaded into the sanitized test runs: libraries the GL driver and SDL
   open and close again stay mapped, so the leak checker can still name what
   they hold at exit (and see it is still reachable). */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
