#!/usr/bin/env bash
# Command-line contract of the game executable: exit codes, one-line errors, saved keys.
set -u
bin="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

check() {  # check NAME EXPECTED_RC ACTUAL_RC
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1 (exit code $3, expected $2)"
    failures=$((failures + 1))
  fi
}

# The demo runs, lands and saves.
out=$("$bin" --headless --scene Demo --frames 120 --dump-prefs --prefs "$tmp/a.db")
check "demo run" 0 $?
echo "$out" | grep -qx 'DemoLandings=[1-9][0-9]*' || { echo "FAIL: demo landing not saved: $out"; failures=$((failures + 1)); }

# Scene names match whatever their letter case.
"$bin" --headless --scene dEmO --frames 1 --prefs "$tmp/b.db" >/dev/null
check "scene name case" 0 $?

# --set-pref writes before the scene starts and survives into the dump.
out=$("$bin" --headless --scene Demo --frames 1 --set-pref Bullet=5 --set-pref "World=-2" --dump-prefs --prefs "$tmp/c.db")
check "set-pref run" 0 $?
echo "$out" | grep -qx 'Bullet=5' && echo "$out" | grep -qx 'World=-2' || { echo "FAIL: set-pref not dumped: $out"; failures=$((failures + 1)); }

# Unknown scene: exit 2 and exactly one line on stderr.
err=$("$bin" --headless --scene NoSuchScene --frames 1 --prefs "$tmp/d.db" 2>&1 >/dev/null)
check "unknown scene" 2 $?
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "FAIL: unknown scene message is not one line: $err"; failures=$((failures + 1)); }

# Bad input files: exit 2 with file and line named.
printf '10 left down\n12 jump down\n' > "$tmp/bad.input"
err=$("$bin" --headless --scene Demo --frames 1 --input "$tmp/bad.input" --prefs "$tmp/e.db" 2>&1 >/dev/null)
check "bad input file" 2 $?
echo "$err" | grep -q 'bad.input:2:' || { echo "FAIL: bad input line not named: $err"; failures=$((failures + 1)); }
"$bin" --headless --scene Demo --frames 1 --input "$tmp/missing.input" --prefs "$tmp/f.db" 2>/dev/null
check "missing input file" 2 $?

# Input that is not a script: a folder, a binary file, an endless device. One line each,
# bytes escaped, exit 2.
err=$("$bin" --headless --scene Demo --frames 1 --input "$tmp" --prefs "$tmp/e2.db" 2>&1 >/dev/null)
check "input folder" 2 $?
echo "$err" | grep -q 'is a folder, not an input file' || { echo "FAIL: input folder not refused: $err"; failures=$((failures + 1)); }
printf '1 left down\n\x01\x02\xff\x00junk\n' > "$tmp/binary.input"
err=$("$bin" --headless --scene Demo --frames 1 --input "$tmp/binary.input" --prefs "$tmp/e3.db" 2>&1 >/dev/null)
check "binary input" 2 $?
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && echo "$err" | grep -q 'binary.input:2: a binary file' || { echo "FAIL: binary input message: $err"; failures=$((failures + 1)); }
printf '1 left down\n\x01\x02\xff junk\n' > "$tmp/binary2.input"
err=$("$bin" --headless --scene Demo --frames 1 --input "$tmp/binary2.input" --prefs "$tmp/e4.db" 2>&1 >/dev/null)
check "control bytes in input" 2 $?
echo "$err" | grep -qF '"\x01\x02\xff" is not a frame number' || { echo "FAIL: control bytes not escaped: $err"; failures=$((failures + 1)); }
err=$(timeout 20 "$bin" --headless --scene Demo --frames 1 --input /dev/zero --prefs "$tmp/e5.db" 2>&1 >/dev/null)
check "endless input" 2 $?
echo "$err" | grep -q 'larger than 16 MiB' || { echo "FAIL: /dev/zero not capped: $err"; failures=$((failures + 1)); }

# A good input file with keys and a button press runs.
printf '# comment\n1 right down\n30 right up\n5 tap Nothing Here\n' > "$tmp/good.input"
err=$("$bin" --headless --scene Demo --frames 40 --input "$tmp/good.input" --prefs "$tmp/g.db" 2>&1 >/dev/null)
check "good input file" 0 $?
# ... and says that no object of the scene is named like its button.
echo "$err" | grep -qx "wildhop: $tmp/good.input: no object named \"Nothing Here\" in the scene at any of its events" || { echo "FAIL: tap on a missing name not warned: $err"; failures=$((failures + 1)); }

