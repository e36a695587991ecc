// A first visit of the page, counted at the server: every file the page and its offline copy
// need comes over the network once, from the project's server and from plain static hosts
// alike (Python's own server; one that lets browsers keep files for ten minutes), and only the
// build the page runs is fetched (threads where the page is cross-origin isolated, else not), its
// wasm as the gzip copy the page unpacks, or as it is where the browser cannot unpack it.
// The offline copy is whole afterwards: the page starts again with the network gone. The game
// starts on the splash's own images and its tap opens the main menu once the menu's art is in;
// a child who taps on before the rest of the art is in waits on the waiting screen, and the
// game goes on by itself once it has come.
//
//   TRIMORA_SITE=build/web/site TRIMORA_WEB_OUT=build/web/test node --test tests/web/first_visit_test.mjs
import { after, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { browserPath, chromium, compareWithHeadless, launchBrowser, out, playIntoSalon, serveSite, servePlainPython,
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
                    const packages = (p) => [`/${p}-splash-data.js`, `/${p}-splash.data`, `/${p}-menu-data.js`,
                                             `/${p}-menu.data`, `/${p}-data.js`, `/${p}.data`];
                    const own = packages(scale === 2 ? 'trimora@2x' : 'trimora');
                    const other = packages(scale === 2 ? 'trimora' : 'trimora@2x');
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

    it('goes to the main menu with its art, waits there for the rest, then plays on as headless does; offline too', async () => {
        const server = await serveStatic(site);
        const line = await throttledLine(server.url, { mbit: 10, latencyMs: 40 });
        const browser = await launchBrowser();
        try {
            const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
            const page = await context.newPage();
            page.on('pageerror', (e) => console.error('page error:', e.message));
            await page.goto(line.url);
            await waitForGame(page);
            await waitForScene(page, 'SplashActivity');
            assert.equal(await page.evaluate(() => window.trimoraApp.arrived), false, 'the rest came before the splash');
            assert.equal(await waiting(page), false, 'the splash plays without the rest');

            // The splash's tap opens the menu once the menu's art is in (it may wait for it), before the rest.
            await tap(page, 398, 177);
            await waitForScene(page, 'HelloWorld');
            assert.equal(await page.evaluate(() => window.trimoraApp.menuArrived), true);
            assert.equal(await page.evaluate(() => window.trimoraApp.arrived), false, 'the rest came before the menu');
            assert.equal(await waiting(page), false);

            // The menu's tap leads on to art still on its way: it waits, then goes on by itself.
            await tap(page, 175, 90);
            assert.equal(await waiting(page), true, 'the tap does not wait on the waiting screen');
            await page.screenshot({ path: path.join(out, 'waiting_page.png') });
            assert.equal((await page.evaluate(() => window.trimora.state())).scene, 'HelloWorld');

            await waitForScene(page, 'Choose_char');
            assert.equal(await waiting(page), false);
            assert.equal(await page.evaluate(() => window.trimoraApp.arrived), true);
            await compareWithHeadless(page, 'after_waiting_choose');

            // Once the whole game is kept, it plays without the network.
            await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { timeout: 60000 });
            await context.setOffline(true);
            await page.reload();
            await waitForGame(page);
            await playIntoSalon(page);
            assert.equal(await waiting(page), false);
            await compareWithHeadless(page, 'offline_salon');
            await context.close();
        } finally {
            await browser.close();
            line.close();
            server.close();
        }
    });
});
