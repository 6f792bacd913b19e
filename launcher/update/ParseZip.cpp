/*
 * Reads an inflated pack from front to back with one cursor, checking the remaining length before
 * each read. Every entry name passes the path filter before its content is read. Any failure
 * throws out of the constructor, so a partly read list never reaches a caller.
 */
#include "launcher/update/ParseZip.h"

#include <array>
#include <cstdint>

namespace pack {

namespace {

constexpr std::array<std::string_view, 2> kGameFolders{"config", "rsc"};
constexpr std::array<std::string_view, 3> kProgramNames{"qxlauncher", "qxgame", "Main"};

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The second test catches versioned libraries such as "libx.so.1", which do not end in ".so".
bool isProgramFile(std::string_view segment) {
  for (const std::string_view program : kProgramNames) {
    if (segment == program) return true;
  }
  return endsWith(segment, ".so") || segment.find(".so.") != std::string_view::npos;
}

}  // namespace

bool isGameFileName(std::string_view name) {
  for (const char c : name) {
    // As a signed char, a UTF-8 byte of 0x80 or more would be negative and be refused as a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':') return false;
  }
  bool first = true;
  bool inGameFolder = false;
  std::string_view rest = name;
  for (;;) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    // An empty segment covers an empty name, a leading slash and a doubled one, as in "config//a".
    if (segment.empty() || segment == "." || segment == ".." || isProgramFile(segment)) return false;
    // Only the first segment picks the folder; "rsc" deeper in a path does not count.
    if (first) {
      for (const std::string_view folder : kGameFolders) inGameFolder = inGameFolder || segment == folder;
      if (!inGameFolder) return false;
      first = false;
    }
    if (slash == std::string_view::npos) return true;
    rest = rest.substr(slash + 1);
    // A folder alone ("config/") names no file.
    if (rest.empty()) return false;
  }
}

}  // namespace pack

ParseZip::ParseZip(std::string_view inflated) {
  std::size_t at = 0;
  const auto need = [&](std::size_t bytes, const char* what) {
    // The cursor never passes the end, so this subtraction cannot wrap, whereas adding a large
    // length to the cursor could.
    if (inflated.size() - at < bytes) throw PackError(std::string("the pack ends inside ") + what);
  };
  need(1, "its entry count");
  const auto count = static_cast<std::int8_t>(inflated[at++]);
  for (int entry = 0; entry < count; ++entry) {
    need(1, "an entry's name length");
    // Read as signed, so a byte of 0x80 is -128 and is refused below together with 0.
    const auto nameLength = static_cast<std::int8_t>(inflated[at++]);
    if (nameLength <= 0) throw PackError("an entry's name length is " + std::to_string(nameLength));
    need(static_cast<std::size_t>(nameLength), "an entry's name");
    std::string name(inflated.substr(at, static_cast<std::size_t>(nameLength)));
    at += static_cast<std::size_t>(nameLength);
    if (!pack::isGameFileName(name)) throw PackError("the entry name \"" + name + "\" is outside the game's folders");
    need(4, "an entry's content length");
    std::uint32_t length = 0;
    // The cast stops sign extension from spoiling the higher bytes; 00 00 01 02 gives 258.
    for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(inflated[at++]);
    need(length, "an entry's content");
    list[std::move(name)] = std::string(inflated.substr(at, length));
    at += length;
  }
}
