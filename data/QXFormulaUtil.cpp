/*
 * Holds the formula module of the current context and passes every static call to that one shared
 * state. loadFormula stores the callbacks and starts a read; arrive then unscrambles, checks and
 * builds the module, and replaces the old one only on full success. The runFormula calls need a
 * module in force, give it a random generator on the first run, and turn a missing formula into an
 * error. Services must be set before loadFormula, and the key and salt before its read arrives.
 */
#include "data/QXFormulaUtil.h"

#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXSession.h"
#include "data/FormulaFile.h"
#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"
#include "runtime/AskedNames.h"

namespace {

struct FormulaState {
  QXFormulaSettings settings;
  QXFormulaServices services;
  std::unique_ptr<formula::FormulaModule> clz;
  bool isInitRandomSeed = false;
  double version = 0;
  std::function<void()> completeFunction;
  QXFormulaUtil::FailureCallback failureFunction;
  // Tells a read's completion whether it is still the load asked for last.
  std::uint64_t loadTicket = 0;
  // Stays empty until a random number is needed and no runtimeRandom service is set.
  std::optional<std::mt19937_64> deviceRandom;
  QXFormulaUtil::TimeFaultListener timeFault;

  // The module's call; a stop by wall time is told to the listener first.
  template <class Call>
  std::optional<double> guarded(std::string_view name, Call call) {
    try {
      return call();
    } catch (const FormulaTimeError& e) {
      LOGGER_ERROR("[QXFormulaUtil.runFormula]", name, " ", e.what());
      // Works on a copy, so a listener may replace or clear timeFault while it is running.
      if (const auto listener = timeFault) listener(std::string(name), e.what());
      throw;
    }
  }

  // Falls back to the key itself when there is no service, no row or no text.
  std::string message(std::string_view key) const {
    if (services.localMessage) {
      if (const auto row = services.localMessage(key)) {
        if (auto text = row->value()) return *std::move(text);
      }
    }
    return std::string(key);
  }

  std::string notFindFormula(std::string_view name) const {
    if (services.localMessage) {
      if (const auto row = services.localMessage(QXFormulaUtil::NOT_FIND_FORMULA)) {
        // The name is written into placeholder 0 of the shared row and stays there until the next
        // setValue.
        if (auto text = row->setValue(0, name).value()) return *std::move(text);
      }
    }
    return std::string(QXFormulaUtil::NOT_FIND_FORMULA) + ": " + std::string(name);
  }

  double runtimeRandom() {
    if (services.runtimeRandom) return services.runtimeRandom();
    if (!deviceRandom) deviceRandom.emplace(std::random_device{}());
    return std::uniform_real_distribution<double>(0.0, 1.0)(*deviceRandom);
  }

  void handOverGenerator() {
    // Set here and not in arrive, so loading a module without running a formula leaves
    // isInitRandomSeed false.
    isInitRandomSeed = true;
    LOGGER_WARN("[QXFormulaUtil.runFormula]has no random seed");
    clz->setRandomSeed(std::make_shared<QXRandomSeed>(runtimeRandom()));
  }

  void fail(const std::string& path, const std::string& reason) {
    completeFunction = nullptr;
    // Both callbacks are taken out of the state before the call, so onFailure may start a new load
    // without its callbacks being wiped afterwards. clz is not touched.
    const auto onFailure = std::exchange(failureFunction, nullptr);
    LOGGER_ERROR("[QXFormulaUtil.loadFormula]", path, " ", reason);
    if (onFailure) onFailure(path + ": " + reason);
  }

  void arrive(const std::string& path, double fileVersion, tables::FetchResult read) {
    if (!read.ok) return fail(path, read.error.empty() ? "cannot be read" : read.error);
    // A read that succeeds with no bytes counts as a failure too.
    if (read.bytes.empty()) return fail(path, "cannot be read");
    // Unscrambling comes first because openModuleFile checks the plain text against the key. A
    // wrong version or salt therefore shows up as a failure to open.
    const std::string plain = formula::scrambleWords(read.bytes, fileVersion, settings.SCRAMBLE_SALT);
    formula::OpenedModule opened = formula::openModuleFile(plain, fileVersion, settings.FORMULA_PUBLIC_KEY);
    if (!opened.ok) return fail(path, opened.error);
    std::unique_ptr<formula::FormulaModule> module;
    try {
      // Built in a local, so an exception leaves the module in force as it was. The limits are
      // taken from the settings now; changing them later affects later loads.
      module = std::make_unique<formula::FormulaModule>(
          opened.source, formula::moduleFileName(fileVersion),
          formula::Limits{settings.INSTRUCTION_BUDGET, settings.MEMORY_CAP,
                                         std::chrono::milliseconds(settings.TIME_LIMIT_MS), settings.SOURCE_CAP});
    } catch (const FormulaError& e) {
      return fail(path, e.what());
    }
    clz = std::move(module);
    failureFunction = nullptr;
    // Emptied before the call, so onComplete runs once and may itself call loadFormula.
    const auto onComplete = std::exchange(completeFunction, nullptr);
    if (onComplete) onComplete();
  }
};

// The context slot: the state is shared so that a read completing after the
// context has gone finds nothing to fill.
struct FormulaSlot {
  std::shared_ptr<FormulaState> state = std::make_shared<FormulaState>();
};

FormulaState& state() { return *QXContext::current().slot<FormulaSlot>().state; }

}  // namespace

