// What the web tests share: the site served on 127.0.0.1 by a server of their own, Debian's
// Chromium started headless with a profile of its own, and a Velmor page driven as a user would.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

import { startServer } from '../../scripts/web-serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
export const SITE = process.env.VELMOR_SITE || resolve(here, '../../build-web/site');
export const CHROMIUM = process.env.VELMOR_CHROMIUM || '/usr/bin/chromium';

// Flags for a machine with no network but the loopback, and no display.
const FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// The server and a browser with a fresh profile; close() stops both and removes the profile.
export async function startBrowser() {
  const server = await startServer(SITE);
  const profile = await mkdtemp(join(tmpdir(), 'velmor-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [...FLAGS, `--user-data-dir=${profile}`],
      defaultViewport: { width: 1280, height: 800 },
    });
  } catch (error) {
    await server.close();
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    server,
    browser,
    address: server.address,
    async close() {
      await browser.close();
      await server.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// The rows of the screen as the page keeps them for screen readers.
export async function screenRows(page) {
  const text = await page.$eval('#velmor-text', (element) => element.textContent);
  return text.split('\n');
}

export async function screenText(page) {
  return (await screenRows(page)).join('\n');
}

// Waits until the screen's text satisfies `wanted` (a string it holds, a RegExp, or a function
// of the rows); fails with the screen it saw.
export async function waitForScreen(page, wanted, timeout = 10000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const rows = await screenRows(page);
    const text = rows.join('\n');
    const ok = typeof wanted === 'function' ? wanted(rows) : wanted instanceof RegExp ? wanted.test(text) : text.includes(wanted);
    if (ok) return rows;
    if (Date.now() > deadline) throw new Error(`the screen never showed ${wanted}; it shows:\n${text}`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

// Opens Velmor (names in the query, as a bookmark could hold them) and waits for its start line.
export async function openVelmor(session, { first = 'Ann', last = 'Lee', page } = {}) {
  const tab = page || (await session.browser.newPage());
  const query = new URLSearchParams();
  if (first) query.set('first-name', first);
  if (last) query.set('last-name', last);
  await tab.goto(`${session.address}?${query}`);
  await waitForScreen(tab, 'Press any key to start Velmor');
  return tab;
}

// A browser with Velmor open in a page, for a file's tests; close the session after them.
export async function startVelmor(options) {
  const session = await startBrowser();
  try {
    return { session, page: await openVelmor(session, options) };
  } catch (error) {
    await session.close();
    throw error;
  }
}

// Starts Velmor from its start line and waits for the main menu after the opening.
export async function startToMainMenu(page) {
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'MAIN MENU', 20000);
}

export async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// The names the page lists beside the screen, each a download link.
export async function fileNames(page) {
  return page.$$eval('#velmor-files a', (links) => links.map((link) => link.textContent));
}
