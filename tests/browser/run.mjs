// The end-to-end test of the web build: the game's page as the local game server serves it,
// played in headless Chromium with a real mouse and a finger; a new player's first levels played
// through with real drags; the browser host's services, tried one by one in the same page around
// a program of probes; and the engine's test scene.
//
//   node tests/browser/run.mjs        (after the web build and the optimised programs)
//
// Chromium is the one on the path, or the one that CHROMIUM names; the server is
// build/release/bin/vovuzazuz-server, or the one that VOVUZAZUZ_SERVER names.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { checkFirstRun, REPORT_FUNCTION, reportingScript, WebPlayer } from './firstrun.mjs';
import { pngOfPixels, wavOfTone } from './fixtures.mjs';
import { serve } from './server.mjs';
import { checkTestScene } from './testscene.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = join(ROOT, 'build/site');
const PROBES_SITE = join(ROOT, 'build/probes-site');
const GAME_SERVER =
  process.env.VOVUZAZUZ_SERVER ?? join(ROOT, 'build/release/bin/vovuzazuz-server');
const SCREENSHOT = join(ROOT, 'build/browser-test.png');

const STORE_NAME = 'com.vorbex.VovuzAzuzSO';
const COLOUR_TOLERANCE = 16;
const GAME_ASPECT = 760 / 650;
const PIXEL_RATIO = 2;
const GLIDE_TIME = 300;
const TONE_SECONDS = 0.3;
const START_TIMEOUT = 10000;
const LEVEL_TIMEOUT = 60000;
const GATEWAY_HOLD = 6000;

// The kinds of failure, in the order the program declares them.
const MISSING = 0;
const REFUSED = 1;
const STATUS = 3;
const TIMEOUT = 4;
const DAMAGED = 6;

const NOTE = 'A packaged note';

const LAUNCH_PARAMETERS = { gameServer: 'http://127.0.0.1/gateway', firstRun: 'true' };

const PICTURE = [
  [255, 0, 0, 255],
  [255, 0, 0, 128],
  [0, 0, 255, 0],
];
const PICTURE_PREMULTIPLIED = [255, 0, 0, 255, 128, 0, 0, 128, 0, 0, 0, 0];

const TEST_ANSWERS = {
  '/assets/test/picture.png': () => ({ type: 'image/png', body: pngOfPixels(PICTURE) }),
  '/assets/test/tone.wav': () => ({ type: 'audio/wav', body: wavOfTone(TONE_SECONDS) }),
  '/assets/test/note.txt': () => ({ body: NOTE }),
  '/test/echo': (request, body) => ({
    body: `${request.method} ${request.headers['content-type'] ?? ''} ${body.toString()}`,
  }),
  '/test/unavailable': () => ({ status: 503, body: 'Try later' }),
  '/test/hang': () => null,
};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('No chromium on the path: install it, or name it in CHROMIUM');
  }
}

function browserArguments() {
  const args = [
    '--use-angle=gl-egl',
    '--ignore-gpu-blocklist',
    '--enable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// ---- what a check can ask of the page

async function openProbes(context, address) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(address);
  await page.waitForFunction(() => window.vovuzazuz && window.vovuzazuz.ready === true, null, {
    timeout: 20000,
  });
  // The page's preloader gives way to the game once its first frame is drawn.
  const preloader = () => {
    const shown = document.getElementById('preloader');
    return !shown || shown.hidden;
  };
  await page.waitForFunction(preloader, null, { timeout: 5000 });
  await installProbe(page);
  return { page, errors };
}

// The probes' program answers each probe through the page function probeAnswer.
async function installProbe(page) {
  await page.evaluate(() => {
    const waiting = {};
    window.vovuzazuz.functions.probeAnswer = (service, answer) => {
      const resolve = waiting[service];
      delete waiting[service];
      if (resolve) resolve(answer);
    };
    window.probe = (service, values) =>
      new Promise((resolve) => {
        waiting[service] = resolve;
        if (!window.vovuzazuz.callback(`probe.${service}`, ...values)) resolve({ unheard: true });
      });
  });
}

function probe(page, service, ...values) {
  return page.evaluate(([name, list]) => window.probe(name, list), [service, values]);
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return {
      x: rect.left,
      y: rect.top,
      width: rect.width,
      height: rect.height,
      pixelWidth: canvas.width,
      pixelHeight: canvas.height,
      ratio: window.devicePixelRatio,
    };
  });
}

