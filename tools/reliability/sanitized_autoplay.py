#!/usr/bin/env python3
"""The sanitizer build (ASan, UBSan, LSan) plays the whole autoplay: every activity autoplay knows,
from launch to the hub. Bar: exit 0, every activity played to its end, no sanitizer report.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common  # noqa: E402


def main():
    binary = common.player(sanitized=True)
    work = common.temp_dir("sanitized")
    started = time.monotonic()
    code, out, err = common.run([binary, "--headless", "--state", os.path.join(work, "state"), "--autoplay",
                                 "--dump", os.path.join(work, "dump.json")], timeout=1200, env=common.SANITIZER_ENV)
    played, not_played = common.covered_activities(out)
    reports = [line for line in err.splitlines() if common.SANITIZER_REPORT.search(line)]
    for line in reports[:10]:
        print(f"  {line}", file=sys.stderr)
    failed_bots = [name for name in not_played if f"{name}: the bot could not finish" in out]
    passed = code == 0 and not reports and not failed_bots and bool(played)
    if not passed and not reports:
        print(err.strip()[-1500:], file=sys.stderr)
    text = (f"exit {code}, {len(reports)} sanitizer report lines; played {', '.join(played) or 'nothing'}"
            f"{' (without a bot: ' + ', '.join(n for n in not_played if n not in failed_bots) + ')' if not_played else ''}"
            f"; {time.monotonic() - started:.0f} s (bar exit 0, 0 reports)")
    return common.figure("sanitized-autoplay", text, passed)


if __name__ == "__main__":
    sys.exit(main())
