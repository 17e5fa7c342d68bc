// Verdant in a web page: the browser drives the frames (one host frame per animation frame),
// the player's folder lives in the browser's IndexedDB, and the page's own script (pre.js)
// has loaded that folder before main() runs.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/web/WebProbe.h"
#include "boosters/ScarecrowBooster.h"
#include "core/GameController.h"
#include "engine/HttpRequest.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/Login.h"
#include "persistence/SaveSystem.h"
#include "platform/gamesvc/HttpGameServices.h"
#include "platform/gamesvc/LocalGameServices.h"
#include "platform/sdl/SdlHost.h"
#include "platform/web/WebFileExchange.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"
#include "scene/MainScene.h"
#include "services/CloudBackup.h"
#include "services/GPGSIds.h"
#include "services/LinkCodeUI.h"
#include "ui/DialogManager.h"
#include "ui/ReportUI.h"

namespace {
using namespace verdant;

// Everything the page keeps alive between frames. main() returns once the loop is set up, so
// nothing here may live on its stack.
struct WebGame {
  GameContent content;
  WebHttpClient http;     // outlives the host, whose scene may still hold requests when it goes
  WebFileExchange files;  // likewise for the save tools' clipboard and file picker
  // The game service: Verdant's own server (the page's origin, or the address services.json
  // names), else the local stand-in; made after the host, whose storage they keep files in.
  std::unique_ptr<GameServicesSdk> services;
  std::unique_ptr<SdlHost> host;
  std::shared_ptr<HttpRequest> timeCheck;  // the browser test's look at the network time source
  bool firstFrameDrawn = false;
  // What the page found reading the player's files, told once the garden is up.
  std::string filesNotice;
  bool hidden = false;     // the page is in the background: no frames
  double hiddenAt = 0;     // WebPage::Now() when it was hidden
  bool stopped = false;    // another tab plays now: this one neither plays nor writes again
  double nextFrameAt = 0;  // WebPage::Now() before which an idle garden needs no frame
};
WebGame* game = nullptr;

// The controller is looked up, never created: a bare one would save an empty game, and one that
// has not finished loading saves nothing.
void SaveNow() {
  if (!game || !game->host || game->stopped) return;
  if (GameController* gc = GameController::Find()) gc->SaveInBackground();
  game->host->prefs().Save();
}

// The first frames of the main scene have shown the game's own notice about the save, if any;
// a notice of the page's about its copies comes after it (it says more).
void TellFilesNotice() {
  if (game->filesNotice.empty() || game->host->FramesDrawn() < 2) return;
  if (ReportUI* report = ReportUI::Find(); report && SaveSystem::LoadNotice().empty()) {
    report->ShowReport(game->filesNotice);
  }
  game->filesNotice.clear();
}

void OneFrame() {
  const double started = WebPage::Now();
  // An idle garden that shows nothing new needs no frame before its next picture is due (as a
  // desktop window sleeps), unless the player did something meanwhile.
  if (started < game->nextFrameAt && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  const int drawnBefore = game->host->FramesDrawn();
  const bool running = game->host->Frame();
  game->nextFrameAt = started + 1000.0 * game->host->SecondsBeforeNextFrame();
  if (game->host->FramesDrawn() != drawnBefore) {
    WebPage::ReportFrame(WebPage::Now() - started, game->host->frameFilter().LastFrameDrawn());
    if (!game->firstFrameDrawn) {
      game->firstFrameDrawn = true;
      WebPage::ReportFirstFrame();
    }
  }
  TellFilesNotice();
  if (!running) {
    // The game asked to quit (the second Back press has saved): the page stays, the loop stops.
    game->host->Finish();
    emscripten_cancel_main_loop();
    WebPage::ShowMessage("The garden is saved. Reload the page to play again.");
  }
}
}  // namespace

// Called by the page when it is hidden (another tab, the phone's home screen, closing): the
// game is saved, and stands still until it is shown again (no frames, no drawing).
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_page_hidden() {
  if (!game || !game->host || game->stopped) return;
  SaveNow();
  if (game->hidden) return;
  game->hidden = true;
  game->hiddenAt = WebPage::Now();
  emscripten_pause_main_loop();
}

// Called by the page when it is shown again: the game runs on, and the time it stood still is
// paid as an absence, by the same rules as at a launch.
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_page_shown() {
  if (!game || !game->host || game->stopped || !game->hidden) return;
  game->hidden = false;
  const double away = (WebPage::Now() - game->hiddenAt) / 1000.0;
  if (Login* login = Login::Find()) login->PayAbsence(away);
  game->host->frameFilter().RequestRedraw();
  game->nextFrameAt = 0;
  emscripten_resume_main_loop();
}

// Called by the page when another tab takes the game over (after saving here, unless the lock was
// taken by force): this page plays and writes no more.
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_page_stop() {
  if (!game || game->stopped) return;
  game->stopped = true;
  emscripten_pause_main_loop();
}

// Called by the page when a change of the player's files reached neither of its copies.
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_storage_failed() {
  // Told as any failed save is ("Your progress could not be saved").
  if (game && game->host && !game->stopped) game->host->storage().ReportWrite(false);
}

// Called by the page (loader.js) when the screen's safe area changes: how far a phone's notch,
// rounded corners and system bars reach in from each edge, in the canvas's pixels. The top bar
// and the footer keep clear of them; the garden is drawn under them.
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_safe_area(double top, double right, double bottom, double left) {
  if (!game || !game->host) return;
  game->host->engine().SetSafeInsets(
      {static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom), static_cast<float>(left)});
}

