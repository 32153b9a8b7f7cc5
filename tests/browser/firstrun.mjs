// A new player's first visit to the web game, played with real mouse drags: the start screen
// hands over to the first level, whose tutorial leads to a win, its end panel to the map, and the
// map's lesson into the second level, whose board's lessons are read; the second level is left
// by its settings, then lost with extra moves bought on the way; and after a reload the progress
// is there.
//
// The game tells what it shows through its play report (the setting "playReport", a function of
// the page); the player reads the board from it and drags through the canvas as a person would.

export const REPORT_FUNCTION = 'playReport';
const STAGE = [760, 650];
const POLL = 50;
const MOST_MOVES = 60;
const FAN_TIME = 800;
const STEP_PAUSE = 500;
// The most lessons that a level's first board shows one after another.
const MOST_LESSONS = 5;

// Before the page's scripts: the setting that turns the report on, kept whatever bridge object
// the page puts in place, and the function that keeps the latest report.
export function reportingScript(name) {
  let bridge;
  const withReport = (value) => {
    if (value && typeof value === 'object') {
      value.settings = Object.assign({}, value.settings, { playReport: name });
    }
    return value;
  };
  Object.defineProperty(window, 'vovuzazuz', {
    configurable: true,
    get: () => bridge,
    set: (value) => {
      bridge = withReport(value);
    },
  });
  window[name] = (report) => {
    window.lastPlayReport = typeof report === 'string' ? JSON.parse(report) : report;
  };
}

class Stuck extends Error {}

function summary(report) {
  if (!report) return 'nothing yet';
  const shown = { screen: report.screen, popUps: report.popUps, tutorial: report.tutorial };
  if (report.level) {
    const { number, movesLeft, score, board } = report.level;
    Object.assign(shown, { level: { number, movesLeft, score }, flags: board.flags });
  }
  shown.buttons = (report.buttons ?? []).filter((b) => b.reached).map((b) => b.name || b.label);
  return JSON.stringify(shown);
}

function centre([x, y, width, height]) {
  return [x + width / 2, y + height / 2];
}

function findButton(report, { name, label, owner }) {
  return (report.buttons ?? []).find(
    (button) =>
      button.reached &&
      button.enabled &&
      (name === undefined || button.name.endsWith(name)) &&
      (label === undefined || button.label === label) &&
      (owner === undefined || button.owner === owner)
  );
}

function cellPoint(board, [row, column]) {
  const [x, y] = board.origin;
  return [x + (column + 0.5) * board.cell, y + (row + 0.5) * board.cell];
}

// Every chain that the board allows from each piece that may start one, the longest first.
function chains(board, longest) {
  const { rows } = board;
  const found = [];
  rows.forEach((cells, row) =>
    cells.forEach((cell, column) => {
      if (!cell || !cell.starts) return;
      let best = [];
      const path = [[row, column]];
      const extend = ([r, c]) => {
        if (path.length > best.length) best = path.slice();
        if (best.length >= longest) return;
        for (const [down, right] of rows[r][c].links) {
          const step = [r + down, c + right];
          if (!path.some(([pr, pc]) => pr === step[0] && pc === step[1])) {
            path.push(step);
            extend(step);
            path.pop();
          }
        }
      };
      extend([row, column]);
      if (best.length >= 3) found.push(best);
    })
  );
  return found.sort((a, b) => b.length - a.length);
}

function levelWaiting(number) {
  return (report) =>
    report.level?.number === number &&
    report.level.board.waiting &&
    report.popUps.length === 0 &&
    !report.tutorial;
}

// The end panel on the map, with its action button: try again after a failure, continue or
// share after a win.
function endPanel(won) {
  return (report) => {
    const action = findButton(report, { name: 'LevelEndPanel.continueButton' });
    const shown = report.screen === 'mapScreen' && report.popUps.includes('LevelEndPanel');
    return shown && action && (action.label === 'Try again') !== won ? action : null;
  };
}

export class WebPlayer {
  constructor(page) {
    this.page = page;
    this.last = null;
  }

  async report() {
    this.last = (await this.page.evaluate(() => window.lastPlayReport ?? null)) ?? this.last;
    return this.last;
  }

  async waitFor(what, test, timeout = 30000) {
    const until = Date.now() + timeout;
    while (Date.now() < until) {
      const report = await this.report();
      if (report?.stage) {
        const found = test(report);
        if (found) return found;
      }
      await this.page.waitForTimeout(POLL);
    }
    const shown = summary(this.last);
    throw new Stuck(`${what}: not within ${timeout / 1000} s; the game showed ${shown}`);
  }

