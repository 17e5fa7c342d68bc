/*
 * Answers the game's HTTP calls: registering and linking devices, posting and reading
 * leaderboards, and keeping one cloud save line per player. Every request first passes Before,
 * which handles CORS, the address's rate and the declared size; the route's handler then checks
 * its input, turns a bearer token into a player where one is needed, and calls the store. The
 * helpers that return an optional have already written the refusal when they return empty, so a
 * handler must return at once. Handlers run on several threads and share the store, the two rate
 * limiters and a short-lived cache of top lists.
 */
#include "server/Service.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "persistence/SaveFormat.h"
#include "server/Crypto.h"
#include "server/ScoreBound.h"

namespace verdant::server {
namespace {

using json = nlohmann::json;

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// The common shape of a refusal: `error` is a fixed code for programs, `message` a sentence for
// people. The 409 and 422 answers build the same two members themselves because they carry more.
void Refuse(httplib::Response& res, int status, std::string_view error, std::string_view message) {
  Reply(res, status, json{{"error", error}, {"message", message}});
}

// Text a person gave us (a name): valid UTF-8 with no control characters.
bool IsCleanText(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) return false;
    // The high bits of the first byte give the length of the sequence: 0xC3 >> 5 is 6, so two
    // bytes. A continuation byte in first place matches no case, gives 0 and is refused.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, before the loop below would read
    // past it.
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += n;
  }
  return true;
}

// The top cache relies on a space being refused here: its keys are the board, a space and the
// limit, so one board's keys cannot be taken for another's.
bool IsBoardId(std::string_view s) {
  if (s.empty() || s.size() > Service::kMaxBoardBytes) return false;
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
          c == '.')) {
      return false;
    }
  }
  return true;
}

// A test of shape only, which Authorise runs before it hashes the text, takes from a bucket or
// asks the store.
bool IsToken(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

json EntryJson(const BoardEntry& e) {
  return json{{"rank", e.rank}, {"playerId", e.playerId}, {"name", e.name}, {"score", e.score}, {"at", e.at}};
}

// uploadedAt goes out under the name savedAt, and the stored `start` text is left out.
json InfoJson(const SaveInfo& i) {
  return json{{"version", i.version}, {"hash", i.hash},          {"level", i.level},
              {"gold", i.gold},       {"savedAt", i.uploadedAt}, {"size", i.size}};
}

// PutSave stores this text beside the save and PostScore reads it back through StartFromJson. The
// member names must stay the same in both, or starts already stored would quietly fall back to
// defaults.
json StartJson(const ScoreBound::Start& s) {
  return json{
      {"level", s.level}, {"gold", s.gold}, {"storedRewardGold", s.storedRewardGold}, {"itemLevels", s.itemLevels}};
}

// With `false` the parser does not throw: unreadable text gives a discarded value, which is no
// object, and the result is then the start of a new game. A member that is missing from an object
// gets the default written here.
ScoreBound::Start StartFromJson(const std::string& text) {
  ScoreBound::Start s;
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return s;
  s.level = j.value("level", 1);
  s.gold = j.value("gold", int64_t{0});
  s.storedRewardGold = j.value("storedRewardGold", int64_t{0});
  s.itemLevels = j.value("itemLevels", std::vector<int32_t>{});
  return s;
}

// Each three bytes become four digits of six bits. A short last group is filled with zero bits,
// and n bytes give n + 1 real digits, the rest '=': the single byte "M" (0x4D) becomes "TQ==".
std::string ToBase64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// The reverse of ToBase64, with no line breaks or blanks allowed. Empty text gives an empty
// string.
std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t v = 0;
    size_t pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int d = -1;
      // '=' counts only in the last two places of the last group. Once one is seen, the test below
      // refuses a digit after it, so "TQ=A" fails.
      if (c >= 'A' && c <= 'Z') d = c - 'A';
      else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
      else if (c >= '0' && c <= '9') d = c - '0' + 52;
      else if (c == '+') d = 62;
      else if (c == '/') d = 63;
      else if (c == '=' && k >= 2 && i + 4 == text.size()) d = 0, ++pad;
      if (d < 0 || (pad > 0 && c != '=')) return std::nullopt;
      v = (v << 6) | static_cast<uint32_t>(d);
    }
    // Each '=' takes one byte off the group: "TQ==" has two and gives one byte.
    for (size_t k = 0; k < 3 - pad; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 255);
  }
  return out;
}

}  // namespace

