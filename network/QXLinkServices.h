#pragma once
// What the network layer needs from the layers above it. The local messages
// and the screens sit higher up; they implement these and the entry
// application wires them in.
#include <cstdint>
#include <string>
#include <string_view>

// Player-visible texts of the local-message table.
class QXLinkTexts {
 public:
  virtual ~QXLinkTexts() = default;
  // The text of a key (what the table gives for a missing key).
  virtual std::string getLocalMessage(std::string_view key) = 0;
  // The "errorID" row with parameter 0 set to the code (it stays set on the row).
  virtual std::string errorIdText(std::int32_t code) = 0;
};

// The screens a failed reply touches.
class QXLinkUi {
 public:
  virtual ~QXLinkUi() = default;
  // One warning line rising over the screen; an empty text shows nothing.
  virtual void scrollWarn(const std::string& text) = 0;
  // Closes the modal wait window when one is open.
  virtual void closeWaitWindow() = 0;
  // Closes the arena screen when it is open.
  virtual void closeArenaScreen() = 0;
};

// Until the local-message table is wired in: every key reads as itself.
class QXKeyTextFallback final : public QXLinkTexts {
 public:
  std::string getLocalMessage(std::string_view key) override { return std::string(key); }
  std::string errorIdText(std::int32_t code) override { return "errorID " + std::to_string(code); }
};

// Until the screens exist: the warning lines go to the trace.
class QXTraceLinkUi final : public QXLinkUi {
 public:
  void scrollWarn(const std::string& text) override;
  void closeWaitWindow() override {}
  void closeArenaScreen() override {}
};
