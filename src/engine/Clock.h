#pragma once

namespace verdant {

// Where real time comes from: the platform's monotonic clock, or a manual one in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds, monotonic
};

}  // namespace verdant
