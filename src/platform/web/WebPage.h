#pragma once

#include <string>
#include <string_view>

namespace verdant {

// The page around the game in a browser build: where the packed content and the player's
// folder are in the page's file system, the clock the page measures with, and what the game
// tells the page (the first frame, frame times, a message for the player, that the player's
// folder changed and must be kept). The page's side is src/platform/web/pre.js and durable.js.
class WebPage {
 public:
  static constexpr const char* kContentFolder = "/data";  // packed data/
  static constexpr const char* kAssetFolder = "/assets";  // packed assets/
  static constexpr const char* kDataFolder = "/verdant";  // IndexedDB-backed, loaded before main()

  // The page's own address, "http://host:port/". Its answers carry the server's Date header
  // and, unlike another site's, may be read by the page: the browser's network time source.
  static std::string Origin();
  // Milliseconds since the page started loading (performance.now()).
  static double Now();
  // The player's folder changed: the page copies it at once into its own store (localStorage)
  // and writes it to IndexedDB after; a write already under way is followed by one more, so
  // the last change always lands. True when the change is kept already, false when it waits on
  // IndexedDB alone (the page's copy could not take it).
  static bool SyncStorage();
  // What the page found when it read the player's files at start (a copy that did not hold
  // together, the other one used), for the player; empty when all was well.
  static std::string FilesNotice();
  // The first frame is on the screen: the page hides its loading text.
  static void ReportFirstFrame();
  // One frame was drawn in this many milliseconds of the page's time; `presented`: it differed
  // from the last one and reached the screen (an unchanged one is dropped before drawing).
  static void ReportFrame(double milliseconds, bool presented);
  // The page's ?link= parameter, a link code from the player's other device; empty for none.
  // The address loses it at once, so a reload does not try the one-time code again.
  static std::string LinkParameter();
  // Shows a line of text over the page (a start-up failure, the game having stopped).
  static void ShowMessage(std::string_view text);
};

}  // namespace verdant
