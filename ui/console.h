#pragma once
// The text console: current colours, cursor, printing at the cursor, reading keys.
// It owns the machine; every layer above draws and reads through it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/key.h"
#include "platform/machine.h"
#include "ui/colour.h"

namespace velmor {

class Console {
public:
    explicit Console(std::unique_ptr<Backend> backend) : machine(std::move(backend)) {}
    virtual ~Console() = default;

    Machine machine;
    int fg = Dos(Colour::LightGrey);  // current print colours
    int bg = Dos(Colour::Black);
    // The key burst that has had its bad-key beep: a burst beeps once.
    uint64_t beepedKeyBurst = 0;

    void SetColor(int foreground, int background);
    void SetColor(int foreground, int background, int border);
    void SetColor(Colour foreground, Colour background) { SetColor(Dos(foreground), Dos(background)); }
    void SetColor(Colour foreground, Colour background, Colour border) {
        SetColor(Dos(foreground), Dos(background), Dos(border));
    }
    // Blanks all 2000 cells in the current colours; cursor to row 1, column 1.
    void ClearScreen();
    // Either coordinate may be left out and keeps its value.
    void MoveCursor(std::optional<int> row, std::optional<int> column, std::optional<bool> visible = std::nullopt);
    // Writes at the cursor in the current colours; lineEnd moves to column 1 of the next row.
    void PrintText(std::string_view text, bool lineEnd = false);
    // Moves the cursor to (row, column) and writes there.
    void PrintAt(int row, int column, std::string_view text) {
        MoveCursor(row, column);
        PrintText(text);
    }
    int CursorColumn() const { return machine.cursor.column; }
    int CursorRow() const { return machine.cursor.row; }
    uint8_t attribute() const { return static_cast<uint8_t>((fg & 15) + 16 * (bg & 15)); }

    // The next waiting key; none when no key waits.
    std::optional<Key> PollKey();
    // The next key, waiting for it at a wait point (the program never spins).
    Key ReadKey();
};

}  // namespace velmor
