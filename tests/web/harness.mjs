// What the browser tests share: the servers of the site, the browser, a page's taps and
// strokes in the game's points, and the headless runner replaying a page's record to give the
// state and the picture the page must match.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { decodePng } from './png.mjs';

const require = createRequire(import.meta.url);
export const { chromium } = require('playwright-core');

const here = path.dirname(new URL(import.meta.url).pathname);
export const site = path.resolve(process.env.TRIMORA_SITE ?? 'build/web/site');
export const trimora = path.resolve(process.env.TRIMORA_BIN ?? 'build/release/platform/trimora');
export const out = path.resolve(process.env.TRIMORA_WEB_OUT ?? 'build/web/test');
export const browserPath = process.env.TRIMORA_CHROMIUM ?? '/usr/bin/chromium';
fs.mkdirSync(out, { recursive: true });

// The site's data packages of a page of `scale` (1 or 2), in the order the page fetches them,
// as the packer lists them: { name, data, script, bytes } each.
export function dataPackages(scale) {
    return JSON.parse(fs.readFileSync(path.join(site, 'packages.json'), 'utf8'))[String(scale)];
}

// The game's frame in points.
export const W = 768, H = 1024;

// ---- The servers ----

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
                '.jpg': 'image/jpeg', '.webmanifest': 'application/manifest+json' };

// Any static server: the files as they are, no headers of the game's own but `headers`
// (a host's "Cache-Control", say). The path of every request is added to `requests`.
// `held`: file name -> a promise its answer waits for.
export function serveStatic(dir, { headers = {}, requests = [], held = new Map() } = {}) {
    const server = http.createServer(async (req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        requests.push(name);
        const file = path.join(dir, name === '/' ? 'index.html' : name);
        if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            res.writeHead(404).end();
            return;
        }
        await held.get(name.slice(1));
        res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', ...headers });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
        url: `http://127.0.0.1:${server.address().port}/`, requests, close: () => server.close() })));
}

// The paths a Python server logs on its standard error, one request a line.
function logRequests(stream, requests) {
    let text = '';
    stream.on('data', (d) => {
        text += d;
        const lines = text.split('\n');
        text = lines.pop();
        for (const line of lines) {
            const m = line.match(/"(?:GET|HEAD) ([^ ?"]*)[^"]*" \d+/);
            if (m) requests.push(decodeURIComponent(m[1]));
        }
    });
}

// A Python server on a free port, its address read off its first line of output.
function servePython(args, pattern, requests) {
    const child = spawn('python3', args, { stdio: ['ignore', 'pipe', requests ? 'pipe' : 'inherit'] });
    if (requests) logRequests(child.stderr, requests);
    return new Promise((resolve, reject) => {
        let text = '';
        child.on('exit', (code) => reject(new Error(`${args.join(' ')} exited with ${code}`)));
        child.stdout.on('data', (d) => {
            text += d;
            const m = text.match(pattern);
            if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, requests, close: () => child.kill() });
        });
    });
}

// The server of scripts/web.sh (cross-origin isolated, precompressed copies), on a free port;
// given `requests`, the path of every request is added to it.
export function serveSite(dir, { requests } = {}) {
    return servePython([path.join(here, '../../platform/web/serve.py'), '--port', '0', ...(requests ? [] : ['--quiet']),
                        dir], /serving http:\/\/[^:/]+:(\d+)\//, requests);
}

// Python's own static server (python3 -m http.server), as a README's reader would start it.
export function servePlainPython(dir, { requests = [] } = {}) {
    return servePython(['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, '0'],
                       /Serving HTTP on \S+ port (\d+)/, requests);
}

// A line of `mbit` megabits a second and `latencyMs` there and back in front of a server at
// `url`: everything the browser fetches, the page's requests and its workers' alike, goes
// through it, shares its speed and is counted (`bytes()`: every byte that came down, headers
// and bodies as sent; `reset()` starts counting again).
export function throttledLine(url, { mbit, latencyMs }) {
    const target = new URL(url);
    const bytesPerMs = (mbit * 1e6) / 8 / 1000;
    let down = 0, lineFreeAt = 0;
    // Each chunk arrives half the latency after it was sent, in order; coming down it also
    // waits its turn on the one line and takes its length's time there.
    const forward = (from, to, shared) => {
        const queue = [];  // [due time, chunk or null for the end], in order
        let lastAt = 0, pumping = false;
        const pump = () => {
            while (queue.length && queue[0][0] <= performance.now()) {
                const [, chunk] = queue.shift();
                if (chunk) to.write(chunk);
                else to.end();
            }
            pumping = queue.length > 0;
            if (pumping) setTimeout(pump, Math.max(1, queue[0][0] - performance.now()));
        };
        const send = (chunk) => {
            let at = Math.max(performance.now() + latencyMs / 2, lastAt);
            if (chunk && shared) {
                at = Math.max(at, lineFreeAt) + chunk.length / bytesPerMs;
                lineFreeAt = at;
                down += chunk.length;
            }
            lastAt = at;
            queue.push([at, chunk]);
            if (!pumping) {
                pumping = true;
                setTimeout(pump, Math.max(1, at - performance.now()));
            }
        };
        from.on('data', send);
        from.on('end', () => send(null));
        from.on('error', () => to.destroy());
    };
    const server = net.createServer((client) => {
        const upstream = net.connect(Number(target.port), target.hostname);
        forward(client, upstream, false);
        forward(upstream, client, true);
        client.on('close', () => upstream.destroy());
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
        url: `http://127.0.0.1:${server.address().port}/`, bytes: () => down, reset: () => { down = 0; },
        close: () => server.close() })));
}

