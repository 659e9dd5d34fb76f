// Plays the browser build in headless Chromium: menu, consent (stored in IndexedDB and read back
// after a reload), play (tapped on a touch screen), the controls overlay's continue button, walking
// with WASD and shooting with the pointer. Checks the screenshots and fails on any console error or page error. Prints the
// median frame time measured in the page while the level runs.
//   node web/play-test.mjs --site build/web/site --out build/web/play [--chromium /usr/bin/chromium]
import { createServer } from 'node:http';
import { readFile, mkdir, writeFile } from 'node:fs/promises';
import { extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const options = { site: 'build/web/site', out: 'build/web/play', chromium: '/usr/bin/chromium', frames: 600 };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || process.argv[i + 1] === undefined) {
    console.error('play-test: unknown or incomplete option ' + process.argv[i]);
    process.exit(2);
  }
  options[key] = key === 'frames' ? Number(process.argv[i + 1]) : process.argv[i + 1];
}
const WIDTH = 1280, HEIGHT = 720;
// Places on a 1280x720 page (the UI is laid out on 1920x1080 and scaled by 2/3).
const PLAY_BUTTON = { x: 640, y: 413 };     // MainMenu playBtn: centre, 80 below the middle
const CONSENT_RANDOM = { x: 1102, y: 676 }; // the consent banner's "Random" answer
const CONTINUE_BUTTON = { x: 640, y: 640 }; // ControlsOverlay continueBtn: bottom centre, 60 up
const AMMO_TEXT = { x: 670, y: 45, w: 90, h: 40 };  // the HUD's "12/12" beside the weapon
const PLAYER_BOX = { x: 300, y: 100, w: 660, h: 380 }; // the world around the player, without the HUD
const APP_DATA = '/home/web_user/.local/share/rollfire';

function fail(message) {
  console.error('play-test: FAIL: ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

// A static server for the site on an ephemeral loopback port.
async function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = resolve(root, '.' + (path === '/' ? '/index.html' : path));
    if (!file.startsWith(resolve(root) + '/')) return response.writeHead(403).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise(done => server.listen(0, '127.0.0.1', done));
  return server;
}

// Image checks on decoded screenshots.
function stats(image, box = { x: 0, y: 0, w: image.width, h: image.height }) {
  let sum = [0, 0, 0], count = 0, bright = 0;
  const colours = new Set();
  for (let y = box.y; y < box.y + box.h; ++y)
    for (let x = box.x; x < box.x + box.w; ++x) {
      const i = (y * image.width + x) * 4, r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
      sum[0] += r; sum[1] += g; sum[2] += b; ++count;
      if (r + g + b > 90) ++bright;
      colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
    }
  return { mean: sum.map(v => v / count), brightShare: bright / count, colours: colours.size };
}
// Mean absolute difference per channel, over the whole picture or a box.
function difference(a, b, box = { x: 0, y: 0, w: a.width, h: a.height }) {
  let total = 0;
  for (let y = box.y; y < box.y + box.h; ++y)
    for (let x = box.x; x < box.x + box.w; ++x) {
      const i = (y * a.width + x) * 4;
      total += Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) + Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
    }
  return total / (box.w * box.h * 3);
}
// Pixels of the player's teal suit in a box.
function tealPixels(image, box) {
  let count = 0;
  for (let y = box.y; y < box.y + box.h; ++y)
    for (let x = box.x; x < box.x + box.w; ++x) {
      const i = (y * image.width + x) * 4, r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
      if (g > 150 && b > 140 && r < 120) ++count;
    }
  return count;
}
function expectPicture(name, image) {
  const s = stats(image);
  if (s.brightShare < 0.05 || s.colours < 64) fail(`${name}: the picture is black or flat (${JSON.stringify(s)})`);
}

