// The page around the game: the loading screen (and what it says when the game cannot start),
// the offline copy, the full-screen control, the picture asking to turn a landscape device,
// and the pictures the game keeps, offered to the player as a file.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const FRAME_W = @TRIMORA_FRAME_W@, FRAME_H = @TRIMORA_FRAME_H@;  // the game's frame, written by the build
  const app = {
    started: false,     // the game runs
    offlineReady: false, // every file this page used is kept for offline play
    offered: [],        // the pictures offered so far: { name, bytes, via: 'share' | 'download' }
  };
  window.trimoraApp = app;

  // ---- Loading ----

  app.progress = (done, total) => {
    $('loading-bar').firstElementChild.style.width = `${(100 * done) / Math.max(1, total)}%`;
  };
  app.status = (text) => { $('loading-status').textContent = text; };

  // Instead of a black page: what went wrong and what the player can do.
  app.fail = (title, detail) => {
    if (app.started) return;
    document.body.classList.add('failed');
    $('failure-title').textContent = title;
    $('failure-detail').textContent = detail;
  };
  const failedToLoad = (what) => app.fail('Trimora could not load.',
    `${what} Check the connection and reload the page; after one visit it plays offline too.`);

  app.ready = () => {
    app.started = true;
    document.body.classList.add('started');
    $('loading').remove();
    updateTurnHint();
    keepForOffline();
  };

  window.addEventListener('error', (e) => {
    if (!app.started) failedToLoad(String(e.message || e.error || 'A file of the game did not arrive.'));
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (!app.started) failedToLoad(String(e.reason?.message || e.reason || 'A file of the game did not arrive.'));
  });

  // Loads the game's scripts, run in the order given, once the browser is known to run them.
  app.load = (scripts) => {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      app.fail('This browser cannot run Trimora.',
        'It has no WebAssembly (or it is turned off). A current Chrome, Edge, Firefox or Safari plays it.');
      return;
    }
    for (const script of [].concat(scripts)) {
      const tag = document.createElement('script');
      tag.src = script;
      tag.async = false;
      tag.onerror = () => failedToLoad(`"${script}" did not arrive.`);
      document.body.appendChild(tag);
    }
  };

  // ---- Offline ----

  const workers = 'serviceWorker' in navigator && window.isSecureContext;

  async function keepForOffline() {
    if (!workers) return;
    try {
      await navigator.serviceWorker.register('sw.js');
      const registration = await navigator.serviceWorker.ready;
      const used = performance.getEntriesByType('resource').map((r) => r.name)
        .filter((url) => url.startsWith(location.origin));
      navigator.serviceWorker.addEventListener('message', (e) => {
        if (e.data && 'kept' in e.data) app.offlineReady = e.data.kept;
      });
      registration.active.postMessage({ keep: [location.href, ...used] });
    } catch (e) {
      console.warn('trimora: no offline copy:', e.message || e);
    }
  }

  // ---- Notices ----

  let noticeTimer = 0;
  app.notice = (text, link) => {
    const box = $('notice');
    $('notice-text').textContent = text;
    const a = $('notice-link');
    if (a.href.startsWith('blob:')) URL.revokeObjectURL(a.href);
    a.removeAttribute('href');
    a.hidden = !link;
    if (link) {
      a.href = link.href;
      a.download = link.download;
      a.textContent = link.text;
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
  function offerFile(file, offer) {
    if (navigator.canShare?.({ files: [file] })) {
      offer.via = 'share';
      navigator.share({ files: [file], title: 'Trimora' }).catch((e) => {
        if (e.name !== 'AbortError') download(file);  // no share sheet after all
      });
    } else {
      download(file);
    }
    app.offered.push(offer);
  }

  // Each picture the game keeps ('kept'), or that the browser's storage had no room for
  // ('full') or refused: offered to the player.
  Module.onTrimoraPicture = (path, bytes, stored) => {
    const name = path.slice(path.lastIndexOf('/') + 1);
    const file = new File([bytes], name, { type: 'image/png' });
    if (stored !== 'kept') {
      const href = URL.createObjectURL(file);
      app.notice(stored === 'full'
        ? "The browser's storage for this site is full: the picture could not be kept in the game."
        : 'The browser would not store the picture in the game.', { href, download: name, text: 'Download it' });
    }
    offerFile(file, { name, bytes: bytes.length, via: 'download', stored });
  };

  // A picture of the album, opened full screen, that the player shares or downloads again.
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

  // A touch device held sideways, where the upright frame would be at least a quarter bigger:
  // a picture asks to turn it, and the game waits behind it as it does in a hidden page.
  let turnHintShown = false;
  function updateTurnHint() {
    const landscape = innerWidth > innerHeight;
    const gain = frameBox(innerHeight, innerWidth).scale / frameBox(innerWidth, innerHeight).scale;
    const show = touchDevice() && landscape && gain >= 1.25;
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