# Command-line values that cannot work.
"$bin" --frames 1 --screenshot "$tmp/x.jpg" --prefs "$tmp/g2.db" 2>/dev/null
check "screenshot not a png" 2 $?
err=$("$bin" --headless --frames 1 --prefs "$tmp/g3.db" 2>&1 >/dev/null)
check "headless without a scene" 2 $?
for scene in Demo Home Level1 LevelManager PlayerSandbox Start; do
    echo "$err" | grep -q "scenes: .*\b$scene\b" || { echo "FAIL: scene $scene not listed: $err"; failures=$((failures + 1)); }
done
mkdir -p "$tmp/empty"
out=$("$bin" --check-content --content "$tmp/empty" 2>&1)
check "empty content folder" 1 $?
echo "$out" | grep -q 'no scenes' || { echo "FAIL: empty content folder passed: $out"; failures=$((failures + 1)); }

# Bad option values.
"$bin" --headless --scene Demo --frames many --prefs "$tmp/h.db" 2>/dev/null
check "bad frame count" 2 $?
"$bin" --headless --scene Demo --set-pref Bullet=lots --prefs "$tmp/i.db" 2>/dev/null
check "bad pref value" 2 $?

# The content checker passes the game's content and names file, object and field in a
# broken copy.
src_content="$(dirname "$0")/../../content"
"$bin" --check-content >/dev/null
check "content check" 0 $?
cp -r "$src_content" "$tmp/content"
mkdir -p "$tmp/content/scenes"
printf '{"objects": [{"name": "Broken", "components": [{"type": "CircleCollider", "radius": "big"}]}]}' > "$tmp/content/scenes/Broken.scene.json"
out=$("$bin" --check-content --content "$tmp/content" 2>/dev/null)
check "broken content check" 1 $?
echo "$out" | grep -qx 'scenes/Broken.scene.json: Broken: CircleCollider.radius: expected a number' || { echo "FAIL: broken content not reported: $out"; failures=$((failures + 1)); }
"$bin" --headless --scene Broken --frames 1 --content "$tmp/content" --prefs "$tmp/j.db" >/dev/null 2>&1
check "broken scene run" 2 $?

# A number beyond a double's range is one content line: exit 1 for the checker, 2 for a run.
printf '{"objects": [{"name": "Far", "position": [1e400, 0]}]}' > "$tmp/content/scenes/Broken.scene.json"
out=$("$bin" --check-content --content "$tmp/content" 2>"$tmp/err")
check "huge number check" 1 $?
echo "$out" | grep -qx "scenes/Broken.scene.json: -: -: unreadable JSON: number overflow parsing '1e400'" || { echo "FAIL: huge number not reported: $out"; failures=$((failures + 1)); }
grep -q "terminate\|exception" "$tmp/err" && { echo "FAIL: huge number escaped as an exception"; failures=$((failures + 1)); }
err=$("$bin" --headless --scene Broken --frames 1 --content "$tmp/content" --prefs "$tmp/j2.db" 2>&1 >/dev/null)
check "huge number run" 2 $?
echo "$err" | grep -q "number overflow parsing" || { echo "FAIL: huge number run not explained: $err"; failures=$((failures + 1)); }
rm "$tmp/content/scenes/Broken.scene.json"

# A star no jump gets to is a level designer's fault: one line naming the map and the star.
data=$(for i in $(seq 1 240); do if [ "$i" -gt 220 ]; then printf '1,'; else printf '0,'; fi; done)
printf '{"type": "map", "version": "1.8", "orientation": "orthogonal", "width": 20, "height": 12, "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}], "layers": [{"id": 1, "name": "Ground", "type": "tilelayer", "width": 20, "height": 12, "data": [%s]}, {"id": 2, "name": "Things", "type": "objectgroup", "objects": [{"id": 1, "name": "", "type": "Star", "x": 168, "y": 8, "point": true}]}]}' "${data%,}" > "$tmp/content/levels/Reach.tmj"
printf '{"map": "levels/Reach.tmj", "objects": [{"prefab": "Player", "position": [2, 2.5]}, {"id": "starBurst", "name": "StarBurst", "components": [{"type": "ParticleEffect", "effect": "StarBurst"}]}]}' > "$tmp/content/scenes/Reach.scene.json"
out=$("$bin" --check-content --content "$tmp/content" 2>/dev/null)
check "star out of reach check" 1 $?
echo "$out" | grep -qx "levels/Reach.tmj: Star (id 1): position: at (10.5, 11.5), out of reach: no jump from the player's start gets there" || { echo "FAIL: star out of reach not reported: $out"; failures=$((failures + 1)); }
rm "$tmp/content/scenes/Reach.scene.json" "$tmp/content/levels/Reach.tmj"

