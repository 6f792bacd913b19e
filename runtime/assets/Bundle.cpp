/*
 * Turns the bytes of a bundle into linked symbols, or into one error text. `readBundle` tells a
 * zip from a bare manifest and gives a `Reader` the manifest and a function that fetches pictures.
 * The `Reader` works in a fixed order: images, names and kinds of the symbols, their bodies, a
 * check of the graph, the clip timelines, and last the root. Later steps look up what earlier ones
 * stored in shared maps, so the order matters. The first failure ends the work and gives the
 * message. Budgets and maps are not reset, so one `Reader` serves one manifest.
 */
#include "runtime/assets/Bundle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

#include "runtime/assets/Limits.h"
#include "runtime/assets/Png.h"

namespace runtime::assets {

namespace {

using json = nlohmann::json;
using Fetch = std::function<std::optional<Bytes>(std::string_view path, std::size_t maxBytes, std::string* error)>;

// Nesting of arrays and objects, counted before the parser sees the text.
bool nestingWithin(const Bytes& text, int maxDepth) {
  // With a `maxDepth` of 2, the text `[{"a":[` fails at its third opener. A stray closer can take
  // the depth below zero, which does no harm here: the JSON parser stops with an error at that
  // same closer.
  int depth = 0;
  // Brackets inside a string are text and must not count, so the scan follows quotes, and
  // backslashes within quotes. In `"a\"["` the escaped quote does not end the string, and the
  // bracket after it is skipped.
  bool inString = false;
  bool escaped = false;
  for (const std::uint8_t c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// One stretch of frames on which a clip shows a child. Frames count from 1 and both ends are
// included. Several entries may share an id: they are then one instance, shown on several
// stretches.
struct InstanceEntry {
  int id = 0;
  std::string name;
  std::string symbol;
  int from = 1, to = 1;
  display::Placement placement;
};

// What `readClip` learns of a clip, kept by class name until the whole graph has passed
// `checkGraph`; `buildClip` then spreads it into frames.
struct ClipOutline {
  int frames = 1;
  std::map<std::string, int, std::less<>> labels;
  std::vector<InstanceEntry> entries;
  std::shared_ptr<const display::ClipMeta> meta;
};

class Reader {
 public:
  explicit Reader(Fetch fetch) : fetch_(std::move(fetch)) {}

  BundleResult read(const Bytes& manifestBytes) {
    BundleResult result;
    if (!parse(manifestBytes)) {
      // The symbols point at each other through shared pointers. A button that names itself as its
      // `up` state would hold itself, and dropping the map alone would not free it.
      result.error = error_.empty() ? "bundle: unreadable" : error_;
      // Break the links between symbols of a rejected bundle, so nothing stays alive.
      for (auto& [name, s] : symbols_) {
        s->clip.reset();
        s->up = s->over = s->down = s->hit = nullptr;
      }
      return result;
    }
    auto bundle = std::make_shared<Bundle>();
    // From here on the symbols are shared as const, so what the `Reader` has linked is what users
    // of the bundle see.
    for (auto& [name, s] : symbols_) bundle->symbols.emplace(name, s);
    bundle->root = root_;
    result.bundle = std::move(bundle);
    return result;
  }

 private:
  // Keeps the first message and drops later ones, so the text names the original cause. It returns
  // false in both cases, which lets callers write `return fail(...)`.
  bool fail(std::string message) {
    if (error_.empty()) error_ = "bundle: " + std::move(message);
    return false;
  }

  // A missing key is not an error: `out` keeps the default its owner gave it. The same holds for
  // the other typed getters below. Both bounds are allowed values. The finite test has to be there
  // because NaN compares false with both bounds and would pass them.
  bool number(const json& o, const char* key, double& out, double lo, double hi) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number()) return fail(std::string(key) + " is not a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) return fail(std::string(key) + " out of range");
    out = v;
    return true;
  }

  // Takes whole numbers as JSON writes them, so 3 passes and 3.0 does not. The bounds are tested
  // on the wide value before the cast; cast first, 4294967297 would turn into 1 and look valid.
  bool integer(const json& o, const char* key, int& out, int lo, int hi) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_number_integer()) return fail(std::string(key) + " is not a whole number");
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return fail(std::string(key) + " out of range");
    out = static_cast<int>(v);
    return true;
  }

