#pragma once

#include <string>

// The game's bridge to the app's Java activity: analytics start, screen views, events and the
// device identifier, each a static method of the activity reached through the engine's JNI
// helper. A method that cannot be found is skipped silently.
class AppPlatform {
 public:
  static void InitGoogleAnalytics(int dispatchPeriod);
  static void SendAppView(std::string view);
  static void SendEvent(std::string category, std::string action, std::string label);
  static void Dispatch();
  // The device identifier: the activity's, else the host's stand-in; "" when neither has one.
  static std::string getUUID();
};
