// The web page measured (make bench): what a visitor downloads (gzipped, as a web server would
// send it), the time from navigation to the first frame on the canvas, and the CPU that Debian's
// Chromium spends on the page left alone at the main menu, against a blank page in the same
// browser. Targets: at most 350 KB gzipped; idle CPU within 0.5 % of a core of the blank page's.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { SITE, startBrowser, startToMainMenu, waitForScreen } from '../tests/web/support.mjs';

const IDLE_SECONDS = 20;
const SETTLE_MILLIS = 10000; // the page compiles its code further in the background for a few seconds
const FIRST_FRAME_LOADS = 5;
const DOWNLOAD_TARGET_KB = 350;
const IDLE_TARGET_PERCENT = 0.5;
const TICKS_PER_SECOND = 100; // USER_HZ, the unit of /proc/PID/stat's times

const sleep = (millis) => new Promise((done) => setTimeout(done, millis));

function downloadSizes() {
  const files = readdirSync(SITE).sort();
  return files.map((name) => {
    const bytes = readFileSync(join(SITE, name));
    return { name, bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  });
}

// The processes of the browser: its own and every process below it.
function browserProcesses(rootPid) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // the process has ended
    }
  }
  const family = new Set([rootPid]);
  for (let grown = true; grown; ) {
    grown = false;
    for (const [pid, parent] of parents) {
      if (family.has(parent) && !family.has(pid)) {
        family.add(pid);
        grown = true;
      }
    }
  }
  return [...family];
}

// CPU seconds (user and system) the browser's processes have used so far.
function browserCpuSeconds(rootPid) {
  let ticks = 0;
  for (const pid of browserProcesses(rootPid)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]); // utime, stime
    } catch {
      // the process has ended
    }
  }
  return ticks / TICKS_PER_SECOND;
}

async function idlePercent(rootPid) {
  await sleep(SETTLE_MILLIS);
  const before = browserCpuSeconds(rootPid);
  const start = process.hrtime.bigint();
  await sleep(IDLE_SECONDS * 1000);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  return (100 * (browserCpuSeconds(rootPid) - before)) / seconds;
}

async function firstFrameMillis(session) {
  const times = [];
  for (let i = 0; i < FIRST_FRAME_LOADS; i++) {
    const page = await session.browser.newPage();
    await page.goto(session.address);
    await page.waitForFunction(() => performance.getEntriesByName('velmor-first-frame').length > 0);
    times.push(await page.evaluate(() => performance.getEntriesByName('velmor-first-frame')[0].startTime));
    await page.close();
  }
  times.sort((a, b) => a - b);
  return { median: times[Math.floor(times.length / 2)], fastest: times[0], slowest: times[times.length - 1] };
}

const fixed = (value, digits = 1) => value.toFixed(digits);

const sizes = downloadSizes();
const total = sizes.reduce((sum, file) => ({ bytes: sum.bytes + file.bytes, gzipped: sum.gzipped + file.gzipped }), {
  bytes: 0,
  gzipped: 0,
});

const session = await startBrowser();
try {
  console.log(`The web page (${SITE}) in ${await session.browser.version()}, headless`);
  console.log('');
  console.log('| file | bytes | gzipped |');
  console.log('|---|---|---|');
  for (const file of sizes) console.log(`| ${file.name} | ${file.bytes} | ${file.gzipped} |`);
  console.log(`| all | ${total.bytes} | ${total.gzipped} |`);
  console.log('');
  const rootPid = session.browser.process().pid;
  const frame = await firstFrameMillis(session);

  const blank = await session.browser.newPage();
  await blank.goto('about:blank');
  for (const other of await session.browser.pages()) if (other !== blank) await other.close();
  const blankIdle = await idlePercent(rootPid);

  const page = await session.browser.newPage();
  await blank.close();
  await page.goto(session.address);
  await waitForScreen(page, 'Press any key to start Velmor');
  await startToMainMenu(page);
  const velmorIdle = await idlePercent(rootPid);

  const kb = total.gzipped / 1024;
  const difference = velmorIdle - blankIdle;
  console.log('|  | Velmor | blank page | target |');
  console.log('|---|---|---|---|');
  console.log(`| download, gzipped | ${fixed(kb)} KB | | at most ${DOWNLOAD_TARGET_KB} KB: ${kb <= DOWNLOAD_TARGET_KB ? 'met' : 'NOT met'} |`);
  console.log(`| time to first frame (median of ${FIRST_FRAME_LOADS} loads) | ${fixed(frame.median, 0)} ms (${fixed(frame.fastest, 0)} to ${fixed(frame.slowest, 0)}) | | |`);
  console.log(
    `| CPU left alone ${IDLE_SECONDS} s (browser, all processes) | ${fixed(velmorIdle, 2)} % | ${fixed(blankIdle, 2)} % | ` +
      `within ${IDLE_TARGET_PERCENT} % of the blank page's: ${difference <= IDLE_TARGET_PERCENT ? 'met' : 'NOT met'} |`,
  );
} finally {
  await session.close();
}