export function launchBrowser() {
    return chromium.launch({ executablePath: browserPath, headless: true,
                             args: ['--no-sandbox', '--disable-dev-shm-usage'] });
}

// A new page of a context, its errors shown, loaded until the game runs; `watch(page)` is
// called before it loads.
export async function openGame(context, url, watch = () => {}) {
    const page = await context.newPage();
    watch(page);
    page.on('pageerror', (e) => console.error('page error:', e.message));
    page.on('console', (m) => { if (m.type() === 'error') console.error('page console:', m.text()); });
    await page.goto(url);
    await waitForGame(page);
    return page;
}

export async function waitForGame(page) {
    await page.waitForFunction(() => window.trimora && window.trimora.ready, null, { timeout: 60000 });
}

// ---- The page ----

// The frame's rectangle on a page of the given size (CSS pixels), as the page letterboxes it.
export function letterbox(width, height) {
    const [w, h] = width * H <= height * W ? [width, Math.floor(width * H / W)] : [Math.floor(height * W / H), height];
    return { x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h };
}

// Window points (origin bottom-left) to page pixels.
export function pagePoint(page, x, y) {
    const { width, height } = page.viewportSize();
    const box = letterbox(width, height);
    return [box.x + x * box.w / W, box.y + (H - y) * box.h / H];
}

export async function nextFrames(page, n = 2) {
    await page.evaluate((n) => new Promise((resolve) => {
        const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
    }), n);
}

export const state = (page) => page.evaluate(() => window.trimora.state());

export async function waitForScene(page, scene) {
    await page.waitForFunction((s) => window.trimora.state().scene === s, scene, { polling: 100, timeout: 20000 });
}

// The page delivers one event a frame; a frame between presses keeps every one of them.
export async function tap(page, x, y) {
    await page.mouse.move(...pagePoint(page, x, y));
    await page.mouse.down();
    await nextFrames(page);
    await page.mouse.up();
    await nextFrames(page);
}

// A finger's tap on the touch screen.
export async function touchTap(page, x, y) {
    await page.touchscreen.tap(...pagePoint(page, x, y));
    await nextFrames(page, 3);
}

export async function drag(page, points) {
    await page.mouse.move(...pagePoint(page, ...points[0]));
    await page.mouse.down();
    await nextFrames(page);
    for (const p of points.slice(1)) {
        await page.mouse.move(...pagePoint(page, ...p));
        await nextFrames(page);
    }
    await page.mouse.up();
    await nextFrames(page);
}

// Back and forth over the beard of the salon, row by row, six times: 150 points.
export function scrubbingStroke() {
    const rows = [505, 425, 345, 265, 200];
    const points = [[419, 95]];
    for (let pass = 0; pass < 6; ++pass) {
        rows.forEach((y, i) => {
            const xs = [230, 310, 390, 470, 545];
            for (const x of (i + pass) % 2 ? xs.reverse() : xs) points.push([x, y]);
        });
    }
    return points;
}

