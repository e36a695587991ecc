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
import fs from 'node:fs';
import path from 'node:path';
import { decodePng } from './png.mjs';
import { H, W, compareWithHeadless, drag, launchBrowser, nextFrames, nodes, openGame, out, pictureDifference,
         playIntoSalon, replayHeadless, scrubbingStroke, serveStatic, site, state, tap, waitForGame, waitForScene,
         windowPoint } from './harness.mjs';

// ---- The tests ----

let server, browser, context, page;

before(async () => {
    server = await serveStatic(site);
    browser = await launchBrowser();
    context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true });
    page = await openGame(context, server.url);
});

after(async () => {
    await browser?.close();
    server?.close();
});

describe('the page plays the game as headless does', () => {
    it('taps through the splash, the main menu and character selection into a salon', async () => {
        await playIntoSalon(page);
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
        await drag(page, scrubbingStroke());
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

    it('takes a step of the drawing back on Ctrl+Z and puts it again on Ctrl+Shift+Z', async () => {
        const before = (await state(page)).state;
        assert.ok(before.undoableSteps > 0, 'nothing drawn to take back');
        await page.keyboard.press('Control+z');
        await nextFrames(page, 3);
        assert.equal((await state(page)).state.undoableSteps, before.undoableSteps - 1);
        await page.keyboard.press('Control+Shift+z');
        await nextFrames(page, 3);
        assert.equal((await state(page)).state.undoableSteps, before.undoableSteps);
        assert.match((await page.evaluate(() => window.trimora.record())), /\nundo\n[\s\S]*\bredo\n/);
    });

    it('takes Escape and the browser\'s back as the back key', async () => {
        await page.keyboard.press('Escape');  // the drawing scene's back key: character selection
        await waitForScene(page, 'Choose_char');
        await page.evaluate(() => history.back());  // the browser's back: the main menu
        await waitForScene(page, 'HelloWorld');
        assert.equal(new URL(page.url()).pathname, '/');
    });

    it('letterboxes the frame in a desktop window of another shape and takes clicks through the letterbox', async () => {
        // A window with a mouse: a landscape touch page would ask to be turned instead.
        const desktop = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
        try {
            const wide = await openGame(desktop, server.url);
            await waitForScene(wide, 'SplashActivity');
            await tap(wide, 398, 177);
            await waitForScene(wide, 'HelloWorld');
            await nextFrames(wide, 3);
            const shot = decodePng(await wide.screenshot({ path: path.join(out, 'letterboxed_page.png') }));
            // 800 high: the frame is 600 wide, with bars of 340 on either side.
            const box = { x: 340, w: 600 };
            const at = (x, y) => Array.from(shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3));
            for (const [x, y] of [[0, 0], [339, 400], [940, 400], [1279, 799]]) assert.deepStrictEqual(at(x, y), [0, 0, 0]);
            assert.notDeepStrictEqual(at(box.x + 300, 400), [0, 0, 0]);
            // The main menu's start button near window point (160, 96), where the letterbox shows
            // it: at whole page pixels, (465, 725), so no rounding of the mouse's place shows.
            const scale = box.w / W;
            for (const type of ['mouseDown', 'mouseUp']) {
                await wide.mouse.move(box.x + 160 * scale, (H - 96) * scale);
                await (type === 'mouseDown' ? wide.mouse.down() : wide.mouse.up());
                await nextFrames(wide);
            }
            await waitForScene(wide, 'Choose_char');
            assert.match(await wide.evaluate(() => window.trimora.record()), /\ndown 160 96\n(frames \d+\n)?up 160 96\n/);
            // A press on a bar touches nothing.
            const delivered = async () => (await wide.evaluate(() => window.trimora.record()))
                .split('\n').filter((line) => line && !line.startsWith('frames ') && !line.startsWith('#'));
            const before = await delivered();
            await wide.mouse.move(100, 400);
            await wide.mouse.down();
            await nextFrames(wide);
            await wide.mouse.up();
            await nextFrames(wide, 3);
            assert.deepStrictEqual(await delivered(), before);
        } finally {
            await desktop.close();
        }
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
        await waitForGame(page);
        const afterReload = await page.evaluate(() => ({
            files: window.trimora.dataFiles().sort(),
            pictures: FS.readdir('/data/Pictures').sort(),
            picture: Array.from(FS.readFile('/data/Image_Save.png').slice(0, 64)),
            settings: window.trimora.state().settings,
        }));
        assert.deepStrictEqual(afterReload, before);
    });
});
