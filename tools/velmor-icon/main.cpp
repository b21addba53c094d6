// velmor-icon: makes the desktop icon from a part of a picture file, drawn in the window's
// font and colours: the cells from (row, column), rows x columns of them, scaled by whole
// steps and centred on a square of the part's background colour.
#include <png.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/screen_image_file.h"
#include "platform/text_page.h"
#include "platform/window/page_pixels.h"
#include "platform/window/vga_font.h"

namespace {

using namespace velmor;

const char* kUsage = "usage: velmor-icon PICTURE.SCR FONT.FNT ROW COLUMN ROWS COLUMNS SIZE OUTPUT.png\n";

// The top-left cell, 1-based, and the part's size in cells.
struct Part {
    int row, column, rows, columns;
};

// Throws when the picture file cannot be read.
TextPage PageOfPicture(const std::string& path) {
    auto cells = ReadScreenImage(path);
    if (!cells) throw std::runtime_error("not a readable picture file: " + path);
    TextPage page;
    std::copy(cells->begin(), cells->end(), page.bytes.begin());
    return page;
}

// Pixels 0xAARRGGBB row after row, size x size.
std::vector<uint32_t> Icon(const TextPage& page, const VgaFont& font, Part part, int size) {
    // The whole page is turned into pixels with the font; the part is then sampled out of them.
    PagePixels pixels(font);
    pixels.update(page, Cursor{1, 1, false}, {});
    int width = part.columns * kCellWidth, height = part.rows * kCellHeight;
    // The largest whole scale that fits both ways, at least 1. Example: a 64-pixel icon and a part
    // 24 pixels wide and 16 high give min(2, 4) = 2.
    int scale = std::max(1, std::min(size / width, size / height));
    // Bits 4 to 6 of the top-left cell's attribute; bit 7 is masked off.
    uint32_t background = PixelOfDosColour(page.attr(part.row, part.column) >> 4 & 7);
    std::vector<uint32_t> icon(static_cast<size_t>(size) * size, background);
    // These offsets are negative when even scale 1 is larger than the icon; the bounds test then
    // keeps the middle of the part.
    int left = (size - width * scale) / 2, top = (size - height * scale) / 2;
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            int ix = left + x, iy = top + y;
            if (ix < 0 || iy < 0 || ix >= size || iy >= size) continue;
            icon[static_cast<size_t>(iy) * size + ix] =
                pixels.pixel((part.column - 1) * kCellWidth + x / scale, (part.row - 1) * kCellHeight + y / scale);
        }
    return icon;
}

// Uses libpng's simplified writing API; a row stride of 0 lets libpng work it out from the width.
// Returns true on success.
bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in memory on a little-endian machine
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

// Takes exactly eight arguments. A non-numeric number makes stoi throw, which the catch turns into
// exit code 1.
int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        auto font = VgaFont::Read(argv[2]);
        if (!font) throw std::runtime_error(std::string("cannot read the font ") + argv[2]);
        Part part{std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6])};
        int size = std::stoi(argv[7]);
        // Example: a part at row 20 may have 6 rows (ending at 25), but not 7.
        if (part.row < 1 || part.column < 1 || part.rows < 1 || part.columns < 1 || part.row + part.rows - 1 > kRows ||
            part.column + part.columns - 1 > kColumns || size < 16)
            throw std::runtime_error("the part must lie on the 80 x 25 page and the icon have 16 pixels or more");
        if (!WritePng(argv[8], Icon(PageOfPicture(argv[1]), *font, part, size), size))
            throw std::runtime_error(std::string("cannot write ") + argv[8]);
    } catch (const std::exception& error) {
        std::cerr << "velmor-icon: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
