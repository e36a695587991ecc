package jnitest;

import java.util.ArrayList;
import java.util.List;

/** Every static call the native side made, oldest first. */
public final class CallLog {
    public static volatile String dataDir;
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();

    private CallLog() {}

    /** One line per call: class.method signature, then each string argument quoted. */
    public static synchronized void record(String cls, String method, String signature, String... args) {
        StringBuilder line = new StringBuilder(cls).append('.').append(method).append(signature);
        for (String a : args) line.append(" \"").append(a).append('"');
        calls.add(line.toString());
        threads.add(Thread.currentThread().getName());
    }

    /** The calls since the last take, and forgets them. */
    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    public static synchronized List<String> takeThreads() {
        List<String> out = new ArrayList<>(threads);
        threads.clear();
        return out;
    }

    // For the bridge's own checks, not part of the game's Java side.
    public static void echo(String text) {
        record("jnitest/CallLog", "echo", "(Ljava/lang/String;)V", text);
    }

    public static void boom() {
        throw new IllegalStateException("thrown on purpose");
    }
}
