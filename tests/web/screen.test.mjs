// The screen in the page: the start line, the opening and the main menu as text and as the
// window's pixels on the canvas (font, palette, whole-number scale, centred on black), the
// pop-up help, the keys Velmor takes from the browser, full screen, and starting again after
// quitting.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { press, screenRows, SITE, startVelmor, startToMainMenu, waitForScreen } from './support.mjs';

let session;
let page;

before(async () => {
  ({ session, page } = await startVelmor());
});
after(() => session.close());

// The PC's VGA colours by DOS number, as the canvas must show them.
const VGA = {
  black: [0, 0, 0],
  blue: [0, 0, 170],
  green: [0, 170, 0],
  red: [170, 0, 0],
  lightGrey: [170, 170, 170],
  yellow: [255, 255, 85],
  white: [255, 255, 255],
};

// The distinct colours of a cell (row and column from 1) on the canvas, as "r,g,b" texts.
async function cellColours(row, column) {
  return page.$eval(
    '#velmor-screen',
    (canvas, x, y) => {
      const data = canvas.getContext('2d').getImageData(x, y, 9, 16).data;
      const seen = new Set();
      for (let i = 0; i < data.length; i += 4) seen.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
      return [...seen].sort();
    },
    (column - 1) * 9,
    (row - 1) * 16,
  );
}
const colours = (...names) => names.map((name) => VGA[name].join(',')).sort();
const NAMES = Object.fromEntries(Object.entries(VGA).map(([name, rgb]) => [rgb.join(','), name]));

// The window's font, as the native build made it: 16 bytes a glyph.
const FONT = readFileSync(process.env.VELMOR_FONT || resolve(SITE, '../native/data/VGA437.FNT'));

// Every pixel of a cell, row after row, as "r,g,b" texts.
async function cellPixels(row, column) {
  return page.$eval(
    '#velmor-screen',
    (canvas, x, y) => {
      const data = canvas.getContext('2d').getImageData(x, y, 9, 16).data;
      const out = [];
      for (let i = 0; i < data.length; i += 4) out.push(`${data[i]},${data[i + 1]},${data[i + 2]}`);
      return out;
    },
    (column - 1) * 9,
    (row - 1) * 16,
  );
}

test('the page begins with one line asking for a key, and no sound before it', async () => {
  const rows = await screenRows(page);
  assert.equal(rows.length, 25);
  assert.equal(rows[12], `${' '.repeat(25)}Press any key to start Velmor`);
  assert.deepEqual(await cellColours(13, 26), colours('black', 'lightGrey'), 'light grey on black');
  const sound = await page.evaluate(() => ({ tones: Module.velmorPage.soundLog.length, audio: Module.velmorPage.audio }));
  assert.deepEqual(sound, { tones: 0, audio: null });
});

test('a key starts the opening, then the main menu shows as text and in the window\'s colours', async () => {
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'B R A I N S T O R M I N G', 5000); // the opening picture
  const rows = await waitForScreen(page, 'MAIN MENU', 20000);
  assert.match(rows[1], /^█ ┌───┤ MAIN MENU {2}F1= Help ├────┐/);
  assert.match(rows[3], /►Load previous session {3}◄/);
  assert.match(rows[21], /│ Ann Lee │/);

  assert.deepEqual(await cellColours(1, 1), colours('red'), 'the border is a red block');
  assert.deepEqual(await cellColours(20, 70), colours('blue'), 'the stage is blue');
  const nameColumn = rows[21].indexOf('Ann') + 1;
  assert.deepEqual(await cellColours(22, nameColumn), colours('blue', 'yellow'), 'the name is yellow on blue');
  // Every pixel of the name's cells is the window's font in the window's 9-pixel cells.
  for (const [i, letter] of [...'Ann Lee'].entries()) {
    const cell = await cellPixels(22, nameColumn + i);
    const expected = [];
    for (let y = 0; y < 16; y++) {
      const row = FONT[letter.charCodeAt(0) * 16 + y];
      for (let x = 0; x < 9; x++) expected.push(x < 8 && row & (0x80 >> x) ? 'yellow' : 'blue');
    }
    assert.deepEqual(cell.map((rgb) => NAMES[rgb] || rgb), expected, `the glyph of "${letter}"`);
  }
});

