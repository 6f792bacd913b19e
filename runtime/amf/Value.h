#pragma once
// The dynamic value the server speaks (AMF3 data) and the game reads loosely:
// a missing field reads as undefined, and the to*() conversions follow
// ECMAScript so that the game's arithmetic and texts match the server's.
//
// Copies are cheap: texts, byte arrays, arrays and objects live in shared
// boxes, copied on the first write while shared (copy-on-write). A Value is
// therefore always a tree as far as its owner can tell; changing a copy never
// changes the original.
//
// A Value and its copies belong to one thread: the counts of the boxes are
// plain, so copies must not be made or dropped on two threads at once. A
// value may be handed to another thread as a whole (at the thread's start,
// through a lock), not shared with it.
//
// Sharing also means a small input can stand for a huge tree (AMF3 references
// to one array nested forty deep decode to 2^40 elements in a few hundred
// bytes). Every conversion is therefore bounded: toNumber and toInt of an
// array never join it, and toText stops at a limit of 64 KiB plus eight times
// the value's own size (shared contents counted once), throwing
// ConversionLimit. appendText gives a cut text for traces and never throws.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/amf/BoxArena.h"

namespace runtime::amf {

class Value;

// toText of a value whose text would be far larger than the value itself.
class ConversionLimit : public std::length_error {
 public:
  using std::length_error::length_error;
};

// A member's name: up to 15 bytes inline (nearly every name the server
// sends), longer ones in a heap copy of their own. Half the size of a
// std::string, and made from a view with two stores.
class FieldName {
 public:
  static constexpr std::size_t kInline = 15;

  FieldName() { setInlineSize(0); }
  FieldName(std::string_view text) { assign(text); }
  FieldName(const std::string& text) : FieldName(std::string_view(text)) {}
  FieldName(const char* text) : FieldName(std::string_view(text)) {}
  FieldName(const FieldName& other) {
    if (other.isInline()) {
      std::memcpy(room_, other.room_, sizeof room_);
    } else {
      assign(other.view());
    }
  }
  FieldName(FieldName&& other) noexcept {
    std::memcpy(room_, other.room_, sizeof room_);
    other.setInlineSize(0);
  }
  FieldName& operator=(const FieldName& other) {
    if (this != &other) *this = FieldName(other);
    return *this;
  }
  FieldName& operator=(FieldName&& other) noexcept {
    if (this != &other) {
      freeHeap();
      std::memcpy(room_, other.room_, sizeof room_);
      other.setInlineSize(0);
    }
    return *this;
  }
  ~FieldName() { freeHeap(); }

  // A name of at most kInline bytes whose first 16 bytes may all be read
  // (a decoder's view into its input): one copy, no branch on the length.
  static FieldName fromReadable(std::string_view text) {
    FieldName name;
    std::memcpy(name.room_, text.data(), sizeof name.room_);
    name.setInlineSize(text.size());
    return name;
  }

  std::size_t size() const { return isInline() ? kInline - tag() : heap().size; }
  bool empty() const { return size() == 0; }
  const char* data() const { return isInline() ? room_ : heap().data; }
  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }

  // One for each kind of text, so that no comparison needs a conversion.
  friend bool operator==(const FieldName& a, const FieldName& b) { return a.view() == b.view(); }
  friend bool operator==(const FieldName& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FieldName& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const FieldName& a, const char* b) { return a.view() == b; }
  friend auto operator<=>(const FieldName& a, std::string_view b) { return a.view() <=> b; }
  friend std::string operator+(std::string a, const FieldName& b) { return a.append(b.view()); }
  friend std::string operator+(const FieldName& a, std::string_view b) { return a.str().append(b); }
  friend std::ostream& operator<<(std::ostream& out, const FieldName& name);

 private:
  static constexpr unsigned char kHeapTag = 0xFF;
  static constexpr std::size_t kSizeMask = (std::size_t{1} << 56) - 1;
  struct Heap {
    char* data;
    std::size_t size;
  };

