#pragma once
// Delivery to the phone's Java side: the static method RecieveCppMessage(String) of
// co/kestrow/chalkwick/AndroidNDKHelper, called through the JavaVM stored when the library was loaded.

#include <jni.h>

#include "bridge/BridgeTransport.h"

class JniTransport : public BridgeTransport {
  public:
    // vm must outlive the transport (a JavaVM lives as long as the process).
    explicit JniTransport(JavaVM* vm);
    ~JniTransport() override;

    // false when the class or method cannot be found (the pending exception is cleared).
    bool deliver(const std::string& json) override;

  private:
    JavaVM* vm_ = nullptr;
    // Found on the loading thread, whose class loader sees the app's classes; a thread the native side
    // attached itself only sees the system classes, so FindClass there would fail.
    jclass helperClass_ = nullptr;
};

// Called from the library's JNI_OnLoad: keeps vm and makes a JniTransport the bridge's transport.
void attachBridgeToJava(JavaVM* vm);
