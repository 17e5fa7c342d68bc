#include "persistence/CheckInternetConnection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/MConstant.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "persistence/HttpDate.h"
#include "persistence/SaveRules.h"

namespace verdant {

void CheckInternetConnection::Reset() {
  startTimestamp = 0.0;
  receivedAt = 0.0;
  completed = false;
  failed = false;
  if (Engine* e = Engine::Current(); e && e->prefs) e->prefs->SetString(MConstant::START_TIMESTAMPS, "0");
}

double CheckInternetConnection::RealNow() {
  Engine* e = Engine::Current();
  if (!e) return 0.0;
  return e->clock ? e->clock->Now() : e->GetTime().unscaledTime;
}

double CheckInternetConnection::SecondsSinceTimestamp() {
  // Written as a negated comparison so that NaN also counts as no time.
  if (!(startTimestamp > 0.0)) return 0.0;
  const double elapsed = RealNow() - receivedAt;
  return elapsed > 0.0 ? std::floor(elapsed) : 0.0;
}

void CheckInternetConnection::OnCreate() {
  // A time from an earlier check (an earlier launch, or an earlier scene) is never this one's.
  Reset();
}

void CheckInternetConnection::OnStart() {
  Reset();
  result = false;
  StartRoutine(GetTimestamp());
}

bool CheckInternetConnection::Convert2TimeStamp(const std::string& value) {
  const std::optional<double> parsed = HttpDate::Parse(value);
  // A time outside 1970-2100 is no time: a save built on it could never be read back.
  if (!parsed || !(*parsed > 0.0) || *parsed > SaveRules::LATEST_TIME_STAMP) return false;
  Log::Info("Network time " + value);
  startTimestamp = *parsed;
  receivedAt = RealNow();
  if (Engine* e = Engine::Current(); e && e->prefs) {
    e->prefs->SetString(MConstant::START_TIMESTAMPS, std::to_string(static_cast<long long>(*parsed)));
  }
  return true;
}

Routine CheckInternetConnection::GetTimestamp() {
  HttpClient* http = engine().http;
  if (http) {
    const double deadline = RealNow() + std::max(0.0, checkTimeout);
    for (const std::string& url : urls) {
      const double left = deadline - RealNow();
      if (!(left > 0.0)) {
        Log::Info("No time from " + url + ": the time check ran out of time");
        break;
      }
      HttpOptions options;
      options.connectTimeoutSeconds = std::min(connectTimeout, left);
      options.totalTimeoutSeconds = std::min(totalTimeout, left);
      std::shared_ptr<HttpRequest> request = http->Get(url, options);
      // The client keeps the limits; the deadline also covers one that does not.
      co_await WaitUntil{[&request, deadline] { return request->IsDone() || RealNow() >= deadline; }};
      if (!request->IsDone()) {
        Log::Info("No time from " + url + ": no answer in time");
        request.reset();  // cancels the transfer
        break;
      }
      const HttpResponse& answer = request->Response();
      const std::string* date = (!answer.isError && answer.HasHeaders()) ? answer.Header("Date") : nullptr;
      // An answer whose Date cannot be read counts as a failed address.
      if (date && Convert2TimeStamp(*date)) {
        dateString = *date;
        result = true;
        completed = true;
        co_return;
      }
      Log::Info("No time from " + url + ": " + (answer.error.empty() ? std::string("no readable Date") : answer.error));
      request.reset();
    }
  }
  result = false;
  startTimestamp = 0.0;
  failed = http && !urls.empty();
  if (Engine* e = Engine::Current(); e && e->prefs) e->prefs->SetString(MConstant::START_TIMESTAMPS, "0");
  completed = true;
}

}  // namespace verdant
