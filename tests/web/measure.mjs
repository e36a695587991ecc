// Measures the browser page in Chromium (headless) and prints the figures (also written to
// $TRIMORA_WEB_OUT/measure.json):
//  - loading, on a line of 10 Mbit/s and 40 ms there and back and one of 3 Mbit/s and 100 ms
//    (a throttling proxy in front of the server, which the page and its workers share): the
//    bytes that came down and the milliseconds from the navigation to the splash's first frame
//    on the canvas, to the main menu, character selection and the salon on screen and playable
//    (each scene tapped on as soon as it shows; a scene is playable when it shows and a touch on
//    it goes straight to the game, the salon once the whole game is in), to all the
//    art in the page, and to the whole game kept offline, on a first visit (a new browser profile) and a second one,
//    at scale 1 and at scale 2, through the server of scripts/web.sh and a plain static server;
//  - drawing: the salon's frame time at scale 2 on a tablet page (1024 x 1366, device scale
//    factor 2), over a scrubbing stroke, median and 99th percentile of the frames that drew
//    something, with bands on threads (a cross-origin isolated page) and on one thread (the
//    same page from a plain static server).
// Build first (bash scripts/web.sh --build-only), then, from the top folder:
//   NODE_PATH=tests/web/node_modules node tests/web/measure.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { browserPath, chromium, drag, launchBrowser, out, playIntoSalon, scrubbingStroke, serveSite, serveStatic, site,
         tap, throttledLine, touchTap, waitForGame, waitForScene } from './harness.mjs';

const lines = { '10 Mbit/s, 40 ms': { mbit: 10, latencyMs: 40 }, '3 Mbit/s, 100 ms': { mbit: 3, latencyMs: 100 } };
const pages = {
    'scale 1': { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 },
    'scale 2': { viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
};

// One visit of a page through `line`, a child tapping on as soon as each scene shows: the bytes
// that came down and the milliseconds from the navigation to the splash's first frame, to the
// main menu, character selection and the salon each on screen (the waiting screen away) and
// playable (a touch on it goes straight to the game: once the packages it may lead to are in,
// the salon's once the whole game is), to all the art in, and to the offline copy being whole.
async function visit(context, line, press) {
    line.reset();
    const page = await context.newPage();
    const began = Date.now();
    await page.goto(line.url);
    await waitForGame(page);
    await page.waitForFunction(() => performance.getEntriesByName('trimora-first-frame').length > 0, null,
                               { timeout: 120000 });
    const splashMs = await page.evaluate(() => performance.getEntriesByName('trimora-first-frame')[0].startTime);
    await waitForScene(page, 'SplashActivity');
    // A scene on screen, and what a touch on it waits for then (the page's own table).
    const shown = async (scene) => {
        await page.waitForFunction((s) => window.trimora.state().scene === s && document.getElementById('waiting').hidden,
                                   scene, { polling: 50, timeout: 300000 });
        return page.evaluate(() => ({ at: performance.now(), waitsFor: window.trimora.touchesWaitFor(),
                                      in: [...window.trimoraApp.packagesIn] }));
    };
    await press(page, 398, 177);
    const menu = await shown('HelloWorld');
    await press(page, 175, 90);
    const choose = await shown('Choose_char');
    await press(page, 384, 600);
    const salon = await shown('playarea_charcater1');
    await page.waitForFunction(() => window.trimoraApp.arrived, null, { polling: 50, timeout: 300000 });
    const allArtMs = await page.evaluate(() => performance.now());
    await page.waitForFunction(() => window.trimoraApp.offlineReady, null, { polling: 50, timeout: 300000 });
    const offlineMs = Date.now() - began;
    await page.waitForTimeout(300);  // requests still finishing are counted
    // When each package's data had come (the page reads it in within milliseconds).
    const arrivedAt = await page.evaluate(() => Object.fromEntries(Module.trimoraPackages.map(({ name, data }) => {
        const entry = performance.getEntriesByType('resource').find((r) => new URL(r.name).pathname.endsWith('/' + data));
        return [name, entry ? entry.responseEnd : 0];
    })));
    const playableMs = ({ at, waitsFor, in: had }) => Math.round(Math.max(at, ...(waitsFor.includes('*')
        ? Object.keys(arrivedAt).filter((n) => !had.includes(n)) : waitsFor).map((n) => arrivedAt[n])));
    const result = { bytes: line.bytes(), splashMs: Math.round(splashMs),
                     menuMs: Math.round(menu.at), menuPlayableMs: playableMs(menu),
                     chooseMs: Math.round(choose.at), choosePlayableMs: playableMs(choose),
                     salonMs: Math.round(salon.at), salonPlayableMs: playableMs(salon),
                     allArtMs: Math.round(allArtMs), offlineMs: Math.round(offlineMs) };
    await page.close();
    return result;
}

function percentile(sorted, p) {
    return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] : 0;
}

