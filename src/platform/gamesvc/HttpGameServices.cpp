/*
 * Talks to the game's online service over HTTP for sign-in, leaderboards, cloud saves and device
 * links. Each operation checks its preconditions, builds a message and hands it to Start with an
 * answer function; Poll later runs that function when the request is done, so nothing completes
 * unless Poll is called regularly. InitializeInstance must come before Authenticate, which sets
 * signedIn_ from a stored token or by registering. Posting scores, reading the player's rank and
 * moving saves need that flag. Answer functions capture this object, and the token and last known
 * save version are kept in Storage.
 */
#include "platform/gamesvc/HttpGameServices.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "platform/gamesvc/LocalLeaderboardPanel.h"

namespace verdant {
namespace {

using json = nlohmann::json;

constexpr const char* kUnreachable = "The online service cannot be reached";

json ParseObject(const std::string& text) {
  // With exceptions off, malformed text parses to a discarded value. That, like an array or a
  // number, becomes an empty object here, because value() throws on anything that is not an
  // object.
  json j = json::parse(text, nullptr, false);
  return j.is_object() ? j : json::object();
}

// The server's word for a refusal, or what the transfer said when there was no answer. An
// answer without the service's word is from something else at that address (a plain web server
// where the page's origin has no service, a proxy whose service is down): no service there.
std::string Problem(const HttpResponse& r) {
  // Status 0 stands for no answer at all, so there is no body worth reading.
  if (r.status == 0) return kUnreachable;
  const json j = ParseObject(r.body);
  // The service's own message wins over the status, so a 404 carrying one is reported in its words
  // and not as unreachable.
  if (j.contains("message") && j["message"].is_string()) return j["message"].get<std::string>();
  if (r.status == 404 || r.status == 405 || r.status == 501 || r.status == 502 || r.status == 503 || r.status == 504) {
    return kUnreachable;
  }
  return "The online service refused that (" + std::to_string(r.status) + ")";
}

// Board ids are put into request paths without escaping, so only 1 to 64 ASCII letters, digits,
// underscores, hyphens and dots pass. A slash or question mark would change the path.
bool IsBoardId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
          c == '.')) {
      return false;
    }
  }
  return true;
}

std::vector<LeaderboardRow> Rows(const json& list, const std::string& playerId) {
  std::vector<LeaderboardRow> rows;
  if (!list.is_array()) return rows;
  for (const json& e : list) {
    // An entry without a whole-number score is skipped and the rest of the list is still used; a
    // missing rank or name only falls back to 0 or empty text.
    if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer()) continue;
    LeaderboardRow row;
    row.rank = e.value("rank", int64_t{0});
    row.name = e.value("name", std::string());
    row.score = e["score"].get<int64_t>();
    // Without the first test, an empty own id would match every entry that carries no playerId.
    row.isPlayer = !playerId.empty() && e.value("playerId", std::string()) == playerId;
    rows.push_back(std::move(row));
  }
  return rows;
}

// Fills in only the description of a save; the bytes stay empty. Missing fields become 0.
CloudSave SaveInfo(const json& j) {
  CloudSave s;
  if (!j.is_object()) return s;
  s.version = j.value("version", int64_t{0});
  s.level = j.value("level", 0);
  s.gold = j.value("gold", int64_t{0});
  s.savedAt = j.value("savedAt", 0.0);
  return s;
}

