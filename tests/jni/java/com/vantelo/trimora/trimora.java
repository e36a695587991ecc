package com.vantelo.trimora;

import jnitest.CallLog;

/** Stands in for the game's activity: records each call the native side makes. */
public class trimora {
    private static final trimora INSTANCE = new trimora();
    private static final String SIG = "()Lcom/vantelo/trimora/trimora;";

    private static trimora record(String method) {
        CallLog.record("com/vantelo/trimora/trimora", method, SIG);
        return INSTANCE;
    }

    public static trimora showMore() { return record("showMore"); }
    public static trimora hideMore() { return record("hideMore"); }
    public static trimora mainScreenTrue() { return record("mainScreenTrue"); }
    public static trimora mainScreenFalse() { return record("mainScreenFalse"); }
    public static trimora getInstance() { return record("getInstance"); }
}
