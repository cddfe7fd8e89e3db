// halvern-synth: renders the game's sound recipes into Ogg Vorbis files.
//   halvern-synth RECIPE OUTPUT.ogg [LEVELS.txt]
//                                       make one sound; prints its length and levels,
//                                       or writes them to LEVELS.txt (the build does)
//   halvern-synth --check RECIPE...     read recipes only, reporting the first fault of each
//   halvern-synth --analyse FILE.ogg... print the figures and octave bands of sounds
//   halvern-synth --voices RECIPE       each voice alone, to judge the balance of a mix
#include "tools/synth/Figures.h"
#include "tools/synth/OggReader.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundBuilder.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: halvern-synth RECIPE OUTPUT.ogg [LEVELS.txt]\n"
                 "       halvern-synth --check RECIPE...\n"
                 "       halvern-synth --analyse FILE.ogg...\n"
                 "       halvern-synth --voices RECIPE\n");
    return 2;
}

int check(int argc, char** argv) {
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const synth::ParseResult parsed = synth::RecipeParser::parseFile(argv[i]);
        if (!parsed.recipe) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

int analyse(int argc, char** argv) {
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::string error;
        const auto audio = synth::OggReader::decodeFile(argv[i], error);
        if (!audio) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            ++failures;
            continue;
        }
        const synth::Figures f = synth::Figures::measure(*audio);
        std::printf("%s: %s, dc %.5f, seam %.2f\n  %s\n", argv[i], f.line().c_str(), f.maxDc, f.seamJump,
                    f.bandsLine().c_str());
    }
    return failures == 0 ? 0 : 1;
}

// Levels are those in the mix before normalising, so the voices compare directly.
int voices(const char* path) {
    const synth::ParseResult parsed = synth::RecipeParser::parseFile(path);
    if (!parsed.recipe) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 1;
    }
    for (const synth::Voice& voice : parsed.recipe->voices) {
        synth::Recipe solo = *parsed.recipe;
        solo.voices = {voice};
        const synth::Figures f = synth::Figures::measure(synth::Renderer::render(solo));
        std::printf("%-14s %s\n  %s\n", voice.name.c_str(), f.line().c_str(), f.bandsLine().c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) return check(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--analyse") == 0) return analyse(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--voices") == 0) return voices(argv[2]);
    if ((argc != 3 && argc != 4) || argv[1][0] == '-') return usage();
    std::string error;
    const auto figures = synth::SoundBuilder::build(argv[1], argv[2], error);
    if (!figures) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string name = std::filesystem::path(argv[2]).stem().string();
    if (argc == 3) {
        std::printf("%s: %s\n", name.c_str(), figures->line().c_str());
        return 0;
    }
    std::FILE* levels = std::fopen(argv[3], "w");
    const bool written = levels && std::fprintf(levels, "%s: %s\n", name.c_str(), figures->line().c_str()) > 0;
    if (levels && std::fclose(levels) != 0) return 1;
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s\n", name.c_str(), argv[3]);
        return 1;
    }
    return 0;
}
