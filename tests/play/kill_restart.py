#!/usr/bin/env python3
"""The desktop program killed at random moments, started again each time on the same data folder.

    python3 tests/play/kill_restart.py [PROGRAM] [--kills N] [--seed N]

A player plays on at random (levels won and lost, extra moves bought, the map, the panels) and the
program is killed with SIGKILL at a random moment: while it starts, while it plays, and at once
after an action that makes it save. After each kill the store it left must read as a whole, and
the program must start again and show, on its start screen, the progress, coins and lives that the
store held; once started, its store must still hold every level's best score and stars.
PROGRAM is build/release/bin/vovuzazuz unless named; N is 20 unless given. The run prints a line
for each kill that fails, and ends with "N passed, N failed" and how many kills hit the program
within a moment of a save.
"""

import os
import random
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import amf3  # noqa: E402
from player import WINDOW, Display, Game, Stuck, cell_point, centre, chains  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM = os.path.join(ROOT, 'build/release/bin/vovuzazuz')
STORE = 'com.vorbex.VovuzAzuzSO'
ASIDE = STORE + '.unreadable'
START_TIME = 30
# The longest stretch of play before a kill at a random moment, in seconds.
LONGEST_PLAY = 15
# How long a kill that waits for a level's end waits at most, and how long after the ending
# begins it comes.
LONGEST_LEVEL = 120
ENDING_WINDOW = 15
# After an action that saves, the kill follows within this many seconds.
SAVE_WINDOW = 0.3
# Actions after which the program writes its store: the life taken by a level's start, a level's
# end, extra moves bought.
SAVING = ('.playButton', 'OutOfMovesAlert.buyMovesButton', 'OutOfMovesAlert.endGameButton',
          'ExitGameAlert.exitButton', 'LevelEndPanel.continueButton')
PORTRAIT_BRANCH = '_Portrait.'


def named(report, suffix):
    for button in report.get('buttons', []):
        name = button['name'].replace(PORTRAIT_BRANCH, '.')
        if button['reached'] and button['enabled'] and name.endswith(suffix):
            return button
    return None


def start_button(report):
    for button in report.get('buttons', []):
        if (button['reached'] and button['enabled'] and button['owner'] == 'StartScreen' and
                button['label'] == 'Play'):
            return button
    return None


class Saved:
    """What the store on the disk holds of the active player."""

    def __init__(self, root):
        record = root['users'][root['activeUser']]
        self.account = root['activeUser']
        user = record.get('userData') or {}
        self.user = user
        self.lives = (record.get('lives') or {}).get('lives')
        self.queued = len(record.get('callsQueue') or [])

    @property
    def coins(self):
        return self.user.get('coins')

    @property
    def max_completed(self):
        """The furthest level with a star, as the game counts it."""
        stars = self.user.get('levelStars') or []
        return max((index + 1 for index, count in enumerate(stars) if count), default=0)

    def results(self):
        """Each level's best score and stars, by number."""
        scores = self.user.get('highScores') or []
        stars = self.user.get('levelStars') or []
        return {index + 1: (scores[index] if index < len(scores) else 0, count)
                for index, count in enumerate(stars)}


def read_store(folder):
    """The player's saved state; raises amf3.Damaged when the file is torn or garbled."""
    path = os.path.join(folder, STORE)
    if not os.path.exists(path):
        return None
    with open(path, 'rb') as kept:
        return Saved(amf3.read(kept.read()))


