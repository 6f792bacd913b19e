/*
 * Decides whether an address may go to the system browser and hands it over. mayOpen builds on
 * hostOf, which returns an empty host for whatever it does not accept, and open starts the program
 * without running mayOpen itself.
 */
#include "launcher/shell/BrowserLink.h"

#include <spawn.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace browser {

namespace {
std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

std::string hostOf(std::string_view url) {
  const std::string text = lower(url);
  std::size_t start = 0;
  if (text.rfind("https://", 0) == 0) {
    start = 8;
  } else if (text.rfind("http://", 0) == 0) {
    start = 7;
  } else {
    return {};
  }
  // Without a delimiter the count becomes huge and substr clamps it to the end of the text.
  std::string authority = text.substr(start, text.find_first_of("/?#", start) - start);
  // No user part: "http://update.host@elsewhere/" names elsewhere.
  if (authority.find('@') != std::string::npos) return {};
  // The port is dropped, so "Host:8080" yields "host".
  return authority.substr(0, authority.find(':'));
}

bool mayOpen(std::string_view url, std::string_view updateListAddress) {
  for (const char c : url) {
    // Refuses spaces and control characters; the cast keeps bytes from 0x80 up from counting as
    // negative.
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
  }
  const std::string host = hostOf(url);
  if (host.empty()) return false;
  return lower(url).rfind("https://", 0) == 0 || host == hostOf(updateListAddress);
}

bool open(const std::string& url) {
  std::string program = "xdg-open";
  // argv needs writable char pointers, hence the local copies.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  return posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

}  // namespace browser
