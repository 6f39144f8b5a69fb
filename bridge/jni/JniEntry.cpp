// The native entry point the Java side calls with its replies.

#include <jni.h>

#include <optional>
#include <string>

#include "bridge/NativeEntry.h"
#include "bridge/jni/JavaString.h"
#include "engine/base/Log.h"

extern "C" JNIEXPORT void JNICALL
Java_co_kestrow_chalkwick_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jobject, jstring json) {
    const std::optional<std::string> text = utf8FromJava(env, json);
    if (!text) {
        easel::Log::warning("bridge: native call without a readable message, ignored");
        return;
    }
    CPPNativeCallHandler(*text);
}
