#include "runtime/amf/Amf3.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace runtime::amf {

namespace {

enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDocument = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
};

constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;
constexpr std::uint32_t kU29Max = (1U << 29) - 1;
// Inline lengths and counts carry 28 bits after the reference flag.
constexpr std::size_t kInlineMax = (1U << 28) - 1;
// Room made ahead for announced members. Kept small: nested containers each
// announcing the whole input would otherwise reserve far more than it holds.
constexpr std::size_t kReserveMax = 256;

// ---------------------------------------------------------------- decoding

struct Traits {
  std::string className;
  std::vector<std::string> sealed;
  bool dynamic = false;
};

// An object-table slot; a slot is incomplete while its container is decoded.
struct Complex {
  Value value;
  bool complete = false;
};

class Decoder {
 public:
  Decoder(std::string_view bytes, std::size_t offset)
      : bytes_(bytes),
        pos_(offset),
        // Names repeated through references are copied; this bounds the copies
        // a small input can ask for while leaving real replies far below it.
        copyBudget_((std::size_t{1} << 20) + (bytes.size() - std::min(offset, bytes.size())) * 64) {
    if (offset > bytes.size()) fail("start offset past the end");
  }

  Value value(int depth) {
    const std::uint8_t marker = byte();
    switch (marker) {
      case kUndefined: return Value();
      case kNull: return Value::null();
      case kFalse: return Value(false);
      case kTrue: return Value(true);
      case kInteger: {
        std::uint32_t raw = u29();
        if ((raw & 0x10000000U) != 0) return Value(static_cast<std::int32_t>(raw) - (1 << 29));
        return Value(static_cast<std::int32_t>(raw));
      }
      case kDouble: return Value(float64());
      case kString: return stringValue();
      case kXmlDocument:
      case kXml: return xml(marker == kXml);
      case kDate: return date();
      case kArray: return array(depth + 1);
      case kObject: return object(depth + 1);
      case kByteArray: return byteArray();
      default: fail("unsupported marker " + std::to_string(marker));
    }
  }