// The colours on screen at points of the page, read from a screenshot.
async function coloursAt(page, points) {
  const shot = await page.screenshot();
  return page.evaluate(
    async ([png, places]) => {
      const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
      const picture = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(picture.width, picture.height);
      const context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      const scale = picture.width / window.innerWidth;
      return places.map(([x, y]) =>
        Array.from(context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data)
      );
    },
    [shot.toString('base64'), points]
  );
}

function near(colour, expected) {
  return expected.every((value, i) => Math.abs(colour[i] - value) <= COLOUR_TOLERANCE);
}

async function drag(page, from, to) {
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  await page.mouse.move(to[0], to[1], { steps: 12 });
  await page.mouse.up();
  await page.waitForTimeout(GLIDE_TIME);
}

// ---- the checks

const results = [];

async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok - ${name}`);
  } catch (error) {
    results.push(false);
    console.log(`FAILED - ${name}\n    ${error.message.split('\n').join('\n    ')}`);
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// JSON with the members of objects in name order, so that two equal values give one text.
function canonical(value) {
  if (Array.isArray(value)) return `[${value.map(canonical).join(',')}]`;
  if (value && typeof value === 'object') {
    const members = Object.keys(value).sort();
    const texts = members.map((name) => `${JSON.stringify(name)}:${canonical(value[name])}`);
    return `{${texts.join(',')}}`;
  }
  return JSON.stringify(value);
}

function expectEqual(actual, expected, what) {
  const a = canonical(actual);
  const e = canonical(expected);
  expect(a === e, `${what}: ${a}, expected ${e}`);
}

// ---- the real game, served by the local game server

// The start screen: the sky at the top of the start picture and the hill at its foot.
function showsStartScreen([sky, hill]) {
  return sky[0] > 180 && sky[2] > 200 && sky[1] < sky[0] && hill[1] > hill[0] && hill[1] > hill[2];
}

function startScreenPoints(box) {
  return [
    [box.x + box.width * 0.5, box.y + box.height * 0.04],
    [box.x + box.width * 0.04, box.y + box.height * 0.93],
  ];
}

function levelPoints(box) {
  return [
    [box.x + box.width * 0.1, box.y + box.height * 0.036],
    [box.x + box.width * 0.042, box.y + box.height * 0.96],
  ];
}

// The way from the start screen to the first level goes through the curtain, the level's goal
// banner and the first tutorial step, each of which can hold still for a while on a busy
// machine: the game's own report tells when the first board waits for the player.
async function waitForLevelAtRest(page, timeout = LEVEL_TIMEOUT) {
  const waiting = () => {
    const report = window.lastPlayReport;
    return report?.level?.number === 1 && report.level.board.waiting;
  };
  await page.waitForFunction(waiting, null, { timeout, polling: 200 });
}

async function waitForStartScreen(page, timeout = START_TIMEOUT) {
  const until = Date.now() + timeout;
  let colours;
  while (Date.now() < until) {
    colours = await coloursAt(page, startScreenPoints(await canvasBox(page)));
    if (showsStartScreen(colours)) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`no start screen: the sky and the hill are ${JSON.stringify(colours)}`);
}

// Holds the game's calls to its gateway back for a while, so that the start screen stays up
// long enough to be looked at; the game goes on as usual once they are let through.
async function holdGateway(page, held) {
  await page.route('**/api', async (route) => {
    if (route.request().method() === 'POST') {
      held.push(route.request().url());
      await new Promise((resolve) => setTimeout(resolve, GATEWAY_HOLD));
    }
    await route.continue();
  });
}

async function openRealGame(context, address, prepare, argument) {
  const page = await context.newPage();
  const errors = [];
  const held = [];
  const answers = {};
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('response', (response) => {
    const path = new URL(response.url()).pathname;
    if (path.startsWith('/api/')) answers[path] = response.status();
  });
  await page.addInitScript(reportingScript, REPORT_FUNCTION);
  if (prepare) await page.addInitScript(prepare, argument);
  await holdGateway(page, held);
  await page.goto(address);
  await page.waitForFunction(() => window.vovuzazuz && window.vovuzazuz.ready === true, null, {
    timeout: 20000,
  });
  await page.waitForFunction(
    () => {
      const shown = document.getElementById('preloader');
      return !shown || shown.hidden;
    },
    null,
    { timeout: 5000 }
  );
  return { page, errors, held, answers };
}

async function storedGame(page) {
  return page.evaluate((name) => window.localStorage.getItem(name), STORE_NAME);
}

async function touchDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
  const touch = (type, [x, y]) => {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 7 }];
    return cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  await touch('touchStart', from);
  for (let step = 1; step <= 10; ++step) {
    const way = step / 10;
    const at = [from[0] + (to[0] - from[0]) * way, from[1] + (to[1] - from[1]) * way];
    await touch('touchMove', at);
  }
  await touch('touchEnd', to);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });
  await cdp.detach();
}

async function checkRealGame(context, address) {
  const game = await openRealGame(context, address);
  const { page } = game;

  await check('the game shows its start screen', async () => {
    await waitForStartScreen(page);
    await page.screenshot({ path: SCREENSHOT });
  });

  await check('the canvas is as sharp as the screen', async () => {
    const box = await canvasBox(page);
    expectEqual(box.ratio, PIXEL_RATIO, 'pixel ratio');
    expectEqual(
      [box.pixelWidth, box.pixelHeight],
      [Math.round(box.width * box.ratio), Math.round(box.height * box.ratio)],
      'drawable size'
    );
  });

  await check('a mouse drag and a finger on the canvas raise no error', async () => {
    const box = await canvasBox(page);
    const centre = [box.x + box.width / 2, box.y + box.height / 2];
    await drag(page, centre, [box.x + box.width * 0.2, box.y + box.height * 0.25]);
    await drag(page, centre, [box.x + box.width + 20, box.y + box.height * 0.5]);
    await touchDrag(page, centre, [box.x + box.width * 0.85, box.y + box.height * 0.2]);
    await page.waitForTimeout(200);
    expectEqual(game.errors, [], 'errors');
    await waitForStartScreen(page, 1000);
  });

  await check('the game keeps its shape when the window changes', async () => {
    for (const size of [
      { width: 1000, height: 860 },
      { width: 640, height: 900 },
    ]) {
      await page.setViewportSize(size);
      await page.waitForTimeout(200);
      const box = await canvasBox(page);
      const shape = box.width / box.height;
      expect(Math.abs(shape - GAME_ASPECT) < 0.01, `shape ${box.width}x${box.height}`);
      expect(box.width <= size.width && box.height <= size.height, 'larger than the window');
      expectEqual(box.pixelWidth, Math.round(box.width * box.ratio), 'drawable width after resize');
    }
    await page.setViewportSize({ width: 1000, height: 860 });
    await page.waitForTimeout(200);
  });

  await check("the game asks its server for the page's player, and keeps its record", async () => {
    expect(game.held.length > 0, 'the game never called its gateway');
    expect(
      game.held.every((url) => url === `${address}api`),
      `the gateway is not the page's: ${game.held}`
    );
    await page.waitForFunction((name) => window.localStorage.getItem(name) !== null, STORE_NAME, {
      timeout: 15000,
    });
    // The player's friends and gifts, asked for with the digest of the page's own secret.
    await page.waitForTimeout(500);
    expectEqual(game.answers['/api/getFBData'], 200, 'the Facebook data');
  });

  await check('after a lost WebGL context the game draws again', async () => {
    await waitForLevelAtRest(page);
    const box = await canvasBox(page);
    const points = [
      [box.x + 20, box.y + 20],
      [box.x + box.width - 20, box.y + box.height - 20],
      ...levelPoints(box),
    ];
    // The picture must have settled too: the same colours twice, a second apart.
    let before = await coloursAt(page, points);
    for (let tries = 0; tries < 20; ++tries) {
      await page.waitForTimeout(1000);
      const again = await coloursAt(page, points);
      const settled = again.every((colour, i) => near(colour, before[i]));
      before = again;
      if (settled) break;
    }
    await page.evaluate(() => {
      window.lossControl = document
        .getElementById('canvas')
        .getContext('webgl')
        .getExtension('WEBGL_lose_context');
      window.lossControl.loseContext();
    });
    await page.waitForTimeout(300);
    await page.evaluate(() => window.lossControl.restoreContext());
    await page.waitForTimeout(500);
    const after = await coloursAt(page, points);
    after.forEach((colour, i) => {
      expect(near(colour, before[i]), `${colour} where ${before[i]} was`);
    });
  });

  await check('the page raised no script errors', async () => {
    expectEqual(game.errors, [], 'errors');
  });
  await page.close();

  await check('the store lasts from one visit to the next', async () => {
    const again = await openRealGame(context, address, (name) => {
      window.storedAtStart = window.localStorage.getItem(name);
    }, STORE_NAME);
    const kept = await again.page.evaluate(() => window.storedAtStart);
    expect(kept !== null, 'the second visit found no store');
    await again.page.close();
  });

  await check('a browser that refuses storage still gets the game', async () => {
    const refusing = await openRealGame(context, address, () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('Storage is switched off', 'SecurityError');
      };
    });
    await waitForStartScreen(refusing.page);
    await refusing.page.waitForTimeout(GATEWAY_HOLD + 1000);
    expectEqual(refusing.errors, [], 'errors');
    await refusing.page.close();
  });
}

