#include "stages/screen_image.h"

#include "feedback/warning_box.h"
#include "platform/data_files.h"
#include "platform/files.h"

namespace velmor {
namespace {

// The pause between two reveal steps: long enough to see the curtains open.
constexpr int64_t kRevealStepMicros = 6000;

// The bytes of a plain file that is no longer than a picture can be.
std::optional<std::vector<uint8_t>> ReadPictureFile(const std::string& path) {
    FileContents contents = ReadWholeFile(path, kScreenImageLargestFile);
    if (!contents.bytes) return std::nullopt;
    return std::vector<uint8_t>(contents.bytes->begin(), contents.bytes->end());
}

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
void RevealStep(App& app, const std::array<uint8_t, kScreenImageData>& cells, int step) {
    for (int row = 1; row <= kRows; ++row)
        for (int column : {40 - step, 41 + step}) {
            int n = TextPage::cellIndex(row, column);
            app.machine.page.bytes[2 * n] = cells[2 * n];
            app.machine.page.bytes[2 * n + 1] = cells[2 * n + 1];
        }
}

}  // namespace

std::optional<std::array<uint8_t, kScreenImageData>> ParseScreenImage(const std::vector<uint8_t>& fileBytes) {
    // The header's length word is not trusted: the loader always takes 4000 bytes, and a file
    // that does not hold them is not a picture.
    if (fileBytes.size() < kScreenImageHeader + kScreenImageData || fileBytes.size() > kScreenImageLargestFile)
        return std::nullopt;
    std::array<uint8_t, kScreenImageData> cells{};
    std::copy_n(fileBytes.begin() + kScreenImageHeader, kScreenImageData, cells.begin());
    return cells;
}

bool ShowScreenImage(App& app, const std::string& fileName) {
    auto path = FindDataFile(fileName, app.settings.dataDir, /*anyCase=*/true);
    auto bytes = path ? ReadPictureFile(*path) : std::nullopt;
    auto cells = bytes ? ParseScreenImage(*bytes) : std::nullopt;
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