  async pagePoint([x, y]) {
    const box = await this.page.evaluate(() => {
      const rect = document.getElementById('canvas').getBoundingClientRect();
      return [rect.left, rect.top, rect.width, rect.height];
    });
    return [box[0] + (x * box[2]) / STAGE[0], box[1] + (y * box[3]) / STAGE[1]];
  }

  async tap(point) {
    const [x, y] = await this.pagePoint(point);
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.waitForTimeout(60);
    await this.page.mouse.up();
  }

  async tapButton(what, test, timeout) {
    const button = await this.waitFor(what, test, timeout);
    await this.tap(centre(button.box));
    return button;
  }

  async drag(points) {
    const onPage = [];
    for (const point of points) onPage.push(await this.pagePoint(point));
    await this.page.mouse.move(...onPage[0]);
    await this.page.mouse.down();
    for (let index = 1; index < onPage.length; ++index) {
      await this.page.mouse.move(...onPage[index], { steps: 4 });
    }
    await this.page.mouse.up();
  }

  // Draws chains until the level stops waiting for them: the longest to win, the shortest to
  // lose. Gives the report that stopped it.
  async playUntilOver(number, shortest) {
    for (let move = 0; move < MOST_MOVES; ++move) {
      const report = await this.waitFor(`level ${number} waiting or over`, (r) =>
        r.screen !== 'gameScreen' || r.popUps.length > 0 || r.tutorial || r.level?.board.waiting
          ? r
          : null
      );
      if (report.screen !== 'gameScreen' || report.popUps.length > 0 || report.tutorial) {
        return report;
      }
      const { board, movesLeft } = report.level;
      const found = chains(board, shortest ? 3 : 8);
      if (found.length === 0) throw new Stuck(`level ${number} has no chain to draw`);
      const chain = shortest ? found[found.length - 1] : found[0];
      await this.drag(chain.map((cell) => cellPoint(board, cell)));
      await this.waitFor(
        'the move to be made',
        (r) => !r.level || r.level.movesLeft < movesLeft || r.popUps.length > 0 || r.tutorial,
        10000
      );
    }
    throw new Stuck(`level ${number} did not end within ${MOST_MOVES} moves`);
  }

  // From the map after the first level: the lesson lights level 2's button, then the start
  // panel's Play, and the new player taps each as it is lit; then taps through the lessons that
  // the second board shows, each read with a tap.
  async followSecondLevelLesson() {
    await this.waitFor(
      'the lesson that lights level 2 on the map',
      (r) => r.screen === 'mapScreen' && r.tutorial === 'level2_1_advance'
    );
    const button = this.last.mapLevels.find((level) => level.level === 2);
    await this.tap(centre(button.box));
    // The overlay may keep a hit test from reaching the lit button.
    const litPlay = (r) =>
      (r.buttons ?? []).find(
        (each) => each.enabled && each.name.endsWith('LevelStartPanel.playButton')
      );
    const play = await this.waitFor(
      'the lesson that lights Play on the start panel',
      (r) =>
        r.popUps.includes('LevelStartPanel') && r.tutorial === 'level2_2_play' && litPlay(r)
    );
    await this.tap(centre(play.box));
    await this.readBoardLessons(2);
  }

  async readBoardLessons(number) {
    for (let lesson = 0; lesson < MOST_LESSONS; ++lesson) {
      const report = await this.waitFor(
        `level ${number} to wait for the first move or show a lesson`,
        (r) => (r.level?.number === number && r.level.board.waiting ? r : null)
      );
      if (!report.tutorial) break;
      await this.page.waitForTimeout(STEP_PAUSE);
      await this.tap([STAGE[0] / 2, STAGE[1] / 2]);
      await this.page.waitForTimeout(STEP_PAUSE);
    }
    await this.waitFor(`level ${number} to wait for the first move`, levelWaiting(number));
  }

  async openLevel(number) {
    await this.tapButton(`the button of level ${number} on the map`, (r) =>
      r.screen === 'mapScreen' && r.popUps.length === 0
        ? r.mapLevels.find((level) => level.level === number && level.reached)
        : null
    );
    await this.tapButton(
      'Play on the level start panel',
      (r) => r.popUps.includes('LevelStartPanel') && findButton(r, { name: '.playButton' })
    );
    await this.waitFor(`level ${number} to wait for the first move`, levelWaiting(number));
  }
}

function expectThat(condition, message) {
  if (!condition) throw new Stuck(message);
}

