// Verdant in a web page: the browser drives the frames (one host frame per animation frame),
// the player's folder lives in the browser's IndexedDB, and the page's own script (pre.js)
// has loaded that folder before main() runs.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/web/WebProbe.h"
#include "core/GameController.h"
#include "engine/HttpRequest.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlHost.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"
#include "scene/GameContent.h"
#include "scene/JsonFields.h"
#include "scene/MainScene.h"

namespace {
using namespace verdant;

// Everything the page keeps alive between frames. main() returns once the loop is set up, so
// nothing here may live on its stack.
struct WebGame {
  GameContent content;
  WebHttpClient http;  // outlives the host, whose scene may still hold requests when it goes
  std::unique_ptr<SdlHost> host;
  std::shared_ptr<HttpRequest> timeCheck;  // the browser test's look at the network time source
  bool firstFrameDrawn = false;
};
WebGame* game = nullptr;

// The controller is looked up, never created: a bare one would save an empty game, and one that
// has not finished loading saves nothing.
void SaveNow() {
  if (!game || !game->host) return;
  if (GameController* gc = GameController::Find()) gc->SaveInBackground();
  game->host->prefs().Save();
}

void OneFrame() {
  const double started = WebPage::Now();
  const int drawnBefore = game->host->FramesDrawn();
  const bool running = game->host->Frame();
  if (game->host->FramesDrawn() != drawnBefore) {
    WebPage::ReportFrame(WebPage::Now() - started);
    if (!game->firstFrameDrawn) {
      game->firstFrameDrawn = true;
      WebPage::ReportFirstFrame();
    }
  }
  if (!running) {
    // The game asked to quit (the second Back press has saved): the page stays, the loop stops.
    game->host->Finish();
    emscripten_cancel_main_loop();
    WebPage::ShowMessage("The garden is saved. Reload the page to play again.");
  }
}
}  // namespace

// Called by the page when it is hidden (another tab, the phone's home screen, closing): the
// frames stop then, so the game is saved from here, and the folder written to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_page_hidden() { SaveNow(); }

// Called by the page (loader.js) when the screen's safe area changes: how far a phone's notch,
// rounded corners and system bars reach in from each edge, in the canvas's pixels. The top bar
// and the footer keep clear of them; the garden is drawn under them.
extern "C" EMSCRIPTEN_KEEPALIVE void verdant_safe_area(double top, double right, double bottom, double left) {
  if (!game || !game->host) return;
  game->host->engine().SetSafeInsets(
      {static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom), static_cast<float>(left)});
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
  game->host = std::make_unique<SdlHost>(std::move(config));
  std::string error;
  if (!game->host->Init(error)) {
    std::fprintf(stderr, "verdant: %s\n", error.c_str());
    WebPage::ShowMessage(error);
    return 1;
  }
  game->host->engine().http = &game->http;
  // A page has no window to close: anything that would close it saves instead and plays on.
  game->host->onQuitRequested = [] { SaveNow(); };
  game->host->onBackground = [] { SaveNow(); };
  game->host->Start([](Scene& s) { BuildMainScene(s, game->content); }, "Main");
  emscripten_set_main_loop(OneFrame, 0, false);
  return 0;
}