  unsigned char tag() const { return static_cast<unsigned char>(room_[kInline]); }
  bool isInline() const { return tag() != kHeapTag; }
  void setInlineSize(std::size_t size) { room_[kInline] = static_cast<char>(kInline - size); }
  Heap heap() const {
    Heap h;
    std::memcpy(&h, room_, sizeof h);
    h.size &= kSizeMask;
    return h;
  }
  void assign(std::string_view text) {
    if (text.size() <= kInline) {
      if (!text.empty()) std::memcpy(room_, text.data(), text.size());  // an empty view's data may be null
      setInlineSize(text.size());
      return;
    }
    if (text.size() > kSizeMask) throw std::length_error("field name too long");
    Heap h{new char[text.size()], text.size()};
    std::memcpy(h.data, text.data(), text.size());
    std::memcpy(room_, &h, sizeof h);
    room_[kInline] = static_cast<char>(kHeapTag);
  }
  void freeHeap() noexcept {
    if (!isInline()) delete[] heap().data;
  }

  // Inline: the bytes, and in the last byte kInline less the size. Heap:
  // pointer and size (lengths below 2^56), the last byte kHeapTag.
  char room_[16];
};

using Field = std::pair<FieldName, Value>;
// Insertion order, unique names. A decoded message's lists lie in its arena.
using Fields = std::vector<Field, BoxArena::MessageAllocator<Field>>;
// An array's dense part; a decoded message's lie in its arena too.
using Elements = std::vector<Value, BoxArena::MessageAllocator<Value>>;
using Bytes = std::vector<std::uint8_t>;

class Value {
 public:
  enum class Type : std::uint8_t {
    Undefined,
    Null,
    Bool,
    Int,
    Double,
    String,
    Date,
    Array,
    Object,
    ByteArray,
    Xml,          // E4X XML text
    XmlDocument,  // legacy XMLDocument text
  };

