#include "runtime/amf/Value.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "runtime/amf/BoxArena.h"
#include "runtime/numbers.h"
#include "runtime/utf8.h"

namespace runtime::amf {

// The bytes follow the box in its own room: a text is one block, in the
// arena when a message is being decoded.
struct Value::TextBox : Box {
  explicit TextBox(std::size_t length) : size(length) {}
  std::string_view view() const { return {reinterpret_cast<const char*>(this + 1), size}; }
  std::size_t size;
};

struct Value::BytesBox : Box {
  explicit BytesBox(Bytes&& from) : bytes(std::move(from)) {}
  Bytes bytes;
};

struct Value::ArrayData : Box {
  ArrayData(Elements&& d, Fields&& a) : dense(std::move(d)), associative(std::move(a)) {}
  ArrayData(const ArrayData& other) : Box(), dense(other.dense), associative(other.associative) {}
  Elements dense;
  Fields associative;
};

struct Value::ObjectData : Box {
  ObjectData(Value&& c, Fields&& f) : className(std::move(c)), fields(std::move(f)) {}
  ObjectData(const ObjectData& other) : Box(), className(other.className), fields(other.fields) {}
  Value className;  // a text; undefined for anonymous
  Fields fields;
};

std::ostream& operator<<(std::ostream& out, const FieldName& name) { return out << name.view(); }

namespace {

const Value kUndefined;
const Bytes kNoBytes;
const Elements kNoElements;
const Fields kNoFields;

// A box in the arena of the message being decoded, if any, else on the heap.
template <class T, class... Args>
T* newBox(Args&&... args) {
  void* room = BoxArena::allocateBlock(sizeof(T), alignof(T));
  try {
    return new (room) T(std::forward<Args>(args)...);
  } catch (...) {
    BoxArena::releaseBlock(room);
    throw;
  }
}

template <class T>
void deleteBox(T* box) noexcept {
  box->~T();
  BoxArena::releaseBlock(box);
}

const Value* findField(const Fields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return &value;
  }
  return nullptr;
}

void setField(Fields& fields, std::string_view name, Value value) {
  for (auto& [key, existing] : fields) {
    if (key == name) {
      existing = std::move(value);
      return;
    }
  }
  fields.emplace_back(std::string(name), std::move(value));
}

// Later duplicates overwrite earlier ones in the first one's place, as
// assignments would; large field lists use an index so that decoding stays
// linear.
Fields uniqueFields(Fields fields) {
  Fields unique;
  unique.reserve(fields.size());
  if (fields.size() <= 16) {
    for (auto& [name, value] : fields) setField(unique, name, std::move(value));
    return unique;
  }
  // The reservation keeps the names in place, so views into them stay valid.
  std::unordered_map<std::string_view, std::size_t> index;
  index.reserve(fields.size());
  for (auto& [name, value] : fields) {
    const auto found = index.find(name);
    if (found != index.end()) {
      unique[found->second].second = std::move(value);
    } else {
      unique.emplace_back(std::move(name), std::move(value));
      index.emplace(unique.back().first, unique.size() - 1);
    }
  }
  return unique;
}

// ECMAScript white space and line terminators, as ToNumber trims them.
bool isEcmaSpace(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte == ' ' || (byte >= 0x09 && byte <= 0x0D)) {
    length = 1;
    return true;
  }
  static constexpr std::string_view kWide[] = {
      "\xC2\xA0",      "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
      "\xE2\x80\x83",  "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
      "\xE2\x80\x88",  "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
      "\xE2\x80\xAF",  "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};
  for (std::string_view wide : kWide) {
    if (text.substr(at, wide.size()) == wide) {
      length = wide.size();
      return true;
    }
  }
  return false;
}

std::string_view trimEcmaSpace(std::string_view text) {
  std::size_t length = 0;
  while (!text.empty() && isEcmaSpace(text, 0, length)) text.remove_prefix(length);
  // Trailing: walk back to the start of the last UTF-8 sequence.
  bool trimmed = true;
  while (!text.empty() && trimmed) {
    trimmed = false;
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
           text.size() - start < 4) {
      --start;
    }
    if (isEcmaSpace(text, start, length) && start + length == text.size()) {
      text.remove_suffix(length);
      trimmed = true;
    }
  }
  return text;
}

// The runtime's Date.toString layout: "Fri Dec 25 21:31:00 GMT+0100 2026", local time.
std::string dateText(double ms) {
  if (!std::isfinite(ms)) return "Invalid Date";
  const double seconds = std::floor(ms / 1000.0);
  if (std::fabs(seconds) > 8.64e12) return "Invalid Date";
  const auto when = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return "Invalid Date";
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const long offsetMinutes = local.tm_gmtoff / 60;
  const long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%s %s %d %02d:%02d:%02d GMT%c%02ld%02ld %d",
                kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec, offsetMinutes < 0 ? '-' : '+', absMinutes / 60,
                absMinutes % 60, local.tm_year + 1900);
  return buffer;
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

