// The browser version as a tablet app, in headless Chromium on a tablet-sized touch page
// (1024 x 1366 at two device pixels per CSS pixel): its loading screen, the manifest and the
// service worker (installable, and playing offline after one visit), sound after the first tap,
// the pictures the child keeps leaving the page as a download or a share only past the grown-up
// gate, the picture asking to turn a landscape tablet (and a phone, with the page's words read
// on a phone), the album's pictures shared again and thrown out of the storage, a
// picture the browser's storage has no room for, a storage that never opens, and the offline
// copy cleared by the browser.
//
//   TRIMORA_SITE=build/web/site TRIMORA_WEB_OUT=build/web/test node --test tests/web/app_test.mjs
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { H, W, browserPath, chromium, nextFrames, pagePoint, playIntoSalon, site, state, touchTap as tap,
         waitForScene, windowPoint } from './harness.mjs';
import { decodePng } from './png.mjs';

const out = path.resolve(process.env.TRIMORA_WEB_OUT ?? 'build/web/test', 'app');
fs.mkdirSync(out, { recursive: true });

const TABLET = { width: 1024, height: 1366 };

// ---- A static server for the site, which can hold back a file for a while ----

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.png': 'image/png', '.jpg': 'image/jpeg', '.webmanifest': 'application/manifest+json' };
const held = new Map();  // file name -> promise the answer waits for
const missing = new Set();  // file names answered with 404

function serve(dir) {
    dir = path.resolve(dir);
    const server = http.createServer(async (req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).slice(1) || 'index.html';
        const file = path.join(dir, name);
        if (!file.startsWith(dir + path.sep) || missing.has(name) || !fs.existsSync(file) ||
            fs.statSync(file).isDirectory()) {
            res.writeHead(404).end();
            return;
        }
        await held.get(name);
        res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                             'Last-Modified': fs.statSync(file).mtime.toUTCString() });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- The page ----

const ready = (page) => page.waitForFunction(() => window.trimora?.ready, null, { timeout: 60000 });
const stored = (page) => page.waitForFunction(() => !window.trimora.storageBusy(), null, { polling: 50, timeout: 15000 });

function findNode(node, name) {
    if (node.name === name) return node;
    for (const c of node.children ?? []) {
        const found = findNode(c, name);
        if (found) return found;
    }
    return null;
}

async function tapNode(page, name) {
    const p = windowPoint((await state(page)).root, name);
    assert.ok(p, `no ${name} on screen`);
    await tap(page, ...p);
}

const playIntoTheSalon = (page) => playIntoSalon(page, tap);

// The taps that lead on from each scene into the salon, made one scene after another until
// the tap on `scene`.
async function tapOnTo(page, scene) {
    for (const [from, x, y] of [['SplashActivity', 398, 177], ['HelloWorld', 175, 90], ['Choose_char', 384, 600]]) {
        await waitForScene(page, from);
        await tap(page, x, y);
        if (from === scene) return;
    }
}

// What the browser does to the offline copy when it needs room: the named files out of it, or
// all of it. The worker stays.
const clearOfflineCopy = (page, names = null) => page.evaluate(async (names) => {
    for (const key of await caches.keys()) {
        if (!names) await caches.delete(key);
        else for (const name of names) await (await caches.open(key)).delete(name);
    }
}, names);

// The browser's own error pages the page has shown ("This site can't be reached").
function errorPagesOf(page) {
    const shown = [];
    page.on('framenavigated', (frame) => {
        if (frame === page.mainFrame() && frame.url().startsWith('chrome-error:')) shown.push(frame.url());
    });
    return shown;
}

// The game started, after however many loads of the page.
async function readyAfterReloads(page, timeout = 60000) {
    for (const end = Date.now() + timeout; !(await page.evaluate(() => window.trimora?.ready === true).catch(() => false));) {
        if (Date.now() > end) throw new Error('the game did not start');
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
}

const failureText = async (page) => {
    await page.waitForSelector('#failure', { state: 'visible', timeout: 30000 });
    return page.textContent('#failure');
};

async function paint(page) {
    await tapNode(page, 'paintItem');
    await waitForScene(page, 'Design');
    await nextFrames(page, 40);  // the page turn
}

// The grown-up gate before anything leaves the page (window.trimora.gate()), and a grown-up
// passing it: the mouse (or a finger, `cdp`) held on its button until the ring is full, then
// lifted.
const gate = (page) => page.evaluate(() => window.trimora.gate());
const gateOpen = (page) => page.waitForFunction(() => window.trimora.gate().open, null, { timeout: 10000 });
async function holdPoint(page) {
    const box = await page.locator('#gate-hold').boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
}
async function holdGate(page, ms = 3300, cdp = null) {
    await gateOpen(page);
    const [x, y] = await holdPoint(page);
    if (cdp) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
        await page.waitForTimeout(ms);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.waitForTimeout(ms);
        await page.mouse.up();
    }
}
const passGate = (page) => holdGate(page);

const fontPx = (page, selector) => page.evaluate((q) => parseFloat(getComputedStyle(document.querySelector(q)).fontSize),
                                                selector);
// Whether the element lies wholly inside the page's viewport.
const insideViewport = (page, selector) => page.evaluate((q) => {
    const r = document.querySelector(q).getBoundingClientRect();
    return r.width > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
}, selector);

