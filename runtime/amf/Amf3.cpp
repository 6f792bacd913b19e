#include "runtime/amf/Amf3.h"

#include "runtime/amf/BoxArena.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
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
// The header of an inline "", which also ends a list of dynamic members.
constexpr char kEmptyText = 0x01;
// Inline lengths and counts carry 28 bits after the reference flag.
constexpr std::size_t kInlineMax = (1U << 28) - 1;
// Room made ahead for announced members. Kept small: nested containers each
// announcing the whole input would otherwise reserve far more than it holds.
constexpr std::size_t kReserveMax = 256;

// ---------------------------------------------------------------- decoding

// A string-table entry: the text in the input, and its String Value once the
// text has been read as a value (names never need one).
struct StringEntry {
  explicit StringEntry(std::string_view from) : text(from) {}
  std::string_view text;
  Value boxed;
};

// A member name as a list keeps it; `wide`: 16 bytes from text.data() may be
// read, so that a name that fits inline is copied with one move of 16 bytes.
FieldName keptName(std::string_view text, bool wide) {
  return wide && text.size() <= FieldName::kInline ? FieldName::fromReadable(text) : FieldName(text);
}

// A member name with what most comparisons need: its length and first
// eight bytes (zero past the end), so that names are told apart without a
// call; only names that share both compare the rest. `entry` is the name's
// place in the string table (kNoEntry for a sealed name): two names of one
// entry are one text.
struct Name {
  static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
  std::string_view text;
  std::uint64_t head = 0;
  std::size_t entry = kNoEntry;
  bool wide = false;  // 16 bytes from text.data() may be read

  // `readable` bytes from text.data() may be read.
  static Name of(std::string_view text, std::size_t readable) {
    Name name{text};
    name.wide = readable >= 16;
    if (readable >= 8) {
      std::memcpy(&name.head, text.data(), 8);
      if (text.size() < 8) name.head &= (std::uint64_t{1} << (8 * text.size())) - 1;
    } else {
      std::memcpy(&name.head, text.data(), std::min<std::size_t>(text.size(), 8));
    }
    return name;
  }
  static Name of(const FieldName& name) { return of(name.view(), name.size()); }

  FieldName fieldName() const { return keptName(text, wide); }

  // One of 64 bits, by the head and length: names of different bits differ.
  std::uint64_t bit() const { return std::uint64_t{1} << ((head * 0x9E3779B97F4A7C15ULL + text.size()) >> 58); }

  bool operator==(const Name& other) const {
    return head == other.head && text.size() == other.text.size() &&
           (text.size() <= 8 || std::memcmp(text.data() + 8, other.text.data() + 8, text.size() - 8) == 0);
  }
};

struct Traits {
  Value className;  // a text, shared by the class's objects; undefined for anonymous
  std::vector<FieldName> sealed;
  bool dynamic = false;
  bool sealedRepeats = false;  // a sealed name appears twice
};

// An object-table slot; a slot is incomplete while its container is decoded.
struct Complex {
  Value value;
  Value::Type type = Value::Type::Undefined;
  bool complete = false;
  int height = 0;  // nested arrays and objects, itself included
};

// The reference tables and the stack members are gathered on, kept between
// decodes on a thread so that their room is made once.
struct Tables {
  std::vector<StringEntry> strings;
  std::vector<Complex> complex;
  std::vector<Traits> traits;
  std::vector<Name> memberNames;  // of the members of the open containers
  std::vector<std::size_t> shapes;  // of the open arrays' last elements (see Decoder::Shape)
  bool inUse = false;

  // Empties the tables; room past what a large reply needs is given back.
  void reset() {
    constexpr std::size_t kKeep = 4096;
    resetOne(strings, kKeep);
    resetOne(complex, kKeep);
    resetOne(traits, kKeep / 16);
    resetOne(memberNames, kKeep / 16);
    resetOne(shapes, kKeep / 16);
  }

  template <class T>
  static void resetOne(std::vector<T>& table, std::size_t keep) {
    table.clear();
    if (table.capacity() > keep) std::vector<T>().swap(table);
  }
};