  std::size_t position() const { return pos_; }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw DecodeError("AMF3: " + why + " at byte " + std::to_string(pos_));
  }

  std::size_t remaining() const { return bytes_.size() - pos_; }

  std::uint8_t byte() {
    if (remaining() < 1) fail("truncated");
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }

  std::string_view take(std::size_t count) {
    if (count > remaining()) fail("length beyond the input");
    std::string_view chunk = bytes_.substr(pos_, count);
    pos_ += count;
    return chunk;
  }

  std::uint32_t u29() {
    std::uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
      const std::uint8_t b = byte();
      result = (result << 7) | (b & 0x7FU);
      if ((b & 0x80U) == 0) return result;
    }
    return (result << 8) | byte();
  }

  double float64() {
    const std::string_view raw = take(8);
    std::uint64_t bits = 0;
    for (char c : raw) bits = (bits << 8) | static_cast<std::uint8_t>(c);
    return std::bit_cast<double>(bits);
  }

  // Count of items that each take at least one more byte.
  std::size_t count(std::uint32_t header) {
    const std::size_t n = header >> 1;
    if (n > remaining()) fail("count beyond the input");
    return n;
  }

  void chargeCopy(std::size_t length) {
    if (length > copyBudget_) fail("too much repeated text");
    copyBudget_ -= length;
  }

  // The string table holds String Values, so a referenced text is shared.
  const Value& stringEntry() {
    const std::uint32_t header = u29();
    if ((header & 1U) == 0) {
      const std::size_t index = header >> 1;
      if (index >= strings_.size()) fail("bad string reference");
      return strings_[index];
    }
    const std::string_view text = take(header >> 1);
    if (text.empty()) return empty_;
    strings_.emplace_back(std::string(text));
    return strings_.back();
  }

  Value stringValue() { return stringEntry(); }

  std::string stringCopy() {
    const std::string& text = stringEntry().text();
    chargeCopy(text.size());
    return text;
  }

  // Returns the referenced complex value, or nullopt-like false for inline.
  bool reference(std::uint32_t header, Value& out) {
    if ((header & 1U) != 0) return false;
    const std::size_t index = header >> 1;
    if (index >= complex_.size()) fail("bad object reference");
    const Complex& slot = complex_[index];
    out = slot.complete ? slot.value : Value::null();
    return true;
  }

  std::size_t reserveSlot() {
    complex_.emplace_back();
    return complex_.size() - 1;
  }

  Value finish(std::size_t slot, Value value) {
    complex_[slot].value = value;
    complex_[slot].complete = true;
    return value;
  }

  Value xml(bool e4x) {
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, found)) return found;
    const std::size_t slot = reserveSlot();
    std::string text(take(header >> 1));
    return finish(slot, e4x ? Value::xml(std::move(text)) : Value::xmlDocument(std::move(text)));
  }

  Value date() {
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, found)) return found;
    const std::size_t slot = reserveSlot();
    return finish(slot, Value::date(float64()));
  }

  Value byteArray() {
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, found)) return found;
    const std::size_t slot = reserveSlot();
    const std::string_view raw = take(header >> 1);
    return finish(slot, Value::byteArray(Bytes(raw.begin(), raw.end())));
  }

  void checkDepth(int depth) const {
    if (depth > kMaxDepth) fail("nested deeper than " + std::to_string(kMaxDepth));
  }

  Value array(int depth) {
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, found)) return found;
    checkDepth(depth);
    const std::size_t denseCount = count(header);
    const std::size_t slot = reserveSlot();
    Fields associative;
    for (;;) {
      std::string name = stringCopy();
      if (name.empty()) break;
      Value element = value(depth);
      associative.emplace_back(std::move(name), std::move(element));
    }
    std::vector<Value> dense;
    dense.reserve(std::min(denseCount, kReserveMax));
    for (std::size_t i = 0; i < denseCount; ++i) dense.push_back(value(depth));
    return finish(slot, Value::array(std::move(dense), std::move(associative)));
  }

  const Traits& traits(std::uint32_t header) {
    if ((header & 2U) == 0) {
      const std::size_t index = header >> 2;
      if (index >= traits_.size()) fail("bad traits reference");
      return traits_[index];
    }
    if ((header & 4U) != 0) fail("externalizable objects are not supported");
    Traits fresh;
    fresh.dynamic = (header & 8U) != 0;
    const std::size_t sealedCount = header >> 4;
    if (sealedCount > remaining()) fail("count beyond the input");
    fresh.className = stringCopy();
    fresh.sealed.reserve(std::min(sealedCount, kReserveMax));
    for (std::size_t i = 0; i < sealedCount; ++i) fresh.sealed.push_back(stringCopy());
    traits_.push_back(std::move(fresh));
    return traits_.back();
  }

  Value object(int depth) {
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, found)) return found;
    checkDepth(depth);
    // Copied: decoding members may grow the traits table.
    const std::size_t traitsIndex = &traits(header) - traits_.data();
    const std::size_t slot = reserveSlot();
    const std::size_t sealedCount = traits_[traitsIndex].sealed.size();
    Fields fields;
    fields.reserve(std::min(sealedCount, kReserveMax));
    for (std::size_t i = 0; i < sealedCount; ++i) {
      Value member = value(depth);
      const std::string& name = traits_[traitsIndex].sealed[i];
      chargeCopy(name.size());
      fields.emplace_back(name, std::move(member));
    }
    if (traits_[traitsIndex].dynamic) {
      for (;;) {
        std::string name = stringCopy();
        if (name.empty()) break;
        Value member = value(depth);
        fields.emplace_back(std::move(name), std::move(member));
      }
    }
    const std::string& className = traits_[traitsIndex].className;
    chargeCopy(className.size());
    return finish(slot, Value::object(std::move(fields), className));
  }

  std::string_view bytes_;
  std::size_t pos_;
  std::size_t copyBudget_;
  Value empty_{std::string()};
  std::vector<Value> strings_;
  std::vector<Complex> complex_;
  std::vector<Traits> traits_;
};

// ---------------------------------------------------------------- encoding

class Encoder {
 public:
  std::string take() { return std::move(out_); }

  void value(const Value& v) {
    switch (v.type()) {
      case Value::Type::Undefined: out_ += char(kUndefined); return;
      case Value::Type::Null: out_ += char(kNull); return;
      case Value::Type::Bool: out_ += char(v.toBool() ? kTrue : kFalse); return;
      case Value::Type::Int:
      case Value::Type::Double: number(v.toNumber()); return;
      case Value::Type::String:
        out_ += char(kString);
        stringValue(v);
        return;
      case Value::Type::Date:
        out_ += char(kDate);
        ++complexCount_;
        u29(1);
        float64(v.dateMs());
        return;
      case Value::Type::Xml:
      case Value::Type::XmlDocument:
        out_ += char(v.isXml() ? kXml : kXmlDocument);
        ++complexCount_;
        inlineLength(v.text().size());
        out_ += v.text();
        return;
      case Value::Type::ByteArray: {
        out_ += char(kByteArray);
        if (referenced(v)) return;
        const Bytes& data = v.bytes();
        inlineLength(data.size());
        out_.append(data.begin(), data.end());
        return;
      }
      case Value::Type::Array: array(v); return;
      case Value::Type::Object: object(v); return;
    }
  }

