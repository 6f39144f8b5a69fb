#pragma once
// GL error checks, compiled in for debug builds only (glGetError stalls a real GPU pipeline), and the
// extension lookup GL and EGL both need.

namespace easel::gl {

#ifdef NDEBUG
inline constexpr bool kCheckErrors = false;
#else
inline constexpr bool kCheckErrors = true;
#endif

// Logs every pending GL error with `where`; returns false when there was one.
bool logErrors(const char* where);

inline void check(const char* where) {
    if constexpr (kCheckErrors) logErrors(where);
}

// Whether a space-separated extension list (glGetString's or eglQueryString's, may be null) names that
// extension as a whole word, not as the start of a longer name.
bool hasExtension(const char* list, const char* name);

}  // namespace easel::gl