const galleryLines = async (page) => (await state(page)).log.filter((l) => l.tag === 'Gallery').map((l) => l.text);
const flashShown = async (page) => {
    const flash = findNode((await state(page)).root, 'saveFlash');
    return flash.visible && flash.opacity > 0;
};
// Whether the flash shows on some frame from now on (within 10 s): started before the tap that
// fires it, so a slow step after the tap cannot miss its 0.35 s.
const flashWatched = (page) => page.waitForFunction(() => {
    const find = (n) => (n.name === 'saveFlash' ? n : (n.children || []).map(find).find(Boolean));
    const flash = find(window.trimora.state().root);
    return flash && flash.visible && flash.opacity > 0;
}, null, { polling: 'raf', timeout: 10000 }).then(() => true, () => false);

// A whole PNG (it ends with its IEND chunk) of the frame's size.
// A kept drawing: the page framed in its 3 by 4 card, at one or two pixels a point.
const KEEPSAKE_W = 848, KEEPSAKE_H = 1131;

function assertFramePicture(bytes, label) {
    assert.equal(bytes.subarray(bytes.length - 8, bytes.length - 4).toString('latin1'), 'IEND', `${label}: cut short`);
    const png = decodePng(bytes);
    const scale = png.width / KEEPSAKE_W;
    assert.ok((scale === 1 || scale === 2) && png.height === KEEPSAKE_H * scale, `${label}: ${png.width} x ${png.height}`);
    let coloured = 0;
    for (let i = 0; i < png.width * png.height; i += 97) if (png.rgba[i * 4] !== 255 || png.rgba[i * 4 + 1] !== 255) ++coloured;
    assert.ok(coloured > png.width * png.height / 97 / 2, `${label}: mostly blank`);
}

async function storedFiles(page) {
    return page.evaluate(() => ({
        pictures: FS.analyzePath('/data/Pictures').exists
            ? FS.readdir('/data/Pictures').filter((n) => n.endsWith('.png')).sort() : [],
        imageSave: Array.from(FS.readFile('/data/Image_Save.png')).reduce((h, b) => (h * 31 + b) >>> 0, 7),
        settings: window.trimora.state().settings,
    }));
}

// ---- The tests ----

let server, browser;
const origin = () => `http://127.0.0.1:${server.address().port}`;
const url = () => `${origin()}/`;

const tablet = { viewport: TABLET, deviceScaleFactor: 2, hasTouch: true, acceptDownloads: true };
const launchOptions = { executablePath: browserPath, headless: true, args: ['--no-sandbox', '--disable-dev-shm-usage'] };
const profiles = [];

// A page of a browser profile kept on disk (an incognito window cannot install apps), or of a
// fresh incognito context of the shared browser.
async function tabletPage({ persistent = false, ...options } = {}) {
    let context;
    if (persistent) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-app-profile-'));
        profiles.push(profile);
        context = await chromium.launchPersistentContext(profile, { ...launchOptions, ...tablet, ...options });
    } else {
        context = await browser.newContext({ ...tablet, ...options });
    }
    const page = context.pages()[0] ?? await context.newPage();
    page.on('pageerror', (e) => console.error('page error:', e.message));
    return { context, page, cdp: await context.newCDPSession(page) };
}

// Playwright runs its page scripts as if the player had touched the page, which would let the
// sound start by itself; these go through the DevTools protocol without that.
async function untouched(cdp, expression) {
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true,
                                                                               awaitPromise: true });
    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
    return result.value;
}

