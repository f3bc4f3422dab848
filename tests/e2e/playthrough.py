#!/usr/bin/env python3
"""A new player's first session, from a fresh data folder with the shipped
assets: consent, splash, loading, menu, campaign, story 1, level 1 (its
interstitial closed by its close control), the cut-scene, the level won by
looking and clicking, the end screen, NEXT, pause, back to the menu, the
training done and the menu again.

Two ways to play it:
  --input script   headless; the game's own input commands only (mouse
                   click, mouse move, key): no operation invoked by name, no
                   ad closed or filled from outside.
  --input desktop  the real window under an X display; the mouse and keys
                   come from the X server (xdotool), as a person's do.
Either way the game runs with a script read from a pipe, used only to look
(where a widget is drawn, which scene and ad are up, where the enemies
are) and, headless, to let time pass. Screenshots of each step go to OUT.

  --input touch    headless; the driver's fingers only (touch down|move|up):
                   taps on widgets, drags to look, the on-screen buttons
                   for keys; level 1 played from the consent to the menu.

usage: playthrough.py TARNWICK OUT --input script|desktop|touch
"""
import argparse
import math
import os
import re
import subprocess
import sys
import time


class GameEnded(Exception):
    pass


class Game:
    """The game under a script read from a named pipe, one command at a time."""

    def __init__(self, binary, data, out, headless, env):
        self.out = out
        fifo = os.path.join(out, "driver.fifo")
        if os.path.exists(fifo):
            os.unlink(fifo)
        os.mkfifo(fifo)
        args = [binary, "--data-dir", data, "--script", fifo]
        if headless:
            args.insert(1, "--headless")
        self.err_path = os.path.join(out, "game.err")
        self.log = open(os.path.join(out, "driver.log"), "w")
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=open(self.err_path, "w"),
                                     text=True, bufsize=1, env=env)
        self.pipe = open(fifo, "w")
        self.shots = 0

    def send(self, line):
        """Runs one command; its echo and listing lines."""
        self.log.write("> " + line + "\n")
        try:
            self.pipe.write(line + "\nframes 0\n")
            self.pipe.flush()
        except BrokenPipeError:
            raise GameEnded(self.tail())
        lines = []
        while True:
            got = self.proc.stdout.readline()
            if not got:
                raise GameEnded(self.tail())
            got = got.rstrip("\n")
            if got.startswith("frames 0 -> "):
                break
            lines.append(got)
            self.log.write("  " + got + "\n")
        self.log.flush()
        return lines

    def ask(self, line):
        return self.send(line)[0].split(" -> ", 1)[1]

    def tail(self):
        self.proc.wait(timeout=10)
        with open(self.err_path) as f:
            return "game ended (exit %s): %s" % (self.proc.returncode, "".join(f.readlines()[-5:]))

    def shot(self, name):
        self.shots += 1
        self.send("screenshot %s/%02d-%s.png" % (self.out, self.shots, name))

    def close(self):
        try:
            self.pipe.write("quit\n")
            self.pipe.close()
        except BrokenPipeError:
            pass
        return self.proc.wait(timeout=30)


class ScriptInput:
    """Headless: the script driver's own pointer, mouse and keys."""

    def __init__(self, game):
        self.g = game

    def click(self, path):
        self.g.send("mouse click " + path)
        self.g.send("frames 1")

    def key(self, name):
        if name == "right_click":
            self.g.send("mouse click right")
            self.g.send("frames 1")
            return
        self.g.send("key " + name)

    def hold(self, name, down):
        self.g.send("key %s %s" % (name, "down" if down else "up"))

    def look(self, dx, dy):
        self.g.send("mouse move %d %d" % (dx, dy))
        self.g.send("frames 1")

    def fire(self):
        self.g.send("mouse click left")
        self.g.send("frames 1")

    def wait(self, seconds):
        self.g.send("wait %g" % seconds)


