#pragma once
#include <any>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <typeinfo>

// The values of one bus execution, seen by its callbacks. Each value is carried
// by address (the call is synchronous), so an execution copies nothing.
class QXFunctionArgs {
 public:
  QXFunctionArgs() = default;
  explicit QXFunctionArgs(std::span<const std::any> values) : values_(values) {}

  std::size_t size() const { return values_.size(); }

  // Value i as a T; a missing value or another type is the caller's fault and throws.
  template <class T>
  const T& get(std::size_t i) const {
    if (i >= values_.size())
      throw std::invalid_argument("[QXFunctionArgs.get]missing value " + std::to_string(i));
    const T* const* carried = std::any_cast<const T*>(&values_[i]);
    if (carried == nullptr)
      throw std::invalid_argument("[QXFunctionArgs.get]value " + std::to_string(i) + " is not a " +
                                  typeid(T).name());
    return **carried;
  }

  template <class T>
  bool holds(std::size_t i) const {
    return i < values_.size() && std::any_cast<const T*>(&values_[i]) != nullptr;
  }

  // Carries one value for an execution.
  template <class T>
  static std::any carry(const T& value) {
    return std::any(&value);
  }

 private:
  std::span<const std::any> values_;
};