async function untouchedWait(cdp, expression, timeout = 60000) {
    const end = Date.now() + timeout;
    while (!(await untouched(cdp, expression).catch(() => false))) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

before(async () => {
    server = await serve(site);
    browser = await chromium.launch(launchOptions);
});

after(async () => {
    await browser?.close();
    server?.close();
    for (const profile of profiles) fs.rmSync(profile, { recursive: true, force: true });
});

describe('the tablet app', () => {
    let context, page, cdp;
    let storageAtDrawing = 0;  // the site's IndexedDB bytes on entering the drawing scene
    let pictureBytes = 0;

    before(async () => ({ context, page, cdp } = await tabletPage({ persistent: true })));
    after(() => context?.close());

    it('shows its loading screen, then the game; it is installable and the worker controls it', async () => {
        let release;
        held.set('trimora@2x-splash.data', new Promise((resolve) => { release = resolve; }));
        await page.goto(url());
        await page.waitForFunction(() => {
            const frame = document.getElementById('loading-frame');
            return frame && frame.getBoundingClientRect().width > 0 && document.readyState === 'complete';
        });
        await page.screenshot({ path: path.join(out, 'loading.png') });
        const loading = await page.evaluate(() => ({
            frame: document.getElementById('loading-frame').getBoundingClientRect().toJSON(),
            art: getComputedStyle(document.getElementById('loading-frame')).backgroundImage,
            bar: !!document.getElementById('loading-bar').offsetWidth,
        }));
        assert.match(loading.art, /loading@2x\.jpg/);  // the tablet's page draws at scale 2
        const art = await page.evaluate(() => new Promise((resolve) => {
            const img = new Image();
            img.onload = () => resolve([img.naturalWidth, img.naturalHeight]);
            img.onerror = () => resolve([]);
            img.src = 'loading@2x.jpg';
        }));
        assert.ok(art[0] >= 1536, `the loading picture at scale 2 is ${art.join(' x ')}`);
        assert.ok(loading.bar);
        assert.deepStrictEqual([loading.frame.width, Math.round(loading.frame.height)], [1024, 1365]);
        held.delete('trimora@2x-splash.data');
        release();
        await ready(page);
        assert.equal(await page.evaluate(() => document.getElementById('loading')), null);

        await page.waitForFunction(() => navigator.serviceWorker.controller && window.trimoraApp.offlineReady,
                                   null, { timeout: 30000 });
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepStrictEqual(installabilityErrors, []);
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepStrictEqual(manifest.errors, []);
        const parsed = JSON.parse(manifest.data);
        assert.equal(parsed.orientation, 'portrait');
        assert.deepStrictEqual(parsed.icons.map((i) => [i.sizes, i.purpose ?? 'any']),
                               [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
        // What the worker serves carries the isolation headers.
        const headers = await page.evaluate(async () => Object.fromEntries((await fetch('trimora.wasm')).headers));
        assert.equal(headers['cross-origin-opener-policy'], 'same-origin');
        assert.equal(headers['cross-origin-embedder-policy'], 'require-corp');
    });

    it('starts the sound with the first tap', async () => {
        // A new page, which nothing has touched yet.
        await cdp.send('Page.reload');
        await untouchedWait(cdp, 'window.trimora?.ready && trimora.state().scene === "SplashActivity"');
        assert.equal(await untouched(cdp, 'Module.trimoraAudio.ctx.state'), 'suspended');
        await page.touchscreen.tap(...pagePoint(page, 398, 177));
        await untouchedWait(cdp, 'Module.trimoraAudio.ctx.state === "running"', 5000);
        await waitForScene(page, 'HelloWorld');
    });

    it('plays into the salon and the drawing scene; a kept picture is offered as a download', async () => {
        await tap(page, 175, 90);
        await waitForScene(page, 'Choose_char');
        await tap(page, 384, 600);
        await waitForScene(page, 'playarea_charcater1');
        await nextFrames(page, 30);
        await page.screenshot({ path: path.join(out, 'salon.png') });
        await paint(page);
        await stored(page);
        storageAtDrawing = (await page.evaluate(() => navigator.storage.estimate())).usageDetails.indexedDB;
        await page.screenshot({ path: path.join(out, 'drawing.png') });

        let downloads = 0;
        const counted = () => ++downloads;
        page.on('download', counted);
        const flash = flashWatched(page);
        await tapNode(page, 'saveButton');
        await gateOpen(page);
        assert.ok(await flash, 'no flash for a kept picture');
        await stored(page);
        assert.equal(downloads, 0, 'downloaded before the gate was passed');
        assert.equal((await storedFiles(page)).pictures.length, 1, 'kept in the game before the gate');
        const download = page.waitForEvent('download');
        await passGate(page);
        const file = await download;
        page.off('download', counted);
        assert.equal(downloads, 1);
        assert.match(file.suggestedFilename(), /^Trimora_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png$/);
        const bytes = fs.readFileSync(await file.path());
        assertFramePicture(bytes, 'the download');
        pictureBytes = bytes.length;
        const lines = await galleryLines(page);
        assert.match(lines.at(-1), new RegExp(`^kept ".*${file.suggestedFilename()}"$`));
        const files = await storedFiles(page);
        assert.deepStrictEqual(files.pictures, [file.suggestedFilename()]);
    });

    it('offers a picture to the share sheet where the browser shares files', async () => {
        await page.evaluate(() => {
            window.shared = [];
            navigator.canShare = (data) => Array.isArray(data?.files);
            navigator.share = async (data) => {
                window.shared.push(await Promise.all(data.files.map(async (f) => ({
                    name: f.name, type: f.type, bytes: Array.from(new Uint8Array(await f.arrayBuffer())) }))));
            };
        });
        let downloads = 0;
        page.on('download', () => ++downloads);
        await nextFrames(page, 30);  // past the flash of the first picture
        const before = await gate(page);
        await page.keyboard.press('Control+s');
        await gateOpen(page);
        await stored(page);
        assert.match(await page.textContent('#gate'), /For grown-ups.*hold the button until the ring is full.*share the picture/is);
        await page.screenshot({ path: path.join(out, 'gate.png') });
        // A tap, a finger let go after a second and a half: nothing leaves, the ring empties.
        await page.touchscreen.tap(...(await holdPoint(page)));
        await holdGate(page, 1500, cdp);
        let g = await gate(page);
        assert.deepStrictEqual([g.open, g.passed - before.passed, g.cancelled - before.cancelled, g.progress], [true, 0, 2, 0]);
        // Put away with its ×: nothing leaves, and the picture is kept all the same.
        await page.click('#gate-close');
        g = await gate(page);
        assert.deepStrictEqual([g.open, g.passed - before.passed, g.closed - before.closed, g.waiting], [false, 0, 1, []]);
        assert.equal(await page.evaluate(() => window.shared.length), 0);
        assert.equal((await storedFiles(page)).pictures.length, 2);
        // Kept twice more: one card, for the newer (the album holds both); a grown-up's finger
        // held until the ring is full: the share sheet.
        await nextFrames(page, 30);
        await page.keyboard.press('Control+s');
        await gateOpen(page);
        await stored(page);
        await nextFrames(page, 30);
        await page.keyboard.press('Control+s');
        await page.waitForFunction(() => FS.readdir('/data/Pictures').filter((n) => n.endsWith('.png')).length === 4);
        await stored(page);
        const newest = (await galleryLines(page)).at(-1).match(/^kept ".*\/([^/]+)"$/)[1];
        assert.deepStrictEqual((await gate(page)).waiting, [newest]);
        await holdGate(page, 3300, cdp);
        await page.waitForFunction(() => window.shared.length === 1, null, { timeout: 5000 });
        assert.equal((await gate(page)).passed - before.passed, 1);
        const [[file]] = await page.evaluate(() => window.shared);
        assert.equal(file.name, newest);
        assert.equal(file.type, 'image/png');
        assertFramePicture(Buffer.from(file.bytes), 'the shared file');
        assert.equal(downloads, 0);
        await stored(page);
        assert.equal((await storedFiles(page)).pictures.length, 4);
    });

    it('starts and plays into the salon offline after one visit', async () => {
        await context.setOffline(true);
        try {
            await page.reload();
            await ready(page);
            assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller));
            await playIntoTheSalon(page);
            assert.equal((await storedFiles(page)).pictures.length, 4);
        } finally {
            await context.setOffline(false);
        }
    });

    it('asks to turn a landscape tablet and waits behind the picture; upright it plays on', async () => {
        const turn = () => page.evaluate(() => !document.getElementById('turn').hidden);
        const delivered = async () => (await page.evaluate(() => window.trimora.record())).split('\n')
            .filter((l) => l === 'pause' || l === 'resume');
        assert.equal(await turn(), false);
        const before = await delivered();
        await page.setViewportSize({ width: TABLET.height, height: TABLET.width });
        await page.waitForFunction(() => !document.getElementById('turn').hidden);
        await nextFrames(page, 3);
        await page.screenshot({ path: path.join(out, 'turn.png') });
        assert.equal(await page.textContent('#turn-text'), 'Turn the tablet upright to play');
        assert.ok(await fontPx(page, '#turn-text') >= 30, 'the words are small on a large tablet');
        let s = await state(page);
        assert.equal(s.audio.musicVolume, 0);
        assert.deepStrictEqual((await delivered()).slice(before.length), ['pause']);
        // A finger on the picture reaches nothing of the game.
        const scene = s.scene;
        await page.touchscreen.tap(683, 512);
        await nextFrames(page, 5);
        assert.equal((await state(page)).scene, scene);

        await page.setViewportSize(TABLET);
        await page.waitForFunction(() => document.getElementById('turn').hidden);
        await nextFrames(page, 3);
        s = await state(page);
        assert.equal(s.audio.musicVolume, 10);
        assert.deepStrictEqual((await delivered()).slice(before.length), ['pause', 'resume']);
    });

    it('shows the kept pictures in its album, shares one again and throws one out of the storage', async () => {
        await page.evaluate(() => {
            window.shared = [];
            navigator.canShare = (data) => Array.isArray(data?.files);
            navigator.share = async (data) => { window.shared.push(data.files.map((f) => f.name)); };
        });
        for (const scene of ['Choose_char', 'HelloWorld']) {
            await page.keyboard.press('Escape');
            await waitForScene(page, scene);
        }
        await nextFrames(page, 5);
        await tapNode(page, 'albumButton');
        await waitForScene(page, 'Album');
        let s = (await state(page)).state;
        const kept = (await storedFiles(page)).pictures;
        assert.deepStrictEqual([...s.pictures].sort(), kept);
        assert.equal(s.canShare, true);
        await tap(page, 116, 737);  // the newest, top left
        s = (await state(page)).state;
        assert.equal(s.openPicture, s.pictures[0]);
        await page.screenshot({ path: path.join(out, 'album-picture.png') });

        await tapNode(page, 'shareButton');
        await gateOpen(page);
        await nextFrames(page, 10);
        assert.equal(await page.evaluate(() => window.shared.length), 0, 'shared before the gate was passed');
        await passGate(page);
        await page.waitForFunction(() => window.shared.length === 1, null, { timeout: 5000 });
        assert.deepStrictEqual(await page.evaluate(() => window.shared), [[s.openPicture]]);

        // Held for two seconds on the bin: out of the page's files and out of the storage.
        const thrown = s.openPicture;
        await page.mouse.move(...pagePoint(page, 680, 80));
        await page.mouse.down();
        await page.waitForFunction(() => window.trimora.state().state.discarded === 1, null, { timeout: 10000 });
        await page.mouse.up();
        await stored(page);
        assert.deepStrictEqual((await storedFiles(page)).pictures, kept.filter((n) => n !== thrown));
        await page.reload();
        await ready(page);
        assert.deepStrictEqual((await storedFiles(page)).pictures, kept.filter((n) => n !== thrown));
        assert.ok(!(await page.evaluate(() => FS.readdir('/data/Thumbnails'))).includes(thrown));
        // The tablet's thumbnails are made for its two pixels a point, in a folder the storage keeps.
        const thumbs2x = await page.evaluate(() => FS.readdir('/data/Thumbnails/2x').filter((n) => n.endsWith('.png')).sort());
        assert.ok(!thumbs2x.includes(thrown));
        assert.ok(thumbs2x.length > 0 && thumbs2x.every((n) => kept.includes(n)), thumbs2x.join(' '));
        const thumb = decodePng(Buffer.from(await page.evaluate((n) => Array.from(FS.readFile(`/data/Thumbnails/2x/${n}`)),
                                                              thumbs2x[0])));
        assert.ok(thumb.width <= 384 && thumb.height <= 512 && (thumb.width === 384 || thumb.height === 512),
                  `${thumb.width} x ${thumb.height}`);
    });

    describe('with the browser\'s storage nearly full', () => {
        let full, fullPage, fullCdp;
        before(async () => {
            // Room for what the game stores on the way to the drawing scene, not for a picture.
            assert.ok(storageAtDrawing > 0 && pictureBytes > 0, 'the drawing scene was not reached above');
            console.log(`storage quota: ${storageAtDrawing} bytes stored on entering the drawing scene, ` +
                        `${pictureBytes} bytes a picture; a third of a picture left free`);
            ({ context: full, page: fullPage, cdp: fullCdp } = await tabletPage({ serviceWorkers: 'block' }));
            await fullCdp.send('Storage.overrideQuotaForOrigin',
                               { origin: origin(), quotaSize: storageAtDrawing + Math.floor(pictureBytes / 3) });
        });
        after(() => full?.close());

        it('reports a picture that does not fit as not kept, and keeps a later one once there is room', async () => {
            const page = fullPage;
            await page.goto(url());
            await ready(page);
            await playIntoTheSalon(page);
            await paint(page);
            await stored(page);
            const before = await storedFiles(page);

            const download = page.waitForEvent('download');
            await tapNode(page, 'saveButton');
            await passGate(page);
            const offered = await download;  // the picture is offered all the same, past the gate
            assertFramePicture(fs.readFileSync(await offered.path()), 'the picture that did not fit');
            await stored(page);
            assert.equal(await flashShown(page), false, 'a flash for a picture that was not kept');
            assert.match((await galleryLines(page)).at(-1), /^cannot keep the picture: the browser's storage is full$/);
            assert.ok((await state(page)).log.some((l) => l.text === 'Drawing not saved'));
            assert.match(await page.evaluate(() => document.getElementById('notice').hidden ? '' :
                                             document.getElementById('notice').textContent), /storage .* is full/);
            await page.screenshot({ path: path.join(out, 'storage_full.png') });
            assert.deepStrictEqual(await storedFiles(page), before);

            // The settings still reach the storage after the refusal.
            await page.keyboard.press('Escape');
            await waitForScene(page, 'Choose_char');
            await stored(page);

            await fullCdp.send('Storage.overrideQuotaForOrigin', { origin: origin() });
            await tap(page, 384, 600);
            await waitForScene(page, 'playarea_charcater1');
            await paint(page);
            await stored(page);
            const kept = page.waitForEvent('download');
            const flash = flashWatched(page);
            await tapNode(page, 'saveButton');
            await gateOpen(page);
            assert.ok(await flash);
            await passGate(page);
            const name = (await kept).suggestedFilename();
            await stored(page);
            assert.match((await galleryLines(page)).at(-1), /^kept "/);
            const beforeReload = await storedFiles(page);
            assert.deepStrictEqual(beforeReload.pictures, [name]);
            assert.deepStrictEqual(beforeReload.settings, before.settings);

            await page.reload();
            await ready(page);
            assert.deepStrictEqual(await storedFiles(page), beforeReload);
        });
    });
});

describe('on a phone', () => {
    const PHONE = { width: 390, height: 844 };
    it('shows the loading picture of scale 2, asks to turn the phone, and its words and the gate read well', async () => {
        const { context, page, cdp } = await tabletPage({ viewport: PHONE, deviceScaleFactor: 3, serviceWorkers: 'block' });
        let release;
        held.set('trimora@2x-splash.data', new Promise((resolve) => { release = resolve; }));
        try {
            await page.goto(url());
            await page.waitForFunction(() => document.getElementById('loading-frame')?.getBoundingClientRect().width > 0 &&
                                       document.readyState === 'complete');
            assert.match(await page.evaluate(() => getComputedStyle(document.getElementById('loading-frame')).backgroundImage),
                         /loading@2x\.jpg/);
            await page.waitForTimeout(300);  // the picture drawn
            await page.screenshot({ path: path.join(out, 'phone-loading.png') });
            assert.ok(await fontPx(page, '#loading-status') >= 14);
            held.delete('trimora@2x-splash.data');
            release();
            await ready(page);

            // The main menu's share goes through the gate as a kept picture does.
            await tap(page, 398, 177);
            await waitForScene(page, 'HelloWorld');
            await nextFrames(page, 5);
            let downloads = 0;
            page.on('download', () => ++downloads);
            await tap(page, 180, 890);
            await gateOpen(page);
            assert.ok(await insideViewport(page, '#gate'), 'the gate is cut off on a phone');
            assert.ok(await fontPx(page, '#gate-text') >= 16);
            await page.screenshot({ path: path.join(out, 'phone-gate.png') });
            await page.touchscreen.tap(...(await holdPoint(page)));
            await nextFrames(page, 5);
            assert.deepStrictEqual([(await gate(page)).passed, downloads], [0, 0]);
            const download = page.waitForEvent('download');
            await holdGate(page, 3300, cdp);
            assert.match((await download).suggestedFilename(), /\.png$/);
            assert.equal((await gate(page)).open, false);

            // Sideways: the picture names the phone, in words that fit it.
            await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
            await page.waitForFunction(() => !document.getElementById('turn').hidden);
            await page.screenshot({ path: path.join(out, 'phone-turn.png') });
            assert.equal(await page.textContent('#turn-text'), 'Turn the phone upright to play');
            assert.ok(await fontPx(page, '#turn-text') >= 20);
            assert.ok(await insideViewport(page, '#turn-text') && await insideViewport(page, '#turn svg'));
            await page.setViewportSize(PHONE);
            await page.waitForFunction(() => document.getElementById('turn').hidden);
            // A notice on the phone: inside the page, in words as large as the gate's.
            await page.evaluate(() => window.trimoraApp.notice('A notice to read on a phone.'));
            assert.ok(await insideViewport(page, '#notice'));
            assert.ok(await fontPx(page, '#notice-text') >= 15);
            await page.screenshot({ path: path.join(out, 'phone-notice.png') });
        } finally {
            held.delete('trimora@2x-splash.data');
            release?.();
            await context.close();
        }
    });
});

describe('the page when the game cannot start as it should', () => {
    // Each case breaks one thing before the page's own scripts run.
    const cases = [
        { what: 'a browser without WebAssembly', shot: 'no_webassembly', init: () => { delete window.WebAssembly; },
          says: /cannot run Trimora.*WebAssembly/s, plays: false },
        { what: 'the data package missing on the server', missing: 'trimora@2x-splash.data',  // the tablet's
          says: /could not load.*reload/si, plays: false },
        { what: 'a browser that refuses the site storage',
          init: () => { IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); }; },
          says: /does not let the site keep files/, plays: true },
    ];
    for (const c of cases) {
        it(`says so for ${c.what}`, async () => {
            const { context, page } = await tabletPage({ serviceWorkers: 'block' });
            try {
                if (c.init) await page.addInitScript(c.init);
                if (c.missing) missing.add(c.missing);
                await page.goto(url());
                if (c.plays) {
                    await ready(page);
                    await page.waitForFunction(() => !document.getElementById('notice').hidden);
                    assert.match(await page.textContent('#notice-text'), c.says);
                    await playIntoTheSalon(page);
                } else {
                    await page.waitForFunction(() => document.body.classList.contains('failed'), null, { timeout: 30000 });
                    assert.match(await page.textContent('#failure'), c.says);
                    assert.ok(await page.isVisible('#failure'));
                    if (c.shot) await page.screenshot({ path: path.join(out, `${c.shot}.png`) });
                    assert.equal(await page.evaluate(() => window.trimora.ready), false);
                }
            } finally {
                missing.clear();
                await context.close();
            }
        });
    }

    // The tap waits where it would lead to art that is not there: on the splash for the main
    // menu's, on the menu for character selection's, on character selection for the characters'.
    for (const c of [
        { what: "the main menu's art", missing: 'trimora@2x-menu.data', scene: 'SplashActivity', shot: 'menu_missing.png' },
        { what: "character selection's art", missing: 'trimora@2x-choose.data', scene: 'HelloWorld',
          shot: 'choose_missing.png' },
        { what: "the characters' art", missing: 'trimora@2x-characters.data', scene: 'Choose_char',
          shot: 'characters_missing.png' },
    ]) {
        it(`plays on without ${c.what} as far as it can, and says so on a tap that needs it`, async () => {
            const { context, page } = await tabletPage({ serviceWorkers: 'block' });
            try {
                missing.add(c.missing);
                await page.goto(url());
                await ready(page);
                await tapOnTo(page, c.scene);
                await page.waitForFunction(() => !document.getElementById('waiting').hidden &&
                                           /did not arrive.*reload/s.test(document.getElementById('waiting-text').textContent));
                await page.screenshot({ path: path.join(out, c.shot) });
                // The game never goes to a scene whose art is not there.
                assert.equal((await state(page)).scene, c.scene);
            } finally {
                missing.clear();
                await context.close();
            }
        });
    }
});

describe('a browser storage that never answers', () => {
    // Another tab of the site that is not the game, to hold the database from there.
    async function siteTab(context) {
        const tab = await context.newPage();
        await tab.goto(`${origin()}/manifest.webmanifest`);
        return tab;
    }
    // The database as a tab finds it: its version, and the records in the game's store.
    const database = (tab) => tab.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) {
                db.close();
                return resolve({ version: db.version, records: 0 });
            }
            const count = db.transaction('FILE_DATA').objectStore('FILE_DATA').count();
            count.onsuccess = () => {
                db.close();
                resolve({ version: db.version, records: count.result });
            };
        };
    }));

    // Each case keeps the game's opening of the database waiting; `holders` are the tabs that
    // let it go when they close.
    const cases = [
        { what: 'a deletion waits for the tab that has the game open',
          hold: async (context) => {
              const first = await context.newPage();
              await first.goto(url());
              await ready(first);
              await stored(first);
              const second = await siteTab(context);
              await second.evaluate(() => { indexedDB.deleteDatabase('/data'); });
              return [first];
          } },
        { what: 'an older connection blocks the upgrade',
          hold: async (context) => {
              const older = await siteTab(context);
              await older.evaluate(() => new Promise((resolve, reject) => {
                  const open = indexedDB.open('/data', 1);
                  open.onsuccess = () => resolve();
                  open.onerror = () => reject(open.error);
              }));
              return [older];
          } },
        { what: 'opening never calls back', init: () => { IDBFactory.prototype.open = () => ({}); } },
    ];
    for (const c of cases) {
        it(`starts without it, says so and keeps nothing when ${c.what}`, async () => {
            const { context, page } = await tabletPage({ serviceWorkers: 'block' });
            try {
                const holders = c.hold ? await c.hold(context) : [];
                if (c.init) await page.addInitScript(c.init);
                await page.bringToFront();  // a hidden tab is the game in the background
                await page.goto(url());
                await ready(page);
                assert.match(await page.evaluate(() => document.getElementById('notice').hidden ? '' :
                                                 document.getElementById('notice-text').textContent),
                             /does not let the site keep files/);
                await page.click('#notice-close');  // it lies over the paint button
                await playIntoTheSalon(page);
                await paint(page);
                await stored(page);  // nothing waits for the storage

                // A kept picture is refused at once, and offered to the player all the same.
                const download = page.waitForEvent('download');
                await tapNode(page, 'saveButton');
                await passGate(page);
                assertFramePicture(fs.readFileSync(await (await download).path()), 'the picture not kept');
                await stored(page);
                assert.match((await galleryLines(page)).at(-1), /^cannot keep the picture: the browser's storage refused it$/);

                // The database answers once the tabs holding it close: this visit leaves it alone.
                if (holders.length) {
                    for (const tab of holders) await tab.close();
                    const checker = await siteTab(context);
                    assert.deepStrictEqual(await database(checker), { version: 21, records: 0 });
                    await page.bringToFront();
                    await page.keyboard.press('Escape');
                    await waitForScene(page, 'Choose_char');
                    await tap(page, 384, 600);
                    await waitForScene(page, 'playarea_charcater1');
                    await paint(page);
                    await stored(page);
                    assert.deepStrictEqual(await database(checker), { version: 21, records: 0 });
                }
            } finally {
                await context.close();
            }
        });
    }
});

