// A first visit of the page, counted at the server: every file the page and its offline copy
// need comes over the network once, from the project's server and from plain static hosts
// alike (Python's own server; one that lets browsers keep files for ten minutes), and only the
// build the page runs is fetched (threads where the page is cross-origin isolated, else not).
// The offline copy is whole afterwards: the page starts again with the network gone.
//
//   TRIMORA_SITE=build/web/site TRIMORA_WEB_OUT=build/web/test node --test tests/web/first_visit_test.mjs
import { after, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { browserPath, chromium, serveSite, servePlainPython, serveStatic, site, waitForGame } from './harness.mjs';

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
                    const own = scale === 2 ? ['/trimora@2x-data.js', '/trimora@2x.data'] : ['/trimora-data.js', '/trimora.data'];
                    const other = scale === 2 ? ['/trimora-data.js', '/trimora.data'] : ['/trimora@2x-data.js', '/trimora@2x.data'];
                    const build = server.threads ? ['/trimora-threads.js', '/trimora-threads.wasm'] : ['/trimora.js', '/trimora.wasm'];
                    const notRun = server.threads ? ['/trimora.js', '/trimora.wasm'] : ['/trimora-threads.js', '/trimora-threads.wasm'];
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
