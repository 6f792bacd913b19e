#pragma once
// One run of the game: every piece of game state that the static API of the
// core classes reaches (the bus, the tick clocks, the session record, the
// logger switches) belongs to the current context. The entry application makes
// one and keeps it current for the whole run; a test makes a fresh one per case.
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class IPlayerNotice;
class QXFunctionManager;
struct QXLoggerSwitches;
struct QXSessionData;
struct QXTickClocks;

class QXContext {
 public:
  QXContext();
  ~QXContext();
  QXContext(const QXContext&) = delete;
  QXContext& operator=(const QXContext&) = delete;

  // The current context; throws std::logic_error when none is current, so a
  // missing set-up shows at its first use instead of as a null dereference.
  static QXContext& current();
  static bool hasCurrent();

  // Makes a context current while it lives and then restores the previous one.
  class Scope {
   public:
    explicit Scope(QXContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    QXContext* previous_;
  };

  QXFunctionManager& functionManager();
  QXLoggerSwitches& loggerSwitches();
  QXTickClocks& tickClocks();
  QXSessionData& session();

  // Where the core shows the player a warning until the UI layer installs its own.
  IPlayerNotice& playerNotice();
  void setPlayerNotice(std::shared_ptr<IPlayerNotice> notice);

  // Slots for the registries of later layers, one object per type, made on
  // first use. Slots go before the core services, newest first, so a registry
  // may still remove its bus entries and tick tasks when it is destroyed.
  // A lookup is a short linear search: hot paths keep the reference.
  template <class T>
  T& slot() {
    if (T* found = findSlot<T>()) return *found;
    return emplaceSlot<T>();
  }

  template <class T>
  T* findSlot() {
    for (Slot& s : slots_)
      if (s.type == slotTag<T>()) return static_cast<T*>(s.object.get());
    return nullptr;
  }

  // Makes the slot of type T from these arguments; a second one is a fault.
  template <class T, class... Args>
  T& emplaceSlot(Args&&... args) {
    if (findSlot<T>() != nullptr) throw std::logic_error("QXContext: slot already made");
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *object;
    slots_.push_back(Slot{slotTag<T>(), std::move(object)});
    return ref;
  }

 private:
  // One address per slot type. typeid is not enough: two types of the same
  // name in anonymous namespaces of different files can compare equal.
  template <class T>
  static const void* slotTag() {
    static constexpr char tag = 0;
    return &tag;
  }
  struct Slot {
    const void* type;
    std::shared_ptr<void> object;
  };
  struct Core;

  std::unique_ptr<Core> core_;
  std::vector<Slot> slots_;
};
