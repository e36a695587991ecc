// Measures the browser page in Chromium (headless) and prints the figures (also written to
// $TRIMORA_WEB_OUT/measure.json):
//  - loading, through the server of scripts/web.sh with the network throttled to 10 Mbit/s and
//    40 ms latency: the bytes transferred and the time from the navigation until the first
//    frame of the splash is on the canvas, on a first visit (nothing cached) and a second one
//    (the offline copy of the service worker; and, with service workers blocked, the browser's
//    own cache), at scale 1 and at scale 2;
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
         touchTap, waitForGame } from './harness.mjs';

const throttled = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const pages = {
    'scale 1': { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 },
    'scale 2': { viewport: { width: 1024, height: 1366 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
};

// One visit of a page: bytes over the network (headers and bodies as sent, of every request of
// the page and its workers; nothing for what the browser's cache gives) and the milliseconds
// from the navigation to the first frame on the canvas.
async function visit(context, url) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', throttled);
    let requests = 0;
    const sizes = [];
    page.on('requestfinished', (r) => {
        ++requests;
        sizes.push(r.response().then(async (res) => {
            if (res.fromServiceWorker()) return 0;
            const s = await r.sizes();
            return s.responseHeadersSize + s.responseBodySize + s.requestHeadersSize;
        }).catch(() => 0));
    });
    await page.goto(url);
    await waitForGame(page);
    await page.waitForFunction(() => performance.getEntriesByName('trimora-first-frame').length > 0, null,
                               { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => performance.getEntriesByName('trimora-first-frame')[0].startTime);
    await page.waitForTimeout(500);  // requests still finishing (the workers' scripts) are counted
    const bytes = (await Promise.all(sizes)).reduce((a, b) => a + b, 0);
    const result = { bytes, requests, firstFrameMs: Math.round(firstFrameMs) };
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
const figures = { loading: {}, salonFrameAtScale2: {} };
try {
    // A browser profile of its own for each: a first visit finds its cache empty, and the second
    // the offline copy, or the cache on disk, as a tablet's browser keeps them.
    for (const [name, options] of Object.entries(pages)) {
        for (const serviceWorkers of ['allow', 'block']) {
            const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'trimora-measure-'));
            const context = await chromium.launchPersistentContext(profile, {
                executablePath: browserPath, headless: true, args: ['--no-sandbox', '--disable-dev-shm-usage'],
                serviceWorkers, ...options });
            try {
                const first = await visit(context, isolated.url);
                if (serviceWorkers === 'allow') {
                    // The offline copy is complete before the second visit.
                    const page = context.pages().at(-1) ?? await context.newPage();
                    await page.goto(isolated.url);
                    await page.waitForFunction(() => window.trimoraApp?.offlineReady, null, { timeout: 120000 });
                    await page.close();
                    figures.loading[name] = { 'first visit': first, 'second visit': await visit(context, isolated.url) };
                } else {
                    figures.loading[name]['second visit, service workers blocked'] = await visit(context, isolated.url);
                }
            } finally {
                await context.close();
                fs.rmSync(profile, { recursive: true, force: true });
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

console.log('Loading through the server of scripts/web.sh, 10 Mbit/s and 40 ms latency:');
for (const [name, visits] of Object.entries(figures.loading))
    for (const [which, v] of Object.entries(visits))
        console.log(`  ${name}, ${which}: ${(v.bytes / 1e6).toFixed(3)} MB in ${v.requests} requests,` +
                    ` first frame of the splash after ${v.firstFrameMs} ms`);
console.log('The salon at scale 2, frames that drew over a scrubbing stroke:');
for (const [name, f] of Object.entries(figures.salonFrameAtScale2))
    console.log(`  ${name} (${f.threads}): median ${f.medianMs} ms, 99th percentile ${f.p99Ms} ms over ${f.framesThatDrew} frames`);
fs.writeFileSync(path.join(out, 'measure.json'), JSON.stringify(figures, null, 1) + '\n');
