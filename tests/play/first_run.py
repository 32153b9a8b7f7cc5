#!/usr/bin/env python3
"""A new player's first start of the desktop program, played through with a real pointer.

    python3 tests/play/first_run.py [PROGRAM] [--layout landscape|portrait]

Played once in a landscape window and once in a portrait one, each from a fresh data folder
(or in the one layout named): the start screen, the language panel, the first level's tutorial, the
first level won, its end panel, the map's lesson into the second level and that board's lessons,
each followed as lit; the second level left by its
settings, then lost with extra moves bought on the way; and after the window is closed and the
program started again, the progress is still there. PROGRAM is build/release/bin/vovuzazuz
unless named. Each step prints "ok - " or "FAILED - " and its layout; the run ends with
"N passed, N failed".
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from player import (PORTRAIT_WINDOW, WINDOW, Display, Game, Stuck, centre,  # noqa: E402
                    cell_point, chains, find_button)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM = os.path.join(ROOT, 'build/release/bin/vovuzazuz')
LAYOUTS = {'landscape': WINDOW, 'portrait': PORTRAIT_WINDOW}
MOST_MOVES = 60
# A won level's ending: the finale, the moves left going off as bombs one by one, and the
# level's end clip.
ENDING_TIME = 60
# What a layout name holds while the stage stands upright: "LevelEndPanel_Portrait.playButton".
PORTRAIT_BRANCH = '_Portrait.'
FAN_TIME = 0.8
# The most lessons that a level's first board shows one after another.
MOST_LESSONS = 5


def named(report, suffix):
    """A button whose layout name ends so, whatever the orientation's branch."""
    for button in report.get('buttons', []):
        name = button['name'].replace(PORTRAIT_BRANCH, '.')
        if button['reached'] and button['enabled'] and name.endswith(suffix):
            return button
    return None


def tap_button(game, what, find, timeout=30):
    button = game.wait_for(what, find, timeout)
    game.tap(centre(button['box']))
    return button


def end_panel(won):
    """The end panel on the map, with its action button: try again after a failure, continue
    after a win."""
    def test(report):
        action = named(report, 'LevelEndPanel.continueButton')
        shown = report['screen'] == 'mapScreen' and 'LevelEndPanel' in report['popUps']
        return action if shown and action and (action['label'] == 'Try again') != won else None
    return test


def level_waiting(number):
    def test(report):
        level = report.get('level')
        return (level and level['number'] == number and level['board']['waiting'] and
                not report['popUps'] and not report['tutorial'])
    return test


def playing_or_ended(report):
    """The board waits for a move, or the level is over, or an alert asks something."""
    level = report.get('level')
    if report['screen'] != 'gameScreen' or report['popUps'] or report['tutorial']:
        return report
    return report if level and level['board']['waiting'] else None


def play_until_over(game, number, shortest):
    """Draws chains until the level stops waiting for them: the longest on the board to win,
    the shortest to lose."""
    for _ in range(MOST_MOVES):
        report = game.wait_for(f'level {number} waiting or over', playing_or_ended, ENDING_TIME)
        level = report.get('level')
        if report['popUps'] or report['screen'] != 'gameScreen' or report['tutorial']:
            return report
        board = level['board']
        found = chains(board, 3 if shortest else 8)
        if not found:
            raise Stuck(f'level {number} has no chain to draw')
        chain = found[-1] if shortest else found[0]
        moves = level['movesLeft']
        game.drag([cell_point(board, row, column) for row, column in chain])
        game.wait_for('the move to be made',
                      lambda r: not r.get('level') or r['level']['movesLeft'] < moves or
                      r['popUps'] or r['tutorial'], 10)
    raise Stuck(f'level {number} did not end within {MOST_MOVES} moves')


def open_level(game, number):
    """From the map: the level's button, then Play on its start panel."""
    def level_button(report):
        if report['screen'] != 'mapScreen' or report['popUps']:
            return None
        for button in report['mapLevels']:
            if button['level'] == number and button['reached']:
                return button
        return None
    tap_button(game, f'the button of level {number} on the map', level_button)
    tap_button(game, 'Play on the level start panel',
               lambda r: 'LevelStartPanel' in r['popUps'] and named(r, '.playButton'))
    game.wait_for(f'level {number} to wait for the first move', level_waiting(number), 30)


