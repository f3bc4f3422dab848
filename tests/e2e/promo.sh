#!/usr/bin/env bash
# Cross-promotion against a local content server: the first run caches the
# nine pictures of a version-3 catalogue and stores the version and the
# three links; the next run fetches the catalogue again but no picture.
# usage: promo.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; }
data=$work/data
site=$work/site

mkdir -p "$site/GamesData/Tarnwick" "$site/img"
python3 "$src/tests/e2e/promo_server.py" "$site" "$work/port" "$work/requests" &
server_pid=$!
for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")
run_args=(--content-server "http://127.0.0.1:$port")
base="http://127.0.0.1:$port"

# Nine small PNG pictures, one per game and kind.
python3 - "$site/img" <<'PY'
import struct, sys, zlib
def png(w, h):
    raw = b"".join(b"\0" + b"\x30\x60\x90\xff" * w for _ in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
for i, game in enumerate(["one", "two", "three"]):
    for kind, size in [("icon", (64, 64)), ("fg_l", (256, 125)), ("fg_p", (125, 256))]:
        open(f"{sys.argv[1]}/{game}_{kind}.png", "wb").write(png(*size))
PY
row() {  # game
  printf '{"version": 1, "appId": "com.maker.%s", "appIconUrl": "%s/img/%s_icon.png", "appFGUrl_l": "%s/img/%s_fg_l.png", "appFGUrl_p": "%s/img/%s_fg_p.png", "appUrl": "https://play.example/store/apps/details?id=com.maker.%s"}' \
    "$1" "$base" "$1" "$base" "$1" "$base" "$1" "$1"
}
cat >"$site/GamesData/Tarnwick/Tarnwick-android-ads.txt" <<JSON
{"gameInfo": [
  {"version": 3, "appId": "com.tarnwick.sniper", "ad1": "com.maker.one", "ad2": "com.maker.two", "ad3": "com.maker.three"},
  $(row one), $(row two), $(row three)
]}
JSON

files=()
for n in 1 2 3; do files+=("expect file icon_$n.jpg exists" "expect file fg_l_$n.jpg exists" "expect file fg_p_$n.jpg exists"); done
run first-run-caches-nine-pictures \
  "expect file icon_1.jpg missing" "await net" "${files[@]}" \
  "expect pref AdvertismentVersion 3" \
  "expect pref GameAdAppUrl_1 https://play.example/store/apps/details?id=com.maker.one" \
  "expect pref GameAdAppUrl_2 https://play.example/store/apps/details?id=com.maker.two" \
  "expect pref GameAdAppUrl_3 https://play.example/store/apps/details?id=com.maker.three" \
  'expect log "Saved Data to: "'
pictures() { grep -c '^/img/' "$work/requests"; }
catalogues() { grep -c 'Tarnwick-android-ads.txt' "$work/requests"; }
check "the first run asks for nine pictures" [ "$(pictures)" -eq 9 ]

run second-run-fetches-no-picture "await net" "expect pref AdvertismentVersion 3"
check "the second run fetches the catalogue again" [ "$(catalogues)" -eq 2 ]
check "but no picture" [ "$(pictures)" -eq 9 ]

# The full-screen ad from the cache: it opens a cached game's store page.
run overlay-opens-a-cached-game \
  "await net" "invoke CrossPromotion ShowAd" "expect active CanvasCrossPromotion/FG true" \
  "invoke CrossPromotion FGurlLinkClicked" "frames 1" \
  'expect log "open link https://play.example/store/apps/details?id=com.maker."'

# The menu's strip: cached icons, a tile opens its game's page, "More games"
# shows the full-screen ad (twice: two overlays), the strip's close removes
# one and the overlay's own close button the other.
run menu-strip \
  "frames 3" "tap Personal" "ads fill interstitial off" "scene load Menu" "await net" \
  'expect log "Loaded Data from: "' \
  "invoke MoreGames GoToGameStore 2" \
  'expect opened "https://play.example/store/apps/details?id=com.maker.two"' \
  "tap ShowAd" "tap ShowAd" "invoke MoreGames CloseAd" "frames 1" \
  "expect active CanvasCrossPromotion/FG true" "tap CanvasCrossPromotion/FG/Close" "frames 1" \
  "invoke MoreGames GoToGameStore 4" \
  'expect opened "https://play.example/store/apps/details?id=com.maker.two"'

# The overlay follows the window's shape: with no portrait pictures cached a
# tall window shows the fallback and links the developer page; a wide one
# shows a cached landscape picture and links its game.
mkdir -p "$work/kept"
mv "$data"/fg_p_*.jpg "$work/kept/"
run overlay-follows-the-window \
  "await net" "window size 720 1280" "frames 1" "invoke CrossPromotion ShowAd" \
  'expect pref FG_Ad_Url https://play.google.com/store/apps/developer?id=Tarnwick' \
  "invoke CrossPromotion CloseAd" "window size 1280 720" "frames 1" "invoke CrossPromotion ShowAd" \
  "invoke CrossPromotion FGurlLinkClicked" \
  'expect log "open link https://play.example/store/apps/details?id=com.maker."'
mv "$work/kept"/fg_p_*.jpg "$data/"

# A server that is down: one warning, the cache stays.
kill "$server_pid"; wait "$server_pid" 2>/dev/null; server_pid=
run server-down-keeps-the-cache \
  "await net" 'expect log "Could not download config file "' "${files[@]}" "expect pref AdvertismentVersion 3"

summary promo
