#pragma once
// The scripted stand-in for the photo helper (ScriptedPhotoHelper.cpp, whose head lists its
// instructions): the program to give the calculator as its helper, and a photo file whose text
// is the script the stand-in follows when the calculator hands it that photo.

#include <QString>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quorvex::test {

inline QString ScriptedHelper() {
    return QStringLiteral(QUORVEX_SCRIPTED_HELPER);
}

// `path` with one instruction a line; its name is the photo's name in the calculator's messages.
inline QString WriteScript(const std::filesystem::path& path,
                           const std::vector<std::string>& instructions) {
    std::ofstream script(path);
    for (const std::string& instruction : instructions)
        script << instruction << '\n';
    return QString::fromStdString(path.string());
}

} // namespace quorvex::test