// The state and the handlers behind Service. `options` must stay declared ahead of the two
// limiters, since members are initialised in the order of declaration and the limiters read their
// rates from it.
struct Service::Impl {
  // Held by reference, so the store must outlive the service.
  Store& store;
  Options options;
  struct Cached {
    // The moment the entry runs out, on the clock of Now().
    double until = 0;
    std::string body;
  };
  // Guards topCache; it is not held while the store is asked.
  std::mutex topMutex;
  std::unordered_map<std::string, Cached> topCache;  // "board limit" -> the answer's body
  // Before takes from the first limiter and Authorise from the second, so a request with a token
  // must have room in both.
  RateLimiter byAddress;
  RateLimiter byToken;

  Impl(Store& s, Options o)
      : store(s),
        options(std::move(o)),
        byAddress(options.addressPerSecond, options.addressBurst),
        byToken(options.tokenPerSecond, options.tokenBurst) {}

  // Seconds since 1970, or the clock given in the options. The limiters, the cache, link codes and
  // the score window all use it, so a substituted clock moves them together.
  double Now() const {
    if (options.now) return options.now();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }

  // Behind a proxy the socket's address is the proxy's own, and all clients would share one
  // bucket. The last entry of the header is the one the nearest proxy added, so "a, b, c" gives
  // "c"; the entries before it may be whatever the client sent. Without --behind-proxy the header
  // is ignored.
  std::string ClientAddress(const httplib::Request& req) const {
    if (options.behindProxy) {
      const std::string forwarded = req.get_header_value("X-Forwarded-For");
      if (!forwarded.empty()) {
        const size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        while (!last.empty() && last.front() == ' ') last.erase(0, 1);
        if (!last.empty()) return last;
      }
    }
    return req.remote_addr;
  }

  // Before runs ahead of the reading of the body, so there the declared Content-Length decides. A
  // length that stoull cannot parse or hold counts as too large.
  static bool TooLarge(const httplib::Request& req, size_t limit) {
    if (req.body.size() > limit) return true;
    const std::string length = req.get_header_value("Content-Length");
    if (length.empty()) return false;
    try {
      return std::stoull(length) > limit;
    } catch (...) {
      return true;
    }
  }

  // The first matching entry wins. Without an Origin header, or with an origin not on the list, no
  // header is added and the request still goes on; it is the browser that then keeps the answer
  // from the page.
  void AddCors(const httplib::Request& req, httplib::Response& res) const {
    const std::string origin = req.get_header_value("Origin");
    if (origin.empty()) return;
    for (const auto& allowed : options.corsOrigins) {
      if (allowed == "*" || allowed == origin) {
        res.set_header("Access-Control-Allow-Origin", allowed == "*" ? "*" : origin);
        res.set_header("Vary", "Origin");
        res.set_header("Access-Control-Expose-Headers",
                       "Retry-After, X-Save-Version, X-Save-Hash, X-Save-Level, X-Save-Time");
        return;
      }
    }
  }