async function checkFullScreen(game) {
  const { page } = game;
  await check('full screen gives the game the whole screen; leaving gives it back', async () => {
    // Browsers allow full screen only while the player's click is being handled.
    await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const ask = () => window.vovuzazuz.callback('probe.fullScreen', true);
      canvas.addEventListener('click', ask, { once: true });
    });
    const before = await canvasBox(page);
    await page.mouse.click(before.x + 10, before.y + 10);
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await page.waitForTimeout(300);
    const full = await canvasBox(page);
    const screen = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
    expectEqual([full.width, full.height], screen, 'the canvas in full screen');
    expectEqual(
      [full.pixelWidth, full.pixelHeight],
      screen.map((side) => Math.round(side * full.ratio)),
      'the drawable in full screen'
    );
    await probe(page, 'fullScreen', false);
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
    await page.waitForTimeout(300);
    expectEqual(await canvasBox(page), before, 'the canvas after full screen');
  });
}

async function checkSound(game) {
  // Before anything else touches the page: browsers keep it silent until the first click.
  await check('effects wait for the first click, and music waits to start', async () => {
    const { page } = game;
    const effect = await probe(page, 'playSound', '/assets/test/tone.wav', 'sounds');
    expect(effect.ok, `decoding failed: ${JSON.stringify(effect)}`);
    expect(Math.abs(effect.duration - TONE_SECONDS * 1000) < 5, `duration ${effect.duration}`);
    expectEqual(effect.playing, false, 'an effect before the first click');
    const music = await probe(page, 'playSound', '/assets/test/tone.wav', 'music');
    expectEqual(music.playing, true, 'music before the first click');
    const box = await canvasBox(page);
    await page.mouse.click(box.x + 5, box.y + 5);
    await page.waitForTimeout(100);
    const after = await probe(page, 'playSound', '/assets/test/tone.wav', 'sounds');
    expectEqual(after.playing, true, 'an effect after the first click');
  });
}

