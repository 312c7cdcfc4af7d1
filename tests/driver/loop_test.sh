#!/bin/sh
# The driver with stand-in programs: which program runs after which exit
# code, in which folder, with which arguments, and how it ends.
# Usage: loop_test.sh INSTALLED-DRIVER PROGRAM-FOLDER DATA-FOLDER
# (the folders as the installed driver finds them from its own)

set -u
driver=$1
programs_from_bin=$2
data_from_bin=$3
. "$(dirname "$0")/../common/shell_cases.sh"

# A package with stand-ins: each program logs how it was called and ends
# with the next status from its queue.
setup() {
  case_name=$1
  t=$root/$1
  programs=$t/bin/$programs_from_bin
  mkdir -p "$t/bin" "$programs" "$t/bin/$data_from_bin" "$t/home" "$t/caller"
  cp "$driver" "$t/bin/wordskills"
  printf 'picture' >"$t/bin/$data_from_bin/zov_hse.cpr"
  for program in launcher affixgame abcgame compoundgame; do
    cat >"$programs/$program" <<STANDIN
#!/bin/sh
echo "$program \$# \$(pwd)" >>"$t/log"
queue="$t/$program.codes"
code=\$(head -n 1 "\$queue" 2>/dev/null)
sed -i 1d "\$queue" 2>/dev/null
[ -f zov_hse.cpr ] || echo "no data" >>"$t/log"
[ -n "\${WORDSKILLS_KEYS:-}" ] && echo "keys \$WORDSKILLS_KEYS" >>"$t/log"
# A game that ends well leaves its score.
[ "$program" != launcher ] && [ "\${code:-99}" = 0 ] && printf ' 3 \r\n 6 \r\n' >in.dat
exit \${code:-99}
STANDIN
    chmod +x "$programs/$program"
  done
  : >"$t/log"
}

queue() {
  program=$1
  shift
  printf '%s\n' "$@" >"$t/$program.codes"
}

run_driver() {
  (cd "$t/caller" && env XDG_DATA_HOME="$t/home" WORDSKILLS_WORK="$t/home/wordskills" "$@" "$t/bin/wordskills" >"$t/out" 2>"$t/err")
  status=$?
}

expect_status() { [ "$status" -eq "$1" ] || fail "status $status, expected $1"; }
expect_log() {
  expected=$(printf '%s\n' "$@")
  actual=$(grep -v '^keys ' "$t/log")
  [ "$actual" = "$expected" ] || fail "log was:
$actual
expected:
$expected"
}
work() { printf '%s' "$t/home/wordskills"; }

# 7: the affix game, then the launcher with the certificate; 8 ends with 0.
setup game_then_certificate
queue launcher 7 8
queue affixgame 0
run_driver
expect_status 0
expect_log "launcher 0 $(work)" "affixgame 0 $(work)" "launcher 1 $(work)"
[ -L "$(work)/zov_hse.cpr" ] || [ -f "$(work)/zov_hse.cpr" ] || fail "no data in the working folder"

# 5: Compound Words, then the launcher with the certificate.
setup compound_then_certificate
queue launcher 5 8
queue compoundgame 0
run_driver
expect_status 0
expect_log "launcher 0 $(work)" "compoundgame 0 $(work)" "launcher 1 $(work)"

# 6: Zov-A-Betical Order, then the launcher with the certificate.
setup abc_then_certificate
queue launcher 6 8
queue abcgame 0
run_driver
expect_status 0
expect_log "launcher 0 $(work)" "abcgame 0 $(work)" "launcher 1 $(work)"
[ ! -s "$t/err" ] || fail "stderr: $(cat "$t/err")"

# 6 and 5 with commands: they run, then the certificate.
setup other_games_given
queue launcher 6 5 8
run_driver WORDSKILLS_GAME_6="echo six >>'$t/log'; echo 3 6 >in.dat" \
  WORDSKILLS_GAME_5="echo five >>'$t/log'; echo 0 3 >in.dat"
expect_status 0
expect_log "launcher 0 $(work)" six "launcher 1 $(work)" five "launcher 1 $(work)"

# The launcher's failures and the platform's ends stop the driver at once.
for code in 0 1 2 3 130; do
  setup "launcher_ends_$code"
  queue launcher "$code" 8
  run_driver
  expect_status "$code"
  expect_log "launcher 0 $(work)"
done
grep -q 'failed' "$root/launcher_ends_0/err" || { case_name=launcher_ends_0; fail "no failure line"; }

# The platform's ends in a game stop it too; other game statuses do not.
for code in 2 3 130; do
  setup "game_ends_$code"
  queue launcher 7 5 8
  queue affixgame "$code"
  run_driver
  expect_status "$code"
  expect_log "launcher 0 $(work)" "affixgame 0 $(work)"
  setup "compound_game_ends_$code"
  queue launcher 5 8
  queue compoundgame "$code"
  run_driver
  expect_status "$code"
  expect_log "launcher 0 $(work)" "compoundgame 0 $(work)"
done

# The key script: a relative path means the caller's folder; .pos removed.
setup key_script
queue launcher 8
printf 'x' >"$t/caller/keys.txt"
printf '1\n' >"$t/caller/keys.txt.pos"
run_driver WORDSKILLS_KEYS=keys.txt
expect_status 0
grep -q "^keys $t/caller/keys.txt\$" "$t/log" || fail "keys path: $(cat "$t/log")"
[ ! -e "$t/caller/keys.txt.pos" ] || fail ".pos file left"

# A signal to the driver reaches the running program.
setup signal
cat >"$programs/launcher" <<'STANDIN'
#!/bin/sh
trap 'exit 130' TERM
echo started >"$WORK_LOG"
while :; do sleep 0.05; done
STANDIN
(cd "$t/caller" && env XDG_DATA_HOME="$t/home" WORK_LOG="$t/log" "$t/bin/wordskills" >/dev/null 2>&1) &
driver_pid=$!
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  [ -s "$t/log" ] && break
  sleep 0.1
done
kill -TERM "$driver_pid"
wait "$driver_pid"
status=$?
expect_status 130

finish driver