  // Everything before a route: the address's rate, the body's size, CORS.
  httplib::Server::HandlerResponse Before(const httplib::Request& req, httplib::Response& res) {
    // Comes first so that the refusals below carry the headers too, and a web page can read why it
    // was refused.
    AddCors(req, res);
    // A browser's preflight carries no token and has no route, so it is answered here, before the
    // rate is counted. The browser may keep the answer for 600 seconds.
    if (req.method == "OPTIONS") {
      res.status = 204;
      res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type, X-Base-Version, X-Save-Encoding");
      res.set_header("Access-Control-Max-Age", "600");
      return httplib::Server::HandlerResponse::Handled;
    }
    // Take gives 0 for a request that may go ahead, so the branch runs only when there is a wait.
    if (const int wait = byAddress.Take("a:" + ClientAddress(req), Now())) {
      res.set_header("Retry-After", std::to_string(wait));
      Refuse(res, 429, "rate-limited", "Too many requests from this address; try again later.");
      return httplib::Server::HandlerResponse::Handled;
    }
    // A save a little over its cap is read and thrown away so its sender hears why; one far
    // over it is refused before reading.
    const bool isSave = req.method == "PUT" && req.path == "/v1/save";
    if (TooLarge(req, isSave ? kReadSaveBytes : kMaxBodyBytes)) {
      Refuse(res, 413, "too-large", isSave ? "A save may be at most 1 MiB." : "A request body may be at most 4 KiB.");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  }

  // The player a request's bearer token belongs to; else answers 401 or 429 and returns empty.
  std::optional<std::string> Authorise(const httplib::Request& req, httplib::Response& res) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    // With <= a header that holds the word Bearer and a blank but no token is refused here as
    // well.
    if (header.size() <= kBearer.size() || header.compare(0, kBearer.size(), kBearer) != 0) {
      Refuse(res, 401, "no-token", "This needs the device's token as an Authorization: Bearer header.");
      return std::nullopt;
    }
    const std::string token = header.substr(kBearer.size());
    if (!IsToken(token)) {
      Refuse(res, 401, "bad-token", "The token is not one of ours.");
      return std::nullopt;
    }
    // Only the digest goes further, as the key of both the bucket and the store's row, so neither
    // holds the token itself.
    const std::string hash = Crypto::Sha256Hex(token);
    // Taken before the lookup, so repeating an unknown token is slowed down as well and does not
    // reach the store each time.
    if (const int wait = byToken.Take("t:" + hash, Now())) {
      res.set_header("Retry-After", std::to_string(wait));
      Refuse(res, 429, "rate-limited", "Too many requests with this token; try again later.");
      return std::nullopt;
    }
    // The lookup is by the digest, which tells nothing about the token; the final check of the
    // stored digest takes the same time wherever the two would differ.
    const auto row = store.PlayerForToken(hash);
    if (!row || !Crypto::SameSecret(row->hash, hash)) {
      Refuse(res, 401, "bad-token", "The token is not one of ours.");
      return std::nullopt;
    }
    return row->playerId;
  }

  // The body as a JSON object; an empty body is an empty object. Else answers 400.
  static std::optional<json> Body(const httplib::Request& req, httplib::Response& res) {
    if (req.body.empty()) return json::object();
    json j = json::parse(req.body, nullptr, false);
    // Arrays and plain values are refused because the handlers look members up by name, which
    // throws on anything but an object.
    if (j.is_discarded() || !j.is_object()) {
      Refuse(res, 400, "bad-json", "The body must be a JSON object.");
      return std::nullopt;
    }
    return j;
  }

  // A "name" member: absent gives `fallback`; anything but clean text of 1 to 32 bytes answers 400.
  static std::optional<std::string> Name(const json& body, std::string fallback, httplib::Response& res) {
    if (!body.contains("name")) return fallback;
    const json& n = body["name"];
    // The type is tested first, since get_ref throws when the value is not a string.
    if (!n.is_string() || n.get_ref<const std::string&>().empty() ||
        n.get_ref<const std::string&>().size() > kMaxNameBytes || !IsCleanText(n.get_ref<const std::string&>())) {
      Refuse(res, 400, "bad-name", "A name is text of 1 to 32 bytes without control characters.");
      return std::nullopt;
    }
    return n.get<std::string>();
  }

  // The id is the first group of the route's pattern, so a route whose handler calls this must
  // capture the board there.
  std::optional<std::string> Board(const httplib::Request& req, httplib::Response& res) {
    const std::string board = req.matches[1];
    if (!IsBoardId(board)) {
      Refuse(res, 400, "bad-board", "A board id is 1 to 64 letters, digits, '.', '_' or '-'.");
      return std::nullopt;
    }
    return board;
  }

