#include "app_shell.h"
#include "spreadsheet_export.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const int status = tilvex::runTilvex(argc, argv);
    // An export that the closing window cancelled may still be encoding on its
    // worker, which the writer cannot stop; its draft is gone already. The program
    // ends without waiting for it, and without the teardown of the libraries the
    // worker may still be using.
    if (!tilvex::ExportRun::waitForWorkers(std::chrono::milliseconds(300))) {
        std::fflush(stdout);
        std::_Exit(status);
    }
    return status;
}
