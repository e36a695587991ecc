// How the browser page draws, in Chromium (headless): on a tablet-sized page of device scale
// factor 2 it draws at content scale 2 with the "@2x" images, into a canvas of the frame's own
// pixels, in bands on threads when the page is cross-origin isolated; a page of scale 1 fetches
// none of the "@2x" data. Its frames are compared with the headless runner's shots of the page's
// own record. The server of scripts/web.sh and the site's finishing step are checked on small
// folders of their own.
//
//   TRIMORA_SITE=build/web/site TRIMORA_BIN=build/release/platform/trimora \
//   TRIMORA_WEB_OUT=build/web/test node --test tests/web/render_test.mjs
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { H, W, comparableState, dataPackages, drag, holdFrame, canvasPng, launchBrowser, letterbox, nextFrames, nodes, openGame, out,
         pagePoint, pictureDifference, playIntoSalon, replayHeadless, scrubbingStroke, serveSite, serveStatic, site, state, touchTap, waitForScene,
         windowPoint } from './harness.mjs';

const tablet = { viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// The names of the site's files a page fetched.
function watchFetches(page) {
    const names = [];
    page.on('request', (r) => names.push(decodeURIComponent(new URL(r.url()).pathname.slice(1))));
    return names;
}

const drawing = (page) => page.evaluate(() => ({
    isolated: window.crossOriginIsolated,
    scale: Module._trimora_web_scale(),
    threads: Module._trimora_web_band_threads(),
    canvas: [Module.canvas.width, Module.canvas.height],
    box: (({ left, top, width, height }) => [left, top, width, height])(Module.canvas.getBoundingClientRect()),
}));

// The canvas's pixels of a held frame against the headless shot of the page's record, at the
// page's scale: the same dump, and pictures no more than 1/255 apart on average.
async function compareCanvasWithHeadless(page, label, scale) {
    const held = await holdFrame(page, canvasPng);
    fs.writeFileSync(path.join(out, `${label}_canvas.png`), held.png);
    const replay = replayHeadless(held.record, label, scale);
    assert.deepStrictEqual(comparableState(held.state), comparableState(replay.state), `${label}: page and headless dumps differ`);
    const d = pictureDifference(held.png, fs.readFileSync(replay.shot), label);
    assert.deepStrictEqual([d.width, d.height], [W * scale, H * scale]);
    assert.ok(d.mean < 1 && d.off < d.pixels / 1000, `${label}: the canvas is not the headless shot`);
    return held.state;
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

describe('a tablet page (1024 x 1366, device scale factor 2, touch) from the server of scripts/web.sh', () => {
    let server, context, page, fetched;
    before(async () => {
        server = await serveSite(site);
        context = await browser.newContext(tablet);
        page = await openGame(context, server.url, (p) => { fetched = watchFetches(p); });
    });
    after(async () => { await context?.close(); server?.close(); });

    it('draws at scale 2 with the @2x images, on threads, into a canvas of the frame\'s pixels', async () => {
        await page.waitForFunction(() => window.trimoraApp.arrived, null, { timeout: 60000 });
        const d = await drawing(page);
        assert.equal(d.isolated, true);
        assert.equal(d.scale, 2);
        assert.ok(d.threads > 1, `${d.threads} band threads`);
        assert.deepStrictEqual(d.canvas, [2 * W, 2 * H]);
        const box = letterbox(1024, 1366);
        assert.deepStrictEqual(d.box, [box.x, box.y, box.w, box.h]);
        for (const { data } of dataPackages(2)) assert.ok(fetched.includes(data), `${data} not fetched: ${fetched.join(' ')}`);
        assert.ok(fetched.includes('trimora-threads.wasm.gzip'), fetched.join(' '));
        // The scale-1 packages and build are not fetched.
        for (const { data } of dataPackages(1)) assert.ok(!fetched.includes(data), `${data} fetched: ${fetched.join(' ')}`);
        assert.ok(!fetched.some((n) => n.startsWith('trimora.wasm')), fetched.join(' '));
    });

    it('plays into the salon by finger taps in points; the canvas is the headless shot at scale 2', async () => {
        await playIntoSalon(page, touchTap);
        await compareCanvasWithHeadless(page, 'tablet_salon', 2);
    });

    it('scrubs the beard: the frames drawn in bands equal the frame drawn whole on one thread', async () => {
        await drag(page, scrubbingStroke());
        const held = await holdFrame(page, (p) => p.evaluate(() => Module._trimora_web_differences_from_one_thread()));
        assert.equal(held.png, 0, 'bytes of the banded frame that differ from the one-thread frame');
        const s = await compareCanvasWithHeadless(page, 'tablet_lathered', 2);
        assert.equal(s.scene, 'playarea_charcater1');
        await page.screenshot({ path: path.join(out, 'tablet_salon_page.png') });
    });

    it('rinses with the shower: its water particles are drawn at scale 2 as headless draws them', async () => {
        // Held while the water runs over the beard, the finger still down.
        await page.mouse.move(...pagePoint(page, 590, 151));
        await page.mouse.down();
        await nextFrames(page);
        for (const p of [[380, 420], [470, 380], [300, 340], [420, 300]]) {
            await page.mouse.move(...pagePoint(page, ...p));
            await nextFrames(page, 4);
        }
        const s = await compareCanvasWithHeadless(page, 'tablet_rinsed', 2);
        await page.mouse.up();
        await nextFrames(page);
        const water = nodes(s.root, (n) => n.name === 'showerParticles')[0];
        assert.ok(water && water.position[0] < W, `the shower's water is not on the screen: ${JSON.stringify(water?.position)}`);
        assert.ok(!s.log.some((l) => /particle|texture|not found/i.test(l.message ?? '')), JSON.stringify(s.log));
    });

    it('opens the drawing scene at scale 2 as headless draws it', async () => {
        await touchTap(page, ...windowPoint((await state(page)).root, 'paintItem'));
        await waitForScene(page, 'Design');
        await touchTap(page, ...windowPoint((await state(page)).root, 'tabItems[3]'));
        await touchTap(page, ...windowPoint((await state(page)).root, 'clipArtItems2[2]'));
        await page.waitForTimeout(800);  // the sticker glides to its place
        await compareCanvasWithHeadless(page, 'tablet_design', 2);
        await page.screenshot({ path: path.join(out, 'tablet_design_page.png') });
    });
});

describe('pages of scale 1 from any static server (no isolation, no compression)', () => {
    let server;
    before(async () => { server = await serveStatic(site); });
    after(() => server?.close());

    // The threshold of scale 2 is 1.5 device pixels per CSS pixel.
    for (const [ratio, scale] of [[1, 1], [1.25, 1], [1.5, 2]]) {
        it(`a page of device scale factor ${ratio} draws at scale ${scale} on one thread` +
           (scale === 1 ? ' and fetches no @2x data' : ''), async () => {
            const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: ratio });
            try {
                const probe = await context.newPage();
                const fetched = watchFetches(probe);
                await probe.goto(server.url);
                await probe.waitForFunction(() => window.trimora?.ready && window.trimoraApp.arrived, null,
                                            { timeout: 60000 });
                const d = await drawing(probe);
                assert.deepStrictEqual([d.isolated, d.scale, d.threads], [false, scale, 1]);
                assert.deepStrictEqual(d.canvas, [scale * W, scale * H]);
                assert.ok(fetched.includes('trimora.wasm.gzip') && !fetched.some((n) => n.startsWith('trimora-threads')),
                          fetched.join(' '));
                assert.equal(fetched.some((n) => n.includes('@2x')), scale === 2, fetched.join(' '));
                for (const { data } of dataPackages(scale)) assert.ok(fetched.includes(data), `${data} not fetched: ${fetched.join(' ')}`);
                if (ratio === 1) {
                    await waitForScene(probe, 'SplashActivity');
                    await compareCanvasWithHeadless(probe, 'scale1_splash', 1);
                }
            } finally {
                await context.close();
            }
        });
    }
});

