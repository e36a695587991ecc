package org.engine.lib;

import jnitest.CallLog;

/** Stands in for the engine's activity base class. */
public class EngineActivity {
    public static void showInterstitialAd() {
        CallLog.record("org/engine/lib/EngineActivity", "showInterstitialAd", "()V");
    }
}
