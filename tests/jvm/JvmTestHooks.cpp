// The JVM test's hooks, next to the real libchalkwick.so. Linked to it dynamically, so the store, the
// bridge and the application slot are the game's own: nothing here may carry a second copy of them.
// Loaded after libchalkwick.so, whose JNI_OnLoad has already given the bridge its transport and run the
// start hook; this JNI_OnLoad only points the store at the test's file.

#include <jni.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "app/AppDelegate.h"
#include "app/StartHook.h"
#include "bridge/MessageBridge.h"
#include "bridge/jni/JavaString.h"
#include "engine/platform/Settings.h"

namespace {

// Whether anything opened the store before the test could point it at its own file.
bool storeOpenBeforeHooks = false;

// Text that utf8FromJava yields no value for becomes "", so callers cannot tell it from an empty
// string.
std::string toString(JNIEnv* env, jstring text) { return utf8FromJava(env, text).value_or(""); }

// -Dchalkwick.settings=FILE, else $CHALKWICK_SETTINGS, else "" (the store's default place).
std::string settingsPath(JNIEnv* env) {
    std::string path;
    jclass system = env->FindClass("java/lang/System");
    jmethodID getProperty =
        system ? env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;")
               : nullptr;
    // When the class or method lookup fails, Java has an exception pending and no further lookup
    // or call is made; the check below clears it.
    if (getProperty != nullptr) {
        jstring key = env->NewStringUTF("chalkwick.settings");
        auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, getProperty, key));
        // The result is read only when the call did not throw, since most JNI calls are not
        // allowed while an exception is pending.
        if (!env->ExceptionCheck()) path = toString(env, value);
        env->DeleteLocalRef(key);
        if (value != nullptr) env->DeleteLocalRef(value);
    }
    // A failed property lookup must not leave JNI_OnLoad with a pending exception; it is dropped
    // and the environment variable gets its turn.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (system != nullptr) env->DeleteLocalRef(system);
    // A property set to the empty string counts as unset, so the environment variable is used then
    // too.
    if (path.empty()) {
        const char* fromEnvironment = std::getenv("CHALKWICK_SETTINGS");
        if (fromEnvironment != nullptr) path = fromEnvironment;
    }
    return path;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    // Returning JNI_ERR makes Java reject the library load.
    if (vm == nullptr || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    easel::Settings& settings = easel::Settings::instance();
    // Must be read before open() below, which would otherwise make the answer reflect this hook's
    // own work.
    storeOpenBeforeHooks = settings.isOpen();
    const std::string path = settingsPath(static_cast<JNIEnv*>(env));
    // With no path from either source the store is left exactly as it was found.
    if (!path.empty()) settings.open(path);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT jboolean JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_storeOpenBeforeHooks(JNIEnv*,
                                                                                                     jclass) {
    return storeOpenBeforeHooks ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jstring JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_settingsPath(JNIEnv* env,
                                                                                            jclass) {
    return env->NewStringUTF(easel::Settings::instance().path().c_str());
}

extern "C" JNIEXPORT jboolean JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_hasApplication(JNIEnv*,
                                                                                               jclass) {
    return chalkwickApplication() != nullptr ? JNI_TRUE : JNI_FALSE;
}

// False covers two cases: there is no application, or its launch returned false. hasApplication
// tells them apart.
extern "C" JNIEXPORT jboolean JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_launch(JNIEnv*, jclass) {
    AppDelegate* application = chalkwickApplication();
    if (application == nullptr) return JNI_FALSE;
    return application->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_sendMessage(JNIEnv* env, jclass,
                                                                                        jstring name,
                                                                                        jstring bundleid) {
    const std::string messageName = toString(env, name);
    // A null bundleid sends the message with no parameters at all, while an empty Java string
    // still sends a bundleid parameter holding "".
    if (bundleid == nullptr) {
        SendMessageWithParams(messageName);
        return;
    }
    const std::string utf8 = toString(env, bundleid);
    SendMessageWithParams(messageName, easel::ValueMap{{"bundleid", easel::Value(utf8)}});
}

extern "C" JNIEXPORT void JNICALL
Java_co_kestrow_chalkwick_BridgeTestHooks_sendMessageFromNativeThread(JNIEnv* env, jclass, jstring name) {
    // Converted before the thread starts, because a JNIEnv may be used only on the thread it
    // belongs to.
    const std::string messageName = toString(env, name);
    // A plain std::thread starts out unattached to the JVM, so the bridge is called from a thread
    // Java does not know. The lambda owns a copy of the name.
    std::thread sender([messageName] { SendMessageWithParams(messageName); });
    // Waits for the send call to return, so Java resumes only after it and the thread object is
    // never destroyed while joinable.
    sender.join();
}

extern "C" JNIEXPORT jboolean JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_getBool(JNIEnv* env, jclass,
                                                                                        jstring key) {
    return easel::Settings::instance().getBoolForKey(toString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jint JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_getInt(JNIEnv* env, jclass,
                                                                                   jstring key) {
    return easel::Settings::instance().getIntegerForKey(toString(env, key));
}

extern "C" JNIEXPORT void JNICALL Java_co_kestrow_chalkwick_BridgeTestHooks_setBool(JNIEnv* env, jclass,
                                                                                    jstring key,
                                                                                    jboolean value) {
    // Only the exact value JNI_TRUE stores true.
    easel::Settings::instance().setBoolForKey(toString(env, key), value == JNI_TRUE);
}