describe('the offline copy cleared by the browser', () => {
    // A server of its own, which goes away with the network and comes back on the same port.
    let own, port;
    before(async () => {
        own = await serve(site);
        port = own.address().port;
    });
    after(() => own?.close());
    async function network(context, on) {
        await context.setOffline(!on);
        if (on) {
            if (!own.listening) await new Promise((resolve) => own.listen(port, '127.0.0.1', resolve));
        } else {
            own.closeAllConnections();
            await new Promise((resolve) => own.close(resolve));
        }
    }

    // The page starts on the splash's images: without the rest, the splash plays and a tap
    // says what happened on the waiting screen (`waits`).
    const cases = [
        { what: 'all of it', shot: 'offline_copy_gone', reloadsItself: true },
        { what: "the splash's data package", names: ['trimora@2x-splash.data'], shot: 'offline_splash_data_gone',
          reloadsItself: false },
        { what: "the main menu's data package", names: ['trimora@2x-menu.data'], shot: 'offline_menu_data_gone',
          reloadsItself: false, waitsOn: 'SplashActivity' },
        { what: "the salon's data package", names: ['trimora@2x-salon.data'], shot: 'offline_data_gone', reloadsItself: false,
          waitsOn: 'Choose_char' },
    ];
    // The tap that needs what is gone waits: the splash's for the menu's art, character
    // selection's for the salon's.
    async function waitingText(page, waitsOn) {
        await ready(page);
        await tapOnTo(page, waitsOn);
        await page.waitForFunction(() => !document.getElementById('waiting').hidden &&
                                   !document.getElementById('waiting-reload').hidden, null, { timeout: 30000 });
        assert.equal((await state(page)).scene, waitsOn);
        return page.textContent('#waiting-text');
    }
    for (const c of cases) {
        it(`says what happened when the browser cleared ${c.what} while offline, and fetches it again online`, async () => {
            const { context, page } = await tabletPage({ serviceWorkers: 'allow' });
            const errorPages = errorPagesOf(page);
            try {
                await page.goto(`http://127.0.0.1:${port}/`);
                await ready(page);
                await page.waitForFunction(() => navigator.serviceWorker.controller && window.trimoraApp.offlineReady,
                                           null, { timeout: 30000 });
                await clearOfflineCopy(page, c.names);
                await network(context, false);
                await page.reload().catch(() => {});
                const text = c.waitsOn ? await waitingText(page, c.waitsOn) : await failureText(page);
                assert.match(text, /offline copy is gone.*cleared the files it kept for playing offline/s);
                assert.match(text, /Connect to the internet once/);
                assert.doesNotMatch(text, /after one visit/);
                await page.screenshot({ path: path.join(out, `${c.shot}.png`) });
                assert.deepStrictEqual(errorPages, []);

                await network(context, true);
                if (!c.reloadsItself) await page.click(c.waitsOn ? '#waiting-reload' : '#failure button');
                await readyAfterReloads(page);
                await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 30000 });
                assert.deepStrictEqual(errorPages, []);
            } finally {
                await network(context, true);
                await context.close();
            }
        });
    }
});

