// The batch program's default sanitizer options, in a build with AddressSanitizer.
//
// The plug-in is loaded with dlopen, so its thread-local variables live in a dynamic TLS block
// that glibc allocates with malloc. The sanitizer runtime of this compiler (GCC 12) intercepts
// __tls_get_addr and, whenever such a block starts 16 bytes into a page, takes the 16 bytes in
// front of it for a header that glibc versions before 2.25 wrote there (the block's start and
// size). glibc 2.36 writes no such header, and the leak check at exit then scans a made-up range
// and crashes, in one run and not in another, depending only on where the heap happened to put
// the block. The leak check does not need the interception to see those blocks: they are
// ordinary heap blocks that it reaches through glibc's own thread tables.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_ASAN 1
#endif

#if defined(ORVEX_ASAN)
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