  // Register and Link both end here, so a linked device gets a token of its own. The plain token
  // exists only in this answer; the store is given its digest.
  json NewDevice(const std::string& playerId, const std::string& name) {
    const std::string token = Crypto::NewToken();
    store.AddToken(Crypto::Sha256Hex(token), playerId, Now());
    return json{{"playerId", playerId}, {"token", token}, {"name", name}};
  }

  // The name is checked before anything is stored, so a bad one leaves no player behind. The
  // player is created before NewDevice adds a token that refers to it.
  void Register(const httplib::Request& req, httplib::Response& res) {
    auto body = Body(req, res);
    if (!body) return;
    const std::string playerId = Crypto::NewId();
    auto name = Name(*body, "Gardener " + playerId.substr(0, 4), res);
    if (!name) return;
    store.CreatePlayer(playerId, *name, Now());
    Reply(res, 201, NewDevice(playerId, *name));
  }

  // As with tokens, the store gets the digest and the plain code goes out once, in this answer.
  void NewLinkCode(const httplib::Request& req, httplib::Response& res) {
    auto player = Authorise(req, res);
    if (!player) return;
    const std::string code = Crypto::NewLinkCode();
    store.AddLinkCode(Crypto::Sha256Hex(code), *player, Now() + kLinkCodeSeconds);
    Reply(res, 201, json{{"code", code}, {"expiresIn", kLinkCodeSeconds}});
  }

  // Asks for no token: the code itself shows which player the new device joins.
  void Link(const httplib::Request& req, httplib::Response& res) {
    auto body = Body(req, res);
    if (!body) return;
    // On a non-const object [] adds a null for a missing member, so a body without a code ends as
    // the same 404 as a wrong one.
    const json& code = (*body)["code"];
    // The digest matches only if the text is exactly what NewLinkCode hashed, so the typed code is
    // normalised first. Changing that form must keep the two in step.
    const std::string typed = code.is_string() ? Crypto::NormaliseLinkCode(code.get<std::string>()) : "";
    const auto player = typed.empty() ? std::nullopt : store.TakeLinkCode(Crypto::Sha256Hex(typed), Now());
    if (!player) {
      Refuse(res, 404, "unknown-code", "That code is wrong, used or more than ten minutes old.");
      return;
    }
    Reply(res, 201, NewDevice(*player, store.PlayerName(*player).value_or("")));
  }

  // Checks the board, token, body, score and name in that order, then holds the score against what
  // play could have earned, and only then writes.
  void PostScore(const httplib::Request& req, httplib::Response& res) {
    auto board = Board(req, res);
    if (!board) return;
    auto player = Authorise(req, res);
    if (!player) return;
    auto body = Body(req, res);
    if (!body) return;
    const json& score = (*body)["score"];
    // Numbers written as 5.0 or 1e3 parse as floating point and are refused. The unsigned test
    // must come before the signed read, where a value above INT64_MAX would turn negative.
    if (!score.is_number_integer() || (score.is_number_unsigned() && score.get<uint64_t>() > INT64_MAX) ||
        score.get<int64_t>() < 0) {
      Refuse(res, 400, "bad-score", "A score is a whole number from 0 to 9223372036854775807.");
      return;
    }
    auto name = Name(*body, store.PlayerName(*player).value_or(""), res);
    if (!name) return;
    const int64_t value = score.get<int64_t>();
    // The score must be one a game could reach since its last cloud save, or since the player
    // registered when there is none.
    const double now = Now();
    ScoreBound::Start start = ScoreBound::NewGame();
    // A save moves both the starting state and the start of the window: a player who registered
    // three days ago and saved an hour ago gets one hour of play from that save. With no creation
    // time the window is zero, and the bound is a new game's 2000 gold.
    double since = store.PlayerCreatedAt(*player).value_or(now);
    if (const auto save = store.LatestSaveInfo(*player)) {
      start = StartFromJson(save->start);
      since = save->uploadedAt;
    }
    const int64_t bound = ScoreBound::MaxGold(start, now - since);
    if (value > bound) {
      Reply(res, 422,
            json{{"error", "implausible-score"},
                 {"message", "No game could have reached that score in the time since the last save."},
                 {"max", bound}});
      return;
    }
    const int64_t best = store.PostScore(*board, *player, *name, value, now);
    {
      // Done after the store has the score, so that later reads fetch the new list. It drops the
      // board's entry for each limit; the blank in the prefix keeps "gold" from matching "gold2
      // 10". Other server processes keep their own entries until they run out.
      std::lock_guard lock(topMutex);
      std::erase_if(topCache,
                    [&](const auto& kv) { return kv.first.compare(0, board->size() + 1, *board + " ") == 0; });
    }
    const auto row = store.Find(*board, *player);
    // Rank 0 stands for a row that was not found.
    Reply(res, 200, json{{"best", best}, {"rank", row ? row->rank : 0}});
  }