double textNumber(std::string_view text) {
  const std::string_view trimmed = trimEcmaSpace(text);
  return trimmed.empty() ? 0.0 : textToNumber(trimmed);
}

// Texts shorter than this are never refused, however much they share.
constexpr std::size_t kTextFloor = std::size_t{64} << 10;
// How far past its own size a value's text may grow through sharing.
constexpr std::size_t kTextGrowth = 8;
// Longest text of a value without contents ("Invalid Date", a date, a double,
// "[object Object]").
constexpr std::size_t kScalarTextMax = 40;

// The text a value could have if nothing in it were shared: shared texts and
// arrays count once, each element its comma, each other value its longest
// text. Work is linear in the value's distinct contents.
std::size_t ownTextSize(const Value& root) {
  std::unordered_set<const void*> seen;
  std::vector<const Value*> pending{&root};
  std::size_t total = 0;
  while (!pending.empty()) {
    const Value& value = *pending.back();
    pending.pop_back();
    if (value.isArray()) {
      if (!seen.insert(&value.elements()).second) continue;
      for (const Value& element : value.elements()) {
        ++total;
        pending.push_back(&element);
      }
    } else if (value.isString() || value.isXml() || value.isXmlDocument()) {
      if (seen.insert(value.text().data()).second) total += value.text().size();
    } else if (value.isByteArray()) {
      if (seen.insert(&value.bytes()).second) total += value.bytes().size();
    } else {
      total += kScalarTextMax;
    }
  }
  return total;
}

// Joins an array's text into out, stopping at maxBytes of text or as many
// visited values, whichever comes first.
class TextJoiner {
 public:
  TextJoiner(std::string& out, std::size_t maxBytes)
      : out_(out), end_(out.size() + maxBytes), visits_(maxBytes + kMaxSilentDepth) {}

  bool append(const Value& value) {
    if (visits_ == 0) return false;
    --visits_;
    switch (value.type()) {
      case Value::Type::String:
      case Value::Type::Xml:
      case Value::Type::XmlDocument: return put(value.text());
      case Value::Type::ByteArray: {
        const Bytes& data = value.bytes();
        return put(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
      }
      case Value::Type::Array: break;
      default: return put(value.toText());
    }
    bool first = true;
    for (const Value& element : value.elements()) {
      if (!first && !put(",")) return false;
      first = false;
      if (!element.isNullish() && !append(element)) return false;
    }
    return true;
  }

 private:
  // Arrays of one element add no comma; a chain of them is paid for here.
  static constexpr std::size_t kMaxSilentDepth = 256;

  bool put(std::string_view text) { return utf8::appendAtMost(out_, text, end_); }

  std::string& out_;
  std::size_t end_;
  std::size_t visits_;
};

}  // namespace

Value::TextBox* Value::newTextBox(std::string_view text) {
  // Sizes of views stay far below the top of size_t, so the sum cannot wrap.
  void* room = BoxArena::allocateBlock(sizeof(TextBox) + text.size(), alignof(TextBox));
  auto* box = new (room) TextBox(text.size());
  if (!text.empty()) std::memcpy(box + 1, text.data(), text.size());  // an empty view's data may be null
  return box;
}

Value::Value(std::string_view text) : type_(Type::String) { scalar_.box = newTextBox(text); }

void Value::freeBox() noexcept {
  Box* box = scalar_.box;
  switch (type_) {
    case Type::String:
    case Type::Xml:
    case Type::XmlDocument: deleteBox(static_cast<TextBox*>(box)); break;
    case Type::ByteArray: deleteBox(static_cast<BytesBox*>(box)); break;
    case Type::Array: deleteBox(static_cast<ArrayData*>(box)); break;
    case Type::Object: deleteBox(static_cast<ObjectData*>(box)); break;
    default: break;
  }
}

Value Value::date(double msSince1970) {
  Value value;
  value.type_ = Type::Date;
  value.scalar_.number = msSince1970;
  return value;
}

Value Value::xml(std::string_view text) {
  Value value(text);
  value.type_ = Type::Xml;
  return value;
}

Value Value::xmlDocument(std::string_view text) {
  Value value(text);
  value.type_ = Type::XmlDocument;
  return value;
}

Value Value::byteArray(Bytes bytes) {
  Value value;
  value.type_ = Type::ByteArray;
  value.scalar_.box = newBox<BytesBox>(std::move(bytes));
  return value;
}

