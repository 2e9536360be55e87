#!/usr/bin/env python3
"""Tells which packages an asset tool depends on are installed at versions
other than the ones tools/versions.txt records.

    python3 tools/tool_versions.py TOOL   # pictures, uikit or sounds

prints one line for every package that differs and exits with 1 when any
does, 0 when all match. TESSERA_TOOL_VERSIONS names another record, so a
test can fake a version that is not installed."""

import os
import subprocess
import sys
from pathlib import Path

RECORD = Path(__file__).resolve().parent / "versions.txt"


def record_path():
    return Path(os.environ.get("TESSERA_TOOL_VERSIONS") or RECORD)


def recorded(path):
    """{package: (version, {tools})} from a record file."""
    packages = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if len(words) < 3:
            raise ValueError(f"{path}:{number}: wants a package, its version and the tools that use it")
        packages[words[0]] = (words[1], set(words[2:]))
    return packages


def installed(package):
    """The installed version, or None when the package is not installed."""
    try:
        result = subprocess.run(["dpkg-query", "-W", "-f=${Status}\t${Version}", package],
                                capture_output=True, text=True, check=False)
    except FileNotFoundError:
        return None
    status, _, version = result.stdout.partition("\t")
    return version if result.returncode == 0 and status.endswith(" installed") and version else None


def differences(tool, path=None):
    """One line for every package of the tool whose installed version is not the recorded one."""
    lines = []
    for package, (version, tools) in sorted(recorded(path or record_path()).items()):
        if tool not in tools:
            continue
        now = installed(package)
        if now != version:
            lines.append(f"{package}: the assets were made with {version}, installed is {now or 'nothing'}")
    return lines


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        lines = differences(argv[1])
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
