#include "stages/shared/screen_image.h"

#include "feedback/warning_box.h"
#include "platform/files/data_files.h"

namespace velmor {
namespace {

// The pause between two reveal steps: long enough to see the curtains open.
constexpr int64_t kRevealStepMicros = 6000;

void TellPictureMissing(App& app, const std::string& fileName) {
    TextLines lines;
    lines[1] = "The picture file " + fileName;
    lines[2] = "is missing or damaged, so I";
    lines[3] = "carry on without it. Please";
    lines[4] = "reinstall Velmor to get the";
    lines[5] = "pictures back.";
    WarningBox(app, lines);
}

// Copies columns 40 - step and 41 + step of every row from the picture onto the screen.
void RevealStep(App& app, const ScreenImageCells& cells, int step) {
    for (int row = 1; row <= kRows; ++row)
        for (int column : {40 - step, 41 + step}) {
            int n = TextPage::cellIndex(row, column);
            app.machine.page.bytes[2 * n] = cells[2 * n];
            app.machine.page.bytes[2 * n + 1] = cells[2 * n + 1];
        }
}

}  // namespace

bool ShowScreenImage(App& app, const std::string& fileName) {
    auto path = FindDataFile(fileName, app.settings.dataDir, /*anyCase=*/true);
    auto cells = path ? ReadScreenImage(*path) : std::nullopt;
    if (!cells) {
        TellPictureMissing(app, fileName);
        return false;
    }
    for (int step = 0; step < 40; ++step) {
        RevealStep(app, *cells, step);
        app.machine.sleepUntil(app.machine.nowMicros() + kRevealStepMicros);
    }
    return true;
}

}  // namespace velmor
