// A whole session in the browser as a user goes through it: goal and criteria, assets, ideas
// with the praise at the tenth, tagging, evaluation, the results; then the session saved, the
// page reloaded and the session loaded back; its file downloaded and uploaded again (and a
// damaged one refused); the printed report in the browser's print dialog.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { fileNames, press, screenText, startVelmor, startToMainMenu, waitForScreen } from './support.mjs';

let session;
let page;
let uploads;

before(async () => {
  ({ session, page } = await startVelmor());
  uploads = await mkdtemp(join(tmpdir(), 'velmor-uploads-'));
});
after(async () => {
  await session.close();
  await rm(uploads, { recursive: true, force: true });
});

const type = (text) => page.keyboard.type(text);

async function downloaded(name) {
  return page.$$eval(
    '#velmor-files a',
    async (links, wanted) => {
      const link = links.find((l) => l.textContent === wanted);
      if (!link) return null;
      const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
      return { download: link.download, bytes: Array.from(bytes) };
    },
    name,
  );
}

test('a whole session: goal, criteria, assets, ideas with praise, tagging, evaluation, results', async () => {
  await startToMainMenu(page);
  await press(page, 'G');
  await waitForScreen(page, 'GOAL/CRITERIA');
  await press(page, 'G');
  await waitForScreen(page, 'Please enter your goal below');
  await type('Start a bakery in my town\r');
  await press(page, 'C');
  await waitForScreen(page, 'Please enter your criteria');
  await type('Low cost\r8\rFun\r5\rS\r');
  await waitForScreen(page, 'Are these criteria');
  await type('Y');
  await waitForScreen(page, /►Back to Main Menu/);
  await press(page, 'B');
  await waitForScreen(page, /►Assets input/);

  await press(page, 'A');
  await press(page, 'T');
  await waitForScreen(page, 'Please enter your tangible assets below');
  await type('oven\rvan\rgarden\rS\r');
  await press(page, 'I');
  await waitForScreen(page, 'Please enter your INtangible assets below');
  await type('baking\rdriving\rS\r');
  await waitForScreen(page, /►Back to Main Menu/);
  await press(page, 'B');
  await waitForScreen(page, /►Idea Generation/);

  await press(page, 'I');
  await waitForScreen(page, 'randomly produced pair');
  const ideas = ['bread delivery', 'pizza van', 'garden cafe', 'cake courses', 'mobile oven'];
  ideas.push('herb bread', 'farm shop', 'catering', 'baking club', 'bakery tours');
  for (const idea of ideas) await type(`${idea}\r`);
  const praised = await waitForScreen(page, 'Terrific, Ann, your first 10 ideas!');
  assert.match(praised[22], /║ 10║/, 'the idea bar counts ten');
  await waitForScreen(page, (rows) => !rows.join('\n').includes('Terrific'), 20000);
  await type('S\r');
  await waitForScreen(page, /►Choose ideas to evaluate/);

  await press(page, 'Enter');
  await waitForScreen(page, 'SPACEBAR tags/untags idea');
  await press(page, 'Space', 'ArrowDown', 'Space', 'Enter');
  await waitForScreen(page, /►Evaluation/);

  await press(page, 'Enter');
  await waitForScreen(page, 'You have selected 2 ideas to reach this goal');
  await type('3\r9\r');
  await waitForScreen(page, 'Below, you see selected idea no. 2');
  await type('8\r6\r');
  await waitForScreen(page, /►Final results/, 20000);

  await press(page, 'Enter');
  const results = await waitForScreen(page, 'garden cafe');
  const text = results.join('\n');
  assert.ok(text.indexOf('garden cafe') < text.indexOf('bread delivery'), `garden cafe ranks first:\n${text}`);
});

test('the session is saved into the browser, and after a reload it loads back', async () => {
  await press(page, 'Escape');
  await waitForScreen(page, 'MAIN MENU');
  await press(page, 'S');
  await waitForScreen(page, /name/i);
  await type('BAKERY\r');
  await waitForScreen(page, /►Print report/, 20000);
  // Once the screen shows the save done, the file is in IndexedDB, not only in the page's memory.
  const stored = await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const opening = indexedDB.open('/velmor');
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
          const get = opening.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/velmor/BAKERY.VSN');
          get.onerror = () => reject(get.error);
          get.onsuccess = () => resolve(get.result ? get.result.contents.length : null);
        };
      }),
  );
  assert.ok(stored > 0, 'BAKERY.VSN is stored in IndexedDB');
  assert.deepEqual(await fileNames(page), ['BAKERY.VSN'], 'the file is listed once written through');
  // The file is in IndexedDB, not only in the page's memory: a reload asks nothing and finds it.
  const questions = [];
  page.on('dialog', (dialog) => {
    questions.push(dialog.type());
    dialog.accept();
  });
  await page.reload();
  await waitForScreen(page, 'Press any key to start Velmor');
  assert.deepEqual(questions, [], 'saved work leaves without a question');
  assert.deepEqual(await fileNames(page), ['BAKERY.VSN']);

  await startToMainMenu(page);
  await press(page, 'L');
  await waitForScreen(page, 'BAKERY.VSN');
  await press(page, 'Enter');
  await waitForScreen(page, /►Goal & criteria setting/, 20000);
  await press(page, 'C');
  const chosen = await waitForScreen(page, 'SPACEBAR tags/untags idea');
  assert.match(chosen.join('\n'), /bread delivery[\s\S]*bakery tours/, 'the ten ideas are back');
});

