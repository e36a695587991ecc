// The page around the game: the loading screen (and what it says when the game cannot start),
// the offline copy, the full-screen control, the picture asking to turn a landscape device,
// and the pictures the game keeps, offered to the player as a file behind a grown-up gate.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const FRAME_W = @TRIMORA_FRAME_W@, FRAME_H = @TRIMORA_FRAME_H@;  // the game's frame, written by the build
  const app = {
    started: false,     // the game runs
    offlineReady: false, // every file this page used is kept for offline play
    offered: [],        // the pictures that left the page so far: { name, bytes, via: 'share' | 'download', stored }
  };
  window.trimoraApp = app;

  // ---- Loading ----

  // The bar counts what the splash waits for: the build's wasm and the splash's images.
  const arriving = { data: [0, 0], wasm: [0, 0] };  // [bytes in, bytes in all]
  const showProgress = () => {
    const parts = Object.values(arriving);
    const done = parts.reduce((sum, [d]) => sum + d, 0), total = parts.reduce((sum, [, t]) => sum + t, 0);
    const bar = $('loading-bar');
    if (bar) bar.firstElementChild.style.width = `${(100 * done) / Math.max(1, total)}%`;
  };
  app.progress = (done, total) => {
    arriving.data = [done, total];
    showProgress();
  };

  // The build's wasm, counted as it arrives, unpacked where it came as gzip, then compiled.
  // Where the server sends it coded and nothing tells its length, the bar counts the images alone.
  function countedWasm(name) {
    Module.instantiateWasm = (imports, receive) => {
      (async () => {
        const response = await fetch(name, { credentials: 'same-origin' });
        if (!response.ok) throw new Error(`the server answered ${response.status}`);
        const length = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length')) || 0;
        const reader = response.body.getReader();
        const chunks = [];
        let loaded = 0;
        for (let part = await reader.read(); !part.done; part = await reader.read()) {
          chunks.push(part.value);
          loaded += part.value.length;
          if (length) arriving.wasm = [Math.min(loaded, length), length];
          showProgress();
        }
        const bytes = await wasmBytes(chunks);
        const { instance, module } = await WebAssembly.instantiate(bytes, imports);
        receive(instance, module);
      })().catch((e) => failedToLoad(`"${name}" did not arrive (${e.message || e}).`));
      return {};
    };
  }

  // The page fetches the gzip copy of its build where the browser can unpack it: a server that
  // sends files as they are then sends a third of the bytes. The bytes tell what came: a host
  // that sent the copy as a coded transfer has had it unpacked by the browser already.
  const unpacks = typeof DecompressionStream === 'function';
  const wasmOf = (game) => game.replace(/\.js$/, unpacks ? '.wasm.gzip' : '.wasm');
  async function wasmBytes(chunks) {
    const gzip = chunks.length > 0 && chunks[0][0] === 0x1f && chunks[0][1] === 0x8b;
    const blob = new Blob(chunks);
    return new Uint8Array(await new Response(gzip ? blob.stream().pipeThrough(new DecompressionStream('gzip')) : blob).arrayBuffer());
  }
  app.status = (text) => { $('loading-status').textContent = text; };

  // Instead of a black page: what went wrong and what the player can do.
  app.fail = (title, detail) => {
    if (app.started) return;
    document.body.classList.add('failed');
    $('failure-title').textContent = title;
    $('failure-detail').textContent = detail;
  };
  // A page the offline copy started was visited before: a file of it that did not arrive is one
  // the browser cleared from that copy (to make room, or with the site's data).
  const fromOfflineCopy = !!navigator.serviceWorker?.controller;
  const COPY_GONE = "Trimora's offline copy is gone.";
  const copyGoneDetail = () => 'The browser cleared the files it kept for playing offline. ' +
    (navigator.onLine ? 'Reload the page to fetch them again.'
                      : 'Connect to the internet once, then reload the page to fetch them again.');
  const failedToLoad = (what) => {
    if (!fromOfflineCopy) {
      app.fail('Trimora could not load.',
               `${what} Check the connection and reload the page; after one visit it plays offline too.`);
    } else {
      console.error('trimora:', what);
      app.fail(COPY_GONE, copyGoneDetail());
    }
  };

  app.ready = () => {
    app.started = true;
    document.body.classList.add('started');
    $('loading').remove();
    updateTurnHint();
    loadTheRest();
  };

  // ---- The rest of the art, while the child plays ----

  app.arrived = false;  // every file of the game is in the page
  app.packagesIn = [];  // the names of the data packages in the page, in the order they came
  Object.defineProperty(app, 'menuArrived', { get: () => app.packagesIn.includes('menu') });  // the main menu's files are
  // The data packages of the page's scale in the order they are fetched, { name, data, script,
  // bytes } each: the first one's script tells them (Module.trimoraPackages).
  let packages = null;

  // Loaded once the game runs on the splash's images: the other packages one after another, in
  // the order a child meets the scenes. A touch waits only for the packages of the scenes it
  // may lead to (the game's page asks for them by name, packagesIn); once every file is in, the
  // offline copy is made whole.
  function loadTheRest() {
    packages = Module.trimoraPackages || null;
    if (!packages || !packages.length) return;
    app.packagesIn = [packages[0].name];
    // The packages' scripts are small: they are all fetched at once, and each runs (and so
    // fetches its data) once the package before it is in, so that no script's round trip stands
    // between one package's data and the next's. A failed fetch is said when its turn comes.
    const scripts = packages.map(({ script }, i) => i === 0 ? null : fetch(script, { credentials: 'same-origin' })
      .then((response) => {
        if (!response.ok) throw new Error(`the server answered ${response.status}`);
        return response.text();
      }));
    scripts.forEach((text) => text?.catch(() => {}));
    // A package's files are what the page's loader still waits for: they are in when it has
    // waited for some and waits for none.
    const load = (i) => {
      if (i === packages.length) {
        app.arrived = true;
        Module._trimora_web_arrived();
        keepForOffline();
        return;
      }
      const { name, script } = packages[i];
      let waitedFor = false;
      Module.monitorRunDependencies = (left) => {
        waitedFor ||= left > 0;
        if (left !== 0 || !waitedFor) return;
        Module.monitorRunDependencies = null;
        app.packagesIn.push(name);
        load(i + 1);
      };
      scripts[i].then((text) => {
        const tag = document.createElement('script');
        tag.textContent = text;
        document.body.appendChild(tag);
      }, (e) => restFailed(`"${script}" did not arrive (${e.message || e}).`));
    };
    load(1);
  }

  // Said on the waiting screen, where a tap waits for the rest; from the offline copy, the rest
  // that did not arrive is what the browser cleared of it.
  function restFailed(what) {
    if (app.arrived) return;
    app.restFailed = true;
    if (fromOfflineCopy) console.error('trimora:', what);
    $('waiting-text').textContent = fromOfflineCopy ? `${COPY_GONE} ${copyGoneDetail()}`
                                                    : `${what} Check the connection and reload the page.`;
    $('waiting-reload').hidden = false;
  }

  // The game waits on this screen for art still on its way (the page holds back a touch until
  // the packages it may lead to have arrived, `names`, space between; '' for all the rest): the
  // game's comb turning, and of the bytes of those packages still to come when the wait began,
  // how many are in.
  let waitingTimer = 0;
  app.waitingFor = [];  // the packages the waiting screen waits for
  app.waiting = (on, names = '') => {
    $('waiting').hidden = !on;
    clearInterval(waitingTimer);
    app.waitingFor = [];
    if (!on || !packages) return;
    // The packages come in order: the touch waits for those up to the last it names.
    const wanted = names.split(' ').filter((n) => n).map((w) => packages.findIndex((p) => p.name === w));
    const last = wanted.length ? Math.max(...wanted) : packages.length - 1;
    app.waitingFor = packages.slice(0, last + 1).map((p) => p.name).filter((n) => !app.packagesIn.includes(n));
    const show = () => {
      const waited = packages.filter((p) => app.waitingFor.includes(p.name));
      const total = waited.reduce((sum, p) => sum + p.bytes, 0);
      const done = waited.reduce((sum, p) => sum + (app.packagesIn.includes(p.name) ? p.bytes
        : Math.min(p.bytes, Module.dataFileDownloads?.[p.data]?.loaded || 0)), 0);
      $('waiting-bar').firstElementChild.style.width = `${(100 * done) / Math.max(1, total)}%`;
    };
    show();
    waitingTimer = setInterval(show, 100);
  };

  window.addEventListener('error', (e) => {
    const what = String(e.message || e.error || 'A file of the game did not arrive.');
    if (!app.started) failedToLoad(what);
    else {
      const gone = packages?.find((p) => what.includes(p.data));
      if (gone) restFailed(`"${gone.data}" did not arrive.`);
    }
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (!app.started) failedToLoad(String(e.reason?.message || e.reason || 'A file of the game did not arrive.'));
  });

  // Loads the game: the first data package of the page's scale (`data.first`: the splash's
  // images, whose script names the others), then the build the page runs, whose script
  // `build(threaded)` names (and readies the page for); the other packages come once the game
  // runs. On a first visit the offline copy's worker takes the page over before, so that what
  // it fetches is kept as it arrives, and nothing is fetched twice.
  app.load = async (data, build) => {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      app.fail('This browser cannot run Trimora.',
        'It has no WebAssembly (or it is turned off). A current Chrome, Edge, Firefox or Safari plays it.');
      return;
    }
    await underWorker();
    const game = build(await runsThreaded());
    countedWasm(wasmOf(game));
    for (const script of [data.first, game]) {
      const tag = document.createElement('script');
      tag.src = script;
      tag.async = false;
      tag.onerror = () => failedToLoad(`"${script}" did not arrive.`);
      document.body.appendChild(tag);
    }
  };

  // ---- Offline ----

  const workers = 'serviceWorker' in navigator && window.isSecureContext;
  const THREADED_BUILD = ['trimora-threads.js', wasmOf('trimora-threads.js'), 'trimora-threads.worker.js'];
  let keepLater = [];  // files for the next start, kept once the game runs

  // Until the worker controls the page, or for at most a few seconds (a worker that will not
  // start never holds the game back; what the page fetched without it is kept afterwards).
  async function underWorker() {
    if (!workers) return;
    if (navigator.serviceWorker.controller) {
      // A later visit: the worker serves the page already; it looks for a new build meanwhile.
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('trimora: no offline copy:', e.message || e));
      return;
    }
    const controlled = new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
    });
    const started = navigator.serviceWorker.register('sw.js')
      .then(() => navigator.serviceWorker.controller || controlled)
      .catch((e) => console.warn('trimora: no offline copy:', e.message || e));
    await Promise.race([started, new Promise((resolve) => setTimeout(resolve, 5000))]);
  }

  // Whether the offline copy holds a file of the site (the page is served from it).
  async function keptOffline(name) {
    if (!workers || !navigator.serviceWorker.controller || !window.caches) return false;
    return !!(await caches.match(new URL(name, location.href).href).catch(() => null));
  }

  // The threaded build where the page is cross-origin isolated. A page the worker serves is
  // isolated even from a host that is not: where the offline copy holds the one-thread build
  // only (kept on a visit to such a host), that one runs, at once and offline too, and the
  // threaded one is kept for the next start.
  async function runsThreaded() {
    if (window.crossOriginIsolated !== true || typeof SharedArrayBuffer === 'undefined') return false;
    if (!(await keptOffline(wasmOf('trimora.js'))) || (await keptOffline(wasmOf('trimora-threads.js')))) return true;
    keepLater = THREADED_BUILD;
    return false;
  }

  async function keepForOffline() {
    if (!workers) return;
    try {
      const registration = await navigator.serviceWorker.ready;
      const used = performance.getEntriesByType('resource').map((r) => r.name)
        .filter((url) => url.startsWith(location.origin));
      navigator.serviceWorker.addEventListener('message', (e) => {
        if (e.data && 'kept' in e.data) app.offlineReady = e.data.kept;
      });
      const later = keepLater.map((name) => new URL(name, location.href).href);
      registration.active.postMessage({ keep: [location.href, ...used, ...later] });
    } catch (e) {
      console.warn('trimora: no offline copy:', e.message || e);
    }
  }

  // ---- Notices ----

  let noticeTimer = 0;
  app.notice = (text, link) => {
    const box = $('notice');
    $('notice-text').textContent = text;
    // A link of a notice leads to the grown-up gate, never out of the page by itself.
    const a = $('notice-link');
    a.onclick = null;
    a.hidden = !link;
    if (link) {
      a.href = '#';
      a.textContent = link.text;
      a.onclick = (e) => {
        e.preventDefault();
        link.open();
      };
    }
    box.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { box.hidden = true; }, 12000);
  };
  $('notice-close').addEventListener('click', () => { $('notice').hidden = true; });

  window.Module = window.Module || {};
  Module.onTrimoraStorageRefused = () => app.notice(
    'This browser does not let the site keep files: the game plays, but the pictures and settings are gone once the page closes.');

  // ---- Pictures leave the page ----

  function download(file) {
    const href = URL.createObjectURL(file);
    const a = document.createElement('a');
    a.href = href;
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(href), 60000);
  }

  // The share sheet where the browser shares files, else a download.
  const sharesFiles = (file) => !!navigator.canShare?.({ files: [file] });
  function sendOut(file, offer) {
    if (sharesFiles(file)) {
      offer.via = 'share';
      navigator.share({ files: [file], title: 'Trimora' }).catch((e) => {
        if (e.name !== 'AbortError') download(file);  // no share sheet after all
      });
    } else {
      download(file);
    }
    app.offered.push(offer);
  }

  // ---- The grown-up gate ----

  // Nothing leaves the game (a share, a download) before a grown-up holds the gate's button
  // until its ring is full (three seconds) and lets go: a tap does not pass it, letting go
  // early empties the ring again. The picture goes out on the lift of the finger, which is
  // what lets a browser open its share sheet. The gate lies at the top of the page over the
  // game, which plays on beneath it; its × puts the offer away (a kept picture stays in the
  // album).
  const GATE_HOLD_MS = 3000;
  const gate = { queue: [], holding: false, heldSince: 0, progress: 0, passed: 0, cancelled: 0, closed: 0 };
  app.gateState = () => ({
    open: !$('gate').hidden, waiting: gate.queue.map(({ offer }) => offer.name), holding: gate.holding,
    progress: gate.progress, passed: gate.passed, cancelled: gate.cancelled, closed: gate.closed,
  });

  function showGate() {
    const next = gate.queue[0];
    $('gate').hidden = !next;
    setGateProgress(0);
    if (!next) return;
    const shares = sharesFiles(next.file);
    $('gate-action').textContent = shares ? 'share the picture' : 'save the picture as a file';
    $('gate-label').textContent = shares ? 'Share' : 'Save';
    $('gate-note').textContent = next.offer.stored === 'full' || next.offer.stored === 'refused'
      ? 'The game could not keep this picture: this is the way to keep it.'
      : 'The picture is kept in the game\'s album either way.';
  }

  function setGateProgress(progress) {
    gate.progress = progress;
    const ring = $('gate-ring-fill');
    ring.style.strokeDashoffset = String((1 - progress) * 100);  // the ring's length is 100
    ring.style.visibility = progress > 0 ? 'visible' : 'hidden';  // no dot of its round end when empty
    $('gate-hold').classList.toggle('full', progress >= 1);
  }

  // A picture in the site's storage can be offered again from the album: a newer offer takes
  // its place (a child keeping picture after picture leaves one card, not a pile). One the
  // storage could not keep waits its turn, as does everything while a grown-up holds the button.
  const inAlbum = (offer) => offer.stored === 'kept' || offer.stored === 'album';
  function offerFile(file, offer) {
    const shown = gate.queue[0];
    if (!gate.holding) gate.queue = gate.queue.filter((q) => !inAlbum(q.offer));
    gate.queue.push({ file, offer });
    if (gate.queue[0] !== shown) showGate();
  }

  function nextOffer() {
    gate.queue.shift();
    gate.holding = false;
    showGate();
  }

  const holdButton = $('gate-hold');
  const fillRing = () => {
    if (!gate.holding) return;
    setGateProgress(Math.min(1, (performance.now() - gate.heldSince) / GATE_HOLD_MS));
    requestAnimationFrame(fillRing);
  };
  holdButton.addEventListener('pointerdown', (e) => {
    if (!gate.queue.length || !e.isPrimary) return;
    e.preventDefault();
    holdButton.setPointerCapture?.(e.pointerId);
    gate.holding = true;
    gate.heldSince = performance.now();
    fillRing();
  });
  holdButton.addEventListener('pointerup', (e) => {
    if (!gate.holding) return;
    e.preventDefault();
    setGateProgress(Math.min(1, (performance.now() - gate.heldSince) / GATE_HOLD_MS));
    gate.holding = false;
    if (gate.progress < 1) {
      ++gate.cancelled;
      setGateProgress(0);
      return;
    }
    ++gate.passed;
    const { file, offer } = gate.queue[0];
    sendOut(file, offer);
    nextOffer();
  });
  const letGo = () => {
    if (!gate.holding) return;
    gate.holding = false;
    ++gate.cancelled;
    setGateProgress(0);
  };
  holdButton.addEventListener('pointercancel', letGo);
  holdButton.addEventListener('lostpointercapture', letGo);
  holdButton.addEventListener('contextmenu', (e) => e.preventDefault());  // a long press is no menu
  $('gate-close').addEventListener('click', () => {
    if (!gate.queue.length) return;
    ++gate.closed;
    nextOffer();
  });

  // Each picture the game keeps ('kept'), or that the browser's storage had no room for
  // ('full') or refused: offered to the player through the gate.
  Module.onTrimoraPicture = (path, bytes, stored) => {
    const name = path.slice(path.lastIndexOf('/') + 1);
    const file = new File([bytes], name, { type: 'image/png' });
    const offer = { name, bytes: bytes.length, via: 'download', stored };
    if (stored !== 'kept') {
      app.notice(stored === 'full'
        ? "The browser's storage for this site is full: the picture could not be kept in the game."
        : 'The browser would not store the picture in the game.',
        { text: 'Download it', open: () => { if (!gate.queue.some((q) => q.file === file)) offerFile(file, offer); } });
    }
    offerFile(file, offer);
  };

  // A picture of the album, opened full screen, that the player shares or downloads again, and
  // the main menu's share.
  Module.onTrimoraOffer = (path, bytes) => {
    const name = path.slice(path.lastIndexOf('/') + 1);
    offerFile(new File([bytes], name, { type: 'image/png' }), { name, bytes: bytes.length, via: 'download', stored: 'album' });
  };

  // ---- Full screen ----

  const installed = () => matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  const fullScreenNow = () => installed() || !!document.fullscreenElement;
  const touchDevice = () => navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  const askFullScreen = () => {
    if (!fullScreenNow() && document.fullscreenEnabled)
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  };
  $('fullscreen').addEventListener('click', askFullScreen);
  // On a touch screen the first lift of a finger asks for full screen (a tap is the gesture a
  // browser wants for it); the tap goes to the game as well.
  window.addEventListener('pointerup', (e) => { if (e.pointerType === 'touch') askFullScreen(); },
                          { capture: true, once: true });

  // The frame as the page letterboxes it.
  function frameBox(w, h) {
    const scale = Math.min(w / FRAME_W, h / FRAME_H);
    return { w: FRAME_W * scale, h: FRAME_H * scale, scale };
  }

  // The control sits in a bar beside or below the frame, where there is room for it.
  function placeFullScreenControl() {
    const button = $('fullscreen');
    const box = frameBox(innerWidth, innerHeight);
    const side = (innerWidth - box.w) / 2, below = (innerHeight - box.h) / 2;
    const room = 56;
    button.hidden = fullScreenNow() || !document.fullscreenEnabled || (side < room && below < room);
    button.classList.toggle('below', side < room);
  }

  // ---- Turn the device ----

  // A phone is what is held sideways with less than 600 CSS pixels from top to bottom (phones
  // are some 320 to 480 wide, tablets 600 and more); the picture shows its shape too.
  const PHONE_SIDE = 600;
  function nameTheDevice() {
    const phone = Math.min(innerWidth, innerHeight) < PHONE_SIDE;
    $('turn-text').textContent = `Turn the ${phone ? 'phone' : 'tablet'} upright to play`;
    const body = $('turn-device');
    body.setAttribute('x', phone ? '43' : '38');
    body.setAttribute('width', phone ? '34' : '44');
  }

  // A touch device held sideways, where the upright frame would be at least a quarter bigger:
  // a picture asks to turn it, and the game waits behind it as it does in a hidden page.
  let turnHintShown = false;
  function updateTurnHint() {
    const landscape = innerWidth > innerHeight;
    const gain = frameBox(innerHeight, innerWidth).scale / frameBox(innerWidth, innerHeight).scale;
    const show = touchDevice() && landscape && gain >= 1.25;
    if (show) nameTheDevice();
    $('turn').hidden = !show;
    if (app.started && show !== turnHintShown) {
      turnHintShown = show;
      Module._trimora_web_turn_hint(show ? 1 : 0);
    }
  }

  const layout = () => {
    placeFullScreenControl();
    updateTurnHint();
  };
  window.addEventListener('resize', layout);
  screen.orientation?.addEventListener('change', layout);
  document.addEventListener('fullscreenchange', layout);
  document.addEventListener('DOMContentLoaded', layout);
})();
