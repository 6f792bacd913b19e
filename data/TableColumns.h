#pragma once
// Columns of a row class, declared once next to its fields:
//
//   class QXVersionTemplate : public QXBaseTemplate {
//    public:
//     std::optional<std::string> id, url, dirVersion, version;
//     QX_COLUMNS(QXVersionTemplate, QXBaseTemplate, id, url, dirVersion, version)
//   };
//
// Each column's header name is the field's own name (stringised by the
// macro), so the names the loader matches can never drift from the fields.
// A derived row class lists only the columns it adds; the base's come first.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/CellValue.h"

class QXBaseTemplate;

namespace tables {

// Assigns one cell to one field of a row; `present` is false for a column
// absent in a short row. (Plain arguments: they travel in registers.)
using AssignCell = void (*)(QXBaseTemplate& row, std::string_view cell, bool present);

// The address of one field in a row.
using FieldAt = void* (*)(QXBaseTemplate& row);

// The field types most columns have, which the parser converts in line
// (CellValue's own conversions, without a call per cell); Other goes
// through the column's assigner.
enum class CellKind : std::uint8_t { Int, Real, Text, Other };

struct Column {
  std::string_view name;
  AssignCell assign = nullptr;
  CellKind kind = CellKind::Other;
  FieldAt field = nullptr;
};

template <class M>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};

template <auto Member>
void assignMember(QXBaseTemplate& row, std::string_view cell, bool present) {
  using Traits = MemberTraits<decltype(Member)>;
  CellValue<typename Traits::Type>::assign(static_cast<typename Traits::Class&>(row).*Member,
                                           present ? std::optional<std::string_view>(cell) : std::nullopt);
}

template <auto Member>
void* memberAt(QXBaseTemplate& row) {
  using Traits = MemberTraits<decltype(Member)>;
  return &(static_cast<typename Traits::Class&>(row).*Member);
}

template <class T>
constexpr CellKind cellKind() {
  if constexpr (std::same_as<T, std::int32_t>) {
    return CellKind::Int;
  } else if constexpr (std::same_as<T, double>) {
    return CellKind::Real;
  } else if constexpr (std::same_as<T, std::optional<std::string>>) {
    return CellKind::Text;
  } else {
    return CellKind::Other;
  }
}

template <auto Member>
constexpr Column column(std::string_view name) {
  return Column{name, &assignMember<Member>, cellKind<typename MemberTraits<decltype(Member)>::Type>(),
                &memberAt<Member>};
}

template <std::size_t A, std::size_t B>
constexpr std::array<Column, A + B> joinColumns(const std::array<Column, A>& first,
                                                const std::array<Column, B>& second) {
  std::array<Column, A + B> all{};
  std::copy(first.begin(), first.end(), all.begin());
  std::copy(second.begin(), second.end(), all.begin() + A);
  return all;
}

}  // namespace tables

// C++20 __VA_OPT__ recursion: applies a macro to every argument, comma separated.
#define QX_TABLES_PARENS ()
#define QX_TABLES_EXPAND(...) QX_TABLES_EXPAND4(QX_TABLES_EXPAND4(QX_TABLES_EXPAND4(QX_TABLES_EXPAND4(__VA_ARGS__))))
#define QX_TABLES_EXPAND4(...) QX_TABLES_EXPAND3(QX_TABLES_EXPAND3(QX_TABLES_EXPAND3(QX_TABLES_EXPAND3(__VA_ARGS__))))
#define QX_TABLES_EXPAND3(...) QX_TABLES_EXPAND2(QX_TABLES_EXPAND2(QX_TABLES_EXPAND2(QX_TABLES_EXPAND2(__VA_ARGS__))))
#define QX_TABLES_EXPAND2(...) QX_TABLES_EXPAND1(QX_TABLES_EXPAND1(QX_TABLES_EXPAND1(QX_TABLES_EXPAND1(__VA_ARGS__))))
#define QX_TABLES_EXPAND1(...) __VA_ARGS__
#define QX_TABLES_FOR_EACH(macro, self, ...) \
  __VA_OPT__(QX_TABLES_EXPAND(QX_TABLES_FOR_EACH_HELPER(macro, self, __VA_ARGS__)))
#define QX_TABLES_FOR_EACH_HELPER(macro, self, first, ...) \
  macro(self, first) __VA_OPT__(, QX_TABLES_FOR_EACH_AGAIN QX_TABLES_PARENS(macro, self, __VA_ARGS__))
#define QX_TABLES_FOR_EACH_AGAIN() QX_TABLES_FOR_EACH_HELPER

#define QX_TABLES_COLUMN(self, field) ::tables::column<&self::field>(#field)

// Declares the columns of row class `self` (derived from `base`): one per field named.
#define QX_COLUMNS(self, base, ...)                                                        \
  static constexpr auto columns() {                                                        \
    return ::tables::joinColumns(base::columns(),                                          \
                                 std::array{QX_TABLES_FOR_EACH(QX_TABLES_COLUMN, self, __VA_ARGS__)}); \
  }
