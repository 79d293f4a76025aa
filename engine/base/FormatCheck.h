#pragma once
// The compiler's check of printf-style arguments, for functions that format like printf.
// mingw-w64 formats through its own ISO C stdio when __USE_MINGW_ANSI_STDIO is 1 (so %zu and
// %lld are sound there), and GCC only checks against that with the gnu_printf archetype:
// plain printf there means the Microsoft runtime's rules and rejects %zu.

// Read after the C library's own headers, which may turn the ISO C stdio on themselves.
#include <cstdio>

#if defined(__MINGW32__)
#if !defined(__USE_MINGW_ANSI_STDIO) || !__USE_MINGW_ANSI_STDIO
#error "build with -D__USE_MINGW_ANSI_STDIO=1: the engine formats with ISO C's conversions"
#endif
#define ENGINE_FORMAT_CHECK(formatIndex, firstArgument) \
  __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define ENGINE_FORMAT_CHECK(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))
#endif
