#!/usr/bin/env bash
# Installs what `make test-kernel` needs beyond the build: QEMU for x86 (run without KVM), a
# static busybox for the virtual machine's initramfs, cpio to pack it and python3 to read the
# trace. The guest's kernel is not installed: tests/kernel/fetch-kernel.sh downloads the package
# into a cache and unpacks it there.
exec "$(dirname "$0")/install-deps.sh" qemu-system-x86 busybox-static cpio python3
