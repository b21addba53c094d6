/*
 * Runs the file-name dialog that writes a caller's file sections to disk. WriteFileWithDialog
 * loops through FileDialog: it opens two windows, asks for a name, checks the name, asks before
 * overwriting, and writes the sections through AtomicFile while a progress bar grows. Both windows
 * are closed again on every path out of an attempt. A failure is told in a warning built from
 * FileProblemReason, and the next attempt starts by opening the windows anew.
 */
#include "stages/shared/file_dialog.h"

#include "platform/files/file_names.h"
#include "stages/shared/warn.h"
#include "ui/choose_box.h"
#include "ui/edit_line.h"
#include "ui/progress.h"

namespace velmor {
namespace {

// The longest name the name field takes, the extension not counted.
constexpr int kNameLength = 8;
constexpr int kBarCells = 29;

const WarningLines kSlashRefused{"A file name cannot contain the", "character /, because Velmor",
                                 "keeps its files in this", "directory. Please type another", "name."};

// A name beginning with a dot makes a hidden file, which the pick list never shows.
const WarningLines kDotRefused{"A file name cannot begin with", "a dot, because such a file",
                               "is hidden and Velmor could", "not offer it again. Please", "type another name."};

struct ProblemText {
    FileProblem problem;
    const char* reason;
};
// FileProblemReason searches this table; its last entry doubles as the text for any problem not
// listed.
constexpr std::array<ProblemText, 6> kProblemReasons{{
    {FileProblem::DiskFull, "the disk is full."},
    {FileProblem::WriteProtected, "it is write-protected."},
    {FileProblem::NameRejected, "the disk does not take that name."},
    {FileProblem::Removed, "another program removed the file."},
    {FileProblem::NothingReads, "nothing is reading from it."},
    {FileProblem::Other, "the disk could not be written."},
}};

class FileDialog {
public:
    FileDialog(App& app, const FileDialogOptions& options) : app_(app), top_(options.top), left_(options.left) {}

    void open(const std::string& extension) {
        // Both windows are opened into the same save area and close() closes it twice, so each
        // open() must be matched by one close() before the next open().
        OpenWindow(app_, Box{top_, left_, top_ + 8, left_ + 36}, kWarningAttribute, Frame::Double, Shadow::Cast,
                   app_.WindowSaveArea);
        OpenWindow(app_, Box{top_ + 2, left_ + 19, top_ + 4, left_ + 28}, kWarningAttribute, Frame::Single,
                   Shadow::None, app_.WindowSaveArea);
        // The extension is printed right of the name box, so the whole file name shows while it is
        // typed.
        VideoPrint(app_, extension, top_ + 3, left_ + 29, kWarningAttribute);
        app_.setMessage({"Please enter", "filename (no", "extension!)", "", ""});
        // Message lines are read from index 1, and only the first three are printed.
        for (int line = 1; line <= 3; ++line)
            VideoPrint(app_, app_.MessageLines[static_cast<size_t>(line)], top_ + 1 + line, left_ + 4,
                       kWarningAttribute);
    }

    std::string askName() {
        std::string name;
        app_.SetColor(kWarningForeground, kWarningBackground);
        app_.MoveCursor(top_ + 3, left_ + 20);
        EditLine(app_, name, kNameLength, EditLetters::CodePage437);
        return name;
    }

    // "YES" and Esc both overwrite; only "No" keeps the old file.
    bool overwriteAllowed() {
        app_.MoveCursor(std::nullopt, std::nullopt, false);
        Choice answer = ChooseBox(app_, {.top = top_ + 1,
                                         .left = left_ + 4,
                                         .line1 = "File already exists!",
                                         .line2 = "Overwrite?",
                                         .button1 = "YES",
                                         .button2 = "No"});
        return answer != Choice::Button2;
    }

    // Writes the sections, growing the bar after each; returns what went wrong, if anything.
    std::optional<FileProblem> write(const std::string& fileName, const std::vector<FileSection>& sections) {
        // The bar is created on entry, and each section's cells are added only after its bytes
        // were taken. A failed write or commit returns at once, so the bar stays part-filled and
        // is not finished.
        ProgressBar bar(app_, top_ + 6, left_ + 4, kBarCells);
        AtomicFile file(fileName);
        for (const auto& section : sections) {
            if (!file.write(section.bytes)) return file.problem();
            bar.fill(section.barCells);
        }
        if (!file.commit()) return file.problem();
        bar.finish();
        return std::nullopt;
    }

    void close() {
        CloseWindow(app_, app_.WindowSaveArea);
        CloseWindow(app_, app_.WindowSaveArea);
    }

private:
    App& app_;
    int top_;
    int left_;
};

}  // namespace

const char* FileProblemReason(FileProblem problem) {
    for (const auto& text : kProblemReasons)
        if (text.problem == problem) return text.reason;
    // Reached only by a problem missing from the table, which then gets the last entry's text.
    return kProblemReasons.back().reason;
}

bool WriteFileWithDialog(App& app, const FileDialogOptions& options, const std::vector<FileSection>& sections) {
    FileDialog dialog(app, options);
    for (;;) {
        dialog.open(options.extension);
        std::string name = dialog.askName();
        if (name.empty()) {
            dialog.close();
            return false;
        }
        // A name that both begins with a dot and contains a slash gets the dot warning.
        if (name.find('/') != std::string::npos || name.starts_with('.')) {
            Warn(app, name.starts_with('.') ? kDotRefused : kSlashRefused);
            dialog.close();
            continue;
        }
        // FileNameOnDisk receives the typed name with the extension already attached.
        std::string fileName = FileNameOnDisk(name + options.extension);
        // Remembered before writing so that the failure warning can say whether an older file of
        // that name exists.
        bool olderFile = FileExists(fileName);
        // Answering No closes the dialog and loops back to ask for another name rather than
        // leaving the dialog.
        if (olderFile && !dialog.overwriteAllowed()) {
            dialog.close();
            continue;
        }
        std::optional<FileProblem> problem = dialog.write(fileName, sections);
        if (!problem) {
            dialog.close();
            return true;
        }
        if (olderFile)
            Warn(app, {options.failureHeading, FileProblemReason(*problem), "An older file of that name is",
                       "still whole, and your work is", "safe. Please try again."});
        else
            Warn(app, {options.failureHeading, FileProblemReason(*problem), "No file was written, and your",
                       "work is safe. Please try", "again."});
        dialog.close();
    }
}

}  // namespace velmor