  bool text(const json& o, const char* key, std::string& out, std::size_t maxBytes) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_string()) return fail(std::string(key) + " is not a text");
    const auto& s = it->get_ref<const std::string&>();
    // The limit is in bytes, so a text with UTF-8 letters beyond ASCII reaches it with fewer
    // characters.
    if (s.size() > maxBytes) return fail(std::string(key) + " too long");
    out = s;
    return true;
  }

  bool flag(const json& o, const char* key, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) return fail(std::string(key) + " is not true or false");
    out = it->get<bool>();
    return true;
  }

  // Accepts a number from 0 to 0xFFFFFF or a text of `#` and six hex digits of either case. The
  // text is summed digit by digit: `#00010a` runs through 0, 0, 0, 1, 16 and ends at 266, which is
  // 0x10A.
  bool colour(const json& o, const char* key, std::uint32_t& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (it->is_number_unsigned() || it->is_number_integer()) {
      const auto v = it->get<long long>();
      if (v < 0 || v > 0xFFFFFF) return fail(std::string(key) + " out of range");
      out = static_cast<std::uint32_t>(v);
      return true;
    }
    if (!it->is_string()) return fail(std::string(key) + " is not a colour");
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() != 7 || s[0] != '#') return fail(std::string(key) + " is not #rrggbb");
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
      const char c = s[i];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return fail(std::string(key) + " is not #rrggbb");
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    out = v;
    return true;
  }

  static bool validName(const std::string& name) {
    if (name.empty() || name.size() > limits::kNameBytes) return false;
    // The cast matters where `char` is signed: bytes of UTF-8 letters would be negative there and
    // count as control characters.
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  }

  // Size and nesting are tested on the raw bytes, before the parser builds anything from them, so
  // a huge or very deep text costs no more than one scan.
  bool parse(const Bytes& manifestBytes) {
    if (manifestBytes.size() > limits::kManifestBytes) return fail("manifest too large");
    if (!nestingWithin(manifestBytes, limits::kJsonDepth)) return fail("manifest nested too deep");
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value
    // and is tested on the next line.
    json doc = json::parse(manifestBytes.begin(), manifestBytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("manifest is not a JSON object");
    // The getters test types before they convert; should the JSON library still throw, the
    // exception becomes an ordinary bundle error here instead of reaching the caller.
    try {
      return parseDocument(doc);
    } catch (const json::exception& e) {
      return fail(std::string("manifest: ") + e.what());
    }
  }

  bool parseDocument(const json& doc) {
    // A manifest without a version counts as version 1, the one value accepted.
    int version = 1;
    if (!integer(doc, "version", version, 1, 1)) return false;
    // Images come before symbols because a picture symbol looks up its pixmap in `images_` while
    // its body is read.
    if (auto it = doc.find("images"); it != doc.end()) {
      if (!it->is_object()) return fail("images is not an object");
      if (it->size() > limits::kImages) return fail("too many images");
      for (const auto& [id, desc] : it->items()) {
        if (!readImage(id, desc)) return false;
      }
    }
    auto symbolsIt = doc.find("symbols");
    if (symbolsIt == doc.end() || !symbolsIt->is_object()) return fail("no symbols");
    if (symbolsIt->size() > limits::kSymbols) return fail("too many symbols");
    // First every class by name, so that references may point anywhere.
    for (const auto& [name, desc] : symbolsIt->items()) {
      if (!validName(name)) return fail("bad class name");
      if (!desc.is_object()) return fail(name + ": not an object");
      std::string kindText = "clip";
      if (!text(desc, "kind", kindText, 16)) return false;
      SymbolKind kind;
      if (kindText == "clip") kind = SymbolKind::Clip;
      else if (kindText == "shape") kind = SymbolKind::Shape;
      else if (kindText == "picture") kind = SymbolKind::Picture;
      else if (kindText == "text") kind = SymbolKind::Text;
      else if (kindText == "button") kind = SymbolKind::Button;
      else return fail(name + ": unknown kind " + kindText);
      symbols_.emplace(name, std::make_shared<Symbol>(name, kind));
    }
    // Bodies are read once every name has its `Symbol`, so a button may name a class that stands
    // later in the manifest, and a clip may too.
    for (const auto& [name, desc] : symbolsIt->items()) {
      if (!readSymbol(*symbols_.at(name), desc)) return false;
    }
    // Must stand between reading the bodies, which fills the outlines it walks, and building the
    // clips, which gives symbols further links to each other.
    if (!checkGraph()) return false;
    for (auto& [name, desc] : clipOutlines_) {
      if (!buildClip(*symbols_.at(name), desc)) return false;
    }
    if (!text(doc, "root", root_, limits::kNameBytes)) return false;
    if (!root_.empty() && symbols_.find(root_) == symbols_.end()) return fail("root names no class");
    return true;
  }

  bool readImage(const std::string& id, const json& desc) {
    if (!validName(id) || !desc.is_object()) return fail("bad image entry");
    std::string file;
    int width = 0, height = 0;
    if (!text(desc, "file", file, 1024) || !integer(desc, "width", width, 1, limits::kImageSide) ||
        !integer(desc, "height", height, 1, limits::kImageSide)) {
      return false;
    }
    // The getters refuse 0, so a side that is still 0 here means its key was missing.
    if (width == 0 || height == 0) return fail(id + ": image needs a width and a height");
    // Multiplied as `long long`, because the product of two permitted sides need not fit an `int`.
    if (static_cast<long long>(width) * height > limits::kImagePixels) return fail(id + ": image too large");
    // An entry without `file` stops here too, as an empty path is not confined.
    if (!isConfinedPath(file)) return fail(id + ": image path leaves the bundle");
    if (!fetch_) return fail(id + ": pictures cannot be read here");
    // `budget_` is what is left for all pictures of the bundle together. If a picture may take 4
    // units and 3 are left, the cap is 3. An image entry that names an already used file is
    // fetched and charged again.
    const std::size_t cap = std::min(limits::kImageBytes, budget_);
    std::string why;
    auto bytes = fetch_(file, cap, &why);
    if (!bytes) return fail(id + ": " + (why.empty() ? "picture missing" : why));
    // Tested again because the fetch function might not keep to the cap. Without it the
    // subtraction below could wrap around to a huge unsigned budget.
    if (bytes->size() > cap) return fail(id + ": picture too large");
    budget_ -= bytes->size();
    const auto size = readPngSize(*bytes);
    if (!size) return fail(id + ": not a PNG picture");
    // The pixmap takes its size from the manifest, so the picture's own header has to agree with
    // it.
    if (size->width != width || size->height != height) return fail(id + ": picture size differs from the manifest");
    images_.emplace(id, std::make_shared<display::Pixmap>(width, height,
                                                            std::make_shared<const Bytes>(std::move(*bytes))));
    return true;
  }

  // Null has two meanings: an optional reference that was left out or empty, or a failure. Callers
  // tell them apart by `error_`, which is still empty when a symbol's body starts, since parsing
  // ends at the first failure.
  std::shared_ptr<Symbol> ref(const json& desc, const char* key, bool required) {
    std::string name;
    if (!text(desc, key, name, limits::kNameBytes)) return nullptr;
    if (name.empty()) {
      if (required) fail(std::string(key) + " missing");
      return nullptr;
    }
    auto it = symbols_.find(name);
    if (it == symbols_.end()) {
      fail(std::string(key) + " names no class: " + name);
      return nullptr;
    }
    return it->second;
  }

  // The kind was set in the first pass over the names, so a body is read for its known kind. Keys
  // that the kind does not use are passed over without an error.
  bool readSymbol(Symbol& s, const json& desc) {
    switch (s.kind()) {
      case SymbolKind::Shape:
        return readFills(s, desc);
      case SymbolKind::Picture: {
        std::string image;
        if (!text(desc, "image", image, limits::kNameBytes)) return false;
        auto it = images_.find(image);
        if (it == images_.end()) return fail(s.className() + ": names no image");
        s.pixmap = it->second;
        return true;
      }
      case SymbolKind::Text: {
        TextSpec& t = s.text;
        return number(desc, "width", t.width, 0, limits::kCoordinate) &&
               number(desc, "height", t.height, 0, limits::kCoordinate) &&
               text(desc, "text", t.text, limits::kTextBytes) && flag(desc, "html", t.html) &&
               number(desc, "size", t.size, 1, 1000) && colour(desc, "color", t.color) &&
               flag(desc, "bold", t.bold) && flag(desc, "wordWrap", t.wordWrap) &&
               flag(desc, "multiline", t.multiline);
      }
      case SymbolKind::Button: {
        s.up = ref(desc, "up", true);
        if (!error_.empty()) return false;
        s.over = ref(desc, "over", false);
        s.down = ref(desc, "down", false);
        // The three optional states need one test after them: `fail` keeps the earliest message,
        // and any failure leaves `error_` filled.
        s.hit = ref(desc, "hit", false);
        return error_.empty();
      }
      case SymbolKind::Clip:
        return readClip(s, desc);
    }
    return false;
  }

  bool readFills(Symbol& s, const json& desc) {
    auto it = desc.find("fills");
    // A shape without fills is valid and simply empty.
    if (it == desc.end()) return true;
    if (!it->is_array() || it->size() > limits::kFills) return fail(s.className() + ": bad fills");
    for (const auto& f : *it) {
      if (!f.is_object()) return fail(s.className() + ": bad fill");
      display::Graphics::Fill fill;
      double ellipse = 0;
      const double c = limits::kCoordinate;
      if (!number(f, "x", fill.rect.x, -c, c) || !number(f, "y", fill.rect.y, -c, c) ||
          !number(f, "width", fill.rect.width, 0, c) || !number(f, "height", fill.rect.height, 0, c) ||
          !number(f, "alpha", fill.alpha, 0, 1) || !colour(f, "color", fill.color) ||
          !number(f, "ellipse", ellipse, 0, c)) {
        return false;
      }
      // `ellipse` is the full width and height of the corner oval, so the radius is half of it,
      // and at most half the side. An ellipse of 8 on a box of 20 by 6 gives a `radiusX` of 4 and
      // a `radiusY` of 3.
      fill.radiusX = std::min(ellipse / 2, fill.rect.width / 2);
      fill.radiusY = std::min(ellipse / 2, fill.rect.height / 2);
      s.fills.push_back(fill);
    }
    return true;
  }

  bool readClip(Symbol& s, const json& desc) {
    ClipOutline clip;
    // Read first, because labels, instances and key points are all checked against the number of
    // frames.
    if (!integer(desc, "frames", clip.frames, 1, limits::kFrames)) return false;
    if (auto it = desc.find("labels"); it != desc.end()) {
      if (!it->is_object() || it->size() > static_cast<std::size_t>(clip.frames)) {
        return fail(s.className() + ": bad labels");
      }
      for (const auto& [label, frame] : it->items()) {
        if (!validName(label) || !frame.is_number_integer()) return fail(s.className() + ": bad label");
        const auto f = frame.get<long long>();
        if (f < 1 || f > clip.frames) return fail(s.className() + ": label outside the frames");
        clip.labels.emplace(label, static_cast<int>(f));
      }
    }
    if (auto it = desc.find("instances"); it != desc.end()) {
      if (!it->is_array() || it->size() > limits::kInstanceEntries) return fail(s.className() + ": bad instances");
      for (const auto& e : *it) {
        if (!e.is_object()) return fail(s.className() + ": bad instance");
        InstanceEntry entry;
        // Set before the keys are read, so an entry without `to` lasts until the clip's last
        // frame.
        entry.to = clip.frames;
        display::Placement& p = entry.placement;
        const double c = limits::kCoordinate, k = limits::kScale;
        if (!integer(e, "id", entry.id, 0, 1'000'000'000) || !text(e, "name", entry.name, limits::kNameBytes) ||
            !text(e, "symbol", entry.symbol, limits::kNameBytes) || !integer(e, "from", entry.from, 1, clip.frames) ||
            !integer(e, "to", entry.to, 1, clip.frames) || !number(e, "x", p.x, -c, c) ||
            !number(e, "y", p.y, -c, c) || !number(e, "scaleX", p.scaleX, -k, k) ||
            !number(e, "scaleY", p.scaleY, -k, k) || !number(e, "rotation", p.rotation, -360, 360) ||
            !number(e, "alpha", p.alpha, 0, 1)) {
          return false;
        }
        if (entry.from > entry.to) return fail(s.className() + ": instance ends before it starts");
        if (symbols_.find(entry.symbol) == symbols_.end()) {
          return fail(s.className() + ": instance of unknown class " + entry.symbol);
        }
        // Counts the frames this entry will fill, over all clips of the bundle: from 3 to 7 adds
        // 5. The check comes before `buildClip` stores one placement per frame, so a short
        // manifest cannot ask for a vast table.
        placements_ += static_cast<std::size_t>(entry.to - entry.from + 1);
        if (placements_ > limits::kPlacements) return fail("too many placements");
        clip.entries.push_back(std::move(entry));
      }
    }
    if (auto it = desc.find("meta"); it != desc.end()) {
      if (!readMeta(s.className(), *it, clip)) return false;
    }
    clipOutlines_.emplace(s.className(), std::move(clip));
    return true;
  }

  // "meta": {"width": w, "height": h, "points": {"mc_x": [[from, to, x, y, mirroredX], ...]}}
  bool readMeta(const std::string& owner, const json& desc, ClipOutline& clip) {
    if (!desc.is_object()) return fail(owner + ": bad meta");
    auto meta = std::make_shared<display::ClipMeta>();
    const double c = limits::kCoordinate;
    if (!number(desc, "width", meta->width, 0, c) || !number(desc, "height", meta->height, 0, c)) return false;
    if (auto it = desc.find("points"); it != desc.end()) {
      if (!it->is_object()) return fail(owner + ": bad key points");
      std::size_t spans = 0;
      for (const auto& [name, list] : it->items()) {
        if (!validName(name) || !list.is_array()) return fail(owner + ": bad key point " + name);
        auto& out = meta->points[name];
        // Starting at 0 makes frame 1 the earliest allowed start. Spans of one name must rise
        // without touching the same frame: 1 to 4 followed by 5 to 9 is fine, 1 to 4 followed by 4
        // to 6 is refused. Gaps between spans are allowed.
        int lastFrame = 0;
        for (const auto& span : list) {
          // Counted over all names of this clip, not per name.
          if (++spans > limits::kInstanceEntries) return fail(owner + ": too many key points");
          if (!span.is_array() || span.size() != 5 || !span[0].is_number_integer() || !span[1].is_number_integer())
            return fail(owner + ": bad key point span of " + name);
          const auto from = span[0].get<long long>(), to = span[1].get<long long>();
          if (from <= lastFrame || from > to || to > clip.frames) return fail(owner + ": key point frames out of order");
          double v[3];
          for (int k = 0; k < 3; ++k) {
            if (!span[2 + k].is_number()) return fail(owner + ": key point is not a number");
            v[k] = span[2 + k].get<double>();
            if (!std::isfinite(v[k]) || v[k] < -c || v[k] > c) return fail(owner + ": key point out of range");
          }
          lastFrame = static_cast<int>(to);
          out.push_back({static_cast<int>(from), static_cast<int>(to), v[0], v[1], v[2]});
        }
      }
    }
    clip.meta = std::move(meta);
    return true;
  }

  // Refuses cycles and classes whose instantiation would make too many nodes.
  bool checkGraph() {
    for (const auto& [name, s] : symbols_) {
      if (nodeCount(name, 0) > limits::kNodesPerInstance) return fail(name + ": too many nodes or a cycle");
    }
    return true;
  }

  // Nodes that one instance of a class brings with it, itself included. A shape counts 1, a clip
  // with two shapes 3, and a clip holding that clip twice 7. It is an upper figure: children that
  // never share a frame, and all states of a button, are added together.
  long long nodeCount(const std::string& name, int depth) {
    // One more than the limit stands for "too many". Sums are cut off at this value, so classes
    // that multiply through many levels cannot overflow the count.
    constexpr long long kOver = limits::kNodesPerInstance + 1;
    // Finished classes are remembered. Without this, a class reached along many paths would be
    // walked again for each of them.
    if (auto done = counts_.find(name); done != counts_.end()) return done->second;
    if (depth > 64 || visiting_.count(name) != 0) return kOver;  // a cycle never ends
    const Symbol& s = *symbols_.at(name);
    long long total = 1;
    visiting_.insert(name);
    // Captures `total` by reference, so each call adds one child's whole subtree.
    auto add = [&](const std::string& child) { total = std::min(kOver, total + nodeCount(child, depth + 1)); };
    if (s.kind() == SymbolKind::Clip) {
      std::set<int> seen;
      for (const auto& e : clipOutlines_.at(name).entries) {
        // Entries with the same id are one instance moved about, so their class is added once.
        if (seen.insert(e.id).second) add(e.symbol);
      }
    } else if (s.kind() == SymbolKind::Button) {
      for (const auto* state : {&s.up, &s.over, &s.down, &s.hit}) {
        if (*state) add((*state)->className());
      }
    }
    // `visiting_` holds just the classes on the current path. Leaving the name in would make a
    // second, harmless use of the class look like a cycle.
    visiting_.erase(name);
    counts_[name] = total;
    return total;
  }

  // Turns stretches into one list of placements per frame. Take id 7 on frames 1 to 2 and again on
  // frame 4: `instances` gets one item, and `frames[0]`, `frames[1]` and `frames[3]` each get a
  // placement that points at it, while `frames[2]` gets none. Within a frame, placements keep the
  // order of the manifest.
  bool buildClip(Symbol& s, const ClipOutline& desc) {
    std::vector<display::InstanceDef> instances;
    std::map<int, std::size_t> indexOfId;
    std::map<int, std::vector<std::pair<int, int>>> ranges;
    std::vector<std::vector<display::Placement>> frames(static_cast<std::size_t>(desc.frames));
    for (const auto& e : desc.entries) {
      // `emplace` leaves a known id alone, so the first entry of an id fixes its index and its
      // name; a name on later entries is not used.
      auto [it, fresh] = indexOfId.emplace(e.id, instances.size());
      if (fresh) {
        instances.push_back({e.id, e.name, symbols_.at(e.symbol)});
      } else if (instances[it->second].factory != symbols_.at(e.symbol)) {
        return fail(s.className() + ": one instance id of two classes");
      }
      ranges[e.id].emplace_back(e.from, e.to);
      display::Placement p = e.placement;
      p.instance = it->second;
      for (int f = e.from; f <= e.to; ++f) frames[static_cast<std::size_t>(f - 1)].push_back(p);
    }
    for (auto& [id, list] : ranges) {
      // Once sorted by start, comparing neighbours is enough to find an overlap. Ends are
      // included, so 1 to 5 followed by 5 to 8 collides on frame 5.
      std::sort(list.begin(), list.end());
      for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i].first <= list[i - 1].second) return fail(s.className() + ": instance placed twice on a frame");
      }
    }
    s.clip = std::make_shared<display::ClipDef>(std::move(instances), std::move(frames), desc.labels, desc.meta);
    return true;
  }

  Fetch fetch_;
  std::string error_;
  // Bytes still allowed for pictures, lowered by `readImage`.
  std::size_t budget_ = limits::kBundleBytes;
  // Running total over all clips, checked against the limit in `readClip`.
  std::size_t placements_ = 0;
  std::string root_;
  std::map<std::string, display::PixmapHandle, std::less<>> images_;
  std::map<std::string, std::shared_ptr<Symbol>, std::less<>> symbols_;
  std::map<std::string, ClipOutline, std::less<>> clipOutlines_;
  std::map<std::string, long long, std::less<>> counts_;
  std::set<std::string, std::less<>> visiting_;
};

