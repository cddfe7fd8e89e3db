#!/usr/bin/python3
"""A tuning sweep of the balance run on a Dask cluster.

    tools/balance/sweep.py SWEEP.json --out DIR [--scheduler tcp://HOST:8786]
                                      [--workers N] [--game PATH]

The sweep file names the variants (a grid of tuning values, or a list of tunings),
the skills, the attempts per skill and how many shards each variant is cut into.
Each shard is one task: it runs `halvern-sports --simulate ... --tuning ... --shard
K/N` in a fresh temporary folder and returns the rows. The rows of a variant are
merged in shard order (the same rows, byte for byte, as the variant run in one go)
and reported with `--report-from` into DIR/VARIANT/; DIR/comparison/ compares them
all. A task whose worker dies is played again on another worker; a rerun skips the
variants whose report is already there.

With no --scheduler a LocalCluster of --workers processes is started on this
machine, on the loopback address only. tools/balance/README.md says more.
"""

import argparse
import itertools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# What a variant's folder may be called: it is also a path under DIR.
NAME = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.=+-]{0,99}$")


class SweepError(Exception):
    """A sweep file that cannot be played, or a task that failed for good."""


def read_sweep(path):
    """The sweep file as a dict with every field checked and filled in."""
    try:
        with open(path, encoding="utf-8") as f:
            sweep = json.load(f)
    except (OSError, ValueError) as error:
        raise SweepError(f"{path}: {error}") from error
    if not isinstance(sweep, dict):
        raise SweepError(f"{path}: a sweep file holds one JSON object")
    known = {"attempts", "skills", "seed", "career", "attempt_limit", "shards", "jobs", "grid", "variants"}
    unknown = sorted(set(sweep) - known)
    if unknown:
        raise SweepError(f"{path}: unknown field '{unknown[0]}'")

    def whole(name, default, lowest):
        if default is None and name not in sweep:
            raise SweepError(f"{path}: {name} is missing")
        value = sweep.get(name, default)
        if not isinstance(value, int) or isinstance(value, bool) or value < lowest:
            raise SweepError(f"{path}: {name} must be a whole number of at least {lowest}")
        return value

    out = {
        "attempts": whole("attempts", None, 1),
        "seed": whole("seed", 1, 0),
        "career": whole("career", 100, 1),
        "shards": whole("shards", 4, 1),
        "jobs": whole("jobs", 1, 1),
    }
    limit = sweep.get("attempt_limit", 600)
    if not isinstance(limit, (int, float)) or isinstance(limit, bool) or limit <= 0:
        raise SweepError(f"{path}: attempt_limit must be a number of seconds above 0")
    out["attempt_limit"] = limit
    skills = sweep.get("skills")
    if not isinstance(skills, list) or not skills or not all(
        isinstance(s, str) and re.fullmatch(r"\d{1,4}(:(safe|strip|both))?", s) for s in skills
    ):
        raise SweepError(f"{path}: skills must be a list like [\"40:strip\", \"80:safe\"]")
    out["skills"] = skills
    out["variants"] = variants_of(path, sweep)
    return out


def variants_of(path, sweep):
    """[(name, tuning dict)] from the sweep's grid or list; names are unique."""
    if ("grid" in sweep) == ("variants" in sweep):
        raise SweepError(f"{path}: a sweep names its variants by a grid or by a list of variants, one of the two")
    variants = []
    if "grid" in sweep:
        grid = sweep["grid"]
        if not isinstance(grid, dict) or not grid or not all(isinstance(v, list) and v for v in grid.values()):
            raise SweepError(f"{path}: grid maps each tuning name to a list of its values")
        names = list(grid)
        for values in itertools.product(*(grid[n] for n in names)):
            tuning = dict(zip(names, values))
            variants.append(("+".join(f"{n}={v}" for n, v in tuning.items()), tuning))
    else:
        listed = sweep["variants"]
        if not isinstance(listed, list) or not listed:
            raise SweepError(f"{path}: variants is a list of {{\"name\": ..., \"tuning\": {{...}}}}")
        for variant in listed:
            if not isinstance(variant, dict) or not isinstance(variant.get("tuning", {}), dict):
                raise SweepError(f"{path}: each variant is {{\"name\": ..., \"tuning\": {{...}}}}")
            variants.append((variant.get("name"), variant.get("tuning", {})))
    seen = set()
    for name, tuning in variants:
        if not isinstance(name, str) or not NAME.match(name) or name == "comparison":
            raise SweepError(f"{path}: '{name}' cannot name a variant's folder (letters, digits and _.=+- only)")
        if name in seen:
            raise SweepError(f"{path}: the variant '{name}' is named twice")
        seen.add(name)
        for key, value in tuning.items():
            if not isinstance(value, (int, float)) or isinstance(value, bool):
                raise SweepError(f"{path}: {name}: {key} must be a number")
    return variants


def dies_with_worker(command):
    """The command run so that it dies with the worker that started it: a killed worker
    leaves no game playing on (util-linux's setpriv sets the parent-death signal)."""
    setpriv = shutil.which("setpriv")
    return [setpriv, "--pdeathsig", "KILL", "--", *command] if setpriv else command


