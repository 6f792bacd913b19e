#include "runtime/AskedNames.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace runtime::asked {

namespace {

// Process-wide on purpose: a diagnostic record of the whole run, not game state.
struct Record {
  std::mutex lock;
  std::FILE* file = nullptr;
  std::set<std::pair<Kind, std::string>, std::less<>> seen;

  Record() {
    const char* path = std::getenv("QX_ASKED_NAMES_FILE");
    if (path != nullptr && *path != '\0') file = std::fopen(path, "a");
  }
};

// Never destroyed: a name may still be asked while the process ends (every line is flushed as written).
Record& record() {
  static Record* instance = new Record();
  return *instance;
}

// The name of a kind as the record writes it (and the checker reads it).
std::string_view kindName(Kind kind) {
  switch (kind) {
    case Kind::MessageKey:
      return "message key";
    case Kind::Formula:
      return "formula";
    case Kind::SkinClass:
      return "skin class";
    case Kind::Bundle:
      return "bundle";
  }
  return "unknown";
}

}  // namespace

void note(Kind kind, std::string_view name) {
  Record& r = record();
  if (r.file == nullptr || name.empty()) return;
  const std::lock_guard<std::mutex> hold(r.lock);
  if (!r.seen.emplace(kind, std::string(name)).second) return;
  std::string text(name);
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';  // one line per name, whatever the name holds
  const std::string line = std::string(kindName(kind)) + "\t" + text + "\n";
  std::fwrite(line.data(), 1, line.size(), r.file);
  std::fflush(r.file);
}

}  // namespace runtime::asked
