# Sourced by tools/test.sh and tools/wine-suite.sh: the time budgets of the test command's parts.
# CI stops the command after 90 minutes; each part has a budget well inside that, so that a part
# that grows is told while there is still room (README, "Timing the test command").
#   budget_watch WHAT MINUTES   from now on: prints a warning once WHAT has run MINUTES minutes
#                               and is still running (budget_done stops the watch)
#   budget_done WHAT MINUTES STARTED [DETAIL]   prints "WHAT took N min (DETAIL; budget MINUTES
#                               min)", N from SECONDS at STARTED, and a warning when over budget
qv_ci_limit=90
qv_budget_watcher=
budget_watch() {
  local what=$1 minutes=$2
  budget_stop_watch
  # The sleep holds no output of ours open: a pipe the command's output goes through (tee)
  # must not wait for it.
  (
    sleep $((minutes * 60)) </dev/null >/dev/null 2>&1 &&
      echo "WARNING: $what still running after $minutes min, over its budget (CI stops the whole command at $qv_ci_limit min)"
  ) &
  qv_budget_watcher=$!
  disown "$qv_budget_watcher" 2>/dev/null || true
}
budget_stop_watch() {
  if [ -n "$qv_budget_watcher" ]; then
    kill "$qv_budget_watcher" 2>/dev/null
    qv_budget_watcher=
  fi
  return 0
}
budget_done() {
  local what=$1 minutes=$2 started=$3 detail=${4:-}
  budget_stop_watch
  local took=$(( (SECONDS - started + 59) / 60 ))
  echo "$what took $took min (${detail:+$detail; }budget $minutes min)."
  if [ "$took" -gt "$minutes" ]; then
    echo "WARNING: $what took $took min, over its budget of $minutes min (CI stops the whole command at $qv_ci_limit min)"
  fi
}
