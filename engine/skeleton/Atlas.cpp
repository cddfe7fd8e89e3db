/*
 * Turns atlas text into pages and named regions with texture coordinates. Loading reads the file
 * and passes its text to parsing, which runs one reader over it line by line. Page properties go
 * straight into the newest page, while a region is collected in a pending member and stored once
 * the next region, the next page or the end of the text closes it. Textures are loaded and
 * coordinates computed last, because they need the final page and region sizes. The first fault is
 * kept, stops the reading and makes the result null.
 */
#include "engine/skeleton/Atlas.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/skeleton/FileText.h"

namespace engine {
namespace {

// Pixel values beyond this are not a picture anyone packs; they count as damage.
constexpr double kLargestPixelValue = 1 << 20;

// Also strips a carriage return, so text with CRLF line ends reads the same, and a line of only
// spaces counts as blank.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Returns at least one entry, even for empty text, so callers may read values[0] without a check.
// "2, 4" gives "2" and "4".
std::vector<std::string_view> splitValues(std::string_view s) {
    std::vector<std::string_view> values;
    while (true) {
        const size_t comma = s.find(',');
        values.push_back(trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return values;
}

std::optional<double> parseNumber(std::string_view s) {
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be consumed, so "12px" is refused. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    // This bound also keeps the later casts to int, and sums such as x + width, within range.
    if (std::fabs(value) > kLargestPixelValue) return std::nullopt;
    return value;
}

// Names match exactly, including case; the caller turns an empty result into a fault.
std::optional<AtlasFilter> parseFilter(std::string_view s) {
    static const std::pair<std::string_view, AtlasFilter> names[] = {
        {"Nearest", AtlasFilter::Nearest},
        {"Linear", AtlasFilter::Linear},
        {"MipMap", AtlasFilter::MipMap},
        {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
    };
    for (const auto& [name, filter] : names)
        if (name == s) return filter;
    return std::nullopt;
}

std::optional<AtlasFormat> parseFormat(std::string_view s) {
    static const std::pair<std::string_view, AtlasFormat> names[] = {
        {"Alpha", AtlasFormat::Alpha},
        {"Intensity", AtlasFormat::Intensity},
        {"LuminanceAlpha", AtlasFormat::LuminanceAlpha},
        {"RGB565", AtlasFormat::RGB565},
        {"RGBA4444", AtlasFormat::RGBA4444},
        {"RGB888", AtlasFormat::RGB888},
        {"RGBA8888", AtlasFormat::RGBA8888},
    };
    for (const auto& [name, format] : names)
        if (name == s) return format;
    return std::nullopt;
}

}  // namespace

// Reads the atlas line by line: a blank line ends a page, the next line names the
// next page; "key: value" lines belong to the page or to the region above them;
// any other line starts a region.
class AtlasReader {
public:
    // Keeps references to both strings, so they must outlive the reader.
    AtlasReader(const std::string& source, const std::string& folder) : source_(source), folder_(folder) {}

    std::shared_ptr<const Atlas> read(std::string_view text, const Atlas::TextureLoader& loader) {
        auto atlas = std::make_shared<Atlas>();
        atlas_ = atlas.get();
        // Starts true, so the first line that is not blank names a page and no region or property
        // can come before one.
        bool expectPage = true;
        while (!text.empty() && ok()) {
            ++lineNumber_;
            const size_t newline = text.find('\n');
            const std::string_view line = trim(text.substr(0, newline));
            // Without a further newline the rest is consumed, which lets a last line without one
            // still be read and then ends the loop.
            text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
            if (line.empty()) {
                expectPage = true;
            } else if (expectPage) {
                // Tested before the colon, so a page name may contain one.
                startPage(line);
                expectPage = false;
            } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
                readProperty(trim(line.substr(0, colon)), splitValues(line.substr(colon + 1)));
            } else {
                startRegion(line);
            }
        }
        // No later line closes the last region, so it is stored here.
        if (ok()) finishRegion();
        if (ok() && atlas_->pages_.empty()) fail("no pages");
        if (ok()) loadTextures(loader);
        if (!ok()) {
            log("atlas %s: %s", source_.c_str(), fault_.c_str());
            return nullptr;
        }
        return atlas;
    }

private:
    bool ok() const { return fault_.empty(); }

    void fail(const std::string& what) {
        // Only the first fault is kept; read() logs just that one.
        if (ok()) fault_ = what;
    }
    void failAtLine(const std::string& what) { fail("line " + std::to_string(lineNumber_) + ": " + what); }

    void startPage(std::string_view name) {
        // Closes the previous page's last region. Properties that follow then go to the new page,
        // until a region starts.
        finishRegion();
        AtlasPage page;
        page.name = std::string(name);
        page.imagePath = folder_.empty() ? page.name : folder_ + "/" + page.name;
        atlas_->pages_.push_back(std::move(page));
        inRegion_ = false;
    }

    void startRegion(std::string_view name) {
        finishRegion();
        region_ = AtlasRegion();
        region_.name = std::string(name);
        // The newest page owns the region; read() has always started one by now, so the index is
        // never -1.
        region_.page = static_cast<int>(atlas_->pages_.size()) - 1;
        hasOrig_ = false;
        inRegion_ = true;
    }

    void finishRegion() {
        // Does nothing when no region is open, so callers need not check first.
        if (!inRegion_ || !ok()) return;
        // Decided only when the region closes, because its properties may come in any order.
        // Without an original size, nothing was stripped and the packed size stands for it.
        if (!hasOrig_) {
            region_.originalWidth = region_.width;
            region_.originalHeight = region_.height;
        }
        // emplace leaves an existing entry alone, so the first of several regions with one name is
        // the one found. It must run before the push: the size is the new region's index, and the
        // name is moved away with the region. Indices, unlike pointers, stay valid while the
        // vector grows.
        atlas_->regionByName_.emplace(region_.name, atlas_->regions_.size());
        atlas_->regions_.push_back(std::move(region_));
        inRegion_ = false;
    }

    // Reads `count` numbers; a fault when there are fewer or one is not a number.
    bool numbers(std::string_view key, const std::vector<std::string_view>& values, size_t count, double* out) {
        // Surplus values are ignored. `out` needs room for `count` numbers, and may be partly
        // written when a later one is bad.
        if (values.size() < count) {
            failAtLine("'" + std::string(key) + "' needs " + std::to_string(count) + " numbers");
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            const auto value = parseNumber(values[i]);
            if (!value) {
                failAtLine("'" + std::string(key) + "' has a bad number '" + std::string(values[i]) + "'");
                return false;
            }
            out[i] = *value;
        }
        return true;
    }

    // Sets w and h only when both numbers are good, and returns whether it did. Fractions are cut
    // off: 12.7 becomes 12.
    bool sizes(std::string_view key, const std::vector<std::string_view>& values, int& w, int& h) {
        double v[2];
        if (!numbers(key, values, 2, v)) return false;
        if (v[0] < 0 || v[1] < 0) {
            failAtLine("'" + std::string(key) + "' is negative");
            return false;
        }
        w = static_cast<int>(v[0]);
        h = static_cast<int>(v[1]);
        return true;
    }

    void readProperty(std::string_view key, const std::vector<std::string_view>& values) {
        if (inRegion_) {
            readRegionProperty(key, values);
        } else {
            readPageProperty(key, values);
        }
    }

    void readPageProperty(std::string_view key, const std::vector<std::string_view>& values) {
        AtlasPage& page = atlas_->pages_.back();
        if (key == "size") {
            // The result can be ignored, since a failure is recorded in fault_ and stops the loop
            // in read().
            sizes(key, values, page.width, page.height);
        } else if (key == "format") {
            const auto format = parseFormat(values[0]);
            if (!format) return failAtLine("unknown format '" + std::string(values[0]) + "'");
            page.format = *format;
        } else if (key == "filter") {
            const auto minFilter = parseFilter(values[0]);
            // A single value serves both directions: "Linear" sets both filters, "Linear, Nearest"
            // shrinks with Linear and enlarges with Nearest.
            const auto magFilter = parseFilter(values.size() > 1 ? values[1] : values[0]);
            if (!minFilter || !magFilter) return failAtLine("unknown filter");
            page.minFilter = *minFilter;
            page.magFilter = *magFilter;
        } else if (key == "repeat") {
            const std::string_view r = values[0];
            if (r != "none" && r != "x" && r != "y" && r != "xy")
                return failAtLine("unknown repeat '" + std::string(r) + "'");
            // "xy" sets both flags; "none" contains neither letter and clears both.
            page.repeatX = r.find('x') != std::string_view::npos;
            page.repeatY = r.find('y') != std::string_view::npos;
        } else if (key == "pma") {
            // Any value other than "true" means false and is not a fault.
            page.premultipliedAlpha = values[0] == "true";
        }
        // Other page keys (scale and the like) do not change how regions are drawn.
    }

    void readRegionProperty(std::string_view key, const std::vector<std::string_view>& values) {
        // Holds the most numbers a key below asks for, which is four.
        double v[4];
        if (key == "rotate") {
            if (values[0] == "true") {
                region_.degrees = 90;
            } else if (values[0] == "false") {
                region_.degrees = 0;
            } else if (numbers(key, values, 1, v)) {
                // Other angles are refused because loadTextures() only knows how to swap the sides
                // for 90.
                if (v[0] != 0 && v[0] != 90) return failAtLine("only 0 or 90 degrees of packing rotation");
                region_.degrees = static_cast<int>(v[0]);
            }
        } else if (key == "xy") {
            if (!numbers(key, values, 2, v)) return;
            if (v[0] < 0 || v[1] < 0) return failAtLine("'xy' is negative");
            region_.x = static_cast<int>(v[0]);
            region_.y = static_cast<int>(v[1]);
        } else if (key == "size") {
            sizes(key, values, region_.width, region_.height);
        } else if (key == "orig") {
            // Marks the original size as given, so that finishRegion() does not replace it with
            // the packed size.
            hasOrig_ = sizes(key, values, region_.originalWidth, region_.originalHeight);
        } else if (key == "offset") {
            if (!numbers(key, values, 2, v)) return;
            region_.offsetX = static_cast<float>(v[0]);
            region_.offsetY = static_cast<float>(v[1]);
        } else if (key == "bounds") {
            // Position and packed size in one line, as x, y, width, height.
            if (!numbers(key, values, 4, v)) return;
            if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0) return failAtLine("'bounds' is negative");
            region_.x = static_cast<int>(v[0]);
            region_.y = static_cast<int>(v[1]);
            region_.width = static_cast<int>(v[2]);
            region_.height = static_cast<int>(v[3]);
        } else if (key == "offsets") {
            if (!numbers(key, values, 4, v)) return;
            // Only the original size is checked for sign; the offsets before it may be negative,
            // as with 'offset'.
            if (v[2] < 0 || v[3] < 0) return failAtLine("'offsets' size is negative");
            region_.offsetX = static_cast<float>(v[0]);
            region_.offsetY = static_cast<float>(v[1]);
            region_.originalWidth = static_cast<int>(v[2]);
            region_.originalHeight = static_cast<int>(v[3]);
            hasOrig_ = true;
        } else if (key == "index") {
            if (numbers(key, values, 1, v)) region_.index = static_cast<int>(v[0]);
        }
        // split, pad and unknown keys only matter to nine-patch users.
    }

    // Runs after the whole text is read, so the loader sees pages with all their properties, and
    // region sizes are final.
    void loadTextures(const Atlas::TextureLoader& loader) {
        for (AtlasPage& page : atlas_->pages_) {
            AtlasTexture texture;
            // Calling an empty std::function would throw; without a loader the page simply gets no
            // texture.
            if (loader) texture = loader(page);
            page.texture = std::move(texture.texture);
            // If either side is missing, both come from the picture, so the two never mix sources.
            if (page.width == 0 || page.height == 0) {
                page.width = texture.width;
                page.height = texture.height;
            }
        }
        for (AtlasRegion& region : atlas_->regions_) {
            const AtlasPage& page = atlas_->pages_[static_cast<size_t>(region.page)];
            // Checked per region, as the divisions below need it; a page without regions may stay
            // without a size.
            if (page.width <= 0 || page.height <= 0) return fail("page '" + page.name + "' has no size");
            const bool turned = region.degrees == 90;
            const float pw = static_cast<float>(page.width);
            const float ph = static_cast<float>(page.height);
            region.u = static_cast<float>(region.x) / pw;
            region.v = static_cast<float>(region.y) / ph;
            // The stored size is the one before turning, so a turned region covers height by width
            // on the page. At x 64, y 0 with size 32 by 16 on a 128 by 128 page, u runs from 0.5
            // to 0.625 and v from 0 to 0.25.
            region.u2 = static_cast<float>(region.x + (turned ? region.height : region.width)) / pw;
            region.v2 = static_cast<float>(region.y + (turned ? region.width : region.height)) / ph;
        }
    }

    const std::string& source_;
    const std::string& folder_;
    Atlas* atlas_ = nullptr;
    // The region being read; it enters the atlas only in finishRegion().
    AtlasRegion region_;
    bool inRegion_ = false;
    bool hasOrig_ = false;
    int lineNumber_ = 0;
    // Empty means no fault so far; ok() tests just this.
    std::string fault_;
};

std::shared_ptr<const Atlas> Atlas::parse(std::string_view text, const std::string& source, const std::string& folder,
                                          const TextureLoader& loader) {
    // The reader lives only for this call. Names are copied into the atlas, so it does not refer
    // to `text` afterwards.
    return AtlasReader(source, folder).read(text, loader);
}

std::shared_ptr<const Atlas> Atlas::load(const std::string& path, const TextureLoader& loader) {
    const auto text = skeleton_detail::readFileText(path);
    if (!text) {
        log("atlas %s: cannot be read", path.c_str());
        return nullptr;
    }
    return parse(*text, path, skeleton_detail::folderOf(path), loader);
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    // The map is keyed by std::string, so each lookup builds one from the view. The returned
    // pointer leads into regions_ and is valid only while the atlas lives.
    const auto found = regionByName_.find(std::string(name));
    return found == regionByName_.end() ? nullptr : &regions_[found->second];
}

}  // namespace engine
