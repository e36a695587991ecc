// The browser version in Chromium (headless), driven as a player would: taps through the
// splash, the main menu and character selection, washes with the sponge, pinches a sticker in
// the drawing scene with two fingers, and reloads. At chosen moments the page's frames are held
// and its state dump and picture are compared with the headless runner replaying the page's own
// record of what it delivered: the same game and the same rasterizer must give the same state
// and the same pixels.
//
//   TRIMORA_SITE=build/web/site TRIMORA_BIN=build/release/platform/trimora \
//   TRIMORA_WEB_OUT=build/web/test node --test tests/web/browser_test.mjs
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { decodePng } from './png.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const site = path.resolve(process.env.TRIMORA_SITE ?? 'build/web/site');
const trimora = path.resolve(process.env.TRIMORA_BIN ?? 'build/release/platform/trimora');
const out = path.resolve(process.env.TRIMORA_WEB_OUT ?? 'build/web/test');
const browserPath = process.env.TRIMORA_CHROMIUM ?? '/usr/bin/chromium';
fs.mkdirSync(out, { recursive: true });

const W = 768, H = 1024;

// ---- A static server for the page ----

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function serve(dir) {
    const server = http.createServer((req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        const file = path.join(dir, name === '/' ? 'index.html' : name);
        if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            res.writeHead(404).end();
            return;
        }
        res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- The page ----

// Window points (origin bottom-left) to page pixels: the viewport is the frame's size, so the
// letterbox is the whole page.
const css = (x, y) => [x, H - y];

async function nextFrames(page, n = 2) {
    await page.evaluate((n) => new Promise((resolve) => {
        const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
    }), n);
}

const state = (page) => page.evaluate(() => window.trimora.state());

async function waitForScene(page, scene) {
    await page.waitForFunction((s) => window.trimora.state().scene === s, scene, { polling: 100, timeout: 20000 });
}

// The page delivers one event a frame; a frame between presses keeps every one of them.
async function tap(page, x, y) {
    await page.mouse.move(...css(x, y));
    await page.mouse.down();
    await nextFrames(page);
    await page.mouse.up();
    await nextFrames(page);
}

async function drag(page, points) {
    await page.mouse.move(...css(...points[0]));
    await page.mouse.down();
    await nextFrames(page);
    for (const p of points.slice(1)) {
        await page.mouse.move(...css(...p));
        await nextFrames(page);
    }
    await page.mouse.up();
    await nextFrames(page);
}

// The window point of a named node: the positions along its path added up.
function windowPoint(node, name, x = 0, y = 0) {
    const px = x + node.position[0], py = y + node.position[1];
    if (node.name === name) return [px, py];
    for (const c of node.children ?? []) {
        const p = windowPoint(c, name, px, py);
        if (p) return p;
    }
    return null;
}

function nodes(node, test, found = []) {
    if (test(node)) found.push(node);
    for (const c of node.children ?? []) nodes(c, test, found);
    return found;
}

// ---- The headless replay ----

// The page's state and picture of one frame, and the headless runner's of the same frame.
async function compareWithHeadless(page, label) {
    const held = await page.evaluate(() => {
        window.trimora.hold(true);
        return { record: window.trimora.record(), state: window.trimora.state() };
    });
    const pageShot = path.join(out, `${label}_page.png`);
    await page.screenshot({ path: pageShot });
    await page.evaluate(() => window.trimora.hold(false));

    const script = path.join(out, `${label}.txt`);
    const headlessShot = path.join(out, `${label}_headless.png`);
    const headlessDump = path.join(out, `${label}_headless.json`);
    fs.writeFileSync(script, `${held.record}shot ${headlessShot}\ndump ${headlessDump}\n`);
    fs.writeFileSync(path.join(out, `${label}_page.json`), JSON.stringify(held.state, null, 1));
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-web-replay-'));
    try {
        execFileSync(trimora, ['--headless', '--script', script, '--data', data], { stdio: 'inherit' });
    } finally {
        fs.rmSync(data, { recursive: true, force: true });
    }
    // Files of the data directory are named by their path: the page's directory is "/data/".
    const replay = JSON.parse(fs.readFileSync(headlessDump, 'utf8').split(`${data}/`).join('/data/'));
    // The sound backend's own log lines (a sound the browser could not decode) are the page's only.
    // The page keeps bounded records and counts what it let go: a count of 0 is a whole record,
    // as the replay's always is.
    const comparable = (d) => {
        const { logDropped = 0, javaDropped = 0, ...rest } = d;
        const { effectsDropped = 0, ...audio } = d.audio;
        return { ...rest, audio, log: d.log.filter((l) => l.tag !== 'Audio'), dropped: [logDropped, javaDropped, effectsDropped] };
    };
    assert.ok('logDropped' in held.state && 'javaDropped' in held.state && 'effectsDropped' in held.state.audio,
              `${label}: the page keeps bounded records`);
    assert.deepStrictEqual(comparable(held.state), comparable(replay), `${label}: page and headless dumps differ`);

    const a = decodePng(fs.readFileSync(pageShot)), b = decodePng(fs.readFileSync(headlessShot));
    assert.equal(a.width, b.width);
    assert.equal(a.height, b.height);
    let sum = 0, off = 0;
    for (let i = 0; i < a.width * a.height; ++i) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
            const d = Math.abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]);
            sum += d;
            worst = Math.max(worst, d);
        }
        if (worst > 2) ++off;
    }
    const mean = sum / (a.width * a.height * 3);
    console.log(`${label}: picture differs from headless by ${mean.toFixed(3)} on average, ${off} pixels by more than 2`);
    assert.ok(mean < 0.5 && off < a.width * a.height / 1000, `${label}: the page's picture is not the headless shot`);
    return held.state;
}