class Player:
    """Plays on from whatever the report shows, one action at a time."""

    def __init__(self, game, chance):
        self.game = game
        self.chance = chance

    def tap(self, button):
        self.game.tap(centre(button['box']))
        return button['name'].replace(PORTRAIT_BRANCH, '.')

    def act(self):
        """One action; gives the name of what was pressed, or None."""
        report = self.game.report()
        if not report or 'stage' not in report:
            return None
        pop_ups, tutorial, screen = report['popUps'], report['tutorial'], report['screen']
        level = report.get('level')
        board = level['board'] if level else None
        if tutorial == 'level1_1_match' and board and board['waiting']:
            self.game.drag([cell_point(board, 2, column) for column in (2, 3, 4)])
            return 'the first chain of the tutorial'
        if tutorial:
            skip = named(report, 'skipButton')
            if skip:
                return self.tap(skip)
            stage = report['stage']
            self.game.tap((stage[0] / 2, stage[1] / 2))
            return 'the tutorial'
        if 'OutOfMovesAlert' in pop_ups:
            choice = self.chance.choice(['OutOfMovesAlert.buyMovesButton',
                                         'OutOfMovesAlert.endGameButton'])
            button = named(report, choice) or named(report, 'OutOfMovesAlert.endGameButton')
            return self.tap(button) if button else None
        for wanted in ('LocaleItem', ):
            for button in report.get('buttons', []):
                if button['owner'] == wanted and button['reached'] and button['enabled']:
                    return self.tap(button)
        for suffix in ('LevelEndPanel.continueButton', 'LevelStartPanel.playButton'):
            button = named(report, suffix)
            if button:
                return self.tap(button)
        if pop_ups:
            # Any other pop-up: its close or OK button, or else any button it has.
            button = (named(report, 'closeButton') or named(report, 'okButton') or
                      next((b for b in report.get('buttons', []) if b['reached'] and
                            b['enabled'] and b['owner'] in pop_ups), None))
            return self.tap(button) if button else None
        if screen == 'startScreen':
            button = start_button(report)
            return self.tap(button) if button else None
        if screen == 'mapScreen':
            reached = [level for level in report['mapLevels'] if level['reached']]
            if reached:
                # Mostly the furthest level, sometimes one played before.
                target = max(reached, key=lambda level: level['level'])
                if self.chance.random() < 0.2:
                    target = self.chance.choice(reached)
                self.game.tap(centre(target['box']))
                return f'level {target["level"]} on the map'
            return None
        if board and board['waiting']:
            found = chains(board, 8)
            if found:
                # Long chains win levels; short ones lose them now and then.
                chain = found[0] if self.chance.random() < 0.8 else found[-1]
                self.game.drag([cell_point(board, row, column) for row, column in chain])
                return 'a chain'
        return None


