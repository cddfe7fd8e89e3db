/*
 * Writes an atlas page as text and reads such text back. The parser goes line by line and tracks
 * two things: whether the next line must name a page, and which region, if any, the current fields
 * belong to. Of the fields it keeps only sizes and positions; the fixed ones are written for the
 * runtime's sake.
 */
#include "tools/pack/AtlasText.h"

#include <cstdio>
#include <sstream>

namespace pipeline {
namespace {

// Also removes '\r', so files with Windows line ends parse the same; a string of blanks becomes
// empty.
std::string trim(const std::string& s) {
    const std::size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const std::size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// "key: a, b" into key and value; false for a line without a colon.
bool keyValue(const std::string& line, std::string& key, std::string& value) {
    // Splits at the first colon; later ones stay in the value.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    key = trim(line.substr(0, colon));
    value = trim(line.substr(colon + 1));
    return true;
}

bool twoInts(const std::string& value, int& a, int& b) {
    char tail = 0;
    // The trailing %c catches leftovers: "12, 34" converts two items and passes, "12, 34x"
    // converts three and "12" one, and both fail. On failure `a` and `b` may already have been
    // changed.
    return std::sscanf(value.c_str(), "%d , %d %c", &a, &b, &tail) == 2;
}

}  // namespace

std::string writeAtlas(const AtlasPage& page) {
    std::ostringstream out;
    // The leading blank line is what parseAtlas takes as the start of a page, so the texts of
    // several pages can be joined end to end.
    out << "\n" << page.file << "\n";
    out << "size: " << page.width << "," << page.height << "\n";
    out << "format: RGBA8888\n";
    out << "filter: Linear,Linear\n";
    out << "repeat: none\n";
    for (const PackedRegion& r : page.regions) {
        out << r.name << "\n";
        out << "  rotate: false\n";
        out << "  xy: " << r.x << ", " << r.y << "\n";
        out << "  size: " << r.width << ", " << r.height << "\n";
        out << "  orig: " << r.width << ", " << r.height << "\n";
        out << "  offset: 0, 0\n";
        out << "  index: -1\n";
    }
    return out.str();
}

// On failure `pages` holds whatever was read before the bad line, so use it only after true.
bool parseAtlas(const std::string& text, std::vector<AtlasPage>& pages, std::string& error) {
    pages.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    bool expectPage = true;  // a blank line ends a page; the next name starts one
    // Points into the last page's regions. Adding a region can move them, so the pointer is taken
    // again after each push_back and cleared at a blank line, before another page is added.
    PackedRegion* region = nullptr;
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            region = nullptr;
            continue;
        }
        std::string key, value;
        const bool isField = keyValue(line, key, value);
        if (expectPage) {
            if (isField) return bad("expected a page file name");
            pages.push_back({line, 0, 0, {}});
            expectPage = false;
            continue;
        }
        AtlasPage& page = pages.back();
        // Indentation has to come from `raw`, since `line` is already trimmed.
        const bool indented = raw[0] == ' ' || raw[0] == '\t';
        // A line without a colon names a region. Before the first region, an unindented field must
        // be one of the four page keys; after it, fields go to the current region.
        if (!isField || (!indented && region == nullptr && key != "size" && key != "format" && key != "filter" &&
                         key != "repeat")) {
            if (isField && !indented) return bad("unknown page field \"" + key + "\"");
            page.regions.push_back({line, 0, 0, 0, 0});
            region = &page.regions.back();
            continue;
        }
        if (region == nullptr) {
            if (key == "size" && !twoInts(value, page.width, page.height)) return bad("bad page size");
            continue;  // format, filter and repeat are fixed for our pages
        }
        int a = 0, b = 0;
        if (key == "xy") {
            if (!twoInts(value, a, b)) return bad("bad xy");
            region->x = a;
            region->y = b;
        } else if (key == "size") {
            if (!twoInts(value, a, b)) return bad("bad size");
            region->width = a;
            region->height = b;
        } else if (key == "rotate" && value != "false") {
            // Any value but "false" stops the parse, while keys not tested here, such as orig or
            // index, are passed over.
            return bad("rotated regions are not used");
        }
    }
    return true;
}

}  // namespace pipeline
