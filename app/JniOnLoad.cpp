// The library's load on the phone (and in the JVM test): keep the VM for the bridge's transport, install
// the screen capture's drawing half (the dress-up photo), then run the start hook. The host drives the
// application object from here on.

#include <jni.h>

#include "app/StartHook.h"
#include "bridge/jni/JniTransport.h"
#include "engine/render/GlScreenCapture.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm == nullptr || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    attachBridgeToJava(vm);
    easel::installGlScreenCapture();
    chalkwickStartHook();
    return JNI_VERSION_1_6;
}
