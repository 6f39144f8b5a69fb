/*
 * Borrows the string's UTF-16 units from the VM, converts them to UTF-8 in a copy of its own, and
 * gives the units back before returning.
 */
#include "bridge/jni/JavaString.h"

#include "bridge/Utf16.h"

std::optional<std::string> utf8FromJava(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        // A failed GetStringChars leaves an exception pending, which would break the caller's next
        // JNI call.
        env->ExceptionClear();
        return std::nullopt;
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    std::string utf8 = utf8FromUtf16(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return utf8;
}
