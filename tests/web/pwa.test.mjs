// The page as an installed app: its manifest and icons, the offline copy, and a new version
// reaching a player who has the old one, with the save kept.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { PNG } from './png.mjs';
import { launch, openPage, report, serve, stopServing, waitForGame, webRoot } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const version = async (page) => page.evaluate(() => document.querySelector('meta[name="deeprun-version"]').content);

// Once the first visit's worker has taken the page over, every file is in its cache.
async function waitForOfflineCopy(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
}

async function cachedFiles(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      files[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    }
    return files;
  });
}

// The name of the cache that serves the page, asked of its worker.
async function cacheName(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => resolve(event.data.cache);
    navigator.serviceWorker.controller.postMessage({ type: 'version' }, [channel.port2]);
  }));
}

async function autoplayReport(page) {
  await page.waitForFunction(() => window.deeprunReport, null, { timeout: 90000, polling: 500 });
  return page.evaluate(() => window.deeprunReport);
}

test('the manifest is installable in both languages, its icons have the stated sizes, and the install button waits for the prompt', async () => {
  const site = await serve();
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  try {
    for (const [lang, file, name] of [['en', 'manifest.webmanifest', 'Deep Run'], ['kr', 'manifest-kr.webmanifest', '딥 런']]) {
      const page = await openPage(context, `${site.url}?lang=${lang}`);
      await waitForGame(page);
      const cdp = await context.newCDPSession(page);
      const shown = await cdp.send('Page.getAppManifest');
      assert.ok(shown.url.endsWith('/' + file), `the ${lang} page links ${file} (${shown.url})`);
      assert.deepEqual(shown.errors, [], `${file} parses cleanly`);
      const manifest = JSON.parse(shown.data);
      assert.equal(manifest.name, name);
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'landscape');
      assert.equal(manifest.background_color, manifest.theme_color);
      // The test's browser profile is a private one, where Chromium installs nothing; that is
      // the one objection a player's browser would not have.
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      const objections = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
      assert.deepEqual(objections, [], `Chromium would install the ${lang} page`);
      await cdp.detach();

      for (const icon of manifest.icons) {
        const response = await context.request.get(new URL(icon.src, shown.url).href);
        assert.equal(response.status(), 200, icon.src);
        assert.equal(response.headers()['content-type'], icon.type, icon.src);
        const png = PNG.read(await response.body());
        assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
        // A launcher cuts a maskable icon to its own shape: nothing may show through its corners.
        const corner = png.rgba[3];
        if (icon.purpose === 'maskable') assert.equal(corner, 255, `${icon.src} is full-bleed`);
        else assert.equal(corner, 0, `${icon.src} has its own rounded corners`);
      }

      // Chromium offers its prompt only after a player has used the page for a while; the page
      // shows its button when the event comes, and the button hands over to the prompt.
      assert.ok(await page.locator('#install').isHidden(), 'no install button without the prompt');
      await page.evaluate(() => {
        const offer = new Event('beforeinstallprompt', { cancelable: true });
        offer.prompt = () => {
          window.installPrompted = true;
          return Promise.resolve();
        };
        window.dispatchEvent(offer);
        window.installDefaultPrevented = offer.defaultPrevented;
      });
      const install = page.locator('#install');
      assert.ok(await install.isVisible(), 'the install button shows with the prompt');
      assert.equal(await install.innerText(), lang === 'kr' ? '설치' : 'Install');
      await install.click();
      assert.deepEqual(await page.evaluate(() => [window.installPrompted, window.installDefaultPrevented]), [true, true]);
      assert.ok(await install.isHidden(), 'the prompt is offered once');
      assert.deepEqual(page.problems, []);
      await page.close();
    }
  } finally {
    await context.close();
    await stopServing(site);
  }
});

test('after one visit the game opens and plays a run with no network', async () => {
  const site = await serve();
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  try {
    const page = await openPage(context, `${site.url}?lang=en`);
    await waitForGame(page);
    await waitForOfflineCopy(page);
    const built = (await readdir(webRoot)).filter((f) => f !== 'sw.js').sort();
    const cached = Object.values(await cachedFiles(page));
    assert.deepEqual(cached, [built], 'one cache with every file of the build');

    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await stopServing(site);
    await page.goto(`${site.url}?autoplay&seconds=12&seed=7&skip-title&lang=en`);
    await waitForGame(page);
    const final = await autoplayReport(page);
    assert.ok(final.views.includes('UIGamePlay') && final.distance > 0 && final.profile.coin > 0,
      `a run was played: ${JSON.stringify(final).slice(0, 300)}`);
    assert.equal(final.log.error, 0, JSON.stringify(final.log));
    assert.deepEqual(page.problems, []);
  } finally {
    await context.close();
    await stopServing(site).catch(() => {});
  }
});

