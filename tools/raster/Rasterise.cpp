// halvern-raster: renders one SVG source at the three size classes.
//
//   halvern-raster [--rsvg PROGRAM] SOURCE.svg OUT_SD.png OUT_HD.png OUT_HDR.png
//
// The SVG's width and height are the HD size; SD is 5/12 of it and HDR twice it.
// A source that breaks the rules, or that rsvg-convert cannot render, fails with
// its file named and leaves no output behind.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/png/PngImage.h"
#include "tools/raster/SizeClass.h"
#include "tools/raster/Subprocess.h"
#include "tools/raster/SvgSize.h"

namespace fs = std::filesystem;
using namespace pipeline;

namespace {

// Also removes every output, so no picture of an older source outlives a failed build.
int fail(const std::string& source, const std::string& why, const std::vector<std::string>& outputs) {
    std::fprintf(stderr, "error: %s: %s\n", source.c_str(), why.c_str());
    std::error_code ec;
    for (const std::string& output : outputs) fs::remove(output, ec);
    return 1;
}

bool renderOne(const std::string& rsvg, const std::string& source, int width, int height, const std::string& output,
               std::string& error) {
    std::error_code ec;
    fs::create_directories(fs::path(output).parent_path(), ec);
    const std::string temporary = output + ".part";
    const int status = runProgram({rsvg, "--width", std::to_string(width), "--height", std::to_string(height),
                                   "--format", "png", "--output", temporary, source},
                                  error);
    if (status != 0) {
        if (status > 0) error = "rsvg-convert could not render it (exit status " + std::to_string(status) + ")";
        fs::remove(temporary, ec);
        return false;
    }
    // rsvg-convert may succeed on a source it only half understood; a wrong size
    // here would put the picture at the wrong scale in the game.
    int renderedWidth = 0, renderedHeight = 0;
    if (!readPngSize(temporary, renderedWidth, renderedHeight, error) || renderedWidth != width ||
        renderedHeight != height) {
        if (error.empty()) error = "rendered at the wrong size";
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, output, ec);
    if (ec) {
        error = "cannot move the rendered picture to " + output + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string rsvg = "rsvg-convert";
    if (args.size() >= 2 && args[0] == "--rsvg") {
        rsvg = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1 + kSizeClasses.size()) {
        std::fprintf(stderr, "usage: halvern-raster [--rsvg PROGRAM] SOURCE.svg OUT_SD OUT_HD OUT_HDR\n");
        return 2;
    }
    const std::string& source = args[0];
    const std::vector<std::string> outputs(args.begin() + 1, args.end());
    std::string text;
    if (!readTextFile(source, text)) return fail(source, "cannot read the file", outputs);
    SvgInfo info;
    std::string error;
    if (!inspectSvg(text, info, error)) return fail(source, error, outputs);
    for (const std::string& warning : info.warnings)
        std::fprintf(stderr, "warning: %s: %s\n", source.c_str(), warning.c_str());

    for (std::size_t i = 0; i < kSizeClasses.size(); ++i) {
        const int width = scaledPixels(info.width, kSizeClasses[i]);
        const int height = scaledPixels(info.height, kSizeClasses[i]);
        if (!renderOne(rsvg, source, width, height, outputs[i], error)) return fail(source, error, outputs);
    }
    return 0;
}
