package co.kestrow.chalkwick;

// Native hooks of the test's library next to libchalkwick.so: launch the game, make the game side send,
// and read the settings store back.
final class BridgeTestHooks {
    private BridgeTestHooks() {}

    // True when something opened the store before the hooks' load could point it at the test's file.
    static native boolean storeOpenBeforeHooks();
    static native String settingsPath();
    // The start hook has run (the game library's load runs it).
    static native boolean hasApplication();
    // The application's launch; false without an application or when its first scene failed.
    static native boolean launch();

    // bundleid null: the message has no parameters.
    static native void sendMessage(String name, String bundleid);
    // Sends from a native thread the JVM has never seen, which the bridge must attach (and detach).
    static native void sendMessageFromNativeThread(String name);
    static native boolean getBool(String key);
    static native int getInt(String key);
    static native void setBool(String key, boolean value);
}
