// The browser build in a real browser: Debian's Chromium, headless, with WebGL through
// SwiftShader, driven by playwright-core; the page served from 127.0.0.1 by scripts/web_serve.py.
//   node --test tests/web/web.test.mjs
// Environment: TIDDOK_WEB_DIR (default build/web), TIDDOK_GAME (the native desktop game, for
// the reference picture; default build/release/tiddok), CHROMIUM (default: chromium on PATH).
// Its scratch files (browser profiles, pictures) go to build/web-test.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng, comparePictures } from './png.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.TIDDOK_WEB_DIR || path.join(root, 'build/web');
const game = process.env.TIDDOK_GAME || path.join(root, 'build/release/tiddok');
const scratch = path.join(root, 'build/web-test');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium; or set CHROMIUM)');
}

// WebGL in a headless browser without a GPU: SwiftShader. The network switches keep a closed
// machine from trying to reach anything.
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];

let server, base;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'tiddok.html')), `no browser build in ${webDir} (scripts/web.sh)`);
  fs.rmSync(scratch, { recursive: true, force: true });
  fs.mkdirSync(scratch, { recursive: true });
  server = spawn('python3', [path.join(root, 'scripts/web_serve.py'), webDir, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  base = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/(http:\/\/127\.0\.0\.1:\d+)\//);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
    setTimeout(() => reject(new Error('the server did not start')), 15000);
  });
});

after(() => { if (server) server.kill(); });

// A browser with its own profile folder: the same folder again is the same player.
async function openBrowser(profile) {
  return chromium.launchPersistentContext(path.join(scratch, profile), {
    executablePath: findChromium(), headless: true, args: browserArgs, viewport: { width: 540, height: 960 },
  });
}

async function openPage(context, query) {
  const page = context.pages()[0] || await context.newPage();
  await page.goto(`${base}/tiddok.html${query}`);
  return page;
}

async function waitFor(page, what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun
      ? JSON.parse(Module.ccall('tiddok_web_state', 'string', [], [])) : null);
    if (s && check(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
    await page.waitForTimeout(100);
  }
}

// Clicks where the game says the target is, with the browser's own mouse.
async function click(page, target, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const at = await page.evaluate((t) => JSON.parse(Module.ccall('tiddok_web_locate', 'string', ['string'], [t])),
                                   JSON.stringify(target));
    if (at.x !== undefined) {
      await page.mouse.click(at.x, at.y);
      return;
    }
    if (Date.now() > end) throw new Error(`cannot click ${JSON.stringify(target)}: ${at.error}`);
    await page.waitForTimeout(100);
  }
}

test('frame 300 at a fixed seed and step matches the desktop game\'s picture of it', async () => {
  const args = ['--seed', '7', '--fixed-dt', '--mute', '--frames', '300', '--screenshot'];
  const desktopShot = path.join(scratch, 'desktop300.png');
  const run = spawnSync('xvfb-run', ['-a', game, ...args, desktopShot, '--data-dir', path.join(scratch, 'desktop-data')],
                        { encoding: 'utf8', timeout: 120000 });
  assert.equal(run.status, 0, `the desktop game: ${run.stderr}`);

  const context = await openBrowser('frame300');
  try {
    const page = await openPage(context, '?seed=7&fixed-dt=1&mute=1&frames=300&screenshot=1');
    await page.waitForFunction(() => window.tiddokStatus !== undefined, null, { timeout: 120000 });
    assert.equal(await page.evaluate(() => window.tiddokStatus), 0);
    const png = Buffer.from(await page.evaluate(() => tiddokScreenshot()));
    fs.writeFileSync(path.join(scratch, 'browser300.png'), png);
    const diff = comparePictures(decodePng(png), decodePng(fs.readFileSync(desktopShot)), 8);
    assert.ok(diff.sameSize, 'the two pictures differ in size');
    // Two software rasterisers (SwiftShader, Mesa's) round gradients apart by a few levels.
    assert.ok(diff.largest <= 24, `a pixel differs by ${diff.largest} levels`);
    assert.ok(diff.differing <= 540 * 960 / 100, `${diff.differing} pixels differ by more than 8 levels`);
  } finally {
    await context.close();
  }
});

