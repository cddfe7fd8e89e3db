"""sweep.py on a LocalCluster of three workers, one of them killed midway: its merged
rows equal the same variants played directly, and a rerun plays nothing again.

    HALVERN_SPORTS=build/bin/halvern-sports /usr/bin/python3 -m unittest discover -s tools/balance -v
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sweep  # noqa: E402

GAME = os.path.abspath(os.environ.get("HALVERN_SPORTS", sweep.local_game()))

SWEEP = {
    "attempts": 200,
    "skills": ["120:strip", "200:safe"],
    "seed": 3,
    "career": 50,
    "attempt_limit": 120,
    "shards": 3,
    "variants": [
        {"name": "shipped", "tuning": {}},
        {"name": "middle", "tuning": {"hurdle_strip_place": 0.5, "hurdle_strip_width": 0.4}},
    ],
}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class SweepOnALocalCluster(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="halvern-sweep-test-")
        self.addCleanup(self.folder.cleanup)
        self.sweep_file = os.path.join(self.folder.name, "sweep.json")
        with open(self.sweep_file, "w", encoding="utf-8") as f:
            json.dump(SWEEP, f)

    def play_directly(self, name, tuning):
        tuning_file = os.path.join(self.folder.name, f"{name}.json")
        with open(tuning_file, "w", encoding="utf-8") as f:
            json.dump(tuning, f)
        report = os.path.join(self.folder.name, "direct", name)
        subprocess.run([GAME, "--simulate", str(SWEEP["attempts"]), "--autoplay", ",".join(SWEEP["skills"]),
                        "--seed", str(SWEEP["seed"]), "--career", str(SWEEP["career"]),
                        "--attempt-limit", str(SWEEP["attempt_limit"]), "--jobs", "3",
                        "--tuning", tuning_file, "--report", report],
                       check=True, capture_output=True)
        return read(os.path.join(report, "attempts.csv"))

    def test_a_killed_worker_costs_nothing_and_the_merged_rows_are_the_direct_ones(self):
        from distributed import Client, LocalCluster

        out = os.path.join(self.folder.name, "out")
        plan = sweep.read_sweep(self.sweep_file)
        killed = []
        with LocalCluster(n_workers=3, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None) as cluster, Client(cluster) as client:
            def kill_a_busy_worker(name, index):
                if killed:
                    return
                busy = [address for address, keys in client.processing().items() if keys]
                if busy:
                    pid = client.run(os.getpid, workers=[busy[0]])[busy[0]]
                    os.kill(pid, signal.SIGKILL)
                    killed.append(busy[0])

            played, skipped = sweep.run(plan, out, client, GAME, say=lambda line: None,
                                        on_shard_done=kill_a_busy_worker)
            self.assertEqual(len(killed), 1, "a worker was killed while it played a shard")
            self.assertEqual(sorted(played), ["middle", "shipped"])
            self.assertEqual(skipped, [])

            # A rerun finds both variants reported and plays nothing.
            said = []
            played, skipped = sweep.run(plan, out, client, GAME, say=said.append)
            self.assertEqual(played, [])
            self.assertEqual(sorted(skipped), ["middle", "shipped"])

        for name, tuning in (("shipped", {}), ("middle", SWEEP["variants"][1]["tuning"])):
            merged = read(os.path.join(out, name, "attempts.csv"))
            self.assertEqual(merged.count("\n"), 1 + 2 * SWEEP["attempts"], name)
            self.assertEqual(merged, self.play_directly(name, tuning), name)
            self.assertTrue(os.path.exists(os.path.join(out, name, "scores.png")), name)
        comparison = read(os.path.join(out, "comparison", "README.md"))
        self.assertIn("## The variants side by side", comparison)
        self.assertIn("hurdle_strip_width=0.4, hurdle_strip_place=0.5", comparison)

    def test_a_sweep_file_that_cannot_be_played_is_refused_with_one_line(self):
        cases = [
            ({"skills": ["40"], "grid": {"start_speed": [0.5]}}, "attempts is missing"),
            ({"attempts": 5, "skills": ["40; rm -rf /"], "grid": {"start_speed": [0.5]}}, "skills must be"),
            ({"attempts": 5, "skills": ["40"], "variants": [{"name": "../up", "tuning": {}}]}, "cannot name"),
            ({"attempts": 5, "skills": ["40"], "grid": {"start_speed": ["fast"]}}, "must be a number"),
            ({"attempts": 5, "skills": ["40"]}, "by a grid or by a list"),
        ]
        for text, says in cases:
            with open(self.sweep_file, "w", encoding="utf-8") as f:
                json.dump(text, f)
            with self.assertRaises(sweep.SweepError) as refused:
                sweep.read_sweep(self.sweep_file)
            self.assertIn(says, str(refused.exception))
        grid = {"attempts": 5, "skills": ["40:strip"], "grid": {"hurdle_strip_place": [0.5, 1], "start_speed": [0.5]}}
        with open(self.sweep_file, "w", encoding="utf-8") as f:
            json.dump(grid, f)
        names = [name for name, _ in sweep.read_sweep(self.sweep_file)["variants"]]
        self.assertEqual(names, ["hurdle_strip_place=0.5+start_speed=0.5", "hurdle_strip_place=1+start_speed=0.5"])


if __name__ == "__main__":
    unittest.main()