// From the splash through the main menu and character selection into the first salon.
export async function playIntoSalon(page, press = tap) {
    await waitForScene(page, 'SplashActivity');
    await press(page, 398, 177);
    await waitForScene(page, 'HelloWorld');
    await press(page, 175, 90);
    await waitForScene(page, 'Choose_char');
    await press(page, 384, 600);
    await waitForScene(page, 'playarea_charcater1');
}

// The window point of a named node: the positions along its path added up.
export function windowPoint(node, name, x = 0, y = 0) {
    const px = x + node.position[0], py = y + node.position[1];
    if (node.name === name) return [px, py];
    for (const c of node.children ?? []) {
        const p = windowPoint(c, name, px, py);
        if (p) return p;
    }
    return null;
}

export function nodes(node, test, found = []) {
    if (test(node)) found.push(node);
    for (const c of node.children ?? []) nodes(c, test, found);
    return found;
}

// The canvas's own pixels (its backing store, not the page as the screen shows it), as a PNG.
export async function canvasPng(page) {
    const url = await page.evaluate(() => Module.canvas.toDataURL('image/png'));
    return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

// ---- The headless replay ----

// The headless runner's state and picture after the page's record, at a content scale.
export function replayHeadless(record, label, scale = 1) {
    const script = path.join(out, `${label}.txt`);
    const shot = path.join(out, `${label}_headless.png`);
    const dump = path.join(out, `${label}_headless.json`);
    fs.writeFileSync(script, `${record}shot ${shot}\ndump ${dump}\n`);
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-web-replay-'));
    try {
        execFileSync(trimora, ['--headless', '--script', script, '--data', data, '--scale', String(scale)],
                     { stdio: 'inherit' });
    } finally {
        fs.rmSync(data, { recursive: true, force: true });
    }
    // Files of the data directory are named by their path: the page's directory is "/data/".
    return { state: JSON.parse(fs.readFileSync(dump, 'utf8').split(`${data}/`).join('/data/')), shot };
}

// The sound backend's own log lines (a sound the browser could not decode) are the page's only.
// The page keeps only its latest records and says how many it let go; headless keeps all. A
// session that let nothing go is the headless one, as the window's dump comparer has it.
export function comparableState(d) {
    const withoutNoneDropped = (o, keys) =>
        Object.fromEntries(Object.entries(o).filter(([k, v]) => !(keys.includes(k) && v === 0)));
    return {
        ...withoutNoneDropped(d, ['logDropped', 'javaDropped']),
        audio: withoutNoneDropped(d.audio, ['effectsDropped']),
        log: d.log.filter((l) => l.tag !== 'Audio'),
    };
}

// How far two pictures of one size are apart: the mean difference of the colour channels
// (0 to 255) and the pixels off by more than 2 in one.
export function pictureDifference(pngA, pngB, label) {
    const a = decodePng(pngA), b = decodePng(pngB);
    assert.deepStrictEqual([a.width, a.height], [b.width, b.height], `${label}: pictures of different sizes`);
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
    return { mean, off, pixels: a.width * a.height, width: a.width, height: a.height };
}

// Holds the page on one frame and gives its record, state and picture (`picture(page)`: a PNG).
export async function holdFrame(page, picture) {
    const held = await page.evaluate(() => {
        window.trimora.hold(true);
        return { record: window.trimora.record(), state: window.trimora.state() };
    });
    try {
        return { ...held, png: await picture(page) };
    } finally {
        await page.evaluate(() => window.trimora.hold(false));
    }
}

// The page's state and picture of one frame, and the headless runner's of the same frame.
export async function compareWithHeadless(page, label) {
    const pageShot = path.join(out, `${label}_page.png`);
    const held = await holdFrame(page, (p) => p.screenshot({ path: pageShot }));
    fs.writeFileSync(path.join(out, `${label}_page.json`), JSON.stringify(held.state, null, 1));
    // The page plays for hours: it keeps bounded records and counts what it let go.
    assert.ok('logDropped' in held.state && 'javaDropped' in held.state && 'effectsDropped' in held.state.audio,
              `${label}: the page keeps bounded records`);
    const replay = replayHeadless(held.record, label);
    assert.deepStrictEqual(comparableState(held.state), comparableState(replay.state), `${label}: page and headless dumps differ`);
    const d = pictureDifference(held.png, fs.readFileSync(replay.shot), label);
    assert.ok(d.mean < 0.5 && d.off < d.pixels / 1000, `${label}: the page's picture is not the headless shot`);
    return held.state;
}