// Matches the zip signatures of a first file entry and of an archive with no entries. A JSON text
// cannot begin with `P`, so a manifest is not taken for a zip.
bool isZip(const Bytes& b) {
  return b.size() >= 4 && b[0] == 'P' && b[1] == 'K' && ((b[2] == 3 && b[3] == 4) || (b[2] == 5 && b[3] == 6));
}

}  // namespace

bool isConfinedPath(std::string_view path) {
  if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The bound includes `path.size()` so that a trailing slash is seen: for `a/` the second round
  // starts at 2, finds an empty part and refuses. For `a/b` the parts are `a` and `b`, then
  // `start` is 4 and the loop ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    // Whole parts are compared, so a name such as `a..b` is allowed.
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

BundleResult readBundle(const Bytes& bytes, const SiblingReader& sibling) {
  // Limits the bytes as handed in. For a zip that is the packed size; the unpacked pictures are
  // charged separately to the budget in `Reader`.
  if (bytes.size() > limits::kBundleBytes) return {nullptr, "bundle: too large"};
  if (isZip(bytes)) {
    std::string error;
    auto zip = ZipReader::open(bytes, &error);
    if (!zip) return {nullptr, "bundle: " + error};
    auto manifest = zip->read("manifest.json", limits::kManifestBytes, &error);
    if (!manifest) return {nullptr, "bundle: " + error};
    // Borrows `zip` by reference, which holds because the reader is finished before this block
    // ends.
    Reader reader([&zip](std::string_view path, std::size_t maxBytes, std::string* why) {
      return zip->read(path, maxBytes, why);
    });
    return reader.read(*manifest);
  }
  Fetch fetch;
  if (sibling) {
    // A sibling reader gives no reason for a failure, so `readImage` reports "picture missing".
    // With no sibling reader `fetch` stays empty, and a manifest succeeds as long as it lists no
    // images.
    fetch = [&sibling](std::string_view path, std::size_t maxBytes, std::string*) { return sibling(path, maxBytes); };
  }
  Reader reader(fetch);
  return reader.read(bytes);
}

}  // namespace runtime::assets