class TouchInput:
    """Headless, a phone player's way: the driver's fingers only. Taps land
    where a widget is drawn; looking is a finger dragged across the free
    area; the keys a desktop player presses are the on-screen buttons."""

    FREE = (640, 470)  # below the crosshair, clear of every control
    BUTTONS = {"r": "Reload", "escape": "PauseGame", "g": "ThrowGrenade", "2": "NextWeapon",
               "right_click": "ToggleScope"}

    def __init__(self, game):
        self.g = game
        self.finger = 0

    def next_finger(self):
        self.finger += 1
        return self.finger

    def place(self, path):
        place = self.g.ask("query place " + path)
        if place.startswith("none"):
            raise GameEnded("cannot tap %s: %s" % (path, place))
        return place.split()

    def click(self, path):
        x, y = self.place(path)
        f = self.next_finger()
        self.g.send("touch down %d %s %s" % (f, x, y))
        self.g.send("touch up %d %s %s" % (f, x, y))
        self.g.send("frames 1")

    def key(self, name):
        if name not in self.BUTTONS:
            raise GameEnded("no on-screen button for key %s" % name)
        self.click(self.BUTTONS[name])

    def hold(self, name, down):
        raise GameEnded("a phone has no key %s to hold" % name)

    def look(self, dx, dy):
        """Drags of at most 300 by 250 pixels from the free area, each in a
        few moves over a frame apiece."""
        while dx or dy:
            sx, sy = max(-300, min(300, dx)), max(-250, min(250, dy))
            f = self.next_finger()
            x0, y0 = self.FREE
            self.g.send("touch down %d %d %d" % (f, x0, y0))
            self.g.send("frames 1")
            for k in range(1, 5):
                self.g.send("touch move %d %d %d" % (f, x0 + sx * k // 4, y0 + sy * k // 4))
                self.g.send("frames 1")
            self.g.send("touch up %d %d %d" % (f, x0 + sx, y0 + sy))
            self.g.send("frames 1")
            dx, dy = dx - sx, dy - sy

    def fire(self):
        self.click("fireButton01")

    def wait(self, seconds):
        self.g.send("wait %g" % seconds)


class DesktopInput:
    """The real window: events from the X server, time on the wall clock."""

    KEYS = {"escape": "Escape", "return": "Return", "space": "space"}

    def __init__(self, game, env):
        self.g = game
        self.env = env
        self.window = None

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True)

    def find_window(self):
        for _ in range(100):
            self.g.send("sleep 0.1")
            found = subprocess.run(["xdotool", "search", "--name", "^Tarnwick$"], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.window = found[0]
                # Keys go where the pointer is (no window manager here).
                self.xdo("mousemove", "--window", self.window, "200", "200")
                return
        raise GameEnded("no Tarnwick window on the display")

    def click(self, path):
        place = self.g.ask("query place " + path)
        if place.startswith("none"):
            raise GameEnded("cannot click %s: %s" % (path, place))
        x, y = place.split()
        self.xdo("mousemove", "--window", self.window, str(round(float(x))), str(round(float(y))))
        self.g.send("sleep 0.1")
        self.xdo("click", "1")
        self.g.send("sleep 0.2")

    def key(self, name):
        if name == "right_click":
            self.xdo("click", "3")
        else:
            self.xdo("key", self.KEYS.get(name, name))
        self.g.send("sleep 0.2")

    def hold(self, name, down):
        self.xdo("keydown" if down else "keyup", self.KEYS.get(name, name))
        self.g.send("sleep 0.05")

    def look(self, dx, dy):
        self.xdo("mousemove_relative", "--", str(dx), str(dy))
        self.g.send("sleep 0.1")

    def fire(self):
        self.xdo("click", "1")
        self.g.send("sleep 0.1")

    def wait(self, seconds):
        self.g.send("sleep %g" % seconds)


class Player:
    def __init__(self, game, inp):
        self.g = game
        self.i = inp
        self.degrees_per_pixel = 0.1  # the default sensitivity's; measured on the first turn
        self.ads_seen = set()

    # --- looking at the screen ------------------------------------------
    def scene(self):
        return self.g.ask("query scene").strip('"')

    def active(self, path):
        return self.g.ask("query active " + path) == "true"

    def until(self, what, test, seconds=60, step=0.25):
        start = time.monotonic()
        waited = 0.0
        while not test():
            self.i.wait(step)
            self.close_ads()
            waited += step
            if waited > seconds or time.monotonic() - start > seconds * 4 + 60:
                self.g.shot("timeout")
                raise GameEnded("waited %gs for %s" % (seconds, what))

    # --- ads, closed as a player closes them ----------------------------
    def close_ads(self):
        """Sees any full-screen ad through: an interstitial closed by its
        close control once it shows, a video watched to its end."""
        state = self.g.ask("query ad")
        while state != "none":
            kind = state.split()[0]
            if kind not in self.ads_seen:
                self.ads_seen.add(kind)
                self.g.shot("ad-" + kind)
            if state == "interstitial closable":
                self.g.shot("ad-interstitial-closable")
                self.i.click("AdClose")
            elif kind == "rewarded" and "asking" in state:
                self.i.click("AdKeepWatching")
            else:
                self.i.wait(0.5)
            state = self.g.ask("query ad")

    # --- aiming and shooting --------------------------------------------
    def view(self):
        m = re.match(r"yaw (\S+) pitch (\S+) fov (\S+) at (\S+),(\S+),(\S+)", self.g.ask("player view"))
        yaw, pitch, _, x, y, z = (float(v) for v in m.groups())
        return yaw, pitch, (x, y, z)

    def turn_to(self, point):
        """Moves the mouse until the crosshair is on `point`."""
        for _ in range(8):
            yaw, pitch, eye = self.view()
            dx, dy, dz = (point[k] - eye[k] for k in range(3))
            flat = math.hypot(dx, dz)
            want_yaw = math.degrees(math.atan2(dx, dz))
            want_pitch = -math.degrees(math.atan2(dy, flat))
            d_yaw = (want_yaw - yaw + 540) % 360 - 180
            d_pitch = want_pitch - pitch
            if abs(d_yaw) < 0.25 and abs(d_pitch) < 0.25:
                return True
            px, py = round(d_yaw / self.degrees_per_pixel), round(d_pitch / self.degrees_per_pixel)
            if px == 0 and py == 0:
                return True
            self.i.look(px, py)
            new_yaw, _, _ = self.view()
            turned = (new_yaw - yaw + 540) % 360 - 180
            if abs(px) > 50 and abs(turned) > 1:  # learn the mouse's speed from a long move
                self.degrees_per_pixel = max(0.01, min(1.0, abs(turned / px)))
        return False

    def enemies(self):
        out = []
        for line in self.g.send("enemies")[1:]:
            cols = line.split("\t")
            if len(cols) < 5:
                continue
            index, state, health = int(cols[0]), cols[2], float(cols[3])
            pos = tuple(float(v) for v in cols[4].split(","))
            out.append((index, state, health, pos))
        return out

    def win_level(self, seconds=240):
        """Shoots every enemy: looks at the nearest one standing, clicks
        until it falls; one hiding behind cover is left for later."""
        misses = {}
        start = time.monotonic()
        shots = 0
        while True:
            if any(self.active(s) for s in ("gameCompleteScreen", "game2XRewardedVideoScreen",
                                             "gameFirstRunCompleteScreen", "gameFailScreen")):
                return shots
            if self.active("gameLavelSaveRewardedVideoScreen") or self.active("ConfirmationScreen"):
                raise GameEnded("the player was beaten")
            alive = [e for e in self.enemies() if e[1] != "dead" and e[2] > 0]
            if not alive:
                self.i.wait(0.5)
                continue
            if time.monotonic() - start > seconds * 4:
                raise GameEnded("the level is taking too long")
            _, _, eye = self.view()
            alive.sort(key=lambda e: (misses.get(e[0], 0), math.dist(e[3], eye)))
            index, _, health, pos = alive[0]
            chest = (pos[0], pos[1] + 1.25, pos[2])
            self.turn_to(chest)
            self.i.fire()
            shots += 1
            self.i.wait(0.35)
            after = {e[0]: e[2] for e in self.enemies()}
            if after.get(index, 0) >= health:
                misses[index] = misses.get(index, 0) + 1
                if misses[index] % 4 == 0:
                    self.i.key("r")  # perhaps the magazine ran dry
            else:
                misses[index] = 0
            if shots == 1:
                self.g.shot("level-first-shot")


def play(game, inp, player):
    g, i, p = game, inp, player
    p.until("the consent panel", lambda: p.active("GDPR"), 30)
    g.shot("consent")
    i.click("Personal")
    p.until("the splash to hand over", lambda: p.scene() != 'Splash', 30)
    g.shot("loading")
    p.until("the menu", lambda: p.scene() == 'Menu', 60)
    i.wait(1)
    p.close_ads()
    g.shot("menu")

    i.click("SetCampaignModeStatus")
    p.until("the story list", lambda: p.active("storySelectionScreen") or p.active("UpdateUI.storyContent/0"), 10)
    g.shot("stories")
    i.click("UpdateUI.storyContent/0/0")
    p.until("the level list", lambda: p.active("UpdateUI.levelContent/0"), 10)
    g.shot("levels")
    i.click("UpdateUI.levelContent/0/0")
    # Its interstitial, if one is loaded, is closed by its close control.
    i.wait(0.3)
    p.close_ads()
    p.until("the cut-scene", lambda: p.scene() not in ('Menu',), 60)
    g.shot("cut-scene")
    p.until("level 1", lambda: p.active("gameControllerUi"), 90)
    i.wait(1)
    g.shot("level-1")

    shots = p.win_level()
    g.shot("level-1-won")
    if p.active("game2XRewardedVideoScreen"):
        i.click("GameController/Canvas/game2XRewardedVideoScreen/Show2XRewardAds")
        i.wait(1)
        p.close_ads()  # a video chosen is watched to its end
        p.until("the reward's note", lambda: p.active("Close_RewardedVideoSuccessScreen"), 10)
        g.shot("reward-granted")
        i.click("Close_RewardedVideoSuccessScreen")
    p.until("the end screen", lambda: p.active("gameCompleteScreen") or p.active("gameFirstRunCompleteScreen"), 30)
    g.shot("end-screen")
    end = "gameCompleteScreen" if p.active("gameCompleteScreen") else "gameFirstRunCompleteScreen"
    i.click("GameController/Canvas/" + end + "/NextLevel")
    i.wait(0.3)
    p.close_ads()
    p.until("level 2", lambda: p.active("gameControllerUi"), 90)
    i.wait(1)
    g.shot("level-2")

    i.key("escape")
    p.until("the pause screen", lambda: p.active("gamePauseScreen"), 10)
    p.close_ads()
    g.shot("pause")
    i.click("GameController/Canvas/gamePauseScreen/GoToMenu")
    i.wait(0.3)
    p.close_ads()
    p.until("the menu", lambda: p.scene() == 'Menu', 60)
    i.wait(1)
    p.close_ads()
    g.shot("menu-again")

    i.click("GoToTrainingScene")
    i.wait(0.3)
    p.close_ads()
    p.until("the training", lambda: p.scene() == 'Training' and p.active("trainingScreen"), 60)
    i.wait(1.5)
    g.shot("training")
    training(g, i, p)
    p.until("the menu after training", lambda: p.scene() == 'Menu', 60)
    i.wait(1)
    p.close_ads()
    g.shot("menu-after-training")
    return shots


def play_touch(game, inp, player):
    """The first level by touch alone: consent, menu, story and level, the
    pause button tapped and play resumed, the level won by dragging and
    tapping FIRE, the end screen, back to the menu; ads closed by taps."""
    g, i, p = game, inp, player
    p.until("the consent panel", lambda: p.active("GDPR"), 30)
    i.click("Personal")
    p.until("the menu", lambda: p.scene() == 'Menu', 90)
    i.wait(1)
    p.close_ads()
    g.shot("menu")
    i.click("SetCampaignModeStatus")
    p.until("the story list", lambda: p.active("storySelectionScreen") or p.active("UpdateUI.storyContent/0"), 10)
    i.click("UpdateUI.storyContent/0/0")
    p.until("the level list", lambda: p.active("UpdateUI.levelContent/0"), 10)
    i.click("UpdateUI.levelContent/0/0")
    i.wait(0.3)
    p.close_ads()
    p.until("level 1", lambda: p.active("gameControllerUi"), 90)
    i.wait(1)
    p.until("the on-screen controls", lambda: p.active("TouchControls"), 5)
    g.shot("level-1-touch")

    i.key("escape")  # the pause button, tapped
    p.until("the pause screen", lambda: p.active("gamePauseScreen"), 5)
    p.close_ads()
    g.shot("pause")
    i.click("GameController/Canvas/gamePauseScreen/ResumeGame")
    p.until("play again", lambda: not p.active("gamePauseScreen"), 5)

    shots = p.win_level()
    g.shot("level-1-won")
    if p.active("game2XRewardedVideoScreen"):
        i.click("GameController/Canvas/game2XRewardedVideoScreen/Show2XRewardAds")
        i.wait(1)
        p.close_ads()
        p.until("the reward's note", lambda: p.active("Close_RewardedVideoSuccessScreen"), 10)
        i.click("Close_RewardedVideoSuccessScreen")
    p.until("the end screen", lambda: p.active("gameCompleteScreen") or p.active("gameFirstRunCompleteScreen"), 30)
    g.shot("end-screen")
    end = "gameCompleteScreen" if p.active("gameCompleteScreen") else "gameFirstRunCompleteScreen"
    i.click("GameController/Canvas/" + end + "/GoToMenu")
    i.wait(0.3)
    p.close_ads()
    p.until("the menu", lambda: p.scene() == 'Menu', 60)
    i.wait(1)
    p.close_ads()
    g.shot("menu-again")
    return shots


def training(g, i, p):
    """Each card in turn: reads it, does what it teaches (the target shot on
    the firing card), then presses NEXT once it unlocks; the countdown then
    ends the training."""
    target = tuple(float(v) for v in g.ask("query position TrainingTarget").split(","))
    chest = (target[0], target[1] + 0.35, target[2])
    cards = "Training/Canvas/trainingScreen/uiController/Step%d"
    done = set()
    while p.scene() == "Training" and p.active("trainingScreen"):
        shown = next((n for n in range(1, 8) if p.active(cards % n)), None)
        if shown is None:
            i.wait(0.2)
            continue
        if shown not in done:
            done.add(shown)
            if shown == 1:
                g.shot("training-step")
                i.look(150, 0)
                i.look(-150, 0)
            elif shown in (2, 3):
                p.turn_to(chest)
                for _ in range(2):
                    i.fire()
                    i.wait(0.3)
                g.shot("training-target-hit")
            else:
                i.key({4: "right_click", 5: "r", 6: "2", 7: "g"}[shown])
        i.wait(0.2)  # the cursor is freed in the frame after NEXT unlocks
        # Past the last card there is nothing to go on to: the countdown ends it.
        if shown < 7 or 8 not in done:
            if g.ask("query pressable %s/TrainingButtonClicked" % (cards % shown)) == "true":
                i.click((cards % shown) + "/TrainingButtonClicked")
                if shown == 7:
                    done.add(8)
    g.shot("training-done")
    p.close_ads()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("out")
    ap.add_argument("--input", choices=["script", "desktop", "touch"], required=True)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    data = os.path.join(a.out, "data")
    env = dict(os.environ)
    game = Game(a.binary, data, a.out, a.input != "desktop", env)
    inp = {"script": ScriptInput, "touch": TouchInput}.get(a.input, lambda g: DesktopInput(g, env))(game)
    player = Player(game, inp)
    try:
        if a.input == "desktop":
            inp.find_window()
        shots = (play_touch if a.input == "touch" else play)(game, inp, player)
    except GameEnded as e:
        print("FAIL: %s (see %s)" % (e, a.out))
        try:
            game.close()
        except Exception:
            game.proc.kill()
        return 1
    status = game.close()
    print("playthrough (%s): level 1 won in %d clicks, ads seen: %s, %d screenshots in %s"
          % (a.input, shots, ",".join(sorted(player.ads_seen)) or "none", game.shots, a.out))
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