async function checkServices(game, address) {
  const { page } = game;

  await check('launch parameters come from the page; unknown callbacks go unheard', async () => {
    expectEqual(await probe(page, 'parameters'), LAUNCH_PARAMETERS, 'parameters');
    expectEqual(await probe(page, 'noSuchProbe'), { unheard: true }, 'an unknown callback');
  });

  await check('packaged files come from the assets beside the page', async () => {
    for (const path of ['/assets/test/note.txt?rev=7', './assets/test/note.txt', 'test/note.txt']) {
      expectEqual(await probe(page, 'readAsset', path), { ok: true, text: NOTE }, path);
    }
    const missing = await probe(page, 'readAsset', '/assets/none.png');
    const failure = [missing.ok, missing.kind, missing.status];
    expectEqual(failure, [false, MISSING, 404], 'a missing file');
    const climbing = await probe(page, 'readAsset', '/assets/../index.html');
    expectEqual(climbing.kind, REFUSED, 'a path out of the package');
  });

  await check('HTTP posts forms, and fails on status and time-out', async () => {
    const posted = await probe(page, 'http', 'POST', `${address}test/echo`, 'a=1&b=two%20words');
    expectEqual(
      posted,
      { ok: true, status: 200, body: 'POST application/x-www-form-urlencoded a=1&b=two%20words' },
      'the form post'
    );
    const refused = await probe(page, 'http', 'GET', `${address}test/unavailable`);
    expectEqual([refused.kind, refused.status], [STATUS, 503], 'a 503');
    const slow = await probe(page, 'http', 'GET', `${address}test/hang`, '', '500');
    expectEqual(slow.kind, TIMEOUT, 'an answer that never comes');
  });

  await check('pictures are decoded with their colours premultiplied', async () => {
    const picture = await probe(page, 'decodeImage', '/assets/test/picture.png');
    expectEqual([picture.width, picture.height], [3, 1], 'size');
    expectEqual(picture.pixels, PICTURE_PREMULTIPLIED, 'pixels');
    const damaged = await probe(page, 'decodeImage', '/assets/test/note.txt');
    expectEqual(damaged.kind, DAMAGED, 'a text decoded as a picture');
  });

  await check('web addresses open in a new tab, and no other address opens', async () => {
    const opened = page.context().waitForEvent('page', { timeout: 5000 });
    expectEqual(await probe(page, 'openAddress', `${address}index.html#tab`), { ok: true }, 'web');
    const tab = await opened;
    await tab.waitForLoadState();
    expectEqual(tab.url(), `${address}index.html#tab`, 'the new tab');
    await tab.close();
    const tabs = page.context().pages().length;
    const mail = await probe(page, 'openAddress', 'mailto:player@example.com');
    expectEqual(mail.kind, REFUSED, 'mail');
    expectEqual((await probe(page, 'openAddress', 'javascript:alert(1)')).kind, REFUSED, 'script');
    await page.waitForTimeout(300);
    expectEqual(page.context().pages().length, tabs, 'tabs after the refused addresses');
  });
}

