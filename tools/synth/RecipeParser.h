#pragma once
// Reads sound recipes (the format is described in tools/synth/README.md). A bad
// recipe gives no Recipe and one message naming the file and line at fault.
#include "tools/synth/Recipe.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace synth {

struct ParseResult {
    std::optional<Recipe> recipe;
    std::string error;  // "file:line: what is wrong" when there is no recipe
};

class RecipeParser {
public:
    // The recipe's name is the file name without its extension; includes are looked
    // up beside the file.
    static ParseResult parseFile(const std::filesystem::path& path);

    // `fileName` names the text in messages; includes are looked up in `includeDir`.
    static ParseResult parseText(std::string_view text, const std::string& fileName, const std::string& name,
                                 const std::filesystem::path& includeDir);
};

}  // namespace synth
