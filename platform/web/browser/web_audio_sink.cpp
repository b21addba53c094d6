/*
 * Renders one tone's square wave from the frame of its start to the renderer's end frame, then
 * hands those samples to the page with the first frame's number, so the page can place them on the
 * machine's clock.
 */
#include "platform/web/browser/web_audio_sink.h"

#include <vector>

#include "platform/sound/square_wave.h"
#include "platform/web/browser/page.h"

namespace velmor {

void WebAudioSink::play(const Tone& tone) {
    SquareWaveRenderer renderer;
    renderer.add(tone);
    int64_t first = renderer.frameAt(tone.startMicros);
    std::vector<int16_t> samples(static_cast<size_t>(renderer.endFrame() - first));
    renderer.render(first, samples);
    page::PlaySamples(samples.data(), static_cast<int>(samples.size()), first, tone.frequency, tone.startMicros,
                      tone.endMicros);
}

}  // namespace velmor
