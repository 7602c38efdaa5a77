/*
 * Hands the command line to run, whose result becomes the exit status.
 */
#include "command_line.h"

int main(int argc, char* argv[]) {
    return quellar::cli::run(argc, argv);
}