// Called by the page (loader.js) once the game's sounds, fetched after the first frame, are in
// their folder: the loop asked for meanwhile starts.
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_sounds_arrived() {
  if (game && game->host) game->host->audio().SoundsArrived();
}

// For the browser test: the sound device and the background loop, {"open":..,"loop":"..",
// "playing":..}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* verdant_sound_probe() {
  static std::string answer;
  if (!game || !game->host) return "{\"open\":false,\"loop\":\"\",\"playing\":false}";
  const SdlAudio& audio = game->host->audio();
  answer = std::string("{\"open\":") + (audio.IsOpen() ? "true" : "false") +
           ",\"loop\":" + nlohmann::json(audio.LoopClip()).dump() +
           ",\"playing\":" + (audio.IsLoopPlaying() ? "true" : "false") + "}";
  return answer.c_str();
}

// For the browser test: where an object is and what it shows (see WebProbe).
extern "C" EMSCRIPTEN_KEEPALIVE const char* verdant_probe(const char* path) {
  static std::string answer;
  Scene* scene = game && game->host ? game->host->engine().ActiveScene() : nullptr;
  answer = scene && path ? WebProbe::Describe(*scene, path) : "{\"found\":false}";
  return answer.c_str();
}

// For the browser test: the first call asks the network time source (the page's own origin)
// through the game's web client; later calls tell what came back.
extern "C" EMSCRIPTEN_KEEPALIVE const char* verdant_time_probe() {
  static std::string answer;
  if (!game || !game->host) return "{\"done\":false}";
  if (!game->timeCheck) game->timeCheck = game->http.Get(WebPage::Origin());
  if (!game->timeCheck->IsDone()) return "{\"done\":false}";
  const HttpResponse& r = game->timeCheck->Response();
  const std::string* date = r.Header("Date");
  answer = "{\"done\":true,\"status\":" + std::to_string(r.status) + ",\"error\":" + (r.isError ? "true" : "false") +
           ",\"date\":\"" + (date ? *date : std::string()) + "\"}";
  return answer.c_str();
}

// For the browser test: the idle reward's state, {"base":..,"rate":..,"dialog":..}: the time a save
// would store now (0 without one), the Scarecrow's gold per second away, and whether a dialog
// is open.
extern "C" EMSCRIPTEN_KEEPALIVE const char* verdant_idle_probe() {
  static std::string answer;
  Login* login = Login::Find();
  ScarecrowBooster* scarecrow = ScarecrowBooster::Find();
  DialogManager* dialog = DialogManager::Find();
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"base\":%.0f,\"rate\":%lld,\"dialog\":%s}", login ? login->SaveTimestamp() : 0.0,
                static_cast<long long>(scarecrow ? scarecrow->TotalAmount() : 0),
                dialog && dialog->IsOpen() ? "true" : "false");
  answer = buf;
  return answer.c_str();
}