  // Needs no token. An answer is kept as finished JSON text, so a hit costs neither a query nor a
  // new dump.
  void Top(const httplib::Request& req, httplib::Response& res) {
    auto board = Board(req, res);
    if (!board) return;
    int limit = 10;
    if (req.has_param("limit")) {
      const std::string text = req.get_param_value("limit");
      char* end = nullptr;
      const long n = std::strtol(text.c_str(), &end, 10);
      // strtol gives the largest or smallest long on overflow, so numbers too long to hold fail
      // the range test too.
      if (text.empty() || *end != '\0' || n < 1 || n > kMaxTop) {
        Refuse(res, 400, "bad-limit", "limit is a whole number from 1 to 100.");
        return;
      }
      limit = static_cast<int>(n);
    }
    // Built from the parsed number, so limit=10 and limit=010 share one entry.
    const std::string key = *board + " " + std::to_string(limit);
    const double now = Now();
    {
      // The lock ends with this block, so a slow query does not hold up other boards. Two requests
      // that miss together both ask the store, and the later one overwrites the entry.
      std::lock_guard lock(topMutex);
      auto it = topCache.find(key);
      if (it != topCache.end() && it->second.until > now) {
        res.status = 200;
        res.set_content(it->second.body, "application/json");
        return;
      }
    }
    json entries = json::array();
    for (const auto& e : store.Top(*board, limit)) entries.push_back(EntryJson(e));
    const std::string body = json{{"board", *board}, {"entries", entries}}.dump();
    // Zero or less turns the cache off. An entry that has run out stays until it is overwritten, a
    // score is posted to its board, or the table is cleared for size.
    if (options.topCacheSeconds > 0) {
      std::lock_guard lock(topMutex);
      if (topCache.size() > 4096) topCache.clear();  // boards are few; a flood of made-up ids is not kept
      topCache[key] = Cached{now + options.topCacheSeconds, body};
    }
    res.status = 200;
    res.set_content(body, "application/json");
  }

  void Me(const httplib::Request& req, httplib::Response& res) {
    auto board = Board(req, res);
    if (!board) return;
    auto player = Authorise(req, res);
    if (!player) return;
    const auto row = store.Find(*board, *player);
    // Having no score yet is a normal answer, not an error: 200 with a null rank and no score
    // member.
    if (!row) {
      Reply(res, 200, json{{"board", *board}, {"rank", nullptr}, {"around", json::array()}});
      return;
    }
    json around = json::array();
    for (const BoardEntry& e : store.AroundRanked(*board, *row, kAroundEachSide)) around.push_back(EntryJson(e));
    Reply(res, 200, json{{"board", *board}, {"rank", row->rank}, {"score", row->score}, {"around", around}});
  }