// ---- The tests ----

let server, browser, context, page;
const url = () => `http://127.0.0.1:${server.address().port}/`;

before(async () => {
    server = await serve(site);
    browser = await chromium.launch({ executablePath: browserPath, headless: true,
                                      args: ['--no-sandbox', '--disable-dev-shm-usage'] });
    context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true });
    page = await context.newPage();
    page.on('pageerror', (e) => console.error('page error:', e.message));
    page.on('console', (m) => { if (m.type() === 'error') console.error('page console:', m.text()); });
    await page.goto(url());
    await page.waitForFunction(() => window.trimora && window.trimora.ready, null, { timeout: 60000 });
});

after(async () => {
    await browser?.close();
    server?.close();
});

describe('the page plays the game as headless does', () => {
    it('taps through the splash, the main menu and character selection into a salon', async () => {
        await waitForScene(page, 'SplashActivity');
        await tap(page, 398, 177);
        await waitForScene(page, 'HelloWorld');
        await tap(page, 175, 90);
        await waitForScene(page, 'Choose_char');
        await tap(page, 384, 600);
        await waitForScene(page, 'playarea_charcater1');
        const s = await compareWithHeadless(page, 'salon');
        assert.equal(s.audio.music.file, 'MainScreen.mp3');
        assert.equal(s.audio.music.playing, true);
        // The browser decoded the music and the clicks, and the first tap let the sound start.
        const sound = await page.evaluate(async () => {
            const audio = Module.trimoraAudio;
            const music = await audio.buffers.get('MainScreen.mp3');
            const click = await audio.buffers.get('Btn Press.mp3');
            return { context: audio.ctx.state, music: music?.duration ?? 0, click: click?.duration ?? 0,
                     playing: !!audio.music?.source, gain: audio.musicGain.gain.value };
        });
        assert.equal(sound.context, 'running');
        assert.ok(sound.music > 1 && sound.click > 0, JSON.stringify(sound));
        assert.deepStrictEqual([sound.playing, sound.gain], [true, 1]);
    });

    it('lathers the beard with the sponge; the frame time in the salon is measured', async () => {
        // Back and forth over the beard, row by row, six times: 150 moves, two frames each.
        const rows = [505, 425, 345, 265, 200];
        const points = [[419, 95]];
        for (let pass = 0; pass < 6; ++pass) {
            rows.forEach((y, i) => {
                const xs = [230, 310, 390, 470, 545];
                for (const x of (i + pass) % 2 ? xs.reverse() : xs) points.push([x, y]);
            });
        }
        await drag(page, points);
        const scrubbing = (await page.evaluate(() => window.trimora.frameTimes())).slice(-300);
        await nextFrames(page, 300);
        const still = (await page.evaluate(() => window.trimora.frameTimes())).slice(-300);
        const s = await compareWithHeadless(page, 'lathered');
        const lather = nodes(s.root, (n) => n.name.startsWith('shampooBubbles[') && n.opacity === 255);
        assert.ok(lather.length > 0, 'no lather on the beard');

        // Each frame: [milliseconds, pixels drawn again]. A frame that changed nothing draws nothing.
        const figures = {};
        const summary = (times) => {
            const sorted = times.map((t) => t[0]).sort((x, y) => x - y);
            return { frames: sorted.length, median: sorted[Math.floor(sorted.length / 2)] ?? 0,
                     p90: sorted[Math.floor(sorted.length * 0.9)] ?? 0 };
        };
        for (const [name, times] of Object.entries({ scrubbing, still })) {
            figures[name] = summary(times);
            figures[`${name}, frames that drew`] = summary(times.filter((t) => t[1] > 0));
        }
        for (const [name, f] of Object.entries(figures))
            console.log(`frame time in the salon, ${name}: median ${f.median.toFixed(2)} ms over ${f.frames} frames` +
                        ` (90th percentile ${f.p90.toFixed(2)} ms)`);
        fs.writeFileSync(path.join(out, 'frame_times.json'), JSON.stringify({ figures, scrubbing, still }));
    });

    it('pinches a sticker in the drawing scene with two fingers on the touch screen', async () => {
        let s = await state(page);
        await tap(page, ...windowPoint(s.root, 'paintItem'));
        await waitForScene(page, 'Design');
        s = await state(page);
        await tap(page, ...windowPoint(s.root, 'tabItems[3]'));
        s = await state(page);
        await tap(page, ...windowPoint(s.root, 'clipArtItems2[2]'));
        await nextFrames(page, 40);  // the sticker glides to its place

        const cdp = await context.newCDPSession(page);
        const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
            type, touchPoints: points.map(([id, x, y]) => ({ id, x, y: H - y, radiusX: 1, radiusY: 1, force: 1 })) });
        await touch('touchStart', [[0, 370, 450]]);
        await touch('touchStart', [[0, 370, 450], [1, 400, 450]]);
        await nextFrames(page, 3);
        await touch('touchMove', [[0, 370, 450], [1, 430, 450]]);  // the fingers twice as far apart
        await nextFrames(page, 3);
        s = await state(page);
        const sticker = nodes(s.root, (n) => n.tag === 999999)[0];  // the first sticker of the scene
        assert.ok(sticker, 'no sticker in the drawing scene');
        assert.equal(s.state.touchMode, 2);
        assert.deepStrictEqual(sticker.scale, [2, 2]);
        await touch('touchEnd', []);
        await nextFrames(page, 3);
        await compareWithHeadless(page, 'pinched');
    });
});