Value Value::array(std::vector<Value> dense, Fields associative) {
  return uniqueArray(Elements(std::make_move_iterator(dense.begin()), std::make_move_iterator(dense.end())),
                     uniqueFields(std::move(associative)));
}

Value Value::uniqueArray(Elements dense, Fields associative) {
  Value value;
  value.type_ = Type::Array;
  value.scalar_.box = newBox<ArrayData>(std::move(dense), std::move(associative));
  return value;
}

Value Value::array(std::initializer_list<Value> dense) {
  return uniqueArray(Elements(dense), {});
}

Value Value::object(Fields fields, std::string_view className) {
  return uniqueObject(uniqueFields(std::move(fields)), className.empty() ? Value() : Value(className));
}

Value Value::uniqueObject(Fields fields, Value className) {
  Value value;
  value.type_ = Type::Object;
  value.scalar_.box = newBox<ObjectData>(std::move(className), std::move(fields));
  return value;
}

Value Value::object(std::initializer_list<Field> fields) { return object(Fields(fields)); }

const Value::ArrayData* Value::arrayData() const {
  return type_ == Type::Array ? static_cast<const ArrayData*>(scalar_.box) : nullptr;
}

const Value::ObjectData* Value::objectData() const {
  return type_ == Type::Object ? static_cast<const ObjectData*>(scalar_.box) : nullptr;
}

Value::ArrayData& Value::mutableArray() {
  // Only this function and its twin write through the box, and only once it
  // is no longer shared.
  if (shared()) *this = fromBox(Type::Array, newBox<ArrayData>(*arrayData()));
  return *const_cast<ArrayData*>(arrayData());
}

Value::ObjectData& Value::mutableObject() {
  if (shared()) *this = fromBox(Type::Object, newBox<ObjectData>(*objectData()));
  return *const_cast<ObjectData*>(objectData());
}

