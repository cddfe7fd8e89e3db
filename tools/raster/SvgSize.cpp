/*
 * Checks SVG source by plain text search rather than with an XML parser. inspectSvg cuts out the
 * root start tag, reads width and height from it, then scans the whole text for references that
 * leave the file; the first problem ends the check with false. A viewBox or font mismatch only
 * adds a warning. The size must be read before the viewBox step, which compares against it.
 */
#include "tools/raster/SvgSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace pipeline {
namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// The start tag of the root <svg> element, from "<svg" to its closing '>'; empty
// when there is none. Skips the XML declaration, comments and the doctype.
std::string rootStartTag(const std::string& text) {
    // Each pass lands on the next '<' and either jumps past a comment, declaration or doctype, or
    // decides the result. Comments are tested before the general "<!" case because they may
    // contain '>' and end only at "-->".
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", at + 4);
            if (end == std::string::npos) return {};
            at = end + 3;
            continue;
        }
        if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
            const std::size_t end = text.find('>', at);
            if (end == std::string::npos) return {};
            at = end + 1;
            continue;
        }
        std::size_t nameEnd = at + 1;
        while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
        const std::string name = text.substr(at + 1, nameEnd - at - 1);
        // The first real element must be the root, so an <svg> nested in some other document, such
        // as an HTML page, does not count.
        if (name != "svg" && name != "svg:svg") return {};
        const std::size_t end = text.find('>', nameEnd);
        if (end == std::string::npos) return {};
        return text.substr(at, end - at + 1);
    }
    return {};
}

std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // The name must follow whitespace and be followed by '=', so a search for "width" passes
        // over "stroke-width" and goes on to the next hit.
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                const std::size_t close = tag.find(tag[p], p + 1);
                if (close == std::string::npos) return std::nullopt;
                return tag.substr(p + 1, close - p - 1);
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// A length in px: a positive number, optionally followed by "px".
bool parsePixels(const std::string& value, double& out) {
    const char* begin = value.c_str();
    char* end = nullptr;
    // strtod stops at the first character that is not part of the number, and the rest is taken as
    // the unit: "512 px" gives 512 and " px", trimmed to "px". "50%" leaves "%" and is refused.
    // isFinite matters because strtod also accepts "inf" and turns huge numbers into infinity.
    out = std::strtod(begin, &end);
    if (end == begin) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    std::size_t lead = 0;
    while (lead < unit.size() && std::isspace(static_cast<unsigned char>(unit[lead]))) ++lead;
    unit = unit.substr(lead);
    return (unit.empty() || unit == "px") && std::isfinite(out) && out > 0;
}

bool lengthAttribute(const std::string& tag, const char* name, double& out, std::string& error) {
    const auto value = attribute(tag, name);
    if (!value) {
        error = std::string("the <svg> element has no ") + name + " attribute";
        return false;
    }
    if (!parsePixels(*value, out)) {
        error = std::string(name) + " \"" + *value + "\" is not a positive length in px";
        return false;
    }
    return true;
}

// Every reference must point inside the file: href="#id" and url(#id).
bool referencesStayInside(const std::string& text, std::string& error) {
    if (text.find("<image") != std::string::npos) {
        error = "<image> elements are not allowed: draw the picture with shapes";
        return false;
    }
    // Searching for `href="` also finds `xlink:href="`, since the key may start in the middle of a
    // name.
    for (const char* key : {"href=\"", "href='", "url("}) {
        const std::size_t keyLength = std::char_traits<char>::length(key);
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + keyLength)) {
            // Skips an opening quote or spaces so that url('#a') passes like url(#a); whatever
            // comes next must be '#'.
            std::size_t p = at + keyLength;
            while (p < text.size() && (text[p] == ' ' || text[p] == '"' || text[p] == '\'')) ++p;
            if (p >= text.size() || text[p] != '#') {
                // Quotes at most 40 characters, which keeps the message short when the reference
                // is a long embedded data URI.
                const std::size_t shown = std::min<std::size_t>(40, text.size() - at);
                error = "reference to something outside the file: " + text.substr(at, shown);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool inspectSvg(const std::string& text, SvgInfo& info, std::string& error) {
    const std::string tag = rootStartTag(text);
    if (tag.empty()) {
        error = "no <svg> root element";
        return false;
    }
    if (!lengthAttribute(tag, "width", info.width, error)) return false;
    if (!lengthAttribute(tag, "height", info.height, error)) return false;
    if (!referencesStayInside(text, error)) return false;

    if (const auto viewBox = attribute(tag, "viewBox")) {
        std::istringstream in(*viewBox);
        double x = 0, y = 0, w = 0, h = 0;
        char comma = 0;
        in >> x;
        // viewBox numbers may be separated by spaces or commas. `>>` skips spaces by itself, but a
        // comma has to be consumed or the next number would fail to parse.
        if (in.peek() == ',') in >> comma;
        in >> y;
        if (in.peek() == ',') in >> comma;
        in >> w;
        if (in.peek() == ',') in >> comma;
        in >> h;
        // Fewer than four numbers leaves the stream failed and gives the same warning as a wrong
        // size. Hitting the end right after `h` is fine, because `!in` ignores the end-of-file
        // flag. The 0.01 tolerance absorbs decimal rounding.
        if (!in || std::abs(w - info.width) > 0.01 || std::abs(h - info.height) > 0.01)
            info.warnings.push_back("viewBox \"" + *viewBox + "\" does not match width and height");
    } else {
        info.warnings.push_back("no viewBox");
    }
    if (text.find("<text") != std::string::npos && text.find("DejaVu Sans") == std::string::npos)
        info.warnings.push_back(
            "<text> without font-family \"DejaVu Sans\" renders differently "
            "on other machines");
    return true;
}

bool readTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // An empty file yields empty text and true; inspectSvg then turns it down for lacking a root
    // element.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace pipeline