void QXFormulaUtil::loadFormula(double version, std::function<void()> onComplete, FailureCallback onFailure) {
  const std::shared_ptr<FormulaState> shared = QXContext::current().slot<FormulaSlot>().state;
  // Thrown before anything is changed, so a load already pending keeps its callbacks and ticket.
  if (!shared->services.files) throw std::logic_error("QXFormulaUtil: no file source wired in");
  std::string path = std::string(FORMULA_DIR) + formula::moduleFileName(version) + std::string(FILE_EXTENSION);
  // Set when the load is asked for, not when it succeeds: decipherAsset uses this version even
  // while the read is pending or after it has failed.
  shared->version = version;
  shared->completeFunction = std::move(onComplete);
  shared->failureFunction = std::move(onFailure);
  // If a first load takes ticket 1 and a second takes 2 before the first read arrives, that read
  // finds 2 and is dropped without calling anyone.
  const std::uint64_t ticket = ++shared->loadTicket;
  // The game version goes into the request alone; failure reasons show the bare path.
  const std::string request = path + "?ver=" + QXSession::gameVersion();
  shared->services.files->readFile(
      request, [weak = std::weak_ptr<FormulaState>(shared), ticket, version, path](tables::FetchResult read) {
        // The lock also keeps the state alive while arrive and its callbacks run.
        const auto current = weak.lock();
        if (!current || current->loadTicket != ticket) return;
        current->arrive(path, version, std::move(read));
      });
}

double QXFormulaUtil::runFormula(std::string_view name) {
  // Noted before any check, so names that fail are recorded as well.
  runtime::asked::note(runtime::asked::Kind::Formula, name);
  FormulaState& s = state();
  if (!s.clz) throw FormulaError(s.message(NOT_FIND));
  if (!s.isInitRandomSeed) s.handOverGenerator();
  // An empty result means the module has no such formula; errors raised by the formula itself pass
  // through as exceptions.
  if (const auto result = s.guarded(name, [&] { return s.clz->call(name); })) return *result;
  throw FormulaError(s.notFindFormula(name));
}

double QXFormulaUtil::runFormula(std::string_view name, std::initializer_list<formula::Arg> args) {
  // An empty list still goes to the span overload, and so to callByObject rather than call.
  return runFormula(name, std::span<const formula::Arg>(args.begin(), args.size()));
}

std::int32_t QXFormulaUtil::runFormulaInt(std::string_view name) { return runtime::cutInt32(runFormula(name)); }

std::int32_t QXFormulaUtil::runFormulaInt(std::string_view name, std::initializer_list<formula::Arg> args) {
  return runtime::cutInt32(runFormula(name, args));
}

double QXFormulaUtil::runFormula(std::string_view name, std::span<const formula::Arg> args) {
  runtime::asked::note(runtime::asked::Kind::Formula, name);
  FormulaState& s = state();
  if (!s.clz) throw FormulaError(s.message(NOT_FIND));
  if (!s.isInitRandomSeed) s.handOverGenerator();
  if (const auto result = s.guarded(name, [&] { return s.clz->callByObject(name, args); })) return *result;
  throw FormulaError(s.notFindFormula(name));
}

std::string QXFormulaUtil::decipherAsset(std::string_view bytes) {
  const FormulaState& s = state();
  return formula::scrambleWords(bytes, s.version, s.settings.SCRAMBLE_SALT);
}

void QXFormulaUtil::setTimeFaultListener(TimeFaultListener listener) { state().timeFault = std::move(listener); }

// Stays true while a replacement is loading or after it has failed.
bool QXFormulaUtil::hasFormula() { return state().clz != nullptr; }

bool QXFormulaUtil::isInitRandomSeed() { return state().isInitRandomSeed; }

// Replaces all the services together, so a member left empty in the argument is cleared.
void QXFormulaUtil::setServices(QXFormulaServices services) { state().services = std::move(services); }

QXFormulaSettings& QXFormulaUtil::settings() { return state().settings; }
