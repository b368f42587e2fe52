/*
 * Starts the program; runTilvex's result becomes the process exit status.
 */
#include "app_shell.h"

int main(int argc, char* argv[])
{
    return tilvex::runTilvex(argc, argv);
}