  // Reads the body, finds the player, undoes base64, checks the version and the save, then stores.
  // The store is written last, so no refusal before that changes anything.
  void PutSave(const httplib::Request& req, const httplib::ContentReader& reader, httplib::Response& res) {
    std::string body;
    bool over = false;
    // A game that cannot send bytes as they are (a browser's) sends them in base64.
    const bool base64 = req.get_header_value("X-Save-Encoding") == "base64";
    // Base64 turns each three bytes into four characters, rounded up to whole groups: for 1 MiB
    // that is 1398104 characters.
    const size_t cap = base64 ? (kMaxSaveBytes + 2) / 3 * 4 : kMaxSaveBytes;
    reader([&](const char* data, size_t length) {
      // Once `over` is set it stays set, so a small later piece is not added to the emptied body.
      // Returning true keeps the reader going to the end.
      if (!over && body.size() + length <= cap) {
        body.append(data, length);
      } else {
        over = true;
        body.clear();
      }
      return true;
    });
    if (over) {
      Refuse(res, 413, "too-large", "A save may be at most 1 MiB.");
      return;
    }
    auto player = Authorise(req, res);
    if (!player) return;
    if (base64) {
      auto decoded = FromBase64(body);
      if (!decoded) {
        Refuse(res, 400, "bad-save", "The save is not valid base64.");
        return;
      }
      body = std::move(*decoded);
    }
    int64_t base = 0;
    const std::string baseText = req.get_header_value("X-Base-Version");
    // No header means base 0, a device that knows of no cloud save.
    if (!baseText.empty()) {
      char* end = nullptr;
      base = std::strtoll(baseText.c_str(), &end, 10);
      // Text with no digits leaves `end` at its start, so this test catches it too.
      if (*end != '\0' || base < 0) {
        Refuse(res, 400, "bad-version", "X-Base-Version is the version this save was based on, 0 for none.");
        return;
      }
    }
    // Reading the save proves it is one and gives the numbers below. What is stored is the body as
    // sent, after base64 is undone, and the hash is of those same bytes.
    const auto decoded = SaveFormat::Read(body);
    if (!decoded.Ok()) {
      Refuse(res, 400, "bad-save", "That is not a Verdant save: " + decoded.error.ToString());
      return;
    }
    SaveInfo info;
    info.hash = Crypto::Sha256Hex(body);
    info.level = decoded.value->playerData ? decoded.value->playerData->level : 1;
    info.gold = decoded.value->playerData ? decoded.value->playerData->gold : 0;
    info.uploadedAt = Now();
    // Worked out now, while the save is decoded, so PostScore needs only this short text and not
    // the save.
    info.start = StartJson(ScoreBound::FromSave(*decoded.value)).dump();
    // The base version goes along with the write. Comparing it here first would leave a gap in
    // which another device's save could land.
    const PutSaveResult result = store.PutSave(*player, base, body, info);
    if (!result.stored) {
      // Version 0 means the cloud holds no save, sent as null. The answer describes both sides, so
      // the device can compare them without another request.
      json cloud = result.current.version > 0 ? InfoJson(result.current) : json(nullptr);
      Reply(res, 409,
            json{{"error", "version-conflict"},
                 {"message", "The cloud holds a newer save than the one this device started from."},
                 {"cloud", cloud},
                 {"upload",
                  json{{"basedOn", base}, {"level", info.level}, {"gold", info.gold}, {"savedAt", info.uploadedAt}}}});
      return;
    }
    Reply(res, 201, InfoJson(result.current));
  }

  // These names also stand in the list AddCors exposes; one missing there would be hidden from a
  // web page. The time is cut to whole seconds.
  static void SaveHeaders(httplib::Response& res, const SaveInfo& info) {
    res.set_header("X-Save-Version", std::to_string(info.version));
    res.set_header("X-Save-Hash", info.hash);
    res.set_header("X-Save-Level", std::to_string(info.level));
    res.set_header("X-Save-Time", std::to_string(static_cast<int64_t>(info.uploadedAt)));
  }

