#pragma once
// How the warrior and princess records run their named formulas, and how they
// keep the results.
//
// QXRecordFormula::run hands one argument object to the formula module in
// force (QXFormulaUtil). A formula that fails (no module, a name the module
// lacks, an error inside it) throws FormulaError whose text begins with the
// formula's name in brackets; nothing reads as 0. A test installs a runner of
// its own in place of the module (per context), to see every argument object.
//
// KeptFormula<N, Params> is one derived value of a record: a formula with N
// fixed argument keys. get() answers from the kept result while the record
// revision and the read's own parameters are those of the last read; after a
// change it fills the arguments again and calls the formula only when some
// argument differs (compared bit for bit, so an unset NaN column compares
// equal to itself).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "data/FormulaModule.h"

class QXRecordFormula {
 public:
  using Runner = std::function<double(std::string_view name, std::span<const formula::Arg> args)>;

  static double run(std::string_view name, std::span<const formula::Arg> args);
  // Whether a call can reach a formula at all (a module in force, or a test's runner).
  static bool available();
  // Replaces the module for the current context; an empty runner restores it.
  static void setRunner(Runner runner);
};

// A formula's name and its argument keys, in the order the record fills them.
template <std::size_t N>
struct FormulaKeys {
  std::string_view name;
  std::array<std::string_view, N> keys;
};

struct NoParams {
  bool operator==(const NoParams&) const = default;
};

// The parameters of a read on behalf of a user: the user id and two numbers.
struct UserReadView {
  std::string_view user;
  double a = 0;
  double b = 0;
};
struct UserRead {
  std::string user;
  double a = 0;
  double b = 0;
  bool operator==(const UserReadView& v) const { return a == v.a && b == v.b && user == v.user; }
  UserRead& operator=(const UserReadView& v) {
    user.assign(v.user);
    a = v.a;
    b = v.b;
    return *this;
  }
};

template <std::size_t N, class Params = NoParams>
class KeptFormula {
 public:
  using Values = std::array<double, N>;

  explicit KeptFormula(const FormulaKeys<N>& formula) : formula_(&formula) {}

  // fill(Values&) writes the argument values in key order. The key is what
  // the read itself passes (Params compares with it and takes it over).
  template <class Key, class Fill>
  double get(std::uint64_t revision, const Key& params, Fill&& fill) {
    if (revision == revision_ && params_ == params) return result_;
    Values values{};
    std::forward<Fill>(fill)(values);
    if (!called_ || std::memcmp(values.data(), values_.data(), sizeof(Values)) != 0) {
      result_ = call(values, std::make_index_sequence<N>{});
      values_ = values;
      called_ = true;
    }
    revision_ = revision;
    params_ = params;
    return result_;
  }
  template <class Fill>
  double get(std::uint64_t revision, Fill&& fill) {
    return get(revision, NoParams{}, std::forward<Fill>(fill));
  }

 private:
  template <std::size_t... I>
  double call(const Values& values, std::index_sequence<I...>) const {
    const std::array<formula::Arg, N> args{formula::Arg{formula_->keys[I], values[I]}...};
    return QXRecordFormula::run(formula_->name, args);
  }

  const FormulaKeys<N>* formula_;
  std::uint64_t revision_ = 0;
  Params params_{};
  bool called_ = false;
  Values values_{};
  double result_ = 0;
};
