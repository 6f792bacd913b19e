#pragma once
// A recorded battle ("golden battle"): everything a replay needs to play it
// again and what it must reach. The tollgate, the seed as its exact 64-bit
// pattern, the participants' fight data, every operation with the tick it
// entered the queue and the tick it runs at, the content it was played on,
// the end tick and result, and the state digest (whole and by named field)
// every CHECKPOINT_TICKS ticks and once more where the battle ended, so that a
// change late in a battle, or anywhere in one shorter than CHECKPOINT_TICKS,
// is seen too. Stored as JSON text; `read` takes outside bytes and refuses
// anything malformed with a reason, never throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/UserOperation.h"

struct GoldenBattle {
  static constexpr int CHECKPOINT_TICKS = 250;
  static constexpr int FORMAT = 2;  // 2: with the end state
  // Bytes of a bundle file a replay reads: the longest recorded battle is
  // some 30 KB, so this is room for battles a hundred times as long, and a
  // huge file is refused before it is read.
  static constexpr std::size_t MAX_FILE_BYTES = 8u * 1024u * 1024u;

  struct Participant {
    std::string userId;
    // FNV-1a over the participant's fight-data answer as AMF3 bytes.
    std::string fightData;
    // userWarriorID:warriorID of each battle warrior, in the holder's order.
    std::vector<std::string> warriors;
    bool operator==(const Participant&) const = default;
  };
  struct Operation {
    int queuedAt = 0;    // the last tick run when it entered the queue
    bool input = false;  // a player's, queued between ticks (else the battle's own, within a tick)
    UserOperation op;
  };
  struct Checkpoint {
    int tick = 0;
    std::uint64_t hash = 0;
    std::vector<std::uint64_t> fields;  // in the order of fieldNames (stored as one text)
  };

  std::int32_t tollgate = 0;
  int fightType = 0;
  std::uint64_t seedBits = 0;  // the seed's IEEE-754 pattern
  double formulaVersion = 0;
  std::string content;  // digest of the tables and grids the battle read
  std::vector<Participant> participants;
  std::vector<Operation> operations;
  int endTick = 0;
  std::string result;  // "won" or "lost"
  std::vector<std::string> fieldNames;
  std::vector<Checkpoint> checkpoints;
  // The digest as the battle ended, inside its end tick (its tick is endTick).
  Checkpoint endState;

  double seed() const;
  void setSeed(double seed);
  // An online fight: its operations came as the server's broadcasts.
  bool online() const;

  std::string write() const;
  static std::optional<GoldenBattle> read(std::string_view text, std::string* why = nullptr);
};

// The 16 lowercase hex digits of a digest, and back (nullopt unless exactly that).
std::string digestText(std::uint64_t value);
std::optional<std::uint64_t> digestValue(std::string_view text);