describe('the full-screen control', () => {
    it('is asked for by the first tap on a touch screen, which the game gets as well', async () => {
        const { context, page } = await tabletPage({ serviceWorkers: 'block' });
        try {
            await page.goto(url());
            await ready(page);
            assert.equal(await page.isVisible('#fullscreen'), false);  // no bar for it on a tablet
            await waitForScene(page, 'SplashActivity');
            await tap(page, 398, 177);
            await page.waitForFunction(() => !!document.fullscreenElement);
            await waitForScene(page, 'HelloWorld');
        } finally {
            await context.close();
        }
    });

    it('stands in the bar beside the frame on a wide page and goes once the page is full screen', async () => {
        const { context, page } = await tabletPage({ viewport: { width: 1280, height: 800 }, hasTouch: false,
                                                     deviceScaleFactor: 1, serviceWorkers: 'block' });
        try {
            await page.goto(url());
            await ready(page);
            const box = await page.locator('#fullscreen').boundingBox();
            assert.ok(box, 'no full-screen control');
            assert.ok(box.x > 340 + 600, `the control is over the frame: ${JSON.stringify(box)}`);
            await page.screenshot({ path: path.join(out, 'wide_page.png') });
            await page.click('#fullscreen');
            await page.waitForFunction(() => !!document.fullscreenElement);
            await page.waitForFunction(() => document.getElementById('fullscreen').hidden);
        } finally {
            await context.close();
        }
    });
});