// This thread's tables, or a fresh set when they are taken (a decode inside
// a decode cannot happen today, but would stay correct).
class TablesLease {
 public:
  TablesLease() {
    thread_local Tables shared;
    if (shared.inUse) {
      own_ = std::make_unique<Tables>();
      tables_ = own_.get();
    } else {
      tables_ = &shared;
    }
    tables_->inUse = true;
  }
  ~TablesLease() {
    tables_->reset();
    tables_->inUse = false;
  }
  TablesLease(const TablesLease&) = delete;
  TablesLease& operator=(const TablesLease&) = delete;
  Tables& operator*() const { return *tables_; }

 private:
  std::unique_ptr<Tables> own_;
  Tables* tables_;
};

const char* typeName(Value::Type type) {
  switch (type) {
    case Value::Type::Date: return "date";
    case Value::Type::Array: return "array";
    case Value::Type::Object: return "object";
    case Value::Type::ByteArray: return "byte array";
    case Value::Type::Xml: return "XML";
    case Value::Type::XmlDocument: return "XML document";
    default: return "value";
  }
}

// Members up to this many are checked for repeats by a scan, more through an index.
constexpr std::size_t kScanMembers = 16;

class Decoder {
 public:
  Decoder(std::string_view bytes, std::size_t offset, Tables& tables)
      : begin_(bytes.data()),
        pos_(bytes.data() + std::min(offset, bytes.size())),
        end_(bytes.data() + bytes.size()),
        // Names repeated through references are copied; this bounds the copies
        // a small input can ask for while leaving real replies far below it.
        copyBudget_((std::size_t{1} << 20) + (bytes.size() - std::min(offset, bytes.size())) * 64),
        strings_(tables.strings),
        complex_(tables.complex),
        traits_(tables.traits),
        memberNames_(tables.memberNames),
        shapes_(tables.shapes) {
    if (offset > bytes.size()) fail("start offset past the end");
  }

  Value value(int depth) {
    Value read;
    readInto(read, depth);
    return read;
  }

  // Reads one value into `out`, an undefined Value: members and elements
  // are read in their place, not moved there. Returns the value's height:
  // the nested arrays and objects it holds, itself included. Inlined where
  // members and elements are read, since most are scalars.
  [[gnu::always_inline]] int readInto(Value& out, int depth) {
    const std::uint8_t marker = byte();
    switch (marker) {
      case kUndefined: return 0;
      case kNull: out = Value::null(); return 0;
      case kFalse: out = Value(false); return 0;
      case kTrue: out = Value(true); return 0;
      case kInteger: {
        const std::uint32_t raw = u29();
        out = Value((raw & 0x10000000U) != 0 ? static_cast<std::int32_t>(raw) - (1 << 29)
                                             : static_cast<std::int32_t>(raw));
        return 0;
      }
      case kDouble: out = Value(float64()); return 0;
      case kString: stringValue(out); return 0;
      case kXmlDocument:
      case kXml: out = xml(marker == kXml); return 0;
      case kDate: out = date(); return 0;
      case kArray: return array(out, depth + 1);
      case kObject: return object(out, depth + 1);
      case kByteArray: out = byteArray(); return 0;
      default: failMarker(marker);
    }
  }

  std::size_t position() const { return static_cast<std::size_t>(pos_ - begin_); }

 private:
  // Out of line and taking a plain text, so that the checks cost their
  // callers no more than a compare and a branch.
  [[noreturn, gnu::noinline, gnu::cold]] void fail(const char* why) const {
    throw DecodeError("AMF3: " + std::string(why) + " at byte " + std::to_string(position()));
  }
  [[noreturn, gnu::noinline, gnu::cold]] void fail(const std::string& why) const { fail(why.c_str()); }
  [[noreturn, gnu::noinline, gnu::cold]] void failMarker(std::uint8_t marker) const {
    fail("unsupported marker " + std::to_string(marker));
  }
  [[noreturn, gnu::noinline, gnu::cold]] void failDepth() const {
    fail("nested deeper than " + std::to_string(kMaxDepth));
  }
  [[noreturn, gnu::noinline, gnu::cold]] void failReferenceType(Value::Type found, Value::Type read) const {
    fail(std::string("reference to a ") + typeName(found) + " read as a " + typeName(read));
  }

  std::size_t remaining() const { return static_cast<std::size_t>(end_ - pos_); }