# The player sandbox's recorded input spends two of five bullets.
out=$("$bin" --headless --scene PlayerSandbox --set-pref Bullet=5 --input "$src_content/playtests/PlayerSandbox.input" --frames 600 --dump-prefs --prefs "$tmp/k.db")
check "sandbox playtest" 0 $?
echo "$out" | grep -qx 'Bullet=3' || { echo "FAIL: sandbox playtest did not end with Bullet=3: $out"; failures=$((failures + 1)); }

# The recorded playthrough of the first level takes all three stars and opens level 2.
out=$("$bin" --headless --scene Level1 --seed 1 --input "$src_content/playtests/Level1.input" --frames 1400 --dump-prefs --prefs "$tmp/l.db")
check "level 1 playtest" 0 $?
{ echo "$out" | grep -qx 'StarLevel1=3' && echo "$out" | grep -qx 'Level2=1'; } || { echo "FAIL: level 1 playtest did not win with three stars: $out"; failures=$((failures + 1)); }

# The monster proving ground, played as level 40 from a new store: won, one kill for every
# monster placed (fourteen, the ambush monster aside).
out=$("$bin" --headless --scene Bestiary --seed 1 --prefs "$tmp/bestiary.db" --set-pref CurrentLevel=40 --set-pref Bullet=30 --input "$src_content/playtests/Bestiary.input" --frames 4300 --dump-prefs)
check "bestiary playtest" 0 $?
{ echo "$out" | grep -qx 'Level41=1' && echo "$out" | grep -qx 'EnemyKilled=14'; } || { echo "FAIL: bestiary playtest did not win with fourteen kills: $out"; failures=$((failures + 1)); }

# The proving ground's recorded run, from a store that does not exist yet: won (level 42
# opened) with the three bullets it takes less the one it fires.
out=$("$bin" --headless --scene Playground --seed 1 --prefs "$tmp/playground-new.db" --set-pref CurrentLevel=41 --set-pref Bullet=0 --input "$src_content/playtests/Playground.input" --frames 2000 --dump-prefs)
check "playground playtest" 0 $?
{ echo "$out" | grep -qx 'Level42=1' && echo "$out" | grep -qx 'Bullet=2'; } || { echo "FAIL: playground playtest did not win with Bullet=2: $out"; failures=$((failures + 1)); }

# The stand-in ad networks: a named --ads file must exist and be valid (exit 2, one line).
err=$("$bin" --headless --scene Demo --frames 1 --ads "$tmp/missing-ads.json" --prefs "$tmp/m.db" 2>&1 >/dev/null)
check "missing ads file" 2 $?
echo "$err" | grep -q 'missing-ads.json: cannot read the ads file' || { echo "FAIL: missing ads file not named: $err"; failures=$((failures + 1)); }
printf '{"kelvo": {"rewardedVideo": {"ends": "sometimes"}}}' > "$tmp/bad-ads.json"
err=$("$bin" --headless --scene Demo --frames 1 --ads "$tmp/bad-ads.json" --prefs "$tmp/n.db" 2>&1 >/dev/null)
check "bad ads file" 2 $?
echo "$err" | grep -q 'bad-ads.json: kelvo.rewardedVideo.ends: must be' || { echo "FAIL: bad ads field not named: $err"; failures=$((failures + 1)); }
"$bin" --headless --scene Demo --frames 1 --ads "$src_content/ads-skipped.json" --prefs "$tmp/o.db" >/dev/null
check "skipped ads file" 0 $?

