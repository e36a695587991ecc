package jnitest;

/** Test-only natives of the library: the headless runner inside it, and the bridge. */
public final class TestDriver {
    private TestDriver() {}

    /** Boots the game; null on success, else the error. */
    public static native String boot(String assetsDir, String dataDir);
    /** One runner script line ("tap 398 177", "wait 0.5"); null on success, else the error. */
    public static native String exec(String line);
    /** The runner's state dump as JSON. */
    public static native String dump();
    /** The bridge's static call with one string argument, or none when arg is null. */
    public static native boolean callStatic(String cls, String method, String signature, String arg);
    public static native boolean callStaticOnNewThread(String cls, String method, String signature, String arg);
    public static native void shutdown();
}
