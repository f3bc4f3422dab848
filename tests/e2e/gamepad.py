#!/usr/bin/env python3
"""A new player's first session with a gamepad alone, from a fresh data
folder: the consent answered, the menu, campaign, story 1 and level 1 picked
by moving the focus with the d-pad and pressing A, every full-screen ad
closed with the pad (A on its CLOSE, then B; a video watched), the level
paused with Start and resumed with B, and won by looking with the right
stick and firing with the right trigger.

The pad is SDL's own virtual gamepad, pressed through the script driver's
gamepad commands; the script is otherwise used only to look (where the focus
and a widget are, which scene and ad are up, where the enemies are) and to
let time pass. Screenshots of each step go to OUT.

usage: gamepad.py TARNWICK OUT [--windowed]
"""
import argparse
import math
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from playthrough import Game, GameEnded  # noqa: E402


class Pad:
    def __init__(self, game):
        self.g = game
        self.degrees_per_frame = None  # of the right stick at full push, measured
        self.closed_with_a = False

    # --- looking ----------------------------------------------------------
    def active(self, path):
        return self.g.ask("query active " + path) == "true"

    def scene(self):
        return self.g.ask("query scene").strip('"')

    def focus(self):
        m = re.match(r'"(.*)" (shown|hidden)', self.g.ask("query focus"))
        return (m.group(1), m.group(2) == "shown") if m else (None, False)

    def place(self, path):
        got = self.g.ask("query place " + path)
        if got.startswith("none"):
            return None
        x, y = got.split()
        return float(x), float(y)

    def until(self, what, test, seconds=60, step=0.25):
        waited = 0.0
        while not test():
            self.wait(step)
            self.close_ads()
            waited += step
            if waited > seconds:
                self.g.shot("timeout")
                raise GameEnded("waited %gs for %s" % (seconds, what))

    # --- the pad ----------------------------------------------------------
    def button(self, name):
        self.g.send("gamepad button " + name)

    def wait(self, seconds):
        self.g.send("wait %g" % seconds)

    def close_ads(self):
        """An interstitial closed with B once it can be, a video watched."""
        state = self.g.ask("query ad")
        while state != "none":
            if state == "interstitial closable":
                self.g.shot("ad-closable")
                # The first with A on its focused CLOSE, the others with B.
                if not self.closed_with_a:
                    focused, shown = self.focus()
                    if not shown or not focused.endswith("AdClose"):
                        raise GameEnded("the closable ad's focus is on %s (%s)" % (focused, shown))
                    self.closed_with_a = True
                    self.button("a")
                else:
                    self.button("b")
            elif "asking" in state:
                self.button("a")  # the focus starts on keep watching
            else:
                self.wait(0.5)
            state = self.g.ask("query ad")

    def focus_on(self, path):
        """Steps the focus with the d-pad towards `path`, as a player looking
        at the screen would, until it is there."""
        want = self.place(path)
        if want is None:
            raise GameEnded("%s is not on screen" % path)
        for _ in range(24):
            focused, shown = self.focus()
            if focused is None or not shown:
                raise GameEnded("no focus shown (query focus: %s)" % self.g.ask("query focus"))
            at = self.place(focused)
            if at is None:
                raise GameEnded("the focus is on %s, which is not on screen" % focused)
            dx, dy = want[0] - at[0], want[1] - at[1]
            if abs(dx) < 1 and abs(dy) < 1:
                return
            if abs(dx) >= abs(dy):
                self.button("dpright" if dx > 0 else "dpleft")
            else:
                self.button("dpdown" if dy > 0 else "dpup")
        raise GameEnded("the focus never reached %s (it is on %s)" % (path, self.focus()[0]))

    def press(self, path):
        self.focus_on(path)
        self.button("a")
        self.g.send("frames 1")

    # --- aiming and shooting ----------------------------------------------
    def view(self):
        m = re.match(r"yaw (\S+) pitch (\S+) fov (\S+) at (\S+),(\S+),(\S+)", self.g.ask("player view"))
        yaw, pitch, _, x, y, z = (float(v) for v in m.groups())
        return yaw, pitch, (x, y, z)

    @staticmethod
    def push(effective):
        """The stick value whose push past the dead zone (0.2) is `effective`."""
        if effective == 0:
            return 0.0
        return math.copysign(0.2 + 0.8 * min(1.0, abs(effective)), effective)

    def hold_stick(self, ex, ey, frames):
        self.g.send("gamepad stick right %.4f %.4f" % (self.push(ex), self.push(ey)))
        self.g.send("frames %d" % frames)
        self.g.send("gamepad stick right 0 0")
        self.g.send("frames 1")

    def calibrate(self):
        yaw, _, _ = self.view()
        self.hold_stick(0.5, 0, 20)
        turned = (self.view()[0] - yaw + 540) % 360 - 180
        self.hold_stick(-0.5, 0, 20)
        if abs(turned) < 0.5:
            raise GameEnded("the right stick does not turn the view (turned %g degrees)" % turned)
        self.degrees_per_frame = abs(turned) / (0.5 * 20)

    def turn_to(self, point):
        """Holds the right stick until the crosshair is on `point`."""
        if self.degrees_per_frame is None:
            self.calibrate()
        for _ in range(10):
            yaw, pitch, eye = self.view()
            dx, dy, dz = (point[k] - eye[k] for k in range(3))
            want_yaw = math.degrees(math.atan2(dx, dz))
            want_pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
            d_yaw = (want_yaw - yaw + 540) % 360 - 180
            d_pitch = want_pitch - pitch
            if abs(d_yaw) < 0.3 and abs(d_pitch) < 0.3:
                return
            frames = max(1, math.ceil(max(abs(d_yaw), abs(d_pitch)) / self.degrees_per_frame))
            rate = self.degrees_per_frame * frames
            self.hold_stick(d_yaw / rate, d_pitch / rate, frames)

    def fire(self):
        self.g.send("gamepad trigger right 1")
        self.g.send("frames 3")
        self.g.send("gamepad trigger right 0")
        self.g.send("frames 1")

    def enemies(self):
        out = []
        for line in self.g.send("enemies")[1:]:
            cols = line.split("\t")
            if len(cols) < 5:
                continue
            out.append((int(cols[0]), cols[2], float(cols[3]), tuple(float(v) for v in cols[4].split(","))))
        return out

    def win_level(self):
        misses = {}
        shots = 0
        while True:
            if any(self.active(s) for s in ("gameCompleteScreen", "game2XRewardedVideoScreen",
                                             "gameFirstRunCompleteScreen")):
                return shots
            if any(self.active(s) for s in ("gameFailScreen", "gameLavelSaveRewardedVideoScreen")):
                raise GameEnded("the player was beaten")
            if shots > 400:
                raise GameEnded("the level is taking too long")
            alive = [e for e in self.enemies() if e[1] != "dead" and e[2] > 0]
            if not alive:
                self.wait(0.5)
                continue
            eye = self.view()[2]
            alive.sort(key=lambda e: (misses.get(e[0], 0), math.dist(e[3], eye)))
            index, _, health, pos = alive[0]
            self.turn_to((pos[0], pos[1] + 1.25, pos[2]))
            self.fire()
            shots += 1
            self.wait(0.3)
            after = {e[0]: e[2] for e in self.enemies()}
            if after.get(index, 0) >= health:
                misses[index] = misses.get(index, 0) + 1
                if misses[index] % 4 == 0:
                    self.button("x")  # reload: the magazine may be dry
            else:
                misses[index] = 0
            if shots == 1:
                self.g.shot("level-first-shot")


