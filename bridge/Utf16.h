#pragma once
// Java hands strings over as UTF-16; the bridge speaks UTF-8.

#include <cstddef>
#include <string>

// Surrogate pairs become one four-byte character; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(const char16_t* units, size_t length);
