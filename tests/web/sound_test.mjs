// The baked sounds as the browser decodes them: Chromium's decodeAudioData, at the rate of a
// context of 44.1 kHz and of one of 48 kHz (most devices' own), gives each loop exactly the
// samples baked (neither padded nor clipped, so a looping AudioBufferSourceNode plays no gap) and
// a join that is a step no bigger than the steps inside it (no click); a one-shot loses at most
// the last 3 ms of its fade-out.
//
//   TRIMORA_ASSETS=build/release/baked node --test tests/web/sound_test.mjs
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, serveStatic } from './harness.mjs';

const assets = path.resolve(process.env.TRIMORA_ASSETS ?? 'build/release/baked');
const here = path.dirname(new URL(import.meta.url).pathname);

// The new sounds (the game's Ogg Vorbis ones, which the baker makes) and whether each loops, from
// the game's table of sounds.
function newSounds() {
    const table = fs.readFileSync(path.join(here, '../../Classes/Sounds.h'), 'utf8');
    const body = table.slice(table.indexOf('kSounds = '));
    return [...body.matchAll(/\{Sound::\w+, "([a-z0-9_]+\.ogg)", (true|false)\}/g)].map((m) => ({ file: m[1], loop: m[2] === 'true' }));
}

// The length an Ogg file gives itself: the granule position of its last page.
function oggLength(bytes) {
    for (let at = bytes.length - 27; at >= 0; --at)
        if (bytes.toString('latin1', at, at + 4) === 'OggS' && (bytes[at + 5] & 4)) return Number(bytes.readBigInt64LE(at + 6));
    return -1;
}

describe('baked sounds in Chromium', () => {
    let browser, server, page;
    const sounds = newSounds();
    before(async () => {
        server = await serveStatic(assets);
        browser = await launchBrowser();
        page = await browser.newPage();
        // A blank page of the server's origin, from which the sounds are fetched.
        await page.route(server.url + 'blank.html', (route) => route.fulfill({ contentType: 'text/html', body: '<!doctype html>' }));
        await page.goto(server.url + 'blank.html');
    });
    after(async () => {
        await browser?.close();
        server?.close();
    });

    it('knows the sounds', () => assert.ok(sounds.length > 40 && sounds.some((s) => s.loop) && sounds.some((s) => !s.loop)));

    for (const rate of [44100, 48000]) {
        it(`decodes every new sound to its whole length, loops joined without a click, at ${rate} Hz`, async () => {
            const results = await page.evaluate(async ({ sounds, rate }) => {
                const found = [];
                for (const { file, loop } of sounds) {
                    const bytes = await (await fetch('/' + file)).arrayBuffer();
                    const context = new OfflineAudioContext(1, 1, rate);
                    const buffer = await context.decodeAudioData(bytes);
                    const s = buffer.getChannelData(0);
                    let biggest = 0;
                    for (let i = 1; i < s.length; ++i) biggest = Math.max(biggest, Math.abs(s[i] - s[i - 1]));
                    found.push({ file, loop, length: buffer.length, seam: Math.abs(s[0] - s[s.length - 1]), biggest });
                }
                return found;
            }, { sounds, rate });
            for (const r of results) {
                const baked = oggLength(fs.readFileSync(path.join(assets, r.file)));
                const expected = baked * rate / 44100;
                if (r.loop) {
                    assert.equal(r.length, expected, `${r.file}: ${r.length} samples decoded, ${expected} baked`);
                    assert.ok(r.seam <= r.biggest, `${r.file}: a step of ${r.seam} where the loop starts over, at most ${r.biggest} inside`);
                } else {
                    // Chromium leaves off up to one short block's half (128 samples, 3 ms) at the end
                    // of some one-shots: the last of the 15 ms in which they fade out to silence.
                    const shortest = Math.floor(expected - 128 * rate / 44100);
                    assert.ok(r.length >= shortest && r.length <= Math.ceil(expected), `${r.file}: ${r.length} samples decoded, ${expected} baked`);
                }
            }
        });
    }
});
