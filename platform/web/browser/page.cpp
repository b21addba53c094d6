/*
 * Each velmor::page call goes through an EM_JS or EM_ASYNC_JS stub into JavaScript. Numbers pass
 * as they are, and pointers pass as byte offsets into the wasm heap, which the stubs read through
 * HEAPU8 or HEAP16 or turn into strings with UTF8ToString. The two EM_ASYNC_JS stubs, for waiting
 * on a key and persisting the folder, suspend the C++ caller until their promise settles, so to
 * C++ they are ordinary blocking calls. 64-bit times and frame numbers cross as doubles, since the
 * stubs take JavaScript numbers.
 */
#include "platform/web/browser/page.h"

#include <emscripten.h>

// Each call hands its arguments to the page object that velmor-page.js made, Module.velmorPage.
// clang-format off
EM_JS(double, velmor_now_millis, (), { return performance.now(); });
EM_JS(void, velmor_set_clock_origin, (double millis), { Module.velmorPage.setClockOrigin(millis); });
EM_JS(void, velmor_draw_pixels, (const uint8_t* rgba, int x, int y, int width, int height), {
    Module.velmorPage.drawPixels(HEAPU8, rgba, x, y, width, height);
});
EM_JS(void, velmor_show_text, (const char* utf8), { Module.velmorPage.showText(UTF8ToString(utf8)); });
EM_JS(int, velmor_take_key, (), { return Module.velmorPage.takeKey(); });
EM_ASYNC_JS(void, velmor_wait_for_key, (int millis), { await Module.velmorPage.waitForKey(millis); });
// HEAP16 counts 16-bit elements, so the byte address is halved by the shift; slice copies the
// samples out, so the caller's buffer is no longer needed once the call returns.
EM_JS(void, velmor_play_samples, (const int16_t* samples, int count, double firstFrame, double frequency,
                                  double startMicros, double endMicros), {
    Module.velmorPage.playSamples(HEAP16.slice(samples >> 1, (samples >> 1) + count), firstFrame, frequency,
                                  startMicros, endMicros);
});
EM_JS(void, velmor_print, (const char* utf8), { Module.velmorPage.print(UTF8ToString(utf8)); });
EM_JS(int, velmor_folder_changed, (), { return Module.velmorPage.folderChanged() ? 1 : 0; });
EM_ASYNC_JS(void, velmor_persist_folder, (), { await Module.velmorPage.persistFolder(); });
// A null pointer tells the page there is nothing to keep; otherwise the bytes are copied out of
// the heap.
EM_JS(void, velmor_keep_work, (const char* bytes, int size), {
    Module.velmorPage.keepWork(bytes ? HEAPU8.slice(bytes, bytes + size) : null);
});
EM_JS(int, velmor_kept_work_size, (), { return Module.velmorPage.keptWorkSize(); });
// `into` must already hold as many bytes as velmor_kept_work_size reported, because set writes the
// whole taken array at that address.
EM_JS(void, velmor_take_kept_work, (char* into), { HEAPU8.set(Module.velmorPage.takeKeptWork(), into); });
EM_JS(void, velmor_forget_kept_work, (), { Module.velmorPage.forgetKeptWork(); });
EM_JS(void, velmor_program_starts, (), { Module.velmorPage.programStarts(); });
EM_JS(void, velmor_program_ends, (), { Module.velmorPage.programEnds(); });
// clang-format on

namespace velmor::page {

double NowMillis() { return velmor_now_millis(); }
void SetClockOrigin(double millis) { velmor_set_clock_origin(millis); }

void DrawPixels(const uint8_t* rgba, int x, int y, int width, int height) {
    velmor_draw_pixels(rgba, x, y, width, height);
}
void ShowText(const std::string& utf8) { velmor_show_text(utf8.c_str()); }

int TakeKey() { return velmor_take_key(); }
void WaitForKey(int millis) { velmor_wait_for_key(millis); }

void PlaySamples(const int16_t* samples, int count, int64_t firstFrame, double frequency, int64_t startMicros,
                 int64_t endMicros) {
    // The int64 values become doubles, which stay exact while below 2^53.
    velmor_play_samples(samples, count, static_cast<double>(firstFrame), frequency, static_cast<double>(startMicros),
                        static_cast<double>(endMicros));
}

void Print(const std::string& utf8) { velmor_print(utf8.c_str()); }

bool FolderChanged() { return velmor_folder_changed() != 0; }
void PersistFolder() { velmor_persist_folder(); }

void KeepWork(const std::optional<std::string>& sessionBytes) {
    // An empty string is still kept work: its non-null data() with size 0 differs from the null
    // pointer sent for none.
    if (sessionBytes) velmor_keep_work(sessionBytes->data(), static_cast<int>(sessionBytes->size()));
    else velmor_keep_work(nullptr, 0);
}

std::optional<std::string> TakeKeptWork() {
    int size = velmor_kept_work_size();
    // A negative size means nothing is kept; a size of 0 gives an empty string that is present.
    if (size < 0) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    velmor_take_kept_work(bytes.data());
    return bytes;
}

void ForgetKeptWork() { velmor_forget_kept_work(); }

void ProgramStarts() { velmor_program_starts(); }
void ProgramEnds() { velmor_program_ends(); }

}  // namespace velmor::page