// The road, step by step through the harness's `check`; once a step fails, the steps after it,
// which need it, are not tried. `open` opens the game's page with the report on and gives a
// `WebPlayer`.
export async function checkFirstRun({ open, check }) {
  let player = await open();
  const steps = [
    ['a new player goes from the start screen to the first level', async () => {
      const firstLevel = (r) => r.screen === 'gameScreen' && r.level?.number === 1;
      await player.waitFor('the first level', firstLevel, 60000);
    }],
    ['the tutorial leads through the first level, which is won', async () => {
      await player.waitFor(
        'the tutorial over the first board',
        (r) => r.tutorial === 'level1_1_match' && r.level?.board.waiting,
        40000
      );
      const { board } = player.last.level;
      await player.drag([2, 3, 4].map((column) => cellPoint(board, [2, column])));
      await player.waitFor('the next step', (r) => r.tutorial === 'level1_2_match');
      await player.page.waitForTimeout(STEP_PAUSE);
      await player.tap([STAGE[0] / 2, STAGE[1] / 2]);
      await player.waitFor('the last step', (r) => r.tutorial === 'level1_3_task');
      await player.page.waitForTimeout(STEP_PAUSE);
      await player.tapButton('the skip button', (r) => findButton(r, { name: 'skipButton' }));
      await player.waitFor('the first level without its tutorial', levelWaiting(1), 10000);
      await player.playUntilOver(1, false);
      await player.waitFor('the end panel of a won first level', endPanel(true), 40000);
      const won = player.last.player.maxCompletedLevel === 1;
      expectThat(won, `not won: ${summary(player.last)}`);
    }],
    ['the end panel gives way to the map, and the map to the second level', async () => {
      await player.tapButton('the action of the end panel', endPanel(true));
      await player.followSecondLevelLesson();
    }],
    ['the settings let the player leave the level', async () => {
      const { lives } = player.last.player;
      await player.tapButton('the settings button', (r) =>
        findButton(r, { name: 'SettingsBar.settingsButton' })
      );
      await player.page.waitForTimeout(FAN_TIME);
      await player.tapButton('the exit button of the settings', (r) =>
        findButton(r, { name: 'SettingsBar.exitButton' })
      );
      await player.tapButton('Leave on the exit alert', (r) =>
        findButton(r, { name: 'ExitGameAlert.exitButton' })
      );
      await player.waitFor('the end panel of a level left', endPanel(false));
      const now = player.last.player;
      const kept = now.lives === lives && now.maxCompletedLevel === 1;
      expectThat(kept, `after leaving: ${JSON.stringify(now)}`);
      await player.tapButton('the end panel closed', (r) =>
        findButton(r, { name: 'LevelEndPanel.closeButton' })
      );
      const map = (r) => r.screen === 'mapScreen' && r.popUps.length === 0;
      await player.waitFor('the map again', map);
    }],
    ['a level lost asks for extra moves, which play on', async () => {
      await player.openLevel(2);
      const { coins } = player.last.player;
      let report = await player.playUntilOver(2, true);
      const asked = report.popUps.includes('OutOfMovesAlert');
      expectThat(asked, `no out-of-moves alert: ${summary(report)}`);
      await player.tapButton('Play on', (r) =>
        findButton(r, { name: 'OutOfMovesAlert.buyMovesButton' })
      );
      await player.waitFor(
        'the extra moves',
        (r) => r.popUps.length === 0 && r.level?.movesLeft > 0,
        20000
      );
      expectThat(player.last.player.coins < coins, 'the extra moves cost nothing');
      report = await player.playUntilOver(2, true);
      const again = report.popUps.includes('OutOfMovesAlert');
      expectThat(again, `no second alert: ${summary(report)}`);
      await player.tapButton('the end of the level', (r) =>
        findButton(r, { name: 'OutOfMovesAlert.endGameButton' })
      );
      await player.waitFor('the end panel of a lost level', endPanel(false));
    }],
    ['after a reload the progress is there', async () => {
      await player.page.reload();
      player = new WebPlayer(player.page);
      await player.waitFor(
        'the map, with the second level open',
        (r) =>
          r.screen === 'mapScreen' &&
          r.player.maxCompletedLevel === 1 &&
          r.mapLevels.some((level) => level.level === 2),
        60000
      );
    }],
  ];
  let broken = false;
  for (const [name, body] of steps) {
    if (broken) continue;
    await check(name, async () => {
      try {
        await body();
      } catch (error) {
        broken = true;
        throw error;
      }
    });
  }
  return player.page;
}
