#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace verdant {

// Asks the configured web addresses, in order, for the current time (the Date header of their
// answer) once per launch, and keeps it for the idle reward: as the statics below and as text
// under "StartTimestamp" in the preferences. The check always ends, with or without a time, so
// whatever waits on `completed` gets through offline too, and it never takes longer than
// `checkTimeout`: an offline player (or one whose name lookups hang) is on the splash for at most
// that long, however many addresses there are.
class CheckInternetConnection : public Component {
 public:
  static constexpr double CONNECT_TIMEOUT = 5.0;  // seconds of real time per address
  static constexpr double TOTAL_TIMEOUT = 10.0;   // seconds of real time per address
  static constexpr double CHECK_TIMEOUT = 10.0;   // seconds of real time for the whole check

  Routine GetTimestamp();
  // Reads a Date header value; on success keeps the time (the statics and the preference) and
  // returns true. A value that is not an HTTP-date, or a time outside 1970-2100,
  // changes nothing and returns false.
  bool Convert2TimeStamp(const std::string& value);

  // Forgets any earlier check: no time, not completed, "StartTimestamp" "0".
  static void Reset();
  // Whole seconds of real time since the Date arrived (0 when no time was obtained), on the
  // platform's monotonic clock, so pauses, advertisements and frame stalls all count.
  static double SecondsSinceTimestamp();
  // The platform's monotonic clock reading, or the frame loop's real time without one.
  static double RealNow();

  // Set in the scene.
  std::vector<std::string> urls;
  // Limits in seconds of real time. Each address gets its own connect and total limits, cut
  // down to what is left of the whole check's.
  double connectTimeout = CONNECT_TIMEOUT;
  double totalTimeout = TOTAL_TIMEOUT;
  double checkTimeout = CHECK_TIMEOUT;

  std::string dateString;
  bool result = false;
  static inline double startTimestamp = 0.0;  // seconds since 1970-01-01 00:00 UTC; 0: none
  static inline bool completed = false;
  // The check asked the network (an address and a way to ask it) and got no time: the player is
  // offline, or every address failed. A host without a network never counts as offline.
  static inline bool failed = false;
  static inline double receivedAt = 0.0;  // RealNow() when the Date arrived

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace verdant
