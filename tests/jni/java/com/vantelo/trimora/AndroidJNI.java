package com.vantelo.trimora;

import java.io.File;

import jnitest.CallLog;

/** The bridge class: the share call the native side makes, and the native callbacks. */
public class AndroidJNI {
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();
    public static native void ScaleMyView(String percentage);

    /** Records the name, and whether the picture was already there when the share was asked for. */
    public static void SaveImageAndroidJNI(String fileName) {
        boolean exists = CallLog.dataDir != null && new File(CallLog.dataDir, fileName).isFile();
        CallLog.record("com/vantelo/trimora/AndroidJNI", "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
                fileName, exists ? "file exists" : "file missing");
    }
}
