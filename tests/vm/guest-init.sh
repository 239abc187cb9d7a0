#!/bin/busybox sh
# The initramfs: loads the disk, file system and share drivers, mounts the
# root image and the host's share and hands over to the share's run script.
/bin/busybox mkdir -p /proc /sys /dev /newroot
/bin/busybox mount -t proc proc /proc
/bin/busybox mount -t devtmpfs dev /dev

for m in /modules/*.ko; do
    /bin/busybox insmod "$m" || echo "init: cannot load $m"
done

n=0
while [ ! -b /dev/vda ] && [ $n -lt 50 ]; do
    /bin/busybox sleep 0.1
    n=$((n + 1))
done

fail() {
    echo "init: $*"
    echo "@@VM-INIT-FAILED@@"
    echo o > /proc/sysrq-trigger
    /bin/busybox sleep 10
}

/bin/busybox mount -t ext4 /dev/vda /newroot || fail "cannot mount the root image"
/bin/busybox mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288 share /newroot/share \
    || fail "cannot mount the share"
/bin/busybox umount /dev /proc
exec /bin/busybox switch_root /newroot /bin/bash /share/guest-run.sh