class Run:
    def __init__(self, program, kills, seed):
        self.program = program
        self.kills = kills
        self.chance = random.Random(seed)
        self.folder = tempfile.mkdtemp(prefix='vovuzazuz-kills-')
        self.data = os.path.join(self.folder, 'data')
        self.log_path = os.path.join(self.folder, 'program.log')
        self.failures = []
        self.near_saves = 0
        self.most_level = 0

    def fail(self, kill, message):
        self.failures.append(kill)
        print(f'FAILED - kill {kill}: {message}', flush=True)

    def check_start(self, kill, game, saved):
        """The program comes up again with what its store held."""
        try:
            game.wait_for('the start screen', start_button, START_TIME)
        except (Stuck, RuntimeError) as failure:
            self.fail(kill, f'the program did not start again: {failure}')
            return False
        player = game.last['player']
        if saved is None or not saved.user:
            return True
        self.most_level = max(self.most_level, player['maxCompletedLevel'])
        if player['maxCompletedLevel'] < saved.max_completed:
            self.fail(kill, f'progress lost: level {player["maxCompletedLevel"]} shown, '
                      f'{saved.max_completed} saved')
        if saved.coins is not None and player['coins'] != saved.coins:
            self.fail(kill, f'coins: {player["coins"]} shown, {saved.coins} saved')
        # Lives are saved with the part of a life that has grown back.
        if saved.lives is not None and player['lives'] < int(saved.lives):
            self.fail(kill, f'lives: {player["lives"]} shown, {saved.lives} saved')
        try:
            now = read_store(self.data)
        except amf3.Damaged as failure:
            self.fail(kill, f'the store is damaged after the start: {failure}')
            return True
        if now and now.account != saved.account:
            self.fail(kill, f'the player is now {now.account}, was {saved.account}')
        before = saved.results()
        after = now.results() if now else {}
        for number, (score, stars) in before.items():
            kept = after.get(number, (0, 0))
            if kept[0] < score or kept[1] < stars:
                self.fail(kill, f'level {number}: score and stars {kept} kept, '
                          f'{(score, stars)} saved')
        return True

    def play_until_kill(self, game):
        """Plays on and kills the program at a random moment: while it starts, at any moment of
        play, or as a level ends, when its result is saved. Tells whether the kill came within a
        moment of a save."""
        mode = self.chance.random()
        if mode < 0.15:
            time.sleep(self.chance.uniform(0, 1.5))
            game.process.send_signal(signal.SIGKILL)
            return False
        at_ending = mode >= 0.55
        player = Player(game, self.chance)
        begun = time.monotonic()
        until = begun + (LONGEST_LEVEL if at_ending else self.chance.uniform(0.5, LONGEST_PLAY))
        near_save = False
        while time.monotonic() < until and game.process.poll() is None:
            try:
                pressed = player.act()
            except (RuntimeError, KeyError, TypeError):
                break
            if pressed and pressed.endswith(SAVING) and self.chance.random() < 0.2:
                time.sleep(self.chance.uniform(0, SAVE_WINDOW))
                near_save = True
                break
            if at_ending and self.ending(game.last):
                # The result is saved somewhere between the last move and the end panel.
                time.sleep(self.chance.uniform(0, ENDING_WINDOW))
                near_save = True
                break
            time.sleep(0.1 if pressed else 0.2)
        game.process.send_signal(signal.SIGKILL)
        return near_save

    @staticmethod
    def ending(report):
        level = report.get('level') if report else None
        return bool(level and level['board'].get('flags', {}).get('endingInitiated'))

    def go(self):
        display = Display(WINDOW)
        log = open(self.log_path, 'w', encoding='utf-8')
        saved = None
        started = time.monotonic()
        try:
            for kill in range(1, self.kills + 1):
                log.write(f'--- start {kill}\n')
                log.flush()
                game = Game(self.program, display, self.data, log, WINDOW)
                came_up = self.check_start(kill, game, saved)
                if came_up:
                    self.near_saves += self.play_until_kill(game)
                game.process.kill()
                game.process.wait()
                if game.process.returncode != -signal.SIGKILL and came_up:
                    self.fail(kill, f'the program ended by itself with {game.process.returncode}')
                if os.path.exists(os.path.join(self.data, ASIDE)):
                    self.fail(kill, 'the store was found unreadable and set aside')
                    os.remove(os.path.join(self.data, ASIDE))
                try:
                    saved = read_store(self.data) or saved
                except amf3.Damaged as failure:
                    self.fail(kill, f'the store left by the kill is damaged: {failure}')
                    saved = None
            # One last start after the last kill.
            game = Game(self.program, display, self.data, log, WINDOW)
            self.check_start(self.kills + 1, game, saved)
            game.close()
        finally:
            display.close()
            log.close()
        passed = self.kills - len(set(self.failures))
        print(f'{passed} passed, {len(set(self.failures))} failed '
              f'({self.near_saves} kills within {SAVE_WINDOW} s of a save; furthest level won '
              f'{self.most_level}; {time.monotonic() - started:.0f} s)', flush=True)
        if self.failures:
            print(f'The program said:\n{open(self.log_path, encoding="utf-8").read()[-3000:]}')
        shutil.rmtree(self.folder, ignore_errors=True)
        return not self.failures


def main():
    arguments = sys.argv[1:]
    options = {'--kills': 20, '--seed': int(time.time())}
    for name in options:
        if name in arguments:
            at = arguments.index(name)
            options[name] = int(arguments[at + 1])
            del arguments[at:at + 2]
    program = arguments[0] if arguments else PROGRAM
    if not os.path.exists(program):
        print(f'FAILED - the run itself: no {program}: build the release preset first')
        return 1
    print(f'seed {options["--seed"]}', flush=True)
    return 0 if Run(program, options['--kills'], options['--seed']).go() else 1


if __name__ == '__main__':
    sys.exit(main())
