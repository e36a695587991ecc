package jnitest;

import java.io.File;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;

import com.vantelo.trimora.AndroidJNI;

/**
 * Loads the game's library into a real JVM, drives its scenes and native callbacks, and checks
 * every static call that came back: class, method, signature, string arguments, order.
 * Usage: JniTest LIBRARY ASSETS_DIR TRACKING_ID
 */
public final class JniTest {
    private static final String ACTIVITY = "com/vantelo/trimora/trimora.";
    private static final String ACTIVITY_SIG = "()Lcom/vantelo/trimora/trimora;";
    private static final String ANALYTICS = "org/engine/lib/GoogleAnalytics.";
    private static final String STRING_TO_VOID = "(Ljava/lang/String;)V";
    private static int failures = 0;

    private JniTest() {}

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    private static void expectCalls(String step, String... expected) {
        List<String> got = CallLog.take();
        if (!got.equals(Arrays.asList(expected))) {
            failures++;
            System.out.println("FAIL: " + step + "\n  expected " + Arrays.asList(expected) + "\n  got      " + got);
        }
    }

    private static void run(String line) {
        String error = TestDriver.exec(line);
        check(error == null, "'" + line + "': " + error);
    }

    private static String activity(String method) { return ACTIVITY + method + ACTIVITY_SIG; }

    private static String analytics(String method, String arg) {
        return ANALYTICS + method + STRING_TO_VOID + " \"" + arg + "\"";
    }

    private static String logLine(String text) { return "\"text\":\"" + text + "\""; }

    private static void expectInDump(String step, String... fragments) {
        String dump = TestDriver.dump();
        for (String f : fragments) check(dump.contains(f), step + ": dump lacks " + f);
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.out.println("usage: JniTest LIBRARY ASSETS_DIR TRACKING_ID");
            System.exit(2);
        }
        System.load(new File(args[0]).getAbsolutePath());
        File data = Files.createTempDirectory("trimora-jni").toFile();
        CallLog.dataDir = data.getPath();

        String bootError = TestDriver.boot(args[1], data.getPath() + "/");
        check(bootError == null, "boot: " + bootError);
        expectCalls("launch reports the tracker, then the splash hides the promotion button",
                analytics("setTrackerWithTrackingId", args[2]), activity("hideMore"));

        run("back");
        expectCalls("back key on the splash", activity("getInstance"));
        expectInDump("back key on the splash", logLine("Open Web View......"), logLine("Back Key Click"),
                "\"scene\":\"SplashActivity\"");

        run("tap 398 177");
        expectCalls("play opens the main menu",
                analytics("sendScreen", "Trimora_HelloWorld"), activity("showMore"), activity("mainScreenTrue"));

        run("back");
        expectCalls("back key on the main menu", activity("getInstance"));

        run("tap 180 890");
        expectCalls("share: promotion hidden, then the sheet for the saved picture",
                activity("hideMore"),
                "com/vantelo/trimora/AndroidJNI.SaveImageAndroidJNI" + STRING_TO_VOID
                        + " \"Image_Save.png\" \"file exists\"");
        run("wait 0.5");
        expectCalls("the promotion button comes back", activity("showMore"));

        nativeCallbacksArriveOnTheMainThread();
        bridgeEdges();

        TestDriver.shutdown();
        deleteTree(data);
        if (failures > 0) {
            System.out.println(failures + " JNI check(s) failed");
            System.exit(1);
        }
        System.out.println("JNI bridge test passed");
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) for (File c : children) deleteTree(c);
        if (!f.delete()) System.out.println("could not delete " + f);
    }

    // Called from a Java thread of their own; they take effect only when the next frame runs.
    private static void nativeCallbacksArriveOnTheMainThread() throws InterruptedException {
        Thread javaSide = new Thread(() -> {
            AndroidJNI.isAdColonyAdAvailable();
            AndroidJNI.AdColonyVideoShown();
            AndroidJNI.saveShareCallback();
            AndroidJNI.ScaleMyView("90");
            AndroidJNI.ScaleMyView(null);
            AndroidJNI.ScaleMyView("99999999999");
        }, "java-callbacks");
        javaSide.start();
        javaSide.join();
        String before = TestDriver.dump();
        check(!before.contains(logLine("Sharing Done")), "callbacks ran before the main thread's frame");
        run("frames 1");
        expectInDump("native callbacks",
                "{\"text\":\"AdColony ad Available\",\"title\":\"AdColony ad Available\"}",
                "{\"text\":\"AdColony Video Compelte\",\"title\":\"AdColony Video Compelte\"}",
                "\"isAdColonyAdAvailable\":false", logLine("Sharing Done"), logLine("90 View Scale"),
                logLine("0 View Scale"), logLine("2147483647 View Scale"));
        String dump = TestDriver.dump();
        check(dump.indexOf(logLine("90 View Scale")) < dump.indexOf(logLine("0 View Scale")),
                "callbacks kept their order");
        expectCalls("the callbacks call nothing back");
    }

    private static void bridgeEdges() {
        check(!TestDriver.callStatic("no/such/Clazz", "x", "()V", null), "a missing class is reported");
        check(!TestDriver.callStatic("com/vantelo/trimora/trimora", "missing", "()V", null),
                "a missing method is reported");
        check(!TestDriver.callStatic("com/vantelo/trimora/trimora", "showMore", "()V", null),
                "a method under the wrong signature is not found");
        check(!TestDriver.callStatic("org/engine/lib/GoogleAnalytics", "sendScreen", STRING_TO_VOID, null),
                "arguments that do not fit the signature are refused");
        expectInDump("failed lookups are logged",
                logLine("Failed to find class no/such/Clazz"),
                logLine("Failed to find static method id of missing in class com/vantelo/trimora/trimora"));
        expectCalls("failed lookups call nothing");

        check(TestDriver.callStatic("jnitest/CallLog", "boom", "()V", null), "a throwing method was found");
        expectInDump("a Java exception is cleared and logged", logLine("jnitest/CallLog.boom threw; the exception was cleared"));

        String text = "Gr\u00fc\u00dfe \uD83D\uDE00 a\u0000b";
        check(TestDriver.callStatic("jnitest/CallLog", "echo", STRING_TO_VOID, text), "echo found");
        expectCalls("strings survive the trip both ways", "jnitest/CallLog.echo" + STRING_TO_VOID + " \"" + text + "\"");

        check(TestDriver.callStaticOnNewThread("org/engine/lib/EngineActivity", "showInterstitialAd", "()V", null),
                "a native thread is attached for the call");
        expectCalls("the call from a native thread", "org/engine/lib/EngineActivity.showInterstitialAd()V");
        List<String> threads = CallLog.takeThreads();
        check(!threads.isEmpty() && !threads.get(threads.size() - 1).equals("main"),
                "the last call came from another thread: " + threads);
    }
}
