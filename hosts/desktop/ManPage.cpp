// halvern-sports-manpage TEMPLATE OUTPUT: the game's manual page, with the options of
// the command line's table put where the template's marker line stands, so the page
// never drifts from --help.
#include "hosts/desktop/RunOptions.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const std::string marker = ".\\\" OPTIONS FROM THE TABLE";
    std::ostringstream page;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line == marker) {
            page << desktop::manPageOptions();
            placed = true;
        } else {
            page << line << '\n';
        }
    }
    if (!placed) {
        std::fprintf(stderr, "%s: %s has no line '%s'\n", argv[0], argv[1], marker.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
