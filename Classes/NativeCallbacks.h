#pragma once
// What the Java side's native methods of AndroidJNI do. Call them on the engine's main
// thread only: the JNI entry points post them there, the headless runner's `native` line
// reaches them through the engine's callback registry.

void native_isAdColonyAdAvailable();
void native_AdColonyVideoShown();
void native_saveShareCallback();
// The banner's height as a decimal percentage; null counts as a string without digits.
void native_ScaleMyView(const char* utf8OrNull);

// Registers the four callbacks above under their Java names (safe to call again).
void registerNativeCallbacks();

// atoi's reading of `text` (blanks, a sign, digits; 0 when there are none), saturated at the
// int range instead of overflowing. Null reads as no digits.
int parseLikeAtoi(const char* text);
