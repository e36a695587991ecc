// A first visit of the page, counted at the server: every file the page and its offline copy
// need comes over the network once, from the project's server and from plain static hosts
// alike (Python's own server; one that lets browsers keep files for ten minutes), and only the
// build the page runs is fetched (threads where the page is cross-origin isolated, else not), its
// wasm as the gzip copy the page unpacks, or as it is where the browser cannot unpack it.
// The offline copy is whole afterwards: the page starts again with the network gone. The game
// starts on the splash's own images and the other packages come one a scene after another; a
// child who taps on to a scene whose art is not in yet waits on the waiting screen, and the
// game goes on by itself once it has come.
//
//   TRIMORA_SITE=build/web/site TRIMORA_WEB_OUT=build/web/test node --test tests/web/first_visit_test.mjs
import { after, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { browserPath, chromium, compareWithHeadless, dataPackages, launchBrowser, out, playIntoSalon, serveSite, servePlainPython,
         serveStatic, site, tap, throttledLine, waitForGame, waitForScene } from './harness.mjs';

const pages = {
    1: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 },
    2: { viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
};

const servers = [
    { name: "the project's server", start: (requests) => serveSite(site, { requests }), threads: true },
    { name: "Python's http.server", start: (requests) => servePlainPython(site, { requests }), threads: false },
    { name: 'a static host sending Cache-Control: max-age=600', threads: false,
      start: (requests) => serveStatic(site, { requests, headers: { 'Cache-Control': 'max-age=600' } }) },
];

const profiles = [];
after(() => profiles.forEach((p) => fs.rmSync(p, { recursive: true, force: true })));

// A new browser profile's first visit, until the offline copy holds every file the page used.
async function firstVisit(server, scale) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-first-visit-'));
    profiles.push(profile);
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: browserPath, headless: true, args: ['--no-sandbox', '--disable-dev-shm-usage'],
        serviceWorkers: 'allow', ...pages[scale] });
    const page = context.pages()[0] ?? await context.newPage();
    page.on('pageerror', (e) => console.error('page error:', e.message));
    await page.goto(server.url);
    await waitForGame(page);
    await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 60000 });
    return { context, page };
}

describe('a first visit fetches every file once', () => {
    for (const server of servers) {
        for (const scale of [1, 2]) {
            it(`from ${server.name} at scale ${scale}`, async () => {
                const requests = [];
                const running = await server.start(requests);
                const { context, page } = await firstVisit(running, scale);
                try {
                    const twice = requests.filter((p, i) => requests.indexOf(p) !== i);
                    assert.deepStrictEqual(twice, [], `fetched more than once: ${requests.join(' ')}`);
                    const packages = (s) => dataPackages(s).flatMap(({ data, script }) => [`/${script}`, `/${data}`]);
                    const own = packages(scale), other = packages(3 - scale);
                    // The build's wasm comes as its gzip copy, which the page unpacks: never the plain one too.
                    const threaded = ['/trimora-threads.js', '/trimora-threads.wasm.gzip'], plain = ['/trimora.js', '/trimora.wasm.gzip'];
                    const build = server.threads ? threaded : plain;
                    const notRun = [...(server.threads ? plain : threaded), '/trimora.wasm', '/trimora-threads.wasm'];
                    for (const p of [...own, ...build, '/sw.js']) assert.ok(requests.includes(p), `${p} never fetched`);
                    for (const p of [...other, ...notRun])
                        assert.ok(!requests.includes(p), `${p} fetched, which the page does not use: ${requests.join(' ')}`);
                    assert.equal(await page.evaluate(() => Module._trimora_web_band_threads() > 1), server.threads);

                    // Everything is kept: with the network gone the page starts all the same.
                    await context.setOffline(true);
                    await page.reload();
                    await waitForGame(page);
                    assert.equal(await page.evaluate(() => window.trimora.state().scene), 'SplashActivity');
                } finally {
                    await context.close();
                    running.close();
                }
            });
        }
    }
});

describe('a browser that cannot unpack gzip', () => {
    it('fetches the plain build instead and plays into the salon as headless does', async () => {
        const requests = [];
        const server = await serveStatic(site, { requests });
        const browser = await launchBrowser();
        try {
            const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
            await context.addInitScript(() => { delete window.DecompressionStream; });
            const page = await context.newPage();
            page.on('pageerror', (e) => console.error('page error:', e.message));
            await page.goto(server.url);
            await waitForGame(page);
            await page.waitForFunction(() => window.trimoraApp.arrived, null, { timeout: 60000 });
            assert.ok(requests.includes('/trimora.wasm'), requests.join(' '));
            assert.ok(!requests.some((p) => p.endsWith('.gzip')), requests.join(' '));
            await playIntoSalon(page);
            await compareWithHeadless(page, 'plain_wasm_salon');
            await context.close();
        } finally {
            await browser.close();
            server.close();
        }
    });
});

