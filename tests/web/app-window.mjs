// A picture of the game as an app in Chromium (docs/web-app.png): the built page is served and
// opened in an app window (--app, the window an installed app gets) on a virtual X screen
// (Xvfb), which is then read back from the screen. Not a test; run it again after a change to
// how the app looks.
//
//   node tests/web/app-window.mjs [out.png]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { deflateSync } from 'node:zlib';

import { chromium } from 'playwright-core';

import { serve, stopServing, webRoot } from './support.mjs';

const out = resolve(process.argv[2] || join(webRoot, '../../docs/web-app.png'));
const screen = { width: 1400, height: 900 };
const windowSize = { width: 1280, height: 720 };

// The X screen as Xvfb keeps it in its frame-buffer file: an XWD image, 32 bits a pixel.
function readScreen(file, crop) {
  const xwd = readFileSync(file);
  const field = (i) => xwd.readUInt32BE(i * 4);
  const headerSize = field(0);
  const [width, height, byteOrder, bitsPerPixel, bytesPerLine, colours] = [field(4), field(5), field(7), field(11), field(12), field(19)];
  if (bitsPerPixel !== 32) throw new Error(`the X screen has ${bitsPerPixel} bits a pixel`);
  const pixels = headerSize + colours * 12;
  const x0 = Math.max(0, crop.x);
  const y0 = Math.max(0, crop.y);
  const w = Math.min(width - x0, crop.width);
  const h = Math.min(height - y0, crop.height);
  const rows = Buffer.alloc(h * (w * 3 + 1));
  for (let y = 0; y < h; y++) {
    const row = y * (w * 3 + 1);
    for (let x = 0; x < w; x++) {
      const p = pixels + (y0 + y) * bytesPerLine + (x0 + x) * 4;
      const v = byteOrder === 0 ? xwd.readUInt32LE(p) : xwd.readUInt32BE(p);
      rows[row + 1 + x * 3] = (v >> 16) & 255;
      rows[row + 2 + x * 3] = (v >> 8) & 255;
      rows[row + 3 + x * 3] = v & 255;
    }
  }
  return { width: w, height: h, rows };
}

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function png({ width, height, rows }) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'ascii');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 2, 0, 0, 0], 8); // 8-bit RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const work = mkdtempSync(join(tmpdir(), 'deeprun-app-'));
const display = `:${90 + Math.floor(Math.random() * 100)}`;
const xvfb = spawn('Xvfb', [display, '-screen', '0', `${screen.width}x${screen.height}x24`, '-fbdir', work, '-nolisten', 'tcp', '-nocursor'],
  { stdio: 'ignore' });
const site = await serve(webRoot, 8765);
let browser;
let chrome;
try {
  await new Promise((r) => setTimeout(r, 1000));
  const port = 9300 + Math.floor(Math.random() * 500);
  chrome = spawn('chromium', ['--no-sandbox', '--test-type', `--remote-debugging-port=${port}`, `--user-data-dir=${join(work, 'profile')}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--password-store=basic',
    '--window-position=0,0', `--window-size=${windowSize.width},${windowSize.height}`, '--lang=en-US', `--app=${site.url}?lang=en`],
  { stdio: 'ignore', detached: true, env: { ...process.env, DISPLAY: display } });
  for (let i = 0; ; i++) {
    try {
      browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
      break;
    } catch (error) {
      if (i > 40) throw error;
      await new Promise((r) => setTimeout(r, 250));
    }
  }
  const page = await (async () => {
    for (let i = 0; i < 100; i++) {
      const found = browser.contexts().flatMap((c) => c.pages()).find((p) => p.url().startsWith(site.url));
      if (found) return found;
      await new Promise((r) => setTimeout(r, 100));
    }
    return null;
  })();
  if (!page) throw new Error('the app window has no page');
  const cdp = await browser.newBrowserCDPSession();
  const { targetInfos } = await cdp.send('Target.getTargets');
  const { targetId } = targetInfos.find((t) => t.type === 'page' && t.url.startsWith(site.url));
  const { windowId } = await cdp.send('Browser.getWindowForTarget', { targetId });
  await cdp.send('Browser.setWindowBounds', { windowId, bounds: { left: 0, top: 0, ...windowSize } });
  await page.waitForFunction(() => window.deeprunReady, null, { timeout: 60000 });
  // A first start asks the privacy question; the picture is of the title behind it.
  const rect = async (name) => JSON.parse(await page.evaluate((n) => Module.UTF8ToString(Module.ccall('deeprun_control_rect', 'number', ['string'], [n])), name));
  for (let i = 0; i < 100 && !(await rect('ConsentAccept')).w; i++) await page.waitForTimeout(100);
  const accept = await rect('ConsentAccept');
  if (accept.w) await page.mouse.click(accept.x + accept.w / 2, accept.y + accept.h / 2);
  await page.waitForTimeout(6000); // the title's entry animation
  // This window is not installed, so Chromium still offers to install it; an installed app's
  // window never has that button.
  await page.evaluate(() => {
    document.getElementById('install').hidden = true;
  });
  await page.waitForTimeout(200);
  const { bounds } = await cdp.send('Browser.getWindowBounds', { windowId });
  const crop = { x: bounds.left, y: bounds.top, width: bounds.width, height: bounds.height };
  writeFileSync(out, png(readScreen(join(work, 'Xvfb_screen0'), crop)));
  console.log(`${out}: the app window, ${bounds.width} x ${bounds.height}`);
} finally {
  await browser?.close().catch(() => {});
  // chromium is Debian's wrapper script: the browser is in its process group.
  if (chrome && chrome.exitCode === null) {
    const exited = new Promise((r) => chrome.once('exit', r));
    process.kill(-chrome.pid);
    await exited;
  }
  await stopServing(site);
  xvfb.kill();
  rmSync(work, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
}
