// The browser build in headless Chromium, as a player meets it: the real page, served, played.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { PNG } from './png.mjs';
import {
  controlRect, launch, openPage, report, serve, tapUntil, touch, waitForControl, waitForGame,
  waitForReport,
} from './support.mjs';

let browser;
let site;
before(async () => {
  browser = await launch();
  site = await serve();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// A first visit answers the privacy question; the start screen comes after it.
async function answerConsent(page) {
  await touch(page, await waitForControl(page, 'ConsentAccept'));
}

test('the page loads cleanly, draws the start screen with its Start button and starts a run on a touch', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  const page = await openPage(context, site.url + '?lang=en');
  await waitForGame(page);
  await answerConsent(page);
  const start = await waitForControl(page, 'StartButton');
  await page.waitForTimeout(500); // the screen's entry animation
  const shot = PNG.read(await page.locator('#canvas').screenshot());
  assert.ok(shot.distinctColours() > 200, `the canvas is not blank (${shot.distinctColours()} colours)`);
  // The button stands out from the water behind it.
  const button = shot.meanColour(start);
  const water = shot.meanColour({ x: start.x, y: start.y - start.h * 1.5, w: start.w, h: start.h / 2 });
  assert.ok(Math.hypot(...button.map((c, i) => c - water[i])) > 40,
    `the Start button is visible (${button} against ${water})`);

  const playing = await tapUntil(page, 'StartButton', (r) => r.state === 'Playing', 'a run started by a touch');
  assert.ok(playing.views.includes('UIGamePlay'));
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('an autoplay run earns coins and saves them, and they survive a reload', async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await openPage(context, site.url + '?autoplay&seed=12&skip-title&lang=en');
  await waitForGame(page);
  // The page's clock is the browser's frames, so a run lasts as long as the machine makes it:
  // wait for its end, not for a time.
  const ended = await waitForReport(page, (r) => r.runs >= 1, 'the end of a run', 300000);
  assert.ok(ended.profile.coin > 0, `coins ${ended.profile.coin}`);
  assert.ok(ended.saves > 0, `saves ${ended.saves}`);
  assert.equal(ended.log.error, 0, JSON.stringify(ended.log));
  // Every save is written through to IndexedDB by the game itself; then the write-through a
  // closing tab makes (pagehide) is waited for, so the run's end is surely in.
  assert.ok(await page.evaluate(() => (Module.deeprunStorageFlushes || 0) > 0), 'the saves reached IndexedDB');
  await page.evaluate(() => new Promise((done) => Module.deeprunFlushStorage(done)));

  await page.reload();
  await waitForGame(page);
  const again = await waitForReport(page, (r) => r.frames > 0, 'the game after a reload');
  assert.ok(again.profile.coin >= ended.profile.coin,
    `the coins were kept in IndexedDB (${again.profile.coin} after ${ended.profile.coin})`);
  assert.ok(again.profile.bestScore >= ended.profile.bestScore, 'the best distance was kept');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a damaged save is kept aside and the game starts afresh', async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await openPage(context, site.url + '?lang=en&skip-title');
  await waitForGame(page);
  // What a half-written or tampered file leaves, put where the save lives; reading it takes the
  // game's error paths (and the exceptions they catch) in WebAssembly.
  await page.evaluate(() => new Promise((done) => {
    FS.writeFile('/data/zzzz_False.txt', '{"ver": 0, "submarineGroup": {"submarines": [');
    FS.syncfs(false, done);
  }));
  await page.reload();
  await waitForGame(page);
  const r = await waitForReport(page, (x) => x.frames > 30, 'the game after a damaged save');
  assert.ok(r.log.warning + r.log.error >= 1, `the damage was reported: ${JSON.stringify(r.log)}`);
  assert.ok(r.profile.submarines.length >= 1, 'a fresh profile owns a submarine');
  const kept = await page.evaluate(() => FS.readdir('/data').filter((n) => n.includes('damaged')));
  assert.ok(kept.length >= 1, `the damaged file was kept aside: ${kept}`);
  await context.close();
});

test('two fingers are two controls: the climbing one comes and goes while the other stays down', async () => {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await openPage(context, site.url + '?lang=en&skip-title');
  await waitForGame(page);
  await touch(page, await waitForControl(page, 'ConsentAccept'));
  await tapUntil(page, 'StartButton', (r) => r.state === 'Playing', 'a run');
  const centre = (r, id) => ({ x: r.x + r.w / 2, y: r.y + r.h / 2, id });
  const gun = centre(await waitForControl(page, 'GunButton'), 1);
  const climb = centre(await waitForControl(page, 'ClimbButton'), 2);
  const cdp = await context.newCDPSession(page);
  const fingers = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const height = async () => (await report(page)).player.y;
  const heightGoes = (test, what) => waitForReport(page, (r) => test(r.player.y), what, 10000);

  // The gun's finger stays down all along; the climbing finger comes and goes beside it.
  await fingers('touchStart', [gun]);
  const start = await height();
  await fingers('touchStart', [gun, climb]);
  const up = (await heightGoes((y) => y > start + 1, 'climbing on the second finger')).player.y;
  await fingers('touchEnd', [climb]); // the points named are the ones that lift
  await heightGoes((y) => y < up - 1, 'sinking when the climbing finger lifts');
  await fingers('touchEnd', [gun]);
  await cdp.detach();
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('quitting from the settings says the game has ended instead of leaving a still picture', async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await openPage(context, site.url + '?lang=en&skip-title');
  await waitForGame(page);
  await touch(page, await waitForControl(page, 'ConsentAccept'));
  await tapUntil(page, 'SettingsButton', (r) => r.views.includes('UISettings'), 'the settings');
  // Tapped again while the settings are still coming in, as a player would.
  for (let i = 0; i < 20 && !(await page.locator('#message').isVisible()); i++) {
    await touch(page, await waitForControl(page, 'QuitButton'));
    await page.waitForTimeout(700);
  }
  assert.match(await page.locator('#message').innerText(), /has ended/);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('hiding the page during a run opens the pause view', async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await openPage(context, site.url + '?autoplay&skip-title&lang=kr');
  await waitForGame(page);
  await waitForReport(page, (r) => r.state === 'Playing', 'a run');
  // Switching to another app or tab hides the page. Chromium under a driver keeps every page
  // visible whatever is in front, so the page is told it is hidden as the browser would tell it:
  // the document's state, then its event (the game's own handlers do the rest).
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const paused = await waitForReport(page, (r) => r.views.includes('UIGamePause'), 'the pause view');
  assert.equal(paused.state, 'Pause');
  await page.waitForTimeout(1000);
  const later = await report(page);
  assert.ok(later.views.includes('UIGamePause') && later.state === 'Pause', 'the run does not resume by itself');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a phone held upright is asked to turn; held sideways it draws with every device pixel', async () => {
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const context = await browser.newContext(phone);
  const page = await openPage(context, site.url + '?lang=kr');
  await waitForGame(page);
  assert.ok(await page.locator('#rotate').isVisible(), 'the turn notice shows in portrait');
  assert.match(await page.locator('#rotate').innerText(), /가로/);
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(500);
  assert.ok(!(await page.locator('#rotate').isVisible()), 'no notice in landscape');
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [844 * 3, 390 * 3], 'the canvas has the device pixels');
  assert.ok(await controlRect(page, 'ConsentAccept'), 'the game lays out for the new shape');
  assert.deepEqual(page.problems, []);
  await context.close();
});
