#!/usr/bin/env bash
# The scene chain from the outside: a first start from an empty data folder
# through the splash and "Loading" to the menu, the training back to the
# menu, a cut-scene into its level, a sixth story that needs no code, and
# story scene names the game refuses.
# usage: flow.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
# This script's runs take a script file and count nothing themselves.
run() {  # data dir, script file, output prefix [, extra args]
  local data=$1 script=$2 out=$3; shift 3
  "$bin" --headless --data-dir "$data" --script "$script" "$@" >"$out.out" 2>"$out.err"
}

# First start: the consent panel holds the splash; once answered, the splash
# leads to "Loading", and (the ads facade stored RunTraining 1) to the menu.
cat >"$work/first.tws" <<'SCRIPT'
frames 3
expect scene Splash
expect active FirstRunHint true
wait 5
expect scene Splash
tap Personal
wait 1.9
expect scene Splash
wait 0.2
expect scene Loading
expect pref RunTraining 1
wait 3.9
expect scene Loading
wait 0.2
expect scene Menu
SCRIPT
run "$work/d1" "$work/first.tws" "$work/first"
check "first start runs splash, Loading, Menu" [ $? -eq 0 ]
check "first start loaded the three scenes in order" bash -c \
  "grep -o 'scene \"[A-Za-z]*\" loaded' '$work/first.err' | tr '\n' ' ' | grep -q 'scene \"Splash\" loaded scene \"Loading\" loaded scene \"Menu\" loaded'"

# Once a run has started the ads facade, the first-run hint stays hidden.
printf 'frames 3\nexpect active FirstRunHint false\n' >"$work/second.tws"
run "$work/d1" "$work/second.tws" "$work/second"
check "second start hides the first-run hint" [ $? -eq 0 ]

# The training: countdown from 20, then the menu through the loader.
cat >"$work/training.tws" <<'SCRIPT'
frames 2
tap Personal
scene load Training
frames 2
expect scene Training
expect text TraningTimeEnd "Training End In 20 Sec"
expect active loadingScreen false
wait 1.1
expect active Step1 true
wait 19
expect active loadingScreen true
expect pref RunTraining 1
expect ad interstitial
ad close
wait 2
expect scene Menu
SCRIPT
run "$work/d2" "$work/training.tws" "$work/training"
check "training counts down into the menu" [ $? -eq 0 ]

# From the menu's training button: no loading overlay on the way (the menu's
# training load shows none), the countdown, and back to the menu.
cat >"$work/menu-training.tws" <<'SCRIPT'
frames 3
tap Personal
ads fill interstitial off
wait 7
expect scene Menu
tap GoToTrainingScene
expect active Menu.loadingScreen false
frames 10
expect scene Training
wait 21
expect scene Menu
SCRIPT
run "$work/d6" "$work/menu-training.tws" "$work/menu-training"
check "the menu's training button leads to Training and back" [ $? -eq 0 ]

# A cut-scene: ten seconds without the overlay, then its story's level.
cat >"$work/cut.tws" <<'SCRIPT'
frames 2
tap Personal
pref set LastStoryIndex int 1
pref set 1LastLevelIndex int 3
pref set LevelToPlay int 4
scene load Story2Cut
frames 2
expect active Loading_Screen false
wait 9.8
expect scene Story2Cut
expect active Loading_Screen false
wait 2
expect scene Story2
SCRIPT
run "$work/d3" "$work/cut.tws" "$work/cut"
check "cut-scene hands over to its level after ten seconds" [ $? -eq 0 ]

# A sixth story in the data, with its own scene names and layout: no code.
cp -r "$src/assets" "$work/six"
cp "$work/six/content/levels/Story1.json" "$work/six/content/levels/Outpost.json"
python3 - "$work/six/content/stories.json" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
s = dict(d["allStoryInformation"][0])
s.update(storyNo="6", storyName="Last Outpost", storySceneName="Outpost", cutShotStorySceneName="OutpostIntro")
d["allStoryInformation"].append(s)
json.dump(d, open(p, "w"))
PY
cat >"$work/six.tws" <<'SCRIPT'
frames 2
tap Personal
pref set LastStoryIndex int 5
scene load OutpostIntro
frames 2
expect text storyName "Last Outpost"
wait 12
expect scene Outpost
SCRIPT
run "$work/d4" "$work/six.tws" "$work/six" --assets "$work/six"
check "a sixth story plays its cut-scene into its level" [ $? -eq 0 ]

# Story scene names the game cannot build are refused at start (exit 2).
for bad in "cutShotStorySceneName=Menu" "storySceneName=Story2"; do
  field=${bad%%=*}
  name=${bad#*=}
  rm -rf "$work/bad"
  cp -r "$src/assets" "$work/bad"
  python3 - "$work/bad/content/stories.json" "$field" "$name" <<'PY'
import json, sys
p, field, name = sys.argv[1:]
d = json.load(open(p))
d["allStoryInformation"][0][field] = name
json.dump(d, open(p, "w"))
PY
  "$bin" --headless --data-dir "$work/d5" --assets "$work/bad" --frames 1 2>"$work/bad.err"
  check "$bad exits 2" [ $? -eq 2 ]
  check "$bad names the story field" grep -q "^content/stories.json: allStoryInformation\[[01]\]\.[a-zA-Z]*SceneName: \"$name\" is" "$work/bad.err"
done

summary