describe('a new build', () => {
    const appDir = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../platform/web/app');
    let copy, copyServer;
    before(async () => {
        copy = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-site-'));
        fs.cpSync(site, copy, { recursive: true });
        copyServer = await serve(copy);
    });
    after(() => {
        copyServer?.close();
        fs.rmSync(copy, { recursive: true, force: true });
    });

    // What the build does after changing a file: the worker written again from the site.
    function rebuild(change) {
        change();
        const core = [...fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').matchAll(/"name": "([^"]+)"[^}]*"core": true/g)]
            .map((m) => m[1]);
        execFileSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${appDir}/sw.js.in`, `-DCORE=${core.join('|')}`,
                               '-P', `${appDir}/offline.cmake`]);
    }

    // A new build on the server and the old build's copy cleared: the old worker has nothing left
    // to give, and the new build takes over at once; unless the server has the old build again
    // by the time the page is reloaded. The new build's scripts leave a mark in a page that runs
    // them.
    const scripts = ['trimora.js', 'trimora-threads.js'];
    const scriptMark = (text) => `\n// ${text}\nself.trimoraBuildMark = ${JSON.stringify(text)};\n`;
    const changes = [
        { what: 'the page itself', files: ['index.html'], comment: (text) => `<!-- ${text} -->\n`, reloadsItself: true },
        { what: "the game's scripts", files: scripts, comment: scriptMark, reloadsItself: false },
        { what: "the game's scripts, then was taken back", files: scripts, comment: scriptMark,
          reloadsItself: false, takenBack: true },
    ];
    for (const c of changes) {
        it(`starts ${c.takenBack ? 'the old' : 'the new'} build, not an error page, when the copy is cleared and the new build changed ${c.what}`, async () => {
            const { context, page } = await tabletPage({ serviceWorkers: 'allow' });
            const errorPages = errorPagesOf(page);
            const at = `http://127.0.0.1:${copyServer.address().port}/`;
            try {
                await page.goto(at);
                await ready(page);
                await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 30000 });
                const cacheBefore = await page.evaluate(() => caches.keys());
                const mark = `a build that changed ${c.what}`;
                const old = c.files.map((name) => fs.readFileSync(path.join(copy, name)));
                rebuild(() => { for (const name of c.files) fs.appendFileSync(path.join(copy, name), c.comment(mark)); });
                await clearOfflineCopy(page);
                await page.reload().catch(() => {});
                if (!c.reloadsItself) {
                    const text = await failureText(page);
                    assert.match(text, /offline copy is gone.*Reload the page to fetch them again/s);
                    assert.equal(await page.evaluate(() => self.trimoraBuildMark), undefined,
                                 'a script of the new build ran in a page of the old one');
                    if (c.takenBack) rebuild(() => c.files.forEach((name, i) => fs.writeFileSync(path.join(copy, name), old[i])));
                    await page.click('#failure button');
                }
                await readyAfterReloads(page);
                assert.deepStrictEqual(errorPages, []);
                const served = await page.evaluate(async (name) => (await fetch(name)).text(), c.files[0]);
                assert.equal(served.includes(mark), !c.takenBack);
                await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 30000 });
                const cacheAfter = await page.evaluate(() => caches.keys());
                assert.equal(cacheAfter.length, 1);
                assert.equal(cacheAfter[0] === cacheBefore[0], !!c.takenBack);
            } finally {
                await context.close();
            }
        });
    }

    it('replaces the kept files as a whole, and never with files of another build', async () => {
        let { context, page } = await tabletPage({ serviceWorkers: 'allow' });
        const at = `http://127.0.0.1:${copyServer.address().port}/`;
        const kept = () => page.evaluate(async () => {
            const keys = await caches.keys();
            const cache = await caches.open(keys[0]);
            return { keys, css: await (await cache.match('app.css'))?.text() };
        });
        // Polls in the page a condition that needs awaiting, for at most 30 s.
        const until = (condition) => page.evaluate(async (source) => {
            const test = eval(source);
            for (const end = Date.now() + 30000; !(await test());) {
                if (Date.now() > end) throw new Error(`timed out: ${source}`);
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }, condition.toString());
        const waiting = () => until(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting);
        try {
            await page.goto(at);
            await ready(page);
            await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 30000 });
            const first = await kept();
            assert.equal(first.keys.length, 1);

            // Files on the server that are not the new worker's build: it never takes over.
            rebuild(() => fs.appendFileSync(path.join(copy, 'app.css'), '\n/* build 2 */\n'));
            fs.appendFileSync(path.join(copy, 'app.css'), '/* changed after the build */\n');
            await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
            await page.reload();
            await ready(page);
            assert.equal(await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting), false);
            assert.deepStrictEqual(await kept(), first);

            // A whole new build: it waits while the app is open, and the next start takes it,
            // all files at once.
            rebuild(() => fs.appendFileSync(path.join(copy, 'app.css'), '/* build 3 */\n'));
            await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
            await waiting();
            await page.reload();
            await ready(page);
            assert.equal(await page.evaluate(async () => (await fetch('app.css')).text()), first.css);
            // The worker before finishes what the page asked of it (the threaded build, kept for
            // the next start): a worker at work is not replaced.
            await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 30000 });
            await page.close();
            page = await context.newPage();
            await page.goto(at);
            await ready(page);
            await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 30000 });
            await until(async () => (await caches.keys()).length === 1).catch(() => {});
            const third = await kept();
            assert.equal(third.keys.length, 1, JSON.stringify([first.keys, third.keys]));
            assert.notEqual(third.keys[0], first.keys[0]);
            assert.match(third.css, /build 3/);
            assert.equal(await page.evaluate(async () => (await fetch('app.css')).text()), third.css);
            await playIntoTheSalon(page);
        } finally {
            await context.close();
        }
    });
});
