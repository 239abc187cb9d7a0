#!/bin/bash
# Runs as the first process of the test VM, from the host's share: loads the
# sequencer with its virtual ports, runs every script in /share/runs in order
# and marks each result on the console for the host, then powers off.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
export HOME=/root LANG=C.UTF-8

mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mount -t tmpfs tmp /tmp
mount -t tmpfs run /run

uptime_s() { cut -d' ' -f1 /proc/uptime; }

power_off() {
    sync
    echo o > /proc/sysrq-trigger
    sleep 30
}

echo "@@VM-BOOTED uptime=$(uptime_s)@@"

if ! { modprobe snd-seq-dummy && modprobe snd-virmidi; }; then
    echo "@@VM-SETUP-FAILED cannot load the sequencer modules@@"
    power_off
fi
for _ in $(seq 50); do
    [ -c /dev/snd/seq ] && break
    sleep 0.1
done
if [ ! -c /dev/snd/seq ]; then
    echo "@@VM-SETUP-FAILED no /dev/snd/seq@@"
    power_off
fi
echo "@@VM-ALSA-READY uptime=$(uptime_s)@@"
echo "Sequencer ports:"
aconnect -l

# Programs start from memory: paging a large binary in over 9p takes seconds.
mkdir -p /tmp/test
cp -a /share/bin /share/lib /tmp/test/

timeout_s="$(cat /share/run-timeout 2>/dev/null || echo 300)"
for run in /share/runs/*.sh; do
    name="$(basename "$run" .sh)"
    echo "@@VM-RUN-BEGIN $name uptime=$(uptime_s)@@"
    timeout -k 5 "$timeout_s" bash "$run" 2>&1
    rc=$?
    [ $rc -eq 124 ] && echo "VM: $name timed out after $timeout_s s"
    echo "@@VM-RUN-END $name rc=$rc uptime=$(uptime_s)@@"
done

power_off
