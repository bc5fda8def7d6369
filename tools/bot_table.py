#!/usr/bin/env python3
"""Runs the headless bot over a mode's levels and writes a table of the results.

    python3 tools/bot_table.py                          # the 21 career levels, a Markdown table on stdout
    python3 tools/bot_table.py --out build/bot.md --jobs 4
    python3 tools/bot_table.py --mode challenge --levels 1-20
    python3 tools/bot_table.py --mode freeworld --difficulty 0 1 2 --enemies 5

Each run is `ridgeshot --bot MODE --level N`; its last line ("bot result: mode=... level=... result=... time=...
kills=K/T shots=S stars=N") gives a row. The exit code is 0 when the bot won every run, 1 otherwise.
"""

import argparse
import concurrent.futures
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESULT = re.compile(r'^bot result: (?P<fields>.*)$', re.MULTILINE)
FIELD = re.compile(r'(\w+)=("[^"]*"|\S+)')


def parse_levels(text):
    """'1-21' or '1,3,5' or '4' into a list of numbers."""
    levels = []
    for part in text.split(','):
        part = part.strip()
        if not part:
            continue
        if '-' in part:
            first, last = part.split('-', 1)
            levels.extend(range(int(first), int(last) + 1))
        else:
            levels.append(int(part))
    if not levels:
        raise argparse.ArgumentTypeError(f'no levels in {text!r}')
    return levels


def parse_result(output):
    """The fields of the bot's last result line, or None when it printed none."""
    found = RESULT.findall(output)
    if not found:
        return None
    return {key: value.strip('"') for key, value in FIELD.findall(found[-1])}


def run_one(binary, mode, level, difficulty, enemies, seed, seconds):
    command = [binary, '--bot', mode, '--level', str(level), '--bot-seconds', str(seconds)]
    if mode == 'freeworld':
        command += ['--difficulty', str(difficulty), '--enemies', str(enemies)]
    if seed is not None:
        command += ['--seed', str(seed)]
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=max(60.0, seconds * 2.0))
    except subprocess.TimeoutExpired:
        return {'result': 'hung', 'level': str(level)}, shlex.join(command)
    fields = parse_result(done.stdout)
    if fields is None:
        last = (done.stderr.strip().splitlines() or ['no output'])[-1]
        fields = {'result': f'error (exit {done.returncode})', 'level': str(level), 'reason': last}
    return fields, shlex.join(command)


def kills_cell(fields, team):
    """'K/T'; in a team battle the player's own kills against the side's target, or a timed match's count."""
    kills = fields.get('kills', '-')
    if team and kills.endswith('/0'):
        return kills[:-2] + ' (timed match)'
    return kills


def table(rows, show_difficulty, team=False):
    kills = 'kills (yours / side\'s target)' if team else 'kills'
    head = ['level'] + (['difficulty'] if show_difficulty else []) + ['result', 'time (s)', kills, 'shots', 'stars']
    lines = ['| ' + ' | '.join(head) + ' |', '|' + '---|' * len(head)]
    names = ['easy', 'medium', 'hard']
    for (level, difficulty), fields in rows:
        result = fields.get('result', '?')
        if fields.get('reason'):
            result += f" ({fields['reason']})"
        cells = [str(level)]
        if show_difficulty:
            cells.append(names[difficulty] if 0 <= difficulty < len(names) else str(difficulty))
        cells += [result, fields.get('time', '-'), kills_cell(fields, team), fields.get('shots', '-'),
                  fields.get('stars', '-')]
        lines.append('| ' + ' | '.join(cells) + ' |')
    return '\n'.join(lines) + '\n'


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--binary', default=os.path.join(ROOT, 'build', 'ridgeshot'), help='the game (build/ridgeshot)')
    parser.add_argument('--mode', default='career', choices=['career', 'challenge', 'freeworld', 'team'])
    parser.add_argument('--levels', type=parse_levels, default=None,
                        help='levels to play, e.g. 1-21 or 2,4 (default: 1-21; 1 in free world)')
    parser.add_argument('--difficulty', type=int, nargs='+', default=[0], choices=[0, 1, 2],
                        help='free world: the difficulties to play (0 easy, 1 medium, 2 hard)')
    parser.add_argument('--enemies', type=int, default=5, help='free world: how many enemies (3 to 20)')
    parser.add_argument('--seed', type=int, default=None, help='seed of the game\'s random generator')
    parser.add_argument('--seconds', type=float, default=300.0, help='game time before a run gives up')
    parser.add_argument('--jobs', type=int, default=1, help='runs at a time')
    parser.add_argument('--out', default=None, help='write the table here as well as to stdout')
    args = parser.parse_args(argv)

    if not os.access(args.binary, os.X_OK):
        print(f'bot_table: {args.binary} is not an executable; build the game first (make build)', file=sys.stderr)
        return 2
    levels = args.levels or ([1] if args.mode == 'freeworld' else list(range(1, 22)))
    difficulties = args.difficulty if args.mode == 'freeworld' else [0]
    runs = [(level, difficulty) for level in levels for difficulty in difficulties]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_one, args.binary, args.mode, level, difficulty, args.enemies, args.seed,
                               args.seconds) for level, difficulty in runs]
        rows = []
        for run, future in zip(runs, futures):
            fields, command = future.result()
            print(f'{command}: {fields.get("result")}', file=sys.stderr)
            rows.append((run, fields))

    text = table(rows, args.mode == 'freeworld', args.mode == 'team')
    sys.stdout.write(text)
    if args.out:
        with open(args.out, 'w', encoding='utf-8') as out:
            out.write(text)
    return 0 if all(fields.get('result') == 'complete' for _, fields in rows) else 1


if __name__ == '__main__':
    sys.exit(main())