// ---- The server and the site's finishing step, on folders of their own ----

function get(url, headers = {}) {
    return new Promise((resolve, reject) => {
        const u = new URL(url);
        http.get({ host: u.hostname, port: u.port, path: headers.rawPath ?? u.pathname, headers }, (res) => {
            const chunks = [];
            res.on('data', (c) => chunks.push(c));
            res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
        }).on('error', reject);
    });
}

function decode(res) {
    const coding = res.headers['content-encoding'];
    return coding === 'br' ? zlib.brotliDecompressSync(res.body) : coding === 'gzip' ? zlib.gunzipSync(res.body) : res.body;
}

describe('the server of scripts/web.sh', () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-serve-'));
    const game = Buffer.from('(function game() { return "' + 'frame '.repeat(2000) + '"; })();\n');
    let server;
    before(async () => {
        fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><title>t</title>');
        fs.writeFileSync(path.join(dir, 'game.js'), game);
        fs.writeFileSync(path.join(dir, 'game.js.gz'), zlib.gzipSync(game));
        fs.writeFileSync(path.join(dir, 'game.js.br'), zlib.brotliCompressSync(game));
        // A compressed copy older than its file (a build that did not finish) is never sent.
        fs.writeFileSync(path.join(dir, 'stale.js'), game);
        fs.writeFileSync(path.join(dir, 'stale.js.gz'), zlib.gzipSync(Buffer.from('old')));
        const past = new Date(Date.now() - 3600e3);
        fs.utimesSync(path.join(dir, 'stale.js.gz'), past, past);
        fs.mkdirSync(path.join(dir, 'folder'));
        fs.writeFileSync(path.join(os.tmpdir(), 'trimora-serve-outside.txt'), 'outside');
        server = await serveSite(dir);
    });
    after(() => {
        server?.close();
        fs.rmSync(dir, { recursive: true, force: true });
        fs.rmSync(path.join(os.tmpdir(), 'trimora-serve-outside.txt'), { force: true });
    });

    for (const [accept, file, coding] of [
        ['gzip, deflate, br', 'game.js', 'br'],
        ['gzip', 'game.js', 'gzip'],
        ['br;q=0, gzip;q=0.5', 'game.js', 'gzip'],
        ['identity', 'game.js', undefined],
        [undefined, 'game.js', undefined],
        ['gzip, br', 'stale.js', undefined],
    ]) {
        it(`sends ${file} ${coding ?? 'as it is'} for Accept-Encoding: ${accept ?? '(none)'}`, async () => {
            const res = await get(server.url + file, accept === undefined ? {} : { 'accept-encoding': accept });
            assert.equal(res.status, 200);
            assert.equal(res.headers['content-encoding'], coding);
            assert.equal(res.headers.vary, 'Accept-Encoding');
            assert.equal(res.headers['content-type'], 'text/javascript; charset=utf-8');
            assert.equal(Number(res.headers['content-length']), res.body.length);
            assert.deepStrictEqual(decode(res), game);
            assert.equal(res.headers['cross-origin-opener-policy'], 'same-origin');
            assert.equal(res.headers['cross-origin-embedder-policy'], 'require-corp');
        });
    }

    it('sends every file of the built site with a type the browser takes', async () => {
        const site1 = await serveSite(site);
        try {
            const expected = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                               '.css': 'text/css', '.png': 'image/png', '.jpg': 'image/jpeg',
                               '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream',
                               '.json': 'application/json', '.gzip': 'application/gzip' };
            const names = fs.readdirSync(site).filter((n) => !/\.(gz|br)$/.test(n));
            for (const name of names) {
                const res = await get(site1.url + encodeURIComponent(name));
                assert.equal(res.status, 200, name);
                assert.equal(res.headers['content-type'].split(';')[0], expected[path.extname(name)], name);
            }
        } finally {
            site1.close();
        }
    });

    it('answers a file unchanged since the last visit with 304', async () => {
        const first = await get(server.url + 'game.js', { 'accept-encoding': 'gzip' });
        const again = await get(server.url + 'game.js', { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
        assert.equal(again.status, 304);
        assert.equal(again.body.length, 0);
        // The copy of another coding is another entity: sent whole.
        const other = await get(server.url + 'game.js', { 'accept-encoding': 'br', 'if-none-match': first.headers.etag });
        assert.equal(other.status, 200);
    });

    for (const rawPath of ['/../trimora-serve-outside.txt', '/%2e%2e/trimora-serve-outside.txt', '/folder', '/missing.js',
                           '/game.js%00.txt']) {
        it(`finds nothing at ${rawPath}`, async () => {
            const res = await get(server.url, { rawPath });
            assert.equal(res.status, 404);
            assert.ok(!res.body.includes('outside'));
        });
    }
});