int64_t HeaderNumber(const HttpResponse& r, std::string_view name) {
  const std::string* v = r.Header(name);
  if (!v) return 0;
  // stoll throws on text that does not start with a number and on values out of range; both count
  // as 0, like a missing header. Trailing text is ignored, so "12x" gives 12.
  try {
    return std::stoll(*v);
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Keeps a request together with the function that takes its response, from Start until Poll has
// run it.
struct HttpGameServices::Call {
  std::shared_ptr<HttpRequest> request;
  Answer answer;
};

// Keys that are absent keep the defaults of Config. The first bad value ends the parse with a
// message in error and no configuration.
std::optional<HttpGameServices::Config> HttpGameServices::ParseConfig(std::string_view text, std::string& error) {
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "services.json: not a JSON object";
    return std::nullopt;
  }
  Config c;
  if (j.contains("server")) {
    if (!j["server"].is_string()) {
      error = "services.json: \"server\" must be text";
      return std::nullopt;
    }
    // Trailing slashes are cut off because each request path begins with its own.
    c.server = j["server"].get<std::string>();
    while (!c.server.empty() && c.server.back() == '/') c.server.pop_back();
    if (!c.server.empty() && c.server != "origin" && c.server.rfind("http://", 0) != 0 &&
        c.server.rfind("https://", 0) != 0) {
      error = "services.json: \"server\" must be an http:// or https:// address, \"origin\" or empty";
      return std::nullopt;
    }
  }
  for (auto [key, field] :
       {std::pair{"connectSeconds", &c.connectSeconds}, std::pair{"totalSeconds", &c.totalSeconds}}) {
    if (!j.contains(key)) continue;
    // Zero is refused and 120 is accepted. The type is tested first, since get<double>() throws on
    // text.
    if (!j[key].is_number() || !(j[key].get<double>() > 0) || j[key].get<double>() > 120) {
      error = std::string("services.json: \"") + key + "\" must be a number of seconds from above 0 to 120";
      return std::nullopt;
    }
    *field = j[key].get<double>();
  }
  return c;
}

// A stored token is loaded here but does not sign the player in; signedIn_ waits for Authenticate.
HttpGameServices::HttpGameServices(HttpClient* http, const Storage* storage, Config config)
    : http_(http), storage_(storage), config_(std::move(config)) {
  LoadToken();
}

HttpGameServices::~HttpGameServices() = default;

void HttpGameServices::Debug(std::string_view line) const {
  if (debugLog_) Log::Info(std::string("game services: ") + std::string(line));
}

void HttpGameServices::Notice(const std::string& line) const {
  if (onNotice) onNotice(line);
}

bool HttpGameServices::LoadToken() {
  if (!storage_) return false;
  const auto text = storage_->Read(kTokenFile);
  // Both small state files are ignored above 4096 bytes, before any parsing.
  if (!text || text->size() > 4096) return false;
  const json j = ParseObject(*text);
  // A token for another server is no use here: this device registers there anew.
  if (j.value("server", std::string()) != config_.server) return false;
  const std::string token = j.value("token", std::string());
  const std::string player = j.value("playerId", std::string());
  // The members are assigned only once every check has passed, so a bad file leaves no half-loaded
  // identity. Register and LinkDevice demand the same 64-character length.
  if (token.size() != 64 || player.empty()) return false;
  token_ = token;
  playerId_ = player;
  return true;
}

bool HttpGameServices::StoreToken(const std::string& playerId, const std::string& token) {
  // Memory is updated before the file, so a false result means the write failed or there is no
  // storage, while the new identity is already held for this run.
  token_ = token;
  playerId_ = playerId;
  // A new file in the data folder is readable by the user only (the platform's Storage makes it
  // so); the token is in no log line.
  return storage_ &&
         storage_->Write(kTokenFile, json{{"server", config_.server}, {"playerId", playerId}, {"token", token}}.dump());
}

// The save version this device last stored for its current player, which UploadSave sends as its
// base. It is 0 when nothing usable is stored or the file belongs to another player, as after a
// link to a different one.
int64_t HttpGameServices::KnownVersion() const {
  if (!storage_) return 0;
  const auto text = storage_->Read(kSaveStateFile);
  if (!text || text->size() > 4096) return 0;
  const json j = ParseObject(*text);
  if (j.value("playerId", std::string()) != playerId_) return 0;
  return j.value("version", int64_t{0});
}

void HttpGameServices::StoreVersion(int64_t version) const {
  if (storage_) storage_->Write(kSaveStateFile, json{{"playerId", playerId_}, {"version", version}}.dump());
}

void HttpGameServices::Start(HttpMessage message, Answer answer) {
  // Callers pass only a path, and the server's address is put in front here.
  message.url = config_.server + message.url;
  // Without a network client the answer runs before Start returns. Callers must therefore set
  // their own flags and counters first, as Register and ReportScore do.
  if (!http_) {
    HttpResponse none;
    none.error = "no network";
    answer(none);
    return;
  }
  HttpOptions options;
  options.connectTimeoutSeconds = config_.connectSeconds;
  options.totalTimeoutSeconds = config_.totalSeconds;
  auto call = std::make_unique<Call>();
  call->request = http_->Send(message, options);
  call->answer = std::move(answer);
  calls_.push_back(std::move(call));
}

void HttpGameServices::Poll() {
  // Answers run after the list is settled: an answer may start another call.
  std::vector<std::unique_ptr<Call>> done;
  // The index moves on only when nothing was erased, because erasing brings the next call into the
  // same place. Finished calls keep their starting order.
  for (size_t i = 0; i < calls_.size();) {
    if (calls_[i]->request->IsDone()) {
      done.push_back(std::move(calls_[i]));
      calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // The local list still owns each call here, so the response outlives its answer function.
  // Requests started by an answer are looked at in the next Poll.
  for (auto& call : done) call->answer(call->request->Response());
}

HttpMessage HttpGameServices::Authorised(std::string method, std::string path, std::string body) const {
  HttpMessage m{std::move(method), std::move(path), {{"Authorization", "Bearer " + token_}}, std::move(body)};
  // A GET has no body to describe, so only the other methods get a content type.
  if (m.method != "GET") m.headers.emplace_back("Content-Type", "application/json");
  return m;
}

void HttpGameServices::InitializeInstance(const GameServicesClientConfig&) {
  initialized_ = true;
  Debug("initialised");
}

void HttpGameServices::Register(Completion done) {
  // The completion joins the list before the check, so three sign-ins during one registration
  // cause one POST and three callbacks.
  waitingForRegistration_.push_back(std::move(done));
  if (registering_) return;
  registering_ = true;
  Start(HttpMessage{"POST", "/v1/devices", {{"Content-Type", "application/json"}}, "{}"},
        [this](const HttpResponse& r) {
          registering_ = false;
          // Success is decided left to right: a token already held is enough, and the reply is
          // then not stored. Otherwise it takes status 201, a 64-character token and a successful
          // StoreToken.
          const json j = ParseObject(r.body);
          // A device linked while this was under way keeps the player it was linked to.
          const bool ok =
              !token_.empty() || (!r.isError && r.status == 201 && j.value("token", std::string()).size() == 64 &&
                                  StoreToken(j.value("playerId", std::string()), j.value("token", std::string())));
          signedIn_ = ok;
          Debug(ok ? "registered" : "registration failed");
          if (!ok) Notice(Problem(r));
          // The list is moved out first, so a callback that signs in again adds to a fresh list
          // and not to the one being walked.
          auto waiting = std::move(waitingForRegistration_);
          waitingForRegistration_.clear();
          for (auto& d : waiting) {
            if (d) d(ok);
          }
        });
}

void HttpGameServices::Authenticate(bool silent, Completion done) {
  // The silent flag changes only this log line; both kinds of sign-in take the same path.
  Debug(silent ? "silent sign-in" : "interactive sign-in");
  if (!initialized_) {
    if (done) done(false);
    return;
  }
  // A device signs in with the token it was given; only the very first sign-in asks the
  // server for one.
  if (!token_.empty()) {
    signedIn_ = true;
    if (done) done(true);
    return;
  }
  Register(std::move(done));
}

void HttpGameServices::AuthenticateLocalUser(Completion done) {
  if (!activated_) {
    if (done) done(false);
    return;
  }
  Authenticate(false, std::move(done));
}

void HttpGameServices::ReportScore(int64_t score, std::string_view leaderboardId, Completion done) {
  if (!signedIn_ || !IsBoardId(leaderboardId) || score < 0) {
    if (done) done(false);
    return;
  }
  // Counted before Start, which may answer at once; the answer's decrement would otherwise take
  // the counter below zero.
  ++postsInFlight_;
  Start(Authorised("POST", "/v1/boards/" + std::string(leaderboardId) + "/scores", json{{"score", score}}.dump()),
        [this, done](const HttpResponse& r) {
          const bool ok = !r.isError && r.status == 200;
          // The last outstanding answer opens the waiting board, whether or not the post
          // succeeded. With two posts in flight the first answer leaves 1 and the second leaves 0,
          // which shows it.
          if (--postsInFlight_ == 0 && !showAfterPosts_.empty()) {
            const std::string board = std::move(showAfterPosts_);
            // A moved-from string has no guaranteed content, so the clear is what makes the next
            // emptiness test reliable.
            showAfterPosts_.clear();
            ShowLeaderboardUI(board);
          }
          Debug(ok ? "score posted" : "score not posted");
          if (!ok) Notice(r.status == 0 ? kUnreachable : "Score not posted: " + Problem(r));
          if (done) done(ok);
        });
}

void HttpGameServices::LoadTopScores(std::string_view leaderboardId, int count, RowsCompletion done) {
  if (!IsBoardId(leaderboardId)) {
    if (done) done(false, {});
    return;
  }
  // A count of 0 asks for 1 row and 500 asks for 100.
  count = std::clamp(count, 1, 100);
  Start(HttpMessage{"GET", "/v1/boards/" + std::string(leaderboardId) + "/top?limit=" + std::to_string(count), {}, {}},
        [this, done](const HttpResponse& r) {
          const bool ok = !r.isError && r.status == 200;
          if (!ok) Debug("board not loaded: " + (r.error.empty() ? std::to_string(r.status) : r.error));
          // Indexing a missing key gives null, which Rows turns into an empty list, so a
          // successful answer without entries is an empty board and not a failure.
          if (done) done(ok, ok ? Rows(ParseObject(r.body)["entries"], playerId_) : std::vector<LeaderboardRow>{});
        });
}

// Finds the rank by picking the player's own row out of the scores around them. Rank 0 with ok
// true means no row was the player's.
void HttpGameServices::LoadPlayerRank(std::string_view leaderboardId, RankCompletion done) {
  LoadScoresAroundPlayer(leaderboardId, [done](bool ok, std::vector<LeaderboardRow> rows) {
    int64_t rank = 0;
    for (const auto& row : rows) {
      if (row.isPlayer) rank = row.rank;
    }
    if (done) done(ok, rank);
  });
}

void HttpGameServices::LoadScoresAroundPlayer(std::string_view leaderboardId, RowsCompletion done) {
  // Unlike the top scores, this request depends on who is asking, so it needs a signed-in player.
  if (!signedIn_ || !IsBoardId(leaderboardId)) {
    if (done) done(false, {});
    return;
  }
  Start(Authorised("GET", "/v1/boards/" + std::string(leaderboardId) + "/me"), [this, done](const HttpResponse& r) {
    const bool ok = !r.isError && r.status == 200;
    if (!ok) Debug("rank not loaded: " + (r.error.empty() ? std::to_string(r.status) : r.error));
    if (done) done(ok, ok ? Rows(ParseObject(r.body)["around"], playerId_) : std::vector<LeaderboardRow>{});
  });
}

void HttpGameServices::SetLeaderboardTitle(std::string leaderboardId, std::string title) {
  titles_.emplace_back(std::move(leaderboardId), std::move(title));
}

void HttpGameServices::ShowLeaderboardUI(std::string_view leaderboardId) {
  if (!signedIn_) return;
  // The score just posted is part of the board shown: the board waits for the post's answer.
  if (postsInFlight_ > 0) {
    // One board is remembered; a later request made while posts are still in flight replaces it.
    showAfterPosts_ = std::string(leaderboardId);
    return;
  }
  std::string title(leaderboardId);
  // The loop does not stop at a match, so the title set last for an id wins. An id with no title
  // is shown as itself.
  for (const auto& [id, t] : titles_) {
    if (id == leaderboardId) title = t;
  }
  // The top ten and the player's rank, shown together once both are in.
  struct Board {
    int answers = 0;
    bool ok = true;
    std::vector<LeaderboardRow> top;
    int64_t rank = 0;
  };
  // Both answers come after this function has returned, so they share the half-filled board
  // through a shared pointer.
  auto board = std::make_shared<Board>();
  auto show = [this, board, title] {
    // The first answer makes the count 1 and returns; the second makes it 2 and shows the board,
    // whichever came first. Failures count too, or one failed request would leave the other
    // waiting forever.
    if (++board->answers < 2) return;
    Scene* scene = Scene::Active();
    if (!board->ok) {
      Notice(kUnreachable);
      return;
    }
    if (scene) LocalLeaderboardPanel::ShowRows(*scene, title, board->top, board->rank);
    Debug("leaderboard shown");
  };
  LoadTopScores(leaderboardId, kTopCount, [board, show](bool ok, std::vector<LeaderboardRow> rows) {
    // One failure sticks, so a later success cannot hide it and the board is not shown half
    // filled.
    board->ok = board->ok && ok;
    board->top = std::move(rows);
    show();
  });
  LoadPlayerRank(leaderboardId, [board, show](bool ok, int64_t rank) {
    board->ok = board->ok && ok;
    board->rank = rank;
    show();
  });
}

// True means a panel was open and is now closed, so the caller can treat the Back press as used.
bool HttpGameServices::CloseOnBack() {
  Scene* scene = Scene::Active();
  if (!scene || !LocalLeaderboardPanel::Find(*scene)) return false;
  LocalLeaderboardPanel::Close(*scene);
  return true;
}

void HttpGameServices::UploadSave(std::string bytes, SaveCompletion done) {
  SendSave(std::move(bytes), KnownVersion(), std::move(done));
}

// The base is the version the caller names and not the stored one. After a conflict that can be
// the version reported with it, which lets the player's choice replace the cloud's save.
void HttpGameServices::ReplaceCloudSave(std::string bytes, int64_t cloudVersion, SaveCompletion done) {
  SendSave(std::move(bytes), cloudVersion, std::move(done));
}

void HttpGameServices::SendSave(std::string bytes, int64_t baseVersion, SaveCompletion done) {
  if (!signedIn_) {
    if (done) done(false, {}, "Sign in to the leaderboard first");
    return;
  }
  HttpMessage m = Authorised("PUT", "/v1/save", Base64(bytes));
  // Authorised labels a PUT as JSON, but this body is Base64 text, so the whole header list is
  // replaced and the token has to be given again. A negative base version is sent as 0.
  m.headers = {{"Authorization", "Bearer " + token_},
               {"Content-Type", "text/plain"},
               {"X-Save-Encoding", "base64"},
               {"X-Base-Version", std::to_string(std::max<int64_t>(0, baseVersion))}};
  Start(std::move(m), [this, done](const HttpResponse& r) {
    const json j = ParseObject(r.body);
    if (!r.isError && r.status == 201) {
      const CloudSave saved = SaveInfo(j);
      // The version the server assigned becomes the base of the next upload: if the upload was
      // based on 4 and the answer says 5, the next one sends 5.
      StoreVersion(saved.version);
      if (done) done(true, saved, "");
      return;
    }
    // A conflict brings the cloud's save along, so the player can be told what is there.
    if (done) done(false, r.status == 409 && j.contains("cloud") ? SaveInfo(j["cloud"]) : CloudSave{}, Problem(r));
  });
}

void HttpGameServices::DownloadSave(SaveCompletion done) {
  if (!signedIn_) {
    if (done) done(false, {}, "Sign in to the leaderboard first");
    return;
  }
  Start(Authorised("GET", "/v1/save?encoding=base64"), [this, done](const HttpResponse& r) {
    if (r.isError || r.status != 200) {
      if (done) done(false, {}, r.status == 404 ? "There is no save in the cloud yet" : Problem(r));
      return;
    }
    CloudSave save;
    // The body holds nothing but the encoded save, so its description travels in headers.
    save.version = HeaderNumber(r, "X-Save-Version");
    save.level = static_cast<int32_t>(HeaderNumber(r, "X-Save-Level"));
    save.savedAt = static_cast<double>(HeaderNumber(r, "X-Save-Time"));
    auto bytes = FromBase64(r.body);
    // Decoding comes before StoreVersion, so a damaged body leaves the known version as it was.
    if (!bytes) {
      if (done) done(false, {}, "The cloud's answer was damaged");
      return;
    }
    save.bytes = std::move(*bytes);
    // Restoring this save makes it the one the next upload builds on.
    StoreVersion(save.version);
    if (done) done(true, std::move(save), "");
  });
}

void HttpGameServices::CreateLinkCode(TextCompletion done) {
  if (!signedIn_) {
    if (done) done(false, "Sign in to the leaderboard first");
    return;
  }
  Start(Authorised("POST", "/v1/link-codes", "{}"), [done](const HttpResponse& r) {
    const json j = ParseObject(r.body);
    // The one text argument carries the code on success and the reason on failure, so the flag has
    // to be read first.
    const bool ok = !r.isError && r.status == 201 && j.contains("code") && j["code"].is_string();
    if (done) done(ok, ok ? j["code"].get<std::string>() : Problem(r));
  });
}

// Needs no sign-in, as the code itself names the player to join. Success replaces the token and
// player id this device held before and signs it in.
void HttpGameServices::LinkDevice(std::string code, TextCompletion done) {
  Start(HttpMessage{"POST", "/v1/links", {{"Content-Type", "application/json"}}, json{{"code", code}}.dump()},
        [this, done](const HttpResponse& r) {
          const json j = ParseObject(r.body);
          const bool ok = !r.isError && r.status == 201 && j.value("token", std::string()).size() == 64 &&
                          StoreToken(j.value("playerId", std::string()), j.value("token", std::string()));
          if (ok) signedIn_ = true;
          if (done) done(ok, ok ? "" : Problem(r));
        });
}

std::string HttpGameServices::Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes becomes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Going through unsigned char keeps bytes from 128 up positive; a sign-extended value would
    // overwrite the neighbouring bits in v.
    const uint32_t a = static_cast<unsigned char>(bytes[i]);
    const uint32_t b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    const uint32_t c = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
    // Three bytes form 24 bits, read out as four 6-bit digits. "Ma" is 77, 97 and a filler 0,
    // which gives the digits 19, 22 and 4 and then padding: "TWE=".
    const uint32_t v = (a << 16) | (b << 8) | c;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

std::optional<std::string> HttpGameServices::FromBase64(std::string_view text) {
  auto value = [](char ch) -> int {
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') return ch - '0' + 52;
    if (ch == '+') return 62;
    if (ch == '/') return 63;
    return -1;
  };
  // Padding is required and line breaks are not skipped. Empty text passes and decodes to an empty
  // string, which differs from the nullopt of damaged text.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char ch = text[i + k];
      // Padding is accepted only in the last two places of the last group; elsewhere "=" has no
      // digit value and the text is refused.
      if (ch == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // Once padding has begun no digit may follow, so "TW=E" is refused.
      if (pad > 0 || (v[k] = value(ch)) < 0) return std::nullopt;
    }
    const uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                       (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
    out += static_cast<char>((n >> 16) & 255);
    // Each padding character removes one byte: "TWE=" has one and yields 77 and 97, while two
    // leave just the first byte.
    if (pad < 2) out += static_cast<char>((n >> 8) & 255);
    if (pad < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

}  // namespace verdant
