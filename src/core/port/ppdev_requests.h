#pragma once

// The ppdev ioctl requests (PPCLAIM, PPWDATA, ...). The kernel header builds them with the
// ioctl macros but does not include them itself.
#include <sys/ioctl.h>

#include <linux/ppdev.h>
