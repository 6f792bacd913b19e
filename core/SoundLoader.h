#pragma once
// Loads a list of sound files and registers each loaded one in the registry
// under its id; "allSndLoadComplete" comes once, after the last has finished.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/CallbackList.h"
#include "runtime/Subscription.h"

struct SndLoader {
  std::string id;
  std::string url;
  bool done = false;
};

class SoundLoader : public std::enable_shared_from_this<SoundLoader> {
 public:
  static constexpr const char* ALL_SND_LOAD_COMPLETE = "allSndLoadComplete";
  struct Entry {
    std::string id;
    std::string url;
  };

  void loadSounds(const std::vector<Entry>& list);
  void loadSound(const std::string& id, const std::string& url);
  bool isLoading() const { return counter < len; }

  // Listens for "allSndLoadComplete".
  runtime::Subscription onAllSndLoadComplete(std::function<void()> fn) { return complete_.add(std::move(fn)); }

 private:
  void finished();
  int len = 0;
  int counter = 0;
  std::vector<std::shared_ptr<SndLoader>> loaders;
  runtime::CallbackList complete_;
};
