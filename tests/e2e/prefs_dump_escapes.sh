#!/usr/bin/env bash
# `prefs dump` shows a stored text whatever it holds: one line per key, its
# control bytes written out as \xNN and a backslash as \\, as the log writes
# them, so a downloaded link can neither forge a line nor send the terminal
# an escape.
# usage: prefs_dump_escapes.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
data=$work/data

"$bin" --headless --data-dir "$data" --frames 5 2>"$work/run.err"
check "a first run exits 0" [ $? -eq 0 ]

# A link as a hostile catalogue would have it stored, written straight into
# the store (kind 2 is text).
python3 - "$data/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 2, ?)",
           ("GameAdAppUrl_1", "https://x.example/\nCash\tint\t999999\n\x1b]0;owned\x07 C:\\dir"))
db.commit()
db.close()
PY
keys=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM prefs").fetchone()[0])' "$data/prefs.db")
check "the link is stored" [ -n "$keys" ]

"$bin" prefs dump --data-dir "$data" >"$work/dump" 2>"$work/dump.err"
check "the dump exits 0" [ $? -eq 0 ]
check "one line per key ($keys)" [ "$(wc -l <"$work/dump")" -eq "${keys:-0}" ]
check "every line is key, kind and value" bash -c "[ -z \"\$(awk -F'\t' 'NF != 3' '$work/dump')\" ]"
check "Cash shows once, as stored" bash -c "[ \"\$(grep -c '^Cash' '$work/dump')\" -eq 1 ] && grep -qx $'Cash\tint\t500' '$work/dump'"
check "no control byte but the separators reaches the terminal" \
  bash -c "! LC_ALL=C grep -q \$'[\x01-\x08\x0b-\x1f\x7f]' '$work/dump'"
check "the link reads escaped" grep -qxF \
  $'GameAdAppUrl_1\ttext\thttps://x.example/\\x0aCash\\x09int\\x09999999\\x0a\\x1b]0;owned\\x07 C:\\\\dir' "$work/dump"

summary "prefs dump"