describe('the page as a browser page', () => {
    it('keeps the drawing in the site\'s storage on Ctrl+S, as the window does', async () => {
        assert.equal((await state(page)).scene, 'Design');
        await page.keyboard.press('Control+s');
        await nextFrames(page, 5);
        const pictures = await page.evaluate(() => FS.readdir('/data/Pictures').filter((n) => n.endsWith('.png')));
        assert.equal(pictures.length, 1, pictures.join(' '));
        assert.match((await page.evaluate(() => window.trimora.record())), /\nsave\n/);
    });

    it('takes Escape and the browser\'s back as the back key', async () => {
        await page.keyboard.press('Escape');  // the drawing scene's back key: character selection
        await waitForScene(page, 'Choose_char');
        await page.evaluate(() => history.back());  // the browser's back: the main menu
        await waitForScene(page, 'HelloWorld');
        assert.equal(new URL(page.url()).pathname, '/');
    });

    it('letterboxes the frame in a page of another shape and takes taps through the letterbox', async () => {
        await page.setViewportSize({ width: 1280, height: 800 });
        await nextFrames(page, 3);
        const shot = decodePng(await page.screenshot({ path: path.join(out, 'letterboxed_page.png') }));
        // 800 high: the frame is 600 wide, with bars of 340 on either side.
        const box = { x: 340, w: 600 };
        const at = (x, y) => Array.from(shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3));
        for (const [x, y] of [[0, 0], [339, 400], [940, 400], [1279, 799]]) assert.deepStrictEqual(at(x, y), [0, 0, 0]);
        assert.notDeepStrictEqual(at(box.x + 300, 400), [0, 0, 0]);
        // The main menu's start button, at window point (175, 90), where the letterbox shows it.
        const scale = box.w / W;
        for (const type of ['mouseDown', 'mouseUp']) {
            await page.mouse.move(box.x + 175 * scale, (H - 90) * scale);
            await (type === 'mouseDown' ? page.mouse.down() : page.mouse.up());
            await nextFrames(page);
        }
        await waitForScene(page, 'Choose_char');
        assert.match(await page.evaluate(() => window.trimora.record()), /\ndown 175 90\n(frames \d+\n)?up 175 90\n/);
        // A press on a bar touches nothing.
        const delivered = async () => (await page.evaluate(() => window.trimora.record()))
            .split('\n').filter((line) => line && !line.startsWith('frames ') && !line.startsWith('#'));
        const before = await delivered();
        await page.mouse.move(100, 400);
        await page.mouse.down();
        await nextFrames(page);
        await page.mouse.up();
        await nextFrames(page, 3);
        assert.deepStrictEqual(await delivered(), before);
        await page.setViewportSize({ width: W, height: H });
    });

    it('goes to the background while hidden and comes back when shown', async () => {
        const visibility = (hidden) => page.evaluate((hidden) => {
            Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
            Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible',
                                                                 configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        await visibility(true);
        await nextFrames(page, 3);
        let s = await state(page);
        assert.equal(s.audio.musicVolume, 0);
        assert.equal(s.audio.effectsVolume, 0);
        await visibility(false);
        await nextFrames(page, 3);
        s = await state(page);
        assert.equal(s.audio.musicVolume, 10);
        assert.match(await page.evaluate(() => window.trimora.record()), /\npause\n(frames \d+\n)?resume\n/);
    });

    it('keeps the stored settings, the saved picture and the kept drawing across a reload', async () => {
        await page.waitForFunction(() => !window.trimora.storageBusy(), null, { polling: 50, timeout: 10000 });
        const before = await page.evaluate(() => ({
            files: window.trimora.dataFiles().sort(),
            pictures: FS.readdir('/data/Pictures').sort(),
            picture: Array.from(FS.readFile('/data/Image_Save.png').slice(0, 64)),
            settings: window.trimora.state().settings,
        }));
        assert.ok(before.files.includes('Image_Save.png'), before.files.join(' '));
        await page.reload();
        await page.waitForFunction(() => window.trimora && window.trimora.ready, null, { timeout: 60000 });
        const afterReload = await page.evaluate(() => ({
            files: window.trimora.dataFiles().sort(),
            pictures: FS.readdir('/data/Pictures').sort(),
            picture: Array.from(FS.readFile('/data/Image_Save.png').slice(0, 64)),
            settings: window.trimora.state().settings,
        }));
        assert.deepStrictEqual(afterReload, before);
    });
});
