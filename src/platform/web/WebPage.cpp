/*
 * Thin calls from the game to the page's JavaScript functions. Texts from the page arrive as
 * malloc'd memory that Take copies and frees, and flags cross as integers because the interface is
 * plain C.
 */
#include "platform/web/WebPage.h"

#include <cstdlib>
#include <string>

// Defined in library.js.
extern "C" {
double verdant_page_now();
int verdant_page_sync();
char* verdant_page_files_notice();
void verdant_page_first_frame();
void verdant_page_frame(double ms, int presented);
void verdant_page_message(const char* text);
char* verdant_page_origin();
char* verdant_page_link();
}

namespace verdant {
namespace {
// A malloc'd text from the page as a string (empty for none), freed.
std::string Take(char* text) {
  // A std::string must not be built from null, so null becomes an empty string; free accepts null
  // as well.
  std::string out = text ? text : "";
  std::free(text);
  return out;
}
}  // namespace

std::string WebPage::Origin() { return Take(verdant_page_origin()); }
std::string WebPage::LinkParameter() { return Take(verdant_page_link()); }

double WebPage::Now() { return verdant_page_now(); }
bool WebPage::SyncStorage() { return verdant_page_sync() != 0; }

std::string WebPage::FilesNotice() { return Take(verdant_page_files_notice()); }
void WebPage::ReportFirstFrame() { verdant_page_first_frame(); }
void WebPage::ReportFrame(double milliseconds, bool presented) { verdant_page_frame(milliseconds, presented ? 1 : 0); }
// A string_view need not end in a null character, so a terminated copy is passed.
void WebPage::ShowMessage(std::string_view text) { verdant_page_message(std::string(text).c_str()); }

}  // namespace verdant