test('a session file downloads as it is on disk, and uploads again under another name', async () => {
  const file = await downloaded('BAKERY.VSN');
  assert.ok(file, 'BAKERY.VSN has a download link');
  assert.equal(file.download, 'BAKERY.VSN');
  const bytes = Buffer.from(file.bytes);
  assert.match(bytes.toString('latin1'), /"Start a bakery in my town"/);
  assert.match(bytes.toString('latin1'), /"bakery tours"/);

  await writeFile(join(uploads, 'COPY.VSN'), bytes);
  const input = await page.$('#velmor-upload');
  await input.uploadFile(join(uploads, 'COPY.VSN'));
  await page.waitForFunction(() => document.getElementById('velmor-file-status').textContent.includes('COPY.VSN'));
  assert.match(await page.$eval('#velmor-file-status', (e) => e.textContent), /COPY\.VSN was added/);
  assert.deepEqual(await fileNames(page), ['BAKERY.VSN', 'COPY.VSN']);
  assert.deepEqual((await downloaded('COPY.VSN')).bytes, file.bytes, 'the upload is kept byte for byte');
});

test('damaged files, by file input or dropped, are refused as a damaged file on disk is', async () => {
  await writeFile(join(uploads, 'BROKEN.VSN'), '"a goal",1\r\n"no criteria follow');
  const input = await page.$('#velmor-upload');
  await input.uploadFile(join(uploads, 'BROKEN.VSN'));
  await page.waitForFunction(() => document.getElementById('velmor-file-status').textContent.includes('BROKEN.VSN'));
  const said = await page.$eval('#velmor-file-status', (e) => e.textContent);
  assert.match(said, /BROKEN\.VSN was not added\. Miss Take says: This session file is damaged and cannot be loaded\./);

  // Dropped on the page: one too large for Velmor, one that is not a session file.
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['x'.repeat(70 * 1024)], 'HUGE.VSN'));
    transfer.items.add(new File(['notes'], 'notes.txt'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => document.getElementById('velmor-file-status').textContent.includes('HUGE.VSN'));
  const dropped = await page.$eval('#velmor-file-status', (e) => e.textContent);
  assert.match(dropped, /HUGE\.VSN was not added\. Miss Take says: This session file holds more than Velmor can take/);
  assert.match(dropped, /notes\.txt is not a Velmor session file/);
  assert.deepEqual(await fileNames(page), ['BAKERY.VSN', 'COPY.VSN'], 'nothing refused reaches the folder');

  // The upload that was refused is not offered for loading either.
  await press(page, 'Escape');
  await waitForScreen(page, 'MAIN MENU');
  await press(page, 'L');
  const offered = (await waitForScreen(page, 'COPY.VSN')).join('\n');
  assert.ok(!offered.includes('BROKEN'), offered);
  await press(page, 'Escape');
  await waitForScreen(page, 'MAIN MENU');
});

test('the printed report opens the print dialog as plain text in a monospace page', async () => {
  await page.evaluate(() => {
    window.printDialogs = 0;
    window.print = () => {
      window.printDialogs += 1;
    };
  });
  await press(page, 'P');
  await waitForScreen(page, 'Printed report');
  await press(page, 'P');
  await page.waitForFunction(() => window.printDialogs === 1);
  const printed = await page.$eval('#velmor-print', (e) => e.textContent);
  assert.match(printed, /^\n +CONCISE REPORT ON VELMOR SESSION DATED [A-Z]+ \d+, \d{4}\n/);
  assert.match(printed, /Low cost +8 \n +Fun +5 \n/);
  assert.match(printed, /Start a bakery in my town/);
  assert.doesNotMatch(printed, /[\x00-\x09\x0b-\x1f]/, 'no printer control bytes');
  await page.emulateMediaType('print');
  const look = await page.$eval('#velmor-print', (e) => {
    const style = getComputedStyle(e);
    return { display: style.display, whiteSpace: style.whiteSpace, font: style.fontFamily };
  });
  assert.deepEqual([look.display, look.whiteSpace], ['block', 'pre']);
  assert.match(look.font, /mono/i);
  assert.equal(await page.$eval('#velmor-screen-area', (e) => getComputedStyle(e).display), 'none');
  if (process.env.VELMOR_SHOTS) await page.screenshot({ path: join(process.env.VELMOR_SHOTS, 'print.png') });
  await page.emulateMediaType('screen');
  assert.match(await screenText(page), /PRINT REPORT/);
});
