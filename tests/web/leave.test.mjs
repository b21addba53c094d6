// Leaving the page: with nothing unsaved it goes without a question; with unsaved work the
// browser asks first, and when the user leaves all the same the work is kept as a recovery
// file, told at the next start and loaded from the main menu. One page at a time keeps the
// folder.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { fileNames, openVelmor, press, startBrowser, startToMainMenu, waitForScreen } from './support.mjs';

let session;
let page;
const questions = [];
let answer = 'dismiss';

before(async () => {
  session = await startBrowser();
  page = await session.browser.newPage();
  page.on('dialog', async (dialog) => {
    questions.push(dialog.type());
    await (answer === 'accept' ? dialog.accept() : dialog.dismiss());
  });
  await openVelmor(session, { page });
});
after(() => session.close());

test('a page without unsaved work is left without a question', async () => {
  await startToMainMenu(page);
  await page.reload();
  await waitForScreen(page, 'Press any key to start Velmor');
  assert.deepEqual(questions, []);
});

test('with unsaved work the browser asks first, and staying keeps Velmor as it was', async () => {
  await startToMainMenu(page);
  await press(page, 'G');
  await waitForScreen(page, 'GOAL/CRITERIA');
  await press(page, 'G');
  await waitForScreen(page, 'Please enter your goal below');
  await page.keyboard.type('Open a repair shop\r');
  await waitForScreen(page, /►Criteria Setting/);
  answer = 'dismiss';
  // Staying: the reload does not happen, and Velmor goes on where it was.
  await page.reload({ timeout: 2000 }).catch(() => {});
  assert.deepEqual(questions, ['beforeunload']);
  await waitForScreen(page, /►Criteria Setting/);
});

test('leaving all the same keeps the work as a recovery file, told at the next start', async () => {
  answer = 'accept';
  await page.reload();
  assert.deepEqual(questions, ['beforeunload', 'beforeunload']);
  await waitForScreen(page, 'Press any key to start Velmor');
  assert.deepEqual(await fileNames(page), ['RECOVERY.VSN']);

  // Miss Take tells of it on the main screen before its menu opens, and her box closes when
  // she has spoken.
  await press(page, 'Enter');
  const text = (await waitForScreen(page, /Choose "Load previous session"/, 30000)).join('\n');
  assert.match(text, /Work that an earlier run had not/);
  assert.match(text, /RECOVERY\.VSN\./);
  await waitForScreen(page, (rows) => rows.join('\n').includes('MAIN MENU') && !rows.join('\n').includes('Miss Take says:'), 15000);
  await press(page, 'L');
  await waitForScreen(page, 'RECOVERY.VSN');
  await press(page, 'Enter');
  await waitForScreen(page, /►Goal & criteria setting/, 20000);
  const kept = await page.$eval('#velmor-files a', async (link) => (await fetch(link.href)).text());
  assert.match(kept, /^"Open a repair shop",0,0,0,0\r\n$/);

  // Loaded, the work is saved again: the page is left without a question.
  await page.reload();
  await waitForScreen(page, 'Press any key to start Velmor');
  assert.deepEqual(questions, ['beforeunload', 'beforeunload']);
});

test('a second page of Velmor in the same browser does not take the folder', async () => {
  const second = await session.browser.newPage();
  await second.goto(session.address);
  await second.waitForFunction(() => document.getElementById('velmor-loading').textContent.includes('already open'));
  const text = await second.$eval('#velmor-text', (e) => e.textContent);
  assert.equal(text, '', 'the second page runs no Velmor');
  await second.close();
});
