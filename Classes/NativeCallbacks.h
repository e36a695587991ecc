#pragma once
// What the Java side's native methods of AndroidJNI do. Call them on the engine's main
// thread only: the JNI entry points post them there, the headless runner calls them directly.

void native_isAdColonyAdAvailable();
void native_AdColonyVideoShown();
void native_saveShareCallback();
// The banner's height as a decimal percentage; null counts as a string without digits.
void native_ScaleMyView(const char* utf8OrNull);