def follow_second_level_lesson(game):
    """From the map after the first level: the lesson lights level 2's button, then the start
    panel's Play, and the new player taps each as it is lit."""
    game.wait_for('the lesson that lights level 2 on the map',
                  lambda r: r['screen'] == 'mapScreen' and r['tutorial'] == 'level2_1_advance', 30)
    button = next(b for b in game.last['mapLevels'] if b['level'] == 2)
    game.tap(centre(button['box']))
    play = game.wait_for('the lesson that lights Play on the start panel',
                         lambda r: 'LevelStartPanel' in r['popUps'] and
                         r['tutorial'] == 'level2_2_play' and lit_play(r), 30)
    game.tap(centre(play['box']))
    read_board_lessons(game, 2)


def read_board_lessons(game, number):
    """Taps through the lessons that a level's first board shows, each read with a tap, until the
    level waits for the first move."""
    for _ in range(MOST_LESSONS):
        report = game.wait_for(f'level {number} to wait for the first move or show a lesson',
                               lambda r: (r.get('level') and r['level']['number'] == number and
                                          r['level']['board']['waiting'] and r),
                               30)
        if not report['tutorial']:
            break
        time.sleep(0.5)
        stage = report['stage']
        game.tap((stage[0] / 2, stage[1] / 2))
        time.sleep(0.5)
    game.wait_for(f'level {number} to wait for the first move', level_waiting(number), 30)


def lit_play(report):
    """The start panel's Play, whether or not the lesson's overlay lets a hit test reach it."""
    for button in report.get('buttons', []):
        if button['enabled'] and button['name'].replace(PORTRAIT_BRANCH, '.').endswith(
                'LevelStartPanel.playButton'):
            return button
    return None


class Road:
    def __init__(self, program, display, folder, log, layout):
        self.program = program
        self.layout = layout
        self.display = display
        self.folder = folder
        self.log = log
        self.game = None
        self.results = []

    def start(self):
        self.game = Game(self.program, self.display, self.folder, self.log,
                         LAYOUTS[self.layout])

    def step(self, name, body):
        begun = time.monotonic()
        try:
            body(self.game)
        except (Stuck, RuntimeError, KeyError, TypeError) as failure:
            self.results.append(False)
            print(f'FAILED - {name} [{self.layout}]\n    {failure}', flush=True)
            return False
        self.results.append(True)
        print(f'ok - {name} [{self.layout}] ({time.monotonic() - begun:.1f} s)', flush=True)
        return True


def first_level(game):
    game.wait_for('the tutorial over the first board', lambda r: r['tutorial'] == 'level1_1_match'
                  and r.get('level') and r['level']['board']['waiting'], 40)
    board = game.last['level']['board']
    # The step lights the chain of the three pieces from column 2 of row 2.
    game.drag([cell_point(board, 2, column) for column in (2, 3, 4)])
    game.wait_for('the step after the first chain', lambda r: r['tutorial'] == 'level1_2_match')
    time.sleep(0.5)
    stage = game.last['stage']
    game.tap((stage[0] / 2, stage[1] / 2))
    game.wait_for('the last step', lambda r: r['tutorial'] == 'level1_3_task')
    time.sleep(0.5)
    tap_button(game, 'the skip button', lambda r: named(r, 'skipButton'))
    game.wait_for('the first level without its tutorial', level_waiting(1), 10)
    over = play_until_over(game, 1, shortest=False)
    game.wait_for('the end panel of a won first level', end_panel(True), 40)
    assert_that(game.last['player']['maxCompletedLevel'] == 1,
                f'the first level is not counted as won: {game.last["player"]}; {over["popUps"]}')


def assert_that(condition, message):
    if not condition:
        raise Stuck(message)


def main():
    arguments = sys.argv[1:]
    layouts = list(LAYOUTS)
    if '--layout' in arguments:
        at = arguments.index('--layout')
        layouts = arguments[at + 1:at + 2]
        del arguments[at:at + 2]
        if not layouts or layouts[0] not in LAYOUTS:
            print(f'FAILED - the run itself: the layouts are {", ".join(LAYOUTS)}')
            return 1
    program = arguments[0] if arguments else PROGRAM
    if not os.path.exists(program):
        print(f'FAILED - the run itself: no {program}: build the release preset first')
        return 1
    results = []
    for layout in layouts:
        results += play(program, layout)
    passed = sum(results)
    print(f'{passed} passed, {len(results) - passed} failed')
    return 0 if all(results) else 1


