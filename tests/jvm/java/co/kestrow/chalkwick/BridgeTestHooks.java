package co.kestrow.chalkwick;

// Native hooks of the test library: make the game side send, and read the settings store back.
final class BridgeTestHooks {
    private BridgeTestHooks() {}

    // bundleid null: the message has no parameters.
    static native void sendMessage(String name, String bundleid);
    // Sends from a native thread the JVM has never seen, which the bridge must attach (and detach).
    static native void sendMessageFromNativeThread(String name);
    static native boolean getBool(String key);
    static native int getInt(String key);
    static native void setBool(String key, boolean value);
}
