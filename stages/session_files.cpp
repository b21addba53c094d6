#include <array>
#include <cerrno>
#include <vector>

#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "stages/session/earlier_work.h"
#include "stages/session/session_format.h"
#include "stages/shared/file_dialog.h"
#include "stages/shared/warn.h"
#include "stages/stages.h"
#include "ui/progress.h"
#include "ui/scroll_menu.h"

namespace velmor {
namespace {

// The loading box and its progress bar, which grows by the parts of the file: the head with the
// criteria, the tangible assets, the intangible ones and the ideas.
constexpr Box kLoadingBox{5, 42, 7, 72};
constexpr int kLoadingBarCells = 27;
constexpr std::array<int, 4> kLoadingBarParts{3, 8, 8, 8};
static_assert(kLoadingBarParts[0] + kLoadingBarParts[1] + kLoadingBarParts[2] + kLoadingBarParts[3] ==
              kLoadingBarCells);

const WarningLines kNoSessionFiles{"There was no previous session,", "or such a session hasn't been",
                                   "properly saved. There are no", "Velmor Session Files in this", "Directory!"};
const WarningLines kDirectoryUnreadable{"Velmor cannot read this", "directory, so no session file",
                                        "can be listed. Please check", "that you may read it.", ""};
const WarningLines kFileDamaged{"This session file is damaged", "and cannot be loaded. The",
                                "session you are working on", "has not been changed.", ""};
const WarningLines kFileOverLimit{"This session file holds more", "than Velmor can take: at most 5",
                                  "criteria, 100 assets of a kind", "and 200 ideas. It was not loaded;",
                                  "your session is unchanged."};
const WarningLines kFileTextTooLong{"A text in this session file is", "longer than Velmor can hold.",
                                    "It was not loaded; your", "session is unchanged.", ""};
const WarningLines kFileUnreadable{"This session file cannot be", "read. Perhaps you may not read",
                                   "it, or the disk has an error.", "The session you are working on",
                                   "has not been changed."};

const WarningLines& LinesOf(SessionFileProblem problem) {
    switch (problem) {
        case SessionFileProblem::OverLimit: return kFileOverLimit;
        case SessionFileProblem::TextTooLong: return kFileTextTooLong;
        case SessionFileProblem::Damaged: break;
    }
    return kFileDamaged;
}

// The session files of the current directory, then the recovery files kept elsewhere for it;
// none after a warning that says why.
std::vector<ListedSessionFile> SessionFiles(App& app) {
    DirectoryListing listing = ListDirectory("*.VSN");
    std::vector<ListedSessionFile> files;
    for (const std::string& name : listing.names) files.push_back({name, FileNameAsShown(name)});
    for (ListedSessionFile& kept : RecoveryFilesKeptElsewhere(app.settings.recoveryFolder))
        files.push_back(std::move(kept));
    if (files.empty()) Warn(app, listing.error == 0 ? kNoSessionFiles : kDirectoryUnreadable);
    return files;
}

// The file picked in the pick list, or an empty text after Esc.
std::string PickSessionFile(App& app, const std::vector<ListedSessionFile>& files) {
    // The menu pads and trims the texts it shows; the paths are kept apart, unchanged.
    std::vector<std::string> entries{""};
    for (const ListedSessionFile& file : files) entries.push_back(file.shown);
    ScrollMenuOptions options{.listTitle = "Choose session"};
    int picked = ScrollMenu(app, options, entries, static_cast<int>(files.size()));
    return picked >= 1 ? files[static_cast<size_t>(picked - 1)].path : std::string();
}

// The file's session, read whole; none after a warning that says why it was refused.
std::optional<Session> ReadSession(App& app, const std::string& name) {
    FileContents contents = ReadWholeFile(name, kMaxSessionFileBytes);
    if (!contents.bytes) {
        Warn(app, contents.error == EFBIG ? kFileOverLimit : kFileUnreadable);
        return std::nullopt;
    }
    SessionFileRead read = ReadSessionFile(*contents.bytes);
    if (!read.session) Warn(app, LinesOf(read.problem));
    return std::move(read.session);
}

}  // namespace

std::optional<WarningLines> SessionFileRefusal(std::string_view bytes) {
    if (bytes.size() > kMaxSessionFileBytes) return kFileOverLimit;
    SessionFileRead read = ReadSessionFile(bytes);
    if (read.session) return std::nullopt;
    return LinesOf(read.problem);
}

void LoadSession(App& app) {
    std::vector<ListedSessionFile> files = SessionFiles(app);
    if (files.empty()) return;
    std::string name = PickSessionFile(app, files);
    if (name.empty()) return;

    DrawBox(app, kLoadingBox, kWarningAttribute, Frame::Double, Shadow::Cast);
    ProgressBar bar(app, kLoadingBox.top + 1, kLoadingBox.left + 2, kLoadingBarCells);
    std::optional<Session> loaded = ReadSession(app, name);
    if (!loaded) return;
    // The file was read whole before the bar grows; the bar follows the parts it holds.
    for (int part : kLoadingBarParts) bar.fill(part);
    AdoptPersistentPart(app.session, *loaded);
    app.session.sessionSaved = true;
    bar.finish();
}

void SaveSession(App& app) {
    const Session& s = app.session;
    bool written = WriteFileWithDialog(
        app, {.top = 10, .left = 39, .extension = ".VSN", .failureHeading = "Your session could not be saved:"},
        {{SessionHeadText(s), 4},
         {SessionTangiblesText(s), 8},
         {SessionIntangiblesText(s), 9},
         {SessionIdeasText(s), 8}});
    if (written) app.session.sessionSaved = true;
}

}  // namespace velmor
