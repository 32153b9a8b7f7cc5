// The engine's test scene in both builds: the same frames must give the same picture in the
// desktop program and in Chromium, and a real drag must move the piece in both.
import { execFileSync } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { serve } from './server.mjs';

const FRAMES = 60;
const FRAMES_AFTER_DRAG = 10;
const WIDTH = 760;
const HEIGHT = 650;
// The piece's centre before and after the drag, and its colour.
const PIECE_START = [288, 618];
const PIECE_END = [470, 610];
const PIECE = [0xff, 0x4f, 0xa3];
const BUTTON = [630, 120];
const LIST = [600, 340];
const LIST_AREA = { x: 470, y: 265, width: 270, height: 150 };
const WHEEL_FRAMES = 20;
// Software GL and WebGL smooth edges and filters a little differently; beyond that, the
// pictures must agree.
const MEAN_TOLERANCE = 2;
const BLOCK = 20;
const BLOCK_TOLERANCE = 24;
const COLOUR_TOLERANCE = 16;

// Runs the desktop program offscreen, and gives its two pictures.
function desktopPictures(root) {
  const program = process.env.TESTSCENE ?? join(root, 'build/check/bin/testscene');
  if (!existsSync(program)) throw new Error(`no ${program}: build the check preset first`);
  const before = join(root, 'build/testscene-desktop.png');
  const after = join(root, 'build/testscene-desktop-drag.png');
  const assets = join(program, '../../assets');
  const line = [...PIECE_START, ...PIECE_END].join(',');
  const output = execFileSync(
    program,
    ['--assets', assets, '--frames', `${FRAMES}`, '--screenshot', before, '--drag', line,
      '--after', `${FRAMES_AFTER_DRAG}`, after],
    { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null' } }
  );
  return { before, after, output };
}

// Waits until the program holds still after the frames it was asked for; gives where it says
// the piece is.
function held(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        window.vovuzazuz.functions.testsceneHeld = (frames, x, y) => resolve({ frames, x, y });
      })
  );
}

async function runFrames(page, frames) {
  const waiting = held(page);
  await page.evaluate((count) => window.vovuzazuz.callback('testscene.frames', count), frames);
  return waiting;
}

async function canvasShot(page) {
  return page.locator('#canvas').screenshot();
}

// Compares two PNG pictures of one size in the page; gives the mean difference of a channel,
// the worst mean of a block, the colour at a point of each, and a picture of the difference.
async function compare(page, first, second, point) {
  return page.evaluate(
    async ([a, b, block, at]) => {
      const read = async (png) => {
        const blob = await (await fetch(`data:image/png;base64,${png}`)).blob();
        const picture = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(picture.width, picture.height);
        const context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        return context.getImageData(0, 0, picture.width, picture.height);
      };
      const [one, two] = [await read(a), await read(b)];
      if (one.width !== two.width || one.height !== two.height) {
        return { size: [one.width, one.height, two.width, two.height] };
      }
      const { width, height } = one;
      const difference = new ImageData(width, height);
      const blocks = new Float64Array(Math.ceil(width / block) * Math.ceil(height / block));
      const across = Math.ceil(width / block);
      let total = 0;
      for (let i = 0; i < width * height; ++i) {
        let pixel = 0;
        for (let c = 0; c < 3; ++c) pixel += Math.abs(one.data[4 * i + c] - two.data[4 * i + c]);
        total += pixel;
        const x = i % width;
        const y = Math.floor(i / width);
        blocks[Math.floor(y / block) * across + Math.floor(x / block)] += pixel;
        const shown = Math.min(255, pixel * 4);
        difference.data.set([shown, shown, shown, 255], 4 * i);
      }
      const canvas = new OffscreenCanvas(width, height);
      canvas.getContext('2d').putImageData(difference, 0, 0);
      const bytes = new Uint8Array(await (await canvas.convertToBlob()).arrayBuffer());
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      const colour = (data) => Array.from(data.data.slice(4 * (at[1] * width + at[0]), 4 * (at[1] * width + at[0]) + 3));
      return {
        mean: total / (width * height * 3),
        worstBlock: Math.max(...blocks) / (block * block * 3),
        colours: [colour(one), colour(two)],
        difference: btoa(text),
      };
    },
    [first.toString('base64'), second.toString('base64'), BLOCK, point]
  );
}

function near(colour, expected) {
  return expected.every((value, i) => Math.abs(colour[i] - value) <= COLOUR_TOLERANCE);
}