const server = await serve(options.site);
const url = `http://127.0.0.1:${server.address().port}/`;
await mkdir(options.out, { recursive: true });
const browser = await chromium.launch({
  executablePath: options.chromium,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
const lines = [], errors = [];
try {
  // A touch screen as well as a mouse: the menu's play button is tapped, the rest clicked.
  const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT }, hasTouch: true });
  const page = await context.newPage();
  page.on('console', message => {
    lines.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', error => errors.push('page error: ' + error.message));
  // Times every animation-frame callback (the game's frame) and the interval between frames.
  await page.addInitScript(() => {
    const frames = (window.frameTimes = { work: [], start: [] });
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = callback => request(time => {
      const begin = performance.now();
      callback(time);
      if (frames.work.length < 100000) { frames.work.push(performance.now() - begin); frames.start.push(begin); }
    });
  });

  const waitForLine = async (text, seconds) => {
    const deadline = Date.now() + seconds * 1000;
    while (!lines.some(line => line.includes(text))) {
      if (errors.length) fail('console error before "' + text + '": ' + errors.join(' | '));
      if (Date.now() > deadline) fail(`no "${text}" within ${seconds} s; the log: ${lines.join(' | ')}`);
      await page.waitForTimeout(100);
    }
  };
  const shot = async name => {
    const file = join(options.out, name + '.png');
    await page.screenshot({ path: file });
    return decodePng(await readFile(file));
  };
  const storedSettings = () => page.evaluate(dataFolder => new Promise(done => {
    const open = indexedDB.open(dataFolder);
    open.onerror = () => done(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(dataFolder + '/settings.json');
      get.onsuccess = () => done(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => done(null);
    };
  }), APP_DATA);

  await page.goto(url);
  await waitForLine('Scene loaded: MainMenu', 120);
  await page.waitForTimeout(1500);
  const menu = await shot('1-menu');
  expectPicture('menu', menu);
  const play = stats(menu, { x: PLAY_BUTTON.x - 60, y: PLAY_BUTTON.y - 12, w: 120, h: 24 });
  if (!(play.mean[0] > 170 && play.mean[1] > 110 && play.mean[2] < 120))
    fail('menu: no yellow play button at its place (' + play.mean.map(Math.round) + ')');

  // The consent answer goes into the settings file, which must reach IndexedDB and come back.
  await page.mouse.click(CONSENT_RANDOM.x, CONSENT_RANDOM.y);
  let stored = null;
  for (let i = 0; i < 50 && !(stored && stored.includes('denied')); ++i) {
    await page.waitForTimeout(100);
    stored = await storedSettings();
  }
  if (!(stored && stored.includes('denied'))) fail('the consent answer did not reach the page\'s storage: ' + stored);
  lines.length = 0;
  await page.reload();
  await waitForLine('Scene loaded: MainMenu', 120);
  const readBack = await page.evaluate(file => new TextDecoder().decode(Module.FS.readFile(file)), APP_DATA + '/settings.json');
  if (readBack !== stored) fail('the settings read after a reload differ from the stored ones');
  await page.waitForTimeout(1000);
  const menuAgain = await shot('2-menu-after-reload');
  expectPicture('menu after reload', menuAgain);
  const banner = stats(menuAgain, { x: 20, y: HEIGHT - 60, w: 300, h: 40 });
  const bannerBefore = stats(menu, { x: 20, y: HEIGHT - 60, w: 300, h: 40 });
  if (Math.abs(banner.mean[2] - bannerBefore.mean[2]) < 2)
    fail('the consent banner is still shown after the stored answer');

  // The tap must reach the game as a touch: no mouse event may stand in for it.
  await page.evaluate(() => {
    window.canvasMouseDowns = 0;
    document.getElementById('canvas').addEventListener('mousedown', () => ++window.canvasMouseDowns, true);
  });
  await page.touchscreen.tap(PLAY_BUTTON.x, PLAY_BUTTON.y);
  await waitForLine('Scene loaded: GameScene', 120);
  if (await page.evaluate(() => window.canvasMouseDowns) !== 0) fail('the tap on play arrived as a mouse press');
  await page.waitForTimeout(2000);
  const overlay = await shot('3-controls');
  expectPicture('controls overlay', overlay);
  await page.mouse.click(CONTINUE_BUTTON.x, CONTINUE_BUTTON.y);
  await page.waitForTimeout(800);
  const level = await shot('4-level');
  expectPicture('level', level);
  if (difference(overlay, level) < 3) fail('the continue button did not close the controls overlay');
  if (tealPixels(level, PLAYER_BOX) < 30) fail('level: no player on the screen');

  // Walk a loop and shoot at the pointer.
  await page.mouse.move(WIDTH * 0.75, HEIGHT * 0.3);
  for (const key of ['d', 's', 'a', 'w', 'd']) {
    await page.keyboard.down(key);
    await page.waitForTimeout(400);
    await page.keyboard.up(key);
  }
  const walked = await shot('5-walked');
  expectPicture('after walking', walked);
  if (difference(level, walked) < 1) fail('walking changed nothing on the screen');
  for (let i = 0; i < 6; ++i) {
    await page.mouse.down();
    await page.waitForTimeout(60);
    await page.mouse.up();
    await page.waitForTimeout(150);
  }
  await page.mouse.down();
  await page.waitForTimeout(80);
  const shooting = await shot('6-shooting');
  await page.mouse.up();
  expectPicture('while shooting', shooting);
  if (tealPixels(shooting, PLAYER_BOX) < 30) fail('while shooting: no player on the screen');
  if (difference(walked, shooting, AMMO_TEXT) < 5) fail('shooting did not change the ammunition count');

  // Frame time: the game's frame callback and the interval between frames over the next frames.
  await page.evaluate(() => { window.frameTimes.work.length = 0; window.frameTimes.start.length = 0; });
  await page.waitForFunction(n => window.frameTimes.work.length >= n, options.frames, { timeout: 120000 });
  const { work, start } = await page.evaluate(() => window.frameTimes);
  const median = values => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
  const percentile = (values, p) => { const s = [...values].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
  const intervals = start.slice(1).map((t, i) => t - start[i]);
  const timing = {
    frames: work.length,
    medianFrameMs: +median(work).toFixed(2),
    p95FrameMs: +percentile(work, 0.95).toFixed(2),
    medianIntervalMs: +median(intervals).toFixed(2),
  };
  await writeFile(join(options.out, 'frame-time.json'), JSON.stringify(timing, null, 2) + '\n');
  console.log('play-test: frame time in the level ' + JSON.stringify(timing));
  if (errors.length) fail('console errors: ' + errors.join(' | '));

  // The error check itself: a scene that does not exist must show up as a console error.
  const probe = await context.newPage();
  const probeErrors = [];
  probe.on('console', message => { if (message.type() === 'error') probeErrors.push(message.text()); });
  await probe.goto(url + '?arg=--scene&arg=NoSuchScene');
  for (let i = 0; i < 600 && !probeErrors.some(text => text.includes('NoSuchScene')); ++i) await probe.waitForTimeout(100);
  if (!probeErrors.some(text => text.includes('NoSuchScene'))) fail('a bad scene gave no console error: ' + probeErrors.join(' | '));
  console.log('play-test: PASS (screenshots in ' + options.out + ')');
} catch (error) {
  if (!process.exitCode) console.error('play-test: FAIL: ' + error.message);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
