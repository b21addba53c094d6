// The speaker through WebAudio: nothing before the first key, then the opening tune scheduled
// note for note as the tune table says, each note the WAV file's square wave, the notes joined
// on the sound card's clock as on the program's.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startVelmor, waitForScreen } from './support.mjs';

let session;
let page;

before(async () => {
  ({ session, page } = await startVelmor());
});
after(() => session.close());

const SAMPLE_RATE = 48000;
// C, C#, D ... B of octave 6 in Hz; octave n is that halved 6 - n times, rounded halves up.
const OCTAVE_6 = [4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902];
const frequency = ([octave, semitone]) => Math.floor(OCTAVE_6[semitone] / 2 ** (6 - octave) + 0.5);
const run = (octave, from, to) => {
  const notes = [];
  for (let s = from; from <= to ? s <= to : s >= to; s += from <= to ? 1 : -1) notes.push([octave, s]);
  return notes;
};
// The opening tune: T200 L64 ML O4, C# up to F of octave 5, a dotted eighth rest, the same run
// again and back down to C# of octave 4.
const BEFORE_REST = [...run(4, 1, 11), ...run(5, 0, 5)];
const AFTER_REST = [...run(4, 1, 11), ...run(5, 0, 5), ...run(5, 5, 0), ...run(4, 11, 7), ...run(4, 7, 1)];
// A sixty-fourth at tempo 200 is 7 steps of 1/400 s; the rest is 90 steps.
const NOTE_SECONDS = 7 / 400;
const REST_SECONDS = 90 / 400;

// The pitch of samples from their rising zero crossings.
function pitch(samples) {
  let first = -1;
  let last = -1;
  let rises = 0;
  for (let i = 1; i < samples.length; i++) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      const at = i - 1 + -samples[i - 1] / (samples[i] - samples[i - 1]);
      if (first < 0) first = at;
      last = at;
      rises++;
    }
  }
  return rises < 2 ? 0 : ((rises - 1) * SAMPLE_RATE) / (last - first);
}

test('the opening tune plays after the first key, note for note from the tune table', async () => {
  assert.equal(await page.evaluate(() => Module.velmorPage.soundLog.length), 0, 'silence before the first key');
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'MAIN MENU', 20000);
  const tones = await page.evaluate(() => Module.velmorPage.soundLog.map((t) => ({ ...t, samples: Array.from(t.samples) })));
  assert.ok(
    tones.every((t) => typeof t.at === 'number'),
    'the first key started the sound card, and every tone is on it',
  );
  // Left quiet, the sound card is let go, as the program's sound device is.
  await page.waitForFunction(() => Module.velmorPage.audio.state === 'suspended', { timeout: 5000 });

  const expected = [...BEFORE_REST, ...AFTER_REST].map(frequency);
  assert.deepEqual(
    tones.map((t) => t.frequency),
    expected,
  );
  for (const [i, tone] of tones.entries()) {
    assert.ok(Math.abs(tone.end - tone.start - NOTE_SECONDS) < 1e-5, `note ${i + 1} lasts ${tone.end - tone.start} s`);
    assert.ok(Math.abs(pitch(tone.samples) - tone.frequency) < tone.frequency * 0.01, `note ${i + 1} sounds at its pitch`);
    assert.ok(Math.max(...tone.samples.map(Math.abs)) <= 6000, 'the WAV file\'s loudness');
    const next = tones[i + 1];
    if (!next) continue;
    const gap = next.start - tone.end;
    const wanted = i === BEFORE_REST.length - 1 ? REST_SECONDS : 0;
    assert.ok(Math.abs(gap - wanted) < 2e-3 + (wanted ? 0.2 : 0), `after note ${i + 1}: ${gap} s`);
    // On the sound card the notes keep the program's spacing, sample for sample.
    const apart = next.at - tone.at;
    assert.ok(Math.abs(apart - (next.firstFrame - tone.firstFrame) / SAMPLE_RATE) < 1e-9, `note ${i + 2} starts in time`);
  }
  const joined = tones.slice(1).filter((t, i) => Math.abs(t.start - tones[i].end) < 1e-6).length;
  assert.ok(joined >= tones.length - 4, `the notes join without gaps (${joined} of ${tones.length - 1})`);
});

test('a short effect sounds its three tones one after the other', async () => {
  const before = await page.evaluate(() => Module.velmorPage.soundLog.length);
  await page.keyboard.press('Q'); // the question at quitting begins with the sound effect
  await waitForScreen(page, /quit( now)?\?/);
  const effect = await page.evaluate((from) => Module.velmorPage.soundLog.slice(from).map((t) => [t.frequency, t.end - t.start]), before);
  const tick = 1 / 18.2;
  assert.deepEqual(
    effect.map(([f]) => f),
    [300, 1200, 900],
  );
  effect.forEach(([, seconds], i) => assert.ok(Math.abs(seconds - [1, 2, 3][i] * tick) < 1e-4, `tone ${i + 1}: ${seconds} s`));
  assert.equal(await page.evaluate(() => Module.velmorPage.audio.state), 'running', 'sound wakes the sound card');
  await page.keyboard.press('N');
});