# The map's free-coin button: 30 coins for a finished video, nothing for a skipped one.
printf '10 tap FreeCoinButton\n' > "$tmp/free.input"
out=$("$bin" --headless --scene LevelManager --input "$tmp/free.input" --frames 600 --set-pref Coin=5 --dump-prefs --prefs "$tmp/p.db")
check "free coins" 0 $?
{ echo "$out" | grep -qx 'Coin=35' && echo "$out" | grep -qx 'InviteAds=0'; } || { echo "FAIL: free coins not paid: $out"; failures=$((failures + 1)); }
out=$("$bin" --headless --scene LevelManager --input "$tmp/free.input" --frames 600 --set-pref Coin=5 --ads "$src_content/ads-skipped.json" --dump-prefs --prefs "$tmp/q.db")
check "free coins skipped" 0 $?
{ echo "$out" | grep -qx 'Coin=5' && echo "$out" | grep -qx 'InviteAds=1'; } || { echo "FAIL: a skipped free-coin video paid or cleared InviteAds: $out"; failures=$((failures + 1)); }

# The back key pressed while a full-screen ad covers a screen belongs to the ad: during the
# splash over the home screen it does not quit the game, and on the map during a rewarded
# video it does not leave for home behind it.
printf '30 tap YesButton\n130 back down\n131 back up\n300 tap PlayButton\n' > "$tmp/splash-back.input"
out=$("$bin" --headless --scene Start --seed 1 --input "$tmp/splash-back.input" --frames 460 --dump-prefs --prefs "$tmp/sb.db" 2>&1)
check "back under the splash" 0 $?
echo "$out" | grep -qx 'World=1' || { echo "FAIL: the back key under the splash quit the game: $out"; failures=$((failures + 1)); }
printf '10 tap FreeCoinButton\n60 back down\n61 back up\n' > "$tmp/video-back.input"
out=$("$bin" --headless --scene LevelManager --input "$tmp/video-back.input" --frames 600 --dump-prefs --prefs "$tmp/vb.db" 2>&1)
check "back under a video" 0 $?
echo "$out" | grep -q '^skipvs=' && { echo "FAIL: the back key under a video left the map for home: $out"; failures=$((failures + 1)); }

# The back key over the game-over menu pauses, as everywhere in a level, and the pause menu
# comes on top of the end menus, so its resume button can be reached.
printf '1 right down\n800 back down\n801 back up\n850 tap ResumeButton\n' > "$tmp/end-back.input"
out=$("$bin" --headless --scene Level1 --seed 1 --input "$tmp/end-back.input" --frames 900 --log --prefs "$tmp/eb.db" 2>&1)
check "back over the game-over menu" 0 $?
echo "$out" | grep -qx 'Resume' || { echo "FAIL: the pause menu under the game-over menu could not be resumed: $out" | tail -3; failures=$((failures + 1)); }

# The update notice in a headless run: the download is answered before the next frame, so a
# newer version served on this machine shows the notice, and its skip button stores it.
cp -r "$src_content" "$tmp/notice-content"
cat > "$tmp/serve.py" <<'PY'
import http.server, socketserver, sys
doc = b'{"version": {"name": "9.9", "title": "Wildhop 9.9", "content": "New worlds", "url": "https://example.invalid/", "noskip": "0"}}'
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(doc)))
        self.end_headers()
        self.wfile.write(doc)
    def log_message(self, *args):
        pass
with socketserver.TCPServer(("127.0.0.1", 0), Handler) as server:
    print(server.server_address[1], flush=True)
    server.serve_forever()
PY
python3 "$tmp/serve.py" > "$tmp/port" &
server=$!
for _ in $(seq 50); do [ -s "$tmp/port" ] && break; sleep 0.1; done
port=$(cat "$tmp/port")
sed -i "s|\"UpdatePopup.jsonUrl\": \"\"|\"UpdatePopup.jsonUrl\": \"http://127.0.0.1:$port/version.json\"|" "$tmp/notice-content/scenes/Home.scene.json"
printf '120 tap ButtonSkip\n' > "$tmp/notice.input"
out=$("$bin" --headless --scene Home --content "$tmp/notice-content" --input "$tmp/notice.input" --frames 180 --dump-prefs --prefs "$tmp/notice.db" 2>&1)
check "update notice headless" 0 $?
echo "$out" | grep -qx 'skipvs=99' || { echo "FAIL: the headless update notice was not skipped: $out"; failures=$((failures + 1)); }
kill $server 2>/dev/null

exit $((failures > 0))
