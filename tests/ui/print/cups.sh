#!/usr/bin/env bash
# A real CUPS queue: Debian's cupsd on a private socket and configuration folder, with a queue
# whose device is a file. The test page printed to "cups:kalvera" must reach that file exactly
# as the driver wrote it into a print file.
#   cups.sh KALVERA_SCRIPT
set -uo pipefail
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in /usr/sbin/cupsd lp lpadmin lpstat; do
  command -v "$tool" >/dev/null || { echo "no $tool: install the Debian package cups (scripts/setup does)"; exit 77; }
done
work=$(mktemp -d)
cupsd_pid=
cleanup() {
  [[ -n $cupsd_pid ]] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -f $work/cups/log/error_log ]] && grep -E '^[EW]' "$work/cups/log/error_log" | tail -20 >&2
  exit 1
}
# The scheduler's filters run as another user: they must reach the spool folder.
chmod 755 "$work"
mkdir -p "$work/cups/"{conf,spool,cache,state,tmp,log}
cat >"$work/cups/conf/cupsd.conf" <<CONF
Listen $work/cups/socket
LogLevel info
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/cups/conf/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $work/cups/conf
RequestRoot $work/cups/spool
CacheDir $work/cups/cache
StateDir $work/cups/state
TempDir $work/cups/tmp
AccessLog $work/cups/log/access_log
ErrorLog $work/cups/log/error_log
PageLog $work/cups/log/page_log
Printcap $work/cups/printcap
CONF
/usr/sbin/cupsd -f -c "$work/cups/conf/cupsd.conf" -s "$work/cups/conf/cups-files.conf" \
  >"$work/cups/log/stdout" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$work/cups/socket
answers() { lpstat -r >/dev/null 2>&1; }
for ((i = 0; i < 100; i++)); do answers && break; kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
answers || { echo "cupsd does not start here: $(cat "$work/cups/log/stdout")"; exit 77; }
# CUPS runs no process at all for a driverless raw queue to a file: the queue's one filter,
# gziptoany, passes the raw job through unchanged.
out=$work/printed.prn
# A loaded machine may take a moment after the first answer before cupsd takes a new queue.
added() { lpadmin -p kalvera -E -v "file://$out" -P "$here/passthrough.ppd" 2>"$work/lpadmin.txt"; }
for ((i = 0; i < 50; i++)); do added && break; sleep 0.1; done
added || fail "lpadmin: $(cat "$work/lpadmin.txt")"

source "$here/../program_copy.sh"
mkdir "$work/queue" "$work/file"
queue_program=$(copy_program "$program" "$work/queue/bin")
file_program=$(copy_program "$program" "$work/file/bin")
(cd "$work/queue" && KALVERA_LPT1=cups:kalvera "$queue_program" "$here/cups_page.ks" >out.txt 2>err.txt) ||
  fail "printing to the queue: $(cat "$work/queue/err.txt")"
(cd "$work/file" && "$file_program" "$here/test_page.ks" >out.txt 2>err.txt) ||
  fail "printing into a file: $(cat "$work/file/err.txt")"
want=$work/file/page.pcl
[[ -s $want ]] || fail "no page.pcl"
# The job was handed over when lp ended; the scheduler writes the file a moment later.
done_printing() { [[ -z $(lpstat -o kalvera 2>/dev/null) && -f $out ]]; }
for ((i = 0; i < 300; i++)); do done_printing && break; sleep 0.1; done
done_printing || fail "the job did not finish: $(lpstat -o kalvera 2>&1)"
cmp "$want" "$out" || fail "the queue's file differs from the driver's bytes"
echo "the queue printed the driver's $(stat -c %s "$out") bytes unchanged"
