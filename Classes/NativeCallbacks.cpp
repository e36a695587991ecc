#include "NativeCallbacks.h"

void native_isAdColonyAdAvailable() {}
void native_AdColonyVideoShown() {}
void native_saveShareCallback() {}
void native_ScaleMyView(const char*) {}