// The game service data/services.json asks for: "origin" is the server that served the page (its
// /v1 API beside the site), an http(s) address another server that allows this page (CORS), and
// none the local stand-in. A page opened with ?link=CODE joins the player of the device that
// showed the code once the garden is up.
static bool UseGameServices() {
  HttpGameServices::Config config;
  if (std::ifstream in(std::string(WebPage::kContentFolder) + "/services.json", std::ios::binary); in) {
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = HttpGameServices::ParseConfig(text.str(), error);
    if (!parsed) {
      const std::string message = "cannot start: " + error;
      std::fprintf(stderr, "verdant: %s\n", message.c_str());
      WebPage::ShowMessage(message);
      return false;
    }
    config = *parsed;
  }
  const std::string& title = game->content.settingsScreen.leaderboardTitle;
  if (config.server == "origin") {
    config.server = WebPage::Origin();
    while (!config.server.empty() && config.server.back() == '/') config.server.pop_back();
  }
  if (config.server.empty()) {
    auto local = std::make_unique<LocalGameServices>(&game->host->storage());
    local->SetLeaderboardTitle(GPGSIds::leaderboard_high_gold, title);
    game->services = std::move(local);
  } else {
    auto online = std::make_unique<HttpGameServices>(&game->http, &game->host->storage(), config);
    online->SetLeaderboardTitle(GPGSIds::leaderboard_high_gold, title);
    online->onNotice = [](const std::string& text) {
      if (ReportUI* report = ReportUI::Find()) report->ShowReport(text);
    };
    game->services = std::move(online);
    if (std::string code = WebPage::LinkParameter(); !code.empty()) LinkCodeUI::startCode = std::move(code);
  }
  game->host->engine().gameServices = game->services.get();
  // A restore from the cloud starts the garden again from the restored save file.
  CloudBackup::reloadGame = [] {
    game->host->engine().LoadScene("Main", [](Scene& main) { BuildMainScene(main, game->content); });
  };
  return true;
}

int main() {
  game = new WebGame();
  try {
    game->content = GameContent::Load(WebPage::kContentFolder);
  } catch (const ContentError& e) {
    const std::string message = std::string("cannot start: ") + e.what();
    std::fprintf(stderr, "verdant: %s\n", message.c_str());
    WebPage::ShowMessage(message);
    return 1;
  }

  // A page may read the answers of its own origin only (another site's answer arrives as a
  // failure): the addresses the game checks its connection against, and the one whose Date
  // header gives the launch's time for the idle reward, are the page's own.
  game->content.ads.connectivityUrls = {WebPage::Origin()};
  game->content.time.urls = {WebPage::Origin()};

  SdlHostConfig config;
  config.assetsDir = WebPage::kAssetFolder;
  config.dataDir = WebPage::kDataFolder;
  config.makeStorage = [](const std::filesystem::path& folder) -> std::unique_ptr<PosixStorage> {
    return std::make_unique<WebStorage>(folder);
  };
  // One game per save is the page's Web Lock; the folder lives in the page's memory.
  config.lockDataFolder = false;
  game->host = std::make_unique<SdlHost>(std::move(config));
  std::string error;
  if (!game->host->Init(error)) {
    std::fprintf(stderr, "verdant: %s\n", error.c_str());
    WebPage::ShowMessage(error);
    return 1;
  }
  game->host->engine().http = &game->http;
  // The browser's clipboard, downloads and file picker, in place of SDL's.
  game->host->engine().files = &game->files;
  if (!UseGameServices()) return 1;
  // The page fetches the sounds once the garden is on the screen (they are a third of the
  // download and no browser plays a sound before the player's first touch).
  if (EM_ASM_INT({ return Module.verdantSoundsLater ? 1 : 0; })) game->host->audio().ExpectSoundsLater();
  // A page has nothing to quit to: the second Back press saves and the game stays.
  game->host->engine().canQuit = false;
  game->filesNotice = WebPage::FilesNotice();
  // A page has no window to close: anything that would close it saves instead and plays on.
  game->host->onQuitRequested = [] { SaveNow(); };
  game->host->onBackground = [] { SaveNow(); };
  game->host->Start([](Scene& s) { BuildMainScene(s, game->content); }, "Main");
  emscripten_set_main_loop(OneFrame, 0, false);
  return 0;
}