  void GetSave(const httplib::Request& req, httplib::Response& res) {
    auto player = Authorise(req, res);
    if (!player) return;
    const auto save = store.LatestSave(*player);
    if (!save) {
      Refuse(res, 404, "no-save", "There is no save in the cloud yet.");
      return;
    }
    SaveHeaders(res, save->info);
    res.status = 200;
    // Base64 is for clients that cannot take raw bytes, the counterpart of X-Save-Encoding on
    // upload.
    if (req.get_param_value("encoding") == "base64") res.set_content(ToBase64(save->bytes), "text/plain");
    else res.set_content(save->bytes, "application/octet-stream");
  }

  // Lets a device see whether the cloud has moved on without fetching the save itself.
  void GetSaveInfo(const httplib::Request& req, httplib::Response& res) {
    auto player = Authorise(req, res);
    if (!player) return;
    const auto info = store.LatestSaveInfo(*player);
    if (!info) {
      Refuse(res, 404, "no-save", "There is no save in the cloud yet.");
      return;
    }
    Reply(res, 200, InfoJson(*info));
  }
};

Service::Service(Store& store, Options options) : impl_(std::make_unique<Impl>(store, std::move(options))) {}
// Defined here because destroying the unique_ptr needs the whole Impl, which is known only in this
// file.
Service::~Service() = default;

// The handlers keep a plain pointer to Impl, so the service must outlive the server's use of them.
void Service::Mount(httplib::Server& server) {
  Impl* s = impl_.get();
  // The library has one limit for all routes, so it is the larger one for saves; Before applies
  // the smaller one to the rest.
  server.set_payload_max_length(kReadSaveBytes);
  server.set_pre_routing_handler([s](const auto& req, auto& res) { return s->Before(req, res); });
  // Catches what a handler throws, such as a database failure. The detail goes to stderr, and the
  // client gets only a fixed sentence.
  server.set_exception_handler([](const auto&, auto& res, std::exception_ptr e) {
    std::string what = "unknown";
    try {
      if (e) std::rethrow_exception(e);
    } catch (const std::exception& x) {
      what = x.what();
    } catch (...) {
    }
    std::fprintf(stderr, "verdant-server: %s\n", what.c_str());
    Refuse(res, 500, "server-error", "The server could not do that just now.");
  });
  // The library calls this for error statuses in general. A refusal written by a handler already
  // has a body and is left alone; bare ones, such as an unknown path, get the usual JSON.
  server.set_error_handler([](const auto&, auto& res) {
    if (res.body.empty()) {
      Refuse(res, res.status, res.status == 404 ? "not-found" : "error",
             res.status == 404 ? "No such address." : "The request could not be served.");
    }
  });
  // Makes a handler from a member function. Both captures are copies, because the lambda lives on
  // after Mount returns.
  auto route = [s](void (Impl::*fn)(const httplib::Request&, httplib::Response&)) {
    return [s, fn](const httplib::Request& req, httplib::Response& res) { (s->*fn)(req, res); };
  };
  // Asks the store only for its kind, a fixed word in the PostgreSQL store, so "ok" says the
  // server answers, not that the database does.
  server.Get("/v1/health", [s](const auto&, auto& res) {
    Reply(res, 200, json{{"status", "ok"}, {"db", s->store.Kind()}});
  });
  server.Post("/v1/devices", route(&Impl::Register));
  server.Post("/v1/link-codes", route(&Impl::NewLinkCode));
  server.Post("/v1/links", route(&Impl::Link));
  server.Post(R"(/v1/boards/([^/]+)/scores)", route(&Impl::PostScore));
  server.Get(R"(/v1/boards/([^/]+)/top)", route(&Impl::Top));
  server.Get(R"(/v1/boards/([^/]+)/me)", route(&Impl::Me));
  // Takes a content reader, so the body arrives in pieces and PutSave can apply its own cap;
  // `route` has no place for that argument.
  server.Put("/v1/save", [s](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) { s->PutSave(req, reader, res); });
  server.Get("/v1/save", route(&Impl::GetSave));
  server.Get("/v1/save/info", route(&Impl::GetSaveInfo));
}

}  // namespace verdant::server
