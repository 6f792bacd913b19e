#pragma once
// The new application's address goes to the system browser only when it is
// https, or http on the update server's own host; it is handed over as one
// argument, never through a shell.
#include <string>
#include <string_view>

namespace browser {

// The host of an http or https address ("" when it is neither).
std::string hostOf(std::string_view url);

bool mayOpen(std::string_view url, std::string_view updateListAddress);

// Starts "xdg-open URL" without waiting; false when it could not start.
bool open(const std::string& url);

}  // namespace browser