double Value::toNumber() const {
  switch (type_) {
    case Type::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Type::Null: return 0.0;
    case Type::Bool: return scalar_.flag ? 1.0 : 0.0;
    case Type::Int: return scalar_.integer;
    case Type::Double:
    case Type::Date: return scalar_.number;
    case Type::String:
    case Type::Xml:
    case Type::XmlDocument: return textNumber(text());
    case Type::Array: {
      // The number of the joined text, without joining: two or more elements
      // put a comma in it, so only a chain of single elements can be a number.
      const Value* value = this;
      while (value->isArray()) {
        const Elements& dense = value->elements();
        if (dense.size() > 1) return std::numeric_limits<double>::quiet_NaN();
        if (dense.empty() || dense.front().isNullish()) return 0.0;
        value = &dense.front();
      }
      return value->isString() || value->isXml() || value->isXmlDocument()
                 ? textNumber(value->text())
                 : textNumber(value->toText());
    }
    case Type::Object:
    case Type::ByteArray: break;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

std::int32_t Value::toInt() const {
  return type_ == Type::Int ? scalar_.integer : cutInt32(toNumber());
}

std::string Value::toText() const {
  switch (type_) {
    case Type::Undefined: return "undefined";
    case Type::Null: return "null";
    case Type::Bool: return scalar_.flag ? "true" : "false";
    case Type::Int: return std::to_string(scalar_.integer);
    case Type::Double: return numberToText(scalar_.number);
    case Type::Date: return dateText(scalar_.number);
    case Type::String:
    case Type::Xml:
    case Type::XmlDocument: return std::string(text());
    case Type::ByteArray: {
      const Bytes& data = bytes();
      return std::string(data.begin(), data.end());
    }
    case Type::Array: {
      std::string joined;
      if (appendText(joined, kTextFloor)) return joined;
      // Only a long text pays for measuring what the value holds.
      joined.clear();
      const std::size_t limit = kTextFloor + kTextGrowth * ownTextSize(*this);
      if (appendText(joined, limit)) return joined;
      throw ConversionLimit("array text longer than " + std::to_string(limit) + " bytes");
    }
    case Type::Object: break;
  }
  return "[object Object]";
}

bool Value::appendText(std::string& out, std::size_t maxBytes) const {
  return TextJoiner(out, maxBytes).append(*this);
}

bool Value::toBool() const {
  switch (type_) {
    case Type::Undefined:
    case Type::Null: return false;
    case Type::Bool: return scalar_.flag;
    case Type::Int: return scalar_.integer != 0;
    case Type::Double: return scalar_.number != 0.0 && !std::isnan(scalar_.number);
    case Type::String: return !text().empty();
    default: return true;
  }
}

std::string_view Value::text() const {
  if (type_ == Type::String || type_ == Type::Xml || type_ == Type::XmlDocument) {
    return static_cast<const TextBox*>(scalar_.box)->view();
  }
  return {};
}

double Value::dateMs() const {
  return type_ == Type::Date ? scalar_.number : std::numeric_limits<double>::quiet_NaN();
}

const Bytes& Value::bytes() const {
  return type_ == Type::ByteArray ? static_cast<const BytesBox*>(scalar_.box)->bytes : kNoBytes;
}

const Elements& Value::elements() const {
  const ArrayData* data = arrayData();
  return data != nullptr ? data->dense : kNoElements;
}

const Fields& Value::fields() const {
  if (const ObjectData* object = objectData()) return object->fields;
  if (const ArrayData* data = arrayData()) return data->associative;
  return kNoFields;
}

std::string_view Value::className() const {
  const ObjectData* object = objectData();
  return object != nullptr ? object->className.text() : std::string_view();
}

const Value& Value::get(std::string_view name) const {
  const Value* found = findField(fields(), name);
  return found != nullptr ? *found : kUndefined;
}

const Value& Value::at(std::size_t index) const {
  const Elements& dense = elements();
  return index < dense.size() ? dense[index] : kUndefined;
}

bool Value::has(std::string_view name) const { return findField(fields(), name) != nullptr; }

std::size_t Value::size() const {
  if (const ArrayData* data = arrayData()) return data->dense.size();
  if (const ObjectData* object = objectData()) return object->fields.size();
  return 0;
}

Value& Value::set(std::string_view name, Value value) {
  if (type_ == Type::Object) {
    setField(mutableObject().fields, name, std::move(value));
  } else if (type_ == Type::Array) {
    setField(mutableArray().associative, name, std::move(value));
  } else {
    throw std::logic_error("amf::Value::set on a value that is neither object nor array");
  }
  return *this;
}

bool Value::remove(std::string_view name) {
  if (!has(name)) return false;
  Fields& fields = type_ == Type::Object ? mutableObject().fields : mutableArray().associative;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (it->first == name) {
      fields.erase(it);
      break;
    }
  }
  return true;
}

Value& Value::setAt(std::size_t index, Value value) {
  if (type_ != Type::Array) throw std::logic_error("amf::Value::setAt on a non-array");
  Elements& dense = mutableArray().dense;
  // Filled from an undefined value: clang cannot default-construct a Value
  // through the list's allocator.
  if (index >= dense.size()) dense.resize(index + 1, Value());
  dense[index] = std::move(value);
  return *this;
}

Value& Value::push(Value value) {
  if (type_ != Type::Array) throw std::logic_error("amf::Value::push on a non-array");
  mutableArray().dense.push_back(std::move(value));
  return *this;
}

void Value::setClassName(std::string_view className) {
  if (type_ != Type::Object) throw std::logic_error("amf::Value::setClassName on a non-object");
  mutableObject().className = className.empty() ? Value() : Value(className);
}

// Contents already found equal, by the pair of their boxes: shared contents
// are compared once, so a comparison costs no more than the values hold.
class Value::Comparison {
 public:
  bool same(const Value& a, const Value& b) {
    if (a.type_ != b.type_) return false;
    if (a.boxAddress() != nullptr && a.boxAddress() == b.boxAddress()) return true;
    switch (a.type_) {
      case Type::Undefined:
      case Type::Null: return true;
      case Type::Bool: return a.scalar_.flag == b.scalar_.flag;
      case Type::Int: return a.scalar_.integer == b.scalar_.integer;
      case Type::Double:
      case Type::Date: return sameNumber(a.scalar_.number, b.scalar_.number);
      case Type::String:
      case Type::Xml:
      case Type::XmlDocument: return a.text() == b.text();
      case Type::ByteArray: return a.bytes() == b.bytes();
      case Type::Array:
      case Type::Object: break;
    }
    if (equal_.contains({a.boxAddress(), b.boxAddress()})) return true;
    if (a.className() != b.className() || !sameElements(a.elements(), b.elements()) ||
        !sameFields(a.fields(), b.fields())) {
      return false;
    }
    equal_.insert({a.boxAddress(), b.boxAddress()});
    return true;
  }

 private:
  bool sameElements(const Elements& a, const Elements& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same(a[i], b[i])) return false;
    }
    return true;
  }
  bool sameFields(const Fields& a, const Fields& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].first != b[i].first || !same(a[i].second, b[i].second)) return false;
    }
    return true;
  }

  std::set<std::pair<const void*, const void*>> equal_;
};

bool operator==(const Value& a, const Value& b) { return Value::Comparison().same(a, b); }

bool strictEquals(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) return a.toNumber() == b.toNumber();
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case Value::Type::Array:
    case Value::Type::Object:
    case Value::Type::ByteArray: return a.boxAddress() == b.boxAddress();
    case Value::Type::Date: return a.scalar_.number == b.scalar_.number;
    default: return a == b;
  }
}

}  // namespace runtime::amf