 private:
  void u29(std::uint32_t n) {
    if (n > kU29Max) throw std::length_error("AMF3: value too large for U29");
    if (n < 0x80U) {
      out_ += char(n);
    } else if (n < 0x4000U) {
      out_ += char((n >> 7) | 0x80U);
      out_ += char(n & 0x7FU);
    } else if (n < 0x200000U) {
      out_ += char((n >> 14) | 0x80U);
      out_ += char(((n >> 7) & 0x7FU) | 0x80U);
      out_ += char(n & 0x7FU);
    } else {
      out_ += char((n >> 22) | 0x80U);
      out_ += char(((n >> 15) & 0x7FU) | 0x80U);
      out_ += char(((n >> 8) & 0x7FU) | 0x80U);
      out_ += char(n & 0xFFU);
    }
  }

  void inlineLength(std::size_t n) {
    if (n > kInlineMax) throw std::length_error("AMF3: length too large");
    u29(static_cast<std::uint32_t>(n << 1 | 1U));
  }

  void float64(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int shift = 56; shift >= 0; shift -= 8) out_ += char((bits >> shift) & 0xFFU);
  }

  void number(double d) {
    // -0 stays a double so that its sign survives.
    const bool integral = d >= kIntMin && d <= kIntMax && std::trunc(d) == d &&
                          !(d == 0.0 && std::signbit(d));
    if (integral) {
      out_ += char(kInteger);
      u29(static_cast<std::uint32_t>(static_cast<std::int32_t>(d)) & kU29Max);
    } else {
      out_ += char(kDouble);
      float64(d);
    }
  }

  // Returns the string-table index the text has (or got).
  std::size_t string(const std::string& text) {
    if (text.empty()) {
      out_ += char(0x01);
      return kNoIndex;
    }
    const auto found = strings_.find(text);
    if (found != strings_.end()) {
      u29(static_cast<std::uint32_t>(found->second << 1));
      return found->second;
    }
    inlineLength(text.size());
    out_ += text;
    strings_.emplace(text, strings_.size());
    return strings_.size() - 1;
  }

  // A shared text is hashed once: later copies are found by identity, so a
  // long text repeated many times costs no more than it did to decode.
  void stringValue(const Value& v) {
    const void* box = &v.text();
    const auto found = stringBoxes_.find(box);
    if (found != stringBoxes_.end()) {
      u29(static_cast<std::uint32_t>(found->second << 1));
      return;
    }
    const std::size_t index = string(v.text());
    if (index != kNoIndex) stringBoxes_.emplace(box, index);
  }

  // Shared contents go out once and as references after that, which also
  // keeps a value that shares much from growing when written.
  bool referenced(const Value& v) {
    const void* box = identity(v);
    const auto found = complex_.find(box);
    if (found != complex_.end()) {
      u29(static_cast<std::uint32_t>(found->second << 1));
      return true;
    }
    complex_.emplace(box, complexCount_++);
    return false;
  }

  // Contents of equal identity are the same, since Values copy on write.
  static const void* identity(const Value& v) {
    if (v.isByteArray()) return &v.bytes();
    if (v.isArray()) return &v.elements();
    return &v.fields();
  }

  void array(const Value& v) {
    out_ += char(kArray);
    if (referenced(v)) return;
    const auto& dense = v.elements();
    inlineLength(dense.size());
    for (const auto& [name, element] : v.fields()) {
      if (name.empty()) continue;
      string(name);
      value(element);
    }
    out_ += char(0x01);
    for (const Value& element : dense) value(element);
  }

  void object(const Value& v) {
    out_ += char(kObject);
    if (referenced(v)) return;
    out_ += char(0x0B);  // inline traits, dynamic, no sealed members
    string(v.className());
    for (const auto& [name, field] : v.fields()) {
      if (name.empty()) continue;
      string(name);
      value(field);
    }
    out_ += char(0x01);
  }

  std::string out_;
  std::unordered_map<std::string, std::size_t> strings_;
  std::unordered_map<const void*, std::size_t> stringBoxes_;
  std::unordered_map<const void*, std::size_t> complex_;
  std::size_t complexCount_ = 0;
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
};

}  // namespace

std::string encode(const Value& value) {
  Encoder encoder;
  encoder.value(value);
  return encoder.take();
}

Decoded decodePrefix(std::string_view bytes, std::size_t offset) {
  Decoder decoder(bytes, offset);
  Value value = decoder.value(0);
  return Decoded{std::move(value), decoder.position() - offset};
}

Value decode(std::string_view bytes) {
  Decoded decoded = decodePrefix(bytes, 0);
  if (decoded.consumed != bytes.size()) {
    throw DecodeError("AMF3: " + std::to_string(bytes.size() - decoded.consumed) +
                      " bytes after the value");
  }
  return std::move(decoded.value);
}

}  // namespace runtime::amf