async function checkPointers(probes) {
  const { page } = probes;
  // A point of the page in the drawable's pixels.
  const pixels = (box, [x, y]) => [(x - box.x) * box.ratio, (y - box.y) * box.ratio];
  const expectNear = (actual, expected, what) => {
    const close = actual.every((value, i) => Math.abs(value - expected[i]) <= 2 * PIXEL_RATIO);
    expect(close, `${what}: ${actual}, expected ${expected}`);
  };

  await check('a drag that leaves the canvas goes on until the button comes up', async () => {
    await probe(page, 'strokes');
    const box = await canvasBox(page);
    const start = [box.x + box.width * 0.5, box.y + box.height * 0.5];
    const outside = [box.x + box.width + 20, box.y + box.height * 0.5];
    await drag(page, start, outside);
    const strokes = await probe(page, 'strokes');
    expectEqual(strokes.map((stroke) => [stroke.id, stroke.ended]), [[0, true]], 'strokes');
    expectNear(strokes[0].from, pixels(box, start), 'where the drag began');
    expectNear(strokes[0].to, pixels(box, outside), 'where the button came up');
  });

  await check('a finger drags as the mouse does, numbered apart from it', async () => {
    const box = await canvasBox(page);
    const from = [box.x + box.width * 0.5, box.y + box.height * 0.5];
    const to = [box.x + box.width * 0.85, box.y + box.height * 0.2];
    await touchDrag(page, from, to);
    await page.waitForTimeout(100);
    const strokes = await probe(page, 'strokes');
    expect(strokes.length === 1 && strokes[0].id > 0, `strokes: ${JSON.stringify(strokes)}`);
    expect(strokes[0].ended, 'the finger never lifted');
    expectNear(strokes[0].from, pixels(box, from), 'where the finger touched down');
    expectNear(strokes[0].to, pixels(box, to), 'where the finger lifted');
  });
}

