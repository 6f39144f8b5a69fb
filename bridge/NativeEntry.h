#pragma once
// The native entry of the bridge: one envelope of JSON text from the host (the JNI entry point and the
// simulated host both end here). Malformed JSON prints "error: on line N: TEXT" to stderr and changes
// nothing; any other input, however odd, is handed to NDKHelper::HandleMessage or ignored.

#include <string_view>

void CPPNativeCallHandler(std::string_view json);