// The salon's frames over a scrubbing stroke at scale 2: [ms, pixels drawn] each.
async function scrub(browser, url) {
    const context = await browser.newContext(pages['scale 2']);
    try {
        const page = await context.newPage();
        await page.goto(url);
        await waitForGame(page);
        await playIntoSalon(page, touchTap);
        const threads = await page.evaluate(() => Module._trimora_web_band_threads());
        const before = (await page.evaluate(() => window.trimora.frameTimes())).length;
        await drag(page, scrubbingStroke());
        const times = (await page.evaluate(() => window.trimora.frameTimes())).slice(before >= 600 ? 0 : before);
        const drawn = times.filter((t) => t[1] > 0).map((t) => t[0]).sort((a, b) => a - b);
        return { threads, framesThatDrew: drawn.length, medianMs: +percentile(drawn, 0.5).toFixed(2),
                 p99Ms: +percentile(drawn, 0.99).toFixed(2) };
    } finally {
        await context.close();
    }
}

const browser = await launchBrowser();
const isolated = await serveSite(site);
const plain = await serveStatic(site);
const servers = { 'the server of scripts/web.sh': isolated, 'a plain static server': plain };
const figures = { loading: {}, salonFrameAtScale2: {} };
try {
    for (const [lineName, speed] of Object.entries(lines)) {
        for (const [serverName, server] of Object.entries(servers)) {
            const line = await throttledLine(server.url, speed);
            try {
                for (const [name, options] of Object.entries(pages)) {
                    // A browser profile of its own: a first visit finds its cache empty, and the
                    // second the offline copy, as a tablet's browser keeps it.
                    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-measure-'));
                    const context = await chromium.launchPersistentContext(profile, {
                        executablePath: browserPath, headless: true, args: ['--no-sandbox', '--disable-dev-shm-usage'],
                        serviceWorkers: 'allow', ...options });
                    const press = options.hasTouch ? touchTap : tap;
                    try {
                        const first = await visit(context, line, press);
                        const second = await visit(context, line, press);
                        figures.loading[`${lineName}, ${serverName}, ${name}`] = { 'first visit': first, 'second visit': second };
                    } finally {
                        await context.close();
                        fs.rmSync(profile, { recursive: true, force: true });
                    }
                }
            } finally {
                line.close();
            }
        }
    }
    figures.salonFrameAtScale2['bands on threads'] = await scrub(browser, isolated.url);
    figures.salonFrameAtScale2['one thread'] = await scrub(browser, plain.url);
} finally {
    await browser.close();
    isolated.close();
    plain.close();
}

console.log('Loading (bytes that came down; milliseconds to the splash, to the main menu, character selection and' +
            ' salon on screen / playable, to all the art in the page, to the whole game kept offline):');
for (const [name, visits] of Object.entries(figures.loading))
    for (const [which, v] of Object.entries(visits))
        console.log(`  ${name}, ${which}: ${(v.bytes / 1e6).toFixed(3)} MB; splash ${v.splashMs} ms,` +
                    ` main menu ${v.menuMs} / ${v.menuPlayableMs} ms, character selection ${v.chooseMs} /` +
                    ` ${v.choosePlayableMs} ms, salon ${v.salonMs} / ${v.salonPlayableMs} ms,` +
                    ` all the art ${v.allArtMs} ms, offline ${v.offlineMs} ms`);
console.log('The salon at scale 2, frames that drew over a scrubbing stroke:');
for (const [name, f] of Object.entries(figures.salonFrameAtScale2))
    console.log(`  ${name} (${f.threads}): median ${f.medianMs} ms, 99th percentile ${f.p99Ms} ms over ${f.framesThatDrew} frames`);
fs.writeFileSync(path.join(out, 'measure.json'), JSON.stringify(figures, null, 1) + '\n');
