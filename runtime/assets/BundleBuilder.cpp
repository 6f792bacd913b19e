/*
 * Builds a bundle from a short JSON description, drawing plain boxes and pictures for the classes
 * it lists. `buildBundle` runs one `Builder`, which merges the included classes, collects all
 * names, and turns each class into entries of `symbols_`, `images_` and `pictures_`. The manifest
 * made from these is read back through `readBundle`, which both checks it and yields the clips to
 * measure. The result is a list of named files, the manifest first, for `bundleToZip` or
 * `writeBundleDirectory`. Errors in the description are thrown as `std::invalid_argument`.
 */
#include "runtime/assets/BundleBuilder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <stdexcept>

#include "runtime/assets/Bundle.h"
#include "runtime/assets/Png.h"
#include "runtime/display/ClipMeta.h"

namespace runtime::assets {

namespace {

using json = nlohmann::json;

// Being `[[noreturn]]`, it may end a branch or a function that has a value to return, as in
// `buildBundle`.
[[noreturn]] void wrong(const std::string& why) { throw std::invalid_argument("bundle description: " + why); }

// Takes text only, while the bundle reader also takes numbers. A number here raises a JSON type
// error, which `buildBundle` reports as a fault of the description.
std::uint32_t colourOf(const json& desc, const char* key, std::uint32_t fallback) {
  if (!desc.contains(key)) return fallback;
  const std::string text = desc.at(key).get<std::string>();
  if (text.size() != 7 || text[0] != '#') wrong("colour " + text);
  return static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

std::uint32_t colourOf(const json& desc, std::uint32_t fallback) { return colourOf(desc, "color", fallback); }

// The defaults come from the caller and differ by kind. They apply when `size` is missing as a
// whole; a list with one number is an error.
std::pair<double, double> sizeOf(const json& desc, double w, double h) {
  if (!desc.contains("size")) return {w, h};
  const auto& size = desc.at("size");
  if (!size.is_array() || size.size() != 2) wrong("size must be [width, height]");
  return {size[0].get<double>(), size[1].get<double>()};
}

std::string hex(std::uint32_t rgb) {
  // Room for `#`, six digits and the closing zero. The mask keeps the value to six digits, so 0xFF
  // gives `#0000ff` and alpha bits cannot lengthen the text.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFFu);
  return buf;
}

// The classes of the included descriptions, in order, then the bundle's own.
json withIncluded(const json& include, const json& own, const IncludeReader& readInclude) {
  if (!include.is_array()) wrong("include must be a list of names");
  json classes = json::array();
  for (const auto& name : include) {
    if (!name.is_string()) wrong("include must be a list of names");
    if (!readInclude) wrong("include " + name.get<std::string>() + " without a way to read it");
    // Of the included description just the classes are used; a root named there has no effect.
    // Includes go one level deep, which also rules out descriptions that include each other.
    const json part = json::parse(readInclude(name.get<std::string>()));
    if (part.contains("include")) wrong("included " + name.get<std::string>() + " includes again");
    if (!part.contains("classes") || !part["classes"].is_array()) wrong("included " + name.get<std::string>() + " has no classes");
    for (const auto& c : part["classes"]) classes.push_back(c);
  }
  for (const auto& c : own) classes.push_back(c);
  return classes;
}

class Builder {
 public:
  BuiltBundle build(std::string_view description, const IncludeReader& readInclude) {
    json doc = json::parse(description);
    if (!doc.contains("classes") || !doc["classes"].is_array()) wrong("no classes");
    if (doc.contains("include")) doc["classes"] = withIncluded(doc.at("include"), doc["classes"], readInclude);
    // All names are gathered before any class is built, so a child may use a class that is defined
    // further down. A name that occurs in both an include and the description counts as defined
    // twice.
    for (const auto& c : doc["classes"])
      if (!names_.insert(c.at("name").get<std::string>()).second) wrong("class " + c.at("name").get<std::string>() + " defined twice");
    for (const auto& c : doc["classes"]) addClass(c);
    json manifest = {{"version", 1}, {"images", images_}, {"symbols", symbols_}};
    // Set before `addClipMeta`, so that reading the manifest back also checks that the root names
    // a class.
    if (doc.contains("root")) manifest["root"] = doc["root"];
    addClipMeta(manifest);
    BuiltBundle out;
    const std::string text = manifest.dump(1);
    out.files.emplace_back("manifest.json", Bytes(text.begin(), text.end()));
    // Moves the pictures out, so it has to follow `addClipMeta`, which still serves them to the
    // reader.
    for (auto& f : pictures_) out.files.push_back(std::move(f));
    return out;
  }

 private:
  // A box with its corner at 0, 0. `ellipse` is the full size of the corner oval; the bundle
  // reader halves it into radii.
  json boxShape(double w, double h, std::uint32_t colour, double alpha, double ellipse = 0) {
    return {{"kind", "shape"},
            {"fills", json::array({{{"x", 0}, {"y", 0}, {"width", w}, {"height", h}, {"color", hex(colour)},
                                    {"alpha", alpha}, {"ellipse", ellipse}}})}};
  }

  // Every clip's box and markers, measured from the timeline as the game
  // would read it, so that every client takes the same numbers from the file.
  void addClipMeta(json& manifest) {
    const std::string text = manifest.dump();
    // The pictures exist only in memory at this point, so the sibling reader looks them up by file
    // name in `pictures_`. It ignores the byte limit, which the bundle reader checks again itself.
    const auto read = readBundle(Bytes(text.begin(), text.end()), [this](std::string_view path, std::size_t) {
      for (const auto& [file, bytes] : pictures_)
        if (file == path) return std::optional<Bytes>(bytes);
      return std::optional<Bytes>();
    });
    // Wrong numbers, unknown references and cycles in the description surface here, with the
    // message the bundle reader gives.
    if (!read.bundle) wrong(read.error);
    for (const auto& [name, symbol] : read.bundle->symbols) {
      if (symbol->kind() != SymbolKind::Clip) continue;
      const display::ClipMeta meta = display::ClipMeta::measure(symbol->clip);
      json points = json::object();
      for (const auto& [marker, spans] : meta.points) {
        json list = json::array();
        for (const auto& sp : spans) list.push_back({sp.from, sp.to, sp.x, sp.y, sp.mirroredX});
        points[marker] = std::move(list);
      }
      // Written into the finished manifest rather than `symbols_`, which was already copied into
      // it. Clips made for children get their box and points too.
      manifest["symbols"][name]["meta"] = {{"width", meta.width}, {"height", meta.height}, {"points", points}};
    }
  }

  // A pre-drawn strip: `cells` cells of `size` side by side at a pitch of
  // one cell width, in a picture one pixel wider per cell than the cells, so
  // that the game's cell width (strip width / cells - 1) is the drawn one.
  void addStrip(const std::string& name, const json& desc) {
    const auto [w, h] = sizeOf(desc, 32, 32);
    const int cells = desc.value("cells", 8);
    if (cells < 1 || cells > 256) wrong(name + ": cells out of range");
    const int cw = static_cast<int>(w), ch = static_cast<int>(h);
    const std::uint32_t colour = colourOf(desc, 0x808080);
    // The file is numbered before the picture is added and the id after it, so `images/0.png`
    // belongs to `img1`. Strips and plain pictures share the list, and it only grows, so neither
    // number repeats.
    const std::string file = "images/" + std::to_string(pictures_.size()) + ".png";
    // With 8 cells of 32 the picture is 8 * 33 = 264 pixels wide, and 264 / 8 - 1 gives back 32.
    pictures_.emplace_back(file, encodePng(cells * (cw + 1), ch, [=](int x, int y) -> std::uint32_t {
                             const int cell = x / cw;
                             // The extra pixels gather at the right edge and stay transparent: in
                             // the example, columns 256 to 263.
                             if (cell >= cells) return 0;
                             // each cell lighter than the one before, with a bar that walks down
                             const std::uint32_t shade = static_cast<std::uint32_t>(cell * 24) & 0xFFu;
                             // Splits the height into as many bands as there are cells. With 8
                             // cells and a height of 32, rows 8 to 11 give 2, so the third cell
                             // has its bar there.
                             const bool bar = y * cells / std::max(1, ch) == cell;
                             return 0xFF000000u | (bar ? 0xFFFFFFu : (colour + (shade << 16) + shade) & 0xFFFFFFu);
                           }));
    const std::string id = "img" + std::to_string(pictures_.size());
    // These must be the sizes the PNG was made with, as the bundle reader compares the two.
    images_[id] = {{"file", file}, {"width", cells * (cw + 1)}, {"height", ch}};
    symbols_[name] = {{"kind", "picture"}, {"image", id}};
  }

  std::string addPicture(const std::string& name, const json& desc) {
    const auto [w, h] = sizeOf(desc, 32, 32);
    const std::uint32_t colour = colourOf(desc, 0x808080);
    const std::string file = "images/" + std::to_string(pictures_.size()) + ".png";
    // The colour carries no alpha, so the top byte is filled in to make the picture opaque. Sizes
    // with a fraction are cut to whole pixels, here and in the manifest entry alike.
    pictures_.emplace_back(file, encodeSolidPng(static_cast<int>(w), static_cast<int>(h), 0xFF000000u | colour));
    const std::string id = "img" + std::to_string(pictures_.size());
    images_[id] = {{"file", file}, {"width", static_cast<int>(w)}, {"height", static_cast<int>(h)}};
    symbols_[name] = {{"kind", "picture"}, {"image", id}};
    return name;
  }

  // The symbol a child stands for: a class of the description or a made one.
  std::string childSymbol(const std::string& owner, const json& child) {
    const std::string name = child.at("name").get<std::string>();
    // `class` wins over `kind`. It is looked up among the described classes, so symbols made by
    // the builder cannot be named here.
    if (child.contains("class")) {
      const std::string cls = child["class"].get<std::string>();
      if (names_.count(cls) == 0) wrong(owner + "." + name + " names unknown class " + cls);
      return cls;
    }
    const std::string kind = child.value("kind", "clip");
    // Made symbols are named after their owner, so children called `ok` in classes `A` and `B`
    // become `A#ok` and `B#ok`.
    const std::string made = owner + "#" + name;
    const auto [w, h] = sizeOf(child, 20, 20);
    const std::uint32_t colour = colourOf(child, 0xCCCCCC);
    if (kind == "button") {
      symbols_[made + "#up"] = boxShape(w, h, colour, 1, 8);
      // One bit per channel is set for `over` and cleared for `down`, so no channel can spill into
      // the next. From 0x446688 come 0x6466A8 and 0x444688.
      symbols_[made + "#over"] = boxShape(w, h, colour | 0x202020u, 1, 8);
      symbols_[made + "#down"] = boxShape(w, h, colour & 0xDFDFDFu, 1, 8);
      std::string up = made + "#up", over = made + "#over", down = made + "#down";
      if (child.contains("label")) {
        // A readable placeholder: each state carries the button's label, centred.
        const double size = child.value("fontSize", 14);
        symbols_[made + "#label"] = {{"kind", "text"}, {"width", w}, {"height", h},
                                     {"text", "<p align=\"center\">" + child["label"].get<std::string>() + "</p>"},
                                     {"html", true}, {"size", size},
                                     {"color", hex(colourOf(child, "labelColor", 0xFFFFFF))}};
        // A button state is a single symbol, so box and label are joined in a one-frame clip that
        // takes the place of the plain box. The label is centred by an assumed line height of 1.4
        // times the font size: with a height of 40 and size 14 it starts at 10.2. If the line is
        // taller than the button, it starts at 0.
        for (std::string* state : {&up, &over, &down}) {
          const std::string labelled = *state + "#labelled";
          symbols_[labelled] = {{"kind", "clip"}, {"frames", 1},
                                {"instances", json::array({{{"id", 1}, {"name", ""}, {"symbol", *state}},
                                                           {{"id", 2}, {"name", ""}, {"symbol", made + "#label"},
                                                            {"x", 0.0}, {"y", std::max(0.0, (h - size * 1.4) / 2)}}})}};
          *state = labelled;
        }
      }
      // `hit` stays the plain box even when the states carry a label, so the label has no part in
      // it.
      symbols_[made] = {{"kind", "button"}, {"up", up}, {"over", over}, {"down", down}, {"hit", made + "#up"}};
    } else if (kind == "text") {
      symbols_[made] = {{"kind", "text"}, {"width", w}, {"height", h}, {"text", child.value("text", "")},
                        {"html", child.value("html", false)}, {"wordWrap", child.value("wordWrap", false)},
                        {"multiline", child.value("wordWrap", false)}, {"size", child.value("fontSize", 12)},
                        {"color", hex(colourOf(child, 0xFFFFFF))}};
    } else if (kind == "point") {
      // A clip with nothing in it: it draws nothing, and what it contributes is its place on the
      // parent's timeline.
      symbols_[made] = {{"kind", "clip"}, {"frames", 1}};
    } else if (kind == "shape") {
      symbols_[made] = boxShape(w, h, colour, child.value("alpha", 1.0));
    } else if (kind == "picture") {
      addPicture(made, child);
    } else if (kind == "clip") {
      symbols_[made + "#bg"] = boxShape(w, h, colour, child.value("alpha", 1.0));
      symbols_[made] = {{"kind", "clip"}, {"frames", 1},
                        {"instances", json::array({{{"id", 1}, {"name", ""}, {"symbol", made + "#bg"}}})}};
    } else {
      wrong(owner + "." + name + ": unknown kind " + kind);
    }
    return made;
  }

  void addClass(const json& c) {
    const std::string name = c.at("name").get<std::string>();
    const std::string kind = c.value("kind", "clip");
    // Pictures and strips leave before the size is read below, because their default is 32 by 32
    // and not 100 by 100.
    if (kind == "picture") {
      addPicture(name, c);
      return;
    }
    if (kind == "strip") {
      addStrip(name, c);
      return;
    }
    const auto [w, h] = sizeOf(c, 100, 100);
    const std::uint32_t colour = colourOf(c, 0x446688);
    if (kind == "shape") {
      // The description gives a radius and `boxShape` wants the full oval: a radius of 5 becomes
      // 10, and the bundle reader halves it to 5 again.
      symbols_[name] = boxShape(w, h, colour, c.value("alpha", 1.0), c.value("radius", 0.0) * 2);
      return;
    }
    if (kind != "clip") wrong(name + ": unknown kind " + kind);
    const int frames = c.value("frames", 1);
    json instances = json::array();
    if (c.value("background", true)) {
      symbols_[name + "#bg"] = boxShape(w, h, colour, c.value("alpha", 1.0));
      instances.push_back({{"id", 1}, {"name", ""}, {"symbol", name + "#bg"}});
    }
    // Id 1 belongs to the background, even when there is none, so children are numbered from 2.
    int id = 2;
    for (const auto& child : c.value("children", json::array())) {
      json entry = {{"id", id++},
                    {"name", child.at("name").get<std::string>()},
                    {"symbol", childSymbol(name, child)},
                    {"x", child.value("x", 0.0)},
                    {"y", child.value("y", 0.0)}};
      // An entry without `from` and `to` is left that way, as the bundle reader takes it to cover
      // the whole clip. The two variables are still needed for a child that moves.
      int from = 1, to = frames;
      if (child.contains("frames")) {
        const auto& range = child["frames"];
        if (!range.is_array() || range.size() != 2) wrong(name + ": frames of a child must be [from, to]");
        from = range[0].get<int>();
        to = range[1].get<int>();
        entry["from"] = from;
        entry["to"] = to;
      }
      if (!child.contains("step")) {
        instances.push_back(std::move(entry));
        continue;
      }
      // A child that moves by `step` on every frame: one placement per frame.
      const auto& step = child["step"];
      if (!step.is_array() || step.size() != 2) wrong(name + ": step of a child must be [dx, dy]");
      const double x = entry["x"].get<double>(), y = entry["y"].get<double>();
      // All the copies keep one id, so the bundle reader joins them into a single moving instance.
      // With x at 10, a step of 5 and frames 3 to 5, the copies stand at 10, 15 and 20.
      for (int f = from; f <= to; ++f) {
        json one = entry;
        one["from"] = one["to"] = f;
        one["x"] = x + step[0].get<double>() * (f - from);
        one["y"] = y + step[1].get<double>() * (f - from);
        instances.push_back(std::move(one));
      }
    }
    symbols_[name] = {{"kind", "clip"}, {"frames", frames}, {"labels", c.value("labels", json::object())},
                      {"instances", std::move(instances)}};
  }

  // Names from the description and its includes, without the symbols made for backgrounds and
  // children.
  std::set<std::string> names_;
  json symbols_ = json::object();
  json images_ = json::object();
  std::vector<std::pair<std::string, Bytes>> pictures_;
};

}  // namespace

BuiltBundle buildBundle(std::string_view description, const IncludeReader& readInclude) {
  // Missing keys, wrong types and syntax errors leave the JSON library as its own exceptions and
  // are turned into the common kind here. Those thrown by `wrong` pass through unchanged, as does
  // what `readInclude` throws of another type.
  try {
    return Builder().build(description, readInclude);
  } catch (const nlohmann::json::exception& e) {
    wrong(e.what());
  }
}

Bytes bundleToZip(const BuiltBundle& bundle) { return writeZip(bundle.files); }

void writeBundleDirectory(const BuiltBundle& bundle, const std::filesystem::path& directory) {
  for (const auto& [name, bytes] : bundle.files) {
    const auto path = directory / name;
    // Names may hold a folder, as in `images/0.png`, so the parent is created for each file.
    std::filesystem::create_directories(path.parent_path());
    // An existing file of the same name is replaced. Other files already in the directory are left
    // there.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well, since writing to a stream that did not open leaves it failed.
    // Files written before the failure stay on disk.
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace runtime::assets
