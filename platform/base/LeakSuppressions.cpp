// LeakSanitizer's built-in suppressions for every program that links the
// platform: leaks inside system libraries that the platform's calls cause and
// that no code of ours can free. Compiled into sanitized builds only (g++
// names them one way, clang the other).
#if defined(__SANITIZE_ADDRESS__)
#define KESTRAV_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRAV_LEAK_CHECKED 1
#endif
#endif

#ifdef KESTRAV_LEAK_CHECKED

// The one list: a program that defined this hook too would replace it, so
// none does (test programs included).
//   - fontconfig loses a few bytes while it parses its configuration files,
//     which the font matcher (platform/gdi/FontMatch.cpp) makes it load;
//   - glibc's newlocale, with LOCPATH set, builds its search path with argz
//     and never frees it; the date functions make their time locale that way
//     (g++'s reports name the function __argz_add_sep, clang's argz_add_sep:
//     the entry matches both);
//   - GDK, running a caption or border drag itself when no desktop window
//     manager does (as on the test server), loses a region copy per drag.
//     The stack ends in cairo, so the entry names the copy: the platform
//     never copies a cairo region itself.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:argz_add_sep\n"
           "leak:cairo_region_copy\n";
}

#endif
