#include "bridge/jni/JniTransport.h"

#include <memory>

#include "bridge/MessageBridge.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kHelperClass = "co/kestrow/chalkwick/AndroidNDKHelper";
constexpr const char* kReceiveMethod = "RecieveCppMessage";
constexpr const char* kReceiveSignature = "(Ljava/lang/String;)V";

// A thread the bridge attached is detached when it ends; a thread that dies attached hangs or aborts
// the VM.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

JNIEnv* currentEnv(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    attachedThread.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniTransport::JniTransport(JavaVM* vm) : vm_(vm) {
    JNIEnv* env = vm_ != nullptr ? currentEnv(vm_) : nullptr;
    if (env == nullptr) return;
    jclass found = env->FindClass(kHelperClass);
    if (found == nullptr) {
        clearException(env);
        return;
    }
    helperClass_ = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
}

JniTransport::~JniTransport() {
    // Never attaches here: this may run in the process's exit, when attaching is no longer safe.
    void* env = nullptr;
    if (vm_ != nullptr && helperClass_ != nullptr && vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK)
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(helperClass_);
}

bool JniTransport::deliver(const std::string& json) {
    JNIEnv* env = vm_ != nullptr ? currentEnv(vm_) : nullptr;
    if (env == nullptr) return false;

    jclass localClass = nullptr;
    jclass helper = helperClass_;
    if (helper == nullptr) {
        localClass = env->FindClass(kHelperClass);
        if (localClass == nullptr) {
            clearException(env);
            return false;
        }
        helper = localClass;
    }
    const auto releaseClass = [&] {
        if (localClass != nullptr) env->DeleteLocalRef(localClass);
    };

    jmethodID method = env->GetStaticMethodID(helper, kReceiveMethod, kReceiveSignature);
    if (method == nullptr) {
        clearException(env);
        releaseClass();
        return false;
    }
    // The envelope is ASCII (every other character is escaped), so modified UTF-8 is plain UTF-8 here.
    jstring text = env->NewStringUTF(json.c_str());
    if (text == nullptr) {
        clearException(env);
        releaseClass();
        return false;
    }
    env->CallStaticVoidMethod(helper, method, text);
    // A throwing receiver must not leave an exception pending for the engine's next JNI call.
    const bool threw = clearException(env);
    if (threw) easel::Log::warning("bridge: %s.%s threw; message dropped", kHelperClass, kReceiveMethod);
    env->DeleteLocalRef(text);
    releaseClass();
    return !threw;
}

void attachBridgeToJava(JavaVM* vm) {
    MessageBridge::instance().setTransport(std::make_shared<JniTransport>(vm));
}
