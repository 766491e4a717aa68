#include "xray/source_names.hpp"

#include <array>
#include <cstring>
#include <string_view>

namespace xray {

namespace {

// Top folders whose code is in no namespace of the folder's name.
constexpr std::array<std::string_view, 6> GlobalFolders{"display", "facilities", "tests",
                                                        "bench",   "fuzz",       "dos"};

// The file as a path in the source tree: the compiler may have been given
// it relative to the build folder (ccache's base folder does that), which
// the prefix map does not reach.
std::string_view TreePath(const char* file)
{
    std::string_view path = file != nullptr ? file : "";
    while (path.starts_with("../") || path.starts_with("./")) {
        path.remove_prefix(path.find('/') + 1);
    }
    return path;
}

} // namespace

std::string QualifiedFunction(const pc::SourceSite& site)
{
    if (site.function == nullptr) {
        return {};
    }
    const std::string_view file = TreePath(site.file);
    const size_t slash = file.find('/');
    if (slash == std::string_view::npos || slash == 0) {
        return site.function;
    }
    const std::string_view folder = file.substr(0, slash);
    for (const std::string_view global : GlobalFolders) {
        if (folder == global) {
            return site.function;
        }
    }
    return std::string(folder) + "::" + site.function;
}

std::string SourceText(const pc::SourceSite& site)
{
    if (site.file == nullptr) {
        return {};
    }
    std::string text = std::string(TreePath(site.file)) + ":" + std::to_string(site.line);
    if (site.function != nullptr) {
        text += ' ' + QualifiedFunction(site);
    }
    return text;
}

bool SameFunction(const pc::SourceSite& a, const pc::SourceSite& b)
{
    const auto same = [](const char* x, const char* y) {
        return x == y || (x != nullptr && y != nullptr && std::strcmp(x, y) == 0);
    };
    return same(a.file, b.file) && same(a.function, b.function);
}

} // namespace xray
