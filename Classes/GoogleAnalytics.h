#pragma once
// Reports to the analytics client on the Java side. Neither call waits for the report.

class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const char* id);
    static void sendScreen(const char* screenName);
};
