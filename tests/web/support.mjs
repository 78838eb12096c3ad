// What the page's tests share: the built page served on 127.0.0.1, Debian's Chromium driven by
// playwright-core, and a page object that records what a player's browser would complain about.
import { execFileSync } from 'node:child_process';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { startServer } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const webRoot = process.env.DEEPRUN_WEB_ROOT || resolve(here, '../../build/web');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH; try the next name
    }
  }
  throw new Error('no Chromium on PATH (set CHROMIUM to its path)');
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    // WebGL on the CPU, and none of the browser's own traffic (there is no network here).
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=no-user-gesture-required'],
  });
}

export async function serve(root = webRoot, port = 0) {
  const server = await startServer({ root, port });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// The site gone, as for a player with no network: the server closed, its open connections too.
export function stopServing(site) {
  site.server.closeAllConnections();
  return new Promise((resolveStop) => site.server.close(resolveStop));
}

// A page that keeps every console error, page error and failed or refused request.
export async function openPage(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  page.problems = problems;
  await page.goto(url);
  return page;
}

export async function waitForGame(page, timeout = 60000) {
  await page.waitForFunction(() => window.deeprunReady || window.deeprunError, null, { timeout });
  const error = await page.evaluate(() => window.deeprunError);
  if (error) throw new Error(`the page says: ${error}`);
}

// The report as the game would write it now.
export async function report(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._deeprun_report_now())));
}

// Where a control is, in CSS pixels; null while it is not on screen.
export async function controlRect(page, name) {
  const text = await page.evaluate((n) => Module.UTF8ToString(Module.ccall('deeprun_control_rect', 'number', ['string'], [n])), name);
  const rect = JSON.parse(text);
  return rect.w ? rect : null;
}

export async function waitForControl(page, name, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const rect = await controlRect(page, name);
    if (rect) return rect;
    if (Date.now() - start > timeout) throw new Error(`${name} never came on screen`);
    await page.waitForTimeout(200);
  }
}

export async function waitForReport(page, test, what, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const r = await report(page);
    if (test(r)) return r;
    if (Date.now() - start > timeout) throw new Error(`${what} did not happen: ${JSON.stringify(r).slice(0, 400)}`);
    await page.waitForTimeout(200);
  }
}

// Taps a control until the game shows the tap's effect: a screen that is still coming in takes
// no taps yet, and a player taps again, so the test does too.
export async function tapUntil(page, name, test, what, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    await touch(page, await waitForControl(page, name, timeout));
    try {
      return await waitForReport(page, test, what, 1500);
    } catch (error) {
      if (Date.now() - start > timeout) throw error;
    }
  }
}

// A finger on the screen, through the DevTools protocol as a phone's touch screen would send it.
export async function touch(page, rect) {
  const cdp = await page.context().newCDPSession(page);
  const point = { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
