/* A second program on the port: claims a ppdev device that another program holds, which makes
 * the claim wait in the kernel until the port is free or a signal ends it; ppdev holds its one
 * lock over every ioctl meanwhile. Prints what became of the claim.
 *   claim-wait DEVICE */
#include <fcntl.h>
#include <linux/ppdev.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        fprintf(stderr, "usage: claim-wait DEVICE\n");
        return 2;
    }
    const int port = open(argv[1], O_RDWR);
    if (port < 0) {
        perror(argv[1]);
        return 1;
    }
    if (ioctl(port, PPCLAIM) != 0) {
        perror("PPCLAIM");
        return 1;
    }
    printf("claim-wait: claimed %s\n", argv[1]);
    ioctl(port, PPRELEASE);
    close(port);
    return 0;
}
