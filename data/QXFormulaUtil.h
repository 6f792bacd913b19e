#pragma once
// The named formulas: loads the formula module of the version the server
// names and calls its formulas by name. The module in force is one per run of
// the game context; each completed load replaces it.
//
//   QXFormulaUtil::runFormula("energy_recovery");                     // Formula.energy_recovery()
//   QXFormulaUtil::runFormula("prize_silver", {{"manor_lv", 12}, {"silver_num", 40}});
//                                                                     // Formula.prize_silverByObject{...}
//   QXFormulaUtil::runFormula("collect_count", {});                   // empty object: ...ByObject too
//
// Arguments are (key, number) pairs; a caller with a list at hand passes a
// span. A call runs the module's function as the module's load left it
// (FormulaModule.h), under the sandbox's limits: it costs one look-up of the
// name, a fresh table of the arguments and the Lua call itself.
//
// A module file is accepted only when it is signed with
// settings().FORMULA_PUBLIC_KEY, which no build sets of its own: the
// start-up takes it from the installed configuration (InstalledFormulaKey.h).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/FormulaError.h"
#include "data/FormulaModule.h"
#include "data/QXFormulaSettings.h"
#include "data/QXLocalMessage.h"
#include "data/TableSource.h"

// What the start-up wires in.
struct QXFormulaServices {
  // Reads module files (the application files, or fetches by address when
  // there is no file access).
  std::shared_ptr<tables::TableSource> files;
  // The local-message row of a key, or null.
  std::function<std::shared_ptr<QXLocalMessage>(std::string_view key)> localMessage;
  // The runtime's own random source, [0, 1); empty: a generator seeded from the device.
  std::function<double()> runtimeRandom;
};

class QXFormulaUtil {
 public:
  static constexpr std::string_view FORMULA_DIR = "rsc/res/formula/";
  // Module files carry no extension of their own.
  static constexpr std::string_view FILE_EXTENSION = "";
  static constexpr std::string_view NOT_FIND = "notFind";
  static constexpr std::string_view NOT_FIND_FORMULA = "notFindFormula";

  using FailureCallback = std::function<void(const std::string& reason)>;

  // Reads, unscrambles, verifies and loads the module of that version and
  // makes it the one in force, then calls onComplete once. A module that
  // cannot be read, fails its signature, does not load or has no Formula
  // table is not put in force: the module before stays, and onFailure gets
  // the reason. A later call replaces a pending one, whose callbacks are then
  // never called. Both run as events of their own, never inside this call.
  static void loadFormula(double version, std::function<void()> onComplete, FailureCallback onFailure = {});

  // Formula.<name>(). Throws FormulaError: "notFind" text without a module,
  // "notFindFormula" text with the name when the module lacks it, or the
  // formula's own error. A call stopped by the wall-time limit throws
  // FormulaTimeError and first tells the time fault's listener.
  static double runFormula(std::string_view name);
  // Formula.<name>ByObject(args); an empty list is an empty object.
  static double runFormula(std::string_view name, std::initializer_list<formula::Arg> args);
  static double runFormula(std::string_view name, std::span<const formula::Arg> args);
  // The same results cut to a 32-bit integer (runtime::cutInt32), as a price,
  // a cap or a count is read.
  static std::int32_t runFormulaInt(std::string_view name);
  static std::int32_t runFormulaInt(std::string_view name, std::initializer_list<formula::Arg> args);

  // Unscrambles a module file of the version being loaded (the last one asked for).
  static std::string decipherAsset(std::string_view bytes);

  // Whether a module is in force.
  static bool hasFormula();
  // Set once a module has been handed a generator in this run; never cleared.
  static bool isInitRandomSeed();

  // Instructions and memory bound a call the same way on every machine; wall
  // time does not. While a listener is set (a battle, whose clients must
  // agree on every value) a call stopped by wall time is not an answer but a
  // fault: the listener hears of it (formula name and why) before the error
  // is thrown, and stops what relied on the call. Empty: no listener.
  using TimeFaultListener = std::function<void(const std::string& name, const std::string& why)>;
  static void setTimeFaultListener(TimeFaultListener listener);

  static void setServices(QXFormulaServices services);
  static QXFormulaSettings& settings();
};