describe('a child faster than the art', () => {
    const waiting = (page) => page.evaluate(() => !document.getElementById('waiting').hidden);
    const app = (page) => page.evaluate(() => ({ in: window.trimoraApp.packagesIn, waitingFor: window.trimoraApp.waitingFor,
                                                 arrived: window.trimoraApp.arrived, menuArrived: window.trimoraApp.menuArrived }));

    // Each step taps on while the package of the next scene is held at the server, behind a
    // line of 10 Mbit/s: the tap waits on the waiting screen, in the scene it was made in, for
    // the packages that scene's touches may lead to; let through, the scene it opens shows, as
    // the headless runner plays the same taps.
    const steps = [
        { from: 'SplashActivity', tap: [398, 177], holds: 'menu', leadsTo: ['menu'], waitsFor: ['menu'], to: 'HelloWorld' },
        { from: 'HelloWorld', tap: [175, 90], holds: 'choose', leadsTo: ['choose', 'album'], waitsFor: ['choose', 'album'],
          to: 'Choose_char' },
        { from: 'Choose_char', tap: [384, 600], holds: 'characters', leadsTo: ['characters', 'salon'],
          waitsFor: ['characters', 'salon'], to: 'playarea_charcater1' },
        // The salon's touches wait for the whole game: the arrow on to the next tools.
        { from: 'playarea_charcater1', tap: [682, 250], holds: 'colours', leadsTo: ['*'],
          waitsFor: ['wardrobe', 'drawing', 'colours'], to: 'playarea_charcater1' },
    ];

    it('waits on the waiting screen in each scene for the next one\'s art only, then plays on as headless does; offline too', async () => {
        const releases = {}, held = new Map();
        for (const { name, data } of dataPackages(1))
            held.set(data, new Promise((resolve) => { releases[name] = resolve; }));
        releases.splash();  // the game starts on the splash's package
        const server = await serveStatic(site, { held });
        const line = await throttledLine(server.url, { mbit: 10, latencyMs: 40 });
        const browser = await launchBrowser();
        try {
            const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
            const page = await context.newPage();
            page.on('pageerror', (e) => console.error('page error:', e.message));
            await page.goto(line.url);
            await waitForGame(page);
            await waitForScene(page, 'SplashActivity');
            assert.deepStrictEqual((await app(page)).in, ['splash']);
            assert.equal(await waiting(page), false, 'the splash plays on its own package');
            const order = dataPackages(1).map((p) => p.name);
            for (const step of steps) {
                // The packages before the held one are let through, the rest once the tap waits.
                for (const name of order.slice(0, order.indexOf(step.holds))) releases[name]();
                await page.waitForFunction((n) => window.trimoraApp.packagesIn.length === n, order.indexOf(step.holds),
                                           { timeout: 60000 });
                assert.equal(await waiting(page), false, `${step.from} waits before its tap`);
                assert.deepStrictEqual(await page.evaluate(() => window.trimora.touchesWaitFor()), step.leadsTo);
                await tap(page, ...step.tap);
                assert.equal(await waiting(page), true, `the tap on ${step.from} does not wait on the waiting screen`);
                const before = await app(page);
                assert.deepStrictEqual(before.waitingFor, step.waitsFor.filter((n) => !before.in.includes(n)),
                                       `what the tap on ${step.from} waits for`);
                assert.equal((await page.evaluate(() => window.trimora.state())).scene, step.from);
                // Its bar counts the bytes of those packages alone, of which none has come.
                assert.equal(await page.evaluate(() => document.getElementById('waiting-bar').firstElementChild.style.width),
                             '0%', `the bar on ${step.from} counts more than what its tap waits for`);
                await page.screenshot({ path: path.join(out, `waiting_on_${step.from}_page.png`) });
                const last = Math.max(...step.waitsFor.map((n) => order.indexOf(n)));
                for (const name of order.slice(0, last + 1)) releases[name]();
                await waitForScene(page, step.to);
                await page.waitForFunction(() => document.getElementById('waiting').hidden, null, { timeout: 60000 });
                await compareWithHeadless(page, `after_waiting_on_${step.from}`);
            }
            assert.equal((await app(page)).arrived, true);

            // Once the whole game is kept, every scene plays without the network.
            await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 60000 });
            await context.setOffline(true);
            await page.reload();
            await waitForGame(page);
            await playIntoSalon(page);
            assert.equal(await waiting(page), false);
            await compareWithHeadless(page, 'offline_salon');
            await tap(page, 75, 737);  // the paint button
            await waitForScene(page, 'Design');
            await page.waitForTimeout(1500);  // the page turn
            assert.equal(await waiting(page), false);
            await compareWithHeadless(page, 'offline_drawing');
            await page.reload();
            await waitForGame(page);
            await waitForScene(page, 'SplashActivity');
            await tap(page, 398, 177);
            await waitForScene(page, 'HelloWorld');
            await tap(page, 280, 890);  // the album button
            await waitForScene(page, 'Album');
            await page.waitForTimeout(500);
            assert.equal(await waiting(page), false);
            // (The page's album can share where the headless one cannot: no comparison here.)
            const album = await page.evaluate(() => window.trimora.state());
            const missing = album.log.map((l) => l.text).filter((t) => /cannot load|not found/.test(t));
            assert.deepStrictEqual(missing, [], 'the album offline misses files');
            await page.screenshot({ path: path.join(out, 'offline_album_page.png') });
            await context.close();
        } finally {
            Object.values(releases).forEach((release) => release());
            await browser.close();
            line.close();
            server.close();
        }
    });
});
