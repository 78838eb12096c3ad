// Figures of the browser build, from one run on this machine (a benchmark, not a test):
//   - the game's own frame work, headless, in Chromium's WebAssembly and natively: the same
//     autoplay run (seed 7, fixed 60 Hz frames) of 600 s and of 3600 s, so the two do the same
//     work and the start is taken out;
//   - the bytes a first visit downloads, gzip-compressed as a web server sends them;
//   - navigation to the first drawn frame of the title, local server;
//   - WebAssembly memory at the end of autoplay runs of growing length (flat = no growth).
//
//   node tests/web/bench.mjs [path/to/native/deeprun]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launch, openPage, serve, waitForGame, webRoot } from './support.mjs';

const native = resolve(process.argv[2] || join(webRoot, '../release/deeprun'));

function firstVisitBytes() {
  let raw = 0;
  let gzip = 0;
  const rows = [];
  for (const name of readdirSync(webRoot)) {
    const file = join(webRoot, name);
    if (!statSync(file).isFile()) continue;
    const body = readFileSync(file);
    const packed = gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gzip += packed;
    rows.push(`${name} ${(body.length / 1024).toFixed(0)} KiB -> ${(packed / 1024).toFixed(0)} KiB`);
  }
  return { raw, gzip, rows };
}

function nativeRun(seconds) {
  const dir = mkdtempSync(join(tmpdir(), 'deeprun-bench-'));
  try {
    const out = execFileSync(native, ['--headless', '--autoplay', '--skip-title', '--seed', '7',
      '--seconds', String(seconds), '--data-dir', dir, '--report', '-'], { encoding: 'utf8' });
    return JSON.parse(out);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function pageRun(browser, url, query) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await openPage(context, url + query);
  await page.waitForFunction(() => window.deeprunReport || window.deeprunError, null, { timeout: 600000, polling: 250 });
  const out = await page.evaluate(() => ({
    report: window.deeprunReport,
    memory: Module.HEAP8 ? Module.HEAP8.length : null,
  }));
  await context.close();
  return out;
}

const browser = await launch();
const site = await serve();
try {
  const bytes = firstVisitBytes();
  console.log('first visit download:');
  for (const row of bytes.rows) console.log('  ' + row);
  console.log(`  total ${(bytes.raw / 1048576).toFixed(2)} MiB, gzip ${(bytes.gzip / 1048576).toFixed(2)} MiB`);

  const firsts = [];
  for (let i = 0; i < 3; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await openPage(context, site.url + '?lang=en');
    await waitForGame(page);
    firsts.push(await page.evaluate(() => window.deeprunFirstFrameMs));
    await context.close();
  }
  console.log(`navigation to the first drawn frame: ${firsts.map((ms) => ms.toFixed(0)).join(', ')} ms`);

  // Two lengths of the same run: their difference is the frames' own work, without the start
  // (data, tables, fonts), which differs far more between the two than a frame does.
  const short = 600;
  const seconds = 3600;
  const webShort = await pageRun(browser, site.url, `?headless&autoplay&skip-title&seed=7&seconds=${short}`);
  const web = await pageRun(browser, site.url, `?headless&autoplay&skip-title&seed=7&seconds=${seconds}`);
  const hereShort = nativeRun(short);
  const here = nativeRun(seconds);
  const perFrame = (long, first) => ((long.wallSeconds - first.wallSeconds) * 1e6) / (long.frames - first.frames);
  const wf = perFrame(web.report, webShort.report);
  const nf = perFrame(here, hereShort);
  console.log(`${seconds} s headless autoplay (seed 7, 60 Hz frames):`);
  console.log(`  WebAssembly wall ${web.report.wallSeconds.toFixed(2)} s (${short} s: ${webShort.report.wallSeconds.toFixed(2)} s), ${wf.toFixed(1)} us a frame`);
  console.log(`  native      wall ${here.wallSeconds.toFixed(2)} s (${short} s: ${hereShort.wallSeconds.toFixed(2)} s), ${nf.toFixed(1)} us a frame`);
  console.log(`  ratio a frame ${(wf / nf).toFixed(2)}, of whole runs ${(web.report.wallSeconds / here.wallSeconds).toFixed(2)}`);
  console.log(`  same run: distance ${web.report.distance} vs ${here.distance}, coins ${web.report.profile.coin} vs ${here.profile.coin}, runs ${web.report.runs} vs ${here.runs}`);

  console.log('WebAssembly memory at the end of autoplay runs:');
  for (const s of [60, 180, 600]) {
    const run = await pageRun(browser, site.url, `?headless&autoplay&skip-title&seed=7&seconds=${s}`);
    console.log(`  ${s} s (${run.report.runs} runs finished): ${(run.memory / 1048576).toFixed(1)} MiB`);
  }
} finally {
  await browser.close();
  site.server.close();
}
