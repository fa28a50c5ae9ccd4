// The tone player of the desktop program: loads the tone library at the
// first tone and hands every tone to it. The library is looked for only at
// fixed places beside the program (where the package installs it, and next
// to the program in the build folder), never along a search path, so that
// nothing in the environment chooses the code that is loaded.

#include "platform/tone_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <array>

#include "platform/tone_output.h"

namespace platform {
namespace {

// The library's folder relative to the installed program, and its file name.
constexpr char tone_library_folder[] = TESSARO_TONE_LIBRARY_FOLDER;
constexpr char tone_library_file[] = TESSARO_TONE_LIBRARY_FILE;

// The entry of the first library that loads and has it; nullptr when none
// does.
ToneEntry load_tone_entry() {
    const QDir program_dir(QCoreApplication::applicationDirPath());
    const std::array<QString, 2> candidates = {
        program_dir.filePath(QString::fromLatin1(tone_library_folder) + u'/' + QString::fromLatin1(tone_library_file)),
        program_dir.filePath(QString::fromLatin1(tone_library_file)),
    };
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;
        QLibrary library(path);
        // Kept loaded for the rest of the run: the sound output lives in it.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto entry = reinterpret_cast<ToneEntry>(library.resolve(tone_entry_name))) return entry;
    }
    return nullptr;
}

}  // namespace

bool play_tone(int hz, int ms) {
    // Looked up once: a library that is missing stays missing for the run.
    static const ToneEntry entry = load_tone_entry();
    return entry && entry(hz, ms);
}

}  // namespace platform