def play(g, p):
    p.g.send("gamepad stick left 0 0")  # the pad plugged in
    p.until("the consent panel", lambda: p.active("GDPR"), 30)
    p.wait(0.2)
    g.shot("consent")
    p.press("Personal")
    p.until("the menu", lambda: p.scene() == "Menu", 60)
    p.wait(1)
    p.close_ads()
    focused, shown = p.focus()
    if not shown or not focused.endswith("SetCampaignModeStatus"):
        raise GameEnded("the menu's focus starts on %s (%s), not CAMPAIGN" % (focused, shown))
    g.shot("menu-focus")

    # Into the settings and back with B: the screen's own Back button.
    p.press("GoToSettingScreen")
    p.until("the settings", lambda: p.active("settingScreen"), 10)
    p.button("b")
    p.wait(0.3)
    p.close_ads()
    p.until("the main menu again", lambda: p.active("menuScreen"), 10)
    if p.active("exitScreen"):
        raise GameEnded("B on the settings opened the exit screen too")

    p.press("SetCampaignModeStatus")
    p.until("the story list", lambda: p.active("UpdateUI.storyContent/0"), 10)
    g.shot("stories")
    p.press("UpdateUI.storyContent/0/0")
    p.until("the level list", lambda: p.active("UpdateUI.levelContent/0"), 10)
    g.shot("levels")
    p.press("UpdateUI.levelContent/0/0")
    p.wait(0.3)
    p.close_ads()
    p.until("the cut-scene", lambda: p.scene() != "Menu", 60)
    p.until("level 1", lambda: p.active("gameControllerUi"), 90)
    p.wait(1)
    p.close_ads()
    g.shot("level-1")

    # Start pauses, B resumes.
    p.button("start")
    p.until("the pause screen", lambda: p.active("gamePauseScreen"), 10)
    p.close_ads()
    g.shot("pause")
    p.button("b")
    p.g.send("frames 1")
    if p.active("gamePauseScreen") or not p.active("gameControllerUi"):
        raise GameEnded("B did not resume the level")

    shots = p.win_level()
    g.shot("level-1-won")
    # A doubled reward on offer runs out by itself; the end screen follows.
    p.until("the offer to run out", lambda: not p.active("game2XRewardedVideoScreen"), 20)
    p.until("the end screen", lambda: p.active("gameCompleteScreen") or p.active("gameFirstRunCompleteScreen"), 30)
    focused, _ = p.focus()
    if not focused or not focused.endswith("NextLevel"):
        raise GameEnded("the end screen's focus starts on %s, not NEXT" % focused)
    g.shot("end-screen")
    return shots


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("out")
    ap.add_argument("--windowed", action="store_true")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    game = Game(a.binary, os.path.join(a.out, "data"), a.out, not a.windowed, dict(os.environ))
    try:
        shots = play(game, Pad(game))
    except GameEnded as e:
        print("FAIL: %s (see %s)" % (e, a.out))
        try:
            game.close()
        except Exception:
            game.proc.kill()
        return 1
    status = game.close()
    print("gamepad: level 1 won in %d shots, %d screenshots in %s" % (shots, game.shots, a.out))
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