async function openScene(browser, address) {
  const context = await browser.newContext({
    viewport: { width: WIDTH, height: HEIGHT },
    deviceScaleFactor: 1,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // The first hold is listened for before the program can reach it; the program finds the
  // function on the window when the page's bridge has none of that name.
  await page.addInitScript(() => {
    window.heldOnce = new Promise((resolve) => {
      window.testsceneHeld = (frames, x, y) => resolve({ frames, x, y });
    });
  });
  await page.goto(`${address}?frames=${FRAMES}`);
  const first = await page.evaluate(() => window.heldOnce);
  return { context, page, errors, first };
}

export async function checkTestScene({ root, launch, check, expect }) {
  const site = join(root, 'build/testscene-site');
  if (!existsSync(join(site, 'index.html'))) {
    await check('the test scene is built for the web', () => {
      throw new Error('build/testscene-site has no page: build the web preset first');
    });
    return;
  }
  const { server, address } = await serve(site, {});
  const browser = await chromium.launch(launch);
  try {
    const scene = await openScene(browser, address);
    const { page } = scene;
    let desktop;
    let web;
    await check('the test scene runs on the desktop, and its drag moves the piece', async () => {
      desktop = desktopPictures(root);
      expect(
        desktop.output.includes(`piece at ${PIECE_END[0]} ${PIECE_END[1]}`),
        `the desktop program says: ${desktop.output.trim()}`
      );
    });
    await check('the test scene holds still after its frames in the browser', async () => {
      expect(scene.first.frames >= FRAMES, `held after ${scene.first.frames} frames`);
      web = { before: await canvasShot(page) };
      writeFileSync(join(root, 'build/testscene-web.png'), web.before);
      const again = await canvasShot(page);
      expect(again.equals(web.before), 'the picture changed while the scene was held');
    });
    await check('a real mouse drag moves the test scene piece', async () => {
      await page.mouse.move(...PIECE_START);
      await page.mouse.down();
      await page.mouse.move(...PIECE_END, { steps: 8 });
      await page.mouse.up();
      const after = await runFrames(page, FRAMES_AFTER_DRAG);
      expect(
        Number(after.x) === PIECE_END[0] && Number(after.y) === PIECE_END[1],
        `the piece is at ${after.x}, ${after.y}`
      );
      web.after = await canvasShot(page);
      writeFileSync(join(root, 'build/testscene-web-drag.png'), web.after);
    });
    for (const [moment, name] of [
      ['before', 'the same frames'],
      ['after', 'the same frames and drag'],
    ]) {
      await check(`${name} draw alike on the desktop and in the browser`, async () => {
        expect(desktop && web?.[moment], 'a picture is missing');
        const { readFileSync } = await import('node:fs');
        const result = await compare(page, readFileSync(desktop[moment]), web[moment], PIECE_END);
        expect(!result.size, `the pictures differ in size: ${result.size}`);
        const file = join(root, `build/testscene-difference-${moment}.png`);
        writeFileSync(file, Buffer.from(result.difference, 'base64'));
        expect(
          result.mean <= MEAN_TOLERANCE && result.worstBlock <= BLOCK_TOLERANCE,
          `mean difference ${result.mean.toFixed(2)}, worst block ${result.worstBlock.toFixed(1)}; see ${file}`
        );
        const pieceThere = result.colours.map((colour) => near(colour, PIECE));
        expectEqual(pieceThere, [moment === 'after', moment === 'after'], 'the piece at the drop point');
      });
    }
    await check('the mouse shows a hand over the scene button, and the wheel scrolls the list', async () => {
      await page.mouse.move(...BUTTON);
      await runFrames(page, 1);
      const cursor = await page.evaluate(() => document.getElementById('canvas').style.cursor);
      expect(cursor === 'pointer', `the cursor over the button is "${cursor}"`);
      const list = await page.screenshot({ clip: LIST_AREA });
      await page.mouse.move(...LIST);
      await page.mouse.wheel(0, 120);
      await runFrames(page, WHEEL_FRAMES);
      const scrolled = await page.screenshot({ clip: LIST_AREA });
      expect(!scrolled.equals(list), 'the list stands where it was');
    });
    await check('the test scene raised no script errors', async () => {
      expect(scene.errors.length === 0, scene.errors.join('; '));
    });
    await scene.context.close();
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
  }

  function expectEqual(actual, expected, what) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    expect(a === e, `${what}: ${a}, expected ${e}`);
  }
}
