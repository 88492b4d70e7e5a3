/*
 * Program entry point; everything is handed to RunVarndel.
 */
#include "app/AppStartup.h"

int main(int argc, char** argv)
{
    return RunVarndel(argc, argv);
}