def play(program, layout):
    """The whole road in one layout, in a display and a data folder of its own."""
    folder = tempfile.mkdtemp(prefix='vovuzazuz-first-run-')
    display = Display(LAYOUTS[layout])
    log_path = os.path.join(folder, 'program.log')
    log = open(log_path, 'w', encoding='utf-8')
    road = Road(program, display, os.path.join(folder, 'data'), log, layout)
    try:
        run(road)
    finally:
        if road.game:
            road.game.close()
        display.close()
        log.close()
        if not all(road.results):
            print(f'The program said:\n{open(log_path, encoding="utf-8").read()[-3000:]}')
        shutil.rmtree(folder, ignore_errors=True)
    return road.results


def run(road):
    road.start()
    ok = road.step('a new player goes from Play through the language panel to the first level',
                   lambda game: (
                       tap_button(game, 'Play on the start screen',
                                  lambda r: find_button(r, label='Play', owner='StartScreen'), 20),
                       tap_button(game, 'the English row of the language panel',
                                  lambda r: 'LocalesPanel' in r['popUps'] and
                                  find_button(r, owner='LocaleItem')),
                       game.wait_for('the first level', lambda r: r['screen'] == 'gameScreen' and
                                     r.get('level') and r['level']['number'] == 1, 30)))
    ok = ok and road.step('the tutorial leads through the first level, which is won',
                          first_level)
    ok = ok and road.step('the end panel gives way to the map, and the map to the second level',
                          lambda game: (
                              tap_button(game, 'Continue', end_panel(True)),
                              follow_second_level_lesson(game)))
    ok = ok and road.step('the settings let the player leave the level', leave_level)
    ok = ok and road.step('a level lost asks for extra moves, which play on', lose_level)
    if not road.results or not road.results[0]:
        return
    road.step('after the window is closed and opened again the progress is there', come_back(road))


def leave_level(game):
    lives = game.last['player']['lives']
    tap_button(game, 'the settings button', lambda r: named(r, 'SettingsBar.settingsButton'))
    # The buttons fan out frame by frame.
    time.sleep(FAN_TIME)
    tap_button(game, 'the exit button of the settings',
               lambda r: named(r, 'SettingsBar.exitButton'))
    tap_button(game, 'Leave on the exit alert', lambda r: named(r, 'ExitGameAlert.exitButton'))
    game.wait_for('the end panel of a level left', end_panel(False), 30)
    # The life the level took stays spent, and the level stays unwon.
    player = game.last['player']
    assert_that(player['lives'] == lives and player['maxCompletedLevel'] == 1,
                f'{player} after leaving with {lives} lives')
    tap_button(game, 'the end panel closed', lambda r: named(r, 'LevelEndPanel.closeButton'))
    game.wait_for('the map again', lambda r: r['screen'] == 'mapScreen' and not r['popUps'])


def lose_level(game):
    open_level(game, 2)
    coins = game.last['player']['coins']
    report = play_until_over(game, 2, shortest=True)
    assert_that('OutOfMovesAlert' in report['popUps'], f'no out-of-moves alert: {report["popUps"]}')
    tap_button(game, 'Play on', lambda r: named(r, 'OutOfMovesAlert.buyMovesButton'))
    game.wait_for('the extra moves', lambda r: not r['popUps'] and r.get('level') and
                  r['level']['movesLeft'] > 0, 20)
    assert_that(game.last['player']['coins'] < coins, 'the extra moves cost nothing')
    report = play_until_over(game, 2, shortest=True)
    assert_that('OutOfMovesAlert' in report['popUps'], f'no second alert: {report["popUps"]}')
    tap_button(game, 'the end of the level', lambda r: named(r, 'OutOfMovesAlert.endGameButton'))
    game.wait_for('the end panel of a lost level', end_panel(False), 30)


def come_back(road):
    def body(game):
        game.close()
        road.start()
        play = road.game.wait_for('the start screen again',
                                  lambda r: find_button(r, label='Play', owner='StartScreen'), 20)
        player = road.game.last['player']
        assert_that(player['maxCompletedLevel'] == 1, f'the progress is lost: {player}')
        road.game.tap(centre(play['box']))
        road.game.wait_for('the map, with the second level open',
                           lambda r: r['screen'] == 'mapScreen' and any(
                               level['level'] == 2 for level in r['mapLevels']), 30)
    return body


if __name__ == '__main__':
    sys.exit(main())
