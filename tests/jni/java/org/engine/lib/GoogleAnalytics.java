package org.engine.lib;

import jnitest.CallLog;

/** Stands in for the analytics client. */
public class GoogleAnalytics {
    private static final String SIG = "(Ljava/lang/String;)V";

    public static void setTrackerWithTrackingId(String id) {
        CallLog.record("org/engine/lib/GoogleAnalytics", "setTrackerWithTrackingId", SIG, id);
    }

    public static void sendScreen(String screenName) {
        CallLog.record("org/engine/lib/GoogleAnalytics", "sendScreen", SIG, screenName);
    }
}
