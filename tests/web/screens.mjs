// Pictures of the page on a phone for docs/web (not a test): held upright with its notice, and
// held sideways on the start screen and in a run.
//
//   node tests/web/screens.mjs [OUT_DIR]
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';

import { launch, openPage, serve, tapUntil, touch, waitForControl, waitForGame } from './support.mjs';

const out = resolve(process.argv[2] || new URL('../../docs/web', import.meta.url).pathname);
mkdirSync(out, { recursive: true });

// A phone of 390 x 844 CSS pixels; two device pixels to one keeps the pictures small.
const phone = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const browser = await launch();
const site = await serve();
try {
  const upright = await browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
  const page = await openPage(upright, site.url + '?lang=kr');
  await waitForGame(page);
  await page.screenshot({ path: `${out}/phone-portrait-kr.png` });
  await upright.close();

  for (const lang of ['en', 'kr']) {
    const sideways = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
    const game = await openPage(sideways, site.url + `?lang=${lang}&skip-title`);
    await waitForGame(game);
    await touch(game, await waitForControl(game, 'ConsentAccept'));
    await waitForControl(game, 'StartButton');
    await game.waitForTimeout(1500); // the screen's entry animation
    await game.screenshot({ path: `${out}/phone-start-${lang}.png` });
    await tapUntil(game, 'StartButton', (r) => r.state === 'Playing', 'a run');
    await game.waitForTimeout(3000);
    await game.screenshot({ path: `${out}/phone-run-${lang}.png` });
    await sideways.close();
  }
  console.log(`pictures written to ${out}`);
} finally {
  await browser.close();
  site.server.close();
}
