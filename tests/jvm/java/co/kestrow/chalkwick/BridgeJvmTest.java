package co.kestrow.chalkwick;

import java.io.File;
import java.util.ArrayList;
import java.util.List;

// Loads the game library into a real JVM, launches the game and drives the bridge both ways. Exits 1 on any failure.
public final class BridgeJvmTest {
    private static final List<String> failures = new ArrayList<>();
    private static final String[] VIDEO_KEYS = {
        "video10Viewed", "video11Viewed", "video12Viewed", "video13Viewed", "video20Viewed", "video21Viewed",
        "video22Viewed", "video23Viewed", "video30Viewed", "video31Viewed", "video32Viewed", "video33Viewed"};

    private static void check(boolean condition, String what) {
        if (!condition) failures.add(what);
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) failures.add(what + ": expected " + expected + ", got " + actual);
    }

    private static String reply(String name, String params) {
        return "{\"calling_method_name\":\"" + name + "\",\"calling_method_params\":" + params + "}";
    }

    private static int videoFlagsSet() {
        int set = 0;
        for (String key : VIDEO_KEYS) set += BridgeTestHooks.getBool(key) ? 1 : 0;
        return set;
    }

    public static void main(String[] args) {
        String settings = System.getProperty("chalkwick.settings");
        if (settings == null) throw new IllegalArgumentException("-Dchalkwick.settings=FILE is required");
        for (String suffix : new String[] {"", "-wal", "-shm"}) new File(settings + suffix).delete();
        // The game first: its load gives the bridge its transport and runs the start hook. The hooks share
        // its store and bridge, and open the store at the test's file.
        System.loadLibrary("chalkwick");
        System.loadLibrary("chalkwick_jvm_hooks");
        check(!BridgeTestHooks.storeOpenBeforeHooks(), "nothing opens the store while the game library loads");
        checkEquals(settings, BridgeTestHooks.settingsPath(), "store in use");
        check(BridgeTestHooks.hasApplication(), "the game library's load runs the start hook");

        // The launch, with what a previous run may have left.
        BridgeTestHooks.setBool("isAdLoaded", true);
        BridgeTestHooks.setBool("unityAdLoaded", true);
        check(BridgeTestHooks.launch(), "the launch builds the first scene");
        checkEquals(List.of("{\"calling_method_name\":\"loadAdMobBanner\"}"), AndroidNDKHelper.takeReceived(),
                    "messages up to the end of the launch");
        check(!BridgeTestHooks.getBool("isAdLoaded"), "the launch clears isAdLoaded");
        check(!BridgeTestHooks.getBool("unityAdLoaded"), "the launch clears unityAdLoaded");
        checkEquals(2, BridgeTestHooks.getInt("useCase"), "useCase written by the first scene");

        // Replies through the native entry point.
        AndroidNDKHelper.CPPNativeCallHandler(reply("returnFromUnity", "{\"bundleid\":\"10\"}"));
        check(BridgeTestHooks.getBool("video10Viewed"), "returnFromUnity 10 sets video10Viewed");
        checkEquals(1, videoFlagsSet(), "video flags after returnFromUnity 10");

        AndroidNDKHelper.CPPNativeCallHandler(reply("returnFromUnity", "{\"bundleid\":\"14\"}"));
        checkEquals(1, videoFlagsSet(), "video flags after returnFromUnity 14");

        BridgeTestHooks.setBool("unityAdLoaded", false);
        AndroidNDKHelper.CPPNativeCallHandler(reply("returnFromUnity", "{\"bundleid\":\"x\"}"));
        check(BridgeTestHooks.getBool("unityAdLoaded"), "returnFromUnity \"x\" reads as 0: unityAdLoaded");

        // A character outside the basic plane reaches native code as a surrogate pair.
        AndroidNDKHelper.CPPNativeCallHandler(reply("returnFromUnity", "{\"bundleid\":\"11\uD83D\uDE00\"}"));
        check(BridgeTestHooks.getBool("video11Viewed"), "a reply holding an emoji still parses");

        AndroidNDKHelper.takeReceived();
        AndroidNDKHelper.CPPNativeCallHandler(reply("returnFromBanner", "{\"bundleid\":\"150\"}"));
        checkEquals(150, BridgeTestHooks.getInt("adData"), "adData after returnFromBanner 150");
        check(BridgeTestHooks.getBool("scaleY"), "returnFromBanner sets scaleY");
        checkEquals(List.of("{\"calling_method_name\":\"hideAd\"}"), AndroidNDKHelper.takeReceived(),
                    "messages after returnFromBanner");

        // Bad input changes nothing and does not bring the JVM down.
        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":");
        AndroidNDKHelper.CPPNativeCallHandler(null);
        AndroidNDKHelper.CPPNativeCallHandler(reply("returnFromBanner", "[\"999\"]"));
        AndroidNDKHelper.CPPNativeCallHandler("\uD800 lone surrogate");
        checkEquals(150, BridgeTestHooks.getInt("adData"), "adData after malformed replies");
        checkEquals(List.of(), AndroidNDKHelper.takeReceived(), "messages after malformed replies");

        // Messages from the game side.
        BridgeTestHooks.sendMessage("loadAdMobBanner", null);
        BridgeTestHooks.sendMessage("loadAdMobInterstitial", "loadADMob");
        BridgeTestHooks.sendMessage("", "ignored");
        BridgeTestHooks.sendMessage("x", "caf\u00e9 \uD83D\uDE00");
        checkEquals(List.of("{\"calling_method_name\":\"loadAdMobBanner\"}",
                            "{\"calling_method_name\":\"loadAdMobInterstitial\","
                                + "\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}",
                            "{\"calling_method_name\":\"x\",\"calling_method_params\":"
                                + "{\"bundleid\":\"caf\\u00E9 \\uD83D\\uDE00\"}}"),
                    AndroidNDKHelper.takeReceived(), "messages sent by the game");

        BridgeTestHooks.sendMessage("javaThrows", null);
        BridgeTestHooks.sendMessage("showAd", null);
        checkEquals(List.of("{\"calling_method_name\":\"javaThrows\"}", "{\"calling_method_name\":\"showAd\"}"),
                    AndroidNDKHelper.takeReceived(), "messages around a throwing receiver");

        BridgeTestHooks.sendMessageFromNativeThread("callUnityAd10");
        BridgeTestHooks.sendMessageFromNativeThread("savePhoto");
        checkEquals(List.of("{\"calling_method_name\":\"callUnityAd10\"}", "{\"calling_method_name\":\"savePhoto\"}"),
                    AndroidNDKHelper.takeReceived(), "messages sent from a native thread");

        if (failures.isEmpty()) {
            System.out.println("jvm bridge test passed");
            return;
        }
        for (String failure : failures) System.out.println("FAILED: " + failure);
        System.exit(1);
    }
}