  std::uint8_t byte() {
    if (pos_ == end_) fail("truncated");
    return static_cast<std::uint8_t>(*pos_++);
  }

  std::string_view take(std::size_t count) {
    if (count > remaining()) fail("length beyond the input");
    const std::string_view chunk(pos_, count);
    pos_ += count;
    return chunk;
  }

  std::uint32_t u29() {
    // Most counts, indexes and small integers take one byte.
    if (pos_ != end_ && (static_cast<std::uint8_t>(*pos_) & 0x80U) == 0) return static_cast<std::uint8_t>(*pos_++);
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
    std::memcpy(&bits, raw.data(), sizeof bits);
    if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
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

  // The entry of an inline or referenced text; null for "" (which has none).
  [[gnu::always_inline]] StringEntry* stringEntry() {
    const std::uint32_t header = u29();
    if ((header & 1U) == 0) {
      const std::size_t index = header >> 1;
      if (index >= strings_.size()) fail("bad string reference");
      return &strings_[index];
    }
    const std::string_view text = take(header >> 1);
    if (text.empty()) return nullptr;
    strings_.emplace_back(text);
    return &strings_.back();
  }

  // Every reading of a text shares one String Value; "" has one of each
  // decode's own (a Value kept for every decode would be shared across
  // threads).
  void stringValue(Value& out) {
    StringEntry* entry = stringEntry();
    if (entry == nullptr) {
      if (emptyText_.isUndefined()) emptyText_ = Value(std::string_view());
      out = emptyText_;
      return;
    }
    if (entry->boxed.isUndefined()) entry->boxed = Value(entry->text);
    out = entry->boxed;
  }

  static constexpr std::size_t kNoName = Name::kNoEntry;

  // The string-table entry of a name (of a member or a class), charged as a
  // copy; kNoName for "", which ends a list of dynamic members.
  [[gnu::always_inline]] std::size_t nameEntry() {
    const std::uint32_t header = u29();
    std::size_t entry = header >> 1;
    if ((header & 1U) == 0) {
      if (entry >= strings_.size()) fail("bad string reference");
    } else {
      const std::string_view text = take(entry);
      if (text.empty()) return kNoName;
      entry = strings_.size();
      strings_.emplace_back(text);
    }
    chargeCopy(strings_[entry].text.size());
    return entry;
  }

  Name entryName(std::size_t entry) const {
    const std::string_view text = strings_[entry].text;
    Name read = Name::of(text, static_cast<std::size_t>(end_ - text.data()));
    read.entry = entry;
    return read;
  }

  std::string_view nameText() {
    const std::size_t entry = nameEntry();
    return entry == kNoName ? std::string_view() : strings_[entry].text;
  }

  // The name of a string-table entry as a member list keeps it.
  FieldName entryFieldName(std::size_t entry) const {
    const std::string_view text = strings_[entry].text;
    return keptName(text, static_cast<std::size_t>(end_ - text.data()) >= 16);
  }

  static constexpr int kInlineValue = -1;

  // Resolves a reference of a value with the given marker type: its height,
  // or kInlineValue for an inline value. The target must be of that type; an
  // object still being decoded reads as null (a cycle), an array still being
  // decoded is an error. A container placed at `depth` must keep the whole
  // tree within kMaxDepth, or references could stack shallow pieces into an
  // unbounded depth.
  int reference(std::uint32_t header, Value::Type type, Value& out, int depth = 0) {
    if ((header & 1U) != 0) return kInlineValue;
    const std::size_t index = header >> 1;
    if (index >= complex_.size()) fail("bad object reference");
    const Complex& slot = complex_[index];
    if (slot.type != type) {
      failReferenceType(slot.type, type);
    }
    if (slot.complete) {
      if (slot.height > 0) checkDepth(depth + slot.height - 1);
      out = slot.value;
      return slot.height;
    }
    if (type != Value::Type::Object) fail("an array refers to itself");
    out = Value::null();
    return 0;
  }

  std::size_t reserveSlot(Value::Type type) {
    complex_.push_back(Complex{Value(), type, false});
    return complex_.size() - 1;
  }

  // Files the finished value in its slot; returns its height.
  int finish(std::size_t slot, Value& out, Value value, int tallestChild) {
    Complex& filed = complex_[slot];
    filed.value = value;
    filed.complete = true;
    filed.height = tallestChild + 1;
    out = std::move(value);
    return filed.height;
  }
  Value finish(std::size_t slot, Value value) {
    complex_[slot].value = value;
    complex_[slot].complete = true;
    return value;
  }

  // A member or element read into `out`, keeping the tallest height among a
  // container's children.
  [[gnu::always_inline]] void child(Value& out, int depth, int& tallest) {
    tallest = std::max(tallest, readInto(out, depth));
  }
  Value child(int depth, int& tallest) {
    Value read;
    child(read, depth, tallest);
    return read;
  }

  [[gnu::noinline]] Value xml(bool e4x) {
    const Value::Type type = e4x ? Value::Type::Xml : Value::Type::XmlDocument;
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, type, found) != kInlineValue) return found;
    const std::size_t slot = reserveSlot(type);
    std::string text(take(header >> 1));
    return finish(slot, e4x ? Value::xml(std::move(text)) : Value::xmlDocument(std::move(text)));
  }

  [[gnu::noinline]] Value date() {
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, Value::Type::Date, found) != kInlineValue) return found;
    const std::size_t slot = reserveSlot(Value::Type::Date);
    return finish(slot, Value::date(float64()));
  }

  [[gnu::noinline]] Value byteArray() {
    const std::uint32_t header = u29();
    Value found;
    if (reference(header, Value::Type::ByteArray, found) != kInlineValue) return found;
    const std::size_t slot = reserveSlot(Value::Type::ByteArray);
    const std::string_view raw = take(header >> 1);
    return finish(slot, Value::byteArray(Bytes(raw.begin(), raw.end())));
  }

  void checkDepth(int depth) const {
    if (depth > kMaxDepth) failDepth();
  }

  // The members of one open container, read straight into their list. A
  // repeated name overwrites the earlier member in its place, as assignments
  // would. Their names wait on the decoder's stack from `first` (a nested
  // container stacks its own above them); `index` finds names once the list
  // is long, by views into the input or the traits table, which outlive the
  // decode. `followsShape` stays true while the names so far are those of
  // the list's shape, in its order.
  struct MemberList {
    Fields fields;
    std::size_t first = 0;
    bool followsShape = true;
    // The bits of the names so far (Name::bit): a name whose bit is clear is
    // not in the list, with no scan.
    std::uint64_t nameBits = 0;
    std::unique_ptr<std::unordered_map<std::string_view, std::size_t>> index;  // made once the list is long
  };

  // The elements of one array are mostly objects of one shape: the names
  // of the last object element, by their string-table entries, wait on the
  // shape stack from `first`. Names that follow a shape entry by entry are
  // distinct texts, as the shape's were, so they need no scan for repeats.
  struct Shape {
    std::size_t first = 0;
    std::size_t size = 0;
  };

  // A list with room for `expected` members, at most half as many as bytes
  // remain (a dynamic member takes a name and a marker).
  MemberList openMembers(std::size_t expected) {
    MemberList list;
    list.first = memberNames_.size();
    list.fields.reserve(std::min({expected, remaining() / 2, kReserveMax}));
    return list;
  }

  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  // The place of the list's member of this name, or kNotFound.
  [[gnu::always_inline]] std::size_t findMember(MemberList& list, const Name& memberName) {
    const Fields& fields = list.fields;
    if (fields.size() < kScanMembers) {
      if ((list.nameBits & memberName.bit()) == 0) return kNotFound;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (memberNames_[list.first + i] == memberName) return i;
      }
      return kNotFound;
    }
    if (!list.index) {
      list.index = std::make_unique<std::unordered_map<std::string_view, std::size_t>>();
      for (std::size_t i = 0; i < fields.size(); ++i) list.index->emplace(memberNames_[list.first + i].text, i);
    }
    const auto found = list.index->find(memberName.text);
    return found != list.index->end() ? found->second : kNotFound;
  }

  // Room for a member whose name is not in the list yet.
  [[gnu::always_inline]] Value& newMember(MemberList& list, const Name& memberName) {
    Value& member = list.fields.emplace_back(memberName.fieldName(), Value()).second;
    memberNames_.push_back(memberName);
    list.nameBits |= memberName.bit();
    if (list.index) list.index->emplace(memberName.text, list.fields.size() - 1);
    return member;
  }

  // A member already read: a repeated name overwrites the earlier member.
  void addMember(MemberList& list, const Name& memberName, Value member) {
    const std::size_t at = findMember(list, memberName);
    if (at != kNotFound) {
      list.fields[at].second = std::move(member);
    } else {
      newMember(list, memberName) = std::move(member);
    }
  }

  // A member read in its place unless its name repeats an earlier one.
  [[gnu::always_inline]] void readMember(MemberList& list, const Name& memberName, int depth, int& tallest) {
    const std::size_t at = findMember(list, memberName);
    if (at != kNotFound) {
      Value member = child(depth, tallest);
      list.fields[at].second = std::move(member);
    } else {
      child(newMember(list, memberName), depth, tallest);
    }
  }

  // True while the names so far, and the one of this string-table entry,
  // are the shape's.
  [[gnu::always_inline]] bool followsShape(MemberList& list, const Shape* shape, std::size_t entry) {
    if (!list.followsShape) return false;
    const std::size_t at = list.fields.size();
    if (shape != nullptr && at < shape->size && shapes_[shape->first + at] == entry) return true;
    leaveShape(list, shape);
    return false;
  }

  // Names read along the shape are not stacked (their entries are the
  // shape's); the first name off it stacks them, so that repeats can be
  // found from there.
  [[gnu::noinline]] void leaveShape(MemberList& list, const Shape* shape) {
    list.followsShape = false;
    for (std::size_t i = 0; i < list.fields.size(); ++i) {
      const Name stacked = entryName(shapes_[shape->first + i]);
      memberNames_.push_back(stacked);
      list.nameBits |= stacked.bit();
    }
  }

  // Reads dynamic members ("" ends them) into the list: a name that goes on
  // along the shape straight in, any other through a search for repeats.
  [[gnu::flatten, gnu::noinline]] void dynamicMembers(MemberList& list, int depth, int& tallest, const Shape* shape = nullptr) {
    for (;;) {
      const std::size_t entry = nameEntry();
      if (entry == kNoName) return;
      if (followsShape(list, shape, entry)) {
        child(list.fields.emplace_back(entryFieldName(entry), Value()).second, depth, tallest);
      } else {
        readMember(list, entryName(entry), depth, tallest);
      }
    }
  }

  // The list's names become the shape its next sibling is read against.
  void recordShape(const MemberList& list, Shape& shape) {
    const std::size_t count = list.fields.size();
    if (list.followsShape) {  // the shape, or its start
      shape.size = count;
      shapes_.resize(shape.first + count);
      return;
    }
    shapes_.resize(shape.first);
    for (std::size_t i = 0; i < count; ++i) shapes_.push_back(memberNames_[list.first + i].entry);
    shape.size = count;
  }

  // A list left with much more room than members gives the room back: the
  // room was a guess, and must not let small input take large memory.
  Fields closeMembers(MemberList& list) {
    memberNames_.resize(list.first);
    Fields& fields = list.fields;
    if (fields.capacity() > fields.size() + fields.size() / 4 + 2) fields.shrink_to_fit();
    return std::move(fields);
  }

  [[gnu::flatten, gnu::noinline]] int array(Value& out, int depth) {
    const std::uint32_t header = u29();
    if (const int height = reference(header, Value::Type::Array, out, depth); height != kInlineValue) return height;
    checkDepth(depth);
    const std::size_t denseCount = count(header);
    const std::size_t slot = reserveSlot(Value::Type::Array);
    int tallest = 0;
    Fields associative = associativeMembers(depth, tallest);
    Elements dense;
    dense.reserve(std::min(denseCount, kReserveMax));
    Shape shape{shapes_.size(), 0};
    for (std::size_t i = 0; i < denseCount; ++i) {
      siblingShape_ = &shape;
      // From a value: clang cannot default-construct one through the list's allocator.
      child(dense.emplace_back(Value()), depth, tallest);
    }
    siblingShape_ = nullptr;
    shapes_.resize(shape.first);
    return finish(slot, out, Value::uniqueArray(std::move(dense), std::move(associative)), tallest);
  }

  // An array's associative part; most arrays have none ("" at once).
  Fields associativeMembers(int depth, int& tallest) {
    if (pos_ != end_ && *pos_ == kEmptyText) {
      ++pos_;
      return {};
    }
    siblingShape_ = nullptr;  // associative members are no elements
    MemberList members = openMembers(0);
    dynamicMembers(members, depth, tallest);
    return closeMembers(members);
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
    const std::string_view className = nameText();
    if (!className.empty()) fresh.className = Value(className);
    fresh.sealed.reserve(std::min(sealedCount, kReserveMax));
    for (std::size_t i = 0; i < sealedCount; ++i) fresh.sealed.emplace_back(nameText());
    // Only a class that names a member twice can give an object a repeated name.
    std::vector<std::string_view> sorted;
    sorted.reserve(fresh.sealed.size());
    for (const FieldName& sealedName : fresh.sealed) sorted.push_back(sealedName.view());
    std::sort(sorted.begin(), sorted.end());
    fresh.sealedRepeats = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    traits_.push_back(std::move(fresh));
    return traits_.back();
  }

  [[gnu::flatten, gnu::noinline]] int object(Value& out, int depth) {
    // Only this object is read against its siblings' shape, not what it holds.
    Shape* const shape = std::exchange(siblingShape_, nullptr);
    const std::uint32_t header = u29();
    if (const int height = reference(header, Value::Type::Object, out, depth); height != kInlineValue) return height;
    checkDepth(depth);
    // By index: decoding members may grow the traits table.
    const std::size_t traitsIndex = static_cast<std::size_t>(&traits(header) - traits_.data());
    const std::size_t slot = reserveSlot(Value::Type::Object);
    const std::size_t sealedCount = traits_[traitsIndex].sealed.size();
    int tallest = 0;
    if (!traits_[traitsIndex].dynamic && !traits_[traitsIndex].sealedRepeats) {
      // The common case of a typed object: its names are known and unique,
      // so its members go straight into their list.
      // Each member takes at least a byte.
      Fields fields;
      fields.reserve(std::min(sealedCount, remaining()));
      for (std::size_t i = 0; i < sealedCount; ++i) {
        const FieldName& memberName = traits_[traitsIndex].sealed[i];
        chargeCopy(memberName.size());
        // The name is copied before the member is read, which may grow the traits table.
        child(fields.emplace_back(memberName, Value()).second, depth, tallest);
      }
      return finish(slot, out, Value::uniqueObject(std::move(fields), traits_[traitsIndex].className), tallest);
    }
    // Lists of records repeat one shape: room for as many members as the last
    // dynamic object had (a few for the first).
    const bool dynamic = traits_[traitsIndex].dynamic;
    const std::size_t expected = shape != nullptr && shape->size > 0 ? shape->size : sealedCount + lastDynamicCount_;
    MemberList members = openMembers(dynamic ? expected : sealedCount);
    // Sealed names have no string-table entries to follow a shape by.
    members.followsShape = sealedCount == 0;
    for (std::size_t i = 0; i < sealedCount; ++i) {
      Value member = child(depth, tallest);
      const FieldName& memberName = traits_[traitsIndex].sealed[i];
      chargeCopy(memberName.size());
      addMember(members, Name::of(memberName), std::move(member));
    }
    if (dynamic) {
      dynamicMembers(members, depth, tallest, shape);
      lastDynamicCount_ = members.fields.size();
      if (shape != nullptr) recordShape(members, *shape);
    }
    return finish(slot, out, Value::uniqueObject(closeMembers(members), traits_[traitsIndex].className), tallest);
  }

  const char* begin_;
  const char* pos_;
  const char* end_;
  std::size_t copyBudget_;
  std::vector<StringEntry>& strings_;
  std::vector<Complex>& complex_;
  std::vector<Traits>& traits_;
  std::vector<Name>& memberNames_;
  std::vector<std::size_t>& shapes_;
  Value emptyText_;
  Shape* siblingShape_ = nullptr;  // of the array whose element is read next
  std::size_t lastDynamicCount_ = 8;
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
  std::size_t string(std::string_view text) {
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
    const void* box = v.text().data();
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
  // Found by views, so that names are not copied to be looked up.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> strings_;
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
  BoxArena arena(bytes.size() - std::min(offset, bytes.size()));
  const BoxArena::Scope inArena(arena);
  const TablesLease tables;
  Decoder decoder(bytes, offset, *tables);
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