describe('the site\'s finishing step', () => {
    it('adds smaller compressed copies, makes stale ones again and drops copies of files that are gone', () => {
        const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-finish-'));
        const file = (name) => path.join(dir, name);
        const finish = () => execFileSync('python3', [path.join(path.dirname(new URL(import.meta.url).pathname),
                                                                '../../platform/web/finish_site.py'), dir]);
        try {
            fs.writeFileSync(file('index.html'), '<p>' + 'trim '.repeat(500));
            fs.writeFileSync(file('trimora@2x.data'), crypto.randomBytes(4096));
            fs.writeFileSync(file('gone.js.gz'), 'left from an older build');
            finish();
            for (const name of ['index.html.gz', 'index.html.br'])
                assert.ok(fs.existsSync(file(name)), name);
            assert.deepStrictEqual(zlib.gunzipSync(fs.readFileSync(file('index.html.gz'))), fs.readFileSync(file('index.html')));
            assert.deepStrictEqual(zlib.brotliDecompressSync(fs.readFileSync(file('index.html.br'))),
                                   fs.readFileSync(file('index.html')));
            // A file that does not compress keeps no copy; nor does a file that is gone.
            assert.ok(!fs.existsSync(file('trimora@2x.data.gz')) && !fs.existsSync(file('trimora@2x.data.br')));
            assert.ok(!fs.existsSync(file('gone.js.gz')));
            // A file changed since its copies were made gets new ones.
            const past = new Date(Date.now() - 3600e3);
            for (const name of ['index.html.gz', 'index.html.br']) fs.utimesSync(file(name), past, past);
            fs.appendFileSync(file('index.html'), 'more');
            finish();
            assert.deepStrictEqual(zlib.gunzipSync(fs.readFileSync(file('index.html.gz'))), fs.readFileSync(file('index.html')));
            assert.deepStrictEqual(zlib.brotliDecompressSync(fs.readFileSync(file('index.html.br'))),
                                   fs.readFileSync(file('index.html')));
        } finally {
            fs.rmSync(dir, { recursive: true, force: true });
        }
    });
});