// The same build under another version, as the next deployment would be: only the page's own
// files name the version, and the worker lists their digests. A half-done deployment has the
// new worker but an old file.
async function nextBuild(root, from, to, { halfDone = false } = {}) {
  const dir = await mkdtemp(join(tmpdir(), 'deeprun-next-'));
  await cp(root, dir, { recursive: true, preserveTimestamps: true });
  const sha = (text) => createHash('sha256').update(text).digest('hex');
  let worker = await readFile(join(dir, 'sw.js'), 'utf8');
  for (const file of ['index.html', 'page.js']) {
    const text = await readFile(join(dir, file), 'utf8');
    assert.ok(text.includes(from), `${file} names the version`);
    const changed = text.replaceAll(from, to);
    worker = worker.replace(sha(text), sha(changed));
    if (!halfDone || file !== 'page.js') await writeFile(join(dir, file), changed);
  }
  assert.ok(worker.includes(`'${from}'`), 'sw.js names the version');
  await writeFile(join(dir, 'sw.js'), worker.replaceAll(from, to));
  return dir;
}

// What became of the worker that the browser found at the page's last check.
async function nextWorkerState(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (!worker) return 'none';
    if (worker.state !== 'installing') return worker.state;
    return new Promise((resolve) => worker.addEventListener('statechange', () => {
      if (worker.state !== 'installing') resolve(worker.state);
    }));
  });
}

test('a new version is announced once, restarts into its own files and reads the old version\'s save; a half-done deployment is not taken', async () => {
  let site = await serve();
  const port = site.server.address().port;
  const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
  let half;
  let next;
  let third;
  try {
    const page = await openPage(context, `${site.url}?autoplay&seconds=12&seed=7&skip-title&lang=en`);
    await waitForGame(page);
    await waitForOfflineCopy(page);
    const first = await version(page);
    const saved = await autoplayReport(page);
    assert.ok(saved.profile.coin > 0, `the first version saved coins (${saved.profile.coin})`);
    await page.waitForFunction(() => (Module.deeprunStorageFlushes || 0) > 0, null, { timeout: 10000 });

    // A deployment caught half done is not taken: the page stays whole at the first version.
    half = await nextBuild(webRoot, first, `${first}-half`, { halfDone: true });
    await stopServing(site);
    site = await serve(half, port);
    assert.equal(await nextWorkerState(page), 'redundant', 'a worker whose files do not match is dropped');
    assert.equal(Object.keys(await cachedFiles(page)).length, 1, 'and its cache with it');

    next = await nextBuild(webRoot, first, `${first}-next`);
    await stopServing(site);
    site = await serve(next, port);

    // The running version keeps serving the page whole while the next one gets ready.
    await page.goto(`${site.url}?lang=en`);
    await waitForGame(page);
    const notice = page.locator('#update');
    await notice.waitFor({ state: 'visible', timeout: 30000 });
    assert.match(await notice.innerText(), /new version/);
    assert.equal(await version(page), first, 'the page is still all of the first version');

    // Said once: the next start of the old version (the player played on) keeps quiet.
    await page.reload();
    await waitForGame(page);
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting, null, { timeout: 10000 });
    await page.waitForTimeout(1000);
    assert.ok(await notice.isHidden(), 'no second notice for the same version');
    assert.equal(await version(page), first);

    // Closing the game is a restart too: its next start is the new version, with the old save.
    await page.close();
    const fresh = await openPage(context, `${site.url}?lang=en`);
    await waitForGame(fresh);
    assert.equal(await version(fresh), `${first}-next`, 'the next start opens the new version');
    assert.equal((await report(fresh)).profile.coin, saved.profile.coin, 'the new version reads the old save');
    assert.deepEqual(Object.keys(await cachedFiles(fresh)), [await cacheName(fresh)], 'the old cache is gone');

    // The notice's button restarts into the version after it, at once.
    third = await nextBuild(next, `${first}-next`, `${first}-third`);
    await stopServing(site);
    site = await serve(third, port);
    await fresh.reload();
    await waitForGame(fresh);
    await fresh.locator('#update').waitFor({ state: 'visible', timeout: 30000 });
    await Promise.all([fresh.waitForEvent('load', { timeout: 30000 }), fresh.locator('#restart').click()]);
    await waitForGame(fresh);
    assert.equal(await version(fresh), `${first}-third`, 'the restart opens the new version');
    assert.ok(await fresh.locator('#update').isHidden());
    assert.deepEqual(Object.keys(await cachedFiles(fresh)), [await cacheName(fresh)], 'the old cache is gone');
    assert.equal((await report(fresh)).profile.coin, saved.profile.coin, 'the save is still read');
    assert.deepEqual(page.problems, []);
    assert.deepEqual(fresh.problems, []);
  } finally {
    await context.close();
    await stopServing(site).catch(() => {});
    for (const dir of [half, next, third]) if (dir) await rm(dir, { recursive: true, force: true });
  }
});
