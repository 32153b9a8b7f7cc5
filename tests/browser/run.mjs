// The end-to-end test of the web build: serves build/site, plays it in headless Chromium with a
// real mouse, and checks what reaches the screen and what the host's services do.
//
//   node tests/browser/run.mjs        (after the web build)
//
// Chromium is the one on the path, or the one that CHROMIUM names.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { pngOfPixels, wavOfTone } from './fixtures.mjs';
import { serve } from './server.mjs';
import { checkTestScene } from './testscene.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SITE = join(ROOT, 'build/site');
const SCREENSHOT = join(ROOT, 'build/browser-test.png');

const BOARD = [0x56, 0x3d, 0x92];
const SQUARE = [0xff, 0xd2, 0x1f];
const COLOUR_TOLERANCE = 16;
const GAME_ASPECT = 760 / 650;
const PIXEL_RATIO = 2;
const GLIDE_TIME = 800;
const TONE_SECONDS = 0.3;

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

async function openGame(context, address, prepare) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (prepare) await page.addInitScript(prepare);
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

// The demo answers each probe through the page function demoAnswer.
async function installProbe(page) {
  await page.evaluate(() => {
    const waiting = {};
    window.vovuzazuz.functions.demoAnswer = (service, answer) => {
      const resolve = waiting[service];
      delete waiting[service];
      if (resolve) resolve(answer);
    };
    window.probe = (service, values) =>
      new Promise((resolve) => {
        waiting[service] = resolve;
        if (!window.vovuzazuz.callback(`demo.${service}`, ...values)) resolve({ unheard: true });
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

async function checkScreen(game) {
  const { page } = game;

  await check('the canvas is as sharp as the screen', async () => {
    const box = await canvasBox(page);
    expectEqual(box.ratio, PIXEL_RATIO, 'pixel ratio');
    expectEqual(
      [box.pixelWidth, box.pixelHeight],
      [Math.round(box.width * box.ratio), Math.round(box.height * box.ratio)],
      'drawable size'
    );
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

  await check('a drag takes the square to where the mouse let go', async () => {
    const box = await canvasBox(page);
    const centre = [box.x + box.width / 2, box.y + box.height / 2];
    const target = [box.x + box.width * 0.2, box.y + box.height * 0.25];
    const [before] = await coloursAt(page, [target]);
    expect(near(before, BOARD), `before the drag the target is ${before}`);
    await drag(page, centre, target);
    const [atTarget, atCentre] = await coloursAt(page, [target, centre]);
    expect(near(atTarget, SQUARE), `where the drag ended: ${atTarget}`);
    expect(near(atCentre, BOARD), `where the drag began: ${atCentre}`);
    await page.screenshot({ path: SCREENSHOT });
  });

  await check('the mouse shows a hand over the square, and only there', async () => {
    const box = await canvasBox(page);
    const square = [box.x + box.width * 0.3, box.y + box.height * 0.6];
    await drag(page, [box.x + box.width / 2, box.y + box.height / 2], square);
    const cursor = () => page.evaluate(() => document.getElementById('canvas').style.cursor);
    await page.mouse.move(square[0] + 40, square[1]);
    expectEqual(await cursor(), '', 'beside the square');
    await page.mouse.move(square[0] + 5, square[1] - 5, { steps: 3 });
    expectEqual(await cursor(), 'pointer', 'over the square');
    await page.mouse.move(box.x + box.width + 30, square[1], { steps: 3 });
    expectEqual(await cursor(), '', 'once the mouse has left the canvas');
  });

  await check('a drag that leaves the canvas goes on until the button comes up', async () => {
    const box = await canvasBox(page);
    const start = [box.x + box.width * 0.5, box.y + box.height * 0.5];
    const outside = [box.x + box.width + 20, box.y + box.height * 0.5];
    await drag(page, start, outside);
    const edge = [box.x + box.width - 10, box.y + box.height * 0.5];
    const [atEdge] = await coloursAt(page, [edge]);
    expect(near(atEdge, SQUARE), `at the edge the drag left by: ${atEdge}`);
  });

  await check('a finger drags the square as the mouse does', async () => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
    const box = await canvasBox(page);
    const from = [box.x + box.width * 0.5, box.y + box.height * 0.5];
    const to = [box.x + box.width * 0.85, box.y + box.height * 0.2];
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
    await page.waitForTimeout(GLIDE_TIME);
    const [atTarget, atStart] = await coloursAt(page, [to, from]);
    expect(near(atTarget, SQUARE), `where the finger lifted: ${atTarget}`);
    expect(near(atStart, BOARD), `where the finger touched down: ${atStart}`);
  });

  await check('after a lost WebGL context the game draws again', async () => {
    await page.evaluate(() => {
      window.lossControl = document
        .getElementById('canvas')
        .getContext('webgl')
        .getExtension('WEBGL_lose_context');
      window.lossControl.loseContext();
    });
    await page.waitForTimeout(300);
    await page.evaluate(() => window.lossControl.restoreContext());
    await page.waitForTimeout(300);
    const box = await canvasBox(page);
    const target = [box.x + box.width * 0.75, box.y + box.height * 0.7];
    await drag(page, [box.x + 30, box.y + 30], target);
    const [atTarget, away] = await coloursAt(page, [target, [box.x + 30, box.y + box.height - 30]]);
    expect(near(atTarget, SQUARE), `the square after the loss: ${atTarget}`);
    expect(near(away, BOARD), `the board after the loss: ${away}`);
  });
}

async function checkFullScreen(game) {
  const { page } = game;
  await check('full screen gives the game the whole screen; leaving gives it back', async () => {
    // Browsers allow full screen only while the player's click is being handled.
    await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const ask = () => window.vovuzazuz.callback('demo.fullScreen', true);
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

async function checkStore(context, address) {
  await check('the local store lasts from one visit to the next', async () => {
    const first = await openGame(context, address);
    const written = await probe(first.page, 'store', 'vovuzazuz.test', 'one');
    expectEqual(written, { written: true, before: null, after: 'one' }, 'first visit');
    await first.page.close();
    const second = await openGame(context, address);
    const again = await probe(second.page, 'store', 'vovuzazuz.test', 'two');
    expectEqual(again, { written: true, before: 'one', after: 'two' }, 'second visit');
    await second.page.close();
  });

  await check('a store that refuses writes lets play go on from memory', async () => {
    const refusing = await openGame(context, address, () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('Storage is switched off', 'SecurityError');
      };
    });
    const written = await probe(refusing.page, 'store', 'vovuzazuz.test', 'three');
    expectEqual(written, { written: false, before: 'two', after: 'three' }, 'refused write');
    await refusing.page.close();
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

async function main() {
  if (!existsSync(join(SITE, 'index.html'))) {
    throw new Error('build/site has no game: build the web preset first');
  }
  const { server, address } = await serve(SITE, TEST_ANSWERS);
  const profile = mkdtempSync(join(tmpdir(), 'vovuzazuz-browser-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: browserArguments(),
    viewport: { width: 1000, height: 860 },
    deviceScaleFactor: PIXEL_RATIO,
  });
  try {
    await context.addInitScript((parameters) => {
      window.vovuzazuz = { parameters };
    }, LAUNCH_PARAMETERS);
    const game = await openGame(context, address);
    await checkSound(game);
    await checkScreen(game);
    await checkFullScreen(game);
    await checkServices(game, address);
    await check('the page raised no script errors', async () => {
      expectEqual(game.errors, [], 'errors');
    });
    await game.page.close();
    await checkStore(context, address);
    await checkWithoutWebGL(context, address);
  } finally {
    await context.close();
    server.closeAllConnections();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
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