  // Construction from C++ values.
  Value() = default;  // undefined
  Value(const Value& other) noexcept : type_(other.type_), scalar_(other.scalar_) {
    if (boxed()) ++scalar_.box->refs;
  }
  Value(Value&& other) noexcept : type_(other.type_), scalar_(other.scalar_) { other.type_ = Type::Undefined; }
  // The other value is taken before this one lets go of its box, which may
  // hold the other (a member assigned to its container).
  Value& operator=(const Value& other) noexcept {
    if (other.boxed()) ++other.scalar_.box->refs;
    replace(other.type_, other.scalar_);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      const Type type = other.type_;
      other.type_ = Type::Undefined;
      replace(type, other.scalar_);
    }
    return *this;
  }
  ~Value() { dropBox(); }
  void swap(Value& other) noexcept {
    std::swap(type_, other.type_);
    std::swap(scalar_, other.scalar_);
  }
  Value(std::nullptr_t) : type_(Type::Null) {}
  Value(bool value) : type_(Type::Bool) { scalar_.flag = value; }
  Value(double value) : type_(Type::Double) { scalar_.number = value; }
  // Any integer: an int when it fits 32 bits, otherwise a double.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T value) {
    if (std::in_range<std::int32_t>(value)) {
      type_ = Type::Int;
      scalar_.integer = static_cast<std::int32_t>(value);
    } else {
      type_ = Type::Double;
      scalar_.number = static_cast<double>(value);
    }
  }
  Value(const char* text) : Value(std::string_view(text)) {}
  Value(std::string_view text);
  Value(const std::string& text) : Value(std::string_view(text)) {}

  static Value null() { return Value(nullptr); }
  static Value date(double msSince1970);
  static Value xml(std::string_view text);
  static Value xmlDocument(std::string_view text);
  static Value byteArray(Bytes bytes);
  static Value array(std::vector<Value> dense = {}, Fields associative = {});
  static Value array(std::initializer_list<Value> dense);
  static Value object(Fields fields = {}, std::string_view className = {});
  static Value object(std::initializer_list<Field> fields);
  // For decoders whose names are already unique: the members are kept as
  // given, with no copy and no scan for repeated names, and the class name
  // (a text; undefined for an anonymous object) is shared with every object
  // of that class.
  static Value uniqueArray(Elements dense, Fields associative);
  static Value uniqueObject(Fields fields, Value className);

  Type type() const { return type_; }
  bool isUndefined() const { return type_ == Type::Undefined; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return type_ == Type::Bool; }
  bool isInt() const { return type_ == Type::Int; }
  bool isDouble() const { return type_ == Type::Double; }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isString() const { return type_ == Type::String; }
  bool isDate() const { return type_ == Type::Date; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }
  bool isByteArray() const { return type_ == Type::ByteArray; }
  bool isXml() const { return type_ == Type::Xml; }
  bool isXmlDocument() const { return type_ == Type::XmlDocument; }

  // ECMAScript conversions.
  double toNumber() const;      // undefined NaN, null 0, text trimmed ("" is 0)
  std::int32_t toInt() const;   // ToInt32 of toNumber()
  std::string toText() const;   // ToString: "undefined", "null", "1,2", "[object Object]"
                                // (ConversionLimit past the limit above)
  // Appends at most maxBytes of toText() to out (cut on a UTF-8 boundary), with
  // work bounded by maxBytes; false when the text was cut.
  bool appendText(std::string& out, std::size_t maxBytes) const;
  bool toBool() const;          // ToBoolean

  // Exact contents; empty when the value is of another type. A text's view
  // lasts as long as the value (or a copy) holding it.
  std::string_view text() const;       // String, Xml, XmlDocument
  double dateMs() const;               // Date (NaN otherwise)
  const Bytes& bytes() const;          // ByteArray
  const Elements& elements() const;    // Array: dense part
  const Fields& fields() const;        // Object: fields; Array: associative part
  std::string_view className() const;  // Object ("" for anonymous)

  // Loose reads: undefined when missing or when this is not an object/array.
  // On an array a name reads the associative part.
  const Value& operator[](std::string_view name) const { return get(name); }
  const Value& operator[](std::size_t index) const { return at(index); }
  const Value& get(std::string_view name) const;
  const Value& at(std::size_t index) const;
  bool has(std::string_view name) const;
  // Dense length of an array, field count of an object, 0 otherwise.
  std::size_t size() const;

  // Writes. Setting a name replaces the field in place or appends it; on an
  // array it goes to the associative part. Writing to a value that is neither
  // object nor array throws std::logic_error.
  Value& set(std::string_view name, Value value);
  bool remove(std::string_view name);
  // Dense element; the array grows with undefined up to the index.
  Value& setAt(std::size_t index, Value value);
  Value& push(Value value);
  void setClassName(std::string_view className);

  // Same type and same contents, recursively (NaN equals NaN here, so that
  // round trips compare). Shared contents are compared once per pair.
  friend bool operator==(const Value& a, const Value& b);
  // The game's strict equality, by which list entries are found: objects,
  // arrays and byte arrays are equal only when they are one value (copies of
  // one share it, a changed copy is another); numbers by value whatever their
  // type (3 and 3.0 are equal, NaN is equal to nothing); texts by their
  // characters; dates by their time; null and undefined each to itself.
  friend bool strictEquals(const Value& a, const Value& b);

 private:
  // Texts, byte arrays, arrays and objects lie in a box with its own count
  // of the Values that hold it; the holder's type says what the box is.
  struct Box {
    std::uint32_t refs = 1;
  };
  struct TextBox;
  struct BytesBox;
  struct ArrayData;
  struct ObjectData;
  class Comparison;
  static constexpr std::uint32_t kBoxedTypes =
      1U << static_cast<int>(Type::String) | 1U << static_cast<int>(Type::Array) |
      1U << static_cast<int>(Type::Object) | 1U << static_cast<int>(Type::ByteArray) |
      1U << static_cast<int>(Type::Xml) | 1U << static_cast<int>(Type::XmlDocument);
  bool boxed() const { return ((kBoxedTypes >> static_cast<int>(type_)) & 1U) != 0; }
  const void* boxAddress() const { return boxed() ? scalar_.box : nullptr; }
  // Lets go of the box, if any; the last holder frees it.
  void dropBox() noexcept {
    if (boxed() && --scalar_.box->refs == 0) freeBox();
  }
  void freeBox() noexcept;
  static TextBox* newTextBox(std::string_view text);
  template <class Scalar>
  void replace(Type type, const Scalar& scalar) noexcept {
    const Scalar kept = scalar;
    dropBox();
    type_ = type;
    scalar_ = kept;
  }
  static Value fromBox(Type type, Box* box) {
    Value value;
    value.type_ = type;
    value.scalar_.box = box;
    return value;
  }
  bool shared() const { return scalar_.box->refs > 1; }
  ArrayData& mutableArray();
  ObjectData& mutableObject();
  const ArrayData* arrayData() const;
  const ObjectData* objectData() const;

  Type type_ = Type::Undefined;
  union {
    bool flag;
    std::int32_t integer;
    double number;
    Box* box;  // by type_: see boxed()
  } scalar_{};
};

static_assert(sizeof(Value) == 16 && sizeof(Field) == 32);

bool strictEquals(const Value& a, const Value& b);

}  // namespace runtime::amf
