#pragma once
// GL error checks, compiled in for debug builds only (glGetError stalls a real GPU pipeline).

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

}  // namespace easel::gl