test('a player goes from the title menu to stage 1 and a swap changes the board', async () => {
  const context = await openBrowser('live');
  try {
    const page = await openPage(context, '?seed=3&mute=1&no-intro=1');
    await waitFor(page, 'the title menu with its offer', (s) => s.scene === 2 && s.windows.includes('StartQuickGift'));
    await page.waitForTimeout(1200);  // its buttons pop in
    await click(page, { window: 'StartQuickGift', widget: 'btn_close' });
    await waitFor(page, 'the offer closed', (s) => s.windows.length === 0);
    await click(page, 'play');
    await waitFor(page, 'the stage map', (s) => s.scene === 3);
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(scratch, 'map.png') });
    await click(page, 'tree_0');
    await waitFor(page, 'the start window', (s) => s.windows.includes('GameStartShow'));
    await page.waitForTimeout(1200);
    await click(page, 'btn_start');
    const ready = await waitFor(page, 'stage 1 waiting for the player', (s) => s.scene === 4 && s.board && s.board.waits);
    assert.ok(ready.board.hint.length >= 2, 'the board shows a hint');
    assert.ok(ready.board.swap, 'the board has a swap that makes a line');
    await page.waitForTimeout(1000);  // the last rows' pop-in ends: the picture shows the board as played
    await page.screenshot({ path: path.join(scratch, 'board.png') });
    // A swap that makes a line, made with the mouse: a click on each of its two cells.
    const [a, b] = ready.board.swap;
    await click(page, a);
    await click(page, b);
    const after = await waitFor(page, 'the board changed', (s) => s.board && s.board.gems.join() !== ready.board.gems.join());
    assert.notDeepEqual(after.board.gems, ready.board.gems);
  } finally {
    await context.close();
  }
});

test('a setting outlives a reload in the same profile, and a fresh profile starts fresh', async () => {
  let context = await openBrowser('settings');
  try {
    let page = await openPage(context, '?mute=1');
    const first = await waitFor(page, 'the title menu', (s) => s.scene === 2 && s.windows.includes('StartQuickGift'));
    assert.equal(first.music, true);
    await page.waitForTimeout(1200);
    await click(page, { window: 'StartQuickGift', widget: 'btn_close' });
    await waitFor(page, 'the offer closed', (s) => s.windows.length === 0);
    await click(page, 'btn_setting');
    await waitFor(page, 'the settings', (s) => s.windows.includes('Setting'));
    await page.waitForTimeout(1200);
    await click(page, { window: 'Setting', widget: 'backgroundMusic/off' });
    await click(page, { window: 'Setting', widget: 'btn_save' });
    await waitFor(page, 'the music off', (s) => s.music === false && !s.windows.includes('Setting'));
    await page.waitForTimeout(500);  // the write back to the browser's storage
    await page.reload();
    const again = await waitFor(page, 'the title menu after the reload', (s) => s.scene === 2);
    assert.equal(again.music, false, 'the music switch was not kept');
  } finally {
    await context.close();
  }
  context = await openBrowser('settings-fresh');
  try {
    const page = await openPage(context, '?mute=1');
    const fresh = await waitFor(page, 'the title menu', (s) => s.scene === 2);
    assert.equal(fresh.music, true, 'a fresh profile has the music on');
  } finally {
    await context.close();
  }
});

test('bad address options are refused with a message on the page', async () => {
  const context = await openBrowser('refusals');
  try {
    const cases = [['?seed=abc', "--seed takes a whole number, not 'abc'"],
                   ['?stage=999', '--stage takes a stage index from 0 to 199'],
                   ['?volume=3', "unknown address option 'volume'"]];
    for (const [query, says] of cases) {
      const page = await openPage(context, query);
      await page.waitForFunction(() => (window.tiddokMessages || []).length > 0, null, { timeout: 60000 });
      const text = await page.locator('#message').textContent();
      assert.ok(text.includes(says), `${query}: the page said '${text}'`);
      assert.equal(await page.locator('#message').isVisible(), true);
      const scene = await page.evaluate(() => JSON.parse(Module.ccall('tiddok_web_state', 'string', [], [])).scene);
      assert.equal(scene, -1, `${query}: the game started anyway`);
    }
  } finally {
    await context.close();
  }
});
