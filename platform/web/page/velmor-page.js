// The page around Velmor's WebAssembly program (velmor.js): it puts the program's pixels on the
// canvas, passes keys, plays the speaker through WebAudio, keeps the user's folder in IndexedDB
// with downloads and uploads, prints, and keeps unsaved work when the page is left. The program
// calls the page through Module.velmorPage (platform/web/browser/page.cpp).
'use strict';

(() => {
  const SCREEN_WIDTH = 720;
  const SCREEN_HEIGHT = 400;
  const SAMPLE_RATE = 48000; // the rate of the speaker's samples, as in a WAV file of Velmor's
  const SOUND_LEAD_SECONDS = 0.05; // how far behind the program's clock the sound plays
  const FOLDER = '/velmor'; // the program's current directory
  const SHOWN_FILES = /\.(vsn|asc)$/i;
  const SESSION_FILE = /\.vsn$/i;
  const UPLOAD_READ_LIMIT = 1024 * 1024; // more than any session file Velmor loads
  const KEPT_WORK_KEY = 'velmor-kept-work';
  const NAMES_KEY = 'velmor-names';
  const FOLDER_LOCK = 'velmor-folder';
  const SOUND_LOG_LIMIT = 512;
  // A running AudioContext renders silence all the time: after this long without sound it is
  // suspended, as the program closes its sound device, so that a page left alone costs nothing.
  const QUIET_MILLIS_BEFORE_SUSPEND = 2000;

  const $ = (id) => document.getElementById(id);
  const canvas = $('velmor-screen');
  const keyField = $('velmor-keys');
  const context = canvas.getContext('2d', { alpha: false });
  const screenArea = $('velmor-screen-area');
  const screenText = $('velmor-text');
  const fileList = $('velmor-files');
  const fileStatus = $('velmor-file-status');
  const printArea = $('velmor-print');
  const loading = $('velmor-loading');

  // Bytes and the strings that localStorage keeps, one character per byte.
  const bytesToLatin1 = (bytes) => {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return text;
  };
  const latin1ToBytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

  const page = {
    keys: [], // PC keys (ch | scan << 8) waiting for the program
    wake: null, // resolves the program's wait
    running: false, // Velmor runs (the start screen has been answered)
    ready: false, // the program has started and takes keys
    clockOrigin: 0, // the program's clock began at this performance.now()
    audio: null,
    soundAnchor: null, // AudioContext time of the program's clock at 0
    soundUntil: 0, // AudioContext time when the last scheduled sound ends
    soundLog: [], // the tones scheduled, newest last (for tests)
    soundQuietTimer: null,
    unsavedWork: null, // the session file's bytes of work not yet saved
    folderSignature: '',
    downloadUrls: [],
    firstFrameShown: false,

    // --- screen ---
    setClockOrigin(millis) {
      this.clockOrigin = millis;
      this.soundAnchor = null; // a new run's clock: sound is tied to it afresh
      this.ready = true;
      loading.textContent = '';
    },
    drawPixels(heap, pointer, x, y, width, height) {
      const pixels = new Uint8ClampedArray(heap.buffer, pointer, SCREEN_WIDTH * SCREEN_HEIGHT * 4);
      context.putImageData(new ImageData(pixels, SCREEN_WIDTH, SCREEN_HEIGHT), 0, 0, x, y, width, height);
      if (!this.firstFrameShown) {
        this.firstFrameShown = true;
        performance.mark('velmor-first-frame');
      }
    },
    showText(text) {
      screenText.textContent = text;
    },

    // --- keys ---
    takeKey() {
      return this.keys.length > 0 ? this.keys.shift() : -1;
    },
    waitForKey(millis) {
      if (this.keys.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        const timer = millis >= 0 ? setTimeout(() => this.wakeUp(), millis) : null;
        this.wake = () => {
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
      });
    },
    wakeUp() {
      const wake = this.wake;
      this.wake = null;
      if (wake) wake();
    },
    keyArrived(pcKey) {
      this.keys.push(pcKey);
      this.wakeUp();
    },

    // --- sound ---
    startSound() {
      if (!this.audio) {
        const AudioContextClass = window.AudioContext || window.webkitAudioContext;
        if (!AudioContextClass) return;
        this.audio = new AudioContextClass({ sampleRate: SAMPLE_RATE, latencyHint: 'interactive' });
      }
      if (this.audio.state === 'suspended') this.audio.resume();
      this.suspendSoundWhenQuiet();
    },
    // Each tone starts at its own moment of the program's clock. The clock and the sound
    // card's clock are tied together again only when nothing is playing, so that the notes of
    // a tune join sample for sample; whole samples, so that they join exactly.
    playSamples(samples, firstFrame, frequency, startMicros, endMicros) {
      const entry = { frequency, start: startMicros / 1e6, end: endMicros / 1e6, firstFrame, samples, at: null };
      this.soundLog.push(entry);
      if (this.soundLog.length > SOUND_LOG_LIMIT) this.soundLog.shift();
      const audio = this.audio;
      if (!audio || audio.state === 'closed') return;
      if (audio.state === 'suspended') audio.resume();
      const now = audio.currentTime;
      if (this.soundAnchor === null || this.soundUntil <= now) {
        const clockNow = (performance.now() - this.clockOrigin) / 1000;
        this.soundAnchor = Math.round((now + SOUND_LEAD_SECONDS - clockNow) * SAMPLE_RATE) / SAMPLE_RATE;
      }
      const at = this.soundAnchor + firstFrame / SAMPLE_RATE;
      const buffer = audio.createBuffer(1, samples.length, SAMPLE_RATE);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; i++) channel[i] = samples[i] / 32768;
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start(Math.max(at, now));
      entry.at = at;
      this.soundUntil = Math.max(this.soundUntil, at + samples.length / SAMPLE_RATE);
      this.suspendSoundWhenQuiet();
    },
    suspendSoundWhenQuiet() {
      clearTimeout(this.soundQuietTimer);
      const audio = this.audio;
      const playing = Math.max(0, this.soundUntil - audio.currentTime) * 1000;
      this.soundQuietTimer = setTimeout(() => {
        if (audio.currentTime >= this.soundUntil) audio.suspend();
        else this.suspendSoundWhenQuiet();
      }, playing + QUIET_MILLIS_BEFORE_SUSPEND);
    },

    // --- printing ---
    print(text) {
      printArea.textContent = text;
      const title = document.title;
      document.title = 'Velmor report';
      window.print();
      document.title = title;
    },

    // --- the folder ---
    signature() {
      const FS = Module.FS;
      return FS.readdir(FOLDER)
        .filter((name) => name !== '.' && name !== '..')
        .map((name) => {
          const stat = FS.stat(`${FOLDER}/${name}`);
          return `${name}\u0000${stat.size}\u0000${stat.mtime.getTime()}`;
        })
        .sort()
        .join('\u0001');
    },
    folderChanged() {
      return this.signature() !== this.folderSignature;
    },
    persistFolder() {
      return new Promise((resolve) => {
        const signature = this.signature();
        Module.FS.syncfs(false, (error) => {
          if (error) say(`Your files could not be stored in this browser (${error}).`);
          else this.folderSignature = signature;
          this.listFiles();
          resolve();
        });
      });
    },
    listFiles() {
      const FS = Module.FS;
      for (const url of this.downloadUrls) URL.revokeObjectURL(url);
      this.downloadUrls = [];
      const names = FS.readdir(FOLDER)
        .filter((name) => !name.startsWith('.') && SHOWN_FILES.test(name))
        .filter((name) => FS.isFile(FS.stat(`${FOLDER}/${name}`).mode))
        .sort((a, b) => a.localeCompare(b));
      fileList.replaceChildren();
      for (const name of names) {
        const bytes = FS.readFile(`${FOLDER}/${name}`);
        const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
        this.downloadUrls.push(url);
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        link.textContent = name;
        const item = document.createElement('li');
        item.append(link, ` (${bytes.length} bytes)`);
        fileList.append(item);
      }
      if (names.length === 0) {
        const item = document.createElement('li');
        item.className = 'velmor-none';
        item.textContent = 'No files yet.';
        fileList.append(item);
      }
    },

    // --- work kept when the page is left ---
    keepWork(bytes) {
      this.unsavedWork = bytes;
    },
    keptWorkSize() {
      const kept = localStorage.getItem(KEPT_WORK_KEY);
      return kept === null ? -1 : kept.length;
    },
    takeKeptWork() {
      return latin1ToBytes(localStorage.getItem(KEPT_WORK_KEY) || '');
    },
    forgetKeptWork() {
      localStorage.removeItem(KEPT_WORK_KEY);
    },

    programStarts() {
      this.running = true;
    },
    programEnds() {
      this.running = false;
      this.unsavedWork = null;
    },
  };

  function say(text, done = false) {
    fileStatus.textContent = text;
    fileStatus.classList.toggle('velmor-done', done);
  }

  // --- the screen's size: the largest whole number of device pixels per PC pixel that fits ---
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const area = screenArea.getBoundingClientRect();
    const scale = Math.floor(Math.min((area.width * ratio) / SCREEN_WIDTH, (area.height * ratio) / SCREEN_HEIGHT));
    let width = (SCREEN_WIDTH * scale) / ratio;
    let height = (SCREEN_HEIGHT * scale) / ratio;
    if (scale < 1) {
      // Smaller than the PC's screen: shrunk to fit, as the window does.
      width = Math.min(area.width, (area.height * SCREEN_WIDTH) / SCREEN_HEIGHT);
      height = (width * SCREEN_HEIGHT) / SCREEN_WIDTH;
    }
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }
  new ResizeObserver(fitScreen).observe(screenArea);
  window.addEventListener('resize', fitScreen);

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    screenArea.requestFullscreen().then(() => {
      // In full screen the browser lets the page have every key, Esc too (held, it leaves).
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
      keyField.focus();
    });
  }
  $('velmor-full-screen').addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
  });

  // --- keys: Velmor takes them while its keyboard field (or nothing else) has the focus ---
  function keysGoToVelmor() {
    const focused = document.activeElement;
    return !focused || focused === document.body || focused === keyField;
  }

  function withString(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    try {
      return use(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // The PC keys a key press gives (a character code page 437 lacks gives its transliteration's),
  // each as `ch | scan << 8`; none for a key the browser keeps.
  const MOST_KEYS = 16;
  function pcKeysOf(press) {
    const keys = programKeysOf(press);
    if (keys.length > 0 || [...press.key].length !== 1) return keys;
    // The browser's C library has no transliteration of its own: a letter with marks that code
    // page 437 lacks (ź, ń, ő) is typed as its base letter.
    const base = press.key.normalize('NFKD').replace(/\p{Mark}/gu, '');
    return base !== press.key && base.length > 0 ? programKeysOf({ ...press, key: base }) : keys;
  }
  function programKeysOf({ code, key, shift = false, ctrl = false, alt = false, altGraph = false }) {
    const keys = Module._malloc(MOST_KEYS * 4);
    try {
      const count = withString(code, (codeText) =>
        withString(key, (keyText) =>
          Module._velmor_pc_keys_of_browser_key(codeText, keyText, shift, ctrl, alt, altGraph, keys, MOST_KEYS),
        ),
      );
      return Array.from(Module.HEAP32.subarray(keys / 4, keys / 4 + count));
    } finally {
      Module._free(keys);
    }
  }

  const START_KEY = 13; // what a click on the start screen counts as
  document.addEventListener('keydown', (event) => {
    if (!keysGoToVelmor()) return;
    if (event.altKey && event.key === 'Enter') {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    page.startSound();
    if (!page.ready || event.isComposing) return;
    const pcKeys = pcKeysOf({
      code: event.code,
      key: event.key,
      shift: event.shiftKey,
      ctrl: event.ctrlKey,
      alt: event.altKey,
      altGraph: event.getModifierState && event.getModifierState('AltGraph'),
    });
    if (pcKeys.length > 0) {
      event.preventDefault();
      for (const pcKey of pcKeys) page.keyArrived(pcKey);
    } else if (!page.running) {
      page.keyArrived(START_KEY); // any key starts Velmor
    }
  });
  // Text that no key press carried: a composed letter (a dead key and its letter), an input
  // method's, a screen keyboard's, pasted text.
  keyField.addEventListener('input', (event) => {
    if (event.isComposing) return;
    const text = keyField.value;
    keyField.value = '';
    if (!page.ready) return;
    for (const character of text) {
      for (const pcKey of pcKeysOf({ code: '', key: character })) page.keyArrived(pcKey);
    }
  });
  screenArea.addEventListener('pointerdown', (event) => {
    event.preventDefault(); // the focus stays on Velmor's keyboard field
    keyField.focus();
    page.startSound();
    if (page.ready && !page.running) page.keyArrived(START_KEY);
  });

  // --- files from the user's computer ---
  function refusalOf(bytes) {
    const pointer = Module._malloc(Math.max(bytes.length, 1));
    Module.HEAPU8.set(bytes, pointer);
    const said = Module._velmor_session_file_refusal(pointer, bytes.length);
    Module._free(pointer);
    const text = Module.UTF8ToString(said);
    Module._free(said);
    return text.trim().replace(/\n/g, ' ');
  }

  async function addFiles(files) {
    if (!page.ready) {
      say('Velmor is still loading; please add the files again in a moment.');
      return;
    }
    const said = [];
    let added = 0;
    for (const file of files) {
      const name = file.name;
      if (!SESSION_FILE.test(name) || name.startsWith('.')) {
        said.push(`${name} is not a Velmor session file (.VSN) and was not added.`);
        continue;
      }
      const bytes = new Uint8Array(await file.slice(0, UPLOAD_READ_LIMIT).arrayBuffer());
      const refusal = refusalOf(bytes);
      if (refusal) {
        said.push(`${name} was not added. Miss Take says: ${refusal}`);
        continue;
      }
      const path = `${FOLDER}/${name}`;
      if (Module.FS.analyzePath(path).exists && !window.confirm(`${name} is already in your files. Replace it?`)) {
        said.push(`${name} was not added: your own ${name} stays.`);
        continue;
      }
      Module.FS.writeFile(path, bytes);
      said.push(`${name} was added: "Load previous session" offers it.`);
      added++;
    }
    if (added > 0) await page.persistFolder();
    say(said.join('\n'), added === files.length);
  }

  $('velmor-upload').addEventListener('change', (event) => {
    addFiles([...event.target.files]).then(() => {
      event.target.value = '';
    });
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('velmor-dropping');
  });
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('velmor-dropping');
  });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('velmor-dropping');
    addFiles([...event.dataTransfer.files]);
  });

  // --- leaving the page: the browser asks first, and the work is kept for the next visit ---
  window.addEventListener('beforeunload', (event) => {
    if (!page.unsavedWork) return;
    event.preventDefault();
    event.returnValue = '';
  });
  window.addEventListener('pagehide', () => {
    if (page.unsavedWork) localStorage.setItem(KEPT_WORK_KEY, bytesToLatin1(page.unsavedWork));
  });

  // --- the user's names, for the program's command line ---
  function storedNames() {
    try {
      return JSON.parse(localStorage.getItem(NAMES_KEY)) || {};
    } catch {
      return {};
    }
  }
  function namesArguments() {
    const query = new URLSearchParams(window.location.search);
    const stored = storedNames();
    const first = query.get('first-name') ?? stored.first ?? '';
    const last = query.get('last-name') ?? stored.last ?? '';
    const args = [];
    if (first) args.push('--first-name', first);
    if (last) args.push('--last-name', last);
    return args;
  }
  for (const [id, key] of [
    ['velmor-first-name', 'first'],
    ['velmor-last-name', 'last'],
  ]) {
    const input = $(id);
    input.value = storedNames()[key] || '';
    input.addEventListener('change', () => {
      const names = storedNames();
      names[key] = input.value.trim();
      localStorage.setItem(NAMES_KEY, JSON.stringify(names));
    });
  }

  // The folder, from IndexedDB, before the program starts.
  function mountFolder() {
    const FS = Module.FS;
    FS.mkdir(FOLDER);
    FS.mount(FS.filesystems.IDBFS, {}, FOLDER);
    Module.addRunDependency('velmor-folder');
    FS.syncfs(true, (error) => {
      if (error) say(`Your files in this browser could not be read (${error}).`);
      page.folderSignature = page.signature();
      page.listFiles();
      Module.removeRunDependency('velmor-folder');
    });
  }

  window.Module = {
    arguments: namesArguments(),
    preRun: [mountFolder],
    velmorPage: page,
    noInitialRun: true,
    onRuntimeInitialized() {
      // One page at a time keeps the folder: two would each write their own copy over the other's.
      if (!navigator.locks) {
        Module.callMain(Module.arguments);
        return;
      }
      navigator.locks.request(FOLDER_LOCK, { ifAvailable: true }, (lock) => {
        if (!lock) {
          loading.textContent = 'Velmor is already open in another tab or window of this browser. '
            + 'Use that one, or close it and reload this page.';
          return undefined;
        }
        Module.callMain(Module.arguments);
        return new Promise(() => {}); // held while the page lives
      });
    },
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      loading.textContent = `Velmor could not start (${what}). Reloading the page may help.`;
    },
  };
  if (window.location.protocol === 'file:') {
    // The browser fetches the program's files only from a web server.
    loading.textContent = 'Velmor runs from a web server, not from a file on disk: see its README for how to serve this folder.';
  }
  fitScreen();
  keyField.focus();
})();
