package co.kestrow.chalkwick;

import java.util.ArrayList;
import java.util.List;

// The phone app's end of the bridge, reduced to what the native side relies on: the static receiver and
// the native entry point. It records what it receives.
public class AndroidNDKHelper {
    private static final List<String> received = new ArrayList<>();

    public static void RecieveCppMessage(String json) {
        synchronized (received) {
            received.add(json);
        }
        // Lets the test prove that a throwing receiver leaves no exception pending in native code.
        if (json.contains("\"javaThrows\"")) throw new IllegalStateException("receiver failed on purpose");
    }

    public static native void CPPNativeCallHandler(String json);

    static List<String> takeReceived() {
        synchronized (received) {
            List<String> copy = new ArrayList<>(received);
            received.clear();
            return copy;
        }
    }
}