async function checkWithoutWebGL(context, address) {
  await check('a browser without WebGL is told so', async () => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
      };
    });
    await page.goto(address);
    const failed = () => window.vovuzazuz.failure === 'webgl';
    await page.waitForFunction(failed, null, { timeout: 20000 });
    const notice = page.locator('#notice');
    expect(await notice.isVisible(), 'the notice is hidden');
    expectEqual(await notice.textContent(), 'This game needs WebGL', 'notice');
    await page.close();
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probing = createServer();
    probing.on('error', reject);
    probing.listen(0, '127.0.0.1', () => {
      const { port } = probing.address();
      probing.close(() => resolve(port));
    });
  });
}

// The local game server with the web game, on a data folder of its own; gives its address once
// it listens.
async function startGameServer(dataFolder) {
  if (!existsSync(GAME_SERVER)) {
    throw new Error(`no ${GAME_SERVER}: build the release preset first`);
  }
  const port = await freePort();
  const server = spawn(
    GAME_SERVER,
    ['--port', `${port}`, '--data-dir', dataFolder, '--site', SITE, '--sample-friends'],
    { stdio: ['ignore', 'pipe', 'inherit'] }
  );
  await new Promise((resolve, reject) => {
    server.on('exit', (status) => reject(new Error(`the game server ended with ${status}`)));
    server.stdout.on('data', (text) => {
      if (String(text).includes('Serving at')) resolve();
    });
  });
  return { server, address: `http://127.0.0.1:${port}/` };
}

async function launch(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: browserArguments(),
    viewport: { width: 1000, height: 860 },
    deviceScaleFactor: PIXEL_RATIO,
  });
}

// A new player of their own, in a browser of their own, plays the first levels through.
async function playFirstRun(folder, address) {
  const context = await launch(join(folder, 'first-run-profile'));
  const errors = [];
  try {
    const open = async () => {
      const page = await context.newPage();
      page.on('pageerror', (error) => errors.push(error.message));
      await page.addInitScript(reportingScript, REPORT_FUNCTION);
      await page.goto(address);
      return new WebPlayer(page);
    };
    await checkFirstRun({ open, check });
    await check('the first run raised no script errors', async () => {
      expectEqual(errors, [], 'errors');
    });
  } finally {
    await context.close();
  }
}

async function runRealGame() {
  const folder = mkdtempSync(join(tmpdir(), 'vovuzazuz-browser-'));
  const { server, address } = await startGameServer(join(folder, 'server'));
  const context = await launch(join(folder, 'profile'));
  try {
    await checkRealGame(context, address);
    await checkWithoutWebGL(context, address);
    await playFirstRun(folder, address);
  } finally {
    await context.close();
    server.kill('SIGTERM');
    rmSync(folder, { recursive: true, force: true });
  }
}

async function runProbes() {
  const { server, address } = await serve(PROBES_SITE, TEST_ANSWERS);
  const profile = mkdtempSync(join(tmpdir(), 'vovuzazuz-probes-'));
  const context = await launch(profile);
  try {
    await context.addInitScript((parameters) => {
      window.vovuzazuz = { parameters };
    }, LAUNCH_PARAMETERS);
    const probes = await openProbes(context, address);
    await checkSound(probes);
    await checkFullScreen(probes);
    await checkPointers(probes);
    await checkServices(probes, address);
    await check('the probes raised no script errors', async () => {
      expectEqual(probes.errors, [], 'errors');
    });
  } finally {
    await context.close();
    server.closeAllConnections();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  for (const [site, preset] of [
    [SITE, 'web'],
    [PROBES_SITE, 'web'],
  ]) {
    if (!existsSync(join(site, 'index.html'))) {
      throw new Error(`${site} has no page: build the ${preset} preset first`);
    }
  }
  await runRealGame();
  await runProbes();
  await checkTestScene({
    root: ROOT,
    launch: { executablePath: findChromium(), headless: true, args: browserArguments() },
    check,
    expect,
  });
}

try {
  await main();
} catch (error) {
  results.push(false);
  console.log(`FAILED - the run itself: ${error.message}`);
}
const passed = results.filter(Boolean).length;
const failed = results.length - passed;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