test('the canvas is scaled by whole steps, sharp, and centred on black', async () => {
  const fits = async (width, height, scale) => {
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    // The page fits the screen again when its size has changed.
    await page
      .waitForFunction((w) => document.getElementById('velmor-screen').getBoundingClientRect().width === w, { timeout: 2000 }, 720 * scale)
      .catch(() => {});
    return page.evaluate(() => {
      const canvas = document.getElementById('velmor-screen');
      const area = document.getElementById('velmor-screen-area');
      const c = canvas.getBoundingClientRect();
      const a = area.getBoundingClientRect();
      return {
        scale: c.width / 720,
        height: c.height / 400,
        centred: Math.abs(c.left + c.width / 2 - (a.left + a.width / 2)) <= 0.5 && Math.abs(c.top + c.height / 2 - (a.top + a.height / 2)) <= 0.5,
        rendering: getComputedStyle(canvas).imageRendering,
        background: getComputedStyle(area).backgroundColor,
      };
    });
  };
  for (const [width, height, scale] of [
    [1280, 800, 1],
    [1900, 1000, 2],
    [2600, 1300, 3],
  ]) {
    const look = await fits(width, height, scale);
    assert.deepEqual(look, { scale, height: scale, centred: true, rendering: 'pixelated', background: 'rgb(0, 0, 0)' }, `${width} x ${height}`);
  }
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
});

test('F1 and Ctrl+F1 open the help and its index; the browser does nothing with them', async () => {
  await page.evaluate(() => {
    window.keysLeftToBrowser = [];
    window.addEventListener('keydown', (event) => {
      const modifier = ['Control', 'Alt', 'Shift'].includes(event.key);
      if (!event.defaultPrevented && !modifier) window.keysLeftToBrowser.push(`${event.ctrlKey ? 'Ctrl+' : ''}${event.key}`);
    });
  });
  await press(page, 'F1');
  await waitForScreen(page, 'The main menu');
  await press(page, 'Escape');
  await waitForScreen(page, (rows) => !rows.join('\n').includes('The main menu'));
  await page.keyboard.down('Control');
  await page.keyboard.press('F1');
  await page.keyboard.up('Control');
  await waitForScreen(page, 'About this help');
  await press(page, 'Escape');
  await waitForScreen(page, (rows) => !rows.join('\n').includes('About this help'));
  for (const key of ['F5', 'Tab', 'Backspace', 'ArrowDown', 'ArrowUp', 'PageDown', 'Home']) await press(page, key);
  await page.keyboard.down('Control');
  await page.keyboard.press('Digit1'); // switches tabs in the browser: Velmor has no use for it
  await page.keyboard.up('Control');
  assert.deepEqual(await page.evaluate(() => window.keysLeftToBrowser), ['Ctrl+1']);
  await waitForScreen(page, /►Load previous session/);
});

test('typed letters arrive in code page 437, and the page names the keys the browser keeps', async () => {
  // The file name is the one field that takes the PC's letters beyond ASCII.
  await press(page, 'G');
  await waitForScreen(page, 'GOAL/CRITERIA');
  await press(page, 'G');
  await waitForScreen(page, 'Please enter your goal below');
  await page.keyboard.type('A café\r');
  await waitForScreen(page, /►Criteria Setting/);
  await press(page, 'B');
  await waitForScreen(page, 'MAIN MENU');
  await press(page, 'S');
  await waitForScreen(page, /name/i);
  // A letter code page 437 lacks arrives as its base letter.
  await page.keyboard.type('Crème½ź');
  await waitForScreen(page, 'Crème½z');
  await press(page, 'Enter');
  await page.waitForFunction(() => [...document.querySelectorAll('#velmor-files a')].some((a) => a.textContent === 'Crème½z.VSN'));
  const keysText = await page.$eval('#velmor-panel', (panel) => panel.textContent.replace(/\s+/g, ' '));
  for (const kept of ['Ctrl+W (close the tab)', 'Ctrl+T (a new tab)', 'Ctrl+N (a new window)', "F11 (the browser's own full screen)", 'Alt+Enter for full screen']) {
    assert.ok(keysText.includes(kept), `the page names ${kept}`);
  }
  await waitForScreen(page, 'MAIN MENU');
});

test('Alt+Enter shows Velmor on the whole screen and back', async () => {
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement === document.getElementById('velmor-screen-area'));
  await page.keyboard.down('Alt');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Alt');
  await page.waitForFunction(() => document.fullscreenElement === null);
});

test('the screen\'s text is kept for screen readers out of sight, and the page says how to read it', async () => {
  const element = await page.$eval('#velmor-text', (e) => {
    const r = e.getBoundingClientRect();
    return { width: r.width, height: r.height, label: document.getElementById(e.getAttribute('aria-labelledby')).textContent };
  });
  assert.deepEqual(element, { width: 1, height: 1, label: "Velmor's screen as text" });
  const help = await page.$eval('#velmor-panel', (panel) => panel.textContent.replace(/\s+/g, ' '));
  assert.match(help, /With a screen reader .*“Velmor's screen as text”.*browse mode/);
});

test('after quitting, Velmor can be started again on the same page', async () => {
  await press(page, 'Q');
  await waitForScreen(page, 'to quit now?');
  await press(page, 'Y');
  const rows = await waitForScreen(page, 'Press any key to start Velmor', 20000);
  assert.match(rows.join('\n'), /Velmor has ended\./);
  await startToMainMenu(page);
});
