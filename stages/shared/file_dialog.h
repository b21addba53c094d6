#pragma once
// The dialog that asks for a file name and writes a file under it, shared by saving a session
// and writing the report file: name field, the question before overwriting, the progress bar.
#include <array>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "stages/run/app.h"

namespace velmor {

// One part of the file and the cells of the progress bar filled once it is written.
struct FileSection {
    std::string bytes;
    int barCells = 0;
};

struct FileDialogOptions {
    int top = 10;  // the dialog's outer window; everything else sits relative to it
    int left = 39;
    std::string extension = ".VSN";  // appended to the name typed
    std::string failureHeading;      // first line of the warning when writing fails
};

// Why a file could not be written, as the line after a failure's heading says it (at most 33
// characters, so that it fits Miss Take's speech).
const char* FileProblemReason(FileProblem problem);

// Repeated in attempts until the file is written (true) or the user leaves the name empty
// (false). A name with '/' is refused and a failed write is told in the warning box; either
// way the old file of that name stays whole and the next attempt starts.
bool WriteFileWithDialog(App& app, const FileDialogOptions& options, const std::vector<FileSection>& sections);

}  // namespace velmor
