#pragma once
// The web page around the program, as the program calls it (platform/web/page/velmor-page.js
// answers): the canvas, the screen's text, keys, sound, the folder kept in IndexedDB, printing
// and the work kept when the page is left.
#include <cstdint>
#include <optional>
#include <string>

namespace velmor::page {

// The browser's clock in milliseconds (performance.now()).
double NowMillis();
// The machine's clock began at this moment of the browser's clock; the page maps sound onto it.
void SetClockOrigin(double millis);

// Puts the part (x, y, width, height) of a picture of 720 x 400 RGBA pixels on the canvas.
void DrawPixels(const uint8_t* rgba, int x, int y, int width, int height);
// The screen's rows as text (UTF-8), for screen readers and tests.
void ShowText(const std::string& utf8);

// The next key the page has taken: a PC key as `ch | scan << 8`, or -1 when none waits.
int TakeKey();
// Sleeps until a key arrives, or `millis` have passed (-1: until a key).
void WaitForKey(int millis);

// Plays 16-bit samples at 48000 a second from `firstFrame` of the machine's clock (frame 0 at
// its start), the sound of a tone of `frequency` Hz from startMicros to endMicros.
void PlaySamples(const int16_t* samples, int count, int64_t firstFrame, double frequency, int64_t startMicros,
                 int64_t endMicros);

// Opens the browser's print dialog on the text (UTF-8) in a monospace page.
void Print(const std::string& utf8);

// True when the folder (the current directory) has changed since it was last written through.
bool FolderChanged();
// Writes the folder through to IndexedDB and waits until it is stored.
void PersistFolder();

// The session file (its bytes) of work not yet saved, kept by the page should it be left now
// (none: nothing unsaved, and the page may be left without a question).
void KeepWork(const std::optional<std::string>& sessionBytes);
// Work that the page kept when it was last left with work unsaved; none when there is none.
std::optional<std::string> TakeKeptWork();
// The kept work is safe in the folder: the page forgets it.
void ForgetKeptWork();

// The program begins (the first key has been taken), or has ended.
void ProgramStarts();
void ProgramEnds();

}  // namespace velmor::page