def play_shard(game, tuning, sweep, index, count):
    """One task: the shard's rows and its schema.json, played in a fresh temporary folder.

    Runs on a worker. The game is named by argument list, never through a shell, and
    the tuning reaches it as a JSON file."""
    program = game if os.path.isabs(game) else shutil.which(game)
    if not program:
        raise SweepError(f"{game}: no such program on this worker")
    with tempfile.TemporaryDirectory(prefix="halvern-sweep-") as folder:
        tuning_file = os.path.join(folder, "tuning.json")
        with open(tuning_file, "w", encoding="utf-8") as f:
            json.dump(tuning, f)
        report = os.path.join(folder, "report")
        command = [
            program, "--simulate", str(sweep["attempts"]), "--autoplay", ",".join(sweep["skills"]),
            "--seed", str(sweep["seed"]), "--career", str(sweep["career"]),
            "--attempt-limit", str(sweep["attempt_limit"]), "--jobs", str(sweep["jobs"]),
            "--tuning", tuning_file, "--shard", f"{index}/{count}", "--report", report,
        ]
        run = subprocess.run(dies_with_worker(command), cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                             text=True, check=False)
        if run.returncode != 0:
            lines = (run.stderr or run.stdout).strip().splitlines()
            raise SweepError(f"shard {index}/{count} failed ({run.returncode}): {lines[-1] if lines else ''}")
        with open(os.path.join(report, "attempts.csv"), encoding="utf-8") as f:
            rows = f.read()
        with open(os.path.join(report, "schema.json"), encoding="utf-8") as f:
            schema = f.read()
        return rows, schema


def report_from(game, files, folder):
    """`--report-from` over the files into folder, here on the machine of the sweep."""
    command = [game, "--report-from", *files, "--report", folder]
    run = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise SweepError(f"the report in {folder} failed: {run.stderr.strip()}")


def local_game():
    """The game this machine plays: the installed one, else the build's beside this tool."""
    installed = shutil.which("halvern-sports")
    if installed:
        return installed
    built = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "bin", "halvern-sports")
    return os.path.normpath(built)


def run(sweep, out, client, game, say=print, on_shard_done=None):
    """Plays what the sweep's variants still lack on `client` and reports them.

    Returns the names of the variants played and of those skipped (already reported)."""
    from distributed import as_completed

    try:  # workers need only the game, not this file
        import cloudpickle

        cloudpickle.register_pickle_by_value(sys.modules[__name__])
    except (ImportError, AttributeError, ValueError):
        pass
    os.makedirs(out, exist_ok=True)
    here = game if os.path.isabs(game) else (shutil.which(game) or local_game())  # reports are drawn here
    played, skipped = [], []
    futures = {}
    for name, tuning in sweep["variants"]:
        folder = os.path.join(out, name)
        if os.path.exists(os.path.join(folder, "attempts.csv")) and os.path.exists(os.path.join(folder, "README.md")):
            skipped.append(name)
            continue
        for index in range(1, sweep["shards"] + 1):
            future = client.submit(play_shard, game, tuning, sweep, index, sweep["shards"], key=f"{name}-shard-{index}",
                                   pure=False, retries=2)
            futures[future] = (name, index)
    if skipped:
        say(f"sweep: {len(skipped)} variant(s) already reported: {', '.join(skipped)}")
    shards = {}
    for future in as_completed(list(futures)):
        name, index = futures[future]
        try:
            shards.setdefault(name, {})[index] = future.result()
        except Exception as error:  # the task's own failure, or its workers died too often
            raise SweepError(f"{name}, shard {index}: {error}") from error
        say(f"sweep: {name} shard {index}/{sweep['shards']} done")
        if on_shard_done:
            on_shard_done(name, index)
        if len(shards[name]) == sweep["shards"]:
            merge_variant(here, out, name, [shards[name][k] for k in range(1, sweep["shards"] + 1)])
            played.append(name)
    names = [name for name, _ in sweep["variants"]]
    report_from(here, [os.path.join(out, n, "attempts.csv") for n in names], os.path.join(out, "comparison"))
    say(f"sweep: {len(played)} variant(s) played, report in {os.path.join(out, 'comparison', 'README.md')}")
    return played, skipped


def merge_variant(game, out, name, shards):
    """The variant's rows merged in shard order, then its report."""
    folder = os.path.join(out, name)
    with tempfile.TemporaryDirectory(prefix="halvern-merge-") as work:
        files = []
        for index, (rows, schema) in enumerate(shards, start=1):
            shard = os.path.join(work, str(index))
            os.makedirs(shard)
            with open(os.path.join(shard, "attempts.csv"), "w", encoding="utf-8") as f:
                f.write(rows)
            with open(os.path.join(shard, "schema.json"), "w", encoding="utf-8") as f:
                f.write(schema)
            files.append(os.path.join(shard, "attempts.csv"))
        report_from(game, files, folder)


def main(argv=None):
    parser = argparse.ArgumentParser(description="A tuning sweep of the balance run on a Dask cluster.")
    parser.add_argument("sweep", help="the sweep file (JSON)")
    parser.add_argument("--out", required=True, help="the folder of the variants' reports and the comparison")
    parser.add_argument("--scheduler", help="a Dask scheduler, e.g. tcp://HOST:8786 (default: a LocalCluster here)")
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 1,
                        help="worker processes of the LocalCluster (default: this machine's processors)")
    parser.add_argument("--game", help="the game each task plays (default: halvern-sports on the workers' PATH "
                        "for a cluster; here, the installed one or the build's)")
    args = parser.parse_args(argv)
    if args.workers < 1:
        parser.error("--workers must be at least 1")
    try:
        sweep = read_sweep(args.sweep)
        from distributed import Client, LocalCluster

        if args.scheduler:
            game = args.game or "halvern-sports"
            with Client(args.scheduler) as client:
                run(sweep, args.out, client, game)
        else:
            game = os.path.abspath(args.game) if args.game else local_game()
            with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                              dashboard_address=None) as cluster, Client(cluster) as client:
                run(sweep, args.out, client, game)
    except SweepError as error:
        print(f"sweep.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
