/*
 * Forwards each call to a function of the page, converting strings on the way.
 */
#include "platform/web/WebPage.h"

#include <cstdlib>
#include <string>

// Defined in library.js.
extern "C" {
double verdant_page_now();
void verdant_page_sync();
void verdant_page_first_frame();
void verdant_page_frame(double ms);
void verdant_page_message(const char* text);
char* verdant_page_origin();
}

namespace verdant {

std::string WebPage::Origin() {
  char* origin = verdant_page_origin();
  // A null answer becomes an empty string; otherwise the text is copied before its buffer is
  // freed.
  std::string out = origin ? origin : "";
  std::free(origin);
  return out;
}

double WebPage::Now() { return verdant_page_now(); }
void WebPage::SyncStorage() { verdant_page_sync(); }
void WebPage::ReportFirstFrame() { verdant_page_first_frame(); }
void WebPage::ReportFrame(double milliseconds) { verdant_page_frame(milliseconds); }
// A string_view need not end in a zero byte, so a terminated copy is passed, which lives until the
// call returns.
void WebPage::ShowMessage(std::string_view text) { verdant_page_message(std::string(text).c_str()); }

}  // namespace verdant
